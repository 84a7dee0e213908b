// Draws the pictures of the product pack, the default skin and the application folder into the
// source tree. They are committed; run the manual target kx_draw_pictures after changing this.
// Usage: kxdrawpictures <data folder>
// The busy animations are drawn frame by frame and joined into GIFs by the ffmpeg program.
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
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
// The product's name in the wordmark font, left-aligned with its baseline at (x, baseline).
void drawWordmark(QPainter& p, qreal x, qreal baseline, int pixelSize, const QColor& color)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 98);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QPointF(x, baseline), QStringLiteral("Clipwright"));
}

void drawText(QPainter& p, qreal x, qreal baseline, int pixelSize, const QColor& color,
              const QString& text)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    p.setFont(font);
    p.setPen(color);
    p.drawText(QPointF(x, baseline), text);
}

// Fine diagonal strokes over a band, the brand's texture.
void drawStrokes(QPainter& p, int w, int h, int alpha)
{
    p.setPen(QPen(QColor(255, 255, 255, alpha), 2));
    for (int x = -h; x < w; x += 28)
        p.drawLine(QPointF(x, h), QPointF(x + h, 0));
}

// Draws `frames` pictures of w x h with draw(painter, frame) and joins them into a looping GIF
// at path with the ffmpeg program.
bool saveAnimation(const QString& path, int w, int h, int frames, int fps,
                   const std::function<void(QPainter&, int)>& draw)
{
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    for (int i = 0; i < frames; ++i) {
        const QString frame =
            scratch.filePath(QStringLiteral("f%1.png").arg(i, 3, 10, QLatin1Char('0')));
        if (!save(frame, w, h, [&draw, i](QPainter& p) { draw(p, i); }))
            return false;
    }
    QDir().mkpath(QFileInfo(path).path());
    const QStringList arguments{
        QStringLiteral("-y"),
        QStringLiteral("-loglevel"),
        QStringLiteral("error"),
        QStringLiteral("-framerate"),
        QString::number(fps),
        QStringLiteral("-i"),
        scratch.filePath(QStringLiteral("f%03d.png")),
        QStringLiteral("-filter_complex"),
        QStringLiteral("split[a][b];[a]palettegen=reserve_transparent=0:stats_mode=full[p];"
                       "[b][p]paletteuse=dither=none"),
        QStringLiteral("-loop"),
        QStringLiteral("0"),
        path};
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedChannels);
    ffmpeg.start(QStringLiteral("ffmpeg"), arguments);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg could not write %s\n", qPrintable(path));
        return false;
    }
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kxdrawpictures <data folder>\n");
        return 2;
    }
    // Text needs the font database of a GUI application; no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString data = QString::fromLocal8Bit(argv[1]);
    bool ok = true;

    // Application folder: window icon and large icon.
    ok &= save(data + "/app/app.png", 256, 256,
               [](QPainter& p) { drawMark(p, QRectF(8, 8, 240, 240)); });
    ok &= save(data + "/app/appLarge.png", 64, 64,
               [](QPainter& p) { drawMark(p, QRectF(2, 2, 60, 60)); });

    // Application folder: the splash picture. splashscreen.xml places the message, version and
    // rights lines on it: the version right-aligned above the lower band, the message and the
    // rights line inside the band.
    ok &= save(data + "/app/splashscreen.png", 513, 288, [](QPainter& p) {
        QLinearGradient back(0, 0, 513, 288);
        back.setColorAt(0.0, QColor(0x1d, 0x2a, 0x3a));
        back.setColorAt(1.0, QColor(0x12, 0x1a, 0x24));
        p.fillRect(0, 0, 513, 288, back);
        // A soft accent glow behind the mark.
        QRadialGradient glow(QPointF(112, 112), 150);
        glow.setColorAt(0.0, QColor(0x2f, 0x6f, 0xde, 90));
        glow.setColorAt(1.0, QColor(0x2f, 0x6f, 0xde, 0));
        p.fillRect(0, 0, 513, 240, glow);
        drawStrokes(p, 513, 240, 10);
        drawMark(p, QRectF(44, 56, 120, 120));
        drawWordmark(p, 190, 118, 48, Qt::white);
        drawText(p, 193, 150, 16, QColor(0xc9, 0xd3, 0xdd),
                 QStringLiteral("Video and audio converter"));
        // Lower band for the progress message and the rights line.
        p.fillRect(QRectF(0, 244, 513, 44), QColor(0x0e, 0x14, 0x1c));
        p.fillRect(QRectF(0, 243, 513, 2), kAccent);
    });

    // Product pack: About picture, idle preview and audio-only preview.
    ok &= save(data + "/product/about.png", 476, 138, [](QPainter& p) {
        QLinearGradient band(0, 0, 476, 0);
        band.setColorAt(0.0, kAccentDark);
        band.setColorAt(1.0, kAccent);
        p.fillRect(0, 0, 476, 138, band);
        drawStrokes(p, 476, 138, 34);
        drawMark(p, QRectF(34, 25, 88, 88));
        drawWordmark(p, 146, 78, 38, Qt::white);
        drawText(p, 148, 104, 14, QColor(255, 255, 255, 200),
                 QStringLiteral("Video and audio converter"));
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
    // Default skin, main-window folder: the busy animations of the waiting box and bar.
    const QString mainWindow = data + "/skins/default/MainWindow";
    ok &= saveAnimation(mainWindow + "/waiting.gif", 100, 100, 12, 12, [](QPainter& p, int frame) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1f, 0x2a, 0x36));
        p.drawRect(0, 0, 100, 100);
        for (int i = 0; i < 12; ++i) {
            // The lead dot is brightest; the ones behind it fade out.
            const int age = (frame - i + 12) % 12;
            QColor dot = kAccent.lighter(135);
            dot.setAlpha(255 - age * 19);
            const qreal angle = i * 30.0 * 3.14159265358979 / 180.0;
            const QPointF centre(50 + 28 * std::sin(angle), 50 - 28 * std::cos(angle));
            p.setBrush(dot);
            p.drawEllipse(centre, 5.5 - age * 0.25, 5.5 - age * 0.25);
        }
    });
    ok &=
        saveAnimation(mainWindow + "/waiting_bar.gif", 240, 10, 24, 20, [](QPainter& p, int frame) {
            p.fillRect(0, 0, 240, 10, QColor(0xe4, 0xe9, 0xf0));
            // An accent segment sweeping left to right.
            const qreal x = -80 + frame * (320.0 / 24);
            QLinearGradient segment(x, 0, x + 80, 0);
            segment.setColorAt(0.0, QColor(0x2f, 0x6f, 0xde, 0));
            segment.setColorAt(0.5, kAccent);
            segment.setColorAt(1.0, QColor(0x2f, 0x6f, 0xde, 0));
            p.fillRect(QRectF(x, 0, 80, 10), segment);
        });
    // The disc loading dialog's Blu-ray animation: a disc turning, its light sweeping round.
    ok &=
        saveAnimation(mainWindow + "/disc_loading.gif", 77, 71, 16, 16, [](QPainter& p, int frame) {
            p.fillRect(0, 0, 77, 71, Qt::white);
            const QPointF centre(38.5, 35.5);
            QRadialGradient face(centre, 33);
            face.setColorAt(0.0, QColor(0xf4, 0xf6, 0xf9));
            face.setColorAt(1.0, QColor(0xc9, 0xd2, 0xdd));
            p.setPen(QPen(kMuted, 1.2));
            p.setBrush(face);
            p.drawEllipse(centre, 32, 32);
            // A light wedge that turns once in the loop.
            QConicalGradient light(centre, -frame * 360.0 / 16);
            light.setColorAt(0.0, QColor(0x2f, 0x6f, 0xde, 150));
            light.setColorAt(0.12, QColor(0x1f, 0xa2, 0x9a, 90));
            light.setColorAt(0.3, QColor(255, 255, 255, 0));
            light.setColorAt(1.0, QColor(255, 255, 255, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(light);
            p.drawEllipse(centre, 31, 31);
            p.setBrush(Qt::white);
            p.setPen(QPen(kMuted, 1.2));
            p.drawEllipse(centre, 9, 9);
            p.setBrush(kInk);
            p.setPen(Qt::NoPen);
            p.drawEllipse(centre, 3.5, 3.5);
        });
    return ok ? 0 : 1;
}
