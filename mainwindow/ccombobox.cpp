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
    // A box narrower than its entry (a narrow list) shows the entry cut short with an ellipsis
    // rather than clipped.
    QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (!option.currentIcon.isNull())
        field.setLeft(field.left() + option.iconSize.width() + 4);
    option.currentText = option.fontMetrics.elidedText(option.currentText, Qt::ElideRight,
                                                       qMax(0, field.width() - 2));
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
