#pragma once

#include "widgets/kxdialogbase.h"

namespace Ui {
class TcDVDOnlyTitleConvertDlg;
}

// Asks, when a run is prepared and all chapters of a DVD title are checked, whether the title is
// converted as one file or chapter by chapter. Nothing is chosen until setOnlyTitles presets the
// answer; the caller stores the answer and the show-again box.
class TcDVDOnlyTitleConvertDlg : public kxDialogBase
{
    Q_OBJECT
public:
    explicit TcDVDOnlyTitleConvertDlg(QWidget* parent = nullptr);
    ~TcDVDOnlyTitleConvertDlg() override;

    void setOnlyTitles(bool onlyTitles);
    bool isOnlyTitles() const;
    // False when "Do not show this message again" is ticked.
    bool showAgain() const;

private:
    Ui::TcDVDOnlyTitleConvertDlg* m_form;
};
