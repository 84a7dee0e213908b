// Draws the pictures of the default skin's Framework folder: the window mask, the title-bar
// button glyphs, the message-box icons and the large application logo. Run it by hand after
// changing a drawing; its output is committed beside the skin's sheet.
//
//   kx_framework_skinart [output folder]

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cstdio>
#include <functional>

namespace {
// Output folder for every picture; main sets it before the first save, and save joins each file
// name onto it with a slash.
QString g_out;

// Paints one picture and writes it: draw gets a painter on a transparent w x h premultiplied ARGB
// image with antialiasing already on, and the file format follows the name's suffix. A failed
// write is reported on stderr and returns false; a good one prints the path, so the run lists what
// it produced.
bool save(const QString& name, int w, int h, const std::function<void(QPainter&)>& draw)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter lives in its own block so it is destroyed, and the drawing finished, before
        // the image is saved.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        draw(p);
    }
    const QString path = g_out + QLatin1Char('/') + name;
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Flat caps and miter joins end a line exactly at its given pixels with square corners; the
// title-bar glyphs pair it with antialiasing off for hard one-pixel strokes.
QPen glyphPen(const QColor& color, qreal width = 1.0)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// A disc with a soft top-to-bottom shade and a thin darker rim.
void disc(QPainter& p, const QRectF& r, const QColor& base)
{
    // Shade runs down the rectangle's height: 18% lighter at the top and 8% darker at the bottom.
    // The 1.2-pixel rim is 25% darker than the base.
    QLinearGradient shade(r.topLeft(), r.bottomLeft());
    shade.setColorAt(0.0, base.lighter(118));
    shade.setColorAt(1.0, base.darker(108));
    p.setPen(QPen(base.darker(125), 1.2));
    p.setBrush(shade);
    p.drawEllipse(r);
}

void roundLine(QPainter& p, const QPointF& a, const QPointF& b, const QColor& color, qreal w)
{
    QPen pen(color, w);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.drawLine(a, b);
}

// Centres the glyph by the bounding box of its outline path rather than by font metrics, so the
// visible ink sits in the middle of r whatever the font's ascent and descent.
void glyphText(QPainter& p, const QRectF& r, const QString& text, const QColor& color, int px)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(px);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF box = path.boundingRect();
    // The translation and pen changes are undone afterwards, so later drawing in the same picture
    // is not shifted.
    p.save();
    p.translate(r.center() - box.center());
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
    p.restore();
}
} // namespace

int main(int argc, char** argv)
{
    // Set before the application object exists, because the platform plugin is chosen at
    // construction; the offscreen plugin lets the tool run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // With no argument the pictures go to the folder named by KX_FRAMEWORK_SKIN_DIR at build time;
    // mkpath creates it if needed.
    g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(KX_FRAMEWORK_SKIN_DIR);
    QDir().mkpath(g_out);
    // Each save is ANDed into ok rather than returned early, so every picture is attempted and the
    // exit status is 1 if any of them failed.
    bool ok = true;

    // Window mask: a rounded rectangle, sliced with the margins 6,6,6,6 by the sheet.
    ok &= save(QStringLiteral("mask.png"), 16, 16, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The corner radius of 6 equals the 6-pixel slice margins, so each curved corner lies
        // wholly inside a corner slice and the stretched edges stay straight.
        p.drawRoundedRect(QRectF(0, 0, 16, 16), 6, 6);
    });

    // Title-bar glyphs, 12 x 12, light on the dark title bar.
    const QColor light(0xe3, 0xe9, 0xef);
    const QColor dim(0x6b, 0x78, 0x85);
    ok &= save(QStringLiteral("tb_minimize.png"), 12, 12, [&](QPainter& p) {
        // Antialiasing is off so a 1-pixel pen on integer coordinates fills exactly one row of
        // pixels: here row 7, columns 1 to 10.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(glyphPen(light));
        p.drawLine(1, 7, 10, 7);
    });
    ok &= save(QStringLiteral("tb_maximize.png"), 12, 12, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(glyphPen(light));
        p.drawRect(1, 1, 9, 9);
    });
    ok &= save(QStringLiteral("tb_restore.png"), 12, 12, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(glyphPen(light));
        // Restore glyph: the front window covers pixels 1..8 by 3..10. The lines draw only the
        // visible top and right edges of a window behind it, plus two short stubs joining them to
        // the front one.
        p.drawRect(1, 3, 7, 7);
        p.drawLine(3, 1, 10, 1);
        p.drawLine(10, 1, 10, 8);
        p.drawLine(3, 1, 3, 3);
        p.drawLine(8, 8, 10, 8);
    });
    for (const auto& variant : {std::make_pair(QStringLiteral("tb_close.png"), light),
                                std::make_pair(QStringLiteral("tb_close_disabled.png"), dim)}) {
        ok &= save(variant.first, 12, 12, [&](QPainter& p) {
            // Unlike the other title-bar glyphs, the cross keeps antialiasing; half-pixel end
            // points put the 1.3-pixel diagonals through pixel centres from 1.5 to 10.5.
            QPen pen(variant.second, 1.3);
            pen.setCapStyle(Qt::SquareCap);
            p.setPen(pen);
            p.drawLine(QPointF(1.5, 1.5), QPointF(10.5, 10.5));
            p.drawLine(QPointF(10.5, 1.5), QPointF(1.5, 10.5));
        });
    }

    // Drop-down arrow of the dialogs' combo boxes.
    ok &= save(QStringLiteral("combo_arrow.png"), 10, 6, [](QPainter& p) {
        QPen pen(QColor(0x5b, 0x67, 0x75), 1.4);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.drawPolyline(QPolygonF{QPointF(1, 1), QPointF(5, 5), QPointF(9, 1)});
    });

    // Message-box icons, 64 x 64 (shown at 40 pixels times the screen factor).
    const QRectF face(4, 4, 56, 56);
    ok &= save(QStringLiteral("msg_information.png"), 64, 64, [&](QPainter& p) {
        disc(p, face, QColor(0x2f, 0x7d, 0xe1));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(32, 19.5), 4.6, 4.6);
        p.drawRoundedRect(QRectF(28, 27, 8, 22), 3, 3);
    });
    ok &= save(QStringLiteral("msg_warning.png"), 64, 64, [&](QPainter& p) {
        QPainterPath triangle;
        triangle.moveTo(32, 6);
        triangle.lineTo(60, 56);
        triangle.lineTo(4, 56);
        triangle.closeSubpath();
        const QColor amber(0xf2, 0xa5, 0x1a);
        QLinearGradient shade(0, 6, 0, 56);
        shade.setColorAt(0, amber.lighter(115));
        shade.setColorAt(1, amber.darker(105));
        QPen rim(amber.darker(125), 4.0);
        rim.setJoinStyle(Qt::RoundJoin);
        p.setPen(rim);
        p.setBrush(shade);
        p.drawPath(triangle);
        // Restroking the outline with the fill's own gradient at width 2 paints over the middle 2
        // pixels of the 4-pixel rim, which is centred on the outline.
        p.setPen(QPen(shade, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(triangle);
        const QColor mark(0x3a, 0x28, 0x08);
        p.setPen(Qt::NoPen);
        p.setBrush(mark);
        p.drawRoundedRect(QRectF(28.5, 21, 7, 20), 3, 3);
        p.drawEllipse(QPointF(32, 48), 4, 4);
    });
    ok &= save(QStringLiteral("msg_critical.png"), 64, 64, [&](QPainter& p) {
        disc(p, face, QColor(0xe0, 0x43, 0x48));
        roundLine(p, QPointF(23, 23), QPointF(41, 41), Qt::white, 6);
        roundLine(p, QPointF(41, 23), QPointF(23, 41), Qt::white, 6);
    });
    ok &= save(QStringLiteral("msg_question.png"), 64, 64, [&](QPainter& p) {
        disc(p, face, QColor(0x4f, 0x6b, 0xd8));
        // Shifting the rectangle down by 1 moves the glyph's centre 1 pixel below the disc's
        // centre.
        glyphText(p, face.adjusted(0, 1, 0, 1), QStringLiteral("?"), Qt::white, 36);
    });
    ok &= save(QStringLiteral("msg_ok.png"), 64, 64, [&](QPainter& p) {
        disc(p, face, QColor(0x2e, 0xa6, 0x5a));
        QPen pen(Qt::white, 6);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        QPolygonF check;
        check << QPointF(20, 33) << QPointF(28.5, 41.5) << QPointF(44, 24);
        p.drawPolyline(check);
    });
    ok &= save(QStringLiteral("msg_wrong.png"), 64, 64, [&](QPainter& p) {
        const QColor red(0xe0, 0x43, 0x48);
        p.setPen(QPen(red, 5));
        p.setBrush(Qt::white);
        // Inset by 2.5 so the 5-pixel pen, centred on the ellipse, reaches exactly the face's
        // edge: 4 + 2.5 - 2.5 = 4 at the left and 60 at the right.
        p.drawEllipse(face.adjusted(2.5, 2.5, -2.5, -2.5));
        roundLine(p, QPointF(24, 24), QPointF(40, 40), red, 5.5);
        roundLine(p, QPointF(40, 24), QPointF(24, 40), red, 5.5);
    });

    // The large application logo: a blue tile with a play mark cut by a clip line.
    ok &= save(QStringLiteral("appLarge.png"), 256, 256, [&](QPainter& p) {
        QLinearGradient tile(0, 0, 0, 256);
        tile.setColorAt(0, QColor(0x3b, 0x8c, 0xf0));
        tile.setColorAt(1, QColor(0x1a, 0x4f, 0xae));
        p.setPen(Qt::NoPen);
        p.setBrush(tile);
        p.drawRoundedRect(QRectF(8, 8, 240, 240), 56, 56);
        QPainterPath play;
        play.moveTo(98, 70);
        play.lineTo(186, 128);
        play.lineTo(98, 186);
        play.closeSubpath();
        // An 18-pixel round-joined white stroke over the filled triangle rounds its corners and
        // grows it by 9 pixels on every side.
        QPen soft(Qt::white, 18);
        soft.setJoinStyle(Qt::RoundJoin);
        p.setPen(soft);
        p.setBrush(Qt::white);
        p.drawPath(play);
        // The line is drawn after the play mark, in a blue close to the tile's, so it appears to
        // cut through the mark.
        p.setPen(QPen(QColor(0x1f, 0x5f, 0xc4), 10, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(70, 150), QPointF(200, 96));
    });
    return ok ? 0 : 1;
}
