/*
 * Draws the tool button as usual, then centres its skinned arrow on top, using the disabled
 * picture while the button is disabled. An unset or unreadable picture leaves just the plain
 * button.
 */
#include "widgets/wvscrollbutton.h"

#include <QPainter>

WvScrollButton::WvScrollButton(QWidget* parent) : QToolButton(parent) {}

void WvScrollButton::setArrowImage(const QString& path)
{
    m_arrowImage = path;
    m_arrow = QPixmap(path);
    update();
}

void WvScrollButton::setArrowDisableImage(const QString& path)
{
    m_arrowDisableImage = path;
    m_arrowDisabled = QPixmap(path);
    update();
}

void WvScrollButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    const QPixmap& arrow = isEnabled() ? m_arrow : m_arrowDisabled;
    if (arrow.isNull())
        return;
    const QRect area = rect();
    // Logical size, so a high-resolution picture keeps its intended size.
    const QSize size = arrow.deviceIndependentSize().toSize();
    // Example: a 24-pixel-wide button spanning 0..23 and an 8-pixel arrow give x = 11 - 4 = 7.
    const int x = (area.left() + area.right()) / 2 - size.width() / 2;
    const int y = (area.top() + area.bottom()) / 2 - size.height() / 2;
    QPainter painter(this);
    painter.drawPixmap(x, y, arrow);
}
