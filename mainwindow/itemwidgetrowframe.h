#pragma once

#include <QFrame>
#include <QList>
#include <QPointer>

class ItemWidgetControlCell;

// The frame of one list row ("listRowFrm"), holding its cells. It draws the controls its cells
// have not made yet and makes them when the row needs them: when the pointer enters the row,
// when a press lands on one before that, when the row becomes current, and for every row while
// an assistive tool is active (those tools see only made controls).
class ItemWidgetRowFrame : public QFrame
{
    Q_OBJECT
public:
    explicit ItemWidgetRowFrame(QWidget* parent = nullptr);
    ~ItemWidgetRowFrame() override;

    // The cell draws its control in this row until the control is made.
    void addControlCell(ItemWidgetControlCell* cell);
    QList<ItemWidgetControlCell*> controlCells() const;
    // Makes every control the row still draws.
    void realiseControls();
    // Whether every control of the row is made.
    bool controlsRealised() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The cell whose control the row draws at a point, or null.
    ItemWidgetControlCell* drawnCellAt(const QPoint& pos) const;
    bool forwardMouse(QEvent* event);

    QList<QPointer<ItemWidgetControlCell>> m_cells;
    // The control a press on its drawn picture was handed to, until the button is released:
    // the row holds the mouse for the rest of that click.
    QPointer<QWidget> m_pressedControl;
    bool m_bForwarding = false;
};
