#pragma once

#include "mainwindow/itemwidgetcell.h"

#include <QModelIndex>
#include <QObject>
#include <QVariant>

class TcProfileBox;
class TcProfileItem;

// The row's own profile box: a profile picked here applies to this row only.
class ItemWidgetProfileCell : public QObject, public ItemWidgetCell
{
    Q_OBJECT
public:
    ItemWidgetProfileCell();
    ~ItemWidgetProfileCell() override;

    QString cellTypeName() const override;
    void createWidget(TcVideoModelItem* item) override;
    QWidget* widget() override;

    TcProfileBox* profileBox() const { return m_pBox; }
    // The profile the item's profile index names in its list's catalogue; null for none or a
    // group.
    static TcProfileItem* profileOf(TcVideoModelItem* item);

signals:
    void videoItemDataChanged(const char* key, int role, QVariant value);

public slots:
    void onVideoItemDataChanged(const char* key, int role, const QVariant& value);
    void onProfileItemChanged(const QModelIndex& index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateToolTip();

    TcProfileBox* m_pBox = nullptr;
};
