/*
 * Gives a frameless top-level widget a window frame. attach installs a title bar and an event
 * filter; the filter turns presses near the edges into resizes and presses elsewhere into moves.
 * Each press first asks the window system to move or resize. Only when that is refused does the
 * filter track the drag itself, recomputing the geometry on each move from the press point, window
 * origin and size it stored. A timer restarted on each Enter also updates the resize cursors. Skin
 * properties give the grip margins, and a mask picture whose nine-slice stretch yields the
 * window's shape region.
 */
#include "widgets/kxwidgetframe.h"

#include "widgets/kxwintitlebar.h"
#include "widgets/kxwintitlebarex.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QWindow>

namespace {
// Four comma-separated whole numbers in the order top, right, bottom, left; any other count
// leaves the values as they were.
bool parseMargins(const QString& text, int& top, int& right, int& bottom, int& left)
{
    if (text.isEmpty())
        return false;
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (parts.size() != 4)
        return false;
    int values[4];
    for (int i = 0; i < 4; ++i)
        values[i] = parts.at(i).trimmed().toInt(nullptr, 10);
    top = values[0];
    right = values[1];
    bottom = values[2];
    left = values[3];
    return true;
}

QString marginsText(int top, int right, int bottom, int left)
{
    return QStringLiteral("%1,%2,%3,%4").arg(top).arg(right).arg(bottom).arg(left);
}

// One axis of an edge that moves the window's near side (left or top). The far side stays
// where it was at the press: the near side follows the pointer's movement until the size
// reaches a limit.
void dragNearEdge(int pointer, int press, int origin, int size0, int minSize, int maxSize, int& pos,
                  int& size)
{
    const int farSide = origin + size0;
    const int wanted = origin + (pointer - press);
    // Example: origin 100 and size 300 (far side 400), with limits 200 and 500. Moving the pointer
    // 50 to the left gives pos 50 and size 350. Moving it 290 to the right asks for 390, past the
    // minimum, so the result is pos 200 and size 200.
    if (wanted < farSide - minSize && wanted > farSide - maxSize) {
        pos = wanted;
        size = farSide - wanted;
    } else if (wanted >= farSide - minSize) {
        pos = farSide - minSize;
        size = minSize;
    } else {
        pos = farSide - maxSize;
        size = maxSize;
    }
}
} // namespace

kxWidgetFrame::kxWidgetFrame(QWidget* parent) : QWidget(parent)
{
    // The timer is only created and connected here; eventFilter starts it on Enter.
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &kxWidgetFrame::detectAndSetMouseDragmode);
    setGeometry(0, 0, 0, 0);
}

kxWidgetFrame::~kxWidgetFrame()
{
    // The mask picture is held as a raw pointer and deleted here. The timer is a child object and
    // goes with the frame.
    delete m_maskPicture;
}

bool kxWidgetFrame::attach(QWidget* topWidget, bool useTitleBarEx, QWidget* menuWidget)
{
    // Attaches only once: a second call, or a null widget, returns false and changes nothing.
    if (m_topWidget || !topWidget)
        return false;
    m_topWidget = topWidget;
    if (useTitleBarEx) {
        auto* bar = new kxWinTitleBarEx(topWidget);
        bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        bar->setTopWindow(topWidget);
        // Only the extended bar takes the optional menu widget; with the plain bar, menuWidget is
        // not used.
        if (menuWidget)
            bar->setMenuBar(menuWidget);
        m_titleBar = bar;
    } else {
        auto* bar = new kxWinTitleBar(topWidget);
        bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        bar->setTopWindow(topWidget);
        m_titleBar = bar;
    }
    topWidget->installEventFilter(this);
    // Mouse tracking lets move events arrive without a pressed button, which the hover cursor
    // update in eventFilter needs.
    if (!topWidget->hasMouseTracking())
        topWidget->setMouseTracking(true);
    return true;
}

bool kxWidgetFrame::buildMask(const QSize& size, QRegion* region) const
{
    // No picture, a picture that failed to load, or a null output leaves the region untouched and
    // returns false.
    if (!m_maskPicture || m_maskPicture->isNull() || !region)
        return false;
    const qreal L = m_maskLeft, T = m_maskTop, R = m_maskRight, B = m_maskBottom;
    const qreal W = size.width(), H = size.height();
    const qreal IW = m_maskPicture->width(), IH = m_maskPicture->height();
    // Nine slices: four corners copied at natural size, four edges stretched along one axis, and
    // the centre stretched both ways. Margins L, T, R, B are in picture pixels. With a 20 by 20
    // picture, all margins 5 and a 200 by 100 window, the top edge's source (5,0,10,5) maps to the
    // target (5,0,190,5).
    const struct
    {
        QRectF target;
        QRectF source;
    } slices[] = {
        {{0, 0, L, T}, {0, 0, L, T}},
        {{W - R, 0, R, T}, {IW - R, 0, R, T}},
        {{0, H - B, L, B}, {0, IH - B, L, B}},
        {{W - R, H - B, R, B}, {IW - R, IH - B, R, B}},
        {{L, 0, W - R - L, T}, {L, 0, IW - R - L, T}},
        {{0, T, L, H - B - T}, {0, T, L, IH - B - T}},
        {{W - R, T, R, H - B - T}, {IW - R, T, R, IH - B - T}},
        {{L, H - B, W - R - L, B}, {L, IH - B, IW - R - L, B}},
        {{L, T, W - R - L, H - B - T}, {L, T, IW - R - L, IH - B - T}},
    };
    // ARGB32 stores one QRgb per pixel, so each scan line can be read as a QRgb array.
    const QImage picture = m_maskPicture->toImage().convertToFormat(QImage::Format_ARGB32);
    // Every pixel of the part, and of the ring around it that smooth scaling blends in, opaque.
    const auto opaque = [&picture](const QRect& part) {
        // Intersected with the picture so the one-pixel ring never reads outside it.
        const QRect area = part.adjusted(-1, -1, 1, 1) & picture.rect();
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qAlpha(line[x]) != 255)
                    return false;
            }
        }
        return true;
    };
    // The slices lie side by side on whole pixels, so the mask is the union of the slices'
    // masks; a slice drawn from an opaque part covers its whole rectangle, and only the others
    // (the rounded corners) are drawn, each on a picture of its own size instead of the whole
    // window's.
    QRegion mask;
    for (const auto& slice : slices) {
        // A slice with no area (margins of 0, or the -1 defaults) paints nothing.
        if (slice.target.width() <= 0 || slice.target.height() <= 0 || slice.source.width() <= 0 ||
            slice.source.height() <= 0)
            continue;
        const QRect target = slice.target.toRect();
        const QRect source = slice.source.toRect();
        // Only a source that lies fully inside the picture and is opaque, ring included, takes
        // this shortcut; every other slice is painted.
        if (picture.rect().contains(source) && opaque(source)) {
            mask += target;
            continue;
        }
        QPixmap piece(target.size());
        piece.fill(Qt::transparent);
        QPainter painter(&piece);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        // The translation lets drawPixmap use window coordinates while it paints into the
        // slice-sized pixmap. The resulting mask is moved back by the same offset.
        painter.translate(-target.topLeft());
        painter.drawPixmap(slice.target, *m_maskPicture, slice.source);
        painter.end();
        // The piece's alpha becomes a bitmap, which supplies this slice's share of the region.
        mask += QRegion(piece.mask()).translated(target.topLeft());
    }
    *region = mask & QRect(QPoint(0, 0), size);
    return true;
}

void kxWidgetFrame::setMaskImage(const QString& path)
{
    // An empty path keeps the current picture. Any other path replaces it even if loading fails,
    // and buildMask then treats the null picture as none.
    if (path.isEmpty())
        return;
    delete m_maskPicture;
    m_maskImagePath = path;
    m_maskPicture = new QPixmap(path);
}

QString kxWidgetFrame::maskMarginText() const
{
    return marginsText(m_maskTop, m_maskRight, m_maskBottom, m_maskLeft);
}

void kxWidgetFrame::setMaskMargin(const QString& text)
{
    // Text that does not have four parts leaves all four margins as they were.
    parseMargins(text, m_maskTop, m_maskRight, m_maskBottom, m_maskLeft);
}

void kxWidgetFrame::setResizeWidgetFrame(bool enabled)
{
    m_resizeWidgetFrame = enabled;
}

QString kxWidgetFrame::frameResizeMarginText() const
{
    return marginsText(m_gripTop, m_gripRight, m_gripBottom, m_gripLeft);
}

void kxWidgetFrame::setFrameResizeMargin(const QString& text)
{
    parseMargins(text, m_gripTop, m_gripRight, m_gripBottom, m_gripLeft);
}

bool kxWidgetFrame::withinTolerance(int value, int centre, int tolerance)
{
    // Inclusive at both ends: with a centre of 0 and a tolerance of 5, values -5 through 5 match.
    // A tolerance of 0 matches only the centre, and a negative tolerance matches nothing.
    return centre - tolerance <= value && value <= centre + tolerance;
}

int kxWidgetFrame::hitTest(const QPoint& pos) const
{
    if (!m_topWidget)
        return Zone_None;
    const QRect r = m_topWidget->rect();
    const int x = pos.x();
    const int y = pos.y();
    // Resizing needs the frame's switch on, the maximize button hint, and a size that is not
    // fixed, meaning the minimum differs from the maximum.
    const bool resizable = m_resizeWidgetFrame &&
                           m_topWidget->windowFlags().testFlag(Qt::WindowMaximizeButtonHint) &&
                           m_topWidget->minimumSize() != m_topWidget->maximumSize();
    if (resizable) {
        const bool nearLeft = withinTolerance(x, 0, m_gripLeft);
        const bool nearRight = withinTolerance(x, r.right(), m_gripRight);
        const bool nearTop = withinTolerance(y, 0, m_gripTop);
        const bool nearBottom = withinTolerance(y, r.bottom(), m_gripBottom);
        // Corners are tested first, so they win where two bands meet. The edge tests then require
        // the point to lie strictly inside the other axis. On a 200-wide window with grip 4, (2,1)
        // is TopLeft and (100,1) is Top.
        if (nearLeft && nearTop)
            return Zone_TopLeft;
        if (nearLeft && nearBottom)
            return Zone_BottomLeft;
        if (nearRight && nearTop)
            return Zone_TopRight;
        if (nearRight && nearBottom)
            return Zone_BottomRight;
        if (0 < x && x < r.right() && nearTop)
            return Zone_Top;
        if (0 < y && y < r.bottom() && nearLeft)
            return Zone_Left;
        if (0 < x && x < r.right() && nearBottom)
            return Zone_Bottom;
        if (0 < y && y < r.bottom() && nearRight)
            return Zone_Right;
    }
    // Any other point inside the rectangle moves the window, as every inside point does when
    // resizing is off. Points outside give None.
    return r.contains(pos) ? Zone_Move : Zone_None;
}

void kxWidgetFrame::setCursorForZone(int zone)
{
    if (!m_topWidget)
        return;
    Qt::CursorShape shape;
    switch (zone) {
    case Zone_Left:
    case Zone_Right:
        shape = Qt::SizeHorCursor;
        break;
    case Zone_Top:
    case Zone_Bottom:
        shape = Qt::SizeVerCursor;
        break;
    case Zone_TopLeft:
    case Zone_BottomRight:
        shape = Qt::SizeFDiagCursor;
        break;
    case Zone_TopRight:
    case Zone_BottomLeft:
        shape = Qt::SizeBDiagCursor;
        break;
    default:
        // Move and None zones only clear a cursor that the widget has set explicitly.
        if (m_topWidget->testAttribute(Qt::WA_SetCursor))
            m_topWidget->unsetCursor();
        return;
    }
    // The cursor is set only when it would change, because the timer and every hover move call
    // this repeatedly.
    if (!m_topWidget->testAttribute(Qt::WA_SetCursor) || m_topWidget->cursor().shape() != shape)
        m_topWidget->setCursor(shape);
}

void kxWidgetFrame::detectAndSetMouseDragmode()
{
    // A maximized window gets no resize cursors and keeps whatever cursor it has.
    if (!m_topWidget || m_topWidget->isMaximized())
        return;
    setCursorForZone(hitTest(m_topWidget->mapFromGlobal(QCursor::pos())));
}

bool kxWidgetFrame::startPlatformDrag(int zone)
{
    // Where the window system moves and resizes the window itself, it also keeps the pointer,
    // the size limits and the screen edges; elsewhere (and on platforms that refuse) the
    // geometry is worked out here.
    QWindow* window = m_topWidget->windowHandle();
    // Without a native window this returns false, and the filter falls back to its own tracking.
    if (!window)
        return false;
    if (zone == Zone_Move)
        return window->startSystemMove();
    Qt::Edges edges;
    // A zone may carry several edge bits, and each bit it has adds one Qt edge.
    if (zone & Zone_Left)
        edges |= Qt::LeftEdge;
    if (zone & Zone_Top)
        edges |= Qt::TopEdge;
    if (zone & Zone_Right)
        edges |= Qt::RightEdge;
    if (zone & Zone_Bottom)
        edges |= Qt::BottomEdge;
    return window->startSystemResize(edges);
}

bool kxWidgetFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Only the attached widget's events are handled, and none while it is maximized. Every path
    // returns false, so the widget still receives each event.
    if (!m_topWidget || watched != m_topWidget || m_topWidget->isMaximized())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        const QPoint global = mouse->globalPosition().toPoint();
        const QPoint local = mouse->position().toPoint();
        m_pressX = m_lastX = global.x();
        m_pressY = m_lastY = global.y();
        // The window's global top-left, taken from the press's global and local positions. Every
        // later drag step is measured from it.
        m_originX = global.x() - local.x();
        m_originY = global.y() - local.y();
        const int zone = hitTest(local);
        // The filter tracks the drag itself only when the platform refused. After a platform drag
        // starts, m_dragZone stays None, and later moves only update the cursor.
        if (zone != Zone_None && !startPlatformDrag(zone)) {
            m_dragZone = zone;
            m_pressWidth = m_topWidget->width();
            m_pressHeight = m_topWidget->height();
            setCursorForZone(zone);
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (m_dragZone != Zone_None) {
            // The release applies one final step at the release position before tracking ends.
            applyDrag(m_dragZone, static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            m_dragZone = Zone_None;
            setCursorForZone(Zone_None);
        }
        break;
    case QEvent::MouseMove: {
        if (m_dragZone == Zone_None) {
            detectAndSetMouseDragmode();
            break;
        }
        QPoint p = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        if (QScreen* screen = m_topWidget->screen()) {
            const QRect area = screen->availableGeometry();
            // Resize drags are always kept inside the available area. A move drag is clamped only
            // while the pointer is still on this screen, so the window can be dragged onto another
            // screen.
            if ((m_dragZone != Zone_Move || screen->geometry().contains(p)) && !area.contains(p)) {
                // Keep the pointer (and so the title bar) out of the panels and docks.
                p.setX(qBound(area.left(), p.x(), area.right()));
                p.setY(qBound(area.top(), p.y(), area.bottom()));
                QCursor::setPos(screen, p);
            }
        }
        m_lastX = p.x();
        m_lastY = p.y();
        applyDrag(m_dragZone, p);
        setCursorForZone(m_dragZone);
        break;
    }
    case QEvent::Enter:
        // Restarts the 200 ms timer on each Enter; each tick runs the same cursor update as a
        // hover move.
        m_timer->start(200);
        break;
    default:
        break;
    }
    return false;
}

void kxWidgetFrame::applyDrag(int zone, const QPoint& globalPos)
{
    if (!m_topWidget)
        return;
    const int x = globalPos.x();
    const int y = globalPos.y();
    // Every step starts from the geometry at the press, not from the previous step, so clamping
    // never accumulates.
    const QSize minSize = m_topWidget->minimumSize();
    const QSize maxSize = m_topWidget->maximumSize();
    int left = m_originX;
    int top = m_originY;
    int width = m_pressWidth;
    int height = m_pressHeight;
    switch (zone) {
    case Zone_Left:
        dragNearEdge(x, m_pressX, m_originX, m_pressWidth, minSize.width(), maxSize.width(), left,
                     width);
        break;
    case Zone_Top:
        dragNearEdge(y, m_pressY, m_originY, m_pressHeight, minSize.height(), maxSize.height(), top,
                     height);
        break;
    case Zone_Right:
        // Far edges add the pointer's travel: a width of 300 pressed at x 500 and moved to 540
        // becomes 340. These sizes are not limited here; setGeometry bounds them by the widget's
        // minimum and maximum.
        width = m_pressWidth + x - m_pressX;
        break;
    case Zone_Bottom:
        height = m_pressHeight + y - m_pressY;
        break;
    case Zone_BottomRight:
        width = m_pressWidth + x - m_pressX;
        height = m_pressHeight + y - m_pressY;
        break;
    case Zone_TopRight:
        dragNearEdge(y, m_pressY, m_originY, m_pressHeight, minSize.height(), maxSize.height(), top,
                     height);
        width = m_pressWidth + x - m_pressX;
        break;
    case Zone_BottomLeft:
        dragNearEdge(x, m_pressX, m_originX, m_pressWidth, minSize.width(), maxSize.width(), left,
                     width);
        height = m_pressHeight + y - m_pressY;
        break;
    case Zone_TopLeft:
        // Only the minimum size limits the corner; the toolkit caps the size at the maximum.
        dragNearEdge(x, m_pressX, m_originX, m_pressWidth, minSize.width(), QWIDGETSIZE_MAX, left,
                     width);
        dragNearEdge(y, m_pressY, m_originY, m_pressHeight, minSize.height(), QWIDGETSIZE_MAX, top,
                     height);
        break;
    case Zone_Move:
        // A move uses m_lastX and m_lastY, the last clamped pointer position, rather than
        // globalPos. On release, that is the position of the last move.
        m_topWidget->move(m_originX + m_lastX - m_pressX, m_originY + m_lastY - m_pressY);
        return;
    default:
        return;
    }
    m_topWidget->setGeometry(left, top, width, height);
}
