#pragma once

#include <QSize>
#include <QString>

class TcWatermarkInfo;

// The watermark rules both editor generations share: drawing a text mark into the
// description's own PNG, correcting a size for non-square output pixels and fitting a picture
// mark into the mark frame.
class TcWatermarkRender
{
public:
    // Draws the description's text in its font and colour, left-aligned and centred
    // vertically, onto a transparent picture exactly as large as the text's bounding
    // rectangle, and saves it as PNG into the description's temporary file (a new file when
    // renew is set, the old one deleted). Returns the picture's size (empty for no text).
    static QSize renderText(TcWatermarkInfo& info, bool renew);

    // The rectangle size of a w x h picture on an output whose pixels are not square: the
    // factor r = (frame height x dw) / (frame width x dh) is measured in the mark's own frame,
    // so a frame that keeps the source size never divides by an output width of 0; r > 1
    // narrows the width, r < 1 lowers the height. A zero term leaves the size as it is.
    static QSize correctPixelShape(const QSize& picture, const QSize& frame, int dw, int dh);

    // The rectangle of a picture mark placed at (left, top): the picture's size, limited to
    // the rest of the frame and to a quarter of the frame each way. A picture that cannot be
    // read gives 0 x 0.
    static QSize fitPicture(const QString& path, const QSize& frame, int left, int top);
};
