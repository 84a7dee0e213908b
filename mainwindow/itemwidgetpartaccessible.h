#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

// A part a row cell draws itself rather than holding a widget for it, as assistive tools see
// it: a text, or a button they can press. The cell says what the part is called, where it is
// and what pressing it does; this holds the rest of the interface, alike for every such part.
class ItemWidgetPartAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    explicit ItemWidgetPartAccessible(QWidget* cell);

    bool isValid() const override { return !m_cell.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    virtual bool isButton() const = 0;
    // Asked only while the cell lives.
    virtual QString partName() const = 0;
    virtual QRect partRect() const = 0; // in the cell's coordinates
    virtual void press() = 0;

private:
    QPointer<QWidget> m_cell;
};
