/*
 * Builds in-memory stream and media descriptions, input records and output settings for converter
 * tests, and wraps the ffmpeg and ffprobe tools to make clips and inspect results. kxcVideo,
 * kxcAudio and kxcSubtitle fill zero-initialised stream structs. kxcMedia gathers them into a
 * TcMediaInfo, kxcAddInput attaches that to a TcEditSettings, and KxcOutput turns its defaults
 * into a TcOutputSettings. kxcRun starts the process behind clip making, probing and colour
 * sampling. kxcPoll and kxcPollToEnd drive a TcConverter through GetProgress until it reports a
 * nonzero result or time runs out.
 */
#pragma once

// Records and media files shared by the conversion tests.

#include "conversion/tcconverter.h"
#include "records/tceditsettings.h"
#include "records/tcinputfile.h"
#include "records/tcmediainfo.h"
#include "records/tcoutputsettings.h"

#include <QByteArray>
#include <QColor>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#include <cstring>

inline TcVideoStreamInfo kxcVideo(int index, int width, int height, int rateNum = 25,
                                  int rateDen = 1, int pairedView = -1, int format = 0)
{
    // Value-initialisation zeroes every field not set below.
    TcVideoStreamInfo v{};
    v.index = index;
    v.width = width;
    v.height = height;
    v.sampleAspectNum = v.sampleAspectDen = 1;
    // The frame rate is the fraction rateNum/rateDen, e.g. 30000 and 1001 for NTSC video; the
    // default is 25/1.
    v.frameRateNum = rateNum;
    v.frameRateDen = rateDen;
    v.formatCode = format;
    v.pairedViewIndex = pairedView;
    std::strcpy(v.codecName, "h264");
    return v;
}

inline TcAudioStreamInfo kxcAudio(int index, int rate = 44100, int channels = 2, int layout = 3,
                                  int format = 8, int bitRate = 128000)
{
    TcAudioStreamInfo a{};
    a.index = index;
    a.sampleRate = rate;
    a.channels = channels;
    a.channelLayout = layout;
    a.sampleFormat = format;
    a.bitRate = bitRate;
    std::strcpy(a.codecName, "aac");
    return a;
}

inline TcSubtitleStreamInfo kxcSubtitle(int index)
{
    TcSubtitleStreamInfo s{};
    s.index = index;
    s.kind = 1;
    std::strcpy(s.title, "English");
    return s;
}

inline TcMediaInfo kxcMedia(const QList<TcVideoStreamInfo>& video,
                            const QList<TcAudioStreamInfo>& audio,
                            const QList<TcSubtitleStreamInfo>& subtitles = {}, double duration = 10,
                            double fileDuration = -1)
{
    TcMediaInfo info;
    info.duration = duration;
    // A negative fileDuration means "same as duration": kxcMedia(v, a, {}, 10) gives 10 for both.
    info.fileDuration = fileDuration < 0 ? duration : fileDuration;
    info.setVideoStreams(video);
    info.setAudioStreams(audio);
    info.setSubtitleStreams(subtitles);
    return info;
}

// Adds one input with the media description to the record (first video and audio selected).
inline TcInputFile* kxcAddInput(TcEditSettings& record, const TcMediaInfo& info, const QString& uri,
                                double startOffset = 0)
{
    // The argument is 0 only while the record has no inputs yet.
    TcInputFile* input = TcInputFile::create(record.inputCount == 0 ? 0 : 1);
    input->info = info;
    input->setUri(uri);
    input->startOffset = startOffset;
    record.addInput(input, false);
    return input;
}

struct KxcOutput
{
    int control = 0;
    QString videoCodec = QStringLiteral("libx264");
    int width = 320, height = 240, frameRate = 25000, videoBitRate = 800000;
    int ratioW = 4, ratioH = 3;
    QString audioCodec = QStringLiteral("libfaac");
    int sampleRate = 44100, channels = 2, audioBitRate = 128000;
    QString format = QStringLiteral("mp4");
    QString path = QStringLiteral("ufile:/out/clip.mp4");
    QString extra;

    TcOutputSettings block() const
    {
        TcOutputSettings o;
        // Cleared first, so fields not set here do not keep leftover values.
        o.clear();
        o.outputControl = control;
        o.setVideoCodec(videoCodec);
        o.width = width;
        o.height = height;
        o.frameRate = frameRate;
        o.videoBitRate = videoBitRate;
        o.displayRatioWidth = ratioW;
        o.displayRatioHeight = ratioH;
        o.setAudioCodec(audioCodec);
        o.sampleRate = sampleRate;
        o.channels = channels;
        o.audioBitRate = audioBitRate;
        o.setFormat(format);
        o.setOutputPath(path);
        o.setExtraArgs(extra);
        return o;
    }
};

// Runs ffmpeg (or ffprobe) with an argument list; true on exit code 0.
inline bool kxcRun(const QString& program, const QStringList& arguments, QByteArray* out = nullptr,
                   int timeoutMs = 120000)
{
    QProcess process;
    process.start(program, arguments);
    // On timeout this returns false without reading output; the QProcess destructor then kills the
    // process.
    if (!process.waitForFinished(timeoutMs))
        return false;
    if (out)
        *out = process.readAllStandardOutput();
    // A crash counts as failure even if its exit code reads 0.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Generates an H.264/AAC clip of the test picture and a tone; true when ffmpeg made it.
inline bool kxcMakeClip(const QString& path, const QString& size, const QString& seconds,
                        const QString& picture = QStringLiteral("testsrc"))
{
    // For example, "testsrc", "320x240" and "2" give "testsrc=s=320x240:r=25:d=2", while
    // "color=c=red" gives "color=c=red:s=320x240:r=25:d=2".
    return kxcRun(QStringLiteral("ffmpeg"),
                  {"-v", "error", "-y", "-f", "lavfi", "-i",
                   // A source with options of its own ("color=c=red") takes the size after them.
                   QStringLiteral("%1%2s=%3:r=25:d=%4")
                       .arg(picture, picture.contains(QLatin1Char('=')) ? ":" : "=", size, seconds),
                   "-f", "lavfi", "-i", "sine=r=44100:d=" + seconds, "-pix_fmt", "yuv420p", "-c:v",
                   "libx264", "-preset", "ultrafast", "-c:a", "aac", path});
}

// ffprobe's view of a file: {"streams": [...], "format": {...}}.
inline QJsonObject kxcProbe(const QString& path)
{
    QByteArray json;
    if (!kxcRun(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_streams"),
                 QStringLiteral("-show_format"), QStringLiteral("-of"), QStringLiteral("json"),
                 path},
                &json))
        return QJsonObject();
    // Output that is not a JSON object also gives an empty object.
    return QJsonDocument::fromJson(json).object();
}

// The average colour of the frame a file shows at the second, as ffmpeg decodes it (invalid
// when it cannot).
inline QColor kxcColourAt(const QString& path, double seconds)
{
    QByteArray rgb;
    // Area scaling to 1x1 averages the frame into one RGB pixel, 3 bytes; any other size gives an
    // invalid colour.
    if (!kxcRun(QStringLiteral("ffmpeg"),
                {"-v", "error", "-ss", QString::number(seconds, 'f', 2), "-i", path, "-frames:v",
                 "1", "-vf", "scale=1:1:flags=area", "-f", "rawvideo", "-pix_fmt", "rgb24", "-"},
                &rgb) ||
        rgb.size() != 3)
        return QColor();
    // The casts to uchar keep values of 128 and above from turning negative where char is signed.
    return QColor(uchar(rgb[0]), uchar(rgb[1]), uchar(rgb[2]));
}

inline QJsonObject kxcStream(const QJsonObject& probe, const QString& type)
{
    // Returns the first stream whose codec_type matches, e.g. "audio"; an empty object when none
    // matches or the probe failed.
    for (const QJsonValue& stream : probe.value(QStringLiteral("streams")).toArray()) {
        if (stream.toObject().value(QStringLiteral("codec_type")).toString() == type)
            return stream.toObject();
    }
    return QJsonObject();
}

// One poll of a driver, as its wrapper makes them: the progress in seconds, the result in
// *result.
inline double kxcPoll(TcConverter& driver, int* result = nullptr)
{
    double seconds = 0;
    int index = 0;
    // The index GetProgress reports is discarded; only the seconds and the result are passed on.
    const int r = driver.GetProgress(seconds, index);
    if (result)
        *result = r;
    return seconds;
}

// Polls like the wrapper does (more often, to keep the tests short) until the task ends.
inline int kxcPollToEnd(TcConverter& driver, double* progress = nullptr, int timeoutMs = 180000)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        int result = 0;
        const double seconds = kxcPoll(driver, &result);
        // On timeout the last result is returned, which is 0, so a caller expecting a nonzero end
        // can tell the two apart.
        if (result != 0 || clock.elapsed() > timeoutMs) {
            if (progress)
                *progress = seconds;
            return result;
        }
        // qWait keeps the event loop running between polls.
        QTest::qWait(50);
    }
}
