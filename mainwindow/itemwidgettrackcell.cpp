#include "mainwindow/itemwidgettrackcell.h"

#include "mainwindow/ccombobox.h"
#include "mainwindow/tcvideoview.h"

#include <map>

ItemWidgetTrackCell::ItemWidgetTrackCell(const Look& look) : m_look(look) {}

ItemWidgetTrackCell::~ItemWidgetTrackCell() = default;

QString ItemWidgetTrackCell::levelledName() const
{
    return ItemWidgetCell::levelledName(QLatin1String(m_look.name), m_nLevel);
}

CComboBox* ItemWidgetTrackCell::madeBox() const
{
    return static_cast<CComboBox*>(control());
}

CComboBox* ItemWidgetTrackCell::comboBox()
{
    return static_cast<CComboBox*>(realise());
}

QString ItemWidgetTrackCell::entryText(int index) const
{
    return index >= 0 && index < entryCount() ? m_entries.at(index).text : QString();
}

int ItemWidgetTrackCell::entryValue(int index) const
{
    return index >= 0 && index < entryCount() ? m_entries.at(index).value : -1;
}

void ItemWidgetTrackCell::bindLevel(TcVideoModelItem* item)
{
    m_nLevel = rowLevel(item);
    if (CComboBox* box = madeBox())
        box->setObjectName(levelledName());
}

void ItemWidgetTrackCell::setEntries(const QList<Entry>& entries, int current)
{
    m_entries = entries;
    // The box tells the cell each entry it shows while it fills: the one to show is kept aside.
    const int shown = current >= 0 && current < entryCount() ? current : -1;
    if (CComboBox* box = madeBox()) {
        box->clear();
        for (const Entry& entry : entries)
            box->addItem(entry.text, entry.value);
        box->setCurrentIndex(shown);
    }
    m_current = shown;
    redraw();
}

void ItemWidgetTrackCell::setBoxEnabled(bool enabled)
{
    m_enabled = enabled;
    if (CComboBox* box = madeBox())
        box->setEnabled(enabled);
    redraw();
}

void ItemWidgetTrackCell::setCurrentEntry(int index)
{
    m_current = index >= 0 && index < entryCount() ? index : -1;
    if (CComboBox* box = madeBox())
        box->setCurrentIndex(m_current);
    redraw();
}

int ItemWidgetTrackCell::indexOfValue(const QList<Entry>& entries, int value)
{
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).value == value)
            return i;
    return -1;
}

CComboBox* ItemWidgetTrackCell::newBox(QWidget* parent) const
{
    auto* box = new CComboBox(parent);
    box->setObjectName(levelledName());
    // Every row's box asks for the same width, whatever its entries, so that the boxes of the
    // list line up; longer entries are cut short with an ellipsis.
    box->setMinimumContentsLength(m_look.minimumContentsLength);
    box->setLabelIcon(SpecialSkinWidget::instance()->icon(m_look.icon));
    return box;
}

QWidget* ItemWidgetTrackCell::createControl(QWidget* parent)
{
    CComboBox* box = newBox(parent);
    for (const Entry& entry : std::as_const(m_entries))
        box->addItem(entry.text, entry.value);
    box->setCurrentIndex(m_current);
    box->setEnabled(m_enabled);
    // The box is the one place a choice is made while it exists; the cell keeps what it shows.
    connect(box, &CComboBox::currentIndexChanged, this, [this](int index) { m_current = index; });
    connect(box, &CComboBox::activated, this, [this](int index) { entryChosen(index); });
    if (TcVideoView* view = listView(m_pItem))
        box->installEventFilter(view);
    return box;
}

QWidget* ItemWidgetTrackCell::styledTemplate() const
{
    // Children of the skin carrier, so they go with it; made again for a new carrier.
    static std::map<QString, QPointer<CComboBox>> templates;
    QPointer<CComboBox>& found = templates[levelledName()];
    if (!found) {
        found = newBox(SpecialSkinWidget::instance());
        prepareTemplate(found);
    }
    return found;
}

void ItemWidgetTrackCell::drawControl(QPainter* painter, const QStyleOption& base) const
{
    static_cast<CComboBox*>(styledTemplate())->paintClosed(painter, base, entryText(m_current));
}
