#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

// Paints the edit dialog's rows: a small thumbnail (with the 3D badge for a 3D source that is
// neither a merged nor a trim row) and the row's name, without check boxes; nothing is
// editable here.
class TcVideoEditItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TcVideoEditItemDelegate(QObject* parent = nullptr);
    ~TcVideoEditItemDelegate() override;

    void setView(QAbstractItemView* view) { m_view = view; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The row's icon: the thumbnail scaled to 28 x 21 (times the screen factor), with the
    // badge picture drawn into (14, 0)-(27, 9) when one is given.
    static QImage rowIcon(const QImage& thumbnail, const QImage& badge, double scale);

private:
    QAbstractItemView* m_view = nullptr;
};
