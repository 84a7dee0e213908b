#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class TcProfileModel;

// Draws the rows of the profile lists: the style draws background, selection and the node's
// picture, then the node draws its own texts and marks.
class TcProfileItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TcProfileItemDelegate(QObject* parent = nullptr);

    TcProfileModel* profileModel() const { return m_model; }
    void setProfileModel(TcProfileModel* model) { m_model = model; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QPointer<TcProfileModel> m_model;
};
