/*
 * Loads a DVD on a worker thread. run() opens the disc through the DVD information wrapper, picks
 * the parse mode, builds one disc item and passes each "VTS_n_0.IFO" title set to loadTitleSet.
 * Each title of at least one second is probed through its "udvd:" URI. Its probed streams are
 * narrowed to the ones the disc lists, labelled with the disc's languages, and split into chapters
 * when more than one part lasts a second or more. Titles reach the model one by one through
 * loadDVDItem. If none was delivered, or the model stopped the load, DVDLost hands the disc item
 * back. Cancel and stopLoading are atomic flags that are checked between titles.
 */
#include "loading/tcloaddvdthread.h"

#include "app/kxfilesystem.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "loading/qtcdvdinfowrapper.h"
#include "loading/tcloadfilesthread.h"
#include "loading/tcmediaprobe.h"
#include "model/tcdvdchapteritem.h"
#include "model/tcdvdchapteritemcontainer.h"
#include "model/tcdvditem.h"
#include "model/tcdvdtitleitem.h"
#include "model/tctracktables.h"
#include "model/tcvideomodel.h"
#include "platform/dvdinfo/dvdinfo.h"
#include "records/tcmediainfo.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTextStream>
#include <QTime>

#include <algorithm>
#include <cstring>

namespace {

// A title or part shorter than this is no row.
constexpr double kMinimumSeconds = 1.0;

// Zero-fills the field and copies at most N-1 bytes, so the result always ends in a NUL. If the
// text is cut, the cut moves back over UTF-8 continuation bytes. Example: N=4 and bytes "a b C3 A9
// x" give length 3. The byte at index 3 is A9, a continuation byte, so length drops to 2 and only
// "ab" is copied.
template <size_t N> void copyField(char (&field)[N], const QByteArray& text)
{
    std::memset(field, 0, N);
    // Never half a UTF-8 character at the cut.
    int length = int(std::min<size_t>(size_t(text.size()), N - 1));
    if (length == int(N - 1) && text.size() > length)
        while (length > 0 && (uchar(text.at(length)) & 0xC0) == 0x80)
            --length;
    std::memcpy(field, text.constData(), size_t(length));
}

// The probed streams that the disc names, in the disc's order, with the disc's languages, and
// the track table entries of the title.
struct MatchedStreams
{
    QList<TcAudioStreamInfo> audio;
    QList<TcSubtitleStreamInfo> subtitles;
    QList<TcAudioTrackEntry> audioEntries;
    QList<TcSubtitleTrackEntry> subtitleEntries;
};

// Walks the disc's audio and subpicture streams for title index n and takes the probed stream with
// the same id. The output follows the disc's order. A disc stream whose info can't be read, or
// that the probe lacks, is dropped, and so is a probed stream the disc doesn't list.
MatchedStreams matchStreams(QTCDVDInfoWrapper* dvd, int title, const TcMediaInfo& info)
{
    MatchedStreams out;
    for (int s = 0; s < dvd->audioStreamCount(title); ++s) {
        DvdAudioStreamInfo disc{};
        if (!dvd->audioStreamInfo(title, s, &disc))
            continue;
        for (int i = 0; i < info.audioCount; ++i) {
            if (info.audioStreams[i].id != disc.stream_id)
                continue;
            TcAudioStreamInfo stream = info.audioStreams[i];
            // The language text ends at the first NUL or after 64 bytes, whichever comes first.
            const QByteArray language(disc.language, int(strnlen(disc.language, 64)));
            copyField(stream.title, language);
            out.audio.append(stream);
            TcAudioTrackEntry entry;
            entry.streamId = disc.stream_id;
            copyField(entry.text32, TcLoadDVDThread::audioFormatName(disc.format).toUtf8());
            copyField(entry.text64, language);
            out.audioEntries.append(entry);
            // Only the first probed stream with a matching id is taken.
            break;
        }
    }
    for (int s = 0; s < dvd->subpictureStreamCount(title); ++s) {
        DvdSubpictureStreamInfo disc{};
        if (!dvd->subpictureStreamInfo(title, s, &disc))
            continue;
        for (int i = 0; i < info.subtitleCount; ++i) {
            if (info.subtitleStreams[i].id != disc.stream_id)
                continue;
            TcSubtitleStreamInfo stream = info.subtitleStreams[i];
            const QByteArray language(disc.language, int(strnlen(disc.language, 64)));
            copyField(stream.title, language);
            out.subtitles.append(stream);
            TcSubtitleTrackEntry entry;
            entry.streamId = disc.stream_id;
            copyField(entry.text64, language);
            out.subtitleEntries.append(entry);
            break;
        }
    }
    return out;
}

// Replaces the probed stream lists, so any stream the disc doesn't list is removed from the info.
void applyStreams(TcMediaInfo& info, const MatchedStreams& streams)
{
    info.setAudioStreams(streams.audio);
    info.setSubtitleStreams(streams.subtitles);
}

// hasThumbnail is reset first, so it stays false when the probe fails. Without a thumbnail the
// image is cleared and only the media info is read; with one, a 160x120 image is requested.
bool probe(const QString& uri, TcMediaInfo* info, bool withThumbnail, QImage* image,
           bool* hasThumbnail, const std::atomic<bool>* interrupt)
{
    *hasThumbnail = false;
    if (withThumbnail)
        return getMediaFileInfoAndThumbnail(uri, info, 160, 120, image, hasThumbnail, interrupt);
    *image = QImage();
    return getMediaFileInfo(uri, info, interrupt);
}

} // namespace

TcLoadDVDThread::TcLoadDVDThread(QObject* parent) : QThread(parent)
{
    m_diagnosticsDir = kxSrcMgr::diagnosticsDir();
    // Diagnostics run only when the folder is named and exists.
    m_diagnostics = !m_diagnosticsDir.isEmpty() && QDir(m_diagnosticsDir).exists();
}

// Appends the elapsed load time after the title list that writeDiagnostics wrote. The time wraps
// at 24 hours: 90,061,000 ms prints as "01:01:01.000".
TcLoadDVDThread::~TcLoadDVDThread()
{
    if (m_timer) {
        QFile file(m_diagnosticsDir + QStringLiteral("/Log.txt"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            QTextStream out(&file);
            out << QStringLiteral("Time used: %1")
                       .arg(QTime::fromMSecsSinceStartOfDay(int(m_timer->elapsed() % 86400000))
                                .toString(QStringLiteral("hh:mm:ss.zzz")))
                << '\n';
        }
    }
}

void TcLoadDVDThread::setLoadRequest(const QString& dvdPath, int loadingMode,
                                     const QStringList& ifoPaths, QTCDVDInfoWrapper* dvdInfo,
                                     TcVideoModel* model, const QModelIndex& profileIndex)
{
    m_dvdPath = dvdPath;
    m_loadingMode = loadingMode;
    m_ifoPaths = ifoPaths;
    m_dvdInfo = dvdInfo;
    m_model = model;
    m_profileIndex = profileIndex;
}

// On success, "Succeed." replaces any earlier text. A failure that left no text gets the generic
// message.
QString TcLoadDVDThread::resultText()
{
    if (m_succeeded)
        m_resultText = tr("Succeed.");
    if (m_resultText.isEmpty())
        m_resultText = tr("Fail to load DVD.");
    return m_resultText;
}

// Codes 0 to 5 have names; any other code gives "N/A".
QString TcLoadDVDThread::audioFormatName(int format)
{
    switch (format) {
    case 0:
        return QStringLiteral("NONE");
    case 1:
        return QStringLiteral("AC3");
    case 2:
        return QStringLiteral("MPEG1");
    case 3:
        return QStringLiteral("MPEG2");
    case 4:
        return QStringLiteral("LPCM");
    case 5:
        return QStringLiteral("DTS");
    default:
        return QStringLiteral("N/A");
    }
}

// Also forwarded to the wrapper, so parsing inside the library can stop and not just the loops
// here.
void TcLoadDVDThread::userCanceled()
{
    m_canceled = true;
    if (m_dvdInfo)
        m_dvdInfo->setUserCanceled(true);
}

void TcLoadDVDThread::dvdParserMenu(int nCur, int nTotal)
{
    emit dvdParserInfo(
        tr("Analyzing DVD ...\n\nAnalyzing DVD menu entry...   ( Current: %1 / Total: %2 )")
            .arg(nCur)
            .arg(nTotal));
}

void TcLoadDVDThread::run()
{
    if (m_diagnostics) {
        m_timer = std::make_unique<QElapsedTimer>();
        m_timer->start();
    }
    kxProductInfo* product = kxProductInfo::instance();
    // Thumbnails are made only when the product parameter is exactly 1.
    m_showTitleThumbnail =
        product->extendParam(QStringLiteral("isShowTitleThumbnail")).toInt() == 1;
    m_showChapterThumbnail =
        product->extendParam(QStringLiteral("isShowChapterThumbnail")).toInt() == 1;

    m_succeeded = true;
    m_resultText.clear();
    if (!m_dvdInfo || !m_model)
        return;
    // UniqueConnection keeps a second run from connecting the menu progress twice.
    connect(m_dvdInfo, &QTCDVDInfoWrapper::displayDVDMenu, this, &TcLoadDVDThread::dvdParserMenu,
            Qt::UniqueConnection);
    if (canceled())
        return;
    emit dvdParserInfo(tr("Loading DVD..."));
    if (!m_dvdInfo->loadDVD(m_dvdPath)) {
        // A load that fails after a cancel is not reported as a failure, so its text stays empty.
        if (!canceled()) {
            m_succeeded = false;
            m_resultText = tr("Failed to load DVD.");
        }
        return;
    }
    kxSettings* settings = kxSettings::instance();
    // A non-zero "useRegisterLoadingMode" overrides the requested mode. If
    // "RegisterDVDLoadingMode" is unset, the mode becomes 1 whatever was requested.
    const int mode = settings->value(QStringLiteral("DVD/useRegisterLoadingMode"), 0).toInt() != 0
                         ? settings->value(QStringLiteral("DVD/RegisterDVDLoadingMode"), 1).toInt()
                         : m_loadingMode;
    m_dvdInfo->setParseMode(mode);
    if (canceled())
        return;

    auto* dvd = new TcDVDItem(m_model, nullptr);
    // "/media/dvd/" becomes "/media/dvd", and without a UDF label the name is "dvd". "D:/" becomes
    // "D:", which has no "/", so the name is "D:".
    QString bare = m_dvdPath;
    if (bare.endsWith(QLatin1Char('/')))
        bare.chop(1);
    dvd->setPath(QDir::toNativeSeparators(bare));
    QString discName = udfVolumeLabel(m_dvdPath);
    if (discName.isEmpty())
        discName = bare.mid(bare.lastIndexOf(QLatin1Char('/')) + 1);
    dvd->setName(discName);
    // Moved before any delivery, so the disc item already lives in the model's thread when
    // loadDVDItem reaches the model.
    dvd->moveToThread(m_model->thread());

    // Matches only title-set IFOs, ignoring case: "vts_03_0.ifo" gives set 3. "VIDEO_TS.IFO" gives
    // 0 and is skipped.
    static const QRegularExpression titleSetIfo(QStringLiteral("^VTS_(\\d+)_0\\.IFO$"),
                                                QRegularExpression::CaseInsensitiveOption);
    bool delivered = false;
    bool stop = false;
    for (int i = 0; i < m_ifoPaths.size() && m_keepLoading && !canceled() && !stop; ++i) {
        QString path = m_ifoPaths.at(i);
        // Backslashes become "/" so the file name can be taken after the last "/".
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        const QRegularExpressionMatch match = titleSetIfo.match(name);
        const int titleSet = match.hasMatch() ? match.captured(1).toInt() : 0;
        if (titleSet <= 0 || !m_dvdInfo->loadIfo(titleSet))
            continue;
        loadTitleSet(dvd, discName, titleSet, i, m_ifoPaths.size(), name, &delivered, &stop);
    }

    if (m_diagnostics)
        writeDiagnostics();

    // The load counts as done only when at least one title was delivered and the model still
    // accepts titles.
    if (delivered && m_keepLoading) {
        m_loadedItems = true;
        return;
    }
    // Reached on cancel too, so the disc item is always handed back when the load doesn't finish.
    emit DVDLost(dvd);
    if (!canceled()) {
        m_succeeded = false;
        m_resultText = tr("No valid title found.");
        // A missing VIDEO_TS folder, or a stop from the model, changes the message to the drive
        // message.
        if (!hasVideoTsFolder(m_dvdPath) || !m_keepLoading)
            m_resultText = tr("Can not read DVD Drive correctly, load DVD Failed.\nPlease check "
                              "your DVD Drive and make sure your computer can identify it, then "
                              "load again.");
    }
}

// Walks the titles of the IFO the wrapper has just loaded. Wrapper calls use the title index n,
// while URIs and texts use titleId(n).
void TcLoadDVDThread::loadTitleSet(TcDVDItem* dvd, const QString& discName, int titleSet,
                                   int ifoIndex, int ifoCount, const QString& ifoName,
                                   bool* delivered, bool* stop)
{
    Q_UNUSED(titleSet);
    const int count = m_dvdInfo->titleCount();
    for (int n = 0; n < count && !canceled(); ++n) {
        TcMediaInfo info;
        const int id = m_dvdInfo->titleId(n);
        // "Finished" shows n, the number of titles handled before this one in the set.
        emit dvdParserInfo(tr("Loading %1    ( Finished: %2 / Total: %3 )\n\nLoading title %4    "
                              "( Finished: %5 / Total: %6 )")
                               .arg(ifoName, QString::number(ifoIndex), QString::number(ifoCount),
                                    QString::number(id), QString::number(n),
                                    QString::number(count)));
        const double seconds = m_dvdInfo->titleTime(n);
        if (m_diagnostics) {
            const int whole = int(seconds);
            // The log key is whole seconds. Example: 3725.6 s gives 3725 and "Title 4 ,
            // 01:02:05.000."
            m_logEntries.append(
                qMakePair(whole, QStringLiteral("Title %1 , %2.")
                                     .arg(id)
                                     .arg(QTime::fromMSecsSinceStartOfDay((whole % 86400) * 1000)
                                              .toString(QStringLiteral("hh:mm:ss.zzz")))));
        }
        if (seconds < kMinimumSeconds)
            continue;

        // One pass over each form: a DVD folder named with "%1" stays as it is.
        const QString uri = QStringLiteral("udvd:%1/%2").arg(m_dvdPath, QString::number(id));
        QImage image;
        bool hasThumbnail = false;
        // A failed probe skips the title. The cancel flag is passed to the probe.
        if (!probe(uri, &info, m_showTitleThumbnail, &image, &hasThumbnail, &m_canceled))
            continue;
        DvdVideoInfo video{};
        DvdAudioStreamInfo firstAudio{};
        // A title is kept if the disc gives video info and the probe found video, or the disc
        // lists a first audio stream and the probe found audio.
        if (!((m_dvdInfo->videoInfo(&video) && info.videoCount > 0) ||
              (m_dvdInfo->audioStreamInfo(n, 0, &firstAudio) && info.audioCount > 0)))
            continue;
        // The disc's title time replaces the probed duration.
        info.duration = seconds;
        if (canceled())
            break;
        const MatchedStreams streams = matchStreams(m_dvdInfo, n, info);
        applyStreams(info, streams);

        auto* title = new TcDVDTitleItem(m_model, nullptr);
        title->setParentItem(dvd);
        title->setSource(discName, uri, m_profileIndex, &info, image, hasThumbnail);

        // Chapters are built only when more than one part lasts at least a second. Parts of 0.5,
        // 300 and 0.2 s give one usable part, so the title has no chapters.
        const int parts = m_dvdInfo->partCount(n);
        int usable = 0;
        for (int j = 0; j < parts; ++j)
            usable += m_dvdInfo->partTime(n, j) >= kMinimumSeconds ? 1 : 0;
        if (usable > 1) {
            TcDVDChapterItemContainer* chapters = title->chapterContainer();
            chapters->setParent(title);
            for (int j = 0; j < parts && !canceled(); ++j) {
                const double partSeconds = m_dvdInfo->partTime(n, j);
                if (partSeconds < kMinimumSeconds)
                    continue;
                // Part numbers in the URI start at 1: title 2, part index 0 gives
                // "udvd:<path>/2:1".
                const QString chapterUri =
                    QStringLiteral("udvd:%1/%2:%3")
                        .arg(m_dvdPath, QString::number(id), QString::number(j + 1));
                // Each chapter is probed on its own: its streams may come in another order
                // than the title's, and the converter and the preview open the chapter itself.
                TcMediaInfo chapterInfo;
                QImage chapterImage = image;
                bool chapterThumbnail = false;
                if (!probe(chapterUri, &chapterInfo, m_showChapterThumbnail, &chapterImage,
                           &chapterThumbnail, &m_canceled))
                    continue;
                // A probe without a thumbnail clears the image, so the title's image is put back.
                if (!m_showChapterThumbnail)
                    chapterImage = image;
                chapterInfo.duration = partSeconds;
                applyStreams(chapterInfo, matchStreams(m_dvdInfo, n, chapterInfo));
                // The chapter sits in the title's chapter container, while its parent item is the
                // disc.
                auto* chapter = new TcDVDChapterItem(m_model, chapters);
                chapter->setParentItem(dvd);
                chapter->setSource(discName, chapterUri, m_profileIndex, &chapterInfo, chapterImage,
                                   chapterThumbnail);
                chapters->appendChild(chapter);
            }
        }

        if (TcAudioTrackTable* table = title->audioTrackTable())
            for (const TcAudioTrackEntry& entry : streams.audioEntries)
                table->insert(entry.streamId, entry);
        if (TcSubtitleTrackTable* table = title->subtitleTrackTable())
            for (const TcSubtitleTrackEntry& entry : streams.subtitleEntries)
                table->insert(entry.streamId, entry);

        // first is true only until this run's first delivery.
        const bool first = !*delivered;
        if (!m_keepLoading) {
            delete title;
            *stop = true;
            return;
        }
        // Moved before the emit because the model handles the item in its own thread.
        TcLoadFilesThread::moveItemToThread(title, m_model->thread());
        *delivered = true;
        emit loadDVDItem(dvd, title, m_dvdPath, first);
        // The model may call stopLoading while it handles the item. The flag is checked again so
        // the next title is not built for nothing.
        if (!m_keepLoading) {
            *stop = true;
            return;
        }
    }
}

// Overwrites Log.txt with the titles sorted longest first. The stable sort keeps equal durations
// in load order.
void TcLoadDVDThread::writeDiagnostics()
{
    QFile file(m_diagnosticsDir + QStringLiteral("/Log.txt"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    QList<QPair<int, QString>> entries = m_logEntries;
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QTextStream out(&file);
    out << QStringLiteral("Find %1 titles.").arg(entries.size()) << '\n';
    for (const auto& entry : entries)
        out << entry.second << '\n';
}
