#include "tests/support/kxtestharness.h"

#include "tests/widgets/kxtestdialog.h"

#include <QScreen>

namespace {
// Two offscreen screens side by side, chosen before the application object exists.
struct TwoScreens
{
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
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::screens().at(1)->availableGeometry(), QRect(1024, 0, 800, 600));
    }

    void centresWithinAnchorScreen_data()
    {
        QTest::addColumn<QRect>("anchorRect");
        QTest::addColumn<QSize>("minimum");
        // Expected position as a rule: 'c' centred on the anchor, 'e' pushed against the far
        // (right/bottom) edge of the anchor's screen, 's' against its near (left/top) edge.
        QTest::addColumn<QString>("ruleX");
        QTest::addColumn<QString>("ruleY");
        QTest::newRow("centred on secondary") << QRect(1200, 100, 500, 400) << QSize(0, 0) << "c"
                                              << "c";
        QTest::newRow("centred on primary") << QRect(100, 100, 600, 500) << QSize(0, 0) << "c"
                                            << "c";
        QTest::newRow("near far corner of primary") << QRect(950, 700, 60, 50) << QSize(0, 0) << "e"
                                                    << "e";
        QTest::newRow("near far corner of secondary")
            << QRect(1780, 560, 30, 30) << QSize(0, 0) << "e"
            << "e";
        QTest::newRow("near near corner of secondary")
            << QRect(1030, 5, 20, 20) << QSize(0, 0) << "s"
            << "s";
        QTest::newRow("larger than secondary")
            << QRect(1300, 200, 100, 100) << QSize(900, 700) << "s"
            << "s";
    }
    void centresWithinAnchorScreen()
    {
        QFETCH(QRect, anchorRect);
        QFETCH(QSize, minimum);
        QFETCH(QString, ruleX);
        QFETCH(QString, ruleY);
        QWidget anchor;
        anchor.setGeometry(anchorRect);
        anchor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anchor));
        QScreen* screen = QGuiApplication::screenAt(anchorRect.center());
        QCOMPARE(anchor.screen(), screen);
        const QRect area = screen->availableGeometry();

        KxTestDialog dialog(&anchor);
        dialog.setMinimumSize(minimum);
        dialog.showCentered(&anchor);
        QVERIFY(dialog.isVisible());
        QVERIFY(dialog.isModal());
        const QSize size = dialog.size();
        const QPoint anchorTopLeft = anchor.mapToGlobal(QPoint(0, 0));
        const auto expected = [](const QString& rule, int anchorStart, int anchorLength, int length,
                                 int areaStart, int areaEnd) {
            if (rule == QLatin1String("c"))
                return anchorStart + (anchorLength - length) / 2;
            if (rule == QLatin1String("e"))
                return areaEnd - length;
            return areaStart;
        };
        QCOMPARE(dialog.x(), expected(ruleX, anchorTopLeft.x(), anchor.width(), size.width(),
                                      area.left(), area.right()));
        QCOMPARE(dialog.y(), expected(ruleY, anchorTopLeft.y(), anchor.height(), size.height(),
                                      area.top(), area.bottom()));
        dialog.hide();
    }

    void nullAnchorUsesParentOnPrimaryScreen()
    {
        QWidget parent;
        parent.setGeometry(200, 150, 500, 400);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        KxTestDialog dialog(&parent);
        dialog.showCentered(nullptr);
        QCOMPARE(dialog.x(), 200 + (500 - dialog.width()) / 2);
        QCOMPARE(dialog.y(), 150 + (400 - dialog.height()) / 2);
        dialog.hide();

        // Without parent or anchor the dialog centres on the primary screen's work area.
        KxTestDialog lone;
        lone.showCentered(nullptr);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(lone.x(), (area.width() - lone.width()) / 2);
        QCOMPARE(lone.y(), (area.height() - lone.height()) / 2);
        lone.hide();
    }
};

KX_TEST_MAIN(TestShowCentered)
#include "tst_kxshowcentered.moc"
