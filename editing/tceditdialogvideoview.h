#pragma once

#include <QTreeView>

class TcVideoModel;

// The edit dialog's list of rows: a tree over the conversion list that only ever holds a
// TcVideoModel.
class TcEditDialogVideoView : public QTreeView
{
    Q_OBJECT
public:
    explicit TcEditDialogVideoView(QWidget* parent = nullptr);
    ~TcEditDialogVideoView() override;

    // Takes only a TcVideoModel other than the one it holds; anything else is ignored.
    void setModel(QAbstractItemModel* model) override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
