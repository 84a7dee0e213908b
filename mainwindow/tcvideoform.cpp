/*
 * Runs the conversion list page. It owns the list model, connects the view's signals and the
 * model's change notifications to itself, and switches between the getting-started page and the
 * list as rows come and go. The main window calls its enable-state questions and list commands.
 * Files, folders, DVDs and Blu-ray discs are added through the model, with a TcRowGuard held while
 * loads and dialogs run. The current item follows the view's selection and drives the preview
 * player, which restarts when that item's data changes. m_bMovingRows holds back preview and
 * action updates during a row move, and hidden shortcuts reach test tools.
 */
#include "mainwindow/tcvideoform.h"

#include "app/kxfilesystem.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "loading/tcfileinputfilter.h"
#include "loading/tcfilesloadsession.h"
#include "loading/tcmissingfilesdlg.h"
#include "loading/tcvideoplayer.h"
#include "mainwindow/gettingstartedfrm.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tcmediainfoexport.h"
#include "mainwindow/tcpreferences.h"
#include "mainwindow/tcvideoitempropertydlg.h"
#include "mainwindow/tcvideoview.h"
#include "model/tccolumnkey.h"
#include "model/tcrowguard.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "platform/kxloghelper/kxloghelper.h"
#include "platform/player/avpreviewcontext.h"
#include "profiles/tcprofileallgroup.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"
#include "widgets/kxmessagebox.h"
#include "widgets/kxwaitingwidget.h"

#include "ui_tcvideoform.h"

#include <QAction>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

namespace {
int productNumber(const char* name)
{
    // A parameter the product does not set reads as 0 through toInt().
    return kxProductInfo::instance()->extendParam(QLatin1String(name)).toInt();
}

bool productSwitch(const char* name)
{
    // A switch is on only when its parameter is exactly 1; any other number counts as off.
    return productNumber(name) == 1;
}

// Folder names that mark a disc's root; findRoot matches them without regard to case.
const QStringList kDvdNames{QStringLiteral("VIDEO_TS")};
const QStringList kBdNames{QStringLiteral("BDMV"), QStringLiteral("BDAV")};

// An optical drive without a disc is listed by its device node; only mount points hold files.
QStringList opticalMountPoints()
{
    QStringList drives;
    opticalDrives(drives);
    QStringList mounts;
    for (const QString& drive : qAsConst(drives)) {
        if (QFileInfo(drive).isDir())
            mounts << drive;
    }
    return mounts;
}
} // namespace

TcVideoForm::TcVideoForm(QWidget* parent)
    : QFrame(parent, Qt::WindowFlags()), m_form(std::make_unique<Ui::TcVideoForm>())
{
    m_form->setupUi(this);
    // The form watches the view's key presses so that Delete removes the selection (see
    // eventFilter).
    m_form->tcVideoView->installEventFilter(this);
    m_bVarelleEditor = productSwitch("varelleProduct");

    // Drops on both pages are accepted only when the product enables video input.
    const bool files = productSwitch("enableVideoInput");
    m_form->frmGettingStarted->setAcceptDrops(files);
    m_form->tcVideoView->setAcceptDrops(files);

    // Files are added through the loading layer's sessions (unless a loader of its own was
    // installed before, as tests may).
    if (!TcVideoModel::installedFileLoaderFactory())
        TcFilesLoadSession::install();
    m_pModel = new TcVideoModel(this);
    m_form->tcVideoView->setModel(m_pModel);
    // The model is given the view, and this form as its dialog parent, so its questions open over
    // the list.
    m_pModel->setView(m_form->tcVideoView);
    m_pModel->setDialogParent(this);

    TcVideoView* view = m_form->tcVideoView;
    connect(view, &TcVideoView::selectedItemsChanged, this,
            &TcVideoForm::onTcVideoViewSelectedItemsChanged);
    connect(view, &TcVideoView::fileDropped, this, &TcVideoForm::onTcVideoViewFileDropped);
    connect(view, &QWidget::customContextMenuRequested, this,
            &TcVideoForm::onTcVideoViewContextMenu);
    connect(view, &TcVideoView::triggerCurItemPlay, this, &TcVideoForm::onViewTriggerCurItemPlay);
    connect(view, &TcVideoView::triggerCurItemPause, this, &TcVideoForm::onViewTriggerCurItemPause);
    connect(view, &TcVideoView::triggerCurItemStop, this, &TcVideoForm::onViewTriggerCurItemStop);
    connect(view, &TcVideoView::triggerCurItemProfileSetting, this,
            &TcVideoForm::onViewTriggerCurItemProfileSetting);
    connect(view, &TcVideoView::triggerCurItemDelete, this,
            &TcVideoForm::onViewTriggerCurItemDelete);
    connect(view, &TcVideoView::triggerCurItemMoveUp, this,
            &TcVideoForm::onViewTriggerCurItemMoveUp);
    connect(view, &TcVideoView::triggerCurItemMoveDown, this,
            &TcVideoForm::onViewTriggerCurItemMoveDown);

    connect(m_pModel, &QAbstractItemModel::dataChanged, this, &TcVideoForm::onModeldataChanged);
    connect(m_pModel, &TcVideoModel::editDataChanged, this, &TcVideoForm::onModelEditDataChanged);
    connect(m_pModel, &QAbstractItemModel::rowsInserted, this, &TcVideoForm::onModelRowsInserted);
    connect(m_pModel, &QAbstractItemModel::rowsRemoved, this, &TcVideoForm::onModelRowsRemoved);
    connect(m_pModel, &QAbstractItemModel::modelReset, this, &TcVideoForm::onModelReset);
    connect(m_pModel, &TcVideoModel::filesAppended, this, &TcVideoForm::onFilesAppended);

    // Drops on the getting-started page take the same path as drops on the list.
    connect(m_form->frmGettingStarted, &GettingStartedFrm::fileDropped, this,
            &TcVideoForm::onTcVideoViewFileDropped);
    connect(m_form->frmGettingStarted, &QWidget::customContextMenuRequested, this,
            &TcVideoForm::onTcVideoViewContextMenu);

    // Tools for trying profiles and checking runs; they appear in no menu.
    const auto keys = [](Qt::Key key) {
        // Each tool needs Ctrl+Alt+Shift together with its letter.
        return QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | key);
    };
    addHiddenTool(keys(Qt::Key_P), &TcVideoForm::onAccelLoadFilesWithProfiles);
    addHiddenTool(keys(Qt::Key_M), &TcVideoForm::onCheckMissingFiles);
    addHiddenTool(keys(Qt::Key_H), &TcVideoForm::onAccelLoadFilesWithH264Profiles);
    addHiddenTool(keys(Qt::Key_I), &TcVideoForm::onAccelLoadFilesWithMediaInfoOut);
    // The list starts empty, so the getting-started page shows first.
    showPageFor(0);
}

void TcVideoForm::addHiddenTool(const QKeySequence& keys, void (TcVideoForm::*slot)())
{
    // Parented to and added on the form; with Qt's default window shortcut context the key fires
    // while the form's window is active.
    auto* action = new QAction(this);
    action->setShortcut(keys);
    connect(action, &QAction::triggered, this, slot);
    addAction(action);
    m_hiddenTools.append(action);
}

TcVideoForm::~TcVideoForm() = default;

void TcVideoForm::setMainWindow(MainWindow* window)
{
    // The previous window's drop signal is disconnected first, so setting the same or another
    // window does not deliver each drop twice.
    if (m_pMainWindow)
        disconnect(m_pMainWindow, &MainWindow::fileDropped, this,
                   &TcVideoForm::onTcVideoViewFileDropped);
    m_pMainWindow = window;
    if (m_pMainWindow)
        connect(m_pMainWindow, &MainWindow::fileDropped, this,
                &TcVideoForm::onTcVideoViewFileDropped);
}

void TcVideoForm::setVideoPlayer(TcVideoPlayer* player)
{
    m_pPlayer = player;
}

void TcVideoForm::setInputFilter(TcFileInputFilter* filter)
{
    m_pInputFilter = filter;
}

TcVideoView* TcVideoForm::view() const
{
    return m_form->tcVideoView;
}

GettingStartedFrm* TcVideoForm::gettingStartedPage() const
{
    return m_form->frmGettingStarted;
}

int TcVideoForm::currentPage() const
{
    return m_form->stackedContent->currentIndex();
}

QModelIndex TcVideoForm::currentProfileIndex() const
{
    // Without a main window an invalid index is passed on as the profile.
    return m_pMainWindow ? m_pMainWindow->currentProfileIndex() : QModelIndex();
}

void TcVideoForm::refreshActions()
{
    // Skipped while a row move is under way; moveSelectedRow refreshes once after the move ends.
    if (m_pMainWindow && !m_bMovingRows)
        m_pMainWindow->updateActionStates();
}

void TcVideoForm::showPageFor(int topLevelRows)
{
    // Page 0 is the getting-started page and page 1 the list.
    m_form->stackedContent->setCurrentIndex(topLevelRows > 0 ? 1 : 0);
}

// --- enable-state questions ----------------------------------------------------------------

bool TcVideoForm::hasRows() const
{
    return topLevelRowCount() > 0;
}

int TcVideoForm::topLevelRowCount() const
{
    return m_pModel ? m_pModel->rowCount(QModelIndex()) : 0;
}

int TcVideoForm::selectedRowCount() const
{
    return m_form->tcVideoView->selectedRows().size();
}

bool TcVideoForm::currentItemHasSingleOutput() const
{
    return m_pCurrentItem && m_pCurrentItem->outputCount(false) == 1;
}

bool TcVideoForm::currentItemHasEditSettings() const
{
    return m_pCurrentItem && m_pCurrentItem->editSettings();
}

bool TcVideoForm::canCheckAll() const
{
    // Enabled unless every row is already checked; canUncheckAll below mirrors this for unchecked
    // rows.
    return m_pModel && !m_pModel->isAllCheckState(TcVideoModelItem::Checked);
}

bool TcVideoForm::canUncheckAll() const
{
    return m_pModel && !m_pModel->isAllCheckState(TcVideoModelItem::Unchecked);
}

bool TcVideoForm::isFirstRow(TcVideoModelItem* item) const
{
    return item && item->row() == 0;
}

bool TcVideoForm::isLastRow(TcVideoModelItem* item) const
{
    // An item without a parent item is never reported as the last row.
    return item && item->parentItem() && item->row() + 1 == item->parentItem()->childCount();
}

bool TcVideoForm::canRemoveSelection() const
{
    return m_pModel && m_pModel->canRemoveIndexes(m_form->tcVideoView->selectedRows());
}

bool TcVideoForm::canTrim() const
{
    // Under this product switch, trimming depends on the model and the single selected row;
    // otherwise on the current item having edit settings.
    if (productSwitch("varelleProduct"))
        return m_pModel && m_pModel->canTrim(m_form->tcVideoView->singleSelectedRow());
    return currentItemHasEditSettings();
}

bool TcVideoForm::can3DEdit() const
{
    // Exactly one selected row is required, as in the two checks below.
    if (selectedRowCount() != 1)
        return false;
    TcVideoModelItem* item = TcVideoModel::itemFromIndex(m_form->tcVideoView->singleSelectedRow());
    return item && TcVideoModel::canEditVideo(item);
}

bool TcVideoForm::canEditInput() const
{
    // Refused outright when the product produces audio-only output.
    if (selectedRowCount() != 1 || productSwitch("isOnlyAudioOutput"))
        return false;
    TcVideoModelItem* item = TcVideoModel::itemFromIndex(m_form->tcVideoView->singleSelectedRow());
    return item && TcVideoModel::hasEditInput(item);
}

bool TcVideoForm::canEditAudio() const
{
    if (selectedRowCount() != 1)
        return false;
    TcVideoModelItem* item = TcVideoModel::itemFromIndex(m_form->tcVideoView->singleSelectedRow());
    return item && TcVideoModel::hasAudioStream(item);
}

bool TcVideoForm::canEditAny() const
{
    return can3DEdit() || canEditInput() || canEditAudio();
}

bool TcVideoForm::canEditEffect() const
{
    if (productSwitch("varelleProduct"))
        return canEditInput();
    return currentItemHasEditSettings();
}

bool TcVideoForm::canCrop() const
{
    if (productSwitch("varelleProduct"))
        return canEditInput();
    const TcEditSettings* settings = m_pCurrentItem ? m_pCurrentItem->editSettings() : nullptr;
    // Cropping needs a selected video stream and is refused for audio-only output.
    return settings && settings->selectedVideoStream() && !productSwitch("isOnlyAudioOutput");
}

bool TcVideoForm::canWatermark() const
{
    return canEditInput();
}

// --- operations of the main window -----------------------------------------------------------

bool TcVideoForm::stopPreview()
{
    if (m_pPlayer)
        m_pPlayer->stopPreview();
    // Always answers true; the player stops its preview only when one is set.
    return true;
}

void TcVideoForm::applyProfileToAll(const QModelIndex& profileIndex, TcVideoModelItem* item)
{
    if (m_pModel)
        m_pModel->applyProfileToAll(profileIndex, item, this);
}

void TcVideoForm::selectItemSubtitleTrack(TcVideoModelItem* item, int track)
{
    // The model is told only when the item reports that the track changed; for the current item
    // that restarts the preview through onModelEditDataChanged.
    if (item && m_pModel && item->selectSubtitleTrack(track))
        m_pModel->emitEditDataChanged(m_pModel->indexFromItem(item, 0));
}

void TcVideoForm::setItemForcedSubtitle(TcVideoModelItem* item, bool forced)
{
    if (!item || !m_pModel)
        return;
    TcEditSettings* settings = item->editSettings();
    if (!settings)
        return;
    settings->forcedSubtitle = forced ? 1 : 0;
    // The running preview is updated only when a subtitle is selected; the forced flag is stored
    // in either case.
    if (settings->firstSelectedSubtitle() && m_pPlayer) {
        const AVPreviewSubtitle subtitle{settings->subtitleOption, settings->forcedSubtitle};
        m_pPlayer->updateSubtitle(&subtitle);
    }
}

void TcVideoForm::selectLastRow()
{
    if (!m_pModel)
        return;
    const int rows = m_pModel->rowCount(QModelIndex());
    // With no rows this asks for row -1, which gives an invalid index.
    m_form->tcVideoView->scrollToAndSelect(m_pModel->index(rows - 1, 0));
}

bool TcVideoForm::hasCheckedItems() const
{
    return m_pModel && m_pModel->hasCheckedOutput();
}

bool TcVideoForm::checkItemsForOutput(const QString& outputFolder)
{
    return m_pModel && m_pModel->checkOutputs(this, outputFolder);
}

bool TcVideoForm::collectItemsToConvert(const QString& outputFolder, QModelIndexList* items,
                                        double* totalDuration)
{
    QModelIndexList ownItems;
    double ownTotal = 0;
    // Null out-parameters are replaced by locals, so a caller may ask only whether anything would
    // be converted.
    QModelIndexList* list = items ? items : &ownItems;
    double* total = totalDuration ? totalDuration : &ownTotal;
    if (!m_pModel)
        return false;
    // The title-only preference is handed to the model before each collection, so a changed
    // setting applies to the next run.
    m_pModel->setDvdOnlyTitleOutput(dvdOnlyTitleOut());
    if (!m_pModel->collectConvertItems(list, total, this, outputFolder))
        return false;
    // A collection that succeeds but yields no rows still answers false.
    return !list->isEmpty();
}

void TcVideoForm::removeDiscItems(const QString& mountPoint)
{
    // A disc loaded from a folder elsewhere has no drive: no removal names it.
    if (mountPoint.isEmpty() || !m_pModel)
        return;
    TcVideoModelItem* next = nullptr;
    // Only the drive recorded by the last successful DVD or Blu-ray load matches; any other mount
    // point is ignored.
    if (mountPoint == m_strUnitMaskDvd) {
        stopPreview();
        m_pModel->removeDvdItems(&next);
    } else if (mountPoint == m_strUnitMaskBd) {
        stopPreview();
        m_pModel->removeBdItems(&next);
    } else {
        return;
    }
    // The model names the row to select after removal; null leaves the selection as it is.
    if (next)
        m_form->tcVideoView->scrollToAndSelect(m_pModel->indexFromItem(next, 0));
}

// --- model and view notifications ----------------------------------------------------------

void TcVideoForm::onModelRowsInserted(const QModelIndex&, int, int)
{
    // Insertions can only switch to the list, and removals only back to the start page.
    if (topLevelRowCount() != 0)
        showPageFor(topLevelRowCount());
    refreshActions();
}

void TcVideoForm::onModelRowsRemoved(const QModelIndex&, int, int)
{
    if (topLevelRowCount() == 0)
        showPageFor(0);
    refreshActions();
}

void TcVideoForm::onModelReset()
{
    // A reset can go either way, so the page follows the new row count.
    showPageFor(topLevelRowCount());
    refreshActions();
}

void TcVideoForm::onFilesAppended()
{
    emit fileadd();
    // After an append the last top-level row is selected.
    selectLastRow();
}

void TcVideoForm::onModeldataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight)
{
    refreshActions();
    // Only a change confined to the current item's own row counts; e.g. a range from row 0 to row
    // 3 that includes it is ignored.
    if (!m_pCurrentItem || TcVideoModel::itemFromIndex(topLeft) != m_pCurrentItem ||
        TcVideoModel::itemFromIndex(bottomRight) != m_pCurrentItem)
        return;
    emit currentItemProfileChanged(m_pCurrentItem);
    restartPreviewOfCurrentItem();
}

void TcVideoForm::onModelEditDataChanged(const QModelIndex& index)
{
    refreshActions();
    if (!m_pCurrentItem || TcVideoModel::itemFromIndex(index) != m_pCurrentItem)
        return;
    restartPreviewOfCurrentItem();
}

void TcVideoForm::restartPreviewOfCurrentItem()
{
    if (!m_pPlayer)
        return;
    // The state is read before stopping, because stopping changes it.
    const int state = m_pPlayer->previewState();
    m_pPlayer->stopPreview();
    m_pPlayer->setPreviewItem(m_pModel->indexFromItem(m_pCurrentItem, 0));
    // Only state 2 restarts the preview, and the start is deferred by a 1 ms timer to the event
    // loop instead of being called here.
    if (state == 2)
        QTimer::singleShot(1, m_pPlayer, &TcVideoPlayer::startPreview);
}

void TcVideoForm::onTcVideoViewSelectedItemsChanged(const QModelIndexList& indexes)
{
    if (!m_pPlayer)
        return;
    // Any selection other than exactly one row gives an invalid index, so there is no current
    // item.
    const QModelIndex index = indexes.size() == 1 ? indexes.first() : QModelIndex();
    // While a move is under way the player keeps its item, but the current item is still updated.
    if (!m_bMovingRows)
        m_pPlayer->setPreviewItem(index);
    m_pCurrentItem = TcVideoModel::itemFromIndex(index);
    emit currentItemChanged(m_pCurrentItem, false);
    refreshActions();
}

void TcVideoForm::onTcVideoViewContextMenu(const QPoint& pos)
{
    emit contextMenu(pos);
}

void TcVideoForm::onViewTriggerCurItemPlay()
{
    if (m_pPlayer)
        m_pPlayer->startPreview();
}

void TcVideoForm::onViewTriggerCurItemPause()
{
    if (m_pPlayer)
        m_pPlayer->pausePreview();
}

void TcVideoForm::onViewTriggerCurItemStop()
{
    stopPreview();
}

void TcVideoForm::onViewTriggerCurItemProfileSetting()
{
    if (m_pMainWindow)
        m_pMainWindow->onBtnProfileSettingClicked();
}

void TcVideoForm::onViewTriggerCurItemDelete()
{
    // The model is asked first, so a selection it would refuse is not removed through this signal.
    if (canRemoveSelection())
        onActRemove();
}

bool TcVideoForm::eventFilter(QObject* watched, QEvent* event)
{
    // Delete starts a removal, but the event is passed on to the base filter rather than consumed
    // here.
    if (watched == m_form->tcVideoView && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
        onActRemove();
    return QFrame::eventFilter(watched, event);
}

// --- list commands ---------------------------------------------------------------------------

void TcVideoForm::onActRemove()
{
    const QModelIndexList selection = m_form->tcVideoView->selectedRows();
    if (selection.isEmpty() || !m_pModel)
        return;
    stopPreview();
    // A modal waiting box covers the removal until the next row has been selected.
    kxWaitingWidget waiting(this);
    waiting.setModal(true);
    waiting.show();
    TcVideoModelItem* next = nullptr;
    m_pModel->removeItems(selection, &next);
    if (next)
        m_form->tcVideoView->scrollToAndSelect(m_pModel->indexFromItem(next, 0));
    waiting.finish();
}

void TcVideoForm::onActRemoveAll()
{
    stopPreview();
    // The preview is stopped before every row goes.
    if (m_pModel)
        m_pModel->removeAll();
}

void TcVideoForm::onActCheckAll()
{
    if (m_pModel)
        m_pModel->checkAll();
    refreshActions();
}

void TcVideoForm::onActUncheckAll()
{
    if (m_pModel)
        m_pModel->uncheckAll();
    refreshActions();
}

void TcVideoForm::onViewListMode()
{
    setVideoViewShowMode(1);
}

void TcVideoForm::onViewReportMode()
{
    setVideoViewShowMode(2);
}

void TcVideoForm::onCUDAFlagChanged(bool bChecked)
{
    setCudaEnabled(bChecked);
}

void TcVideoForm::onATIFlagChanged(bool bChecked)
{
    setAtiEnabled(bChecked);
}

// --- adding files ----------------------------------------------------------------------------

void TcVideoForm::onActAddVideo()
{
    // The files get a single profile, the one currently selected in the main window.
    addVideoFiles({currentProfileIndex()}, false, false);
}

void TcVideoForm::addVideoFiles(const QList<QModelIndex>& profiles, bool nameWithProfile,
                                bool expandProfiles)
{
    const QString filter = m_pInputFilter ? m_pInputFilter->dialogFilter() : QString();
    // The stored value is a file, so the dialog starts in that file's folder.
    const QString folder = QFileInfo(lastVideoFilePath()).absolutePath();
    const QStringList files =
        QFileDialog::getOpenFileNames(this, tr("Select Video File"), folder, filter);
    // A cancelled dialog returns no files, and nothing changes.
    if (files.isEmpty() || !m_pModel)
        return;
    stopPreview();
    m_pModel->appendFiles(files, profiles, nameWithProfile, expandProfiles, this, false);
    // Only the first chosen file is remembered for next time.
    setLastVideoFilePath(files.first());
}

void TcVideoForm::onActAddFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Select Video Folder"), lastVideoFolder(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty() || !m_pModel)
        return;
    stopPreview();
    m_pModel->appendFolder(folder, currentProfileIndex(), this);
    setLastVideoFolder(folder);
}

void TcVideoForm::onTcVideoViewFileDropped(const QStringList& files)
{
    if (files.isEmpty() || !m_pModel)
        return;
    stopPreview();
    // Dropped files go through appendFilesAt rather than appendFiles.
    m_pModel->appendFilesAt(files, currentProfileIndex(), this);
}

// --- discs -----------------------------------------------------------------------------------

QString TcVideoForm::findRoot(const QString& path, const QStringList& names)
{
    // Walks upward until a folder holds a marker name, e.g. from "/media/cd/VIDEO_TS" that folder
    // has no VIDEO_TS entry but "/media/cd" does, so "/media/cd/" is returned.
    if (path.isEmpty())
        return QString();
    QDir dir(path);
    for (;;) {
        // Disc file systems may show their names in either case (an ISO 9660 mount lowers
        // them), so the structure's folder is found whatever its case.
        const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        for (const QString& entry : entries) {
            for (const QString& name : names) {
                if (entry.compare(name, Qt::CaseInsensitive) == 0) {
                    // The returned root always ends in one slash.
                    QString root = dir.absolutePath();
                    if (!root.endsWith(QLatin1Char('/')))
                        root += QLatin1Char('/');
                    return root;
                }
            }
        }
        // Stops with an empty answer at the file-system root or when the parent folder cannot be
        // entered.
        if (dir.isRoot() || !dir.cdUp())
            return QString();
    }
}

QString TcVideoForm::findDvdRoot(const QString& path)
{
    return findRoot(path, kDvdNames);
}

QString TcVideoForm::findBdRoot(const QString& path)
{
    return findRoot(path, kBdNames);
}

bool TcVideoForm::findDvdDisc(QString* root) const
{
    // Only the drive itself is searched: above its mount point lies another volume.
    for (const QString& drive : opticalMountPoints()) {
        if (hasVideoTsFolder(drive)) {
            if (root)
                *root = findDvdRoot(drive);
            return true;
        }
    }
    return false;
}

bool TcVideoForm::findBdDisc(QString* drive) const
{
    for (const QString& mount : opticalMountPoints()) {
        if (hasBdmvFolder(mount)) {
            // The mount point itself is returned, not the structure's root; loadBdPath searches
            // from it again.
            if (drive)
                *drive = mount;
            return true;
        }
    }
    return false;
}

bool TcVideoForm::isDVDDiscLoaded(const QString& path)
{
    logDone("TcVideoForm:isDVDDiscLoaded", 1, "strdvd : %s", path.toLocal8Bit().constData());
    // A path counts as a loaded disc when it lies on an optical drive; the log line only records
    // the path.
    return isOnOpticalDrive(path);
}

bool TcVideoForm::isBDDiscLoaded(const QString& path)
{
    logDone("TcVideoForm:isDVDDiscLoaded", 1, "strbd : %s", path.toLocal8Bit().constData());
    return isOnOpticalDrive(path);
}

QString TcVideoForm::senderPath(QObject* sender)
{
    auto* action = qobject_cast<QAction*>(sender);
    // The disc actions carry their path in the action's data; any other sender gives an empty
    // path.
    return action ? action->data().toString() : QString();
}

void TcVideoForm::prepareDvdLoadingMode(bool* ask, int* mode) const
{
    kxSettings* settings = kxSettings::instance();
    *mode = dvdLoadingMode();
    *ask = dvdShowModeSel();
    // An unset mode type counts as type 1.
    int type = productNumber("DVDLoadingModeType");
    if (type == 0)
        type = 1;
    int adjusted = *mode;
    // Each mode type rules out one stored mode, which is replaced and written back: type 1 turns 3
    // into 2, type 2 turns 2 into 3, type 3 turns 1 into 3.
    if (type == 1 && *mode == 3)
        adjusted = 2;
    else if (type == 2 && *mode == 2)
        adjusted = 3;
    else if (type == 3 && *mode == 1)
        adjusted = 3;
    if (adjusted != *mode) {
        *mode = adjusted;
        settings->setValue(QStringLiteral("DVD/DVDLoadingMode"), adjusted);
    }
    // When the product hides the mode dialog, asking is switched off and stored that way.
    if (*ask && !productSwitch("isShowDVDLodeModeDlg")) {
        *ask = false;
        settings->setValue(QStringLiteral("DVD/ShowModeSel"), false);
    }
}

void TcVideoForm::expandAndSelectFirstChild(TcVideoModelItem* discItem)
{
    if (!discItem || !m_pModel)
        return;
    const QModelIndex index = m_pModel->indexFromItem(discItem, 0);
    if (!index.isValid())
        return;
    // The disc row is expanded before its first child is selected.
    m_form->tcVideoView->expand(index);
    const QModelIndex first = m_pModel->index(0, 0, index);
    if (first.isValid())
        m_form->tcVideoView->scrollToAndSelect(first);
}

void TcVideoForm::selectFirstDvdTitle()
{
    expandAndSelectFirstChild(m_pModel ? m_pModel->findDvdItem() : nullptr);
}

void TcVideoForm::selectFirstBdEntry()
{
    expandAndSelectFirstChild(m_pModel ? m_pModel->findBdItem() : nullptr);
}

bool TcVideoForm::loadDvdDisc(const QString& path)
{
    // A path with no DVD structure at or above it is refused before anything is stopped or loaded.
    const QString root = findDvdRoot(path);
    if (root.isEmpty()) {
        kxMessageBox::information(nullptr, tr("Warning"),
                                  tr("The disc is invalid, please choose another one."),
                                  QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::Cancel);
        return false;
    }
    stopPreview();
    // The load runs its own dialogs; a disc ejected meanwhile leaves once it has ended, by the
    // drive it was in when the load began.
    TcRowGuard guard(m_pModel);
    // Empty for a folder that is not on an optical drive, so removeDiscItems never matches it.
    const QString drive = opticalDriveOf(root);
    bool ask = false;
    int mode = 1;
    prepareDvdLoadingMode(&ask, &mode);
    if (!m_pModel || !m_pModel->loadDvdFolder(root, currentProfileIndex(), this, ask, mode))
        return false;
    selectFirstDvdTitle();
    // Recorded only after a successful load, for removeDiscItems to compare against.
    m_strUnitMaskDvd = drive;
    return true;
}

void TcVideoForm::onActLoadDVDDisc()
{
    // The disc actions always mark the loaded rows as coming from a disc.
    if (loadDvdDisc(senderPath(sender())))
        m_pModel->setDvdFromDisc(true);
}

void TcVideoForm::onBtnLoadDVD()
{
    QString root;
    // A disc in a drive is loaded directly; without one the folder dialog opens.
    if (findDvdDisc(&root)) {
        if (loadDvdDisc(root))
            m_pModel->setDvdFromDisc(true);
        return;
    }
    onActLoadDVDFolder();
}

void TcVideoForm::onActLoadDVDFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Select DVD Folder"), lastDvdFolder(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty())
        return;
    const QString root = findDvdRoot(folder);
    if (root.isEmpty()) {
        kxMessageBox::information(
            nullptr, tr("Warning"),
            tr("The selected DVD folder is invalid, please choose another one."), QMessageBox::Ok,
            QMessageBox::NoButton, QMessageBox::Cancel);
        return;
    }
    stopPreview();
    TcRowGuard guard(m_pModel);
    const QString drive = opticalDriveOf(root);
    // Whether the folder lies on an optical drive decides the disc flag, which is set only if the
    // load succeeds.
    const bool fromDisc = isDVDDiscLoaded(root);
    bool ask = false;
    int mode = 1;
    prepareDvdLoadingMode(&ask, &mode);
    if (m_pModel && m_pModel->loadDvdFolder(root, currentProfileIndex(), this, ask, mode)) {
        m_pModel->setDvdFromDisc(fromDisc);
        selectFirstDvdTitle();
        m_strUnitMaskDvd = drive;
    }
    // The folder is remembered even when the load fails.
    setLastDvdFolder(root);
}

void TcVideoForm::onActLoadDVDIfos()
{
    const QStringList files =
        QFileDialog::getOpenFileNames(this, tr("Select DVD IFO File"), lastDvdIfoPath(),
                                      tr("DVD Info files") + QStringLiteral(" (*.ifo)"));
    if (files.isEmpty())
        return;
    stopPreview();
    TcRowGuard guard(m_pModel);
    bool ask = false;
    int mode = 1;
    prepareDvdLoadingMode(&ask, &mode);
    // Only the first IFO file decides the drive, the disc flag and the remembered path.
    const QString first = files.first();
    const QString drive = opticalDriveOf(first);
    const bool fromDisc = isDVDDiscLoaded(first);
    if (m_pModel && m_pModel->loadDvd(files, currentProfileIndex(), this, ask, mode)) {
        m_pModel->setDvdFromDisc(fromDisc);
        selectFirstDvdTitle();
        m_strUnitMaskDvd = drive;
    }
    setLastDvdIfoPath(first);
}

bool TcVideoForm::loadBdPath(const QString& path, int mode)
{
    const QString root = findBdRoot(path);
    if (root.isEmpty()) {
        kxMessageBox::information(
            nullptr, tr("Warning"),
            tr("The selected Blu-ray folder is invalid. Please choose another one."),
            QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::Cancel);
        return false;
    }
    stopPreview();
    TcRowGuard guard(m_pModel);
    const QString drive = opticalDriveOf(root);
    if (!m_pModel || !m_pModel->loadBd(root, currentProfileIndex(), this, mode, true))
        return false;
    selectFirstBdEntry();
    // Last-used paths are stored only for loads that are not on an optical drive: mode 1 stores
    // the playlist path and mode 0 the folder.
    if (drive.isEmpty()) {
        if (mode == 1)
            setLastBdPlaylist(root);
        else if (mode == 0)
            setLastBdFolder(root);
    }
    m_strUnitMaskBd = drive;
    return true;
}

void TcVideoForm::onActLoadBDDisc()
{
    const QString path = senderPath(sender());
    // An action without a path does nothing.
    if (!path.isEmpty() && loadBdPath(path, 1))
        m_pModel->setBdFromDisc(true);
}

void TcVideoForm::onBtnLoadBD()
{
    QString drive;
    if (findBdDisc(&drive)) {
        if (loadBdPath(drive, 1))
            m_pModel->setBdFromDisc(true);
        return;
    }
    onActLoadBDFolder();
}

void TcVideoForm::onActLoadBDFolder()
{
    QString start;
    // The dialog starts at an inserted disc's mount point, otherwise at the last playlist path.
    if (!findBdDisc(&start))
        start = lastBdPlaylist();
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Select Blu-ray Folder"), start,
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty())
        return;
    // The load always uses mode 1; the disc flag follows whether the chosen folder is on an
    // optical drive.
    if (loadBdPath(folder, 1))
        m_pModel->setBdFromDisc(isBDDiscLoaded(folder));
}

void TcVideoForm::onBtnBDPlaylistModeClicked()
{
    // The first entry is selected again only when the model actually switched mode.
    if (m_pModel && m_pModel->switchBdLoadMode(1))
        selectFirstBdEntry();
}

void TcVideoForm::onBtnBDFileModeClicked()
{
    if (m_pModel && m_pModel->switchBdLoadMode(0))
        selectFirstBdEntry();
}

void TcVideoForm::onBtnLoadDisc()
{
    // With BD input on, a BD disc is tried first, then a DVD disc if DVD input is also on, then
    // the Blu-ray folder dialog; with only DVD input, a DVD disc and then the DVD folder dialog;
    // with neither, nothing happens.
    const bool dvd = productSwitch("enableDVDInput");
    QString found;
    if (productSwitch("enableBDInput")) {
        if (findBdDisc(&found)) {
            if (loadBdPath(found, 1))
                m_pModel->setBdFromDisc(true);
            return;
        }
        if (!dvd)
            return;
        if (findDvdDisc(&found)) {
            if (loadDvdDisc(found))
                m_pModel->setDvdFromDisc(true);
            return;
        }
        onActLoadBDFolder();
        return;
    }
    if (!dvd)
        return;
    if (findDvdDisc(&found)) {
        if (loadDvdDisc(found))
            m_pModel->setDvdFromDisc(true);
        return;
    }
    onActLoadDVDFolder();
}

// --- list commands on the selected row ----------------------------------------------------------

void TcVideoForm::onActMerge()
{
    if (!m_pModel)
        return;
    const QModelIndexList selection = m_form->tcVideoView->selectedRows();
    int reason = 0;
    // Whatever the model's reason for refusing, the same hint is shown.
    if (!m_pModel->canMerge(selection, &reason)) {
        // The list's rows stay put while the box is open.
        TcRowGuard guard(m_pModel);
        kxMessageBox::information(this, tr("Merge"),
                                  tr("Please select two or more files and click \"Merge\"."),
                                  QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Cancel);
        return;
    }
    stopPreview();
    if (!m_pModel->mergeItems(selection))
        return;
    // The merged row is taken to be the last top-level row, which is expanded and then selected.
    const QModelIndex merged = m_pModel->index(m_pModel->rowCount() - 1, 0);
    if (merged.isValid())
        m_form->tcVideoView->expand(merged);
    selectLastRow();
}

void TcVideoForm::onActRename()
{
    const QModelIndex index = m_form->tcVideoView->singleSelectedRow();
    TcVideoModelItem* item = TcVideoModel::itemFromIndex(index);
    if (!item || !m_pModel)
        return;
    // The list shows one column; the name is edited in the row's cell.
    const int column = qMax(0, m_pModel->columnOfKey(TcColumnKey::OutputName));
    m_form->tcVideoView->setFocus(Qt::OtherFocusReason);
    // The row's widget is created before the rename is requested on the item.
    m_form->tcVideoView->ensureRowWidget(index);
    item->requestRename(TcColumnKey::OutputName);
    m_form->tcVideoView->scrollTo(m_pModel->indexFromItem(item, column),
                                  QAbstractItemView::EnsureVisible);
}

void TcVideoForm::onActAddOutput()
{
    const QModelIndex index = m_form->tcVideoView->singleSelectedRow();
    if (index.isValid() && m_pModel)
        m_pModel->addOutput(index);
}

void TcVideoForm::onActProperty()
{
    const QModelIndex index = m_form->tcVideoView->singleSelectedRow();
    if (!index.isValid() || !m_pModel)
        return;
    // This guard is also given the index, covering that row while the dialog runs.
    TcRowGuard guard(m_pModel, index);
    TcVideoItemPropertyDlg dialog(this);
    dialog.fillFromIndex(index);
    dialog.exec();
}

bool TcVideoForm::collectExpandedItems(const QModelIndex& index,
                                       QList<QPointer<TcVideoModelItem>>* list)
{
    // An invalid start index or a missing list or model adds nothing; the answer reports whether
    // anything has been collected so far.
    if (!index.isValid() || !list || !m_pModel)
        return list && !list->isEmpty();
    // The recursion visits every descendant and records each one the view shows expanded.
    if (m_form->tcVideoView->isExpanded(index))
        list->append(TcVideoModel::itemFromIndex(index));
    for (int row = 0; row < m_pModel->rowCount(index); ++row)
        collectExpandedItems(m_pModel->index(row, 0, index), list);
    return !list->isEmpty();
}

void TcVideoForm::expandItem(TcVideoModelItem* item)
{
    const QModelIndex index = m_pModel ? m_pModel->indexFromItem(item, 0) : QModelIndex();
    if (index.isValid())
        m_form->tcVideoView->expand(index);
}

void TcVideoForm::reexpandItems(const QList<QPointer<TcVideoModelItem>>& list)
{
    for (const QPointer<TcVideoModelItem>& item : list) {
        // Entries whose item was destroyed in the meantime read as null and are skipped.
        if (item)
            expandItem(item);
    }
}

void TcVideoForm::moveSelectedRow(int (TcVideoModel::*move)(const QModelIndex&))
{
    const QModelIndex index = m_form->tcVideoView->singleSelectedRow();
    if (!index.isValid() || !m_pModel)
        return;
    QList<QPointer<TcVideoModelItem>> expanded;
    // Expansion is recorded before the move so it can be restored at the row's new place.
    const bool reexpand = collectExpandedItems(index, &expanded);
    // A persistent index, so the parent stays valid while its rows move.
    const QPersistentModelIndex parent = index.parent();
    // Set for the whole move so selection changes neither reset the preview item nor refresh the
    // actions; both are settled once the move ends.
    m_bMovingRows = true;
    const int row = (m_pModel->*move)(index);
    // The move answers the new row under the same parent, or -1 when nothing moved.
    if (row != -1) {
        if (reexpand)
            reexpandItems(expanded);
        m_form->tcVideoView->scrollToAndSelect(m_pModel->index(row, 0, parent));
    }
    m_bMovingRows = false;
    refreshActions();
}

void TcVideoForm::onActMoveTop()
{
    moveSelectedRow(&TcVideoModel::moveTop);
}

void TcVideoForm::onActMoveUp()
{
    moveSelectedRow(&TcVideoModel::moveUp);
}

void TcVideoForm::onActMoveDown()
{
    moveSelectedRow(&TcVideoModel::moveDown);
}

void TcVideoForm::onActMoveBottom()
{
    moveSelectedRow(&TcVideoModel::moveBottom);
}

void TcVideoForm::onViewTriggerCurItemMoveUp()
{
    // The view's move commands do nothing at the first or last row.
    if (m_pCurrentItem && !isFirstRow(m_pCurrentItem))
        onActMoveUp();
}

void TcVideoForm::onViewTriggerCurItemMoveDown()
{
    if (m_pCurrentItem && !isLastRow(m_pCurrentItem))
        onActMoveDown();
}

// --- hidden tools ------------------------------------------------------------------------------

QList<QModelIndex> TcVideoForm::allProfileIndexes(bool h264Only) const
{
    QList<QModelIndex> indexes;
    const TcProfileModel* profiles = m_pModel ? m_pModel->profileModel() : nullptr;
    const TcProfileAllGroup* all = profiles ? profiles->allProfilesGroup() : nullptr;
    if (!all)
        return indexes;
    // Walks the all-profiles group; with h264Only, only profiles offering libx264 are taken.
    for (int i = 0; i < all->itemCount(); ++i) {
        const TcProfileItem* profile = all->itemAt(i);
        if (!profile)
            continue;
        // The rows get copies of the profile with each codec combination it offers; the
        // catalogue's profiles stay as they are.
        if (h264Only && !profile->video_codecs.contains(QLatin1String("libx264")))
            continue;
        indexes.append(profiles->indexOf(all->id(), profile->id()));
    }
    return indexes;
}

void TcVideoForm::onAccelLoadFilesWithProfiles()
{
    // Every catalogue profile is applied at once; the two true arguments ask the model to put the
    // profile in the names and to expand the profiles.
    addVideoFiles(allProfileIndexes(false), true, true);
}

void TcVideoForm::onAccelLoadFilesWithH264Profiles()
{
    addVideoFiles(allProfileIndexes(true), true, true);
}

void TcVideoForm::onCheckMissingFiles()
{
    if (!m_pModel)
        return;
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Select Output Folder"), QString(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // A cancelled question ends the check: there is no folder to look in.
    if (folder.isEmpty())
        return;
    // The rows are held while the collection and the dialog run.
    TcRowGuard guard(m_pModel);
    m_pModel->setDvdOnlyTitleOutput(dvdOnlyTitleOut());
    QModelIndexList rows;
    double total = 0;
    // The rows that would be converted into the folder are collected, and then the first output of
    // each row is looked for.
    m_pModel->collectConvertItems(&rows, &total, this, folder);
    QStringList names;
    QStringList reasons;
    for (const QModelIndex& row : qAsConst(rows)) {
        TcVideoModelItem* item = TcVideoModel::itemFromIndex(row);
        const TcOutputSettings* output =
            item && m_pModel->containsItem(item) ? item->outputSettings(0, false) : nullptr;
        if (!output)
            continue;
        const QString name = QFileInfo(output->outputPathText()).fileName();
        // Only the output's file name is looked for, directly in the chosen folder, so any
        // subfolders of the output path play no part.
        if (!QFileInfo::exists(folder + QLatin1Char('/') + name)) {
            names << name;
            reasons << tr("No File.");
        }
    }
    tcMissingFilesdlg dialog(this);
    dialog.setModal(true);
    // E.g. two missing files show "Failed: 2".
    dialog.setMessageText(tr("Failed: %1").arg(names.size()));
    dialog.setFailedFiles(names, reasons);
    dialog.show();
    dialog.exec();
}

bool TcVideoForm::collectMediaInfoFiles(QStringList* list, const QString& folder)
{
    return TcMediaInfoExport::collectFiles(list, folder);
}

void TcVideoForm::onAccelLoadFilesWithMediaInfoOut()
{
    const QString source = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Select Video Folder"), QString(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    const QString target = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Select Save Path"), QString(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!source.isEmpty() && !target.isEmpty()) {
        // Probing a folder of files takes a while: the window keeps answering meanwhile.
        QThread* worker = QThread::create([this, source, target]() {
            QStringList files;
            if (collectMediaInfoFiles(&files, source))
                TcMediaInfoExport::exportFiles(files, source, target);
        });
        QEventLoop loop;
        connect(worker, &QThread::finished, &loop, &QEventLoop::quit);
        worker->start();
        // The local loop keeps painting and timers going but holds back user input until the
        // thread finishes.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        // wait() makes sure the thread has fully ended before it is deleted.
        worker->wait();
        delete worker;
    }
    // The box is shown even when either folder question was cancelled.
    QMessageBox box;
    box.setText(QStringLiteral("OK!"));
    box.exec();
}
