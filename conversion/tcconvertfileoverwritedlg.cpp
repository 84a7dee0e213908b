/*
 * Asks whether an existing output file may be replaced. The button box's clicks are mapped to
 * standard buttons and routed to one slot per answer. Each slot ends the dialog with a message-box
 * value, giving Yes and No their to-all forms when the apply box is ticked.
 */
#include "conversion/tcconvertfileoverwritedlg.h"

#include "app/kxsettings.h"

#include "ui_tcconvertfileoverwritedlg.h"

#include <QEvent>
#include <QMessageBox>
#include <QPushButton>

TcConvertFileOverwriteDlg::TcConvertFileOverwriteDlg(QWidget* parent)
    : kxDialogBase(parent), m_form(new Ui::TcConvertFileOverwriteDlg)
{
    m_form->setupUi(this);
    // The question must be answered: the title bar offers no close button.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    // The "apply to followings" box is shown unless this setting turns it off; when the key is
    // missing it is shown.
    const bool showApply =
        kxSettings::instance()
            ->value(QStringLiteral("Edit/OverwriteDlgShowApplyToFollowing"), true)
            .toBool();
    m_form->chkApplyToFollowing->setVisible(showApply);
    connect(m_form->buttonBox, &QDialogButtonBox::clicked, this,
            &TcConvertFileOverwriteDlg::onButtonBoxClicked);
    // Yes is the default button, so pressing Enter answers Yes.
    if (QPushButton* yes = m_form->buttonBox->button(QDialogButtonBox::Yes))
        yes->setDefault(true);
    createFrame(true, false, nullptr);
}

TcConvertFileOverwriteDlg::~TcConvertFileOverwriteDlg()
{
    delete m_form;
}

void TcConvertFileOverwriteDlg::setMessage(const QString& text)
{
    m_form->labelMessage->setText(text);
}

void TcConvertFileOverwriteDlg::onBtnYesClicked()
{
    done(m_form->chkApplyToFollowing->isChecked() ? QMessageBox::YesToAll : QMessageBox::Yes);
}

void TcConvertFileOverwriteDlg::onBtnNoClicked()
{
    done(m_form->chkApplyToFollowing->isChecked() ? QMessageBox::NoToAll : QMessageBox::No);
}

void TcConvertFileOverwriteDlg::onBtnCancelClicked()
{
    done(QMessageBox::Cancel);
}

void TcConvertFileOverwriteDlg::onButtonBoxClicked(QAbstractButton* button)
{
    // Buttons that are not standard ones map to NoButton and fall to the default case, which
    // leaves the dialog open.
    switch (m_form->buttonBox->standardButton(button)) {
    case QDialogButtonBox::Yes:
        onBtnYesClicked();
        break;
    case QDialogButtonBox::No:
        onBtnNoClicked();
        break;
    case QDialogButtonBox::Cancel:
        onBtnCancelClicked();
        break;
    default:
        break;
    }
}

void TcConvertFileOverwriteDlg::changeEvent(QEvent* event)
{
    // The base class handles every change first; only a language change sets the title and check
    // box text again in the new language.
    kxDialogBase::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    setWindowTitle(tr("Confirm File Replace"));
    m_form->chkApplyToFollowing->setText(tr("Apply to followings"));
}
