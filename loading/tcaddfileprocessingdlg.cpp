/*
 * Keeps the add-files progress dialog current. The owner switches between the scanning and
 * progress pages, sets the bar's range once and then its value for each file, and fills in the
 * file and result lines. The Cancel button, Escape (through reject) and the window's close all
 * lead to cancelRequested. That method only records the wish and emits userCancelProcess, so the
 * dialog stays up until its owner closes it.
 */
#include "loading/tcaddfileprocessingdlg.h"

#include "app/kxsrcmgr.h"

#include "ui_tcaddfileprocessingdlg.h"

#include <QCloseEvent>
#include <QFontMetrics>

#include <cmath>

TcAddFileProcessingDlg::TcAddFileProcessingDlg(QWidget* parent)
    : kxDialogBase(parent), m_form(new Ui::TcAddFileProcessingDlg)
{
    m_form->setupUi(this);
    // File names are shown as they are, never read as markup.
    m_form->lblProcessFilePath->setTextFormat(Qt::PlainText);
    m_form->lblProcessResult->setTextFormat(Qt::PlainText);
    const double scale = kxSrcMgr::dpiScale();
    setMinimumSize(int(std::lround(418 * scale)), int(std::lround(137 * scale)));
    setWindowFlags(windowFlags() & ~(Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                     Qt::WindowMaximizeButtonHint));
    connect(m_form->btnCancel, &QPushButton::clicked, this,
            &TcAddFileProcessingDlg::onBtnCancelClicked);
    m_form->progressBar->hide();
    createFrame(true, false, nullptr);
}

TcAddFileProcessingDlg::~TcAddFileProcessingDlg()
{
    delete m_form;
}

void TcAddFileProcessingDlg::setScanning(bool scanning)
{
    m_form->stackedWidget->setCurrentIndex(scanning ? 1 : 0);
}

void TcAddFileProcessingDlg::setProgressMaximum(int maximum)
{
    m_form->loadProgress->setMaximum(maximum);
    // The step is 4 % of the maximum in whole numbers: 50 files give 50 * 4 / 100 = 2. Below 34
    // the step is 0, so no floor applies.
    m_minimumStep = maximum >= 34 ? maximum * 4 / 100 : 0;
}

void TcAddFileProcessingDlg::setProgressValue(int value)
{
    // A value of 0 is kept, so the bar can still go back to empty. With a maximum of 50, a value
    // of 1 is shown as 2.
    if (value != 0 && value < m_minimumStep)
        value = m_minimumStep;
    m_form->loadProgress->setValue(value);
}

void TcAddFileProcessingDlg::setResultText(const QString& text)
{
    m_form->lblProcessResult->setText(tr("Result:%1").arg(text));
}

void TcAddFileProcessingDlg::setProcessingFilePath(QString strFilePath)
{
    QLabel* label = m_form->lblProcessFilePath;
    const QString text = tr("Processing:%1").arg(strFilePath);
    // The text is elided to the label's width at this moment, so a later resize keeps the
    // shortened text until the next path arrives.
    label->setText(QFontMetrics(label->font()).elidedText(text, Qt::ElideRight, label->width()));
}

void TcAddFileProcessingDlg::cancelRequested()
{
    m_userCanceled = true;
    emit userCancelProcess();
}

void TcAddFileProcessingDlg::onBtnCancelClicked()
{
    cancelRequested();
}

void TcAddFileProcessingDlg::reject()
{
    cancelRequested();
}

void TcAddFileProcessingDlg::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open; the close button becomes one more way to ask for a
    // cancel.
    event->ignore();
    cancelRequested();
}

void TcAddFileProcessingDlg::changeEvent(QEvent* event)
{
    kxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_form->retranslateUi(this);
}
