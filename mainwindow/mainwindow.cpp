/*
 * Builds the converter's main window. The constructor sets up logging, the preview player, the
 * disc loaders and the profile catalogue, hides the commands the product configuration turns off,
 * and connects menus and buttons to the list page. The catalogue model is owned by this window and
 * shared by the list model and the profile box. The last used profile is restored from settings at
 * start and saved again at shutdown. Disc removals wait while a conversion runs or rows are held,
 * and are scheduled again once rows are released.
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
#include "loading/tcbdloadsession.h"
#include "loading/tcdvdloader.h"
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
#include "profiles/tccataloguereader.h"
#include "profiles/tcprofilebox.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofilesettingdlg.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"
#include "ui_mainwindow.h"
#include "widgets/frmurllable.h"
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
// A product-configuration parameter read as an integer; a value that doesn't convert reads as 0.
int productNumber(const char* name)
{
    return kxProductInfo::instance()->extendParam(QLatin1String(name)).toInt();
}

bool productSwitch(const char* name)
{
    // Only the value 1 turns a switch on; 0, 2 or a missing parameter all count as off.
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
    // Any drag carrying URLs qualifies, whatever kind of files they name; no filtering happens
    // here.
    return data && data->hasUrls();
}
} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::WindowFlags()), m_form(std::make_unique<Ui::MainWindow>())
{
    // A main window is always made a window of its own; one given a place in a frame is a
    // child there, and becomes one while it is still empty (that move is free, a later one
    // restyles every widget in it).
    if (parent)
        setWindowFlags(Qt::Widget);
    // The catalogue database is read on a worker thread while the widgets are built.
    kxSrcMgr* resources = kxSrcMgr::instance();
    // Built before setupUi so the reading overlaps widget construction. Its input formats and its
    // model are taken later, in that order, once the widgets they feed exist.
    TcCatalogueReader catalogue({resources->profileDatabasePath(), productNumber("profile_set_id"),
                                 resources->profileIconsDir(), resources->userProfilePath(),
                                 resources->recentProfilePath(), productNumber("input_set_id")});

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

    // Paired with YqPlayer::uninit in the destructor.
    YqPlayer::init();
    // DVD folders and discs load through the DVD information library (unless a loader of its
    // own was installed before, as tests do), Blu-rays through the Blu-ray information library.
    TcVideoModel::DiscLoaders loaders = TcVideoModel::installedDiscLoaders();
    // Only an empty DVD slot is filled; the Blu-ray side is installed by TcBDLoadSession::install
    // in every case.
    if (!loaders.dvd) {
        loaders.dvd = &TcDvdLoader::load;
        TcVideoModel::setDiscLoaders(loaders);
    }
    TcBDLoadSession::install();
    // Needs the player widget made by setupUi, so it comes after it.
    loadPreviewVolume();

    m_popUrl = std::make_unique<GetPopUrl>();
    m_popUrl->query();

    m_form->editDestination->setText(
        QDir::toNativeSeparators(kxSettings::instance()->outputFolder()));
    // Shows a long path from its first character, with no selection and no focus.
    m_form->editDestination->setCursorPosition(0);
    m_form->editDestination->deselect();
    m_form->editDestination->clearFocus();

    m_form->tcVideoForm->setMainWindow(this);
    m_form->tcVideoForm->setVideoPlayer(m_form->tcVideoPlayer);
    // Read before applyProductSwitches, which branches on it.
    m_bVarelleEditor = productSwitch("varelleProduct");
    m_form->actionRename->setShortcut(QKeySequence(QStringLiteral("F2")));
    m_form->actionRemove->setShortcuts(QKeySequence::Delete);
    applyProductSwitches();
    // Must follow applyProductSwitches: the disc menus it titles exist only if the switches
    // created them.
    retranslateDynamicTexts();

    m_pInputFilter = new TcFileInputFilter(this);
    catalogue.takeInputFormats(m_pInputFilter);
    loadProfileCatalogue(catalogue.takeModel());
    // The list model and the profile box share the one catalogue model this window owns.
    if (TcVideoModel* model = listModel()) {
        model->setProfileModel(m_pProfileModel);
        model->setInputFilter(m_pInputFilter);
    }
    m_form->tcVideoForm->setInputFilter(m_pInputFilter);
    // These connections use the list model, so they follow the catalogue setup.
    connectListPage();

    if (!productSwitch("enableShow3DSettings")) {
        m_form->btn3DEdit->setVisible(false);
        m_form->action3D->setVisible(false);
    }
    updateActionStates();
    // Set only after the first state update, so it marks the end of construction.
    m_bReady = true;

    // Works anywhere in the window and appears in no menu.
    m_pConvertInfoAction = new QAction(this);
    // Ctrl+Shift+Alt+C; the action belongs to the window alone.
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
    // The More Deals label is a child of the frame window, not of this one, so it is deleted here
    // rather than with this window's children.
    delete m_pMoreDeals;
}

QString MainWindow::fontCacheFolder()
{
    QDir data(kxSrcMgr::dataDir());
    // The font folder sits beside the data folder, not inside it: for a data folder X/Data the
    // result is X/FontConf/.
    data.cdUp();
    return data.absolutePath() + QStringLiteral("/FontConf/");
}

void MainWindow::connectListPage()
{
    // Each action or button goes straight to a list-page slot; pairs from the two editor
    // generations, such as the two crop actions, share one slot.
    Ui::MainWindow& f = *m_form;
    TcVideoForm* page = f.tcVideoForm;
    connect(f.actionLoadBDFolder, &QAction::triggered, page, &TcVideoForm::onActLoadBDFolder);
    connect(f.actionLoadDVDFolder, &QAction::triggered, page, &TcVideoForm::onActLoadDVDFolder);
    connect(f.actionLoadDVDIFO, &QAction::triggered, page, &TcVideoForm::onActLoadDVDIfos);
    connect(f.actionAddVideo, &QAction::triggered, page, &TcVideoForm::onActAddVideo);
    connect(f.actionAddFolder, &QAction::triggered, page, &TcVideoForm::onActAddFolder);
    connect(f.actionRemove, &QAction::triggered, page, &TcVideoForm::onActRemove);
    connect(f.actionProperties, &QAction::triggered, page, &TcVideoForm::onActProperty);
    connect(f.actionRename, &QAction::triggered, page, &TcVideoForm::onActRename);
    connect(f.actionMoveTop, &QAction::triggered, page, &TcVideoForm::onActMoveTop);
    connect(f.actionMoveUp, &QAction::triggered, page, &TcVideoForm::onActMoveUp);
    connect(f.actionMoveDown, &QAction::triggered, page, &TcVideoForm::onActMoveDown);
    connect(f.actionMoveBottom, &QAction::triggered, page, &TcVideoForm::onActMoveBottom);
    connect(f.actionClearAll, &QAction::triggered, page, &TcVideoForm::onActRemoveAll);
    connect(f.actionCheckAll, &QAction::triggered, page, &TcVideoForm::onActCheckAll);
    connect(f.actionUncheckAll, &QAction::triggered, page, &TcVideoForm::onActUncheckAll);
    connect(f.btnLoadDisc, &QToolButton::clicked, page, &TcVideoForm::onBtnLoadDisc);
    connect(f.btnAddVideo, &QToolButton::clicked, page, &TcVideoForm::onActAddVideo);
    connect(f.action3D, &QAction::triggered, page, &TcVideoForm::onAct3D);
    for (QAction* action : {f.actionCrop, f.actionCrop2})
        connect(action, &QAction::triggered, page, &TcVideoForm::onActCrop);
    for (QAction* action : {f.actionEffect, f.actionEffect2})
        connect(action, &QAction::triggered, page, &TcVideoForm::onActEffect);
    for (QAction* action : {f.actionWatermark, f.actionWatermark2})
        connect(action, &QAction::triggered, page, &TcVideoForm::onActWatermark);
    connect(f.actionAudio, &QAction::triggered, page, &TcVideoForm::onActAudio);
    connect(f.btn3DEdit, &QToolButton::clicked, page, &TcVideoForm::onAct3D);
    connect(f.btnEdit, &QToolButton::clicked, page, &TcVideoForm::onActEdit);
    connect(f.btnEffect, &QToolButton::clicked, page, &TcVideoForm::onActEffect);
    connect(f.btnCrop, &QToolButton::clicked, page, &TcVideoForm::onActCrop);
    connect(f.btnAudioEdit, &QToolButton::clicked, page, &TcVideoForm::onActAudio);
    connect(f.btnCUDAFlag, &QToolButton::toggled, page, &TcVideoForm::onCUDAFlagChanged);
    connect(f.btnATIFlag, &QToolButton::toggled, page, &TcVideoForm::onATIFlagChanged);
    connect(f.btnProfileSetting, &QToolButton::clicked, this,
            &MainWindow::onBtnProfileSettingClicked);
    // A disc that left its drive takes its rows along, once no dialog holds rows any more.
    connect(this, &MainWindow::discRemoved, page, &TcVideoForm::removeDiscItems);
    // A release of held rows may schedule the disc removals queued by onDiscMoveComplete.
    connect(listModel(), &TcVideoModel::rowsReleased, this, &MainWindow::onListRowsReleased);
    // The preview pane's Previous and Next buttons select their row in the list.
    connect(f.tcVideoPlayer, &TcVideoPlayer::selectRowRequested, page->view(),
            &TcVideoView::selectRow);
    // The Clip button and the Edit and Clip menus' trim entries open the trim dialog (the
    // single-page editor's Trim tab in the older editor generation).
    for (QAction* action : {f.actionTrim, f.actionTrim2})
        connect(action, &QAction::triggered, page, &TcVideoForm::onActTrim);
    for (QToolButton* button : {f.btnTrim, f.btnTrim2})
        connect(button, &QToolButton::clicked, page, &TcVideoForm::onActTrim);
}

void MainWindow::applyProductSwitches()
{
    Ui::MainWindow& f = *m_form;
    const bool bd = productSwitch("enableBDInput");
    const bool dvd = productSwitch("enableDVDInput");
    const bool video = productSwitch("enableVideoInput");
    const bool audioOnly = productSwitch("isOnlyAudioOutput");
    const bool noEdit = productSwitch("notEnableEdit");
    // Counts the enabled input kinds, 0 to 3; the non-Varelle layout below hides edit buttons by
    // this count.
    const int inputs = int(bd) + int(dvd) + int(video);

    if (bd) {
        // The BD submenu is inserted before the BD folder action; its title is set later by
        // retranslateDynamicTexts.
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
    // The disc button's pop-up reuses the File menu's submenus and actions, with a separator only
    // when both disc kinds are on.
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
        // Focus goes to the disc button first; with video input on, the add-video button takes it
        // afterwards.
        f.btnLoadDisc->setFocus(Qt::OtherFocusReason);
    } else {
        hideAll({f.btnLoadDisc});
    }
    if (video) {
        // Drops are accepted only when video files can be added.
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
    // Every block from here on only hides, so a widget hidden by any block stays hidden.
    if (noEdit) {
        hideAll({f.btnCrop, f.btnEffect, f.btnTrim2, f.btnTrim, f.btn3DEdit, f.btnAudioEdit,
                 f.btnEdit});
        hideAll({f.menuClip->menuAction(), f.action3D, f.actionCrop, f.actionEffect,
                 f.actionWatermark, f.actionTrim, f.actionAudio});
    }
    if (m_bVarelleEditor) {
        // The one widget set visible as well as hidden: it is shown only for a single input kind
        // with audio-only output.
        f.btnPreferences->setVisible(inputs == 1 && audioOnly);
        hideAll({f.btnCrop, f.btnEffect, f.btnTrim2});
        hideAll({f.menuClip->menuAction(), f.actionMoveUp, f.actionMoveTop, f.actionMoveDown,
                 f.actionMoveBottom});
    } else {
        hideAll({f.btnTrim, f.btn3DEdit, f.btnAudioEdit});
        hideAll({f.action3D, f.actionCrop, f.actionEffect, f.actionWatermark, f.actionTrim,
                 f.actionAudio});
        // For example, with BD and DVD on and video off, inputs is 2: btnEdit stays, while Effect,
        // Trim2 and Crop are hidden.
        if (inputs <= 1)
            hideAll({f.btnEdit});
        if (inputs >= 2)
            hideAll({f.btnEffect, f.btnTrim2, f.btnCrop});
        if (inputs == 3)
            hideAll({f.btnPreferences});
    }
    // Audio-only output hides the picture edits; other products hide the audio edit button
    // instead.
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

void MainWindow::loadProfileCatalogue(std::unique_ptr<TcProfileModel> catalogue)
{
    // The window takes ownership through the Qt parent, so the unique_ptr gives the model up
    // first.
    m_pProfileModel = catalogue.release();
    m_pProfileModel->setParent(this);
    // The converter program does not take the CUDA encoding switch yet, so no output uses the
    // GPU: the NVIDIA marks stay off and the probe (an ffmpeg test encode at every start) is not
    // run. Restore "showCUDAControls && isCudaAvailable()" once the converter encodes with it.
    m_pProfileModel->setShowCudaFlags(false);
    // ATI marks need both the product switch and a ready ATI application.
    m_pProfileModel->setShowAtiFlags(productSwitch("showATIControls") && isAtiAppReady());

    int groupId = 0;
    int profileId = 0;
    QString videoCodec, audioCodec;
    int width = 0, height = 0, frameRate = 0, videoBitRate = 0, ratioWidth = 0, ratioHeight = 0;
    int sampleRate = 0, audioBitRate = 0, channels = 0;
    kxSettings::instance()->loadLastProfile(groupId, profileId, videoCodec, width, height,
                                            frameRate, videoBitRate, ratioWidth, ratioHeight,
                                            audioCodec, sampleRate, audioBitRate, channels);
    // A saved choice counts only if both ids lie in 1 to 0xFFFF and the group exists; otherwise
    // the product's default group and item are used.
    const bool usable = groupId >= 1 && groupId <= 0xFFFF && profileId >= 1 &&
                        profileId <= 0xFFFF && m_pProfileModel->groupById(groupId);
    if (!usable) {
        groupId = productNumber("profile_group_id");
        profileId = productNumber("profile_item_id");
    }
    // The same index becomes both the model's current index and the box's starting choice.
    const QModelIndex start = m_pProfileModel->indexOf(groupId, profileId);
    m_pProfileModel->setCurrentIndex(start);
    m_form->cmbProfile->setProfileModel(m_pProfileModel, start);
}

void MainWindow::setFrameWindow(MainWindowBase* frame)
{
    // A null frame is ignored, so an earlier frame stays set.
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
    // Defaults are sound on and volume 100 when settings hold no value.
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
    // Nothing is saved without a list model and its profile model.
    TcProfileModel* profiles = listModel() ? listModel()->profileModel() : nullptr;
    if (!profiles)
        return;
    kxSrcMgr* resources = kxSrcMgr::instance();
    // User and recent profiles are written before the checks below, so they are saved even when no
    // current profile is found.
    profiles->saveUserProfiles(resources->userProfilePath());
    profiles->saveRecentProfiles(resources->recentProfilePath());
    const QModelIndex current = m_form->cmbProfile->currentItemIndex();
    // The box's internal id holds the group in bits 16 to 31 and the profile in bits 0 to 15:
    // 0x00030007 gives group 3, profile 7.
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
    // The menus exist only if the product switches created them, and the label only after
    // moreDealsWidget has made it.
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
    // Made once and then reused.
    if (m_pMoreDeals)
        return m_pMoreDeals;
    const QString address = kxProductInfo::instance()->extendParam(QStringLiteral("MoreDealsUrl"));
    // With an empty address nothing is kept, so every call hides the action again and returns
    // null.
    if (address.trimmed().isEmpty()) {
        m_form->actionMore_Deals->setVisible(false);
        return nullptr;
    }
    // Without a frame there is nowhere to place the label; a call after setFrameWindow can still
    // make it.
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
    // Only trimmed here: escaping is needed only for the rich-text label.
    if (!address.isEmpty())
        QDesktopServices::openUrl(QUrl(address));
}

void MainWindow::watchConversionDialog(ClipwrightMultiDlg* dialog)
{
    // The direct connection runs the save in the emitting thread before the signal returns.
    if (dialog)
        connect(dialog, &ClipwrightMultiDlg::aboutToShutDown, this, &MainWindow::saveBeforeShutDown,
                Qt::DirectConnection);
}

void MainWindow::saveBeforeShutDown()
{
    // The power-off ends the process without the close that saves these.
    saveLastProfile();
    savePreviewVolume();
    // Window geometry is saved only when a frame is set.
    if (m_pFrame)
        m_pFrame->saveWindowGeometry();
}

QModelIndex MainWindow::currentProfileIndex() const
{
    // Falls back in order: the box's choice, then the model's current index, then the product's
    // default; an index that yields no profile is passed over.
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
    // Never smaller than 1180×660 scaled: at scale 1.25 that is 1475×825.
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
    // Code waiting for a dialog, the launch's checks or a run still uses rows of the list.
    if (m_bConverting || listModel()->rowsHeld()) {
        // Queued mount points wait until onListRowsReleased schedules their removal.
        m_queuedDiscRemovals << mountPoint;
        return;
    }
    emit discRemoved(mountPoint);
}

void MainWindow::onListRowsReleased()
{
    // Nothing is scheduled during a conversion. The 1 ms single shot runs the removal after the
    // release signal has finished.
    if (!m_bConverting && !m_queuedDiscRemovals.isEmpty())
        QTimer::singleShot(1, this, &MainWindow::postConvertRemoveDiscItems);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Copy, not move, is offered; drags without URLs stay unaccepted and show no drop.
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
        // retranslateUi resets the texts from the form, so texts set in code are set again right
        // after it.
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
    // Convert stays enabled whatever the selection.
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
    // A static callback: the void pointer is the window passed to setProfileCheck, so it must be a
    // MainWindow.
    auto* self = static_cast<MainWindow*>(window);
    TcVideoModelItem* item = self->m_pCurrentItem;
    // With no current row, every profile passes.
    if (!item)
        return true;
    QString message;
    // The message is filled but dropped; only the result reaches the dialog.
    return item->checkProfile(profile, false, true, &message);
}

void MainWindow::onBtnProfileSettingClicked()
{
    TcVideoForm* page = m_form->tcVideoForm;
    // Preview stops before the dialog works on the row's settings.
    page->stopPreview();
    // The dialog works on the row's own settings: the row stays while it is open, and the
    // user's own removals are checked for afterwards.
    TcRowGuard guard(listModel(), m_pCurrentItem.data());
    TcVideoModelItem* item = guard.item();
    TcEditSettings* edit = nullptr;
    TcOutputSettings* output = nullptr;
    // Without a profile source the dialog gets null settings and works from the profile alone.
    if (!item || !TcVideoModel::profileSource(item, &edit, &output)) {
        edit = nullptr;
        output = nullptr;
    }
    TcProfileSettingDlg dialog(this);
    dialog.setProfileModel(m_pProfileModel, m_form->cmbProfile->currentItemIndex(), edit, output);
    dialog.setProfileCheck(&MainWindow::checkProfileForCurrentItem, this);
    dialog.showCentered(window());
    // Cancelling, or accepting without changes, leaves both the box and the row as they were.
    if (dialog.exec() != QDialog::Accepted || !dialog.isModified())
        return;
    const QModelIndex chosen = dialog.currentIndex();
    if (chosen != m_form->cmbProfile->currentItemIndex()) {
        // The row takes the dialog's values below, not the bare profile.
        m_bApplyOnProfileChange = false;
        m_form->cmbProfile->setCurrentItemIndex(chosen);
        // Reset at once, so later changes in the box apply to the row again.
        m_bApplyOnProfileChange = true;
    }
    // Read again after the dialog, since the guard checks whether the row still exists.
    item = guard.item();
    if (item) {
        TcProfileItem profile;
        dialog.getSettings(&profile);
        QString message;
        // The row takes the dialog's edited values, and the Resolution column is then told to
        // refresh.
        item->setProfile(chosen, &profile, 0, 0, &message);
        item->notifyDataChanged(TcColumnKey::Resolution, 0, QVariant());
    }
    // Runs even when the row is gone.
    onProfileApplyToAllClicked();
}
