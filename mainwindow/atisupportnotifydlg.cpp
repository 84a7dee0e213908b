/*
 * Builds the start-up notice from its designer form and puts the product's configured address into
 * the link label. The check box is shown as the inverse of the saved show-at-start-up setting.
 * accept writes the box back before closing. showAtStartUp runs the dialog modally, and only when
 * isWanted allows it.
 */
#include "mainwindow/atisupportnotifydlg.h"

#include "app/kxproductinfo.h"
#include "mainwindow/tcpreferences.h"
#include "ui_atisupportnotifydlg.h"

#include <QEvent>

ATISupportNotifyDlg::ATISupportNotifyDlg(QWidget* parent)
    : kxDialogBase(parent, Qt::WindowFlags()), m_form(new Ui::ATISupportNotifyDlg)
{
    m_form->setupUi(this);
    fillLink();
    // A checked box means the notice is hidden at later starts, the opposite of the stored flag.
    m_form->chkHideThisMsg->setChecked(!atiSupportShowAtStartUp());
    createFrame(true, false, nullptr);
}

ATISupportNotifyDlg::~ATISupportNotifyDlg()
{
    delete m_form;
}

void ATISupportNotifyDlg::fillLink()
{
    // The address comes from the product's files: it never becomes markup.
    const QString address =
        kxProductInfo::instance()->extendParam(QStringLiteral("aboutATIUrl")).toHtmlEscaped();
    // The escaped address serves as both the link target and its visible text.
    m_form->labelATISupport->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(address, address));
}

void ATISupportNotifyDlg::accept()
{
    setAtiSupportShowAtStartUp(!m_form->chkHideThisMsg->isChecked());
    kxDialogBase::accept();
}

void ATISupportNotifyDlg::changeEvent(QEvent* event)
{
    kxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_form->retranslateUi(this);
        // The link is filled again so that it survives the form's retranslated texts.
        fillLink();
    }
}

bool ATISupportNotifyDlg::isWanted()
{
    return kxProductInfo::instance()->extendParam(QStringLiteral("showATIControls")).toInt() == 1 &&
           atiSupportShowAtStartUp() && isAtiAppCardSupported() && !isAtiAppReady();
}

bool ATISupportNotifyDlg::showAtStartUp(QWidget* frame)
{
    if (!isWanted())
        return false;
    // A modal dialog on the stack: exec blocks until it closes, and the dialog is destroyed on
    // return.
    ATISupportNotifyDlg notice(frame);
    notice.setWindowTitle(kxProductInfo::instance()->productTitle());
    notice.exec();
    return true;
}
