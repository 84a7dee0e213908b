#pragma once

#include <QString>

#include <memory>

class ItemWidgetCell;
class ItemWidgetCellMaker;
class QFrame;
class QWidget;
class TcVideoModelItem;

// Builds the widget that covers a list row from cells, chosen and laid out by the item's type.
// Made on first use and kept until the process ends.
class ItemWidgetRowBuilder
{
public:
    static ItemWidgetRowBuilder* instance();

    // The row widget of the item, or null for item kinds that have none.
    QWidget* createRowWidget(TcVideoModelItem* item);

    // Whether the item's profile index names a profile (not a group) of its list's catalogue.
    static bool hasProfile(TcVideoModelItem* item);

private:
    ItemWidgetRowBuilder();
    ~ItemWidgetRowBuilder();

    QFrame* mediaRow(TcVideoModelItem* item, bool withTracks);
    QFrame* discRow(TcVideoModelItem* item);
    QFrame* chapterListRow(TcVideoModelItem* item);
    QFrame* segmentRowWithoutProfile(TcVideoModelItem* item);

    std::unique_ptr<ItemWidgetCellMaker> m_maker;
};
