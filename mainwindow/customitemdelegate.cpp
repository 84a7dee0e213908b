/*
 * Gives each conversion list row a design height scaled by the screen's DPI factor and chosen by
 * the row's level in the view; paint draws nothing. Without a model item a row is 100 pixels high;
 * without a view it counts as an unexpanded level 1 row.
 */
#include "mainwindow/customitemdelegate.h"

#include "app/kxsrcmgr.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"

#include <cmath>

CustomItemDelegate::CustomItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

CustomItemDelegate::~CustomItemDelegate() = default;

void CustomItemDelegate::paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const {}

QSize CustomItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const int width = option.rect.width();
    TcVideoModelItem* item = TcVideoModel::itemFromIndex(index);
    if (!item)
        return QSize(width, 100);
    const double f = kxSrcMgr::dpiScale();
    auto scaled = [f](int pixels) { return int(std::trunc(pixels * f)); };
    TcVideoView* view = item->model() ? item->model()->view() : nullptr;
    const int level = view ? view->rowLevel(index) : 1;
    const bool expanded = view && view->isRowExpanded(index);
    int height = 100;
    switch (level) {
    case 1:
        // A top-level row whose children are shown below it is shorter: 104 against 114 design
        // pixels.
        height = item->childCount() > 0 && expanded ? scaled(104) : scaled(114);
        break;
    case 2:
        height = scaled(104);
        break;
    case 3:
        height = scaled(47);
        break;
    case 4:
        height = scaled(95);
        break;
    // Levels past 4 keep 100 pixels, unscaled.
    default:
        break;
    }
    // The last row of a group carries a strip for the group's bottom picture.
    if (level != 1 && view && view->isLastOfGroup(index))
        height = int(std::trunc(10 * f + height));
    return QSize(width, height);
}
