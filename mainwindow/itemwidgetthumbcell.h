#pragma once

#include "mainwindow/itemwidgetcell.h"

#include <QWidget>

// The row's picture, with the play (or pause) button over it for the row under the pointer.
class ItemWidgetThumbCell : public QWidget, public ItemWidgetCell
{
    Q_OBJECT
public:
    explicit ItemWidgetThumbCell(QWidget* parent = nullptr);
    ~ItemWidgetThumbCell() override;

    QString cellTypeName() const override;
    void createWidget(TcVideoModelItem* item) override;
    QWidget* widget() override { return this; }

    bool isPlayable() const { return m_bPlayable; }
    QSize pictureSize() const { return QSize(m_nPictureWidth, m_nPictureHeight); }
    // The play picture for the item's play state and the row's level: normal (0) or hover (1).
    QPixmap playPicture(int position) const;
    // Where the normal play picture is drawn, centred in the cell.
    QRect playRect() const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool isUnderPointer() const;

    bool m_bPlayable = false;
    int m_nLevel = 1;
    int m_nPictureWidth = 0;
    int m_nPictureHeight = 0;
};
