#pragma once

#include "widgets/kxdialogbase.h"

class QLineEdit;
namespace Ui {
class kxInputDialog;
}

// The framework's one-line text prompt: a notice, a line edit and Ok and Cancel. The caller sets
// the title, notice, initial text and maximum length, runs it with exec and reads text() when
// the result is Accepted. The text comes back exactly as typed; validating it is the caller's.
class kxInputDialog : public kxDialogBase
{
    Q_OBJECT
public:
    explicit kxInputDialog(QWidget* parent = nullptr);
    ~kxInputDialog() override;

    QString text() const;
    void setText(const QString& text);
    void setMaxLength(int length);
    void setNotice(const QString& notice);
    QLineEdit* lineEdit() const;

private:
    Ui::kxInputDialog* m_form;
};
