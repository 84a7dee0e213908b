/*
 * Tests the update-check client against a local HTTP server, plus the pure helpers it relies on.
 * The helpers kxWebUrl, kxPercentEncode and kxFormBody are checked directly with fixed inputs. The
 * network tests build a client through makeClient, call requestVersion, then check two things: the
 * requests the server recorded and the versionNeedUpdate signal. The server either answers queued
 * replies at once or, after hold(), keeps a request open until answer() is called. That lets tests
 * watch a check still in flight, a second request refused and a shutdown mid-request. kxClientNet
 * is also driven alone to see what it reports when the connection fails.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxclient.h"
#include "app/kxclientnet.h"
#include "app/kxproductinfo.h"
#include "app/kxwebrequest.h"
#include "tests/support/kxtesthttpserver.h"

#include <QNetworkProxy>
#include <QSignalSpy>

class TestClient : public QObject
{
    Q_OBJECT
private:
    // A fresh client for a product whose update service is the test server (path prefix
    // "/Up", company title "AcMe").
    kxClient* makeClient(KxTestHttpServer& server, const QString& affiliateXml = QString())
    {
        // Order matters: reset and clear first, then load the product XML, then the affiliate
        // overrides, and only then fetch the client, so nothing left from an earlier test or
        // server leaks in.
        kxTestResetFramework();
        kxTestClearStores();
        kxProductInfo* product = kxProductInfo::instance();
        product->loadProductXml(
            kxTestProductXml({}, {{QStringLiteral("UpdateUrl"), server.url("/Up")}}, {}));
        // Affiliate data can override what is sent. In postIsTheExactFormRequest its
        // custom_version becomes the product_version field of the form.
        if (!affiliateXml.isEmpty())
            product->applyAffiliateXml(affiliateXml);
        return kxClient::instance();
    }

private slots:
    // Every request goes to a local test server. A system or environment proxy would otherwise
    // intercept it.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void cleanupTestCase() { kxTestResetFramework(); }

    // Accepted means kxWebUrl returned non-empty text: only http or https with a host and no
    // leading blank passes.
    void webAddressesOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("http") << "http://a.example/x?y=1" << true;
        QTest::newRow("https") << "https://a.example" << true;
        QTest::newRow("ftp") << "ftp://a.example/x" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        // A scheme with no "//" authority has no host, so it is refused even though the scheme is
        // http.
        QTest::newRow("no host") << "http:relative" << false;
        QTest::newRow("relative") << "/acme/version.php" << false;
        QTest::newRow("leading blank") << " http://a.example" << false;
        QTest::newRow("empty") << "" << false;
    }
    void webAddressesOnly()
    {
        QFETCH(QString, text);
        QTEST(!kxWebUrl(text).isEmpty(), "accepted");
    }

    // Unreserved characters pass through unchanged. Everything else is percent-encoded from its
    // UTF-8 bytes: ü is C3 BC, so %C3%BC. A space becomes %20, never '+'.
    void formEncoding()
    {
        QCOMPARE(kxPercentEncode(QStringLiteral("aZ09-._~ &=/+%ü")),
                 QByteArray("aZ09-._~%20%26%3D%2F%2B%25%C3%BC"));
        // Pairs are joined by '&' and each name by '='. A null value still yields its name and
        // "=", as in "b=".
        QCOMPARE(kxFormBody({{QStringLiteral("a"), QStringLiteral("x y")},
                             {QStringLiteral("b"), QString()}}),
                 QStringLiteral("a=x%20y&b="));
    }

    // Checks the whole request byte for byte: request line, content type, body and length.
    void postIsTheExactFormRequest()
    {
        KxTestHttpServer server;
        server.enqueue(200, "false");
        kxClient* client = makeClient(
            server, QStringLiteral("<a><custom_version value=\"2.0 b&amp;c=d ü\"/></a>"));
        QCOMPARE(client->versionUrl(), server.url("/Up/acme/version.php"));
        client->requestVersion();
        // Still running right after the call, so the request completes asynchronously and QTRY
        // must wait for it.
        QVERIFY(client->isVersionCheckRunning());
        QTRY_VERIFY(!client->isVersionCheckRunning());
        QCOMPARE(server.requests().size(), 1);
        const KxTestHttpServer::Request request = server.requests().first();
        QCOMPARE(request.requestLine, QByteArray("POST /Up/acme/version.php HTTP/1.1"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QCOMPARE(request.body, QByteArray("action=version&product_id=tool-1&"
                                          "product_version=2.0%20b%26c%3Dd%20%C3%BC"));
        // The length is the encoded byte count. The body is pure ASCII after encoding, so bytes
        // and characters agree here.
        QCOMPARE(request.header("Content-Length"), QByteArray::number(request.body.size()));
    }

    // Rules the rows pin down. The body must start with lowercase "true", and "trueish" still
    // counts. A link is taken only when the body splits on "&&" into exactly two parts and the
    // second is a web address; it is taken untrimmed. A zero byte ends the text. A non-200 status
    // or a body above the size cap gives no signal at all.
    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("emitted");
        QTest::addColumn<QString>("link");
        QTest::newRow("true and a link")
            << 200 << QByteArray("true&&http://x.example/dl") << true << "http://x.example/dl";
        QTest::newRow("link kept untrimmed")
            << 200 << QByteArray("true&&https://x.example/a b") << true << "https://x.example/a b";
        QTest::newRow("true alone") << 200 << QByteArray("true") << true << "";
        QTest::newRow("true with text after")
            << 200 << QByteArray("trueish&&http://x.example") << true << "http://x.example";
        QTest::newRow("other scheme") << 200 << QByteArray("true&&ftp://x.example") << true << "";
        QTest::newRow("not a web address") << 200 << QByteArray("true&&http:nohost") << true << "";
        QTest::newRow("three parts")
            << 200 << QByteArray("true&&http://x.example&&more") << true << "";
        QTest::newRow("empty link") << 200 << QByteArray("true&&") << true << "";
        QTest::newRow("capitals") << 200 << QByteArray("TRUE&&http://x.example") << false << "";
        QTest::newRow("leading blank")
            << 200 << QByteArray(" true&&http://x.example") << false << "";
        QTest::newRow("false") << 200 << QByteArray("false") << false << "";
        QTest::newRow("empty") << 200 << QByteArray() << false << "";
        QTest::newRow("zero byte cuts before the link")
            << 200 << QByteArray("true\0&&http://x.example", 23) << true << "";
        QTest::newRow("zero byte cuts the link's tail")
            << 200 << QByteArray("true&&http://x.example/\0tail", 28) << true
            << "http://x.example/";
        QTest::newRow("server error") << 500 << QByteArray("true&&http://x.example") << false << "";
        QTest::newRow("over the size cap")
            << 200 << QByteArray("true&&http://x.example/") + QByteArray(70 * 1024, 'a') << false
            << "";
    }
    // Every row, even the error and oversize ones, must send exactly one request. The link is the
    // signal's first argument.
    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        KxTestHttpServer server;
        server.enqueue(status, body);
        kxClient* client = makeClient(server);
        QSignalSpy spy(client, &kxClient::versionNeedUpdate);
        client->requestVersion();
        QTRY_VERIFY(!client->isVersionCheckRunning());
        QCOMPARE(server.requests().size(), 1);
        QFETCH(bool, emitted);
        QCOMPARE(spy.size(), emitted ? 1 : 0);
        if (emitted)
            QTEST(spy.first().first().toString(), "link");
    }

    void failureText()
    {
        // A refused connection is a failure like any other.
        QString port;
        {
            // The server is destroyed at the end of this block, so its address points at a port
            // where nothing listens any more.
            KxTestHttpServer gone;
            port = gone.url();
        }
        kxClientNet worker(port + QStringLiteral("/v"), QStringLiteral("a=b"));
        QSignalSpy spy(&worker, &kxClientNet::finished);
        // Calls the worker directly, without a client or a thread, so only its own failure path is
        // exercised.
        worker.onPostData();
        QTRY_COMPARE(spy.size(), 1);
        // A failed connection reports this fixed text through finished rather than any body.
        QCOMPARE(spy.first().first().toString(), QStringLiteral("870404"));
    }

    void oneRequestAtATime()
    {
        KxTestHttpServer server;
        // With hold() the first request stays unanswered, so the client is still busy when
        // requestVersion is called again.
        server.hold();
        kxClient* client = makeClient(server);
        client->requestVersion();
        // Ignored while a check runs: the server sees one request on one connection, not a second
        // request or a queued retry.
        client->requestVersion();
        QTRY_COMPARE(server.requests().size(), 1);
        // Answers the request at index 0, which lets the running check finish.
        server.answer(0, 200, "true");
        QTRY_VERIFY(!client->isVersionCheckRunning());
        QCOMPARE(server.connectionCount(), 1);
    }

    // Shutdown with a request held open must end the check at once, close the connection and emit
    // nothing.
    void shutdownStopsAWorkerInFlight()
    {
        KxTestHttpServer server;
        server.hold();
        kxClient* client = makeClient(server);
        QSignalSpy spy(client, &kxClient::versionNeedUpdate);
        client->requestVersion();
        QTRY_COMPARE(server.requests().size(), 1);
        kxClient::shutdown();
        // Checked without QTRY: the running flag must already be clear when shutdown returns.
        QVERIFY(!client->isVersionCheckRunning());
        // The worker's manager went with its thread, and with it the connection.
        QTRY_VERIFY(server.isDisconnected(0));
        QCOMPARE(spy.size(), 0);
    }

    // Neither an empty address nor a non-web address may start a check.
    void noUpdateAddressAsksNothing_data()
    {
        QTest::addColumn<QString>("updateUrl");
        QTest::newRow("empty") << "";
        QTest::newRow("not a web address") << "ftp://127.0.0.1";
    }
    void noUpdateAddressAsksNothing()
    {
        QFETCH(QString, updateUrl);
        // No server is needed and stores are not cleared here, since nothing may be sent.
        kxTestResetFramework();
        kxProductInfo::instance()->loadProductXml(
            kxTestProductXml({}, {{QStringLiteral("UpdateUrl"), updateUrl}}, {}));
        kxClient* client = kxClient::instance();
        client->requestVersion();
        // Checked immediately: requestVersion must decline synchronously rather than start and
        // fail later.
        QVERIFY(!client->isVersionCheckRunning());
    }
};

KX_TEST_MAIN(TestClient)
#include "tst_kxclient.moc"
