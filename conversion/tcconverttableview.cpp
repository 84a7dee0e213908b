/*
 * Reports the row number of the first selected row after each selection change, once the base
 * table has updated its selection.
 */
#include "conversion/tcconverttableview.h"

#include <QItemSelectionModel>

TcConvertTableView::TcConvertTableView(QWidget* parent) : QTableView(parent) {}

TcConvertTableView::~TcConvertTableView() = default;

void TcConvertTableView::selectionChanged(const QItemSelection& selected,
                                          const QItemSelection& deselected)
{
    QTableView::selectionChanged(selected, deselected);
    // With no selection model or no selected row, no signal is sent.
    const QModelIndexList rows =
        selectionModel() ? selectionModel()->selectedRows(0) : QModelIndexList();
    if (!rows.isEmpty())
        emit selectedItemsChanged(rows.first().row());
}
