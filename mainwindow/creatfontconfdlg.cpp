/*
 * Runs the font cache dialog through three states: waiting with an animation, stopping after a
 * cancel request, and finished. While the build runs, reject only raises cancelRequested.
 * onCreatFinished, called once the build has ended, either closes the dialog at once when a cancel
 * was asked, or shows success or failure as checkPlayerFontConfig reports it and enables OK. The
 * two flags keep each step from running twice.
 */
#include "mainwindow/creatfontconfdlg.h"

#include "app/kxsrcmgr.h"
#include "loading/tcplayerfontconfig.h"

#include "ui_creatfontconfdlg.h"

#include <QMovie>
#include <QStyle>

CreatFontConfDlg::CreatFontConfDlg(QWidget* parent)
    : kxDialogBase(parent), m_form(new Ui::CreatFontConfDlg)
{
    m_form->setupUi(this);
    setWindowFlags(windowFlags() & ~(Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                     Qt::WindowMaximizeButtonHint));
    // OK stays disabled until onCreatFinished has shown the result.
    m_form->btnOK->setEnabled(false);
    connect(m_form->btnOK, &QPushButton::clicked, this, &CreatFontConfDlg::accept);
    connect(m_form->btnCancel, &QPushButton::clicked, this, &CreatFontConfDlg::reject);
    createFrame(true, false, nullptr);
}

CreatFontConfDlg::~CreatFontConfDlg()
{
    if (m_pMovie)
        m_pMovie->stop();
    delete m_pMovie;
    delete m_form;
}

QString CreatFontConfDlg::infoText() const
{
    return m_form->lblinfo->text();
}

void CreatFontConfDlg::startAnimation()
{
    // Calling this again replaces the running movie instead of keeping two.
    delete m_pMovie;
    m_pMovie = new QMovie(m_strWinMacGif);
    m_pMovie->setScaledSize(QSize(35, 35));
    m_form->lblicon->setMovie(m_pMovie);
    m_pMovie->start();
}

void CreatFontConfDlg::reject()
{
    if (m_bFinished) {
        // The result has been shown: Escape and a close request end the dialog like OK.
        accept();
        return;
    }
    // A second cancel while stopping does nothing, so cancelRequested is emitted at most once.
    if (m_bCancelRequested)
        return;
    m_bCancelRequested = true;
    m_form->btnCancel->setEnabled(false);
    m_form->lblinfo->setText(tr("Stopping..."));
    emit cancelRequested();
}

void CreatFontConfDlg::onCreatFinished()
{
    if (m_bFinished)
        return;
    m_bFinished = true;
    if (m_pMovie)
        m_pMovie->stop();
    m_form->btnCancel->setEnabled(false);
    m_form->btnCancel->hide();
    if (m_bCancelRequested) {
        // Nothing to report: the user stopped it.
        done(Rejected);
        return;
    }
    // The icon is 32 pixels at scale 1; at a scale of 1.5 it is 48 by 48.
    const int size = int(32 * kxSrcMgr::dpiScale());
    if (checkPlayerFontConfig()) {
        m_form->lblinfo->setText(tr("Set up cache successfully."));
        m_form->lblicon->setPixmap(m_iconOK.pixmap(QSize(size, size), QIcon::Normal, QIcon::Off));
    } else {
        m_form->lblinfo->setText(tr("Failed to set up cache."));
        m_form->lblicon->setPixmap(style()
                                       ->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this)
                                       .pixmap(QSize(size, size)));
    }
    m_form->btnOK->setEnabled(true);
    m_form->btnOK->setFocus(Qt::OtherFocusReason);
}
