#include "model/tcmediaoutputitemcontainer.h"

#include "model/tccolumnkey.h"

TcMediaOutputItemContainer::TcMediaOutputItemContainer(TcVideoModel* model, QObject* parent)
    : TcVideoModelItemContainer(model, parent)
{
    setName(tr("Outputs"));
}

TcMediaOutputItemContainer::~TcMediaOutputItemContainer() = default;

int TcMediaOutputItemContainer::type() const
{
    return MediaOutputItemContainerType;
}

QVariant TcMediaOutputItemContainer::data(const QString& key, int role) const
{
    if (key != QLatin1String(TcColumnKey::FileName)) {
        return QVariant();
    }
    if (role == Qt::DisplayRole) {
        return name();
    }
    return role == Qt::CheckStateRole ? QVariant(checkState()) : QVariant();
}

bool TcMediaOutputItemContainer::setData(const QString& key, const QVariant& value, int role)
{
    return nodeSetData(key, value, role);
}

Qt::ItemFlags TcMediaOutputItemContainer::flags(const QString& key) const
{
    return nodeFlags(key);
}

bool TcMediaOutputItemContainer::removeChildNotify(TcVideoModelItem* item)
{
    if (indexOfChild(item) < 0 || childCount() <= 1) {
        // The last output is never removed.
        return false;
    }
    if (childCount() == 2 && parentItem()) {
        // The node stops being a row of its own: it leaves its row.
        TcVideoModelItem* row = parentItem();
        const int nodeRow = row->indexOfChild(this);
        beginRemoveChildren(row, nodeRow, nodeRow);
        removeChild(item);
        endRemoveChildren();
        updateCheckStateFromChildren();
        return true;
    }
    return TcVideoModelItemContainer::removeChildNotify(item);
}
