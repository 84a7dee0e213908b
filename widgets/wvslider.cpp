/*
 * Turns a click beside the handle into a direct jump. valueAtPixel maps the clicked coordinate
 * onto the groove less half a handle at each end, and mousePressEvent sets that value. Presses on
 * the handle, presses with other buttons and presses while disabled go to QSlider.
 */
#include "widgets/wvslider.h"

#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

WvSlider::WvSlider(QWidget* parent) : QSlider(parent) {}

WvSlider::WvSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {}

int WvSlider::valueAtPixel(int coordinate) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const bool horizontal = orientation() == Qt::Horizontal;
    const int half = (horizontal ? handle.width() : handle.height()) / 2;
    const int first = (horizontal ? groove.left() : groove.top()) + half;
    // Example: a groove of 0..99 and a 10-pixel handle give first 5 and span 90, so a click at 50
    // is position 45, the middle of the range.
    const int span = (horizontal ? groove.right() : groove.bottom()) - half - first + 1;
    return QStyle::sliderValueFromPosition(minimum(), maximum(), coordinate - first, span,
                                           option.upsideDown);
}

void WvSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QSlider::mousePressEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const QPoint pos = event->position().toPoint();
    if (handle.contains(pos)) {
        QSlider::mousePressEvent(event);
        return;
    }
    const int v = valueAtPixel(orientation() == Qt::Horizontal ? pos.x() : pos.y());
    if (v != value()) {
        // This emits actionTriggered(SliderMove) ahead of the valueChanged from setValue.
        triggerAction(SliderMove);
        setValue(v);
    }
    // The press is accepted even when the value is unchanged, so no page step follows.
    event->accept();
}
