/*
 * Runs the shutdown countdown. setSeconds sets the starting count and the bar's range, and the
 * timer started on the first show takes one second off per tick. Each tick rewrites the text and
 * the bar; at zero the timer stops and the dialog accepts itself. The test hook sets a shorter
 * tick for dialogs built after it is called.
 */
#include "conversion/autoshutdowndlg.h"

#include "ui_autoshutdowndlg.h"

#include <QEvent>
#include <QPushButton>
#include <QTimerEvent>

namespace {
// Only the constructor reads this, so a change affects later dialogs and leaves existing ones as
// they are.
int g_tickMsForTest = 0;
}

void AutoShutDownDlg::setTickMsForTest(int ms)
{
    g_tickMsForTest = ms;
}

AutoShutDownDlg::AutoShutDownDlg(QWidget* parent)
    : kxDialogBase(parent), m_form(new Ui::AutoShutDownDlg)
{
    if (g_tickMsForTest > 0)
        m_nTickMs = g_tickMsForTest;
    m_form->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    connect(m_form->btnOK, &QPushButton::clicked, this, &AutoShutDownDlg::onBtnOKClicked);
    connect(m_form->btnCancel, &QPushButton::clicked, this, &AutoShutDownDlg::onBtnCancelClicked);
    createFrame(true, false, nullptr);
}

AutoShutDownDlg::~AutoShutDownDlg()
{
    stopTimer();
    delete m_form;
}

void AutoShutDownDlg::setSeconds(int n)
{
    m_nRemaining = n;
    m_form->progressCounter->setRange(0, n);
    updateCount();
}

void AutoShutDownDlg::updateCount()
{
    m_form->lblShutDownCount->setText(
        tr("System will be shut down in %1 second(s).").arg(m_nRemaining));
    // The bar fills as the count falls. For example, after setSeconds(20) and 5 ticks, 15 seconds
    // remain and the bar shows 20 - 15 = 5.
    m_form->progressCounter->setValue(m_form->progressCounter->maximum() - m_nRemaining);
}

void AutoShutDownDlg::stopTimer()
{
    if (m_nTimerId != 0)
        killTimer(m_nTimerId);
    m_nTimerId = 0;
}

void AutoShutDownDlg::onBtnOKClicked()
{
    accept();
}

void AutoShutDownDlg::onBtnCancelClicked()
{
    reject();
}

void AutoShutDownDlg::showEvent(QShowEvent* event)
{
    kxDialogBase::showEvent(event);
    // Only the first show starts the timer; showing the dialog again keeps the timer that is
    // already running.
    if (m_nTimerId == 0)
        m_nTimerId = startTimer(m_nTickMs);
}

void AutoShutDownDlg::timerEvent(QTimerEvent* event)
{
    // Timers that are not the countdown's own go to the base dialog.
    if (event->timerId() != m_nTimerId || m_nTimerId == 0) {
        kxDialogBase::timerEvent(event);
        return;
    }
    --m_nRemaining;
    updateCount();
    if (m_nRemaining <= 0) {
        // No further tick may count below zero while the dialog closes.
        stopTimer();
        accept();
    }
}

void AutoShutDownDlg::changeEvent(QEvent* event)
{
    kxDialogBase::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    setWindowTitle(tr("Auto Shut Down"));
    // The text goes back to a fixed count of 20 until the next tick or setSeconds writes the real
    // number.
    m_form->lblShutDownCount->setText(tr("System will be shut down in 20 second(s)."));
    m_form->label_3->setText(tr("Counting:"));
    m_form->btnOK->setText(tr("Shut Down Now"));
    m_form->btnCancel->setText(tr("Cancel"));
}
