#include "mainwindow/itemwidgetcontrolcell.h"

#include "mainwindow/itemwidgetrowframe.h"

#include <QLayout>
#include <QLayoutItem>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

// The control's place in the row's layout. It asks for what the control asks for, or what the
// styled template asks for while there is no control, and places the control as the layout
// would place it.
class ItemWidgetControlCell::Slot : public QLayoutItem
{
public:
    explicit Slot(ItemWidgetControlCell* cell) : m_cell(cell) {}
    ~Slot() override
    {
        if (m_cell)
            m_cell->m_slot = nullptr;
    }

    QSize sizeHint() const override
    {
        return measured([](QWidgetItem& w) { return w.sizeHint(); }, QSize(0, 0));
    }
    QSize minimumSize() const override
    {
        return measured([](QWidgetItem& w) { return w.minimumSize(); }, QSize(0, 0));
    }
    QSize maximumSize() const override
    {
        return measured([](QWidgetItem& w) { return w.maximumSize(); }, QSize(0, 0));
    }
    Qt::Orientations expandingDirections() const override
    {
        return measured([](QWidgetItem& w) { return w.expandingDirections(); }, Qt::Orientations());
    }
    bool isEmpty() const override
    {
        return measured([](QWidgetItem& w) { return w.isEmpty(); }, true);
    }
    bool hasHeightForWidth() const override
    {
        return measured([](QWidgetItem& w) { return w.hasHeightForWidth(); }, false);
    }
    int heightForWidth(int width) const override
    {
        return measured([width](QWidgetItem& w) { return w.heightForWidth(width); }, -1);
    }
    QSizePolicy::ControlTypes controlTypes() const override
    {
        return measured([](QWidgetItem& w) { return w.controlTypes(); },
                        QSizePolicy::ControlTypes(QSizePolicy::DefaultType));
    }
    QRect geometry() const override { return m_rect; }
    // The cell goes first.
    void release() { m_cell = nullptr; }

    void setGeometry(const QRect& rect) override
    {
        m_rect = rect;
        if (!m_cell)
            return;
        if (m_cell->m_control) {
            QWidgetItem(m_cell->m_control).setGeometry(rect);
            return;
        }
        // The hidden template takes the place a layout gives it (its layout margins, its size
        // limits, centred), which is where the control will go.
        QWidget* styled = m_cell->styledTemplate();
        if (!styled)
            return;
        QWidgetItem(styled).setGeometry(rect);
        const QRect drawn = styled->geometry();
        if (drawn != m_cell->m_drawnRect) {
            if (m_cell->m_row)
                m_cell->m_row->update(m_cell->m_drawnRect);
            m_cell->m_drawnRect = drawn;
            m_cell->redraw();
        }
    }

private:
    QWidget* measuredWidget() const
    {
        if (!m_cell)
            return nullptr;
        return m_cell->m_control ? m_cell->m_control.data() : m_cell->styledTemplate();
    }
    // What a layout item of the control (or of the template, while there is none) answers.
    template <typename Measure, typename Answer> Answer measured(Measure measure, Answer none) const
    {
        QWidget* widget = measuredWidget();
        if (!widget)
            return none;
        QWidgetItem item(widget);
        return measure(item);
    }

    QPointer<ItemWidgetControlCell> m_cell;
    QRect m_rect;
};

ItemWidgetControlCell::~ItemWidgetControlCell()
{
    if (m_slot)
        m_slot->release();
}

QLayoutItem* ItemWidgetControlCell::layoutItem()
{
    if (!m_slot)
        m_slot = new Slot(this);
    return m_slot;
}

void ItemWidgetControlCell::attachToRow(ItemWidgetRowFrame* row)
{
    m_row = row;
    if (!row)
        return;
    setParent(row);
    if (m_control)
        m_control->setParent(row);
    row->addControlCell(this);
}

QWidget* ItemWidgetControlCell::realise()
{
    if (m_control)
        return m_control;
    m_control = createControl(m_row);
    if (!m_control)
        return nullptr;
    if (!m_row) {
        setParent(m_control);
        return m_control;
    }
    if (m_slot && m_slot->geometry().isValid())
        QWidgetItem(m_control).setGeometry(m_slot->geometry());
    m_control->show();
    // The row no longer draws the control: what the control leaves uncovered is the row's.
    m_row->update(m_drawnRect);
    m_drawnRect = QRect();
    return m_control;
}

QRect ItemWidgetControlCell::controlRect() const
{
    return m_control ? m_control->geometry() : m_drawnRect;
}

void ItemWidgetControlCell::redraw()
{
    if (!m_control && m_row && !m_drawnRect.isEmpty())
        m_row->update(m_drawnRect);
}

void ItemWidgetControlCell::resized()
{
    if (m_slot)
        m_slot->invalidate();
    if (m_row && m_row->layout())
        m_row->layout()->invalidate();
}

void ItemWidgetControlCell::prepareTemplate(QWidget* styled)
{
    styled->hide();
    QSizePolicy policy = styled->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    styled->setSizePolicy(policy);
    styled->ensurePolished();
}

void ItemWidgetControlCell::paintDrawn(QPainter* painter) const
{
    QWidget* styled = styledTemplate();
    if (m_control || !m_row || !styled || m_drawnRect.isEmpty())
        return;
    const bool enabled = controlEnabled() && m_row->isEnabled();
    // What the control's own option would hold: the template's look, the row's window and
    // direction, and no pointer or focus (the row under the pointer or with the focus has its
    // controls made).
    QStyleOption option;
    option.initFrom(styled);
    option.state &= ~(QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_MouseOver |
                      QStyle::State_Active | QStyle::State_KeyboardFocusChange);
    if (enabled)
        option.state |= QStyle::State_Enabled;
    QWidget* window = m_row->window();
    if (window->isActiveWindow())
        option.state |= QStyle::State_Active;
    if (window->testAttribute(Qt::WA_KeyboardFocusChange))
        option.state |= QStyle::State_KeyboardFocusChange;
    option.direction = m_row->layoutDirection();
    option.rect = QRect(QPoint(0, 0), m_drawnRect.size());
    // The colour group a widget of the row paints with (disabled, active, or inactive behind a
    // modal dialog), as the row works it out.
    option.palette.setCurrentColorGroup(enabled ? m_row->palette().currentColorGroup()
                                                : QPalette::Disabled);
    // A style keeps animations per object; a template shared by all rows has none.
    option.styleObject = nullptr;

    painter->save();
    painter->translate(m_drawnRect.topLeft());
    painter->setClipRect(option.rect, Qt::IntersectClip);
    // As a widget's own painter starts (its direction is the painter's default, as here).
    painter->setFont(styled->font());
    painter->setPen(option.palette.color(styled->foregroundRole()));
    painter->setBackground(option.palette.brush(styled->backgroundRole()));
    painter->setBrush(Qt::NoBrush);
    if (styled->autoFillBackground())
        painter->fillRect(option.rect, option.palette.brush(styled->backgroundRole()));
    if (styled->testAttribute(Qt::WA_StyledBackground))
        styled->style()->drawPrimitive(QStyle::PE_Widget, &option, painter, styled);
    drawControl(painter, option);
    painter->restore();
}
