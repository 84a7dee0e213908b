/*
 * Fills the audio track cell from the item's edit settings. There is one entry per audio selection
 * slot, whose value is the slot index. When the source has video, a "No Audio" entry with value -1
 * follows. A choice is applied to the item and kept only if the row's profile accepts it;
 * otherwise the last accepted choice, m_nChosen, is put back. Entries are rebuilt on a language
 * change, and when a profile change flips whether the source has video.
 */
#include "mainwindow/itemwidgetaudiotrackcell.h"

#include "app/kxsrcmgr.h"
#include "mainwindow/itemwidgetprofilecell.h"
#include "model/tccolumnkey.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "records/tceditsettings.h"
#include "widgets/specialskinwidget.h"

ItemWidgetAudioTrackCell::ItemWidgetAudioTrackCell()
    : ItemWidgetTrackCell({"listAudioCombox", 18, SpecialSkinWidget::Prop::itemAudioTrackImage})
{
    connect(kxSrcMgr::instance(), &kxSrcMgr::languageChanged, this,
            &ItemWidgetAudioTrackCell::updateLanguage);
}

ItemWidgetAudioTrackCell::~ItemWidgetAudioTrackCell() = default;

QString ItemWidgetAudioTrackCell::cellTypeName() const
{
    return QStringLiteral("audioTrack");
}

void ItemWidgetAudioTrackCell::createWidget(TcVideoModelItem* item)
{
    m_pItem = item;
    // The level is bound and fill runs even for a null item, so the box then shows no entries.
    bindLevel(item);
    fill();
    if (!item)
        return;
    connect(item, &TcVideoModelItem::videoItemDataChanged, this,
            &ItemWidgetAudioTrackCell::onVideoItemDataChanged);
}

void ItemWidgetAudioTrackCell::fill()
{
    QList<Entry> entries;
    const TcEditSettings* settings = m_pItem ? m_pItem->editSettings() : nullptr;
    if (settings) {
        const int type = m_pItem->type();
        const bool discStream = type == TcVideoModelItem::BDMediaItemType ||
                                type == TcVideoModelItem::DVDChapterItemType;
        const TcAudioTrackTable* table = m_pItem->audioTrackTable();
        int lastTableNumber = -1;
        int lastStreamNumber = -1;
        for (int k = 0; k < settings->audioSelectionCount; ++k) {
            const TcAudioStreamInfo* stream = settings->audioStream(k);
            QString text;
            // A slot without a stream still gets an entry with empty text, so each entry keeps its
            // slot's value.
            if (stream) {
                QString language = isoLanguageName(QByteArray(stream->title));
                if (language.isEmpty() && discStream)
                    language = tr("Unknown");
                // When the item's track table knows the stream id, the table's texts and stream
                // number replace the probed language, codec and index.
                if (table && table->contains(stream->id)) {
                    const TcAudioTrackEntry& entry = (*table)[stream->id];
                    language = isoLanguageName(QByteArray(entry.text64));
                    if (language.isEmpty())
                        language = tr("Unknown");
                    // Streams sharing an id are still told apart by consecutive numbers.
                    lastTableNumber =
                        entry.streamId > lastTableNumber ? entry.streamId : lastTableNumber + 1;
                    // One pass: the disc's texts are shown as they stand, "%1" and all.
                    text = QStringLiteral("%1 %2 %3ch (0x%4)")
                               .arg(language, QString::fromUtf8(entry.text32),
                                    QString::number(stream->channels),
                                    QString::number(lastTableNumber, 16));
                } else {
                    // This counter is separate from the table's: indexes 1 and 1 show as 0x1 and
                    // 0x2, while 1 and 3 show as 0x1 and 0x3.
                    lastStreamNumber =
                        stream->index > lastStreamNumber ? stream->index : lastStreamNumber + 1;
                    text = QStringLiteral("%1 %2 %3 (0x%4)")
                               .arg(language, QString::fromUtf8(stream->codecName),
                                    QString::fromUtf8(stream->probeText),
                                    QString::number(lastStreamNumber, 16));
                }
            }
            // Trimming drops spaces left at either end when a part is empty; spaces inside stay.
            entries.append({text.trimmed(), k});
        }
        bool hasVideo = false;
        TcVideoModel::sourceKind(m_pItem, &hasVideo, nullptr);
        // Recorded so that a later profile change rebuilds the entries only when "No Audio" must
        // appear or vanish.
        m_bHoldsNoAudio = hasVideo;
        if (hasVideo)
            entries.append({tr("No Audio"), -1});
        int current = -1;
        if (!entries.isEmpty()) {
            // With no slot selected, this stays -1, the value of the "No Audio" entry.
            int selected = -1;
            for (int k = 0; k < settings->audioSelectionCount; ++k) {
                const TcAudioStreamSelection* selection = settings->audioSelection(k);
                if (selection && selection->selected) {
                    selected = k;
                    break;
                }
            }
            current = indexOfValue(entries, selected);
            m_nChosen = current;
        }
        setEntries(entries, current);
        // The box is disabled when "No Audio" is its only entry, i.e. a video source with no audio
        // slots.
        setBoxEnabled(!(entries.size() == 1 && entries.first().value == -1));
        return;
    }
    // Without edit settings the box is emptied and shows nothing.
    setEntries(entries, -1);
}

void ItemWidgetAudioTrackCell::onAudioTrackSelectChanged(int position)
{
    if (!m_pItem)
        return;
    TcProfileItem* profile = ItemWidgetProfileCell::profileOf(m_pItem);
    // When the item has no profile of its own, its parent's profile is checked.
    if (!profile)
        profile = ItemWidgetProfileCell::profileOf(m_pItem->parentItem());
    // The "No Audio" entry, after the streams, selects none.
    m_pItem->selectAudioTrack(position);
    // If accepted, the model is told the edit data changed and the choice becomes the one to
    // return to.
    if (m_pItem->checkProfile(profile, false, true, nullptr)) {
        if (TcVideoModel* model = m_pItem->model())
            model->emitEditDataChanged(model->indexFromItem(m_pItem));
        m_nChosen = position;
        return;
    }
    // If refused, both the item and the box go back to the last accepted choice.
    m_pItem->selectAudioTrack(m_nChosen);
    setCurrentEntry(m_nChosen);
}

void ItemWidgetAudioTrackCell::onVideoItemDataChanged(const char* key, int, const QVariant&)
{
    if (key != TcColumnKey::Profile || !m_pItem)
        return;
    bool hasVideo = false;
    TcVideoModel::sourceKind(m_pItem, &hasVideo, nullptr);
    // Any other profile change leaves the entries as they are.
    if (hasVideo != m_bHoldsNoAudio)
        fill();
}

void ItemWidgetAudioTrackCell::updateLanguage(const QString&)
{
    // "Unknown" and "No Audio" are translated texts, so the entries are rebuilt.
    fill();
}
