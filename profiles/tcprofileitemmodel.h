#pragma once

#include <QAbstractListModel>
#include <QPointer>

class TcProfileModel;

// A flat list over the rows of one index of the profile model (the picker's right-hand list).
// Each row shares its internal id with the matching row of the profile model.
class TcProfileItemModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit TcProfileItemModel(QObject* parent = nullptr);

    TcProfileModel* sourceModel() const { return m_source; }
    void setSourceModel(TcProfileModel* model);
    QModelIndex rootIndex() const { return m_rootIndex; }
    void setRootIndex(const QModelIndex& index);

    QModelIndex index(int row, int column = 0,
                      const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    bool sourceRoot(QModelIndex* root) const;
    QModelIndex sourceIndex(int row, int column) const;

    QPointer<TcProfileModel> m_source;
    QModelIndex m_rootIndex;
};
