/*
 * Provides static helpers that find an item's list view through its model, read its row level
 * clamped to at least 1, and form skin names by level.
 */
#include "mainwindow/itemwidgetcell.h"

#include "mainwindow/tcvideoview.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"

ItemWidgetCell::~ItemWidgetCell() = default;

TcVideoView* ItemWidgetCell::listView(TcVideoModelItem* item)
{
    return item && item->model() ? item->model()->view() : nullptr;
}

int ItemWidgetCell::rowLevel(TcVideoModelItem* item)
{
    TcVideoView* view = listView(item);
    if (!view)
        return 1;
    const int level = view->rowLevel(item->model()->indexFromItem(item));
    return level < 1 ? 1 : level;
}

QString ItemWidgetCell::levelledName(const QString& name, int level)
{
    // For example, level 1 gives "name" and level 2 gives "name_1".
    return level > 1 ? name + QLatin1Char('_') + QString::number(level - 1) : name;
}
