/*
 * Lays two WvOperationScreen overlays over the base video viewer, one for each view of a split
 * source, and passes every focus setting to both. The base class emits videoRectChanged, and
 * onVideoRectChanged then cuts that rectangle into the screens' halves using the split flags kept
 * here. When either screen reports a new focus, onScreenFocusRectChanged copies it into the other
 * screen and re-emits it. Pointer events go first to the screen holding a handle, then to the
 * screen under the pointer, and only then to the base class.
 */
#include "loading/wvvideooperationviewer.h"

#include "loading/wvoperationscreen.h"

#include <QMouseEvent>
#include <QPainter>

WvVideoOperationViewer::WvVideoOperationViewer(QWidget* parent)
    : WvVideoViewer(parent), m_first(new WvOperationScreen(this, this)),
      m_second(new WvOperationScreen(this, this))
{
    // Tracking makes mouseMoveEvent run with no button held as well, so the screens see every
    // pointer position.
    setMouseTracking(true);
    // The second screen stays inactive until a split layout turns it on.
    m_second->setActive(false);
    connect(this, &WvVideoViewer::videoRectChanged, this,
            &WvVideoOperationViewer::onVideoRectChanged);
    for (WvOperationScreen* screen : {m_first, m_second})
        connect(screen, &WvOperationScreen::focusRectChanged, this,
                &WvVideoOperationViewer::onScreenFocusRectChanged);
}

WvVideoOperationViewer::~WvVideoOperationViewer() = default;

void WvVideoOperationViewer::setSourceLayout(const QSize& source, bool split, bool vertical,
                                             bool half)
{
    // The flags are stored before setSourceSize because it can emit videoRectChanged, and
    // onVideoRectChanged reads them.
    m_split = split;
    m_vertical = vertical;
    setSourceSize(source, split, vertical, half);
    m_second->setActive(split);
    m_first->setSplit(half, vertical);
    m_second->setSplit(half, vertical);
    // videoRectChanged fires only when the rectangle moves, so a split change with an unchanged
    // rectangle would leave the halves stale without this call.
    onVideoRectChanged(videoRect());
}

void WvVideoOperationViewer::setSplitLayout(bool split, bool vertical, bool half)
{
    m_split = split;
    m_vertical = vertical;
    WvVideoViewer::setSplitLayout(split, vertical, half);
    m_second->setActive(split);
    m_first->setSplit(half, vertical);
    m_second->setSplit(half, vertical);
    // Called directly for the same reason as in setSourceLayout: the split may change while the
    // video rectangle stays put.
    onVideoRectChanged(videoRect());
}

void WvVideoOperationViewer::setFocusGeometry(const QSize& source, int num, int den,
                                              const QRect& focus, const QSize& minimumSize)
{
    // The display ratio num:den divided by the source's width:height. For 16:9 over 720x576 this
    // is 16/9*576/720 = 1.422. A zero or negative ratio term, or a zero width, gives 1.0.
    m_pixelAspect = num < 1 || den < 1 || source.width() <= 0
                        ? 1.0
                        : double(num) / den * source.height() / source.width();
    m_first->setGeometry(source, m_pixelAspect, focus, minimumSize);
    m_second->setGeometry(source, m_pixelAspect, focus, minimumSize);
    // Pushes the current rectangles again so the screens map the new geometry at once.
    onVideoRectChanged(videoRect());
}

void WvVideoOperationViewer::resetScreens()
{
    m_first->reset();
    m_second->reset();
    m_pixelAspect = 1.0;
}

void WvVideoOperationViewer::setFocusRectVisible(bool visible)
{
    m_first->setFocusVisible(visible);
    m_second->setFocusVisible(visible);
}

void WvVideoOperationViewer::setMaskOutsideFocus(bool mask)
{
    m_first->setMaskOutside(mask);
    m_second->setMaskOutside(mask);
}

void WvVideoOperationViewer::setFocusAspectRatio(bool keep, int num, int den, bool noAdjust)
{
    m_first->setAspectRatio(keep, num, den, noAdjust);
    m_second->setAspectRatio(keep, num, den, noAdjust);
}

void WvVideoOperationViewer::setFocusAspectSize(bool keep, int width, int height, bool noAdjust)
{
    m_first->setAspectSize(keep, width, height, noAdjust);
    m_second->setAspectSize(keep, width, height, noAdjust);
}

QRect WvVideoOperationViewer::focusRect() const
{
    // Only the first screen is asked, because onScreenFocusRectChanged copies every focus change
    // into the other screen.
    return m_first->focus();
}

void WvVideoOperationViewer::onFocusLeftChanged(int nValue)
{
    m_first->onFocusLeftChanged(nValue);
    m_second->onFocusLeftChanged(nValue);
}

void WvVideoOperationViewer::onFocusTopChanged(int nValue)
{
    m_first->onFocusTopChanged(nValue);
    m_second->onFocusTopChanged(nValue);
}

void WvVideoOperationViewer::onFocusWidthChanged(int nValue)
{
    m_first->onFocusWidthChanged(nValue);
    m_second->onFocusWidthChanged(nValue);
}

void WvVideoOperationViewer::onFocusHeightChanged(int nValue)
{
    m_first->onFocusHeightChanged(nValue);
    m_second->onFocusHeightChanged(nValue);
}

void WvVideoOperationViewer::onFocusRectChanged(QRect rcFocus)
{
    m_first->onFocusRectChanged(rcFocus);
    m_second->onFocusRectChanged(rcFocus);
}

void WvVideoOperationViewer::onVideoRectChanged(QRect v)
{
    // Unsplit, both screens cover the whole video rectangle.
    if (!m_split) {
        m_first->setVideoRect(v);
        m_second->setVideoRect(v);
        return;
    }
    if (m_vertical) {
        // QRect's right and bottom edges are inclusive. For a 640x480 rectangle at 0,0 split
        // vertically, half is 240, so the first screen gets rows 0..239 and the second rows
        // 240..479. With an odd height of 481 the second screen gets one extra row.
        const int half = v.height() / 2;
        m_first->setVideoRect(
            QRect(QPoint(v.left(), v.top()), QPoint(v.right(), v.top() + half - 1)));
        m_second->setVideoRect(QRect(QPoint(v.left(), v.top() + half), v.bottomRight()));
    } else {
        const int half = v.width() / 2;
        m_first->setVideoRect(QRect(v.topLeft(), QPoint(v.left() + half - 1, v.bottom())));
        m_second->setVideoRect(QRect(QPoint(v.left() + half, v.top()), v.bottomRight()));
    }
}

void WvVideoOperationViewer::onScreenFocusRectChanged(QRect rcFocus)
{
    // sender() tells which screen changed. A direct call, or one from any other sender, returns
    // without emitting.
    if (sender() == m_first)
        m_second->copyFocusFrom(*m_first);
    else if (sender() == m_second)
        m_first->copyFocusFrom(*m_second);
    else
        return;
    emit focusRectChanged(rcFocus);
}

void WvVideoOperationViewer::paintEvent(QPaintEvent* event)
{
    // The base paints the frame first, so the screens draw on top of it.
    WvVideoViewer::paintEvent(event);
    QPainter painter(this);
    for (WvOperationScreen* screen : {m_first, m_second})
        if (screen->videoRect().isValid())
            screen->paint(painter);
}

void WvVideoOperationViewer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPoint point = event->position().toPoint();
        // Only the first screen whose rectangle holds the point is asked. Unsplit, both rectangles
        // are equal, so the first screen always gets the press.
        for (WvOperationScreen* screen : {m_first, m_second}) {
            if (screen->videoRect().contains(point)) {
                if (screen->press(point)) {
                    event->accept();
                    return;
                }
                // A screen that declines the press ends the search, and the base class gets the
                // event.
                break;
            }
        }
    }
    WvVideoViewer::mousePressEvent(event);
}

void WvVideoOperationViewer::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    for (WvOperationScreen* screen : {m_first, m_second}) {
        // The screen holding a handle (a drag in progress) gets the release even when the pointer
        // has left its rectangle.
        if (screen->handle() != WvOperationScreen::NoHandle) {
            screen->release(point);
            event->accept();
            return;
        }
    }
    WvVideoViewer::mouseReleaseEvent(event);
}

void WvVideoOperationViewer::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    WvOperationScreen* chosen = nullptr;
    // A screen in the middle of a drag takes priority. Otherwise the screen under the pointer is
    // chosen, so hovering reaches it.
    for (WvOperationScreen* screen : {m_first, m_second})
        if (!chosen && screen->handle() != WvOperationScreen::NoHandle)
            chosen = screen;
    for (WvOperationScreen* screen : {m_first, m_second})
        if (!chosen && screen->videoRect().contains(point))
            chosen = screen;
    if (!chosen) {
        WvVideoViewer::mouseMoveEvent(event);
        return;
    }
    chosen->move(point);
    event->accept();
}
