#pragma once

#include "platform/power/kxpowerservice.h"

#include <QStringList>

// A power service that only records what it is asked ("inhibit", "release", "poweroff") and
// answers as told. Installed for its lifetime.
class KxFakePower : public kxPowerService
{
public:
    explicit KxFakePower(bool powerOffAnswer = true) : m_powerOffAnswer(powerOffAnswer)
    {
        kxPowerService::setInstance(this);
    }
    ~KxFakePower() override { kxPowerService::setInstance(nullptr); }

    bool inhibitSleep(const QString&, const QString&) override
    {
        calls << QStringLiteral("inhibit");
        m_held = true;
        return true;
    }
    void releaseSleep() override
    {
        calls << QStringLiteral("release");
        m_held = false;
    }
    bool isSleepInhibited() const override { return m_held; }
    bool powerOff() override
    {
        calls << QStringLiteral("poweroff");
        return m_powerOffAnswer;
    }

    int count(const QString& call) const { return int(calls.count(call)); }

    QStringList calls;

private:
    bool m_powerOffAnswer;
    bool m_held = false;
};
