/*
 * Wraps the form's one label: setText and text pass straight through to it, and label() hands out
 * the label itself.
 */
#include "widgets/frmurllable.h"

#include "ui_frmurllable.h"

frmUrlLable::frmUrlLable(QWidget* parent) : QFrame(parent), m_form(new Ui::frmUrlLable)
{
    m_form->setupUi(this);
}

frmUrlLable::~frmUrlLable()
{
    // The frame owns the generated form object and frees it here.
    delete m_form;
}

void frmUrlLable::setText(const QString& text)
{
    m_form->lblMoreDeals->setText(text);
}

QString frmUrlLable::text() const
{
    return m_form->lblMoreDeals->text();
}

QLabel* frmUrlLable::label() const
{
    return m_form->lblMoreDeals;
}
