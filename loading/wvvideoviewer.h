#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QRect>

// Shows preview frames, or a still picture, inside an area of a chosen shape, keeping the
// picture's proportions; the rest is filled with the margin and padding colours (or a tiled
// padding picture from the skin). Reports where on screen the video sits.
class WvVideoViewer : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(AspectRatio aspectRatio READ aspectRatio WRITE setAspectRatio)
    Q_PROPERTY(QColor clrMargin READ clrMargin WRITE setClrMargin)
    Q_PROPERTY(QColor clrPadding READ clrPadding WRITE setClrPadding)
    Q_PROPERTY(QString paddingBrush READ paddingBrush WRITE setPaddingBrush)

public:
    enum AspectRatio
    {
        AspectRatio_Auto = 0,
        AspectRatio_4_3 = 1,
        AspectRatio_16_9 = 2
    };
    Q_ENUM(AspectRatio)

    explicit WvVideoViewer(QWidget* parent = nullptr);
    ~WvVideoViewer() override;

    AspectRatio aspectRatio() const { return m_aspectRatio; }
    void setAspectRatio(AspectRatio ratio);
    QColor clrMargin() const { return m_clrMargin; }
    void setClrMargin(const QColor& color);
    QColor clrPadding() const { return m_clrPadding; }
    void setClrPadding(const QColor& color);
    QString paddingBrush() const { return QString(); }
    void setPaddingBrush(const QString& path);

    void setSourceSize(const QSize& size, bool split, bool vertical, bool half);
    void setSplitLayout(bool split, bool vertical, bool half);
    QSize videoSizeForViewWidth(const QSize& source, int num, int den) const;
    // The frame size to ask the player for: the largest num:den part of the source scaled
    // to the target width, width a multiple of 8 and height of 4. Empty for an empty source.
    static QSize scaledVideoSize(int targetWidth, const QSize& source, int num, int den);
    void clearVideo();
    void setStillImage(bool show, const QString& path);
    // The same with the picture already read: viewers showing one picture share it.
    void setStillImage(bool show, const QImage& picture);
    bool isShowingStillImage() const { return m_still; }

    QRect area() const { return m_area; }
    QRect videoRect() const { return m_videoRect; }
    QSize effectiveSize() const { return m_effectiveSize; }
    bool hasFrame() const { return !m_frame.isNull(); }

    // The rectangle of content size fitted into box, centred as QRect::moveCenter places it;
    // null for an empty content or box (nothing to map, nothing to divide by).
    static QRect fitCentred(const QSize& content, const QRect& box);
    // The area of the shape in the widget rectangle.
    static QRect areaFor(const QRect& widget, AspectRatio ratio);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void videoRectChanged(QRect rcVideo);

public slots:
    void onUpdateVideo(QImage imgVideo);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The picture rectangle of the last paint's rule (frame fitted, else the video rectangle).
    QRect pictureRect() const;

private:
    void updateArea();
    void updateVideoRect();

    AspectRatio m_aspectRatio = AspectRatio_Auto;
    QColor m_clrMargin = QColor(255, 255, 255, 255);
    QColor m_clrPadding = QColor(0, 0, 0, 255);
    QImage m_paddingPicture;
    QRect m_area;
    QRect m_videoRect;
    QImage m_frame;
    QSize m_sourceSize = QSize(-1, -1);
    QSize m_effectiveSize = QSize(-1, -1);
    bool m_split = false;
    bool m_vertical = false;
    bool m_half = false;
    bool m_still = false;
};
