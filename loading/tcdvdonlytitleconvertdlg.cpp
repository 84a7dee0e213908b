/*
 * Asks whether a DVD converts only its titles. The answer comes from two check boxes, of which
 * setOnlyTitles checks one, and a third box hides the question in future.
 */
#include "loading/tcdvdonlytitleconvertdlg.h"

#include "ui_tcdvdonlytitleconvertdlg.h"

TcDVDOnlyTitleConvertDlg::TcDVDOnlyTitleConvertDlg(QWidget* parent)
    : kxDialogBase(parent), m_form(new Ui::TcDVDOnlyTitleConvertDlg)
{
    m_form->setupUi(this);
    connect(m_form->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_form->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    createFrame(true, false, nullptr);
}

TcDVDOnlyTitleConvertDlg::~TcDVDOnlyTitleConvertDlg()
{
    delete m_form;
}

void TcDVDOnlyTitleConvertDlg::setOnlyTitles(bool onlyTitles)
{
    (onlyTitles ? m_form->chkonlytitleout : m_form->chknottitleout)->setChecked(true);
}

bool TcDVDOnlyTitleConvertDlg::isOnlyTitles() const
{
    return m_form->chkonlytitleout->isChecked();
}

bool TcDVDOnlyTitleConvertDlg::showAgain() const
{
    // The result is inverted: a checked hide box means the question is not shown again.
    return !m_form->chkBoxHide->isChecked();
}
