/*
 * Fills a row's subtitle box from the item's edit settings and turns a choice into list-model
 * changes. createWidget binds the item and row level, links the item's data-change signals both
 * ways and calls fill, which runs again on every language change. Each subtitle selection slot
 * becomes an entry valued by its slot number, followed by a "No Subtitle" entry valued -1. A
 * stream choice is announced through the model, while "No Subtitle" is applied to the item here.
 */
#include "mainwindow/itemwidgetsubtitlecell.h"

#include "app/kxsrcmgr.h"
#include "model/tccolumnkey.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "records/tceditsettings.h"
#include "widgets/specialskinwidget.h"

ItemWidgetSubtitleCell::ItemWidgetSubtitleCell()
    : ItemWidgetTrackCell({"listSubtitleCombox", 11, SpecialSkinWidget::Prop::itemSubTrackImage})
{
    connect(kxSrcMgr::instance(), &kxSrcMgr::languageChanged, this,
            &ItemWidgetSubtitleCell::updateLanguage);
}

ItemWidgetSubtitleCell::~ItemWidgetSubtitleCell() = default;

QString ItemWidgetSubtitleCell::cellTypeName() const
{
    return QStringLiteral("subtitle");
}

void ItemWidgetSubtitleCell::createWidget(TcVideoModelItem* item)
{
    // Set before fill, which reads it; a null item still gets a box holding only "No Subtitle".
    m_pItem = item;
    bindLevel(item);
    if (item) {
        connect(item, &TcVideoModelItem::videoItemDataChanged, this,
                &ItemWidgetSubtitleCell::onVideoItemDataChanged);
        connect(this, &ItemWidgetSubtitleCell::videoItemDataChanged, item,
                &TcVideoModelItem::onVideoItemDataChanged);
    }
    fill();
}

void ItemWidgetSubtitleCell::fill()
{
    QList<Entry> entries;
    // Without settings the loop is skipped and selected stays -1, so indexOfValue finds "No
    // Subtitle" (value -1) and that entry is shown.
    const TcEditSettings* settings = m_pItem ? m_pItem->editSettings() : nullptr;
    int selected = -1;
    if (settings) {
        const int type = m_pItem->type();
        const bool discStream = type == TcVideoModelItem::BDMediaItemType ||
                                type == TcVideoModelItem::DVDChapterItemType;
        const TcSubtitleTrackTable* table = m_pItem->subtitleTrackTable();
        for (int i = 0; i < settings->subtitleSelectionCount; ++i) {
            const TcSubtitleStreamInfo* stream = settings->subtitleStream(i);
            QString text;
            if (stream) {
                QString language = isoLanguageName(QByteArray(stream->title));
                if (language.isEmpty() && discStream)
                    language = tr("Unknown");
                int number = stream->index;
                if (table && table->contains(stream->id)) {
                    const TcSubtitleTrackEntry& entry = (*table)[stream->id];
                    language = isoLanguageName(QByteArray(entry.text64));
                    if (language.isEmpty())
                        language = tr("Unknown");
                    number = entry.streamId;
                }
                // One pass: a title from the file is shown as it stands, "%1" and all.
                text = QStringLiteral("%1 (0x%2)").arg(language, QString::number(number, 16));
            }
            // Each slot yields an entry even without stream info, so values follow positions:
            // three slots give values 0, 1, 2, and "No Subtitle" lands at position 3.
            entries.append({text.trimmed(), i});
            const TcSubtitleStreamSelection* selection = settings->subtitleSelection(i);
            // The first selected slot wins; later selected slots are ignored.
            if (selected < 0 && selection && selection->selected)
                selected = i;
        }
    }
    entries.append({tr("No Subtitle"), -1});
    setEntries(entries, indexOfValue(entries, selected));
    // A box holding only "No Subtitle" is disabled.
    setBoxEnabled(entries.size() > 1);
}

void ItemWidgetSubtitleCell::onSubtitleSelectChanged(int position)
{
    if (!m_pItem || position == -1)
        return;
    TcVideoModel* model = m_pItem->model();
    const int choice = entryValue(position);
    if (choice != -1) {
        // The main window applies the stream (and hands it to a running preview).
        if (model)
            model->emitEditDataChangedDetail(model->indexFromItem(m_pItem),
                                             TcVideoModelItem::SubtitleResetRole, choice);
        return;
    }
    // The check state is cleared and the model notified only when the item actually drops its
    // track.
    if (m_pItem->selectSubtitleTrack(-1)) {
        m_pItem->setSubtitleCheckState(false, false);
        if (model)
            model->emitEditDataChanged(model->indexFromItem(m_pItem));
    }
}

void ItemWidgetSubtitleCell::onVideoItemDataChanged(const char* key, int role,
                                                    const QVariant& value)
{
    // Only a reset of the subtitle to -1 matters: the box moves to its last entry, "No Subtitle".
    // entryChosen isn't called, so nothing is applied again.
    if (key != TcColumnKey::FileName || role != TcVideoModelItem::SubtitleResetRole ||
        value.toInt() != -1)
        return;
    setCurrentEntry(entryCount() - 1);
}

void ItemWidgetSubtitleCell::updateLanguage(const QString&)
{
    // The selection is taken from the settings again, not from what the box showed.
    fill();
}
