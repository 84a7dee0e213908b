/*
 * Draws a row's remove, move-up and move-down buttons by painting them through the style, taking
 * each button's style option from a hidden styled tool button held by one template cell per list
 * level. Geometry comes from one place: buttonRect stacks the shown buttons from the top of the
 * contents rect, and sizeHint, buttonAt, painting, tooltips, mouse handling and accessibility all
 * go through it. A left press sets m_nPressed, moves track hover and whether the pointer is still
 * on the pressed button, and a release on that button calls clickButton, which checks
 * isButtonEnabled before asking the list view to act. An accessibility factory, installed once by
 * the first cell made with the public constructor, exposes the shown buttons as child interfaces
 * that read this same state.
 */
#include "mainwindow/itemwidgetoperatecell.h"

#include "mainwindow/itemwidgetpartaccessible.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "widgets/specialskinwidget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QToolTip>

#include <map>
#include <vector>

namespace {
// A tool button that hands out its style option, so that a painted button is drawn exactly as
// the styled button would draw itself.
class SkinToolButton : public QToolButton
{
public:
    using QToolButton::QToolButton;
    // initStyleOption is protected in QToolButton; this public wrapper lets the cell fill an
    // option from a template button.
    void styleOption(QStyleOptionToolButton* option) const { initStyleOption(option); }
};

// Indexed by Button; each name, passed through levelledName with the level, is what the skin's
// rules match for that template button.
const char* const kButtonNames[ItemWidgetOperateCell::ButtonCount] = {"listRemoveBtn", "listUpBtn",
                                                                      "listDownBtn"};

// The order here is the top-to-bottom drawing order and the order of accessible children;
// ButtonCount is left out so loops visit only real buttons.
constexpr ItemWidgetOperateCell::Button kButtons[] = {ItemWidgetOperateCell::RemoveButton,
                                                      ItemWidgetOperateCell::UpButton,
                                                      ItemWidgetOperateCell::DownButton};
// What assistive tools see of a drawn button: a button named by its tooltip, in its state, that
// the press action clicks.
class OperateButtonAccessible : public ItemWidgetPartAccessible
{
public:
    OperateButtonAccessible(ItemWidgetOperateCell* cell, ItemWidgetOperateCell::Button button)
        : ItemWidgetPartAccessible(cell), m_cell(cell), m_button(button)
    {
    }

    // Reads the cell's live state on every query. Once the cell is gone the QPointer is null and
    // the part reports itself invalid. A part is invisible when the cell is hidden or the button
    // is not shown, as Remove on a chapter row.
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_cell) {
            state.invalid = true;
            return state;
        }
        state.invisible = !m_cell->isVisible() || !m_cell->isButtonShown(m_button);
        state.disabled = !m_cell->isButtonEnabled(m_button);
        state.hotTracked = m_cell->hoveredButton() == m_button;
        state.pressed = m_cell->pressedButton() == m_button;
        return state;
    }

protected:
    bool isButton() const override { return true; }
    QString partName() const override { return m_cell->buttonToolTip(m_button); }
    QRect partRect() const override { return m_cell->buttonRect(m_button); }
    void press() override { m_cell->clickButton(m_button); }

private:
    // A QPointer, so state() sees a destroyed cell as null.
    QPointer<ItemWidgetOperateCell> m_cell;
    ItemWidgetOperateCell::Button m_button;
};

// The cell as a group of its shown buttons.
class OperateCellAccessible : public QAccessibleWidget
{
public:
    explicit OperateCellAccessible(ItemWidgetOperateCell* cell)
        : QAccessibleWidget(cell, QAccessible::Grouping)
    {
    }
    // Child interfaces are registered lazily in child(); entries still zero were never made, and
    // the others are removed here so they do not outlive the group.
    ~OperateCellAccessible() override
    {
        for (QAccessible::Id id : m_ids) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    // Counts only shown buttons: on a chapter row there are two children, Up at index 0 and Down
    // at index 1.
    int childCount() const override { return int(shownButtons().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<ItemWidgetOperateCell::Button> shown = shownButtons();
        if (index < 0 || index >= int(shown.size()))
            return nullptr;
        const ItemWidgetOperateCell::Button button = shown[size_t(index)];
        // Keyed by Button, not by child index, so a button keeps its single registered interface
        // even when showing or hiding Remove shifts the indexes.
        QAccessible::Id& id = m_ids[button];
        if (!id)
            id = QAccessible::registerAccessibleInterface(
                new OperateButtonAccessible(cell(), button));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Compares against child(i), which may register interfaces on first use; with at most
        // three buttons the scan stays short.
        for (int i = 0; i < childCount(); ++i) {
            if (this->child(i) == child)
                return i;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // x and y are screen coordinates; the point is mapped into the cell before hit-testing,
        // and the button found is turned back into its index among the shown buttons.
        const int button = cell()->buttonAt(cell()->mapFromGlobal(QPoint(x, y)));
        if (button < 0)
            return nullptr;
        const std::vector<ItemWidgetOperateCell::Button> shown = shownButtons();
        for (size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] == button)
                return child(int(i));
        }
        return nullptr;
    }

private:
    // widget() is the cell passed to the constructor, so the cast holds.
    ItemWidgetOperateCell* cell() const { return static_cast<ItemWidgetOperateCell*>(widget()); }
    std::vector<ItemWidgetOperateCell::Button> shownButtons() const
    {
        std::vector<ItemWidgetOperateCell::Button> shown;
        for (ItemWidgetOperateCell::Button button : kButtons) {
            if (cell()->isButtonShown(button))
                shown.push_back(button);
        }
        return shown;
    }

    // Mutable because the const child() registers interfaces on first use; zero means not
    // registered yet.
    mutable std::array<QAccessible::Id, ItemWidgetOperateCell::ButtonCount> m_ids{};
};

// Answers only for ItemWidgetOperateCell widgets and returns null for everything else, so other
// factories and Qt's defaults handle the rest.
QAccessibleInterface* operateCellAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("ItemWidgetOperateCell") && object && object->isWidgetType())
        return new OperateCellAccessible(static_cast<ItemWidgetOperateCell*>(object));
    return nullptr;
}
} // namespace

ItemWidgetOperateCell::ItemWidgetOperateCell(QWidget* parent) : QFrame(parent)
{
    // Assistive tools still find the three buttons the cell draws.
    static const bool accessible = (QAccessible::installFactory(operateCellAccessible), true);
    Q_UNUSED(accessible);
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    setObjectName(QStringLiteral("btnOperateFrm"));
    // Fixed width: the cell is as wide as its widest shown button plus margins, as sizeHint
    // computes.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Hover pictures follow the pointer over the painted buttons.
    setMouseTracking(true);
}

// Parented to the skin carrier so the frame and its template buttons take the skin's rules; the
// buttons are only read for sizes and style options, never shown as rows.
ItemWidgetOperateCell::ItemWidgetOperateCell(int level, SkinTemplate)
    : QFrame(SpecialSkinWidget::instance())
{
    setObjectName(levelledName(QStringLiteral("btnOperateFrm"), level));
    m_nLevel = level;
    for (Button button : kButtons) {
        auto* styled = new SkinToolButton(this);
        styled->setObjectName(levelledName(QLatin1String(kButtonNames[button]), level));
        m_templateButtons[button] = styled;
    }
    // Polishing applies the skin's rules: the buttons' sizes and pictures.
    ensurePolished();
    for (QToolButton* styled : m_templateButtons)
        styled->ensurePolished();
}

ItemWidgetOperateCell::~ItemWidgetOperateCell() = default;

// One template per level. operator[] creates an empty QPointer for a new level, and a null
// pointer, never set or cleared because the carrier deleted the template, makes a new one. Rows at
// levels 1 and 2 thus make two templates of three buttons each.
const ItemWidgetOperateCell* ItemWidgetOperateCell::skinTemplate(int level)
{
    // Children of the skin carrier, so they go with it; made again for a new carrier.
    static std::map<int, QPointer<ItemWidgetOperateCell>> templates;
    QPointer<ItemWidgetOperateCell>& found = templates[level];
    if (!found)
        found = new ItemWidgetOperateCell(level, SkinTemplate{});
    return found;
}

QString ItemWidgetOperateCell::cellTypeName() const
{
    return QStringLiteral("operation");
}

void ItemWidgetOperateCell::createWidget(TcVideoModelItem* item)
{
    // A cell can be bound again: level, name and whether Remove is shown are all recomputed from
    // the item.
    m_pItem = item;
    m_nLevel = rowLevel(item);
    setObjectName(levelledName(QStringLiteral("btnOperateFrm"), m_nLevel));
    // Chapter rows drop Remove, so Up moves to the top; updateGeometry follows because the size
    // hint shrinks.
    m_bRemoveShown = !(item && item->type() == TcVideoModelItem::DVDChapterItemType);
    updateGeometry();
    update();
}

QToolButton* ItemWidgetOperateCell::templateButton(Button button) const
{
    // Resolved through the level's template on every call, so a template rebuilt for a new carrier
    // is picked up.
    return skinTemplate(m_nLevel)->m_templateButtons[button];
}

QSize ItemWidgetOperateCell::buttonSize(Button button) const
{
    // What a layout gives the styled button: its size hint within the limits the skin sets.
    const QToolButton* styled = templateButton(button);
    // Example: hint 20x20, minimum hint 0x0, maximum 16x16, minimum 0x0 gives 16x16; a minimum of
    // 24x24 would win over the maximum because it is applied last.
    return styled->sizeHint()
        .expandedTo(styled->minimumSizeHint())
        .boundedTo(styled->maximumSize())
        .expandedTo(styled->minimumSize());
}

bool ItemWidgetOperateCell::isButtonShown(Button button) const
{
    return button != RemoveButton || m_bRemoveShown;
}

// Example: contents 30 wide with top 0 and 20x20 buttons, all shown: Remove at (5,0), Up at
// (5,20), Down at (5,40). Without Remove, Up is at (5,0). A button that is not shown gets an empty
// rect.
QRect ItemWidgetOperateCell::buttonRect(Button button) const
{
    // The buttons stand one under the other from the top, each centred across the cell.
    const QRect area = contentsRect();
    int top = area.top();
    for (Button each : kButtons) {
        if (!isButtonShown(each))
            continue;
        const QSize size = buttonSize(each);
        if (each == button)
            return QRect(QPoint(area.left() + (area.width() - size.width()) / 2, top), size);
        top += size.height();
    }
    return QRect();
}

int ItemWidgetOperateCell::buttonAt(const QPoint& pos) const
{
    // Hidden buttons have empty rects, so they never match.
    for (Button button : kButtons) {
        if (buttonRect(button).contains(pos))
            return button;
    }
    return -1;
}

QSize ItemWidgetOperateCell::sizeHint() const
{
    // Width of the widest shown button, height the sum of all shown: three 20x20 buttons with
    // 2-pixel margins give 24x64.
    QSize size(0, 0);
    for (Button button : kButtons) {
        if (!isButtonShown(button))
            continue;
        const QSize one = buttonSize(button);
        size = QSize(qMax(size.width(), one.width()), size.height() + one.height());
    }
    const QMargins margins = contentsMargins();
    return size.grownBy(margins);
}

QSize ItemWidgetOperateCell::minimumSizeHint() const
{
    // The same as sizeHint, so a layout never squeezes the buttons.
    return sizeHint();
}

bool ItemWidgetOperateCell::isButtonEnabled(Button button) const
{
    // Remove only needs the cell enabled and the button shown; Up and Down also need the model to
    // call the row movable and the row not already first (Up) or last (Down).
    if (!isEnabled() || !isButtonShown(button))
        return false;
    if (button == RemoveButton)
        return true;
    TcVideoModel* model = m_pItem ? m_pItem->model() : nullptr;
    const QModelIndex index = rowIndex();
    if (!model || !model->isMovableIndex(index))
        return false;
    return button == UpButton ? !model->isFirstRow(index) : !model->isLastRow(index);
}

QString ItemWidgetOperateCell::buttonToolTip(Button button) const
{
    switch (button) {
    case RemoveButton:
        return tr("Remove");
    case UpButton:
        return tr("Move Up");
    case DownButton:
        return tr("Move Down");
    default:
        return QString();
    }
}

void ItemWidgetOperateCell::clickButton(Button button)
{
    // Checked again here, so a press action from assistive tools, or a release after the row's
    // state changed, does nothing on a disabled button.
    if (!isButtonEnabled(button))
        return;
    switch (button) {
    case RemoveButton:
        onRemove();
        break;
    case UpButton:
        onUp();
        break;
    case DownButton:
        onDown();
        break;
    default:
        break;
    }
}

QModelIndex ItemWidgetOperateCell::rowIndex() const
{
    // Looked up from the item on each call, since a stored QModelIndex can go stale when rows
    // move.
    return m_pItem && m_pItem->model() ? m_pItem->model()->indexFromItem(m_pItem) : QModelIndex();
}

void ItemWidgetOperateCell::buttonOption(Button button, QStyleOptionToolButton* option) const
{
    // The template's option supplies icon, size and palette from the skin. The template is hidden
    // and never hovered or pressed, so rect, direction and every state flag below are replaced
    // with this cell's state for the button.
    static_cast<const SkinToolButton*>(templateButton(button))->styleOption(option);
    option->rect = buttonRect(button);
    option->direction = layoutDirection();
    option->state &= ~(QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Sunken |
                       QStyle::State_Active | QStyle::State_HasFocus);
    option->state |= QStyle::State_Raised;
    option->activeSubControls = QStyle::SC_None;
    if (isButtonEnabled(button))
        option->state |= QStyle::State_Enabled;
    if (window()->isActiveWindow())
        option->state |= QStyle::State_Active;
    if (m_nHovered == button)
        option->state |= QStyle::State_MouseOver;
    // pressedButton() is -1 while the pointer is off the pressed button, so the button then draws
    // raised again.
    if (pressedButton() == button) {
        option->state |= QStyle::State_Sunken;
        option->state &= ~QStyle::State_Raised;
        option->activeSubControls = QStyle::SC_ToolButton;
    }
}

void ItemWidgetOperateCell::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // A button scaled its skin picture smoothly to the screen's pixel ratio; so does the cell.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (Button button : kButtons) {
        if (!isButtonShown(button))
            continue;
        QStyleOptionToolButton option;
        buttonOption(button, &option);
        QToolButton* styled = templateButton(button);
        // Drawn with the template as the widget, so style sheet rules matching the template's name
        // apply.
        styled->style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, styled);
    }
}

void ItemWidgetOperateCell::setHovered(int button)
{
    // Only the old and new hovered buttons' areas repaint; -1 on either side is skipped.
    if (button == m_nHovered)
        return;
    for (int changed : {m_nHovered, button}) {
        if (changed >= 0)
            update(buttonRect(Button(changed)));
    }
    m_nHovered = button;
}

bool ItemWidgetOperateCell::event(QEvent* event)
{
    // The rect passed to showText hides the tooltip once the pointer leaves that button; outside
    // every button any tooltip is hidden.
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int button = buttonAt(help->pos());
        if (button >= 0) {
            QToolTip::showText(help->globalPos(), buttonToolTip(Button(button)), this,
                               buttonRect(Button(button)));
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QFrame::event(event);
}

void ItemWidgetOperateCell::changeEvent(QEvent* event)
{
    // A new skin may size the buttons anew.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::LayoutDirectionChange)
        updateGeometry();
    QFrame::changeEvent(event);
}

void ItemWidgetOperateCell::mousePressEvent(QMouseEvent* event)
{
    // Only a left press on an enabled button is captured; m_nPressed then stays set until the
    // release.
    const int button =
        event->button() == Qt::LeftButton ? buttonAt(event->position().toPoint()) : -1;
    // Presses beside the buttons, and on a disabled one, reach the row as before.
    if (button < 0 || !isButtonEnabled(Button(button))) {
        QFrame::mousePressEvent(event);
        return;
    }
    m_nPressed = button;
    m_bPressedInside = true;
    update(buttonRect(Button(button)));
    event->accept();
}

void ItemWidgetOperateCell::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // Hover is updated on every move; mouse tracking, set in the constructor, delivers moves with
    // no button held.
    setHovered(buttonAt(pos));
    if (m_nPressed < 0) {
        QFrame::mouseMoveEvent(event);
        return;
    }
    // A pressed button shows pressed only while the pointer stays on it.
    const bool inside = buttonRect(Button(m_nPressed)).contains(pos);
    if (inside != m_bPressedInside) {
        m_bPressedInside = inside;
        update(buttonRect(Button(m_nPressed)));
    }
    event->accept();
}

void ItemWidgetOperateCell::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_nPressed < 0 || event->button() != Qt::LeftButton) {
        QFrame::mouseReleaseEvent(event);
        return;
    }
    // The press state is cleared and the button repainted before clickButton runs the command, so
    // the cell does not stay pressed whatever the command does to the row.
    const auto button = Button(m_nPressed);
    const bool inside = buttonRect(button).contains(event->position().toPoint());
    m_nPressed = -1;
    m_bPressedInside = false;
    update(buttonRect(button));
    event->accept();
    if (inside)
        clickButton(button);
}

void ItemWidgetOperateCell::leaveEvent(QEvent* event)
{
    // No further move arrives once the pointer leaves, so hover is cleared here.
    setHovered(-1);
    QFrame::leaveEvent(event);
}

void ItemWidgetOperateCell::onProperty()
{
    // Each command hands the row's current index to the view holding the item; with no item or no
    // view it does nothing.
    if (TcVideoView* view = m_pItem ? listView(m_pItem) : nullptr)
        view->requestProfileSetting(rowIndex());
}

void ItemWidgetOperateCell::onRemove()
{
    if (TcVideoView* view = m_pItem ? listView(m_pItem) : nullptr)
        view->requestDelete(rowIndex());
}

void ItemWidgetOperateCell::onUp()
{
    if (TcVideoView* view = m_pItem ? listView(m_pItem) : nullptr)
        view->requestMoveUp(rowIndex());
}

void ItemWidgetOperateCell::onDown()
{
    if (TcVideoView* view = m_pItem ? listView(m_pItem) : nullptr)
        view->requestMoveDown(rowIndex());
}
