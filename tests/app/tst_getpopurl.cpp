/*
 * Exercises GetPopUrl, which asks a query service for a preview page address and falls back to a
 * copy cached in settings or to the product's configured page. Each test calls start() to rebuild
 * the framework around a local test server, then calls query(), waits for ReplyFinished, and reads
 * previewUrl() and the cache entry. The data rows fix the parsing rules: the first urls element
 * below the document element, its first direct PreviewUrl child, and that child's whole text kept
 * exactly as received. Any parse or HTTP failure leaves the cache untouched. Other tests cover a
 * missing shared network manager, an unusable query prefix, and destroying the object while a
 * request is pending.
 */
#include "tests/support/kxtestharness.h"

#include "app/getpopurl.h"
#include "app/kxframework.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "tests/support/kxtesthttpserver.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>

namespace {
// GetPopUrl both reads and fills this settings entry; storedCache() reads it back so each row can
// check whether an answer overwrote it.
const char* const kCacheKey = "Urls/PreviewUrl";
}

class TestGetPopUrl : public QObject
{
    Q_OBJECT
private:
    // Kept after start() so a later test can load the same product again without bringing the
    // whole framework back up.
    QString productXml;

    // Starts the framework for a product whose query service is the test server (when a
    // prefix is given) and whose configured preview page is the given one.
    void start(const QString& prefix, const QString& configured, const QVariant& cached)
    {
        // Tears down whatever the previous test left, in this order, before a new app directory is
        // built.
        cleanupFramework();
        kxTestResetFramework();
        kxTestClearStores();
        productXml = kxTestProductXml({}, {}, {});
        // Both values are HTML-escaped so characters such as & in an address cannot break the
        // attribute they are placed in.
        kxTestMakeAppDir(QStringLiteral("popurl"), productXml,
                         QStringLiteral("<E><Param name=\"QueryUrlPrefix\" value=\"%1\"/>"
                                        "<Param name=\"PreviewUrl\" value=\"%2\"/></E>")
                             .arg(prefix.toHtmlEscaped(), configured.toHtmlEscaped()));
        kxTestInitFramework({});
        // An invalid QVariant seeds no cache at all, which lets rows reach the fall-back to the
        // configured page.
        if (cached.isValid())
            kxSettings::instance()->setValue(QString::fromLatin1(kCacheKey), cached);
    }

    static QVariant storedCache()
    {
        return kxSettings::instance()->value(QString::fromLatin1(kCacheKey));
    }

private slots:
    // Requests go straight to the local test server rather than through any system proxy.
    void initTestCase() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }
    void cleanupTestCase()
    {
        cleanupFramework();
        kxTestResetFramework();
    }

    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QVariant>("cached");
        QTest::addColumn<QString>("preview");
        QTest::addColumn<QVariant>("cachedAfter");
        // As the cached column this seeds nothing; as cachedAfter it asserts that nothing was
        // written.
        const QVariant none;
        const QVariant cached = QStringLiteral("http://cached.example/");
        const QString configured = QStringLiteral("http://configured.example/");
        // The urls element may sit at any depth below the document element, and its address
        // replaces the cache.
        QTest::newRow("urls nested at any depth")
            << 200
            << QByteArray("<r><a><urls><x/><PreviewUrl>https://p.example/1</PreviewUrl></urls>"
                          "</a></r>")
            << cached << "https://p.example/1" << QVariant(QStringLiteral("https://p.example/1"));
        // The first urls element is empty, so the search stops there and the cache wins, even
        // though a later urls holds an address.
        QTest::newRow("only the first urls counts")
            << 200
            << QByteArray("<r><urls/><urls><PreviewUrl>http://second.example/</PreviewUrl>"
                          "</urls></r>")
            << cached << cached.toString() << cached;
        // Here urls is the document element itself, which is skipped, so the cached value stands.
        QTest::newRow("the document element is never read")
            << 200 << QByteArray("<urls><PreviewUrl>http://root.example/</PreviewUrl></urls>")
            << cached << cached.toString() << cached;
        // With no address and no cache, previewUrl() gives the configured page and the cache stays
        // unset.
        QTest::newRow("no urls, no cache: configured")
            << 200 << QByteArray("<r/>") << none << configured << none;
        QTest::newRow("not XML") << 200 << QByteArray("<r><urls>") << cached << cached.toString()
                                 << cached;
        // A non-200 status counts as no answer even though its body would parse.
        QTest::newRow("server error")
            << 500 << QByteArray("<r><urls><PreviewUrl>http://x.example/</PreviewUrl></urls></r>")
            << cached << cached.toString() << cached;
        // What is received is kept as written; only the window that opens it asks for a web
        // address.
        QTest::newRow("a non-web link is kept as received")
            << 200 << QByteArray("<r><urls><PreviewUrl>javascript:alert(1)</PreviewUrl></urls></r>")
            << cached << "javascript:alert(1)" << QVariant(QStringLiteral("javascript:alert(1)"));
        QTest::newRow("a program path is kept as received")
            << 200 << QByteArray("<r><urls><PreviewUrl>/usr/bin/xterm</PreviewUrl></urls></r>")
            << cached << "/usr/bin/xterm" << QVariant(QStringLiteral("/usr/bin/xterm"));
        // Whitespace is not trimmed, so a blanks-only address counts as non-empty and is stored;
        // compare the empty element below.
        QTest::newRow("blanks only are kept")
            << 200 << QByteArray("<r><urls><PreviewUrl>   </PreviewUrl></urls></r>") << none
            << "   " << QVariant(QStringLiteral("   "));
        QTest::newRow("blanks around an address are kept")
            << 200
            << QByteArray("<r><urls><PreviewUrl> https://p.example/3\t</PreviewUrl></urls></r>")
            << cached << " https://p.example/3\t"
            << QVariant(QStringLiteral(" https://p.example/3\t"));
        // An empty PreviewUrl is not taken as an address, so the earlier cache is neither replaced
        // nor cleared.
        QTest::newRow("an empty address keeps the cache")
            << 200 << QByteArray("<r><urls><PreviewUrl/></urls></r>") << cached << cached.toString()
            << cached;
        // The element's text includes the text of its children, so markup inside the address is
        // flattened away.
        QTest::newRow("the text of nested elements counts")
            << 200
            << QByteArray("<r><urls><PreviewUrl>https://p.<b>example</b>/4</PreviewUrl></urls>"
                          "</r>")
            << cached << "https://p.example/4" << QVariant(QStringLiteral("https://p.example/4"));
        // A PreviewUrl nested one level deeper than urls, or one outside urls, is ignored.
        QTest::newRow("only a direct child of urls counts")
            << 200
            << QByteArray("<r><urls><a><PreviewUrl>http://deep.example/</PreviewUrl></a></urls>"
                          "<PreviewUrl>http://outside.example/</PreviewUrl></r>")
            << cached << cached.toString() << cached;
        QTest::newRow("only the first PreviewUrl counts")
            << 200
            << QByteArray("<r><urls><x>http://x.example/</x><PreviewUrl>http://one.example/"
                          "</PreviewUrl><PreviewUrl>http://two.example/</PreviewUrl></urls></r>")
            << cached << "http://one.example/" << QVariant(QStringLiteral("http://one.example/"));
        // A prefixed element does not match urls, even with its namespace declared.
        QTest::newRow("a prefixed urls is another element")
            << 200
            << QByteArray("<r xmlns:x=\"urn:x\"><x:urls><PreviewUrl>http://ns.example/"
                          "</PreviewUrl></x:urls></r>")
            << cached << cached.toString() << cached;
        // The address is complete before the second document element breaks the XML, yet the whole
        // reply is discarded: the entire body must parse.
        QTest::newRow("malformed after the address")
            << 200
            << QByteArray("<r><urls><PreviewUrl>http://bad.example/</PreviewUrl></urls></r><r/>")
            << cached << cached.toString() << cached;
        // The cache is returned as stored, whatever scheme it has.
        QTest::newRow("a non-web cache is read as stored")
            << 200 << QByteArray("<r/>") << QVariant(QStringLiteral("file:///etc/passwd"))
            << "file:///etc/passwd" << QVariant(QStringLiteral("file:///etc/passwd"));
    }
    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QVariant, cached);
        KxTestHttpServer server;
        server.enqueue(status, body);
        start(server.url(QStringLiteral("/q?id=")), QStringLiteral("http://configured.example/"),
              cached);
        GetPopUrl pop;
        pop.query();
        // The spy is connected only after query() has returned and still catches the signal, so
        // ReplyFinished comes later from the event loop, not from inside query().
        QSignalSpy spy(&pop, &GetPopUrl::ReplyFinished);
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(server.requests().size(), 1);
        // The test product's id is appended to the prefix as is, giving exactly one GET per query.
        QCOMPARE(server.requests().first().requestLine, QByteArray("GET /q?id=tool-1 HTTP/1.1"));
        QTEST(pop.previewUrl(), "preview");
        QTEST(storedCache(), "cachedAfter");
    }

    void aLaterStartWithoutNetworkUsesTheStoredPage()
    {
        KxTestHttpServer server;
        server.enqueue(200, "<r><urls><PreviewUrl>http://p.example/2</PreviewUrl></urls></r>");
        // This first run, with an empty configured page, stores the server's answer in the cache.
        start(server.url(QStringLiteral("/q/")), QString(), QVariant());
        {
            GetPopUrl pop;
            QSignalSpy spy(&pop, &GetPopUrl::ReplyFinished);
            pop.query();
            QTRY_COMPARE(spy.size(), 1);
        }
        // No shared manager: only the cache is read, and no signal comes.
        cleanupFramework();
        kxTestResetFramework();
        // Only the product is loaded, without kxTestInitFramework, which leaves no shared network
        // manager.
        kxProductInfo::instance()->loadProductXml(productXml);
        QVERIFY(!sharedNetworkManager());
        GetPopUrl pop;
        QSignalSpy spy(&pop, &GetPopUrl::ReplyFinished);
        pop.query();
        QCOMPARE(pop.previewUrl(), QStringLiteral("http://p.example/2"));
        // Events are processed once so that a queued ReplyFinished would have arrived before the
        // count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(spy.size(), 0);
        // The server still saw only the first run's request.
        QCOMPARE(server.requests().size(), 1);
    }

    void noQueryAddressAsksNothingButStillFinishes_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::newRow("empty prefix") << "";
        QTest::newRow("not a web address") << "ftp://127.0.0.1/q";
    }
    void noQueryAddressAsksNothingButStillFinishes()
    {
        QFETCH(QString, prefix);
        start(prefix, QStringLiteral("http://configured.example/"), QVariant());
        GetPopUrl pop;
        pop.query();
        // Checked right after query(): an empty or non-web prefix creates no reply on the shared
        // manager.
        QVERIFY(sharedNetworkManager()->findChildren<QNetworkReply*>().isEmpty());
        QSignalSpy spy(&pop, &GetPopUrl::ReplyFinished);
        // Even without a request, ReplyFinished still arrives later, and previewUrl() gives the
        // configured page since no cache was seeded.
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(pop.previewUrl(), QStringLiteral("http://configured.example/"));
    }

    void previewUrlBeforeAnyAnswerReadsTheCache()
    {
        // previewUrl() needs no query() first: it reads the cache that start() seeded.
        start(QString(), QString(), QStringLiteral("http://cached.example/"));
        GetPopUrl pop;
        QCOMPARE(pop.previewUrl(), QStringLiteral("http://cached.example/"));
    }

    void destroyedWhileAsking()
    {
        KxTestHttpServer server;
        // The server accepts the request but never answers, so the reply is still open when pop
        // goes out of scope.
        server.hold();
        start(server.url(QStringLiteral("/q/")), QString(), QVariant());
        {
            GetPopUrl pop;
            pop.query();
            QTRY_COMPARE(server.requests().size(), 1);
        }
        // Connection 0 closing shows that destroying GetPopUrl ends its pending request rather
        // than leaving it running.
        QTRY_VERIFY(server.isDisconnected(0));
    }
};

KX_TEST_MAIN(TestGetPopUrl)
#include "tst_getpopurl.moc"
