// End to end: the converter program turns specifications with a watermark, a 3D layout or
// burnt-in subtitles into files whose pixels show them.

#include "tests/conversion/convfixtures.h"
#include "tests/support/kxtestharness.h"

#include "platform/inputspec/kxinputspec.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>

namespace {
// Wraps a whole specification as an "fn:" component and escapes its commas with
// kxInputSpec::escapeCommas, so that the inner specification stays one component of the outer one.
// The stereo tests apply it twice, one layer inside another.
QString nested(const QString& spec)
{
    return QStringLiteral("fn:") +
           QString::fromStdString(kxInputSpec::escapeCommas(spec.toStdString()));
}

// Builds a raw ffmpeg part that picks streams with "sts:" and takes the escaped path as
// "fn:ufile:". `more` goes between them and must start with a comma, e.g. ",trim:500:3000".
// part("0:1", "/t/gray.mp4") gives "normal=raw:ffmpeg,sts:0:1,fn:ufile:/t/gray.mp4".
QString part(const QString& streams, const QString& path, const QString& more = QString())
{
    return QStringLiteral("normal=raw:ffmpeg,sts:") + streams + more +
           QStringLiteral(",fn:ufile:") +
           QString::fromStdString(kxInputSpec::escapeCommas(path.toStdString()));
}

// The decoded frames of a file as 24-bit RGB, 25 a second.
struct Frames
{
    // Set from the probe by readFrames. Every picture then holds exactly width * height * 3 bytes.
    int width = 0, height = 0;
    QList<QByteArray> pictures;
    QColor at(int frame, QPoint p) const
    {
        // Callers must pass a frame below pictures.size() and a point inside width x height.
        const QByteArray& picture = pictures.at(frame);
        // Pixels are packed row by row, three bytes each. At width 320, the point (120, 75) starts
        // at (75 * 320 + 120) * 3 = 72360.
        const int offset = (p.y() * width + p.x()) * 3;
        return QColor(quint8(picture[offset]), quint8(picture[offset + 1]),
                      quint8(picture[offset + 2]));
    }
    // Pixels of the frame far (more than 60 in a channel) from the colour.
    int countUnlike(int frame, QColor colour) const
    {
        const QByteArray& picture = pictures.at(frame);
        int count = 0;
        // A pixel counts once even when several channels differ, because the bool adds 1. Any
        // trailing bytes short of a whole pixel are skipped.
        for (int i = 0; i + 2 < picture.size(); i += 3)
            count += qAbs(quint8(picture[i]) - colour.red()) > 60 ||
                     qAbs(quint8(picture[i + 1]) - colour.green()) > 60 ||
                     qAbs(quint8(picture[i + 2]) - colour.blue()) > 60;
        return count;
    }
};

// Sizes the frames from the first video stream's probe. It then has ffmpeg decode that stream to
// packed RGB on standard output and cuts the bytes into whole frames. Returns false when the width
// is not positive, ffmpeg fails or no complete frame arrives.
bool readFrames(const QString& path, Frames& frames)
{
    const QJsonObject video = kxcStream(kxcProbe(path), QStringLiteral("video"));
    frames.width = video.value(QStringLiteral("width")).toInt();
    frames.height = video.value(QStringLiteral("height")).toInt();
    QByteArray raw;
    // The short-circuit means ffmpeg does not run at all when the probe gave no usable width.
    if (frames.width <= 0 || !kxcRun(QStringLiteral("ffmpeg"),
                                     {"-v", "error", "-i", path, "-map", "0:v:0", "-r", "25", "-f",
                                      "rawvideo", "-pix_fmt", "rgb24", "-"},
                                     &raw))
        return false;
    // A 320 x 240 output gives 230400 bytes per frame.
    const int size = frames.width * frames.height * 3;
    // A trailing partial frame is dropped rather than kept as a short picture.
    for (int at = 0; at + size <= raw.size(); at += size)
        frames.pictures << raw.mid(at, size);
    return !frames.pictures.isEmpty();
}

// Tolerance of 45 in each channel, for the colour shifts that encoding to yuv420p and back causes.
// It is tighter than the 60 that countUnlike uses.
bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) <= 45 && qAbs(a.green() - b.green()) <= 45 &&
           qAbs(a.blue() - b.blue()) <= 45;
}

// Formats a colour for the failure messages of QVERIFY2.
QString describe(QColor c)
{
    return QStringLiteral("(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
}
} // namespace

// Each test slot builds a specification around files made once in initTestCase. It runs the
// converter through convert, then checks chosen pixels of the decoded output.
class TestConvComponents : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void watermark_data();
    void watermark();
    void stereoFromOneView_data();
    void stereoFromOneView();
    void stereoFromTwoViews_data();
    void stereoFromTwoViews();
    void anaglyphFromTwoViews_data();
    void anaglyphFromTwoViews();
    void textSubtitles_data();
    void textSubtitles();
    void pictureSubtitles_data();
    void pictureSubtitles();

private:
    // Runs the converter on the specification; the output's frames land in `frames`.
    bool convert(const QString& spec, const QStringList& maps, const QString& size, Frames& frames);

    // Holds the inputs, every run's output, argument file and the logs. All of it goes when the
    // object is destroyed, since QTemporaryDir removes itself by default.
    QTemporaryDir m_dir;
    // Paths filled by initTestCase. QtTest runs that slot before every test, which relies on it.
    QString m_gray, m_mark, m_views, m_text, m_pictures;
    // Numbers each convert call, so outputs and argument files of different rows do not overwrite
    // one another.
    int m_run = 0;
};

void TestConvComponents::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_gray = m_dir.filePath(QStringLiteral("gray.mp4"));
    // The gray picture that the watermark and the one-view stereo tests draw on.
    QVERIFY(kxcMakeClip(m_gray, "320x240", "2", "color=c=gray"));
    // A name that a sequence pattern or the specification's commas would take apart; ffmpeg
    // writes one picture to exactly this name ("-update"), not to a numbered sequence.
    m_mark = m_dir.filePath(QStringLiteral("mark%d 1,2'.png"));
    // The mark is a single 40 x 30 red picture; watermark rows with a width and height of 0 expect
    // it at this size.
    QVERIFY(kxcRun(QStringLiteral("ffmpeg"),
                   {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=red:s=40x30", "-frames:v",
                    "1", "-update", "1", m_mark}));
    // Two views of one scene: the left red, the right blue.
    m_views = m_dir.filePath(QStringLiteral("views.mkv"));
    // Input order fixes the stream order: 0 is the red view, 1 the blue view, 2 the audio. The
    // stereo tests select exactly "0:1:2".
    QVERIFY(kxcRun(QStringLiteral("ffmpeg"), {"-v",
                                              "error",
                                              "-y",
                                              "-f",
                                              "lavfi",
                                              "-i",
                                              "color=c=red:s=160x120:r=25:d=2",
                                              "-f",
                                              "lavfi",
                                              "-i",
                                              "color=c=blue:s=160x120:r=25:d=2",
                                              "-f",
                                              "lavfi",
                                              "-i",
                                              "sine=d=2",
                                              "-map",
                                              "0",
                                              "-map",
                                              "1",
                                              "-map",
                                              "2",
                                              "-c:v",
                                              "libx264",
                                              "-pix_fmt",
                                              "yuv420p",
                                              "-c:a",
                                              "aac",
                                              m_views}));
    // A text subtitle from 1 s to 2 s on black, in a file whose name holds the characters of
    // the filter graph's syntax and of a shell.
    const QString srt = m_dir.filePath(QStringLiteral("text.srt"));
    QFile text(srt);
    QVERIFY(text.open(QIODevice::WriteOnly));
    // A single cue, shown from 1 s to 2 s.
    text.write("1\n00:00:01,000 --> 00:00:02,000\nXXXXXXXXXXXX\n");
    text.close();
    const QString black = m_dir.filePath(QStringLiteral("black.mp4"));
    QVERIFY(kxcMakeClip(black, "320x240", "3", "color=c=black"));
    m_text = m_dir.filePath(QStringLiteral("s'u,b [x];$(y):z.mkv"));
    // Maps every stream of the black clip, copied, plus the cue file, stored as an SRT subtitle
    // stream.
    QVERIFY(
        kxcRun(QStringLiteral("ffmpeg"), {"-v", "error", "-y", "-i", black, "-i", srt, "-map", "0",
                                          "-map", "1", "-c", "copy", "-c:s", "srt", m_text}));
    // Picture subtitles on a gray DVD picture: an unforced one early, a forced one later.
    const QString base = m_dir.filePath(QStringLiteral("base.mpg"));
    // A 720 x 576 gray MPEG-2 picture with mp2 audio in a DVD program stream, the form that spumux
    // reads.
    QVERIFY(kxcRun(
        QStringLiteral("ffmpeg"),
        {"-v", "error", "-y",  "-f",       "lavfi", "-i",         "color=c=gray:s=720x576:r=25:d=3",
         "-f", "lavfi", "-i",  "sine=d=3", "-c:v",  "mpeg2video", "-q:v",
         "2",  "-c:a",  "mp2", "-f",       "dvd",   base}));
    const QString box = m_dir.filePath(QStringLiteral("box.png"));
    // A white 200 x 40 box with a fully transparent 10-pixel border, 220 x 60 in all.
    QVERIFY(kxcRun(QStringLiteral("ffmpeg"),
                   {"-v", "error", "-y", "-f", "lavfi", "-i",
                    "color=c=white:s=200x40,format=rgba,pad=220:60:10:10:color=black@0.0",
                    "-frames:v", "1", box}));
    QFile xml(m_dir.filePath(QStringLiteral("spu.xml")));
    QVERIFY(xml.open(QIODevice::WriteOnly));
    // The same box twice. The unforced one sits at y 60, in the top half of 576 rows. The forced
    // one sits at y 450, in the bottom half, and pictureSubtitles tells them apart by exactly
    // this.
    xml.write(QStringLiteral("<subpictures><stream>"
                             "<spu start=\"00:00:00.20\" end=\"00:00:00.90\" image=\"%1\" "
                             "xoffset=\"60\" yoffset=\"60\"/>"
                             "<spu start=\"00:00:01.40\" end=\"00:00:02.30\" image=\"%1\" "
                             "xoffset=\"260\" yoffset=\"450\" force=\"yes\"/>"
                             "</stream></subpictures>")
                  .arg(box)
                  .toUtf8());
    xml.close();
    m_pictures = m_dir.filePath(QStringLiteral("pictures.mpg"));
    // spumux reads the program stream on its standard input and writes the multiplexed result to
    // standard output. Both files are set before start.
    QProcess spumux;
    spumux.setStandardInputFile(base);
    spumux.setStandardOutputFile(m_pictures);
    spumux.start(QStringLiteral("spumux"), {xml.fileName()});
    // waitForFinished also returns false when the program cannot be started, so a missing spumux
    // fails here.
    QVERIFY2(spumux.waitForFinished(60000), "spumux did not run");
    QCOMPARE(spumux.exitCode(), 0);
}

// Writes the options, one per line, to an argument file and passes only that file's path to the
// converter. It then decodes the output with readFrames. True means the converter exited with 0
// and at least one whole frame was decoded.
bool TestConvComponents::convert(const QString& spec, const QStringList& maps, const QString& size,
                                 Frames& frames)
{
    // Incremented before use, so the first call writes out1.mp4 and args1.txt. The argument file
    // below reuses the same number.
    const QString output = m_dir.filePath(QStringLiteral("out%1.mp4").arg(++m_run));
    QStringList lines{QStringLiteral("-logdir ") + m_dir.filePath(QStringLiteral("logs")),
                      QStringLiteral("-i ") + spec};
    for (const QString& map : maps)
        lines << QStringLiteral("-map ") + map;
    lines << QStringLiteral("-codec:v libx264") << QStringLiteral("-s ") + size
          << QStringLiteral("-r 25") << QStringLiteral("-codec:a aac") << QStringLiteral("-crf")
          << QStringLiteral("12") << QStringLiteral("-y ") + output;
    QFile file(m_dir.filePath(QStringLiteral("args%1.txt").arg(m_run)));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    file.close();
    QProcess program;
    program.start(QStringLiteral(KX_CONVERTOR), {file.fileName()});
    // Fails on a five-minute timeout, a crash or a nonzero exit code. Only the last 3000 bytes of
    // standard error are logged, to keep the message short.
    if (!program.waitForFinished(300000) || program.exitStatus() != QProcess::NormalExit ||
        program.exitCode() != 0) {
        qWarning("%s", program.readAllStandardError().right(3000).constData());
        return false;
    }
    return readFrames(output, frames);
}

// Places are in output pixels. In "10:20:80:60:0" the mark is scaled to 80 x 60 at (10, 20) and
// covers x 10 to 90, so (85, 75) is red and (95, 75) is gray. With transparency 50, red over gray
// gives about ((255 + 128) / 2, 128 / 2, 128 / 2) = (191, 64, 64).
void TestConvComponents::watermark_data()
{
    QTest::addColumn<QString>("place"); // x:y:w:h:transparency, output pixels
    QTest::addColumn<QString>("size");  // the output
    QTest::addColumn<QPoint>("inside");
    QTest::addColumn<QColor>("colour"); // the mark's pixels there
    QTest::addColumn<QPoint>("outside");
    const QColor red(255, 0, 0), gray(128, 128, 128);
    QTest::newRow("opaque, own size") << "100:60:0:0:0"
                                      << "320x240" << QPoint(120, 75) << red << QPoint(150, 75);
    QTest::newRow("scaled up") << "10:20:80:60:0"
                               << "320x240" << QPoint(85, 75) << red << QPoint(95, 75);
    QTest::newRow("half transparent")
        << "100:60:40:30:50"
        << "320x240" << QPoint(120, 75) << QColor(191, 64, 64) << QPoint(150, 75);
    QTest::newRow("output smaller than the source")
        << "0:0:40:30:0"
        << "160x120" << QPoint(35, 25) << red << QPoint(45, 35);
}

void TestConvComponents::watermark()
{
    QFETCH(QString, place);
    QFETCH(QString, size);
    QFETCH(QPoint, inside);
    QFETCH(QColor, colour);
    QFETCH(QPoint, outside);
    // Only the mark's path needs escaping here; the gray part is escaped as a whole by nested.
    const QString spec = QStringLiteral("waterm=wf:") +
                         QString::fromStdString(kxInputSpec::escapeCommas(m_mark.toStdString())) +
                         QStringLiteral(",wopt:") + place + QLatin1Char(',') +
                         nested(part(QStringLiteral("0:1"), m_gray));
    Frames frames;
    QVERIFY(convert(spec, {"0:0", "0:1"}, size, frames));
    // The output must take exactly the requested size, e.g. "160x120" gives 160 by 120.
    QCOMPARE(QSize(frames.width, frames.height),
             QSize(size.section('x', 0, 0).toInt(), size.section('x', 1, 1).toInt()));
    // The first and the last frame, so the mark must last the whole clip. readFrames guarantees at
    // least one frame.
    for (int frame : {0, int(frames.pictures.size()) - 1}) {
        QVERIFY2(near(frames.at(frame, inside), colour),
                 qPrintable(describe(frames.at(frame, inside))));
        QVERIFY2(near(frames.at(frame, outside), QColor(128, 128, 128)),
                 qPrintable(describe(frames.at(frame, outside))));
    }
}

void TestConvComponents::stereoFromOneView_data()
{
    // A gray picture of 320 x 240 and depth 50: the second view moves 16 pixels, and black
    // fills its right edge.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("size"); // as the argument file gives it
    QTest::addColumn<QList<QPoint>>("black");
    QTest::addColumn<QList<QPoint>>("gray");
    // Full side by side doubles the width. The shifted view fills x 320 to 640, so its black edge
    // lies at 624 to 640, and 632 falls inside it.
    QTest::newRow("side by side, full")
        << 1 << "640x240" << QList<QPoint>{{632, 120}} << QList<QPoint>{{312, 120}, {600, 120}};
    // Half width squeezes each view to 160 columns, so the 16-pixel shift becomes 8 and the black
    // edge covers 312 to 320.
    QTest::newRow("side by side, half")
        << 2 << "320x240" << QList<QPoint>{{316, 120}} << QList<QPoint>{{156, 120}, {290, 120}};
    QTest::newRow("top and bottom, full")
        << 3 << "320x480" << QList<QPoint>{{312, 360}} << QList<QPoint>{{312, 120}, {280, 360}};
    QTest::newRow("top and bottom, half")
        << 4 << "320x240" << QList<QPoint>{{312, 180}} << QList<QPoint>{{312, 60}, {280, 180}};
    // Type 30 yields no second view, so even the right edge stays gray.
    QTest::newRow("one view") << 30 << "320x240" << QList<QPoint>{}
                              << QList<QPoint>{{312, 120}, {5, 5}};
}

void TestConvComponents::stereoFromOneView()
{
    QFETCH(int, type);
    QFETCH(QString, size);
    QFETCH(QList<QPoint>, black);
    QFETCH(QList<QPoint>, gray);
    // Frame 10, at 0.4 s, is checked, well inside the clip.
    const QString spec = QStringLiteral("3do=3d:0:%1:50:0,vst:0,").arg(type) +
                         nested(part(QStringLiteral("0:1"), m_gray));
    Frames frames;
    QVERIFY(convert(spec, {"0:0", "0:1"}, size, frames));
    QCOMPARE(QStringLiteral("%1x%2").arg(frames.width).arg(frames.height), size);
    for (const QPoint& p : black)
        QVERIFY2(near(frames.at(10, p), Qt::black), qPrintable(describe(frames.at(10, p))));
    for (const QPoint& p : gray)
        QVERIFY2(near(frames.at(10, p), QColor(128, 128, 128)),
                 qPrintable(describe(frames.at(10, p))));
}

void TestConvComponents::stereoFromTwoViews_data()
{
    QTest::addColumn<QString>("stereo"); // the "3d" values
    QTest::addColumn<QString>("size");
    QTest::addColumn<QPoint>("red");
    QTest::addColumn<QPoint>("blue");
    // The two 160 x 120 views side by side make 320 x 120: red in the left half and blue in the
    // right. Swapping them exchanges the halves, and top and bottom stack them into 160 x 240.
    QTest::newRow("side by side") << "4097:1:0:0"
                                  << "320x120" << QPoint(40, 60) << QPoint(280, 60);
    QTest::newRow("side by side, swapped") << "4097:1:0:1"
                                           << "320x120" << QPoint(280, 60) << QPoint(40, 60);
    QTest::newRow("top and bottom") << "4097:3:0:0"
                                    << "160x240" << QPoint(80, 40) << QPoint(80, 200);
}

void TestConvComponents::stereoFromTwoViews()
{
    QFETCH(QString, stereo);
    QFETCH(QString, size);
    QFETCH(QPoint, red);
    QFETCH(QPoint, blue);
    // The inner part takes all three streams of the two-view file. The "3di" layer and the outer
    // "3do" layer each wrap it once more, which needs two levels of comma escaping.
    const QString spec =
        QStringLiteral("3do=sts:0:2,3d:") + stereo + QStringLiteral(",lrst:0:1,") +
        nested(QStringLiteral("3di=3d:40:0,") + nested(part(QStringLiteral("0:1:2"), m_views)));
    Frames frames;
    QVERIFY(convert(spec, {"0:0", "0:1"}, size, frames));
    QCOMPARE(QStringLiteral("%1x%2").arg(frames.width).arg(frames.height), size);
    QVERIFY2(near(frames.at(5, red), Qt::red), qPrintable(describe(frames.at(5, red))));
    QVERIFY2(near(frames.at(5, blue), Qt::blue), qPrintable(describe(frames.at(5, blue))));
}

void TestConvComponents::anaglyphFromTwoViews_data()
{
    QTest::addColumn<QString>("stereo"); // the "3d" values
    QTest::addColumn<QColor>("colour");
    // Red/cyan in colour: red from the left view, green and blue from the right one. The left
    // view is red, the right one blue.
    QTest::newRow("red/cyan") << "4097:12:0:0" << QColor(255, 0, 255);
    // Swapped, the red channel comes from the blue view and the others from the red one.
    QTest::newRow("red/cyan, swapped") << "4097:12:0:1" << QColor(0, 0, 0);
}

void TestConvComponents::anaglyphFromTwoViews()
{
    QFETCH(QString, stereo);
    QFETCH(QColor, colour);
    const QString spec =
        QStringLiteral("3do=sts:0:2,3d:") + stereo + QStringLiteral(",lrst:0:1,") +
        nested(QStringLiteral("3di=3d:40:0,") + nested(part(QStringLiteral("0:1:2"), m_views)));
    Frames frames;
    // The size is fixed at the views' own 160 x 120, so the middle pixel (80, 60) lies inside both
    // of them.
    QVERIFY(convert(spec, {"0:0", "0:1"}, QStringLiteral("160x120"), frames));
    QCOMPARE(QStringLiteral("%1x%2").arg(frames.width).arg(frames.height),
             QStringLiteral("160x120"));
    const QPoint middle(80, 60);
    QVERIFY2(near(frames.at(5, middle), colour), qPrintable(describe(frames.at(5, middle))));
}

void TestConvComponents::textSubtitles_data()
{
    QTest::addColumn<QString>("more"); // components of the part
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("drawn") << ""
                           << "320x240" << true;
    QTest::newRow("drawn into a smaller frame") << ""
                                                << "160x120" << true;
    // With the trim the part starts 0.5 s into the file, and the cue must still appear at the
    // file's 1 s to 2 s.
    QTest::newRow("trimmed: the text keeps its time") << ",trim:500:3000"
                                                      << "320x240" << true;
    // The subtitle stream is not marked forced, so asking for forced subtitles only must draw
    // nothing.
    QTest::newRow("forced only, the stream is not forced") << ",forced:2"
                                                           << "320x240" << false;
}

void TestConvComponents::textSubtitles()
{
    QFETCH(QString, more);
    QFETCH(QString, size);
    QFETCH(bool, drawn);
    const QString spec =
        QStringLiteral("sub2v=sub:2:0,") + nested(part(QStringLiteral("0:1:2"), m_text, more));
    Frames frames;
    QVERIFY(convert(spec, {"0:0", "0:1"}, size, frames));
    // The text shows from 1 s to 2 s of the file; a trimmed part starts 0.5 s later.
    const double offset = more.contains(QStringLiteral("trim")) ? 0.5 : 0;
    // Maps a time in the file to a frame of the output at 25 a second. Trimmed, file second 1.5
    // becomes (1.5 - 0.5) * 25 = frame 25; untrimmed it is frame 37.
    auto frameAt = [offset](double fileSeconds) { return int((fileSeconds - offset) * 25); };
    // Before the cue, at frames 15 and 22, or 2 and 10 when trimmed, not one pixel may differ from
    // black.
    for (double before : {0.6, 0.9})
        QCOMPARE(frames.countUnlike(frameAt(before), Qt::black), 0);
    for (double during : {1.1, 1.5, 1.9}) {
        const int count = frames.countUnlike(frameAt(during), Qt::black);
        // More than 50 differing pixels show that text was drawn, not just encoding noise.
        if (drawn)
            QVERIFY2(count > 50, qPrintable(QString::number(count)));
        else
            QCOMPARE(count, 0);
    }
    // At 2.3 s the cue has ended, so the picture must be black again.
    QCOMPARE(frames.countUnlike(frameAt(2.3), Qt::black), 0);
}

void TestConvComponents::pictureSubtitles_data()
{
    QTest::addColumn<bool>("forcedOnly");
    QTest::newRow("all") << false;
    QTest::newRow("forced only") << true;
}

void TestConvComponents::pictureSubtitles()
{
    QFETCH(bool, forcedOnly);
    // Forced-only is asked for through the part's extra components; unforced boxes must then
    // vanish.
    const QString more = forcedOnly ? QStringLiteral(",forced:3") : QString();
    const QString spec =
        QStringLiteral("sub2v=sub:2:0,") + nested(part(QStringLiteral("1:2:3"), m_pictures, more));
    Frames frames;
    // Half of 720 x 576 in each direction, so every box shrinks by half as well.
    QVERIFY(convert(spec, {"0:0", "0:1"}, QStringLiteral("360x288"), frames));
    QCOMPARE(QSize(frames.width, frames.height), QSize(360, 288));
    // The boxes are 200 x 40 on a 720 x 576 canvas: 100 x 20 in the output. Their times in
    // the multiplexed file lie a little after the times asked for, so the frames are counted.
    int unforced = 0, forced = 0, none = 0;
    for (int i = 0; i < frames.pictures.size(); ++i) {
        const int count = frames.countUnlike(i, QColor(128, 128, 128));
        if (count == 0) {
            ++none;
            continue;
        }
        // A scaled box covers about 100 x 20 = 2000 pixels. The range allows for scaling and blur,
        // and it rejects a frame holding both boxes at once or only stray pixels.
        QVERIFY2(count > 1000 && count < 3000, qPrintable(QString::number(count)));
        // The unforced box is in the upper part of the picture, the forced one low.
        int top = frames.height, bottom = 0;
        for (int y = 0; y < frames.height; ++y) {
            for (int x = 0; x < frames.width; ++x) {
                if (!near(frames.at(i, QPoint(x, y)), QColor(128, 128, 128))) {
                    top = qMin(top, y);
                    bottom = qMax(bottom, y);
                }
            }
        }
        (bottom < frames.height / 2 ? unforced : forced) += 1;
    }
    // Some frames must carry no box at all, so subtitles do not stay on the screen the whole time.
    QVERIFY(none > 0);
    // Both rows must show the forced box on more than two frames.
    QVERIFY2(forced > 2, qPrintable(QString::number(forced)));
    if (forcedOnly)
        QCOMPARE(unforced, 0);
    else
        QVERIFY2(unforced > 2, qPrintable(QString::number(unforced)));
}

// The test class is declared in this .cpp with Q_OBJECT, so the moc output is included below to
// compile here.
KX_TEST_MAIN(TestConvComponents)
#include "tst_convcomponents.moc"
