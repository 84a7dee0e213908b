/*
 * Runs one add-files request for a list model. load first counts the files under a modal progress
 * dialog, then starts a TcLoadFilesThread and waits in the dialog's exec while the thread's
 * signals drive the slots below on this thread. Each delivered row goes to the end of the model's
 * root, and each failure is kept by path and reason. When the thread finishes,
 * onLoadFileThreadFinished closes the dialog, lists the failures, frees the thread and tells the
 * model. stop ends a running thread from outside, and the destructor calls it.
 */
#include "loading/tcfilesloadsession.h"

#include "loading/tcaddfileprocessingdlg.h"
#include "loading/tcaddfileresultdlg.h"
#include "loading/tcfolderwalk.h"
#include "loading/tcloadfilesthread.h"
#include "model/tccueitem.h"
#include "model/tccuemediaitem.h"
#include "model/tcpaintpacer.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSize>
#include <QWidget>

#include <memory>
#include <utility>

namespace {
// Every row the loader hands over changes the list; painting the rows in sight once per row
// would cost more than placing it. About 30 paints a second keep the list moving on screen.
constexpr int kLoadPaintIntervalMs = 33;
} // namespace

void TcFilesLoadSession::install()
{
    TcVideoModel::setFileLoaderFactory(
        [](TcVideoModel* model) { return std::make_unique<TcFilesLoadSession>(model); });
}

TcFilesLoadSession::TcFilesLoadSession(TcVideoModel* model) : m_pModel(model) {}

TcFilesLoadSession::~TcFilesLoadSession()
{
    stop();
}

bool TcFilesLoadSession::countFolderEntries(TcAddFileProcessingDlg* dialog, const QString& folder,
                                            int& count, TcFolderWalk& walk)
{
    // At the top of a request, a missing folder ends the request as a cancel would. Inside the
    // walk, a subfolder's result is not looked at; the cancel is read from the dialog instead.
    if (!QDir(folder).exists())
        return false;
    // A link back to a folder being counted would never end; the loader passes it over too.
    if (!walk.enter(folder))
        return true;
    bool result = true;
    // The count needs no order, so the folder is read as it gives its entries rather than listed
    // and sorted first: listing a folder of thousands of files held the window still meanwhile.
    QDirIterator entries(folder, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        if (entry.isDir())
            countFolderEntries(dialog, entry.filePath(), count, walk);
        else
            ++count;
        // Each entry lets the dialog's events through, so its cancel button works during a long
        // count and is checked right after.
        QCoreApplication::processEvents();
        if (dialog->isUserCanceled()) {
            result = false;
            break;
        }
    }
    walk.leave();
    return result;
}

void TcFilesLoadSession::load(const Request& request)
{
    if (m_pLoadFilesThread)
        return; // one request at a time; the running one keeps its dialog
    // The counters and failure lists start over for each request; they are read again when the
    // thread finishes.
    m_nLoadedCount = 0;
    m_nFailedCount = 0;
    m_lstFailedPaths.clear();
    m_lstFailedReasons.clear();

    TcAddFileProcessingDlg dialog(m_pModel->dialogParent());
    // The dialog lives on this stack frame. The pointer lets the slots reach it and is cleared on
    // every way out of load.
    m_pAddFileDlg = &dialog;
    dialog.setModal(true);
    dialog.setScanning(true);
    if (request.addFileTitle)
        dialog.setWindowTitle(TcVideoModel::tr("Add File"));
    dialog.adjustSize();
    dialog.show();
    QCoreApplication::processEvents();

    int count = 0;
    for (const QString& path : request.paths) {
        const QFileInfo info(path);
        if (info.isDir()) {
            TcFolderWalk walk;
            if (!countFolderEntries(&dialog, path, count, walk)) {
                m_pAddFileDlg = nullptr;
                return;
            }
        } else if (info.isFile() || path.startsWith(QLatin1String("apple:"), Qt::CaseInsensitive)) {
            ++count;
        }
    }
    dialog.setScanning(false);
    // The progress maximum is the counted files: for a request of one file and one folder holding
    // 10 files, the bar runs to 11.
    dialog.setProgressMaximum(count);
    connect(&dialog, &TcAddFileProcessingDlg::userCancelProcess, this,
            &TcFilesLoadSession::onUserCancelAddFileProcess);

    m_pLoadFilesThread = new TcLoadFilesThread();
    m_pLoadFilesThread->setLoadRequest(request.paths, false, QSize(160, 120),
                                       m_pModel->inputFilter(), m_pModel, request.profileIndexes,
                                       request.expandProfiles);
    connect(m_pLoadFilesThread, &QThread::finished, this,
            &TcFilesLoadSession::onLoadFileThreadFinished);
    connect(m_pLoadFilesThread, &TcLoadFilesThread::startLoadSingleFile, this,
            &TcFilesLoadSession::onLoadSingleFileStarted);
    // Blocking connections make the loader wait until the slot has run on this thread, so the item
    // it passes is placed before the loader goes on.
    connect(m_pLoadFilesThread, &TcLoadFilesThread::loadFileResult, this,
            &TcFilesLoadSession::onGotSingleFileInfo, Qt::BlockingQueuedConnection);
    connect(m_pLoadFilesThread, &TcLoadFilesThread::loadedCUEMediaFile, this,
            &TcFilesLoadSession::onLoadedCUEFile, Qt::BlockingQueuedConnection);
    if (!m_pLoadPaintPacer) {
        m_pLoadPaintPacer = new TcPaintPacer(kLoadPaintIntervalMs, this);
        m_pDialogPaintPacer = new TcPaintPacer(kLoadPaintIntervalMs, this);
    }
    m_pLoadPaintPacer->start(qobject_cast<QWidget*>(m_pModel->viewObject()));
    // The dialog's path, result and progress change with every file as well.
    m_pDialogPaintPacer->start(&dialog);
    m_pLoadFilesThread->start(QThread::InheritPriority);
    // The slots run inside this nested event loop; onLoadFileThreadFinished accepts the dialog,
    // which ends exec and the request.
    dialog.exec();
    m_pAddFileDlg = nullptr;
}

void TcFilesLoadSession::onLoadSingleFileStarted(const QString& path)
{
    if (!m_pAddFileDlg)
        return;
    m_pAddFileDlg->setProcessingFilePath(path);
    m_pAddFileDlg->setResultText(TcVideoModel::tr("Processing"));
}

void TcFilesLoadSession::onGotSingleFileInfo(const QString& path, bool ok, const QString& error,
                                             TcVideoItem* item)
{
    // A row needs both the success flag and an item; anything else is counted as failed, with its
    // path and error.
    if (ok && item) {
        TcVideoModelItemContainer* root = m_pModel->rootItem();
        item->setParentItem(root);
        if (m_pAddFileDlg)
            m_pAddFileDlg->setResultText(TcVideoModel::tr("Succeeded"));
        item->setParent(root);
        ++m_nLoadedCount;
        root->insertChildrenAt(QList<TcVideoModelItem*>{item}, -1);
    } else {
        if (m_pAddFileDlg)
            m_pAddFileDlg->setResultText(TcVideoModel::tr("Failed"));
        ++m_nFailedCount;
        m_lstFailedPaths.append(path);
        m_lstFailedReasons.append(error);
    }
    // Progress counts both outcomes, so after 5 placed and 2 failed files it shows 7.
    if (m_pAddFileDlg)
        m_pAddFileDlg->setProgressValue(m_nLoadedCount + m_nFailedCount);
}

void TcFilesLoadSession::onLoadedCUEFile(TcCUEItem* cueItem, TcCUEMediaItem* track,
                                         const QString& path, bool first)
{
    Q_UNUSED(path);
    if (!cueItem || !track)
        return;
    TcVideoModelItemContainer* root = m_pModel->rootItem();
    cueItem->setParentItem(root);
    cueItem->setImage(TcVideoModel::thumbCueImage());
    cueItem->setThumbnail(TcVideoModel::thumbCueImageSmall());
    track->setParent(cueItem);
    // The first track of a sheet brings its cue row into the list, with the track as its first
    // child. Later tracks of the same sheet go to the end of that row's children.
    if (first) {
        cueItem->setParent(root);
        cueItem->appendChild(track);
        root->insertChildrenAt(QList<TcVideoModelItem*>{cueItem}, -1);
    } else {
        cueItem->insertChildAt(track, -1);
    }
    if (m_pAddFileDlg)
        m_pAddFileDlg->setResultText(TcVideoModel::tr("Succeeded"));
    // Each track counts as one loaded file, so a sheet of 4 tracks adds 4 to the progress.
    ++m_nLoadedCount;
    if (m_pAddFileDlg)
        m_pAddFileDlg->setProgressValue(m_nLoadedCount + m_nFailedCount);
}

void TcFilesLoadSession::onUserCancelAddFileProcess()
{
    if (m_pLoadFilesThread)
        m_pLoadFilesThread->cancel();
}

void TcFilesLoadSession::onLoadFileThreadFinished()
{
    if (m_pLoadPaintPacer) {
        m_pLoadPaintPacer->stop();
        m_pDialogPaintPacer->stop();
    }
    // Accepting ends the dialog's exec in load; clearing the pointer keeps any later slot off the
    // dialog.
    if (m_pAddFileDlg) {
        m_pAddFileDlg->accept();
        m_pAddFileDlg = nullptr;
    }
    if (m_nFailedCount > 0) {
        // The failure list is shown while load still waits in the dialog's exec, before the thread
        // is freed.
        TcAddFileResultDlg result(m_pModel->dialogParent());
        result.setModal(true);
        result.setMessageText(TcVideoModel::tr("Failed: %1").arg(m_nFailedCount));
        result.setFailedFiles(m_lstFailedPaths, m_lstFailedReasons);
        result.show();
        result.exec();
    }
    if (TcLoadFilesThread* thread = std::exchange(m_pLoadFilesThread, nullptr)) {
        thread->wait(); // it has left run(); this only lets it end
        // The thread object is freed later from the event loop, not inside this slot that one of
        // its signals called.
        thread->deleteLater();
    }
    if (m_nLoadedCount != 0)
        emit m_pModel->filesAppended();
}

void TcFilesLoadSession::stop()
{
    if (m_pLoadPaintPacer) {
        m_pLoadPaintPacer->stop();
        m_pDialogPaintPacer->stop();
    }
    TcLoadFilesThread* thread = std::exchange(m_pLoadFilesThread, nullptr);
    if (!thread)
        return;
    thread->cancel();
    // Disconnecting first keeps the finished slot from running for a thread that stop frees
    // itself.
    disconnect(thread, nullptr, this, nullptr);
    // A row the loader is waiting to hand over is dropped, which lets the loader go on.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    thread->wait();
    delete thread;
}
