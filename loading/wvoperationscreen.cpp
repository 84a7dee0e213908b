/*
 * Keeps a crop rectangle in video pixels (m_focus) and its image in widget pixels (m_screenFocus)
 * over the area where the video is drawn (m_videoRect). It converts between the two by the ratio
 * of the video size to that area. Owner pointer events arrive in the order press, move, release.
 * press hit-tests for a handle and an anchor. move and release call drag, which reshapes the
 * screen rectangle, maps it back to video pixels and emits focusRectChanged. The slots take edits
 * in video pixels and map them forward to the screen.
 */
#include "loading/wvoperationscreen.h"

#include <QPainter>
#include <QPen>
#include <QRegion>
#include <QWidget>

#include <cmath>

namespace {

// Pointer tolerance in screen pixels. A coordinate within 3 of an edge counts as on it, giving a
// band 7 pixels wide.
constexpr int kNear = 3;

bool near(int coordinate, int value)
{
    return value - kNear <= coordinate && coordinate <= value + kNear;
}

// Truncates toward zero, not down: -1.5 gives -1.
int truncInt(double value)
{
    return int(std::trunc(value));
}

} // namespace

WvOperationScreen::WvOperationScreen(QWidget* owner, QObject* parent)
    : QObject(parent), m_owner(owner)
{
}

void WvOperationScreen::reset()
{
    // Returns to 1:1 ratios, visible and masked, with no rectangles and no drag. The zero sizes
    // keep canMap false until a video size arrives. m_active is left as it is.
    m_ratio = m_screenRatio = m_pixelAspect = 1.0;
    m_visible = m_mask = true;
    m_videoRect = m_focus = m_screenFocus = QRect();
    m_handle = NoHandle;
    m_keepAspect = m_half = m_vertical = false;
    m_videoSize = QSize(0, 0);
    m_minFocus = m_minScreen = QSize(0, 0);
}

void WvOperationScreen::repaint() const
{
    // Only the video area is invalidated, because paint clips everything it draws to that area.
    if (m_owner && m_videoRect.isValid())
        m_owner->update(m_videoRect);
}

bool WvOperationScreen::canMap() const
{
    return m_videoSize.width() > 0 && m_videoSize.height() > 0 && m_videoRect.width() > 0 &&
           m_videoRect.height() > 0;
}

void WvOperationScreen::setFocusVisible(bool visible)
{
    if (visible != m_visible) {
        m_visible = visible;
        repaint();
    }
}

void WvOperationScreen::setMaskOutside(bool mask)
{
    if (mask != m_mask) {
        m_mask = mask;
        repaint();
    }
}

void WvOperationScreen::copyFocusFrom(const WvOperationScreen& other)
{
    m_focus = other.m_focus;
    // The screen rectangle is only shifted by the offset between the two video areas, never
    // rescaled. It therefore matches only when both areas have the same size.
    m_screenFocus = other.m_screenFocus.translated(m_videoRect.left() - other.m_videoRect.left(),
                                                   m_videoRect.top() - other.m_videoRect.top());
    repaint();
}

void WvOperationScreen::setGeometry(const QSize& videoSize, double pixelAspect, const QRect& focus,
                                    const QSize& minimumSize)
{
    m_videoSize = videoSize;
    m_pixelAspect = pixelAspect;
    m_focus = focus;
    m_minFocus = minimumSize;
    // Mapping waits until a video rectangle exists; setVideoRect does it once one is given.
    if (m_videoRect.isValid()) {
        videoToScreen();
        updateMinimumScreenSize();
    }
}

void WvOperationScreen::setVideoRect(const QRect& rect)
{
    if (rect == m_videoRect)
        return;
    m_videoRect = rect;
    // Mapping waits until a video size exists; setGeometry does it once one is given.
    if (m_videoSize.width() > 0 && m_videoSize.height() > 0) {
        videoToScreen();
        updateMinimumScreenSize();
    }
}

void WvOperationScreen::setSplit(bool half, bool vertical)
{
    if (half == m_half && vertical == m_vertical)
        return;
    m_half = half;
    m_vertical = vertical;
    updateScreenRatio();
}

void WvOperationScreen::updateScreenRatio()
{
    // In half mode the ratio doubles when vertical and halves otherwise. For example, 1.78 becomes
    // 3.56 or 0.89.
    m_screenRatio = m_half ? (m_vertical ? m_ratio * 2 : m_ratio * 0.5) : m_ratio;
}

void WvOperationScreen::updateMinimumScreenSize()
{
    if (!canMap())
        return;
    // Scales the minimum crop size to the screen. With a video 1920 wide shown 960 wide, a minimum
    // of 64 becomes 32.
    m_minScreen =
        QSize(truncInt(double(m_videoRect.width()) * m_minFocus.width() / m_videoSize.width()),
              truncInt(double(m_videoRect.height()) * m_minFocus.height() / m_videoSize.height()));
}

void WvOperationScreen::videoToScreen()
{
    if (!canMap())
        return;
    // Example: a 1920x1080 video shown as 960x540 at (10,20), with focus (100,50) of size 640x360,
    // gives screen left 60 and top 45. The size scales to 320x180, so right is 379 and bottom is
    // 224.
    const double sx = double(m_videoRect.width()) / m_videoSize.width();
    const double sy = double(m_videoRect.height()) / m_videoSize.height();
    QRect s;
    s.setLeft(truncInt(m_focus.left() * sx + m_videoRect.left()));
    s.setTop(truncInt(m_focus.top() * sy + m_videoRect.top()));
    s.setRight(truncInt(sx * m_focus.width()) + s.left() - 1);
    s.setBottom(truncInt(sy * m_focus.height()) + s.top() - 1);
    // Repaints only when the screen rectangle actually changed.
    if (s != m_screenFocus) {
        m_screenFocus = s;
        repaint();
    }
}

void WvOperationScreen::screenToVideo(int bits)
{
    if (!canMap())
        return;
    const int videoH = m_videoSize.height();
    const double kx = double(m_videoSize.width()) / m_videoRect.width();
    const double ky = double(videoH) / m_videoRect.height();
    const QRect& s = m_screenFocus;
    // This is the inverse of videoToScreen. With a scale of 2 and origin (10,20), the screen
    // rectangle (60,45) of size 320x180 maps back to (100,50) through (739,409).
    const int l = truncInt((s.left() - m_videoRect.left()) * kx);
    const int t = truncInt((s.top() - m_videoRect.top()) * ky);
    int r = truncInt(kx * s.width()) + l - 1;
    int b = truncInt(ky * s.height()) + t - 1;
    // With aspect kept, the height comes from the width: a width of 640, pixel aspect 1 and ratio
    // 16/9 give 360. If that passes the last video row, the bottom is pinned there and the width
    // shrinks to fit.
    if (m_keepAspect && m_ratio > 0 && m_pixelAspect > 0) {
        const int w = r - l + 1;
        const int h = truncInt(w * m_pixelAspect / m_ratio);
        if (t + h > videoH) {
            b = videoH - 1;
            r = truncInt((videoH - t) / m_pixelAspect * m_ratio) + l - 1;
        } else {
            b = t + h - 1;
        }
    }
    const QRect found(QPoint(l, t), QPoint(r, b));
    // NoHandle takes the whole rectangle, and Move only shifts it, so rounding cannot change its
    // size. Otherwise only the edges named in bits are written, so fixed edges do not drift.
    if (found != m_focus) {
        if (bits == NoHandle) {
            m_focus = found;
        } else if (bits == Move) {
            m_focus.moveTopLeft(QPoint(l, t));
        } else {
            if (bits & Left)
                m_focus.setLeft(l);
            if (bits & Top)
                m_focus.setTop(t);
            if (bits & Right)
                m_focus.setRight(r);
            if (bits & Bottom)
                m_focus.setBottom(b);
        }
    }
    repaint();
}

int WvOperationScreen::hitTest(const QPoint& point)
{
    const int x = point.x(), y = point.y();
    const int l = m_screenFocus.left(), t = m_screenFocus.top();
    const int r = m_screenFocus.right(), b = m_screenFocus.bottom();
    // Corners are tested first, so they win where two edge bands overlap. Each hit stores the
    // anchor: the opposite corner for corners, or the midpoint of the opposite edge for edges.
    // Move and NoHandle leave the anchor unchanged.
    if (near(x, l) && near(y, t)) {
        m_anchor = QPointF(r, b);
        return TopLeft;
    }
    if (near(x, l) && near(y, b)) {
        m_anchor = QPointF(r, t);
        return BottomLeft;
    }
    if (near(x, r) && near(y, t)) {
        m_anchor = QPointF(l, b);
        return TopRight;
    }
    if (near(x, r) && near(y, b)) {
        m_anchor = QPointF(l, t);
        return BottomRight;
    }
    // An edge needs the pointer strictly between its two corners.
    if (l < x && x < r && near(y, t)) {
        m_anchor = QPointF((l + r) * 0.5, b);
        return Top;
    }
    if (t < y && y < b && near(x, l)) {
        m_anchor = QPointF(r, (t + b) * 0.5);
        return Left;
    }
    if (l < x && x < r && near(y, b)) {
        m_anchor = QPointF((l + r) * 0.5, t);
        return Bottom;
    }
    if (t < y && y < b && near(x, r)) {
        m_anchor = QPointF(l, (t + b) * 0.5);
        return Right;
    }
    if (m_screenFocus.contains(point))
        return Move;
    return NoHandle;
}

void WvOperationScreen::updateCursor(int handle)
{
    if (!m_owner)
        return;
    switch (handle) {
    case Left:
    case Right:
        m_owner->setCursor(Qt::SizeHorCursor);
        break;
    case Top:
    case Bottom:
        m_owner->setCursor(Qt::SizeVerCursor);
        break;
    case TopLeft:
    // Handles on the same diagonal share a cursor, since they move along that diagonal.
    case BottomRight:
        m_owner->setCursor(Qt::SizeFDiagCursor);
        break;
    case TopRight:
    case BottomLeft:
        m_owner->setCursor(Qt::SizeBDiagCursor);
        break;
    case Move:
        m_owner->setCursor(Qt::SizeAllCursor);
        break;
    default:
        m_owner->unsetCursor();
        break;
    }
}

bool WvOperationScreen::press(const QPoint& point)
{
    // Returning false tells the caller the press was not taken, so no drag starts.
    if (!m_active || !m_visible)
        return false;
    const int code = hitTest(point);
    if (code == NoHandle)
        return false;
    m_handle = code;
    // The press point is the base that moveBy measures whole-pixel moves from.
    m_lastPoint = point;
    updateCursor(code);
    return true;
}

bool WvOperationScreen::move(const QPoint& point)
{
    if (!m_active)
        return false;
    // An ongoing drag continues even if the focus was hidden meanwhile. Without a drag, only the
    // cursor changes, and only while the focus is visible.
    if (m_handle != NoHandle) {
        drag(m_handle, point.x(), point.y());
        return true;
    }
    if (!m_visible)
        return false;
    updateCursor(hitTest(point));
    return true;
}

bool WvOperationScreen::release(const QPoint& point)
{
    if (!m_active || m_handle == NoHandle)
        return false;
    // The release point is applied as the last drag step before the drag ends.
    drag(m_handle, point.x(), point.y());
    m_handle = NoHandle;
    if (m_owner)
        m_owner->unsetCursor();
    return true;
}

void WvOperationScreen::drag(int handle, double x, double y)
{
    const QRect& v = m_videoRect;
    if (!v.isValid() || !m_screenFocus.isValid())
        return;
    // Clamping the pointer to the video area first keeps every dragged edge inside it.
    x = qBound(double(v.left()), x, double(v.right()));
    y = qBound(double(v.top()), y, double(v.bottom()));
    if (handle == Move) {
        moveBy(x, y);
        return;
    }
    int l = m_screenFocus.left(), t = m_screenFocus.top();
    int r = m_screenFocus.right(), b = m_screenFocus.bottom();
    const int mw = m_minScreen.width(), mh = m_minScreen.height();
    // Keeps the rectangle at least the minimum screen size. For example, with r=379 and mw=32, x
    // can be at most 348, which leaves a width of 32.
    const QPointF pointer = [&] {
        if (handle & Left)
            x = std::min(x, double(r - mw + 1));
        if (handle & Right)
            x = std::max(x, double(l + mw - 1));
        if (handle & Top)
            y = std::min(y, double(b - mh + 1));
        if (handle & Bottom)
            y = std::max(y, double(t + mh - 1));
        return QPointF(x, y);
    }();
    // Nothing happens when the moving edge would land where it already is; a corner must match on
    // both coordinates.
    switch (handle) {
    case Left:
        if (x == l)
            return;
        break;
    case Right:
        if (x == r)
            return;
        break;
    case Top:
        if (y == t)
            return;
        break;
    case Bottom:
        if (y == b)
            return;
        break;
    default: {
        const QPointF corner((handle & Left) ? l : r, (handle & Top) ? t : b);
        if (qFuzzyCompare(pointer.x() + 1, corner.x() + 1) &&
            qFuzzyCompare(pointer.y() + 1, corner.y() + 1))
            return;
        break;
    }
    }

    // bits names the edges screenToVideo may write. The kept-aspect cases widen it, because they
    // also move edges across from the one dragged: 11 is Left|Top|Bottom, 14 is Top|Right|Bottom,
    // 7 is Left|Top|Right and 13 is Left|Right|Bottom.
    int bits = handle;
    // The screen aspect (width over height) falls back to 1 when it is not positive.
    const double e = m_screenRatio > 0 ? m_screenRatio : 1.0;
    const double ax = m_anchor.x(), ay = m_anchor.y();
    if (!m_keepAspect) {
        if (handle & Left)
            l = truncInt(x);
        if (handle & Right)
            r = truncInt(x);
        if (handle & Top)
            t = truncInt(y);
        if (handle & Bottom)
            b = truncInt(y);
    } else {
        switch (handle) {
        case Left: {
            // The height comes from the new width divided by e and is centred on the anchor's y.
            // If it would cross the video top or bottom, it is cut to twice the room left on that
            // side. For example, r=379, x=100 and e=2 give a height of 140, and l is recomputed as
            // 100.
            double g = (r - x + 1) / e;
            if (ay - g * 0.5 + 1 < v.top())
                g = (ay - v.top() + 1) * 2;
            if (ay + g * 0.5 - 1 > v.bottom())
                g = (v.bottom() - ay + 1) * 2;
            l = truncInt(r - e * g + 1);
            t = truncInt(ay - g * 0.5 + 1);
            b = t + truncInt(g) - 1;
            bits = 11;
            break;
        }
        case Right: {
            // The left edge stays put. The height comes from the width and spreads evenly around
            // the anchor's y, capped by the video top and bottom. The width is then rebuilt from
            // the final height.
            int h = truncInt(truncInt(x - l + 1) / e);
            if (ay - h / 2 + 1 < v.top())
                h = truncInt((ay - v.top() + 1) * 2);
            if (ay + h / 2 - 1 > v.bottom())
                h = truncInt((v.bottom() - ay + 1) * 2);
            r = truncInt(h * e) + l - 1;
            t = truncInt(ay - h / 2 + 1);
            b = t + h - 1;
            bits = 14;
            break;
        }
        case Top:
        case Bottom: {
            // The width comes from the new height times e, centred on the anchor's x and capped by
            // the video sides. The moving edge is then recomputed from that width, so the ratio
            // survives the cap.
            int w = handle == Top ? truncInt(truncInt(b - y + 1) * e)
                                  : truncInt(truncInt(y - t + 1) * e);
            if (ax - w / 2 + 1 < v.left())
                w = truncInt((ax - v.left() + 1) * 2);
            if (ax + w / 2 - 1 > v.right())
                w = truncInt((v.right() - ax + 1) * 2);
            if (handle == Top)
                t = b - truncInt(w / e) + 1;
            else
                b = truncInt(w / e) + t - 1;
            l = truncInt(ax - w / 2 + 1);
            r = l + w - 1;
            bits = handle == Top ? 7 : 13;
            break;
        }
        case TopLeft:
        case BottomLeft: {
            // The right edge and the anchor corner stay fixed. The height is capped by the room
            // between the anchor and the video top (TopLeft) or bottom (BottomLeft), and the width
            // is rebuilt from it.
            int h = truncInt(truncInt(r - x + 1) / e);
            if (handle == TopLeft && ay - h + 1 < v.top())
                h = truncInt(ay - v.top() + 1);
            if (handle == BottomLeft && h + ay - 1 > v.bottom())
                h = truncInt(v.bottom() - ay + 1);
            l = r - truncInt(h * e) + 1;
            if (handle == TopLeft)
                t = truncInt(ay - h + 1);
            else
                b = t + h - 1;
            break;
        }
        case TopRight:
        case BottomRight: {
            // This mirrors the left corners with the left edge fixed.
            int h = truncInt(truncInt(x - l + 1) / e);
            if (handle == TopRight && ay - h + 1 < v.top())
                h = truncInt(ay - v.top() + 1);
            if (handle == BottomRight && h + ay - 1 > v.bottom())
                h = truncInt(v.bottom() - ay + 1);
            r = truncInt(h * e) + l - 1;
            if (handle == TopRight)
                t = truncInt(ay - h + 1);
            else
                b = t + h - 1;
            break;
        }
        default:
            return;
        }
    }
    // Only the edges in bits are mapped back to video pixels, and the result is announced.
    m_screenFocus = QRect(QPoint(l, t), QPoint(r, b));
    screenToVideo(bits);
    emit focusRectChanged(m_focus);
}

void WvOperationScreen::moveBy(double x, double y)
{
    if (qFuzzyCompare(x + 1, m_lastPoint.x() + 1) && qFuzzyCompare(y + 1, m_lastPoint.y() + 1))
        return;
    const QRect& v = m_videoRect;
    // Moves by whole pixels from the last applied point and keeps the rectangle inside the video
    // area. For example, with v from 10 to 969, l=60, r=379 and dx=700, left becomes 649, putting
    // right at 968.
    const int l = m_screenFocus.left(), t = m_screenFocus.top();
    const int r = m_screenFocus.right(), b = m_screenFocus.bottom();
    const int dx = truncInt(x - m_lastPoint.x());
    const int dy = truncInt(y - m_lastPoint.y());
    int left = l, top = t;
    if (dx != 0) {
        left = l + dx;
        if (v.right() < r + dx + 1)
            left = v.right() + l - r - 1;
        if (left < v.left())
            left = v.left();
    }
    if (dy != 0) {
        top = t + dy;
        if (v.bottom() < b + dy + 1)
            top = v.bottom() + t - b - 1;
        if (top < v.top())
            top = v.top();
    }
    if (left == l && top == t)
        return; // sub-pixel moves add up from the same last point
    m_screenFocus.moveTopLeft(QPoint(left, top));
    m_lastPoint = QPointF(x, y);
    screenToVideo(Move);
    emit focusRectChanged(m_focus);
}

void WvOperationScreen::applyAspect(double num, double den)
{
    // Non-positive terms are ignored. With aspect kept, the left, top and width stay, and the
    // height follows; if the height runs past the video, it is cut and the width is rebuilt.
    if (num <= 0 || den <= 0)
        return;
    m_ratio = num / den;
    updateScreenRatio();
    if (!m_keepAspect)
        return;
    const int videoH = m_videoSize.height();
    int w = m_focus.width();
    int h = truncInt(w * m_pixelAspect / m_ratio);
    if (videoH < m_focus.top() + h) {
        h = videoH - m_focus.top();
        w = truncInt(m_ratio * (h / m_pixelAspect));
    }
    m_focus.setRight(m_focus.left() + w - 1);
    m_focus.setBottom(m_focus.top() + h - 1);
    videoToScreen();
    emit focusRectChanged(m_focus);
}

void WvOperationScreen::setAspectRatio(bool keep, int num, int den, bool noAdjust)
{
    if (keep && (num == 0 || den == 0))
        return;
    m_keepAspect = keep;
    const int fw = m_focus.width(), fh = m_focus.height();
    // Refits only when aspect is kept and neither the height nor the width already fits the ratio
    // after truncation. For example, 640x360 with 16:9 and pixel aspect 1 fits, so nothing
    // changes.
    if (keep && !noAdjust && fh != truncInt(den * (fw * m_pixelAspect / num)) &&
        fw != truncInt(num * (fh / m_pixelAspect) / den)) {
        applyAspect(num, den);
        return;
    }
    if (den != 0) {
        m_ratio = double(num) / den;
        updateScreenRatio();
    }
}

void WvOperationScreen::setAspectSize(bool keep, int width, int height, bool noAdjust)
{
    if (keep && (width == 0 || height == 0))
        return;
    m_keepAspect = keep;
    const int fw = m_focus.width(), fh = m_focus.height();
    // The target size enters the ratio scaled by the pixel aspect, so it is compared in display
    // terms.
    if (keep && !noAdjust && QSize(width, height) != m_focus.size() &&
        fh != truncInt(height * (double(fw) / width)) &&
        fw != truncInt(width * (double(fh) / height))) {
        applyAspect(width * m_pixelAspect, height);
        return;
    }
    if (height != 0) {
        m_ratio = width * m_pixelAspect / height;
        updateScreenRatio();
    }
}

void WvOperationScreen::onFocusLeftChanged(int nValue)
{
    // Changing left or top shifts the whole rectangle and keeps its size.
    if (nValue != m_focus.left())
        m_focus.moveLeft(nValue);
    videoToScreen();
}

void WvOperationScreen::onFocusTopChanged(int nValue)
{
    if (nValue != m_focus.top())
        m_focus.moveTop(nValue);
    videoToScreen();
}

void WvOperationScreen::onFocusWidthChanged(int nValue)
{
    if (nValue == m_focus.width())
        return;
    if (!m_keepAspect || m_ratio <= 0 || m_pixelAspect <= 0) {
        m_focus.setRight(m_focus.left() + nValue - 1);
    } else {
        int h = truncInt(nValue * m_pixelAspect / m_ratio);
        if (m_videoSize.height() < h + m_focus.top()) {
            h = m_videoSize.height() - m_focus.top();
            const int nc = truncInt(m_ratio * (h / m_pixelAspect));
            // If the width fitted to the bottom edge is smaller than the current width while the
            // request was larger, the current width is kept, so a request that is too big never
            // shrinks the rectangle.
            nValue = nc < m_focus.width() && m_focus.width() < nValue ? m_focus.width() : nc;
        }
        if (nValue == m_focus.width())
            return;
        m_focus.setRight(m_focus.left() + nValue - 1);
        m_focus.setBottom(m_focus.top() + h - 1);
    }
    videoToScreen();
}

void WvOperationScreen::onFocusHeightChanged(int nValue)
{
    if (nValue == m_focus.height())
        return;
    if (!m_keepAspect || m_ratio <= 0 || m_pixelAspect <= 0) {
        m_focus.setBottom(m_focus.top() + nValue - 1);
    } else {
        int w = truncInt(nValue / m_pixelAspect * m_ratio);
        if (m_videoSize.width() < w + m_focus.left()) {
            w = m_videoSize.width() - m_focus.left();
            const int nc = truncInt(m_pixelAspect * w / m_ratio);
            // This mirrors the width case, with the right video edge as the limit.
            nValue = nc < m_focus.height() && m_focus.height() < nValue ? m_focus.height() : nc;
        }
        if (nValue == m_focus.height())
            return;
        m_focus.setRight(m_focus.left() + w - 1);
        m_focus.setBottom(m_focus.top() + nValue - 1);
    }
    videoToScreen();
}

void WvOperationScreen::onFocusRectChanged(QRect rcFocus)
{
    if (rcFocus != m_focus)
        m_focus = rcFocus;
    // Remaps even when nothing changed, so the screen rectangle follows the current video area.
    videoToScreen();
}

void WvOperationScreen::paint(QPainter& painter) const
{
    if (!m_active || !m_visible)
        return;
    painter.save();
    // The veil is half-transparent white over the video area minus the crop. save and restore keep
    // the clip and pen from leaking to the owner's painting.
    if (m_mask) {
        painter.setClipRegion(QRegion(m_videoRect).subtracted(QRegion(m_screenFocus)));
        painter.fillRect(m_videoRect, QColor(255, 255, 255, 127));
    }
    if (m_focus.isValid() && m_screenFocus.isValid()) {
        painter.setClipRect(m_videoRect);
        painter.setPen(QPen(QColor(QStringLiteral("yellow")), 1.0, Qt::SolidLine, Qt::SquareCap,
                            Qt::BevelJoin));
        painter.setBrush(Qt::NoBrush);
        const int l = m_screenFocus.left(), t = m_screenFocus.top();
        const int r = m_screenFocus.right(), b = m_screenFocus.bottom();
        painter.drawRect(QRect(QPoint(l, t), QPoint(r, b)));
        const int cx = (l + r) / 2, cy = (t + b) / 2;
        const QPoint handles[] = {{l, t},  {cx, t}, {r, t},  {l, cy},
                                  {r, cy}, {l, b},  {cx, b}, {r, b}};
        // There are eight 7x7 handles at the corners and edge middles, and a 17-pixel cross marks
        // the centre.
        for (const QPoint& p : handles)
            painter.drawRect(QRect(QPoint(p.x() - 3, p.y() - 3), QPoint(p.x() + 3, p.y() + 3)));
        painter.drawLine(cx - 8, cy, cx + 8, cy);
        painter.drawLine(cx, cy - 8, cx, cy + 8);
    }
    painter.restore();
}
