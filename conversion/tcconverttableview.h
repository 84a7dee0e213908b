#pragma once

#include <QTableView>

// The table of the rows of a conversion run in the progress dialog (its own class, so that skins
// can style it apart from other tables); it reports the row of the selection after every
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
