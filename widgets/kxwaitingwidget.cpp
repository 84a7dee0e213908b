/*
 * Implements the frameless modal busy box. Its animation label fills the dialog behind the form,
 * and m_mayClose gates done, accept and reject, so that only finish() can end the dialog.
 */
#include "widgets/kxwaitingwidget.h"

#include "widgets/kxwaitingbar.h"

#include "ui_kxwaitingwidget.h"

#include <QEvent>
#include <QMovie>
#include <QResizeEvent>

kxWaitingWidget::kxWaitingWidget(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_form(new Ui::kxWaitingWidget)
{
    m_form->setupUi(this);
    // Lowered behind the other form widgets and stretched over the dialog, so the animation serves
    // as the background.
    m_form->labelMovie->lower();
    m_form->labelMovie->setGeometry(rect());
}

kxWaitingWidget::~kxWaitingWidget()
{
    kxDropAnimation(m_form->labelMovie, m_animation);
    delete m_form;
}

void kxWaitingWidget::setWaitingImage(const QString& path)
{
    m_waitingImage = path;
    m_animation = kxReplaceAnimation(m_form->labelMovie, m_animation, path, size());
}

void kxWaitingWidget::finish()
{
    // The flag is set before accept(), because QDialog::accept reaches the overridden done, which
    // would otherwise ignore the call. Nothing clears the flag, so later closes go through as
    // well.
    m_mayClose = true;
    accept();
}

void kxWaitingWidget::done(int result)
{
    if (m_mayClose)
        QDialog::done(result);
}

void kxWaitingWidget::accept()
{
    if (m_mayClose)
        QDialog::accept();
}

void kxWaitingWidget::reject()
{
    if (m_mayClose)
        QDialog::reject();
}

void kxWaitingWidget::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The picture always covers the whole box, also when it is set after a resize.
    m_form->labelMovie->setGeometry(rect());
    kxRescaleAnimation(m_form->labelMovie, m_animation, event->size());
}

void kxWaitingWidget::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_form->retranslateUi(this);
}
