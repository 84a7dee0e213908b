#include "mainwindow/tcvideoview.h"

#include "app/kxsrcmgr.h"
#include "mainwindow/customitemdelegate.h"
#include "mainwindow/itemwidgetrowbuilder.h"
#include "mainwindow/itemwidgetrowframe.h"
#include "model/tccolumnkey.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "widgets/specialskinwidget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QDataStream>
#include <QDrag>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <utility>

const char TcVideoView::RowDragMimeType[] = "item/i-pointer";

namespace {
using Prop = SpecialSkinWidget::Prop;

// One frame at 60 Hz, and the part of it that building and deleting row widgets may take.
constexpr qint64 kFrameNs = 16000000;
constexpr qint64 kRowWidgetBudgetNs = 8000000;
// What one pause between frames may spend on rows out of sight.
constexpr qint64 kIdleSliceNs = 3000000;

// The slowest of the times lately: a slow time counts at once, then its weight fades.
qint64 slowestLately(qint64 estimate, qint64 latest)
{
    return qMax(latest, estimate - estimate / 8);
}

// The strip at the foot of a group's last row that shows the group's bottom picture.
int groupStripHeight()
{
    return int(std::trunc(10 * kxSrcMgr::dpiScale()));
}

bool hasUrls(const QMimeData* data)
{
    return data && data->hasUrls();
}
} // namespace

TcVideoView::TcVideoView(QWidget* parent) : QTreeView(parent)
{
    setContextMenuPolicy(Qt::CustomContextMenu);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setRootIsDecorated(true);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setAttribute(Qt::WA_MouseTracking);
    setMouseTracking(true);
    m_pDelegate = new CustomItemDelegate(this);
    m_pDelegate->setView(this);
    setItemDelegateForColumn(0, m_pDelegate);
    connect(m_pDelegate, &QAbstractItemDelegate::sizeHintChanged, this,
            &QAbstractItemView::doItemsLayout, Qt::QueuedConnection);
    header()->hide();
    m_followTimer.setSingleShot(true);
    m_appendLayoutTimer.setSingleShot(true);
    connect(&m_appendLayoutTimer, &QTimer::timeout, this, [this] { scheduleDelayedItemsLayout(); });
    connect(&m_followTimer, &QTimer::timeout, this, [this] { followViewport(true); });
    SpecialSkinWidget::instance();
    connect(this, &QTreeView::collapsed, this, &TcVideoView::onItemCollapsed);
    connect(this, &QTreeView::expanded, this, &TcVideoView::onItemExpanded);
    // The rows of every list get their widgets from the row builder.
    TcVideoModelItem::setRowWidgetFactory([](TcVideoModelItem* item) {
        return ItemWidgetRowBuilder::instance()->createRowWidget(item);
    });
}

TcVideoView::~TcVideoView() = default;

void TcVideoView::setModel(QAbstractItemModel* model)
{
    auto* videoModel = qobject_cast<TcVideoModel*>(model);
    if (!videoModel || videoModel == m_pModel)
        return;
    if (m_pModel)
        disconnect(m_pModel, nullptr, this, nullptr);
    dropAllRowWidgets();
    m_pModel = videoModel;
    QTreeView::setModel(videoModel);
    connect(videoModel, &QAbstractItemModel::rowsInserted, this, &TcVideoView::onModelRowsInserted);
    connect(videoModel, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &TcVideoView::onModelRowsAboutToBeRemoved);
    connect(videoModel, &QAbstractItemModel::modelAboutToBeReset, this,
            &TcVideoView::onModelAboutToBeReset);
    connect(videoModel, &QAbstractItemModel::modelReset, this, &TcVideoView::onModelReset);
    connect(videoModel, &QObject::destroyed, this, [this](QObject* gone) {
        if (gone != m_pModel)
            return;
        m_pModel = nullptr;
        // The items are gone; their widgets are not.
        dropAllRowWidgets();
    });
    static const char* const keys[] = {TcColumnKey::FileName, nullptr};
    videoModel->setColumnKeys(keys);
}

namespace {
// Rows appended one after another to a list of more rows than this are laid out at most every
// interval, and laying the list out then takes at most about an eighth of the time while they
// arrive. A shorter list is laid out for every row, as it always was.
constexpr int kDeferredLayoutRows = 1000;
constexpr qint64 kAppendLayoutIntervalNs = 33'000'000;
constexpr qint64 kAppendLayoutShare = 8;
} // namespace

void TcVideoView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    // The tree view lays the whole list out again for every insertion; the file loader appends
    // its rows one at a time, so a list of thousands of rows was laid out thousands of times,
    // each time longer. A row appended at the end soon after a layout waits for the next one:
    // the rows before it keep their places meanwhile, and one in sight gets its widget at once
    // (onModelRowsInserted), placed by that layout. Any other change lays the list out as
    // before, and so does a removal, which drops the layout whole.
    const int rows = m_pModel && parent == rootIndex() ? m_pModel->rowCount(parent) : 0;
    const bool appended = rows > kDeferredLayoutRows && start <= end && end == rows - 1;
    if (appended && m_sinceLayout.isValid()) {
        const qint64 interval = qMax(kAppendLayoutIntervalNs, m_nLayoutCostNs * kAppendLayoutShare);
        const qint64 since = m_sinceLayout.nsecsElapsed();
        if (since < interval || m_appendLayoutTimer.isActive()) {
            QAbstractItemView::rowsInserted(parent, start, end);
            if (!m_appendLayoutTimer.isActive())
                m_appendLayoutTimer.start(int(qMax<qint64>(0, interval - since) / 1000000));
            return;
        }
    }
    QTreeView::rowsInserted(parent, start, end);
}

void TcVideoView::doItemsLayout()
{
    // Whatever waited for a layout gets it now.
    m_appendLayoutTimer.stop();
    QElapsedTimer clock;
    clock.start();
    QTreeView::doItemsLayout();
    m_nLayoutCostNs = clock.nsecsElapsed();
    m_sinceLayout.start();
}

void TcVideoView::onModelRowsInserted(const QModelIndex& parent, int start, int end)
{
    m_bInsertingRows = true;
    setRowWidgets(parent, start, end);
    m_bInsertingRows = false;
}

void TcVideoView::setRowWidgets(const QModelIndex& parent, int start, int end)
{
    if (!m_pModel)
        return;
    // Every row widget is a tree of some thirty styled widgets: a list of thousands of rows
    // builds them only for the rows in sight, the others get theirs when they come into view.
    for (int row = start; row <= end; ++row) {
        const QModelIndex index = m_pModel->index(row, 0, parent);
        if (!index.isValid())
            break;
        if (!mayBeInSight(index))
            continue;
        ensureRowWidget(index);
        const int children = m_pModel->rowCount(index);
        if (children > 0 && isExpanded(index))
            setRowWidgets(index, 0, children - 1);
    }
}

void TcVideoView::ensureRowWidget(const QModelIndex& index)
{
    TcVideoModelItem* item = m_pModel ? TcVideoModel::itemFromIndex(index) : nullptr;
    if (!item)
        return;
    QWidget* widget = item->rowWidget();
    if (!widget || widget->parentWidget() == viewport())
        return;
    // The row widget covers the row: the view learns from it where the pointer is.
    widget->installEventFilter(this);
    widget->setParent(viewport());
    m_placedRows.append({item, widget});
    // Rows arriving from the model are placed by the layout their insertion schedules, once
    // for a burst of rows; placing one now would lay the whole list out for it.
    if (!m_bInsertingRows)
        placeRowWidget(widget, index);
    // The row takes its style and lays itself out now, rather than all rows together in the
    // paint that shows them (and the cells are in place for the caller).
    widget->ensurePolished();
    if (QLayout* layout = widget->layout())
        layout->activate();
    if (index == currentIndex())
        realiseRowControls(widget);
}

void TcVideoView::realiseRowControls(QWidget* rowWidget)
{
    // Keys reach a row's controls only once they are made.
    if (auto* frame = qobject_cast<ItemWidgetRowFrame*>(rowWidget))
        frame->realiseControls();
}

void TcVideoView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    realiseRowControls(rowWidget(current));
}

QWidget* TcVideoView::rowWidget(const QModelIndex& index) const
{
    TcVideoModelItem* item = m_pModel ? TcVideoModel::itemFromIndex(index) : nullptr;
    QWidget* widget = item ? item->cachedRowWidget() : nullptr;
    return widget && widget->parentWidget() == viewport() ? widget : nullptr;
}

QRect TcVideoView::rowWidgetRect(const QModelIndex& index) const
{
    QRect rect = visualRect(index);
    // The last row of a group leaves its bottom strip to the group's bottom picture.
    if (rect.isValid() && rowLevel(index) > 1 && isLastOfGroup(index))
        rect.setHeight(rect.height() - groupStripHeight());
    return rect;
}

void TcVideoView::placeRowWidget(QWidget* widget, const QModelIndex& index)
{
    const QRect rect = rowWidgetRect(index);
    // Rows under a collapsed row have no place.
    if (!rect.isValid()) {
        widget->hide();
        return;
    }
    if (widget->geometry() != rect)
        widget->setGeometry(rect);
    if (widget->isHidden())
        widget->show();
}

bool TcVideoView::PlacedRow::holdsWidget() const
{
    return item && widget && widget == item->cachedRowWidget();
}

void TcVideoView::placeRowWidgets()
{
    if (!m_pModel)
        return;
    for (const PlacedRow& row : std::as_const(m_placedRows)) {
        if (row.holdsWidget())
            placeRowWidget(row.widget, m_pModel->indexFromItem(row.item));
    }
}

void TcVideoView::discardRowWidget(QWidget* widget, bool now)
{
    // Only widgets this view placed are its own to delete.
    if (!widget || widget->parentWidget() != viewport())
        return;
    widget->hide();
    if (now)
        delete widget;
    else
        widget->deleteLater();
}

void TcVideoView::dropAllRowWidgets()
{
    for (const PlacedRow& row : std::as_const(m_placedRows)) {
        if (row.holdsWidget())
            row.item->releaseRowWidget();
        discardRowWidget(row.widget, false);
    }
    m_placedRows.clear();
}

void TcVideoView::dropRowWidget(TcVideoModelItem* item, bool now)
{
    QWidget* widget = item->cachedRowWidget();
    item->releaseRowWidget();
    discardRowWidget(widget, now);
}

int TcVideoView::rowWidgetCount() const
{
    return int(std::count_if(m_placedRows.cbegin(), m_placedRows.cend(),
                             [](const PlacedRow& row) { return row.holdsWidget(); }));
}

bool TcVideoView::mayBeInSight(const QModelIndex& index) const
{
    // Rows under a collapsed row are out of sight.
    QModelIndex top = index;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) {
        if (!isExpanded(up))
            return false;
        top = up;
    }
    // The list is not laid out while rows arrive; a top-level row near the one at the top of
    // the viewport at the last look may show. Expanded rows above only push rows further down,
    // so the guess errs towards building.
    const int lowest = qMax(1, int(47 * kxSrcMgr::dpiScale()));
    const int capacity = viewport()->height() / lowest + 2;
    return top.row() >= m_nFirstTopLevelRow - capacity &&
           top.row() <= m_nFirstTopLevelRow + capacity;
}

void TcVideoView::followViewport(bool idle)
{
    if (!m_pModel || m_bFollowingViewport || m_pModel->rowCount() == 0)
        return;
    m_bFollowingViewport = true;
    const QRect area = viewport()->rect();
    const int x = qMax(0, header()->sectionViewportPosition(0)) + 1;
    QModelIndex first = indexAt(QPoint(x, 0));
    if (!first.isValid())
        first = m_pModel->index(0, 0);
    QModelIndex top = first;
    while (top.parent().isValid())
        top = top.parent();
    m_nFirstTopLevelRow = top.row();

    // The rows in sight, then the rows a page further the way the list last scrolled and half a
    // page the other way, so that the next page finds them ready. A row widget is a tree of
    // styled widgets: building every row a page brings at once would freeze scrolling for a
    // noticeable moment, so the rows ahead are built in the pauses between pages, and a frame
    // builds only what fits in it and leaves the rest to the next ones.
    const int half = area.height() / 2;
    const int above = m_nScrollDirection < 0 ? area.height() + half : half;
    const int below = m_nScrollDirection > 0 ? area.height() + half : half;
    QModelIndex topNear = first;
    for (QModelIndex up = indexAbove(topNear);
         up.isValid() && visualRect(up).bottom() >= area.top() - above; up = indexAbove(up))
        topNear = up;
    QList<QModelIndex> inSight, ahead, behind;
    for (QModelIndex index = topNear; index.isValid(); index = indexBelow(index)) {
        const QRect rect = visualRect(index);
        if (rect.top() > area.bottom() + below)
            break;
        if (rect.intersects(area))
            inSight << index;
        else if ((rect.top() > area.bottom()) == (m_nScrollDirection >= 0))
            ahead << index;
        else
            behind << index;
    }
    // The rows nearest the viewport come first.
    std::reverse(m_nScrollDirection < 0 ? ahead.begin() : behind.begin(),
                 m_nScrollDirection < 0 ? ahead.end() : behind.end());

    // Rows in sight first: the budget belongs to a frame, not to a call, as the scroll, the
    // layout that follows it and a deferred rest may each come within one frame.
    if (!m_frameClock.isValid() || m_frameClock.nsecsElapsed() >= kFrameNs) {
        m_frameClock.start();
        m_nFrameSpentNs = 0;
    }
    QElapsedTimer clock;
    clock.start();
    bool sightDeferred = false;
    bool builtAny = false;
    // A row is started only when the time it takes (the slowest row seen lately) still fits;
    // a frame builds one row in any case, so that every frame makes headway.
    auto build = [&](const QModelIndex& index, qint64 spent, bool first, qint64 budget) {
        if (!first && spent + m_nRowWidgetCostNs > budget)
            return false;
        builtAny = true;
        const qint64 started = clock.nsecsElapsed();
        ensureRowWidget(index);
        m_nRowWidgetCostNs = slowestLately(m_nRowWidgetCostNs, clock.nsecsElapsed() - started);
        return true;
    };
    for (const QModelIndex& index : std::as_const(inSight)) {
        if (TcVideoModel::itemFromIndex(index) && !rowWidget(index) &&
            !build(index, m_nFrameSpentNs + clock.nsecsElapsed(), !builtAny && m_nFrameSpentNs == 0,
                   kRowWidgetBudgetNs)) {
            sightDeferred = true;
            break;
        }
    }
    m_nFrameSpentNs += clock.nsecsElapsed();

    // The rows ahead and behind, and letting go of widgets, wait for a pause: a frame that
    // scrolls only builds what shows. A pause does a slice and leaves the rest to the next.
    bool more = sightDeferred;
    if (!sightDeferred && !idle) {
        more = true;
    } else if (!sightDeferred) {
        clock.restart();
        builtAny = false;
        for (const QModelIndex& index : ahead + behind) {
            if (TcVideoModel::itemFromIndex(index) && !rowWidget(index) &&
                !build(index, clock.nsecsElapsed(), !builtAny, kIdleSliceNs)) {
                more = true;
                break;
            }
        }
        // Rows far out of sight let go of their widgets (they are built again when they come
        // back), unless the row is selected, current or holds the focus. A widget is deleted
        // here, inside the slice, rather than with the others at a later turn.
        const int keep = 3 * qMax(area.height(), 1);
        QWidget* focus = QApplication::focusWidget();
        for (int i = m_placedRows.size() - 1; i >= 0 && !more; --i) {
            const PlacedRow& row = m_placedRows.at(i);
            TcVideoModelItem* item = row.item;
            QWidget* widget = row.widget;
            const QModelIndex at =
                row.holdsWidget() ? m_pModel->indexFromItem(item) : QModelIndex();
            if (!at.isValid()) {
                m_placedRows.removeAt(i);
                continue;
            }
            const QRect rect = visualRect(at);
            const bool far = !rect.isValid() || rect.bottom() < area.top() - keep ||
                             rect.top() > area.bottom() + keep;
            if (!far || isRowSelected(at) || at == currentIndex() ||
                (focus && widget->isAncestorOf(focus)))
                continue;
            // A slice lets go of one widget in any case, as it builds one.
            if (builtAny && clock.nsecsElapsed() + m_nRowReleaseCostNs > kIdleSliceNs) {
                more = true;
                break;
            }
            builtAny = true;
            const qint64 started = clock.nsecsElapsed();
            dropRowWidget(item, true);
            m_placedRows.removeAt(i);
            m_nRowReleaseCostNs =
                slowestLately(m_nRowReleaseCostNs, clock.nsecsElapsed() - started);
        }
    }
    // Rows in sight still missing wait for the next frame; the rest for the next pause.
    if (more && !m_followTimer.isActive()) {
        const qint64 untilNextFrame = qMax<qint64>(0, kFrameNs - m_frameClock.nsecsElapsed());
        m_followTimer.start(sightDeferred ? int(untilNextFrame / 1000000) : 0);
    }
    m_bFollowingViewport = false;
}

void TcVideoView::updateGeometries()
{
    QTreeView::updateGeometries();
    placeRowWidgets();
    followViewport();
}

void TcVideoView::scrollContentsBy(int dx, int dy)
{
    if (dy != 0)
        m_nScrollDirection = dy < 0 ? 1 : -1;
    QTreeView::scrollContentsBy(dx, dy);
    // A long jump repaints the viewport without moving its children.
    placeRowWidgets();
    followViewport();
}

void TcVideoView::releaseRowWidgets(const QModelIndex& parent, int start, int end)
{
    if (!m_pModel)
        return;
    for (int row = start; row <= end; ++row) {
        const QModelIndex index = m_pModel->index(row, 0, parent);
        if (!index.isValid())
            break;
        // The widgets of rows that leave the list go with them; the item must not hand the
        // dying widget out again if the row comes back.
        if (TcVideoModelItem* item = TcVideoModel::itemFromIndex(index))
            dropRowWidget(item, false);
        const int children = m_pModel->rowCount(index);
        if (children > 0)
            releaseRowWidgets(index, 0, children - 1);
    }
}

void TcVideoView::onModelRowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    releaseRowWidgets(parent, start, end);
}

void TcVideoView::onModelAboutToBeReset()
{
    // A reset list shows from its top.
    m_nFirstTopLevelRow = 0;
    if (m_pModel)
        releaseRowWidgets(QModelIndex(), 0, m_pModel->rowCount() - 1);
}

void TcVideoView::onModelReset()
{
    if (m_pModel)
        setRowWidgets(QModelIndex(), 0, m_pModel->rowCount() - 1);
}

void TcVideoView::onItemCollapsed(const QModelIndex& index)
{
    onRowExpansionChanged(index);
}

void TcVideoView::onItemExpanded(const QModelIndex& index)
{
    onRowExpansionChanged(index);
}

void TcVideoView::onRowExpansionChanged(const QModelIndex& index)
{
    if (!m_pModel)
        return;
    TcVideoModelItem* item = TcVideoModel::itemFromIndex(index);
    const bool parentRow = m_pModel->isTopLevelIndex(index) && item && item->childCount() > 0;
    // Row heights follow the expanded state and the end of a group.
    if (parentRow || m_pModel->isLastRow(index))
        m_pDelegate->notifySizeHintChanged(index);
}

void TcVideoView::selectRow(const QModelIndex& index)
{
    QItemSelectionModel* selection = selectionModel();
    if (!selection || !m_pModel)
        return;
    if (!index.isValid()) {
        selection->clearSelection();
        return;
    }
    const QModelIndex first = index.sibling(index.row(), 0);
    const QModelIndex last = index.sibling(index.row(), m_pModel->columnCount(index.parent()) - 1);
    selection->select(QItemSelection(first, last),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(first, QAbstractItemView::EnsureVisible);
}

void TcVideoView::scrollToAndSelect(const QModelIndex& index)
{
    scrollTo(index, QAbstractItemView::EnsureVisible);
    selectRow(index);
}

QModelIndexList TcVideoView::selectedRows() const
{
    return selectionModel() ? selectionModel()->selectedRows(0) : QModelIndexList();
}

QModelIndex TcVideoView::singleSelectedRow() const
{
    const QModelIndexList rows = selectedRows();
    return rows.size() == 1 ? rows.first() : QModelIndex();
}

bool TcVideoView::isRowSelected(const QModelIndex& index) const
{
    TcVideoModelItem* item = TcVideoModel::itemFromIndex(index);
    if (!item)
        return false;
    const QModelIndexList rows = selectedRows();
    for (const QModelIndex& row : rows) {
        if (TcVideoModel::itemFromIndex(row) == item)
            return true;
    }
    return false;
}

bool TcVideoView::isSingleSelected(TcVideoModelItem* item) const
{
    const QModelIndex single = singleSelectedRow();
    return single.isValid() && TcVideoModel::itemFromIndex(single) == item;
}

QModelIndex TcVideoView::indexUnderCursor() const
{
    return indexAt(viewport()->mapFromGlobal(QCursor::pos()));
}

int TcVideoView::rowLevel(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    // The root decoration is always on, so top-level rows count as level 1.
    int level = 1;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
        ++level;
    return level;
}

bool TcVideoView::isRowExpanded(const QModelIndex& index) const
{
    return index.isValid() && isExpanded(index) && model()->hasChildren(index);
}

bool TcVideoView::isLastOfGroup(const QModelIndex& index) const
{
    if (!m_pModel || !index.isValid() || m_pModel->isTopLevelIndex(index))
        return false;
    if (isRowExpanded(index) || !m_pModel->isLastRow(index))
        return false;
    for (QModelIndex up = index.parent(); up.isValid(); up = up.parent()) {
        if (m_pModel->isTopLevelIndex(up))
            return true;
        if (!m_pModel->isLastRow(up))
            return false;
    }
    return false;
}

bool TcVideoView::isHoverRow(const QModelIndex& index) const
{
    if (selectionBehavior() != QAbstractItemView::SelectRows)
        return false;
    const QModelIndex hover = indexUnderCursor();
    return hover.isValid() && hover.parent() == index.parent() && hover.row() == index.row();
}

void TcVideoView::scheduleTrigger(const QModelIndex& index, void (TcVideoView::*trigger)())
{
    if (!isSingleSelected(TcVideoModel::itemFromIndex(index)))
        setCurrentIndex(index);
    QTimer::singleShot(TriggerDelayMs, this, [this, trigger] { (this->*trigger)(); });
}

void TcVideoView::requestPlay(const QModelIndex& index)
{
    if (!m_pModel)
        return;
    TcVideoModelItem* item = TcVideoModel::itemFromIndex(index);
    if (!item || !item->editSettings())
        return;
    if (item->playState() != 1) {
        scheduleTrigger(index, &TcVideoView::triggerCurItemPlay);
        return;
    }
    // A playing row that is the one selected row pauses at once.
    if (isSingleSelected(item))
        emit triggerCurItemPause();
}

void TcVideoView::requestProfileSetting(const QModelIndex& index)
{
    if (!m_pModel)
        return;
    TcVideoModelItem* item = TcVideoModel::itemFromIndex(index);
    if (item && item->flags(QLatin1String(TcColumnKey::Profile)).testFlag(Qt::ItemIsEditable))
        scheduleTrigger(index, &TcVideoView::triggerCurItemProfileSetting);
}

void TcVideoView::requestMoveUp(const QModelIndex& index)
{
    if (!m_pModel)
        return;
    if (TcVideoModel::itemFromIndex(index) && m_pModel->isMovableIndex(index) &&
        !m_pModel->isFirstRow(index))
        scheduleTrigger(index, &TcVideoView::triggerCurItemMoveUp);
}

void TcVideoView::requestMoveDown(const QModelIndex& index)
{
    if (!m_pModel)
        return;
    if (TcVideoModel::itemFromIndex(index) && m_pModel->isMovableIndex(index) &&
        !m_pModel->isLastRow(index))
        scheduleTrigger(index, &TcVideoView::triggerCurItemMoveDown);
}

void TcVideoView::requestDelete(const QModelIndex& index)
{
    if (!m_pModel)
        return;
    if (TcVideoModel::itemFromIndex(index) && m_pModel->canRemoveIndexes({index}))
        scheduleTrigger(index, &TcVideoView::triggerCurItemDelete);
}

void TcVideoView::selectRowUnder(const QPoint& viewportPos)
{
    const QModelIndex index = indexAt(viewportPos);
    if (!isRowSelected(index))
        selectRow(index);
}

bool TcVideoView::eventFilter(QObject* watched, QEvent* event)
{
    QWidget* widget = watched->isWidgetType() ? static_cast<QWidget*>(watched) : nullptr;
    if (widget && widget->parentWidget() == viewport()) {
        // Rows under the pointer draw their hover look; the row widgets take the pointer's
        // moves away from the viewport, so their entering and leaving repaints the list.
        if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
            viewport()->update();
        return QTreeView::eventFilter(watched, event);
    }
    // The scroll area filters its own scroll bars through this view too: only the controls of
    // the rows hand their presses and wheel turns to the list. Keeping the wheel from the scroll
    // bar would leave the list unable to scroll by wheel at all, as the viewport passes its
    // wheel turns on to that bar.
    if (!widget || !viewport()->isAncestorOf(widget))
        return QTreeView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        const QPoint pos = viewport()->mapFromGlobal(press->globalPosition().toPoint());
        selectRowUnder(pos);
        if (press->button() == Qt::RightButton)
            emit customContextMenuRequested(pos);
        break;
    }
    case QEvent::Wheel:
        // The wheel scrolls the list, never a cell's control.
        event->ignore();
        return true;
    default:
        break;
    }
    return QTreeView::eventFilter(watched, event);
}

void TcVideoView::mousePressEvent(QMouseEvent* event)
{
    QTreeView::mousePressEvent(event);
}

void TcVideoView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeView::mouseReleaseEvent(event);
}

void TcVideoView::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeView::mouseDoubleClickEvent(event);
}

void TcVideoView::mouseMoveEvent(QMouseEvent* event)
{
    QTreeView::mouseMoveEvent(event);
}

void TcVideoView::paintEvent(QPaintEvent* event)
{
    {
        SpecialSkinWidget* skin = SpecialSkinWidget::instance();
        QPainter painter(viewport());
        const QRect area = viewport()->rect();
        const QPixmap background = skin->pixmap(Prop::viewBgImage);
        if (!background.isNull()) {
            // The picture is stretched over the whole viewport at every page a scroll brings:
            // it is stretched once per size, in the same way, and copied after that.
            const qreal ratio = viewport()->devicePixelRatioF();
            if (m_scaledBackground.size() != area.size() * ratio ||
                m_nScaledBackgroundKey != background.cacheKey() ||
                m_scaledBackground.devicePixelRatio() != ratio) {
                m_scaledBackground = QPixmap(area.size() * ratio);
                m_scaledBackground.setDevicePixelRatio(ratio);
                m_scaledBackground.fill(Qt::transparent);
                QPainter stretch(&m_scaledBackground);
                stretch.setCompositionMode(QPainter::CompositionMode_Source);
                stretch.drawPixmap(area, background);
                m_nScaledBackgroundKey = background.cacheKey();
            }
            painter.drawPixmap(area.topLeft(), m_scaledBackground);
        }
        const QPixmap brush = skin->pixmap(Prop::viewBgBrush);
        if (!brush.isNull())
            painter.fillRect(area, QBrush(brush));
    }
    QTreeView::paintEvent(event);
}

void TcVideoView::dragEnterEvent(QDragEnterEvent* event)
{
    if (hasUrls(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void TcVideoView::dragMoveEvent(QDragMoveEvent* event)
{
    if (hasUrls(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void TcVideoView::dragLeaveEvent(QDragLeaveEvent*) {}

void TcVideoView::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data)
        return;
    if (data->hasFormat(QLatin1String(RowDragMimeType))) {
        // A row dropped within the list: accepted over a sibling row, and nothing moves. The
        // drag data holds only a token of this view's drag, never an address.
        QByteArray bytes = data->data(QLatin1String(RowDragMimeType));
        QDataStream stream(&bytes, QIODevice::ReadOnly);
        quint32 token = 0;
        stream >> token;
        const QModelIndex target = indexAt(event->position().toPoint());
        TcVideoModelItem* over = TcVideoModel::itemFromIndex(target);
        if (stream.status() == QDataStream::Ok && token != 0 && token == m_nDragToken &&
            m_pDraggedItem && over && over->parentItem() == m_pDraggedItem->parentItem())
            event->acceptProposedAction();
        return;
    }
    if (!data->hasUrls())
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    QStringList files;
    const QList<QUrl> urls = data->urls();
    for (const QUrl& url : urls)
        files << url.toLocalFile();
    emit fileDropped(files);
}

void TcVideoView::changeEvent(QEvent* event)
{
    QTreeView::changeEvent(event);
}

bool TcVideoView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ContextMenu)
        selectRowUnder(static_cast<QContextMenuEvent*>(event)->pos());
    return QTreeView::viewportEvent(event);
}

void TcVideoView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QTreeView::selectionChanged(selected, deselected);
    emit selectedItemsChanged(selectedRows());
}

void TcVideoView::startDrag(Qt::DropActions)
{
    // Rows cannot be reordered by dragging yet: nothing switches dragging on. A drag, when
    // started, carries a token of this view's drag rather than the row's address.
    const QModelIndex index = singleSelectedRow();
    TcVideoModelItem* item = TcVideoModel::itemFromIndex(index);
    if (!item)
        return;
    static quint32 lastToken = 0;
    m_nDragToken = ++lastToken == 0 ? ++lastToken : lastToken;
    m_pDraggedItem = item;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << m_nDragToken;
    auto* data = new QMimeData;
    data->setData(QLatin1String(RowDragMimeType), bytes);
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    if (QWidget* widget = rowWidget(index)) {
        const QPixmap picture = widget->grab();
        drag->setPixmap(picture);
        drag->setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    }
    drag->exec(Qt::MoveAction);
    m_pDraggedItem = nullptr;
    m_nDragToken = 0;
}

void TcVideoView::drawBorderPicture(QPainter* painter, const QRect& target, const QPixmap& picture,
                                    const QMargins& margins)
{
    if (picture.isNull() || !target.isValid())
        return;
    const int L = margins.left(), T = margins.top(), R = margins.right(), B = margins.bottom();
    const int pw = picture.width(), ph = picture.height();
    const int x0 = target.left(), y0 = target.top(), x1 = target.right(), y1 = target.bottom();
    const int w = target.width(), h = target.height();
    auto piece = [&](int tx, int ty, int tw, int th, int sx, int sy, int sw, int sh) {
        if (tw <= 0 || th <= 0 || sw <= 0 || sh <= 0)
            return;
        painter->drawPixmap(QRect(tx, ty, tw, th), picture, QRect(sx, sy, sw, sh));
    };
    piece(x0, y0, L, T, 0, 0, L, T);
    piece(x1 - R + 1, y0, R, T, pw - R, 0, R, T);
    piece(x0, y1 - B + 1, L, B, 0, ph - B, L, B);
    piece(x1 - R + 1, y1 - B + 1, R, B, pw - R, ph - B, R, B);
    piece(x0 + L, y0, w - L - R, T, L, 0, pw - L - R, T);
    piece(x0, y0 + T, L, h - T - B, 0, T, L, ph - T - B);
    piece(x1 - R + 1, y0 + T, R, h - T - B, pw - R, T, R, ph - T - B);
    piece(x0 + L, y1 - B + 1, w - L - R, B, L, ph - B, pw - L - R, B);
    piece(x0 + L, y0 + T, w - L - R, h - T - B, L, T, pw - L - R, ph - T - B);
}

void TcVideoView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    SpecialSkinWidget* skin = SpecialSkinWidget::instance();
    TcVideoModelItem* item = TcVideoModel::itemFromIndex(index);
    QStyleOptionViewItem opt = option;
    QRect rowRect = option.rect;
    const int level = rowLevel(index);
    const bool selected = isRowSelected(index);
    const bool hover = isHoverRow(index);
    const bool expanded = isRowExpanded(index);
    const bool hasChildren = item && item->childCount() > 0;
    const bool first = index.row() == 0;

    QRect bottomStrip;
    if (level > 1 && isLastOfGroup(index)) {
        const int strip = groupStripHeight();
        bottomStrip = QRect(rowRect.left(), rowRect.bottom() - strip + 1, rowRect.width(), strip);
        rowRect.setHeight(rowRect.height() - strip);
        opt.rect.setHeight(opt.rect.height() - strip);
    }

    Prop picture = Prop::Count;
    Prop border = Prop::Count;
    switch (level) {
    case 1:
        if (expanded && hasChildren) {
            picture = Prop::openItemBgImageLV1;
            border = Prop::openItemBgImageLV1Border;
        } else {
            picture = Prop::itemBgImageLV1;
            border = Prop::itemBgImageLV1Border;
        }
        break;
    case 2:
        if (first) {
            picture = Prop::itemBgImageLV2First;
            border = Prop::itemBgImageLV2FirstBorder;
        } else if (expanded && hasChildren) {
            picture = Prop::openItemBgImageLV2;
            border = Prop::openItemBgImageLV2Border;
        } else {
            picture = Prop::itemBgImageLV2;
            border = Prop::itemBgImageLV2Border;
        }
        break;
    case 3:
        picture = Prop::openItemBgImageLV3;
        border = Prop::openItemBgImageLV3Border;
        break;
    case 4:
        picture = Prop::itemBgImageLV4;
        border = Prop::itemBgImageLV4Border;
        break;
    default:
        break;
    }
    if (picture != Prop::Count)
        drawBorderPicture(painter, rowRect, skin->statePixmap(picture, selected, hover),
                          skin->margins(border));
    if (bottomStrip.isValid())
        drawBorderPicture(painter, bottomStrip, skin->pixmap(Prop::itemBgBottomImage, 0),
                          skin->margins(Prop::itemBgBottomImageBorder));

    const QHeaderView* head = header();
    const bool reverse = isRightToLeft();
    const QModelIndex hoverIndex = indexUnderCursor();
    const int sections = head->count();
    for (int visual = 0; visual < sections; ++visual) {
        const int logical = head->logicalIndex(visual);
        if (head->isSectionHidden(logical))
            continue;
        const QModelIndex cell = index.sibling(index.row(), logical);
        if (!cell.isValid())
            continue;
        const int position = head->sectionViewportPosition(logical);
        const int width = head->sectionSize(logical);
        QStyleOptionViewItem cellOpt = opt;
        cellOpt.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
        if (selectionModel() && selectionModel()->isSelected(cell))
            cellOpt.state |= QStyle::State_Selected;
        if (hover || cell == hoverIndex)
            cellOpt.state |= QStyle::State_MouseOver;
        const Qt::ItemFlags flags = model()->flags(cell);
        if (flags.testFlag(Qt::ItemIsEnabled)) {
            cellOpt.state |= QStyle::State_Enabled;
            cellOpt.palette.setCurrentColorGroup(hasFocus() ? QPalette::Active
                                                            : QPalette::Inactive);
        } else {
            cellOpt.state &= ~QStyle::State_Enabled;
            cellOpt.palette.setCurrentColorGroup(QPalette::Disabled);
        }
        if (sections == 1)
            cellOpt.viewItemPosition = QStyleOptionViewItem::OnlyOne;
        else if (visual == 0)
            cellOpt.viewItemPosition = QStyleOptionViewItem::Beginning;
        else if (visual == sections - 1)
            cellOpt.viewItemPosition = QStyleOptionViewItem::End;
        else
            cellOpt.viewItemPosition = QStyleOptionViewItem::Middle;

        if (logical == 0) {
            const int branchWidth = indentation() * qMax(level, 0);
            const QRect branches(reverse ? position + width - branchWidth : position, opt.rect.y(),
                                 branchWidth, opt.rect.height());
            painter->save();
            if (width < branchWidth)
                painter->setClipRect(QRect(position, opt.rect.y(), width, opt.rect.height()));
            drawBranches(painter, branches, cell);
            painter->restore();
            cellOpt.rect = QRect(reverse ? position : position + branchWidth, opt.rect.y(),
                                 width - branchWidth, opt.rect.height());
        } else {
            cellOpt.rect = QRect(position, opt.rect.y(), width, opt.rect.height());
        }

        painter->save();
        if (QWidget* widget = rowWidget(cell)) {
            if (level == 1 && hasChildren)
                widget->setContentsMargins(
                    skin->resolveMargins(skin->itemMargins(1, true, expanded)));
            const QRect target = rowWidgetRect(cell);
            if (widget->geometry() != target)
                widget->setGeometry(target);
            painter->setClipRect(target);
        } else {
            painter->setClipRect(cellOpt.rect);
        }
        itemDelegateForIndex(cell)->paint(painter, cellOpt, cell);
        painter->restore();
    }
}

void TcVideoView::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    if (!model() || !model()->hasChildren(index))
        return;
    SpecialSkinWidget* skin = SpecialSkinWidget::instance();
    const bool reverse = isRightToLeft();
    const int cellWidth = indentation();
    const QRect cell(reverse ? rect.left() : rect.right() - cellWidth + 1, rect.top(), cellWidth,
                     rect.height());
    const QPixmap picture = skin->statePixmap(isRowExpanded(index) ? Prop::itemBranchOpenImage
                                                                   : Prop::itemBranchCloseImage,
                                              isRowSelected(index), isHoverRow(index));
    if (picture.isNull())
        return;
    painter->save();
    painter->setClipRect(cell);
    int top = -2;
    if (TcVideoModelItem* item = TcVideoModel::itemFromIndex(index))
        item->queryCheckBoxChildWidgetTop(top);
    const QSize size = picture.deviceIndependentSize().toSize();
    const int x = cell.left() + (cell.width() - size.width()) / 2;
    if (top == -2)
        painter->drawPixmap(x, cell.top() + (cell.height() - size.height()) / 2, picture);
    else if (top > 0)
        painter->drawPixmap(x, top, picture);
    painter->restore();
}
