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
#include "model/tceditsettings.h"
#include "model/tcmergeditem.h"
#include "model/tcoutputsettings.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "platform/kxloghelper/kxloghelper.h"
#include "platform/player/yqplayer.h"
#include "profiles/tcprofilebox.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofilesettingdlg.h"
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
int productNumber(const char* name)
{
    return kxProductInfo::instance()->extendParam(QLatin1String(name)).toInt();
}

bool productSwitch(const char* name)
{
    return productNumber(name) == 1;
}

void hideAll(std::initializer_list<QWidget*> widgets)
{
    for (QWidget* widget : widgets)
        widget->setVisible(false);
}

void hideAll(std::initializer_list<QAction*> actions)
{
    for (QAction* action : actions)
        action->setVisible(false);
}

bool acceptsFiles(const QMimeData* data)
{
    return data && data->hasUrls();
}
} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::WindowFlags()), m_form(std::make_unique<Ui::MainWindow>())
{
    m_form->setupUi(this);

    const QByteArray logPath = QFile::encodeName(kxSrcMgr::dataDir() + "/kxfilelog.txt");
    setKxFilePath(logPath.constData());
    setKxLevel(1);
    setKxEncryptFlag(1);

    // The subtitle renderer's font cache; the environment stays as it is, so that the fonts of
    // the whole process keep working.
    const QString fontFolder = fontCacheFolder();
    if (!QFileInfo(fontFolder).isDir())
        QDir().mkdir(fontFolder);

    YqPlayer::init();
    applyNoEtchStyle(m_form->centralWidget);
    loadPreviewVolume();

    m_popUrl = std::make_unique<GetPopUrl>();
    m_popUrl->query();

    m_form->editDestination->setText(
        QDir::toNativeSeparators(kxSettings::instance()->outputFolder()));
    m_form->editDestination->setCursorPosition(0);
    m_form->editDestination->deselect();
    m_form->editDestination->clearFocus();

    m_form->tcVideoForm->setMainWindow(this);
    m_form->tcVideoForm->setVideoPlayer(m_form->tcVideoPlayer);
    m_bVarelleEditor = productSwitch("varelleProduct");
    m_form->actionRename->setShortcut(QKeySequence(QStringLiteral("F2")));
    m_form->actionRemove->setShortcuts(QKeySequence::Delete);
    applyProductSwitches();
    retranslateDynamicTexts();

    m_pInputFilter = new TcFileInputFilter(this);
    m_pInputFilter->load(kxSrcMgr::instance()->profileDatabasePath(),
                         productNumber("input_set_id"));
    loadProfileCatalogue();
    if (TcVideoModel* model = listModel()) {
        model->setProfileModel(m_pProfileModel);
        model->setInputFilter(m_pInputFilter);
    }
    m_form->tcVideoForm->setInputFilter(m_pInputFilter);
    connectListPage();

    if (!productSwitch("enableShow3DSettings")) {
        m_form->btn3DEdit->setVisible(false);
        m_form->action3D->setVisible(false);
    }
    updateActionStates();
    m_bReady = true;

    // Works anywhere in the window and appears in no menu.
    m_pConvertInfoAction = new QAction(this);
    m_pConvertInfoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_C));
    addAction(m_pConvertInfoAction);
    connectConversionLaunch();
    connectCommands();

    connect(m_form->actionMore_Deals, &QAction::triggered, this,
            &MainWindow::onActionMore_DealsTrig);
}

MainWindow::~MainWindow()
{
    YqPlayer::uninit();
    delete m_pMoreDeals;
}

QString MainWindow::fontCacheFolder()
{
    QDir data(kxSrcMgr::dataDir());
    data.cdUp();
    return data.absolutePath() + QStringLiteral("/FontConf/");
}

void MainWindow::connectListPage()
{
    Ui::MainWindow& f = *m_form;
    TcVideoForm* page = f.tcVideoForm;
    connect(f.actionLoadBDFolder, &QAction::triggered, page, &TcVideoForm::onActLoadBDFolder);
    connect(f.actionLoadDVDFolder, &QAction::triggered, page, &TcVideoForm::onActLoadDVDFolder);
    connect(f.actionLoadDVDIFO, &QAction::triggered, page, &TcVideoForm::onActLoadDVDIfos);
    connect(f.actionAddVideo, &QAction::triggered, page, &TcVideoForm::onActAddVideo);
    connect(f.actionAddFolder, &QAction::triggered, page, &TcVideoForm::onActAddFolder);
    connect(f.actionRemove, &QAction::triggered, page, &TcVideoForm::onActRemove);
    connect(f.actionClearAll, &QAction::triggered, page, &TcVideoForm::onActRemoveAll);
    connect(f.actionCheckAll, &QAction::triggered, page, &TcVideoForm::onActCheckAll);
    connect(f.actionUncheckAll, &QAction::triggered, page, &TcVideoForm::onActUncheckAll);
    connect(f.btnLoadDisc, &QToolButton::clicked, page, &TcVideoForm::onBtnLoadDisc);
    connect(f.btnAddVideo, &QToolButton::clicked, page, &TcVideoForm::onActAddVideo);
    connect(f.btnCUDAFlag, &QToolButton::toggled, page, &TcVideoForm::onCUDAFlagChanged);
    connect(f.btnATIFlag, &QToolButton::toggled, page, &TcVideoForm::onATIFlagChanged);
    connect(f.btnProfileSetting, &QToolButton::clicked, this,
            &MainWindow::onBtnProfileSettingClicked);
    // A disc that left its drive takes its rows along.
    connect(this, &MainWindow::discRemoved, page, &TcVideoForm::removeDiscItems);
    // The preview pane's Previous and Next buttons select their row in the list.
    connect(f.tcVideoPlayer, &TcVideoPlayer::selectRowRequested, page->view(),
            &TcVideoView::selectRow);
}

void MainWindow::applyProductSwitches()
{
    Ui::MainWindow& f = *m_form;
    const bool bd = productSwitch("enableBDInput");
    const bool dvd = productSwitch("enableDVDInput");
    const bool video = productSwitch("enableVideoInput");
    const bool audioOnly = productSwitch("isOnlyAudioOutput");
    const bool noEdit = productSwitch("notEnableEdit");
    const int inputs = int(bd) + int(dvd) + int(video);

    if (bd) {
        f.menuFile->insertSeparator(f.actionLoadDVDFolder);
        m_pMenuLoadBD = new QMenu(this);
        m_pMenuLoadBD->setObjectName(QStringLiteral("menuLoadBD"));
        f.menuFile->insertMenu(f.actionLoadBDFolder, m_pMenuLoadBD);
    } else {
        hideAll({f.actionLoadBDFolder});
    }
    if (dvd) {
        f.menuFile->insertSeparator(f.actionAddVideo);
        m_pMenuLoadDVD = new QMenu(this);
        m_pMenuLoadDVD->setObjectName(QStringLiteral("menuLoadDVD"));
        f.menuFile->insertMenu(f.actionLoadDVDFolder, m_pMenuLoadDVD);
    } else {
        hideAll({f.actionLoadDVDFolder, f.actionLoadDVDIFO});
    }
    if (bd || dvd) {
        auto* discs = new QMenu(this);
        if (bd) {
            discs->addMenu(m_pMenuLoadBD);
            discs->addAction(f.actionLoadBDFolder);
        }
        if (bd && dvd)
            discs->addSeparator();
        if (dvd) {
            discs->addMenu(m_pMenuLoadDVD);
            discs->addAction(f.actionLoadDVDFolder);
            discs->addAction(f.actionLoadDVDIFO);
        }
        f.btnLoadDisc->setMenu(discs);
        f.btnLoadDisc->setPopupMode(QToolButton::InstantPopup);
        f.btnLoadDisc->setFocus(Qt::OtherFocusReason);
    } else {
        hideAll({f.btnLoadDisc});
    }
    if (video) {
        setAcceptDrops(true);
        f.menuFile->insertSeparator(f.actionProperties);
        auto* files = new QMenu(this);
        files->addAction(f.actionAddVideo);
        files->addAction(f.actionAddFolder);
        f.btnAddVideo->setMenu(files);
        f.btnAddVideo->setPopupMode(QToolButton::InstantPopup);
        f.btnAddVideo->setFocus(Qt::OtherFocusReason);
    } else {
        hideAll({f.actionAddVideo, f.actionAddFolder});
        hideAll({f.btnAddVideo});
    }
    if (noEdit) {
        hideAll({f.btnCrop, f.btnEffect, f.btnTrim2, f.btnTrim, f.btn3DEdit, f.btnAudioEdit,
                 f.btnEdit});
        hideAll({f.menuClip->menuAction(), f.action3D, f.actionCrop, f.actionEffect,
                 f.actionWatermark, f.actionTrim, f.actionAudio});
    }
    if (m_bVarelleEditor) {
        f.btnPreferences->setVisible(inputs == 1 && audioOnly);
        hideAll({f.btnCrop, f.btnEffect, f.btnTrim2});
        hideAll({f.menuClip->menuAction(), f.actionMoveUp, f.actionMoveTop, f.actionMoveDown,
                 f.actionMoveBottom});
    } else {
        hideAll({f.btnTrim, f.btn3DEdit, f.btnAudioEdit});
        hideAll({f.action3D, f.actionCrop, f.actionEffect, f.actionWatermark, f.actionTrim,
                 f.actionAudio});
        if (inputs <= 1)
            hideAll({f.btnEdit});
        if (inputs >= 2)
            hideAll({f.btnEffect, f.btnTrim2, f.btnCrop});
        if (inputs == 3)
            hideAll({f.btnPreferences});
    }
    if (audioOnly) {
        hideAll({f.action3D, f.actionCrop, f.actionWatermark});
        hideAll({f.btn3DEdit});
        if (m_bVarelleEditor) {
            hideAll({f.actionEffect});
            hideAll({f.btnEdit});
        }
        hideAll({f.btnCrop});
    } else {
        hideAll({f.btnAudioEdit});
    }
    // The GPU switches keep their state and connections; they are not shown.
    hideAll({f.btnCUDAFlag, f.btnATIFlag});
}

void MainWindow::loadProfileCatalogue()
{
    kxSrcMgr* resources = kxSrcMgr::instance();
    m_pProfileModel = new TcProfileModel(this);
    m_pProfileModel->load(resources->profileDatabasePath(), productNumber("profile_set_id"),
                          resources->profileIconsDir(), resources->userProfilePath(),
                          resources->recentProfilePath());
    // The converter program does not take the CUDA encoding switch yet, so no output uses the
    // GPU: the NVIDIA marks stay off and the probe (an ffmpeg test encode at every start) is not
    // run. Restore "showCUDAControls && isCudaAvailable()" once the converter encodes with it.
    m_pProfileModel->setShowCudaFlags(false);
    m_pProfileModel->setShowAtiFlags(productSwitch("showATIControls") && isAtiAppReady());

    int groupId = 0;
    int profileId = 0;
    QString videoCodec, audioCodec;
    int width = 0, height = 0, frameRate = 0, videoBitRate = 0, ratioWidth = 0, ratioHeight = 0;
    int sampleRate = 0, audioBitRate = 0, channels = 0;
    kxSettings::instance()->loadLastProfile(groupId, profileId, videoCodec, width, height,
                                            frameRate, videoBitRate, ratioWidth, ratioHeight,
                                            audioCodec, sampleRate, audioBitRate, channels);
    const bool usable = groupId >= 1 && groupId <= 0xFFFF && profileId >= 1 &&
                        profileId <= 0xFFFF && m_pProfileModel->groupById(groupId);
    if (!usable) {
        groupId = productNumber("profile_group_id");
        profileId = productNumber("profile_item_id");
    }
    const QModelIndex start = m_pProfileModel->indexOf(groupId, profileId);
    m_pProfileModel->setCurrentIndex(start);
    m_form->cmbProfile->setProfileModel(m_pProfileModel, start);
}

void MainWindow::setFrameWindow(MainWindowBase* frame)
{
    if (frame)
        m_pFrame = frame;
}

int MainWindow::listRowCount() const
{
    return m_form->tcVideoForm->topLevelRowCount();
}

TcVideoForm* MainWindow::listPage() const
{
    return m_form->tcVideoForm;
}

TcVideoModel* MainWindow::listModel() const
{
    return m_form->tcVideoForm->model();
}

TcVideoView* MainWindow::listView() const
{
    return m_form->tcVideoForm->view();
}

GettingStartedFrm* MainWindow::gettingStartedPage() const
{
    return m_form->tcVideoForm->gettingStartedPage();
}

void MainWindow::loadPreviewVolume()
{
    kxSettings* settings = kxSettings::instance();
    m_form->tcVideoPlayer->setPreviewAudio(
        settings->value(QStringLiteral("Preview/enableVolume"), true).toBool(),
        settings->value(QStringLiteral("Preview/volume"), 100).toInt());
}

void MainWindow::savePreviewVolume()
{
    int volume = 100;
    const bool soundOn = m_form->tcVideoPlayer->previewVolume(&volume);
    kxSettings::instance()->setValue(QStringLiteral("Preview/enableVolume"), soundOn);
    kxSettings::instance()->setValue(QStringLiteral("Preview/volume"), volume);
}

void MainWindow::saveLastProfile()
{
    TcProfileModel* profiles = listModel() ? listModel()->profileModel() : nullptr;
    if (!profiles)
        return;
    kxSrcMgr* resources = kxSrcMgr::instance();
    profiles->saveUserProfiles(resources->userProfilePath());
    profiles->saveRecentProfiles(resources->recentProfilePath());
    const QModelIndex current = m_form->cmbProfile->currentItemIndex();
    const quintptr id = current.isValid() ? current.internalId() : 0;
    const TcProfileItem* profile =
        current.isValid() ? profiles->profileById(int(id & 0xFFFF)) : nullptr;
    if (!profile)
        return;
    kxSettings::instance()->saveLastProfile(
        int((id >> 16) & 0xFFFF), int(id & 0xFFFF), profile->video_codec_name, profile->width,
        profile->height, profile->frame_rate, profile->video_bitrate, profile->display_ratio_width,
        profile->display_ratio_height, profile->audio_codec_name, profile->sample_rate,
        profile->audio_bitrate, profile->channel);
}

void MainWindow::retranslateDynamicTexts()
{
    if (m_pMenuLoadBD)
        m_pMenuLoadBD->setTitle(tr("Load BD &Disc"));
    if (m_pMenuLoadDVD)
        m_pMenuLoadDVD->setTitle(tr("Load DVD Di&sc"));
    if (m_pMoreDeals)
        m_pMoreDeals->setText(moreDealsText());
}

QString MainWindow::moreDealsText() const
{
    // The address comes from the product configuration; it is escaped all the same, so that a
    // query string with "&" stays one address in the rich text.
    const QString address = kxProductInfo::instance()->extendParam(QStringLiteral("MoreDealsUrl"));
    return QStringLiteral("<a href=\"%1\" style=\"color:#9cff01\">%2</a>")
        .arg(address.trimmed().toHtmlEscaped(), tr("More Deals").toHtmlEscaped());
}

QWidget* MainWindow::moreDealsWidget()
{
    if (m_pMoreDeals)
        return m_pMoreDeals;
    const QString address = kxProductInfo::instance()->extendParam(QStringLiteral("MoreDealsUrl"));
    if (address.trimmed().isEmpty()) {
        m_form->actionMore_Deals->setVisible(false);
        return nullptr;
    }
    if (!m_pFrame)
        return nullptr;
    m_pMoreDeals = new frmUrlLable(m_pFrame);
    m_pMoreDeals->setText(moreDealsText());
    m_pFrame->setMenuBarUserWidget(m_pMoreDeals);
    return m_pMoreDeals;
}

void MainWindow::onActionMore_DealsTrig()
{
    const QString address =
        kxProductInfo::instance()->extendParam(QStringLiteral("MoreDealsUrl")).trimmed();
    if (!address.isEmpty())
        QDesktopServices::openUrl(QUrl(address));
}

void MainWindow::watchConversionDialog(ClipwrightMultiDlg* dialog)
{
    if (dialog)
        connect(dialog, &ClipwrightMultiDlg::aboutToShutDown, this, &MainWindow::saveBeforeShutDown,
                Qt::DirectConnection);
}

void MainWindow::saveBeforeShutDown()
{
    // The power-off ends the process without the close that saves these.
    saveLastProfile();
    savePreviewVolume();
    if (m_pFrame)
        m_pFrame->saveWindowGeometry();
}

QModelIndex MainWindow::currentProfileIndex() const
{
    if (!m_pProfileModel)
        return QModelIndex();
    const QModelIndex box = m_form->cmbProfile->currentItemIndex();
    if (m_pProfileModel->profileFromIndex(box))
        return box;
    const QModelIndex current = m_pProfileModel->currentIndex();
    if (m_pProfileModel->profileFromIndex(current))
        return current;
    return m_pProfileModel->indexOf(productNumber("profile_group_id"),
                                    productNumber("profile_item_id"));
}

QSize MainWindow::sizeHint() const
{
    const double scale = kxSrcMgr::dpiScale();
    return QMainWindow::sizeHint().expandedTo(QSize(int(1180 * scale), int(660 * scale)));
}

QColor MainWindow::profileFlagColor() const
{
    return m_pProfileModel ? m_pProfileModel->flagColor() : QColor();
}

void MainWindow::setProfileFlagColor(const QColor& color)
{
    if (m_pProfileModel)
        m_pProfileModel->setFlagColor(color);
}

void MainWindow::onDiscMoveComplete(const QString& mountPoint)
{
    if (m_bConverting) {
        m_queuedDiscRemovals << mountPoint;
        return;
    }
    emit discRemoved(mountPoint);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsFiles(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsFiles(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void MainWindow::dragLeaveEvent(QDragLeaveEvent*) {}

void MainWindow::dropEvent(QDropEvent* event)
{
    if (!acceptsFiles(event->mimeData()))
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    QStringList files;
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl& url : urls)
        files << url.toLocalFile();
    emit fileDropped(files);
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_form->retranslateUi(this);
        retranslateDynamicTexts();
        // The profile box shows its texts afresh, and the states follow.
        onCurrentItemChanged(m_pCurrentItem, true);
    }
}

void MainWindow::updateActionStates()
{
    Ui::MainWindow& f = *m_form;
    TcVideoForm* page = f.tcVideoForm;
    TcVideoModelItem* item = m_pCurrentItem;
    // The profile pane speaks for one output: a row with several, or a selection of several
    // rows, has no single profile to show.
    const bool profilePane = item ? item->outputCount(false) == 1 : page->selectedRowCount() == 0;
    f.cmbProfile->setEnabled(profilePane);
    f.btnProfileSetting->setEnabled(profilePane);
    f.btnProfileApplyToAll->setEnabled(profilePane);
    f.btnConvert->setEnabled(true);
    if (m_bVarelleEditor) {
        f.btn3DEdit->setEnabled(page->can3DEdit());
        f.btnEdit->setEnabled(page->canEditAny());
        f.btnTrim->setEnabled(page->canTrim());
        f.btnAudioEdit->setEnabled(page->canEditAudio());
    } else {
        f.btnEdit->setEnabled(page->canEditEffect());
        f.btnEffect->setEnabled(page->canEditEffect());
        f.btnTrim2->setEnabled(page->canTrim());
        f.btnCrop->setEnabled(page->canCrop());
    }
}

bool MainWindow::checkProfileForCurrentItem(void* window, TcProfileItem* profile)
{
    auto* self = static_cast<MainWindow*>(window);
    TcVideoModelItem* item = self->m_pCurrentItem;
    if (!item)
        return true;
    QString message;
    return item->checkProfile(profile, false, true, &message);
}

void MainWindow::onBtnProfileSettingClicked()
{
    TcVideoForm* page = m_form->tcVideoForm;
    page->stopPreview();
    // The dialog runs its own loop: the row may leave the list meanwhile.
    const QPointer<TcVideoModelItem> item = m_pCurrentItem.data();
    TcEditSettings* edit = nullptr;
    TcOutputSettings* output = nullptr;
    if (!item || !TcVideoModel::profileSource(item, &edit, &output)) {
        edit = nullptr;
        output = nullptr;
    }
    TcProfileSettingDlg dialog(this);
    dialog.setProfileModel(m_pProfileModel, m_form->cmbProfile->currentItemIndex(), edit, output);
    dialog.setProfileCheck(&MainWindow::checkProfileForCurrentItem, this);
    dialog.showCentered(window());
    if (dialog.exec() != QDialog::Accepted || !dialog.isModified())
        return;
    const QModelIndex chosen = dialog.currentIndex();
    if (chosen != m_form->cmbProfile->currentItemIndex()) {
        // The row takes the dialog's values below, not the bare profile.
        m_bApplyOnProfileChange = false;
        m_form->cmbProfile->setCurrentItemIndex(chosen);
        m_bApplyOnProfileChange = true;
    }
    if (item && page->model()->containsItem(item)) {
        TcProfileItem profile;
        dialog.getSettings(&profile);
        QString message;
        item->setProfile(chosen, &profile, 0, 0, &message);
        item->notifyDataChanged(TcColumnKey::Resolution, 0, QVariant());
    }
    onProfileApplyToAllClicked();
}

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
    // The rows' questions and refusals before a run (and the list's other ones) reach the user.
    listModel()->setInteraction(TcDialogInteraction::instance());
    connect(m_form->btnConvert, &QPushButton::clicked, this, &MainWindow::onPrepareConvertStart);
    connect(this, &MainWindow::stateConvertChanged, this, &MainWindow::onStateConvertChanged);
    connect(m_pConvertInfoAction, &QAction::triggered, this, &MainWindow::onOutputConvertInfo);
}

QString MainWindow::destinationFolder() const
{
    return QDir::fromNativeSeparators(m_form->editDestination->text());
}

void MainWindow::setStorageService(const TcStorageService* service)
{
    m_pStorage = service;
}

void MainWindow::onOutputConvertInfo()
{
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
    // Taken first: a removal may run events that queue another disc.
    const QStringList queued = std::exchange(m_queuedDiscRemovals, QStringList());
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
    if (!page->hasCheckedItems()) {
        const QString text = page->topLevelRowCount() != 0 ? tr("Please check file(s) to convert.")
                                                           : tr("Please add file(s).");
        kxMessageBox::information(this, tr("Conversion"), text, QMessageBox::Ok, QMessageBox::Ok,
                                  QMessageBox::Cancel);
        return false;
    }
    if (!QFileInfo(folder).isDir() && (folder.isEmpty() || !QDir().mkpath(folder))) {
        showFolderNotAvailable(folder);
        return false;
    }
    const bool mergeChecked = m_form->chkmerge->isChecked();
    if (!mergeChecked && !page->checkItemsForOutput(folder))
        return false;
    page->stopPreview();
    *total = 0;
    rows->clear();
    if (!isFolderWritable(folder)) {
        showFolderNotAvailable(folder);
        return false;
    }

    bool oneByOne = !mergeChecked;
    if (mergeChecked) {
        model->setDvdOnlyTitleOutput(dvdOnlyTitleOut());
        int reason = 0;
        if (model->buildMergedOutputItem(&reason)) {
            TcVideoModelItem* item = model->mergedOutputItem(&reason);
            if (!item->prepareConversion(folder, this))
                return false;
            QString error;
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
        if (!page->collectItemsToConvert(folder, rows, total))
            return false;
    }
    return outputDiskSpace(folder, *rows);
}

void MainWindow::runConversionDialog(const QString& folder, const QModelIndexList& rows,
                                     double total, bool merged)
{
    const QString title = productTitle();
    ClipwrightMultiDlg dialog(nullptr);
    dialog.setOutputFolder(folder);
    dialog.setWindowTitle(title);
    if (m_bConvertInfoMode)
        dialog.setOutputConvertInfoMode();
    // A run that ends in a power-off saves what closing the window would.
    watchConversionDialog(&dialog);

    QWidget* top = window();
    top->hide();
    m_bConverting = true;
    emit stateConvertChanged(true);
    if (m_pFrame)
        m_pFrame->setMenuActionsEnabled(false);
    kxSingleInstance::instance()->setActivationWindow(&dialog);

    dialog.setWindowTitle(title);
    dialog.setVideoModel(listModel());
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
    dialog.exec();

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
    return ::isFolderWritable(folder);
}

QString MainWindow::fileSystemName(const QString& path) const
{
    if (path.isEmpty())
        return QString();
    const TcStorageService* storage = m_pStorage ? m_pStorage : TcStorageService::system();
    return storage->fileSystemName(path);
}

bool MainWindow::supportsLargeFiles(const QString& path) const
{
    // Only FAT stops at 4 GiB; exFAT and the ext family hold larger files.
    const QString name = fileSystemName(path);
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
    QVector<TcEditSettings*> sources(item->editSettingsList(nullptr, 0));
    if (sources.isEmpty())
        return 0;
    item->editSettingsList(sources.data(), sources.size());

    qint64 total = 0;
    for (const TcEditSettings* source : qAsConst(sources)) {
        if (!source)
            continue;
        double length = source->trim.trimLength;
        if (length < 0.5) {
            const TcInputFile* input = source->firstInput();
            length = input ? input->info.duration : 0;
        }
        const qint64 seconds = length > 0 ? qint64(length) : 0;

        qint64 audioBits = 0;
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
        total += (audioBits + videoBits) / 8;
    }
    return total;
}

qint64 MainWindow::requiredSpaceMB(qint64 sizeMB)
{
    const qint64 factor = sizeMB >= 1000 ? 2 : sizeMB >= 500 ? 3 : sizeMB >= 100 ? 4 : 5;
    return sizeMB + sizeMB * factor / 10;
}

bool MainWindow::outputDiskSpace(const QString& folder, const QModelIndexList& rows)
{
    const bool large = supportsLargeFiles(folder);
    bool tooLarge = false;
    qint64 total = 0;
    TcVideoModelItem* merged =
        m_form->chkmerge->isChecked() ? listModel()->mergedOutputItem(nullptr) : nullptr;
    if (merged) {
        total = estimateOutputSize(merged);
        tooLarge = !large && total > kLargeFileLimit;
    } else {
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
    const qint64 requiredMB = requiredSpaceMB(total >> 20);
    logDone("MainWindow::outputDiskSpace", 1, "compare total : %d FreeSpace : %d", int(requiredMB),
            int(freeMB));
    if (freeMB >= 0 && freeMB >= requiredMB)
        return true;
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

// --- Main window commands ---------------------------------------------------------------------

void MainWindow::connectCommands()
{
    Ui::MainWindow& f = *m_form;
    TcVideoForm* page = f.tcVideoForm;
    connect(listModel(), &TcVideoModel::editDataChangedDetail, this,
            &MainWindow::onEditDataChangedDetail);
    connect(listModel(), &TcVideoModel::connotmerge, this, &MainWindow::onCannetmerge);
    connect(page, &TcVideoForm::currentItemChanged, this, &MainWindow::onCurrentItemChanged);
    connect(page, &TcVideoForm::currentItemProfileChanged, this,
            &MainWindow::onCurrentItemProfileChanged);
    connect(page, &TcVideoForm::itemeditchanged, this, &MainWindow::onProfileApplyToAllClicked);
    connect(page, &TcVideoForm::fileadd, this, &MainWindow::onProfileApplyToAllClicked);
    connect(f.chkmerge, &QCheckBox::clicked, this, &MainWindow::onChkMergeCheckedChanged);
    connect(f.cmbProfile, &TcProfileBox::currentItemIndexChanged, this,
            &MainWindow::onProfileItemChanged);
    connect(f.btnProfileApplyToAll, &QPushButton::clicked, this,
            &MainWindow::onBtnProfileApplyToAllClicked);
    connect(f.menuFile, &QMenu::aboutToShow, this, &MainWindow::onMenuFileAboutToShow);
    connect(f.menuEdit, &QMenu::aboutToShow, this, &MainWindow::onMenuEditAboutToShow);
    connect(f.menuClip, &QMenu::aboutToShow, this, &MainWindow::onMenuEditAboutToShow);
    connect(f.menuTools, &QMenu::aboutToShow, this, &MainWindow::onMenuToolsAboutToShow);
    connect(page, &TcVideoForm::contextMenu, this, &MainWindow::onTcVideoViewContextMenu);
    connect(f.tcVideoPlayer, &TcVideoPlayer::previewStarted, this, &MainWindow::onPreviewStarted);
    connect(f.tcVideoPlayer, &TcVideoPlayer::previewPaused, this, &MainWindow::onPreviewPaused);
    connect(f.tcVideoPlayer, &TcVideoPlayer::previewStopped, this, &MainWindow::onPreviewStopped);
    connect(m_pProfileModel, &TcProfileModel::userprofileDelete, this,
            &MainWindow::curProfileDelete);
    if (m_pMenuLoadBD)
        connect(m_pMenuLoadBD, &QMenu::aboutToShow, this, &MainWindow::onLoadBDMenuAboutToShow);
    if (m_pMenuLoadDVD)
        connect(m_pMenuLoadDVD, &QMenu::aboutToShow, this, &MainWindow::onLoadDVDMenuAboutToShow);
    connect(f.btnDestinationBrowse, &QPushButton::clicked, this,
            &MainWindow::onBtnDestinationBrowseClicked);
    connect(f.btnDestinationFolderOpen, &QPushButton::clicked, this,
            &MainWindow::onBtnDestinationFolderOpenClicked);
    connect(kxSrcMgr::instance(), &kxSrcMgr::skinChanged, this, &MainWindow::onskinChanged);
    connect(m_popUrl.get(), &GetPopUrl::ReplyFinished, this, &MainWindow::onReplyFinished);
}

void MainWindow::onBtnDestinationBrowseClicked()
{
    const QString current = destinationFolder();
    const QString chosen = QFileDialog::getExistingDirectory(
        this, tr("Select Output Folder"), current,
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (chosen.isEmpty() || QDir::cleanPath(chosen) == QDir::cleanPath(current))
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
    kxSettings::instance()->setOutputFolder(chosen);
}

void MainWindow::onBtnDestinationFolderOpenClicked()
{
    const QString folder = destinationFolder();
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    // Asked to open even when the folder could not be made: the file browser says why.
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void MainWindow::onskinChanged(const QString&)
{
    if (m_pFrame)
        m_pFrame->setLogoImage(kxSrcMgr::instance()->appLargeIconPath());
}

void MainWindow::onReplyFinished()
{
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
    QMainWindow::showEvent(event);
    m_form->editDestination->setFocus(Qt::OtherFocusReason);
}

TcVideoModelItem* MainWindow::currentItem() const
{
    return m_pCurrentItem;
}

void MainWindow::showProfileInBox(const QModelIndex& profile)
{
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
    if (item != m_pCurrentItem || dataChanged) {
        m_pCurrentItem = item;
        QModelIndex profile;
        if (item) {
            // An outputs node or a disc node speaks through its row.
            TcVideoModelItem* row = item->outputCount(false) != 0 ? item : item->parentItem();
            if (row) {
                profile = row->profileIndex();
                if (m_pProfileModel->profileFromIndex(profile))
                    m_pProfileModel->setCurrentIndex(profile);
            }
        } else {
            profile = m_pProfileModel->currentIndex();
        }
        if (profile.isValid())
            showProfileInBox(profile);
    }
    updateActionStates();
}

void MainWindow::onCurrentItemProfileChanged(TcVideoModelItem* item)
{
    if (!item || item != m_pCurrentItem)
        return;
    m_form->tcVideoForm->stopPreview();
    m_bApplyOnProfileChange = false;
    m_form->cmbProfile->setCurrentItemIndex(item->profileIndex());
    m_bApplyOnProfileChange = true;
}

void MainWindow::onProfileItemChanged(const QModelIndex& profile)
{
    m_form->tcVideoForm->stopPreview();
    if (!m_bSyncProfileBox)
        return;
    if (m_pCurrentItem && m_bApplyOnProfileChange) {
        QString reason;
        if (!m_pCurrentItem->setProfile(profile, nullptr, false, false, &reason)) {
            // The row showed why; the box goes back to what the row has.
            showProfileInBox(m_pCurrentItem->profileIndex());
            return;
        }
    }
    m_pProfileModel->setCurrentIndex(profile);
    onProfileApplyToAllClicked();
}

void MainWindow::onProfileApplyToAllClicked()
{
    if (m_bApplyingToAll || !m_form->chkmerge->isChecked())
        return;
    m_bApplyingToAll = true;
    m_form->tcVideoForm->applyProfileToAll(m_form->cmbProfile->currentItemIndex(), m_pCurrentItem);
    m_bApplyingToAll = false;
}

void MainWindow::onBtnProfileApplyToAllClicked()
{
    m_form->tcVideoForm->applyProfileToAll(m_form->cmbProfile->currentItemIndex(), m_pCurrentItem);
}

void MainWindow::onChkMergeCheckedChanged()
{
    onProfileApplyToAllClicked();
}

void MainWindow::onCannetmerge()
{
    m_form->chkmerge->setChecked(false);
}

void MainWindow::curProfileDelete(const QModelIndex& deleted)
{
    const QModelIndex shown = m_form->cmbProfile->currentItemIndex();
    if ((shown.internalId() & 0xFFFF) == (deleted.internalId() & 0xFFFF))
        m_form->cmbProfile->setCurrentItemIndex(m_pProfileModel->currentIndex());
}

void MainWindow::onMenuFileAboutToShow()
{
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
    onMenuFileAboutToShow();
    onMenuEditAboutToShow();
}

void MainWindow::onPreviewStarted()
{
    updateActionStates();
}

void MainWindow::onPreviewPaused() {}

void MainWindow::onPreviewStopped(bool)
{
    updateActionStates();
}

void MainWindow::buildContextMenu()
{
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
    connect(m_pContextMenu, &QMenu::aboutToShow, this, &MainWindow::onContextMenuAboutToShow);
}

void MainWindow::onTcVideoViewContextMenu(const QPoint&)
{
    buildContextMenu();
    m_pContextMenu->popup(QCursor::pos());
}

void MainWindow::rebuildDriveMenu(QMenu* menu, QList<QAction*>* actions, bool dvd)
{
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
        action->setData(root);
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
    auto* action = qobject_cast<QAction*>(sender());
    const QString path = action ? action->data().toString() : QString();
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
    // The cells report through the first column's key, compared as the same key object.
    if (listModel()->columnKey(index.column()) != TcColumnKey::FileName)
        return;
    if (role == 34)
        on_forcedsubtitleChanged(value.toInt());
}

void MainWindow::on_forcedsubtitleChanged(int state)
{
    if (m_pCurrentItem)
        m_form->tcVideoForm->setItemForcedSubtitle(m_pCurrentItem, state == Qt::Checked);
}
