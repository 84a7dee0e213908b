// Draws the pictures of the default skin's MainWindow/Main (toolbar and Getting Started
// glyphs, the Convert and folder glyphs) and MainWindow/List (row buttons) folders, in the
// palette of the rest of the skin. Run it by hand after changing a drawing; its output is
// committed beside the sheets.
//
//   kx_mainwindow_skinart [skin folder]

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>

namespace {
QString g_root;

const QColor kInk(0x34, 0x41, 0x4f);
const QColor kAccent(0x2f, 0x6f, 0xde);
const QColor kMuted(0x8a, 0x96, 0xa3);
const QColor kDisabled(0xc3, 0xca, 0xd2);
const QColor kDanger(0xe5, 0x48, 0x4d);
const QColor kWhite(0xff, 0xff, 0xff);

bool save(const QString& relative, int w, int h, const std::function<void(QPainter&)>& draw)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        draw(p);
    }
    const QString path = g_root + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

QPen pen(const QColor& color, qreal width)
{
    QPen p(color, width);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// Toolbar glyphs: 24 x 24, strokes of 1.8 pixels in one colour.
using Glyph = std::function<void(QPainter&, const QColor&)>;

void loadDisc(QPainter& p, const QColor& c)
{
    p.setPen(pen(c, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(12, 12), 9, 9);
    p.drawEllipse(QPointF(12, 12), 2.6, 2.6);
    p.setPen(pen(c, 1.2));
    p.drawArc(QRectF(6.5, 6.5, 11, 11), 100 * 16, 70 * 16);
}

void addFile(QPainter& p, const QColor& c)
{
    QPainterPath page;
    page.moveTo(5, 3);
    page.lineTo(14, 3);
    page.lineTo(19, 8);
    page.lineTo(19, 21);
    page.lineTo(5, 21);
    page.closeSubpath();
    p.setPen(pen(c, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(page);
    p.drawLine(QPointF(14, 3), QPointF(14, 8));
    p.drawLine(QPointF(14, 8), QPointF(19, 8));
    p.drawLine(QPointF(12, 11.5), QPointF(12, 17.5));
    p.drawLine(QPointF(9, 14.5), QPointF(15, 14.5));
}

void clip(QPainter& p, const QColor& c)
{
    // Scissors.
    p.setPen(pen(c, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(6.5, 17.5), 3, 3);
    p.drawEllipse(QPointF(17.5, 17.5), 3, 3);
    p.drawLine(QPointF(8.6, 15.3), QPointF(18, 3.5));
    p.drawLine(QPointF(15.4, 15.3), QPointF(6, 3.5));
}

void threeD(QPainter& p, const QColor& c)
{
    // Glasses.
    p.setPen(pen(c, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(2.5, 8, 8.5, 7.5), 2, 2);
    p.drawRoundedRect(QRectF(13, 8, 8.5, 7.5), 2, 2);
    p.drawLine(QPointF(11, 10.5), QPointF(13, 10.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe5, 0x48, 0x4d, 170));
    p.drawRoundedRect(QRectF(4, 9.5, 5.5, 4.5), 1, 1);
    p.setBrush(QColor(0x2f, 0xb5, 0xe0, 170));
    p.drawRoundedRect(QRectF(14.5, 9.5, 5.5, 4.5), 1, 1);
}

void edit(QPainter& p, const QColor& c)
{
    // Three sliders.
    p.setPen(pen(c, 1.8));
    for (int i = 0; i < 3; ++i) {
        const qreal y = 6 + i * 6;
        p.drawLine(QPointF(3, y), QPointF(21, y));
    }
    p.setBrush(kWhite);
    p.drawEllipse(QPointF(8, 6), 2.4, 2.4);
    p.drawEllipse(QPointF(16, 12), 2.4, 2.4);
    p.drawEllipse(QPointF(11, 18), 2.4, 2.4);
}

void audio(QPainter& p, const QColor& c)
{
    p.setPen(pen(c, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(9, 17), QPointF(9, 5));
    p.drawLine(QPointF(9, 5), QPointF(19, 3));
    p.drawLine(QPointF(19, 3), QPointF(19, 15));
    p.setBrush(c);
    p.drawEllipse(QPointF(6.5, 17.5), 2.6, 2.2);
    p.drawEllipse(QPointF(16.5, 15.5), 2.6, 2.2);
}

void effect(QPainter& p, const QColor& c)
{
    // A wand with sparks.
    p.setPen(pen(c, 2.0));
    p.drawLine(QPointF(4, 20), QPointF(14, 10));
    p.setPen(pen(c, 1.4));
    auto spark = [&](qreal x, qreal y, qreal r) {
        p.drawLine(QPointF(x - r, y), QPointF(x + r, y));
        p.drawLine(QPointF(x, y - r), QPointF(x, y + r));
    };
    spark(17, 7, 3);
    spark(10, 4, 1.8);
    spark(20, 14, 1.8);
}

void trim(QPainter& p, const QColor& c)
{
    // A strip with its two trim handles.
    p.setPen(pen(c, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3, 8, 18, 8));
    p.setBrush(c);
    p.drawRect(QRectF(6, 5, 2, 14));
    p.drawRect(QRectF(16, 5, 2, 14));
}

void crop(QPainter& p, const QColor& c)
{
    p.setPen(pen(c, 1.8));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(7, 2.5), QPointF(7, 17));
    p.drawLine(QPointF(7, 17), QPointF(21.5, 17));
    p.drawLine(QPointF(2.5, 7), QPointF(17, 7));
    p.drawLine(QPointF(17, 7), QPointF(17, 21.5));
}

void preferences(QPainter& p, const QColor& c)
{
    // A gear.
    QPainterPath gear;
    const QPointF centre(12, 12);
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const double angle = M_PI * 2 * i / (teeth * 2);
        const double r = (i % 2 == 0) ? 9.5 : 7.2;
        const QPointF a = centre + QPointF(std::cos(angle - 0.2) * r, std::sin(angle - 0.2) * r);
        const QPointF b = centre + QPointF(std::cos(angle + 0.2) * r, std::sin(angle + 0.2) * r);
        if (i == 0)
            gear.moveTo(a);
        else
            gear.lineTo(a);
        gear.lineTo(b);
    }
    gear.closeSubpath();
    p.setPen(pen(c, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(gear);
    p.drawEllipse(centre, 3, 3);
}

void convert(QPainter& p, const QColor& c)
{
    // Two arrows turning into each other.
    p.setPen(pen(c, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(4, 4, 16, 16), 30 * 16, 150 * 16);
    p.drawArc(QRectF(4, 4, 16, 16), 210 * 16, 150 * 16);
    p.setBrush(c);
    p.setPen(Qt::NoPen);
    QPolygonF head1{QPointF(19.8, 3.8), QPointF(20.6, 10.2), QPointF(14.6, 8.2)};
    QPolygonF head2{QPointF(4.2, 20.2), QPointF(3.4, 13.8), QPointF(9.4, 15.8)};
    p.drawPolygon(head1);
    p.drawPolygon(head2);
}

void folder(QPainter& p, const QColor& c)
{
    QPainterPath path;
    path.moveTo(2.5, 6);
    path.lineTo(2.5, 4);
    path.lineTo(7, 4);
    path.lineTo(8.5, 5.5);
    path.lineTo(13.5, 5.5);
    path.lineTo(13.5, 13);
    path.lineTo(2.5, 13);
    path.closeSubpath();
    p.setPen(pen(c, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.drawLine(QPointF(2.5, 7.5), QPointF(13.5, 7.5));
}

void menuArrow(QPainter& p, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{QPointF(1, 2.5), QPointF(8, 2.5), QPointF(4.5, 6.5)});
}

// Row buttons: 18 x 18.
void remove(QPainter& p, const QColor& c, const QColor& fill)
{
    if (fill.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(QRectF(1, 1, 16, 16));
    }
    p.setPen(pen(c, 1.7));
    p.drawLine(QPointF(6, 6), QPointF(12, 12));
    p.drawLine(QPointF(12, 6), QPointF(6, 12));
}

void chevron(QPainter& p, const QColor& c, const QColor& fill, bool up)
{
    if (fill.isValid()) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(QRectF(1, 1, 16, 16));
    }
    p.setPen(pen(c, 1.7));
    p.setBrush(Qt::NoBrush);
    const qreal y = up ? 10.5 : 7.5;
    const qreal tip = up ? 6.5 : 11.5;
    p.drawPolyline(QPolygonF{QPointF(5.5, y), QPointF(9, tip), QPointF(12.5, y)});
}

void pencil(QPainter& p, const QColor& c)
{
    p.setPen(pen(c, 1.4));
    p.setBrush(Qt::NoBrush);
    QPainterPath body;
    body.moveTo(3, 13);
    body.lineTo(3.5, 10.5);
    body.lineTo(11, 3);
    body.lineTo(13, 5);
    body.lineTo(5.5, 12.5);
    body.closeSubpath();
    p.drawPath(body);
    p.drawLine(QPointF(9.5, 4.5), QPointF(11.5, 6.5));
}
} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    g_root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(KX_DEFAULT_SKIN_DIR);
    bool ok = true;
    const struct
    {
        const char* name;
        Glyph draw;
    } glyphs[] = {{"load_disc", loadDisc}, {"add_file", addFile},
                  {"clip", clip},          {"3d", threeD},
                  {"edit", edit},          {"audio", audio},
                  {"effect", effect},      {"trim", trim},
                  {"crop", crop},          {"preferences", preferences}};
    for (const auto& glyph : glyphs) {
        ok &= save(QStringLiteral("MainWindow/Main/tb_%1.png").arg(QLatin1String(glyph.name)), 24,
                   24, [&](QPainter& p) { glyph.draw(p, kInk); });
        // The Getting Started page shows the same commands in the accent colour.
        ok &= save(QStringLiteral("MainWindow/Main/gs_%1.png").arg(QLatin1String(glyph.name)), 24,
                   24, [&](QPainter& p) { glyph.draw(p, kAccent); });
    }
    ok &= save(QStringLiteral("MainWindow/Main/convert.png"), 24, 24,
               [](QPainter& p) { convert(p, kWhite); });
    ok &= save(QStringLiteral("MainWindow/Main/folder.png"), 16, 16,
               [](QPainter& p) { folder(p, kInk); });
    ok &= save(QStringLiteral("MainWindow/Main/menu_arrow.png"), 9, 9,
               [](QPainter& p) { menuArrow(p, kMuted); });

    ok &= save(QStringLiteral("MainWindow/List/remove.png"), 18, 18,
               [](QPainter& p) { remove(p, kMuted, QColor()); });
    ok &= save(QStringLiteral("MainWindow/List/remove_hover.png"), 18, 18,
               [](QPainter& p) { remove(p, kWhite, kDanger); });
    for (bool up : {true, false}) {
        const QString stem = up ? QStringLiteral("up") : QStringLiteral("down");
        ok &= save(QStringLiteral("MainWindow/List/%1.png").arg(stem), 18, 18,
                   [up](QPainter& p) { chevron(p, kMuted, QColor(), up); });
        ok &= save(QStringLiteral("MainWindow/List/%1_hover.png").arg(stem), 18, 18,
                   [up](QPainter& p) { chevron(p, kWhite, kAccent, up); });
        ok &= save(QStringLiteral("MainWindow/List/%1_disabled.png").arg(stem), 18, 18,
                   [up](QPainter& p) { chevron(p, kDisabled, QColor(), up); });
    }
    ok &= save(QStringLiteral("MainWindow/List/rename.png"), 16, 16,
               [](QPainter& p) { pencil(p, kMuted); });
    ok &= save(QStringLiteral("MainWindow/List/rename_hover.png"), 16, 16,
               [](QPainter& p) { pencil(p, kAccent); });
    return ok ? 0 : 1;
}
