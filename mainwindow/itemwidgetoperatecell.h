#pragma once

#include "mainwindow/itemwidgetcell.h"

#include <QFrame>

class QToolButton;

// The row's buttons: remove, move up and move down. The list view decides whether a request
// is carried out.
class ItemWidgetOperateCell : public QFrame, public ItemWidgetCell
{
    Q_OBJECT
public:
    explicit ItemWidgetOperateCell(QWidget* parent = nullptr);
    ~ItemWidgetOperateCell() override;

    QString cellTypeName() const override;
    void createWidget(TcVideoModelItem* item) override;
    QWidget* widget() override { return this; }

    QToolButton* removeButton() const { return m_pRemove; }
    QToolButton* upButton() const { return m_pUp; }
    QToolButton* downButton() const { return m_pDown; }

public slots:
    void onProperty();
    void onRemove();
    void onUp();
    void onDown();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QModelIndex rowIndex() const;

    QToolButton* m_pRemove = nullptr;
    QToolButton* m_pUp = nullptr;
    QToolButton* m_pDown = nullptr;
};
