/*
 * A list view with hidden scroll bars, where two tool buttons covering the top and bottom edges
 * scroll it. A polling timer, and each resize, wheel, cursor move and scroll step, re-measure
 * whether the first or last row lies beyond the view, toggle the buttons and emit
 * needAutoScrollUp/Down. With button visuals on, the mouse entering a button starts a repeating
 * timer that scrolls one step per tick, and leaving stops it. Owners can also drive
 * autoScrollUp/Down directly. A timer id of 0 means stopped, and stopTimer keeps that rule.
 */
#include "widgets/wvautoscrolllistview.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTimerEvent>
#include <QToolButton>

namespace {
// Polling picks up row changes that reach the view without a resize, wheel or cursor move.
const int kUpdateInterval = 500;
const int kAutoScrollInterval = 800;
} // namespace

WvAutoScrollListView::WvAutoScrollListView(QWidget* parent)
    : QListView(parent), m_upButton(new QToolButton(this)), m_downButton(new QToolButton(this))
{
    m_upButton->setObjectName(QStringLiteral("btnScrollUp"));
    m_downButton->setObjectName(QStringLiteral("btnScrollDown"));
    m_upButton->raise();
    m_downButton->raise();
    m_updateTimer = startTimer(kUpdateInterval);
    // The vertical bar still exists and still scrolls when scrollBy triggers it.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    connect(m_upButton, &QToolButton::clicked, this, &WvAutoScrollListView::on_btnScrollUp_clicked);
    // Because the view handles its own scrollUp/scrollDown signals, emitting them scrolls this
    // view as well as informing listeners.
    connect(this, &WvAutoScrollListView::scrollUp, this,
            &WvAutoScrollListView::on_btnScrollUp_clicked);
    connect(m_downButton, &QToolButton::clicked, this,
            &WvAutoScrollListView::on_btnScrollDown_clicked);
    connect(this, &WvAutoScrollListView::scrollDown, this,
            &WvAutoScrollListView::on_btnScrollDown_clicked);
    connect(this, &QAbstractItemView::entered, this, &WvAutoScrollListView::on_entered_emit);
    // The filter delivers the buttons' Enter and Leave events to eventFilter.
    m_upButton->installEventFilter(this);
    m_downButton->installEventFilter(this);
    updateScrollButtons();
}

WvAutoScrollListView::~WvAutoScrollListView()
{
    stopTimer(this, &m_updateTimer);
    stopTimer(this, &m_autoUpTimer);
    stopTimer(this, &m_autoDownTimer);
}

// Kills only a live id, then zeroes it, so repeated calls do nothing and timerEvent can no longer
// match the stopped timer.
void WvAutoScrollListView::stopTimer(QObject* owner, int* id)
{
    if (*id)
        owner->killTimer(*id);
    *id = 0;
}

void WvAutoScrollListView::updateScrollButtons()
{
    if (!model()) {
        m_upButton->hide();
        m_downButton->hide();
        emit needAutoScrollUp(false);
        emit needAutoScrollDown(false);
        return;
    }
    const int rows = model()->rowCount(rootIndex());
    const QRect first = visualRect(model()->index(0, 0, rootIndex()));
    const QRect last = visualRect(model()->index(rows - 1, 0, rootIndex()));
    // For example, a first row whose rect top is -12 is partly above the view, so up is true; the
    // bottom is compared with the widget height.
    const bool up = first.top() < 0;
    const bool down = last.bottom() > height();

    m_upButton->setVisible(m_scrollButtonVisual && up);
    m_downButton->setVisible(m_scrollButtonVisual && down);
    emit needAutoScrollUp(up);
    emit needAutoScrollDown(down);

    // Only with visuals on does a hidden button stop its repeat timer; with visuals off,
    // owner-started timers keep running.
    if (m_scrollButtonVisual) {
        if (m_upButton->isHidden())
            stopTimer(this, &m_autoUpTimer);
        if (m_downButton->isHidden())
            stopTimer(this, &m_autoDownTimer);
    }
}

void WvAutoScrollListView::scrollBy(int action)
{
    QScrollBar* bar = verticalScrollBar();
    if (!bar)
        return;
    // Single and page steps follow the hidden bar's own step sizes.
    bar->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
    updateScrollButtons();
}

void WvAutoScrollListView::on_btnScrollUp_clicked()
{
    scrollBy(QAbstractSlider::SliderSingleStepSub);
}

void WvAutoScrollListView::on_btnScrollDown_clicked()
{
    scrollBy(QAbstractSlider::SliderSingleStepAdd);
}

void WvAutoScrollListView::on_btnPageUp_clicked()
{
    scrollBy(QAbstractSlider::SliderPageStepSub);
}

void WvAutoScrollListView::on_btnPageDown_clicked()
{
    scrollBy(QAbstractSlider::SliderPageStepAdd);
}

void WvAutoScrollListView::autoScrollUp(bool on)
{
    stopTimer(this, &m_autoUpTimer);
    if (on)
        m_autoUpTimer = startTimer(kAutoScrollInterval);
}

void WvAutoScrollListView::autoScrollDown(bool on)
{
    stopTimer(this, &m_autoDownTimer);
    if (on)
        m_autoDownTimer = startTimer(kAutoScrollInterval);
}

void WvAutoScrollListView::on_entered_emit(const QModelIndex& index)
{
    // Set by event() on an Up or Down key press and cleared by any other event, so hover entries
    // during keyboard stepping are not forwarded.
    if (!m_keyNavigation)
        emit enteredSignal(index);
}

bool WvAutoScrollListView::eventFilter(QObject* watched, QEvent* event)
{
    // The event still goes to the base filter; nothing is consumed here.
    if (m_scrollButtonVisual && (watched == m_upButton || watched == m_downButton)) {
        const bool entering = event->type() == QEvent::Enter;
        if (entering || event->type() == QEvent::Leave) {
            if (watched == m_upButton)
                autoScrollUp(entering);
            else
                autoScrollDown(entering);
        }
    }
    return QListView::eventFilter(watched, event);
}

void WvAutoScrollListView::resizeEvent(QResizeEvent* event)
{
    QListView::resizeEvent(event);
    const int upHeight = m_upButton->sizeHint().height();
    const int downHeight = m_downButton->sizeHint().height();
    // Both buttons span the full width at their hinted heights, pinned to the top and bottom
    // edges.
    m_upButton->setGeometry(0, 0, width(), upHeight);
    m_downButton->setGeometry(0, height() - downHeight, width(), downHeight);
    updateScrollButtons();
}

void WvAutoScrollListView::timerEvent(QTimerEvent* event)
{
    const int id = event->timerId();
    // The id check guards against a zeroed, stopped timer matching.
    if (id == m_updateTimer && id) {
        updateScrollButtons();
    } else if (id == m_autoUpTimer && id) {
        // With the buttons in use a tick scrolls twice: once by the click, once by the signal.
        if (m_scrollButtonVisual)
            m_upButton->click();
        emit scrollUp();
    } else if (id == m_autoDownTimer && id) {
        if (m_scrollButtonVisual)
            m_downButton->click();
        emit scrollDown();
    }
    QListView::timerEvent(event);
}

void WvAutoScrollListView::wheelEvent(QWheelEvent* event)
{
    QListView::wheelEvent(event);
    updateScrollButtons();
}

QModelIndex WvAutoScrollListView::moveCursor(CursorAction cursorAction,
                                             Qt::KeyboardModifiers modifiers)
{
    const QModelIndex result = QListView::moveCursor(cursorAction, modifiers);
    updateScrollButtons();
    // Emitted even when the base could not move, since the result is not checked.
    if (cursorAction == MoveLeft)
        emit cursorMoveLeft();
    else if (cursorAction == MoveRight)
        emit cursorMoveRight();
    return result;
}

bool WvAutoScrollListView::event(QEvent* event)
{
    const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    if (key && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        const QModelIndexList selected =
            selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
        // Making the single selected row current first makes the arrow step start from it instead
        // of from a different current index.
        if (selected.size() == 1)
            setCurrentIndex(selected.first());
        m_keyNavigation = true;
    } else {
        m_keyNavigation = false;
    }
    return QListView::event(event);
}
