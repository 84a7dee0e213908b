/*
 * Tests kxWidgetFrame, which gives a frameless window margin texts, a mask built from a sliced
 * picture, resize grips with matching cursors, and mouse dragging to move or resize. TopWindow
 * builds a resizable frameless window with an attached frame and sends it mouse events given in
 * global coordinates. hitTest and dragZone report zones as numbers; the rows pair left 1, top 2,
 * right 4 and bottom 8, corners as their sums, 15 for the inside, where a press moves the window,
 * and 0 for none. Drag rows check the resulting geometry against the 250 x 200 to 800 x 600
 * limits.
 */
#include "tests/support/kxtestharness.h"

#include "tests/widgets/kxtestdialog.h"
#include "widgets/kxwidgetframe.h"
#include "widgets/kxwinmenubarex.h"
#include "widgets/kxwintitlebar.h"
#include "widgets/kxwintitlebarex.h"

#include <QMenuBar>
#include <QMouseEvent>
#include <QRegion>
#include <QScreen>

namespace {
// Start geometry for TopWindow and the expected rectangles; its last column is 499 and its last
// row 399.
const QRect kStart(100, 100, 400, 300);

// A resizable frameless top window (maximise hint, different minimum and maximum sizes).
struct TopWindow
{
    explicit TopWindow(Qt::WindowFlags flags = Qt::Window | Qt::FramelessWindowHint |
                                               Qt::WindowMaximizeButtonHint)
    {
        widget.setWindowFlags(flags);
        widget.setMinimumSize(250, 200);
        widget.setMaximumSize(800, 600);
        // The frame is a child of widget and is deleted with it.
        frame = new kxWidgetFrame(&widget);
        frame->attach(&widget);
        widget.setGeometry(kStart);
    }
    void show()
    {
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QCOMPARE(widget.geometry(), kStart);
    }
    void send(QEvent::Type type, const QPoint& global, Qt::MouseButton button = Qt::LeftButton)
    {
        // The window is frameless, so its geometry's top-left is the origin of its local
        // coordinates.
        const QPoint local = global - widget.geometry().topLeft();
        // Follows Qt's mouse event convention: a move names no changed button but holds the
        // pressed one, and a release names the button while none is held.
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, local, global, type == QEvent::MouseMove ? Qt::NoButton : button,
                          buttons, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
    QWidget widget;
    kxWidgetFrame* frame = nullptr;
};
} // namespace

class TestWidgetFrame : public QObject
{
    Q_OBJECT
private slots:
    void marginTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("four numbers") << "3,5,7,9"
                                      << "3,5,7,9";
        QTest::newRow("blanks around numbers") << " 4, 3 ,2,1"
                                               << "4,3,2,1";
        QTest::newRow("three parts") << "1,2,3"
                                     << "8,8,8,8";
        QTest::newRow("five parts") << "1,2,3,4,5"
                                    << "8,8,8,8";
        QTest::newRow("empty") << ""
                               << "8,8,8,8";
        // Four parts are always taken; a part that is not a number, or an empty one, reads as 0.
        QTest::newRow("not numbers") << "a,b,c,d"
                                     << "0,0,0,0";
        QTest::newRow("empty parts kept") << ",,,"
                                          << "0,0,0,0";
    }
    void marginTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        kxWidgetFrame frame;
        // Defaults before any setter runs.
        QCOMPARE(frame.maskMarginText(), QStringLiteral("0,-1,-1,0"));
        QCOMPARE(frame.frameResizeMarginText(), QStringLiteral("2,2,2,2"));
        // A known value first, so rejected texts can be seen to keep it: three parts, five parts
        // and an empty text leave 8,8,8,8.
        frame.setMaskMargin(QStringLiteral("8,8,8,8"));
        frame.setFrameResizeMargin(QStringLiteral("8,8,8,8"));
        frame.setMaskMargin(text);
        frame.setFrameResizeMargin(text);
        QCOMPARE(frame.maskMarginText(), expected);
        QCOMPARE(frame.property("maskMargin").toString(), expected);
        QCOMPARE(frame.frameResizeMarginText(), expected);
        // What the property gives back, the setter takes again.
        frame.setProperty("maskMargin", frame.property("maskMargin"));
        QCOMPARE(frame.maskMarginText(), expected);
    }

    void maskMarginOrder()
    {
        kxWidgetFrame frame;
        frame.setMaskMargin(QStringLiteral("3,5,7,9"));
        // Nine slices of a 20 x 20 picture whose top margin rows (3) and left margin columns (9)
        // are transparent: the target keeps exactly those bands transparent.
        QImage picture(20, 20, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (y < 3 || x < 9)
                    picture.setPixelColor(x, y, Qt::transparent);
        const QString path = KxTestEnvironment::root() + QStringLiteral("/slices.png");
        QVERIFY(picture.save(path));
        // Before a mask image is set, buildMask fails and leaves the given region as it was.
        QRegion untouched(QRect(0, 0, 5, 5));
        QVERIFY(!frame.buildMask(QSize(10, 10), &untouched));
        QCOMPARE(untouched, QRegion(QRect(0, 0, 5, 5)));

        frame.setMaskImage(QString());
        QVERIFY(frame.maskImage().isEmpty());
        frame.setMaskImage(path);
        QCOMPARE(frame.maskImage(), path);
        QRegion out;
        // Stretched to 60 x 40, the transparent bands stay 3 rows at the top and 9 columns at the
        // left: (30, 2) and (8, 20) fall out, (30, 3) and (9, 20) fall in, and x 60 lies past the
        // last column, 59.
        QVERIFY(frame.buildMask(QSize(60, 40), &out));
        QVERIFY(!out.contains(QPoint(30, 2)));
        QVERIFY(!out.contains(QPoint(8, 20)));
        QVERIFY(out.contains(QPoint(30, 3)));
        QVERIFY(out.contains(QPoint(9, 20)));
        QVERIFY(out.contains(QPoint(59, 39)));
        QVERIFY(!out.contains(QPoint(60, 39)));
    }

    void hitZones_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("fixedSize");
        QTest::addColumn<bool>("resizeAllowed");
        QTest::addColumn<QString>("grips");
        QTest::addColumn<int>("zone");
        const int resizable =
            int(Qt::Window | Qt::FramelessWindowHint | Qt::WindowMaximizeButtonHint);
        const int plainDialog = 0x08000803;
        const QString d = QStringLiteral("2,2,2,2");
        // Points are local to the 400 x 300 window. With grips of 2, a zone reaches 2 pixels
        // inside and outside each edge: the left zone runs from x -2 to 2, so -3 is 0 and (3, 3)
        // is inside. The right zone runs from the last column, 399, out to 401, so 402 is 0.
        QTest::newRow("top-left corner") << QPoint(0, 0) << resizable << false << true << d << 3;
        QTest::newRow("top-left within grip")
            << QPoint(2, 2) << resizable << false << true << d << 3;
        QTest::newRow("just inside") << QPoint(3, 3) << resizable << false << true << d << 15;
        QTest::newRow("bottom-left") << QPoint(0, 299) << resizable << false << true << d << 9;
        QTest::newRow("top-right") << QPoint(399, 0) << resizable << false << true << d << 6;
        QTest::newRow("bottom-right") << QPoint(398, 298) << resizable << false << true << d << 12;
        QTest::newRow("top edge") << QPoint(200, 1) << resizable << false << true << d << 2;
        QTest::newRow("left edge") << QPoint(0, 150) << resizable << false << true << d << 1;
        QTest::newRow("left edge outside")
            << QPoint(-2, 150) << resizable << false << true << d << 1;
        QTest::newRow("beyond left grip")
            << QPoint(-3, 150) << resizable << false << true << d << 0;
        QTest::newRow("bottom edge") << QPoint(200, 299) << resizable << false << true << d << 8;
        QTest::newRow("right edge") << QPoint(401, 150) << resizable << false << true << d << 4;
        QTest::newRow("beyond right grip")
            << QPoint(402, 150) << resizable << false << true << d << 0;
        QTest::newRow("inside") << QPoint(200, 150) << resizable << false << true << d << 15;
        QTest::newRow("wide grip")
            << QPoint(5, 150) << resizable << false << true << "5,5,5,5" << 1;
        // Rows with this flag value have no grips: the edge counts as inside and a point just
        // outside has no zone.
        QTest::newRow("plain dialog edge")
            << QPoint(0, 150) << plainDialog << false << true << d << 15;
        QTest::newRow("plain dialog outside")
            << QPoint(-1, 150) << plainDialog << false << true << d << 0;
        // A fixed size, or resizing switched off, turns edges and corners into the inside zone.
        QTest::newRow("fixed size edge") << QPoint(0, 150) << resizable << true << true << d << 15;
        QTest::newRow("resizing off") << QPoint(399, 299) << resizable << false << false << d << 15;
    }
    void hitZones()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, flags);
        QFETCH(bool, fixedSize);
        QFETCH(bool, resizeAllowed);
        QFETCH(QString, grips);
        QFETCH(int, zone);
        TopWindow top{Qt::WindowFlags(flags)};
        if (fixedSize)
            top.widget.setFixedSize(400, 300);
        top.widget.resize(400, 300);
        top.frame->setResizeWidgetFrame(resizeAllowed);
        top.frame->setFrameResizeMargin(grips);
        QCOMPARE(top.frame->hitTest(pos), zone);

        // An unattached frame reports zone 0 for every point.
        kxWidgetFrame lone;
        QCOMPARE(lone.hitTest(pos), 0);
    }

    void drags_data()
    {
        QTest::addColumn<QPoint>("pressLocal");
        QTest::addColumn<QPoint>("moveBy");
        QTest::addColumn<int>("zone");
        QTest::addColumn<QRect>("expected");
        // Right edge +50 gives width 450; left edge +50 keeps the right edge at 499, so x 150 and
        // width 350.
        QTest::newRow("move") << QPoint(200, 150) << QPoint(50, 20) << 15
                              << QRect(150, 120, 400, 300);
        QTest::newRow("press and release") << QPoint(200, 150) << QPoint(0, 0) << 15 << kStart;
        QTest::newRow("right edge")
            << QPoint(399, 150) << QPoint(50, 9) << 4 << QRect(100, 100, 450, 300);
        QTest::newRow("bottom edge")
            << QPoint(200, 299) << QPoint(7, 50) << 8 << QRect(100, 100, 400, 350);
        QTest::newRow("bottom-right")
            << QPoint(399, 299) << QPoint(30, 40) << 12 << QRect(100, 100, 430, 340);
        QTest::newRow("left edge keeps right edge")
            << QPoint(1, 150) << QPoint(50, 0) << 1 << QRect(150, 100, 350, 300);
        // +200 would leave width 200, below the minimum 250, so x becomes 500 - 250 = 250; -600
        // would give width 1000, capped at 800, with x 500 - 800 = -300.
        QTest::newRow("left edge at minimum")
            << QPoint(1, 150) << QPoint(200, 0) << 1 << QRect(250, 100, 250, 300);
        QTest::newRow("left edge at maximum")
            << QPoint(1, 150) << QPoint(-600, 0) << 1 << QRect(-300, 100, 800, 300);
        QTest::newRow("top edge keeps bottom edge")
            << QPoint(200, 1) << QPoint(0, -40) << 2 << QRect(100, 60, 400, 340);
        // +150 would leave height 150, so the minimum 200 holds and y becomes 400 - 200 = 200.
        QTest::newRow("top edge at minimum")
            << QPoint(200, 1) << QPoint(0, 150) << 2 << QRect(100, 200, 400, 200);
        QTest::newRow("top-right")
            << QPoint(399, 0) << QPoint(30, -20) << 6 << QRect(100, 80, 430, 320);
        QTest::newRow("bottom-left")
            << QPoint(0, 299) << QPoint(-20, 20) << 9 << QRect(80, 100, 420, 320);
        QTest::newRow("top-left") << QPoint(0, 0) << QPoint(-30, -40) << 3
                                  << QRect(70, 60, 430, 340);
        // At the minimum the corner keeps the far edges, giving (500 - 250, 400 - 200); beyond the
        // maximum the corner follows the pointer to (100 - 600, 100 - 500) and the size stops at
        // 800 x 600.
        QTest::newRow("top-left at minimum")
            << QPoint(0, 0) << QPoint(300, 300) << 3 << QRect(250, 200, 250, 200);
        QTest::newRow("top-left beyond maximum")
            << QPoint(0, 0) << QPoint(-600, -500) << 3 << QRect(-500, -400, 800, 600);
    }
    void drags()
    {
        QFETCH(QPoint, pressLocal);
        QFETCH(QPoint, moveBy);
        QFETCH(int, zone);
        QFETCH(QRect, expected);
        TopWindow top;
        top.show();
        // Global press point: the window's top-left plus the local point.
        const QPoint press = kStart.topLeft() + pressLocal;
        top.send(QEvent::MouseButtonPress, press);
        QCOMPARE(top.frame->dragZone(), zone);
        // The platform here refuses system moves, so the frame works the geometry out itself.
        top.send(QEvent::MouseMove, press + moveBy / 2);
        top.send(QEvent::MouseMove, press + moveBy);
        top.send(QEvent::MouseButtonRelease, press + moveBy);
        // Release ends the drag: the zone goes back to 0 and the cursor to an arrow.
        QCOMPARE(top.frame->dragZone(), 0);
        QCOMPARE(top.widget.geometry(), expected);
        QCOMPARE(top.widget.cursor().shape(), Qt::ArrowCursor);
    }

    void resizePointerKeptOnScreen()
    {
        TopWindow top;
        top.show();
        const QRect area = top.widget.screen()->availableGeometry();
        // Global (499, 250) is local (399, 150), on the right edge.
        const QPoint press(499, 250);
        top.send(QEvent::MouseButtonPress, press);
        QCOMPARE(top.frame->dragZone(), 4);
        // The pointer goes 100 pixels past the work area; the frame puts it back on the last
        // column, and the width grows only that far, 400 + area.right() - 499.
        top.send(QEvent::MouseMove, QPoint(area.right() + 100, 250));
        QCOMPARE(QCursor::pos(), QPoint(area.right(), 250));
        QCOMPARE(top.widget.width(), 400 + area.right() - press.x());
        QCOMPARE(top.widget.cursor().shape(), Qt::SizeHorCursor);
        top.send(QEvent::MouseButtonRelease, QPoint(area.right(), 250));

        // A move may take the pointer off every screen; it is not pulled back then.
        QCursor::setPos(10, 10);
        top.send(QEvent::MouseButtonPress, QPoint(300, 200));
        const QPoint outside(area.right() + 500, area.bottom() + 500);
        top.send(QEvent::MouseMove, outside);
        QCOMPARE(QCursor::pos(), QPoint(10, 10));
        top.send(QEvent::MouseButtonRelease, outside);
        // The window still follows the pointer: x = 100 + (outside.x - 300).
        QCOMPARE(top.widget.x(), 100 + area.right() + 500 - 300);
    }

    void maximisedWindowIgnoresPresses()
    {
        TopWindow top;
        // The 800 x 600 maximum is lifted so the window can be maximised to the screen.
        top.widget.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        top.show();
        top.widget.showMaximized();
        QTRY_VERIFY(top.widget.isMaximized());
        const QRect maximised = top.widget.geometry();
        // A press on a maximised window starts no drag, so the move and release that follow leave
        // it in place.
        top.send(QEvent::MouseButtonPress, maximised.topLeft() + QPoint(100, 100));
        QCOMPARE(top.frame->dragZone(), 0);
        top.send(QEvent::MouseMove, maximised.topLeft() + QPoint(150, 150));
        top.send(QEvent::MouseButtonRelease, maximised.topLeft() + QPoint(150, 150));
        QCOMPARE(top.widget.geometry(), maximised);
    }

    void cursorFollowsPointer_data()
    {
        QTest::addColumn<QPoint>("local");
        QTest::addColumn<int>("shape");
        QTest::newRow("left") << QPoint(0, 150) << int(Qt::SizeHorCursor);
        QTest::newRow("right") << QPoint(399, 150) << int(Qt::SizeHorCursor);
        QTest::newRow("top") << QPoint(200, 0) << int(Qt::SizeVerCursor);
        QTest::newRow("bottom") << QPoint(200, 299) << int(Qt::SizeVerCursor);
        QTest::newRow("top-left") << QPoint(0, 0) << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom-right") << QPoint(399, 299) << int(Qt::SizeFDiagCursor);
        QTest::newRow("top-right") << QPoint(399, 0) << int(Qt::SizeBDiagCursor);
        QTest::newRow("bottom-left") << QPoint(0, 299) << int(Qt::SizeBDiagCursor);
        QTest::newRow("inside") << QPoint(200, 150) << -1;
    }
    void cursorFollowsPointer()
    {
        QFETCH(QPoint, local);
        QFETCH(int, shape);
        TopWindow top;
        top.show();
        // The I-beam set first shows the frame replaced the cursor; -1 in the data stands for the
        // arrow expected inside.
        top.widget.setCursor(Qt::IBeamCursor);
        const QPoint global = kStart.topLeft() + local;
        QCursor::setPos(global);
        top.send(QEvent::MouseMove, global);
        QCOMPARE(int(top.widget.cursor().shape()), shape < 0 ? int(Qt::ArrowCursor) : shape);
    }

    void plainDialogShowsNoResizeCursorAndMoves()
    {
        KxTestDialog dialog;
        dialog.setGeometry(kStart);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QPoint edge = kStart.topLeft() + QPoint(0, 150);
        QCursor::setPos(edge);
        // Called with the pointer on the left edge through QCursor::setPos; the dialog still gets
        // no resize cursor there.
        dialog.frame()->detectAndSetMouseDragmode();
        QCOMPARE(dialog.cursor().shape(), Qt::ArrowCursor);

        // A press on the content label (which takes no press) starts a move of the dialog.
        const QPoint onLabel = dialog.content->mapToGlobal(QPoint(5, 5));
        QTest::mousePress(dialog.content, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(dialog.frame()->dragZone(), 15);
        // The local position stays (5, 5) while the global one moves by (30, 40), and the dialog
        // moves by that global amount.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(onLabel + QPoint(30, 40)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(dialog.content, &move);
        QTest::mouseRelease(dialog.content, Qt::LeftButton, Qt::NoModifier, QPoint(35, 45));
        QCOMPARE(dialog.pos(), kStart.topLeft() + QPoint(30, 40));
    }

    void attachOnce()
    {
        QWidget top;
        kxWidgetFrame frame(&top);
        // A null window is refused and no title bar is made.
        QVERIFY(!frame.attach(nullptr));
        QVERIFY(frame.titleBar() == nullptr);
        QVERIFY(frame.attach(&top));
        // attach makes a kxWinTitleBar child of the window with a fixed height policy and turns on
        // mouse tracking; a second attach is refused.
        QVERIFY(qobject_cast<kxWinTitleBar*>(frame.titleBar()));
        QCOMPARE(frame.titleBar()->parentWidget(), &top);
        QCOMPARE(frame.titleBar()->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QVERIFY(top.hasMouseTracking());
        QVERIFY(!frame.attach(&top));

        QWidget main;
        auto* bar = new QMenuBar;
        kxWidgetFrame tall(&main);
        // With the extra arguments, attach makes a kxWinTitleBarEx whose inner title bar serves
        // main. It moves the menu bar, created without a parent, into the container, where it is
        // shown as an ordinary widget rather than a native bar.
        QVERIFY(tall.attach(&main, true, bar));
        auto* ex = qobject_cast<kxWinTitleBarEx*>(tall.titleBar());
        QVERIFY(ex);
        QCOMPARE(ex->titleBar()->topWindow(), &main);
        QCOMPARE(bar->parentWidget(), ex->menuBar()->menuBarContainer());
        QVERIFY(!bar->isNativeMenuBar());
    }
};

KX_TEST_MAIN(TestWidgetFrame)
#include "tst_kxwidgetframe.moc"
