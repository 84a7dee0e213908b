#pragma once

#include <QStyledItemDelegate>

class QProgressBar;
class QStandardItemModel;

// Draws the cells of the progress dialog's table from their value in role 33: the row number,
// the output file name elided in the middle, a progress bar with its percent, and the state.
class ConvertViewItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The table model keeps every cell's value in this role (the first user role plus one).
    static constexpr int ValueRole = Qt::UserRole + 1;
    // The bar's scale: a percent p (above 0) is drawn as p + 3 of 103, so that a started row
    // shows a visible sliver.
    static constexpr int BarMaximum = 103;
    // Room left and right of a cell's text.
    static constexpr int kTextMargin = 4;

    explicit ConvertViewItemDelegate(QObject* parent = nullptr);
    ~ConvertViewItemDelegate() override;

    void setTableModel(QStandardItemModel* model) { m_pTableModel = model; }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The bar's progress for a percent, and the state text of a state code.
    static int barProgress(int percent);
    static QString stateText(int state);

private:
    QStandardItemModel* m_pTableModel = nullptr;
    // The style source of the drawn bars; never shown.
    QProgressBar* m_pProgressBar;
};
