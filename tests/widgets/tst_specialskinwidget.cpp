/*
 * Tests the single hidden carrier widget that holds skin pictures and numbers as string
 * properties, normally filled from the application style sheet through qproperty- rules. Each
 * property has a form that decides how its text, split on '*' or ',', is loaded into pixmaps,
 * level images, images, icons, margins or an int. The slots set text and read it back through the
 * matching accessor. initTestCase draws four solid pictures that differ in colour and size; expand
 * turns letter patterns into their paths, and colourOf maps a loaded picture back to its letter.
 * init resets the framework, style sheet and app directory, and cleanup deletes the carrier so
 * every slot starts with a new one.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxframework.h"
#include "app/kxsrcmgr.h"
#include "tests/widgets/kxwidgettests.h"
#include "widgets/specialskinwidget.h"
#include "widgets/wvplayseekingbar.h"
#include "widgets/wvscrollbutton.h"

#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

using Prop = SpecialSkinWidget::Prop;
// Needed so Prop can be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(Prop)

namespace {
// The default skin and its thumbnail pictures as shipped in the source tree, read directly by the
// tests.
const QString kShippedControls = QStringLiteral(KX_SOURCE_ROOT "/data/skins/default/Controls");
const QString kShippedThumbs = QStringLiteral(KX_SOURCE_ROOT "/data/product/TcVideoEditor");

// Binds one default thumbnail: the row name, a member-function pointer to its getter, the property
// that overrides it, and the file expected among the shipped defaults. Several entries share a
// file; for example, mergeThumb and trimMergeThumb both use merge.png, and each small variant uses
// the same file as its large one.
struct ThumbAccessor
{
    const char* name;
    QImage (SpecialSkinWidget::*get)();
    Prop prop;
    const char* file;
};

const ThumbAccessor kThumbs[] = {
    {"videoThumb", &SpecialSkinWidget::videoThumb, Prop::thumbVideoImage, "video.png"},
    {"audioThumb", &SpecialSkinWidget::audioThumb, Prop::thumbAudioImage, "audio.png"},
    {"mergeThumb", &SpecialSkinWidget::mergeThumb, Prop::thumbMergeImage, "merge.png"},
    {"trimThumb", &SpecialSkinWidget::trimThumb, Prop::thumbTrimImage, "trim.png"},
    {"trimMergeThumb", &SpecialSkinWidget::trimMergeThumb, Prop::thumbTrimMergeImage, "merge.png"},
    {"dvdThumb", &SpecialSkinWidget::dvdThumb, Prop::thumbDVDImage, "DVD.png"},
    {"bdThumb", &SpecialSkinWidget::bdThumb, Prop::thumbBDImage, "BD.png"},
    {"cueThumb", &SpecialSkinWidget::cueThumb, Prop::thumbCueImage, "cue.png"},
    {"videoThumbSmall", &SpecialSkinWidget::videoThumbSmall, Prop::thumbVideoImageSmall,
     "video.png"},
    {"audioThumbSmall", &SpecialSkinWidget::audioThumbSmall, Prop::thumbAudioImageSmall,
     "audio.png"},
    {"mergeThumbSmall", &SpecialSkinWidget::mergeThumbSmall, Prop::thumbMergeImageSmall,
     "merge.png"},
    {"trimThumbSmall", &SpecialSkinWidget::trimThumbSmall, Prop::thumbTrimImageSmall, "trim.png"},
    {"trimMergeThumbSmall", &SpecialSkinWidget::trimMergeThumbSmall, Prop::thumbTrimMergeImageSmall,
     "merge.png"},
    {"dvdThumbSmall", &SpecialSkinWidget::dvdThumbSmall, Prop::thumbDVDImageSmall, "DVD.png"},
    {"bdThumbSmall", &SpecialSkinWidget::bdThumbSmall, Prop::thumbBDImageSmall, "BD.png"},
    {"cueThumbSmall", &SpecialSkinWidget::cueThumbSmall, Prop::thumbCueImageSmall, "cue.png"},
};
} // namespace

class TestSpecialSkinWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void declaresEveryPropertyInOrder();
    void styleSheetFillsTheCarrier();
    void newSheetAddsToIcons_data();
    void newSheetAddsToIcons();

    void pictureSets_data();
    void pictureSets();
    void bordersAndMargins_data();
    void bordersAndMargins();
    void resolveMargins_data();
    void resolveMargins();
    void itemMargins_data();
    void itemMargins();

    void defaultThumbnails_data();
    void defaultThumbnails();
    void missingDefaultIsRetried();

    void shippedSkinFillsCarrierAndControls();
    void finalCleanupDeletesCarrier();

private:
    QString picture(const QString& letter) const;
    QString expand(const QString& pattern) const;
    QString colourOf(const QImage& image) const;
    // Recreated by init. Its cfg folder is the resource root that default thumbnails are read
    // from.
    QString m_appDir;
    // Holds the r, g, b and y pictures for the whole run; they are created once in initTestCase.
    QTemporaryDir m_dir;
};

void TestSpecialSkinWidget::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Four distinct pictures, one size each, so both the colour and the icon sizes tell them
    // apart.
    const struct
    {
        const char* letter;
        QColor color;
        int size;
    } pictures[] = {
        {"r", Qt::red, 10}, {"g", Qt::green, 12}, {"b", Qt::blue, 14}, {"y", Qt::yellow, 16}};
    // Sizes 10, 12, 14 and 16 let an icon's available sizes show which picture it was given.
    for (const auto& p : pictures)
        kxMakeSolidPicture(picture(QLatin1String(p.letter)), QSize(p.size, p.size), p.color);
}

void TestSpecialSkinWidget::init()
{
    kxTestResetFramework();
    qApp->setStyleSheet(QString());
    m_appDir = kxTestMakeAppDir(QStringLiteral("carrier"), QString());
    // Starts every slot with no default thumbnails, so missingDefaultIsRetried first finds none
    // and defaultThumbnails copies into an empty folder.
    QDir(m_appDir + QStringLiteral("/cfg/TcVideoEditor")).removeRecursively();
}

void TestSpecialSkinWidget::cleanup()
{
    qApp->setStyleSheet(QString());
    // Lets the next instance() call build a new carrier, which then picks up the next slot's style
    // sheet.
    SpecialSkinWidget::deleteInstance();
}

QString TestSpecialSkinWidget::picture(const QString& letter) const
{
    return m_dir.filePath(letter + QStringLiteral(".png"));
}

// "g*b" -> the paths of the green and blue pictures; other parts stay as written.
QString TestSpecialSkinWidget::expand(const QString& pattern) const
{
    QStringList parts = pattern.split(QLatin1Char('*'));
    for (QString& part : parts) {
        // Only one-character parts are treated as letters. A real path or an empty part passes
        // through, so "g**b" keeps its empty middle.
        if (part.size() == 1)
            part = picture(part);
    }
    return parts.join(QLatin1Char('*'));
}

QString TestSpecialSkinWidget::colourOf(const QImage& image) const
{
    if (image.isNull())
        return QStringLiteral("-");
    // One pixel is enough because every test picture is a single solid colour.
    const QColor c = image.pixelColor(0, 0);
    if (c == Qt::red)
        return QStringLiteral("r");
    if (c == Qt::green)
        return QStringLiteral("g");
    if (c == Qt::blue)
        return QStringLiteral("b");
    if (c == Qt::yellow)
        return QStringLiteral("y");
    // Any other colour gives "?", so a mixed-up picture fails the comparison instead of matching
    // by chance.
    return QStringLiteral("?");
}

void TestSpecialSkinWidget::declaresEveryPropertyInOrder()
{
    const QMetaObject* meta = &SpecialSkinWidget::staticMetaObject;
    // propertyOffset skips the properties inherited from the base classes, so first + 0 is the
    // carrier's first own property.
    const int first = meta->propertyOffset();
    QCOMPARE(meta->propertyCount() - first, 74);
    QCOMPARE(SpecialSkinWidget::PropCount, 74);
    // Prop's numeric order must equal declaration order. A property is an int exactly when its
    // form is Int, and a string otherwise.
    for (int i = 0; i < SpecialSkinWidget::PropCount; ++i) {
        const QMetaProperty property = meta->property(first + i);
        QCOMPARE(property.name(), SpecialSkinWidget::propertyName(Prop(i)));
        QVERIFY(property.isReadable() && property.isWritable());
        const bool isInt = SpecialSkinWidget::form(Prop(i)) == SpecialSkinWidget::Form::Int;
        QCOMPARE(property.metaType().id(), isInt ? QMetaType::Int : QMetaType::QString);
    }
    QCOMPARE(meta->property(first).name(), "viewBgImage");
    QCOMPARE(meta->property(first + 73).name(), "listItemPauseImage");
    QCOMPARE(meta->indexOfProperty("itemOffsetY") - first, 4);
}

void TestSpecialSkinWidget::styleSheetFillsTheCarrier()
{
    qApp->setStyleSheet(QStringLiteral("SpecialSkinWidget {"
                                       " qproperty-viewBgImage: \"%1\";"
                                       " qproperty-itemBgImageLV1: \"%2\";"
                                       " qproperty-itemBgImageLV1Border: \"1,2,3,4\";"
                                       " qproperty-itemBgImageLV2Margin: \"2,4,6,8\";"
                                       " qproperty-itemOffsetY: 7;"
                                       " qproperty-thumbArrow: \"%3\";"
                                       " qproperty-itemPlayImageLV1: \"%4\";"
                                       " qproperty-itemAudioTrackImage: \"%5\";"
                                       " qproperty-thumbVideoImage: \"%6\";"
                                       " qproperty-thumbInput3DEditImage: \"%7\"; }")
                            .arg(expand(QStringLiteral("r")), expand(QStringLiteral("g*b*y")),
                                 expand(QStringLiteral("r*g*b*y")), expand(QStringLiteral("b*y")),
                                 expand(QStringLiteral("g")), expand(QStringLiteral("y")),
                                 expand(QStringLiteral("b"))));

    // instance() creates the carrier on first use, and the style sheet already set reaches it. A
    // second call returns the same object, which is never shown and has no parent.
    SpecialSkinWidget* carrier = SpecialSkinWidget::instance();
    QCOMPARE(SpecialSkinWidget::instance(), carrier);
    QVERIFY(!carrier->isVisible());
    QVERIFY(!carrier->parent());

    QCOMPARE(carrier->viewBgImage(), picture(QStringLiteral("r")));
    QCOMPARE(colourOf(carrier->pixmap(Prop::viewBgImage).toImage()), QStringLiteral("r"));
    // With "g*b*y", the three flag pairs tried pick g, b and y in turn.
    QCOMPARE(colourOf(carrier->statePixmap(Prop::itemBgImageLV1, false, false).toImage()),
             QStringLiteral("g"));
    QCOMPARE(colourOf(carrier->statePixmap(Prop::itemBgImageLV1, false, true).toImage()),
             QStringLiteral("b"));
    QCOMPARE(colourOf(carrier->statePixmap(Prop::itemBgImageLV1, true, true).toImage()),
             QStringLiteral("y"));
    // "1,2,3,4" comes back as QMargins(4, 1, 2, 3) and "2,4,6,8" as (8, 2, 4, 6): the last written
    // number becomes left.
    QCOMPARE(carrier->margins(Prop::itemBgImageLV1Border), QMargins(4, 1, 2, 3));
    QCOMPARE(carrier->margins(Prop::itemBgImageLV2Margin), QMargins(8, 2, 4, 6));
    QCOMPARE(carrier->itemOffsetY(), 7);
    QCOMPARE(carrier->property("itemOffsetY").toInt(), 7);
    // Levels count from 1, so levels 1 to 4 give r, g, b, y, and level 5 has no picture.
    for (int level = 1; level <= 4; ++level)
        QCOMPARE(colourOf(carrier->levelImage(Prop::thumbArrow, level)),
                 QString(QStringLiteral("rgby").at(level - 1)));
    QVERIFY(carrier->levelImage(Prop::thumbArrow, 5).isNull());
    // Index 1 of "b*y" selects y.
    QCOMPARE(colourOf(carrier->pixmap(Prop::itemPlayImageLV1, 1).toImage()), QStringLiteral("y"));
    // The icon's only size is 12, the size of the green picture.
    QCOMPARE(carrier->icon(Prop::itemAudioTrackImage).availableSizes(),
             QList<QSize>{QSize(12, 12)});
    QCOMPARE(colourOf(carrier->videoThumb()), QStringLiteral("y"));
    QCOMPARE(colourOf(carrier->input3DEditThumb()), QStringLiteral("b"));
    // Untouched properties keep their start values.
    QVERIFY(carrier->itemBgImageLV4().isEmpty());
    QVERIFY(carrier->pixmap(Prop::itemBgImageLV4).isNull());
    // An untouched Border reads (0, 0, -1, -1), while an untouched Margins reads all zeros.
    QCOMPARE(carrier->margins(Prop::itemBgImageLV4Border), QMargins(0, 0, -1, -1));
    QCOMPARE(carrier->margins(Prop::itemBgImageLV4Margin), QMargins(0, 0, 0, 0));
}

void TestSpecialSkinWidget::newSheetAddsToIcons_data()
{
    QTest::addColumn<Prop>("prop");
    QTest::addColumn<QString>("name");
    QTest::newRow("audio track") << Prop::itemAudioTrackImage << "itemAudioTrackImage";
    QTest::newRow("subtitle") << Prop::itemSubTrackImage << "itemSubTrackImage";
}

void TestSpecialSkinWidget::newSheetAddsToIcons()
{
    QFETCH(Prop, prop);
    QFETCH(QString, name);
    const QString sheet = QStringLiteral("SpecialSkinWidget { qproperty-%1: \"%2\";"
                                         " qproperty-itemBgImageLV2Margin: \"%3\"; }");
    // The margin rule changes between the two sheets, so reading it back proves the second sheet
    // reached the existing carrier.
    qApp->setStyleSheet(sheet.arg(name, picture(QStringLiteral("r")), QStringLiteral("1,1,1,1")));
    SpecialSkinWidget* carrier = SpecialSkinWidget::instance();
    // One size, 10, from the red picture.
    QCOMPARE(carrier->icon(prop).availableSizes(), QList<QSize>{QSize(10, 10)});

    // A later sheet reaches the existing carrier; its picture joins the earlier one, and each
    // size draws its own picture.
    qApp->setStyleSheet(sheet.arg(name, picture(QStringLiteral("b")), QStringLiteral("2,2,2,2")));
    QCOMPARE(carrier->icon(prop).availableSizes(), (QList<QSize>{QSize(10, 10), QSize(14, 14)}));
    QCOMPARE(colourOf(carrier->icon(prop).pixmap(QSize(10, 10)).toImage()), QStringLiteral("r"));
    QCOMPARE(colourOf(carrier->icon(prop).pixmap(QSize(14, 14)).toImage()), QStringLiteral("b"));
    QCOMPARE(carrier->property(name.toLatin1()).toString(), picture(QStringLiteral("b")));
    QCOMPARE(carrier->margins(Prop::itemBgImageLV2Margin), QMargins(2, 2, 2, 2));

    // An empty text names no file: the icon keeps what it holds.
    carrier->setProperty(name.toLatin1(), QString());
    QVERIFY(carrier->property(name.toLatin1()).toString().isEmpty());
    QCOMPARE(carrier->icon(prop).availableSizes(), (QList<QSize>{QSize(10, 10), QSize(14, 14)}));
}

void TestSpecialSkinWidget::pictureSets_data()
{
    QTest::addColumn<Prop>("prop");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Each row sets before and then text on the same property, and lists the colour at each
    // position afterwards. A Branch loads only from exactly three parts; two or four leave the
    // earlier r,r,r.
    QTest::newRow("branch needs three, two given") << Prop::itemBranchOpenImage << "r*r*r"
                                                   << "g*b"
                                                   << "r,r,r";
    QTest::newRow("branch three") << Prop::itemBranchOpenImage << "r*r*r"
                                  << "g*b*y"
                                  << "g,b,y";
    QTest::newRow("branch four given") << Prop::itemBranchCloseImage << "r*r*r"
                                       << "g*b*y*g"
                                       << "r,r,r";
    // States take the first four of five parts and nothing from two. Three parts replace the first
    // three and keep the fourth. An empty middle part clears its slot, so "g**b" gives g,-,b,r.
    QTest::newRow("states five parts load four") << Prop::itemBgImageLV1 << "r*r*r*r"
                                                 << "g*b*y*g*b"
                                                 << "g,b,y,g";
    QTest::newRow("states two parts load none") << Prop::itemBgImageLV1 << "r*r*r*r"
                                                << "g*b"
                                                << "r,r,r,r";
    QTest::newRow("states three keep the fourth") << Prop::openItemBgImageLV3 << "r*r*r*r"
                                                  << "g*b*y"
                                                  << "g,b,y,r";
    QTest::newRow("states empty middle part") << Prop::itemBgImageLV2 << "r*r*r*r"
                                              << "g**b"
                                              << "g,-,b,r";
    QTest::newRow("bottom strip") << Prop::itemBgBottomImage << "r*r*r"
                                  << "y*g*b*g"
                                  << "y,g,b,g";
    // Buttons ignore a single part, and from three parts they load the first two.
    QTest::newRow("buttons one part") << Prop::itemPlayImageLV1 << "r*r"
                                      << "g"
                                      << "r,r";
    QTest::newRow("buttons three parts") << Prop::listItemPauseImage << "r*r"
                                         << "g*b*y"
                                         << "g,b";
    // A missing file leaves the picture null rather than keeping the red one.
    QTest::newRow("picture missing file") << Prop::viewBgBrush << "r"
                                          << "/nonexistent/file.png"
                                          << "-";
    // Levels load only from four parts; three leave all four red.
    QTest::newRow("levels three parts") << Prop::thumb2DTypeImage << "r*r*r*r"
                                        << "g*b*y"
                                        << "r,r,r,r";
    QTest::newRow("levels four") << Prop::thumbAudioTypeImage << "r*r*r*r"
                                 << "g*b*y*g"
                                 << "g,b,y,g";
    // An Image takes one path, and empty text clears it.
    QTest::newRow("image") << Prop::thumbChapterImage << "r"
                           << "b"
                           << "b";
    QTest::newRow("image emptied") << Prop::thumbOutput3DImage << "r"
                                   << ""
                                   << "-";
}

void TestSpecialSkinWidget::pictureSets()
{
    QFETCH(Prop, prop);
    QFETCH(QString, before);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    SpecialSkinWidget* carrier = SpecialSkinWidget::instance();
    const char* name = SpecialSkinWidget::propertyName(prop);
    // The first set gives a known starting state; it succeeds because every Prop name is a
    // declared property.
    QVERIFY(carrier->setProperty(name, expand(before)));
    QVERIFY(carrier->setProperty(name, expand(text)));
    // The text is kept whatever was loaded from it.
    QCOMPARE(carrier->property(name).toString(), expand(text));

    QStringList found;
    // The number of positions checked comes from the expected string; for example, "g,b,y,r" reads
    // four.
    const int count = expected.split(QLatin1Char(',')).size();
    for (int i = 0; i < count; ++i) {
        // Levels are read from level 1 upwards, an Image has a single slot, and every other form
        // is read by a 0-based pixmap index.
        switch (SpecialSkinWidget::form(prop)) {
        case SpecialSkinWidget::Form::Levels:
            found << colourOf(carrier->levelImage(prop, i + 1));
            break;
        case SpecialSkinWidget::Form::Image:
            found << colourOf(carrier->image(prop));
            break;
        default:
            found << colourOf(carrier->pixmap(prop, i).toImage());
        }
    }
    QCOMPARE(found.join(QLatin1Char(',')), expected);
}

void TestSpecialSkinWidget::bordersAndMargins_data()
{
    QTest::addColumn<Prop>("prop");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QMargins>("expected");

    // Written top, right, bottom, left; held as left, top, right, bottom.
    QTest::newRow("margins four") << Prop::itemBgImageLV2Margin << "2,4,6,8"
                                  << QMargins(8, 2, 4, 6);
    // Three numbers make Margins malformed, giving (0, 0, -1, -1), as does empty text.
    QTest::newRow("margins three")
        << Prop::itemBgImageLV2Margin << "2,4,6" << QMargins(0, 0, -1, -1);
    QTest::newRow("margins empty")
        << Prop::openItemBgImageLV1ExMargin << "" << QMargins(0, 0, -1, -1);
    // Parts that are not numbers count as 0, so "a,5,,7" is top 0, right 5, bottom 0, left 7.
    QTest::newRow("margins not numbers")
        << Prop::itemBgImageLV4Margin << "a,5,,7" << QMargins(7, 0, 5, 0);
    QTest::newRow("border four") << Prop::itemBgImageLV1Border << "5,6,7,8" << QMargins(8, 5, 6, 7);
    // A Border with fewer than four numbers, or none, keeps the earlier "1,2,3,4" value, whereas
    // Margins is reset.
    QTest::newRow("border three keeps")
        << Prop::itemBgImageLV1Border << "5,6,7" << QMargins(4, 1, 2, 3);
    QTest::newRow("border empty keeps")
        << Prop::itemBgBottomImageBorder << "" << QMargins(4, 1, 2, 3);
}

void TestSpecialSkinWidget::bordersAndMargins()
{
    QFETCH(Prop, prop);
    QFETCH(QString, text);
    QFETCH(QMargins, expected);

    SpecialSkinWidget* carrier = SpecialSkinWidget::instance();
    const char* name = SpecialSkinWidget::propertyName(prop);
    // Every row starts from a valid "1,2,3,4", so the "keeps" rows can show that the old value
    // survives.
    QVERIFY(carrier->setProperty(name, QStringLiteral("1,2,3,4")));
    QVERIFY(carrier->setProperty(name, text));
    QCOMPARE(carrier->margins(prop), expected);
    // The text is stored exactly as given, even when it was not parsed.
    QCOMPARE(carrier->property(name).toString(), text);
}

void TestSpecialSkinWidget::resolveMargins_data()
{
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<QMargins>("expected");

    // Default row margins: left 9, top 5, right 7, bottom 3.
    QTest::newRow("four zeros") << QMargins(0, 0, 0, 0) << QMargins(0, 5, 7, 3);
    QTest::newRow("sides unset") << QMargins(-1, 5, -1, 5) << QMargins(9, 5, 7, 5);
    QTest::newRow("malformed text") << QMargins(0, 0, -1, -1) << QMargins(0, 0, 7, 3);
    QTest::newRow("all given") << QMargins(1, 2, 3, 4) << QMargins(1, 2, 3, 4);
}

void TestSpecialSkinWidget::resolveMargins()
{
    QFETCH(QMargins, margins);
    QFETCH(QMargins, expected);
    SpecialSkinWidget* carrier = SpecialSkinWidget::instance();
    // A new carrier has empty default row margins until they are set.
    QCOMPARE(carrier->defaultRowMargins(), QMargins());
    carrier->setDefaultRowMargins(QMargins(9, 5, 7, 3));
    QCOMPARE(carrier->resolveMargins(margins), expected);
}

void TestSpecialSkinWidget::itemMargins_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("hasChildren");
    QTest::addColumn<bool>("expanded");
    QTest::addColumn<int>("expected");

    // The seven margin properties hold 1 to 7 in the order of the array in itemMargins, so the
    // expected number names the property chosen. Level 1 gives 1 without children, whether
    // expanded or not, 2 as a closed parent and 3 as an open one. Levels 0 and 5 fall back to 1.
    QTest::newRow("1 plain") << 1 << false << false << 1;
    QTest::newRow("1 plain expanded") << 1 << false << true << 1;
    QTest::newRow("1 closed parent") << 1 << true << false << 2;
    QTest::newRow("1 open parent") << 1 << true << true << 3;
    QTest::newRow("2 closed") << 2 << true << false << 4;
    QTest::newRow("2 open") << 2 << false << true << 5;
    QTest::newRow("3") << 3 << true << false << 6;
    QTest::newRow("4") << 4 << false << true << 7;
    QTest::newRow("5 falls back") << 5 << true << true << 1;
    QTest::newRow("0 falls back") << 0 << false << false << 1;
}

void TestSpecialSkinWidget::itemMargins()
{
    QFETCH(int, level);
    QFETCH(bool, hasChildren);
    QFETCH(bool, expanded);
    QFETCH(int, expected);

    SpecialSkinWidget* carrier = SpecialSkinWidget::instance();
    const Prop margins[] = {Prop::itemBgImageLV1Margin,       Prop::openItemBgImageLV1Margin,
                            Prop::openItemBgImageLV1ExMargin, Prop::itemBgImageLV2Margin,
                            Prop::openItemBgImageLV2Margin,   Prop::openItemBgImageLV3Margin,
                            Prop::itemBgImageLV4Margin};
    // Value i + 1 goes to all four sides; for example, the fourth property gets "4,4,4,4".
    for (int i = 0; i < 7; ++i)
        carrier->setProperty(SpecialSkinWidget::propertyName(margins[i]),
                             QStringLiteral("%1,%1,%1,%1").arg(i + 1));
    QCOMPARE(carrier->itemMargins(level, hasChildren, expanded),
             QMargins(expected, expected, expected, expected));
}

void TestSpecialSkinWidget::defaultThumbnails_data()
{
    QTest::addColumn<int>("index");
    // One row per kThumbs entry, named after it.
    for (int i = 0; i < int(sizeof(kThumbs) / sizeof(kThumbs[0])); ++i)
        QTest::newRow(kThumbs[i].name) << i;
}

void TestSpecialSkinWidget::defaultThumbnails()
{
    QFETCH(int, index);
    const ThumbAccessor& thumb = kThumbs[index];
    // The product's pictures, as the resource root holds them.
    const QString defaults = m_appDir + QStringLiteral("/cfg/TcVideoEditor");
    // Copies every shipped picture into the cfg folder of the app directory, where the getters
    // look for defaults.
    QDir().mkpath(defaults);
    for (const QString& name : QDir(kShippedThumbs).entryList({QStringLiteral("*.png")}))
        QVERIFY(QFile::copy(kShippedThumbs + QLatin1Char('/') + name,
                            defaults + QLatin1Char('/') + name));
    // The resource root must be the app directory's cfg folder, or the getters would not find the
    // copies.
    QCOMPARE(kxSrcMgr::instance()->resourceRoot(), m_appDir + QStringLiteral("/cfg"));

    SpecialSkinWidget* carrier = SpecialSkinWidget::instance();
    const QImage expected(defaults + QLatin1Char('/') + QLatin1String(thumb.file));
    QVERIFY(!expected.isNull());
    QCOMPARE(expected.size(), QSize(160, 120));
    // The getter returns the default file unchanged, at its 160x120 size.
    QCOMPARE((carrier->*thumb.get)(), expected);
    // This thumbnail has no shipped default and stays null.
    QVERIFY(carrier->input3DEditThumb().isNull());

    // A skin's own picture wins, also over a default already loaded.
    carrier->setProperty(SpecialSkinWidget::propertyName(thumb.prop), picture(QStringLiteral("g")));
    QCOMPARE(colourOf((carrier->*thumb.get)()), QStringLiteral("g"));
}

void TestSpecialSkinWidget::missingDefaultIsRetried()
{
    SpecialSkinWidget* carrier = SpecialSkinWidget::instance();
    // No default file exists yet, so the getter returns a null image. The failed load is not kept:
    // once the file appears, the next call loads it.
    QVERIFY(carrier->trimMergeThumb().isNull());

    const QString defaults = m_appDir + QStringLiteral("/cfg/TcVideoEditor");
    QDir().mkpath(defaults);
    QVERIFY(QFile::copy(picture(QStringLiteral("b")), defaults + QStringLiteral("/merge.png")));
    QCOMPARE(colourOf(carrier->trimMergeThumb()), QStringLiteral("b"));

    // Once loaded it stays, even when the file goes.
    QVERIFY(QFile::remove(defaults + QStringLiteral("/merge.png")));
    QCOMPARE(colourOf(carrier->trimMergeThumb()), QStringLiteral("b"));
}

void TestSpecialSkinWidget::shippedSkinFillsCarrierAndControls()
{
    const QString sheet = kxComposedSkinSheet(kShippedControls);
    QVERIFY(!sheet.isEmpty());
    // The composed sheet must contain no leftover "{{".
    QVERIFY(!sheet.contains(QStringLiteral("{{")));

    // Every picture the sheet names is there.
    const QRegularExpression pathPattern(QStringLiteral("[^\"*()\\s]+\\.png"));
    int named = 0;
    for (auto it = pathPattern.globalMatch(sheet); it.hasNext(); ++named) {
        const QString path = it.next().captured();
        QVERIFY2(QImage(path).width() > 0, qPrintable(path));
    }
    // More than 40 paths must be found, so an empty or truncated sheet fails here too.
    QVERIFY(named > 40);

    qApp->setStyleSheet(sheet);
    SpecialSkinWidget* carrier = SpecialSkinWidget::instance();
    // Each property the skin sets loads every picture it names, in every position.
    for (int i = 0; i < SpecialSkinWidget::PropCount; ++i) {
        const Prop prop = Prop(i);
        const char* name = SpecialSkinWidget::propertyName(prop);
        // Only properties the sheet names are checked; the rest keep their empty start text.
        if (!sheet.contains(QStringLiteral("qproperty-%1:").arg(QLatin1String(name))))
            continue;
        const QString text = carrier->property(name).toString();
        QVERIFY2(!text.isEmpty(), name);
        const int parts = text.split(QLatin1Char('*')).size();
        switch (SpecialSkinWidget::form(prop)) {
        case SpecialSkinWidget::Form::Picture:
        case SpecialSkinWidget::Form::Branch:
        case SpecialSkinWidget::Form::States:
        case SpecialSkinWidget::Form::Buttons:
            // Every part named in the text must have loaded, not only the first.
            for (int p = 0; p < parts; ++p)
                QVERIFY2(!carrier->pixmap(prop, p).isNull(), name);
            break;
        case SpecialSkinWidget::Form::Levels:
            for (int level = 1; level <= 4; ++level)
                QVERIFY2(!carrier->levelImage(prop, level).isNull(), name);
            break;
        case SpecialSkinWidget::Form::Image:
            QVERIFY2(!carrier->image(prop).isNull(), name);
            break;
        case SpecialSkinWidget::Form::Icon:
            QVERIFY2(!carrier->icon(prop).isNull(), name);
            break;
        case SpecialSkinWidget::Form::Border:
            // A right side of at least 0 shows that four numbers were parsed; an untouched Border
            // reads right as -1.
            QVERIFY2(carrier->margins(prop).right() >= 0, name);
            break;
        case SpecialSkinWidget::Form::Margins:
            // A Margins value must be parsed and not all zero.
            QVERIFY2(!carrier->margins(prop).isNull() && carrier->margins(prop).right() >= 0, name);
            break;
        case SpecialSkinWidget::Form::Int:
            break;
        }
    }
    // The list's row pictures are complete for every level.
    for (Prop prop : {Prop::itemBgImageLV1, Prop::openItemBgImageLV1, Prop::itemBgImageLV2,
                      Prop::itemBgImageLV2First, Prop::openItemBgImageLV2, Prop::openItemBgImageLV3,
                      Prop::itemBgImageLV4})
        QVERIFY2(!carrier->statePixmap(prop, true, false).isNull(),
                 SpecialSkinWidget::propertyName(prop));

    // The controls take their pictures from the same sheet.
    WvPlaySeekingBar bar;
    // Polishing applies the application style sheet to the control, so its properties come from
    // the same sheet.
    bar.ensurePolished();
    QVERIFY(!bar.trimRangeImage().isEmpty());
    QCOMPARE(bar.trimRangeMargin(), QStringLiteral("0,4,0,4"));
    for (const char* objectName : {"btnLstGroupUp", "btnLstItemDown"}) {
        WvScrollButton button;
        button.setObjectName(QLatin1String(objectName));
        button.ensurePolished();
        QVERIFY2(QImage(button.arrowImage()).width() > 0, objectName);
        QVERIFY2(QImage(button.arrowDisableImage()).width() > 0, objectName);
    }
}

void TestSpecialSkinWidget::finalCleanupDeletesCarrier()
{
    QPointer<SpecialSkinWidget> carrier = SpecialSkinWidget::instance();
    // cleanupFramework deletes the carrier, which the QPointer then reports as null.
    cleanupFramework();
    QVERIFY(carrier.isNull());
    // A carrier made again is the next cleanup's too, also after one was deleted directly.
    SpecialSkinWidget::instance();
    SpecialSkinWidget::deleteInstance();
    carrier = SpecialSkinWidget::instance();
    QVERIFY(carrier);
    cleanupFramework();
    QVERIFY(carrier.isNull());
    // After a cleanup, instance() builds a new carrier rather than returning null; this slot's
    // cleanup deletes it again.
    QVERIFY(SpecialSkinWidget::instance());
}

KX_TEST_MAIN(TestSpecialSkinWidget)
#include "tst_specialskinwidget.moc"
