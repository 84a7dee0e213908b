#include "tests/support/kxtestharness.h"

#include "model/tcpaintpacer.h"

#include <QPaintEvent>
#include <QWidget>

// Pacing a widget's paints while changes pour in: held between the paced paints, let through
// once per interval, and free again (with one full paint) at the end.
class TestTcPaintPacer : public QObject
{
    Q_OBJECT

private:
    struct CountingWidget : public QWidget
    {
        int paints = 0;
        void paintEvent(QPaintEvent*) override { ++paints; }
    };

    // Turns the event loop a number of times with an update asked for before each turn.
    static void updateAndTurn(QWidget& widget, int turns)
    {
        for (int i = 0; i < turns; ++i) {
            widget.update();
            QCoreApplication::processEvents();
        }
    }

private slots:
    void heldUntilStoppedThenPaintedOnce()
    {
        QWidget window;
        auto* widget = new CountingWidget;
        widget->setParent(&window);
        widget->resize(100, 50);
        window.resize(200, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(widget->paints > 0);

        // An interval no test run reaches: no paced paint comes.
        TcPaintPacer pacer(3600 * 1000);
        pacer.start(widget);
        QVERIFY(pacer.isPacing());
        const int before = widget->paints;
        updateAndTurn(*widget, 50);
        QCOMPARE(widget->paints, before);
        QVERIFY(!widget->updatesEnabled());

        pacer.stop();
        QVERIFY(!pacer.isPacing());
        QVERIFY(widget->updatesEnabled());
        QTRY_VERIFY(widget->paints > before);
        const int after = widget->paints;
        // Free again: every update paints.
        widget->update();
        QTRY_VERIFY(widget->paints > after);
    }

    void eachIntervalLetsOnePaintThrough()
    {
        QWidget window;
        auto* widget = new CountingWidget;
        widget->setParent(&window);
        widget->resize(100, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(widget->paints > 0);

        TcPaintPacer pacer(5);
        pacer.start(widget);
        const int before = widget->paints;
        // The changes go on; paints still come, one per interval, each held again after.
        QTRY_VERIFY_WITH_TIMEOUT((updateAndTurn(*widget, 1), widget->paints >= before + 3), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!widget->updatesEnabled(), 30000);
        pacer.stop();
        QVERIFY(widget->updatesEnabled());
    }

    void leavesAWidgetHeldByOthersAlone()
    {
        QWidget window;
        window.show();
        window.setUpdatesEnabled(false);
        {
            TcPaintPacer pacer(5);
            pacer.start(&window);
            QVERIFY(!pacer.isPacing());
            pacer.stop();
            QVERIFY(!window.updatesEnabled());
        }
        window.setUpdatesEnabled(true);

        // A widget that goes while paced is let go; the pacer's end does not touch it.
        auto* gone = new CountingWidget;
        gone->setParent(&window);
        TcPaintPacer pacer(5);
        pacer.start(gone);
        QVERIFY(pacer.isPacing());
        delete gone;
        QVERIFY(!pacer.isPacing());
        pacer.stop();
    }
};

KX_TEST_MAIN(TestTcPaintPacer)
#include "tst_tcpaintpacer.moc"
