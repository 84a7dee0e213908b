#include "loading/tcadddvdprocessingdlg.h"

#include "app/kxsrcmgr.h"

#include "ui_tcadddvdprocessingdlg.h"
#include "widgets/kxwaitingbar.h"

#include <QCloseEvent>
#include <QMovie>

#include <cmath>

TcAddDVDProcessingDlg::TcAddDVDProcessingDlg(QWidget* parent)
    : kxDialogBase(parent), m_form(new Ui::TcAddDVDProcessingDlg)
{
    m_form->setupUi(this);
    // Disc and title names come from the disc: shown as they are, never read as markup.
    m_form->labelInfo->setTextFormat(Qt::PlainText);
    const double scale = kxSrcMgr::dpiScale();
    setMinimumSize(int(std::lround(432 * scale)), int(std::lround(205 * scale)));
    connect(m_form->btnCancel, &QPushButton::clicked, this,
            &TcAddDVDProcessingDlg::onBtnCancelClicked);
    m_form->labelIcon->hide();
    m_form->progressBar->hide();
    createFrame(true, false, nullptr);
}

TcAddDVDProcessingDlg::~TcAddDVDProcessingDlg()
{
    kxDropAnimation(m_form->labelIcon, m_animation);
    m_animation = nullptr;
    delete m_form;
}

void TcAddDVDProcessingDlg::setAddDVDProcessingInfo(QString strInfo)
{
    m_form->labelInfo->setText(strInfo);
}

void TcAddDVDProcessingDlg::setUserCanceled(bool bUserCanceled)
{
    m_userCanceled = bUserCanceled;
    if (bUserCanceled)
        emit userCanceled();
}

void TcAddDVDProcessingDlg::setBDMode()
{
    // The animation's file comes from the skin's sheet, which applies on polishing.
    ensurePolished();
    m_form->progressBar->hide();
    m_form->lblScan->hide();
    m_form->labelIcon->show();
    // An animation that cannot be read leaves the label without a picture.
    m_animation = kxReplaceAnimation(m_form->labelIcon, m_animation, m_winMacGif, QSize(77, 71));
}

void TcAddDVDProcessingDlg::cancelRequested()
{
    m_userCanceled = true;
    emit userCanceled();
}

void TcAddDVDProcessingDlg::onBtnCancelClicked()
{
    cancelRequested();
}

void TcAddDVDProcessingDlg::reject()
{
    cancelRequested();
}

void TcAddDVDProcessingDlg::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (!m_userCanceled)
        cancelRequested();
}

void TcAddDVDProcessingDlg::changeEvent(QEvent* event)
{
    kxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_form->retranslateUi(this);
        // The loader's next report fills the information again. The two picture labels lose
        // their text only: clearing a label would also take its busy animation away.
        m_form->labelInfo->clear();
        m_form->labelIcon->setText(QString());
        m_form->lblScan->setText(QString());
        if (m_animation)
            m_form->labelIcon->setMovie(m_animation);
        if (m_form->lblScan->animation())
            m_form->lblScan->setMovie(m_form->lblScan->animation());
    }
}
