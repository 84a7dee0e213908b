#include "mainwindow/mainwindow.h"

#include "app/getpopurl.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "conversion/clipwrightmultidlg.h"
#include "loading/tcfileinputfilter.h"
#include "loading/tcvideoplayer.h"
#include "mainwindow/gettingstartedfrm.h"
#include "mainwindow/mainwindowbase.h"
#include "mainwindow/tcpreferences.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcvideomodel.h"
#include "platform/kxloghelper/kxloghelper.h"
#include "platform/player/yqplayer.h"
#include "profiles/tcprofilebox.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "ui_mainwindow.h"
#include "widgets/frmurllable.h"
#include "widgets/kxcustomstylenoetch.h"

#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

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

    buildListPage();
    m_bVarelleEditor = productSwitch("varelleProduct");
    m_form->actionRename->setShortcut(QKeySequence(QStringLiteral("F2")));
    m_form->actionRemove->setShortcuts(QKeySequence::Delete);
    applyProductSwitches();
    retranslateDynamicTexts();

    m_pInputFilter = new TcFileInputFilter(this);
    m_pInputFilter->load(kxSrcMgr::instance()->profileDatabasePath(),
                         productNumber("input_set_id"));
    loadProfileCatalogue();
    if (m_pListModel) {
        m_pListModel->setProfileModel(m_pProfileModel);
        m_pListModel->setInputFilter(m_pInputFilter);
    }

    // The preview pane's Previous and Next buttons select their row in the list.
    connect(m_form->tcVideoPlayer, &TcVideoPlayer::selectRowRequested, m_pListView,
            &TcVideoView::selectRow);

    if (!productSwitch("enableShow3DSettings")) {
        m_form->btn3DEdit->setVisible(false);
        m_form->action3D->setVisible(false);
    }
    m_bReady = true;

    // Works anywhere in the window and appears in no menu.
    m_pConvertInfoAction = new QAction(this);
    m_pConvertInfoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_C));
    addAction(m_pConvertInfoAction);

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

void MainWindow::buildListPage()
{
    // The file-list page: the Getting Started page while the list is empty, the list
    // otherwise.
    QFrame* page = m_form->tcVideoForm;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pListStack = new QStackedWidget(page);
    m_pListStack->setObjectName(QStringLiteral("stackedContent"));
    layout->addWidget(m_pListStack);

    auto* gettingStartedPage = new QWidget(m_pListStack);
    gettingStartedPage->setObjectName(QStringLiteral("pageGettingStarted"));
    auto* gettingStartedLayout = new QVBoxLayout(gettingStartedPage);
    gettingStartedLayout->setContentsMargins(0, 0, 0, 0);
    m_pGettingStarted = new GettingStartedFrm(gettingStartedPage);
    m_pGettingStarted->setObjectName(QStringLiteral("frmGettingStarted"));
    gettingStartedLayout->addWidget(m_pGettingStarted);
    m_pListStack->addWidget(gettingStartedPage);

    auto* listPage = new QWidget(m_pListStack);
    listPage->setObjectName(QStringLiteral("pageTcVideoView"));
    auto* listLayout = new QVBoxLayout(listPage);
    listLayout->setContentsMargins(0, 0, 0, 0);
    auto* background = new QFrame(listPage);
    background->setObjectName(QStringLiteral("frmViewBg"));
    auto* backgroundLayout = new QVBoxLayout(background);
    backgroundLayout->setContentsMargins(0, 0, 0, 0);
    m_pListView = new TcVideoView(background);
    m_pListView->setObjectName(QStringLiteral("tcVideoView"));
    m_pListView->setFrameShape(QFrame::NoFrame);
    m_pListView->setFrameShadow(QFrame::Plain);
    backgroundLayout->addWidget(m_pListView);
    listLayout->addWidget(background);
    m_pListStack->addWidget(listPage);

    m_pListModel = new TcVideoModel(page);
    m_pListView->setModel(m_pListModel);
    m_pListModel->setView(m_pListView);
    m_pListModel->setDialogParent(this);

    const bool files = productSwitch("enableVideoInput");
    m_pGettingStarted->setAcceptDrops(files);
    m_pListView->setAcceptDrops(files);

    auto follow = [this] { showListPageFor(m_pListModel->rowCount()); };
    connect(m_pListModel, &QAbstractItemModel::rowsInserted, this, follow);
    connect(m_pListModel, &QAbstractItemModel::rowsRemoved, this, follow);
    connect(m_pListModel, &QAbstractItemModel::modelReset, this, follow);
    // The selected row shows in the preview pane, and the row's play button plays it.
    connect(
        m_pListView, &TcVideoView::selectedItemsChanged, this, [this](const QModelIndexList& rows) {
            m_form->tcVideoPlayer->setPreviewItem(rows.size() == 1 ? rows.first() : QModelIndex());
        });
    connect(m_pListView, &TcVideoView::triggerCurItemPlay, m_form->tcVideoPlayer,
            &TcVideoPlayer::startPreview);
    connect(m_pListView, &TcVideoView::triggerCurItemPause, m_form->tcVideoPlayer,
            &TcVideoPlayer::pausePreview);
    // Dropped files load with the current profile.
    auto load = [this](const QStringList& paths) {
        m_pListModel->appendFilesAt(paths, currentProfileIndex(), this);
    };
    connect(m_pListView, &TcVideoView::fileDropped, this, load);
    connect(m_pGettingStarted, &GettingStartedFrm::fileDropped, this, load);
    connect(this, &MainWindow::fileDropped, this, load);
    showListPageFor(0);
}

void MainWindow::showListPageFor(int topLevelRows)
{
    m_pListStack->setCurrentIndex(topLevelRows > 0 ? 1 : 0);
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
    return m_pListModel ? m_pListModel->rowCount(QModelIndex()) : 0;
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
    TcProfileModel* profiles = m_pListModel ? m_pListModel->profileModel() : nullptr;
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
    }
}
