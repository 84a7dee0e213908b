/*
 * Puts a play-position bar above two drag buttons and keeps the trim start and end in step across
 * them. The buttons' mouse events reach eventFilter. It turns a drag into a bar value, checks it
 * against the minimum length, updates the bar's trim range, moves the button and the play
 * position, and emits the new point on release. setTrim and the slot setters update the same state
 * without emitting. resizeEvent insets the bar so the groove's usable part begins and ends at the
 * buttons' inner edges.
 */
#include "widgets/wvtrimseekingbar.h"

#include "widgets/wvplayseekingbar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QToolButton>

WvTrimSeekingBar::WvTrimSeekingBar(QWidget* parent)
    : QFrame(parent), m_bar(new WvPlaySeekingBar(this)), m_startButton(new QToolButton(this)),
      m_endButton(new QToolButton(this))
{
    m_bar->setObjectName(QStringLiteral("playSeekingBar"));
    m_startButton->setObjectName(QStringLiteral("btnTrimLeft"));
    m_endButton->setObjectName(QStringLiteral("btnTrimRight"));
    m_bar->setOrientation(Qt::Horizontal);
    // Clicks anywhere on the bar jump there, not only inside the trim range.
    m_bar->setJumpAnywhere(true);
    retranslate();
    connect(m_bar, &QSlider::valueChanged, this, &WvTrimSeekingBar::valueChanged);
    connect(m_bar, &QSlider::actionTriggered, this, &WvTrimSeekingBar::actionTriggered);
    // The buttons' presses, moves and releases pass through eventFilter first, and it consumes the
    // ones it handles.
    m_startButton->installEventFilter(this);
    m_endButton->installEventFilter(this);
}

void WvTrimSeekingBar::retranslate()
{
    m_startButton->setToolTip(tr("Drag to set the start point"));
    m_endButton->setToolTip(tr("Drag to set the end point"));
}

void WvTrimSeekingBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

void WvTrimSeekingBar::setRange(int minimum, int maximum)
{
    m_bar->setRange(minimum, maximum);
}

void WvTrimSeekingBar::setValue(int value)
{
    m_bar->setValue(value);
}

void WvTrimSeekingBar::setTrim(int start, int end, int minimumLength)
{
    m_trimStart = start;
    m_trimEnd = end;
    // Only drags check the minimum length; setTrim takes start and end as given.
    m_minimumLength = minimumLength;
    m_bar->setTrimRange(start, end);
    placeStartButton();
    placeEndButton();
}

void WvTrimSeekingBar::onTrimStartChanged(int value)
{
    // Equal values are ignored. These setters neither emit nor check the minimum length.
    if (value == m_trimStart)
        return;
    m_trimStart = value;
    m_bar->setTrimStart(value);
    placeStartButton();
}

void WvTrimSeekingBar::onTrimEndChanged(int value)
{
    if (value == m_trimEnd)
        return;
    m_trimEnd = value;
    m_bar->setTrimEnd(value);
    placeEndButton();
}

void WvTrimSeekingBar::onTrimLengthChanged(int length)
{
    // The end is computed from the current start: start 100 and length 400 give end 500.
    onTrimEndChanged(m_trimStart + length);
}

int WvTrimSeekingBar::mappedX(int value) const
{
    // Going through global coordinates expresses the bar's pixel in this frame's coordinates.
    const int globalX = m_bar->globalPosFromValue(value);
    return mapFromGlobal(QPoint(globalX, 0)).x();
}

void WvTrimSeekingBar::placeStartButton()
{
    // The start button's right edge sits on the start point and the end button's left edge on the
    // end point, so both buttons stay outside the range.
    m_startButton->move(mappedX(m_trimStart) - m_startButton->width(), m_startButton->y());
}

void WvTrimSeekingBar::placeEndButton()
{
    m_endButton->move(mappedX(m_trimEnd), m_endButton->y());
}

bool WvTrimSeekingBar::eventFilter(QObject* watched, QEvent* event)
{
    const bool isStart = watched == m_startButton;
    if (!isStart && watched != m_endButton)
        return QFrame::eventFilter(watched, event);
    // Each button keeps its own drag flag, so a move only drags the button that was pressed.
    bool& dragging = isStart ? m_startDragging : m_endDragging;

    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !isEnabled())
            break;
        dragging = true;
        event->accept();
        return true;
    }
    case QEvent::MouseMove: {
        if (!dragging || !isEnabled())
            break;
        auto* mouse = static_cast<QMouseEvent*>(event);
        QPoint point = mouse->globalPosition().toPoint();
        // The button's inner edge marks the point, so aim at it rather than at the cursor.
        QToolButton* button = isStart ? m_startButton : m_endButton;
        point.rx() += isStart ? button->width() / 2 : -(button->width() / 2);
        const int v = m_bar->valueFromGlobalPos(point);
        if (isStart) {
            // Example: with end 500 and minimum 50, a start of 450 is accepted but 460 is
            // rejected, since 500 >= 510 fails. An accepted point also becomes the play position.
            if (v != m_trimStart && m_trimEnd >= v + m_minimumLength) {
                m_trimStart = v;
                m_bar->setTrimStart(v);
                placeStartButton();
                m_bar->setValue(v);
            }
        } else if (v != m_trimEnd && v - m_minimumLength >= m_trimStart) {
            m_trimEnd = v;
            m_bar->setTrimEnd(v);
            placeEndButton();
            m_bar->setValue(v);
        }
        // Moves during a drag are consumed even when the point is rejected.
        event->accept();
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!dragging)
            break;
        dragging = false;
        // A release ends the drag even while disabled, but only an enabled bar emits. It emits
        // even if the point did not move.
        if (isEnabled()) {
            if (isStart)
                emit trimStartChanged(m_trimStart);
            else
                emit trimEndChanged(m_trimEnd);
        }
        event->accept();
        return true;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

void WvTrimSeekingBar::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    const int w = width();
    const int h = height();
    const QSize barHint = m_bar->sizeHint();
    const QSize startHint = m_startButton->sizeHint();
    const QSize endHint = m_endButton->sizeHint();

    QRect barRect(0, 0, w, barHint.height());
    // The bar is inset so its outer space overlaps the button. Example: a 20-pixel start button
    // and a space of 8 start the bar at 12, so the groove's usable part begins at 20.
    if (m_bar->grooveSpaceBefore() < startHint.width())
        barRect.setLeft(startHint.width() - m_bar->grooveSpaceBefore());
    if (m_bar->grooveSpaceAfter() < endHint.width())
        barRect.setRight(w - endHint.width() + m_bar->grooveSpaceAfter());
    m_bar->setGeometry(barRect);

    // The buttons sit in the bottom corners and are then slid sideways to the trim points.
    m_startButton->setGeometry(QRect(QPoint(0, h - startHint.height()), startHint));
    m_endButton->setGeometry(QRect(QPoint(w - endHint.width(), h - endHint.height()), endHint));
    placeStartButton();
    placeEndButton();
}

QSize WvTrimSeekingBar::sizeHint() const
{
    const QSize barHint = m_bar->sizeHint();
    const QSize startHint = m_startButton->sizeHint();
    const QSize endHint = m_endButton->sizeHint();
    // Wide enough for the bar plus both buttons, less the overlap taken by the outer spaces. The
    // height stacks the buttons under the bar.
    const int width =
        qMax(barHint.width(), startHint.width() + endHint.width() + barHint.width() -
                                  m_bar->grooveSpaceBefore() - m_bar->grooveSpaceAfter());
    const int height = qMax(startHint.height(), endHint.height()) + barHint.height();
    return QSize(width, height);
}

QSize WvTrimSeekingBar::minimumSizeHint() const
{
    // Returning sizeHint keeps layouts from shrinking the frame below that size.
    return sizeHint();
}
