/*
 * Tests that each edit command of the main window opens the video edit dialog on its page, with
 * the selected row loaded. It also tests that Edit reopens the page the last dialog closed on.
 * Each test builds a window and inserts and selects one TcVideoItem with synthetic media info. It
 * calls watchEditDialog before pressing a control. The watcher runs inside the dialog's modal
 * loop, records what the dialog showed, may switch page, and closes it, so the press returns only
 * after the dialog is gone.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "editing/tcvideoeditdialog.h"
#include "editing/tcvideoeditorex.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tcvideoform.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"
#include "tests/mainwindow/mainwindowfixtures.h"
#include "tests/model/modelfixtures.h"

#include <QPushButton>
#include <QToolButton>

namespace {

// What the next edit dialog showed once its modal loop ran; it then shows the page asked for
// (0: stays) and closes.
struct Seen
{
    bool shown = false;
    // -1 is no page, so a test fails if the dialog never reported one.
    int page = -1;
    bool rowLoaded = false;
};

void watchEditDialog(Seen* seen, TcVideoModelItem* row, int switchTo)
{
    // The handler returns true once it has dealt with the dialog and false while it declines the
    // widget.
    kxTestOnNextModalWidget([=](QWidget* widget) {
        auto* dialog = qobject_cast<TcVideoEditDialog*>(widget);
        // The page shows the dialog before its loop starts; it is handled inside the loop.
        if (!dialog || kxDialogBase::openModalCount() == 0)
            return false;
        // Waits up to 10 s for the editor to load an item; on timeout, seen->shown stays false and
        // the test fails at its check.
        if (!QTest::qWaitFor([&] { return dialog->editor()->editItem() != nullptr; }, 10000))
            return true;
        seen->shown = true;
        seen->rowLoaded = dialog->editor()->editItem() == row;
        seen->page = dialog->currentPage();
        // A page number of 0 leaves the dialog where it opened.
        if (switchTo > 0)
            dialog->editor()->showPage(switchTo);
        // Clicking Close ends the modal loop, so the test's click or trigger call returns after
        // this.
        dialog->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
        return true;
    });
}

} // namespace

class TestEditCommands : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        kxTestResetFramework();
        kxTestClearStores();
        kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    }

    void commandsOpenTheirPage_data();
    void commandsOpenTheirPage();
    void editReopensTheLastPage();
};

void TestEditCommands::commandsOpenTheirPage_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("page");
    // Each row gives the object name of a tool button or action and the editor page it must open.
    QTest::newRow("3D button") << "btn3DEdit" << int(TcVideoEditorEx::Page3D);
    QTest::newRow("Crop menu entry") << "actionCrop" << int(TcVideoEditorEx::PageCrop);
    QTest::newRow("Effect menu entry") << "actionEffect" << int(TcVideoEditorEx::PageEffect);
    QTest::newRow("Watermark menu entry")
        << "actionWatermark" << int(TcVideoEditorEx::PageWatermark);
    QTest::newRow("Audio button") << "btnAudioEdit" << int(TcVideoEditorEx::PageAudio);
}

void TestEditCommands::commandsOpenTheirPage()
{
    QFETCH(QString, control);
    kxUseMainProduct(QStringLiteral("enableVideoInput varelleProduct enableShow3DSettings"));
    MainWindow window;
    window.show();
    auto* row = new TcVideoItem(window.listModel());
    const TcMediaInfo info = kxMediaInfo(1, 1, 0, 30);
    QVERIFY(row->setSource(QStringLiteral("/clips/a.mp4"), window.currentProfileIndex(), &info,
                           QImage(), false));
    // Inserting at -1 appends the row; selecting it gives the edit commands a target.
    window.listModel()->rootItem()->insertChildAt(row, -1);
    window.listView()->scrollToAndSelect(window.listModel()->indexFromItem(row, 0));

    Seen seen;
    watchEditDialog(&seen, row, 0);
    // The control is looked up first as a tool button and then as an action, matching the mix of
    // buttons and menu entries in the data.
    if (auto* button = window.findChild<QToolButton*>(control)) {
        QVERIFY(button->isEnabled());
        button->click();
    } else {
        auto* action = window.findChild<QAction*>(control);
        QVERIFY(action);
        action->trigger();
    }
    QVERIFY(seen.shown);
    QVERIFY(seen.rowLoaded);
    QTEST(seen.page, "page");
}

void TestEditCommands::editReopensTheLastPage()
{
    kxUseMainProduct(QStringLiteral("enableVideoInput varelleProduct enableShow3DSettings"));
    MainWindow window;
    window.show();
    auto* row = new TcVideoItem(window.listModel());
    const TcMediaInfo info = kxMediaInfo(1, 1, 0, 30);
    QVERIFY(row->setSource(QStringLiteral("/clips/b.mp4"), window.currentProfileIndex(), &info,
                           QImage(), false));
    window.listModel()->rootItem()->insertChildAt(row, -1);
    window.listView()->scrollToAndSelect(window.listModel()->indexFromItem(row, 0));
    auto* edit = window.findChild<QToolButton*>(QStringLiteral("btnEdit"));
    QVERIFY(edit && edit->isEnabled());
    auto* page = window.findChild<TcVideoForm*>();
    // Before any dialog has closed, the remembered page is the 3D page.
    QCOMPARE(page->lastEditPage(), int(TcVideoEditorEx::Page3D));

    // Edit opens on the 3D page first; the person leaves on the Audio page.
    Seen first;
    watchEditDialog(&first, row, TcVideoEditorEx::PageAudio);
    edit->click();
    QVERIFY(first.shown);
    QCOMPARE(first.page, int(TcVideoEditorEx::Page3D));
    // Closing the dialog on the Audio page updates the page the form remembers.
    QCOMPARE(page->lastEditPage(), int(TcVideoEditorEx::PageAudio));

    // The next Edit opens where the last one closed.
    Seen second;
    watchEditDialog(&second, row, 0);
    edit->click();
    QVERIFY(second.shown);
    QCOMPARE(second.page, int(TcVideoEditorEx::PageAudio));
}

KX_TEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
