/*
 * Exercises kxAppAvailableCheck, which posts the product's id and name to the OEMUrl availability
 * service and reports the answer's code through appAvailableCheck. The code, the interval, a
 * connected flag and the time of the check are kept in kxSettings. start() either emits the stored
 * code or asks first when asking is needed, and processTimingCheck() is the timer's tick, asking
 * again once isCheckDue() agrees. makeProduct() and storeAnswer() set up the product and an
 * earlier stored answer, init() pins the clock, and checks send through the test's manager, whose
 * leftover replies settleReplies() waits out.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxappavailablecheck.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "app/kxwebrequest.h"
#include "tests/support/kxtesthttpserver.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>

namespace {
// Fixed clock that init() installs and that stored check times are compared with.
const QDateTime kNow(QDate(2025, 3, 10), QTime(12, 0, 0));

// Returns <missing> when the file is absent, so a comparison fails with a readable value instead
// of matching an empty body.
QByteArray diagnosticsFile(const QString& name)
{
    QFile file(kxSrcMgr::diagnosticsDir() + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
} // namespace

class TestAppAvailableCheck : public QObject
{
    Q_OBJECT
private:
    // Owned by the test object; its reply children show which checks are still in flight.
    QNetworkAccessManager* manager = nullptr;

    // A product whose availability service is the test server, with fresh settings.
    void makeProduct(KxTestHttpServer& server, const QString& extendXml = QString())
    {
        kxTestResetFramework();
        kxTestClearStores();
        kxProductInfo* product = kxProductInfo::instance();
        // The product's OEMUrl points at the test server, query string included.
        product->loadProductXml(kxTestProductXml(
            {{QStringLiteral("OEM"), QStringLiteral("1")}},
            {{QStringLiteral("OEMUrl"), server.url(QStringLiteral("/oem?x=1"))}}, {}));
        // Extend XML carries product parameters such as the timer interval, and is loaded only
        // when given.
        if (!extendXml.isEmpty())
            product->loadProductExtendXml(extendXml);
    }

    // Seeds settings as if an earlier answer had stored this code, interval and connected flag at
    // lastCheck.
    void storeAnswer(int code, int interval, bool connected, const QDateTime& lastCheck)
    {
        kxSettings* settings = kxSettings::instance();
        settings->setAvailabilityCode(code);
        settings->setAvailabilityInterval(interval);
        settings->setAvailabilityConnected(connected);
        settings->setAvailabilityLastCheck(uint(lastCheck.toSecsSinceEpoch()));
    }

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

    void timerInterval_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<int>("milliseconds");
        // The parameter is in seconds and becomes milliseconds; unset, zero, negative or
        // unreadable values give one hour, 3600000 ms.
        QTest::newRow("unset") << QString() << 3600000;
        QTest::newRow("60") << "60" << 60000;
        QTest::newRow("zero would spin") << "0" << 3600000;
        QTest::newRow("negative") << "-5" << 3600000;
        QTest::newRow("not a number") << "abc" << 3600000;
        // 99999999 seconds would overflow an int of milliseconds, so the interval is capped at the
        // largest int.
        QTest::newRow("beyond the timer's range") << "99999999" << 2147483647;
    }
    void timerInterval()
    {
        QFETCH(QString, parameter);
        KxTestHttpServer server;
        makeProduct(server, parameter.isNull()
                                ? QStringLiteral("<E/>")
                                : QStringLiteral("<E><Param name=\"timerAppAvailableCheckInterval\""
                                                 " value=\"%1\"/></E>")
                                      .arg(parameter));
        kxAppAvailableCheck check;
        QTEST(check.timerInterval(), "milliseconds");
    }

    void dueTest_data()
    {
        QTest::addColumn<QDateTime>("last");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("due");
        const QDateTime jan31(QDate(2025, 1, 31), QTime(10, 0));
        // Interval 30 is read as one calendar month, so from the 31st the next check lands on the
        // last day of the shorter month.
        QTest::newRow("a month after 31 January is the last day of February")
            << jan31 << 30 << QDateTime(QDate(2025, 2, 28), QTime(10, 0)) << true;
        QTest::newRow("not a second earlier")
            << jan31 << 30 << QDateTime(QDate(2025, 2, 28), QTime(9, 59, 59)) << false;
        // In a leap year that last day is the 29th.
        QTest::newRow("leap year") << QDateTime(QDate(2024, 1, 31), QTime(10, 0)) << 30
                                   << QDateTime(QDate(2024, 2, 29), QTime(10, 0)) << true;
        // Any other count is plain days: 31 days after the 31st of a month followed by a 28-day
        // month land on the 3rd of the month after.
        QTest::newRow("31 days are days")
            << jan31 << 31 << QDateTime(QDate(2025, 3, 3), QTime(9, 59)) << false;
        QTest::newRow("31 days passed")
            << jan31 << 31 << QDateTime(QDate(2025, 3, 3), QTime(10, 0)) << true;
        QTest::newRow("one day") << jan31 << 1 << QDateTime(QDate(2025, 2, 1), QTime(10, 0))
                                 << true;
        // An interval of zero or less is due even at the very moment of the last check.
        QTest::newRow("zero: always") << jan31 << 0 << jan31 << true;
        QTest::newRow("negative: always") << jan31 << -3 << jan31 << true;
        // A last check at epoch 0 stands for never asked, and is due.
        QTest::newRow("never checked") << QDateTime::fromSecsSinceEpoch(0) << 1 << kNow << true;
    }
    void dueTest()
    {
        QFETCH(QDateTime, last);
        QFETCH(int, interval);
        QFETCH(QDateTime, now);
        QTEST(kxAppAvailableCheck::isCheckDue(last, interval, now), "due");
    }

    void startAsksOnlyWhenDue_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<bool>("asks");
        const QDateTime feb28(QDate(2025, 2, 28), QTime(10, 0));
        QTest::newRow("connected, not due") << true << feb28.addSecs(-1) << false;
        QTest::newRow("connected, a calendar month later") << true << feb28 << true;
        // A stored connected flag of false makes start() ask even when the timing says not due.
        QTest::newRow("never connected asks at every start") << false << feb28.addSecs(-1) << true;
    }
    void startAsksOnlyWhenDue()
    {
        QFETCH(bool, connected);
        QFETCH(QDateTime, now);
        QFETCH(bool, asks);
        KxTestHttpServer server;
        server.setDefaultAnswer(
            {200, "<r><disabled code=\"6\"/><interval>30</interval></r>", false});
        makeProduct(server);
        // The stored last check is one calendar month before feb28, so feb28 itself is due and one
        // second earlier is not.
        storeAnswer(5, 30, connected, QDateTime(QDate(2025, 1, 31), QTime(10, 0)));
        kxSetNowForTest(now);
        kxAppAvailableCheck check;
        check.setNetworkManager(manager);
        // start() succeeds once; a second call on a running check returns false.
        QVERIFY(check.start());
        QVERIFY(!check.start());
        // Connected only now: the stored code still reaches a receiver that comes late.
        QSignalSpy spy(&check, &kxAppAvailableCheck::appAvailableCheck);
        QTRY_COMPARE(spy.size(), 1);
        // When it asks, the emitted code is the server's 6; otherwise it is the stored 5.
        QCOMPARE(spy.first().first().toInt(), asks ? 6 : 5);
        QCOMPARE(server.requests().size(), asks ? 1 : 0);
        settleReplies();
    }

    void requestAndStoredAnswer()
    {
        QDir().mkpath(kxTestDiagnosticsBase());
        KxTestHttpServer server;
        // Blanks around the code attribute and the interval text are trimmed before reading the
        // numbers.
        const QByteArray reply = "<any><disabled code=\" 3 \"/><interval> 7 </interval></any>";
        server.enqueue(200, reply);
        makeProduct(server);
        kxAppAvailableCheck check;
        check.setNetworkManager(manager);
        QSignalSpy spy(&check, &kxAppAvailableCheck::appAvailableCheck);
        QVERIFY(check.start());
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toInt(), 3);
        QCOMPARE(check.lastCode(), 3);
        kxSettings* settings = kxSettings::instance();
        QCOMPARE(settings->availabilityInterval(), 7);
        QVERIFY(settings->isAvailabilityConnected());
        // A good answer stores the interval, marks the service connected and records the pinned
        // time as the last check.
        QCOMPARE(settings->availabilityLastCheck(), uint(kNow.toSecsSinceEpoch()));

        const KxTestHttpServer::Request request = server.requests().first();
        QCOMPARE(request.requestLine, QByteArray("POST /oem?x=1 HTTP/1.1"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        // The form body holds the test product's id and name.
        QCOMPARE(request.body, QByteArray("product_id=tool-1&product_name=Tool"));
        // The request body and the raw reply are also written to the diagnostics folder, which
        // exists here.
        QCOMPARE(diagnosticsFile(QStringLiteral("/appAvailable_req")), request.body);
        QCOMPARE(diagnosticsFile(QStringLiteral("/appAvailableCheck")), reply);
        settleReplies();
    }

    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("connected");
        // Stored before: code 4, interval 9, not connected.
        QTest::newRow("no code attribute")
            << 200 << QByteArray("<r><disabled/><interval>2</interval></r>") << 0 << 2 << true;
        QTest::newRow("no interval")
            << 200 << QByteArray("<r><disabled code=\"1\"/></r>") << 1 << 0 << true;
        QTest::newRow("not numbers")
            << 200 << QByteArray("<r><disabled code=\"x\"/><interval>y</interval></r>") << 0 << 0
            << true;
        // Only a disabled element directly under the document element is read.
        QTest::newRow("nested elements do not count")
            << 200 << QByteArray("<r><a><disabled code=\"8\"/></a></r>") << 0 << 0 << true;
        // A reply that does not parse, or an HTTP error, stores nothing, and the stored code 4 is
        // still emitted.
        QTest::newRow("not XML") << 200 << QByteArray("<r><disabled code=\"8\">") << 4 << 9
                                 << false;
        QTest::newRow("server error")
            << 503 << QByteArray("<r><disabled code=\"8\"/></r>") << 4 << 9 << false;
    }
    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        KxTestHttpServer server;
        server.enqueue(status, body);
        makeProduct(server);
        storeAnswer(4, 9, false, QDateTime::fromSecsSinceEpoch(0));
        kxAppAvailableCheck check;
        check.setNetworkManager(manager);
        QSignalSpy spy(&check, &kxAppAvailableCheck::appAvailableCheck);
        QVERIFY(check.start());
        QTRY_COMPARE(spy.size(), 1);
        // In every row the emitted code equals the one left in settings.
        QFETCH(int, code);
        QCOMPARE(spy.first().first().toInt(), code);
        kxSettings* settings = kxSettings::instance();
        QCOMPARE(settings->availabilityCode(), code);
        QTEST(settings->availabilityInterval(), "interval");
        QTEST(settings->isAvailabilityConnected(), "connected");
        settleReplies();
    }

    void onlyTheLatestReplyCounts()
    {
        KxTestHttpServer server;
        // Two held exchanges, answered later one by one through answer() with their index.
        server.hold();
        server.hold();
        makeProduct(server);
        kxAppAvailableCheck check;
        check.setNetworkManager(manager);
        QSignalSpy spy(&check, &kxAppAvailableCheck::appAvailableCheck);
        QVERIFY(check.start());
        QTRY_COMPARE(server.requests().size(), 1);
        // A tick before the first answer: still due, so a second request goes out.
        check.processTimingCheck();
        QTRY_COMPARE(server.requests().size(), 2);

        // The older reply finishes and is dropped: no signal, and nothing stored.
        server.answer(0, 200, "<r><disabled code=\"9\"/><interval>1</interval></r>");
        QTRY_COMPARE(manager->findChildren<QNetworkReply*>().size(), 1);
        QCOMPARE(spy.size(), 0);
        QVERIFY(!kxSettings::instance()->isAvailabilityConnected());

        // Only the newest request's answer is emitted and stored.
        server.answer(1, 200, "<r><disabled code=\"5\"/><interval>1</interval></r>");
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toInt(), 5);
        QCOMPARE(check.lastCode(), 5);
        settleReplies();
    }

    void timerTicks_data()
    {
        QTest::addColumn<int>("interval");
        QTest::addColumn<int>("requests");
        // After the first answer, a tick asks again only if the stored interval makes a check due;
        // at the same pinned time 0 does and 1 does not.
        QTest::newRow("interval 0: every tick asks") << 0 << 2;
        QTest::newRow("interval 1: not yet due") << 1 << 1;
    }
    void timerTicks()
    {
        QFETCH(int, interval);
        KxTestHttpServer server;
        server.setDefaultAnswer(
            {200, QStringLiteral("<r><interval>%1</interval></r>").arg(interval).toLatin1(),
             false});
        makeProduct(server);
        kxAppAvailableCheck check;
        check.setNetworkManager(manager);
        QSignalSpy spy(&check, &kxAppAvailableCheck::appAvailableCheck);
        check.processTimingCheck(); // not started: nothing
        QVERIFY(check.start());
        QTRY_COMPARE(spy.size(), 1);
        settleReplies();
        check.processTimingCheck();
        QFETCH(int, requests);
        // A due tick creates its reply at once, before returning.
        QCOMPARE(manager->findChildren<QNetworkReply*>().size(), requests - 1);
        QTRY_COMPARE(spy.size(), requests);
        QCOMPARE(server.requests().size(), requests);
        settleReplies();
    }

    void withoutManagerTheStoredCodeStillArrives()
    {
        KxTestHttpServer server;
        makeProduct(server);
        storeAnswer(2, 1, false, QDateTime::fromSecsSinceEpoch(0));
        kxAppAvailableCheck check;
        // start() still succeeds without a manager and emits the stored code.
        QVERIFY(check.start());
        QSignalSpy spy(&check, &kxAppAvailableCheck::appAvailableCheck);
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(spy.first().first().toInt(), 2);
        // Ticks without a manager send nothing and emit nothing, and the server never sees a
        // connection.
        check.processTimingCheck();
        QCoreApplication::processEvents();
        QCOMPARE(spy.size(), 1);
        QCOMPARE(server.connectionCount(), 0);
    }
};

KX_TEST_MAIN(TestAppAvailableCheck)
#include "tst_kxappavailablecheck.moc"
