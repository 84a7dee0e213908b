/*
 * Runs the whole application through a_entry with the ATI probe answers stubbed, and checks the
 * notice start-up puts up. A 10 ms timer watches the active modal widget: the first time it finds
 * a visible ATISupportNotifyDlg, it records the title and whether the parent main window was
 * already visible, ticks the hide box if the row asks, and presses OK. Once the event loop runs
 * and no modal widget is up, the timer closes the visible main window so that a_entry returns. The
 * framework is then rebuilt for the same product so the stored preference can be read back.
 */
#include "app/kxframework.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "conversion/tcaccelerationprobe.h"
#include "launcher/kxappentry.h"
#include "mainwindow/atisupportnotifydlg.h"
#include "mainwindow/mainwindowbase.h"
#include "tests/support/kxtestharness.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace {
// The product description used both at start-up and when reading back; its product name is the
// title the notice is expected to carry.
const char* const kProduct =
    R"(<Config><Company><Title>Acme</Title><FullName>Acme</FullName>
  <FoundYear>2024</FoundYear><ToYear>2026</ToYear></Company>
  <Product><Name>Tool</Name><ProductID>t1</ProductID><Version>1.0.0</Version></Product></Config>)";
} // namespace

// The last step of start-up: the AMD APP notice over the shown main window, when the probes say
// the card could use a driver that is missing.
class TestStartupNotice : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase()
    {
        // Also clears the stubbed probe answers, so they do not outlive this test case.
        cleanupFramework();
        resetAccelerationProbesForTest();
    }

    void noticeOverTheWindowAtStartUp_data()
    {
        // A missing driver shows the notice and stores "true", or "false" when the hide box is
        // ticked; a ready driver shows nothing and leaves the key unset, which reads back as an
        // empty string.
        QTest::addColumn<bool>("driverReady");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("after"); // the stored preference afterwards
        QTest::newRow("driver missing, OK") << false << false << true << "true";
        QTest::newRow("driver missing, not again") << false << true << true << "false";
        QTest::newRow("driver ready") << true << false << false << "";
    }
    void noticeOverTheWindowAtStartUp()
    {
        QFETCH(bool, driverReady);
        QFETCH(bool, tick);
        QFETCH(bool, shown);
        QFETCH(QString, after);
        // Fresh framework and empty stores, so a preference kept from an earlier row cannot hide
        // the notice.
        cleanupFramework();
        kxTestResetFramework();
        kxTestClearStores();
        kxTestMakeAppDir(QStringLiteral("notice"), QString::fromUtf8(kProduct),
                         QStringLiteral("<E><Param name=\"showATIControls\" value=\"1\"/></E>"));
        // The first probe answer is true in every row; only the second follows driverReady.
        setAtiProbeAnswersForTest(true, driverReady);

        bool seen = false;
        bool frameShownFirst = false;
        QString title;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&]() {
            if (auto* notice =
                    qobject_cast<ATISupportNotifyDlg*>(QApplication::activeModalWidget())) {
                // seen limits the clicks to the first tick that finds the notice visible, even if
                // later ticks still see it as the modal widget.
                if (seen || !notice->isVisible())
                    return;
                seen = true;
                title = notice->windowTitle();
                auto* frame = qobject_cast<MainWindowBase*>(notice->parentWidget());
                frameShownFirst = frame && frame->isVisible();
                if (tick)
                    notice->findChild<QCheckBox*>(QStringLiteral("chkHideThisMsg"))->click();
                notice->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                    ->button(QDialogButtonBox::Ok)
                    ->click();
                return;
            }
            // Closing waits until a_entry's event loop runs and no modal widget is up, so the
            // notice gets its turn before the window goes.
            if (QThread::currentThread()->loopLevel() < 1 || QApplication::activeModalWidget())
                return;
            const auto windows = QApplication::topLevelWidgets();
            for (QWidget* w : windows) {
                if (qobject_cast<MainWindowBase*>(w) && w->isVisible()) {
                    // The timer is stopped before closing, so no tick runs during shutdown.
                    poll.stop();
                    w->close();
                }
            }
        });
        poll.start();
        char arg0[] = "clipwright";
        char* argv[] = {arg0, nullptr};
        // a_entry returns here only after the timer has closed the main window.
        QCOMPARE(a_entry(1, argv), 0);
        QCOMPARE(seen, shown);
        if (shown) {
            QVERIFY(frameShownFirst);
            QCOMPARE(title, QStringLiteral("Tool"));
        }
        // The settings store is named after the product: read it as that product.
        kxTestResetFramework();
        // The directory is made again with the product XML only.
        kxTestMakeAppDir(QStringLiteral("notice"), QString::fromUtf8(kProduct));
        kxProductInfo::instance()->loadProductXml(QString::fromUtf8(kProduct));
        // An unset key gives an invalid QVariant, whose toString is empty; this matches the empty
        // expectation of the "driver ready" row.
        QCOMPARE(kxSettings::instance()
                     ->value(QStringLiteral("Conversion/ATISupportShowAtStartUp"))
                     .toString(),
                 after);
    }
};

KX_TEST_MAIN(TestStartupNotice)
#include "tst_startupnotice.moc"
