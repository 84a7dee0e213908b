#pragma once

#include "widgets/kxdialogbase.h"

namespace Ui {
class ATISupportNotifyDlg;
}

// The start-up notice for a graphics card that could speed up the converter with AMD APP while
// its driver is missing: it points to the product's AMD page and can be turned off for later
// starts. Only OK records the "do not show again" box; any other way out records nothing.
class ATISupportNotifyDlg : public kxDialogBase
{
    Q_OBJECT
public:
    explicit ATISupportNotifyDlg(QWidget* parent = nullptr);
    ~ATISupportNotifyDlg() override;

    // Whether start-up shows the notice: the product shows the AMD controls, the user has not
    // turned it off, the card supports AMD APP and the driver is not ready (asked in this
    // order, stopping at the first that fails).
    static bool isWanted();
    // The start-up step: when wanted, runs the notice over the frame window with the product's
    // title. Returns whether it was shown.
    static bool showAtStartUp(QWidget* frame);

public slots:
    void accept() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void fillLink();

    Ui::ATISupportNotifyDlg* m_form;
};
