/*
 * Checks the geometry of the video widgets: WvVideoViewer's fitting of a source into an
 * aspect-ratio area and its frame and still-image state, WvOperationScreen's mapping of a crop
 * rectangle between video pixels and widget pixels with its hit codes, drags, moves and aspect
 * locks, and WvVideoOperationViewer keeping two split screens on one rectangle. Most screen cases
 * start from the helper standard, and their expected rectangles are worked out from its numbers.
 * Every case builds its own widgets, so no state passes between cases.
 */
#include "tests/support/kxtestharness.h"

#include "loading/wvoperationscreen.h"
#include "loading/wvvideooperationviewer.h"
#include "loading/wvvideoviewer.h"

#include <QSignalSpy>

// The viewer's fitting arithmetic and the crop rectangle's mapping, hit test and drags.
class TestWvVideoViewer : public QObject
{
    Q_OBJECT

private:
    // A screen over the standard example: 720 x 480 video in (10, 20)-(369, 259).
    static void standard(WvOperationScreen& screen, const QRect& focus = QRect(100, 50, 400, 300))
    {
        // The 360 x 240 video rectangle is exactly half the 720 x 480 source, so each widget pixel
        // covers two video pixels: the default focus (100, 50, 400, 300) maps to (10 + 50, 20 +
        // 25) = (60, 45) with size 200 x 150, so its right is 259 and its bottom 194.
        screen.setVideoRect(QRect(QPoint(10, 20), QPoint(369, 259)));
        // The last size is the smallest focus in video pixels; at half scale it becomes the 16 x
        // 12 that minimumScreenSize reports and that the drags below stop at.
        screen.setGeometry(QSize(720, 480), 1.0, focus, QSize(32, 24));
    }

private slots:
    // With a ratio the height follows the target width (640 at 16:9 gives 360); with 0:0 the
    // source's own shape is used. The expected sizes are not exact scalings: 500 comes out 496 x
    // 280, and 480 at 16:9 gives 268, not 270. An empty source or a zero target gives a null size.
    void scaledVideoSize_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QSize>("source");
        QTest::addColumn<int>("num");
        QTest::addColumn<int>("den");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("pal 16:9") << 640 << QSize(720, 576) << 16 << 9 << QSize(640, 360);
        QTest::newRow("pal 4:3") << 640 << QSize(720, 576) << 4 << 3 << QSize(640, 480);
        QTest::newRow("no ratio") << 500 << QSize(1920, 1080) << 0 << 0 << QSize(496, 280);
        QTest::newRow("ntsc 16:9") << 480 << QSize(720, 480) << 16 << 9 << QSize(480, 268);
        QTest::newRow("empty source") << 480 << QSize(0, 480) << 16 << 9 << QSize();
        QTest::newRow("zero target") << 0 << QSize(720, 480) << 0 << 0 << QSize();
    }
    void scaledVideoSize()
    {
        QFETCH(int, target);
        QFETCH(QSize, source);
        QFETCH(int, num);
        QFETCH(int, den);
        QFETCH(QSize, expected);
        QCOMPARE(WvVideoViewer::scaledVideoSize(target, source, num, den), expected);
    }

    // The ratio column is cast to WvVideoViewer::AspectRatio; by the rows, 0 is automatic, 1 gives
    // a 4:3 area and 2 a 16:9 area. In the 16:9 row the area is 640 x 360 centred at y 60, and the
    // 4:3 source inside it is 480 x 360 centred at x 80. Split without half turns the 320 x 240
    // source into a 640 x 240 picture; with half it keeps 4:3 and fills the widget.
    void videoRect_data()
    {
        QTest::addColumn<int>("ratio");
        QTest::addColumn<QSize>("widget");
        QTest::addColumn<QSize>("source");
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("half");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("video");
        QTest::newRow("auto 720p")
            << 0 << QSize(640, 480) << QSize(1280, 720) << false << false << QRect(0, 0, 640, 480)
            << QRect(QPoint(0, 60), QPoint(639, 419));
        QTest::newRow("16:9 area")
            << 2 << QSize(640, 480) << QSize(640, 480) << false << false
            << QRect(QPoint(0, 60), QPoint(639, 419)) << QRect(QPoint(80, 60), QPoint(559, 419));
        QTest::newRow("4:3 area") << 1 << QSize(800, 300) << QSize(400, 300) << false << false
                                  << QRect(200, 0, 400, 300) << QRect(200, 0, 400, 300);
        QTest::newRow("split full views")
            << 0 << QSize(640, 480) << QSize(320, 240) << true << false << QRect(0, 0, 640, 480)
            << QRect(0, 120, 640, 240);
        QTest::newRow("split half views") << 0 << QSize(640, 480) << QSize(320, 240) << true << true
                                          << QRect(0, 0, 640, 480) << QRect(0, 0, 640, 480);
        QTest::newRow("zero source") << 0 << QSize(640, 480) << QSize(0, 0) << false << false
                                     << QRect(0, 0, 640, 480) << QRect();
    }
    void videoRect()
    {
        QFETCH(int, ratio);
        QFETCH(QSize, widget);
        QFETCH(QSize, source);
        QFETCH(bool, split);
        QFETCH(bool, half);
        QFETCH(QRect, area);
        QFETCH(QRect, video);
        WvVideoViewer viewer;
        viewer.resize(widget);
        viewer.setAspectRatio(WvVideoViewer::AspectRatio(ratio));
        QSignalSpy changed(&viewer, &WvVideoViewer::videoRectChanged);
        viewer.setSourceSize(source, split, false, half);
        QCOMPARE(viewer.area(), area);
        QCOMPARE(viewer.videoRect(), video);
        // videoRectChanged fires once when a picture appears; a zero source leaves the rectangle
        // null and emits nothing.
        QCOMPARE(changed.size(), video.isNull() ? 0 : 1);
        // Setting the same source again must not emit, so the count stays as it was.
        viewer.setSourceSize(source, split, false, half);
        QCOMPARE(changed.size(), video.isNull() ? 0 : 1); // no change, no signal
    }

    void framesAndStills()
    {
        WvVideoViewer viewer;
        viewer.resize(320, 240);
        QImage frame(64, 48, QImage::Format_RGB888);
        frame.fill(Qt::green);
        viewer.onUpdateVideo(frame);
        QVERIFY(viewer.hasFrame());
        // Shown as it came, filling the picture's place, whatever the picture's format.
        const QPoint centre = viewer.rect().center();
        // The centre pixel is checked after each frame, so a frame of another format (ARGB32 after
        // RGB888) is seen to replace the previous one, and the first format then replaces it back.
        QCOMPARE(viewer.grab().toImage().pixelColor(centre), QColor(Qt::green));
        QImage red(64, 48, QImage::Format_ARGB32);
        red.fill(Qt::red);
        viewer.onUpdateVideo(red);
        QCOMPARE(viewer.grab().toImage().pixelColor(centre), QColor(Qt::red));
        viewer.onUpdateVideo(frame);
        QCOMPARE(viewer.grab().toImage().pixelColor(centre), QColor(Qt::green));
        // An empty image leaves the previous frame in place, so hasFrame stays true.
        viewer.onUpdateVideo(QImage()); // an empty picture draws nothing and is no frame
        QVERIFY(viewer.hasFrame());
        // The still's path does not exist, yet switching to still mode drops the frame, and later
        // frames are ignored until setStillImage(false, ...) is called.
        viewer.setStillImage(true, QStringLiteral("/nonexistent.png"));
        QVERIFY(viewer.isShowingStillImage());
        QVERIFY(!viewer.hasFrame());
        viewer.onUpdateVideo(frame); // ignored while a still is shown
        QVERIFY(!viewer.hasFrame());
        viewer.setStillImage(false, QString());
        viewer.onUpdateVideo(frame);
        QVERIFY(viewer.hasFrame());
        // After clearVideo there is no frame; the hints are then checked at 16:9, where they are
        // 320 x 180.
        viewer.clearVideo();
        QVERIFY(!viewer.hasFrame());
        viewer.setAspectRatio(WvVideoViewer::AspectRatio_16_9);
        QCOMPARE(viewer.minimumSizeHint(), QSize(320, 180));
        QCOMPARE(viewer.sizeHint(), QSize(320, 180));
        viewer.grab(); // paints with no frame and with an empty source
    }

    void mapsAndDragsTheStandardExample()
    {
        WvOperationScreen screen(nullptr);
        standard(screen);
        QCOMPARE(screen.screenFocus(), QRect(QPoint(60, 45), QPoint(259, 194)));
        QCOMPARE(screen.minimumScreenSize(), QSize(16, 12));
        QSignalSpy changed(&screen, &WvOperationScreen::focusRectChanged);
        // (58, 120) is 2 px left of the left edge at 60 and still hits it.
        QCOMPARE(screen.hitTest(QPoint(58, 120)), int(WvOperationScreen::Left));
        // Screen x 30.5 and x 30 both give video column 40, that is (30 - 10) x 2. So only the
        // left edge moves (from 100 to 40, while the right stays 499), and the repeated drag
        // changes nothing and emits nothing.
        screen.drag(WvOperationScreen::Left, 30.5, 120);
        QCOMPARE(screen.focus(), QRect(QPoint(40, 50), QPoint(499, 349)));
        QCOMPARE(changed.size(), 1);
        screen.drag(WvOperationScreen::Left, 30, 120); // the same edge: nothing
        QCOMPARE(changed.size(), 1);
    }

    // Codes are bit sums: Left 1, Top 2, Right 4, Bottom 8. A corner is the sum of its two edges
    // (top-left 3, bottom-right 12), inside is 15 (all four, a move) and 0 is a miss. Points up to
    // 3 px outside an edge still count, such as (262, 191) against the right edge at 259.
    void hitTest_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("code");
        QTest::newRow("left edge, 2 px out") << QPoint(58, 120) << 1;
        QTest::newRow("top-left corner") << QPoint(62, 47) << 3;
        QTest::newRow("bottom-left corner") << QPoint(57, 197) << 9;
        QTest::newRow("top-right corner") << QPoint(259, 45) << 6;
        QTest::newRow("bottom-right corner") << QPoint(262, 191) << 12;
        QTest::newRow("top edge") << QPoint(150, 43) << 2;
        QTest::newRow("bottom edge") << QPoint(150, 196) << 8;
        QTest::newRow("right edge") << QPoint(261, 100) << 4;
        QTest::newRow("inside") << QPoint(150, 100) << 15;
        QTest::newRow("outside") << QPoint(300, 100) << 0;
    }
    void hitTest()
    {
        QFETCH(QPoint, point);
        QFETCH(int, code);
        WvOperationScreen screen(nullptr);
        standard(screen);
        QCOMPARE(screen.hitTest(point), code);
    }

    // Handles use the hitTest codes. An edge dragged past the opposite one stops where the focus
    // reaches its 16 x 12 minimum: left at 259 - 15 = 244, bottom at 45 + 11 = 56. A right edge
    // dragged out of the video stops at the video's right, 369.
    void dragsStopAtBounds_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<QRect>("screenFocus");
        QTest::newRow("left past right")
            << 1 << QPointF(300, 100) << QRect(QPoint(244, 45), QPoint(259, 194));
        QTest::newRow("bottom past top")
            << 8 << QPointF(100, 0) << QRect(QPoint(60, 45), QPoint(259, 56));
        QTest::newRow("corner past both")
            << 12 << QPointF(0, 0) << QRect(QPoint(60, 45), QPoint(75, 56));
        QTest::newRow("right out of the video")
            << 4 << QPointF(900, 100) << QRect(QPoint(60, 45), QPoint(369, 194));
    }
    void dragsStopAtBounds()
    {
        QFETCH(int, handle);
        QFETCH(QPointF, to);
        QFETCH(QRect, screenFocus);
        WvOperationScreen screen(nullptr);
        standard(screen);
        screen.drag(handle, to.x(), to.y());
        QCOMPARE(screen.screenFocus(), screenFocus);
    }

    void movesStayInside()
    {
        WvOperationScreen screen(nullptr);
        standard(screen);
        // press returns true when it takes the focus, and a point inside picks the Move handle.
        QVERIFY(screen.press(QPoint(150, 100)));
        QCOMPARE(screen.handle(), int(WvOperationScreen::Move));
        // A move keeps the 200 px width and stops at the right, here at 368; a move far to the
        // left stops at the video's left, 10.
        screen.move(QPoint(2000, 100));
        QCOMPARE(screen.screenFocus().right(), 368);
        QCOMPARE(screen.screenFocus().width(), 200);
        screen.move(QPoint(-2000, 100));
        QCOMPARE(screen.screenFocus().left(), 10);
        // On release the handle clears. In video pixels the focus's left is (10 - 10) x 2 = 0, and
        // its 400 width is unchanged.
        QVERIFY(screen.release(QPoint(-2000, 100)));
        QCOMPARE(screen.handle(), 0);
        QCOMPARE(screen.focus().left(), 0);
        QCOMPARE(screen.focus().width(), 400);
    }

    void aspect()
    {
        WvOperationScreen screen(nullptr);
        standard(screen, QRect(0, 0, 400, 300));
        QSignalSpy changed(&screen, &WvOperationScreen::focusRectChanged);
        // The 400 x 300 focus is already 4:3, so locking 4:3 changes nothing and emits nothing.
        screen.setAspectRatio(true, 4, 3, false);
        QCOMPARE(screen.focus(), QRect(0, 0, 400, 300));
        QCOMPARE(screen.ratio(), 4.0 / 3);
        QCOMPARE(changed.size(), 0);
        // At 16:9 the width is kept and the height becomes 400 x 9 / 16 = 225, with one signal.
        screen.setAspectRatio(true, 16, 9, false);
        QCOMPARE(screen.focus(), QRect(0, 0, 400, 225));
        QCOMPARE(changed.size(), 1);
        // A zero numerator leaves the 16:9 ratio in place.
        screen.setAspectRatio(true, 0, 9, false); // ignored
        QCOMPARE(screen.ratio(), 16.0 / 9);
        // With split on, screenRatio is the focus ratio halved when the second argument is false
        // and doubled when it is true.
        screen.setSplit(true, false);
        QCOMPARE(screen.screenRatio(), 16.0 / 9 * 0.5);
        screen.setSplit(true, true);
        QCOMPARE(screen.screenRatio(), 16.0 / 9 * 2);
    }

    void zeroSizesMapNothing()
    {
        WvOperationScreen screen(nullptr);
        // A 0 x 0 source gives nothing to map, so the screen focus is null.
        screen.setVideoRect(QRect(0, 0, 100, 100));
        screen.setGeometry(QSize(0, 0), 1.0, QRect(0, 0, 10, 10), QSize(32, 24));
        QVERIFY(screen.screenFocus().isNull());
        // With a zero video rectangle, screenToVideo and a drag must return without changing the
        // focus in video pixels.
        screen.setVideoRect(QRect(0, 0, 0, 0));
        screen.setGeometry(QSize(720, 480), 1.0, QRect(0, 0, 10, 10), QSize(32, 24));
        screen.screenToVideo(0);
        screen.drag(WvOperationScreen::Left, 5, 5);
        QCOMPARE(screen.focus(), QRect(0, 0, 10, 10));
    }

    void splitViewerFollowsOneScreen()
    {
        WvVideoOperationViewer viewer;
        viewer.resize(400, 600);
        // A 400 x 300 source split in a 400 x 600 widget gives two stacked 400 x 300 screens at
        // scale 1, so video and screen pixels differ only by the lower screen's 300 px offset.
        viewer.setSourceLayout(QSize(400, 300), true, true, false);
        viewer.setFocusGeometry(QSize(400, 300), 0, 0, QRect(100, 100, 100, 100), QSize(32, 24));
        QCOMPARE(viewer.videoRect(), QRect(0, 0, 400, 600));
        WvOperationScreen* upper = viewer.screen(0);
        WvOperationScreen* lower = viewer.screen(1);
        QCOMPARE(upper->videoRect(), QRect(0, 0, 400, 300));
        QCOMPARE(lower->videoRect(), QRect(0, 300, 400, 300));
        QSignalSpy changed(&viewer, &WvVideoOperationViewer::focusRectChanged);
        // The press at (150, 450) is (150, 150) in the lower screen, inside the focus (100, 100,
        // 100, 100). Moving by (20, 10) shifts the focus to (120, 110), and the whole gesture
        // emits one focusRectChanged.
        QTest::mousePress(&viewer, Qt::LeftButton, {}, QPoint(150, 450));
        QTest::mouseMove(&viewer, QPoint(170, 460));
        QTest::mouseRelease(&viewer, Qt::LeftButton, {}, QPoint(170, 460));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(lower->focus(), QRect(120, 110, 100, 100));
        // The upper screen takes the same focus, drawn 300 px higher.
        QCOMPARE(upper->focus(), lower->focus());
        QCOMPARE(upper->screenFocus(), lower->screenFocus().translated(0, -300));
        QCOMPARE(viewer.focusRect(), QRect(120, 110, 100, 100));
        // A width set from the editor fields updates the focus but emits nothing back, so the
        // count stays 1.
        viewer.onFocusWidthChanged(50); // editor fields: no signal back
        QCOMPARE(viewer.focusRect().width(), 50);
        QCOMPARE(changed.size(), 1);
        viewer.grab();
    }
};

KX_TEST_MAIN(TestWvVideoViewer)
#include "tst_wvvideoviewer.moc"
