// Draws the pictures of the default skin's "Controls", "Profiles", "Player" and "Trim" folders and
// the product's default row thumbnails ("TcVideoEditor"), so every picture shares one palette and
// one hand.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <functional>

namespace {
// Palette.
const QColor kAccent(0x2d, 0x7b, 0xe5);
// kAccentDark marks the stronger state: selected branch chevrons, and hovered seek handles and
// trim buttons.
const QColor kAccentDark(0x1f, 0x5f, 0xb8);
const QColor kInk(0x5b, 0x67, 0x76);
const QColor kRowBorder(0xd9, 0xde, 0xe5);
const QColor kRowFill(0xff, 0xff, 0xff);
// Fill and border pair used by every row's _hover picture.
const QColor kHoverFill(0xee, 0xf5, 0xfd);
const QColor kHoverBorder(0xb9, 0xd3, 0xf3);
// Selected rows pair this fill with a kAccent border.
const QColor kSelectedFill(0xdb, 0xea, 0xfc);
// Background of first-level child rows and of the strip closing an expanded row.
const QColor kChildFill(0xf7, 0xf9, 0xfb);
// Top and bottom of the vertical gradient on every dark thumbnail tile; kSymbol is the light
// colour of the symbols drawn on them.
const QColor kTileTop(0x3c, 0x47, 0x58);
const QColor kTileBottom(0x25, 0x2d, 0x39);
const QColor kSymbol(0xee, 0xf3, 0xf9);

// Absolute "<source root>/data", set by main before any writer runs; every relative path is
// appended to it.
QString g_root;
// Counts successful writes, for the summary line main prints.
int g_written = 0;

// Creates the picture's parent folders first, since each writer names nested paths, and always
// writes PNG. A failed write ends the whole run through qFatal, so the final count is only printed
// when every picture was written.
void save(const QImage& image, const QString& relative)
{
    const QString path = g_root + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path, "PNG"))
        qFatal("cannot write %s", qPrintable(path));
    ++g_written;
}

// Starts each picture fully transparent, so pixels no shape covers stay see-through.
QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Runs paint with antialiased shapes and text, ending the painter in the inner block before the
// image is saved.
void draw(const QString& relative, int w, int h, const std::function<void(QPainter&)>& paint)
{
    QImage image = canvas(w, h);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        paint(p);
    }
    save(image, relative);
}

// A rectangle with rounded corners only where asked (top, bottom).
QPainterPath roundedPath(const QRectF& r, qreal radius, bool top, bool bottom)
{
    // Each corner is a quadratic curve whose control point is the square corner. rt applies to
    // both top corners and rb to both bottom corners; a side not asked for gets radius 0 and a
    // sharp corner.
    QPainterPath path;
    const qreal rt = top ? radius : 0, rb = bottom ? radius : 0;
    path.moveTo(r.left() + rt, r.top());
    path.lineTo(r.right() - rt, r.top());
    // With a zero radius the curve is skipped; the neighbouring line already ends at the corner.
    if (rt)
        path.quadTo(r.right(), r.top(), r.right(), r.top() + rt);
    path.lineTo(r.right(), r.bottom() - rb);
    if (rb)
        path.quadTo(r.right(), r.bottom(), r.right() - rb, r.bottom());
    path.lineTo(r.left() + rb, r.bottom());
    if (rb)
        path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - rb);
    path.lineTo(r.left(), r.top() + rt);
    if (rt)
        path.quadTo(r.left(), r.top(), r.left() + rt, r.top());
    path.closeSubpath();
    return path;
}

// One look per state: the fill colour, and the border used for the outline of rows with sides or
// the bottom line of child rows.
struct RowLook
{
    QColor fill;
    QColor border;
};

// Row backgrounds are drawn as nine-slice pictures of 24 x 24 with 6-pixel borders.
// Child rows (no sides) are flat strips with a line under them; the first child of a row has a
// soft shadow under its parent.
void rowPicture(const QString& relative, const RowLook& look, bool top, bool bottom, bool sides,
                bool shadow)
{
    draw(relative, 24, 24, [&](QPainter& p) {
        // Inset by half a pixel so a 1-pixel border lies on pixel centres and stays inside the 24
        // x 24 picture.
        const QRectF r(0.5, 0.5, 23, 23);
        // Child rows have no outline, only their fill; their separator is drawn further down.
        p.setPen(sides ? QPen(look.border, 1) : Qt::NoPen);
        p.setBrush(look.fill);
        p.drawPath(roundedPath(r, 5, top, bottom));
        // The shadow fades from alpha 28 to 0 over the top 5 pixels, darkening the child's top
        // edge just under its parent.
        if (shadow) {
            QLinearGradient g(0, 0, 0, 5);
            g.setColorAt(0, QColor(0, 0, 0, 28));
            g.setColorAt(1, QColor(0, 0, 0, 0));
            p.fillRect(QRectF(0, 0, 24, 5), g);
        }
        // A line through the centre of the last pixel row (y 23.5), across the full width,
        // separates one child strip from the next.
        if (!sides) {
            p.setPen(QPen(look.border, 1));
            p.drawLine(QPointF(0, 23.5), QPointF(24, 23.5));
        }
    });
}

// Writes three pictures per stem: stem.png in normalFill, stem_hover.png and stem_selected.png.
// Only the normal fill varies by caller; the hover and selected looks are the same at every level.
// For example, row_lv1 yields row_lv1.png, row_lv1_hover.png and row_lv1_selected.png.
void rowSet(const QString& stem, bool top, bool bottom, const QColor& normalFill, bool sides,
            bool shadow = false)
{
    rowPicture(stem + QStringLiteral(".png"), {normalFill, kRowBorder}, top, bottom, sides, shadow);
    rowPicture(stem + QStringLiteral("_hover.png"), {kHoverFill, kHoverBorder}, top, bottom, sides,
               shadow);
    rowPicture(stem + QStringLiteral("_selected.png"), {kSelectedFill, kAccent}, top, bottom, sides,
               shadow);
}

// Unrotated, the open chevron points along +x: from (-size/2, -size) through the tip (size/2, 0)
// to (-size/2, size), so it is size wide and 2 x size tall. Angle 0 points right, 90 down and -90
// up, because y grows downwards. The painter state is restored afterwards.
void chevron(QPainter& p, const QPointF& centre, qreal size, qreal angle, const QColor& color,
             qreal width)
{
    p.save();
    p.translate(centre);
    p.rotate(angle);
    QPen pen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(-size / 2, -size);
    path.lineTo(size / 2, 0);
    path.lineTo(-size / 2, size);
    p.drawPath(path);
    p.restore();
}

// Mark sizes follow the button: s is 22% of size, so at 32 the centre is 16 and s is 7.04. Each
// pause bar is 0.65 s wide, about 4.6 pixels, spanning 9.3 to 13.9 and 18.1 to 22.7, symmetric
// about the centre. The play triangle runs from c - 0.7 s to c + 1.05 s, so more of it lies right
// of the centre.
void playPauseButton(const QString& relative, int size, bool pause, bool hovered)
{
    draw(relative, size, size, [&](QPainter& p) {
        const QRectF r(0.5, 0.5, size - 1, size - 1);
        p.setPen(QPen(QColor(255, 255, 255, 200), 1));
        p.setBrush(hovered ? QColor(kAccent.red(), kAccent.green(), kAccent.blue(), 230)
                           : QColor(20, 26, 34, 150));
        p.drawEllipse(r);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        const qreal c = size / 2.0, s = size * 0.22;
        if (pause) {
            p.drawRoundedRect(QRectF(c - s * 0.95, c - s, s * 0.65, 2 * s), 1, 1);
            p.drawRoundedRect(QRectF(c + s * 0.3, c - s, s * 0.65, 2 * s), 1, 1);
        } else {
            QPainterPath tri;
            tri.moveTo(c - s * 0.7, c - s);
            tri.lineTo(c + s * 1.05, c);
            tri.lineTo(c - s * 0.7, c + s);
            tri.closeSubpath();
            p.drawPath(tri);
        }
    });
}

// The pixel size is truncated to an int. A thumbnail label at 0.16 of a 119-pixel tile height
// (19.04) becomes 19.
QFont labelFont(qreal pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(pixelSize));
    font.setBold(true);
    return font;
}

// A small rounded badge with a two-letter label or a note.
void kindBadge(const QString& relative, const QString& text, const QColor& color)
{
    // Badge body is 13 pixels tall from y 1.5, leaving a transparent row above and below inside
    // the 24 x 16 picture.
    draw(relative, 24, 16, [&](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawRoundedRect(QRectF(0.5, 1.5, 23, 13), 3, 3);
        p.setPen(Qt::white);
        // An empty label draws a note instead: an oval head, a stem rising from it and a flag to
        // the right.
        if (text.isEmpty()) { // a note
            p.setBrush(Qt::white);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(9.5, 11), 2.6, 2.1);
            p.drawRect(QRectF(11.2, 4, 1.4, 7));
            p.drawRect(QRectF(11.2, 4, 4.5, 1.6));
        } else {
            p.setFont(labelFont(10));
            p.drawText(QRectF(0, 1, 24, 14), Qt::AlignCenter, text);
        }
    });
}

// Thumbnail tiles of 160 x 120: a dark rounded tile with a light symbol.
void tile(const QString& relative, int w, int h,
          const std::function<void(QPainter&, QRectF)>& symbol)
{
    draw(relative, w, h, [&](QPainter& p) {
        const QRectF r(0.5, 0.5, w - 1, h - 1);
        QLinearGradient gradient(r.topLeft(), r.bottomLeft());
        gradient.setColorAt(0, kTileTop);
        gradient.setColorAt(1, kTileBottom);
        p.setPen(QPen(QColor(0x1a, 0x20, 0x29), 1));
        p.setBrush(gradient);
        p.drawRoundedRect(r, w / 20.0, w / 20.0);
        symbol(p, r);
    });
}

void filmFrame(QPainter& p, const QRectF& r, const QColor& color, qreal line)
{
    p.setPen(QPen(color, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, line * 1.5, line * 1.5);
    const int holes = 5;
    const qreal hole = r.width() / (holes * 2.2);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    for (int i = 0; i < holes; ++i) {
        const qreal x = r.left() + r.width() * (i + 0.5) / holes - hole / 2;
        p.drawRoundedRect(QRectF(x, r.top() + line * 1.6, hole, hole * 0.75), 1, 1);
        p.drawRoundedRect(QRectF(x, r.bottom() - line * 1.6 - hole * 0.75, hole, hole * 0.75), 1,
                          1);
    }
}

// Drawn 0.75 s back and 1.05 s forward of c, so the triangle points right and leans past the
// centre.
void playTriangle(QPainter& p, const QPointF& c, qreal s, const QColor& color)
{
    QPainterPath tri;
    tri.moveTo(c.x() - s * 0.75, c.y() - s);
    tri.lineTo(c.x() + s * 1.05, c.y());
    tri.lineTo(c.x() - s * 0.75, c.y() + s);
    tri.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(tri);
}

// Radial shine from near white at the centre to blue-grey at the rim. Qt arcs are given in
// sixteenths of a degree, counter-clockwise from three o'clock, so the highlight spans 30 to 90
// degrees, up to the right. The centre hole is 18% of the radius and filled with the tile's bottom
// colour.
void disc(QPainter& p, const QPointF& c, qreal radius)
{
    QRadialGradient shine(c, radius);
    shine.setColorAt(0, QColor(0xf4, 0xf7, 0xfb));
    shine.setColorAt(0.7, QColor(0xc9, 0xd6, 0xe6));
    shine.setColorAt(1, QColor(0xa9, 0xbb, 0xd2));
    p.setPen(QPen(QColor(0x8d, 0xa0, 0xb8), 1));
    p.setBrush(shine);
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(QColor(255, 255, 255, 120), radius * 0.08));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(c.x() - radius * 0.7, c.y() - radius * 0.7, radius * 1.4, radius * 1.4),
              30 * 16, 60 * 16);
    p.setPen(QPen(QColor(0x8d, 0xa0, 0xb8), 1));
    p.setBrush(kTileBottom);
    p.drawEllipse(c, radius * 0.18, radius * 0.18);
}

// At 160 x 120 the disc radius is 0.3 x 119 = 35.7, centred 42% down the tile. The label sits in a
// band from 74% to 94% of the height.
void discThumb(const QString& relative, int w, int h, const QString& label)
{
    tile(relative, w, h, [&](QPainter& p, QRectF r) {
        const qreal radius = r.height() * 0.3;
        disc(p, QPointF(r.center().x(), r.top() + r.height() * 0.42), radius);
        p.setPen(kSymbol);
        p.setFont(labelFont(r.height() * 0.16));
        p.drawText(QRectF(r.left(), r.bottom() - r.height() * 0.26, r.width(), r.height() * 0.2),
                   Qt::AlignCenter, label);
    });
}

void writeDefaultThumbs()
{
    // Symbols are laid out in units u = r.height()/12, about 9.9 pixels on these tiles.
    const int w = 160, h = 120;
    // Paths are relative to g_root, so these land under data/product/TcVideoEditor.
    const QString dir = QStringLiteral("product/TcVideoEditor/");
    tile(dir + QStringLiteral("video.png"), w, h, [](QPainter& p, QRectF r) {
        const QRectF frame(r.left() + r.width() * 0.2, r.top() + r.height() * 0.22, r.width() * 0.6,
                           r.height() * 0.56);
        filmFrame(p, frame, kSymbol, 3);
        playTriangle(p, frame.center(), r.height() * 0.1, kAccent.lighter(130));
    });
    tile(dir + QStringLiteral("audio.png"), w, h, [](QPainter& p, QRectF r) {
        const QPointF c = r.center();
        // Two beamed notes: oval heads tilted -20 degrees, a stem up from the right side of each,
        // and a slanted beam joining the stem tops.
        const qreal u = r.height() / 12.0;
        p.setPen(Qt::NoPen);
        p.setBrush(kSymbol);
        p.save();
        p.translate(c.x() - 2.2 * u, c.y() + 2.6 * u);
        p.rotate(-20);
        p.drawEllipse(QPointF(0, 0), 1.35 * u, 1.0 * u);
        p.restore();
        p.save();
        p.translate(c.x() + 2.4 * u, c.y() + 1.8 * u);
        p.rotate(-20);
        p.drawEllipse(QPointF(0, 0), 1.35 * u, 1.0 * u);
        p.restore();
        p.drawRect(QRectF(c.x() - 1.05 * u, c.y() - 3.4 * u, 0.5 * u, 6.0 * u));
        p.drawRect(QRectF(c.x() + 3.55 * u, c.y() - 4.2 * u, 0.5 * u, 6.0 * u));
        // The beam's corners match the stem tops (-1.05 u, -3.4 u) and (4.05 u, -4.2 u) and run
        // 1.3 u down, so it caps both stems.
        QPainterPath beam;
        beam.moveTo(c.x() - 1.05 * u, c.y() - 3.4 * u);
        beam.lineTo(c.x() + 4.05 * u, c.y() - 4.2 * u);
        beam.lineTo(c.x() + 4.05 * u, c.y() - 2.9 * u);
        beam.lineTo(c.x() - 1.05 * u, c.y() - 2.1 * u);
        beam.closeSubpath();
        p.drawPath(beam);
    });
    tile(dir + QStringLiteral("merge.png"), w, h, [](QPainter& p, QRectF r) {
        const qreal u = r.height() / 12.0;
        // Two small input frames on the left feed one larger accent-coloured frame on the right.
        const QRectF a(r.left() + 2.2 * u, r.top() + 2.6 * u, 3.6 * u, 2.6 * u);
        const QRectF b(r.left() + 2.2 * u, r.top() + 6.8 * u, 3.6 * u, 2.6 * u);
        const QRectF out(r.right() - 6.4 * u, r.top() + 4.0 * u, 4.4 * u, 4.0 * u);
        for (const QRectF& f : {a, b})
            filmFrame(p, f, kSymbol, 1.8);
        filmFrame(p, out, kAccent.lighter(130), 2.2);
        QPen pen(kSymbol, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        const QPointF joint(out.left() - 1.6 * u, out.center().y());
        QPainterPath lines;
        lines.moveTo(a.right() + 0.4 * u, a.center().y());
        // Both control points sit 1.5 u left of the joint, at the start's height and then the
        // joint's, so each curve leaves its frame and enters the joint horizontally; the chevron
        // at the joint points into the output frame.
        lines.cubicTo(joint.x() - 1.5 * u, a.center().y(), joint.x() - 1.5 * u, joint.y(),
                      joint.x(), joint.y());
        lines.moveTo(b.right() + 0.4 * u, b.center().y());
        lines.cubicTo(joint.x() - 1.5 * u, b.center().y(), joint.x() - 1.5 * u, joint.y(),
                      joint.x(), joint.y());
        p.drawPath(lines);
        chevron(p, QPointF(joint.x() + 0.2 * u, joint.y()), 0.8 * u, 0, kSymbol, 2.2);
    });
    tile(dir + QStringLiteral("trim.png"), w, h, [](QPainter& p, QRectF r) {
        const qreal u = r.height() / 12.0;
        const qreal y = r.center().y();
        // Grey track with 2 u margins; the accent segment from 33% to 70% of the width is the kept
        // range, and a bracket at each end opens inwards towards it.
        const QRectF track(r.left() + 2 * u, y - 0.45 * u, r.width() - 4 * u, 0.9 * u);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x6b, 0x78, 0x8a));
        p.drawRoundedRect(track, 0.45 * u, 0.45 * u);
        const qreal left = r.left() + r.width() * 0.33, right = r.left() + r.width() * 0.7;
        p.setBrush(kAccent.lighter(125));
        p.drawRect(QRectF(left, track.top(), right - left, track.height()));
        QPen pen(kSymbol, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        QPainterPath brackets;
        brackets.moveTo(left + 1.0 * u, y - 2.2 * u);
        brackets.lineTo(left, y - 2.2 * u);
        brackets.lineTo(left, y + 2.2 * u);
        brackets.lineTo(left + 1.0 * u, y + 2.2 * u);
        brackets.moveTo(right - 1.0 * u, y - 2.2 * u);
        brackets.lineTo(right, y - 2.2 * u);
        brackets.lineTo(right, y + 2.2 * u);
        brackets.lineTo(right - 1.0 * u, y + 2.2 * u);
        p.drawPath(brackets);
    });
    discThumb(dir + QStringLiteral("DVD.png"), w, h, QStringLiteral("DVD"));
    discThumb(dir + QStringLiteral("BD.png"), w, h, QStringLiteral("BD"));
    tile(dir + QStringLiteral("cue.png"), w, h, [](QPainter& p, QRectF r) {
        const qreal u = r.height() / 12.0;
        // A light sheet with four rows, each a dot and a bar.
        const QRectF sheet(r.center().x() - 2.6 * u, r.top() + 1.6 * u, 5.2 * u, 6.6 * u);
        p.setPen(Qt::NoPen);
        p.setBrush(kSymbol);
        p.drawRoundedRect(sheet, 0.5 * u, 0.5 * u);
        p.setBrush(QColor(0x8d, 0x9a, 0xac));
        for (int i = 0; i < 4; ++i) {
            // Rows start 1.2 u below the sheet top and repeat every 1.35 u. The dot is lifted 0.2
            // u so it is centred on its 0.4 u bar.
            const qreal y = sheet.top() + (1.2 + i * 1.35) * u;
            p.drawEllipse(QPointF(sheet.left() + 0.9 * u, y + 0.2 * u), 0.28 * u, 0.28 * u);
            p.drawRoundedRect(QRectF(sheet.left() + 1.5 * u, y, sheet.width() - 2.3 * u, 0.4 * u),
                              0.2 * u, 0.2 * u);
        }
        p.setPen(kSymbol);
        p.setFont(labelFont(r.height() * 0.16));
        p.drawText(QRectF(r.left(), r.bottom() - r.height() * 0.26, r.width(), r.height() * 0.2),
                   Qt::AlignCenter, QStringLiteral("CUE"));
    });
}

void writeListPictures()
{
    // Arguments to rowSet are top, bottom, normal fill, sides and shadow.
    const QString dir = QStringLiteral("skins/default/Controls/list/");
    // Backgrounds: stand-alone top-level rows are rounded all round; an expanded top-level row
    // is rounded on top and continues into its children; child rows are flat strips.
    rowSet(dir + QStringLiteral("row_lv1"), true, true, kRowFill, true);
    rowSet(dir + QStringLiteral("row_lv1_open"), true, false, kRowFill, true);
    rowSet(dir + QStringLiteral("row_lv2"), false, false, kChildFill, false);
    // Same as row_lv2 plus the shadow at its top, for the first child under an expanded parent.
    rowSet(dir + QStringLiteral("row_lv2_first"), false, false, kChildFill, false, true);
    rowSet(dir + QStringLiteral("row_lv2_open"), false, false, QColor(0xf1, 0xf4, 0xf8), false);
    rowSet(dir + QStringLiteral("row_lv3_open"), false, false, QColor(0xf4, 0xf6, 0xf9), false);
    rowSet(dir + QStringLiteral("row_lv4"), false, false, QColor(0xfb, 0xfc, 0xfd), false);
    // The strip closing an expanded top-level row under its last child.
    draw(dir + QStringLiteral("row_bottom.png"), 24, 10, [](QPainter& p) {
        p.setPen(QPen(kRowBorder, 1));
        p.setBrush(kChildFill);
        p.drawPath(roundedPath(QRectF(0.5, -5, 23, 14.5), 5, false, true));
    });
    draw(dir + QStringLiteral("view_bg.png"), 64, 64, [](QPainter& p) {
        QLinearGradient g(0, 0, 0, 64);
        g.setColorAt(0, QColor(0xfb, 0xfc, 0xfd));
        g.setColorAt(1, QColor(0xf0, 0xf3, 0xf7));
        p.fillRect(QRect(0, 0, 64, 64), g);
    });

    // Each state becomes a file suffix and a chevron colour, so with the two chevrons below six
    // pictures are written, such as branch_open_hover.png.
    const struct
    {
        const char* suffix;
        QColor color;
    } states[] = {{"", kInk}, {"_hover", kAccent}, {"_selected", kAccentDark}};
    for (const auto& state : states) {
        // Open points down (90 degrees) and closed points right. Each centre is nudged half a
        // pixel along the pointing direction to balance the chevron in its 16 x 16 picture.
        draw(dir + QStringLiteral("branch_open%1.png").arg(QLatin1String(state.suffix)), 16, 16,
             [&](QPainter& p) { chevron(p, QPointF(8, 8.5), 4, 90, state.color, 1.8); });
        draw(dir + QStringLiteral("branch_close%1.png").arg(QLatin1String(state.suffix)), 16, 16,
             [&](QPainter& p) { chevron(p, QPointF(8.5, 8), 4, 0, state.color, 1.8); });
    }

    // Two sizes of play and pause, each in a normal and a _hover picture: eight files.
    for (bool hovered : {false, true}) {
        const QString suffix = hovered ? QStringLiteral("_hover") : QString();
        playPauseButton(dir + QStringLiteral("play%1.png").arg(suffix), 32, false, hovered);
        playPauseButton(dir + QStringLiteral("pause%1.png").arg(suffix), 32, true, hovered);
        playPauseButton(dir + QStringLiteral("play_small%1.png").arg(suffix), 24, false, hovered);
        playPauseButton(dir + QStringLiteral("pause_small%1.png").arg(suffix), 24, true, hovered);
    }

    // Filled speaker body with two sound arcs drawn from -60 to +60 degrees, on the right side of
    // their ellipses.
    draw(dir + QStringLiteral("audio_track.png"), 16, 16, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        QPainterPath speaker;
        speaker.moveTo(2, 6);
        speaker.lineTo(5, 6);
        speaker.lineTo(9, 2.5);
        speaker.lineTo(9, 13.5);
        speaker.lineTo(5, 10);
        speaker.lineTo(2, 10);
        speaker.closeSubpath();
        p.drawPath(speaker);
        p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(7, 5, 5, 6), -60 * 16, 120 * 16);
        p.drawArc(QRectF(7, 2.5, 8, 11), -60 * 16, 120 * 16);
    });
    // Outlined box with two lines of dashes for a subtitle track.
    draw(dir + QStringLiteral("sub_track.png"), 16, 16, [](QPainter& p) {
        p.setPen(QPen(kInk, 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(1.5, 3.5, 13, 9), 2, 2);
        p.setPen(QPen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 7), QPointF(9, 7));
        p.drawLine(QPointF(10.5, 7), QPointF(12, 7));
        p.drawLine(QPointF(4, 9.8), QPointF(6, 9.8));
        p.drawLine(QPointF(7.5, 9.8), QPointF(12, 9.8));
    });

    // The shaft ends at 12.5, where the 3-pixel chevron centred at x 11 has its tip (11 + 3/2), so
    // the line meets the point.
    draw(dir + QStringLiteral("arrow.png"), 16, 16, [](QPainter& p) {
        QPen pen(kInk, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.drawLine(QPointF(3, 8), QPointF(12.5, 8));
        chevron(p, QPointF(11, 8), 3, 0, kInk, 1.6);
    });
    draw(dir + QStringLiteral("arrow_small.png"), 12, 12, [](QPainter& p) {
        QPen pen(kInk, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.drawLine(QPointF(2, 6), QPointF(9.5, 6));
        // Small version: the chevron tip is at 8.5 + 1.2 = 9.7, just past the shaft's end at 9.5.
        chevron(p, QPointF(8.5, 6), 2.4, 0, kInk, 1.4);
    });
    kindBadge(dir + QStringLiteral("type_2d.png"), QStringLiteral("2D"), QColor(0x6b, 0x78, 0x8a));
    kindBadge(dir + QStringLiteral("type_3d.png"), QStringLiteral("3D"), QColor(0x8a, 0x5c, 0xd6));
    // The empty label makes kindBadge draw a note instead of text.
    kindBadge(dir + QStringLiteral("type_audio.png"), QString(), QColor(0x2a, 0x9d, 0x7f));

    // Two film frames offset by (-5, -4) and (5, 4), in translucent red and cyan, with a "3D"
    // label at 23 pixels (0.2 x 119, truncated).
    tile(dir + QStringLiteral("thumb_3dedit.png"), 160, 120, [](QPainter& p, QRectF r) {
        const QRectF frame(r.left() + r.width() * 0.2, r.top() + r.height() * 0.22, r.width() * 0.6,
                           r.height() * 0.56);
        filmFrame(p, frame.translated(-5, -4), QColor(0xff, 0x6b, 0x6b, 200), 3);
        filmFrame(p, frame.translated(5, 4), QColor(0x4d, 0xd8, 0xe8, 200), 3);
        p.setPen(kSymbol);
        p.setFont(labelFont(r.height() * 0.2));
        p.drawText(frame, Qt::AlignCenter, QStringLiteral("3D"));
    });
}

void writeSeekingBarPictures()
{
    const QString dir = QStringLiteral("skins/default/Controls/seek/");
    // The trim range over the groove: nine-slice with 4-pixel ends.
    draw(dir + QStringLiteral("trim_range.png"), 16, 6, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(kAccent);
        p.drawRoundedRect(QRectF(0, 0, 16, 6), 3, 3);
    });
    for (bool hovered : {false, true}) {
        const QString suffix = hovered ? QStringLiteral("_hover") : QString();
        // The hover state only darkens the 2-pixel ring; the white centre stays the same.
        draw(dir + QStringLiteral("handle%1.png").arg(suffix), 14, 14, [&](QPainter& p) {
            p.setPen(QPen(hovered ? kAccentDark : kAccent, 2));
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(1, 1, 12, 12));
        });
        // The trim buttons: a bracket whose inner edge marks the point.
        for (bool left : {true, false}) {
            // Writes trim_left, trim_right and their _hover forms. The stem sits on the picture's
            // inner edge (x 6..10 for left, 0..4 for right), and the foot at the bottom reaches
            // outwards.
            draw(dir + QStringLiteral("trim_%1%2.png")
                           .arg(left ? QStringLiteral("left") : QStringLiteral("right"), suffix),
                 10, 18, [&](QPainter& p) {
                     const QColor color = hovered ? kAccentDark : kAccent;
                     p.setPen(Qt::NoPen);
                     p.setBrush(color);
                     const QRectF stem = left ? QRectF(6, 0, 4, 18) : QRectF(0, 0, 4, 18);
                     p.drawRoundedRect(stem, 1.5, 1.5);
                     const QRectF foot = left ? QRectF(1, 14, 9, 4) : QRectF(0, 14, 9, 4);
                     p.drawRoundedRect(foot, 1.5, 1.5);
                 });
        }
    }
}

void writeScrollPictures()
{
    const QString dir = QStringLiteral("skins/default/Controls/scroll/");
    // Chevron of size 3.4 rotated by ±90 spans 6.8 by 3.4 pixels; centred at (6, 4) it covers
    // 2.6..9.4 by 2.3..5.7, inside 12 x 8.
    const struct
    {
        const char* name;
        qreal angle;
        QColor color;
    } arrows[] = {{"up", -90, kInk},
                  {"up_disabled", -90, QColor(0xc2, 0xc9, 0xd2)},
                  {"up_hover", -90, kAccent},
                  {"down", 90, kInk},
                  {"down_disabled", 90, QColor(0xc2, 0xc9, 0xd2)},
                  {"down_hover", 90, kAccent}};
    for (const auto& arrow : arrows)
        draw(dir + QLatin1String(arrow.name) + QStringLiteral(".png"), 12, 8,
             [&](QPainter& p) { chevron(p, QPointF(6, 4), 3.4, arrow.angle, arrow.color, 1.8); });
}
// The search box of the profile picker: a magnifier while the box is empty, a clear mark once
// there is text to clear.
void writeProfilePictures()
{
    const QString dir = QStringLiteral("skins/default/Profiles/");
    // Returns a painting function holding its own copy of the colour. The handle starts at 9.4,
    // just outside the ring, whose 45-degree point is at about 6.2 + 4.2/√2 ≈ 9.2, and runs out to
    // 12.6.
    const auto magnifier = [](const QColor& color) {
        return [color](QPainter& p) {
            p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(6.2, 6.2), 4.2, 4.2);
            p.drawLine(QPointF(9.4, 9.4), QPointF(12.6, 12.6));
        };
    };
    draw(dir + QStringLiteral("search.png"), 14, 14, magnifier(kInk));
    // Filled circle with a white cross; only the circle's colour changes between the normal and
    // hover pictures.
    const auto clearMark = [](const QColor& fill) {
        return [fill](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
            p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4.6, 4.6), QPointF(9.4, 9.4));
            p.drawLine(QPointF(9.4, 4.6), QPointF(4.6, 9.4));
        };
    };
    draw(dir + QStringLiteral("search_clear.png"), 14, 14, clearMark(QColor(0xa3, 0xad, 0xb8)));
    draw(dir + QStringLiteral("search_clear_hover.png"), 14, 14, clearMark(kAccent));
}

// The preview pane's control bar: light glyphs on the dark bar, brighter under the pointer,
// dimmed when the button cannot be used; play and pause sit in an accent circle.
void writePlayerPictures()
{
    const QString dir = QStringLiteral("skins/default/Player/");
    // Glyph colours for the three states, also repeated in writeTrimPictures.
    const QColor kBarGlyph(0xdf, 0xe6, 0xee);
    const QColor kBarGlyphHover(0xff, 0xff, 0xff);
    const QColor kBarGlyphDisabled(0x5d, 0x67, 0x74);
    using Glyph = std::function<void(QPainter&, const QColor&)>;
    // Fills a triangle from the left edge's top and bottom to a point at mid-height on the right.
    // Passing a right value smaller than left flips it to point left, as "previous" does (16 to
    // 7).
    const auto triangle = [](QPainter& p, qreal left, qreal right, qreal top, qreal bottom) {
        QPainterPath path;
        path.moveTo(left, top);
        path.lineTo(right, (top + bottom) / 2);
        path.lineTo(left, bottom);
        path.closeSubpath();
        p.drawPath(path);
    };
    // Sets only the brush; each caller decides the pen, and the bar loop clears it before every
    // glyph.
    const auto speaker = [](QPainter& p, const QColor& c) {
        p.setBrush(c);
        QPainterPath body;
        body.moveTo(2.5, 7.5);
        body.lineTo(5.5, 7.5);
        body.lineTo(9.5, 4);
        body.lineTo(9.5, 16);
        body.lineTo(5.5, 12.5);
        body.lineTo(2.5, 12.5);
        body.closeSubpath();
        p.drawPath(body);
    };
    const struct
    {
        const char* name;
        Glyph glyph;
    } glyphs[] = {
        {"previous",
         [&](QPainter& p, const QColor& c) {
             p.setBrush(c);
             p.drawRoundedRect(QRectF(4, 5, 2.2, 10), 0.8, 0.8);
             triangle(p, 16, 7, 5, 15);
         }},
        {"next",
         [&](QPainter& p, const QColor& c) {
             p.setBrush(c);
             p.drawRoundedRect(QRectF(13.8, 5, 2.2, 10), 0.8, 0.8);
             triangle(p, 4, 13, 5, 15);
         }},
        {"step",
         [&](QPainter& p, const QColor& c) {
             p.setBrush(c);
             triangle(p, 4.5, 12.5, 5, 15);
             p.drawRoundedRect(QRectF(13.6, 5, 2.2, 10), 0.8, 0.8);
         }},
        {"stop",
         [&](QPainter& p, const QColor& c) {
             p.setBrush(c);
             p.drawRoundedRect(QRectF(5, 5, 10, 10), 1.6, 1.6);
         }},
        {"snapshot",
         [&](QPainter& p, const QColor& c) {
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(c, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             p.drawRoundedRect(QRectF(2.75, 6.25, 14.5, 10), 2, 2);
             p.drawLine(QPointF(7, 6.25), QPointF(8.2, 4));
             p.drawLine(QPointF(8.2, 4), QPointF(11.8, 4));
             p.drawLine(QPointF(11.8, 4), QPointF(13, 6.25));
             p.drawEllipse(QPointF(10, 11.2), 2.8, 2.8);
         }},
        {"folder",
         [&](QPainter& p, const QColor& c) {
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(c, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
             QPainterPath path;
             path.moveTo(2.75, 15.5);
             path.lineTo(2.75, 5);
             path.lineTo(7.5, 5);
             path.lineTo(9, 6.75);
             path.lineTo(17.25, 6.75);
             path.lineTo(17.25, 15.5);
             path.closeSubpath();
             p.drawPath(path);
             p.drawLine(QPointF(2.75, 9.25), QPointF(17.25, 9.25));
         }},
        {"speaker_on",
         [&](QPainter& p, const QColor& c) {
             speaker(p, c);
             p.setBrush(Qt::NoBrush);
             p.setPen(QPen(c, 1.5, Qt::SolidLine, Qt::RoundCap));
             p.drawArc(QRectF(8, 6.5, 5, 7), -50 * 16, 100 * 16);
             p.drawArc(QRectF(7.5, 3.5, 9.5, 13), -50 * 16, 100 * 16);
         }},
        {"speaker_off",
         [&](QPainter& p, const QColor& c) {
             speaker(p, c);
             p.setPen(QPen(c, 1.6, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(QPointF(12, 7.5), QPointF(17, 12.5));
             p.drawLine(QPointF(17, 7.5), QPointF(12, 12.5));
         }},
    };
    const struct
    {
        const char* suffix;
        QColor color;
    } states[] = {{"", kBarGlyph}, {"_hover", kBarGlyphHover}, {"_disabled", kBarGlyphDisabled}};
    // 8 glyphs x 3 states gives 24 pictures of 20 x 20, such as previous_hover.png. The pen is
    // cleared first so filled glyphs get no outline; outlined glyphs set their own pen.
    for (const auto& glyph : glyphs)
        for (const auto& state : states)
            draw(dir + QLatin1String(glyph.name) + QLatin1String(state.suffix) +
                     QStringLiteral(".png"),
                 20, 20, [&](QPainter& p) {
                     p.setPen(Qt::NoPen);
                     glyph.glyph(p, state.color);
                 });

    // Play and pause: a glyph in a circle of the accent colour.
    for (const auto& state : states) {
        // Circle fill per state: a dark grey when disabled, a lighter blue when hovered, otherwise
        // kAccent. The mark inside is white except when disabled.
        const QColor fill =
            QLatin1String(state.suffix) == QLatin1String("_disabled")
                ? QColor(0x3a, 0x43, 0x4f)
                : (QLatin1String(state.suffix) == QLatin1String("_hover") ? QColor(0x4a, 0x90, 0xf0)
                                                                          : kAccent);
        const QColor mark = QLatin1String(state.suffix) == QLatin1String("_disabled")
                                ? kBarGlyphDisabled
                                : QColor(Qt::white);
        // Writes play.png, pause.png and their _hover and _disabled forms, each 28 x 28 with a
        // 26-pixel circle.
        for (const bool pause : {false, true})
            draw(dir + (pause ? QStringLiteral("pause") : QStringLiteral("play")) +
                     QLatin1String(state.suffix) + QStringLiteral(".png"),
                 28, 28, [&](QPainter& p) {
                     p.setPen(Qt::NoPen);
                     p.setBrush(fill);
                     p.drawEllipse(QRectF(1, 1, 26, 26));
                     p.setBrush(mark);
                     if (pause) {
                         p.drawRoundedRect(QRectF(9.5, 8.5, 3.2, 11), 1, 1);
                         p.drawRoundedRect(QRectF(15.3, 8.5, 3.2, 11), 1, 1);
                     } else {
                         // The triangle spans 11..20 around the circle centre of 14, so it sits
                         // slightly right, like the other play marks.
                         triangle(p, 11, 20, 8.5, 19.5);
                     }
                 });
    }
}

// The trim editor: its own glyphs on the dark control bar (set start and end, play section, new
// clip, split), and the segment rows' remove, up and down buttons on the light list.
void writeTrimPictures()
{
    const QString dir = QStringLiteral("skins/default/Trim/");
    const QColor kBarGlyph(0xdf, 0xe6, 0xee);
    const QColor kBarGlyphHover(0xff, 0xff, 0xff);
    const QColor kBarGlyphDisabled(0x5d, 0x67, 0x74);
    using Glyph = std::function<void(QPainter&, const QColor&)>;
    // Selects an outline-only, round-capped pen; every bar glyph calls this first, so unlike the
    // player loop no pen is cleared before drawing.
    const auto pen = [](QPainter& p, const QColor& c, qreal width) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    };
    const auto triangle = [](QPainter& p, qreal left, qreal right, qreal top, qreal bottom) {
        QPainterPath path;
        path.moveTo(left, top);
        path.lineTo(right, (top + bottom) / 2);
        path.lineTo(left, bottom);
        path.closeSubpath();
        p.drawPath(path);
    };
    const struct
    {
        const char* name;
        Glyph glyph;
    } barGlyphs[] = {
        {"mark_start",
         [&](QPainter& p, const QColor& c) {
             pen(p, c, 1.7);
             p.drawLine(QPointF(5, 4), QPointF(5, 16));
             p.drawLine(QPointF(5, 4), QPointF(8, 4));
             p.drawLine(QPointF(5, 16), QPointF(8, 16));
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             triangle(p, 9.5, 16, 6.5, 13.5);
         }},
        {"mark_end",
         [&](QPainter& p, const QColor& c) {
             pen(p, c, 1.7);
             p.drawLine(QPointF(15, 4), QPointF(15, 16));
             p.drawLine(QPointF(15, 4), QPointF(12, 4));
             p.drawLine(QPointF(15, 16), QPointF(12, 16));
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             triangle(p, 4, 10.5, 6.5, 13.5);
         }},
        {"play_section",
         [&](QPainter& p, const QColor& c) {
             pen(p, c, 1.5);
             p.drawLine(QPointF(3.5, 5), QPointF(3.5, 15));
             p.drawLine(QPointF(16.5, 5), QPointF(16.5, 15));
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             triangle(p, 7.5, 14, 5.5, 14.5);
         }},
        {"new_clip",
         [&](QPainter& p, const QColor& c) {
             pen(p, c, 1.5);
             p.drawRoundedRect(QRectF(2.75, 4.75, 10.5, 10.5), 1.8, 1.8);
             pen(p, c, 1.8);
             p.drawLine(QPointF(15.5, 9), QPointF(15.5, 17));
             p.drawLine(QPointF(11.5, 13), QPointF(19.5, 13));
         }},
        {"split",
         [&](QPainter& p, const QColor& c) {
             pen(p, c, 1.5);
             p.drawRoundedRect(QRectF(2.5, 6, 6, 8), 1.4, 1.4);
             p.drawRoundedRect(QRectF(11.5, 6, 6, 8), 1.4, 1.4);
             pen(p, c, 1.8);
             p.drawLine(QPointF(10, 2.5), QPointF(10, 17.5));
         }},
    };
    const struct
    {
        const char* suffix;
        QColor color;
    } barStates[] = {{"", kBarGlyph}, {"_hover", kBarGlyphHover}, {"_disabled", kBarGlyphDisabled}};
    // 5 glyphs x 3 states gives 15 pictures of 20 x 20, such as mark_start_disabled.png.
    for (const auto& glyph : barGlyphs)
        for (const auto& state : barStates)
            draw(dir + QLatin1String(glyph.name) + QLatin1String(state.suffix) +
                     QStringLiteral(".png"),
                 20, 20, [&](QPainter& p) { glyph.glyph(p, state.color); });

    // Row buttons: small marks in the list's ink, the accent under the pointer, faint when off.
    const struct
    {
        const char* suffix;
        QColor color;
    } rowStates[] = {{"", kInk}, {"_hover", kAccent}, {"_disabled", QColor(0xc3, 0xca, 0xd3)}};
    // Each state writes row_remove, row_up and row_down with its suffix: nine pictures of 16 x 16.
    for (const auto& state : rowStates) {
        draw(dir + QStringLiteral("row_remove") + QLatin1String(state.suffix) +
                 QStringLiteral(".png"),
             16, 16, [&](QPainter& p) {
                 pen(p, state.color, 1.7);
                 p.drawLine(QPointF(4.5, 4.5), QPointF(11.5, 11.5));
                 p.drawLine(QPointF(11.5, 4.5), QPointF(4.5, 11.5));
             });
        for (const bool up : {true, false})
            draw(dir + (up ? QStringLiteral("row_up") : QStringLiteral("row_down")) +
                     QLatin1String(state.suffix) + QStringLiteral(".png"),
                 16, 16, [&](QPainter& p) {
                     pen(p, state.color, 1.7);
                     // Arms run from the base line y to the tip: up goes from 10 to 5.5, and down
                     // mirrors it from 6 to 10.5, so both carets fill the same 4.5-pixel band.
                     const qreal y = up ? 10 : 6;
                     const qreal tip = up ? 5.5 : 10.5;
                     p.drawLine(QPointF(4, y), QPointF(8, tip));
                     p.drawLine(QPointF(8, tip), QPointF(12, y));
                 });
    }
}
} // namespace

int main(int argc, char** argv)
{
    // Fonts and text drawing need a GUI application object before any picture is painted.
    QGuiApplication app(argc, argv);
    // Exactly one argument, the source root, is required; anything else prints usage and exits
    // with 2.
    if (argc != 2) {
        QTextStream(stderr) << "usage: kxskinpictures <source root>\n";
        return 2;
    }
    // Pictures go under the root's data folder, made absolute so the summary line shows the full
    // path.
    g_root = QDir(QString::fromLocal8Bit(argv[1])).absoluteFilePath(QStringLiteral("data"));
    // Each writer fills its own folders, so their order only affects the order files are written,
    // not the result.
    writeDefaultThumbs();
    writeListPictures();
    writeSeekingBarPictures();
    writeScrollPictures();
    writeProfilePictures();
    writePlayerPictures();
    writeTrimPictures();
    QTextStream(stdout) << g_written << " pictures written under " << g_root << "\n";
    return 0;
}
