/*
 * Checks which of two edit dialog generations each main-window command opens, that Ok, Cancel and
 * apply-to-all in the single-page dialog reach the rows, and that the list model reports its rows
 * as held while any editor dialog runs. Each test loads product switches through kxUseMainProduct
 * before building a MainWindow and adds a selected row with addRow. It then arms a modal-widget
 * callback and fires a tool button or invokes a TcVideoForm slot by name. The callback records
 * what it saw and closes the dialog, so the command returns and the test compares the record with
 * its data row.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "editing/tctrimeditdialog.h"
#include "editing/tcvideoeditdialog.h"
#include "editing/tcvideoeditdlg.h"
#include "editing/tcvideoeditor.h"
#include "editing/tcvideoeditorex.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tcvideoform.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"
#include "records/tceditsettings.h"
#include "tests/editing/editfixtures.h"
#include "tests/mainwindow/mainwindowfixtures.h"
#include "tests/model/modelfixtures.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

namespace {

// What the next edit dialog of either generation showed once its modal loop ran.
struct Seen
{
    // Set to "tabbed" or "single" by watchEditDialogs; it stays empty when no edit dialog was
    // caught, which makes the kind comparison fail.
    QString kind;
    // The tabbed dialog's current page or the single-page editor's tab index; -1 means nothing was
    // recorded.
    int where = -1;
    // True only when the dialog's editor was editing the very row passed to watchEditDialogs.
    bool rowLoaded = false;
};

// Watches the next edit dialog; in the single-page one, runs the action and then presses the
// button, in the tabbed one closes it.
void watchEditDialogs(Seen* seen, TcVideoModelItem* row,
                      std::function<void(TcVideoEditor*)> action = {},
                      QDialogButtonBox::StandardButton button = QDialogButtonBox::Cancel)
{
    // The callback returns true once it has handled an edit dialog and false for any other widget.
    kxTestOnNextModalWidget([=](QWidget* widget) {
        // A zero count means no kxDialogBase modal loop is running yet, so the widget is not taken
        // as the edit dialog.
        if (kxDialogBase::openModalCount() == 0)
            return false;
        if (auto* dialog = qobject_cast<TcVideoEditDialog*>(widget)) {
            // The tabbed dialog may load its item after it appears, so this waits up to ten
            // seconds; on timeout seen stays untouched and the test's checks fail.
            if (!QTest::qWaitFor([&] { return dialog->editor()->editItem() != nullptr; }, 10000))
                return true;
            seen->kind = QStringLiteral("tabbed");
            seen->where = dialog->currentPage();
            seen->rowLoaded = dialog->editor()->editItem() == row;
            // The tabbed dialog is closed through btnClose; the action and the button argument
            // apply only to the single-page dialog.
            dialog->findChild<QPushButton*>(QStringLiteral("btnClose"))->click();
            return true;
        }
        if (auto* dlg = qobject_cast<TcVideoEditDlg*>(widget)) {
            seen->kind = QStringLiteral("single");
            // The single-page dialog shows its section as a tab of the editor's tabVideoEdit
            // widget, so that tab index is recorded as where.
            seen->where = dlg->editor()
                              ->findChild<QTabWidget*>(QStringLiteral("tabVideoEdit"))
                              ->currentIndex();
            seen->rowLoaded = dlg->editor()->editItem() == row;
            // The action runs before the button press, so its changes are what Ok or Cancel then
            // acts on.
            if (action)
                action(dlg->editor());
            dlg->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))->button(button)->click();
            return true;
        }
        return false;
    });
}

} // namespace

class TestEditGenerations : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function, so product switches and stored settings from one data row
    // do not carry into the next.
    void init()
    {
        kxTestResetFramework();
        kxTestClearStores();
        kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    }

    void commandsOpenTheirEditor_data();
    void commandsOpenTheirEditor();
    void acceptedChangesReachTheRow_data();
    void acceptedChangesReachTheRow();
    void openEditorsHoldTheRows_data();
    void openEditorsHoldTheRows();

private:
    TcVideoItem* addRow(MainWindow& window);
};

// Appends the item as the last child of the root (-1) and selects it, so commands act on the row
// added last; returns nullptr when setSource refuses the source.
TcVideoItem* TestEditGenerations::addRow(MainWindow& window)
{
    auto* row = new TcVideoItem(window.listModel());
    const TcMediaInfo info = kxMediaInfo(1, 1, 0, 30);
    if (!row->setSource(QStringLiteral("/clips/a.mp4"), window.currentProfileIndex(), &info,
                        QImage(), false))
        return nullptr;
    window.listModel()->rootItem()->insertChildAt(row, -1);
    window.listView()->scrollToAndSelect(window.listModel()->indexFromItem(row, 0));
    return row;
}

// Without the product's tabbed-editor switch, Trim, Crop, Effect and Edit open the single-page
// dialog on their tab, while 3D, Watermark and Audio keep the tabbed one on their page.
void TestEditGenerations::commandsOpenTheirEditor_data()
{
    // control names either a tool button of the window or a TcVideoForm slot; the test tries a
    // button of that name first.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("where");
    QTest::newRow("Effect button") << "btnEffect"
                                   << "single" << 0;
    QTest::newRow("Crop button") << "btnCrop"
                                 << "single" << 2;
    QTest::newRow("Trim button") << "btnTrim2"
                                 << "single" << 1;
    QTest::newRow("Edit") << "onActEdit"
                          << "single" << 0;
    // For tabbed rows, where is a TcVideoEditorEx page value compared as an int.
    QTest::newRow("3D") << "onAct3D"
                        << "tabbed" << int(TcVideoEditorEx::Page3D);
    QTest::newRow("Watermark") << "onActWatermark"
                               << "tabbed" << int(TcVideoEditorEx::PageWatermark);
    QTest::newRow("Audio") << "onActAudio"
                           << "tabbed" << int(TcVideoEditorEx::PageAudio);
}

void TestEditGenerations::commandsOpenTheirEditor()
{
    QFETCH(QString, control);
    // varelleProduct set to "0" keeps the tabbed-editor switch off for every row of this test.
    kxUseMainProduct(QStringLiteral("enableVideoInput enableShow3DSettings"),
                     {{QStringLiteral("varelleProduct"), QStringLiteral("0")}});
    MainWindow window;
    window.show();
    TcVideoItem* row = addRow(window);
    QVERIFY(row);
    Seen seen;
    watchEditDialogs(&seen, row);
    // When no tool button has this name, the name is invoked as a slot of the list page instead.
    if (auto* button = window.findChild<QToolButton*>(control)) {
        QVERIFY(button->isVisible());
        QVERIFY(button->isEnabled());
        button->click();
    } else {
        auto* page = window.findChild<TcVideoForm*>();
        // invokeMethod returns false for an unknown slot name, which fails the test there.
        QVERIFY(QMetaObject::invokeMethod(page, control.toLatin1().constData()));
    }
    QTEST(seen.kind, "kind");
    QVERIFY(seen.rowLoaded);
    QTEST(seen.where, "where");
}

// Ok writes the edit into the row; Cancel without an answer to keep leaves it; Apply to all
// copies the effect to every row.
void TestEditGenerations::acceptedChangesReachTheRow_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("toAll");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("other");
    // expected is the edited row's brightness afterwards and other the second row's; with toAll
    // the 40 set in the dialog reaches both rows.
    QTest::newRow("ok") << int(QDialogButtonBox::Ok) << false << 40 << 0;
    QTest::newRow("ok for all") << int(QDialogButtonBox::Ok) << true << 40 << 40;
    QTest::newRow("cancel, then No") << int(QDialogButtonBox::Cancel) << false << 0 << 0;
}

void TestEditGenerations::acceptedChangesReachTheRow()
{
    QFETCH(int, button);
    QFETCH(bool, toAll);
    QFETCH(int, expected);
    QFETCH(int, other);
    kxUseMainProduct(QStringLiteral("enableVideoInput"));
    MainWindow window;
    window.show();
    // second is added first, so row, added last, is the selected one the Effect button opens.
    TcVideoItem* second = addRow(window);
    TcVideoItem* row = addRow(window);
    QVERIFY(row && second);
    Seen seen;
    watchEditDialogs(
        &seen, row,
        [=](TcVideoEditor* editor) {
            editor->findChild<QSpinBox*>(QStringLiteral("spxBrightness"))->setValue(40);
            editor->findChild<QCheckBox*>(QStringLiteral("chkApplyToAll"))->setChecked(toAll);
            // After a change, Cancel asks whether to keep it; answering No leaves both rows at 0.
            if (button == QDialogButtonBox::Cancel)
                kxeAnswer(QDialogButtonBox::No);
        },
        QDialogButtonBox::StandardButton(button));
    window.findChild<QToolButton*>(QStringLiteral("btnEffect"))->click();
    QCOMPARE(seen.kind, QStringLiteral("single"));
    // Both brightness values are cast to int so they compare with the int data columns.
    QCOMPARE(int(row->editSettings()->effect.brightness), expected);
    QCOMPARE(int(second->editSettings()->effect.brightness), other);
}

// While an editor dialog runs, the list counts its rows as held: the rows of a disc taken out
// meanwhile are removed only after it closes, never under the open editor.
void TestEditGenerations::openEditorsHoldTheRows_data()
{
    QTest::addColumn<QString>("command");
    // "1" turns the tabbed editor on and "0" leaves the single-page editor.
    QTest::addColumn<QString>("tabbedEditor"); // the product's "varelleProduct"
    QTest::newRow("Edit dialog") << "onAct3D"
                                 << "1";
    QTest::newRow("single-page editor") << "onActEffect"
                                        << "0";
    QTest::newRow("Clip dialog") << "onActTrim"
                                 << "1";
}

void TestEditGenerations::openEditorsHoldTheRows()
{
    QFETCH(QString, command);
    QFETCH(QString, tabbedEditor);
    kxUseMainProduct(QStringLiteral("enableVideoInput enableShow3DSettings"),
                     {{QStringLiteral("varelleProduct"), tabbedEditor}});
    MainWindow window;
    window.show();
    QVERIFY(addRow(window));
    TcVideoModel* model = window.listModel();
    QVERIFY(!model->rowsHeld());
    QString shown;
    bool held = false;
    // Only TcVideoEditDialog, TcVideoEditDlg or TcTrimEditDialog count; the class name and the
    // hold state are recorded while the dialog is open, then it is rejected.
    kxTestOnNextModalWidget([&](QWidget* widget) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        if (!dialog || kxDialogBase::openModalCount() == 0 ||
            !(qobject_cast<TcVideoEditDialog*>(dialog) || qobject_cast<TcVideoEditDlg*>(dialog) ||
              qobject_cast<TcTrimEditDialog*>(dialog)))
            return false;
        shown = QString::fromLatin1(dialog->metaObject()->className());
        held = model->rowsHeld();
        dialog->reject();
        return true;
    });
    // The spy is made before the command, so the release when the dialog closes is counted;
    // exactly one is expected.
    QSignalSpy released(model, &TcVideoModel::rowsReleased);
    auto* page = window.findChild<TcVideoForm*>();
    QVERIFY(QMetaObject::invokeMethod(page, command.toLatin1().constData()));
    // An empty name means none of the three editor dialogs appeared.
    QVERIFY(!shown.isEmpty());
    // The dialog's class name is the failure message, so a failing row names the dialog that did
    // not hold the rows.
    QVERIFY2(held, qPrintable(shown));
    // Once the command returns, the hold must be gone.
    QVERIFY(!model->rowsHeld());
    QCOMPARE(released.count(), 1);
}

KX_TEST_MAIN(TestEditGenerations)
#include "tst_editgenerations.moc"
