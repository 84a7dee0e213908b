#pragma once

#include <QTimeEdit>

// A time edit whose steps carry across sections (59 seconds plus one second gives the next
// minute) and stop at the minimum and maximum times instead of refusing the step. Steps are
// counted in whole milliseconds of the day, so a step never wraps past midnight.
class WvAutoTimeEidt : public QTimeEdit
{
    Q_OBJECT
public:
    explicit WvAutoTimeEidt(QWidget* parent = nullptr);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    // Milliseconds of one step of the current section; 0 for a section that does not step.
    qint64 sectionUnit() const;
};
