#pragma once

// Small media files made at test time with the ffmpeg program's test sources. Every maker
// writes one file into the given folder and answers its path, or an empty text when ffmpeg
// failed (the reason goes to the test log).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace KxMediaFixtures {

inline bool haveFfmpeg()
{
    return !QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty();
}

// Runs "ffmpeg" with the arguments (without a shell) and answers whether it succeeded.
inline bool runFfmpeg(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("ffmpeg"),
                  QStringList{QStringLiteral("-nostdin"), QStringLiteral("-hide_banner"),
                              QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y")} +
                      arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("ffmpeg %s failed: %s", qPrintable(arguments.join(QLatin1Char(' '))),
                 process.readAll().constData());
        return false;
    }
    return true;
}

inline QString make(const QString& dir, const QString& name, const QStringList& arguments)
{
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name);
    return runFfmpeg(arguments + QStringList{path}) ? path : QString();
}

inline QStringList testVideo(const QString& size, double seconds, int rate = 25)
{
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("testsrc=size=%1:rate=%2:duration=%3").arg(size).arg(rate).arg(seconds)};
}

inline QStringList testTone(double seconds, int rate = 44100, int frequency = 440)
{
    return {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
            QStringLiteral("sine=frequency=%1:sample_rate=%2:duration=%3")
                .arg(frequency)
                .arg(rate)
                .arg(seconds)};
}

// An MP4 with one video (MPEG-4 part 2) and one AAC audio stream.
inline QString mp4(const QString& dir, const QString& name = QStringLiteral("clip.mp4"),
                   const QString& size = QStringLiteral("64x48"), double seconds = 1)
{
    return make(dir, name,
                testVideo(size, seconds) + testTone(seconds) +
                    QStringList{QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
                                QStringLiteral("-c:a"), QStringLiteral("aac"),
                                QStringLiteral("-shortest")});
}

// A Matroska file with two video streams (64x48, then the larger 128x96) and two audio streams.
inline QString mkvTwoByTwo(const QString& dir, const QString& name = QStringLiteral("two.mkv"))
{
    return make(dir, name,
                testVideo(QStringLiteral("64x48"), 1) + testVideo(QStringLiteral("128x96"), 1) +
                    testTone(1, 44100, 440) + testTone(1, 22050, 880) +
                    QStringList{QStringLiteral("-map"),
                                QStringLiteral("0:v"),
                                QStringLiteral("-map"),
                                QStringLiteral("1:v"),
                                QStringLiteral("-map"),
                                QStringLiteral("2:a"),
                                QStringLiteral("-map"),
                                QStringLiteral("3:a"),
                                QStringLiteral("-c:v"),
                                QStringLiteral("mpeg4"),
                                QStringLiteral("-c:a"),
                                QStringLiteral("mp2"),
                                QStringLiteral("-disposition:v:0"),
                                QStringLiteral("0"),
                                QStringLiteral("-disposition:v:1"),
                                QStringLiteral("0"),
                                QStringLiteral("-disposition:a:0"),
                                QStringLiteral("0"),
                                QStringLiteral("-disposition:a:1"),
                                QStringLiteral("0")});
}

// An MPEG transport stream with two programs, each one video and one audio stream.
inline QString tsTwoPrograms(const QString& dir, const QString& name = QStringLiteral("two.ts"))
{
    return make(
        dir, name,
        testVideo(QStringLiteral("64x48"), 1) + testTone(1) +
            QStringList{QStringLiteral("-map"), QStringLiteral("0:v"), QStringLiteral("-map"),
                        QStringLiteral("1:a"), QStringLiteral("-map"), QStringLiteral("0:v"),
                        QStringLiteral("-map"), QStringLiteral("1:a"), QStringLiteral("-c:v"),
                        QStringLiteral("mpeg2video"), QStringLiteral("-c:a"), QStringLiteral("mp2"),
                        QStringLiteral("-program"), QStringLiteral("title=one:st=0:st=1"),
                        QStringLiteral("-program"), QStringLiteral("title=two:st=2:st=3")});
}

// An MP3 with a PNG cover picture (an attached picture stream beside the audio).
inline QString mp3WithCover(const QString& dir, const QString& name = QStringLiteral("song.mp3"))
{
    const QString cover = make(dir, QStringLiteral("cover.png"),
                               {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                QStringLiteral("color=c=blue:size=32x32"),
                                QStringLiteral("-frames:v"), QStringLiteral("1")});
    if (cover.isEmpty())
        return QString();
    const QString path = make(
        dir, name,
        testTone(1) +
            QStringList{QStringLiteral("-i"), cover, QStringLiteral("-map"), QStringLiteral("0:a"),
                        QStringLiteral("-map"), QStringLiteral("1:v"), QStringLiteral("-c:a"),
                        QStringLiteral("libmp3lame"), QStringLiteral("-c:v"), QStringLiteral("png"),
                        QStringLiteral("-disposition:v"), QStringLiteral("attached_pic"),
                        QStringLiteral("-id3v2_version"), QStringLiteral("3")});
    QFile::remove(cover);
    return path;
}

// A video of the given size only (no audio), e.g. "15x16".
inline QString videoOnly(const QString& dir, const QString& name, const QString& size,
                         double seconds = 0.4)
{
    return make(dir, name,
                testVideo(size, seconds) +
                    QStringList{QStringLiteral("-c:v"), QStringLiteral("mpeg4")});
}

// A tone only, in the format the name's suffix gives (wav, flac, mp3...).
inline QString audioOnly(const QString& dir, const QString& name, double seconds = 1,
                         int sampleRate = 8000)
{
    return make(dir, name,
                testTone(seconds, sampleRate) +
                    QStringList{QStringLiteral("-ac"), QStringLiteral("1")});
}

// A video that is red for its first second and blue for the nine after it.
inline QString redThenBlue(const QString& dir, const QString& name = QStringLiteral("rb.mp4"))
{
    return make(dir, name,
                {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                 QStringLiteral("color=c=red:size=64x48:rate=25:duration=1"), QStringLiteral("-f"),
                 QStringLiteral("lavfi"), QStringLiteral("-i"),
                 QStringLiteral("color=c=blue:size=64x48:rate=25:duration=9"),
                 QStringLiteral("-filter_complex"), QStringLiteral("[0:v][1:v]concat=n=2:v=1:a=0"),
                 QStringLiteral("-c:v"), QStringLiteral("mpeg4"), QStringLiteral("-g"),
                 QStringLiteral("10")});
}

// A plain file with the given bytes.
inline QString writeFile(const QString& dir, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

inline QString srt(const QString& dir, const QString& name = QStringLiteral("subs.srt"))
{
    return writeFile(dir, name,
                     "1\r\n00:00:00,000 --> 00:00:01,000\r\nHello\r\n\r\n"
                     "2\r\n00:00:01,500 --> 00:00:02,000\r\nWorld\r\n\r\n");
}

inline QString txt(const QString& dir, const QString& name = QStringLiteral("notes.txt"))
{
    return writeFile(dir, name, "These are notes about the clips.\nNothing to play here.\n");
}

inline QString m3u8(const QString& dir, const QString& target,
                    const QString& name = QStringLiteral("list.m3u8"))
{
    return writeFile(dir, name,
                     QByteArray("#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1.0,\n") +
                         QFileInfo(target).fileName().toUtf8() + "\n#EXT-X-ENDLIST\n");
}

// The first part of another file: a file cut short while it was copied.
inline QString truncatedCopy(const QString& source, const QString& dir, const QString& name,
                             double part = 0.5)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return QString();
    return writeFile(dir, name, in.read(qint64(in.size() * part)));
}

} // namespace KxMediaFixtures
