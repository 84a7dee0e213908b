#include "mainwindow/itemwidgetsubtitlecell.h"

#include "app/kxsrcmgr.h"
#include "mainwindow/ccombobox.h"
#include "mainwindow/tcvideoview.h"
#include "model/tccolumnkey.h"
#include "model/tceditsettings.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "widgets/specialskinwidget.h"

ItemWidgetSubtitleCell::ItemWidgetSubtitleCell()
{
    m_pCombo = new CComboBox;
    m_pCombo->setObjectName(QStringLiteral("listSubtitleCombox"));
    // Every row's box asks for the same width, whatever its entries, so that the boxes of the
    // list line up; longer entries are cut short with an ellipsis.
    m_pCombo->setMinimumContentsLength(11);
    m_pCombo->setLabelIcon(
        SpecialSkinWidget::instance()->icon(SpecialSkinWidget::Prop::itemSubTrackImage));
    setParent(m_pCombo);
    connect(m_pCombo, &CComboBox::activated, this,
            &ItemWidgetSubtitleCell::onSubtitleSelectChanged);
    connect(kxSrcMgr::instance(), &kxSrcMgr::languageChanged, this,
            &ItemWidgetSubtitleCell::updateLanguage);
}

ItemWidgetSubtitleCell::~ItemWidgetSubtitleCell() = default;

QString ItemWidgetSubtitleCell::cellTypeName() const
{
    return QStringLiteral("subtitle");
}

QWidget* ItemWidgetSubtitleCell::widget()
{
    return m_pCombo;
}

void ItemWidgetSubtitleCell::createWidget(TcVideoModelItem* item)
{
    m_pItem = item;
    m_pCombo->setObjectName(levelledName(QStringLiteral("listSubtitleCombox"), rowLevel(item)));
    if (item) {
        connect(item, &TcVideoModelItem::videoItemDataChanged, this,
                &ItemWidgetSubtitleCell::onVideoItemDataChanged);
        connect(this, &ItemWidgetSubtitleCell::videoItemDataChanged, item,
                &TcVideoModelItem::onVideoItemDataChanged);
    }
    fill();
    if (TcVideoView* view = listView(item))
        m_pCombo->installEventFilter(view);
}

void ItemWidgetSubtitleCell::fill()
{
    m_pCombo->clear();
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
                text = QStringLiteral("%1 (0x%2)").arg(language).arg(number, 0, 16);
            }
            m_pCombo->addItem(text.trimmed(), i);
            const TcSubtitleStreamSelection* selection = settings->subtitleSelection(i);
            if (selected < 0 && selection && selection->selected)
                selected = i;
        }
    }
    m_pCombo->addItem(tr("No Subtitle"), -1);
    m_pCombo->setCurrentIndex(m_pCombo->findData(selected));
    m_pCombo->setEnabled(m_pCombo->count() > 1);
}

void ItemWidgetSubtitleCell::onSubtitleSelectChanged(int position)
{
    if (!m_pItem || position == -1)
        return;
    TcVideoModel* model = m_pItem->model();
    const int choice = m_pCombo->itemData(position).toInt();
    if (choice != -1) {
        // The main window applies the stream (and hands it to a running preview).
        if (model)
            model->emitEditDataChangedDetail(model->indexFromItem(m_pItem),
                                             TcVideoModelItem::SubtitleResetRole, choice);
        return;
    }
    if (m_pItem->selectSubtitleTrack(-1)) {
        m_pItem->setSubtitleCheckState(false, false);
        if (model)
            model->emitEditDataChanged(model->indexFromItem(m_pItem));
    }
}

void ItemWidgetSubtitleCell::onVideoItemDataChanged(const char* key, int role,
                                                    const QVariant& value)
{
    if (key != TcColumnKey::FileName || role != TcVideoModelItem::SubtitleResetRole ||
        value.toInt() != -1)
        return;
    disconnect(m_pCombo, &CComboBox::activated, this,
               &ItemWidgetSubtitleCell::onSubtitleSelectChanged);
    m_pCombo->setCurrentIndex(m_pCombo->count() - 1);
    connect(m_pCombo, &CComboBox::activated, this,
            &ItemWidgetSubtitleCell::onSubtitleSelectChanged);
}

void ItemWidgetSubtitleCell::updateLanguage(const QString&)
{
    fill();
}
