/*
 * Connects the main window's widgets, the video list model and the profile box to slots, and
 * carries out the commands they trigger. These cover the output folder, the options dialog,
 * profile choice and applying a profile to all rows, menu enabling, the list's context menu, the
 * optical-drive submenus and subtitle changes. Three flags keep the profile box, the current row
 * and the profile model from writing back into each other while one of them is updated by code:
 * m_bSyncProfileBox, m_bApplyOnProfileChange and m_bApplyingToAll. The context menu is built on
 * the first request. A text subtitle that needs fonts first builds a font cache on a worker thread
 * behind a modal dialog.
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
#include "loading/tcplayerfontconfig.h"
#include "loading/tcvideoplayer.h"
#include "mainwindow/creatfontconfdlg.h"
#include "mainwindow/fontconfthread.h"
#include "mainwindow/gettingstartedfrm.h"
#include "mainwindow/mainwindowbase.h"
#include "mainwindow/optiondialog.h"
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

namespace {
// True only when the named extend parameter converts to the integer 1; any other value, including
// text that does not convert, reads as off.
bool productSwitch(const char* name)
{
    return kxProductInfo::instance()->extendParam(QLatin1String(name)).toInt() == 1;
}

QString productTitle()
{
    return kxProductInfo::instance()->productTitle();
}
} // namespace

// --- Main window commands ---------------------------------------------------------------------

void MainWindow::connectCommands()
{
    // Each connect here adds a new connection, so running this more than once would make every
    // slot run once per call for each signal.
    Ui::MainWindow& f = *m_form;
    TcVideoForm* page = f.tcVideoForm;
    connect(listModel(), &TcVideoModel::editDataChangedDetail, this,
            &MainWindow::onEditDataChangedDetail);
    connect(listModel(), &TcVideoModel::connotmerge, this, &MainWindow::onCannetmerge);
    connect(page, &TcVideoForm::currentItemChanged, this, &MainWindow::onCurrentItemChanged);
    connect(page, &TcVideoForm::currentItemProfileChanged, this,
            &MainWindow::onCurrentItemProfileChanged);
    // Edited and newly added rows both go to the apply-to-all slot, which acts only while the
    // merge box is checked.
    connect(page, &TcVideoForm::itemeditchanged, this, &MainWindow::onProfileApplyToAllClicked);
    connect(page, &TcVideoForm::fileadd, this, &MainWindow::onProfileApplyToAllClicked);
    connect(f.chkmerge, &QCheckBox::clicked, this, &MainWindow::onChkMergeCheckedChanged);
    connect(f.cmbProfile, &TcProfileBox::currentItemIndexChanged, this,
            &MainWindow::onProfileItemChanged);
    connect(f.btnProfileApplyToAll, &QPushButton::clicked, this,
            &MainWindow::onBtnProfileApplyToAllClicked);
    connect(f.menuFile, &QMenu::aboutToShow, this, &MainWindow::onMenuFileAboutToShow);
    connect(f.menuEdit, &QMenu::aboutToShow, this, &MainWindow::onMenuEditAboutToShow);
    // The clip menu shares the edit handler, which enables or disables both menus together.
    connect(f.menuClip, &QMenu::aboutToShow, this, &MainWindow::onMenuEditAboutToShow);
    connect(f.menuTools, &QMenu::aboutToShow, this, &MainWindow::onMenuToolsAboutToShow);
    connect(page, &TcVideoForm::contextMenu, this, &MainWindow::onTcVideoViewContextMenu);
    connect(f.tcVideoPlayer, &TcVideoPlayer::previewStarted, this, &MainWindow::onPreviewStarted);
    connect(f.tcVideoPlayer, &TcVideoPlayer::previewPaused, this, &MainWindow::onPreviewPaused);
    connect(f.tcVideoPlayer, &TcVideoPlayer::previewStopped, this, &MainWindow::onPreviewStopped);
    connect(m_pProfileModel, &TcProfileModel::userprofileDelete, this,
            &MainWindow::curProfileDelete);
    // The disc submenus may not exist, so they are wired only when present.
    if (m_pMenuLoadBD)
        connect(m_pMenuLoadBD, &QMenu::aboutToShow, this, &MainWindow::onLoadBDMenuAboutToShow);
    if (m_pMenuLoadDVD)
        connect(m_pMenuLoadDVD, &QMenu::aboutToShow, this, &MainWindow::onLoadDVDMenuAboutToShow);
    connect(f.btnDestinationBrowse, &QPushButton::clicked, this,
            &MainWindow::onBtnDestinationBrowseClicked);
    connect(f.btnDestinationFolderOpen, &QPushButton::clicked, this,
            &MainWindow::onBtnDestinationFolderOpenClicked);
    connect(f.actionOptions, &QAction::triggered, this, &MainWindow::onActionOptionsClicked);
    // The menu action, the toolbar button and the list's own command all open the same options
    // dialog.
    connect(f.btnPreferences, &QToolButton::clicked, this, &MainWindow::onActionOptionsClicked);
    connect(page, &TcVideoForm::cmdActPreferences, this, &MainWindow::onActionOptionsClicked);
    connect(kxSrcMgr::instance(), &kxSrcMgr::skinChanged, this, &MainWindow::onskinChanged);
    connect(m_popUrl.get(), &GetPopUrl::ReplyFinished, this, &MainWindow::onReplyFinished);
}

void MainWindow::onBtnDestinationBrowseClicked()
{
    const QString current = destinationFolder();
    const QString chosen = QFileDialog::getExistingDirectory(
        this, tr("Select Output Folder"), current,
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // A cancelled dialog gives an empty string. cleanPath makes "C:/out/" and "C:/out" compare
    // equal, so picking the same folder again changes nothing.
    if (chosen.isEmpty() || QDir::cleanPath(chosen) == QDir::cleanPath(current))
        return;
    // A true result means the folder was refused, and nothing is stored.
    if (OptionDialog::refuseLineBreakFolder(this, chosen))
        return;
    if (!isFolderWritable(chosen)) {
        kxMessageBox::information(this, productTitle(),
                                  tr("\"%1\" is not writable, Please select another one.")
                                      .arg(QDir::toNativeSeparators(chosen)),
                                  QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::Cancel);
        return;
    }
    // Stored as the path it is; only the line shows the native form.
    m_form->editDestination->setText(QDir::toNativeSeparators(chosen));
    // The setting is written only after every check has passed, so a refused folder leaves both
    // the field and the setting as they were.
    kxSettings::instance()->setOutputFolder(chosen);
}

void MainWindow::onBtnDestinationFolderOpenClicked()
{
    // The folder comes from the destination field's text, turned back into the '/' form.
    const QString folder = destinationFolder();
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    // Asked to open even when the folder could not be made: the file browser says why.
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void MainWindow::onActionOptionsClicked()
{
    {
        // The dialog lives in its own scope, so it is destroyed before the field and flags are
        // read back below.
        OptionDialog dialog(this);
        dialog.loadSettings();
        dialog.showCentered(window());
        dialog.exec();
    }
    // The field is reloaded from the settings because the dialog may have changed the output
    // folder; cursor position 0 shows the start of a long path.
    m_form->editDestination->setText(
        QDir::toNativeSeparators(kxSettings::instance()->outputFolder()));
    m_form->editDestination->setCursorPosition(0);
    // Only enabled acceleration flags are refreshed; a disabled flag keeps whatever state it had.
    if (m_form->btnCUDAFlag->isEnabled())
        m_form->btnCUDAFlag->setChecked(isCudaEnabled());
    if (m_form->btnATIFlag->isEnabled())
        m_form->btnATIFlag->setChecked(isAtiEnabled());
}

void MainWindow::onskinChanged(const QString&)
{
    if (m_pFrame)
        m_pFrame->setLogoImage(kxSrcMgr::instance()->appLargeIconPath());
}

void MainWindow::onReplyFinished()
{
    // Until the window is ready the slot reschedules itself every 100 ms, with no limit on the
    // number of retries.
    if (!m_bReady) {
        QTimer::singleShot(100, this, &MainWindow::onReplyFinished);
        return;
    }
    // The address may come from a reply or the settings: only a web address opens.
    const QUrl url = kxWebUrl(m_popUrl->previewUrl());
    if (!url.isEmpty())
        QDesktopServices::openUrl(url);
}

void MainWindow::showEvent(QShowEvent* event)
{
    // The base handler runs first; focus then goes to the destination field each time the window
    // is shown.
    QMainWindow::showEvent(event);
    m_form->editDestination->setFocus(Qt::OtherFocusReason);
}

TcVideoModelItem* MainWindow::currentItem() const
{
    return m_pCurrentItem;
}

void MainWindow::showProfileInBox(const QModelIndex& profile)
{
    // Clearing this flag makes onProfileItemChanged, which runs synchronously from the box's
    // change signal, only stop the preview. It then neither writes the profile to a row nor moves
    // the model's current index.
    m_bSyncProfileBox = false;
    m_form->cmbProfile->setCurrentItemIndex(profile);
    m_bSyncProfileBox = true;
}

void MainWindow::onCurrentItemChanged(TcVideoModelItem* item, bool dataChanged)
{
    TcVideoForm* page = m_form->tcVideoForm;
    // A move reports every step; the window follows once it is over.
    if (page->isMovingRows())
        return;
    // dataChanged forces a refresh even when the same row is reported again.
    if (item != m_pCurrentItem || dataChanged) {
        m_pCurrentItem = item;
        QModelIndex profile;
        if (item) {
            // An outputs node or a disc node speaks through its row.
            TcVideoModelItem* row = item->outputCount(false) != 0 ? item : item->parentItem();
            if (row) {
                profile = row->profileIndex();
                // The model's current index moves only to an index that resolves to a profile, but
                // the box still shows any valid index.
                if (m_pProfileModel->profileFromIndex(profile))
                    m_pProfileModel->setCurrentIndex(profile);
            }
        } else {
            // With no current row the box falls back to the model's current profile.
            profile = m_pProfileModel->currentIndex();
        }
        if (profile.isValid())
            showProfileInBox(profile);
    }
    // Action states are refreshed on every report except those that come during a row move.
    updateActionStates();
}

void MainWindow::onCurrentItemProfileChanged(TcVideoModelItem* item)
{
    // Reports for rows other than the current one are ignored.
    if (!item || item != m_pCurrentItem)
        return;
    m_form->tcVideoForm->stopPreview();
    // The row already holds this profile, so the box change must not write it back.
    // onProfileItemChanged still updates the model's current index and applies the profile to all
    // rows when merging.
    m_bApplyOnProfileChange = false;
    m_form->cmbProfile->setCurrentItemIndex(item->profileIndex());
    m_bApplyOnProfileChange = true;
}

void MainWindow::onProfileItemChanged(const QModelIndex& profile)
{
    // The preview stops before the sync check, so even a box change made by code stops it.
    m_form->tcVideoForm->stopPreview();
    if (!m_bSyncProfileBox)
        return;
    if (m_pCurrentItem && m_bApplyOnProfileChange) {
        QString reason;
        // On failure the row keeps its old profile, and showProfileInBox puts it back in the box
        // without this slot acting again.
        if (!m_pCurrentItem->setProfile(profile, nullptr, false, false, &reason)) {
            // The row showed why; the box goes back to what the row has.
            showProfileInBox(m_pCurrentItem->profileIndex());
            return;
        }
    }
    // The model's current index follows the box even with no current row; the profile then goes to
    // every row when merging.
    m_pProfileModel->setCurrentIndex(profile);
    onProfileApplyToAllClicked();
}

void MainWindow::onProfileApplyToAllClicked()
{
    // Acts only while the merge box is checked. The flag blocks re-entry from any signal connected
    // here, such as itemeditchanged, that fires while the profile is being applied.
    if (m_bApplyingToAll || !m_form->chkmerge->isChecked())
        return;
    m_bApplyingToAll = true;
    m_form->tcVideoForm->applyProfileToAll(m_form->cmbProfile->currentItemIndex(), m_pCurrentItem);
    m_bApplyingToAll = false;
}

void MainWindow::onBtnProfileApplyToAllClicked()
{
    // The button applies the profile whatever the merge box shows, and without the re-entry flag.
    m_form->tcVideoForm->applyProfileToAll(m_form->cmbProfile->currentItemIndex(), m_pCurrentItem);
}

void MainWindow::onChkMergeCheckedChanged()
{
    // Checking the box applies the shown profile to all rows; unchecking does nothing, because the
    // called slot returns early.
    onProfileApplyToAllClicked();
}

void MainWindow::onCannetmerge()
{
    // setChecked does not emit clicked, so unchecking the box here does not run
    // onChkMergeCheckedChanged.
    m_form->chkmerge->setChecked(false);
}

void MainWindow::curProfileDelete(const QModelIndex& deleted)
{
    const QModelIndex shown = m_form->cmbProfile->currentItemIndex();
    // Only the low 16 bits of the internal ids are compared, so 0x00010003 and 0x00020003 count as
    // the same profile. The box then falls back to the model's current profile.
    if ((shown.internalId() & 0xFFFF) == (deleted.internalId() & 0xFFFF))
        m_form->cmbProfile->setCurrentItemIndex(m_pProfileModel->currentIndex());
}

void MainWindow::onMenuFileAboutToShow()
{
    // The menu is disabled while the window is hidden, as it is during a conversion run.
    const bool visible = isVisible();
    m_form->menuFile->setEnabled(visible);
    if (visible)
        m_form->actionProperties->setEnabled(m_form->tcVideoForm->currentItemHasEditSettings());
}

void MainWindow::onMenuEditAboutToShow()
{
    Ui::MainWindow& f = *m_form;
    const bool visible = isVisible();
    f.menuEdit->setEnabled(visible);
    f.menuClip->setEnabled(visible);
    if (!visible)
        return;
    TcVideoForm* page = f.tcVideoForm;
    TcVideoModelItem* item = m_pCurrentItem;
    // Sets every listed action to one state; the second set of actions carries the same enable
    // state as the first.
    const auto enable = [](std::initializer_list<QAction*> actions, bool on) {
        for (QAction* action : actions)
            action->setEnabled(on);
    };
    enable({f.actionTrim, f.actionTrim2}, page->canTrim());
    enable({f.action3D}, page->can3DEdit());
    enable({f.actionCrop, f.actionCrop2}, page->canCrop());
    enable({f.actionEffect, f.actionEffect2}, page->canEditEffect());
    enable({f.actionWatermark, f.actionWatermark2}, page->canWatermark());
    enable({f.actionAudio}, page->canEditAudio());
    enable({f.actionRename}, page->currentItemHasSingleOutput());
    // The move actions need a current row. The top and up actions stay off on the first row, the
    // down and bottom actions on the last.
    enable({f.actionMoveTop, f.actionMoveUp}, item && !page->isFirstRow(item));
    enable({f.actionMoveDown, f.actionMoveBottom}, item && !page->isLastRow(item));
    enable({f.actionRemove}, page->canRemoveSelection());
    enable({f.actionClearAll}, page->hasRows());
    enable({f.actionCheckAll}, page->canCheckAll());
    enable({f.actionUncheckAll}, page->canUncheckAll());
}

void MainWindow::onMenuToolsAboutToShow()
{
    m_form->menuTools->setEnabled(isVisible());
}

void MainWindow::onContextMenuAboutToShow()
{
    // The context menu holds the same QAction objects as the main menus, so refreshing both menus
    // also sets its entries.
    onMenuFileAboutToShow();
    onMenuEditAboutToShow();
}

void MainWindow::onPreviewStarted()
{
    updateActionStates();
}

// Pausing leaves the action states as they are.
void MainWindow::onPreviewPaused() {}

void MainWindow::onPreviewStopped(bool)
{
    updateActionStates();
}

void MainWindow::buildContextMenu()
{
    // Built only once, so the product switches are read at the first request and later changes to
    // them are not seen.
    if (m_pContextMenu)
        return;
    Ui::MainWindow& f = *m_form;
    m_pContextMenu = new QMenu(this);
    m_pContextMenu->setObjectName(QStringLiteral("contextMenu"));
    if (productSwitch("enableBDInput")) {
        if (m_pMenuLoadBD)
            m_pContextMenu->addMenu(m_pMenuLoadBD);
        m_pContextMenu->addAction(f.actionLoadBDFolder);
        m_pContextMenu->addSeparator();
    }
    if (productSwitch("enableDVDInput")) {
        if (m_pMenuLoadDVD)
            m_pContextMenu->addMenu(m_pMenuLoadDVD);
        m_pContextMenu->addAction(f.actionLoadDVDFolder);
        m_pContextMenu->addAction(f.actionLoadDVDIFO);
        m_pContextMenu->addSeparator();
    }
    if (productSwitch("enableVideoInput")) {
        m_pContextMenu->addAction(f.actionAddVideo);
        m_pContextMenu->addAction(f.actionAddFolder);
        m_pContextMenu->addSeparator();
    }
    m_pContextMenu->addAction(f.actionRename);
    m_pContextMenu->addSeparator();
    m_pContextMenu->addAction(f.actionMoveTop);
    m_pContextMenu->addAction(f.actionMoveUp);
    m_pContextMenu->addAction(f.actionMoveDown);
    m_pContextMenu->addAction(f.actionMoveBottom);
    m_pContextMenu->addSeparator();
    m_pContextMenu->addAction(f.actionRemove);
    m_pContextMenu->addAction(f.actionClearAll);
    m_pContextMenu->addSeparator();
    m_pContextMenu->addAction(f.actionCheckAll);
    m_pContextMenu->addAction(f.actionUncheckAll);
    m_pContextMenu->addSeparator();
    m_pContextMenu->addAction(f.actionProperties);
    // The entries are refreshed each time the menu opens, not when it is built.
    connect(m_pContextMenu, &QMenu::aboutToShow, this, &MainWindow::onContextMenuAboutToShow);
}

void MainWindow::onTcVideoViewContextMenu(const QPoint&)
{
    buildContextMenu();
    // The menu opens at the cursor; the point from the signal is not used.
    m_pContextMenu->popup(QCursor::pos());
}

void MainWindow::rebuildDriveMenu(QMenu* menu, QList<QAction*>* actions, bool dvd)
{
    // The actions from the last opening are removed and deleted, so the drive list is read fresh
    // every time the menu opens.
    for (QAction* action : qAsConst(*actions)) {
        menu->removeAction(action);
        delete action;
    }
    actions->clear();
    QStringList drives;
    opticalDrives(drives);
    for (const QString& root : qAsConst(drives)) {
        QString text = QDir::toNativeSeparators(root);
        const QString label = udfVolumeLabel(root);
        if (!label.isEmpty())
            text += QStringLiteral(" (") + label + QLatin1Char(')');
        // A label is the disc's text: an ampersand in it is shown, not taken as a mnemonic.
        auto* action = new QAction(text.replace(QLatin1Char('&'), QStringLiteral("&&")), this);
        // The action's data keeps the root in its original form, which the load slots read back.
        action->setData(root);
        // A drive entry is enabled only when hasVideoTsFolder for DVD, or hasBdmvFolder for
        // Blu-ray, returns true for that root.
        action->setEnabled(dvd ? hasVideoTsFolder(root) : hasBdmvFolder(root));
        connect(action, &QAction::triggered, this,
                dvd ? &MainWindow::onActLoadDVDDisc : &MainWindow::onActLoadBDDisc);
        actions->append(action);
        menu->addAction(action);
    }
}

void MainWindow::onLoadDVDMenuAboutToShow()
{
    if (m_pMenuLoadDVD)
        rebuildDriveMenu(m_pMenuLoadDVD, &m_lstDvdDriveActions, true);
}

void MainWindow::onLoadBDMenuAboutToShow()
{
    if (m_pMenuLoadBD)
        rebuildDriveMenu(m_pMenuLoadBD, &m_lstBdDriveActions, false);
}

void MainWindow::onActLoadDVDDisc()
{
    // The drive root comes from the triggering action; if the slot is called directly there is no
    // action and nothing happens.
    auto* action = qobject_cast<QAction*>(sender());
    const QString path = action ? action->data().toString() : QString();
    // The from-disc flag is set only when the load succeeds.
    if (!path.isEmpty() && m_form->tcVideoForm->loadDvdDisc(path))
        listModel()->setDvdFromDisc(true);
}

void MainWindow::onActLoadBDDisc()
{
    auto* action = qobject_cast<QAction*>(sender());
    const QString path = action ? action->data().toString() : QString();
    if (!path.isEmpty() && m_form->tcVideoForm->loadBdPath(path, 1))
        listModel()->setBdFromDisc(true);
}

void MainWindow::onEditDataChangedDetail(const QModelIndex& index, int role, const QVariant& value)
{
    // The cells report through the first column's key, compared as the same key object. The
    // change belongs to the row whose cell sent it, which need not be the current row.
    if (listModel()->columnKey(index.column()) != TcColumnKey::FileName)
        return;
    TcVideoModelItem* item = TcVideoModel::itemFromIndex(index);
    // Only these two roles act; changes in any other role are ignored.
    if (role == TcVideoModelItem::SubtitleResetRole)
        changeItemSubtitle(item, value.toInt());
    else if (role == TcVideoModelItem::SubtitleCheckedRole)
        setItemForcedSubtitle(item, value.toInt());
}

void MainWindow::on_forcedsubtitleChanged(int state)
{
    // Applies to the current row; both callers pass a check state, and only Qt::Checked turns the
    // forced subtitle on.
    setItemForcedSubtitle(m_pCurrentItem, state);
}

void MainWindow::setItemForcedSubtitle(TcVideoModelItem* item, int state)
{
    if (item)
        m_form->tcVideoForm->setItemForcedSubtitle(item, state == Qt::Checked);
}

namespace {
// False whenever the edit settings, the selection at that index or its stream is missing;
// otherwise the stream's kind must equal 1.
bool isTextSubtitle(TcVideoModelItem* item, int index)
{
    const TcEditSettings* settings = item->editSettings();
    const TcSubtitleStreamSelection* selection =
        settings ? settings->subtitleSelection(index) : nullptr;
    // The chosen selection's own stream decides, whichever input of the record it belongs to.
    const TcSubtitleStreamInfo* stream = selection ? selection->streamInfo() : nullptr;
    return stream && stream->kind == 1;
}
} // namespace

void MainWindow::changeItemSubtitle(TcVideoModelItem* item, int index)
{
    // An index of -1 is ignored.
    if (!item || index == -1)
        return;
    // The guard follows the row through the modal question and the font build, so a row removed
    // meanwhile reads back as null.
    TcRowGuard guard(listModel(), item);
    // The question comes only for that kind of stream and only while the player's font
    // configuration is missing.
    if (isTextSubtitle(item, index) && !checkPlayerFontConfig()) {
        const int answer = kxMessageBox::question(
            this, productTitle(),
            tr("Software needs to establish font cache when you select the text subtitle for the "
               "first time, otherwise it can't select this type of subtitle, continue or not?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Cancel);
        // The cache is built only after Yes, because the && stops before buildFontCache on any
        // other answer.
        const bool built = answer == QMessageBox::Yes && buildFontCache();
        // The user may have removed the row meanwhile.
        item = guard.item();
        if (!item)
            return;
        if (answer != QMessageBox::Yes || !built) {
            // The cell shows "No Subtitle" now; a subtitle chosen earlier goes too, so that
            // the row converts what it shows.
            item->resetSubtitleSelection();
            if (item->selectSubtitleTrack(-1))
                listModel()->emitEditDataChanged(listModel()->indexFromItem(item));
            item->setSubtitleCheckState(false, false);
            return;
        }
    }
    // Success path: the track is selected, then the forced-subtitle box is enabled while keeping
    // whatever checked state it had.
    m_form->tcVideoForm->selectItemSubtitleTrack(item, index);
    bool enabled = false;
    bool checked = false;
    item->subtitleCheckState(&enabled, &checked);
    item->setSubtitleCheckState(true, checked);
}

bool MainWindow::buildFontCache()
{
    // The dialog is shown modal before the thread starts, so the user sees it for the whole build.
    CreatFontConfDlg dialog(this);
    dialog.setWindowTitle(productTitle());
    dialog.adjustSize();
    dialog.startAnimation();
    dialog.ensurePolished();
    dialog.setModal(true);
    dialog.show();

    // The thread has no parent; it is deleted by deleteLater only after the wait below.
    auto* thread = new FontConfThread;
    thread->setTimeout(m_nFontCacheTimeoutMs);
    // finished is emitted on the worker thread; the queued connection runs the dialog's slot on
    // the dialog's own thread.
    connect(thread, &QThread::finished, &dialog, &CreatFontConfDlg::onCreatFinished,
            Qt::QueuedConnection);
    // A direct connection runs requestCancel at once on the thread that emits cancelRequested.
    connect(&dialog, &CreatFontConfDlg::cancelRequested, thread, &FontConfThread::requestCancel,
            Qt::DirectConnection);
    thread->start(QThread::InheritPriority);
    // Blocks here until the dialog closes.
    dialog.exec();
    // The dialog ends only after the build, but the thread is stopped and waited for on every
    // road out, so that it never outlives what it reports to.
    thread->requestCancel();
    thread->wait();
    thread->deleteLater();
    // A build the user stopped counts as declined; a failed one still applies the choice.
    return !dialog.isCancelRequested();
}
