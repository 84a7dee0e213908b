#pragma once

#include "widgets/kxdialogbase.h"

namespace Ui {
class TcDVDParserModeDlg;
}

// Asks, before a DVD is loaded, in which mode the DVD structure reader shall read it. Which pair
// of modes is offered is the product parameter "DVDLoadingModeType": 1 (also missing or 0)
// navigator 1 or parser 2, 2 fast 1 or deep 3, 3 navigator 3 or parser 2; any other type shows
// all four choices and always answers 1. The caller stores the answer and the show-again box.
class TcDVDParserModeDlg : public kxDialogBase
{
    Q_OBJECT
public:
    explicit TcDVDParserModeDlg(QWidget* parent = nullptr);
    ~TcDVDParserModeDlg() override;

    int modeType() const { return m_modeType; }
    // Checks the choice that gives the mode (the navigator, or deep, for one it cannot give).
    void setLoadingMode(int mode);
    int loadingMode() const;
    // False once "Do not show this message again" is ticked.
    bool showAgain() const { return m_showAgain; }

protected:
    void changeEvent(QEvent* event) override;

protected slots:
    void onChkBoxHideClicked();

private:
    Ui::TcDVDParserModeDlg* m_form;
    bool m_showAgain = true;
    int m_modeType = 1;
};
