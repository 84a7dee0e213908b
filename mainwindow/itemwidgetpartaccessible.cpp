/*
 * Supplies the parts of an accessible interface that are alike for every part a row cell draws
 * itself, leaving name, rect, role and press to the subclass. A QPointer to the cell guards the
 * calls: once the cell is destroyed, the part has no window, parent, text or rect and ignores
 * actions.
 */
#include "mainwindow/itemwidgetpartaccessible.h"

#include <QWindow>

ItemWidgetPartAccessible::ItemWidgetPartAccessible(QWidget* cell) : m_cell(cell) {}

QWindow* ItemWidgetPartAccessible::window() const
{
    return m_cell ? m_cell->window()->windowHandle() : nullptr;
}

QAccessibleInterface* ItemWidgetPartAccessible::parent() const
{
    return m_cell ? QAccessible::queryAccessibleInterface(m_cell.data()) : nullptr;
}

QAccessible::Role ItemWidgetPartAccessible::role() const
{
    return isButton() ? QAccessible::Button : QAccessible::StaticText;
}

QString ItemWidgetPartAccessible::text(QAccessible::Text kind) const
{
    if (!m_cell || (kind != QAccessible::Name && kind != QAccessible::Description))
        return QString();
    return partName();
}

QRect ItemWidgetPartAccessible::rect() const
{
    if (!m_cell)
        return QRect();
    const QRect local = partRect();
    // partRect is in the cell's coordinates; only its top-left corner is mapped to the screen, and
    // the size is kept.
    return QRect(m_cell->mapToGlobal(local.topLeft()), local.size());
}

void* ItemWidgetPartAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Only buttons expose the action interface, so text parts offer no press.
    if (type == QAccessible::ActionInterface && isButton())
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

void ItemWidgetPartAccessible::doAction(const QString& name)
{
    if (m_cell && name == pressAction())
        press();
}
