/*
 * Keeps a frame covering its whole parent and stacked beneath its siblings. The constructor
 * matches the parent's rect once, and a filter on the parent repeats this on every resize.
 * updateOnParentSize applies a rectangle that the caller supplies.
 */
#include "widgets/kxbackgroundwidget.h"

#include <QEvent>
#include <QResizeEvent>

kxBackgroundWidget::kxBackgroundWidget(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("kxBackgroundFrame"));
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
        // Children created later stack above this one, and lower() keeps it at the bottom.
        lower();
    }
}

void kxBackgroundWidget::updateOnParentSize(QRect rcParent)
{
    setGeometry(rcParent);
    lower();
}

bool kxBackgroundWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent*>(event)->size();
        setGeometry(0, 0, size.width(), size.height());
        lower();
    }
    // Returning false lets the parent still handle its own resize.
    return false;
}
