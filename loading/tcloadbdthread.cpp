/*
 * Reads a Blu-ray disc folder on its own thread and hands the found titles to the list model as
 * rows. run makes one disc item, then walks either the playlists (mode 1) or the stream files (any
 * other mode). Each title is probed, its streams are matched against the disc structure reader,
 * and its TcBDMediaItem goes out at once through deliver; 3D rows are held back and go out
 * together at the end. Afterwards run checks that a stream file still opens, and otherwise reports
 * the disc lost.
 */
#include "loading/tcloadbdthread.h"

#include "app/kxproductinfo.h"
#include "loading/qtcbdinfowrapper.h"
#include "loading/tcloadfilesthread.h"
#include "loading/tcmediaprobe.h"
#include "model/tcbditem.h"
#include "model/tcbdmediaitem.h"
#include "model/tctracktables.h"
#include "model/tcvideomodel.h"
#include "records/tcmediainfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

bool productSwitchOn(const char* name)
{
    // A missing parameter reads as 0, so only a value of exactly 1 turns a switch on.
    return kxProductInfo::instance()->extendParam(QString::fromLatin1(name)).toInt(nullptr, 10) ==
           1;
}

QString driveFailureText()
{
    return TcLoadBDThread::tr(
        "Can not read Blu-ray Drive correctly, load Blu-ray Failed.\nPlease check your Blu-ray "
        "Drive and make sure your computer can identify it, then load again.");
}

} // namespace

TcLoadBDThread::TcLoadBDThread() : QThread(nullptr), m_pBDInfo(new QTCBDInfoWrapper) {}

TcLoadBDThread::~TcLoadBDThread()
{
    // The thread must have left run before the items it may still touch are freed.
    wait();
    delete m_pBDInfo;
    // The disc item is freed here only when no receiver was given it, either through a delivery or
    // through BDLost.
    if (!m_bDelivered && !m_bItemReported)
        delete m_pBDItem;
    qDeleteAll(m_lst3DPlaylistItems);
    qDeleteAll(m_lst3DFileItems);
}

void TcLoadBDThread::setLoadRequest(const QString& discName, const QString& path, int mode,
                                    TcVideoModel* model, const QModelIndex& profileIndex)
{
    m_strPath = path;
    // Example: "D:\Disc\" becomes "D:/Disc", and with no disc name given the name is "Disc". A
    // lone "/" is kept.
    m_strPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (m_strPath.size() > 1 && m_strPath.endsWith(QLatin1Char('/')))
        m_strPath.chop(1);
    m_strDiscName = discName;
    if (m_strDiscName.isEmpty())
        m_strDiscName = m_strPath.mid(m_strPath.lastIndexOf(QLatin1Char('/')) + 1);
    m_nMode = mode;
    m_pModel = model;
    m_idxProfile = profileIndex;
    // Each request starts out successful and without the help dialog; the loaders clear success
    // when a step fails.
    m_bSucceeded = true;
    m_bHelpDialog = false;
}

QString TcLoadBDThread::resultText()
{
    // A success always reads "Succeed.", replacing any text set earlier; a failure without its own
    // text gets the generic one.
    if (m_bSucceeded)
        m_strResult = QStringLiteral("Succeed.");
    if (m_strResult.isEmpty())
        m_strResult = tr("Fail to load Blu-ray.");
    return m_strResult;
}

QString TcLoadBDThread::streamFolder() const
{
    const QString bdmv = m_strPath + QStringLiteral("/BDMV/STREAM");
    // The BDAV path is returned without a check, so callers still test that it exists.
    return QFileInfo::exists(bdmv) ? bdmv : m_strPath + QStringLiteral("/BDAV/STREAM");
}

void TcLoadBDThread::run()
{
    // A thread cancelled before it starts makes no disc item and leaves every result field as
    // setLoadRequest set it.
    if (m_bCanceled.load())
        return;
    m_pBDItem = new TcBDItem(m_pModel);
    m_pBDItem->setName(m_strDiscName);
    m_pBDItem->setPath(QDir::toNativeSeparators(m_strPath));
    if (m_pModel)
        TcLoadFilesThread::moveItemToThread(m_pBDItem, m_pModel->thread());
    m_lst3DPlaylistItems.clear();
    m_lst3DFileItems.clear();

    const bool want3D = productSwitchOn("enable3DInput");
    if (m_nMode == 1) {
        loadPlaylists(want3D);
        if (!m_lst3DPlaylistItems.isEmpty())
            deliver(std::exchange(m_lst3DPlaylistItems, {}));
    } else {
        loadStreamFiles(want3D);
        if (!m_lst3DFileItems.isEmpty()) {
            // Longest file first; the stable sort keeps name order among files of equal duration.
            std::stable_sort(m_lst3DFileItems.begin(), m_lst3DFileItems.end(),
                             [](TcVideoModelItem* a, TcVideoModelItem* b) {
                                 return a->duration() > b->duration();
                             });
            deliver(std::exchange(m_lst3DFileItems, {}));
        }
    }

    // When nothing was delivered, a cancel says so. A run whose steps set no error of their own
    // gets the help dialog and a text about a possibly newer disc version. An error set by a step
    // stands.
    if (!m_bDelivered) {
        if (m_bCanceled.load()) {
            m_bSucceeded = false;
            m_strResult = tr("User canceled.");
        } else if (m_bSucceeded) {
            m_bSucceeded = false;
            m_bHelpDialog = true;
            m_strResult =
                m_nMode == 1
                    ? tr("Failed to load Blu-ray playlist. It may be a new Blu-ray version.")
                    : tr("Failed to load the Blu-ray file. It may be a new Blu-ray version.");
        }
    }

    // Readability: a disc that cannot give one stream file (or that was taken out while loading)
    // is reported lost.
    bool readable = false;
    const QDir folder(streamFolder());
    if (folder.exists()) {
        const QStringList files =
            folder.entryList({QStringLiteral("*.m2ts")}, QDir::Files, QDir::Name);
        for (const QString& name : files) {
            QFile file(folder.filePath(name));
            // One stream file that opens is enough; the disc is not read further.
            if (file.open(QIODevice::ReadOnly)) {
                readable = true;
                break;
            }
        }
    }
    // Only a disc that cannot be read (or whose load was stopped) is lost: a load that found
    // nothing on a readable disc, or was cancelled, leaves what is listed of the disc alone (a
    // switch of modes keeps the other mode's rows). Its unused item goes with this thread.
    if (readable && m_bKeepLoading.load())
        return;
    // A lost disc replaces any earlier result, success or not, with the drive failure text.
    m_bSucceeded = false;
    m_bHelpDialog = false;
    m_strResult = driveFailureText();
    // From here the disc item belongs to the receiver of BDLost, and the destructor no longer
    // frees it.
    m_bItemReported = true;
    emit BDLost(m_pBDItem);
}

void TcLoadBDThread::deliver(QList<TcVideoModelItem*> rows)
{
    // Rows delivered after keep-loading was cleared, or without a model, are dropped.
    if (!m_bKeepLoading.load() || !m_pModel) {
        qDeleteAll(rows);
        return;
    }
    // first is true only for the disc's first delivery, such as the first playlist row, and false
    // for every later one, 3D rows included.
    const bool first = !m_bDelivered;
    m_bDelivered = true;
    for (TcVideoModelItem* row : qAsConst(rows))
        TcLoadFilesThread::moveItemToThread(row, m_pModel->thread());
    emit LoadedBDItems(m_nMode, m_pBDItem, &rows, m_strPath, first);
    // The receiver takes the rows it keeps out of the list; anything left is not wanted.
    qDeleteAll(rows);
}

QString TcLoadBDThread::numberedUri(const char* form, const QString& folder,
                                    const QString& fileName)
{
    // Example: form "ubd:", folder "D:/Disc" and name "00800.mpls" give "ubd:D:/Disc/800". A name
    // without a dot is read whole.
    const int number = fileName.left(fileName.indexOf(QLatin1Char('.'))).toInt();
    // One pass over the form: a folder named with "%1" stays as it is.
    return QStringLiteral("%1%2/%3").arg(QLatin1String(form), folder, QString::number(number));
}

// --- playlists --------------------------------------------------------------------------------

void TcLoadBDThread::loadPlaylists(bool want3D)
{
    const bool showThumbnail = productSwitchOn("isShowBDThumbnail");
    // A disc the reader cannot open fails the load with its own text, which run keeps.
    if (!m_pBDInfo->openDisc(m_strPath)) {
        m_bSucceeded = false;
        m_strResult = tr("Failed to load Blu-ray.");
        return;
    }
    // A cancel here sets no error; run turns it into "User canceled." when nothing was delivered.
    if (m_bCanceled.load())
        return;
    const int count = m_pBDInfo->playlistCount();
    if (count <= 0) {
        m_bSucceeded = false;
        m_strResult = tr("No valid playlist found.");
        return;
    }
    QList<Playlist> playlists;
    for (int i = 0; i < count && !m_bCanceled.load(); ++i) {
        Playlist playlist;
        playlist.name = m_pBDInfo->playlistName(i);
        // A playlist that does not open is skipped and needs no close.
        if (!m_pBDInfo->openPlaylist(playlist.name, &playlist.handle))
            continue;
        // Finished counts the playlists before this one, so the first line reads "Finished: 0 /
        // Total: N".
        emit BDParserInfo(tr("Analyzing playlist %1    ( Finished: %2 / Total: %3 )")
                              .arg(playlist.name, QString::number(i), QString::number(count)));
        playlist.duration = m_pBDInfo->playlistDuration(playlist.handle);
        // A playlist under 10.0 is closed at once and not listed; the kept ones stay open until
        // the end of this method.
        if (playlist.duration < 10.0) {
            m_pBDInfo->closePlaylist(playlist.handle);
            continue;
        }
        playlists.append(playlist);
    }
    // Longest playlist first; the stable sort keeps the reader's order among equal durations.
    std::stable_sort(playlists.begin(), playlists.end(),
                     [](const Playlist& a, const Playlist& b) { return a.duration > b.duration; });
    for (int k = 0; k < playlists.size() && !m_bCanceled.load(); ++k) {
        const Playlist& playlist = playlists.at(k);
        emit BDParserInfo(
            tr("Loading playlist %1    ( Finished: %2 / Total: %3 )")
                .arg(playlist.name, QString::number(k), QString::number(playlists.size())));
        QImage image;
        // The 2D row's thumbnail is left in image for the 3D row of the same playlist.
        addPlaylistItem(playlist, showThumbnail, &image);
        if (want3D && m_pBDInfo->playlistHas3D(playlist.handle))
            addPlaylist3DItem(playlist, image);
    }
    // Every kept playlist is closed, including those a cancel left unloaded.
    for (const Playlist& playlist : qAsConst(playlists))
        m_pBDInfo->closePlaylist(playlist.handle);
}

bool TcLoadBDThread::addPlaylistItem(const Playlist& playlist, bool showThumbnail, QImage* image)
{
    const QString uri = numberedUri("ubd:", m_strPath, playlist.name);
    TcMediaInfo info;
    bool hasThumbnail = false;
    // With thumbnails off, image stays null and the row is built without a thumbnail.
    const bool probed =
        showThumbnail ? getMediaFileInfoAndThumbnail(uri, &info, 160, 120, image, &hasThumbnail)
                      : getMediaFileInfo(uri, &info);
    if (!probed)
        return false;
    // A kind of stream counts only when both the disc structure and the probe report it; either
    // kind is enough for a row.
    const bool audio =
        m_pBDInfo->playlistAudioStreamCount(playlist.handle) > 0 && info.audioCount > 0;
    const bool video =
        m_pBDInfo->playlistVideoStreamCount(playlist.handle) > 0 && info.videoCount > 0;
    // The duration is cut to whole units, so 0.9 is rejected like 0.
    if (int(info.duration) <= 0 || !(audio || video))
        return false;
    // Matching replaces info's streams with the matched ones and fills the lists that the row's
    // track tables take.
    QList<TcAudioTrackEntry> audioTracks, subtitleTracks;
    matchPlaylistAudio(playlist.handle, info, audioTracks);
    matchPlaylistSubtitles(playlist.handle, info, subtitleTracks);
    TcBDMediaItem* row = buildRow(uri, info, *image, hasThumbnail, audioTracks, subtitleTracks);
    if (!row)
        return false;
    deliver({row});
    return true;
}

bool TcLoadBDThread::addPlaylist3DItem(const Playlist& playlist, const QImage& image)
{
    // The 3D row needs video only and is probed without a thumbnail.
    const QString uri = numberedUri("ubd3d:", m_strPath, playlist.name);
    TcMediaInfo info;
    if (!getMediaFileInfo(uri, &info))
        return false;
    if (m_pBDInfo->playlistVideoStreamCount(playlist.handle) <= 0 || info.videoCount <= 0 ||
        int(info.duration) < 1)
        return false;
    QList<TcAudioTrackEntry> audioTracks, subtitleTracks;
    matchPlaylistAudio(playlist.handle, info, audioTracks);
    matchPlaylistSubtitles(playlist.handle, info, subtitleTracks);
    TcBDMediaItem* row = buildRow(uri, info, QImage(), false, audioTracks, subtitleTracks);
    if (!row)
        return false;
    // The 3D row shows the picture of its 2D row instead of making its own.
    if (!image.isNull()) {
        row->setImage(image);
        row->setThumbnail(image);
    }
    // Held back until run delivers all 3D playlist rows together.
    m_lst3DPlaylistItems.append(row);
    return true;
}

// --- stream files -----------------------------------------------------------------------------

void TcLoadBDThread::loadStreamFiles(bool want3D)
{
    const bool showThumbnail = productSwitchOn("isShowBDThumbnail");
    const QDir folder(streamFolder());
    // A missing stream folder, or one without .m2ts files, fails with its own text, which run
    // keeps; files are then loaded in name order.
    if (!folder.exists()) {
        m_bSucceeded = false;
        m_strResult = tr("Invalid folder.");
        return;
    }
    const QStringList files = folder.entryList({QStringLiteral("*.m2ts")}, QDir::Files, QDir::Name);
    if (files.isEmpty()) {
        m_bSucceeded = false;
        m_strResult = tr("No valid file found.");
        return;
    }
    for (int i = 0; i < files.size() && !m_bCanceled.load(); ++i) {
        emit BDParserInfo(tr("Loading file %1    ( Finished: %2 / Total: %3 )")
                              .arg(files.at(i), QString::number(i), QString::number(files.size())));
        addStreamFileItems(folder.path(), files.at(i), showThumbnail, want3D);
    }
}

bool TcLoadBDThread::hasSsifFile(const QString& fileName) const
{
    const QString bdmv = m_strPath + QStringLiteral("/BDMV");
    const QString disc = QFileInfo::exists(bdmv) ? bdmv : m_strPath + QStringLiteral("/BDAV");
    // Example: "00001.m2ts" is 3D when "<disc>/BDMV/STREAM/SSIF/00001.ssif" exists, with BDAV in
    // place of BDMV when there is no BDMV.
    const QString base = fileName.left(fileName.indexOf(QLatin1Char('.')));
    return QFileInfo::exists(QStringLiteral("%1/STREAM/SSIF/%2.ssif").arg(disc, base));
}

void TcLoadBDThread::addStreamFileItems(const QString& streamFolder, const QString& fileName,
                                        bool showThumbnail, bool want3D)
{
    Q_UNUSED(streamFolder);
    const bool has3D = hasSsifFile(fileName);
    const QString uri = numberedUri("ubf:", m_strPath, fileName);
    TcMediaInfo info;
    QImage image;
    bool hasThumbnail = false;
    const bool probed =
        showThumbnail ? getMediaFileInfoAndThumbnail(uri, &info, 160, 120, &image, &hasThumbnail)
                      : getMediaFileInfo(uri, &info);
    // When the probe fails, the reader is not asked to open the file.
    if (!probed || !m_pBDInfo->openFile(m_strPath, fileName))
        return;
    const bool audio = m_pBDInfo->fileAudioStreamCount() > 0 && info.audioCount > 0;
    const bool video = m_pBDInfo->fileVideoStreamCount() > 0 && info.videoCount > 0;
    m_pBDInfo->fileSubtitleStreamCount();
    // The same rules as for playlists apply: at least 1 whole unit of duration and a stream kind
    // both sides report. The opened file is closed before leaving.
    if (int(info.duration) < 1 || !(audio || video)) {
        m_pBDInfo->closeFile();
        return;
    }
    QList<TcAudioTrackEntry> audioTracks, subtitleTracks;
    matchFileAudio(info, audioTracks);
    matchFileSubtitles(info, subtitleTracks);
    // The 2D row is handed over at once; its 3D twin, if any, is only collected.
    if (TcBDMediaItem* row = buildRow(uri, info, image, hasThumbnail, audioTracks, subtitleTracks))
        deliver({row});

    // The 3D view of the file is probed as a source of its own, with its own thumbnail, and needs
    // video only.
    if (want3D && has3D) {
        const QString uri3D = numberedUri("ubf3d:", m_strPath, fileName);
        TcMediaInfo info3D;
        QImage image3D;
        bool hasThumbnail3D = false;
        const bool probed3D =
            showThumbnail
                ? getMediaFileInfoAndThumbnail(uri3D, &info3D, 160, 120, &image3D, &hasThumbnail3D)
                : getMediaFileInfo(uri3D, &info3D);
        if (probed3D && m_pBDInfo->openFile(m_strPath, fileName)) {
            m_pBDInfo->fileAudioStreamCount();
            m_pBDInfo->fileSubtitleStreamCount();
            if (m_pBDInfo->fileVideoStreamCount() > 0 && info3D.videoCount > 0 &&
                int(info3D.duration) >= 1) {
                QList<TcAudioTrackEntry> audio3D, subtitles3D;
                matchFileAudio(info3D, audio3D);
                matchFileSubtitles(info3D, subtitles3D);
                if (TcBDMediaItem* row =
                        buildRow(uri3D, info3D, image3D, hasThumbnail3D, audio3D, subtitles3D))
                    m_lst3DFileItems.append(row);
            }
        }
    }
    m_pBDInfo->closeFile();
}

// --- rows and streams -------------------------------------------------------------------------

TcBDMediaItem* TcLoadBDThread::buildRow(const QString& uri, TcMediaInfo& info, const QImage& image,
                                        bool hasThumbnail, const QList<TcAudioTrackEntry>& audio,
                                        const QList<TcAudioTrackEntry>& subtitles)
{
    auto* row = new TcBDMediaItem(m_pModel);
    // image.copy() gives the row pixels of its own, apart from the caller's image.
    if (!row->setSource(m_strDiscName, uri, m_idxProfile, &info, image.copy(), hasThumbnail)) {
        // A row whose source is refused is freed here, and the caller gets null.
        delete row;
        return nullptr;
    }
    fillTrackTables(row, audio, subtitles);
    return row;
}

void TcLoadBDThread::fillTrackTables(TcVideoModelItem* row, const QList<TcAudioTrackEntry>& audio,
                                     const QList<TcAudioTrackEntry>& subtitles)
{
    // Audio entries are keyed by stream id; a row without a table gets no tracks.
    if (TcAudioTrackTable* table = row->audioTrackTable())
        for (const TcAudioTrackEntry& entry : audio)
            table->insert(entry.streamId, entry);
    if (TcSubtitleTrackTable* table = row->subtitleTrackTable())
        for (const TcAudioTrackEntry& entry : subtitles) {
            // Subtitle entries keep only the id and the 64-byte text of the disc's entry.
            TcSubtitleTrackEntry subtitle;
            subtitle.streamId = entry.streamId;
            std::memcpy(subtitle.text64, entry.text64, sizeof subtitle.text64);
            table->insert(entry.streamId, subtitle);
        }
}

namespace {

// Keeps, in disc order, the first probed stream of each disc stream's id, with the disc's
// language in its text; probed streams that match nothing are dropped.
template <typename Stream, typename Read>
QList<Stream> matchStreams(const Stream* probed, int probedCount, int discCount, Read read,
                           QList<TcAudioTrackEntry>& kept, char (Stream::*text)[64])
{
    QList<Stream> matched;
    for (int i = 0; i < discCount; ++i) {
        TcAudioTrackEntry entry{};
        // A disc stream the reader cannot describe is skipped.
        if (!read(i, &entry))
            continue;
        for (int k = 0; k < probedCount; ++k) {
            // Example: probed ids 2, 3 and 4 with a disc listing 4 then 2 give the streams 4 and
            // 2, in that order; 3 is dropped.
            if (probed[k].id != entry.streamId)
                continue;
            Stream stream = probed[k];
            // The text is cleared and takes at most 63 bytes of the disc's text, so it always ends
            // in a zero.
            std::memset(stream.*text, 0, sizeof(stream.*text));
            std::memcpy(stream.*text, entry.text64, sizeof(stream.*text) - 1);
            matched.append(stream);
            kept.append(entry);
            break;
        }
    }
    return matched;
}

} // namespace

void TcLoadBDThread::matchPlaylistAudio(int playlist, TcMediaInfo& info,
                                        QList<TcAudioTrackEntry>& kept)
{
    // kept receives the disc's entry for each matched stream, in the same order as the streams set
    // on info.
    info.setAudioStreams(matchStreams(
        info.audioStreams, info.audioCount, m_pBDInfo->playlistAudioStreamCount(playlist),
        [&](int i, TcAudioTrackEntry* e) { return m_pBDInfo->playlistAudioStream(playlist, i, e); },
        kept, &TcAudioStreamInfo::title));
}

void TcLoadBDThread::matchPlaylistSubtitles(int playlist, TcMediaInfo& info,
                                            QList<TcAudioTrackEntry>& kept)
{
    info.setSubtitleStreams(matchStreams(
        info.subtitleStreams, info.subtitleCount, m_pBDInfo->playlistSubtitleStreamCount(playlist),
        [&](int i, TcAudioTrackEntry* e) {
            return m_pBDInfo->playlistSubtitleStream(playlist, i, e);
        },
        kept, &TcSubtitleStreamInfo::title));
}

void TcLoadBDThread::matchFileAudio(TcMediaInfo& info, QList<TcAudioTrackEntry>& kept)
{
    // The file variants work the same way on the file the reader has open.
    info.setAudioStreams(matchStreams(
        info.audioStreams, info.audioCount, m_pBDInfo->fileAudioStreamCount(),
        [&](int i, TcAudioTrackEntry* e) { return m_pBDInfo->fileAudioStream(i, e); }, kept,
        &TcAudioStreamInfo::title));
}

void TcLoadBDThread::matchFileSubtitles(TcMediaInfo& info, QList<TcAudioTrackEntry>& kept)
{
    info.setSubtitleStreams(matchStreams(
        info.subtitleStreams, info.subtitleCount, m_pBDInfo->fileSubtitleStreamCount(),
        [&](int i, TcAudioTrackEntry* e) { return m_pBDInfo->fileSubtitleStream(i, e); }, kept,
        &TcSubtitleStreamInfo::title));
}
