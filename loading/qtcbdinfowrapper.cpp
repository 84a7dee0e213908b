/*
 * Loads the bdprobe library from the application folder into a process-wide table of function
 * pointers and wraps them in QTCBDInfoWrapper, which holds one open disc and one open file as
 * integer handles. A function the library lacks stays null, and each method needing it returns 0,
 * false or an empty string, or skips the call. Calls need an order: openDisc, then playlistCount
 * before playlistName; openPlaylist before the playlist queries; openFile, then the file count
 * methods before fileAudioStream or fileSubtitleStream, which check indexes against cached counts.
 * The destructor closes the disc and the file; playlists need closePlaylist.
 */
#include "loading/qtcbdinfowrapper.h"

#include "model/tctracktables.h"
#include "platform/bluray/bdprobe.h"

#include "app/kxsrcmgr.h"

#include <QCoreApplication>
#include <QLibrary>

#include <cstring>

namespace {

// One pointer per library export, typed from the bdprobe declarations so each call is checked
// against them; all start null.
struct Functions
{
    decltype(&BDInfoUnicode) infoUnicode = nullptr;
    decltype(&BDCacheInit) cacheInit = nullptr;
    decltype(&BDCacheReset) cacheReset = nullptr;
    decltype(&BDInfoOpen) infoOpen = nullptr;
    decltype(&BDInfoClose) infoClose = nullptr;
    decltype(&BDInfoPlaylistCount) playlistCount = nullptr;
    decltype(&BDInfoPlaylistId) playlistId = nullptr;
    decltype(&BDPlaylistOpen) playlistOpen = nullptr;
    decltype(&BDPlaylistClose) playlistClose = nullptr;
    decltype(&BDPlaylistHas3D) playlistHas3D = nullptr;
    decltype(&BDPlaylistDuration) playlistDuration = nullptr;
    decltype(&BDPlaylistStreamCount) playlistStreamCount = nullptr;
    decltype(&BDPlaylistStream) playlistStream = nullptr;
    decltype(&BDFileOpen) fileOpen = nullptr;
    decltype(&BDFileClose) fileClose = nullptr;
    decltype(&BDFileStreamCount) fileStreamCount = nullptr;
    decltype(&BDFileStream) fileStream = nullptr;
};

Functions& functions()
{
    static Functions f;
    return f;
}

// Created on the first load and never deleted here; one instance serves every wrapper.
QLibrary*& library()
{
    static QLibrary* lib = nullptr;
    return lib;
}

template <typename F> void resolve(F& target, const char* name)
{
    // A missing symbol gives null, which every caller checks before use.
    target = reinterpret_cast<F>(library()->resolve(name));
}

// Fills entry from the library's record; audio streams also get their coding name.
bool fillEntry(const BdStreamInfo& info, bool audio, TcAudioTrackEntry* entry)
{
    entry->streamId = info.pid;
    // Zeroing first leaves the bytes after the first three language bytes as terminators.
    std::memset(entry->text64, 0, sizeof entry->text64);
    std::strncpy(entry->text64, info.language, 3);
    if (audio) {
        const QByteArray name = QTCBDInfoWrapper::codingTypeName(info.codingType).toLatin1();
        // An out-of-range coding type gives an empty name, leaving text32 as it was.
        if (!name.isEmpty()) {
            std::memset(entry->text32, 0, sizeof entry->text32);
            // At most size minus one bytes are copied, so the last byte stays zero.
            std::strncpy(entry->text32, name.constData(), sizeof entry->text32 - 1);
        }
    }
    return true;
}

} // namespace

void loadBDInfoLibrary()
{
    if (!library())
        library() = new QLibrary;
    // After one successful load the table is kept; a failed load leaves every pointer null and the
    // next call tries again.
    if (library()->isLoaded())
        return;
    library()->setFileName(kxSrcMgr::applicationDir() + QStringLiteral("/bdprobe"));
    if (!library()->load())
        return;
    Functions& f = functions();
    resolve(f.infoUnicode, "BDInfoUnicode");
    resolve(f.cacheInit, "BDCacheInit");
    resolve(f.cacheReset, "BDCacheReset");
    resolve(f.infoOpen, "BDInfoOpen");
    resolve(f.infoClose, "BDInfoClose");
    resolve(f.playlistCount, "BDInfoPlaylistCount");
    resolve(f.playlistId, "BDInfoPlaylistId");
    resolve(f.playlistOpen, "BDPlaylistOpen");
    resolve(f.playlistClose, "BDPlaylistClose");
    resolve(f.playlistHas3D, "BDPlaylistHas3D");
    resolve(f.playlistDuration, "BDPlaylistDuration");
    resolve(f.playlistStreamCount, "BDPlaylistStreamCount");
    resolve(f.playlistStream, "BDPlaylistStream");
    resolve(f.fileOpen, "BDFileOpen");
    resolve(f.fileClose, "BDFileClose");
    resolve(f.fileStreamCount, "BDFileStreamCount");
    resolve(f.fileStream, "BDFileStream");
    if (f.infoUnicode)
        f.infoUnicode(1);
}

void initBDCache(bool on)
{
    if (functions().cacheInit)
        functions().cacheInit(on ? 1 : 0);
}

void resetBDCache()
{
    if (functions().cacheReset)
        functions().cacheReset();
}

// Every new wrapper calls the cache init with 1, even when an earlier one already did.
QTCBDInfoWrapper::QTCBDInfoWrapper(QObject* parent) : QObject(parent)
{
    loadBDInfoLibrary();
    initBDCache(true);
}

QTCBDInfoWrapper::~QTCBDInfoWrapper()
{
    closeDisc();
    closeFile();
}

void QTCBDInfoWrapper::closeDisc()
{
    // A zero handle means no disc, so closing twice or with nothing open makes no library call.
    if (m_nDisc != 0 && functions().infoClose)
        functions().infoClose(m_nDisc);
    m_nDisc = 0;
}

bool QTCBDInfoWrapper::openDisc(const QString& path)
{
    const Functions& f = functions();
    // Requiring infoClose too means any disc opened here can later be closed.
    if (!f.infoOpen || !f.infoClose)
        return false;
    closeDisc();
    // The cached playlist count is cleared, so playlistName returns empty until playlistCount is
    // called for the new disc.
    m_nPlaylistCount = 0;
    m_nDisc = f.infoOpen(path.toUtf8().constData());
    return m_nDisc != 0;
}

int QTCBDInfoWrapper::playlistCount()
{
    if (m_nDisc == 0 || !functions().playlistCount)
        return 0;
    // Cached for playlistName's range check.
    m_nPlaylistCount = functions().playlistCount(m_nDisc);
    return m_nPlaylistCount;
}

QString QTCBDInfoWrapper::playlistName(int index) const
{
    if (m_nDisc == 0 || !functions().playlistId || index < 0 || index >= m_nPlaylistCount)
        return QString();
    const char* name = functions().playlistId(m_nDisc, index);
    return name ? QString::fromLatin1(name) : QString();
}

bool QTCBDInfoWrapper::openPlaylist(const QString& name, int* playlist)
{
    // A null pointer fails at once; otherwise the handle is zeroed before any other check, so
    // every failure leaves 0 in it.
    if (!playlist)
        return false;
    *playlist = 0;
    if (m_nDisc == 0 || !functions().playlistOpen)
        return false;
    *playlist = functions().playlistOpen(m_nDisc, name.toUtf8().constData());
    return *playlist != 0;
}

void QTCBDInfoWrapper::closePlaylist(int playlist)
{
    if (playlist != 0 && functions().playlistClose)
        functions().playlistClose(playlist);
}

bool QTCBDInfoWrapper::playlistHas3D(int playlist) const
{
    return playlist != 0 && functions().playlistHas3D && functions().playlistHas3D(playlist) != 0;
}

double QTCBDInfoWrapper::playlistDuration(int playlist) const
{
    if (playlist == 0 || !functions().playlistDuration)
        return 0.0;
    // The result is read as unsigned before dividing, so 90000 gives 2.0 and a value with the top
    // bit set stays positive.
    return double(unsigned(functions().playlistDuration(playlist))) / 45000.0;
}

int QTCBDInfoWrapper::playlistVideoStreamCount(int playlist) const
{
    return playlist != 0 && functions().playlistStreamCount
               ? functions().playlistStreamCount(playlist, BD_STREAM_VIDEO)
               : 0;
}

int QTCBDInfoWrapper::playlistAudioStreamCount(int playlist) const
{
    return playlist != 0 && functions().playlistStreamCount
               ? functions().playlistStreamCount(playlist, BD_STREAM_AUDIO)
               : 0;
}

int QTCBDInfoWrapper::playlistSubtitleStreamCount(int playlist) const
{
    return playlist != 0 && functions().playlistStreamCount
               ? functions().playlistStreamCount(playlist, BD_STREAM_SUBTITLE)
               : 0;
}

bool QTCBDInfoWrapper::playlistAudioStream(int playlist, int index, TcAudioTrackEntry* entry) const
{
    // The index is checked against a count fetched from the library now, unlike the file streams,
    // which use cached counts.
    if (!entry || playlist == 0 || index < 0 || !functions().playlistStream ||
        index >= playlistAudioStreamCount(playlist))
        return false;
    BdStreamInfo info{};
    // A negative result from the library is failure, and the entry is then left untouched.
    if (functions().playlistStream(playlist, BD_STREAM_AUDIO, index, &info) < 0)
        return false;
    return fillEntry(info, true, entry);
}

bool QTCBDInfoWrapper::playlistSubtitleStream(int playlist, int index,
                                              TcAudioTrackEntry* entry) const
{
    if (!entry || playlist == 0 || index < 0 || !functions().playlistStream ||
        index >= playlistSubtitleStreamCount(playlist))
        return false;
    BdStreamInfo info{};
    if (functions().playlistStream(playlist, BD_STREAM_SUBTITLE, index, &info) < 0)
        return false;
    return fillEntry(info, false, entry);
}

bool QTCBDInfoWrapper::openFile(const QString& folderPath, const QString& fileName)
{
    if (!functions().fileOpen)
        return false;
    closeFile();
    // The folder goes as UTF-8 and the file name as Latin-1.
    m_nFile =
        functions().fileOpen(folderPath.toUtf8().constData(), fileName.toLatin1().constData());
    return m_nFile != 0;
}

void QTCBDInfoWrapper::closeFile()
{
    if (m_nFile != 0 && functions().fileClose)
        functions().fileClose(m_nFile);
    m_nFile = 0;
    // Clearing the counts makes fileAudioStream and fileSubtitleStream fail until the count
    // methods run again for the next file.
    m_nFileVideoCount = m_nFileAudioCount = m_nFileSubtitleCount = 0;
}

int QTCBDInfoWrapper::fileVideoStreamCount()
{
    if (m_nFile == 0 || !functions().fileStreamCount)
        return 0;
    return m_nFileVideoCount = functions().fileStreamCount(m_nFile, BD_STREAM_VIDEO);
}

int QTCBDInfoWrapper::fileAudioStreamCount()
{
    if (m_nFile == 0 || !functions().fileStreamCount)
        return 0;
    // Stored for fileAudioStream's index check.
    return m_nFileAudioCount = functions().fileStreamCount(m_nFile, BD_STREAM_AUDIO);
}

int QTCBDInfoWrapper::fileSubtitleStreamCount()
{
    if (m_nFile == 0 || !functions().fileStreamCount)
        return 0;
    return m_nFileSubtitleCount = functions().fileStreamCount(m_nFile, BD_STREAM_SUBTITLE);
}

bool QTCBDInfoWrapper::fileAudioStream(int index, TcAudioTrackEntry* entry) const
{
    // The cached count from fileAudioStreamCount bounds the index, so that method must be called
    // after openFile.
    if (!entry || m_nFile == 0 || index < 0 || index >= m_nFileAudioCount ||
        !functions().fileStream)
        return false;
    BdStreamInfo info{};
    if (functions().fileStream(m_nFile, BD_STREAM_AUDIO, index, &info) < 0)
        return false;
    return fillEntry(info, true, entry);
}

bool QTCBDInfoWrapper::fileSubtitleStream(int index, TcAudioTrackEntry* entry) const
{
    if (!entry || m_nFile == 0 || index < 0 || index >= m_nFileSubtitleCount ||
        !functions().fileStream)
        return false;
    BdStreamInfo info{};
    if (functions().fileStream(m_nFile, BD_STREAM_SUBTITLE, index, &info) < 0)
        return false;
    return fillEntry(info, false, entry);
}

QString QTCBDInfoWrapper::codingTypeName(int code)
{
    static const char* const kNames[] = {"NONE",   "MP3",     "LPCM",  "AC3",         "DTS",
                                         "TRUEHD", "AC3PLUS", "DTSHD", "DTSHD_MASTER"};
    // Codes 0 to 8 index the nine names; any other gives an empty string.
    if (code < 0 || code > 8)
        return QString();
    return QString::fromLatin1(kNames[code]);
}
