/*
 * Runs the progress dialog for work done elsewhere. The generated form holds the label, the bar
 * and the button box, and the box's rejected signal is routed to reject. Values are clamped to the
 * bar's range, so setMaximum should come before setValue. Two flags decide how the box closes:
 * reject emits cancelRequested once, and only after finish does reject close the box.
 */
#include "mainwindow/tcworkprogressdlg.h"

#include "ui_tcworkprogressdlg.h"

#include <QPushButton>

TcWorkProgressDlg::TcWorkProgressDlg(QWidget* parent)
    : kxDialogBase(parent), m_form(new Ui::TcWorkProgressDlg)
{
    m_form->setupUi(this);
    connect(m_form->buttonBox, &QDialogButtonBox::rejected, this, &TcWorkProgressDlg::reject);
    createFrame(true, false, nullptr);
}

TcWorkProgressDlg::~TcWorkProgressDlg()
{
    delete m_form;
}

void TcWorkProgressDlg::setMaximum(int maximum)
{
    // A negative maximum becomes 0, which gives the busy bar. The range always starts at 0.
    m_form->progressBar->setRange(0, qMax(0, maximum));
}

void TcWorkProgressDlg::setValue(int value)
{
    // Clamped to 0..maximum. With a maximum of 100, setValue(150) shows 100 and setValue(-5) shows
    // 0. Under a busy bar every value becomes 0.
    m_form->progressBar->setValue(qBound(0, value, m_form->progressBar->maximum()));
}

int TcWorkProgressDlg::value() const
{
    return m_form->progressBar->value();
}

int TcWorkProgressDlg::maximum() const
{
    return m_form->progressBar->maximum();
}

void TcWorkProgressDlg::setText(const QString& text)
{
    m_form->labelText->setText(text);
}

QString TcWorkProgressDlg::text() const
{
    return m_form->labelText->text();
}

void TcWorkProgressDlg::finish()
{
    // Once this is set, a later reject closes the box instead of being taken as a request to
    // cancel.
    m_mayClose = true;
    done(Accepted);
}

void TcWorkProgressDlg::reject()
{
    if (m_mayClose) {
        kxDialogBase::reject();
        return;
    }
    // The work is not ours to end here: the owner is told and closes the box when it has
    // stopped.
    if (m_cancelRequested)
        return;
    // Only the first request disables Cancel and signals. Later Escape presses or close clicks
    // return above.
    m_cancelRequested = true;
    if (QPushButton* cancel = m_form->buttonBox->button(QDialogButtonBox::Cancel))
        cancel->setEnabled(false);
    emit cancelRequested();
}
