/*
 * Presents the child rows of one profile-model index as a flat list. Every change in the source
 * becomes a reset here, and the root is looked up again by its group id on each call. Rows are
 * forwarded to the source by row and column, so this list stores no rows of its own.
 */
#include "profiles/tcprofileitemmodel.h"

#include "profiles/tcprofilemodel.h"

TcProfileItemModel::TcProfileItemModel(QObject* parent) : QAbstractListModel(parent) {}

void TcProfileItemModel::setSourceModel(TcProfileModel* model)
{
    // Setting the same model again does nothing; setting null leaves an empty list.
    if (m_source == model)
        return;
    beginResetModel();
    // Drops every connection from the old source to this list, leaving the old source's other
    // receivers alone.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = model;
    if (m_source) {
        // The list follows every change of the source as a reset: its rows are the source's
        // rows under the root index, and the source resets on every recent pick anyway.
        const auto begin = [this]() { beginResetModel(); };
        const auto end = [this]() { endResetModel(); };
        connect(m_source, &QAbstractItemModel::modelAboutToBeReset, this, begin);
        connect(m_source, &QAbstractItemModel::modelReset, this, end);
        connect(m_source, &QAbstractItemModel::rowsAboutToBeInserted, this, begin);
        connect(m_source, &QAbstractItemModel::rowsInserted, this, end);
        connect(m_source, &QAbstractItemModel::rowsAboutToBeRemoved, this, begin);
        connect(m_source, &QAbstractItemModel::rowsRemoved, this, end);
        // The stored root is cleared as well, so a later source starts at its top level.
        connect(m_source, &QObject::destroyed, this, [this]() {
            beginResetModel();
            m_rootIndex = QModelIndex();
            endResetModel();
        });
    }
    endResetModel();
}

void TcProfileItemModel::setRootIndex(const QModelIndex& index)
{
    beginResetModel();
    m_rootIndex = index;
    endResetModel();
}

bool TcProfileItemModel::sourceRoot(QModelIndex* root) const
{
    *root = QModelIndex();
    if (!m_source)
        return false;
    // Without a root, the rows are the source's top-level groups.
    if (!m_rootIndex.isValid())
        return true;
    // The root is found again from its internal id: the stored index may date from before a
    // reset of the source.
    *root = m_source->indexOfGroup(m_source->groupFromIndex(m_rootIndex));
    // A root that is not a top-level group, such as a profile row, gives an invalid index and
    // therefore no rows.
    return root->isValid();
}

QModelIndex TcProfileItemModel::sourceIndex(int row, int column) const
{
    QModelIndex root;
    return sourceRoot(&root) ? m_source->index(row, column, root) : QModelIndex();
}

QModelIndex TcProfileItemModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!m_source || parent.isValid())
        return QModelIndex();
    const QModelIndex source = sourceIndex(row, column);
    // The row keeps the source row's internal id, so the delegate and the model's lookups resolve
    // it to the same node.
    return source.isValid() ? createIndex(row, column, source.internalId()) : QModelIndex();
}

int TcProfileItemModel::rowCount(const QModelIndex& parent) const
{
    QModelIndex root;
    // A valid parent has no rows, which keeps the list flat.
    if (parent.isValid() || !sourceRoot(&root))
        return 0;
    return m_source->rowCount(root);
}

int TcProfileItemModel::columnCount(const QModelIndex& parent) const
{
    QModelIndex root;
    if (parent.isValid() || !sourceRoot(&root))
        return 0;
    return m_source->columnCount(root);
}

QVariant TcProfileItemModel::data(const QModelIndex& index, int role) const
{
    if (!m_source || !index.isValid())
        return QVariant();
    // The source row is found by position under the root, not from this index's internal id.
    return m_source->data(sourceIndex(index.row(), index.column()), role);
}
