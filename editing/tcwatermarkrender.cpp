/*
 * Implements the header's three stateless helpers; only renderText has a side effect, writing the
 * drawn text as a PNG to the description's temporary path.
 */
#include "editing/tcwatermarkrender.h"

#include "model/tcwatermarkinfo.h"

#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

QSize TcWatermarkRender::renderText(TcWatermarkInfo& info, bool renew)
{
    const QFontMetrics metrics(info.font);
    const QRect bounds = metrics.boundingRect(info.text);
    // The 1 x 1 floor keeps the image valid for empty text: a transparent file is still written,
    // yet the call returns an empty size.
    const QSize size(std::max(bounds.width(), 1), std::max(bounds.height(), 1));
    QImage picture(size, QImage::Format_ARGB32);
    {
        QPainter painter(&picture);
        // Source mode stores the zero-alpha fill as given, clearing the uninitialised pixels.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(picture.rect(), QColor(0, 0, 0, 0));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setFont(info.font);
        painter.setPen(info.color.isValid() ? info.color : QColor(255, 255, 255));
        painter.drawText(picture.rect(), Qt::AlignLeft | Qt::AlignVCenter, info.text);
    }
    info.ensureTempImagePath(renew);
    if (info.tempImagePath.isEmpty() || !picture.save(info.tempImagePath, "PNG"))
        return QSize();
    return info.text.isEmpty() ? QSize() : size;
}

QSize TcWatermarkRender::correctPixelShape(const QSize& picture, const QSize& frame, int dw, int dh)
{
    if (dw == 0 || dh == 0 || frame.width() <= 0 || frame.height() <= 0)
        return picture;
    // For a 720 x 480 frame with dw 16 and dh 9, r = 7680 / 6480 ≈ 1.185, so a width of 100
    // becomes 84.
    const double r = double(frame.height()) * double(dw) / (double(frame.width()) * double(dh));
    QSize result = picture;
    if (r > 1)
        result.setWidth(int(picture.width() / r));
    else
        result.setHeight(int(picture.height() * r));
    return result;
}

QSize TcWatermarkRender::fitPicture(const QString& path, const QSize& frame, int left, int top)
{
    QImageReader reader(path);
    const QSize picture = reader.size().isValid() ? reader.size() : reader.read().size();
    if (path.isEmpty() || picture.isEmpty())
        return QSize(0, 0);
    // Example: frame width 1920, left 1800 and picture width 600 give min(120, 600, 480) = 120; a
    // left past the frame goes negative and is clamped to 0 below.
    const int width = std::min(std::min(frame.width() - left, picture.width()), frame.width() / 4);
    const int height =
        std::min(std::min(frame.height() - top, picture.height()), frame.height() / 4);
    return QSize(std::max(width, 0), std::max(height, 0));
}
