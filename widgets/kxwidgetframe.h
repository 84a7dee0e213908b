#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

class QPixmap;
class QRegion;
class QTimer;

// The invisible frame of a frameless top window: it makes the window's title bar, paints the
// skin's mask picture to the window's size, moves the window when it is dragged where no child
// takes the press and resizes it by its edges and corners.
class kxWidgetFrame : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString maskImage READ maskImage WRITE setMaskImage)
    Q_PROPERTY(QString maskMargin READ maskMarginText WRITE setMaskMargin)
    Q_PROPERTY(bool resizeWidgetFrame READ resizeWidgetFrame WRITE setResizeWidgetFrame)
    Q_PROPERTY(QString frameResizeMargin READ frameResizeMarginText WRITE setFrameResizeMargin)
public:
    // Results of the hit test: edges are bits, corners their sums, 15 the inside (move).
    enum Zone
    {
        Zone_None = 0,
        Zone_Left = 1,
        Zone_Top = 2,
        Zone_Right = 4,
        Zone_Bottom = 8,
        Zone_TopLeft = 3,
        Zone_TopRight = 6,
        Zone_BottomLeft = 9,
        Zone_BottomRight = 12,
        Zone_Move = 15
    };

    explicit kxWidgetFrame(QWidget* parent = nullptr);
    ~kxWidgetFrame() override;

    bool attach(QWidget* topWidget, bool useTitleBarEx = false, QWidget* menuWidget = nullptr);
    QWidget* titleBar() const { return m_titleBar; }
    QWidget* topWidget() const { return m_topWidget; }

    // The window shape for a window of the given size: the mask picture sliced by the mask
    // margins (corners as they are, sides and middle stretched); false when there is no picture.
    bool buildMask(const QSize& size, QRegion* region) const;

    QString maskImage() const { return m_maskImagePath; }
    void setMaskImage(const QString& path);
    QString maskMarginText() const;
    void setMaskMargin(const QString& text);
    bool resizeWidgetFrame() const { return m_resizeWidgetFrame; }
    void setResizeWidgetFrame(bool enabled);
    QString frameResizeMarginText() const;
    void setFrameResizeMargin(const QString& text);

    int hitTest(const QPoint& pos) const;
    void setCursorForZone(int zone);
    static bool withinTolerance(int value, int centre, int tolerance);
    void applyDrag(int zone, const QPoint& globalPos);

    // The drag in progress (zone 0 when none), for the owner and for tests.
    int dragZone() const { return m_dragZone; }

public slots:
    void detectAndSetMouseDragmode();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool startPlatformDrag(int zone);

    QWidget* m_titleBar = nullptr;
    QWidget* m_topWidget = nullptr;
    QString m_maskImagePath;
    QPixmap* m_maskPicture = nullptr;
    int m_maskLeft = 0;
    int m_maskTop = 0;
    int m_maskRight = -1;
    int m_maskBottom = -1;
    bool m_resizeWidgetFrame = true;
    int m_gripTop = 2;
    int m_gripRight = 2;
    int m_gripBottom = 2;
    int m_gripLeft = 2;
    QTimer* m_timer = nullptr;
    int m_dragZone = 0;
    int m_pressWidth = 0;
    int m_pressHeight = 0;
    int m_pressX = 0;
    int m_pressY = 0;
    int m_originX = 0;
    int m_originY = 0;
    int m_lastX = 0;
    int m_lastY = 0;
};
