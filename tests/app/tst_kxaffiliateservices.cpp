/*
 * Exercises kxAffiliateInfo's two outgoing services against a local test server. The affiliate
 * control request posts the affiliate's type and id, then stores the server's on or off answer
 * along with the time it was asked; the install and uninstall counting requests post the id to a
 * counting address. makeAffiliate() rebuilds the product, settings and singleton for each case and
 * hands the singleton the test's own network manager, whose leftover replies settleReplies() waits
 * out. init() pins the clock so stored dates and log timestamps are fixed. cleanup() removes the
 * diagnostics folder, whose aff.log lines affiliateLog() reads back to check what was logged.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxaffiliateinfo.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "app/kxwebrequest.h"
#include "tests/support/kxtesthttpserver.h"

#include <QDir>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>

namespace {
// Fixed clock shared by init() and by the expected stored dates and log prefixes.
const QDateTime kNow(QDate(2025, 3, 10), QTime(12, 0, 0));

// Returns an empty list when aff.log does not exist; empty lines are dropped, so an empty logged
// value still shows as its timestamp prefix.
QStringList affiliateLog()
{
    QFile file(kxSrcMgr::diagnosticsDir() + QStringLiteral("/aff.log"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The last control date in seconds since the epoch; 0 means no date was stored.
uint storedDate()
{
    return kxSettings::instance()
        ->clsidValue(QStringLiteral("request_affiliate_control_date"), 0u)
        .toUInt();
}

// Falls back to 1 when nothing is stored, the same value makeAffiliate() passes by default.
int storedControl()
{
    return kxSettings::instance()
        ->clsidValue(QStringLiteral("custom_affiliate_control"), 1)
        .toInt();
}
} // namespace

class TestAffiliateServices : public QObject
{
    Q_OBJECT
private:
    // Owned by the test object; every affiliate under test sends through it, so its reply children
    // show what is still in flight.
    QNetworkAccessManager* manager = nullptr;

    // A product whose control and counting services are the test server, an affiliate file
    // with the given type and code, and a fresh affiliate singleton on the test's manager.
    kxAffiliateInfo* makeAffiliate(KxTestHttpServer& server, const QString& type = "regnow_2",
                                   const QString& code = "affiliate=a b", int control = 1,
                                   const QString& extraXml = QString())
    {
        // Clearing the stores drops the stored control date and flag, so each case starts as if it
        // had never asked.
        kxTestResetFramework();
        kxTestClearStores();
        kxProductInfo* product = kxProductInfo::instance();
        product->loadProductXml(kxTestProductXml(
            {}, {},
            {{QStringLiteral("CustomAffiliateControlUrl"), server.url("/ctl")},
             {QStringLiteral("AfterInstallCountingUrl enable=\"1\""), server.url("/count/in")},
             {QStringLiteral("AfterUninstallCountingUrl enable=\"1\""),
              server.url("/count/out")}}));
        // The flag is written before the singleton is reset and created again, so the new instance
        // starts with it.
        kxSettings::instance()->setClsidValue(QStringLiteral("custom_affiliate_control"), control);
        kxAffiliateInfo::resetInstanceForTest();
        // Type and code are escaped so blanks and & in a code survive as attribute values;
        // extraXml goes in unescaped as further elements.
        product->applyAffiliateXml(QStringLiteral("<a><affiliate_type value=\"%1\"/>"
                                                  "<purchase_code value=\"%2\"/>%3</a>")
                                       .arg(type.toHtmlEscaped(), code.toHtmlEscaped(), extraXml));
        kxAffiliateInfo* affiliate = kxAffiliateInfo::instance();
        affiliate->setNetworkManager(manager);
        return affiliate;
    }

    // Waits until the manager has no QNetworkReply children left, so no reply outlives its test
    // and its server.
    void settleReplies() { QTRY_VERIFY(manager->findChildren<QNetworkReply*>().isEmpty()); }

private slots:
    void initTestCase()
    {
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        manager = new QNetworkAccessManager(this);
    }
    void init() { kxSetNowForTest(kNow); }
    void cleanup()
    {
        kxSetNowForTest(QDateTime());
        QDir(kxTestDiagnosticsBase()).removeRecursively();
    }
    void cleanupTestCase() { kxTestResetFramework(); }

    void controlRequestBody_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("body");
        // Every control body ends with the test product's id and version.
        const QByteArray rest = "&product_id=tool-1&product_version=2.0";
        // regnow and regnow_4 both map to type 1, and the id is the text after affiliate= even
        // with other text before it.
        QTest::newRow("regnow") << "regnow"
                                << "x?affiliate=7"
                                << "type=1&aff_id=7" + rest;
        QTest::newRow("regnow_4") << "regnow_4"
                                  << "7"
                                  << "type=1&aff_id=7" + rest;
        QTest::newRow("avangate") << "avangate"
                                  << "7"
                                  << "type=2&aff_id=7" + rest;
        // No type maps to 3, while an unknown type is sent as written, percent-encoded.
        QTest::newRow("no type") << ""
                                 << "7"
                                 << "type=3&aff_id=7" + rest;
        QTest::newRow("other type kept, encoded") << "Regnow x"
                                                  << "7"
                                                  << "type=Regnow%20x&aff_id=7" + rest;
        // The affiliate= match ignores case, and the id is percent-encoded, so a blank becomes %20
        // and & becomes %26.
        QTest::newRow("id with blanks and signs") << "avangate"
                                                  << "AFFILIATE=a b&c"
                                                  << "type=2&aff_id=a%20b%26c" + rest;
        // Without an affiliate= part the whole code is the id, its = encoded as %3D.
        QTest::newRow("code without affiliate= is the id") << "avangate"
                                                           << "id=5"
                                                           << "type=2&aff_id=id%3D5" + rest;
    }
    void controlRequestBody()
    {
        QFETCH(QString, type);
        QFETCH(QString, code);
        KxTestHttpServer server;
        server.enqueue(200, "1");
        kxAffiliateInfo* affiliate = makeAffiliate(server, type, code);
        // True means the request was sent; it goes out as a form-encoded POST to the control
        // address.
        QVERIFY(affiliate->requestAffiliateControl());
        QTRY_COMPARE(server.requests().size(), 1);
        const KxTestHttpServer::Request request = server.requests().first();
        QCOMPARE(request.requestLine, QByteArray("POST /ctl HTTP/1.1"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        QTEST(request.body, "body");
        settleReplies();
    }

    void controlAnswers_data()
    {
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("dated");
        QTest::addColumn<QString>("logged");
        // Switched off, the affiliate's type and code still go out and the answer still counts.
        QTest::newRow("1 switches on") << 0 << 200 << QByteArray("1") << 1 << true << "1";
        // Text after the leading 0 does not matter: this answer stores 0, and the date is
        // recorded.
        QTest::newRow("0 switches off")
            << 1 << 200 << QByteArray("0 later") << 0 << true << "0 later";
        // Any other non-empty answer keeps the stored flag but still records the date.
        QTest::newRow("other answer keeps") << 0 << 200 << QByteArray("yes") << 0 << true << "yes";
        // An empty body or an HTTP error changes nothing: the flag stays and no date is stored.
        QTest::newRow("empty answer keeps, undated")
            << 1 << 200 << QByteArray() << 1 << false << "";
        QTest::newRow("server error keeps, undated")
            << 0 << 500 << QByteArray("1") << 0 << false << "NetworkRequest error::401";
    }
    void controlAnswers()
    {
        QFETCH(int, control);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // The diagnostics folder must exist for aff.log to be written.
        QDir().mkpath(kxTestDiagnosticsBase());
        KxTestHttpServer server;
        server.enqueue(status, body);
        kxAffiliateInfo* affiliate = makeAffiliate(server, "avangate", "7", control);
        QVERIFY(affiliate->requestAffiliateControl());
        // Two lines are logged per control request: the request body, then the answer or the error
        // text.
        QTRY_COMPARE(affiliateLog().size(), 2);
        QTEST(storedControl(), "stored");
        QFETCH(bool, dated);
        // The stored date is the pinned clock in seconds, or 0 when the answer did not count.
        QCOMPARE(storedDate(), dated ? uint(kNow.toSecsSinceEpoch()) : 0u);
        // The running process keeps its value.
        QCOMPARE(affiliate->affiliateControl(), control);
        const QStringList log = affiliateLog();
        // Each log line starts with the clock as year_month_day_hour_minute_second, then a colon
        // and four blanks.
        QCOMPARE(log.at(0),
                 QStringLiteral("2025_03_10_12_00_00:    "
                                "type=2&aff_id=7&product_id=tool-1&product_version=2.0"));
        QFETCH(QString, logged);
        QCOMPARE(log.at(1), QStringLiteral("2025_03_10_12_00_00:    ") + logged);
        settleReplies();
    }

    void controlAtMostOnceADay()
    {
        KxTestHttpServer server;
        // Every request is answered, so each start that decides to ask is seen by the server.
        server.setDefaultAnswer({200, "1", false});
        kxAffiliateInfo* affiliate = makeAffiliate(server);
        QVERIFY(affiliate->requestAffiliateControl());
        // The first request stores the pinned time as the control date.
        QTRY_COMPARE(storedDate(), uint(kNow.toSecsSinceEpoch()));

        // Each entry is a later start time and whether a fresh instance should ask: one minute
        // later and one second short of a day it does not, a full day later it does.
        struct Start
        {
            QDateTime now;
            bool asks;
        } starts[] = {{kNow.addSecs(60), false},
                      {kNow.addDays(1).addSecs(-1), false},
                      {kNow.addDays(1), true}};
        int expected = 1;
        for (const Start& start : starts) {
            kxSetNowForTest(start.now);
            // A new singleton without clearing the stores keeps the stored date, so only the clock
            // decides.
            kxAffiliateInfo::resetInstanceForTest();
            affiliate = kxAffiliateInfo::instance();
            affiliate->setNetworkManager(manager);
            QCOMPARE(affiliate->requestAffiliateControl(), start.asks);
            expected += start.asks ? 1 : 0;
            // expected counts requests so far; waiting on it also shows that no extra request
            // slips out after a start that returned false.
            QTRY_COMPARE(server.requests().size(), expected);
        }
        settleReplies();
    }

    void controlNotSent_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("withManager");
        QTest::newRow("no manager") << "7" << false;
        // A code ending in affiliate= leaves an empty id, and an empty code has none, so neither
        // is sent.
        QTest::newRow("code ending in =") << "affiliate=" << true;
        QTest::newRow("no code") << "" << true;
    }
    void controlNotSent()
    {
        QFETCH(QString, code);
        QFETCH(bool, withManager);
        KxTestHttpServer server;
        kxAffiliateInfo* affiliate = makeAffiliate(server, "avangate", code);
        if (!withManager)
            affiliate->setNetworkManager(nullptr);
        // A refusal returns false and creates no reply on the manager.
        QVERIFY(!affiliate->requestAffiliateControl());
        QVERIFY(manager->findChildren<QNetworkReply*>().isEmpty());
    }

    void controlNeedsAWebAddress()
    {
        // A file: control address is refused, so this case needs no test server.
        kxTestResetFramework();
        kxProductInfo::instance()->loadProductXml(kxTestProductXml(
            {}, {}, {{QStringLiteral("CustomAffiliateControlUrl"), "file:///tmp/ctl"}}));
        kxProductInfo::instance()->applyAffiliateXml(
            QStringLiteral("<a><purchase_code value=\"7\"/></a>"));
        kxAffiliateInfo::instance()->setNetworkManager(manager);
        QVERIFY(!kxAffiliateInfo::instance()->requestAffiliateControl());
    }

    void countingPostsAndWaitsForTheAnswer_data()
    {
        QTest::addColumn<bool>("install");
        QTest::addColumn<int>("control");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("logged");
        // With control on, the install count goes to the affiliate's own counting address from
        // extraXml.
        QTest::newRow("install, affiliate link")
            << true << 1 << QByteArray("POST /aff/in HTTP/1.1") << "access install counting url:";
        // With control off, the product's install counting address is used instead.
        QTest::newRow("install, affiliate switched off: product link")
            << true << 0 << QByteArray("POST /count/in HTTP/1.1") << "access install counting url:";
        // Uninstall uses the product's address; extraXml gives no uninstall address.
        QTest::newRow("uninstall") << false << 1 << QByteArray("POST /count/out HTTP/1.1")
                                   << "access uninstall counting url:";
    }
    void countingPostsAndWaitsForTheAnswer()
    {
        QFETCH(bool, install);
        QFETCH(int, control);
        QDir().mkpath(kxTestDiagnosticsBase());
        KxTestHttpServer server;
        server.enqueue(200, "ok");
        kxAffiliateInfo* affiliate =
            makeAffiliate(server, "avangate", "affiliate=9", control,
                          QStringLiteral("<custom_after_install_counting_url>%1"
                                         "</custom_after_install_counting_url>")
                              .arg(server.url("/aff/in")));
        // The answer ends the wait: the request finishes with it, not cut off at the limit.
        QList<QNetworkReply::NetworkError> endings;
        QByteArray answer;
        // Connected to the affiliate's manager before the call, this records how each reply ended
        // and what it returned.
        connect(affiliate->networkManager(), &QNetworkAccessManager::finished, this,
                [&](QNetworkReply* reply) {
                    endings << reply->error();
                    answer = reply->readAll();
                });
        // With wait set, requestCounting() returns only after the reply has finished, so endings
        // and answer are already filled when it returns.
        affiliate->requestCounting(install, true);
        QCOMPARE(endings, QList<QNetworkReply::NetworkError>{QNetworkReply::NoError});
        QCOMPARE(answer, QByteArray("ok"));
        disconnect(affiliate->networkManager(), &QNetworkAccessManager::finished, this, nullptr);
        QCOMPARE(server.requests().size(), 1);
        const KxTestHttpServer::Request request = server.requests().first();
        QTEST(request.requestLine, "line");
        // The counting body carries no type, only the affiliate id, product id and version.
        const QByteArray body = "aff_id=9&product_id=tool-1&product_version=2.0";
        QCOMPARE(request.body, body);
        const QStringList log = affiliateLog();
        // Four log lines: the install or uninstall label, the full address used, args:, then the
        // body.
        QCOMPARE(log.size(), 4);
        QFETCH(QString, logged);
        QCOMPARE(log.at(0).section(QStringLiteral(":    "), 1), logged);
        // The expected address is rebuilt here from the path the server received.
        QCOMPARE(log.at(1).section(QStringLiteral(":    "), 1),
                 server.url(QString::fromLatin1(request.requestLine.split(' ').at(1))));
        QCOMPARE(log.at(2).section(QStringLiteral(":    "), 1), QStringLiteral("args:"));
        QCOMPARE(log.at(3).section(QStringLiteral(":    "), 1), QString::fromLatin1(body));
        settleReplies();
    }

    void countingGivesUpOnAStalledServer()
    {
        KxTestHttpServer server;
        // The server accepts the request and never answers.
        server.hold();
        kxAffiliateInfo* affiliate = makeAffiliate(server);
        QList<QNetworkReply::NetworkError> endings;
        connect(affiliate->networkManager(), &QNetworkAccessManager::finished, this,
                [&](QNetworkReply* reply) { endings << reply->error(); });
        QElapsedTimer clock;
        clock.start();
        affiliate->requestCounting(true, true);
        // Measured around the blocking call alone.
        const qint64 waited = clock.elapsed();
        disconnect(affiliate->networkManager(), &QNetworkAccessManager::finished, this, nullptr);
        // It waited for the answer (a wait cannot end early on a loaded machine), and gave up
        // at the counting limit by cutting the request off, long before the transfer timeout.
        QVERIFY2(waited >= 2500, QByteArray::number(waited));
        // The reply ended cancelled, and the server then saw its connection close.
        QCOMPARE(endings,
                 QList<QNetworkReply::NetworkError>{QNetworkReply::OperationCanceledError});
        QCOMPARE(server.requests().size(), 1);
        QTRY_VERIFY(server.isDisconnected(0));
        settleReplies();
    }

    void countingWithoutWaitReturnsAtOnce()
    {
        KxTestHttpServer server;
        server.hold();
        kxAffiliateInfo* affiliate = makeAffiliate(server);
        // Without wait, the call returns before the request has even reached the server.
        affiliate->requestCounting(false, false);
        QCOMPARE(server.requests().size(), 0);
        QTRY_COMPARE(server.requests().size(), 1);
        // Answering lets the reply finish so settleReplies() can pass.
        server.answer(0, 200, "ok");
        settleReplies();
    }

    void countingWithoutLinkSendsNothing()
    {
        QDir().mkpath(kxTestDiagnosticsBase());
        kxTestResetFramework();
        // This product has no counting addresses.
        kxProductInfo::instance()->loadProductXml(kxTestProductXml({}, {}, {}));
        kxAffiliateInfo::instance()->setNetworkManager(manager);
        // Nothing is sent, but the label and an empty address line are still logged.
        kxAffiliateInfo::instance()->requestCounting(true, true);
        QVERIFY(manager->findChildren<QNetworkReply*>().isEmpty());
        QCOMPARE(
            affiliateLog(),
            QStringList({QStringLiteral("2025_03_10_12_00_00:    access install counting url:"),
                         QStringLiteral("2025_03_10_12_00_00:    ")}));
    }

    void noLogWithoutTheDiagnosticsFolder()
    {
        KxTestHttpServer server;
        server.enqueue(200, "1");
        kxAffiliateInfo* affiliate = makeAffiliate(server);
        // The diagnostics folder is not made here; the answer is still stored, and no log folder
        // appears.
        QVERIFY(affiliate->requestAffiliateControl());
        QTRY_COMPARE(storedDate(), uint(kNow.toSecsSinceEpoch()));
        QVERIFY(!QDir(kxTestDiagnosticsBase()).exists());
        settleReplies();
    }
};

KX_TEST_MAIN(TestAffiliateServices)
#include "tst_kxaffiliateservices.moc"
