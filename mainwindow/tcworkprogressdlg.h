#pragma once

#include "widgets/kxdialogbase.h"

namespace Ui {
class TcWorkProgressDlg;
}

// The progress of work that runs elsewhere: a line of text, a bar and Cancel. Cancel (also
// Escape and the title bar's close button) only records the wish and disables itself; the
// owner stops the work and then closes the box with finish.
class TcWorkProgressDlg : public kxDialogBase
{
    Q_OBJECT
public:
    explicit TcWorkProgressDlg(QWidget* parent = nullptr);
    ~TcWorkProgressDlg() override;

    // 0 shows a busy bar.
    void setMaximum(int maximum);
    void setValue(int value);
    int value() const;
    int maximum() const;
    // Plain text (it often names a file).
    void setText(const QString& text);
    QString text() const;
    bool isCancelRequested() const { return m_cancelRequested; }

    // Lets the box close and closes it.
    void finish();

signals:
    void cancelRequested();

public slots:
    void reject() override;

private:
    Ui::TcWorkProgressDlg* m_form;
    bool m_cancelRequested = false;
    bool m_mayClose = false;
};
