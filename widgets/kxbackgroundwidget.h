#pragma once

#include <QFrame>
#include <QRect>

// The background frame of a framework window: always exactly as large as its parent and at
// the bottom of the stacking order, so a skin can paint the window's backdrop on it.
class kxBackgroundWidget : public QFrame
{
    Q_OBJECT
public:
    explicit kxBackgroundWidget(QWidget* parent = nullptr);

public slots:
    void updateOnParentSize(QRect rcParent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
