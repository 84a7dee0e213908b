/*
 * Checks the power service's choice of implementation and its refusals, with the system bus
 * pointed at a socket that does not exist. While a KxFakePower is alive it is the instance, and
 * its recorded calls show the requests went to it. Once the fake goes out of scope, the logind
 * implementation is the instance again. On its own, the logind implementation refuses power-off
 * while KX_NO_POWEROFF is set and holds no sleep inhibitor when no bus can be reached.
 */
#include "tests/support/kxtestharness.h"

#include "platform/power/kxpowerservice.h"
#include "tests/support/kxfakepower.h"

class TestKxPowerService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installedServiceIsAsked();
    void powerOffIsRefusedByTheEnvironment();
    void withoutABusNothingIsHeld();
};

void TestKxPowerService::initTestCase()
{
    // No test may reach the real system bus, least of all its power-off.
    QVERIFY(qEnvironmentVariableIsSet("KX_NO_POWEROFF"));
    // Any attempt to open the system bus now fails, so nothing below can talk to the machine's
    // logind.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/kx-no-system-bus");
}

void TestKxPowerService::installedServiceIsAsked()
{
    kxPowerService* logind = kxPowerService::instance();
    // With nothing installed, the instance is the logind implementation.
    QVERIFY(dynamic_cast<kxLogindPower*>(logind));
    {
        // Constructing the fake makes it the instance for this block; leaving the block restores
        // the logind one.
        KxFakePower fake(false);
        QCOMPARE(kxPowerService::instance(), static_cast<kxPowerService*>(&fake));
        QVERIFY(kxPowerService::instance()->inhibitSleep("Clipwright", "Converting"));
        QVERIFY(!kxPowerService::instance()->powerOff());
        // The fake records the calls in the order they were made: inhibit, then power-off.
        QCOMPARE(fake.calls, (QStringList{"inhibit", "poweroff"}));
    }
    QCOMPARE(kxPowerService::instance(), logind);
}

void TestKxPowerService::powerOffIsRefusedByTheEnvironment()
{
    // This holds because initTestCase requires KX_NO_POWEROFF to be set.
    QVERIFY(kxLogindPower::isPowerOffRefusedByEnvironment());
    kxLogindPower logind;
    QVERIFY(!logind.powerOff());
}

void TestKxPowerService::withoutABusNothingIsHeld()
{
    kxLogindPower logind;
    // With the bus unreachable the inhibit request fails, and no inhibitor is held.
    QVERIFY(!logind.inhibitSleep("Clipwright", "Converting"));
    QVERIFY(!logind.isSleepInhibited());
    // Releasing when nothing is held must be accepted and must leave the state unchanged.
    logind.releaseSleep();
    QVERIFY(!logind.isSleepInhibited());
}

KX_TEST_MAIN(TestKxPowerService)
#include "tst_kxpowerservice.moc"
