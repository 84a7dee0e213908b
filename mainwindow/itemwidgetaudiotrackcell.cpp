#include "mainwindow/itemwidgetaudiotrackcell.h"

#include "app/kxsrcmgr.h"
#include "mainwindow/ccombobox.h"
#include "mainwindow/itemwidgetprofilecell.h"
#include "mainwindow/tcvideoview.h"
#include "model/tccolumnkey.h"
#include "model/tceditsettings.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "widgets/specialskinwidget.h"

ItemWidgetAudioTrackCell::ItemWidgetAudioTrackCell()
{
    m_pCombo = new CComboBox;
    m_pCombo->setObjectName(QStringLiteral("listAudioCombox"));
    // Every row's box asks for the same width, whatever its entries, so that the boxes of the
    // list line up; longer entries are cut short with an ellipsis.
    m_pCombo->setMinimumContentsLength(18);
    m_pCombo->setLabelIcon(
        SpecialSkinWidget::instance()->icon(SpecialSkinWidget::Prop::itemAudioTrackImage));
    setParent(m_pCombo);
    connect(kxSrcMgr::instance(), &kxSrcMgr::languageChanged, this,
            &ItemWidgetAudioTrackCell::updateLanguage);
}

ItemWidgetAudioTrackCell::~ItemWidgetAudioTrackCell() = default;

QString ItemWidgetAudioTrackCell::cellTypeName() const
{
    return QStringLiteral("audioTrack");
}

QWidget* ItemWidgetAudioTrackCell::widget()
{
    return m_pCombo;
}

void ItemWidgetAudioTrackCell::createWidget(TcVideoModelItem* item)
{
    m_pItem = item;
    m_pCombo->setObjectName(levelledName(QStringLiteral("listAudioCombox"), rowLevel(item)));
    fill();
    if (!item)
        return;
    connect(item, &TcVideoModelItem::videoItemDataChanged, this,
            &ItemWidgetAudioTrackCell::onVideoItemDataChanged);
    if (TcVideoView* view = listView(item))
        m_pCombo->installEventFilter(view);
}

void ItemWidgetAudioTrackCell::fill()
{
    disconnect(m_pCombo, &CComboBox::activated, this,
               &ItemWidgetAudioTrackCell::onAudioTrackSelectChanged);
    m_pCombo->clear();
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
            if (stream) {
                QString language = isoLanguageName(QByteArray(stream->title));
                if (language.isEmpty() && discStream)
                    language = tr("Unknown");
                if (table && table->contains(stream->id)) {
                    const TcAudioTrackEntry& entry = (*table)[stream->id];
                    language = isoLanguageName(QByteArray(entry.text64));
                    if (language.isEmpty())
                        language = tr("Unknown");
                    // Streams sharing an id are still told apart by consecutive numbers.
                    lastTableNumber =
                        entry.streamId > lastTableNumber ? entry.streamId : lastTableNumber + 1;
                    text = QStringLiteral("%1 %2 %3ch (0x%4)")
                               .arg(language, QString::fromUtf8(entry.text32))
                               .arg(stream->channels)
                               .arg(lastTableNumber, 0, 16);
                } else {
                    lastStreamNumber =
                        stream->index > lastStreamNumber ? stream->index : lastStreamNumber + 1;
                    text = QStringLiteral("%1 %2 %3 (0x%4)")
                               .arg(language, QString::fromUtf8(stream->codecName),
                                    QString::fromUtf8(stream->probeText))
                               .arg(lastStreamNumber, 0, 16);
                }
            }
            m_pCombo->addItem(text.trimmed(), k);
        }
        bool hasVideo = false;
        TcVideoModel::sourceKind(m_pItem, &hasVideo, nullptr);
        m_bHoldsNoAudio = hasVideo;
        if (hasVideo)
            m_pCombo->addItem(tr("No Audio"), -1);
        if (m_pCombo->count() > 0) {
            int selected = -1;
            for (int k = 0; k < settings->audioSelectionCount; ++k) {
                const TcAudioStreamSelection* selection = settings->audioSelection(k);
                if (selection && selection->selected) {
                    selected = k;
                    break;
                }
            }
            m_nChosen = m_pCombo->findData(selected);
            m_pCombo->setCurrentIndex(m_nChosen);
        }
        m_pCombo->setEnabled(!(m_pCombo->count() == 1 && m_pCombo->itemData(0).toInt() == -1));
    }
    connect(m_pCombo, &CComboBox::activated, this,
            &ItemWidgetAudioTrackCell::onAudioTrackSelectChanged);
}

void ItemWidgetAudioTrackCell::onAudioTrackSelectChanged(int position)
{
    if (!m_pItem)
        return;
    TcProfileItem* profile = ItemWidgetProfileCell::profileOf(m_pItem);
    if (!profile)
        profile = ItemWidgetProfileCell::profileOf(m_pItem->parentItem());
    // The "No Audio" entry, after the streams, selects none.
    m_pItem->selectAudioTrack(position);
    if (m_pItem->checkProfile(profile, false, true, nullptr)) {
        if (TcVideoModel* model = m_pItem->model())
            model->emitEditDataChanged(model->indexFromItem(m_pItem));
        m_nChosen = position;
        return;
    }
    m_pItem->selectAudioTrack(m_nChosen);
    m_pCombo->setCurrentIndex(m_nChosen);
}

void ItemWidgetAudioTrackCell::onVideoItemDataChanged(const char* key, int, const QVariant&)
{
    if (key != TcColumnKey::Profile || !m_pItem)
        return;
    bool hasVideo = false;
    TcVideoModel::sourceKind(m_pItem, &hasVideo, nullptr);
    if (hasVideo != m_bHoldsNoAudio)
        fill();
}

void ItemWidgetAudioTrackCell::updateLanguage(const QString&)
{
    fill();
}
