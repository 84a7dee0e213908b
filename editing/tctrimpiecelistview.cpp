/*
 * Keeps a vertical list of segment rows inside a scroll area, with m_rows mirroring the order of
 * the rows in the layout. Inserting, removing and moving change the list and the layout together
 * and then call renumber. Renumber renames every row after its position and reapplies the lock
 * state, so each row's remove, up and down buttons match the new count and order. Selection always
 * goes through procItemClicked, which makes one row editable, restyles it and emits
 * currentItemChanged. A click on a row's own button first selects that row and then acts on it.
 */
#include "editing/tctrimpiecelistview.h"

#include "editing/tctrimpiecewidget.h"

#include <QFrame>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

TcTrimPieceListView::TcTrimPieceListView(QWidget* parent) : QScrollArea(parent)
{
    m_content = new QFrame(this);
    m_content->setObjectName(QStringLiteral("smsListContent"));
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setAutoFillBackground(false);
    m_layout = new QVBoxLayout(m_content);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The stretch sits last, so an index taken from m_rows (at most its size) always lands before
    // it and the rows stay packed at the top.
    m_layout->addStretch(1);
    setWidget(m_content);
    setWidgetResizable(true);
}

TcTrimPieceListView::~TcTrimPieceListView()
{
    // The pointers are cleared first so that nothing still refers to rows while they are deleted
    // one by one from the end.
    m_current = nullptr;
    m_moveTarget = nullptr;
    while (!m_rows.isEmpty()) {
        TcTrimPieceWidget* row = m_rows.takeLast();
        m_layout->removeWidget(row);
        delete row;
    }
}

QString TcTrimPieceListView::pieceName(int number)
{
    return tr("Segment %1").arg(number);
}

TcTrimPieceWidget* TcTrimPieceListView::addPiece(int duration, int start, int end, int minLength,
                                                 TcVideoModelItem* sourceItem)
{
    return insertPiece(m_rows.size(), duration, start, end, minLength, sourceItem);
}

TcTrimPieceWidget* TcTrimPieceListView::insertPiece(int index, int duration, int start, int end,
                                                    int minLength, TcVideoModelItem* sourceItem)
{
    // Out-of-range indexes are clamped: -3 inserts the row first, and an index past the end
    // appends it.
    index = qBound(0, index, int(m_rows.size()));
    auto* row = new TcTrimPieceWidget(m_content);
    // The name given here is provisional. Inserting at 0 into two rows first names the new row
    // "Segment 3", and renumber below makes it "Segment 1".
    row->setPiece(pieceName(m_rows.size() + 1), duration, start, end, minLength, sourceItem);
    connect(row, &TcTrimPieceWidget::itemClicked, this, &TcTrimPieceListView::procItemClicked);
    connect(row, &TcTrimPieceWidget::btnClicked, this, &TcTrimPieceListView::onPieceBtnClicked);
    m_layout->insertWidget(index, row);
    m_rows.insert(index, row);
    row->show();
    renumber();
    return row;
}

bool TcTrimPieceListView::removePiece(TcTrimPieceWidget* row, bool selectNeighbour)
{
    const int index = indexOf(row);
    if (!row || index < 0)
        return false;
    TcTrimPieceWidget* neighbour = nullptr;
    // The successor is the next row, or the previous one when the last row goes. With a single row
    // there is none, and procItemClicked(nullptr) then clears any current row.
    if (index + 1 < m_rows.size())
        neighbour = m_rows.at(index + 1);
    else if (index > 0)
        neighbour = m_rows.at(index - 1);
    m_layout->removeWidget(row);
    m_rows.removeAt(index);
    // The move target is cleared so that the pending visibility timer finds nothing to show.
    if (m_moveTarget == row)
        m_moveTarget = nullptr;
    if (selectNeighbour) {
        procItemClicked(neighbour);
    } else if (m_current == row) {
        // The current row going without a successor leaves no current row behind.
        m_current = nullptr;
        emit currentItemChanged(nullptr);
    }
    // The row is deleted only after the selection has moved, because procItemClicked may still
    // restyle it as it stops being current.
    delete row;
    renumber();
    return true;
}

bool TcTrimPieceListView::movePieceUp(TcTrimPieceWidget* row)
{
    return movePiece(row, -1);
}

bool TcTrimPieceListView::movePieceDown(TcTrimPieceWidget* row)
{
    return movePiece(row, 1);
}

bool TcTrimPieceListView::movePiece(TcTrimPieceWidget* row, int step)
{
    const int index = indexOf(row);
    const int target = index + step;
    // Moves past either end are refused: moving the first row up gives a target of -1 and returns
    // false.
    if (index < 0 || target < 0 || target >= m_rows.size())
        return false;
    m_layout->removeWidget(row);
    m_rows.removeAt(index);
    m_layout->insertWidget(target, row);
    m_rows.insert(target, row);
    m_moveTarget = row;
    // Visibility is checked on a timer so that the check sees the row where the layout places it
    // after the move.
    QTimer::singleShot(1, this, &TcTrimPieceListView::procEnsureMoveItemVisible);
    renumber();
    return true;
}

void TcTrimPieceListView::procEnsureMoveItemVisible()
{
    if (m_moveTarget)
        ensurePieceVisible(m_moveTarget);
    m_moveTarget = nullptr;
}

void TcTrimPieceListView::ensurePieceVisible(TcTrimPieceWidget* row)
{
    if (!row || indexOf(row) < 0)
        return;
    // The view scrolls only when the row sticks out above or below the visible area, aligning the
    // row's top or its bottom.
    const QPoint topLeft = row->mapTo(this, QPoint(0, 0));
    const QRect area = rect();
    if (topLeft.y() < area.top()) {
        ensureWidgetVisible(row, 0, 0);
    } else if (topLeft.y() + row->height() > area.bottom()) {
        ensureWidgetVisible(row, 0, row->height());
    }
}

void TcTrimPieceListView::selectPiece(TcTrimPieceWidget* row)
{
    procItemClicked(row);
}

void TcTrimPieceListView::procItemClicked(TcTrimPieceWidget* row)
{
    // Selecting the current row again does nothing and emits nothing.
    if (row == m_current)
        return;
    if (m_current) {
        m_current->setEditable(false);
        // Changing the property alone does not restyle the row, so unpolish and polish make the
        // style sheet rules on currentSel apply again. Setting a style sheet on the view makes its
        // rules be evaluated again.
        m_current->setProperty("currentSel", QString());
        m_current->style()->unpolish(m_current);
        m_current->style()->polish(m_current);
        m_current->update();
        setStyleSheet(QStringLiteral("foo{}"));
    }
    m_current = row;
    if (m_current) {
        // The current row shows time editors, and the others show read-only labels.
        m_current->setEditable(true);
        m_current->setProperty("currentSel", QStringLiteral("1"));
        m_current->style()->unpolish(m_current);
        m_current->style()->polish(m_current);
        m_current->update();
        setStyleSheet(QStringLiteral("foo{}"));
    }
    emit currentItemChanged(m_current);
    if (m_current)
        ensurePieceVisible(m_current);
}

void TcTrimPieceListView::onPieceBtnClicked(TcTrimPieceWidget* row, int code)
{
    if (!row)
        return;
    procItemClicked(row);
    switch (code) {
    case TcTrimPieceWidget::RemoveButton:
        // The last row stays: a trim row needs at least one segment.
        if (m_rows.size() > 1)
            removePiece(row, true);
        break;
    case TcTrimPieceWidget::UpButton:
        movePieceUp(row);
        break;
    case TcTrimPieceWidget::DownButton:
        movePieceDown(row);
        break;
    default:
        break;
    }
    // Whatever the button did, the buttons of every row are unlocked and set for the current order
    // and count.
    setPiecesLocked(false);
}

void TcTrimPieceListView::setPiecesLocked(bool locked)
{
    m_locked = locked;
    for (TcTrimPieceWidget* row : qAsConst(m_rows))
        row->updateButtons(locked, this);
}

void TcTrimPieceListView::renumber()
{
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows.at(i)->setName(pieceName(i + 1));
    // Which rows may move or go depends on the order and the count.
    setPiecesLocked(m_locked);
}

void TcTrimPieceListView::retranslate()
{
    // Names come from tr through pieceName, so renumbering picks up the new language.
    renumber();
}

TcTrimPieceWidget* TcTrimPieceListView::pieceAt(int index) const
{
    return index >= 0 && index < m_rows.size() ? m_rows.at(index) : nullptr;
}

int TcTrimPieceListView::indexOf(const TcTrimPieceWidget* row) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i) == row)
            return i;
    }
    return -1;
}

bool TcTrimPieceListView::contains(const void* row) const
{
    for (const TcTrimPieceWidget* r : m_rows) {
        if (static_cast<const void*>(r) == row)
            return true;
    }
    return false;
}

int TcTrimPieceListView::totalDuration() const
{
    // Sums end minus start over the rows: rows 0–10 and 30–45 give 25 seconds. Rows that overlap
    // are counted twice.
    int total = 0;
    for (const TcTrimPieceWidget* row : m_rows)
        total += row->end() - row->start();
    return total;
}
