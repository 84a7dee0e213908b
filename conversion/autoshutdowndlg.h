#pragma once

#include "widgets/kxdialogbase.h"

namespace Ui {
class AutoShutDownDlg;
}

// The last chance to keep the computer running after a run: it counts the seconds down in
// words and as a filling bar, stays above other windows and accepts by itself when the time is
// up. Accepted means "shut down"; any rejection means "keep running".
class AutoShutDownDlg : public kxDialogBase
{
    Q_OBJECT
public:
    // Milliseconds of one counted second.
    static constexpr int kTickMs = 1000;

    explicit AutoShutDownDlg(QWidget* parent = nullptr);
    ~AutoShutDownDlg() override;

    void setSeconds(int n);
    int remainingSeconds() const { return m_nRemaining; }

    // Tests make a counted second shorter for every dialog created afterwards (0: the default).
    static void setTickMsForTest(int ms);

protected slots:
    void onBtnOKClicked();
    void onBtnCancelClicked();

protected:
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateCount();
    void stopTimer();

    Ui::AutoShutDownDlg* m_form;
    int m_nTimerId = 0;
    int m_nRemaining = 0;
    int m_nTickMs = kTickMs;
};
