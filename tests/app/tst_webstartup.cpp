/*
 * Runs start-up against a local test HTTP server and checks which requests it sends. URL opens go
 * to PageSink through QDesktopServices handlers, so no browser starts. One test makes the server
 * the application proxy, so any outside request is caught: the shipped product.xml must send
 * nothing, while an UpdateUrl makes it POST to version.php. Another points the OEM, update,
 * affiliate control and counting URLs at the server and checks, for each set of command-line
 * arguments, which POSTs arrive and whether the availability check exists and starts only in
 * postStart. The last holds the server's answer to show that cleanupFramework ends a running
 * version check.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxappavailablecheck.h"
#include "app/kxclient.h"
#include "app/kxframework.h"
#include "app/kxproductinfo.h"
#include "launcher/kxappentry.h"
#include "tests/support/kxtesthttpserver.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>

namespace {
QByteArray readSource(const char* path)
{
    // Paths are taken relative to KX_SOURCE_ROOT; a file that cannot be opened gives an empty
    // array, which callers check.
    QFile file(QStringLiteral(KX_SOURCE_ROOT "/") + QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // On failure QVERIFY returns from this helper only; the calling test goes on, but the failure
    // is still recorded.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList paths(const QList<KxTestHttpServer::Request>& requests)
{
    QStringList seen;
    for (const auto& request : requests)
        seen << QString::fromLatin1(request.requestLine);
    // Sorting makes the comparison independent of arrival order, so data rows list their lines
    // sorted, e.g. "/ctl" before "/oem" before "/u/acme/version.php".
    seen.sort();
    return seen;
}
} // namespace

// Swallows the pages start-up opens, so no browser starts.
class PageSink : public QObject
{
    Q_OBJECT
public slots:
    // QDesktopServices calls this slot by the name "open" with the URL; doing nothing here is what
    // keeps pages from opening.
    void open(const QUrl&) {}
};

class TestWebStartup : public QObject
{
    Q_OBJECT
private:
    // A member, so the handler object lives until cleanupTestCase unregisters it.
    PageSink sink;

    static void reset()
    {
        // Tears down any framework left by a previous test before the next start.
        cleanupFramework();
        kxTestResetFramework();
        kxTestClearStores();
    }

    // Runs the whole application; once its event loop runs, closes the window as soon as the
    // server has seen a request, or after a second.
    static int runApplication(const KxTestHttpServer& server)
    {
        QTimer poll;
        poll.setInterval(20);
        int ticks = 0;
        QObject::connect(&poll, &QTimer::timeout, [&poll, &ticks, &server]() {
            // Nothing is closed before a_entry's event loop runs.
            if (QThread::currentThread()->loopLevel() < 1)
                return;
            // Waiting ends at the first request, or after 50 empty ticks of 20 ms, about one
            // second.
            if (server.requests().isEmpty() && ++ticks < 50)
                return;
            const auto windows = QApplication::topLevelWidgets();
            for (QWidget* w : windows) {
                // Closes every visible top-level widget, not just the main window.
                if (w->isVisible()) {
                    poll.stop();
                    w->close();
                }
            }
        });
        poll.start();
        char arg0[] = "clipwright";
        char* argv[] = {arg0, nullptr};
        return a_entry(1, argv);
    }

private slots:
    void initTestCase()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &sink, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &sink, "open");
    }
    // The application proxy is reset after each test, so the trap from the proxy test does not
    // reroute later traffic.
    void cleanup() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void cleanupTestCase()
    {
        reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    // Every request to any outside address goes through a proxy that is our own server, so a
    // request the start sends anywhere is seen.
    void shippedConfigurationSendsNothing_data()
    {
        QTest::addColumn<bool>("shipped");
        QTest::addColumn<int>("connections");
        // The configured row expects one connection, which shows the trap does see requests; the
        // shipped row expects none.
        QTest::newRow("the trap sees a configured product's request") << false << 1;
        QTest::newRow("shipped configuration") << true << 0;
    }
    void shippedConfigurationSendsNothing()
    {
        QFETCH(bool, shipped);
        KxTestHttpServer proxy;
        proxy.setDefaultAnswer({200, "false", false});
        // Every outside request goes to the test server on its own port.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(
            QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), QUrl(proxy.url()).port()));
        reset();
        QByteArray product = readSource("data/product/product.xml");
        QVERIFY(!product.isEmpty());
        // When the shipped file has no empty UpdateUrl element, this replace changes nothing and
        // the row sees no request.
        if (!shipped)
            product.replace("<UpdateUrl></UpdateUrl>",
                            "<UpdateUrl>http://updates.example</UpdateUrl>");
        kxTestMakeAppDir(QStringLiteral("shipped"), QString::fromUtf8(product),
                         QString::fromUtf8(readSource("data/product/product_extend.xml")));
        QCOMPARE(runApplication(proxy), 0);
        // QTEST compares against the row's "connections" column.
        QTEST(proxy.connectionCount(), "connections");
        if (!shipped) {
            QCOMPARE(proxy.requests().first().requestLine,
                     QByteArray("POST http://updates.example/kelvane/version.php HTTP/1.1"));
        }
    }

    void servicesAtStart_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<bool>("availability");
        // Every row expects the version POST; only the normal start also creates the availability
        // check.
        const QString version = QStringLiteral("POST /u/acme/version.php HTTP/1.1");
        const QString control = QStringLiteral("POST /ctl HTTP/1.1");
        const QString oem = QStringLiteral("POST /oem HTTP/1.1");
        QTest::newRow("normal start")
            << QStringList{} << QStringList{control, oem, version} << true;
        QTest::newRow("installer mode: only the version")
            << QStringList{"--pop_product_url"} << QStringList{version} << false;
        QTest::newRow("install counting")
            << QStringList{"--access_after_install_counting_url"}
            << QStringList{QStringLiteral("POST /count/in HTTP/1.1"), version} << false;
        QTest::newRow("uninstall counting switched off")
            << QStringList{"--access_after_uninstall_counting_url"} << QStringList{version}
            << false;
    }
    void servicesAtStart()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, availability);
        KxTestHttpServer server;
        server.setDefaultAnswer({200, "<r><disabled code=\"0\"/></r>", false});
        reset();
        // The attribute text is part of the tag key: install counting is enabled and uninstall
        // counting is not, so the last row sees only the version request.
        const QString dir = kxTestMakeAppDir(
            QStringLiteral("services"),
            kxTestProductXml(
                {{QStringLiteral("OEM"), QStringLiteral("1")}},
                {{QStringLiteral("UpdateUrl"), server.url(QStringLiteral("/u"))},
                 {QStringLiteral("OEMUrl"), server.url(QStringLiteral("/oem"))}},
                {{QStringLiteral("CustomAffiliateControlUrl"), server.url(QStringLiteral("/ctl"))},
                 {QStringLiteral("AfterInstallCountingUrl enable=\"1\""),
                  server.url(QStringLiteral("/count/in"))},
                 {QStringLiteral("AfterUninstallCountingUrl enable=\"0\""),
                  server.url(QStringLiteral("/count/out"))}}),
            QStringLiteral("<E/>"));
        // Written into the app directory's cfg folder before the framework starts.
        writeFile(dir + QStringLiteral("/cfg/affiliate.xml"),
                  "<a><purchase_code value=\"affiliate=42\"/></a>");
        kxTestInitFramework(arguments);
        // The counting wait has already seen its answer when start-up goes on.
        if (arguments.contains(QStringLiteral("--access_after_install_counting_url")))
            QCOMPARE(server.requests().size(), 1);
        // The check is created during init but not started until postStart.
        kxAppAvailableCheck* check = kxAppAvailableCheck::globalInstance();
        QCOMPARE(check != nullptr, availability);
        if (check)
            QVERIFY(!check->isStarted());
        postStart();
        if (check)
            QVERIFY(check->isStarted());
        QFETCH(QStringList, requests);
        // QTRY_COMPARE polls until the sorted lines match or its timeout passes.
        QTRY_COMPARE(paths(server.requests()), requests);
        // The version check has to finish before cleanupFramework, so the next test starts without
        // a running worker.
        QTRY_VERIFY(!kxClient::instance()->isVersionCheckRunning());
        cleanupFramework();
        // cleanupFramework also clears the global availability check.
        QVERIFY(!kxAppAvailableCheck::globalInstance());
    }

    void cleanupStopsTheVersionWorker()
    {
        KxTestHttpServer server;
        // The server holds its answer, so the version check stays running until cleanup has to
        // stop it.
        server.hold();
        reset();
        kxTestMakeAppDir(
            QStringLiteral("held"),
            kxTestProductXml({}, {{QStringLiteral("UpdateUrl"), server.url(QStringLiteral("/u"))}},
                             {}),
            QStringLiteral("<E/>"));
        kxTestInitFramework({});
        QTRY_COMPARE(server.requests().size(), 1);
        QVERIFY(kxClient::instance()->isVersionCheckRunning());
        cleanupFramework();
        QVERIFY(!kxClient::instance()->isVersionCheckRunning());
        // The server must also see its first connection closed.
        QTRY_VERIFY(server.isDisconnected(0));
    }
};

KX_TEST_MAIN(TestWebStartup)
#include "tst_webstartup.moc"
