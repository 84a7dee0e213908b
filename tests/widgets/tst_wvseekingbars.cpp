/*
 * Exercises the play seeking bar and the trim bar that wraps it under a fixed test style,
 * installed once in initTestCase, so every pixel figure below can be worked out by hand. The
 * value-to-pixel mapping is checked first because most later tests place clicks and read pixels
 * through pixelFromValue and globalPosFromValue. Mouse input goes through sendEvent instead of a
 * real pointer: presses and releases use local points, while drags on the trim buttons are fed as
 * global positions and mapped back to each button. SliderLog and QSignalSpy record which signals
 * fire, and in what order, to show which calls announce changes and which stay silent.
 */
#include "tests/support/kxtestharness.h"

#include "tests/widgets/kxwidgettests.h"
#include "widgets/wvplayseekingbar.h"
#include "widgets/wvtrimseekingbar.h"

#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>

namespace {
// Sends a mouse event straight to a widget, with the global position the widget's own mapping
// gives, so event filters and handlers see exactly what a real click would carry.
void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& local,
               Qt::MouseButton button = Qt::LeftButton)
{
    // The button-state mask is empty on a release, because the button has just gone up; on a press
    // or a move it holds the given button.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    // A move carries no triggering button, only the held state, as Qt reports a real move.
    QMouseEvent event(type, QPointF(local), QPointF(widget->mapToGlobal(local)),
                      type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Drags on the trim buttons are checked against screen coordinates, so the move is built from a
// global point and the matching local point is derived from it, with the left button held.
void sendGlobalMove(QWidget* widget, const QPoint& global)
{
    const QPoint local = widget->mapFromGlobal(global);
    QMouseEvent event(QEvent::MouseMove, QPointF(local), QPointF(global), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The test pictures are filled with Qt::red; the thresholds give some tolerance instead of
// requiring an exact colour.
bool isRed(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

// Records the order of a slider's action and value signals as text.
struct SliderLog
{
    // Each entry is "action N" or "value N", in the order the signals arrived.
    QStringList entries;
    void attach(QAbstractSlider* slider)
    {
        // The lambdas capture this and have no context object, so the log must stay alive for as
        // long as the slider can emit.
        QObject::connect(slider, &QAbstractSlider::actionTriggered, [this](int action) {
            entries << QStringLiteral("action %1").arg(action);
        });
        QObject::connect(slider, &QAbstractSlider::valueChanged,
                         [this](int value) { entries << QStringLiteral("value %1").arg(value); });
    }
};
} // namespace

class TestWvSeekingBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void valuePixelMapping_data();
    void valuePixelMapping();
    void globalMappingFollowsWidgetPosition();
    void skinTextProperties_data();
    void skinTextProperties();

    void clickJumps_data();
    void clickJumps();
    void clickOnHandleStartsDrag();
    void hiddenHandleIgnoresClicksAndIsNotDrawn();
    void trimRangePaintedInsideRangeOnly();
    void withoutPicturePaintsLikePlainSlider();

    void trimBarLayout();
    void dragStartKeepsMinimumLength();
    void dragEndKeepsMinimumLength();
    void dragIgnoredWhileDisabled();
    void slotsAndPropertiesSignalNothing();
    void tooltipsFollowLanguage();

private:
    QString makePicture(const QString& name, const QSize& size, const QColor& color);
    // Owned by the application once set in initTestCase; the tests read drawnSliderParts from it
    // to see which slider parts a paint drew.
    KxFixedStyle* m_style = nullptr;
    // Holds the generated pictures for the life of the test object, so image paths stay valid
    // across tests.
    QTemporaryDir m_dir;
};

void TestWvSeekingBars::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Every expected coordinate in this file depends on this style being the one in force.
    m_style = new KxFixedStyle(10, 20);
    QApplication::setStyle(m_style); // the application owns it
}

QString TestWvSeekingBars::makePicture(const QString& name, const QSize& size, const QColor& color)
{
    // The picture is written into the temporary folder, and its path is handed back for
    // setTrimRangeImage.
    return kxMakeSolidPicture(m_dir.filePath(name), size, color);
}

// Each row is checked both ways: the value must give the pixel, and the pixel must give the value
// back.
void TestWvSeekingBars::valuePixelMapping_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<QString>("spaces");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("pixel");

    // A 220-pixel bar: the groove runs from 10 to 209, so 200 pixels carry 0..100.
    QTest::newRow("horizontal start") << Qt::Horizontal << false << "0,0" << 0 << 10;
    // 50 of 100 is half of the 200 groove pixels, so 10 + 100 = 110.
    QTest::newRow("horizontal middle") << Qt::Horizontal << false << "0,0" << 50 << 110;
    // 100 maps to 10 + 200 = 210, one pixel past the stated groove end of 209.
    QTest::newRow("horizontal end") << Qt::Horizontal << false << "0,0" << 100 << 210;
    // Outer spaces 5 and 15 leave 180 pixels from 15 on.
    QTest::newRow("horizontal spaced middle") << Qt::Horizontal << false << "5,15" << 50 << 105;
    // 15 + 180 = 195.
    QTest::newRow("horizontal spaced end") << Qt::Horizontal << false << "5,15" << 100 << 195;
    // Inverted, the count runs from the right: 210 - 25 * 2 = 160.
    QTest::newRow("horizontal inverted") << Qt::Horizontal << true << "0,0" << 25 << 160;
    // A vertical slider grows upwards: the maximum is at the top.
    QTest::newRow("vertical bottom") << Qt::Vertical << false << "0,0" << 0 << 210;
    // Counted up from the bottom: 210 - 25 * 2 = 160.
    QTest::newRow("vertical quarter") << Qt::Vertical << false << "0,0" << 25 << 160;
    QTest::newRow("vertical top") << Qt::Vertical << false << "0,0" << 100 << 10;
    // With spaces "20,0", 50 lands on pixel 120 instead of the unspaced 110.
    QTest::newRow("vertical spaced") << Qt::Vertical << false << "20,0" << 50 << 120;
}

void TestWvSeekingBars::valuePixelMapping()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(bool, inverted);
    QFETCH(QString, spaces);
    QFETCH(int, value);
    QFETCH(int, pixel);

    WvPlaySeekingBar bar;
    bar.setOrientation(orientation);
    bar.setInvertedAppearance(inverted);
    bar.setRange(0, 100);
    bar.setGrooveOutterSpace(spaces);
    // Only the long side matters for the mapping; 16 is the cross size.
    bar.resize(orientation == Qt::Horizontal ? QSize(220, 16) : QSize(16, 220));

    QCOMPARE(bar.pixelFromValue(value), pixel);
    QCOMPARE(bar.valueFromPixel(pixel), value);
}

void TestWvSeekingBars::globalMappingFollowsWidgetPosition()
{
    QWidget window;
    window.move(300, 200);
    auto* bar = new WvPlaySeekingBar(&window);
    bar->setOrientation(Qt::Horizontal);
    bar->setRange(0, 100);
    bar->setGeometry(40, 30, 220, 16);

    // Value 50 is local pixel 110, as in valuePixelMapping, so the global result must equal that
    // point mapped through the parent window's position.
    const int globalX = bar->globalPosFromValue(50);
    QCOMPARE(globalX, bar->mapToGlobal(QPoint(110, 0)).x());
    QCOMPARE(bar->valueFromGlobalPos(QPoint(globalX, 0)), 50);

    // After the orientation change the bar is resized to stand upright, and the mapping moves to
    // the y axis: value 25 is local pixel 160, counted up from the bottom.
    bar->setOrientation(Qt::Vertical);
    bar->setGeometry(40, 30, 16, 220);
    const int globalY = bar->globalPosFromValue(25);
    QCOMPARE(globalY, bar->mapToGlobal(QPoint(0, 160)).y());
    QCOMPARE(bar->valueFromGlobalPos(QPoint(0, globalY)), 25);
}

void TestWvSeekingBars::skinTextProperties_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Each row sets a skin property from text and reads it back as text, so the parser and the
    // formatter are tested together.
    QTest::newRow("margins read back") << QByteArray("trimRangeMargin") << "4,6,4,6"
                                       << "4,6,4,6";
    QTest::newRow("margins order") << QByteArray("trimRangeMargin") << "1,2,3,4"
                                   << "1,2,3,4";
    // Three parts are not accepted; the text reads back as the same "0,-1,-1,0" that empty text
    // gives.
    QTest::newRow("margins three parts") << QByteArray("trimRangeMargin") << "4,6,4"
                                         << "0,-1,-1,0";
    QTest::newRow("margins empty") << QByteArray("trimRangeMargin") << ""
                                   << "0,-1,-1,0";
    // With four parts present, each part that is not a number reads back as 0 on its own, while
    // the numeric parts stay.
    QTest::newRow("margins not numbers") << QByteArray("trimRangeMargin") << "x,2,,4"
                                         << "0,2,0,4";
    QTest::newRow("spaces") << QByteArray("grooveOutterSpace") << "3,7"
                            << "3,7";
    // Any count other than two parts reads back "0,0".
    QTest::newRow("spaces one part") << QByteArray("grooveOutterSpace") << "3"
                                     << "0,0";
    QTest::newRow("spaces three parts") << QByteArray("grooveOutterSpace") << "3,4,5"
                                        << "0,0";
}

void TestWvSeekingBars::skinTextProperties()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    WvPlaySeekingBar bar;
    // setProperty returns true only for a declared property, so this also checks that both names
    // are Qt properties.
    QVERIFY(bar.setProperty(property.constData(), text));
    QCOMPARE(bar.property(property.constData()).toString(), expected);
}

void TestWvSeekingBars::clickJumps_data()
{
    QTest::addColumn<int>("trimStart");
    QTest::addColumn<int>("trimEnd");
    QTest::addColumn<bool>("jumpAnywhere");
    QTest::addColumn<int>("clickValue");
    QTest::addColumn<int>("expected");

    // An expected value of 0 stands for "no jump": none of the rows expects a jump to 0, so the
    // branch below can use it.
    QTest::newRow("outside the range") << 10 << 50 << false << 60 << 0;
    QTest::newRow("inside the range") << 10 << 50 << false << 30 << 30;
    // A range given as 50,10 still accepts a click at 30, the same as 10,50.
    QTest::newRow("range given backwards") << 50 << 10 << false << 30 << 30;
    // The end of the range is inclusive.
    QTest::newRow("on the range end") << 10 << 50 << false << 50 << 50;
    QTest::newRow("anywhere allowed") << 10 << 50 << true << 60 << 60;
    QTest::newRow("before the range") << 10 << 50 << false << 5 << 0;
}

void TestWvSeekingBars::clickJumps()
{
    QFETCH(int, trimStart);
    QFETCH(int, trimEnd);
    QFETCH(bool, jumpAnywhere);
    QFETCH(int, clickValue);
    QFETCH(int, expected);

    WvPlaySeekingBar bar;
    bar.setOrientation(Qt::Horizontal);
    bar.setRange(0, 100);
    bar.resize(220, 16);
    // Value 90 sits at pixel 190, while the clicks land at pixel 130 or less.
    bar.setValue(90); // the handle sits far right, away from every click
    bar.setTrimRange(trimStart, trimEnd);
    bar.setJumpAnywhere(jumpAnywhere);
    const int before = bar.value();
    SliderLog log;
    log.attach(&bar);

    sendMouse(&bar, QEvent::MouseButtonPress, QPoint(bar.pixelFromValue(clickValue), 8));

    // Outside the allowed area the press must change nothing and emit nothing at all.
    if (expected == 0) {
        QCOMPARE(bar.value(), before);
        QVERIFY(log.entries.isEmpty());
    } else {
        QCOMPARE(bar.value(), expected);
        // A jump is reported as a slider action first (7 is QAbstractSlider::SliderMove) and only
        // then as the new value.
        QCOMPARE(log.entries, QStringList({QStringLiteral("action 7"),
                                           QStringLiteral("value %1").arg(expected)}));
    }
}

void TestWvSeekingBars::clickOnHandleStartsDrag()
{
    WvPlaySeekingBar bar;
    bar.setOrientation(Qt::Horizontal);
    bar.setRange(0, 100);
    bar.resize(220, 16);
    bar.setTrimRange(0, 100);
    // Value 50 is pixel 110; under this style the handle covers 100 to 119, so the press at 115
    // falls on it.
    bar.setValue(50); // handle from 100 to 119
    SliderLog log;
    log.attach(&bar);

    // A press on the handle starts a drag instead of a jump, so the value stays at 50.
    sendMouse(&bar, QEvent::MouseButtonPress, QPoint(115, 8));
    QVERIFY(bar.isSliderDown());
    QCOMPARE(bar.value(), 50);
    sendMouse(&bar, QEvent::MouseButtonRelease, QPoint(115, 8));
    QVERIFY(!bar.isSliderDown());
}

void TestWvSeekingBars::hiddenHandleIgnoresClicksAndIsNotDrawn()
{
    WvPlaySeekingBar bar;
    bar.setOrientation(Qt::Horizontal);
    bar.setRange(0, 100);
    bar.resize(220, 16);
    bar.setTrimRange(0, 100);
    // Jumping anywhere is allowed, so a click ignored here is ignored only because the handle is
    // hidden.
    bar.setJumpAnywhere(true);
    bar.setHandleHidden(true);
    bar.setTrimRangeImage(makePicture(QStringLiteral("range.png"), QSize(8, 8), Qt::red));
    SliderLog log;
    log.attach(&bar);

    sendMouse(&bar, QEvent::MouseButtonPress, QPoint(bar.pixelFromValue(30), 8));
    // The value is still 0, whose pixel is 10, so x = 12 lands where the handle would be.
    sendMouse(&bar, QEvent::MouseButtonPress, QPoint(bar.pixelFromValue(0) + 2, 8)); // on handle
    QCOMPARE(bar.value(), 0);
    QVERIFY(!bar.isSliderDown());
    QVERIFY(log.entries.isEmpty());

    m_style->drawnSliderParts.clear();
    const QImage image = bar.grab().toImage();
    // The style records the sub-control mask of each slider draw call; none may include the
    // handle.
    for (QStyle::SubControls parts : qAsConst(m_style->drawnSliderParts))
        QVERIFY(!(parts & QStyle::SC_SliderHandle));
    QVERIFY(!m_style->drawnSliderParts.isEmpty());
    // The trim picture is still painted at value 50, inside the 0 to 100 range, though the handle
    // is not.
    QVERIFY(isRed(image.pixel(bar.pixelFromValue(50), 8)));

    bar.setHandleHidden(false);
    m_style->drawnSliderParts.clear();
    bar.grab();
    // With the handle shown the paint takes two draw calls, and the last draws the handle alone.
    QCOMPARE(m_style->drawnSliderParts.size(), 2);
    QCOMPARE(m_style->drawnSliderParts.last(), QStyle::SubControls(QStyle::SC_SliderHandle));
}

void TestWvSeekingBars::trimRangePaintedInsideRangeOnly()
{
    WvPlaySeekingBar bar;
    bar.setOrientation(Qt::Horizontal);
    bar.setRange(0, 100);
    bar.resize(220, 16);
    // The handle at 95 is kept clear of the pixels checked below.
    bar.setValue(95);
    bar.setTrimRange(20, 60);
    bar.setTrimRangeImage(makePicture(QStringLiteral("range2.png"), QSize(8, 8), Qt::red));
    bar.setTrimRangeMargin(QStringLiteral("2,2,2,2"));

    const QImage image = bar.grab().toImage();
    // Horizontally the range is exclusive of the start pixel and of the end pixel: one pixel
    // inside each is red, the boundary pixels themselves are not.
    QVERIFY(isRed(image.pixel(bar.pixelFromValue(20) + 1, 8)));
    // Rows 0 and 15, the top and bottom rows of the 16-pixel bar, are red even with the 2-pixel
    // margins set.
    QVERIFY(isRed(image.pixel(bar.pixelFromValue(40), 0)));
    QVERIFY(isRed(image.pixel(bar.pixelFromValue(60) - 1, 15)));
    QVERIFY(!isRed(image.pixel(bar.pixelFromValue(20), 8)));
    QVERIFY(!isRed(image.pixel(bar.pixelFromValue(60), 8)));
    QVERIFY(!isRed(image.pixel(bar.pixelFromValue(10), 8)));
    QVERIFY(!isRed(image.pixel(bar.pixelFromValue(80), 8)));

    // Vertical: the range runs from the end's place (top) down to the start's.
    bar.setOrientation(Qt::Vertical);
    bar.resize(16, 220);
    const QImage vertical = bar.grab().toImage();
    QVERIFY(isRed(vertical.pixel(8, bar.pixelFromValue(40))));
    // Vertically, value 60 has the smaller y, so the red span starts one pixel below the end's
    // pixel and runs down towards the start's.
    QVERIFY(isRed(vertical.pixel(8, bar.pixelFromValue(60) + 1)));
    QVERIFY(!isRed(vertical.pixel(8, bar.pixelFromValue(60))));
    QVERIFY(!isRed(vertical.pixel(8, bar.pixelFromValue(10))));
}

void TestWvSeekingBars::withoutPicturePaintsLikePlainSlider()
{
    WvPlaySeekingBar bar;
    QSlider plain;
    // Both sliders get the same settings, so any difference in the images comes from the trim
    // range and the missing picture.
    for (QSlider* slider : {static_cast<QSlider*>(&bar), &plain}) {
        slider->setOrientation(Qt::Horizontal);
        slider->setRange(0, 100);
        slider->setValue(40);
        slider->resize(220, 16);
    }
    bar.setTrimRange(10, 80);
    // The file does not exist, so no picture loads and the trim range must leave the image
    // untouched.
    bar.setTrimRangeImage(m_dir.filePath(QStringLiteral("missing.png")));
    QCOMPARE(bar.grab().toImage(), plain.grab().toImage());
}

void TestWvSeekingBars::trimBarLayout()
{
    WvTrimSeekingBar trim;
    auto* start = trim.findChild<QToolButton*>(QStringLiteral("btnTrimLeft"));
    auto* end = trim.findChild<QToolButton*>(QStringLiteral("btnTrimRight"));
    auto* bar = trim.findChild<WvPlaySeekingBar*>(QStringLiteral("playSeekingBar"));
    // The child names are the ones the trim bar gives its parts.
    QVERIFY(start && end && bar);
    QCOMPARE(bar, trim.seekingBar());
    QCOMPARE(bar->orientation(), Qt::Horizontal);
    // The trim bar turns jumpAnywhere on for its inner bar.
    QVERIFY(bar->jumpAnywhere());
    start->setIconSize(QSize(12, 20));
    end->setIconSize(QSize(12, 20));
    bar->setGrooveOutterSpace(QStringLiteral("2,3"));
    trim.setRange(0, 100);
    // The third argument is the minimum trim length, as the drag tests show.
    trim.setTrim(20, 70, 0);

    // 84 + 12 + 12 - 2 - 3 wide, the buttons' 20 plus the bar's 16 high.
    QCOMPARE(trim.sizeHint(), QSize(103, 36));
    QCOMPARE(trim.minimumSizeHint(), QSize(103, 36));

    trim.resize(300, 40);
    trim.show(); // a hidden widget gets its resize only when shown
    // The start button, 12 wide, sits at the left; the bar starts 2 pixels earlier, so the first
    // groove space lies under the button.
    QCOMPARE(bar->geometry().left(), 12 - 2);
    QCOMPARE(bar->geometry().right(), 300 - 9); // groove space after 3, end button 12 wide
    QCOMPARE(bar->height(), 16);
    // The start button's right edge meets the pixel of the trim start and the end button's left
    // edge meets the pixel of the trim end; both sit at y 20, below the bar.
    QCOMPARE(start->geometry(),
             QRect(bar->mapTo(&trim, QPoint(bar->pixelFromValue(20), 0)).x() - 12, 20, 12, 20));
    QCOMPARE(end->geometry(),
             QRect(bar->mapTo(&trim, QPoint(bar->pixelFromValue(70), 0)).x(), 20, 12, 20));

    // Wide groove spaces need no room for the buttons.
    bar->setGrooveOutterSpace(QStringLiteral("15,15"));
    trim.resize(301, 40);
    // With 15 on both sides, more than the 12-pixel buttons, the bar takes the whole width.
    QCOMPARE(bar->geometry(), QRect(0, 0, 301, 16));
}

void TestWvSeekingBars::dragStartKeepsMinimumLength()
{
    WvTrimSeekingBar trim;
    auto* start = trim.findChild<QToolButton*>(QStringLiteral("btnTrimLeft"));
    start->setIconSize(QSize(12, 20));
    trim.setRange(0, 100);
    trim.resize(300, 40);
    trim.show(); // a hidden widget gets its resize only when shown
    // Start 10, end 20, minimum length 5: the start can go no further than 15.
    trim.setTrim(10, 20, 5);
    WvPlaySeekingBar* bar = trim.seekingBar();
    QSignalSpy values(&trim, &WvTrimSeekingBar::valueChanged);
    QSignalSpy starts(&trim, &WvTrimSeekingBar::trimStartChanged);
    QSignalSpy ends(&trim, &WvTrimSeekingBar::trimEndChanged);

    // The cursor sits half a button left of the point the start button's right edge marks.
    auto cursorFor = [&](int value) {
        // Pressed near its middle, the button's right edge, which marks the start, lies half a
        // button right of the cursor.
        return QPoint(bar->globalPosFromValue(value) - start->width() / 2, 0);
    };
    sendMouse(start, QEvent::MouseButtonPress, QPoint(6, 10));
    sendGlobalMove(start, cursorFor(12));
    QCOMPARE(trim.trimStart(), 12);
    QCOMPARE(bar->trimStart(), 12);
    sendGlobalMove(start, cursorFor(15));
    // 16 would leave 20 - 16 = 4, under the minimum, so the move is refused; 18 is refused as
    // well, and the start stays 15.
    sendGlobalMove(start, cursorFor(16)); // would leave less than 5
    sendGlobalMove(start, cursorFor(18));
    QCOMPARE(trim.trimStart(), 15);
    QCOMPARE(bar->trimStart(), 15);
    // While dragging, the inner bar's value follows the start.
    QCOMPARE(bar->value(), 15);
    QCOMPARE(start->geometry().right() + 1,
             bar->mapTo(&trim, QPoint(bar->pixelFromValue(15), 0)).x());
    // Each accepted move (12 and 15) sends valueChanged; trimStartChanged is held back until the
    // release.
    QCOMPARE(values.count(), 2);
    QCOMPARE(starts.count(), 0);

    sendMouse(start, QEvent::MouseButtonRelease, QPoint(6, 10));
    QCOMPARE(starts.count(), 1);
    // The release announces only the final start once, not each step.
    QCOMPARE(starts.first().first().toInt(), 15);
    QCOMPARE(ends.count(), 0);

    // Without a press in progress moves change nothing and a release announces nothing.
    sendGlobalMove(start, cursorFor(5));
    sendMouse(start, QEvent::MouseButtonRelease, QPoint(6, 10));
    QCOMPARE(trim.trimStart(), 15);
    QCOMPARE(starts.count(), 1);
}

void TestWvSeekingBars::dragEndKeepsMinimumLength()
{
    WvTrimSeekingBar trim;
    auto* end = trim.findChild<QToolButton*>(QStringLiteral("btnTrimRight"));
    end->setIconSize(QSize(12, 20));
    trim.setRange(0, 100);
    trim.resize(300, 40);
    trim.show(); // a hidden widget gets its resize only when shown
    // Start 40, end 80, minimum length 10: the end can come down no further than 50.
    trim.setTrim(40, 80, 10);
    WvPlaySeekingBar* bar = trim.seekingBar();
    QSignalSpy ends(&trim, &WvTrimSeekingBar::trimEndChanged);
    auto cursorFor = [&](int value) {
        return QPoint(bar->globalPosFromValue(value) + end->width() / 2, 0);
    };

    // A right-button press is not a drag.
    sendMouse(end, QEvent::MouseButtonPress, QPoint(6, 10), Qt::RightButton);
    sendGlobalMove(end, cursorFor(60));
    QCOMPARE(trim.trimEnd(), 80);

    sendMouse(end, QEvent::MouseButtonPress, QPoint(6, 10));
    sendGlobalMove(end, cursorFor(60));
    sendGlobalMove(end, cursorFor(50));
    // 49 would leave 9, under the minimum of 10, so the end stays 50.
    sendGlobalMove(end, cursorFor(49));
    QCOMPARE(trim.trimEnd(), 50);
    QCOMPARE(bar->trimEnd(), 50);
    // The end button's left edge marks the end, hence the half-button offset in cursorFor.
    QCOMPARE(end->x(), bar->mapTo(&trim, QPoint(bar->pixelFromValue(50), 0)).x());
    QCOMPARE(ends.count(), 0);
    sendMouse(end, QEvent::MouseButtonRelease, QPoint(6, 10));
    QCOMPARE(ends.count(), 1);
    QCOMPARE(ends.first().first().toInt(), 50);
}

void TestWvSeekingBars::dragIgnoredWhileDisabled()
{
    WvTrimSeekingBar trim;
    auto* start = trim.findChild<QToolButton*>(QStringLiteral("btnTrimLeft"));
    trim.setRange(0, 100);
    trim.resize(300, 40);
    trim.show(); // a hidden widget gets its resize only when shown
    // All the trim, value and enabled state is set before the spies start, so they count only what
    // the mouse causes.
    trim.setTrim(10, 60, 5);
    trim.setEnabled(false);
    QSignalSpy starts(&trim, &WvTrimSeekingBar::trimStartChanged);
    QSignalSpy values(&trim, &WvTrimSeekingBar::valueChanged);

    sendMouse(start, QEvent::MouseButtonPress, QPoint(3, 3));
    sendGlobalMove(start, QPoint(trim.seekingBar()->globalPosFromValue(30), 0));
    sendMouse(start, QEvent::MouseButtonRelease, QPoint(3, 3));
    // The press, move and release on a disabled trim bar leave the start unchanged and emit no
    // signal.
    QCOMPARE(trim.trimStart(), 10);
    QCOMPARE(starts.count(), 0);
    QCOMPARE(values.count(), 0);
}

void TestWvSeekingBars::slotsAndPropertiesSignalNothing()
{
    WvTrimSeekingBar trim;
    trim.setRange(0, 100);
    trim.resize(300, 40);
    trim.show(); // a hidden widget gets its resize only when shown
    trim.setTrim(10, 20, 5);
    QSignalSpy starts(&trim, &WvTrimSeekingBar::trimStartChanged);
    QSignalSpy ends(&trim, &WvTrimSeekingBar::trimEndChanged);
    QSignalSpy values(&trim, &WvTrimSeekingBar::valueChanged);

    // The new end is the start plus the length: 10 + 30 = 40, passed on to the inner bar.
    trim.onTrimLengthChanged(30);
    QCOMPARE(trim.trimEnd(), 40);
    QCOMPARE(trim.seekingBar()->trimEnd(), 40);
    QVERIFY(trim.setProperty("trimStart", 18)); // no minimum-length check here
    QCOMPARE(trim.trimStart(), 18);
    QCOMPARE(trim.seekingBar()->trimStart(), 18);
    // An end of 19 is accepted though it leaves 1, under the minimum of 5: property setters skip
    // the check.
    QVERIFY(trim.setProperty("trimEnd", 19));
    QCOMPARE(trim.property("trimEnd").toInt(), 19);
    // None of the slots or property writes above emits a change signal.
    QCOMPARE(starts.count() + ends.count() + values.count(), 0);

    // setValue is the exception: it forwards to the inner bar and emits valueChanged once.
    trim.setValue(33);
    QCOMPARE(trim.seekingBar()->value(), 33);
    QCOMPARE(values.count(), 1);
}

namespace {
class TrimBarTranslator : public QTranslator
{
public:
    // Only texts of the trim bar's context are changed, wrapped in angle brackets, so a translated
    // tooltip is easy to tell apart; an empty result leaves any other text untranslated.
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "WvTrimSeekingBar") != 0)
            return QString();
        return QStringLiteral("<") + QString::fromUtf8(sourceText) + QStringLiteral(">");
    }
    // Reports itself as not empty, so the application asks it for translations.
    bool isEmpty() const override { return false; }
};
} // namespace

void TestWvSeekingBars::tooltipsFollowLanguage()
{
    WvTrimSeekingBar trim;
    auto* start = trim.findChild<QToolButton*>(QStringLiteral("btnTrimLeft"));
    auto* end = trim.findChild<QToolButton*>(QStringLiteral("btnTrimRight"));
    QCOMPARE(start->toolTip(), QStringLiteral("Drag to set the start point"));
    QCOMPARE(end->toolTip(), QStringLiteral("Drag to set the end point"));

    TrimBarTranslator translator;
    QCoreApplication::installTranslator(&translator);
    // The language-change notices are posted, so they are delivered here to make the bar
    // retranslate before its tooltips are read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCOMPARE(start->toolTip(), QStringLiteral("<Drag to set the start point>"));
    QCOMPARE(end->toolTip(), QStringLiteral("<Drag to set the end point>"));
    // Removing the translator keeps later tests on the untranslated texts.
    QCoreApplication::removeTranslator(&translator);
}

KX_TEST_MAIN(TestWvSeekingBars)
#include "tst_wvseekingbars.moc"
