/*
 * Tests the commands of MainWindow: choosing and opening the output folder, opening the preview
 * page, keeping the profile box in step with the selected rows and the merge box, menu enablement,
 * the list's context menu, the optical drive menus, the forced-subtitle edit and retranslation.
 * Before each test function, init resets the framework, clears stores, points the app directory at
 * KX_APP_DIR and selects a product with file input. Each test builds a MainWindow and drives it
 * through child widgets found by object name, or by emitting model and menu signals directly. It
 * then checks the widgets, the rows, the profile catalogue and the settings. cleanup empties the
 * mount-table test sources so a fake drive tree does not reach later tests.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxmounttable.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tcvideoform.h"
#include "mainwindow/tcvideoview.h"
#include "model/tccolumnkey.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"
#include "profiles/tcprofilebox.h"
#include "profiles/tcprofilemodel.h"
#include "records/tceditsettings.h"
#include "tests/mainwindow/mainwindowfixtures.h"
#include "tests/model/modelfixtures.h"
#include "widgets/kxmessagebox.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextDocumentFragment>

namespace {
// Profile ids are looked up in kGroup through profile(), which turns them into profile model
// indexes for comparison.
const int kGroup = kxMainGroup;
const int kDefaultProfile = kxMainDefaultProfile;
const int kOtherProfile = 102;
const int kThirdProfile = 105;

void useProduct(const QString& switches, const QList<QPair<QString, QString>>& more = {})
{
    kxUseMainProduct(switches, more);
}

// Finds a child of the window by object name; the tests dereference the result without a null
// check, so each name must exist.
template <class T> T* part(QObject& window, const char* name)
{
    return kxPart<T>(window, name);
}

QModelIndex profile(MainWindow& window, int id)
{
    return window.profileModel()->indexOf(kGroup, id);
}

TcProfileBox* box(MainWindow& window)
{
    return part<TcProfileBox>(window, "cmbProfile");
}

// A top-level row with the profile.
TcVideoItem* addRow(MainWindow& window, int profileId, const QString& name = "a")
{
    auto* row = new TcVideoItem(window.listModel());
    const TcMediaInfo info = kxMediaInfo(1, 1, 1);
    if (!row->setSource(QStringLiteral("/v/%1.mp4").arg(name), profile(window, profileId), &info,
                        QImage(), false)) {
        delete row;
        return nullptr;
    }
    // Position -1 is passed to insertChildAt on the model's root item, so the row is top level.
    window.listModel()->rootItem()->insertChildAt(row, -1);
    return row;
}

// Selects the rows in the list as a click would (none: clears the selection).
void select(MainWindow& window, const QList<TcVideoModelItem*>& rows)
{
    TcVideoView* view = window.listView();
    // The selection is cleared first, so an empty list leaves nothing selected and a new call
    // never adds to an earlier one.
    view->selectionModel()->clearSelection();
    for (TcVideoModelItem* row : rows)
        view->selectionModel()->select(window.listModel()->indexFromItem(row),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The enabled actions among the named ones.
QStringList enabled(MainWindow& window, const QStringList& names)
{
    QStringList on;
    for (const QString& name : names) {
        if (window.findChild<QAction*>(name)->isEnabled())
            on << name;
    }
    return on;
}
} // namespace

class TestMainWindowCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void destinationBrowse_data();
    void destinationBrowse();
    void destinationOpenMakesTheFolder();
    void previewPageOpensOnlyWebAddresses_data();
    void previewPageOpensOnlyWebAddresses();
    void destinationTakesTheFocusOnShow();
    void profileBoxFollowsTheSelection();
    void boxChoiceGoesToTheCurrentRow();
    void refusedProfileTurnsTheBoxBack();
    void mergeBoxMakesEveryRowFollow();
    void rowsThatCannotMergeUntickTheBox();
    void profilePaneSpeaksForOneOutput();
    void deletedUserProfileLeavesTheBox();
    void editMenuStates();
    void menusOfAHiddenWindowAreOff();
    void contextMenuHoldsNoEditor_data();
    void contextMenuHoldsNoEditor();
    void driveMenusListTheOpticalDrives();
    void forcedSubtitleCheck();
    void languageChangeRefreshes();

private:
    // One temporary directory serves every test function and data row. The mkpath calls in
    // destinationBrowse succeed again on later rows when the folders already exist.
    QTemporaryDir m_dir;
};

void TestMainWindowCommands::init()
{
    // The framework is reset before the stores are cleared and the app directory and product are
    // set, so each function starts from the same configuration.
    kxTestResetFramework();
    kxTestClearStores();
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    useProduct(QStringLiteral("enableVideoInput"));
}

void TestMainWindowCommands::cleanup()
{
    kxMountTable::setSourcesForTest({});
}

void TestMainWindowCommands::destinationBrowse_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("message");
    // Only a writable folder different from the current one is taken. Choosing the current folder,
    // cancelling (an empty choice) and refused folders all leave the start folder, and only
    // refused folders show a message.
    QTest::newRow("a writable folder") << "chosen" << true << "";
    QTest::newRow("the same folder") << "start" << false << "";
    QTest::newRow("cancelled") << "" << false << "";
    QTest::newRow("a folder that takes no file")
        << "/proc/self" << false << "\"/proc/self\" is not writable, Please select another one.";
    // Shown as plain text: the line break in the name shows as one.
    QTest::newRow("a folder whose name holds a line break")
        << "line\nbreak" << false
        << "\"%1\" cannot be used: its name holds a line break. Please select another one.";
}

void TestMainWindowCommands::destinationBrowse()
{
    QFETCH(QString, choice);
    QFETCH(bool, taken);
    QFETCH(QString, message);
    const QString start = m_dir.path() + QStringLiteral("/start");
    QVERIFY(QDir().mkpath(start));
    QVERIFY(QDir().mkpath(m_dir.path() + QStringLiteral("/chosen")));
    kxSettings::instance()->setOutputFolder(start);
    // Relative choices are placed under the temporary directory, so "chosen" becomes
    // "<tmp>/chosen". Empty and absolute choices such as "/proc/self" stay as given.
    if (!choice.isEmpty() && !choice.startsWith(QLatin1Char('/')))
        choice = m_dir.path() + QLatin1Char('/') + choice;
    // The line-break folder is created on disk, so its name is the only thing wrong with it.
    if (choice.contains(QLatin1Char('\n')))
        QVERIFY(QDir().mkpath(choice));

    MainWindow window;
    window.show();
    QString title;
    kxChooseFolder(choice, &title);
    QString shown;
    // The handler is registered before the click that opens the modal box. It reads the message
    // label and presses Ok so the click can return.
    if (!message.isEmpty()) {
        kxTestOnNextModal<kxMessageBox>([&shown](kxMessageBox* box) {
            shown = box->findChild<QLabel*>(QStringLiteral("labelinfo"))->text();
            box->buttonBox()->button(QDialogButtonBox::Ok)->click();
        });
    }
    part<QPushButton>(window, "btnDestinationBrowse")->click();
    QCOMPARE(title, QStringLiteral("Select Output Folder"));
    // The line-break message is compared as plain text converted from the label's HTML, which lets
    // the break in the name show as a line break.
    if (message.contains(QLatin1String("%1")))
        QCOMPARE(QTextDocumentFragment::fromHtml(shown).toPlainText(),
                 message.arg(QDir::toNativeSeparators(choice)));
    else
        QCOMPARE(shown, message);
    // The edit shows native separators, while the window and the settings keep the path in the
    // form it was chosen.
    const QString expected = taken ? choice : start;
    QCOMPARE(part<QLineEdit>(window, "editDestination")->text(),
             QDir::toNativeSeparators(expected));
    QCOMPARE(window.destinationFolder(), expected);
    QCOMPARE(kxSettings::instance()->outputFolder(), expected);
}

void TestMainWindowCommands::destinationOpenMakesTheFolder()
{
    // The folder is two levels deep and does not exist yet. Clicking open must create the whole
    // path and hand exactly one file URL to the desktop.
    const QString folder = m_dir.path() + QStringLiteral("/not/yet");
    kxSettings::instance()->setOutputFolder(folder);
    KxUrlRecorder desktop({QStringLiteral("file")});
    MainWindow window;
    part<QPushButton>(window, "btnDestinationFolderOpen")->click();
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(desktop.urls, QList<QUrl>{QUrl::fromLocalFile(folder)});
}

void TestMainWindowCommands::previewPageOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    // Only the https row opens anything. A file URL, a bare program path, blanks and an empty
    // address are all turned away.
    QTest::newRow("https") << "https://example.invalid/preview" << true;
    QTest::newRow("none") << "" << false;
    QTest::newRow("a local file") << "file:///etc/passwd" << false;
    QTest::newRow("a program path") << "/usr/bin/xterm" << false;
    QTest::newRow("blanks only") << "   " << false;
}

void TestMainWindowCommands::previewPageOpensOnlyWebAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    useProduct(QStringLiteral("enableVideoInput"), {{QStringLiteral("PreviewUrl"), address}});
    // The recorder also accepts http and file URLs, so a wrongly opened local address would be
    // recorded and fail the count.
    KxUrlRecorder desktop(
        {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file")});
    MainWindow window;
    QVERIFY(window.isReady());
    // onReplyFinished is called directly once the window reports ready.
    window.onReplyFinished();
    QCOMPARE(desktop.urls.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(desktop.urls.first(), QUrl(address));
}

void TestMainWindowCommands::destinationTakesTheFocusOnShow()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Focus can arrive after the window becomes active, so the check is polled.
    QTRY_VERIFY(part<QLineEdit>(window, "editDestination")->hasFocus());
}

void TestMainWindowCommands::profileBoxFollowsTheSelection()
{
    MainWindow window;
    TcVideoItem* first = addRow(window, kDefaultProfile, "a");
    TcVideoItem* second = addRow(window, kOtherProfile, "b");
    QVERIFY(first && second);
    // The spy shows that selecting a row only shows its profile and writes no model data.
    QSignalSpy changed(window.listModel(), &TcVideoModel::dataChanged);
    select(window, {second});
    QCOMPARE(window.currentItem(), second);
    QCOMPARE(box(window)->currentItemIndex(), profile(window, kOtherProfile));
    QCOMPARE(window.profileModel()->currentIndex(), profile(window, kOtherProfile));
    // Showing the row's profile does not apply it to the row (or any other) again.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(first->profileIndex(), profile(window, kDefaultProfile));

    // Nothing selected: the catalogue's current profile stays in the box.
    select(window, {});
    QCOMPARE(window.currentItem(), nullptr);
    QCOMPARE(box(window)->currentItemIndex(), profile(window, kOtherProfile));
    select(window, {first});
    QCOMPARE(box(window)->currentItemIndex(), profile(window, kDefaultProfile));
}

void TestMainWindowCommands::boxChoiceGoesToTheCurrentRow()
{
    MainWindow window;
    TcVideoItem* first = addRow(window, kDefaultProfile, "a");
    TcVideoItem* second = addRow(window, kDefaultProfile, "b");
    select(window, {first});
    // A box choice goes to the current row and becomes the catalogue's current profile.
    box(window)->setCurrentItemIndex(profile(window, kThirdProfile));
    QCOMPARE(first->profileIndex(), profile(window, kThirdProfile));
    QCOMPARE(window.profileModel()->currentIndex(), profile(window, kThirdProfile));
    // Without the merge box the other rows keep theirs until Apply to All.
    QCOMPARE(second->profileIndex(), profile(window, kDefaultProfile));
    part<QPushButton>(window, "btnProfileApplyToAll")->click();
    QCOMPARE(second->profileIndex(), profile(window, kThirdProfile));
}

void TestMainWindowCommands::refusedProfileTurnsTheBoxBack()
{
    MainWindow window;
    // A row whose source has no audio refuses the audio-only profile.
    auto* row = new TcVideoItem(window.listModel());
    const TcMediaInfo info = kxMediaInfo(1, 0);
    QVERIFY(row->setSource(QStringLiteral("/v/silent.mp4"), profile(window, kDefaultProfile), &info,
                           QImage(), false));
    window.listModel()->rootItem()->insertChildAt(row, -1);
    select(window, {row});
    // The index is checked for validity before use. checkProfile is then asked directly, so the
    // row's refusal is proven before the box is involved.
    const QModelIndex audio = window.profileModel()->indexOf(19, 901);
    QVERIFY(audio.isValid());
    QVERIFY(
        !row->checkProfile(window.profileModel()->profileFromIndex(audio), false, false, nullptr));
    // The row tells why.
    QString reason;
    // The box is answered with its first button. The reason must be non-empty, and the row, the
    // box and the catalogue all return to the default profile.
    kxTestOnNextModal<kxMessageBox>([&reason](kxMessageBox* box) {
        reason = box->findChild<QLabel*>(QStringLiteral("labelinfo"))->text();
        box->buttonBox()->buttons().first()->click();
    });
    box(window)->setCurrentItemIndex(audio);
    QVERIFY(!reason.isEmpty());
    QCOMPARE(row->profileIndex(), profile(window, kDefaultProfile));
    QCOMPARE(box(window)->currentItemIndex(), profile(window, kDefaultProfile));
    QCOMPARE(window.profileModel()->currentIndex(), profile(window, kDefaultProfile));
}

void TestMainWindowCommands::mergeBoxMakesEveryRowFollow()
{
    MainWindow window;
    TcVideoItem* first = addRow(window, kDefaultProfile, "a");
    TcVideoItem* second = addRow(window, kOtherProfile, "b");
    // Unticked: adding files applies nothing.
    TcVideoItem* added = addRow(window, kDefaultProfile, "c");
    emit window.listModel()->filesAppended();
    QCOMPARE(second->profileIndex(), profile(window, kOtherProfile));

    // The box is set before ticking, so the click applies that profile to all three rows,
    // including the one added earlier.
    box(window)->setCurrentItemIndex(profile(window, kThirdProfile));
    part<QCheckBox>(window, "chkmerge")->click();
    for (TcVideoItem* row : {first, second, added})
        QCOMPARE(row->profileIndex(), profile(window, kThirdProfile));
    // Ticked: rows added meanwhile follow the box.
    TcVideoItem* later = addRow(window, kDefaultProfile, "d");
    emit window.listModel()->filesAppended();
    QCOMPARE(later->profileIndex(), profile(window, kThirdProfile));
    // ... and so does every row after a change in the box.
    select(window, {});
    box(window)->setCurrentItemIndex(profile(window, kOtherProfile));
    for (TcVideoItem* row : {first, second, added, later})
        QCOMPARE(row->profileIndex(), profile(window, kOtherProfile));
}

void TestMainWindowCommands::rowsThatCannotMergeUntickTheBox()
{
    MainWindow window;
    auto* merge = part<QCheckBox>(window, "chkmerge");
    merge->setChecked(true);
    // Emitting connotmerge on the model unticks the merge box.
    emit window.listModel()->connotmerge();
    QVERIFY(!merge->isChecked());
}

void TestMainWindowCommands::profilePaneSpeaksForOneOutput()
{
    MainWindow window;
    TcVideoItem* single = addRow(window, kDefaultProfile, "a");
    TcVideoItem* twice = addRow(window, kDefaultProfile, "b");
    // The second row gets an extra output. The trace is: nothing selected enables the pane, the
    // two-output row disables it, the single row enables it again, both rows disable it, and
    // clearing the selection enables it.
    QVERIFY(twice->addOutput());
    const auto paneEnabled = [&window] {
        return box(window)->isEnabled() &&
               part<QPushButton>(window, "btnProfileSetting")->isEnabled() &&
               part<QPushButton>(window, "btnProfileApplyToAll")->isEnabled();
    };
    const auto paneDisabled = [&window] {
        return !box(window)->isEnabled() &&
               !part<QPushButton>(window, "btnProfileSetting")->isEnabled() &&
               !part<QPushButton>(window, "btnProfileApplyToAll")->isEnabled();
    };
    QVERIFY(paneEnabled());
    select(window, {twice});
    QVERIFY(paneDisabled());
    select(window, {single});
    QVERIFY(paneEnabled());
    select(window, {single, twice});
    QVERIFY(paneDisabled());
    select(window, {});
    QVERIFY(paneEnabled());
}

void TestMainWindowCommands::deletedUserProfileLeavesTheBox()
{
    MainWindow window;
    TcProfileModel* profiles = window.profileModel();
    // The box and the catalogue are set to different profiles, so the test can see which one the
    // box falls back to.
    box(window)->setCurrentItemIndex(profile(window, kOtherProfile));
    profiles->setCurrentIndex(profile(window, kDefaultProfile));
    // Another profile went: the box stays.
    emit profiles->userprofileDelete(profile(window, kThirdProfile));
    QCOMPARE(box(window)->currentItemIndex(), profile(window, kOtherProfile));
    // The one shown went (its id compared, whatever group it was reached through).
    emit profiles->userprofileDelete(profile(window, kOtherProfile));
    QCOMPARE(box(window)->currentItemIndex(), profile(window, kDefaultProfile));
}

void TestMainWindowCommands::editMenuStates()
{
    MainWindow window;
    window.show();
    const QStringList list{"actionRename",   "actionMoveTop",    "actionMoveUp",
                           "actionMoveDown", "actionMoveBottom", "actionRemove",
                           "actionClearAll", "actionCheckAll",   "actionUncheckAll"};
    QMenu* edit = part<QMenu>(window, "menuEdit");
    // Emitting aboutToShow runs the menu's state update without opening the menu. With an empty
    // list, none of the listed actions is on.
    emit edit->aboutToShow();
    QVERIFY(edit->isEnabled());
    QCOMPARE(enabled(window, list), QStringList());

    TcVideoItem* first = addRow(window, kDefaultProfile, "a");
    TcVideoItem* second = addRow(window, kDefaultProfile, "b");
    second->setCheckState(0);
    select(window, {first});
    emit edit->aboutToShow();
    // With the top row selected, Move Top and Move Up are off while the downward moves, Rename,
    // Remove and the list-wide actions are on.
    QCOMPARE(enabled(window, list),
             (QStringList{"actionRename", "actionMoveDown", "actionMoveBottom", "actionRemove",
                          "actionClearAll", "actionCheckAll", "actionUncheckAll"}));
    // The last row now has an extra output. Selecting it leaves only the upward moves, Remove and
    // the list-wide actions on; Rename and the downward moves are off.
    QVERIFY(second->addOutput());
    select(window, {second});
    emit edit->aboutToShow();
    QCOMPARE(enabled(window, list),
             (QStringList{"actionMoveTop", "actionMoveUp", "actionRemove", "actionClearAll",
                          "actionCheckAll", "actionUncheckAll"}));
    // The Properties entry of the File menu needs a row with edit settings.
    QMenu* file = part<QMenu>(window, "menuFile");
    // Properties is on with a row selected and off once the selection is empty.
    emit file->aboutToShow();
    QVERIFY(part<QAction>(window, "actionProperties")->isEnabled());
    select(window, {});
    emit file->aboutToShow();
    QVERIFY(!part<QAction>(window, "actionProperties")->isEnabled());
}

void TestMainWindowCommands::menusOfAHiddenWindowAreOff()
{
    MainWindow window;
    window.show();
    for (const char* name : {"menuFile", "menuEdit", "menuClip", "menuTools"}) {
        emit part<QMenu>(window, name)->aboutToShow();
        QVERIFY2(part<QMenu>(window, name)->isEnabled(), name);
    }
    // After hide, each of the four menus turns itself off on aboutToShow, having been on while
    // shown.
    window.hide();
    for (const char* name : {"menuFile", "menuEdit", "menuClip", "menuTools"}) {
        emit part<QMenu>(window, name)->aboutToShow();
        QVERIFY2(!part<QMenu>(window, name)->isEnabled(), name);
    }
}

void TestMainWindowCommands::contextMenuHoldsNoEditor_data()
{
    QTest::addColumn<QString>("switches");
    QTest::addColumn<QStringList>("sources");
    // Entries are action object names, "menu:" marks a submenu and "|" a separator. With no source
    // switch, the menu has no source entries and no leading separator.
    QTest::newRow("every source, tabbed editor")
        << "enableVideoInput enableDVDInput enableBDInput varelleProduct"
        << QStringList{"menu:menuLoadBD",
                       "actionLoadBDFolder",
                       "|",
                       "menu:menuLoadDVD",
                       "actionLoadDVDFolder",
                       "actionLoadDVDIFO",
                       "|",
                       "actionAddVideo",
                       "actionAddFolder",
                       "|"};
    QTest::newRow("files only") << "enableVideoInput"
                                << QStringList{"actionAddVideo", "actionAddFolder", "|"};
    QTest::newRow("no source") << "" << QStringList{};
}

void TestMainWindowCommands::contextMenuHoldsNoEditor()
{
    QFETCH(QString, switches);
    QFETCH(QStringList, sources);
    // The test's product has file input until told otherwise.
    useProduct(switches, {{QStringLiteral("enableVideoInput"),
                           switches.contains(QLatin1String("enableVideoInput")) ? "1" : "0"}});
    MainWindow window;
    // The context menu is not built until the list page first asks for it.
    QVERIFY(!window.contextMenu());
    emit window.listPage()->contextMenu(QPoint(3, 3));
    QMenu* menu = window.contextMenu();
    QVERIFY(menu);
    // The menu is popped up by the signal and then hidden before its entries are read.
    QTRY_VERIFY(menu->isVisible());
    menu->hide();
    const QStringList rest{"actionRename",
                           "|",
                           "actionMoveTop",
                           "actionMoveUp",
                           "actionMoveDown",
                           "actionMoveBottom",
                           "|",
                           "actionRemove",
                           "actionClearAll",
                           "|",
                           "actionCheckAll",
                           "actionUncheckAll",
                           "|",
                           "actionProperties"};
    QCOMPARE(kxMenuEntries(menu->actions()), sources + rest);
    // Built once.
    emit window.listPage()->contextMenu(QPoint(3, 3));
    QCOMPARE(window.contextMenu(), menu);
    menu->hide();
}

void TestMainWindowCommands::driveMenusListTheOpticalDrives()
{
    // Two drives: a DVD with a UDF label in the first, nothing in the second.
    const QString root = m_dir.path() + QStringLiteral("/fs");
    for (const char* name : {"sr0", "sr1", "sda"})
        QVERIFY(QDir().mkpath(root + QStringLiteral("/sys/") + QLatin1String(name)));
    for (const char* name : {"sr0", "sr1", "sda1"})
        QVERIFY(kxTestWriteFile(root + QStringLiteral("/dev/") + QLatin1String(name), ""));
    QVERIFY(QDir().mkpath(root + QStringLiteral("/by-label")));
    QVERIFY(QFile::link(QStringLiteral("../dev/sr0"), root + QStringLiteral("/by-label/MOVIE")));
    const QString disc = root + QStringLiteral("/media/MOVIE");
    QVERIFY(QDir().mkpath(disc + QStringLiteral("/VIDEO_TS")));
    const QByteArray table = "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n30 22 11:0 / " +
                             QFile::encodeName(disc) + " ro - udf /dev/sr0 ro\n";
    QVERIFY(kxTestWriteFile(root + QStringLiteral("/mountinfo"), table));
    kxMountTable::setSourcesForTest({root + QStringLiteral("/mountinfo"),
                                     root + QStringLiteral("/sys"), root + QStringLiteral("/dev"),
                                     root + QStringLiteral("/by-label"),
                                     root + QStringLiteral("/udev")});

    useProduct(QStringLiteral("enableVideoInput enableDVDInput enableBDInput"));
    MainWindow window;
    // The menu is opened twice. Each time it holds exactly two entries, so reopening rebuilds the
    // list instead of appending to it.
    for (int opening = 0; opening < 2; ++opening) {
        emit window.menuLoadDVD()->aboutToShow();
        const QList<QAction*> dvd = window.menuLoadDVD()->actions();
        QCOMPARE(dvd.size(), 2);
        // A mounted disc is listed as "<mount path> (MOVIE)" and carries its mount path as the
        // action data.
        QCOMPARE(dvd.at(0)->text(), disc + QStringLiteral(" (MOVIE)"));
        QCOMPARE(dvd.at(0)->data().toString(), disc);
        QVERIFY(dvd.at(0)->isEnabled());
        // A drive without a disc is known by its device.
        QCOMPARE(dvd.at(1)->text(), QStringLiteral("/dev/sr1"));
        QVERIFY(!dvd.at(1)->isEnabled());
    }
    // No BDMV on the disc: listed, not enabled.
    emit window.menuLoadBD()->aboutToShow();
    const QList<QAction*> bd = window.menuLoadBD()->actions();
    QCOMPARE(bd.size(), 2);
    QVERIFY(!bd.at(0)->isEnabled());
    QVERIFY(!bd.at(1)->isEnabled());
}

void TestMainWindowCommands::forcedSubtitleCheck()
{
    MainWindow window;
    TcVideoItem* row = addRow(window, kDefaultProfile);
    select(window, {row});
    TcVideoModel* model = window.listModel();
    const QModelIndex index = model->indexFromItem(row, 0);
    // Column 0 must be FileName, so the index below refers to that column.
    QCOMPARE(model->columnKey(0), TcColumnKey::FileName);
    // Another role changes nothing.
    emit model->editDataChangedDetail(index, 33, 2);
    QCOMPARE(row->editSettings()->forcedSubtitle, 0);
    emit model->editDataChangedDetail(index, 34, 2);
    QCOMPARE(row->editSettings()->forcedSubtitle, 1);
    emit model->editDataChangedDetail(index, 34, 0);
    QCOMPARE(row->editSettings()->forcedSubtitle, 0);
}

void TestMainWindowCommands::languageChangeRefreshes()
{
    useProduct(QStringLiteral("enableVideoInput enableDVDInput"));
    MainWindow window;
    TcVideoItem* row = addRow(window, kOtherProfile);
    select(window, {row});
    // The catalogue's current profile is moved away from the row's, so the check after the
    // language change shows it was set back to the row's profile.
    window.profileModel()->setCurrentIndex(profile(window, kDefaultProfile));
    // The stale texts prove that the menu title and the action text are set again by the language
    // change.
    window.menuLoadDVD()->setTitle(QStringLiteral("stale"));
    part<QAction>(window, "actionOptions")->setText(QStringLiteral("stale"));
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&window, &change);
    QCOMPARE(window.menuLoadDVD()->title(), QStringLiteral("Load DVD Di&sc"));
    QCOMPARE(part<QAction>(window, "actionOptions")->text(), QStringLiteral("&Preferences"));
    // The row's profile is the catalogue's current one again.
    QCOMPARE(window.profileModel()->currentIndex(), profile(window, kOtherProfile));
    QCOMPARE(box(window)->currentItemIndex(), profile(window, kOtherProfile));
}

KX_TEST_MAIN(TestMainWindowCommands)
#include "tst_mainwindowcommands.moc"
