#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "mainwindow/ccombobox.h"
#include "mainwindow/itemwidgetaudiotrackcell.h"
#include "mainwindow/itemwidgetcell.h"
#include "mainwindow/itemwidgetcellmaker.h"
#include "mainwindow/itemwidgetcheckboxcell.h"
#include "mainwindow/itemwidgetioinfocell.h"
#include "mainwindow/itemwidgetrowbuilder.h"
#include "mainwindow/itemwidgetrowframe.h"
#include "mainwindow/itemwidgetsubtitlecell.h"
#include "model/tcbditem.h"
#include "model/tccueitem.h"
#include "model/tcdvdchapteritemcontainer.h"
#include "model/tcdvditem.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcmediaoutputitemcontainer.h"
#include "tests/mainwindow/viewfixture.h"
#include "widgets/specialskinwidget.h"

#include <QAccessible>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMetaEnum>
#include <QScopeGuard>
#include <QSignalSpy>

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
    void skinSetsSpaceBetweenTrackBoxes_data();
    void skinSetsSpaceBetweenTrackBoxes();
    void drawnControlsLookLikeMadeOnes_data();
    void drawnControlsLookLikeMadeOnes();
    void controlsAreMadeWhenTheRowNeedsThem();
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
    // A control a row draws until it needs it is made on demand; a cell made on its own
    // makes it at once when asked.
    auto* control = dynamic_cast<ItemWidgetControlCell*>(cell.get());
    if (control)
        QVERIFY(!control->widget());
    QWidget* widget = control ? control->realise() : cell->widget();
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

void TestItemWidgetRowBuilder::skinSetsSpaceBetweenTrackBoxes_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("expected");
    // The skin's 5 pixels, and 6 pixels of spacing at both sides grown with the screen.
    QTest::newRow("100 %") << 1.0 << 17;
    QTest::newRow("150 %") << 1.5 << 23;
}

void TestItemWidgetRowBuilder::skinSetsSpaceBetweenTrackBoxes()
{
    QFETCH(double, scale);
    QFETCH(int, expected);
    kxSrcMgr::setDpiScaleForTest(scale);
    const auto unpin = qScopeGuard([] { kxSrcMgr::setDpiScaleForTest(0); });
    // The skin's "padASFrm" width stands between the audio and the subtitle box, with the track
    // line's spacing on both sides of it, as a frame of that width would.
    const KxScopedAppStyleSheet skin(
        QStringLiteral("QFrame#padASFrm { min-width: 5px; max-width: 5px; }"));
    const TcMediaInfo info = kxStreamsInfo(1, {{"eng", "aac", "stereo", 2, 1, 1}}, {{"eng", 2, 0}});
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mkv"), KxProfileFixture::Mp4, info);
    showView();
    auto* widget = qobject_cast<ItemWidgetRowFrame*>(row->cachedRowWidget());
    QVERIFY(widget);
    auto* audio = widget->findChild<ItemWidgetAudioTrackCell*>();
    auto* subtitle = widget->findChild<ItemWidgetSubtitleCell*>();
    QVERIFY(audio && subtitle);
    const auto gap = [&] {
        return subtitle->controlRect().left() - audio->controlRect().right() - 1;
    };
    // Where the row draws the boxes, and where the boxes go once made.
    QTRY_COMPARE(gap(), expected);
    QVERIFY(!audio->isRealised());
    widget->realiseControls();
    QVERIFY(audio->widget() && subtitle->widget());
    QCOMPARE(audio->widget()->parentWidget(), widget);
    QCOMPARE(gap(), expected);
    // The space costs the row no widget of its own.
    QVERIFY(!widget->findChild<QWidget*>(QStringLiteral("padASFrm")));
}

namespace {
// A skin's kind of rules for the row's controls: a general rule for every widget, the row
// frame, check box indicators and track boxes with their disabled looks.
const char kRowControlSheet[] =
    "QWidget { color: #303030; background-color: #f4f4f4; font-size: 12px; }"
    "QFrame#listRowFrm { background-color: #e8f0f8; }"
    "QCheckBox#listCheckBox { color: #102030; spacing: 6px; }"
    "QCheckBox#listCheckBox::indicator { width: 12px; height: 12px; border: 1px solid #405060;"
    " background: #ffffff; }"
    "QCheckBox#listCheckBox::indicator:checked { background: #2060c0; }"
    "QCheckBox#listCheckBox:disabled { color: #a0a0a0; }"
    "CComboBox#listAudioCombox, CComboBox#listSubtitleCombox { border: 1px solid #8090a0;"
    " border-radius: 3px; background: #fafafa; padding: 1px 18px 1px 4px; color: #000060; }"
    "CComboBox:disabled { color: #909090; background: #eeeeee; }"
    "CComboBox::drop-down { width: 14px; border-left: 1px solid #8090a0; }";

// Where two pictures first differ, for the failure message.
QByteArray firstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return "sizes differ";
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("first at %1,%2: %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16)
                    .toLatin1();
    return "none";
}
} // namespace

void TestItemWidgetRowBuilder::drawnControlsLookLikeMadeOnes_data()
{
    QTest::addColumn<bool>("styled");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("forcedEnabled");
    QTest::addColumn<bool>("noAudioChoice");
    QTest::newRow("plain style") << false << false << false << false;
    QTest::newRow("plain style, forced switch on") << false << false << true << false;
    QTest::newRow("skin rules") << true << false << false << false;
    QTest::newRow("skin rules, forced switch on, sound box off") << true << false << true << true;
    QTest::newRow("skin rules, right to left") << true << true << true << false;
}

void TestItemWidgetRowBuilder::drawnControlsLookLikeMadeOnes()
{
    QFETCH(bool, styled);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, forcedEnabled);
    QFETCH(bool, noAudioChoice);
    std::unique_ptr<KxScopedAppStyleSheet> skin;
    if (styled)
        skin = std::make_unique<KxScopedAppStyleSheet>(QLatin1String(kRowControlSheet));
    m_view->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // The pointer stays off the list: a row under it makes its controls.
    m_view->move(QCursor::pos() + QPoint(50, 50));
    // A film without sound has nothing to choose in its sound box but "No Audio".
    const TcMediaInfo info =
        noAudioChoice ? kxStreamsInfo(1, {}, {{"eng", 3, 0}})
                      : kxStreamsInfo(1,
                                      {{"eng", "aac", "stereo", 2, 1, 1},
                                       {"ger", "ac3", "5.1 with a long description", 6, 2, 2}},
                                      {{"eng", 3, 0}});
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mkv"), KxProfileFixture::Mp4, info);
    if (forcedEnabled)
        row->setSubtitleCheckState(true, true);
    showView();
    auto* frame = qobject_cast<ItemWidgetRowFrame*>(row->cachedRowWidget());
    QVERIFY(frame);
    // The row settles (its cells' sizes reach its layout) before it is looked at.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QVERIFY(!frame->controlsRealised());
    QCOMPARE(frame->findChildren<QCheckBox*>().size(), 0);
    QCOMPARE(frame->findChildren<CComboBox*>().size(), 0);
    auto* audio = frame->findChild<ItemWidgetAudioTrackCell*>();
    QVERIFY(audio);
    QCOMPARE(audio->isBoxEnabled(), !noAudioChoice);

    // Both check states drawn, then made: the same pixels, and the state shows in them.
    const QImage drawnChecked = frame->grab().toImage();
    row->setCheckState(0);
    const QImage drawnUnchecked = frame->grab().toImage();
    QVERIFY(drawnChecked != drawnUnchecked);

    QList<QRect> drawnPlaces;
    for (ItemWidgetControlCell* cell : frame->controlCells())
        drawnPlaces << cell->controlRect();
    QCOMPARE(drawnPlaces.size(), 4);
    frame->realiseControls();
    QVERIFY(frame->controlsRealised());
    QCOMPARE(frame->findChildren<QCheckBox*>().size(), 2);
    QCOMPARE(frame->findChildren<CComboBox*>().size(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (int i = 0; i < drawnPlaces.size(); ++i) {
        QWidget* control = frame->controlCells().at(i)->widget();
        QVERIFY(control && control->isVisible());
        QCOMPARE(control->geometry(), drawnPlaces.at(i));
    }
    const QImage madeUnchecked = frame->grab().toImage();
    QVERIFY2(madeUnchecked == drawnUnchecked,
             firstDifference(madeUnchecked, drawnUnchecked).constData());
    row->setCheckState(2);
    const QImage madeChecked = frame->grab().toImage();
    QVERIFY2(madeChecked == drawnChecked, firstDifference(madeChecked, drawnChecked).constData());
}

void TestItemWidgetRowBuilder::controlsAreMadeWhenTheRowNeedsThem()
{
    const TcMediaInfo info = kxStreamsInfo(1, {{"eng", "aac", "stereo", 2, 1, 1}}, {{"eng", 3, 0}});
    QList<TcVideoItem*> rows;
    QList<ItemWidgetRowFrame*> frames;
    for (int i = 0; i < 6; ++i) {
        rows << addRow(QStringLiteral("/v/%1.mkv").arg(i), KxProfileFixture::Mp4, info);
        frames << qobject_cast<ItemWidgetRowFrame*>(rows.last()->cachedRowWidget());
        QVERIFY(frames.last());
    }
    showView();
    m_view->setCurrentIndex(QModelIndex());
    for (ItemWidgetRowFrame* frame : frames)
        QVERIFY(!frame->controlsRealised());

    // The pointer comes to a row.
    const QPointF inside(5, 5);
    QEnterEvent enter(inside, inside, frames[0]->mapToGlobal(inside));
    QCoreApplication::sendEvent(frames[0], &enter);
    QVERIFY(frames[0]->controlsRealised());
    QVERIFY(!frames[1]->controlsRealised());

    // A click on a drawn check box, with no entering before it, still reaches the box.
    ItemWidgetCheckBoxCell* check = nullptr;
    for (auto* cell : frames[1]->findChildren<ItemWidgetCheckBoxCell*>())
        if (cell->mode() == ItemWidgetCheckBoxCell::CheckStateMode)
            check = cell;
    QVERIFY(check && !check->isRealised());
    QCOMPARE(rows[1]->checkState(), 2);
    const QRect box = check->controlRect();
    QTest::mouseClick(frames[1], Qt::LeftButton, Qt::NoModifier,
                      QPoint(box.left() + 3, box.center().y()));
    QVERIFY(frames[1]->controlsRealised());
    QCOMPARE(rows[1]->checkState(), 0);
    QCOMPARE(check->checkBox()->checkState(), Qt::Unchecked);
    // The press selected the row, as a press on the box always does.
    QVERIFY(m_view->isRowSelected(indexOf(rows[1])));

    // The current row takes keys: its controls are made.
    m_view->setCurrentIndex(indexOf(rows[2]));
    QVERIFY(frames[2]->controlsRealised());
    QVERIFY(!frames[3]->controlsRealised());

    // A right press on a drawn box selects the row and asks for the menu once, as a right
    // press on the box does.
    QSignalSpy menu(m_view.get(), &QWidget::customContextMenuRequested);
    auto* sound = frames[3]->findChild<ItemWidgetAudioTrackCell*>();
    QVERIFY(sound && !sound->isRealised());
    const QPoint onSound = sound->controlRect().center();
    QTest::mousePress(frames[3], Qt::RightButton, Qt::NoModifier, onSound);
    QCOMPARE(menu.count(), 1);
    QCOMPARE(menu.at(0).at(0).toPoint(), frames[3]->mapTo(m_view->viewport(), onSound));
    QCOMPARE(m_view->selectedRows(), QModelIndexList{indexOf(rows[3])});
    QTest::mouseRelease(frames[3], Qt::RightButton, Qt::NoModifier, onSound);
    QVERIFY(sound->isRealised());

    // A press on a drawn sound box opens its list; the release goes to the list. The next
    // press on the row's own space is the row's, not the box's.
    auto* opened = frames[5]->findChild<ItemWidgetAudioTrackCell*>();
    QVERIFY(opened && !opened->isRealised());
    QTest::mousePress(frames[5], Qt::LeftButton, Qt::NoModifier, opened->controlRect().center());
    CComboBox* list = opened->comboBox();
    QVERIFY(list->popup() && list->popup()->isVisible());
    list->hidePopup();
    QPoint space(1, 1);
    QVERIFY(!frames[5]->childAt(space));
    QTest::mousePress(frames[5], Qt::LeftButton, Qt::NoModifier, space);
    QTest::mouseRelease(frames[5], Qt::LeftButton, Qt::NoModifier, space);
    QVERIFY(!list->popup()->isVisible());

    // An assistive tool coming up sees every row's controls.
    QVERIFY(!frames[4]->controlsRealised());
    QAccessible::setActive(true);
    const bool madeForTools = frames[4]->controlsRealised();
    QAccessible::setActive(false);
    QVERIFY(madeForTools);
}

KX_TEST_MAIN(TestItemWidgetRowBuilder)
#include "tst_itemwidgetrowbuilder.moc"
