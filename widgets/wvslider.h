#pragma once

#include <QSlider>

// A slider that jumps to the clicked place instead of stepping by a page.
class WvSlider : public QSlider
{
    Q_OBJECT
public:
    explicit WvSlider(QWidget* parent = nullptr);
    explicit WvSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The value at a position along the groove (x when horizontal, y when vertical), with half
    // the handle's length kept free at either end so the handle centre lands on the click.
    int valueAtPixel(int coordinate) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
