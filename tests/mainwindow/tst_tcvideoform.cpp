/*
 * Drives TcVideoForm, the list page of MainWindow, through its rows, pages, checks, selection,
 * preview restarts, conversion checks, Getting Started styling and DVD and Blu-ray loading.
 * Helpers insert rows straight into the window's TcVideoModel, drop files as a file manager would,
 * and answer the next modal file dialog or kxMessageBox through kxTestOnNextModal; that handler
 * must be armed before the call that opens the dialog. Disc reading is replaced by DiscLoads,
 * which installs static scripted loaders that record their arguments and insert fixed DVD or
 * Blu-ray rows. Each test starts with a reset framework, cleared stores, the build's application
 * folder and a product enabling video, DVD and Blu-ray input. cleanup clears the loaders and mount
 * table sources.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxmounttable.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "loading/qtcpreviewwrapper.h"
#include "loading/tcvideoplayer.h"
#include "mainwindow/gettingstartedfrm.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowbase.h"
#include "mainwindow/tcpreferences.h"
#include "mainwindow/tcvideoform.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcbditem.h"
#include "model/tcbdmediaitem.h"
#include "model/tcdvditem.h"
#include "model/tcdvdtitleitem.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"
#include "tests/loading/kxmediafixtures.h"
#include "tests/mainwindow/mainwindowfixtures.h"
#include "tests/model/modelfixtures.h"
#include "widgets/kxmessagebox.h"

#include <QAbstractButton>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QUrl>

#include <memory>

namespace {
// The shipped catalogue's default profile and group.
const int kGroup = 10;
const int kDefaultProfile = 101;

// The product: the catalogue's ids, the given switches ("name name ...", each set to 1) and
// further parameters.
void useProduct(const QString& switches, const QList<QPair<QString, QString>>& extra = {})
{
    QString xml = QStringLiteral("<E><Param name=\"profile_group_id\" value=\"%1\"/>"
                                 "<Param name=\"profile_item_id\" value=\"%2\"/>"
                                 "<Param name=\"input_set_id\" value=\"1\"/>"
                                 "<Param name=\"profile_set_id\" value=\"1\"/>")
                      .arg(kGroup)
                      .arg(kDefaultProfile);
    // Every switch the page reads is given, so that a product loaded later replaces the earlier.
    const QStringList set = switches.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A switch is written as 1 when listed and 0 otherwise. For example, "enableVideoInput" alone
    // writes enableDVDInput and enableBDInput as 0, which turns off what an earlier call set.
    for (const char* name : {"enableVideoInput", "enableDVDInput", "enableBDInput",
                             "isOnlyAudioOutput", "varelleProduct", "isShowDVDLodeModeDlg"})
        xml += QStringLiteral("<Param name=\"%1\" value=\"%2\"/>")
                   .arg(QLatin1String(name), set.contains(QLatin1String(name)) ? "1" : "0");
    // Extra parameters follow the switches, each as its own Param element. An empty value, as in
    // the "none" border row, is still written with value "".
    for (const auto& param : extra)
        xml += QStringLiteral("<Param name=\"%1\" value=\"%2\"/>").arg(param.first, param.second);
    xml += QStringLiteral("</E>");
    QVERIFY(kxProductInfo::instance()->loadProductExtendXml(xml));
}

// A plain row with a probed-looking source of the given length, appended to the list.
TcVideoItem* addRow(MainWindow& window, const QString& path, double seconds = 60)
{
    // The row takes the window's current profile, as dropped files are expected to. It joins the
    // page only when inserted at the end of the root with -1.
    auto* row = new TcVideoItem(window.listModel());
    const TcMediaInfo info = kxMediaInfo(1, 1, 0, seconds);
    row->setSource(path, window.currentProfileIndex(), &info, QImage(), false);
    window.listModel()->rootItem()->insertChildAt(row, -1);
    return row;
}

// Only top-level rows are named, in model order; titles under a DVD or Blu-ray row are not listed.
QStringList rowNames(TcVideoModel* model)
{
    QStringList names;
    for (int i = 0; i < model->rootItem()->childCount(); ++i)
        names << model->rootItem()->child(i)->name();
    return names;
}

// Drops the paths on the widget as a file manager would.
void dropFiles(QWidget* target, const QStringList& paths)
{
    // The mime data lives on the stack and both events point at it. The events are sent
    // synchronously, so both are handled before it is destroyed.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << QUrl::fromLocalFile(path);
    data.setUrls(urls);
    // The enter event goes before the drop, in the order a real drag produces, so a widget that
    // decides acceptance on enter sees it.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// The folder of a chosen file dialog; rejects it when chosen is empty. Records its title.
void answerFileDialog(const QString& chosen, QString* title)
{
    // The handler runs when the next QFileDialog opens modally. The title pointer, when given,
    // must still be valid at that moment.
    kxTestOnNextModal<QFileDialog>([chosen, title](QFileDialog* dialog) {
        if (title)
            *title = dialog->windowTitle();
        if (chosen.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(chosen);
        // QFileDialog declares accept protected. Calling it through QDialog reaches the same
        // virtual override from outside.
        static_cast<QDialog*>(dialog)->accept();
    });
}

// A preview wrapper that plays nothing: it reports the state a test gives it and counts plays.
class ScriptedWrapper : public QTCPreviewWrapper
{
public:
    // The play counter belongs to the pane, so plays are counted across every wrapper the pane
    // makes.
    explicit ScriptedWrapper(int* plays) : m_plays(plays) {}
    // play sets 2 and stop sets 0. A test may set another value, such as 1 for the paused row, to
    // change what previewState reports.
    int state = 0;
    // Accepts any input without opening anything, so no media file is needed.
    bool openInput(int, int, int, int, int, int, int, int, int, quintptr,
                   const TcEditSettings*) override
    {
        return true;
    }
    bool play() override
    {
        ++*m_plays;
        state = 2;
        return true;
    }
    bool stop() override
    {
        state = 0;
        return true;
    }
    // lastProgress is optional and is set to 0 only when a pointer is given.
    int previewState(int* lastProgress = nullptr) const override
    {
        if (lastProgress)
            *lastProgress = 0;
        return state;
    }

private:
    int* m_plays;
};

// Hands the form a new ScriptedWrapper each time one is asked for. wrappersMade shows whether a
// preview was rebuilt, and current points at the newest wrapper so a test can change its state.
class ScriptedPane : public TcVideoPlayer
{
public:
    int plays = 0;
    int wrappersMade = 0;
    ScriptedWrapper* current = nullptr;
    QTCPreviewWrapper* createWrapper() override
    {
        ++wrappersMade;
        return current = new ScriptedWrapper(&plays);
    }
};

// Records the text of the next framework message box and closes it with its first button.
void answerMessageBox(QString* text)
{
    // Reads the text of the box's QLabel named labelinfo. Then it clicks the first button in the
    // button box, whatever that button's role.
    kxTestOnNextModal<kxMessageBox>([text](kxMessageBox* box) {
        *text = box->findChild<QLabel*>(QStringLiteral("labelinfo"))->text();
        box->buttonBox()->buttons().first()->click();
    });
}

using OpticalDrive = KxOpticalDrive;

// Builds a VIDEO_TS folder with a VMG and one VTS IFO file. The && chain stops at the first
// failure, so false may leave a partly built folder.
bool makeDvdFolder(const QString& folder)
{
    return QDir().mkpath(folder + QStringLiteral("/VIDEO_TS")) &&
           kxTestWriteFile(folder + QStringLiteral("/VIDEO_TS/VIDEO_TS.IFO"), "DVDVIDEO-VMG") &&
           kxTestWriteFile(folder + QStringLiteral("/VIDEO_TS/VTS_01_0.IFO"), "DVDVIDEO-VTS");
}

// What the scripted disc loaders were asked, and what they put into the list.
struct DiscLoads
{
    // Folder given to each DVD load, in call order.
    QStringList dvdFolders;
    // IFO paths passed with each DVD load.
    QList<QStringList> ifoLists;
    // Loading mode passed with each DVD load.
    QList<int> dvdModes;
    // Folder and mode given to each Blu-ray load.
    QStringList bdFolders;
    QList<int> bdModes;
    // Makes the DVD loader record the call, set its failure text and return false without adding
    // rows.
    bool fail = false;

    // setDiscLoaders is static, so the loaders serve any model. The lambdas capture this, so the
    // DiscLoads object must outlive every load; cleanup clears the loaders after each test.
    void install()
    {
        TcVideoModel::DiscLoaders loaders;
        loaders.dvd = [this](TcVideoModel* model, const QString& folder, const QStringList& ifos,
                             const QModelIndex& profile, QWidget*, int mode, QString* text) {
            dvdFolders << folder;
            ifoLists << ifos;
            dvdModes << mode;
            if (fail) {
                *text = QStringLiteral("The disc cannot be read.");
                return false;
            }
            // A successful DVD load adds one DVD row named DISC with two titles. Title t lasts 100
            // - t seconds, i.e. 100 and 99, with sources udvd:<folder>/1 and udvd:<folder>/2.
            auto* dvd = new TcDVDItem(model);
            dvd->setName(QStringLiteral("DISC"));
            for (int t = 0; t < 2; ++t) {
                auto* title = new TcDVDTitleItem(model);
                const TcMediaInfo info = kxMediaInfo(1, 1, 0, 100 - t);
                title->setSource(QStringLiteral("DISC"),
                                 QStringLiteral("udvd:%1/%2").arg(folder).arg(t + 1), profile,
                                 &info, QImage(), false);
                dvd->appendChild(title);
            }
            model->rootItem()->insertChildAt(dvd, -1);
            return true;
        };
        loaders.bd = [this](TcVideoModel* model, const QString& folder, const QModelIndex& profile,
                            QWidget*, int mode, QString*) {
            bdFolders << folder;
            bdModes << mode;
            // A Blu-ray load adds one row named MOVIE with two 100-second items whose sources end
            // in /800 and /801.
            auto* bd = new TcBDItem(model);
            bd->setName(QStringLiteral("MOVIE"));
            for (int i = 0; i < 2; ++i) {
                auto* row = new TcBDMediaItem(model);
                const TcMediaInfo info = kxMediaInfo(1, 1, 0, 100);
                row->setSource(QStringLiteral("MOVIE"),
                               QStringLiteral("ubd:%1/%2").arg(folder).arg(800 + i), profile, &info,
                               QImage(), false);
                bd->appendChild(row);
            }
            model->rootItem()->insertChildAt(bd, -1);
            // With mode 1 the row goes to setBdItems as the first item and null as the second;
            // with any other mode the two are swapped. The mode and folder are passed as well.
            model->setBdItems(mode == 1 ? bd : nullptr, mode == 1 ? nullptr : bd, mode, folder);
            return true;
        };
        TcVideoModel::setDiscLoaders(loaders);
    }
};
} // namespace

class TestTcVideoForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void droppedClipsBecomeRows();
    void pagesFollowTheRows();
    void checkAndUncheckAll();
    void removeSelectedRows_data();
    void removeSelectedRows();
    void selectionSetsTheCurrentItem();
    void editingTheCurrentItemRestartsItsPreview_data();
    void editingTheCurrentItemRestartsItsPreview();
    void conversionHelpersOnRealRows();
    void refusedOutputsAreListed();
    void gettingStartedBorder_data();
    void gettingStartedBorder();
    void gettingStartedBackgroundIsDrawn();
    void rootSearch_data();
    void rootSearch();
    void dvdLoadingMode_data();
    void dvdLoadingMode();
    void dvdFromTheDriveGoesWithTheDisc();
    void bdLoadRemembersFolderOrDrive();
    void invalidFoldersWarn_data();
    void invalidFoldersWarn();
    void loadDiscWithoutDiscAsksForTheBdFolder();
    void discLoadWithoutReaderFails();

private:
    QString m_media;
    QStringList m_clips;
};

void TestTcVideoForm::initTestCase()
{
    // Without ffmpeg m_clips stays empty. The clip tests then fail with their own message, and the
    // other tests still run.
    if (!KxMediaFixtures::haveFfmpeg())
        return;
    m_media = KxTestEnvironment::root() + QStringLiteral("/clips");
    for (int i = 1; i <= 3; ++i)
        m_clips << KxMediaFixtures::mp4(m_media, QStringLiteral("clip%1.mp4").arg(i),
                                        QStringLiteral("64x48"), i);
}

void TestTcVideoForm::init()
{
    kxTestResetFramework();
    kxTestClearStores();
    // Resources come from the build's application folder unless a test points elsewhere.
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    useProduct(QStringLiteral("enableVideoInput enableDVDInput enableBDInput"));
}

void TestTcVideoForm::cleanup()
{
    kxMountTable::setSourcesForTest({});
    TcVideoModel::setDiscLoaders({});
}

void TestTcVideoForm::droppedClipsBecomeRows()
{
    // A clip that could not be made shows as an empty path.
    if (m_clips.size() != 3 || m_clips.contains(QString()))
        QFAIL("the ffmpeg program is needed for the clips");
    MainWindow window;
    TcVideoForm* page = window.listPage();
    QCOMPARE(page->currentPage(), 0);
    QSignalSpy added(page, &TcVideoForm::fileadd);
    // The drop is a single batch of three files: the Getting Started page emits fileDropped once,
    // and the page emits fileadd once.
    QSignalSpy dropped(page->gettingStartedPage(), &GettingStartedFrm::fileDropped);
    dropFiles(page->gettingStartedPage(), m_clips);
    QCOMPARE(dropped.count(), 1);
    // Probing real clips may be slow, hence the 60-second wait. The next check also waits until
    // the load is done and no modal dialog is open.
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 60000);
    QTRY_VERIFY(!page->model()->isLoadingFiles() && !QApplication::activeModalWidget());
    QCOMPARE(page->topLevelRowCount(), 3);
    QCOMPARE(rowNames(page->model()), (QStringList{"clip1.mp4", "clip2.mp4", "clip3.mp4"}));
    // Page 1 is the list view and page 0 is Getting Started, as pagesFollowTheRows checks by
    // object name.
    QCOMPARE(page->currentPage(), 1);
    // The last new row is selected, shown in the preview and the current item.
    const QModelIndex last = page->view()->singleSelectedRow();
    QCOMPARE(last.row(), 2);
    QCOMPARE(page->currentItem(), page->model()->rootItem()->child(2));
    QVERIFY(page->currentItemHasSingleOutput());
    QVERIFY(page->currentItemHasEditSettings());
    // Every row got the profile the window offers.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(page->model()->rootItem()->child(i)->profileIndex(), window.currentProfileIndex());
}

void TestTcVideoForm::pagesFollowTheRows()
{
    MainWindow window;
    TcVideoForm* page = window.listPage();
    // The page switches its content through this stack, so its current widget tells which page
    // shows.
    auto* stack = page->findChild<QStackedWidget*>(QStringLiteral("stackedContent"));
    QVERIFY(stack);
    QCOMPARE(page->objectName(), QStringLiteral("tcVideoForm"));
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageGettingStarted"));
    QVERIFY(!page->hasRows());

    TcVideoItem* first = addRow(window, QStringLiteral("/v/a.mp4"));
    addRow(window, QStringLiteral("/v/b.mp4"));
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageTcVideoView"));
    QVERIFY(page->hasRows());
    QCOMPARE(page->topLevelRowCount(), 2);

    // One row leaving keeps the list; the last one brings Getting Started back.
    QVERIFY(page->model()->rootItem()->removeChildNotify(first));
    delete first;
    // One row is still left, so the list stays. onActRemoveAll then empties the model and the page
    // goes back to Getting Started.
    QCOMPARE(page->currentPage(), 1);
    page->onActRemoveAll();
    QCOMPARE(page->topLevelRowCount(), 0);
    QCOMPARE(page->currentPage(), 0);

    addRow(window, QStringLiteral("/v/c.mp4"));
    QCOMPARE(page->currentPage(), 1);
}

void TestTcVideoForm::checkAndUncheckAll()
{
    MainWindow window;
    TcVideoForm* page = window.listPage();
    QVERIFY(!page->hasCheckedItems());
    TcVideoItem* a = addRow(window, QStringLiteral("/v/a.mp4"));
    TcVideoItem* b = addRow(window, QStringLiteral("/v/b.mp4"));
    // Rows added by addRow come checked, so with all rows checked only Uncheck All is offered.
    QVERIFY(page->hasCheckedItems());
    QVERIFY(!page->canCheckAll());
    QVERIFY(page->canUncheckAll());

    b->setCheckState(TcVideoModelItem::Unchecked);
    // A mix of checked and unchecked rows enables both commands.
    QVERIFY(page->canCheckAll());
    QVERIFY(page->canUncheckAll());

    page->onActUncheckAll();
    QCOMPARE(a->checkState(), int(TcVideoModelItem::Unchecked));
    QCOMPARE(b->checkState(), int(TcVideoModelItem::Unchecked));
    QVERIFY(page->canCheckAll());
    QVERIFY(!page->canUncheckAll());
    QVERIFY(!page->hasCheckedItems());

    page->onActCheckAll();
    QCOMPARE(a->checkState(), int(TcVideoModelItem::Checked));
    QCOMPARE(b->checkState(), int(TcVideoModelItem::Checked));
    QVERIFY(!page->canCheckAll());
    QVERIFY(page->hasCheckedItems());
}

void TestTcVideoForm::removeSelectedRows_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Remove command") << "command";
    QTest::newRow("Delete key in the list") << "key";
    QTest::newRow("row's delete button") << "button";
}

void TestTcVideoForm::removeSelectedRows()
{
    QFETCH(QString, how);
    MainWindow window;
    TcVideoForm* page = window.listPage();
    addRow(window, QStringLiteral("/v/a.mp4"));
    TcVideoItem* b = addRow(window, QStringLiteral("/v/b.mp4"));
    TcVideoItem* c = addRow(window, QStringLiteral("/v/c.mp4"));
    // Selecting b makes it the current item, which the removal commands act on.
    page->view()->scrollToAndSelect(page->model()->indexFromItem(b));
    QCOMPARE(page->currentItem(), b);
    QVERIFY(page->canRemoveSelection());

    if (how == QLatin1String("command")) {
        page->onActRemove();
    } else if (how == QLatin1String("key")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(page->view(), &press);
    } else {
        // The per-row delete button goes through requestDelete, and the test waits for
        // triggerCurItemDelete before checking the rows.
        QSignalSpy trigger(page->view(), &TcVideoView::triggerCurItemDelete);
        page->view()->requestDelete(page->model()->indexFromItem(b));
        QTRY_COMPARE(trigger.count(), 1);
    }
    QCOMPARE(rowNames(page->model()), (QStringList{"a.mp4", "c.mp4"}));
    // The row the model names next is selected and becomes the current item.
    QCOMPARE(page->currentItem(), c);
    // Removal leaves no confirmation dialog open.
    QVERIFY(!QApplication::activeModalWidget());

    // Nothing selected: nothing goes.
    page->view()->selectRow(QModelIndex());
    QVERIFY(!page->canRemoveSelection());
    page->onActRemove();
    QCOMPARE(page->topLevelRowCount(), 2);
}

void TestTcVideoForm::selectionSetsTheCurrentItem()
{
    MainWindow window;
    TcVideoForm* page = window.listPage();
    TcVideoItem* a = addRow(window, QStringLiteral("/v/a.mp4"));
    TcVideoItem* b = addRow(window, QStringLiteral("/v/b.mp4"));
    QSignalSpy changed(page, &TcVideoForm::currentItemChanged);

    page->view()->scrollToAndSelect(page->model()->indexFromItem(a));
    QCOMPARE(page->currentItem(), a);
    QCOMPARE(page->selectedRowCount(), 1);
    // isFirstRow and isLastRow answer by position among the rows; a null item counts as not first.
    QVERIFY(page->isFirstRow(a));
    QVERIFY(!page->isLastRow(a));
    QVERIFY(page->isLastRow(b));
    QVERIFY(!page->isFirstRow(nullptr));
    QVERIFY(page->canEditAudio());
    QVERIFY(page->canEditInput());
    QVERIFY(page->canWatermark());
    QVERIFY(page->canCrop());

    // Two rows: no current item, and the single-row questions say no.
    page->view()->selectionModel()->select(page->model()->indexFromItem(b),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(page->selectedRowCount(), 2);
    QCOMPARE(page->currentItem(), nullptr);
    QVERIFY(!page->canEditAudio());
    QVERIFY(!page->canEditInput());
    QVERIFY(!page->currentItemHasSingleOutput());
    // currentItemChanged fires at least once per selection change. Its last emission carries a
    // null item and false.
    QVERIFY(changed.count() >= 2);
    QCOMPARE(changed.last().at(0).value<TcVideoModelItem*>(), nullptr);
    QCOMPARE(changed.last().at(1).toBool(), false);

    // The audio-only product edits no picture.
    useProduct(QStringLiteral("enableVideoInput isOnlyAudioOutput"));
    page->view()->scrollToAndSelect(page->model()->indexFromItem(a));
    QVERIFY(!page->canEditInput());
    QVERIFY(!page->canCrop());
    QVERIFY(page->canEditAudio());
}

void TestTcVideoForm::editingTheCurrentItemRestartsItsPreview_data()
{
    QTest::addColumn<bool>("playing");
    QTest::addColumn<bool>("profileChange"); // a profile change rather than an edit
    QTest::newRow("edit while playing") << true << false;
    QTest::newRow("edit while paused") << false << false;
    QTest::newRow("profile while playing") << true << true;
}

void TestTcVideoForm::editingTheCurrentItemRestartsItsPreview()
{
    QFETCH(bool, playing);
    QFETCH(bool, profileChange);
    KxProfileFixture profiles;
    profiles.addStandard();
    // A bare TcVideoForm with the scripted pane and the fixture's profiles is used, without
    // MainWindow, so no real preview is made.
    TcVideoForm page;
    ScriptedPane pane;
    page.setVideoPlayer(&pane);
    TcVideoModel* model = page.model();
    model->setProfileModel(&profiles.model);
    const QModelIndex mp4 = profiles.index(KxProfileFixture::Mp4);
    auto* row = new TcVideoItem(model);
    const TcMediaInfo info = kxMediaInfo(1, 1, 0, 30);
    row->setSource(QStringLiteral("/v/a.mp4"), mp4, &info, QImage(), false);
    model->rootItem()->insertChildAt(row, -1);
    auto* other = new TcVideoItem(model);
    other->setSource(QStringLiteral("/v/b.mp4"), mp4, &info, QImage(), false);
    model->rootItem()->insertChildAt(other, -1);
    page.view()->scrollToAndSelect(model->indexFromItem(row));
    QCOMPARE(page.currentItem(), row);

    // The first preview makes one wrapper and plays it once.
    pane.startPreview();
    QCOMPARE(pane.plays, 1);
    // State 1 on the current wrapper stands for the paused row.
    if (!playing)
        pane.current->state = 1;
    QSignalSpy profile(&page, &TcVideoForm::currentItemProfileChanged);

    // Another row's change leaves the preview alone.
    model->emitEditDataChanged(model->indexFromItem(other));
    QCOMPARE(pane.wrappersMade, 1);

    if (profileChange) {
        const QModelIndex index = model->indexFromItem(row);
        // A plain dataChanged on the current row counts as a profile change and emits
        // currentItemProfileChanged; emitEditDataChanged does not emit it.
        emit model->dataChanged(index, index);
    } else {
        model->emitEditDataChanged(model->indexFromItem(row));
    }
    QCOMPARE(profile.count(), profileChange ? 1 : 0);
    // The preview stopped and shows the row again; only a playing one plays again, a moment
    // later.
    QCOMPARE(pane.previewState(), 0);
    QCOMPARE(pane.plays, 1);
    // A preview that was playing plays again from the event loop, so the test waits for it. A
    // paused one is checked after 20 ms to have stayed stopped.
    if (playing) {
        QTRY_COMPARE(pane.plays, 2);
        QCOMPARE(pane.previewState(), 2);
    } else {
        QTest::qWait(20);
        QCOMPARE(pane.plays, 1);
    }
}

void TestTcVideoForm::conversionHelpersOnRealRows()
{
    if (m_clips.size() != 3 || m_clips.contains(QString()))
        QFAIL("the ffmpeg program is needed for the clips");
    MainWindow window;
    TcVideoForm* page = window.listPage();
    QSignalSpy added(page, &TcVideoForm::fileadd);
    // Calls the view's drop slot directly, without sending drag events.
    page->onTcVideoViewFileDropped(m_clips);
    QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 60000);
    QTRY_VERIFY(!page->model()->isLoadingFiles() && !QApplication::activeModalWidget());
    QCOMPARE(page->topLevelRowCount(), 3);

    const QString folder = KxTestEnvironment::root() + QStringLiteral("/out-helpers");
    // Output left by an earlier run is removed before the folder is made again.
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(page->hasCheckedItems());
    QVERIFY(page->checkItemsForOutput(folder));
    QModelIndexList items;
    double total = 0;
    // Collects the checked rows in list order and sums their durations into total. The 0.5
    // tolerance allows clip lengths that are not whole seconds.
    QVERIFY(page->collectItemsToConvert(folder, &items, &total));
    QCOMPARE(items.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(TcVideoModel::itemFromIndex(items.at(i)), page->model()->rootItem()->child(i));
    // The clips last one, two and three seconds.
    QVERIFY2(qAbs(total - 6.0) < 0.5, qPrintable(QString::number(total)));

    // An unchecked row is not converted.
    page->model()->rootItem()->child(1)->setCheckState(TcVideoModelItem::Unchecked);
    items.clear();
    total = 0;
    QVERIFY(page->collectItemsToConvert(folder, &items, &total));
    QCOMPARE(items.size(), 2);
    QVERIFY2(qAbs(total - 4.0) < 0.5, qPrintable(QString::number(total)));

    // Nothing checked: nothing to collect.
    page->onActUncheckAll();
    QVERIFY(!page->hasCheckedItems());
    items.clear();
    // With nothing checked, collection returns false and leaves items empty.
    QVERIFY(!page->collectItemsToConvert(folder, &items, &total));
    QVERIFY(items.isEmpty());
}

void TestTcVideoForm::refusedOutputsAreListed()
{
    MainWindow window;
    TcVideoForm* page = window.listPage();
    KxScriptedInteraction user;
    page->model()->setInteraction(&user);
    addRow(window, QStringLiteral("/v/a.mp4"));
    // A destination whose path the converter's argument file cannot carry.
    QString folder = KxTestEnvironment::root();
    // Adds 101-character segments until the path reaches 1200 characters. For example, a
    // 30-character root needs 12 segments, giving 30 + 12 × 101 = 1242.
    while (folder.size() < 1200)
        folder += QLatin1Char('/') + QString(100, QLatin1Char('d'));
    QVERIFY(!page->checkItemsForOutput(folder));
    // Each refused check reports one message through the interaction; the usable root adds none.
    QCOMPARE(user.messages.size(), 1);
    QVERIFY(!page->checkItemsForOutput(folder));
    QCOMPARE(user.messages.size(), 2);
    QVERIFY(page->checkItemsForOutput(KxTestEnvironment::root()));
    QCOMPARE(user.messages.size(), 2);
    // The interaction is cleared because user is declared after window and is destroyed first.
    page->model()->setInteraction(nullptr);
}

void TestTcVideoForm::gettingStartedBorder_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("slices");
    QTest::addColumn<QString>("applicationFolder"); // below the test root; empty: the build's
    // Any text that is not exactly four numbers separated by single spaces falls back to 3 220 130
    // 3. A non-numeric item among four counts as 0.
    QTest::newRow("none") << ""
                          << "3 220 130 3"
                          << "";
    QTest::newRow("four numbers") << "10 20 30 40"
                                  << "10 20 30 40"
                                  << "";
    QTest::newRow("three numbers") << "10 20 30"
                                   << "3 220 130 3"
                                   << "";
    QTest::newRow("five numbers") << "10 20 30 40 50"
                                  << "3 220 130 3"
                                  << "";
    QTest::newRow("double space") << "10  20 30 40"
                                  << "3 220 130 3"
                                  << "";
    QTest::newRow("not a number counts 0") << "10 x 30 40"
                                           << "10 0 30 40"
                                           << "";
    // Checks that %1 and %2 in the resource root stay literal in the style sheet. The expected
    // text uses a single multi-argument arg, which does not substitute inside its arguments.
    QTest::newRow("application folder holding %1 and %2") << "10 20 30 40"
                                                          << "10 20 30 40"
                                                          << "App %1 %2";
}

void TestTcVideoForm::gettingStartedBorder()
{
    QFETCH(QString, given);
    QFETCH(QString, slices);
    QFETCH(QString, applicationFolder);
    if (!applicationFolder.isEmpty()) {
        // The framework is reset again so that the new application folder takes effect.
        kxTestResetFramework();
        kxSrcMgr::setApplicationDirForTest(KxTestEnvironment::root() + QLatin1Char('/') +
                                           applicationFolder);
        QVERIFY(kxSrcMgr::instance()->resourceRoot().contains(applicationFolder));
    }
    useProduct(QStringLiteral("enableVideoInput"),
               {{QStringLiteral("gettingStartedBorder"), given}});
    TcVideoForm page;
    const QStringList n = slices.split(QLatin1Char(' '));
    // For example, slices 10 20 30 40 expect "border-image: url(<root>/getting_start_bg.png) 10 20
    // 30 40; border-width: 10px 20px 30px 40px; padding: -10px -20px -30px -40px".
    const QString expected =
        QStringLiteral("QFrame#frmGettingStarted {border-image: url(%1/getting_start_bg.png) %2 %3 "
                       "%4 %5; border-width: %2px %3px %4px %5px; padding: -%2px -%3px -%4px "
                       "-%5px;}")
            .arg(kxSrcMgr::instance()->resourceRoot(), n.at(0), n.at(1), n.at(2), n.at(3));
    QCOMPARE(page.gettingStartedPage()->styleSheet(), expected);
    QVERIFY(page.gettingStartedPage()->acceptDrops());
    QVERIFY(page.view()->acceptDrops());

    // Without enableVideoInput, neither the Getting Started page nor the view accepts drops.
    useProduct(QStringLiteral("enableDVDInput"));
    TcVideoForm noFiles;
    QVERIFY(!noFiles.gettingStartedPage()->acceptDrops());
    QVERIFY(!noFiles.view()->acceptDrops());
}

void TestTcVideoForm::gettingStartedBackgroundIsDrawn()
{
    // A picture red in its top right corner slice and blue elsewhere, where the page's
    // background is looked for: the corner is drawn unscaled in the page's corner.
    kxTestResetFramework();
    // A fresh application folder under the test root keeps this picture apart from the build's
    // resources.
    kxSrcMgr::setApplicationDirForTest(KxTestEnvironment::root() + QStringLiteral("/background"));
    const QString root = kxSrcMgr::instance()->resourceRoot();
    QVERIFY(QDir().mkpath(root));
    QImage picture(600, 400, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // Red covers x 380 to 599 and y 0 to 2. That is the top 3 and right 220 pixels, matching the
    // default slices 3 220 130 3.
    for (int y = 0; y < 3; ++y)
        for (int x = 600 - 220; x < 600; ++x)
            picture.setPixel(x, y, qRgb(255, 0, 0));
    QVERIFY(picture.save(root + QStringLiteral("/getting_start_bg.png")));
    useProduct(QStringLiteral("enableVideoInput"));

    TcVideoForm page;
    page.resize(900, 600);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    GettingStartedFrm* frame = page.gettingStartedPage();
    QVERIFY(frame->isVisible());
    const QImage drawn = frame->grab().toImage();
    // x = width - 110 is the middle of the 220-pixel right corner and y = 1 is inside its 3-pixel
    // top, so an unscaled corner shows red there. Pixel (1,1) lies in the blue top-left corner.
    QCOMPARE(QColor(drawn.pixel(drawn.width() - 110, 1)), QColor(Qt::red));
    QCOMPARE(QColor(drawn.pixel(1, 1)), QColor(Qt::blue));
}

void TestTcVideoForm::rootSearch_data()
{
    QTest::addColumn<QString>("structure"); // folders made below the base
    QTest::addColumn<QString>("start");     // where the search starts, below the base
    QTest::addColumn<bool>("dvd");
    QTest::addColumn<QString>("root"); // expected, below the base; "-" for none

    // A DVD root is the folder holding VIDEO_TS, reached from that folder, from VIDEO_TS, from
    // deeper folders or from an IFO file. It is returned with a trailing slash. Blu-ray roots hold
    // BDMV or BDAV.
    QTest::newRow("DVD folder itself") << "movie/VIDEO_TS"
                                       << "movie" << true << "movie/";
    QTest::newRow("from VIDEO_TS") << "movie/VIDEO_TS"
                                   << "movie/VIDEO_TS" << true << "movie/";
    QTest::newRow("from below VIDEO_TS") << "movie/VIDEO_TS/extra"
                                         << "movie/VIDEO_TS/extra" << true << "movie/";
    QTest::newRow("from an IFO file") << "movie/VIDEO_TS"
                                      << "movie/VIDEO_TS/VTS_01_0.IFO" << true << "movie/";
    QTest::newRow("lower-case disc names") << "movie/video_ts"
                                           << "movie" << true << "movie/";
    QTest::newRow("no DVD") << "movie/other"
                            << "movie/other" << true << "-";
    QTest::newRow("Blu-ray BDMV") << "film/BDMV/PLAYLIST"
                                  << "film/BDMV/PLAYLIST" << false << "film/";
    QTest::newRow("Blu-ray BDAV") << "film/BDAV"
                                  << "film" << false << "film/";
    // A DVD layout gives no Blu-ray root, and a start that does not exist gives no root.
    QTest::newRow("DVD is no Blu-ray") << "movie/VIDEO_TS"
                                       << "movie" << false << "-";
    QTest::newRow("missing start") << "movie/VIDEO_TS"
                                   << "nothing/here" << true << "-";
}

void TestTcVideoForm::rootSearch()
{
    QFETCH(QString, structure);
    QFETCH(QString, start);
    QFETCH(bool, dvd);
    QFETCH(QString, root);
    // Each row builds under its own folder named after its data tag, with spaces turned to
    // underscores, so rows do not see each other's folders.
    const QString base =
        KxTestEnvironment::root() + QStringLiteral("/roots/") +
        QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
    QDir(base).removeRecursively();
    QVERIFY(QDir().mkpath(base + QLatin1Char('/') + structure));
    // An IFO file is written only when the structure ends in upper-case VIDEO_TS; the row that
    // starts from an IFO file needs it.
    if (structure.endsWith(QLatin1String("VIDEO_TS")))
        QVERIFY(kxTestWriteFile(base + "/" + structure + "/VTS_01_0.IFO", "x"));
    const QString from = base + QLatin1Char('/') + start;
    const QString found = dvd ? TcVideoForm::findDvdRoot(from) : TcVideoForm::findBdRoot(from);
    QCOMPARE(found, root == QLatin1String("-") ? QString() : base + QLatin1Char('/') + root);
    // An empty start gives an empty result.
    QCOMPARE(TcVideoForm::findDvdRoot(QString()), QString());
}

void TestTcVideoForm::dvdLoadingMode_data()
{
    QTest::addColumn<QString>("type"); // product parameter DVDLoadingModeType
    QTest::addColumn<int>("stored");   // DVD/DVDLoadingMode before the load
    QTest::addColumn<bool>("dialog");  // product switch isShowDVDLodeModeDlg
    QTest::addColumn<int>("used");     // the mode the load gets, and is stored
    QTest::newRow("type 1 turns 3 into 2") << "1" << 3 << false << 2;
    QTest::newRow("no type counts as 1") << "" << 3 << false << 2;
    QTest::newRow("type 1 keeps 1") << "1" << 1 << false << 1;
    QTest::newRow("type 2 turns 2 into 3") << "2" << 2 << false << 3;
    QTest::newRow("type 3 turns 1 into 3") << "3" << 1 << false << 3;
    QTest::newRow("type 3 keeps 2") << "3" << 2 << false << 2;
    QTest::newRow("mode dialog offered") << "1" << 1 << true << 1;
}

void TestTcVideoForm::dvdLoadingMode()
{
    QFETCH(QString, type);
    QFETCH(int, stored);
    QFETCH(bool, dialog);
    QFETCH(int, used);
    useProduct(QStringLiteral("enableVideoInput enableDVDInput") +
                   (dialog ? QStringLiteral(" isShowDVDLodeModeDlg") : QString()),
               {{QStringLiteral("DVDLoadingModeType"), type}});
    kxSettings::instance()->setValue(QStringLiteral("DVD/DVDLoadingMode"), stored);
    DiscLoads loads;
    MainWindow window;
    // The test's readers replace the ones the window installs.
    loads.install();
    TcVideoForm* page = window.listPage();
    // The mode dialog, when offered, is answered by the scripted user with mode 2 kept as 1.
    struct ModeUser : KxScriptedInteraction
    {
        int asked = 0;
        // Accepts, asks to be shown again and leaves the mode value untouched, so the dialog row
        // loads with its stored mode 1.
        bool askDvdLoadingMode(QWidget*, int*, bool* showAgain) override
        {
            ++asked;
            *showAgain = true;
            return true;
        }
    } user;
    page->model()->setInteraction(&user);

    const QString folder = KxTestEnvironment::root() + QStringLiteral("/dvd-mode");
    QDir(folder).removeRecursively();
    QVERIFY(makeDvdFolder(folder));
    // The dialog answer is armed before the command that opens the folder dialog.
    answerFileDialog(folder, nullptr);
    page->onActLoadDVDFolder();

    // The loader is called once with the mode after the product's mapping, and the same mode is
    // written back. For example, type 2 with a stored 2 loads and stores 3.
    QCOMPARE(loads.dvdModes, QList<int>{used});
    QCOMPARE(::dvdLoadingMode(), used);
    QCOMPARE(user.asked, dialog ? 1 : 0);
    // Without the product's mode dialog the question is switched off for good.
    QCOMPARE(dvdShowModeSel(), dialog);
    // Both the loaded folder and lastDvdFolder carry a trailing slash.
    QCOMPARE(loads.dvdFolders, QStringList{folder + QLatin1Char('/')});
    // Both IFO files made by makeDvdFolder are passed, the VIDEO_TS one first.
    QCOMPARE(loads.ifoLists.first(),
             (QStringList{folder + "/VIDEO_TS/VIDEO_TS.IFO", folder + "/VIDEO_TS/VTS_01_0.IFO"}));
    // Loaded from a folder on a hard disk: the folder is remembered, no drive is.
    QCOMPARE(lastDvdFolder(), folder + QLatin1Char('/'));
    QCOMPARE(page->unitMaskDvd(), QString());
    QVERIFY(!page->model()->isDvdFromDisc());
    // The DVD row opens and its first title is selected.
    TcVideoModelItem* dvd = page->model()->findDvdItem();
    QVERIFY(dvd);
    QVERIFY(page->view()->isExpanded(page->model()->indexFromItem(dvd)));
    QCOMPARE(page->currentItem(), dvd->child(0));
    // Cleared before user, declared after window, is destroyed.
    page->model()->setInteraction(nullptr);
}

void TestTcVideoForm::dvdFromTheDriveGoesWithTheDisc()
{
    const OpticalDrive drive(QStringLiteral("dvd"));
    QVERIFY(makeDvdFolder(drive.disc));
    DiscLoads loads;
    loads.install();
    MainWindowBase frame;
    TcVideoForm* page = frame.mainWindow()->listPage();
    TcVideoItem* plain = addRow(*frame.mainWindow(), QStringLiteral("/v/a.mp4"));

    QString root;
    // findDvdDisc reports the drive's disc root with a trailing slash. findBdDisc accepts a null
    // output and finds no Blu-ray here.
    QVERIFY(page->findDvdDisc(&root));
    QCOMPARE(root, drive.disc + QLatin1Char('/'));
    QVERIFY(page->findBdDisc(nullptr) == false);
    // The VIDEO_TS path on the drive counts as a loaded DVD disc, while the test root does not.
    QVERIFY(page->isDVDDiscLoaded(drive.disc + QStringLiteral("/VIDEO_TS")));
    QVERIFY(!page->isDVDDiscLoaded(KxTestEnvironment::root()));

    // The Load Disc button finds the DVD in the drive (no Blu-ray in any drive).
    page->onBtnLoadDisc();
    QCOMPARE(loads.dvdFolders, QStringList{drive.disc + QLatin1Char('/')});
    QVERIFY(page->model()->findDvdItem());
    QVERIFY(page->model()->isDvdFromDisc());
    QCOMPARE(page->unitMaskDvd(), drive.disc);
    // The two top-level rows are the plain row and the DVD row.
    QCOMPARE(page->topLevelRowCount(), 2);

    // Another volume leaving changes nothing; the disc leaving its drive takes its rows.
    page->removeDiscItems(QStringLiteral("/media/stick"));
    page->removeDiscItems(QString());
    QCOMPARE(page->topLevelRowCount(), 2);
    // Taking the disc out and refreshing the mount table removes the DVD rows, and the plain row
    // becomes current.
    drive.setDiscPresent(false);
    frame.mountTable()->refresh();
    QCOMPARE(page->topLevelRowCount(), 1);
    QCOMPARE(page->model()->rootItem()->child(0), plain);
    QVERIFY(!page->model()->findDvdItem());
    QCOMPARE(page->currentItem(), plain);
    // The drive is still remembered.
    QCOMPARE(page->unitMaskDvd(), drive.disc);
}

void TestTcVideoForm::bdLoadRemembersFolderOrDrive()
{
    const OpticalDrive drive(QStringLiteral("bd"));
    QVERIFY(QDir().mkpath(drive.disc + QStringLiteral("/BDMV/PLAYLIST")));
    DiscLoads loads;
    MainWindow window;
    // The test's readers replace the ones the window installs.
    loads.install();
    TcVideoForm* page = window.listPage();
    KxScriptedInteraction user;
    page->model()->setInteraction(&user);

    // From a folder on the hard disk: the folder is the next start, no drive is remembered.
    const QString folder = KxTestEnvironment::root() + QStringLiteral("/bd-folder");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/BDAV")));
    // Loading from the BDAV subfolder passes the folder above it, with a trailing slash, in mode
    // 1.
    QVERIFY(page->loadBdPath(folder + QStringLiteral("/BDAV"), 1));
    QCOMPARE(loads.bdFolders, QStringList{folder + QLatin1Char('/')});
    QCOMPARE(lastBdPlaylist(), folder + QLatin1Char('/'));
    QCOMPARE(page->unitMaskBd(), QString());
    TcVideoModelItem* bd = page->model()->findBdItem();
    QVERIFY(bd);
    QCOMPARE(page->currentItem(), bd->child(0));

    // From the drive (asking before the listed Blu-ray goes): no setting, the drive is kept.
    user.messageAnswers << TcModelInteraction::Yes;
    QString drivePath;
    // The drive path comes without a trailing slash here, while the loader receives it with one.
    QVERIFY(page->findBdDisc(&drivePath));
    QCOMPARE(drivePath, drive.disc);
    page->onBtnLoadBD();
    QCOMPARE(user.messages.size(), 1);
    QCOMPARE(user.messages.first().text,
             QStringLiteral("To load another Blu-ray item, the loaded one will be removed. Are "
                            "you sure to continue?"));
    QCOMPARE(loads.bdFolders.last(), drive.disc + QLatin1Char('/'));
    // lastBdPlaylist still holds the hard-disk folder.
    QCOMPARE(lastBdPlaylist(), folder + QLatin1Char('/'));
    QCOMPARE(page->unitMaskBd(), drive.disc);
    QVERIFY(page->model()->isBdFromDisc());
    // The old Blu-ray row was replaced, so one row is left.
    QCOMPARE(page->topLevelRowCount(), 1);

    // Refused replacement: nothing loads and the masks stay.
    user.messageAnswers << TcModelInteraction::No;
    // With No, the loader is not called again, so bdFolders still holds two loads.
    QVERIFY(!page->loadBdPath(folder, 1));
    QCOMPARE(loads.bdFolders.size(), 2);
    QCOMPARE(page->unitMaskBd(), drive.disc);

    // The Blu-ray drive's disc leaving removes the Blu-ray rows.
    page->removeDiscItems(drive.disc);
    QVERIFY(!page->model()->findBdItem());
    QCOMPARE(page->topLevelRowCount(), 0);
    QCOMPARE(page->currentPage(), 0);
    page->model()->setInteraction(nullptr);
}

void TestTcVideoForm::invalidFoldersWarn_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("message");
    QTest::newRow("DVD folder") << "dvdFolder"
                                << "The selected DVD folder is invalid, please choose another one.";
    QTest::newRow("DVD disc path") << "dvdDisc"
                                   << "The disc is invalid, please choose another one.";
    QTest::newRow("Blu-ray folder")
        << "bdFolder"
        << "The selected Blu-ray folder is invalid. Please choose another one.";
}

void TestTcVideoForm::invalidFoldersWarn()
{
    QFETCH(QString, command);
    QFETCH(QString, message);
    DiscLoads loads;
    MainWindow window;
    // The test's readers replace the ones the window installs.
    loads.install();
    TcVideoForm* page = window.listPage();
    const QString folder = KxTestEnvironment::root() + QStringLiteral("/plain-folder");
    QVERIFY(QDir().mkpath(folder));
    const QString before = lastDvdFolder();
    QString seen;
    if (command == QLatin1String("dvdFolder")) {
        // The warning appears only after the dialog is accepted, so its handler is armed from
        // inside the dialog handler. QTRY_COMPARE below waits for it.
        kxTestOnNextModal<QFileDialog>([folder, &seen](QFileDialog* dialog) {
            dialog->selectFile(folder);
            static_cast<QDialog*>(dialog)->accept();
            answerMessageBox(&seen);
        });
        page->onActLoadDVDFolder();
    } else if (command == QLatin1String("dvdDisc")) {
        answerMessageBox(&seen);
        QVERIFY(!page->loadDvdDisc(folder));
    } else {
        answerMessageBox(&seen);
        QVERIFY(!page->loadBdPath(folder, 1));
    }
    QTRY_COMPARE(seen, message);
    // No loader was called and no remembered folder changed. lastBdPlaylist is compared with the
    // DVD value because both fall back to the Documents location when nothing is stored.
    QVERIFY(loads.dvdFolders.isEmpty() && loads.bdFolders.isEmpty());
    QCOMPARE(lastDvdFolder(), before);
    QCOMPARE(lastBdPlaylist(), before);
    QCOMPARE(page->topLevelRowCount(), 0);
}

void TestTcVideoForm::loadDiscWithoutDiscAsksForTheBdFolder()
{
    // The drive exists but holds no disc, so Load Disc finds nothing to load.
    const OpticalDrive drive(QStringLiteral("empty"));
    drive.setDiscPresent(false);
    MainWindow window;
    TcVideoForm* page = window.listPage();
    QString title;
    // The dialog is rejected and only its title is recorded.
    answerFileDialog(QString(), &title);
    page->onBtnLoadDisc();
    // With Blu-ray input enabled, Load Disc asks for a Blu-ray folder; with only DVD input, it
    // asks for a DVD folder.
    QCOMPARE(title, QStringLiteral("Select Blu-ray Folder"));

    useProduct(QStringLiteral("enableDVDInput"));
    answerFileDialog(QString(), &title);
    page->onBtnLoadDisc();
    QCOMPARE(title, QStringLiteral("Select DVD Folder"));
    QCOMPARE(page->topLevelRowCount(), 0);
}

void TestTcVideoForm::discLoadWithoutReaderFails()
{
    MainWindow window;
    TcVideoForm* page = window.listPage();
    KxScriptedInteraction user;
    page->model()->setInteraction(&user);
    const QString folder = KxTestEnvironment::root() + QStringLiteral("/dvd-noreader");
    QVERIFY(makeDvdFolder(folder));
    // Loading without the test's loaders fails with a Load DVD Failed message. No row is added and
    // no drive is remembered.
    QVERIFY(!page->loadDvdDisc(folder));
    QCOMPARE(user.messages.size(), 1);
    QCOMPARE(user.messages.first().title, QStringLiteral("Load DVD Failed"));
    QVERIFY(!user.messages.first().text.isEmpty());
    QCOMPARE(page->topLevelRowCount(), 0);
    QCOMPARE(page->unitMaskDvd(), QString());

    // A reader that fails: its own text is shown and nothing is remembered.
    DiscLoads loads;
    loads.fail = true;
    loads.install();
    // Given the VIDEO_TS folder, the loader still receives the disc root with a trailing slash, as
    // rootSearch expects.
    QVERIFY(!page->loadDvdDisc(folder + QStringLiteral("/VIDEO_TS")));
    QCOMPARE(user.messages.size(), 2);
    QCOMPARE(user.messages.last().text, QStringLiteral("The disc cannot be read."));
    QCOMPARE(loads.dvdFolders, QStringList{folder + QLatin1Char('/')});
    page->model()->setInteraction(nullptr);
}

KX_TEST_MAIN(TestTcVideoForm)
#include "tst_tcvideoform.moc"
