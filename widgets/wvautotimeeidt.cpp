/*
 * Makes a time edit step by whole units of the selected section. stepBy adds steps times that unit
 * in milliseconds of the day and backs off to the last value inside the range, while stepEnabled
 * offers a direction only when one whole unit still fits between the current time and the minimum
 * or maximum.
 */
#include "widgets/wvautotimeeidt.h"

WvAutoTimeEidt::WvAutoTimeEidt(QWidget* parent) : QTimeEdit(parent) {}

qint64 WvAutoTimeEidt::sectionUnit() const
{
    // Sections with no unit, such as AmPmSection, return 0, and both stepBy and stepEnabled then
    // refuse to step.
    switch (currentSection()) {
    case MSecSection:
        return 1;
    case SecondSection:
        return 1000;
    case MinuteSection:
        return 60 * 1000;
    case HourSection:
        return 3600 * 1000;
    default:
        return 0;
    }
}

void WvAutoTimeEidt::stepBy(int steps)
{
    if (isReadOnly() || !isEnabled() || minimumTime() >= maximumTime())
        return;
    const qint64 unit = sectionUnit();
    if (unit == 0)
        return;
    const qint64 minimum = minimumTime().msecsSinceStartOfDay();
    const qint64 maximum = maximumTime().msecsSinceStartOfDay();
    const qint64 current = time().msecsSinceStartOfDay();
    // Example: in the minute section, 23:58:30 plus 3 steps passes a 23:59:59.999 maximum by 90001
    // ms, which rounds up to 2 whole minutes, giving 23:59:30.
    qint64 candidate = current + qint64(steps) * unit;
    // Back off by whole units to the last one inside the range, as if stepping one by one.
    if (steps <= 0 && candidate < minimum)
        candidate += (minimum - candidate + unit - 1) / unit * unit;
    else if (steps > 0 && candidate > maximum)
        candidate -= (candidate - maximum + unit - 1) / unit * unit;
    setTime(QTime::fromMSecsSinceStartOfDay(int(candidate)));
}

QAbstractSpinBox::StepEnabled WvAutoTimeEidt::stepEnabled() const
{
    if (isReadOnly() || !isEnabled() || maximumTime() <= minimumTime())
        return StepNone;
    const qint64 unit = sectionUnit();
    if (unit == 0)
        return StepNone;
    const qint64 minimum = minimumTime().msecsSinceStartOfDay();
    const qint64 maximum = maximumTime().msecsSinceStartOfDay();
    const qint64 current = time().msecsSinceStartOfDay();
    StepEnabled flags = StepNone;
    if (current + unit <= maximum)
        flags |= StepUpEnabled;
    if (current >= unit && current - unit >= minimum)
        flags |= StepDownEnabled;
    return flags;
}
