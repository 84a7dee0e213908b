// Draws the pictures of the profile catalogue: one small and one large picture per line of the
// icon list, the group row's "more" arrow and the two GPU marks. Run at build time:
//   kxprofileicons <icon list> <output folder>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>

namespace {
// Draws the label centred in box; the shrinking below stops at 5 pixels, so a very long label may
// still overflow.
void drawLabel(QPainter& painter, const QRectF& box, const QString& label, const QColor& colour)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // The first size is 60% of the box height; for the 20-pixel badge the box is 19 high, so the
    // start is int(11.4) = 11 pixels.
    font.setPixelSize(int(box.height() * 0.6));
    // Shrink until the label fits the box with a small margin.
    while (font.pixelSize() > 5 && QFontMetrics(font).horizontalAdvance(label) > box.width() - 2)
        font.setPixelSize(font.pixelSize() - 1);
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(box, Qt::AlignCenter, label);
}

// Builds a square tile with rounded corners in the given colour, a translucent band over its top
// and the label in white.
QImage badge(int size, const QString& label, const QColor& colour)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The half-pixel inset keeps the antialiased edge of the rounded shape inside the image.
    const QRectF box(0.5, 0.5, size - 1, size - 1);
    QPainterPath path;
    path.addRoundedRect(box, size / 6.0, size / 6.0);
    painter.fillPath(path, colour);
    // A lighter band at the top gives the picture some depth.
    QPainterPath band;
    // The band covers the top third, about 10.7 pixels on the 32-pixel badge, and has smaller
    // corners than the tile.
    band.addRoundedRect(QRectF(1.5, 1.5, size - 3, size / 3.0), size / 8.0, size / 8.0);
    painter.fillPath(band, QColor(255, 255, 255, 40));
    drawLabel(painter, box, label, Qt::white);
    return image;
}

// Unlike badge, the corners are a fixed 3 pixels, there is no band, and the label box is the whole
// image.
QImage mark(int width, int height, const QString& label, const QColor& colour)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 3, 3);
    painter.fillPath(path, colour);
    drawLabel(painter, QRectF(0, 0, width, height), label, Qt::white);
    return image;
}

QImage moreArrow()
{
    QImage image(8, 12, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x60, 0x60, 0x60), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // A chevron pointing right, 4 pixels wide and 8 tall, inside the 8 by 12 image.
    painter.drawPolyline(QPolygonF({QPointF(2, 2), QPointF(6, 6), QPointF(2, 10)}));
    return image;
}

bool save(const QImage& image, const QString& path)
{
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "kxprofileicons: cannot write %s\n", qPrintable(path));
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    // Created before the usage check, because measuring and drawing text need a GUI application.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kxprofileicons <icon list> <output folder>\n");
        return 2;
    }
    QFile list(QString::fromLocal8Bit(argv[1]));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "kxprofileicons: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    // This failure prints no message, only exit code 1.
    if (!QDir().mkpath(folder))
        return 1;

    bool ok = true;
    QTextStream in(&list);
    int lineNumber = 0;
    while (!in.atEnd()) {
        // Trimmed so that indented comment lines and lines holding only spaces are skipped as
        // well.
        const QString line = in.readLine().trimmed();
        ++lineNumber;
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Each line reads name|label|colour; for example, mp4|MP4|#3366cc would give mp4.png and
        // mp4_large.png with the label MP4.
        const QStringList parts = line.split(QLatin1Char('|'));
        // value(2) keeps a line with fewer fields from reading past the list, and the size check
        // below then rejects that line.
        const QColor colour(parts.value(2));
        // Any bad line ends the whole run at once with exit code 1, so the lines after it are not
        // drawn.
        if (parts.size() != 3 || parts.at(0).isEmpty() || !colour.isValid()) {
            std::fprintf(stderr, "kxprofileicons: bad line %d: %s\n", lineNumber, qPrintable(line));
            return 1;
        }
        // A failed save does not stop the loop; the other pictures are still written, and the exit
        // code becomes 1.
        ok &= save(badge(20, parts.at(1), colour),
                   folder + QLatin1Char('/') + parts.at(0) + QStringLiteral(".png"));
        ok &= save(badge(32, parts.at(1), colour),
                   folder + QLatin1Char('/') + parts.at(0) + QStringLiteral("_large.png"));
    }
    ok &= save(moreArrow(), folder + QStringLiteral("/group_more.png"));
    // Both marks are 30 by 12, so drawLabel starts at int(7.2) = 7 pixels and shrinks the text
    // while it is wider than 28.
    ok &= save(mark(30, 12, QStringLiteral("CUDA"), QColor(0x76, 0xb9, 0x00)),
               folder + QStringLiteral("/flag_cuda.png"));
    ok &= save(mark(30, 12, QStringLiteral("APP"), QColor(0xd3, 0x2f, 0x2f)),
               folder + QStringLiteral("/flag_ati.png"));
    return ok ? 0 : 1;
}
