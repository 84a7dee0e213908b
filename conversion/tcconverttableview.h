#pragma once

#include <QTableView>

// The table of the rows of a conversion run in the progress dialog; its own class so that
// skins can style it apart from other tables.
class TcConvertTableView : public QTableView
{
    Q_OBJECT
public:
    explicit TcConvertTableView(QWidget* parent = nullptr) : QTableView(parent) {}
};
