/*
 * Implements the Blu-ray node. Its data, setData and flags go straight to the container's shared
 * node helpers, and isBDSource marks the node as Blu-ray.
 */
#include "model/tcbditem.h"

TcBDItem::TcBDItem(TcVideoModel* model, QObject* parent) : TcVideoModelItemContainer(model, parent)
{
}

int TcBDItem::type() const
{
    return BDItemType;
}

QVariant TcBDItem::data(const QString& key, int role) const
{
    return nodeData(key, role);
}

bool TcBDItem::setData(const QString& key, const QVariant& value, int role)
{
    return nodeSetData(key, value, role);
}

Qt::ItemFlags TcBDItem::flags(const QString& key) const
{
    return nodeFlags(key);
}

bool TcBDItem::isBDSource() const
{
    return true;
}

int TcBDItem::rowForStreamFile(TcVideoModelItem* row)
{
    // The true flag asks for ascending uriNumberKey order, the same call
    // TcDVDItem::rowForTitleNumber makes.
    return placementRow(row, &uriNumberKey, true);
}
