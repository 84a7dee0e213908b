/*
 * Wraps a generated form. Each accessor reads or writes the line edit or notice label directly.
 * The frame is attached only after setupUi has built the client frame it needs.
 */
#include "widgets/kxinputdialog.h"

#include "ui_kxinputdialog.h"

kxInputDialog::kxInputDialog(QWidget* parent)
    : kxDialogBase(parent, Qt::WindowFlags()), m_form(new Ui::kxInputDialog)
{
    m_form->setupUi(this);
    createFrame(true, false, nullptr);
}

kxInputDialog::~kxInputDialog()
{
    delete m_form;
}

QString kxInputDialog::text() const
{
    return m_form->editValue->text();
}

void kxInputDialog::setText(const QString& text)
{
    m_form->editValue->setText(text);
}

void kxInputDialog::setMaxLength(int length)
{
    m_form->editValue->setMaxLength(length);
}

void kxInputDialog::setNotice(const QString& notice)
{
    m_form->lblNotice->setText(notice);
}

QLineEdit* kxInputDialog::lineEdit() const
{
    return m_form->editValue;
}
