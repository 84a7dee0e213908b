/*
 * Backs one list row's check box, which either mirrors the item's tristate check state or, in
 * forced-subtitle mode, the item's subtitle enabled/checked pair. createWidget copies that state
 * from the item into plain fields and wires the item's change signals, so the row can paint the
 * box through a shared styled template with no QCheckBox of its own. Once the base class makes the
 * real box, createControl seeds it from those fields, and its stateChanged feeds
 * onCheckStateChanged, which writes back to the item. Changes coming from the item go through
 * setBoxState, which raises m_bUpdating so the box's echo is not taken for a click.
 */
#include "mainwindow/itemwidgetcheckboxcell.h"

#include "app/kxsrcmgr.h"
#include "mainwindow/itemwidgetrowframe.h"
#include "mainwindow/tcvideoview.h"
#include "model/tccolumnkey.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "widgets/specialskinwidget.h"

#include <QCheckBox>
#include <QPainter>
#include <QStyleOptionButton>

#include <map>

ItemWidgetCheckBoxCell::ItemWidgetCheckBoxCell(Mode mode) : m_mode(mode)
{
    // Only the forced-subtitle box carries a translated label; the check-state box's text is
    // empty, so it has nothing to retranslate.
    if (m_mode == ForcedSubtitleMode)
        connect(kxSrcMgr::instance(), &kxSrcMgr::languageChanged, this,
                &ItemWidgetCheckBoxCell::updateLanguage);
}

ItemWidgetCheckBoxCell::~ItemWidgetCheckBoxCell() = default;

QString ItemWidgetCheckBoxCell::cellTypeName() const
{
    return m_mode == ForcedSubtitleMode ? QStringLiteral("forceSubtitleCheckBox")
                                        : QStringLiteral("checkbox");
}

QString ItemWidgetCheckBoxCell::text() const
{
    return m_mode == ForcedSubtitleMode ? tr("Forced Subtitles") : QString();
}

// Never makes the box: null means the row still draws it, and callers fall back to the cached
// fields.
QCheckBox* ItemWidgetCheckBoxCell::madeBox() const
{
    return static_cast<QCheckBox*>(control());
}

QCheckBox* ItemWidgetCheckBoxCell::checkBox()
{
    return static_cast<QCheckBox*>(realise());
}

// A made box is the source of truth; otherwise the cached fields give what the drawn copy shows.
Qt::CheckState ItemWidgetCheckBoxCell::boxState() const
{
    if (QCheckBox* box = madeBox())
        return box->checkState();
    if (m_mode == CheckStateMode)
        return Qt::CheckState(m_nCheckState);
    return m_bSubtitleChecked ? Qt::Checked : Qt::Unchecked;
}

bool ItemWidgetCheckBoxCell::controlEnabled() const
{
    if (QCheckBox* box = madeBox())
        return box->isEnabled();
    // With no box, a check-state box counts as enabled, while a subtitle switch follows the item's
    // enabled flag.
    return m_mode == CheckStateMode || m_bSubtitleEnabled;
}

void ItemWidgetCheckBoxCell::setBoxState(int state)
{
    QCheckBox* box = madeBox();
    // The caller has already updated the cached field that boxState reads, so the drawn copy only
    // needs repainting.
    if (!box) {
        redraw();
        return;
    }
    // stateChanged reaches onCheckStateChanged before setCheckState returns; with the flag up,
    // that slot neither bumps a partial state to checked nor writes a subtitle change back to the
    // item.
    m_bUpdating = true;
    box->setCheckState(Qt::CheckState(state));
    m_bUpdating = false;
}

void ItemWidgetCheckBoxCell::createWidget(TcVideoModelItem* item)
{
    m_pItem = item;
    if (!item)
        return;
    if (m_mode == CheckStateMode) {
        m_nCheckState = item->checkState();
        // Direct, because the slot answers through the int reference; a queued call could not hand
        // the value back to the emitter.
        connect(item, &TcVideoModelItem::needCheckBoxChildWidgetTop, this,
                &ItemWidgetCheckBoxCell::onGetTop, Qt::DirectConnection);
    } else {
        bool enabled = false;
        bool checked = false;
        // The item fills both flags through the pointers.
        item->subtitleCheckState(&enabled, &checked);
        // A switch that starts disabled shows unchecked until the item says otherwise.
        m_bSubtitleChecked = enabled && checked;
        m_bSubtitleEnabled = enabled;
    }
    // Item changes come in through the first connection; the second relays the cell's own signal
    // to the item.
    connect(item, &TcVideoModelItem::videoItemDataChanged, this,
            &ItemWidgetCheckBoxCell::onVideoItemDataChanged);
    connect(this, &ItemWidgetCheckBoxCell::videoItemDataChanged, item,
            &TcVideoModelItem::onVideoItemDataChanged);
}

QCheckBox* ItemWidgetCheckBoxCell::newBox(QWidget* parent) const
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(QStringLiteral("listCheckBox"));
    box->setText(text());
    return box;
}

QWidget* ItemWidgetCheckBoxCell::createControl(QWidget* parent)
{
    QCheckBox* box = newBox(parent);
    if (m_mode == CheckStateMode) {
        // Tristate, so that a partial state coming from the item can be shown; onCheckStateChanged
        // keeps clicks from stopping on it.
        box->setTristate(true);
        box->setCheckState(boxState());
    } else {
        box->setChecked(m_bSubtitleChecked);
        box->setEnabled(m_bSubtitleEnabled);
    }
    // The list view gets first sight of the box's events.
    if (TcVideoView* view = listView(m_pItem))
        box->installEventFilter(view);
    connect(box, &QCheckBox::stateChanged, this, &ItemWidgetCheckBoxCell::onCheckStateChanged);
    return box;
}

QWidget* ItemWidgetCheckBoxCell::styledTemplate() const
{
    // Children of the skin carrier, so they go with it; made again for a new carrier.
    static std::map<Mode, QPointer<QCheckBox>> templates;
    // One template per mode, since the two modes differ in text. The QPointer turns null if the
    // skin carrier deletes its child, and the box is then made again.
    QPointer<QCheckBox>& found = templates[m_mode];
    if (!found) {
        found = newBox(SpecialSkinWidget::instance());
        prepareTemplate(found);
    }
    return found;
}

void ItemWidgetCheckBoxCell::drawControl(QPainter* painter, const QStyleOption& base) const
{
    // What a check box puts in its option, with the cell's state.
    auto* styled = static_cast<QCheckBox*>(styledTemplate());
    QStyleOptionButton option;
    // Copying the base keeps the rect, palette and state that paintDrawn worked out; only the
    // check bits are added.
    static_cast<QStyleOption&>(option) = base;
    const Qt::CheckState state = boxState();
    // For example, an item with state PartiallyChecked is drawn with State_NoChange, the style's
    // indeterminate mark.
    if (state == Qt::PartiallyChecked)
        option.state |= QStyle::State_NoChange;
    else
        option.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    option.text = styled->text();
    option.icon = styled->icon();
    option.iconSize = styled->iconSize();
    styled->style()->drawControl(QStyle::CE_CheckBox, &option, painter, styled);
}

void ItemWidgetCheckBoxCell::onVideoItemDataChanged(const char* key, int role,
                                                    const QVariant& value)
{
    if (!m_pItem)
        return;
    if (m_mode == CheckStateMode) {
        // Items tell of every change of theirs: the box changes only with the check state.
        const int state = m_pItem->checkState();
        const bool changed = state != m_nCheckState;
        m_nCheckState = state;
        // The second test covers a box that shows something other than the cached state, even
        // though the item did not change.
        if (changed || state != int(boxState()))
            setBoxState(state);
        return;
    }
    if (key != TcColumnKey::FileName)
        return;
    if (role == TcVideoModelItem::SubtitleEnabledRole) {
        // A made box is disabled directly; a drawn one only needs repainting to take the new
        // enabled look.
        m_bSubtitleEnabled = value.toBool();
        if (QCheckBox* box = madeBox())
            box->setEnabled(m_bSubtitleEnabled);
        else
            redraw();
    } else if (role == TcVideoModelItem::SubtitleCheckedRole) {
        m_bSubtitleChecked = value.toBool();
        setBoxState(m_bSubtitleChecked ? Qt::Checked : Qt::Unchecked);
    }
}

void ItemWidgetCheckBoxCell::onCheckStateChanged(int state)
{
    QCheckBox* box = madeBox();
    if (!m_pItem || !box)
        return;
    if (m_mode == CheckStateMode) {
        // The tristate cycle is Unchecked, PartiallyChecked, Checked.
        if (state == Qt::PartiallyChecked) {
            if (m_bUpdating)
                return;
            // A click never leaves a row partly checked: the box cycles on to checked.
            box->setCheckState(Qt::Checked);
            return;
        }
        // Skips writing back a state the item already holds, such as one setBoxState just mirrored
        // from it.
        if (state != m_pItem->checkState())
            m_pItem->setCheckState(state);
        return;
    }
    // In subtitle mode, a change that came from the item is not sent back to it.
    if (m_bUpdating)
        return;
    // The cached state follows the box even when it is disabled; the item and model hear of it
    // only while it is enabled.
    m_bSubtitleChecked = state == Qt::Checked;
    if (!box->isEnabled())
        return;
    // Setting the state also marks the switch enabled on the item, and the model is told with the
    // same role so that edit listeners see the change.
    m_pItem->setSubtitleCheckState(true, state == Qt::Checked);
    if (TcVideoModel* model = m_pItem->model())
        model->emitEditDataChangedDetail(model->indexFromItem(m_pItem),
                                         TcVideoModelItem::SubtitleCheckedRole, state);
}

void ItemWidgetCheckBoxCell::onGetTop(int& top)
{
    TcVideoView* view = listView(m_pItem);
    // top is left as the emitter set it when there is no view or the box is not visible.
    if (!view)
        return;
    if (ItemWidgetRowFrame* frame = row()) {
        if (frame->isVisible())
            top = frame->mapTo(view->viewport(), controlRect().topLeft()).y();
    } else if (QCheckBox* box = madeBox(); box && box->isVisible()) {
        // A cell made outside any row can only report a real, visible box.
        top = box->mapTo(view->viewport(), QPoint(0, 0)).y();
    }
}

void ItemWidgetCheckBoxCell::updateLanguage(const QString&)
{
    // The template is updated first, because drawn boxes and the layout both measure it; resized
    // makes the layout ask for the new width, and redraw repaints a drawn copy.
    auto* styled = static_cast<QCheckBox*>(styledTemplate());
    styled->setText(text());
    if (QCheckBox* box = madeBox())
        box->setText(text());
    resized();
    redraw();
}
