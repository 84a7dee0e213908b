#pragma once

// A small DVD folder made at test time with the ffmpeg, spumux and dvdauthor programs:
//   title 1 (title set 1): 6 s of PAL video in three chapters of 2 s, each of one colour
//           (kChapterColours), AC-3 audio in English (a 440 Hz tone) and German (880 Hz), one
//           French subpicture stream;
//   title 2 (title set 1): 0.6 s, shorter than any loader keeps;
//   title 3 (title set 2): 7 s (longer than title 1) of a moving pattern whose upper left
//           quarter is covered by one colour (kSecondSetColour), with MPEG-1 layer II audio in
//           Japanese;
//   one menu on the disc and two in title set 1.
// The numbers below are what was authored; tests compare what they read against them.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace KxDvdFixture {

constexpr double kTitleSeconds = 6.0;
constexpr double kChapterSeconds = 2.0;
constexpr int kChapters = 3;
// The colours of title 1's chapters and of the upper left quarter of title 3, as ffmpeg names
// them.
constexpr const char* kChapterColourNames[kChapters] = {"red", "lime", "blue"};
constexpr const char* kSecondSetColourName = "yellow";
inline QColor chapterColour(int chapter) // 1 to kChapters
{
    return QColor(QLatin1String(kChapterColourNames[chapter - 1]));
}
inline QColor secondSetColour()
{
    return QColor(QLatin1String(kSecondSetColourName));
}
constexpr double kShortSeconds = 0.6;
constexpr double kSecondSetSeconds = 7.0;
constexpr double kFrameSeconds = 0.04;
constexpr int kAudioEnglishId = 0x80;
constexpr int kAudioGermanId = 0x81;
constexpr int kSubpictureId = 0x20;
constexpr int kMpegAudioId = 0x1c0;
// Menus authored on the disc and in title set 1 (the authoring tool may add entries of its own).
constexpr int kMenusAuthored = 3;
constexpr int kDiscMenus = 1;

inline bool runTool(const QString& program, const QStringList& arguments, const QString& workDir,
                    const QString& input = QString(), const QString& output = QString())
{
    QProcess process;
    process.setWorkingDirectory(workDir);
    if (!input.isEmpty())
        process.setStandardInputFile(input);
    if (!output.isEmpty())
        process.setStandardOutputFile(output);
    else
        process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VIDEO_FORMAT"), QStringLiteral("PAL"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(180000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s %s failed: %s %s", qPrintable(program),
                 qPrintable(arguments.join(QLatin1Char(' '))), qPrintable(process.errorString()),
                 process.readAll().constData());
        return false;
    }
    return true;
}

inline bool ffmpeg(const QString& workDir, const QStringList& arguments)
{
    return runTool(QStringLiteral("ffmpeg"),
                   QStringList{QStringLiteral("-nostdin"), QStringLiteral("-v"),
                               QStringLiteral("error"), QStringLiteral("-y")} +
                       arguments,
                   workDir);
}

inline QStringList source(const QString& graph)
{
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), graph};
}

// A lavfi source of PAL pictures for the seconds ("testsrc", or with options of its own,
// "color=c=red").
inline QString palSource(const QString& source, double seconds)
{
    return QStringLiteral("%1%2size=720x576:rate=25:duration=%3")
        .arg(source, source.contains(QLatin1Char('=')) ? QStringLiteral(":") : QStringLiteral("="))
        .arg(seconds);
}

// An MPEG program stream for a DVD: PAL video of the lavfi graph with 0.4 s pictures groups
// (chapter points at whole seconds fall on their starts) and the given audio streams.
inline bool makeProgramStream(const QString& dir, const QString& name, double seconds,
                              const QString& picture, const QList<int>& tones,
                              const QString& audioCodec)
{
    QStringList arguments = source(picture);
    for (int tone : tones)
        arguments += source(QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2")
                                .arg(tone)
                                .arg(seconds));
    arguments += {QStringLiteral("-map"), QStringLiteral("0:v")};
    for (int i = 0; i < tones.size(); ++i)
        arguments += {QStringLiteral("-map"), QStringLiteral("%1:a").arg(i + 1)};
    arguments += {QStringLiteral("-target"),
                  QStringLiteral("pal-dvd"),
                  QStringLiteral("-g"),
                  QStringLiteral("10"),
                  QStringLiteral("-aspect"),
                  QStringLiteral("4:3"),
                  QStringLiteral("-b:v"),
                  QStringLiteral("1500k"),
                  QStringLiteral("-c:a"),
                  audioCodec,
                  QStringLiteral("-b:a"),
                  QStringLiteral("192k"),
                  QStringLiteral("-ac"),
                  QStringLiteral("2"),
                  name};
    return ffmpeg(dir, arguments);
}

// Builds the DVD under dir ("dir/DVD/VIDEO_TS/..."); answers the DVD root with a trailing "/",
// or an empty text when a tool failed.
inline QString make(const QString& dir)
{
    const QString root = QDir(dir).filePath(QStringLiteral("DVD")) + QLatin1Char('/');
    if (QFile::exists(root + QStringLiteral("VIDEO_TS/VTS_02_0.IFO")))
        return root;
    QDir().mkpath(dir);
    // Title 1: one colour per chapter, joined.
    QString chapters, joined;
    for (int i = 0; i < kChapters; ++i) {
        chapters +=
            palSource(QStringLiteral("color=c=%1").arg(QLatin1String(kChapterColourNames[i])),
                      kChapterSeconds) +
            QStringLiteral("[c%1];").arg(i);
        joined += QStringLiteral("[c%1]").arg(i);
    }
    const QString main = chapters + joined + QStringLiteral("concat=n=%1:v=1:a=0").arg(kChapters);
    const QString second = palSource(QStringLiteral("testsrc2"), kSecondSetSeconds) +
                           QStringLiteral(",drawbox=x=0:y=0:w=360:h=288:color=%1:t=fill")
                               .arg(QLatin1String(kSecondSetColourName));
    if (!makeProgramStream(dir, QStringLiteral("main.mpg"), kTitleSeconds, main, {440, 880},
                           QStringLiteral("ac3")) ||
        !makeProgramStream(dir, QStringLiteral("short.mpg"), kShortSeconds,
                           palSource(QStringLiteral("testsrc"), kShortSeconds), {440},
                           QStringLiteral("ac3")) ||
        !makeProgramStream(dir, QStringLiteral("second.mpg"), kSecondSetSeconds, second, {660},
                           QStringLiteral("mp2")))
        return QString();
    // One subtitle picture for the French subpicture stream.
    if (!ffmpeg(dir, source(QStringLiteral("color=c=white:s=200x40,format=rgba,"
                                           "drawbox=x=10:y=10:w=100:h=20:color=black:t=fill")) +
                         QStringList{QStringLiteral("-frames:v"), QStringLiteral("1"),
                                     QStringLiteral("sub.png")}))
        return QString();
    QFile subtitles(QDir(dir).filePath(QStringLiteral("sub.xml")));
    if (!subtitles.open(QIODevice::WriteOnly) ||
        subtitles.write("<subpictures><stream><spu start=\"00:00:00.50\" end=\"00:00:02.00\" "
                        "image=\"sub.png\"/></stream></subpictures>\n") < 0)
        return QString();
    subtitles.close();
    if (!runTool(QStringLiteral("spumux"),
                 {QStringLiteral("-s"), QStringLiteral("0"), QStringLiteral("sub.xml")}, dir,
                 QDir(dir).filePath(QStringLiteral("main.mpg")),
                 QDir(dir).filePath(QStringLiteral("main_sub.mpg"))))
        return QString();
    QFile authoring(QDir(dir).filePath(QStringLiteral("dvd.xml")));
    if (!authoring.open(QIODevice::WriteOnly) ||
        authoring.write(
            "<dvdauthor dest=\"DVD\">\n"
            "<vmgm><menus><pgc><vob file=\"short.mpg\"/></pgc></menus></vmgm>\n"
            "<titleset><menus><pgc><vob file=\"short.mpg\"/></pgc>"
            "<pgc><vob file=\"short.mpg\"/></pgc></menus>\n<titles><video format=\"pal\"/>"
            "<audio lang=\"en\"/><audio lang=\"de\"/><subpicture lang=\"fr\"/>\n"
            "<pgc><vob file=\"main_sub.mpg\" chapters=\"0,2,4\"/></pgc>\n"
            "<pgc><vob file=\"short.mpg\"/></pgc>\n"
            "</titles></titleset>\n"
            "<titleset><titles><video format=\"pal\"/><audio lang=\"ja\"/>\n"
            "<pgc><vob file=\"second.mpg\"/></pgc>\n"
            "</titles></titleset></dvdauthor>\n") < 0)
        return QString();
    authoring.close();
    if (!runTool(QStringLiteral("dvdauthor"), {QStringLiteral("-x"), QStringLiteral("dvd.xml")},
                 dir))
        return QString();
    return QFile::exists(root + QStringLiteral("VIDEO_TS/VTS_02_0.IFO")) ? root : QString();
}

// A copy of the DVD at root under target (the folder holding VIDEO_TS), with every name in lower
// case when asked, as ISO 9660 mounts may show them. Answers the copy's root ("/" at the end) or
// an empty text when a file could not be copied.
inline QString copy(const QString& root, const QString& target, bool lowerCase = false)
{
    const QString videoTs = lowerCase ? QStringLiteral("video_ts") : QStringLiteral("VIDEO_TS");
    const QString copyRoot = target.endsWith(QLatin1Char('/')) ? target : target + QLatin1Char('/');
    QDir().mkpath(copyRoot + videoTs);
    const QDir source(root + QStringLiteral("VIDEO_TS"));
    for (const QString& name : source.entryList(QDir::Files))
        if (!QFile::copy(source.filePath(name), copyRoot + videoTs + QLatin1Char('/') +
                                                    (lowerCase ? name.toLower() : name)))
            return QString();
    return copyRoot;
}

} // namespace KxDvdFixture
