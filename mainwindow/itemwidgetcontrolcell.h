#pragma once

#include "mainwindow/itemwidgetcell.h"
#include "mainwindow/itemwidgetrowframe.h"

#include <QObject>
#include <QPointer>
#include <QRect>

class QLayoutItem;
class QPainter;
class QStyleOption;

// A cell whose control (a check box, a track box) is made only when the row needs it: for the
// row under the pointer, the current row, a press on the control, or an assistive tool. Until
// then the row draws the control itself, through the style, as a hidden styled control shared
// by all rows would look with the row's state: every widget of a row takes the application's
// style sheet, a cost a list of thousands of rows pays per widget.
//
// The row's layout keeps the control's place (`layoutItem`) at the size the styled control
// asks for, and gives it to the control once it is made. A cell in a row lives as a child of
// the row; a cell made on its own lives as a child of its control.
class ItemWidgetControlCell : public QObject, public ItemWidgetCell
{
    Q_OBJECT
public:
    ~ItemWidgetControlCell() override;

    // Null until the control is made.
    QWidget* widget() override { return m_control; }

    // The control's place in the row's layout, made at the first call; the layout it is added
    // to owns it.
    QLayoutItem* layoutItem();
    // Joins the row: the row draws the control until it is made.
    void attachToRow(ItemWidgetRowFrame* row);
    ItemWidgetRowFrame* row() const { return m_row; }

    bool isRealised() const { return !m_control.isNull(); }
    // Makes the control if it is not there yet, in the place the layout gave it, and returns it.
    QWidget* realise();
    // Where the control is, or is drawn, in the row.
    QRect controlRect() const;
    // Draws the control as it would look at its place, with the painter the row paints with.
    void paintDrawn(QPainter* painter) const;

protected:
    // Makes the control with the cell's present state and connects it; parent is the row or
    // null.
    virtual QWidget* createControl(QWidget* parent) = 0;
    // The hidden control of the same class and name, styled by the skin, the row draws with and
    // measures.
    virtual QWidget* styledTemplate() const = 0;
    // Draws the control through the style with the template, in the control's own coordinates.
    // The option holds what any widget's option holds, as the control's would.
    virtual void drawControl(QPainter* painter, const QStyleOption& base) const = 0;
    // Whether the control would take input now.
    virtual bool controlEnabled() const = 0;

    // The cell's state changed: the drawn control is drawn again (a made control follows by
    // itself).
    void redraw();
    // The control asks for another size now (its template's text changed).
    void resized();

    // The control once made, else null.
    QWidget* control() const { return m_control; }

    // Prepares a hidden template: polished, kept out of sight, and measured even though hidden.
    static void prepareTemplate(QWidget* styled);

private:
    class Slot;
    friend class Slot;

    QPointer<QWidget> m_control;
    QPointer<ItemWidgetRowFrame> m_row;
    Slot* m_slot = nullptr; // owned by the layout
    QRect m_drawnRect;      // in the row, while the control is drawn
};
