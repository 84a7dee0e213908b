#include "tests/support/kxtestharness.h"

#include "platform/power/kxpowerservice.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QMutex>
#include <QMutexLocker>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <poll.h>
#include <unistd.h>

namespace {
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");

// The logind manager as the power service sees it: answers CanPowerOff as told, takes or
// refuses PowerOff, hands out inhibitor descriptors, and records every call. It lives in a
// thread of its own with its own connection, so the service's blocking calls travel over the
// bus like calls to the real logind.
class FakeLogin1 : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    QString canPowerOff = QStringLiteral("yes");
    bool refusePowerOff = false;

    QStringList calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    // The far end of the last inhibitor handed out: readable (end of file) once it is closed.
    int lastInhibitorEnd() const
    {
        QMutexLocker lock(&m_mutex);
        return m_inhibitorEnd;
    }
    ~FakeLogin1() override
    {
        if (m_inhibitorEnd >= 0)
            ::close(m_inhibitorEnd);
    }

public slots:
    QString CanPowerOff()
    {
        record(QStringLiteral("CanPowerOff"));
        return canPowerOff;
    }
    void PowerOff(bool interactive, const QDBusMessage& message)
    {
        record(QStringLiteral("PowerOff %1").arg(interactive ? "interactive" : "quiet"));
        if (refusePowerOff) {
            message.setDelayedReply(true);
            QDBusConnection(QStringLiteral("fake-login1"))
                .send(message.createErrorReply(
                    QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                    QStringLiteral("Not this time")));
        }
    }
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why,
                                    const QString& mode)
    {
        record(QStringLiteral("Inhibit %1 %2 %3 %4").arg(what, who, why, mode));
        int ends[2];
        if (::pipe(ends) != 0)
            return QDBusUnixFileDescriptor();
        QDBusUnixFileDescriptor handed(ends[1]); // duplicates
        ::close(ends[1]);
        QMutexLocker lock(&m_mutex);
        if (m_inhibitorEnd >= 0)
            ::close(m_inhibitorEnd);
        m_inhibitorEnd = ends[0];
        return handed;
    }

private:
    void record(const QString& call)
    {
        QMutexLocker lock(&m_mutex);
        m_calls << call;
    }

    mutable QMutex m_mutex;
    QStringList m_calls;
    int m_inhibitorEnd = -1;
};

bool closedByTheHolder(int end)
{
    pollfd fd{end, POLLIN, 0};
    if (::poll(&fd, 1, 0) != 1)
        return false;
    char byte = 0;
    return ::read(end, &byte, 1) == 0;
}
} // namespace

// The logind path of the power service against a fake login1 manager on a private bus that
// the test starts: the power-off questions and refusals, and the sleep inhibitor.
class TestKxLogindPower : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QThread m_serviceThread;
    FakeLogin1* m_fake = nullptr;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void powerOff_data();
    void powerOff();
    void inhibitorIsHeldUntilReleased();
};

void TestKxLogindPower::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A bus of our own, so no call can reach the machine's logind.
    const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
    QVERIFY(kxTestWriteFile(
        config, "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\""
                " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                "<busconfig><type>custom</type><listen>unix:path=" +
                    QFile::encodeName(m_dir.filePath(QStringLiteral("bus"))) +
                    "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                    "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                    "<allow own=\"*\"/></policy></busconfig>\n"));
    m_daemon.setProcessChannelMode(QProcess::SeparateChannels);
    m_daemon.start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1")});
    QVERIFY2(m_daemon.waitForStarted(30000), "the dbus-daemon program is needed");
    QTRY_VERIFY_WITH_TIMEOUT(m_daemon.canReadLine(), 30000);
    const QByteArray address = m_daemon.readLine().trimmed();
    QVERIFY(address.startsWith("unix:"));
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);

    // The fake manager, served from its own thread.
    m_fake = new FakeLogin1;
    m_fake->moveToThread(&m_serviceThread);
    connect(&m_serviceThread, &QThread::finished, m_fake, &QObject::deleteLater);
    m_serviceThread.start();
    QDBusConnection service =
        QDBusConnection::connectToBus(QDBusConnection::SystemBus, QStringLiteral("fake-login1"));
    QVERIFY(service.isConnected());
    QVERIFY(service.registerObject(kPath, m_fake, QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService(kService));

    // The power service's bus is the private one: only now may a power-off be asked for.
    QDBusConnection system = QDBusConnection::systemBus();
    QVERIFY(system.isConnected());
    QCOMPARE(system.interface()->serviceOwner(kService).value(), service.baseService());
    qunsetenv("KX_NO_POWEROFF");
}

void TestKxLogindPower::cleanupTestCase()
{
    qputenv("KX_NO_POWEROFF", "1");
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-login1"));
    m_serviceThread.quit();
    m_serviceThread.wait();
    m_daemon.kill();
    m_daemon.waitForFinished();
}

void TestKxLogindPower::powerOff_data()
{
    QTest::addColumn<QString>("can");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QStringList>("calls");
    const QStringList asked{"CanPowerOff", "PowerOff interactive"};
    QTest::newRow("allowed") << "yes" << false << true << asked;
    QTest::newRow("allowed after a question") << "challenge" << false << true << asked;
    QTest::newRow("not allowed") << "no" << false << false << QStringList{"CanPowerOff"};
    QTest::newRow("not available") << "na" << false << false << QStringList{"CanPowerOff"};
    QTest::newRow("call refused") << "yes" << true << false << asked;
}

void TestKxLogindPower::powerOff()
{
    QFETCH(QString, can);
    QFETCH(bool, refused);
    QFETCH(bool, done);
    QFETCH(QStringList, calls);
    const int before = m_fake->calls().size();
    QMetaObject::invokeMethod(
        m_fake,
        [fake = m_fake, can, refused]() {
            fake->canPowerOff = can;
            fake->refusePowerOff = refused;
        },
        Qt::BlockingQueuedConnection);
    kxLogindPower logind;
    QCOMPARE(logind.powerOff(), done);
    QCOMPARE(m_fake->calls().mid(before), calls);
}

void TestKxLogindPower::inhibitorIsHeldUntilReleased()
{
    const int before = m_fake->calls().size();
    kxLogindPower logind;
    QVERIFY(logind.inhibitSleep(QStringLiteral("Clipwright"), QStringLiteral("Converting")));
    QVERIFY(logind.isSleepInhibited());
    // A second wish while held asks nothing more.
    QVERIFY(logind.inhibitSleep(QStringLiteral("Clipwright"), QStringLiteral("Converting")));
    QCOMPARE(m_fake->calls().mid(before),
             QStringList{QStringLiteral("Inhibit sleep:idle Clipwright Converting block")});
    const int end = m_fake->lastInhibitorEnd();
    QVERIFY(end >= 0);
    QVERIFY(!closedByTheHolder(end));
    logind.releaseSleep();
    QVERIFY(!logind.isSleepInhibited());
    QTRY_VERIFY_WITH_TIMEOUT(closedByTheHolder(end), 10000);
}

KX_TEST_MAIN(TestKxLogindPower)
#include "tst_kxlogindpower.moc"
