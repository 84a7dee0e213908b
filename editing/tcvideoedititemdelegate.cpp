/*
 * Paints the edit dialog's rows: paint fetches the row's item, builds a thumbnail icon through
 * rowIcon, puts the item's name in as the text and draws with the view's style, or the application
 * style when there is no view. sizeHint fixes the row height, and editorEvent turns every event
 * away.
 */
#include "editing/tcvideoedititemdelegate.h"

#include "app/kxsrcmgr.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPixmap>

TcVideoEditItemDelegate::TcVideoEditItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

TcVideoEditItemDelegate::~TcVideoEditItemDelegate() = default;

QImage TcVideoEditItemDelegate::rowIcon(const QImage& thumbnail, const QImage& badge, double scale)
{
    // With a scale of 1.5 the icon is 42 x 31, since int(31.5) is 31.
    const QSize size(int(28 * scale), int(21 * scale));
    QImage icon = thumbnail.isNull()
                      ? QImage(size, QImage::Format_ARGB32)
                      : thumbnail.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                            .convertToFormat(QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so an icon without a thumbnail is filled
    // transparent.
    if (thumbnail.isNull())
        icon.fill(Qt::transparent);
    if (!badge.isNull()) {
        QPainter painter(&icon);
        // QRect(QPoint, QPoint) is inclusive, so the badge is scaled into a 14 x 10 pixel area.
        painter.drawImage(QRect(QPoint(14, 0), QPoint(27, 9)), badge);
    }
    return icon;
}

void TcVideoEditItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    TcVideoModelItem* item = TcVideoModel::itemFromIndex(index);
    QStyle* style = m_view && m_view->style() ? m_view->style() : QApplication::style();
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // Check indicators are cleared even when the model supplies a check state.
    opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    if (item) {
        const int type = item->type();
        const bool badge = type != TcVideoModelItem::TrimItemType &&
                           type != TcVideoModelItem::MergedItemType && item->isInput3D();
        const QImage icon =
            rowIcon(item->thumbnail(), badge ? TcVideoModel::thumbInput3DEditImage() : QImage(),
                    kxSrcMgr::dpiScale());
        opt.icon = QIcon(QPixmap::fromImage(icon));
        opt.decorationSize = icon.size();
        opt.features |= QStyleOptionViewItem::HasDecoration;
        opt.text = item->name();
    }
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
}

QSize TcVideoEditItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The width comes from the base hint; the height is 24 times the screen factor, 30 at 1.25.
    size.setHeight(int(24 * kxSrcMgr::dpiScale()));
    return size;
}

bool TcVideoEditItemDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                                          const QModelIndex&)
{
    // Returning false for every event leaves the model unchanged by clicks or keys on a row.
    return false;
}
