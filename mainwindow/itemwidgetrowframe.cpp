#include "mainwindow/itemwidgetrowframe.h"

#include "mainwindow/itemwidgetcontrolcell.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSet>

namespace {
// Rows may still be torn down in the final cleanup.
Q_GLOBAL_STATIC(QSet<ItemWidgetRowFrame*>, liveFrames)

// Assistive tools see a row's made controls only: once one is active, every row makes its
// controls (rows built from then on make them at once).
class AccessibilityWatch : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        if (!active)
            return;
        const QSet<ItemWidgetRowFrame*> frames = *liveFrames;
        for (ItemWidgetRowFrame* frame : frames)
            frame->realiseControls();
    }
};
} // namespace

ItemWidgetRowFrame::ItemWidgetRowFrame(QWidget* parent) : QFrame(parent)
{
    static AccessibilityWatch watch;
    static const bool watching = (QAccessible::installActivationObserver(&watch), true);
    Q_UNUSED(watching);
    // Frames carry names so that a skin can style them (the rows are usually see-through, so
    // that the list's row pictures show).
    setObjectName(QStringLiteral("listRowFrm"));
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    liveFrames->insert(this);
}

ItemWidgetRowFrame::~ItemWidgetRowFrame()
{
    if (!liveFrames.isDestroyed())
        liveFrames->remove(this);
}

void ItemWidgetRowFrame::addControlCell(ItemWidgetControlCell* cell)
{
    if (!cell || m_cells.contains(cell))
        return;
    m_cells.append(cell);
    if (QAccessible::isActive())
        cell->realise();
}

QList<ItemWidgetControlCell*> ItemWidgetRowFrame::controlCells() const
{
    QList<ItemWidgetControlCell*> cells;
    for (const QPointer<ItemWidgetControlCell>& cell : m_cells)
        if (cell)
            cells.append(cell);
    return cells;
}

void ItemWidgetRowFrame::realiseControls()
{
    for (const QPointer<ItemWidgetControlCell>& cell : std::as_const(m_cells))
        if (cell)
            cell->realise();
}

bool ItemWidgetRowFrame::controlsRealised() const
{
    for (const QPointer<ItemWidgetControlCell>& cell : m_cells)
        if (cell && !cell->isRealised())
            return false;
    return true;
}

ItemWidgetControlCell* ItemWidgetRowFrame::drawnCellAt(const QPoint& pos) const
{
    for (const QPointer<ItemWidgetControlCell>& cell : m_cells)
        if (cell && !cell->isRealised() && cell->controlRect().contains(pos))
            return cell;
    return nullptr;
}

bool ItemWidgetRowFrame::forwardMouse(QEvent* event)
{
    if (m_bForwarding)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    const bool press =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (press) {
        // A press starts another click (the release of the last may have gone to a list the
        // control opened).
        m_pressedControl = nullptr;
        // The pointer came without entering the row first (Qt tells a widget the pointer came
        // after the press that brought it): the row makes its controls and hands the press to
        // the one it drew there. A press on a made control has been there already.
        ItemWidgetControlCell* cell = drawnCellAt(mouse->position().toPoint());
        if (!cell)
            return false;
        realiseControls();
        QWidget* control = cell->widget();
        if (!control || !control->isEnabled())
            return false;
        m_pressedControl = control;
    }
    QWidget* control = m_pressedControl;
    if (!control)
        return false;
    QMouseEvent mapped(event->type(), control->mapFrom(this, mouse->position()),
                       mouse->scenePosition(), mouse->globalPosition(), mouse->button(),
                       mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
    {
        // What the control leaves comes back up through the row to the list, as it would from
        // the control: the row lets it pass then.
        const QScopedValueRollback<bool> forwarding(m_bForwarding, true);
        QCoreApplication::sendEvent(control, &mapped);
    }
    if ((press && !mapped.isAccepted()) ||
        (event->type() == QEvent::MouseButtonRelease && mouse->buttons() == Qt::NoButton))
        m_pressedControl = nullptr;
    // The event has been everywhere it goes.
    event->accept();
    return true;
}

bool ItemWidgetRowFrame::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        realiseControls();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (forwardMouse(event))
            return true;
        break;
    default:
        break;
    }
    return QFrame::event(event);
}

void ItemWidgetRowFrame::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter;
    for (const QPointer<ItemWidgetControlCell>& cell : std::as_const(m_cells)) {
        if (!cell || cell->isRealised() || !event->rect().intersects(cell->controlRect()))
            continue;
        if (!painter.isActive())
            painter.begin(this);
        cell->paintDrawn(&painter);
    }
}
