#include "mainwindow/ccombobox.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QStylePainter>
#include <QWheelEvent>

CComboBox::CComboBox(QWidget* parent) : QComboBox(parent) {}

CComboBox::~CComboBox() = default;

void CComboBox::setLabelIcon(const QIcon& icon)
{
    m_labelIcon = icon;
    updateGeometry();
    update();
}

QSize CComboBox::sizeHint() const
{
    QSize size = QComboBox::sizeHint();
    if (!m_labelIcon.isNull())
        size.rwidth() += iconSize().width() + 10;
    return size;
}

QSize CComboBox::minimumSizeHint() const
{
    QSize size = QComboBox::minimumSizeHint();
    if (!m_labelIcon.isNull())
        size.rwidth() += iconSize().width() + 10;
    return size;
}

void CComboBox::showPopup()
{
    QAbstractItemView* popup = view();
    const QFontMetrics metrics(popup->font());
    int widest = width();
    for (int i = 0; i < count(); ++i)
        widest = qMax(widest, metrics.boundingRect(itemText(i)).width() + 24);
    popup->setMinimumWidth(widest);
    QComboBox::showPopup();
}

void CComboBox::wheelEvent(QWheelEvent* event)
{
    // The list under the box scrolls instead.
    event->ignore();
}

void CComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (!m_labelIcon.isNull())
        option.currentIcon = m_labelIcon;
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
