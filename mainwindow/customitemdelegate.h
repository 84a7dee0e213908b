#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class TcVideoView;

// The row delegate of the conversion list. It paints nothing (row widgets cover the rows and
// the view draws their backgrounds) and gives each row its height by level, expanded state and
// end of group.
class CustomItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit CustomItemDelegate(QObject* parent = nullptr);
    ~CustomItemDelegate() override;

    void setView(TcVideoView* view) { m_pView = view; }
    TcVideoView* view() const { return m_pView; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Announces that the row's height may have changed (the view lays its rows out again).
    void notifySizeHintChanged(const QModelIndex& index) { emit sizeHintChanged(index); }

private:
    QPointer<TcVideoView> m_pView;
};
