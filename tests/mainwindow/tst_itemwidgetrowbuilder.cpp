#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "mainwindow/itemwidgetcell.h"
#include "mainwindow/itemwidgetcellmaker.h"
#include "mainwindow/itemwidgetcheckboxcell.h"
#include "mainwindow/itemwidgetioinfocell.h"
#include "mainwindow/itemwidgetrowbuilder.h"
#include "model/tcbditem.h"
#include "model/tccueitem.h"
#include "model/tcdvdchapteritemcontainer.h"
#include "model/tcdvditem.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcmediaoutputitemcontainer.h"
#include "tests/mainwindow/viewfixture.h"
#include "widgets/specialskinwidget.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMetaEnum>

namespace {
// A file row standing in for a trim row or segment: the builder dispatches on the type code
// and asks the item for its profile.
class KxTypedRow : public TcVideoItem
{
public:
    KxTypedRow(TcVideoModel* model, int type, bool withProfile)
        : TcVideoItem(model), m_type(type), m_withProfile(withProfile)
    {
    }
    int type() const override { return m_type; }
    QModelIndex profileIndex() const override
    {
        return m_withProfile ? TcVideoItem::profileIndex() : QModelIndex();
    }

private:
    int m_type;
    bool m_withProfile;
};

// Object names and type names of the cells inside a row widget, in layout order.
QStringList cellNames(QWidget* row)
{
    QStringList names;
    if (!row)
        return names;
    const auto widgets = row->findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (auto* cell = dynamic_cast<ItemWidgetCell*>(widget))
            names << cell->cellTypeName();
    }
    const auto objects = row->findChildren<QObject*>();
    for (QObject* object : objects) {
        if (!object->isWidgetType()) {
            if (auto* cell = dynamic_cast<ItemWidgetCell*>(object))
                names << cell->cellTypeName();
        }
    }
    names.sort();
    return names;
}
} // namespace

class TestItemWidgetRowBuilder : public KxViewTestBase
{
    Q_OBJECT

private slots:
    void init() { setUpView(); }
    void cleanup() { tearDownView(); }

    void cellMakerNames_data();
    void cellMakerNames();
    void cellsPerItemType_data();
    void cellsPerItemType();
    void noProfileSegmentHidesTargetDetails();
    void itemsWithoutRowWidget();
    void firstRowFixesDefaultMargins();
    void skinSetsSpaceBetweenTrackBoxes();
};

void TestItemWidgetRowBuilder::cellMakerNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typeName");
    for (const char* name :
         {"thumbnail", "checkbox", "forceSubtitleCheckBox", "audioTrack", "subtitle", "profile",
          "operation", "describle", "videoSourceType", "videoTargetType", "videoArrow"})
        QTest::newRow(name) << name << name;
    QTest::newRow("ioinfo") << "ioinfo"
                            << "ioinfo";
    QTest::newRow("ioinfo_noprofile") << "ioinfo_noprofile"
                                      << "ioinfo";
    QTest::newRow("unknown") << "Thumbnail"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestItemWidgetRowBuilder::cellMakerNames()
{
    QFETCH(QString, name);
    QFETCH(QString, typeName);
    std::unique_ptr<ItemWidgetCell> cell(ItemWidgetCellMaker().createCell(name));
    if (typeName.isEmpty()) {
        QVERIFY(!cell);
        return;
    }
    QVERIFY(cell);
    QCOMPARE(cell->cellTypeName(), typeName);
    QWidget* widget = cell->widget();
    QVERIFY(widget);
    // Cells that own a control live as its child: deleting the control deletes them.
    if (!dynamic_cast<QWidget*>(cell.get())) {
        cell.release();
        delete widget;
    }
}

void TestItemWidgetRowBuilder::cellsPerItemType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("withProfile");
    QTest::addColumn<QStringList>("cells");
    const QStringList media{"audioTrack", "checkbox",  "forceSubtitleCheckBox",
                            "ioinfo",     "operation", "profile",
                            "subtitle",   "thumbnail"};
    // The IO info cell draws its kind pictures itself: no label cells of its own.
    const QStringList& mediaAll = media;
    QTest::newRow("file") << 6 << true << mediaAll;
    QTest::newRow("DVD title") << 5 << true << mediaAll;
    QTest::newRow("DVD chapter") << 4 << true << mediaAll;
    QTest::newRow("Blu-ray stream") << 14 << true << mediaAll;
    QTest::newRow("CUE track") << 16 << true << mediaAll;
    QStringList trim{"checkbox", "ioinfo", "operation", "profile", "thumbnail"};
    QTest::newRow("trim row with profile") << 17 << true << trim;
    QTest::newRow("trim row without profile")
        << 17 << false << QStringList{"checkbox", "describle", "operation", "thumbnail"};
    QTest::newRow("segment with profile") << 18 << true << mediaAll;
    QStringList segment{"audioTrack", "forceSubtitleCheckBox", "ioinfo", "operation", "subtitle",
                        "thumbnail"};
    segment.sort();
    QTest::newRow("segment without profile") << 18 << false << segment;
}

void TestItemWidgetRowBuilder::cellsPerItemType()
{
    QFETCH(int, type);
    QFETCH(bool, withProfile);
    QFETCH(QStringList, cells);
    auto* row = new KxTypedRow(m_model.get(), type, withProfile);
    const TcMediaInfo info = kxMediaInfo(1, 1);
    row->setSource(QStringLiteral("/v/a.mp4"), m_profiles->index(KxProfileFixture::Mp4), &info,
                   QImage(), false);
    m_model->rootItem()->insertChildAt(row, -1);
    QWidget* widget = row->cachedRowWidget();
    QVERIFY(widget);
    QCOMPARE(cellNames(widget), cells);
}

void TestItemWidgetRowBuilder::noProfileSegmentHidesTargetDetails()
{
    auto* row = new KxTypedRow(m_model.get(), TcVideoModelItem::TrimMediaItemType, false);
    const TcMediaInfo info = kxMediaInfo(1, 1);
    row->setSource(QStringLiteral("/v/a.mp4"), m_profiles->index(KxProfileFixture::Mp4), &info,
                   QImage(), false);
    m_model->rootItem()->insertChildAt(row, -1);
    auto* io = row->cachedRowWidget()->findChild<ItemWidgetIOInfoCell*>();
    QVERIFY(io);
    using Io = ItemWidgetIOInfoCell;
    for (Io::Part hidden : {Io::TargetName, Io::EditButton, Io::OutputResolution, Io::SourceType,
                            Io::Arrow, Io::TargetType})
        QVERIFY2(!io->isPartVisible(hidden), QMetaEnum::fromType<Io::Part>().valueToKey(hidden));
    QVERIFY(io->isPartVisible(Io::Duration));
    QVERIFY(io->isPartVisible(Io::SourceName));
}

void TestItemWidgetRowBuilder::itemsWithoutRowWidget()
{
    ItemWidgetRowBuilder* builder = ItemWidgetRowBuilder::instance();
    QCOMPARE(ItemWidgetRowBuilder::instance(), builder);
    TcMediaOutputItem output(m_model.get());
    TcMediaOutputItemContainer outputs(m_model.get());
    TcVideoItem file(m_model.get());
    QVERIFY(!builder->createRowWidget(&output));
    QVERIFY(!builder->createRowWidget(&outputs));
    QVERIFY(!builder->createRowWidget(nullptr));
    KxTypedRow merged(m_model.get(), TcVideoModelItem::MergedItemType, true);
    QVERIFY(!builder->createRowWidget(&merged));

    // Disc rows: check box, thumbnail, description and buttons; the chapter list only its
    // description.
    TcDVDItem dvd(m_model.get());
    std::unique_ptr<QWidget> dvdRow(builder->createRowWidget(&dvd));
    QCOMPARE(cellNames(dvdRow.get()),
             QStringList({"checkbox", "describle", "operation", "thumbnail"}));
    TcBDItem bd(m_model.get());
    std::unique_ptr<QWidget> bdRow(builder->createRowWidget(&bd));
    QCOMPARE(cellNames(bdRow.get()),
             QStringList({"checkbox", "describle", "operation", "thumbnail"}));
    TcCUEItem cue(m_model.get());
    std::unique_ptr<QWidget> cueRow(builder->createRowWidget(&cue));
    QCOMPARE(cellNames(cueRow.get()),
             QStringList({"checkbox", "describle", "operation", "thumbnail"}));
    TcDVDChapterItemContainer chapters(m_model.get());
    std::unique_ptr<QWidget> chapterRow(builder->createRowWidget(&chapters));
    QCOMPARE(cellNames(chapterRow.get()), QStringList({"describle"}));
}

void TestItemWidgetRowBuilder::firstRowFixesDefaultMargins()
{
    SpecialSkinWidget* skin = SpecialSkinWidget::instance();
    skin->setDefaultRowMargins(QMargins());
    skin->setItemBgImageLV1Margin(QStringLiteral("-1,7,-1,3")); // top, right, bottom, left
    TcVideoItem* first = addRow(QStringLiteral("/v/a.mp4"));
    const QMargins defaults = skin->defaultRowMargins();
    QVERIFY(!defaults.isNull());
    QCOMPARE(first->cachedRowWidget()->layout()->contentsMargins(),
             QMargins(3, defaults.top(), 7, defaults.bottom()));

    skin->setItemBgImageLV1Margin(QStringLiteral("0,0,0,0"));
    TcVideoItem* second = addRow(QStringLiteral("/v/b.mp4"));
    QCOMPARE(skin->defaultRowMargins(), defaults);
    QCOMPARE(second->cachedRowWidget()->layout()->contentsMargins(),
             skin->resolveMargins(QMargins()));
    skin->setItemBgImageLV1Margin(QString());
}

void TestItemWidgetRowBuilder::skinSetsSpaceBetweenTrackBoxes()
{
    // The skin's "padASFrm" width stands between the audio and the subtitle box, with the track
    // line's spacing on both sides of it, as a frame of that width would.
    const KxScopedAppStyleSheet skin(
        QStringLiteral("QFrame#padASFrm { min-width: 5px; max-width: 5px; }"));
    const TcMediaInfo info = kxStreamsInfo(1, {{"eng", "aac", "stereo", 2, 1, 1}}, {{"eng", 2, 0}});
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mkv"), KxProfileFixture::Mp4, info);
    showView();
    QWidget* widget = row->cachedRowWidget();
    QVERIFY(widget);
    auto* audio = widget->findChild<QWidget*>(QStringLiteral("listAudioCombox"));
    auto* subtitle = widget->findChild<QWidget*>(QStringLiteral("listSubtitleCombox"));
    QVERIFY(audio && subtitle);
    const auto gap = [&] {
        return subtitle->mapTo(widget, QPoint(0, 0)).x() -
               audio->mapTo(widget, QPoint(audio->width(), 0)).x();
    };
    QTRY_COMPARE(gap(), 5 + 2 * int(6 * kxSrcMgr::dpiScale()));
    // The space costs the row no widget of its own.
    QVERIFY(!widget->findChild<QWidget*>(QStringLiteral("padASFrm")));
}

KX_TEST_MAIN(TestItemWidgetRowBuilder)
#include "tst_itemwidgetrowbuilder.moc"
