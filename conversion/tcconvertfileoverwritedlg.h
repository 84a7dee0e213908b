#pragma once

#include "widgets/kxdialogbase.h"

class QAbstractButton;
namespace Ui {
class TcConvertFileOverwriteDlg;
}

// The question put when an output file exists already. Yes and No (with "Apply to followings"
// ticked: Yes to All and No to All) and Cancel come back as the message box's standard-button
// values; Escape gives 0. The dialog stores nothing.
class TcConvertFileOverwriteDlg : public kxDialogBase
{
    Q_OBJECT
public:
    explicit TcConvertFileOverwriteDlg(QWidget* parent = nullptr);
    ~TcConvertFileOverwriteDlg() override;

    // The question, shown as plain text (it carries a file path).
    void setMessage(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void onBtnYesClicked();
    void onBtnNoClicked();
    void onBtnCancelClicked();
    void onButtonBoxClicked(QAbstractButton* button);

private:
    Ui::TcConvertFileOverwriteDlg* m_form;
};
