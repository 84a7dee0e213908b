#pragma once

#include <QTableView>

// The table of the conversion progress dialog: it reports the row of the selection after every
// selection change.
class TcConvertTableView : public QTableView
{
    Q_OBJECT
public:
    explicit TcConvertTableView(QWidget* parent = nullptr);
    ~TcConvertTableView() override;

signals:
    // The first selected row; nothing is reported while no row is selected, because the
    // dialog shows the details of an existing row.
    void selectedItemsChanged(int row);

protected:
    void selectionChanged(const QItemSelection& selected,
                          const QItemSelection& deselected) override;
};
