#pragma once

#include <QString>

#include <memory>

class QDBusUnixFileDescriptor;

// The power services a conversion run asks for: keeping the system from sleeping while it
// converts, and powering the computer off after it. The installed service is logind's unless
// a test installs its own.
class kxPowerService
{
public:
    virtual ~kxPowerService();

    // Keeps the system from going to sleep or idle until released; a second call while held
    // keeps the one held. False where that cannot be done (no system bus, refused).
    virtual bool inhibitSleep(const QString& who, const QString& why) = 0;
    virtual void releaseSleep() = 0;
    virtual bool isSleepInhibited() const = 0;
    // Asks the system to power off. Not forced: other programs keep their chance to save and
    // can delay it. False when it was refused or could not be asked.
    virtual bool powerOff() = 0;

    // The installed service; the logind one unless another was installed.
    static kxPowerService* instance();
    // Installs a service (not owned); null returns to the logind one.
    static void setInstance(kxPowerService* service);
};

// logind over the system bus: a "sleep:idle" block inhibitor held as a file descriptor, and
// PowerOff (interactive, so an authorisation agent may ask the user). The power-off is always
// refused while the environment variable KX_NO_POWEROFF is set. Without a system bus every
// call fails quietly.
class kxLogindPower : public kxPowerService
{
public:
    kxLogindPower();
    ~kxLogindPower() override;

    bool inhibitSleep(const QString& who, const QString& why) override;
    void releaseSleep() override;
    bool isSleepInhibited() const override;
    bool powerOff() override;

    static bool isPowerOffRefusedByEnvironment();

private:
    std::unique_ptr<QDBusUnixFileDescriptor> m_inhibitor;
};
