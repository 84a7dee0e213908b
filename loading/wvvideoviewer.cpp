/*
 * Places the picture inside the widget and paints around it. updateArea cuts an area of the chosen
 * shape from the widget rectangle, and updateVideoRect fits the effective source size into that
 * area, emitting videoRectChanged only when the result changes. Frames arrive through
 * onUpdateVideo, while a still picture replaces them until it is turned off. paintEvent fills the
 * margin outside the area and the padding between the area and the picture, or tiles the padding
 * picture, then draws the frame. No video rectangle exists until setSourceSize has given a size.
 */
#include "loading/wvvideoviewer.h"

#include <QPainter>
#include <QPaintEvent>
#include <QRegion>

#include <cmath>

namespace {

// Places a rectangle of the size centred on the box's centre, as QRect::moveCenter does.
QRect centred(int width, int height, const QRect& box)
{
    QRect rect(0, 0, width, height);
    // The centre uses the inclusive right and bottom edges: a box spanning x 0..99 centres at 49.
    rect.moveCenter(QPoint((box.left() + box.right()) / 2, (box.top() + box.bottom()) / 2));
    return rect;
}

} // namespace

WvVideoViewer::WvVideoViewer(QWidget* parent) : QFrame(parent)
{
    updateArea();
}

WvVideoViewer::~WvVideoViewer() = default;

QRect WvVideoViewer::areaFor(const QRect& widget, AspectRatio ratio)
{
    if (ratio == AspectRatio_Auto)
        return widget;
    const double c = ratio == AspectRatio_4_3 ? 4 : 16;
    const double d = ratio == AspectRatio_4_3 ? 3 : 9;
    // Takes the largest c:d rectangle that fits. For an 800x500 widget at 16:9, scale is 800/16 =
    // 50, and 9*50 = 450 fits, giving 800x450 with 25 rows above. At 4:3, 3*200 = 600 is too tall,
    // so scale becomes 500/3 and the result is 666x500.
    double scale = widget.width() / c;
    if (widget.height() < scale * d)
        scale = widget.height() / d;
    return centred(int(std::trunc(c * scale)), int(std::trunc(d * scale)), widget);
}

QRect WvVideoViewer::fitCentred(const QSize& content, const QRect& box)
{
    if (content.width() <= 0 || content.height() <= 0 || box.width() <= 0 || box.height() <= 0)
        return QRect();
    // Width-limited scale first, then height-limited if the picture would be too tall. For 720x576
    // in 800x450, 576*1.11 exceeds 450, so scale is 450/576 and the result is 562x450.
    double scale = double(box.width()) / content.width();
    if (box.height() < scale * content.height())
        scale = double(box.height()) / content.height();
    return centred(int(std::trunc(content.width() * scale)),
                   int(std::trunc(content.height() * scale)), box);
}

void WvVideoViewer::updateArea()
{
    m_area = areaFor(rect(), m_aspectRatio);
    updateVideoRect();
    update();
}

void WvVideoViewer::updateVideoRect()
{
    // Before any setSourceSize the size is -1,-1 and nothing is reported. A zero size passes here,
    // and fitCentred then turns it into a null rectangle.
    if (m_sourceSize.width() < 0 || m_sourceSize.height() < 0)
        return;
    const QRect candidate = fitCentred(m_effectiveSize, m_area);
    if (candidate != m_videoRect) {
        m_videoRect = candidate;
        emit videoRectChanged(m_videoRect);
    }
}

void WvVideoViewer::setAspectRatio(AspectRatio ratio)
{
    if (ratio == m_aspectRatio)
        return;
    m_aspectRatio = ratio;
    updateArea();
}

void WvVideoViewer::setClrMargin(const QColor& color)
{
    if (color != m_clrMargin) {
        m_clrMargin = color;
        update();
    }
}

void WvVideoViewer::setClrPadding(const QColor& color)
{
    if (color != m_clrPadding) {
        m_clrPadding = color;
        update();
    }
}

void WvVideoViewer::setPaddingBrush(const QString& path)
{
    m_paddingPicture = QImage(path);
    update();
}

void WvVideoViewer::setSourceSize(const QSize& size, bool split, bool vertical, bool half)
{
    m_sourceSize = size;
    setSplitLayout(split, vertical, half);
}

void WvVideoViewer::setSplitLayout(bool split, bool vertical, bool half)
{
    m_split = split;
    m_vertical = vertical;
    m_half = half;
    // The widget may have been resized while hidden, before its resize event.
    m_area = areaFor(rect(), m_aspectRatio);
    m_effectiveSize = m_sourceSize;
    // A full-size split holds both views side by side or stacked, so the frame is twice the
    // source. For example, 1920x1080 split left-right becomes 3840x1080. A half split squeezes
    // both views into the source size.
    if (split && !half) {
        if (vertical)
            m_effectiveSize.setHeight(m_effectiveSize.height() * 2);
        else
            m_effectiveSize.setWidth(m_effectiveSize.width() * 2);
    }
    updateVideoRect();
    update();
}

QSize WvVideoViewer::videoSizeForViewWidth(const QSize& source, int num, int den) const
{
    return scaledVideoSize(m_area.width(), source, num, den);
}

QSize WvVideoViewer::scaledVideoSize(int targetWidth, const QSize& source, int num, int den)
{
    double w = source.width(), h = source.height();
    if (w <= 0 || h <= 0 || targetWidth <= 0)
        return QSize();
    // First cuts the largest num:den part from the source. For 1920x1080 at 4:3, s falls from 480
    // to 360, giving 1440x1080. Scaled to a width of 640 this becomes 640x480, and the masks then
    // round the width down to a multiple of 8 and the height to a multiple of 4.
    if (num > 0 && den > 0) {
        double s = w / num;
        if (s * den > h)
            s = h / den;
        w = std::trunc(num * s);
        h = std::trunc(den * s);
        if (w <= 0 || h <= 0)
            return QSize();
    }
    const double k = targetWidth / w;
    return QSize(int(std::trunc(w * k)) & ~7, int(std::trunc(k * h)) & ~3);
}

void WvVideoViewer::clearVideo()
{
    m_frame = QImage();
    update();
}

void WvVideoViewer::setStillImage(bool show, const QString& path)
{
    // The file is read only when the picture is to be shown and a path is given; otherwise the
    // viewer shows no picture.
    setStillImage(show, show && !path.isEmpty() ? QImage(path) : QImage());
}

void WvVideoViewer::setStillImage(bool show, const QImage& picture)
{
    m_still = show;
    m_frame = show ? picture : QImage();
    update();
}

void WvVideoViewer::onUpdateVideo(QImage imgVideo)
{
    // While a still picture is shown, incoming frames are dropped.
    if (m_still || imgVideo.isNull())
        return;
    if (imgVideo.format() == QImage::Format_RGB888) {
        // The preview's own frames have no transparency: kept as they come (shared, not copied
        // once more for every frame).
        m_frame = imgVideo;
        update();
        return;
    }
    // Frames in other formats are drawn onto an RGB888 buffer of the frame's size. The buffer is
    // created again only when the size changes and is filled with the opaque padding colour, so
    // transparent parts show padding.
    if (m_frame.isNull() || m_frame.size() != imgVideo.size()) {
        m_frame = QImage(imgVideo.size(), QImage::Format_RGB888);
        m_frame.fill(QColor(m_clrPadding.rgb()));
    }
    {
        QPainter painter(&m_frame);
        painter.drawImage(m_frame.rect(), imgVideo);
    }
    update();
}

QRect WvVideoViewer::pictureRect() const
{
    // With a frame, the frame's own size is fitted into the area. Without one, the rectangle from
    // the effective size is used.
    return m_frame.isNull() ? m_videoRect : fitCentred(m_frame.size(), m_area);
}

void WvVideoViewer::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QRect picture = pictureRect();
    const QRegion whole(rect());
    // Margin colour outside the area, padding colour inside the area but outside the picture. A
    // padding picture instead tiles everything outside the picture.
    if (m_paddingPicture.isNull()) {
        painter.setClipRegion(whole.subtracted(QRegion(m_area)));
        painter.fillRect(rect(), m_clrMargin);
        painter.setClipRegion(QRegion(m_area).subtracted(QRegion(picture)));
        painter.fillRect(m_area, m_clrPadding);
    } else {
        painter.setClipRegion(whole.subtracted(QRegion(picture)));
        painter.fillRect(rect(), QBrush(m_paddingPicture));
    }
    if (!picture.isValid())
        return;
    painter.setClipRect(picture);
    // A placed picture with no frame yet is shown as padding.
    if (m_frame.isNull()) {
        painter.fillRect(picture, m_clrPadding);
        return;
    }
    if (m_still) {
        // Smoothly scaled at each paint, so a still picture stays sharp at any size.
        const QImage scaled =
            m_frame.scaled(picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(picture.topLeft(), scaled);
    } else {
        painter.drawImage(picture, m_frame);
    }
}

void WvVideoViewer::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    updateArea();
}

QSize WvVideoViewer::sizeHint() const
{
    // The width is rounded down to a multiple of 16 before the shape's height is derived: 650
    // becomes 640, giving 640x480 at 4:3.
    const int w = width() / 16 * 16;
    switch (m_aspectRatio) {
    case AspectRatio_4_3:
        return QSize(w, w * 3 / 4);
    case AspectRatio_16_9:
        return QSize(w, w * 9 / 16);
    default:
        return QFrame::sizeHint();
    }
}

QSize WvVideoViewer::minimumSizeHint() const
{
    switch (m_aspectRatio) {
    case AspectRatio_4_3:
        return QSize(320, 240);
    case AspectRatio_16_9:
        return QSize(320, 180);
    default:
        return QWidget::minimumSizeHint();
    }
}
