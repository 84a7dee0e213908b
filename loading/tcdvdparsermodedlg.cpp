/*
 * Builds the question of how a DVD is loaded. The constructor reads the product's mode type once
 * and hides the radio pair that type does not use. setLoadingMode presets a choice, and
 * loadingMode turns the checked button back into a mode number using the same type. The show-again
 * state follows the check box through its clicked signal, and the form's texts follow language
 * changes.
 */
#include "loading/tcdvdparsermodedlg.h"

#include "app/kxproductinfo.h"

#include "ui_tcdvdparsermodedlg.h"

#include <QEvent>

TcDVDParserModeDlg::TcDVDParserModeDlg(QWidget* parent)
    : kxDialogBase(parent), m_form(new Ui::TcDVDParserModeDlg)
{
    m_form->setupUi(this);
    m_form->radNavMode->setChecked(true);
    // A missing or unreadable type is the usual pair.
    m_modeType =
        kxProductInfo::instance()->extendParam(QStringLiteral("DVDLoadingModeType")).toInt();
    if (m_modeType == 0)
        m_modeType = 1;
    if (m_modeType == 1 || m_modeType == 3) {
        m_form->rBtnDeepMode->hide();
        m_form->rBtnFastMode->hide();
    } else if (m_modeType == 2) {
        m_form->radNavMode->hide();
        m_form->radParserMode->hide();
    }
    connect(m_form->chkBoxHide, &QCheckBox::clicked, this,
            &TcDVDParserModeDlg::onChkBoxHideClicked);
    connect(m_form->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_form->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    createFrame(true, false, nullptr);
}

TcDVDParserModeDlg::~TcDVDParserModeDlg()
{
    delete m_form;
}

void TcDVDParserModeDlg::setLoadingMode(int mode)
{
    if (m_modeType == 1 || m_modeType == 3) {
        (mode == 2 ? m_form->radParserMode : m_form->radNavMode)->setChecked(true);
    } else if (m_modeType == 2) {
        (mode == 1 ? m_form->rBtnFastMode : m_form->rBtnDeepMode)->setChecked(true);
    }
}

int TcDVDParserModeDlg::loadingMode() const
{
    // Type 3 shares the navigator button with type 1 but answers 3 for it. So setLoadingMode(3)
    // checks the navigator, and loadingMode then gives 3 back.
    switch (m_modeType) {
    case 1:
        return m_form->radParserMode->isChecked() ? 2 : 1;
    case 2:
        return m_form->rBtnFastMode->isChecked() ? 1 : 3;
    case 3:
        return m_form->radParserMode->isChecked() ? 2 : 3;
    default:
        return 1;
    }
}

void TcDVDParserModeDlg::onChkBoxHideClicked()
{
    m_showAgain = !m_form->chkBoxHide->isChecked();
}

void TcDVDParserModeDlg::changeEvent(QEvent* event)
{
    // The base class sees every change first; only a language change reloads the form's texts.
    kxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_form->retranslateUi(this);
}
