#pragma once

#include "widgets/kxdialogbase.h"

class QIcon;
class QLabel;
class QPushButton;

// The help shown when a readable Blu-ray gave nothing to load: three possible causes, "Contact Us"
// (accept: the caller opens the support page) and "Cancel". The form is built in code.
class vrellMessageBox : public kxDialogBase
{
    Q_OBJECT
public:
    explicit vrellMessageBox(QWidget* parent = nullptr);
    ~vrellMessageBox() override;

    void setIcon(const QIcon& icon);

    // Runs the dialog over parent with the product's title and the information icon; an accepted
    // dialog opens the support address when it is an http or https one. Answers the result.
    static int showHelp(QWidget* parent);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Form;
    void retranslate();

    Form* m_pForm = nullptr;
};
