/*
 * Checks where showCentered places a dialog: at the centre of an anchor widget, or of the parent
 * or the primary screen's work area when no anchor is given, and pushed back inside the anchor's
 * screen when it would cross an edge. Each data row shows an anchor window and confirms its
 * position. It then shows a dialog of fixed size and compares the resulting geometry with a
 * rectangle worked out from the screen layout given below.
 */
#include "tests/support/kxtestharness.h"

#include "tests/widgets/kxtestdialog.h"

#include <QScreen>

namespace {
// Two offscreen screens side by side, chosen before the application object exists.
struct TwoScreens
{
    // The global instance below runs this constructor during static initialisation, before
    // KX_TEST_MAIN creates the application, so the platform plugin sees QT_QPA_PLATFORM when it
    // starts.
    TwoScreens()
    {
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" KX_TEST_SOURCE_DIR "/fixtures/twoscreens.json");
    }
} g_twoScreens;
} // namespace

class TestShowCentered : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Guards the fixture: every expected rectangle assumes two screens and this work area for
        // the second one.
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::screens().at(1)->availableGeometry(), QRect(1024, 0, 800, 600));
    }

    void centresWithinAnchorScreen_data()
    {
        // The dialog is 300 x 200 unless its minimum is larger. The primary screen is
        // (0, 0, 1024, 768), the secondary (1024, 0, 800, 600).
        QTest::addColumn<QRect>("anchorRect");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("expected");
        // Anchor centre (1200 + 250, 100 + 200) = (1450, 300), minus half of 300 x 200, gives
        // (1300, 200).
        QTest::newRow("centred on secondary")
            << QRect(1200, 100, 500, 400) << QSize(0, 0) << QRect(1300, 200, 300, 200);
        QTest::newRow("centred on primary")
            << QRect(100, 100, 600, 500) << QSize(0, 0) << QRect(250, 250, 300, 200);
        // Pushed back in, it ends exactly at the far edges (x 1023, y 767 are the last pixels).
        QTest::newRow("near far corner of primary")
            << QRect(950, 700, 60, 50) << QSize(0, 0) << QRect(724, 568, 300, 200);
        QTest::newRow("near far corner of secondary")
            << QRect(1780, 560, 30, 30) << QSize(0, 0) << QRect(1524, 400, 300, 200);
        QTest::newRow("near near corner of secondary")
            << QRect(1030, 5, 20, 20) << QSize(0, 0) << QRect(1024, 0, 300, 200);
        // 900 x 700 cannot fit in 800 x 600 either way, so the dialog is aligned to the screen's
        // left and top (1024, 0) and overhangs right and bottom.
        QTest::newRow("larger than secondary: left and top win")
            << QRect(1300, 200, 100, 100) << QSize(900, 700) << QRect(1024, 0, 900, 700);
    }
    void centresWithinAnchorScreen()
    {
        QFETCH(QRect, anchorRect);
        QFETCH(QSize, minimum);
        QFETCH(QRect, expected);
        QWidget anchor;
        anchor.setGeometry(anchorRect);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        // Every expected rectangle is computed from anchorRect, so the anchor must sit exactly
        // where it was asked to be.
        QCOMPARE(anchor.mapToGlobal(QPoint(0, 0)), anchorRect.topLeft());

        KxTestDialog dialog(&anchor);
        // QSize(0, 0) is empty and selects the default 300 x 200.
        dialog.setFixedSize(minimum.isEmpty() ? QSize(300, 200) : minimum);
        dialog.showCentered(&anchor);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.isModal());
        QCOMPARE(dialog.geometry(), expected);
        dialog.hide();
    }

    void nullAnchorUsesParentOnPrimaryScreen()
    {
        QWidget parent;
        parent.setGeometry(200, 150, 500, 400);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        KxTestDialog dialog(&parent);
        dialog.setFixedSize(300, 200);
        dialog.showCentered(nullptr);
        // Parent centre (200 + 250, 150 + 200) = (450, 350), minus (150, 100).
        QCOMPARE(dialog.geometry(), QRect(300, 250, 300, 200));
        dialog.hide();

        // Without parent or anchor the dialog centres on the primary screen's work area.
        KxTestDialog lone;
        lone.setFixedSize(300, 200);
        lone.showCentered(nullptr);
        // Centre of the 1024 x 768 primary screen, (512, 384), minus (150, 100).
        QCOMPARE(lone.geometry(), QRect(362, 284, 300, 200));
        lone.hide();
    }
};

KX_TEST_MAIN(TestShowCentered)
#include "tst_kxshowcentered.moc"
