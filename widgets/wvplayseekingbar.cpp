/*
 * Paints a slider that draws its trim range over the style's groove with a nine-slice picture and
 * jumps to a clicked value. Skin properties load the picture, its slice margins and the groove's
 * outer spaces. mappingSpan turns the groove less those spaces into a first pixel and a span. The
 * value and pixel conversions, the trim painting and the click jump all share that one mapping.
 * Every setter calls update, and paintEvent draws the groove, then the trim layer, then the
 * handle.
 */
#include "widgets/wvplayseekingbar.h"

#include "widgets/kxskinvalues.h"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStylePainter>

WvPlaySeekingBar::WvPlaySeekingBar(QWidget* parent) : QSlider(parent) {}

void WvPlaySeekingBar::setTrimRange(int start, int end)
{
    m_trimStart = start;
    m_trimEnd = end;
    update();
}

void WvPlaySeekingBar::setTrimStart(int value)
{
    m_trimStart = value;
    update();
}

void WvPlaySeekingBar::setTrimEnd(int value)
{
    m_trimEnd = value;
    update();
}

QStyleOptionSlider WvPlaySeekingBar::styleOption() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return option;
}

QRect WvPlaySeekingBar::grooveRect(const QStyleOptionSlider& option) const
{
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
}

void WvPlaySeekingBar::mappingSpan(int* first, int* span, bool* upsideDown) const
{
    const QStyleOptionSlider option = styleOption();
    const QRect groove = grooveRect(option);
    // The span counts pixels inclusively. Example: a groove of 10..209 with spaces of 5 and 5
    // gives first 15, last 204 and span 190. On a 0..100 range, value 50 then maps to pixel 15 +
    // 95 = 110.
    int last = 0;
    if (orientation() == Qt::Horizontal) {
        *first = groove.left() + m_spaceBefore;
        last = groove.right() - m_spaceAfter;
    } else {
        *first = groove.top() + m_spaceBefore;
        last = groove.bottom() - m_spaceAfter;
    }
    *span = last - *first + 1;
    *upsideDown = option.upsideDown;
}

int WvPlaySeekingBar::valueFromPixel(int coordinate) const
{
    int first = 0, span = 0;
    bool upsideDown = false;
    mappingSpan(&first, &span, &upsideDown);
    // Qt clamps positions before first or past the span to the ends of the range.
    return QStyle::sliderValueFromPosition(minimum(), maximum(), coordinate - first, span,
                                           upsideDown);
}

int WvPlaySeekingBar::pixelFromValue(int value) const
{
    int first = 0, span = 0;
    bool upsideDown = false;
    mappingSpan(&first, &span, &upsideDown);
    return first + QStyle::sliderPositionFromValue(minimum(), maximum(), value, span, upsideDown);
}

int WvPlaySeekingBar::valueFromGlobalPos(const QPoint& globalPos) const
{
    const QPoint local = mapFromGlobal(globalPos);
    return valueFromPixel(orientation() == Qt::Horizontal ? local.x() : local.y());
}

int WvPlaySeekingBar::globalPosFromValue(int value) const
{
    const int pixel = pixelFromValue(value);
    if (orientation() == Qt::Horizontal)
        return mapToGlobal(QPoint(pixel, 0)).x();
    return mapToGlobal(QPoint(0, pixel)).y();
}

void WvPlaySeekingBar::setTrimRangeImage(const QString& path)
{
    m_trimRangeImage = path;
    m_trimRangePicture = QPixmap(path); // null when the file cannot be read
    update();
}

QString WvPlaySeekingBar::trimRangeMargin() const
{
    return kxSkinMarginsText(m_margins);
}

void WvPlaySeekingBar::setTrimRangeMargin(const QString& text)
{
    // Empty or unchanged text is ignored, and only a parse that reports success triggers a
    // repaint.
    if (text.isEmpty() || text == trimRangeMargin())
        return;
    if (kxParseSkinMargins(text, &m_margins))
        update();
}

QString WvPlaySeekingBar::grooveOutterSpace() const
{
    return QStringLiteral("%1,%2").arg(m_spaceBefore).arg(m_spaceAfter);
}

void WvPlaySeekingBar::setGrooveOutterSpace(const QString& text)
{
    if (text.isEmpty() || text == grooveOutterSpace())
        return;
    // An empty list leaves both spaces as they were. The trim bar reads these spaces when it lays
    // out its children on resize.
    const QVector<int> values = kxSkinIntegers(text, 2);
    if (values.isEmpty())
        return;
    m_spaceBefore = values[0];
    m_spaceAfter = values[1];
    update();
}

void WvPlaySeekingBar::paintTrimRange(QPainter* painter, const QRect& target) const
{
    // Margins left unset (-1) by the skin take no slice.
    const QMargins slices(qMax(0, m_margins.left()), qMax(0, m_margins.top()),
                          qMax(0, m_margins.right()), qMax(0, m_margins.bottom()));
    qDrawBorderPixmap(painter, target, slices, m_trimRangePicture);
}

void WvPlaySeekingBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionSlider option = styleOption();

    // The groove and tick marks go first, so the trim picture and then the handle paint over them.
    option.subControls = QStyle::SC_SliderGroove;
    if (tickPosition() != NoTicks)
        option.subControls |= QStyle::SC_SliderTickmarks;
    painter.drawComplexControl(QStyle::CC_Slider, option);

    if (!m_trimRangePicture.isNull()) {
        const QRect groove = grooveRect(option);
        QRect range = groove;
        if (orientation() == Qt::Horizontal) {
            // One pixel is left out at each trim point, so the picture covers only the pixels
            // strictly between them.
            range.setLeft(pixelFromValue(m_trimStart) + 1);
            range.setRight(pixelFromValue(m_trimEnd) - 1);
        } else {
            range.setTop(pixelFromValue(m_trimEnd) + 1);
            range.setBottom(pixelFromValue(m_trimStart) - 1);
        }
        // Clipping to the range inside the groove lets the picture stretch over the whole groove
        // yet show only the trimmed part.
        painter.setClipRect(range.intersected(groove));

        const qreal ratio = devicePixelRatioF();
        // The layer is groove-sized at the device pixel ratio, so the nine-slice scaling happens
        // at full resolution on high-density screens.
        QPixmap layer(groove.size() * ratio);
        layer.setDevicePixelRatio(ratio);
        layer.fill(Qt::transparent);
        {
            QPainter layerPainter(&layer);
            layerPainter.setRenderHint(QPainter::Antialiasing);
            layerPainter.setRenderHint(QPainter::SmoothPixmapTransform);
            paintTrimRange(&layerPainter, QRect(QPoint(0, 0), groove.size()));
        }
        painter.drawPixmap(groove.topLeft(), layer);
        // Resetting the clip keeps the handle from being cut to the trim range.
        painter.setClipRect(rect());
    }

    if (!m_handleHidden) {
        option.subControls = QStyle::SC_SliderHandle;
        if (isSliderDown())
            option.activeSubControls = QStyle::SC_SliderHandle;
        painter.drawComplexControl(QStyle::CC_Slider, option);
    }
}

void WvPlaySeekingBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QSlider::mousePressEvent(event);
        return;
    }
    if (m_handleHidden) {
        // Ignoring the press passes it on to the parent widget.
        event->ignore();
        return;
    }
    const QStyleOptionSlider option = styleOption();
    const QPoint pos = event->position().toPoint();
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (handle.contains(pos)) {
        // A press on the handle keeps QSlider's own drag behaviour.
        QSlider::mousePressEvent(event);
        return;
    }
    const int v = valueFromPixel(orientation() == Qt::Horizontal ? pos.x() : pos.y());
    const int low = qMin(m_trimStart, m_trimEnd);
    const int high = qMax(m_trimStart, m_trimEnd);
    // low and high accept the trim points in either order. triggerAction(SliderMove) emits
    // actionTriggered before setValue reports the new value.
    if (v != value() && (m_jumpAnywhere || (v >= low && v <= high))) {
        triggerAction(SliderMove);
        setValue(v);
    }
    // The press is accepted even when no jump happens, so a click outside the trim range never
    // falls back to page stepping.
    event->accept();
}
