/*
 * Starts and supervises a conversion run for the checked rows of the video list. Before the run it
 * checks the rows, the output folder, merge mode, the output path length and disk space, asking or
 * refusing through message boxes. The run itself is a modal conversion dialog shown while the main
 * window is hidden. A row guard is held from the first check to the end of the run, and disc
 * removals queued meanwhile are replayed afterwards from a timer. Disk space is estimated from bit
 * rates times durations, with a 4 GiB limit for FAT volumes and a safety margin. A storage service
 * set by setStorageService replaces the system one for volume queries.
 */
#include "mainwindow/mainwindow.h"

#include "app/getpopurl.h"
#include "app/kxfilesystem.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsingleinstance.h"
#include "app/kxsrcmgr.h"
#include "app/kxwebrequest.h"
#include "conversion/clipwrightmultidlg.h"
#include "loading/tcfileinputfilter.h"
#include "loading/tcvideoplayer.h"
#include "mainwindow/gettingstartedfrm.h"
#include "mainwindow/mainwindowbase.h"
#include "mainwindow/tcdialoginteraction.h"
#include "mainwindow/tcpreferences.h"
#include "mainwindow/tcstorageservice.h"
#include "mainwindow/tcvideoform.h"
#include "mainwindow/tcvideoview.h"
#include "model/tccolumnkey.h"
#include "model/tcmergeditem.h"
#include "model/tcrowguard.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "platform/kxloghelper/kxloghelper.h"
#include "platform/player/yqplayer.h"
#include "profiles/tcprofilebox.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofilesettingdlg.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"
#include "ui_mainwindow.h"
#include "widgets/frmurllable.h"
#include "widgets/kxcustomstylenoetch.h"
#include "widgets/kxmessagebox.h"

#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <utility>

// --- Conversion launch ------------------------------------------------------------------------

namespace {
// Outputs above this size do not fit on a FAT volume.
constexpr qint64 kLargeFileLimit = Q_INT64_C(4294967296);

QString productTitle()
{
    return kxProductInfo::instance()->productTitle();
}
} // namespace

void MainWindow::connectConversionLaunch()
{
    // The rows' questions and refusals before a run (and the list's other ones) reach the user,
    // over this window.
    auto* interaction = new TcDialogInteraction(this);
    interaction->setRowModel(listModel());
    listModel()->setInteraction(interaction);
    connect(m_form->btnConvert, &QPushButton::clicked, this, &MainWindow::onPrepareConvertStart);
    connect(this, &MainWindow::stateConvertChanged, this, &MainWindow::onStateConvertChanged);
    connect(m_pConvertInfoAction, &QAction::triggered, this, &MainWindow::onOutputConvertInfo);
}

QString MainWindow::destinationFolder() const
{
    // Pairs with the setText calls that show native separators, so callers always get the '/'
    // form.
    return QDir::fromNativeSeparators(m_form->editDestination->text());
}

void MainWindow::setStorageService(const TcStorageService* service)
{
    // A null service means the system one is used; this code never deletes the service it is
    // given.
    m_pStorage = service;
}

void MainWindow::onOutputConvertInfo()
{
    // The flag is set only for this synchronous call, so runConversionDialog opens the dialog in
    // convert-info mode; it is cleared afterwards.
    m_bConvertInfoMode = true;
    onPrepareConvertStart();
    m_bConvertInfoMode = false;
}

void MainWindow::onStateConvertChanged(bool converting)
{
    m_form->actionOptions->setEnabled(!converting);
}

void MainWindow::postConvertRemoveDiscItems()
{
    // Still held: the last guard to go brings the removals back here.
    if (m_bConverting || listModel()->rowsHeld())
        return;
    // Taken first: a removal may run events that queue another disc.
    const QStringList queued = std::exchange(m_queuedDiscRemovals, QStringList());
    // Each queued mount point is announced once, in the order it was queued.
    for (const QString& mountPoint : queued)
        emit discRemoved(mountPoint);
}

void MainWindow::showFolderNotAvailable(const QString& folder)
{
    kxMessageBox::information(
        this, productTitle(),
        tr("%1 is not available, please select another one.").arg(QDir::toNativeSeparators(folder)),
        QMessageBox::Yes, QMessageBox::NoButton, QMessageBox::Cancel);
}

void MainWindow::onPrepareConvertStart()
{
    const QString folder = destinationFolder();
    // From the first check to the end of the run the collected rows are in use: discs ejected
    // meanwhile leave the list afterwards.
    TcRowGuard guard(listModel());
    QModelIndexList rows;
    double total = 0;
    bool merged = false;
    if (launchChecksPassed(folder, &rows, &total, &merged))
        runConversionDialog(folder, rows, total, merged);
}

bool MainWindow::launchChecksPassed(const QString& folder, QModelIndexList* rows, double* total,
                                    bool* merged)
{
    TcVideoForm* page = m_form->tcVideoForm;
    TcVideoModel* model = page->model();
    // The text depends on whether the list has any rows at all.
    if (!page->hasCheckedItems()) {
        const QString text = page->topLevelRowCount() != 0 ? tr("Please check file(s) to convert.")
                                                           : tr("Please add file(s).");
        kxMessageBox::information(this, tr("Conversion"), text, QMessageBox::Ok, QMessageBox::Ok,
                                  QMessageBox::Cancel);
        return false;
    }
    // A missing folder is created. An empty path, or a path that cannot be made into a directory,
    // such as an existing file, is refused.
    if (!QFileInfo(folder).isDir() && (folder.isEmpty() || !QDir().mkpath(folder))) {
        showFolderNotAvailable(folder);
        return false;
    }
    const bool mergeChecked = m_form->chkmerge->isChecked();
    // When merging, the per-row output check waits until it is known whether the merge falls back
    // to one row at a time.
    if (!mergeChecked && !page->checkItemsForOutput(folder))
        return false;
    page->stopPreview();
    *total = 0;
    rows->clear();
    // This check comes after the preview stops and the outputs are cleared, so a refusal leaves
    // them empty.
    if (!isFolderWritable(folder)) {
        showFolderNotAvailable(folder);
        return false;
    }

    bool oneByOne = !mergeChecked;
    if (mergeChecked) {
        model->setDvdOnlyTitleOutput(dvdOnlyTitleOut());
        int reason = 0;
        // reason 2 is the case met with the 3D question below; any other failure falls back to one
        // row at a time without asking.
        if (model->buildMergedOutputItem(&reason)) {
            TcVideoModelItem* item = model->mergedOutputItem(&reason);
            if (!item->prepareConversion(folder, this))
                return false;
            QString error;
            // Any non-blank error text is reported as a path that is too long.
            item->validateOutput(&error, folder);
            if (!error.trimmed().isEmpty()) {
                kxMessageBox::information(this, tr("Conversion"),
                                          tr("File path surpass the limitation of system."),
                                          QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Cancel);
                return false;
            }
            *merged = true;
            *total = item->duration();
        } else if (reason == 2) {
            const int answer = kxMessageBox::question(
                this, productTitle(),
                tr("The merged file contains 3D item, which can only be converted separately "
                   "not with merged way. Are you sure to continue?"),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::Cancel);
            if (answer != QMessageBox::Yes)
                return false;
            oneByOne = true;
        } else {
            oneByOne = true;
        }
    }
    if (oneByOne) {
        // The output check skipped above for a merge that fell through.
        if (mergeChecked && !page->checkItemsForOutput(folder))
            return false;
        // Fills the rows and the total duration used by the run.
        if (!page->collectItemsToConvert(folder, rows, total))
            return false;
    }
    // Rows stay empty for a merged run, which the space check uses to pick the merged item.
    return outputDiskSpace(folder, *rows);
}

void MainWindow::runConversionDialog(const QString& folder, const QModelIndexList& rows,
                                     double total, bool merged)
{
    const QString title = productTitle();
    // The dialog has no parent, so it stays visible while the main window is hidden.
    ClipwrightMultiDlg dialog(nullptr);
    dialog.setOutputFolder(folder);
    dialog.setWindowTitle(title);
    if (m_bConvertInfoMode)
        dialog.setOutputConvertInfoMode();
    // A run that ends in a power-off saves what closing the window would.
    watchConversionDialog(&dialog);

    QWidget* top = window();
    // Hiding, the converting flag, the state signal (which disables Options), the frame menus and
    // the activation window are all switched here and restored in the same order after exec.
    top->hide();
    m_bConverting = true;
    emit stateConvertChanged(true);
    if (m_pFrame)
        m_pFrame->setMenuActionsEnabled(false);
    kxSingleInstance::instance()->setActivationWindow(&dialog);

    dialog.setWindowTitle(title);
    dialog.setVideoModel(listModel());
    // Truncates the duration, so 123.9 seconds becomes 123.
    dialog.setTotalDuration(int(total));
    dialog.adjustSize();
    dialog.setModal(true);
    dialog.ensurePolished();
    if (merged)
        dialog.setMergedItem(listModel()->mergedOutputItem(nullptr));
    else
        dialog.setItems(rows);
    dialog.show();
    dialog.startConversion();
    dialog.setModal(false);
    // exec shows the dialog as modal in any case and blocks until the run's dialog closes.
    dialog.exec();

    // The timer fires from the event loop after this method and its caller's row guard have
    // finished, so queued disc removals run only then.
    QTimer::singleShot(1, this, &MainWindow::postConvertRemoveDiscItems);
    emit stateConvertChanged(false);
    if (m_pFrame)
        m_pFrame->setMenuActionsEnabled(true);
    m_bConverting = false;
    top->show();
    kxSingleInstance::instance()->setActivationWindow(top);
}

bool MainWindow::isFolderWritable(const QString& folder) const
{
    // Forwards to the free function of the same name.
    return ::isFolderWritable(folder);
}

QString MainWindow::fileSystemName(const QString& path) const
{
    // An empty path gives an empty name without asking any storage service.
    if (path.isEmpty())
        return QString();
    const TcStorageService* storage = m_pStorage ? m_pStorage : TcStorageService::system();
    return storage->fileSystemName(path);
}

bool MainWindow::supportsLargeFiles(const QString& path) const
{
    // Only FAT stops at 4 GiB; exFAT and the ext family hold larger files.
    const QString name = fileSystemName(path);
    // For example "FAT32" and "vfat" give false, while "exFAT" and "NTFS" give true.
    return !(name.contains(QLatin1String("FAT"), Qt::CaseInsensitive) &&
             name.toLower() != QLatin1String("exfat"));
}

qint64 MainWindow::estimateOutputSize(TcVideoModelItem* item)
{
    if (!item)
        return 0;
    const TcOutputSettings* out = item->outputSettings(0, true);
    if (!out)
        return 0;
    // Called first with no buffer to get the count, then again to fill the vector.
    QVector<TcEditSettings*> sources(item->editSettingsList(nullptr, 0));
    if (sources.isEmpty())
        return 0;
    item->editSettingsList(sources.data(), sources.size());

    qint64 total = 0;
    for (const TcEditSettings* source : qAsConst(sources)) {
        if (!source)
            continue;
        double length = source->trim.trimLength;
        // A trim shorter than 0.5 s counts as untrimmed, and the first input's full duration is
        // used instead.
        if (length < 0.5) {
            const TcInputFile* input = source->firstInput();
            length = input ? input->info.duration : 0;
        }
        const qint64 seconds = length > 0 ? qint64(length) : 0;

        qint64 audioBits = 0;
        // Audio counts unless outputControl is 2, and video counts unless it is 1. A profile bit
        // rate wins; otherwise the source stream's rate is used, with 192000 for audio whose rate
        // is below 1.
        if (out->outputControl != 2) {
            const TcAudioStreamInfo* audio = source->selectedAudioStream();
            if (out->audioBitRate > 0)
                audioBits = qint64(out->audioBitRate) * seconds;
            else if (audio)
                audioBits = qint64(audio->bitRate < 1 ? 192000 : audio->bitRate) * seconds;
        }
        qint64 videoBits = 0;
        if (out->outputControl != 1) {
            const TcVideoStreamInfo* video = source->selectedVideoStream();
            if (out->videoBitRate > 0)
                videoBits = qint64(out->videoBitRate) * seconds;
            else if (video && video->bitRate > 0)
                videoBits = qint64(video->bitRate) * seconds;
        }
        // Bits become bytes for each source. For example 60 s with 1,000,000 bps video and 128,000
        // bps audio gives (60,000,000 + 7,680,000) / 8 = 8,460,000 bytes.
        total += (audioBits + videoBits) / 8;
    }
    return total;
}

qint64 MainWindow::requiredSpaceMB(qint64 sizeMB)
{
    // The margin shrinks as the size grows: 50% under 100 MB, 40% up to 500, 30% up to 1000, then
    // 20%. For example 800 MB needs 800 + 240 = 1040 MB.
    const qint64 factor = sizeMB >= 1000 ? 2 : sizeMB >= 500 ? 3 : sizeMB >= 100 ? 4 : 5;
    return sizeMB + sizeMB * factor / 10;
}

bool MainWindow::outputDiskSpace(const QString& folder, const QModelIndexList& rows)
{
    const bool large = supportsLargeFiles(folder);
    bool tooLarge = false;
    qint64 total = 0;
    // An estimate changes nothing: the merged item is the one the launch built (none when the
    // merge fell back to one row at a time), never a new build, which would drop the
    // overwrite answers.
    TcVideoModelItem* merged = m_form->chkmerge->isChecked() && rows.isEmpty()
                                   ? listModel()->builtMergedOutputItem()
                                   : nullptr;
    if (merged) {
        total = estimateOutputSize(merged);
        tooLarge = !large && total > kLargeFileLimit;
    } else {
        // The loop stops at the first row over the limit; the partial total is not used because
        // the check then refuses.
        for (const QModelIndex& index : rows) {
            TcVideoModelItem* item = TcVideoModel::itemFromIndex(index);
            if (!item)
                continue;
            const qint64 size = estimateOutputSize(item);
            if (!large && size > kLargeFileLimit) {
                tooLarge = true;
                break;
            }
            total += size;
        }
    }
    if (tooLarge) {
        kxMessageBox::information(this, productTitle(),
                                  tr("The size of output file may larger than 4GB and the target "
                                     "disc which you have chosen is FAT32, please choose the "
                                     "other disc."),
                                  QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::Cancel);
        return false;
    }

    const TcStorageService* storage = m_pStorage ? m_pStorage : TcStorageService::system();
    const QFileInfo info(folder);
    const QString path =
        info.canonicalFilePath().isEmpty() ? info.absoluteFilePath() : info.canonicalFilePath();
    const qint64 freeBytes = storage->bytesAvailable(path);
    // Free space that cannot be read counts as unknown: the user decides.
    const qint64 freeMB = freeBytes < 0 ? -1 : freeBytes >> 20;
    // Bytes are shifted down to MiB before the margin is added.
    const qint64 requiredMB = requiredSpaceMB(total >> 20);
    // Both values are cut to int for the log line only.
    logDone("MainWindow::outputDiskSpace", 1, "compare total : %d FreeSpace : %d", int(requiredMB),
            int(freeMB));
    // Unknown free space (-1) always leads to the question below.
    if (freeMB >= 0 && freeMB >= requiredMB)
        return true;
    // The message names the volume root when one is known, otherwise the folder itself.
    QString root = storage->volumeRoot(path);
    if (root.isEmpty())
        root = path;
    const int answer = kxMessageBox::question(
        this, productTitle(),
        tr("%1 may have no enough space, are you sure to continue?")
            .arg(QDir::toNativeSeparators(root)),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::Cancel);
    return answer == QMessageBox::Yes;
}
