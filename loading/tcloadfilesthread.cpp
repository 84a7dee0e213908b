#include "loading/tcloadfilesthread.h"

#include "app/kxproductinfo.h"
#include "loading/qtccueinfowrapper.h"
#include "loading/tcfileinputfilter.h"
#include "loading/tcfolderwalk.h"
#include "loading/tcmediaprobe.h"
#include "loading/tcprobeahead.h"
#include "model/tccueitem.h"
#include "model/tccuemediaitem.h"
#include "model/tcmediainputitem.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcmediaoutputitemcontainer.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "records/tceditsettings.h"
#include "records/tcinputfile.h"
#include "records/tcmediainfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <memory>

namespace {

int productSwitch(const char* name)
{
    return kxProductInfo::instance()->extendParam(QString::fromLatin1(name)).toInt(nullptr, 10);
}

// The codec value of one choice-list entry: the text before its "$".
QString choiceValue(const QString& entry)
{
    const int dollar = entry.indexOf(QLatin1Char('$'));
    return dollar >= 0 ? entry.left(dollar) : entry;
}

QStringList choiceEntries(const QString& list)
{
    return list.isEmpty() ? QStringList{QStringLiteral("$dummy")} : list.split(QLatin1Char(','));
}

} // namespace

TcLoadFilesThread::TcLoadFilesThread(QObject* parent) : QThread(parent)
{
    qRegisterMetaType<TcVideoItem*>();
    qRegisterMetaType<TcCUEItem*>();
    qRegisterMetaType<TcCUEMediaItem*>();
    // The product configuration is read from the worker; it must exist before the worker runs.
    kxProductInfo::instance();
}

TcLoadFilesThread::~TcLoadFilesThread() = default;

void TcLoadFilesThread::setLoadRequest(const QStringList& paths, bool audioRequired,
                                       const QSize& thumbnailSize, TcFileInputFilter* inputFilter,
                                       TcVideoModel* model,
                                       const QList<QModelIndex>& profileIndexes,
                                       bool everyCodecCombination)
{
    m_paths = paths;
    m_audioRequired = audioRequired;
    m_thumbnailSize = thumbnailSize;
    m_inputFilter = inputFilter;
    m_model = model;
    m_profileIndexes = profileIndexes;
    m_everyCodecCombination = everyCodecCombination;
}

void TcLoadFilesThread::cancel()
{
    m_cancelled.store(true);
}

void TcLoadFilesThread::moveItemToThread(TcVideoModelItem* item, QThread* thread)
{
    if (!item || !thread)
        return;
    item->moveToThread(thread);
    // A media row's source and outputs are objects of their own beside it.
    if (auto* media = qobject_cast<TcMediaItem*>(item)) {
        if (TcMediaInputItem* input = media->inputItem())
            input->moveToThread(thread);
        if (TcMediaOutputItemContainer* outputs = media->outputsItem()) {
            outputs->moveToThread(thread);
            for (int i = 0; i < outputs->childCount(); ++i)
                moveItemToThread(outputs->child(i), thread);
        }
    }
    for (int i = 0; i < item->childCount(); ++i)
        moveItemToThread(item->child(i), thread);
}

void TcLoadFilesThread::run()
{
    // Handing a row over waits for the list to place it; the next files are probed meanwhile.
    const int threads = TcProbeAhead::threadsForLoader();
    std::unique_ptr<TcProbeAhead> ahead;
    if (threads > 0)
        ahead = std::make_unique<TcProbeAhead>(m_thumbnailSize, &m_cancelled, threads);
    m_probeAhead = ahead.get();
    m_probeAheadWindow = 2 * threads;
    m_walk = TcFolderWalk();
    loadPaths(QStringList(m_paths));
    m_probeAhead = nullptr;
}

void TcLoadFilesThread::loadPaths(const QStringList& paths)
{
    QFileInfoList entries;
    entries.reserve(paths.size());
    for (const QString& path : paths)
        entries.append(QFileInfo(path));
    for (int i = 0; i < entries.size(); ++i) {
        const QFileInfo& info = entries.at(i);
        const QString& path = paths.at(i);
        if (info.isDir()) {
            loadFolder(path);
        } else if (info.isFile() || isAppleSource(path)) {
            loadFileProbingAhead(entries, i, path);
        }
        if (m_cancelled.load())
            return;
    }
}

bool TcLoadFilesThread::isProbedByLoadFile(const QFileInfo& entry) const
{
    const QString path = entry.filePath();
    return entry.isFile() && !isAppleSource(path) && !isCueFile(path) &&
           (!m_inputFilter || m_inputFilter->isSupported(suffixOf(path))) &&
           TcMediaInputItem::isUsableSource(path, nullptr);
}

void TcLoadFilesThread::loadFileProbingAhead(const QFileInfoList& entries, int index,
                                             const QString& path)
{
    probeAhead(entries, index);
    loadFile(path);
    // A probe the file's load did not take (it refused the file first) is let go.
    if (m_probeAhead)
        m_probeAhead->discard(entries.at(index).filePath());
}

void TcLoadFilesThread::probeAhead(const QFileInfoList& entries, int current)
{
    if (!m_probeAhead)
        return;
    int kept = 0;
    for (int i = current; i < entries.size() && kept < m_probeAheadWindow; ++i) {
        const QFileInfo& entry = entries.at(i);
        if (!isProbedByLoadFile(entry))
            continue;
        m_probeAhead->schedule(entry.filePath());
        ++kept;
    }
}

bool TcLoadFilesThread::loadFolder(const QString& folder)
{
    if (!QDir(folder).exists())
        return false;
    // A link back to a folder being walked would never end: it is passed over.
    if (!m_walk.enter(folder))
        return true;
    bool result = true;
    const QFileInfoList entries = TcFolderWalk::entries(folder);
    for (int i = 0; i < entries.size(); ++i) {
        const QFileInfo& entry = entries.at(i);
        if (entry.isDir()) {
            if (!loadFolder(entry.filePath())) {
                result = false;
                break;
            }
        } else {
            loadFileProbingAhead(entries, i, entry.filePath());
        }
        if (m_cancelled.load()) {
            result = false;
            break;
        }
    }
    m_walk.leave();
    return result;
}

void TcLoadFilesThread::loadFile(const QString& path)
{
    emit startLoadSingleFile(path);
    const auto fail = [&](const QString& message) {
        emit loadFileResult(path, false, message, nullptr);
    };
    if (m_inputFilter && !m_inputFilter->isSupported(suffixOf(path))) {
        fail(tr("Unsupported file formats."));
        return;
    }
    if (isCueFile(path)) {
        if (!isCueSupported()) {
            fail(tr("Unsupported file formats."));
            return;
        }
        for (const QModelIndex& profileIndex : std::as_const(m_profileIndexes)) {
            QString error;
            TcCUEItem* sheetRow = nullptr;
            if (!loadCueSheet(path, error, m_audioRequired, profileIndex, sheetRow))
                fail(error);
        }
        return;
    }
    // The converter reads one argument per line: a path it cannot carry is refused before any
    // work is done on it.
    QString reason;
    if (!TcMediaInputItem::isUsableSource(path, &reason)) {
        fail(reason);
        return;
    }

    QString error;
    TcMediaInfo info;
    QImage thumbnail;
    bool hasThumbnail = false;
    bool ok = probeFile(path, error, m_audioRequired, info, thumbnail, hasThumbnail);
    if (ok && isVideoStreamRequired() && info.videoCount == 0) {
        error = tr("Unsupported file formats.");
        ok = false;
    }
    if (info.flags & 1u) {
        fail(tr("DRM protected."));
        return;
    }
    if (!ok) {
        fail(error);
        return;
    }
    const QList<TcInputFile*> companions = companionInputs(path, info, error);
    emitRows(path, info, thumbnail, hasThumbnail, companions);
    qDeleteAll(companions);
}

bool TcLoadFilesThread::probeFile(const QString& source, QString& error, bool audioRequired,
                                  TcMediaInfo& info, QImage& thumbnail, bool& hasThumbnail)
{
    if (!QFileInfo(source).isFile() && !isAppleSource(source)) {
        error = tr("File doesn't exist.");
        return false;
    }
    bool probed = false;
    TcProbeAhead::Result ahead;
    if (m_probeAhead && m_probeAhead->take(source, &ahead)) {
        probed = ahead.ok;
        info = std::move(ahead.info);
        thumbnail = std::move(ahead.thumbnail);
        hasThumbnail = ahead.hasThumbnail;
    } else {
        probed = getMediaFileInfoAndThumbnail(source, &info, m_thumbnailSize.width(),
                                              m_thumbnailSize.height(), &thumbnail, &hasThumbnail,
                                              &m_cancelled);
    }
    if (!probed) {
        error = tr("Failed to load file.");
        return false;
    }
    if (info.videoCount == 0 && info.audioCount == 0) {
        error = tr("No video and audio found.");
        return false;
    }
    if (audioRequired && info.audioCount == 0) {
        error = tr("No audio found.");
        return false;
    }
    if (info.videoCount > 0 &&
        (info.videoStreams[0].width < 16 || info.videoStreams[0].height < 16)) {
        error = tr("Video width or height is less than 16.");
        return false;
    }
    return true;
}

QList<TcInputFile*> TcLoadFilesThread::companionInputs(const QString& path, const TcMediaInfo& info,
                                                       QString& error)
{
    QList<TcInputFile*> inputs;
    if (!isMxfFile(path) || info.videoCount < 1)
        return inputs;
    const QFileInfo file(path);
    const QString name = file.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString base = dot >= 0 ? name.left(dot) : name;
    QString folder = file.path();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString lastPart = folder.mid(folder.lastIndexOf(QLatin1Char('/')));
    if (!lastPart.contains(QLatin1String("VIDEO")))
        return inputs;
    const QDir audioDir(folder + QStringLiteral("/../AUDIO"));
    if (!audioDir.exists())
        return inputs;
    const QFileInfoList entries = audioDir.entryInfoList(QDir::AllEntries, QDir::Type);
    for (const QFileInfo& entry : entries) {
        const QString entryName = entry.fileName();
        if (entryName == QLatin1String(".") || entryName == QLatin1String("..") ||
            !entryName.contains(base))
            continue;
        TcMediaInfo companion;
        QImage scratch;
        bool scratchFlag = false;
        if (!probeFile(entry.absoluteFilePath(), error, m_audioRequired, companion, scratch,
                       scratchFlag))
            continue;
        // The converter reads file inputs as "ufile:" URIs, like a row's own source.
        std::unique_ptr<TcInputFile> input(TcInputFile::create(TcInputFile::ExtraInput));
        if (!input->setUri(TcMediaInputItem::engineUri(entry.absoluteFilePath())))
            continue;
        input->info = companion;
        inputs.append(input.release());
    }
    return inputs;
}

TcVideoItem* TcLoadFilesThread::buildRow(const QString& path, const QModelIndex& profileIndex,
                                         const TcMediaInfo& info, const QImage& thumbnail,
                                         bool hasThumbnail, const QList<TcInputFile*>& companions,
                                         TcProfileItem* codecs, QString& reason)
{
    auto row = std::make_unique<TcVideoItem>(m_model);
    row->setProfileInName(m_model && m_model->nameItemsWithProfile());
    if (!row->setSource(path, profileIndex, &info, thumbnail, hasThumbnail, &reason))
        return nullptr;
    if (codecs) {
        // This row's own copy of the profile carries the codec combination; its name shows it.
        QString base = row->outputBaseName(path, QModelIndex());
        if (row->profileInName()) {
            base = QStringLiteral("%1-%2(%3-%4)")
                       .arg(base, codecs->displayName(), codecs->video_codec_name,
                            codecs->audio_codec_name);
        }
        if (TcMediaOutputItem* output = row->firstOutput())
            output->setBaseName(base);
        row->setProfile(profileIndex, codecs, true, true, &reason);
    }
    if (TcEditSettings* settings = row->editSettings()) {
        for (const TcInputFile* companion : companions)
            settings->addInput(new TcInputFile(*companion), false);
    }
    moveItemToThread(row.get(),
                     m_model ? m_model->thread() : QCoreApplication::instance()->thread());
    return row.release();
}

bool TcLoadFilesThread::emitRows(const QString& path, const TcMediaInfo& info,
                                 const QImage& thumbnail, bool hasThumbnail,
                                 const QList<TcInputFile*>& companions)
{
    const TcProfileModel* profiles = m_model ? m_model->profileModel() : nullptr;
    for (const QModelIndex& profileIndex : std::as_const(m_profileIndexes)) {
        QList<std::shared_ptr<TcProfileItem>> combinations;
        const TcProfileItem* profile = m_everyCodecCombination && profiles
                                           ? profiles->profileFromIndex(profileIndex)
                                           : nullptr;
        if (profile) {
            for (const QString& video : choiceEntries(profile->video_codecs)) {
                for (const QString& audio : choiceEntries(profile->audio_codecs)) {
                    auto copy = std::make_shared<TcProfileItem>(profile);
                    copy->video_codec_name = choiceValue(video);
                    copy->audio_codec_name = choiceValue(audio);
                    combinations.append(copy);
                }
            }
        } else {
            combinations.append(nullptr);
        }
        for (const std::shared_ptr<TcProfileItem>& codecs : std::as_const(combinations)) {
            QString reason;
            TcVideoItem* row = buildRow(path, profileIndex, info, thumbnail, hasThumbnail,
                                        companions, codecs.get(), reason);
            if (!row) {
                emit loadFileResult(path, false, reason, nullptr);
                return false;
            }
            emit loadFileResult(path, true, QString(), row);
        }
    }
    return true;
}

bool TcLoadFilesThread::loadCueSheet(const QString& sheetPath, QString& error, bool audioRequired,
                                     const QModelIndex& profileIndex, TcCUEItem*& sheetRow)
{
    QThread* target = m_model ? m_model->thread() : QCoreApplication::instance()->thread();
    const QTCCUEInfoWrapper cue(sheetPath);
    auto sheet = std::make_unique<TcCUEItem>(m_model);
    sheet->setName(QFileInfo(sheetPath).fileName());
    sheetRow = sheet.get();
    // The model holds the sheet row from its first track on; until then the pass owns it.
    TcCUEItem* const sheetItem = sheet.get();

    TcMediaInfo info;
    QImage thumbnail;
    bool hasThumbnail = false;
    QString lastFile;
    double fileDuration = 0;
    bool firstSent = false;
    const int count = cue.trackCount();
    for (int i = 0; i < count; ++i) {
        const QString named = cue.trackFileName(i);
        const QString file = QTCCUEInfoWrapper::locateAudioFile(sheetPath, named);
        if (file.isEmpty())
            continue;
        if (file != lastFile) {
            // Each file is probed into its own record: a file that fails must leave the kept
            // file's streams, duration and picture as they were for its next track.
            TcMediaInfo probed;
            QImage probedThumbnail;
            bool probedHasThumbnail = false;
            if (!probeFile(file, error, audioRequired, probed, probedThumbnail,
                           probedHasThumbnail) ||
                (probed.flags & 1u))
                continue;
            info = probed;
            thumbnail = probedThumbnail;
            hasThumbnail = probedHasThumbnail;
            lastFile = file;
            fileDuration = info.duration;
        }
        const int start = cue.trackStartSeconds(i);
        // The sheet gives no length for the last track of a file: it runs to the file's end.
        const bool lastOfFile = i == count - 1 || cue.trackFileName(i + 1) != named;
        double duration = lastOfFile ? fileDuration - start : cue.trackLengthSeconds(i);
        if (duration < 0)
            duration = 0;
        info.duration = duration;

        auto track = std::make_unique<TcCUEMediaItem>(m_model);
        QString reason;
        if (!track->setSource(cue.trackCdText(i, 0), file, profileIndex, &info, thumbnail,
                              hasThumbnail, &reason)) {
            error = reason;
            continue;
        }
        if (TcEditSettings* settings = track->editSettings()) {
            if (TcInputFile* input = settings->firstInput())
                input->startOffset = start;
        }
        if (!firstSent)
            moveItemToThread(sheet.release(), target);
        moveItemToThread(track.get(), target);
        emit loadedCUEMediaFile(sheetItem, track.release(), sheetPath, !firstSent);
        firstSent = true;
    }
    if (!firstSent) {
        sheetRow = nullptr;
        // A sheet libcue refuses says so; its messages are in the log.
        error = cue.isRefused() ? tr("The CUE sheet cannot be parsed.") : tr("No cue item added.");
        return false;
    }
    return true;
}

bool TcLoadFilesThread::isCueFile(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("cue"), Qt::CaseInsensitive) == 0;
}

bool TcLoadFilesThread::isCueSupported()
{
    return productSwitch("isCUEFileUnsupported") != 1;
}

bool TcLoadFilesThread::isVideoStreamRequired()
{
    return productSwitch("isMustHaveVideoStream") == 1;
}

bool TcLoadFilesThread::isMxfFile(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("mxf"), Qt::CaseInsensitive) == 0;
}

bool TcLoadFilesThread::isAppleSource(const QString& path)
{
    return path.startsWith(QLatin1String("apple:"), Qt::CaseInsensitive);
}

QString TcLoadFilesThread::suffixOf(const QString& path)
{
    if (isAppleSource(path)) {
        const int dot = path.lastIndexOf(QLatin1Char('.'));
        return dot >= 0 ? path.mid(dot + 1) : path;
    }
    return QFileInfo(path).suffix();
}
