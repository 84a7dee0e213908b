/*
 * Parses one CUE sheet with libcue and answers track questions from the parsed result. The
 * constructor reads at most kMaxSheetBytes, normalises the text through sheetText (byte-order
 * mark, NUL, Windows-1252, last line end), then parses it while standard error is captured so
 * libcue's messages go to the log. Every later call into libcue (track count, file name, frames,
 * CD-TEXT, deletion) takes the same process-wide mutex as the parse. The static locateAudioFile
 * and findIgnoringCase search the file system for the audio a track names, falling back to files
 * named after the sheet.
 */
#include "loading/qtccueinfowrapper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QStringDecoder>

#include "platform/kxloghelper/kxloghelper.h"

#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>

extern "C" {
#include <libcue.h>
}

namespace {

// A function-local static is built on first use, and C++ makes that first construction
// thread-safe, so the lock exists before any wrapper needs it.
QMutex& libcueMutex()
{
    static QMutex mutex;
    return mutex;
}

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F; the five unused codes stay as they
// are (C1 controls), as Windows' own conversion does.
const char16_t kCp1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Each byte becomes exactly one UTF-16 unit: bytes 0x80 to 0x9F are looked up in kCp1252High at
// byte minus 0x80 (0x85 reads entry 5), every other byte keeps its own value as a code point.
QString fromCp1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 && byte < 0xA0)
            text.append(QChar(kCp1252High[byte - 0x80]));
        else
            text.append(QChar(byte));
    }
    return text;
}

bool isValidUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes); // the decoder works when its result is taken
    Q_UNUSED(text);
    return !decoder.hasError();
}

// libcue writes its parse errors to standard error. While it parses (under the libcue lock),
// standard error goes to an in-memory file instead, so the messages reach our log and not the
// terminal. Another thread writing to standard error meanwhile lands there too: logged, not lost.
Cd* parseCapturingMessages(const char* text, QByteArray* messages)
{
    // Flushed before the redirect so output already buffered still reaches the real standard error
    // and not the sink.
    std::fflush(stderr);
    const int sink = memfd_create("libcue-messages", MFD_CLOEXEC);
    const int saved = sink >= 0 ? dup(STDERR_FILENO) : -1;
    // If the in-memory file or either duplication fails, the sheet is still parsed, only without
    // capture: libcue's messages then go to the real standard error and messages stays empty.
    if (saved < 0 || dup2(sink, STDERR_FILENO) < 0) {
        if (saved >= 0)
            close(saved);
        if (sink >= 0)
            close(sink);
        return cue_parse_string(text);
    }
    Cd* cd = cue_parse_string(text);
    // Flushed again so everything libcue wrote lands in the sink before the original descriptor is
    // put back.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    // Writing moved the sink's offset to its end; reading starts only after rewinding to 0.
    // Reading stops once 65536 bytes are collected, so the log can hold up to one more buffer past
    // that.
    if (lseek(sink, 0, SEEK_SET) == 0) {
        char buffer[4096];
        for (ssize_t n; (n = read(sink, buffer, sizeof buffer)) > 0 && messages->size() < 65536;)
            messages->append(buffer, int(n));
    }
    close(sink);
    return cd;
}

bool existsHere(const QString& path)
{
    // An empty path never counts as found.
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace

// Checks what it can before taking the lock (null sheet, negative track, field outside 0 to
// PTI_END - 1); the track count needs libcue, so that check runs under the lock. libcue numbers
// tracks from 1, hence track + 1.
const char* cueTrackCdText(const Cd* cd, int track, int field)
{
    if (!cd || track < 0 || field < 0 || field >= PTI_END)
        return nullptr;
    QMutexLocker lock(&libcueMutex());
    if (track >= cd_get_ntrack(cd))
        return nullptr;
    const Track* t = cd_get_track(cd, track + 1);
    const Cdtext* cdtext = t ? track_get_cdtext(t) : nullptr;
    return cdtext ? cdtext_get(Pti(field), cdtext) : nullptr;
}

QTCCUEInfoWrapper::QTCCUEInfoWrapper(const QString& sheetPath, QObject* parent) : QObject(parent)
{
    if (sheetPath.isEmpty())
        return;
    QFile file(sheetPath);
    // A sheet over the size limit is rejected whole rather than parsed cut short; the read is
    // capped too.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxSheetBytes)
        return;
    const QByteArray text = sheetText(file.read(kMaxSheetBytes));
    // An empty or unreadable sheet leaves m_cd null and m_refused false, so callers can tell
    // "nothing to parse" from "libcue refused it".
    if (text.isEmpty())
        return;
    QByteArray messages;
    {
        QMutexLocker lock(&libcueMutex());
        m_cd = parseCapturingMessages(text.constData(), &messages);
    }
    m_refused = m_cd == nullptr;
    m_parseMessages = QString::fromUtf8(messages).trimmed();
    const QByteArray name = QFileInfo(sheetPath).fileName().toUtf8();
    // Each captured message line is logged separately, prefixed with the sheet's file name.
    for (const QString& line : m_parseMessages.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        logDone("QTCCUEInfoWrapper", 1, "%s: %s", name.constData(), line.toUtf8().constData());
    if (m_refused)
        logDone("QTCCUEInfoWrapper", 1, "%s: the sheet cannot be parsed", name.constData());
}

QTCCUEInfoWrapper::~QTCCUEInfoWrapper()
{
    if (m_cd) {
        // Deleting also touches libcue, so it runs under the same lock as parsing.
        QMutexLocker lock(&libcueMutex());
        cd_delete(m_cd);
    }
}

QByteArray QTCCUEInfoWrapper::sheetText(const QByteArray& bytes)
{
    QByteArray text = bytes;
    // The UTF-8 byte-order mark is dropped before the UTF-8 check, so a marked sheet is not
    // mistaken for Windows-1252.
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    // libcue reads a C string: the text ends at the first NUL.
    const int nul = text.indexOf('\0');
    if (nul >= 0)
        text.truncate(nul);
    // Conversion happens after the cut at NUL, so only the bytes libcue would read decide the
    // encoding.
    if (!isValidUtf8(text))
        text = fromCp1252(text).toUtf8();
    // A last line without its line end is still a line.
    if (!text.isEmpty() && !text.endsWith('\n'))
        text.append('\n');
    return text;
}

int QTCCUEInfoWrapper::trackCount() const
{
    if (!m_cd)
        return 0;
    QMutexLocker lock(&libcueMutex());
    return cd_get_ntrack(m_cd);
}

QString QTCCUEInfoWrapper::trackFileName(int track) const
{
    if (!m_cd || track < 0)
        return QString();
    QMutexLocker lock(&libcueMutex());
    if (track >= cd_get_ntrack(m_cd))
        return QString();
    const Track* t = cd_get_track(m_cd, track + 1);
    const char* name = t ? track_get_filename(t) : nullptr;
    return name ? QString::fromUtf8(name) : QString();
}

// Shared by the start and length queries: only the libcue accessor passed as read differs, the
// index checks and the locking are the same.
long QTCCUEInfoWrapper::trackFrames(int track, long (*read)(const Track*)) const
{
    if (!m_cd || track < 0)
        return 0;
    QMutexLocker lock(&libcueMutex());
    if (track >= cd_get_ntrack(m_cd))
        return 0;
    const Track* t = cd_get_track(m_cd, track + 1);
    return t ? read(t) : 0;
}

int QTCCUEInfoWrapper::trackStartSeconds(int track) const
{
    // Frames are divided by 75 in integers: 300 frames give 4 seconds, 374 frames also 4. A
    // missing track or a non-positive position gives 0.
    const long frames = trackFrames(track, &track_get_start);
    return frames > 0 ? int(frames / kFramesPerSecond) : 0;
}

double QTCCUEInfoWrapper::trackLengthSeconds(int track) const
{
    const long frames = trackFrames(track, &track_get_length);
    return frames > 0 ? double(frames / kFramesPerSecond) : 0.0;
}

QString QTCCUEInfoWrapper::trackCdText(int track, int field) const
{
    const char* text = cueTrackCdText(m_cd, track, field);
    return text ? QString::fromUtf8(text) : QString();
}

// Walks relativePath one part at a time from baseDir. An exact name is taken when it exists;
// otherwise the folder's entries, hidden and system ones included, are scanned in name order and
// the first case-insensitive match wins. Example: "disc 1/track.WAV" below /music, stored as "Disc
// 1/Track.wav", returns /music/Disc 1/Track.wav. One part with no match ends the search with an
// empty result; an empty relativePath returns empty at once.
QString QTCCUEInfoWrapper::findIgnoringCase(const QString& baseDir, const QString& relativePath)
{
    QString current = baseDir;
    const QStringList parts = relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return QString();
    for (const QString& part : parts) {
        const QString exact = QDir(current).filePath(part);
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const QStringList entries = QDir(current).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        QString match;
        for (const QString& entry : entries) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                match = entry;
                break;
            }
        }
        if (match.isEmpty())
            return QString();
        current = QDir(current).filePath(match);
    }
    return current;
}

QString QTCCUEInfoWrapper::locateAudioFile(const QString& sheetPath, const QString& name)
{
    const QFileInfo sheet(sheetPath);
    const QString sheetDir = sheet.absolutePath();
    QString named = name;
    // Backslashes become slashes first, so a name written as "Disc 1\a.ape" is looked up as "Disc
    // 1/a.ape".
    named.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!named.isEmpty()) {
        const QString path =
            QDir::isRelativePath(named) ? QDir(sheetDir).absoluteFilePath(named) : named;
        if (existsHere(path))
            return path;
        // An absolute name is searched part by part from the root, a relative one from the sheet's
        // folder.
        const QString found = QDir::isRelativePath(named)
                                  ? findIgnoringCase(sheetDir, named)
                                  : findIgnoringCase(QStringLiteral("/"), named);
        if (!found.isEmpty())
            return found;
    }
    // The fallback candidates use the sheet's complete base name: for /music/Album.cue naming
    // "Rip.ape" that is missing, it tries /music/Album.ape, then Album.wav, Album.ape again and
    // Album.flac, each exactly and then ignoring case.
    QStringList suffixes;
    const QString namedSuffix = QFileInfo(named).suffix();
    if (!namedSuffix.isEmpty())
        suffixes << namedSuffix;
    suffixes << QStringLiteral("wav") << QStringLiteral("ape") << QStringLiteral("flac");
    for (const QString& suffix : suffixes) {
        const QString candidate = sheet.completeBaseName() + QLatin1Char('.') + suffix;
        const QString path = QDir(sheetDir).filePath(candidate);
        if (existsHere(path))
            return path;
        const QString found = findIgnoringCase(sheetDir, candidate);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}
