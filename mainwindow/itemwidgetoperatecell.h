#pragma once

#include "mainwindow/itemwidgetcell.h"

#include <QFrame>

#include <array>

class QStyleOptionToolButton;
class QToolButton;

// The row's buttons: remove, move up and move down. The list view decides whether a request
// is carried out.
//
// The cell draws its buttons itself: every widget of a row takes the application's style sheet,
// a cost a list of thousands of rows pays per widget. The buttons' look still comes from the
// skin: one hidden cell per list level holds styled tool buttons named as the buttons used to
// be, shared by all rows, and each button is drawn through the style with that template and the
// button's own state (hover, pressed, disabled).
class ItemWidgetOperateCell : public QFrame, public ItemWidgetCell
{
    Q_OBJECT
public:
    enum Button
    {
        RemoveButton,
        UpButton,
        DownButton,
        ButtonCount
    };

    explicit ItemWidgetOperateCell(QWidget* parent = nullptr);
    ~ItemWidgetOperateCell() override;

    QString cellTypeName() const override;
    void createWidget(TcVideoModelItem* item) override;
    QWidget* widget() override { return this; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where the button is drawn in the cell; empty when the row has no such button (chapters
    // cannot be removed one by one).
    QRect buttonRect(Button button) const;
    bool isButtonShown(Button button) const;
    // Whether the button takes a click now: up and down only where the row can move that way.
    bool isButtonEnabled(Button button) const;
    QString buttonToolTip(Button button) const;
    // The shown button at a point of the cell, or -1.
    int buttonAt(const QPoint& pos) const;
    // The button drawn hovered (under the pointer) and the one drawn pressed, or -1.
    int hoveredButton() const { return m_nHovered; }
    int pressedButton() const { return m_bPressedInside ? m_nPressed : -1; }
    // What releasing the mouse on the button does: runs its command when it is shown and
    // enabled.
    void clickButton(Button button);

public slots:
    void onProperty();
    void onRemove();
    void onUp();
    void onDown();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct SkinTemplate
    {
    };
    // A hidden cell of the level holding the styled buttons the rows are drawn with.
    ItemWidgetOperateCell(int level, SkinTemplate);
    static const ItemWidgetOperateCell* skinTemplate(int level);
    QToolButton* templateButton(Button button) const;
    QSize buttonSize(Button button) const;
    void buttonOption(Button button, QStyleOptionToolButton* option) const;
    QModelIndex rowIndex() const;
    void setHovered(int button);

    std::array<QToolButton*, ButtonCount> m_templateButtons{};
    int m_nLevel = 1;
    bool m_bRemoveShown = true;
    int m_nHovered = -1;
    int m_nPressed = -1;
    bool m_bPressedInside = false;
};
