/*
 * Writes a text report of the media streams of each file under a folder. collectFiles walks a
 * folder tree into a flat list. exportFiles takes each listed path below the source folder, maps
 * it to the same relative path under the target, probes it with getMediaFileInfo and writes
 * infoText's lines through QSaveFile. Only committed files are counted. Nothing is shared between
 * calls, and the optional atomic flag is checked before each file and also handed to the probe.
 */
#include "mainwindow/tcmediainfoexport.h"

#include "loading/tcmediaprobe.h"
#include "records/tcmediainfo.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// Reads a fixed-size char field that may lack a terminating zero: qstrnlen stops at the first zero
// or at size, so a 16-byte buffer holding "eng" followed by zeros gives "eng".
QString field(const char* text, int size)
{
    return QString::fromUtf8(text, int(qstrnlen(text, size)));
}

void collect(QStringList* list, const QString& folder)
{
    // Without QDir::Hidden, hidden entries are skipped; sorting by name with folders last puts
    // each folder's own files before those of its subfolders.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::DirsLast);
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            // A linked folder may lead back up the tree or out of it.
            if (!entry.isSymLink())
                collect(list, entry.filePath());
        } else {
            list->append(entry.filePath());
        }
    }
}
} // namespace

bool TcMediaInfoExport::collectFiles(QStringList* list, const QString& folder)
{
    // A null list, an empty path or a path that is not a folder adds nothing; found files are
    // appended, so earlier contents of list remain.
    if (!list || folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    collect(list, folder);
    return true;
}

QString TcMediaInfoExport::infoText(const TcMediaInfo& info, qint64 fileSize)
{
    QString text;
    // Every line ends in CR LF; a section header such as "General" is a line with an empty value.
    const auto line = [&text](const QString& key, const QString& value) {
        text += key + value + QStringLiteral("\r\n");
    };
    // Keys are joined to values by TAB colon TAB, e.g. "Width\t:\t1920".
    const auto pair = [&line](const char* key, const QString& value) {
        line(QLatin1String(key) + QStringLiteral("\t:\t"), value);
    };
    QStringList audioLanguages, textLanguages;
    for (int i = 0; i < info.audioCount; ++i)
        audioLanguages << field(info.audioStreams[i].title, sizeof info.audioStreams[i].title);
    for (int i = 0; i < info.subtitleCount; ++i)
        textLanguages << field(info.subtitleStreams[i].title, sizeof info.subtitleStreams[i].title);
    line(QStringLiteral("General"), QString());
    // Only the first video stream is reported, so the count is written as 0 or 1 whatever
    // videoCount holds.
    pair("Count of video streams", info.videoCount > 0 ? QStringLiteral("1") : QStringLiteral("0"));
    pair("Count of audio streams", QString::number(info.audioCount));
    pair("Count of text streams", QString::number(info.subtitleCount));
    // Stream titles are joined with backslashes, e.g. audio titles "eng" and "fre" give "eng\fre";
    // no streams gives an empty value.
    pair("Audio_Language_List", audioLanguages.join(QLatin1Char('\\')));
    pair("Text_Language_List", textLanguages.join(QLatin1Char('\\')));
    pair("File size", QString::number(fileSize));
    // Six significant digits, e.g. 7261.123456 seconds is written as 7261.12.
    pair("Duration", QString::number(info.duration, 'g', 6));
    if (info.videoCount > 0) {
        const TcVideoStreamInfo& video = info.videoStreams[0];
        line(QStringLiteral("Video"), QString());
        pair("Bit rate", QString::number(video.bitRate));
        pair("Width", QString::number(video.width));
        pair("Height", QString::number(video.height));
        pair("Pixel aspect ratio",
             QStringLiteral("%1/%2").arg(video.sampleAspectNum).arg(video.sampleAspectDen));
        pair("Display aspect ratio",
             QStringLiteral("%1/%2").arg(video.displayAspectNum).arg(video.displayAspectDen));
        pair("frame_rate_num", QString::number(video.frameRateNum));
        pair("frame_rate_den", QString::number(video.frameRateDen));
        pair("video_codec", field(video.codecName, sizeof video.codecName));
    }
    // Only the first audio stream is detailed, whatever audioCount holds.
    if (info.audioCount > 0) {
        const TcAudioStreamInfo& audio = info.audioStreams[0];
        line(QStringLiteral("Audio"), QString());
        pair("Codec", field(audio.codecName, sizeof audio.codecName));
        pair("Channel(s)", QString::number(audio.channels));
        pair("Bit rate", QString::number(audio.bitRate));
        pair("Sampling rate", QString::number(audio.sampleRate));
        pair("audio_id", QString::number(audio.id));
        pair("channels_desc", field(audio.probeText, sizeof audio.probeText));
    }
    return text;
}

int TcMediaInfoExport::exportFiles(const QStringList& files, const QString& source,
                                   const QString& target, const std::atomic<bool>* cancel)
{
    if (target.isEmpty())
        return 0;
    QString base = source;
    // Trailing slashes are dropped but a lone "/" is kept, e.g. "/media/in//" becomes "/media/in".
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    int written = 0;
    for (const QString& path : files) {
        if (cancel && cancel->load())
            break;
        // The part after the source folder, from its leading "/".
        if (path.size() <= base.size() || !path.startsWith(base))
            continue;
        // E.g. base "/media/in" and path "/media/in/a/b.mp4" give "/a/b.mp4"; with base "/" the
        // slash is cut off, so it is put back below.
        QString relative = path.mid(base.size());
        if (!relative.startsWith(QLatin1Char('/')))
            relative.prepend(QLatin1Char('/'));
        TcMediaInfo info;
        // A file the probe fails on is skipped unwritten; if the flag was set, the check at the
        // top of the loop then ends the run.
        if (!getMediaFileInfo(path, &info, cancel))
            continue;
        // E.g. target "/out" and relative "/a/b.mp4" give "/out/a/b.mp4.txt".
        const QString output = target + relative + QStringLiteral(".txt");
        // The report's folder must already exist under target; no folder is created, so every file
        // of a missing subfolder is skipped.
        if (!QFileInfo(QFileInfo(output).absolutePath()).isDir())
            continue;
        // QSaveFile writes a temporary file and replaces the output only on commit, so a failed
        // write leaves no partial report.
        QSaveFile file(output);
        if (!file.open(QIODevice::WriteOnly))
            continue;
        file.write(infoText(info, QFileInfo(path).size()).toUtf8());
        // Only a successful commit counts toward the returned number.
        if (file.commit())
            ++written;
    }
    return written;
}
