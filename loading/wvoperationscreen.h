#pragma once

#include <QObject>
#include <QPointF>
#include <QRect>
#include <QSize>

class QPainter;
class QWidget;

// The crop (focus) rectangle over one view of the picture: maps it between video and screen
// pixels, paints its veil, outline and handles, and turns pointer presses, moves and releases
// into drags that keep a minimum size, stay inside the video and may keep an aspect ratio.
class WvOperationScreen : public QObject
{
    Q_OBJECT

public:
    // Bit sets of the edges a drag moves.
    enum Handle
    {
        NoHandle = 0,
        Left = 1,
        Top = 2,
        Right = 4,
        Bottom = 8,
        TopLeft = 3,
        TopRight = 6,
        BottomLeft = 9,
        BottomRight = 12,
        Move = 15
    };

    WvOperationScreen(QWidget* owner, QObject* parent = nullptr);

    void reset();
    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }
    void setFocusVisible(bool visible);
    void setMaskOutside(bool mask);
    void copyFocusFrom(const WvOperationScreen& other);
    void setGeometry(const QSize& videoSize, double pixelAspect, const QRect& focus,
                     const QSize& minimumSize);
    void setVideoRect(const QRect& rect);
    void setSplit(bool half, bool vertical);
    void setAspectRatio(bool keep, int num, int den, bool noAdjust);
    void setAspectSize(bool keep, int width, int height, bool noAdjust);
    void applyAspect(double num, double den);

    void paint(QPainter& painter) const;
    bool press(const QPoint& point);
    bool move(const QPoint& point);
    bool release(const QPoint& point);
    int hitTest(const QPoint& point);
    void updateCursor(int handle);
    void drag(int handle, double x, double y);
    void screenToVideo(int bits);
    void videoToScreen();

    QRect focus() const { return m_focus; }
    QRect screenFocus() const { return m_screenFocus; }
    QRect videoRect() const { return m_videoRect; }
    QSize minimumScreenSize() const { return m_minScreen; }
    int handle() const { return m_handle; }
    double ratio() const { return m_ratio; }
    double screenRatio() const { return m_screenRatio; }
    bool keepAspect() const { return m_keepAspect; }
    QPointF anchor() const { return m_anchor; }

signals:
    void focusRectChanged(QRect rcFocus);

public slots:
    void onFocusLeftChanged(int nValue);
    void onFocusTopChanged(int nValue);
    void onFocusWidthChanged(int nValue);
    void onFocusHeightChanged(int nValue);
    void onFocusRectChanged(QRect rcFocus);

private:
    void updateScreenRatio();
    void updateMinimumScreenSize();
    void moveBy(double x, double y);
    void repaint() const;
    // Whether the video size and the video rectangle are usable for mapping (nothing is
    // divided by zero).
    bool canMap() const;

    QSize m_videoSize = QSize(-1, -1);
    QRect m_videoRect;
    QRect m_focus;
    QRect m_screenFocus;
    QSize m_minFocus = QSize(-1, -1);
    QSize m_minScreen = QSize(-1, -1);
    int m_handle = NoHandle;
    QPointF m_anchor;
    QPointF m_lastPoint;
    bool m_keepAspect = false;
    double m_ratio = 1.0;
    double m_screenRatio = 1.0;
    double m_pixelAspect = 1.0;
    bool m_half = false;
    bool m_vertical = false;
    bool m_visible = true;
    bool m_mask = true;
    QWidget* m_owner;
    bool m_active = true;
};
