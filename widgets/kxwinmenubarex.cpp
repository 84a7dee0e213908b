#include "widgets/kxwinmenubarex.h"

#include "ui_kxwinmenubarex.h"

#include <QMenuBar>
#include <QVBoxLayout>

namespace {
void placeInto(QWidget* container, QWidget* widget)
{
    // A container that already holds a widget gets the new one in the same layout.
    auto* layout = qobject_cast<QVBoxLayout*>(container->layout());
    if (!layout) {
        layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    widget->setParent(container);
    layout->addWidget(widget);
    widget->show();
}
} // namespace

kxWinMenuBarEx::kxWinMenuBarEx(QWidget* parent) : QFrame(parent), m_form(new Ui::kxWinMenuBarEx)
{
    m_form->setupUi(this);
}

kxWinMenuBarEx::~kxWinMenuBarEx()
{
    delete m_form;
}

void kxWinMenuBarEx::setMenuWidget(QWidget* widget)
{
    if (!widget)
        return;
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The bar lives in our strip, never in a desktop-wide global menu.
    if (auto* bar = qobject_cast<QMenuBar*>(widget))
        bar->setNativeMenuBar(false);
    placeInto(m_form->menuBarContainer, widget);
}

void kxWinMenuBarEx::setUserWidget(QWidget* widget)
{
    if (!widget)
        return;
    placeInto(m_form->userWndContainer, widget);
}

QWidget* kxWinMenuBarEx::menuBarContainer() const
{
    return m_form->menuBarContainer;
}

QWidget* kxWinMenuBarEx::userWndContainer() const
{
    return m_form->userWndContainer;
}
