// Draws the pictures of the product pack, the default skin and the application folder into the
// source tree. They are committed; run the manual target kx_draw_pictures after changing this.
// Usage: kxdrawpictures <data folder>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>

namespace {
// One palette for every picture: the accent of the default skin and its neutrals.
const QColor kAccent(0x2f, 0x6f, 0xde);
const QColor kAccentDark(0x1d, 0x4f, 0xae);
const QColor kTeal(0x1f, 0xa2, 0x9a);
const QColor kInk(0x1f, 0x29, 0x33);
const QColor kPanel(0x26, 0x2d, 0x36);
const QColor kPanelLight(0x3a, 0x44, 0x50);
const QColor kMuted(0x9a, 0xa5, 0xb1);

bool save(const QString& path, int width, int height, const std::function<void(QPainter&)>& draw)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter);
    }
    QDir().mkpath(QFileInfo(path).path());
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// The product mark: a rounded tile in the accent gradient holding a play triangle cut by a
// diagonal "wright" stroke.
void drawMark(QPainter& p, const QRectF& r)
{
    const qreal s = r.width();
    QLinearGradient fill(r.topLeft(), r.bottomRight());
    fill.setColorAt(0.0, kAccent.lighter(115));
    fill.setColorAt(1.0, kAccentDark);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(r, s * 0.22, s * 0.22);

    QPainterPath play;
    play.moveTo(r.left() + s * 0.36, r.top() + s * 0.26);
    play.lineTo(r.left() + s * 0.76, r.top() + s * 0.50);
    play.lineTo(r.left() + s * 0.36, r.top() + s * 0.74);
    play.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(play);

    QPen stroke(kTeal.lighter(125), s * 0.07, Qt::SolidLine, Qt::RoundCap);
    p.setPen(stroke);
    p.drawLine(QPointF(r.left() + s * 0.22, r.top() + s * 0.80),
               QPointF(r.left() + s * 0.52, r.top() + s * 0.80));
}

void drawPanel(QPainter& p, int w, int h)
{
    QLinearGradient back(0, 0, 0, h);
    back.setColorAt(0.0, kPanelLight);
    back.setColorAt(1.0, kPanel);
    p.fillRect(0, 0, w, h, back);
}

void drawCheck(QPainter& p, qreal size, const QColor& color)
{
    QPen pen(color, size * 0.16, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    QPainterPath path;
    path.moveTo(size * 0.18, size * 0.52);
    path.lineTo(size * 0.42, size * 0.76);
    path.lineTo(size * 0.82, size * 0.26);
    p.drawPath(path);
}

void drawArrow(QPainter& p, qreal w, qreal h, bool down, const QColor& color)
{
    QPainterPath path;
    if (down) {
        path.moveTo(w * 0.1, h * 0.2);
        path.lineTo(w * 0.9, h * 0.2);
        path.lineTo(w * 0.5, h * 0.85);
    } else {
        path.moveTo(w * 0.1, h * 0.8);
        path.lineTo(w * 0.9, h * 0.8);
        path.lineTo(w * 0.5, h * 0.15);
    }
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPath(path);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kxdrawpictures <data folder>\n");
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    bool ok = true;

    // Application folder: window icon and large icon.
    ok &= save(data + "/app/app.png", 256, 256,
               [](QPainter& p) { drawMark(p, QRectF(8, 8, 240, 240)); });
    ok &= save(data + "/app/appLarge.png", 64, 64,
               [](QPainter& p) { drawMark(p, QRectF(2, 2, 60, 60)); });

    // Product pack: About picture, idle preview and audio-only preview.
    ok &= save(data + "/product/about.png", 420, 140, [](QPainter& p) {
        QLinearGradient band(0, 0, 420, 0);
        band.setColorAt(0.0, kAccentDark);
        band.setColorAt(1.0, kAccent);
        p.fillRect(0, 0, 420, 140, band);
        p.setPen(QPen(QColor(255, 255, 255, 40), 2));
        for (int x = -140; x < 420; x += 28)
            p.drawLine(QPointF(x, 140), QPointF(x + 140, 0));
        drawMark(p, QRectF(30, 22, 96, 96));
    });
    ok &= save(data + "/product/initpreview.png", 480, 270, [](QPainter& p) {
        drawPanel(p, 480, 270);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 22));
        p.drawEllipse(QPointF(240, 135), 62, 62);
        QPainterPath play;
        play.moveTo(222, 103);
        play.lineTo(274, 135);
        play.lineTo(222, 167);
        play.closeSubpath();
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawPath(play);
        // Film perforations along both edges.
        p.setBrush(QColor(255, 255, 255, 18));
        for (int x = 12; x < 480; x += 36) {
            p.drawRoundedRect(QRectF(x, 10, 20, 12), 3, 3);
            p.drawRoundedRect(QRectF(x, 248, 20, 12), 3, 3);
        }
    });
    ok &= save(data + "/product/audiopreview.png", 480, 270, [](QPainter& p) {
        drawPanel(p, 480, 270);
        // A sound wave in bars, tallest in the middle.
        const int bars = 23;
        for (int i = 0; i < bars; ++i) {
            const qreal t = qreal(i) / (bars - 1);
            const qreal height =
                30 + 120 * (1.0 - 4 * (t - 0.5) * (t - 0.5)) * (0.6 + 0.4 * ((i * 7) % 5) / 4.0);
            QLinearGradient bar(0, 135 - height / 2, 0, 135 + height / 2);
            bar.setColorAt(0.0, kTeal.lighter(130));
            bar.setColorAt(1.0, kAccent);
            p.setPen(Qt::NoPen);
            p.setBrush(bar);
            p.drawRoundedRect(QRectF(100 + i * 12.5, 135 - height / 2, 7, height), 3.5, 3.5);
        }
    });

    // Default skin: indicator and arrow pictures its sheets refer to.
    const QString skin = data + "/skins/default/images";
    ok &= save(skin + "/check.png", 14, 14, [](QPainter& p) { drawCheck(p, 14, Qt::white); });
    ok &= save(skin + "/check_disabled.png", 14, 14, [](QPainter& p) { drawCheck(p, 14, kMuted); });
    ok &= save(skin + "/partial.png", 14, 14, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3, 6, 8, 2.4), 1.2, 1.2);
    });
    ok &=
        save(skin + "/arrow_down.png", 10, 6, [](QPainter& p) { drawArrow(p, 10, 6, true, kInk); });
    ok &=
        save(skin + "/arrow_up.png", 10, 6, [](QPainter& p) { drawArrow(p, 10, 6, false, kInk); });
    ok &= save(skin + "/arrow_down_disabled.png", 10, 6,
               [](QPainter& p) { drawArrow(p, 10, 6, true, kMuted); });
    ok &= save(skin + "/arrow_up_disabled.png", 10, 6,
               [](QPainter& p) { drawArrow(p, 10, 6, false, kMuted); });
    return ok ? 0 : 1;
}
