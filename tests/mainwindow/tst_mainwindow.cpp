/*
 * Checks the main window and the frame that hosts it with Qt Test, covering which controls and
 * menus each set of product switches shows, drag and drop, the starting profile, and what is saved
 * on close or shutdown. Each test starts from a reset framework and cleared stores in init(),
 * picks product switches with kxUseMainProduct before building a window, then inspects it. The
 * helpers list visible controls in a fixed order so a data row can state the expected list, and
 * addRow puts one clip into the list model. discRemoval swaps the mount table's sources for files
 * under the test root, and cleanup() puts them back.
 */
#include "tests/support/kxtestharness.h"

#include "tests/mainwindow/mainwindowfixtures.h"

#include "app/kxframework.h"
#include "app/kxmounttable.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "conversion/clipwrightmultidlg.h"
#include "loading/tcfileinputfilter.h"
#include "loading/tcvideoplayer.h"
#include "mainwindow/gettingstartedfrm.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowbase.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"
#include "profiles/tcprofilebox.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "tests/model/modelfixtures.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <memory>

namespace {
// The order here is the order visibleButtons reports in, so the expected button lists in the data
// rows must follow it; the last two buttons never show in any row.
const QStringList kToolButtons{"btnLoadDisc", "btnAddVideo",    "btnTrim",     "btn3DEdit",
                               "btnEdit",     "btnAudioEdit",   "btnEffect",   "btnTrim2",
                               "btnCrop",     "btnPreferences", "btnCUDAFlag", "btnATIFlag"};
// Fixes the order visibleActions reports editor actions in, so the expected action lists keep this
// order.
const QStringList kEditorActions{
    "action3D",   "actionCrop",    "actionEffect", "actionWatermark", "actionAudio",
    "actionTrim", "actionMoveTop", "actionMoveUp", "actionMoveDown",  "actionMoveBottom"};

// Another profile of the shipped catalogue's main group.
const int kOtherProfile = 102;

// Uses isVisibleTo(&window) rather than isVisible() because the tests never show the window; it
// tells whether the button would show once the window does. A name with no button is skipped
// instead of failing.
QStringList visibleButtons(MainWindow& window)
{
    QStringList names;
    for (const QString& name : kToolButtons) {
        auto* button = window.findChild<QToolButton*>(name);
        if (button && button->isVisibleTo(&window))
            names << name;
    }
    return names;
}

QStringList visibleActions(MainWindow& window)
{
    QStringList names;
    for (const QString& name : kEditorActions) {
        auto* action = window.findChild<QAction*>(name);
        if (action && action->isVisible())
            names << name;
    }
    // The clip menu is checked after every editor action, so "menuClip" always ends an expected
    // list.
    if (kxPart<QMenu>(window, "menuClip")->menuAction()->isVisible())
        names << QStringLiteral("menuClip");
    return names;
}

// Builds one clip row from a small media info, the window's current profile and an empty image,
// and inserts it under the model's root. It returns the row so a test can take it out again;
// listPageFollowsTheRows removes it and then deletes it itself.
TcVideoItem* addRow(MainWindow& window)
{
    auto* row = new TcVideoItem(window.listModel());
    const TcMediaInfo info = kxMediaInfo(1, 1);
    row->setSource(QStringLiteral("/v/a.mp4"), window.currentProfileIndex(), &info, QImage(),
                   false);
    window.listModel()->rootItem()->insertChildAt(row, -1);
    return row;
}
} // namespace

// QtTest runs each private slot in turn, calling init() before and cleanup() after it; a slot
// ending in _data supplies the rows for the slot of the same name.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsByProductSwitches_data();
    void controlsByProductSwitches();
    void menusWithEveryInput();
    void dropsNeedFileInput();
    void startingProfile_data();
    void startingProfile();
    void catalogueAndInputFilterReadyWhenBuilt();
    void controlsTakeTheNoEtchStyle();
    void destinationAndShortcuts();
    void previewVolumeRoundTrip();
    void lastProfileIsSaved();
    void listPageFollowsTheRows();
    void frameHostsTheMainWindow();
    void quitQuestion_data();
    void quitQuestion();
    void powerOffSavesFirst();
    void discRemoval();

private:
    QString m_fsRoot;
};

// Resets the framework and clears the stores so settings written by one test, such as
// Profile/nGroupID, cannot change the next. Passing an empty switch string selects the main
// product with no input enabled, which is what the first window in dropsNeedFileInput relies on.
void TestMainWindow::init()
{
    kxTestResetFramework();
    kxTestClearStores();
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    kxUseMainProduct(QString());
}

// Drops the mount sources discRemoval installed, so later windows do not read the fake files.
void TestMainWindow::cleanup()
{
    kxMountTable::setSourcesForTest({});
}

// Each row gives a space-separated switch string, then the buttons and the actions expected
// visible, in the order of kToolButtons and kEditorActions.
void TestMainWindow::controlsByProductSwitches_data()
{
    QTest::addColumn<QString>("switches");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("actions");

    // The four move actions show with the single-page editor; the tabbed-editor rows
    // (varelleProduct) never expect them.
    const QStringList moves{"actionMoveTop", "actionMoveUp", "actionMoveDown", "actionMoveBottom"};
    QTest::newRow("files, single-page editor")
        << "enableVideoInput"
        << QStringList{"btnAddVideo", "btnEffect", "btnTrim2", "btnCrop", "btnPreferences"}
        << moves + QStringList{"menuClip"};
    QTest::newRow("no input") << ""
                              << QStringList{"btnEffect", "btnTrim2", "btnCrop", "btnPreferences"}
                              << moves + QStringList{"menuClip"};
    QTest::newRow("single-page editor, two inputs")
        << "enableVideoInput enableDVDInput"
        << QStringList{"btnLoadDisc", "btnAddVideo", "btnEdit", "btnPreferences"}
        << moves + QStringList{"menuClip"};
    QTest::newRow("single-page editor, three inputs")
        << "enableVideoInput enableDVDInput enableBDInput"
        << QStringList{"btnLoadDisc", "btnAddVideo", "btnEdit"} << moves + QStringList{"menuClip"};
    // notEnableEdit hides the clip menu and the editing buttons but keeps the move actions.
    QTest::newRow("single-page editor, no editing")
        << "enableVideoInput notEnableEdit" << QStringList{"btnAddVideo", "btnPreferences"}
        << moves;
    QTest::newRow("tabbed editor, every input, 3D")
        << "enableVideoInput enableDVDInput enableBDInput varelleProduct enableShow3DSettings"
        << QStringList{"btnLoadDisc", "btnAddVideo", "btnTrim", "btn3DEdit", "btnEdit"}
        << QStringList{"action3D",        "actionCrop",  "actionEffect",
                       "actionWatermark", "actionAudio", "actionTrim"};
    QTest::newRow("tabbed editor without 3D")
        << "enableVideoInput varelleProduct" << QStringList{"btnAddVideo", "btnTrim", "btnEdit"}
        << QStringList{"actionCrop", "actionEffect", "actionWatermark", "actionAudio",
                       "actionTrim"};
    // With the tabbed editor and notEnableEdit, only the add button is left and no editor action
    // shows, even though enableShow3DSettings is set.
    QTest::newRow("tabbed editor, no editing")
        << "enableVideoInput varelleProduct notEnableEdit enableShow3DSettings"
        << QStringList{"btnAddVideo"} << QStringList{};
    // isOnlyAudioOutput swaps the video editing buttons for btnAudioEdit and leaves only the audio
    // and trim actions.
    QTest::newRow("tabbed editor, audio only")
        << "enableVideoInput varelleProduct isOnlyAudioOutput enableShow3DSettings"
        << QStringList{"btnAddVideo", "btnTrim", "btnAudioEdit", "btnPreferences"}
        << QStringList{"actionAudio", "actionTrim"};
}

void TestMainWindow::controlsByProductSwitches()
{
    QFETCH(QString, switches);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, actions);
    // The switches are set before the window is built, since the window reads them while building
    // its controls.
    kxUseMainProduct(switches);
    MainWindow window;
    QVERIFY(window.isReady());
    QCOMPARE(visibleButtons(window), buttons);
    QCOMPARE(visibleActions(window), actions);
    // The GPU switches are never shown but keep their state.
    QVERIFY(kxPart<QToolButton>(window, "btnCUDAFlag")->isCheckable());
}

// All three inputs are enabled so that both disc submenus exist. In the expected lists a submenu
// is written as "menu:" plus its object name and a separator as "|".
void TestMainWindow::menusWithEveryInput()
{
    kxUseMainProduct(QStringLiteral("enableVideoInput enableDVDInput enableBDInput"));
    MainWindow window;
    QVERIFY(window.menuLoadBD() && window.menuLoadDVD());
    QCOMPARE(window.menuLoadBD()->title(), QStringLiteral("Load BD &Disc"));
    QCOMPARE(window.menuLoadDVD()->title(), QStringLiteral("Load DVD Di&sc"));
    QCOMPARE(kxMenuEntries(kxPart<QMenu>(window, "menuFile")->actions()),
             QStringList({"menu:menuLoadBD", "actionLoadBDFolder", "|", "menu:menuLoadDVD",
                          "actionLoadDVDFolder", "actionLoadDVDIFO", "|", "actionAddVideo",
                          "actionAddFolder", "|", "actionProperties"}));
    QVERIFY(kxPart<QToolButton>(window, "btnLoadDisc")->menu());
    // InstantPopup makes a click open the menu at once instead of running a default action.
    QCOMPARE(kxPart<QToolButton>(window, "btnLoadDisc")->popupMode(), QToolButton::InstantPopup);
    QCOMPARE(kxMenuEntries(kxPart<QToolButton>(window, "btnLoadDisc")->menu()->actions()),
             QStringList({"menu:menuLoadBD", "actionLoadBDFolder", "|", "menu:menuLoadDVD",
                          "actionLoadDVDFolder", "actionLoadDVDIFO"}));
    // The add button's menu holds only the two add entries, not Properties from the File menu.
    QCOMPARE(kxMenuEntries(kxPart<QToolButton>(window, "btnAddVideo")->menu()->actions()),
             QStringList({"actionAddVideo", "actionAddFolder"}));
    QCOMPARE(kxPart<QToolButton>(window, "btnAddVideo")->popupMode(), QToolButton::InstantPopup);
    // The menu bar in the framework's order of names.
    QStringList bar;
    for (QAction* action : window.menuBar()->actions())
        bar << action->menu()->objectName();
    QCOMPARE(bar, QStringList({"menuFile", "menuEdit", "menuClip", "menuTools", "menuHelp"}));
}

// The inner scope destroys the window built with no input before the switches change, so the
// second window sees only enableVideoInput.
void TestMainWindow::dropsNeedFileInput()
{
    {
        MainWindow window;
        QVERIFY(!window.acceptDrops());
        QVERIFY(!window.gettingStartedPage()->acceptDrops());
        QVERIFY(!window.listView()->acceptDrops());
        // With no disc input the load submenus are not created at all and the folder and IFO
        // entries are hidden.
        QVERIFY(!window.menuLoadBD() && !window.menuLoadDVD());
        QVERIFY(kxPart<QAction>(window, "actionLoadBDFolder")->isVisible() == false);
        QVERIFY(!kxPart<QAction>(window, "actionLoadDVDIFO")->isVisible());
    }
    kxUseMainProduct(QStringLiteral("enableVideoInput"));
    MainWindow window;
    QVERIFY(window.acceptDrops());
    QVERIFY(window.gettingStartedPage()->acceptDrops());
    QVERIFY(window.listView()->acceptDrops());
    // The drop is reported; loading it is the list's business and not run here.
    QObject::disconnect(&window, &MainWindow::fileDropped, &window, nullptr);
    QSignalSpy dropped(&window, &MainWindow::fileDropped);
    QMimeData data;
    // The two paths are deliberately out of name order; the expected signal keeps the order in
    // which they were dropped.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/v/b.mkv")),
                  QUrl::fromLocalFile(QStringLiteral("/v/a.mp4"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    // The enter event must be accepted, which shows the window accepts URL drags while file input
    // is on.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    // A single drop yields a single signal carrying every local path, converted from the URLs.
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.at(0).at(0).toStringList(),
             QStringList({QStringLiteral("/v/b.mkv"), QStringLiteral("/v/a.mp4")}));
}

// Rows give the group and profile written to settings (-1 means nothing is written) and the
// profile expected in kxMainGroup. A group of 0, one above 65535, or one the catalogue lacks all
// fall back to kxMainDefaultProfile.
void TestMainWindow::startingProfile_data()
{
    QTest::addColumn<int>("storedGroup");
    QTest::addColumn<int>("storedProfile");
    QTest::addColumn<int>("profile");
    QTest::newRow("nothing stored") << -1 << -1 << kxMainDefaultProfile;
    QTest::newRow("last used") << kxMainGroup << kOtherProfile << kOtherProfile;
    QTest::newRow("group 0") << 0 << kOtherProfile << kxMainDefaultProfile;
    QTest::newRow("group above 65535") << 70000 << kOtherProfile << kxMainDefaultProfile;
    QTest::newRow("group no longer there") << 999 << kOtherProfile << kxMainDefaultProfile;
}

void TestMainWindow::startingProfile()
{
    QFETCH(int, storedGroup);
    QFETCH(int, storedProfile);
    QFETCH(int, profile);
    // Only non-negative groups are written, so the "nothing stored" row starts with both keys
    // absent.
    if (storedGroup >= 0) {
        kxSettings::instance()->setValue(QStringLiteral("Profile/nGroupID"), storedGroup);
        kxSettings::instance()->setValue(QStringLiteral("Profile/nProfileID"), storedProfile);
    }
    MainWindow window;
    TcProfileModel* model = window.profileModel();
    QVERIFY(model);
    // The expected profile is always in kxMainGroup; the index must be valid, otherwise the
    // comparisons below would match on an invalid index.
    const QModelIndex expected = model->indexOf(kxMainGroup, profile);
    QVERIFY(expected.isValid());
    // The model, the profile box and the window must agree on the same current index.
    QCOMPARE(model->currentIndex(), expected);
    QCOMPARE(kxPart<TcProfileBox>(window, "cmbProfile")->currentItemIndex(), expected);
    QCOMPARE(window.currentProfileIndex(), expected);
    // The list's rows get their profiles from the same catalogue.
    QCOMPARE(window.listModel()->profileModel(), model);
}

void TestMainWindow::catalogueAndInputFilterReadyWhenBuilt()
{
    kxUseMainProduct(QStringLiteral("enableVideoInput"));
    MainWindow window;
    // Read on a worker thread while the widgets were built; once the window stands, the
    // catalogue is the window's, on this thread, and the profile box can draw its picture.
    TcProfileModel* model = window.profileModel();
    QVERIFY(model);
    // QObject::parent() is named explicitly because a model's parent(QModelIndex) overload hides
    // the plain QObject one.
    QCOMPARE(model->QObject::parent(), &window);
    QCOMPARE(model->thread(), QThread::currentThread());
    const TcProfileItem* shown =
        model->profileFromIndex(kxPart<TcProfileBox>(window, "cmbProfile")->currentItemIndex());
    QVERIFY(shown);
    // The item the box shows has to live on this thread too, and its icons must have been drawn.
    QCOMPARE(shown->thread(), QThread::currentThread());
    QVERIFY(!shown->largeIcon().isNull());
    QVERIFY(!shown->smallIcon().isNull());
    // A file added or dropped at once is filtered by the input set.
    TcFileInputFilter* filter = window.inputFilter();
    QVERIFY(filter);
    QCOMPARE(window.listModel()->inputFilter(), filter);
    // The dialog filter is the file-dialog pattern string built from the input set.
    QVERIFY(filter->dialogFilter().contains(QStringLiteral("MP4 Video (*.mp4 *.m4v)")));
    QVERIFY(!filter->isSupported(QStringLiteral("exe")));
}

// Saves the application style sheet and restores it afterwards, and the window lives in an inner
// scope, so it is destroyed before the sheet and the framework are reset and later tests start
// plain.
void TestMainWindow::controlsTakeTheNoEtchStyle()
{
    // Started as the application starts (the framework decides on the no-etch style) and under
    // an application style sheet, the controls built in the central widget follow the no-etch
    // style it takes.
    kxTestInitFramework({});
    const QString sheet = qApp->styleSheet();
    qApp->setStyleSheet(QStringLiteral("QToolButton { margin: 0px; }"));
    {
        MainWindow window;
        QWidget* central = window.centralWidget();
        // The framework's flag must agree with the application style's hint for etched disabled
        // text.
        QCOMPARE(noEtchStyleEnabled(),
                 QApplication::style()->styleHint(QStyle::SH_EtchDisabledText) != 0);
        QVERIFY(noEtchStyleEnabled());
        // WA_SetStyle is set only when a style was given to the central widget itself, so the
        // controls inside it take that style while the menu bar keeps the application's.
        QVERIFY(central->testAttribute(Qt::WA_SetStyle));
        QVERIFY(central->style() != QApplication::style());
        QCOMPARE(kxPart<QToolButton>(window, "btnAddVideo")->style(), central->style());
        QCOMPARE(window.listView()->style(), central->style());
        // The menu bar is not in it.
        QVERIFY(window.menuBar()->style() != central->style());
    }
    qApp->setStyleSheet(sheet);
    cleanupFramework();
}

void TestMainWindow::destinationAndShortcuts()
{
    const QString folder = KxTestEnvironment::root() + QStringLiteral("/out/Video");
    kxSettings::instance()->setOutputFolder(folder);
    MainWindow window;
    QLineEdit* destination = kxPart<QLineEdit>(window, "editDestination");
    // The folder is shown with native separators, read only, with the cursor at 0 and nothing
    // selected, so the start of the path is what shows.
    QCOMPARE(destination->text(), QDir::toNativeSeparators(folder));
    QVERIFY(destination->isReadOnly());
    QCOMPARE(destination->cursorPosition(), 0);
    QVERIFY(!destination->hasSelectedText());

    QCOMPARE(kxPart<QAction>(window, "actionRename")->shortcut(),
             QKeySequence(QStringLiteral("F2")));
    // Remove takes every platform binding for Delete, hence shortcuts() rather than shortcut().
    QCOMPARE(kxPart<QAction>(window, "actionRemove")->shortcuts(),
             QKeySequence::keyBindings(QKeySequence::Delete));
    // The convert-info action has no text and sits in no menu; it is added to the window's actions
    // so that its shortcut still fires.
    QAction* hidden = window.convertInfoAction();
    QVERIFY(hidden && window.actions().contains(hidden));
    QCOMPARE(hidden->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+Alt+C")));
    QVERIFY(hidden->text().isEmpty());
    // Building the window creates the font cache folder and leaves FONTCONFIG_PATH unset.
    QVERIFY(QDir(MainWindow::fontCacheFolder()).exists());
    QVERIFY(qEnvironmentVariableIsEmpty("FONTCONFIG_PATH"));
}

// previewVolume returns whether preview sound is enabled and writes the level through the pointer,
// so stored false and 40 read back as false and 40. After setPreviewAudio(true, 70),
// savePreviewVolume writes both keys back.
void TestMainWindow::previewVolumeRoundTrip()
{
    kxSettings* settings = kxSettings::instance();
    settings->setValue(QStringLiteral("Preview/enableVolume"), false);
    settings->setValue(QStringLiteral("Preview/volume"), 40);
    MainWindow window;
    int volume = 0;
    QVERIFY(!kxPart<TcVideoPlayer>(window, "tcVideoPlayer")->previewVolume(&volume));
    QCOMPARE(volume, 40);
    kxPart<TcVideoPlayer>(window, "tcVideoPlayer")->setPreviewAudio(true, 70);
    window.savePreviewVolume();
    QCOMPARE(settings->value(QStringLiteral("Preview/enableVolume")), QVariant(true));
    QCOMPARE(settings->value(QStringLiteral("Preview/volume")), QVariant(70));
}

// Picking profile kOtherProfile and saving writes the group and profile ids, copies profile fields
// such as the width and audio codec into settings, and writes both the user and the recent profile
// files.
void TestMainWindow::lastProfileIsSaved()
{
    MainWindow window;
    TcProfileModel* model = window.profileModel();
    kxPart<TcProfileBox>(window, "cmbProfile")
        ->setCurrentItemIndex(model->indexOf(kxMainGroup, kOtherProfile));
    window.saveLastProfile();
    kxSettings* settings = kxSettings::instance();
    QCOMPARE(settings->value(QStringLiteral("Profile/nGroupID")).toInt(), kxMainGroup);
    QCOMPARE(settings->value(QStringLiteral("Profile/nProfileID")).toInt(), kOtherProfile);
    const TcProfileItem* profile = model->profileById(kOtherProfile);
    QCOMPARE(settings->value(QStringLiteral("Profile/nWidth")).toInt(), profile->width);
    QCOMPARE(settings->value(QStringLiteral("Profile/strAudioCodec")).toString(),
             profile->audio_codec_name);
    QVERIFY(QFile::exists(kxSrcMgr::instance()->userProfilePath()));
    QVERIFY(QFile::exists(kxSrcMgr::instance()->recentProfilePath()));
}

// The stack is on page 0 while the list is empty and moves to page 1 once a row is inserted.
// Taking the row out with removeChildNotify, which must report success, returns it to page 0; the
// test then deletes the detached row itself.
void TestMainWindow::listPageFollowsTheRows()
{
    MainWindow window;
    auto* stack = window.findChild<QStackedWidget*>(QStringLiteral("stackedContent"));
    QVERIFY(stack);
    QCOMPARE(stack->currentIndex(), 0);
    QCOMPARE(window.listRowCount(), 0);
    TcVideoItem* row = addRow(window);
    QCOMPARE(stack->currentIndex(), 1);
    QCOMPARE(window.listRowCount(), 1);
    // Inserting the row also builds and caches its row widget.
    QVERIFY(row->cachedRowWidget());
    QVERIFY(window.listModel()->rootItem()->removeChildNotify(row));
    delete row;
    QCOMPARE(stack->currentIndex(), 0);
}

// The frame builds its own MainWindow and places it inside the kxMainWindowClient frame, so the
// window is a child of that frame and not a top-level window.
void TestMainWindow::frameHostsTheMainWindow()
{
    MainWindowBase frame;
    MainWindow* window = frame.mainWindow();
    QVERIFY(window);
    QCOMPARE(window->parentWidget(),
             frame.findChild<QFrame*>(QStringLiteral("kxMainWindowClient")));
    QCOMPARE(window->frameWindow(), &frame);
    // Moved into its place as a plain child; the buttons it focused while being built do not
    // keep the frame's focus.
    QVERIFY(!window->isWindow());
    QVERIFY(!window->focusWidget());
    // The framework moved the main window's menu bar into its title bar and added its entries.
    QCOMPARE(frame.menuBar()->objectName(), QStringLiteral("menuBar"));
    QCOMPARE(frame.fileMenu(), kxPart<QMenu>(frame, "menuFile"));
    QVERIFY(frame.fileExitAction());
    QVERIFY(frame.fileMenu()->actions().contains(frame.fileExitAction()));
    QVERIFY(frame.fileMenu()->actions().contains(kxPart<QAction>(*window, "actionProperties")));
    QCOMPARE(frame.helpMenu(), kxPart<QMenu>(frame, "menuHelp"));
}

// Rows give whether the availability service starts the quit, whether the list has a row, the
// answer to the quit question (empty when none is expected) and whether the frame should close.
void TestMainWindow::quitQuestion_data()
{
    QTest::addColumn<bool>("byService");
    QTest::addColumn<bool>("withRow");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("empty list") << false << false << "" << true;
    QTest::newRow("rows, Yes") << false << true << "Yes" << true;
    QTest::newRow("rows, No") << false << true << "No" << false;
    // The availability service ends the program through the same close, question included.
    QTest::newRow("service, empty list") << true << false << "" << true;
    QTest::newRow("service, rows, Yes") << true << true << "Yes" << true;
    QTest::newRow("service, rows, No") << true << true << "No" << false;
}

void TestMainWindow::quitQuestion()
{
    QFETCH(bool, byService);
    QFETCH(bool, withRow);
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    // The recent profile file is removed first, so its existence afterwards shows whether closing
    // saved the profiles.
    QFile::remove(kxSrcMgr::instance()->recentProfilePath());
    MainWindowBase frame;
    // The frame is shown so that isVisible() reflects whether it really closed.
    frame.show();
    if (withRow)
        addRow(*frame.mainWindow());
    QString asked;
    if (byService) {
        QString told;
        // The service first shows a notice; it is answered with an empty string and its text is
        // captured in told.
        kxTestAnswerNextModal(QString(), &told);
        frame.onAppAvailableCheck(1);
        QCOMPARE(told, QStringLiteral("This software is not working. It will exit."));
        if (!answer.isEmpty())
            kxTestAnswerNextModal(answer, &asked);
        // On the service path the close happens after the notice, so QTRY_VERIFY polls until the
        // frame hides or, when staying, until the question has been asked.
        if (closes)
            QTRY_VERIFY(!frame.isVisible());
        else
            QTRY_VERIFY(!asked.isEmpty());
    } else {
        if (!answer.isEmpty())
            kxTestAnswerNextModal(answer, &asked);
        // close() returns false when the quit question is answered No and the close event is
        // refused.
        QCOMPARE(frame.close(), closes);
    }
    QCOMPARE(frame.isVisible(), !closes);
    // Only a list with rows asks the question; an empty list closes without asking, so asked stays
    // empty there.
    if (withRow)
        QCOMPARE(asked, QStringLiteral("Are you sure to quit?"));
    // Closing saves the preview sound and the profiles; staying saves nothing.
    const QVariant volume = kxSettings::instance()->value(QStringLiteral("Preview/volume"));
    // init cleared the stores, so the volume key exists only if closing saved it.
    QCOMPARE(volume.isValid(), closes);
    QCOMPARE(QFile::exists(kxSrcMgr::instance()->recentProfilePath()), closes);
}

// A conversion dialog the window watches signalling aboutToShutDown makes the window save the
// profile, the preview sound, both profile files and the window geometry without any close.
void TestMainWindow::powerOffSavesFirst()
{
    MainWindowBase frame;
    MainWindow* window = frame.mainWindow();
    addRow(*window);
    kxPart<TcProfileBox>(*window, "cmbProfile")
        ->setCurrentItemIndex(window->profileModel()->indexOf(kxMainGroup, kOtherProfile));
    kxPart<TcVideoPlayer>(*window, "tcVideoPlayer")->setPreviewAudio(false, 30);
    // The dialog has no parent and is destroyed at the end of the test; the signal is emitted by
    // hand here instead of by a real shutdown.
    ClipwrightMultiDlg dialog(nullptr);
    window->watchConversionDialog(&dialog);
    emit dialog.aboutToShutDown();
    kxSettings* settings = kxSettings::instance();
    QCOMPARE(settings->value(QStringLiteral("Profile/nProfileID")).toInt(), kOtherProfile);
    QCOMPARE(settings->value(QStringLiteral("Preview/volume")), QVariant(30));
    QCOMPARE(settings->value(QStringLiteral("Preview/enableVolume")), QVariant(false));
    QVERIFY(QFile::exists(kxSrcMgr::instance()->userProfilePath()));
    QVERIFY(QFile::exists(kxSrcMgr::instance()->recentProfilePath()));
    QVERIFY(settings->value(QStringLiteral("Application/geometry")).isValid());
}

void TestMainWindow::discRemoval()
{
    // A disc in the first optical drive and a USB stick, then both gone.
    const QString root = KxTestEnvironment::root() + QStringLiteral("/fs");
    QDir().mkpath(root + QStringLiteral("/sys/sr0"));
    QDir().mkpath(root + QStringLiteral("/sys/sdb"));
    QVERIFY(kxTestWriteFile(root + QStringLiteral("/dev/sr0"), QByteArray()));
    QVERIFY(kxTestWriteFile(root + QStringLiteral("/dev/sdb1"), QByteArray()));
    const QByteArray disc = QFile::encodeName(root + QStringLiteral("/media/disc"));
    const QByteArray stick = QFile::encodeName(root + QStringLiteral("/media/stick"));
    // Lines follow the kernel mountinfo layout; base holds only the root mount, and both adds the
    // optical disc on /dev/sr0 and the stick on /dev/sdb1.
    const QByteArray base = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
    const QByteArray both = base + "30 22 11:0 / " + disc + " ro - udf /dev/sr0 ro\n" +
                            "31 22 8:17 / " + stick + " rw - vfat /dev/sdb1 rw\n";
    QVERIFY(kxTestWriteFile(root + QStringLiteral("/mountinfo"), both));
    // The mount table reads mount lines, device attributes, device nodes and label and udev
    // folders from these paths instead of the real system.
    kxMountTable::setSourcesForTest({root + QStringLiteral("/mountinfo"),
                                     root + QStringLiteral("/sys"), root + QStringLiteral("/dev"),
                                     root + QStringLiteral("/by-label"),
                                     root + QStringLiteral("/udev")});

    // The frame is built after the sources are set, so its mount table starts with both media
    // mounted and a refresh reports the difference.
    MainWindowBase frame;
    QSignalSpy removed(frame.mainWindow(), &MainWindow::discRemoved);
    QSignalSpy arrived(&frame, &MainWindowBase::DeviecArriveal);
    // Removing both mounts emits discRemoved once, for the optical disc only, carrying its mount
    // point; the stick's removal emits no disc signal, and removals raise no arrival.
    QVERIFY(kxTestWriteFile(root + QStringLiteral("/mountinfo"), base));
    frame.mountTable()->refresh();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toString(), QString::fromLocal8Bit(disc));
    QCOMPARE(arrived.count(), 0);

    // Putting both mounts back raises one arrival per device, two in all, and no further removal.
    QVERIFY(kxTestWriteFile(root + QStringLiteral("/mountinfo"), both));
    frame.mountTable()->refresh();
    QCOMPARE(arrived.count(), 2);
    QCOMPARE(removed.count(), 1);
}

// The moc include is needed because the test class with Q_OBJECT is declared in this .cpp file.
KX_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
