/*
 * Implements the DVD node, with data, setData and flags deferred to the container's node helpers.
 * Both placement methods call placementRow: one by title number in ascending order, the other by
 * duration with the ascending flag off.
 */
#include "model/tcdvditem.h"

TcDVDItem::TcDVDItem(TcVideoModel* model, QObject* parent)
    : TcVideoModelItemContainer(model, parent)
{
}

int TcDVDItem::type() const
{
    return DVDItemType;
}

QVariant TcDVDItem::data(const QString& key, int role) const
{
    return nodeData(key, role);
}

bool TcDVDItem::setData(const QString& key, const QVariant& value, int role)
{
    return nodeSetData(key, value, role);
}

Qt::ItemFlags TcDVDItem::flags(const QString& key) const
{
    return nodeFlags(key);
}

bool TcDVDItem::isDVDSource() const
{
    return true;
}

int TcDVDItem::rowForTitleNumber(TcVideoModelItem* row)
{
    return placementRow(row, &uriNumberKey, true);
}

int TcDVDItem::rowForTitleDuration(TcVideoModelItem* row)
{
    // With the flag false, the longest title comes first.
    return placementRow(row, &durationKey, false);
}
