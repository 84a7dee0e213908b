#pragma once

#include "model/tcvideomodelitem.h"

#include <QPointer>
#include <QString>

class QWidget;
class TcVideoModel;
class TcVideoView;

// One cell of a list row: a small widget showing or changing one aspect of a model item. The
// row builder makes cells by type name, binds each to its item and places its widget in the
// row. Widget cells are their own widget; the others own a control and live as its child.
class ItemWidgetCell
{
public:
    virtual ~ItemWidgetCell();

    virtual QString cellTypeName() const = 0;
    // Binds the cell to the item: fills the widget, follows the item's changes and, for
    // controls that take input, lets the list view see their mouse and wheel events.
    virtual void createWidget(TcVideoModelItem* item) = 0;
    virtual QWidget* widget() = 0;
    // Whether the row frame should pass its events to this cell's widget first.
    virtual bool handlesRowEvents() const { return false; }

    TcVideoModelItem* item() const { return m_pItem; }

    // The level of the item's row in its list view (1 for a top-level row); 1 when the item is
    // not shown by a view.
    static int rowLevel(TcVideoModelItem* item);
    // The skin addresses cells of rows below the top level as "<name>_<level - 1>".
    static QString levelledName(const QString& name, int level);
    // The list view showing the item, or null.
    static TcVideoView* listView(TcVideoModelItem* item);

protected:
    // The item is guarded: a row widget is deleted only after its row has left the list.
    QPointer<TcVideoModelItem> m_pItem;
};
