#include "mainwindow/itemwidgetcheckboxcell.h"

#include "app/kxsrcmgr.h"
#include "mainwindow/tcvideoview.h"
#include "model/tccolumnkey.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"

#include <QCheckBox>

ItemWidgetCheckBoxCell::ItemWidgetCheckBoxCell(Mode mode) : m_mode(mode)
{
    m_pCheckBox = new QCheckBox;
    m_pCheckBox->setObjectName(QStringLiteral("listCheckBox"));
    setParent(m_pCheckBox);
    if (m_mode == ForcedSubtitleMode) {
        connect(kxSrcMgr::instance(), &kxSrcMgr::languageChanged, this,
                &ItemWidgetCheckBoxCell::updateLanguage);
        m_pCheckBox->setText(tr("Forced Subtitles"));
    }
}

ItemWidgetCheckBoxCell::~ItemWidgetCheckBoxCell() = default;

QString ItemWidgetCheckBoxCell::cellTypeName() const
{
    return m_mode == ForcedSubtitleMode ? QStringLiteral("forceSubtitleCheckBox")
                                        : QStringLiteral("checkbox");
}

QWidget* ItemWidgetCheckBoxCell::widget()
{
    return m_pCheckBox;
}

void ItemWidgetCheckBoxCell::setBoxState(int state)
{
    m_bUpdating = true;
    m_pCheckBox->setCheckState(Qt::CheckState(state));
    m_bUpdating = false;
}

void ItemWidgetCheckBoxCell::createWidget(TcVideoModelItem* item)
{
    m_pItem = item;
    if (!item)
        return;
    if (m_mode == CheckStateMode) {
        m_pCheckBox->setTristate(true);
        setBoxState(item->checkState());
        connect(item, &TcVideoModelItem::needCheckBoxChildWidgetTop, this,
                &ItemWidgetCheckBoxCell::onGetTop, Qt::DirectConnection);
    } else {
        bool enabled = false;
        bool checked = false;
        item->subtitleCheckState(&enabled, &checked);
        if (enabled)
            setBoxState(checked ? Qt::Checked : Qt::Unchecked);
        m_pCheckBox->setEnabled(enabled);
    }
    if (TcVideoView* view = listView(item))
        m_pCheckBox->installEventFilter(view);
    connect(m_pCheckBox, &QCheckBox::stateChanged, this,
            &ItemWidgetCheckBoxCell::onCheckStateChanged);
    connect(item, &TcVideoModelItem::videoItemDataChanged, this,
            &ItemWidgetCheckBoxCell::onVideoItemDataChanged);
    connect(this, &ItemWidgetCheckBoxCell::videoItemDataChanged, item,
            &TcVideoModelItem::onVideoItemDataChanged);
}

void ItemWidgetCheckBoxCell::onVideoItemDataChanged(const char* key, int role,
                                                    const QVariant& value)
{
    if (!m_pItem)
        return;
    if (m_mode == CheckStateMode) {
        const int state = m_pItem->checkState();
        if (state != int(m_pCheckBox->checkState()))
            setBoxState(state);
        return;
    }
    if (key != TcColumnKey::FileName)
        return;
    if (role == TcVideoModelItem::SubtitleEnabledRole) {
        m_pCheckBox->setEnabled(value.toBool());
    } else if (role == TcVideoModelItem::SubtitleCheckedRole) {
        m_bUpdating = true;
        m_pCheckBox->setChecked(value.toBool());
        m_bUpdating = false;
    }
}

void ItemWidgetCheckBoxCell::onCheckStateChanged(int state)
{
    if (!m_pItem)
        return;
    if (m_mode == CheckStateMode) {
        if (state == Qt::PartiallyChecked) {
            if (m_bUpdating)
                return;
            // A click never leaves a row partly checked: the box cycles on to checked.
            m_pCheckBox->setCheckState(Qt::Checked);
            return;
        }
        if (state != m_pItem->checkState())
            m_pItem->setCheckState(state);
        return;
    }
    if (!m_pCheckBox->isEnabled() || m_bUpdating)
        return;
    m_pItem->setSubtitleCheckState(true, state == Qt::Checked);
    if (TcVideoModel* model = m_pItem->model())
        model->emitEditDataChangedDetail(model->indexFromItem(m_pItem),
                                         TcVideoModelItem::SubtitleCheckedRole, state);
}

void ItemWidgetCheckBoxCell::onGetTop(int& top)
{
    TcVideoView* view = listView(m_pItem);
    if (view && m_pCheckBox->isVisible())
        top = m_pCheckBox->mapTo(view->viewport(), QPoint(0, 0)).y();
}

void ItemWidgetCheckBoxCell::updateLanguage(const QString&)
{
    m_pCheckBox->setText(tr("Forced Subtitles"));
}
