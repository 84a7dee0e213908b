/*
 * Paints profile-list rows in two passes. First the application style draws the item background,
 * the selection and the node's picture, with the text cleared. Then the model node found from the
 * row's internal id paints its own texts and marks. Row heights come from the same node.
 */
#include "profiles/tcprofileitemdelegate.h"

#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofilemodelitem.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace {
QModelIndex toSourceIndex(const QModelIndex& index)
{
    // Unwraps any chain of proxy models, so the internal id read afterwards is the profile model's
    // own.
    QModelIndex mapped = index;
    while (auto* proxy = qobject_cast<const QAbstractProxyModel*>(mapped.model()))
        mapped = proxy->mapToSource(mapped);
    return mapped;
}
} // namespace

TcProfileItemDelegate::TcProfileItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void TcProfileItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    if (!m_model)
        return;
    const QModelIndex mapped = toSourceIndex(index);
    const TcProfileModelItem* node =
        mapped.isValid() ? m_model->nodeFromInternalId(mapped.internalId()) : nullptr;
    if (!node)
        return;
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // Clearing the text keeps the style from drawing the display name under the node's own texts.
    item.text.clear();
    const QPixmap picture = node->decoration();
    item.icon = QIcon(picture);
    item.decorationSize = picture.size();
    if (!picture.isNull())
        item.features |= QStyleOptionViewItem::HasDecoration;
    QStyle* style = QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, nullptr);
    // The node gets the caller's option, not the styled copy, together with the source index.
    node->paint(painter, option, mapped);
}

QSize TcProfileItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (!index.isValid() || !m_model)
        return size;
    const QModelIndex mapped = toSourceIndex(index);
    if (const TcProfileModelItem* node =
            mapped.isValid() ? m_model->nodeFromInternalId(mapped.internalId()) : nullptr)
        size.setHeight(node->rowHeight(option, mapped));
    return size;
}
