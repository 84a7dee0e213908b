#pragma once

#include "mainwindow/itemwidgetcontrolcell.h"
#include "widgets/specialskinwidget.h"

#include <QList>
#include <QString>

class CComboBox;

// A row's track choice box (audio or subtitle): the entries, the one shown and whether the box
// takes a choice live here, so that the row can draw the box until it needs a real one.
class ItemWidgetTrackCell : public ItemWidgetControlCell
{
    Q_OBJECT
public:
    ~ItemWidgetTrackCell() override;

    // The box, made now if the row still draws it.
    CComboBox* comboBox();

    int entryCount() const { return int(m_entries.size()); }
    QString entryText(int index) const;
    // The entry's value (a stream selection number, or -1 for "none"), or -1 out of range.
    int entryValue(int index) const;
    // The entry shown, or -1.
    int currentEntry() const { return m_current; }
    bool isBoxEnabled() const { return m_enabled; }

protected:
    struct Entry
    {
        QString text;
        int value = -1;
    };
    // What tells the boxes of a kind apart: the skin's name for them (levelled by row), how
    // many characters they make room for, and the picture beside the shown entry.
    struct Look
    {
        const char* name;
        int minimumContentsLength;
        SpecialSkinWidget::Prop icon;
    };
    explicit ItemWidgetTrackCell(const Look& look);

    // Binds to the item's row level; subclasses bind the rest.
    void bindLevel(TcVideoModelItem* item);
    // The first entry holding the value, or -1.
    static int indexOfValue(const QList<Entry>& entries, int value);
    void setEntries(const QList<Entry>& entries, int current);
    void setBoxEnabled(bool enabled);
    void setCurrentEntry(int index);
    // The user chose an entry in the box.
    virtual void entryChosen(int index) = 0;

    QWidget* createControl(QWidget* parent) override;
    QWidget* styledTemplate() const override;
    void drawControl(QPainter* painter, const QStyleOption& base) const override;
    bool controlEnabled() const override { return m_enabled; }

private:
    CComboBox* madeBox() const;
    // A box of the cell's kind and row level, empty.
    CComboBox* newBox(QWidget* parent) const;
    QString levelledName() const;

    Look m_look;
    int m_nLevel = 1;
    QList<Entry> m_entries;
    int m_current = -1;
    bool m_enabled = true;
};
