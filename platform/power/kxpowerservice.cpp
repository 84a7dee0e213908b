/*
 * Provides logind's power services over the system D-Bus: a sleep inhibitor held as a file
 * descriptor, and an interactive power-off request. instance answers the service given to
 * setInstance, or else a function-local static kxLogindPower created on first use. powerOff checks
 * the environment, the bus and CanPowerOff in that order, logs and answers false at the first
 * refusal, and releases the inhibitor before it sends PowerOff.
 */
#include "platform/power/kxpowerservice.h"

#include "platform/kxloghelper/kxloghelper.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>

namespace {
const char kTag[] = "kxLogindPower";
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
// An authorisation agent may ask the user before a power-off; give the user time to answer.
constexpr int kPowerOffTimeoutMs = 120000;
constexpr int kCallTimeoutMs = 5000;

// Not owned. setInstance(nullptr) returns instance to the static logind service.
kxPowerService* g_installed = nullptr;

QDBusMessage managerCall(const QString& method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kManager, method);
}
} // namespace

kxPowerService::~kxPowerService() = default;

kxPowerService* kxPowerService::instance()
{
    if (g_installed)
        return g_installed;
    static kxLogindPower logind;
    return &logind;
}

void kxPowerService::setInstance(kxPowerService* service)
{
    g_installed = service;
}

kxLogindPower::kxLogindPower() = default;

kxLogindPower::~kxLogindPower() = default;

bool kxLogindPower::isPowerOffRefusedByEnvironment()
{
    return qEnvironmentVariableIsSet("KX_NO_POWEROFF");
}

bool kxLogindPower::inhibitSleep(const QString& who, const QString& why)
{
    // Returning early keeps the inhibitor already held instead of taking a second one.
    if (isSleepInhibited())
        return true;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = managerCall(QStringLiteral("Inhibit"));
    // The what string joins sleep and idle with a colon; the "block" mode holds them off for as
    // long as the descriptor is open, rather than only delaying them.
    call << QStringLiteral("sleep:idle") << who << why << QStringLiteral("block");
    const QDBusReply<QDBusUnixFileDescriptor> reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    // A failed call and a reply without a usable descriptor both count as a refusal.
    if (!reply.isValid() || !reply.value().isValid()) {
        logDone(kTag, 2, "Inhibit refused: %s", qPrintable(reply.error().message()));
        return false;
    }
    // The inhibitor lasts as long as this descriptor stays open.
    m_inhibitor = std::make_unique<QDBusUnixFileDescriptor>(reply.value());
    return true;
}

void kxLogindPower::releaseSleep()
{
    // Closing the descriptor ends the inhibitor. It does nothing when none is held.
    m_inhibitor.reset();
}

bool kxLogindPower::isSleepInhibited() const
{
    return m_inhibitor && m_inhibitor->isValid();
}

bool kxLogindPower::powerOff()
{
    if (isPowerOffRefusedByEnvironment()) {
        logDone(kTag, 1, "PowerOff refused: KX_NO_POWEROFF is set");
        return false;
    }
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        logDone(kTag, 1, "PowerOff impossible: no system bus");
        return false;
    }
    const QDBusReply<QString> can =
        bus.call(managerCall(QStringLiteral("CanPowerOff")), QDBus::Block, kCallTimeoutMs);
    // Only an explicit "no" or "na" stops here. An invalid reply, such as a timeout, or
    // "challenge" still goes on to PowerOff.
    if (can.isValid() &&
        (can.value() == QLatin1String("no") || can.value() == QLatin1String("na"))) {
        logDone(kTag, 1, "PowerOff not allowed: %s", qPrintable(can.value()));
        return false;
    }
    // Our own inhibitor only blocks sleep, but it has no reason to outlive the run.
    releaseSleep();
    QDBusMessage call = managerCall(QStringLiteral("PowerOff"));
    call << true; // interactive: an authorisation agent may ask the user
    const QDBusMessage reply = bus.call(call, QDBus::Block, kPowerOffTimeoutMs);
    // Only an error reply counts as a refusal.
    if (reply.type() == QDBusMessage::ErrorMessage) {
        logDone(kTag, 1, "PowerOff refused: %s", qPrintable(reply.errorMessage()));
        return false;
    }
    return true;
}
