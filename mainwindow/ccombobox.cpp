/*
 * Draws a non-editable combo box by hand from the style's combo box elements, and opens its list
 * as a checkable menu built afresh on each opening. Entries are text and data pairs, and m_current
 * is the shown index, -1 for none. setCurrentIndex keeps that range and emits currentIndexChanged
 * only on a change, while choose also emits activated. paintBox does the drawing both for the
 * widget's own paint and for paintClosed. The size hint is cached until a contents, style, font or
 * polish change drops it.
 */
#include "mainwindow/ccombobox.h"

#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

#include <cmath>

CComboBox::CComboBox(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::WheelFocus);
    setSizePolicy(QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed, QSizePolicy::ComboBox));
    // The skin's hover look needs paints as the pointer comes and goes.
    setAttribute(Qt::WA_Hover);
}

CComboBox::~CComboBox()
{
    delete m_popup;
}

void CComboBox::addItem(const QString& text, const QVariant& data)
{
    // Adding the first entry makes it current and emits currentIndexChanged(0).
    m_entries.append({text, data});
    // A box showing nothing shows its first entry, as a combo box does.
    if (m_current < 0)
        setCurrentIndex(0);
    else
        update();
}

void CComboBox::addItems(const QStringList& texts)
{
    for (const QString& text : texts)
        addItem(text);
}

void CComboBox::clear()
{
    // The popup is hidden first because its actions hold indexes into the entries being removed.
    hidePopup();
    m_entries.clear();
    setCurrentIndex(-1);
}

QString CComboBox::itemText(int index) const
{
    return index >= 0 && index < count() ? m_entries.at(index).text : QString();
}

QVariant CComboBox::itemData(int index) const
{
    return index >= 0 && index < count() ? m_entries.at(index).data : QVariant();
}

int CComboBox::findData(const QVariant& data) const
{
    // Returns the first match when several entries hold equal data.
    for (int i = 0; i < count(); ++i)
        if (m_entries.at(i).data == data)
            return i;
    return -1;
}

void CComboBox::setCurrentIndex(int index)
{
    // Any out-of-range index, including one on an empty box, means "no entry".
    if (index < 0 || index >= count())
        index = -1;
    if (index == m_current)
        return;
    m_current = index;
    update();
    emit currentIndexChanged(index);
}

void CComboBox::setMinimumContentsLength(int characters)
{
    // A negative length is ignored, and so is an unchanged one, which keeps the cached size.
    if (characters < 0 || characters == m_minimumContentsLength)
        return;
    m_minimumContentsLength = characters;
    contentsChanged();
}

QSize CComboBox::iconSize() const
{
    const int extent = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    return {extent, extent};
}

void CComboBox::setLabelIcon(const QIcon& icon)
{
    m_labelIcon = icon;
    contentsChanged();
}

void CComboBox::contentsChanged()
{
    // An invalid size marks the cache as empty, so sizeHint computes it again.
    m_sizeHint = QSize();
    updateGeometry();
    update();
}

QSize CComboBox::sizeHint() const
{
    if (m_sizeHint.isValid())
        return m_sizeHint;
    // Room for the minimum contents with an entry icon, as a combo box asks for, and for the
    // label icon beside the text.
    const QFontMetrics metrics = fontMetrics();
    const QSize icon = iconSize();
    // For example, 10 characters with an X advance of 8 and a 16 px icon give a width of 80 + 16 +
    // 4 = 100. The height is the font height (at least 14) plus 2, or the icon height plus 2 if
    // that is larger.
    QSize contents(
        m_minimumContentsLength * metrics.horizontalAdvance(QLatin1Char('X')) + icon.width() + 4,
        qMax(qMax(int(std::ceil(QFontMetricsF(metrics).height())), 14) + 2, icon.height() + 2));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    m_sizeHint = style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
    if (!m_labelIcon.isNull())
        m_sizeHint.rwidth() += icon.width() + 10;
    return m_sizeHint;
}

QSize CComboBox::minimumSizeHint() const
{
    // The box never asks for less than its preferred size.
    return sizeHint();
}

void CComboBox::initStyleOption(QStyleOptionComboBox* option) const
{
    option->initFrom(this);
    option->editable = false;
    option->frame = true;
    // Focus is shown through the selected state.
    if (hasFocus())
        option->state |= QStyle::State_Selected;
    option->subControls = QStyle::SC_All;
    // A press marks the arrow as active and sunken until the popup hides.
    if (m_pressed) {
        option->activeSubControls = QStyle::SC_ComboBoxArrow;
        option->state |= QStyle::State_Sunken;
    } else {
        option->activeSubControls = QStyle::SC_None;
    }
    option->currentText = currentText();
    option->iconSize = iconSize();
    // State_On marks an open list.
    if (m_popup && m_popup->isVisible())
        option->state |= QStyle::State_On;
}

bool CComboBox::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange ||
        event->type() == QEvent::PolishRequest)
        m_sizeHint = QSize();
    return QWidget::event(event);
}

void CComboBox::changeEvent(QEvent* event)
{
    // Disabling the box closes any open list.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        hidePopup();
    QWidget::changeEvent(event);
}

void CComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    paintBox(&painter, &option);
}

// Paints the closed-box look from another style option's geometry, state and palette with a given
// text. It does not read the widget's own focus or pressed state.
void CComboBox::paintClosed(QPainter* painter, const QStyleOption& base, const QString& text) const
{
    QStyleOptionComboBox option;
    static_cast<QStyleOption&>(option) = base;
    option.editable = false;
    option.frame = true;
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    option.currentText = text;
    option.iconSize = iconSize();
    painter->setPen(option.palette.color(QPalette::Text));
    paintBox(painter, &option);
}

void CComboBox::paintBox(QPainter* painter, QStyleOptionComboBox* option) const
{
    // The frame and arrow are drawn before the label icon is set, so the icon affects only the
    // label.
    style()->drawComplexControl(QStyle::CC_ComboBox, option, painter, this);
    if (!m_labelIcon.isNull())
        option->currentIcon = m_labelIcon;
    // A box narrower than its entry (a narrow list) shows the entry cut short with an ellipsis
    // rather than clipped.
    QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, option, QStyle::SC_ComboBoxEditField, this);
    // The text field starts after the icon and a 4 px gap, and the text is elided to the remaining
    // width less 2.
    if (!option->currentIcon.isNull())
        field.setLeft(field.left() + option->iconSize.width() + 4);
    option->currentText = option->fontMetrics.elidedText(option->currentText, Qt::ElideRight,
                                                         qMax(0, field.width() - 2));
    style()->drawControl(QStyle::CE_ComboBoxLabel, option, painter, this);
}

void CComboBox::showPopup()
{
    if (count() == 0 || (m_popup && m_popup->isVisible()))
        return;
    // The menu is rebuilt on every opening, so it always reflects the current entries and checks.
    delete m_popup;
    auto* menu = new QMenu(this);
    m_popup = menu;
    menu->setObjectName(objectName() + QLatin1String("List"));
    int widest = width();
    const QFontMetrics metrics(menu->font());
    for (int i = 0; i < count(); ++i) {
        QAction* action = menu->addAction(itemText(i));
        action->setCheckable(true);
        action->setChecked(i == m_current);
        connect(action, &QAction::triggered, this, [this, i] { choose(i); });
        // The menu is at least as wide as the box, or as the widest text plus 24: a 150 px text in
        // a 120 px box gives 174.
        widest = qMax(widest, metrics.boundingRect(itemText(i)).width() + 24);
    }
    menu->setMinimumWidth(widest);
    if (m_current >= 0)
        menu->setActiveAction(menu->actions().at(m_current));
    // Closing the menu by any route releases the pressed look.
    connect(menu, &QMenu::aboutToHide, this, [this] {
        m_pressed = false;
        update();
    });
    menu->popup(mapToGlobal(QPoint(0, height())));
    update();
}

void CComboBox::hidePopup()
{
    if (m_popup)
        m_popup->hide();
}

// activated is emitted even when the index is unchanged, for example when the current entry is
// picked again from the menu.
void CComboBox::choose(int index)
{
    setCurrentIndex(index);
    emit activated(index);
}

void CComboBox::mousePressEvent(QMouseEvent* event)
{
    // Other buttons are ignored so they reach the parent.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
    showPopup();
}

void CComboBox::mouseReleaseEvent(QMouseEvent* event)
{
    // When no list opened, for example on an empty box, the release alone clears the pressed look.
    if (m_pressed && !(m_popup && m_popup->isVisible())) {
        m_pressed = false;
        update();
    }
    QWidget::mouseReleaseEvent(event);
}

void CComboBox::keyPressEvent(QKeyEvent* event)
{
    // The keys of a closed combo box: the arrows, the page keys, Home and End step through the
    // entries; F4, Alt+Down and Space open the list.
    const bool alt = event->modifiers() & Qt::AltModifier;
    // -2 means no step. An Up step from entry 0 gives -1, and End on an empty box gives -1, and
    // both fail the range check below.
    int next = -2;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        if (alt) {
            showPopup();
            return;
        }
        next = m_current - 1;
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        if (alt) {
            showPopup();
            return;
        }
        // With no current entry (-1), Down selects the first entry.
        next = m_current + 1;
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = count() - 1;
        break;
    case Qt::Key_F4:
    case Qt::Key_Space:
        showPopup();
        return;
    default:
        event->ignore();
        return;
    }
    // Keys only call choose on a real change, so repeating Home on the first entry emits nothing.
    if (next >= 0 && next < count() && next != m_current)
        choose(next);
}

void CComboBox::wheelEvent(QWheelEvent* event)
{
    // The list under the box scrolls instead.
    event->ignore();
}
