/*
 * Implements the CUE sheet node. type reports CUEItemType, and data, setData and flags defer to
 * the container's node helpers, as the DVD and Blu-ray nodes do.
 */
#include "model/tccueitem.h"

TcCUEItem::TcCUEItem(TcVideoModel* model, QObject* parent)
    : TcVideoModelItemContainer(model, parent)
{
}

int TcCUEItem::type() const
{
    return CUEItemType;
}

QVariant TcCUEItem::data(const QString& key, int role) const
{
    return nodeData(key, role);
}

bool TcCUEItem::setData(const QString& key, const QVariant& value, int role)
{
    return nodeSetData(key, value, role);
}

Qt::ItemFlags TcCUEItem::flags(const QString& key) const
{
    return nodeFlags(key);
}
