/*
 * Loads DVD and Blu-ray discs and added files into the list model. Disc loading asks before it
 * replaces a loaded disc. It then hands the work to loader functions kept in one function-local
 * static, and reports a failure through the interaction object. DVD structure readers can outlive
 * the model's use of them, so they are parked in a retired list until their loader thread has
 * finished. Adding files is recorded by appendFiles and run later by appendFilesImpl, which counts
 * entries under a modal progress dialog and starts a TcLoadFilesThread whose per-row signals block
 * until this thread has placed each row. The load ends through onLoadFileThreadFinished, or
 * through stopFileLoading, which tears the thread down at once.
 */
#include "model/tcvideomodel.h"

#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "loading/tcaddfileprocessingdlg.h"
#include "loading/tcaddfileresultdlg.h"
#include "loading/tcfolderwalk.h"
#include "loading/tcloadfilesthread.h"
#include "model/tcbditem.h"
#include "model/tccolumnkey.h"
#include "model/tccueitem.h"
#include "model/tccuemediaitem.h"
#include "model/tcdvdchapteritemcontainer.h"
#include "model/tcdvdstructurereader.h"
#include "model/tcdvdtitleitem.h"
#include "model/tcmediainputitem.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcmergeditem.h"
#include "model/tcmodelinteraction.h"
#include "model/tcpaintpacer.h"
#include "model/tctrimitem.h"
#include "model/tctrimmediaitem.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodelitemcontainer.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"
#include "widgets/specialskinwidget.h"

#include <QApplication>
#include <QThread>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSize>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

#include <sys/stat.h>

// --- loading discs ---------------------------------------------------------------------------

namespace {
// Built on first use and shared by every model. A member left empty makes loadDvd or loadBd report
// that the disc cannot be read.
TcVideoModel::DiscLoaders& discLoaders()
{
    static TcVideoModel::DiscLoaders loaders;
    return loaders;
}
} // namespace

// Replaces every loader at once, so an empty member in the new set removes a loader installed
// earlier.
void TcVideoModel::setDiscLoaders(const DiscLoaders& loaders)
{
    discLoaders() = loaders;
}

// Returns a copy; changing it has no effect until it is passed back to setDiscLoaders.
TcVideoModel::DiscLoaders TcVideoModel::installedDiscLoaders()
{
    return discLoaders();
}

// Returns true only when the installed DVD loader reports success. mode is read from the user only
// when askMode is set; otherwise it reaches the loader as passed.
bool TcVideoModel::loadDvd(const QStringList& ifoPaths, const QModelIndex& profile, QWidget* parent,
                           bool askMode, int mode)
{
    // Any answer other than Yes stops the load. With no DVD loaded, no question is asked.
    if (hasDvdSource() &&
        interaction()->question(
            parent, tr("Warning"),
            tr("To load another DVD, the loaded one will be removed. Are you sure to continue?"),
            TcModelInteraction::Yes | TcModelInteraction::No,
            TcModelInteraction::Yes) != TcModelInteraction::Yes) {
        return false;
    }
    if (ifoPaths.isEmpty()) {
        return false;
    }
    m_pDialogParent = parent;
    // The DVD folder holds the folder of the IFO files: both last parts of the path go.
    QString first = ifoPaths.first();
    // Backslashes become slashes so both path styles split alike. For example,
    // "D:\disc\VIDEO_TS\VTS_01_0.IFO" splits into D:, disc, VIDEO_TS and VTS_01_0.IFO; dropping
    // the last two parts leaves "D:/disc/".
    first.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QStringList parts = first.split(QLatin1Char('/'));
    // With fewer than three parts there is no folder above the IFO folder.
    if (parts.size() < 3) {
        return false;
    }
    parts.removeLast();
    parts.removeLast();
    const QString dvdFolder = parts.join(QLatin1Char('/')) + QLatin1Char('/');

    if (askMode) {
        bool showAgain = true;
        // The dialog writes the chosen mode and the show-again choice through the pointers. A
        // cancel returns before any row is removed.
        if (!interaction()->askDvdLoadingMode(parent, &mode, &showAgain)) {
            return false;
        }
        // Stored so that later loads can skip or preselect the mode dialog.
        kxSettings::instance()->setValue(QStringLiteral("DVD/ShowModeSel"), showAgain);
        kxSettings::instance()->setValue(QStringLiteral("DVD/DVDLoadingMode"), mode);
    }
    // The old DVD rows go before the loader runs, so they are gone even when the new load fails.
    removeDvdItems(nullptr);

    QString result;
    bool loaded = false;
    if (discLoaders().dvd) {
        // The loader fills result with a reason when it fails.
        loaded = discLoaders().dvd(this, dvdFolder, ifoPaths, profile, parent, mode, &result);
    } else {
        result = tr("DVD structures cannot be read by this program.");
    }
    if (!loaded) {
        // The failure text is shown here even when it is empty.
        interaction()->information(parent, tr("Load DVD Failed"), result);
    }
    return loaded;
}

// folder must end with a separator, because names are appended to it directly; "/media/disc/"
// gives "/media/disc/VIDEO_TS".
bool TcVideoModel::loadDvdFolder(const QString& folder, const QModelIndex& profile, QWidget* parent,
                                 bool askMode, int mode)
{
    // Discs mounted from ISO 9660 may show their names in lower case.
    QString videoTs = folder + QStringLiteral("VIDEO_TS");
    // A VIDEO_TS folder in any letter case replaces the upper-case default, and the first match
    // wins.
    for (const QString& entry : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (entry.compare(QLatin1String("VIDEO_TS"), Qt::CaseInsensitive) == 0) {
            videoTs = folder + entry;
            break;
        }
    }
    // Only readable IFO files are listed, sorted by name without regard to case. The first of them
    // is the path loadDvd uses to find the disc folder.
    const QStringList entries = QDir(videoTs).entryList(
        {QStringLiteral("*.IFO")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    // Without an IFO file there is no DVD structure, and false is returned without any message.
    if (entries.isEmpty()) {
        return false;
    }
    QStringList ifoPaths;
    for (const QString& entry : entries) {
        ifoPaths.append(videoTs + QLatin1Char('/') + entry);
    }
    return loadDvd(ifoPaths, profile, parent, askMode, mode);
}

// fresh marks a new load, which asks first and removes the loaded Blu-ray rows. A reload from
// switchBdLoadMode passes false and keeps them.
bool TcVideoModel::loadBd(const QString& folder, const QModelIndex& profile, QWidget* parent,
                          int mode, bool fresh)
{
    if (fresh && hasBdSource() &&
        interaction()->question(parent, tr("Warning"),
                                tr("To load another Blu-ray item, the loaded one will be "
                                   "removed. Are you sure to continue?"),
                                TcModelInteraction::Yes | TcModelInteraction::No,
                                TcModelInteraction::Yes) != TcModelInteraction::Yes) {
        return false;
    }
    m_pDialogParent = parent;
    // Kept together with m_pDialogParent so that switchBdLoadMode can reload later with the same
    // profile and parent.
    m_idxBDProfile = profile;
    if (fresh) {
        removeBdItems(nullptr);
    }
    QString result;
    bool loaded = false;
    if (discLoaders().bd) {
        loaded = discLoaders().bd(this, folder, profile, parent, mode, &result);
    } else {
        result = tr("Blu-ray structures cannot be read by this program.");
    }
    // An empty text: the loader has told the user itself.
    if (!loaded && !result.isEmpty()) {
        interaction()->information(parent, tr("Load Blu-ray"), result);
    }
    return loaded;
}

// Returns false when the mode is unchanged or nothing can be shown. Mode 1 shows the playlist
// item; any other mode shows the file item.
bool TcVideoModel::switchBdLoadMode(int mode)
{
    if (mode == m_nBDMode) {
        return false;
    }
    TcBDItem* shown = mode == 1 ? m_pBDPlaylistItem : m_pBDFileItem;
    TcBDItem* other = mode == 1 ? m_pBDFileItem : m_pBDPlaylistItem;
    // When the item for the new mode already exists, only the list changes. The other item leaves
    // the root and the shown one takes its row; if the other item was not in the list, row stays
    // -1.
    if (shown) {
        // The item of the other mode waits outside the list for the next switch.
        int row = -1;
        if (other && m_pRootItem->indexOfChild(other) >= 0) {
            row = m_pRootItem->indexOfChild(other);
            m_pRootItem->removeChildNotify(other);
        }
        m_nBDMode = mode;
        if (m_pRootItem->indexOfChild(shown) < 0) {
            m_pRootItem->insertChildAt(shown, row);
        }
        return true;
    }
    // With no item and no stored Blu-ray path there is nothing to load.
    if (m_strBDPath.isEmpty()) {
        return false;
    }
    // A reload with fresh false, so no question is asked and the loaded rows stay.
    return loadBd(m_strBDPath, m_idxBDProfile, m_pDialogParent, mode, false);
}

// Setting the same reader again only updates the loader thread. A different reader retires the old
// one first.
void TcVideoModel::setDvdReader(TcDvdStructureReader* reader, QThread* loader)
{
    if (reader != m_pDVDInfo) {
        releaseDvdReader();
    }
    m_pDVDInfo = reader;
    m_pDVDReaderLoader = loader;
}

void TcVideoModel::releaseDvdReader()
{
    // Both members are cleared first, so the model stops using the reader even while its deletion
    // waits.
    TcDvdStructureReader* reader = std::exchange(m_pDVDInfo, nullptr);
    QPointer<QThread> loader = std::exchange(m_pDVDReaderLoader, nullptr);
    if (!reader) {
        return;
    }
    // The loader may still read through the reader, or wait for this thread to take a title:
    // the reader goes once the loader has ended and been waited for.
    m_lstRetiredDvdReaders.append(qMakePair(loader, reader));
    // Deleting now could remove the reader from under a running loader, so release is deferred to
    // the thread's finished signal, queued to this object's thread. Otherwise release runs now; it
    // still keeps any entry whose loader has not finished.
    if (loader && loader->isRunning() && loader != QThread::currentThread()) {
        connect(
            loader.data(), &QThread::finished, this, [this]() { releaseRetiredDvdReaders(false); },
            Qt::QueuedConnection);
        return;
    }
    releaseRetiredDvdReaders(false);
}

void TcVideoModel::releaseRetiredDvdReaders(bool all)
{
    // The index advances only when an entry is kept, because takeAt shifts the later entries down.
    for (int i = 0; i < m_lstRetiredDvdReaders.size();) {
        const QPointer<QThread> loader = m_lstRetiredDvdReaders.at(i).first;
        // With all false, an entry waits while its thread exists and has not finished. A deleted
        // thread (the QPointer reads null) or a finished one lets the reader go.
        if (!all && loader && !loader->isFinished()) {
            ++i;
            continue;
        }
        TcDvdStructureReader* reader = m_lstRetiredDvdReaders.takeAt(i).second;
        // wait returns at once for a finished thread; with all set, it blocks until a running
        // loader ends. The current thread is never waited on, since that wait would not return.
        if (loader && loader != QThread::currentThread()) {
            loader->wait();
        }
        reader->unloadDVD();
        delete reader;
    }
}

// Frees model state the root item does not own: the merged output item, a Blu-ray item that is
// outside the list, and every DVD reader, waiting for loader threads where needed. A Blu-ray item
// still in the list is left to the root; only the pointer is cleared.
void TcVideoModel::releaseListState()
{
    delete std::exchange(m_pMergedOutputItem, nullptr);
    for (TcBDItem** stored : {&m_pBDPlaylistItem, &m_pBDFileItem}) {
        if (*stored && m_pRootItem->indexOfChild(*stored) < 0) {
            delete *stored;
        }
        *stored = nullptr;
    }
    releaseDvdReader();
    releaseRetiredDvdReaders(true);
}

// --- Adding files: the add-files request and its loader thread --------------------------------

namespace {
// Every row the loader hands over changes the list; painting the rows in sight once per row
// would cost more than placing it. About 30 paints a second keep the list moving on screen.
constexpr int kLoadPaintIntervalMs = 33;
} // namespace

// Only records the request and returns true at once; appendFilesImpl starts the work from the
// event loop. A second call before the timer fires overwrites the pending request.
bool TcVideoModel::appendFiles(const QStringList& paths, const QList<QModelIndex>& profileIndexes,
                               bool nameWithProfile, bool expandProfiles, QWidget* dialogParent,
                               bool addFileTitle)
{
    m_lstPendingPaths = paths;
    m_lstPendingProfiles = profileIndexes;
    m_bNameWithProfile = nameWithProfile;
    m_bExpandProfiles = expandProfiles;
    m_bAddFileTitle = addFileTitle;
    m_pDialogParent = dialogParent;
    QTimer::singleShot(1, this, &TcVideoModel::appendFilesImpl);
    return true;
}

bool TcVideoModel::appendFilesAt(const QStringList& paths, const QModelIndex& profileIndex,
                                 QWidget* dialogParent)
{
    // One profile, no profile naming, no expansion and the default dialog title.
    return appendFiles(paths, QList<QModelIndex>{profileIndex}, false, false, dialogParent, false);
}

bool TcVideoModel::appendFolder(const QString& folder, const QModelIndex& profileIndex,
                                QWidget* dialogParent)
{
    // A folder takes the same path as files; appendFilesImpl tells the two apart with
    // QFileInfo::isDir.
    return appendFilesAt(QStringList{folder}, profileIndex, dialogParent);
}

// Counts the files below folder recursively into count, to size the progress bar. Returns false
// only when folder does not exist or the user cancels. A nested call's result is ignored, but the
// check after it still sees a cancel.
bool TcVideoModel::countFolderEntries(TcAddFileProcessingDlg* dialog, const QString& folder,
                                      int& count, TcFolderWalk& walk)
{
    if (!QDir(folder).exists())
        return false;
    // A link back to a folder being counted would never end; the loader passes it over too.
    if (!walk.enter(folder))
        return true;
    bool result = true;
    for (const QFileInfo& entry : TcFolderWalk::entries(folder)) {
        if (entry.isDir())
            countFolderEntries(dialog, entry.filePath(), count, walk);
        else
            ++count;
        // Keeps the dialog responsive and lets a cancel click arrive during a long walk.
        QCoreApplication::processEvents();
        if (dialog->isUserCanceled()) {
            result = false;
            break;
        }
    }
    // Pairs with the successful enter above.
    walk.leave();
    return result;
}

// Runs one add-files request from start to end while its modal dialog is open. Counting happens on
// this thread, and loading happens on TcLoadFilesThread.
void TcVideoModel::appendFilesImpl()
{
    if (m_pLoadFilesThread)
        return; // one request at a time; the running one keeps its dialog
    // The counters are reset for each request; they feed the progress value and the result dialog.
    m_nLoadedCount = 0;
    m_nFailedCount = 0;
    m_lstFailedPaths.clear();
    m_lstFailedReasons.clear();

    // The dialog lives on this stack frame, so m_pAddFileDlg points at it only while this method
    // runs and is cleared on every exit.
    TcAddFileProcessingDlg dialog(m_pDialogParent);
    m_pAddFileDlg = &dialog;
    dialog.setModal(true);
    dialog.setScanning(true);
    if (m_bAddFileTitle)
        dialog.setWindowTitle(tr("Add File"));
    dialog.adjustSize();
    dialog.show();
    QCoreApplication::processEvents();

    int count = 0;
    for (const QString& path : std::as_const(m_lstPendingPaths)) {
        const QFileInfo info(path);
        if (info.isDir()) {
            TcFolderWalk walk;
            // A cancel or a missing folder ends the request here, before any thread starts and
            // before any row is added.
            if (!countFolderEntries(&dialog, path, count, walk)) {
                m_pAddFileDlg = nullptr;
                m_bNameWithProfile = false;
                m_bExpandProfiles = false;
                return;
            }
        } else if (info.isFile() || path.startsWith(QLatin1String("apple:"), Qt::CaseInsensitive)) {
            // A path beginning with "apple:" counts although no local file exists for it. Paths
            // that are neither files nor folders are not counted.
            ++count;
        }
    }
    dialog.setScanning(false);
    // The value is then raised once per result, in onGotSingleFileInfo and onLoadedCUEFile.
    dialog.setProgressMaximum(count);
    connect(&dialog, &TcAddFileProcessingDlg::userCancelProcess, this,
            &TcVideoModel::onUserCancelAddFileProcess);

    m_pLoadFilesThread = new TcLoadFilesThread();
    // The thread receives the pending paths and profiles, a fixed 160 by 120 size, the model's
    // input filter and the model itself.
    m_pLoadFilesThread->setLoadRequest(m_lstPendingPaths, false, QSize(160, 120), m_pInputFilter,
                                       this, m_lstPendingProfiles, m_bExpandProfiles);
    connect(m_pLoadFilesThread, &QThread::finished, this, &TcVideoModel::onLoadFileThreadFinished);
    connect(m_pLoadFilesThread, &TcLoadFilesThread::startLoadSingleFile, this,
            &TcVideoModel::onLoadSingleFileStarted);
    // With a blocking queued connection the loader waits until the slot has run here, so rows are
    // handed over one at a time and each is placed before the loader goes on.
    connect(m_pLoadFilesThread, &TcLoadFilesThread::loadFileResult, this,
            &TcVideoModel::onGotSingleFileInfo, Qt::BlockingQueuedConnection);
    connect(m_pLoadFilesThread, &TcLoadFilesThread::loadedCUEMediaFile, this,
            &TcVideoModel::onLoadedCUEFile, Qt::BlockingQueuedConnection);
    // The pacers are created on the first request and reused after that.
    if (!m_pLoadPaintPacer) {
        m_pLoadPaintPacer = new TcPaintPacer(kLoadPaintIntervalMs, this);
        m_pDialogPaintPacer = new TcPaintPacer(kLoadPaintIntervalMs, this);
    }
    m_pLoadPaintPacer->start(qobject_cast<QWidget*>(m_pViewObject.data()));
    // The dialog's path, result and progress change with every file as well.
    m_pDialogPaintPacer->start(&dialog);
    m_pLoadFilesThread->start(QThread::InheritPriority);
    // Blocks in a local event loop in which the loader's slots run. It returns after
    // onLoadFileThreadFinished accepts the dialog, so the flags below are reset only after the
    // loader has ended.
    dialog.exec();
    m_pAddFileDlg = nullptr;
    m_bNameWithProfile = false;
    m_bExpandProfiles = false;
}

// Shows the file the loader is starting on; nothing happens when no dialog is open.
void TcVideoModel::onLoadSingleFileStarted(const QString& path)
{
    if (!m_pAddFileDlg)
        return;
    m_pAddFileDlg->setProcessingFilePath(path);
    m_pAddFileDlg->setResultText(tr("Processing"));
}

// Runs on this thread while the loader waits. A row is kept only when ok is true and item is set;
// otherwise the path and the error text are kept for the result dialog.
void TcVideoModel::onGotSingleFileInfo(const QString& path, bool ok, const QString& error,
                                       TcVideoItem* item)
{
    if (ok && item) {
        item->setParentItem(m_pRootItem);
        if (m_pAddFileDlg)
            m_pAddFileDlg->setResultText(tr("Succeeded"));
        item->setParent(m_pRootItem);
        ++m_nLoadedCount;
        m_pRootItem->insertChildrenAt(QList<TcVideoModelItem*>{item}, -1);
    } else {
        if (m_pAddFileDlg)
            m_pAddFileDlg->setResultText(tr("Failed"));
        ++m_nFailedCount;
        m_lstFailedPaths.append(path);
        m_lstFailedReasons.append(error);
    }
    // Progress counts successes and failures together, so it reaches the maximum once every
    // counted entry has a result.
    if (m_pAddFileDlg)
        m_pAddFileDlg->setProgressValue(m_nLoadedCount + m_nFailedCount);
}

// Places one CUE track; path is not used. For the first track of a sheet, the sheet row is built
// and inserted into the root with that track already appended. Later tracks are added under the
// sheet row through insertChildAt. Each track counts as one loaded result.
void TcVideoModel::onLoadedCUEFile(TcCUEItem* cueItem, TcCUEMediaItem* track, const QString& path,
                                   bool first)
{
    Q_UNUSED(path);
    if (!cueItem || !track)
        return;
    cueItem->setParentItem(m_pRootItem);
    cueItem->setImage(thumbCueImage());
    cueItem->setThumbnail(thumbCueImageSmall());
    track->setParent(cueItem);
    if (first) {
        cueItem->setParent(m_pRootItem);
        cueItem->appendChild(track);
        m_pRootItem->insertChildrenAt(QList<TcVideoModelItem*>{cueItem}, -1);
    } else {
        cueItem->insertChildAt(track, -1);
    }
    if (m_pAddFileDlg)
        m_pAddFileDlg->setResultText(tr("Succeeded"));
    ++m_nLoadedCount;
    if (m_pAddFileDlg)
        m_pAddFileDlg->setProgressValue(m_nLoadedCount + m_nFailedCount);
}

// Only asks the loader to stop; its finished signal then closes the dialog through
// onLoadFileThreadFinished.
void TcVideoModel::onUserCancelAddFileProcess()
{
    if (m_pLoadFilesThread)
        m_pLoadFilesThread->cancel();
}

// Runs on this thread after the loader has left run(). In order, it stops the pacers, closes the
// progress dialog, shows any failures, deletes the thread, and then emits filesAppended only when
// at least one file or CUE track was added.
void TcVideoModel::onLoadFileThreadFinished()
{
    if (m_pLoadPaintPacer) {
        m_pLoadPaintPacer->stop();
        m_pDialogPaintPacer->stop();
    }
    if (m_pAddFileDlg) {
        m_pAddFileDlg->accept();
        m_pAddFileDlg = nullptr;
    }
    if (m_nFailedCount > 0) {
        TcAddFileResultDlg result(m_pDialogParent);
        result.setModal(true);
        result.setMessageText(tr("Failed: %1").arg(m_nFailedCount));
        result.setFailedFiles(m_lstFailedPaths, m_lstFailedReasons);
        result.show();
        result.exec();
    }
    // Clearing the member first lets appendFilesImpl accept a new request. deleteLater is used
    // because this slot runs from the thread's own signal.
    if (TcLoadFilesThread* thread = std::exchange(m_pLoadFilesThread, nullptr)) {
        thread->wait(); // it has left run(); this only lets it end
        thread->deleteLater();
    }
    if (m_nLoadedCount != 0)
        emit filesAppended();
}

// Stops loading at once. Disconnecting keeps finished from reaching onLoadFileThreadFinished, so
// no result dialog is shown and filesAppended is not emitted.
void TcVideoModel::stopFileLoading()
{
    if (m_pLoadPaintPacer) {
        m_pLoadPaintPacer->stop();
        m_pDialogPaintPacer->stop();
    }
    TcLoadFilesThread* thread = std::exchange(m_pLoadFilesThread, nullptr);
    if (!thread)
        return;
    thread->cancel();
    disconnect(thread, nullptr, this, nullptr);
    // A row the loader is waiting to hand over is dropped, which lets the loader go on.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    // Without the removal above, this wait could last forever, because the loader would still be
    // waiting for this thread to run the dropped slot.
    thread->wait();
    delete thread;
}
