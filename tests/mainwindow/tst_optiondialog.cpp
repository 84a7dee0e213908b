/*
 * Exercises the Preferences dialog (OptionDialog) through its widgets, which it finds by object
 * name, and checks them against the values kept in kxSettings. Each test stores settings, builds a
 * dialog and calls loadSettings before reading or changing any control. It then closes the dialog
 * by accept, reject, close or Restore Defaults and checks what was written. The product switches
 * and parameters passed to useProduct decide which groups, processor boxes and DVD mode buttons
 * exist, so a test that needs another product calls useProduct again after init. QuestionWatch
 * answers the framework's message boxes from a timer and records their titles and texts, which is
 * how the tests see the save question and the refusals of an output folder; the last test drives
 * the dialog from MainWindow through whenPreferencesRun.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "conversion/tcaccelerationprobe.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/optiondialog.h"
#include "mainwindow/tcpreferences.h"
#include "mainwindow/tcvideoform.h"
#include "model/tcvideomodelitem.h"
#include "tests/mainwindow/mainwindowfixtures.h"
#include "widgets/kxmessagebox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>

namespace {
// Every group of the dialog shown, four processors, DVD type 1.
const char* const kAllGroups = "showConversionDoneControls showCPUAccelControls showCUDAControls "
                               "showATIControls enableDVDInput isShowDVDLodeModeDlg";

// A fresh product with the given switches and parameters (product parameters add up, so the
// framework is reset first; the stored settings stay).
void useProduct(const QString& switches, const QList<QPair<QString, QString>>& more = {})
{
    kxTestResetFramework();
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    kxUseMainProduct(switches, more);
}

// Looks up a child by object name at any depth and returns null when no child of type T has that
// name, so callers that dereference the result at once rely on the name existing in the form.
template <class T> T* part(QObject& owner, const QString& name)
{
    return owner.findChild<T*>(name);
}

// What a control shows: a list's current text, "on"/"off" for a check or radio button, a
// field's text.
QString shownState(QWidget* control)
{
    // A combo box is tried first. A QCheckBox or a QRadioButton both match QAbstractButton, so
    // either reports its checked state. Any other widget gives "?", which never equals a row's
    // expected text, so the compare fails.
    if (auto* box = qobject_cast<QComboBox*>(control))
        return box->currentText();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    return QStringLiteral("?");
}

// Changes a control as the user would: "index N" picks a list entry, "click" clicks a button,
// "text T" puts a folder in a field (the Browse buttons are tried on their own).
void change(QWidget* control, const QString& action)
{
    // "index 2" becomes setCurrentIndex(2) by taking the text after the six-character prefix, and
    // "text T" takes the text after five characters. The casts are not checked, so the action must
    // suit the control's type. An action that matches none of the three forms leaves the control
    // as it was.
    if (action.startsWith(QLatin1String("index ")))
        qobject_cast<QComboBox*>(control)->setCurrentIndex(action.mid(6).toInt());
    else if (action == QLatin1String("click"))
        qobject_cast<QAbstractButton*>(control)->click();
    else if (action.startsWith(QLatin1String("text ")))
        qobject_cast<QLineEdit*>(control)->setText(action.mid(5));
}

// What a message label shows, as plain text (a line break in a path shows as one).
QStringList plainTexts(const QStringList& labelTexts)
{
    QStringList plain;
    // Comparing plain text lets the expected message be built from the raw path, real newline
    // included, instead of the label's markup.
    for (const QString& text : labelTexts)
        plain << QTextDocumentFragment::fromHtml(text).toPlainText();
    return plain;
}

// Takes one %1, filled with the folder in native separators. It is compared only through
// plainTexts, because the label holds the message as rich text.
const char* const kLineBreakRefusal =
    "\"%1\" cannot be used: its name holds a line break. Please select another one.";

QVariant stored(const QString& key)
{
    // Reads the store directly, so a key that was never written comes back as an invalid QVariant.
    // closingUntouchedAsksAndWritesNothing relies on this to tell written keys from unwritten
    // ones.
    return kxSettings::instance()->value(key);
}

// Answers every framework message box with the given button while it lives, and records what
// they said. The question of a closing dialog is asked before the close returns, so a count of
// 0 afterwards means that none was asked.
class QuestionWatch
{
public:
    // The timer polls every 5 ms because a message box runs its own modal loop. The code that
    // shows the box does not return until a button is pressed, so the answer has to come from an
    // event handled inside that loop.
    explicit QuestionWatch(QDialogButtonBox::StandardButton answer)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this, answer]() {
            // Only a visible kxMessageBox that is the active modal widget is handled; any other
            // modal widget, the dialog itself included, is skipped.
            auto* box = qobject_cast<kxMessageBox*>(QApplication::activeModalWidget());
            // m_last stops the same box from being recorded twice if the timer fires again before
            // the click has closed it.
            if (!box || !box->isVisible() || box == m_last)
                return;
            m_last = box;
            titles << box->windowTitle();
            // The message is read from the box's child named labelinfo, as that label holds it,
            // which may be rich text.
            texts << box->findChild<QLabel*>(QStringLiteral("labelinfo"))->text();
            // Clicking the given standard button ends the box's loop with that answer, so the box
            // must offer that button.
            box->buttonBox()->button(answer)->click();
        });
        // The timer runs for as long as the watch lives. A nested scope therefore limits which
        // questions a watch counts, and cancelQuestionKeepsTheDialogOpen uses this to count two
        // closes separately.
        m_timer.start();
    }
    QStringList titles;
    QStringList texts;

private:
    QTimer m_timer;
    // Being a QPointer, this turns null once the answered box is deleted, so a later box never
    // compares equal to a dangling pointer.
    QPointer<kxMessageBox> m_last;
};

// Runs the action on the Preferences dialog once it runs its own modal loop (it shows itself
// before, while it is placed).
void whenPreferencesRun(const std::function<void(OptionDialog*)>& action)
{
    // Returning false skips the widget. That happens for any widget that is not an OptionDialog,
    // and for the dialog while openModalCount is still 0. The action runs, and true is returned,
    // only once both conditions hold.
    kxTestOnNextModalWidget([action](QWidget* widget) {
        auto* dialog = qobject_cast<OptionDialog*>(widget);
        if (!dialog || kxDialogBase::openModalCount() == 0)
            return false;
        action(dialog);
        return true;
    });
}

// The exact question asked when a changed dialog is closed without OK. Tests compare it with the
// label text as it stands.
QString changeQuestion()
{
    return QStringLiteral(
        "You have changed some settings. Do you want to save the changes before exiting?");
}
} // namespace

// Qt Test calls init before each test function and before each data row, so every case starts from
// cleared stores, fixed probe answers and a four-processor product with every group. Each _data
// function feeds the rows of the slot with the same name.
class TestOptionDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void everyControlLoadsComparesAndSaves_data();
    void everyControlLoadsComparesAndSaves();
    void closingUntouchedAsksAndWritesNothing();
    void cancelQuestionKeepsTheDialogOpen();
    void processorBoxes_data();
    void processorBoxes();
    void theLastProcessorStaysSelected();
    void storedMaskBeyondTheProcessorsCountsAsAChange();
    void restoreDefaultsThenCancelSavesOnYes();
    void restoreDefaultsRefusesAnOutputFolderThatTakesNoFile();
    void restoreDefaultsRefusesAnOutputFolderWithALineBreak();
    void dvdModesByProductType_data();
    void dvdModesByProductType();
    void groupsFollowTheProduct();
    void outputBrowse_data();
    void outputBrowse();
    void linksTakeTheSkinColour();
    void mainWindowOpensPreferencesAndRefreshes();

private:
    // Holds every folder the tests create and is removed together with the test object. It is made
    // once, so all rows and tests share it.
    QTemporaryDir m_dir;
};

void TestOptionDialog::init()
{
    kxTestResetFramework();
    // With the stores cleared, a key reads as invalid until something writes it, and several tests
    // depend on that.
    kxTestClearStores();
    // The CUDA probe runs a program that succeeds; the AMD driver is ready.
    resetAccelerationProbesForTest(QStringLiteral("/bin/true"));
    setAtiProbeAnswersForTest(true, true);
    // Four processors give boxes chkCPUAffinity0 to chkCPUAffinity3 and a full mask of 0xF. DVD
    // type 1 shows the navigator and parser buttons.
    useProduct(kAllGroups, {{"ProcessorsCount", "4"}, {"DVDLoadingModeType", "1"}});
}

void TestOptionDialog::everyControlLoadsComparesAndSaves_data()
{
    QTest::addColumn<QVariantMap>("before"); // settings stored before the dialog opens
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("loaded"); // what the control shows after loading
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("saved");
    // Both folders exist, so a typed-in folder is a real directory. They are made once, while the
    // rows are built.
    const QString a = m_dir.path() + QStringLiteral("/a");
    const QString b = m_dir.path() + QStringLiteral("/b");
    QDir().mkpath(a);
    QDir().mkpath(b);
    QTest::newRow("output folder") << QVariantMap{{"Output/Video", a}} << "editOutputFolder" << a
                                   << "text " + b << "Output/Video" << QVariant(b);
    QTest::newRow("snapshot folder") << QVariantMap{{"Snapshot/Path", a}} << "editSnapshotFolder"
                                     << a << "text " + b << "Snapshot/Path" << QVariant(b);
    // Index 2 of cmbSnapshotType saves BMP, which differs from the PNG loaded from the store.
    QTest::newRow("snapshot format") << QVariantMap{{"Snapshot/Format", "PNG"}} << "cmbSnapshotType"
                                     << "PNG"
                                     << "index 2"
                                     << "Snapshot/Format" << QVariant("BMP");
    // cmbProgressCount shows the count itself: a stored 3 shows as "3", and index 4 is the fifth
    // entry, which saves 5.
    QTest::newRow("processes") << QVariantMap{{"Convert/ProcessesCount", 3}} << "cmbProgressCount"
                               << "3"
                               << "index 4"
                               << "Convert/ProcessesCount" << QVariant(5);
    QTest::newRow("done action") << QVariantMap{{"Conversion/DoneAction", "Shut Down"}}
                                 << "cmbConvertionDoneAction"
                                 << "Shut Down"
                                 << "index 0"
                                 << "Conversion/DoneAction" << QVariant("No Action");
    // A stored 0x5 ticks processors 0 and 2, so chkCPUAffinity1 loads off. Clicking it adds bit 1,
    // and 0x5 with bit 1 added is saved as 0x7.
    QTest::newRow("processor box")
        << QVariantMap{{"Conversion/CPUAffinity", 0x5}} << "chkCPUAffinity1"
        << "off"
        << "click"
        << "Conversion/CPUAffinity" << QVariant(0x7);
    QTest::newRow("CUDA") << QVariantMap{{"Conversion/CUDAEnabled", true}} << "chkCUDAFlag"
                          << "on"
                          << "click"
                          << "Conversion/CUDAEnabled" << QVariant(false);
    QTest::newRow("AMD APP") << QVariantMap{{"Conversion/ATIEnabled", false}} << "chkATIFlag"
                             << "off"
                             << "click"
                             << "Conversion/ATIEnabled" << QVariant(true);
    QTest::newRow("update check") << QVariantMap{{"Update/AutoEnabled", false}} << "chkAutoUpdate"
                                  << "off"
                                  << "click"
                                  << "Update/AutoEnabled" << QVariant(true);
    // A stored interval of 30 shows as Every Month, and index 0 saves 1.
    QTest::newRow("update interval")
        << QVariantMap{{"Update/AutoEnabled", true}, {"Update/CheckInterval", 30}}
        << "cmbUpdateInterval"
        << "Every Month"
        << "index 0"
        << "Update/CheckInterval" << QVariant(1);
    QTest::newRow("mode question") << QVariantMap{{"DVD/ShowModeSel", true}} << "chkBoxShowModeSel"
                                   << "on"
                                   << "click"
                                   << "DVD/ShowModeSel" << QVariant(false);
    // Under DVD type 1, mode 1 checks rBtnNavigatorMode, so rBtnParserMode loads off and clicking
    // it saves 2.
    QTest::newRow("loading mode") << QVariantMap{{"DVD/DVDLoadingMode", 1}} << "rBtnParserMode"
                                  << "off"
                                  << "click"
                                  << "DVD/DVDLoadingMode" << QVariant(2);
    // chknottitleout is the radio button opposite chktitleout, so a stored true loads it off and
    // clicking it saves false.
    QTest::newRow("titles only") << QVariantMap{{"DVD/onlytitleout", true}} << "chknottitleout"
                                 << "off"
                                 << "click"
                                 << "DVD/onlytitleout" << QVariant(false);
    QTest::newRow("titles question")
        << QVariantMap{{"DVD/onlytitledlgshow", true}} << "chktitleoutshow"
        << "on"
        << "click"
        << "DVD/onlytitledlgshow" << QVariant(false);
}

// Runs each row three ways. A change closed with Cancel then No must ask once and leave the key as
// it was; the same change closed with OK must save the row's value without asking; and a third
// dialog must then load something other than the row's loaded state.
void TestOptionDialog::everyControlLoadsComparesAndSaves()
{
    QFETCH(QVariantMap, before);
    QFETCH(QString, control);
    QFETCH(QString, loaded);
    QFETCH(QString, action);
    QFETCH(QString, key);
    QFETCH(QVariant, saved);
    // The row's settings are written before any dialog exists, because loadSettings reads them
    // from the store.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        kxSettings::instance()->setValue(it.key(), it.value());
    // Kept so the value after the No answer can be compared as text; for the processor row it is
    // 0x5.
    const QVariant original = stored(key);

    // Changed, then Cancel: the question comes; No leaves the stored value.
    {
        OptionDialog dialog;
        QVERIFY(dialog.loadSettings());
        dialog.show();
        QWidget* widget = part<QWidget>(dialog, control);
        QVERIFY(widget);
        QCOMPARE(shownState(widget), loaded);
        change(widget, action);
        // Guards the row itself: an action that left the shown state unchanged would give the
        // dialog no change to ask about.
        QVERIFY(shownState(widget) != loaded);
        // The watch must already be polling when reject is called, because the question is asked
        // inside reject.
        QuestionWatch watch(QDialogButtonBox::No);
        dialog.reject();
        // This box is titled Preferences, unlike the folder refusals, which carry the product
        // title.
        QCOMPARE(watch.titles, QStringList{QStringLiteral("Preferences")});
        QCOMPARE(watch.texts, QStringList{changeQuestion()});
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Compared as strings, so a stored int still matches a value of another QVariant type.
        QCOMPARE(stored(key).toString(), original.toString());
    }
    // Changed, then OK: saved without a question.
    {
        OptionDialog dialog;
        dialog.loadSettings();
        dialog.show();
        QWidget* widget = part<QWidget>(dialog, control);
        change(widget, action);
        // Answering Cancel would keep the dialog open, so a result of Accepted also shows that no
        // question was asked.
        QuestionWatch watch(QDialogButtonBox::Cancel);
        dialog.accept();
        QVERIFY(watch.titles.isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(stored(key).toString(), saved.toString());
    }
    // The next dialog shows what was saved.
    OptionDialog next;
    next.loadSettings();
    // Only checks that the loaded state moved away from the row's original one; the saved key
    // itself was checked above.
    QVERIFY(shownState(part<QWidget>(next, control)) != loaded);
}

void TestOptionDialog::closingUntouchedAsksAndWritesNothing()
{
    // Both folders point at the temporary directory. They are left out of the key list below
    // because this test wrote them itself.
    kxSettings::instance()->setValue(QStringLiteral("Output/Video"), m_dir.path());
    kxSettings::instance()->setValue(QStringLiteral("Snapshot/Path"), m_dir.path());
    OptionDialog dialog;
    dialog.loadSettings();
    dialog.show();
    // Yes would save if any question came. The empty titles together with the unset keys show that
    // closing an unchanged dialog neither asks nor writes.
    QuestionWatch watch(QDialogButtonBox::Yes);
    QVERIFY(dialog.close());
    QVERIFY(watch.titles.isEmpty());
    QVERIFY(!dialog.isVisible());
    // Only the folders set above are stored: nothing else was written.
    QStringList keys;
    for (const char* key : {"Snapshot/Format", "Convert/ProcessesCount", "Conversion/DoneAction",
                            "Conversion/CPUAffinity", "Conversion/CUDAEnabled",
                            "Conversion/ATIEnabled", "Update/AutoEnabled", "DVD/ShowModeSel",
                            "DVD/DVDLoadingMode", "DVD/onlytitleout", "DVD/onlytitledlgshow"}) {
        // isValid is false only for keys never written, so any value saved on close would show up
        // in the list.
        if (stored(QLatin1String(key)).isValid())
            keys << QLatin1String(key);
    }
    QCOMPARE(keys, QStringList());
}

void TestOptionDialog::cancelQuestionKeepsTheDialogOpen()
{
    OptionDialog dialog;
    dialog.loadSettings();
    dialog.show();
    // Index 1 of cmbSnapshotType is PNG, which the last check reads back from the store.
    part<QComboBox>(dialog, "cmbSnapshotType")->setCurrentIndex(1);
    {
        QuestionWatch watch(QDialogButtonBox::Cancel);
        // Cancel on the question keeps the dialog visible, and reject returns with one question
        // recorded.
        dialog.reject();
        QCOMPARE(watch.titles.size(), 1);
        QVERIFY(dialog.isVisible());
        // close() returns false when the question is cancelled, and the dialog asks again on every
        // attempt.
        QVERIFY(!dialog.close());
        QCOMPARE(watch.titles.size(), 2);
        QVERIFY(dialog.isVisible());
    }
    // The window's close button with Yes saves and closes.
    QuestionWatch watch(QDialogButtonBox::Yes);
    // The first watch was destroyed with its scope, so this count of 1 covers only this close. Yes
    // both saves the change and lets close() return true.
    QVERIFY(dialog.close());
    QCOMPARE(watch.titles.size(), 1);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(stored("Snapshot/Format").toString(), QStringLiteral("PNG"));
}

void TestOptionDialog::processorBoxes_data()
{
    QTest::addColumn<int>("processors");
    QTest::addColumn<QString>("lastBox");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<QString>("processes"); // the list's entry with nothing stored
    QTest::addColumn<int>("allMask");       // saved with every box ticked
    QTest::addColumn<QList<int>>("untick");
    QTest::addColumn<int>("untickedMask"); // saved after unticking those boxes
    // Four boxes fill one row, putting the last at row 0, column 3. The full mask is 0xF, and
    // unticking box 2 clears bit 2, leaving 0xB.
    QTest::newRow("4") << 4 << "CPU 3" << 0 << 3 << "4" << 0xF << QList<int>{2} << 0xB;
    // Twelve boxes in rows of four put CPU 11 at row 2, column 3. Unticking boxes 0 and 11 from
    // 0xFFF leaves 0x7FE. The process list shows 8 here, against 4 with four processors.
    QTest::newRow("12") << 12 << "CPU 11" << 2 << 3 << "8" << 0xFFF << QList<int>{0, 11} << 0x7FE;
    // Processor 33 shares bit 1 with processor 1: unticking it alone changes no bit.
    QTest::newRow("40 one of a pair")
        << 40 << "CPU 39" << 9 << 3 << "8" << -1 << QList<int>{33} << -1;
    // Unticking both processors 1 and 33 clears bit 1, so the 32-bit mask keeps every other bit:
    // 0xFFFFFFFD read as int. With every box ticked, all 32 bits are set, which reads as -1.
    QTest::newRow("40 both of a pair")
        << 40 << "CPU 39" << 9 << 3 << "8" << -1 << QList<int>{1, 33} << int(0xFFFFFFFDu);
}

void TestOptionDialog::processorBoxes()
{
    QFETCH(int, processors);
    QFETCH(QString, lastBox);
    QFETCH(int, lastRow);
    QFETCH(int, lastColumn);
    QFETCH(QString, processes);
    QFETCH(int, allMask);
    QFETCH(QList<int>, untick);
    QFETCH(int, untickedMask);
    // The row's processor count replaces the four that init set.
    useProduct(kAllGroups, {{"ProcessorsCount", QString::number(processors)}});

    OptionDialog dialog;
    dialog.loadSettings();
    auto* group = part<QGroupBox>(dialog, "groupBoxCPU");
    // Counting the group's check boxes proves there is exactly one box per processor, including
    // when there are more than 32 processors.
    const QList<QCheckBox*> boxes = group->findChildren<QCheckBox*>();
    QCOMPARE(boxes.size(), processors);
    // Boxes are named from 0, so the last is processors - 1, and its text numbers it the same way:
    // CPU 39 for 40 processors.
    QCheckBox* last =
        part<QCheckBox>(*group, QStringLiteral("chkCPUAffinity%1").arg(processors - 1));
    QVERIFY(last);
    QCOMPARE(last->text(), lastBox);
    auto* grid = part<QGridLayout>(dialog, "layoutCPUAffinity");
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    // Gives the grid cell of the last box. With four columns, box 39 lands on row 9, column 3, and
    // box 11 on row 2, column 3.
    grid->getItemPosition(grid->indexOf(last), &row, &column, &rowSpan, &columnSpan);
    QCOMPARE(row, lastRow);
    QCOMPARE(column, lastColumn);
    // With nothing stored, every box loads ticked.
    for (QCheckBox* box : boxes)
        QVERIFY2(box->isChecked(), qPrintable(box->objectName()));
    QCOMPARE(part<QComboBox>(dialog, "cmbProgressCount")->currentText(), processes);

    // accept writes the mask even though no box changed, so the full mask is stored here.
    dialog.accept();
    QCOMPARE(stored("Conversion/CPUAffinity").toInt(), allMask);

    OptionDialog second;
    second.loadSettings();
    for (int i : untick)
        part<QCheckBox>(second, QStringLiteral("chkCPUAffinity%1").arg(i))->click();
    second.accept();
    QCOMPARE(stored("Conversion/CPUAffinity").toInt(), untickedMask);
    // cpuAffinityMask must agree with the stored value as soon as the dialog is accepted.
    QCOMPARE(cpuAffinityMask(), untickedMask);
}

void TestOptionDialog::theLastProcessorStaysSelected()
{
    useProduct(kAllGroups, {{"ProcessorsCount", "2"}});
    OptionDialog dialog;
    dialog.loadSettings();
    auto* first = part<QCheckBox>(dialog, "chkCPUAffinity0");
    auto* second = part<QCheckBox>(dialog, "chkCPUAffinity1");
    // After the first box is unticked only one ticked box remains. Clicking that one must not
    // untick it, so the saved mask is 0x2, which is bit 1 alone.
    first->click();
    QVERIFY(!first->isChecked());
    second->click();
    QVERIFY(second->isChecked());
    dialog.accept();
    QCOMPARE(stored("Conversion/CPUAffinity").toInt(), 0x2);
}

void TestOptionDialog::storedMaskBeyondTheProcessorsCountsAsAChange()
{
    // 0xFF sets bits for processors 4 to 7, which this four-processor product lacks. The four
    // boxes all load ticked, but the shown mask 0xF differs from the stored one, so reject asks
    // and Yes writes 0xF.
    kxSettings::instance()->setValue(QStringLiteral("Conversion/CPUAffinity"), 0xFF);
    OptionDialog dialog;
    dialog.loadSettings();
    dialog.show();
    for (int i = 0; i < 4; ++i)
        QVERIFY(part<QCheckBox>(dialog, QStringLiteral("chkCPUAffinity%1").arg(i))->isChecked());
    QuestionWatch watch(QDialogButtonBox::Yes);
    dialog.reject();
    QCOMPARE(watch.titles.size(), 1);
    QCOMPARE(stored("Conversion/CPUAffinity").toInt(), 0xF);
}

void TestOptionDialog::restoreDefaultsThenCancelSavesOnYes()
{
    // Twelve processors make the default mask 0xFFF and the default process count 8.
    useProduct(kAllGroups, {{"ProcessorsCount", "12"}, {"DVDLoadingModeType", "1"}});
    const QString custom = m_dir.path() + QStringLiteral("/custom");
    QDir().mkpath(custom);
    kxSettings* settings = kxSettings::instance();
    settings->setValue(QStringLiteral("Output/Video"), custom);
    settings->setValue(QStringLiteral("Snapshot/Path"), custom);
    settings->setValue(QStringLiteral("Snapshot/Format"), QStringLiteral("BMP"));
    settings->setValue(QStringLiteral("Convert/ProcessesCount"), 2);
    settings->setValue(QStringLiteral("Conversion/DoneAction"), QStringLiteral("Shut Down"));
    settings->setValue(QStringLiteral("Conversion/CPUAffinity"), 0x3);
    settings->setValue(QStringLiteral("Conversion/CUDAEnabled"), false);
    settings->setValue(QStringLiteral("Update/AutoEnabled"), false);
    settings->setValue(QStringLiteral("DVD/ShowModeSel"), false);
    settings->setValue(QStringLiteral("DVD/DVDLoadingMode"), 2);
    settings->setValue(QStringLiteral("DVD/onlytitleout"), false);
    settings->setValue(QStringLiteral("DVD/onlytitledlgshow"), false);
    // The default output folder does not exist yet: it is taken all the same.
    const QString defaultOutput = settings->defaultOutputRoot() + QStringLiteral("/Video");
    // removeRecursively also clears anything an earlier run left there, so the default folder is
    // surely missing before the dialog opens.
    QDir(defaultOutput).removeRecursively();

    OptionDialog dialog;
    dialog.loadSettings();
    dialog.show();
    auto* buttons = part<QDialogButtonBox>(dialog, "buttonBox");
    // Restore Defaults only fills the controls; the table below reads them back one by one.
    buttons->button(QDialogButtonBox::RestoreDefaults)->click();
    // Nothing is written until the dialog saves.
    QCOMPARE(stored("Snapshot/Format").toString(), QStringLiteral("BMP"));
    const QList<QPair<QString, QString>> shown{
        {"editOutputFolder", QDir::toNativeSeparators(defaultOutput)},
        {"editSnapshotFolder", QDir::toNativeSeparators(settings->defaultSnapshotPath())},
        {"cmbSnapshotType", "JPEG"},
        {"cmbProgressCount", "8"},
        {"cmbConvertionDoneAction", "No Action"},
        {"chkCPUAffinity0", "on"},
        {"chkCPUAffinity11", "on"},
        {"chkCUDAFlag", "on"},
        {"chkAutoUpdate", "on"},
        {"cmbUpdateInterval", "Every Week"},
        {"chkBoxShowModeSel", "on"},
        {"rBtnNavigatorMode", "on"},
        {"chktitleout", "on"},
        {"chknottitleout", "off"},
        {"chktitleoutshow", "on"}};
    // The control's name is appended on both sides, so a failure message says which control
    // differs.
    for (const auto& expected : shown)
        QCOMPARE(shownState(part<QWidget>(dialog, expected.first)) + " " + expected.first,
                 expected.second + " " + expected.first);

    // Yes on the question saves the restored values, so this reject writes the defaults instead of
    // discarding them.
    QuestionWatch watch(QDialogButtonBox::Yes);
    dialog.reject();
    QCOMPARE(watch.titles.size(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(stored("Output/Video").toString(), defaultOutput);
    QCOMPARE(stored("Snapshot/Format").toString(), QStringLiteral("JPEG"));
    QCOMPARE(stored("Convert/ProcessesCount").toInt(), 8);
    QCOMPARE(stored("Conversion/DoneAction").toString(), QStringLiteral("No Action"));
    QCOMPARE(stored("Conversion/CPUAffinity").toInt(), 0xFFF);
    QCOMPARE(stored("Conversion/CUDAEnabled").toBool(), true);
    QCOMPARE(stored("Update/AutoEnabled").toBool(), true);
    // Update/CheckInterval was never stored before this, and the default Every Week saves as 7.
    QCOMPARE(stored("Update/CheckInterval").toInt(), 7);
    QCOMPARE(stored("DVD/ShowModeSel").toBool(), true);
    QCOMPARE(stored("DVD/DVDLoadingMode").toInt(), 1);
    QCOMPARE(stored("DVD/onlytitleout").toBool(), true);
    QCOMPARE(stored("DVD/onlytitledlgshow").toBool(), true);
}

void TestOptionDialog::restoreDefaultsRefusesAnOutputFolderThatTakesNoFile()
{
    const QString custom = m_dir.path() + QStringLiteral("/kept");
    QDir().mkpath(custom);
    kxSettings::instance()->setValue(QStringLiteral("Output/Video"), custom);
    // A file where the default folder would be: nothing can be written into it.
    const QString defaultOutput =
        kxSettings::instance()->defaultOutputRoot() + QStringLiteral("/Video");
    QDir(defaultOutput).removeRecursively();
    // Puts a plain file at the default folder's path, so Restore Defaults finds a path that exists
    // but can take no file.
    QVERIFY(kxTestWriteFile(defaultOutput, "not a folder"));

    OptionDialog dialog;
    dialog.loadSettings();
    dialog.show();
    // Ok dismisses the refusal box.
    QuestionWatch watch(QDialogButtonBox::Ok);
    part<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::RestoreDefaults)->click();
    QCOMPARE(watch.texts, QStringList{QStringLiteral("\"%1\" is not writable, please select "
                                                     "another one.")
                                          .arg(QDir::toNativeSeparators(defaultOutput))});
    // Folder refusals carry the product title, unlike the save question, which is titled
    // Preferences.
    QCOMPARE(watch.titles, QStringList{kxProductInfo::instance()->productTitle()});
    // The refused default leaves the field on the custom folder.
    QCOMPARE(part<QLineEdit>(dialog, "editOutputFolder")->text(), QDir::toNativeSeparators(custom));
    // Removing the file leaves the default path free for later tests.
    QFile::remove(defaultOutput);
}

void TestOptionDialog::restoreDefaultsRefusesAnOutputFolderWithALineBreak()
{
    const QString custom = m_dir.path() + QStringLiteral("/kept");
    QDir().mkpath(custom);
    kxSettings::instance()->setValue(QStringLiteral("Output/Video"), custom);
    // The default folder is named after the company: one whose name holds a line break.
    QString product = kxTestProductXml({}, {}, {});
    product.replace(QStringLiteral("<FullName>Acme Soft</FullName>"),
                    QStringLiteral("<FullName>Acme\nSoft</FullName>"));
    QVERIFY(kxProductInfo::instance()->loadProductXml(product));
    const QString defaultOutput =
        kxSettings::instance()->defaultOutputRoot() + QStringLiteral("/Video");
    QVERIFY(defaultOutput.contains(QLatin1Char('\n')));
    // The folder is created, so the refusal can come only from its name, not from a missing or
    // unwritable folder.
    QVERIFY(QDir().mkpath(defaultOutput));

    OptionDialog dialog;
    dialog.loadSettings();
    dialog.show();
    QuestionWatch watch(QDialogButtonBox::Ok);
    part<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::RestoreDefaults)->click();
    QCOMPARE(
        plainTexts(watch.texts),
        QStringList{
            QString::fromLatin1(kLineBreakRefusal).arg(QDir::toNativeSeparators(defaultOutput))});
    QCOMPARE(watch.titles, QStringList{kxProductInfo::instance()->productTitle()});
    QCOMPARE(part<QLineEdit>(dialog, "editOutputFolder")->text(), QDir::toNativeSeparators(custom));
    // After the refusal, accept stores the kept custom folder, which is read back through
    // outputFolder.
    dialog.accept();
    QCOMPARE(kxSettings::instance()->outputFolder(), custom);
}

void TestOptionDialog::dvdModesByProductType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QVariant>("before"); // invalid: nothing stored
    QTest::addColumn<QString>("checked");
    QTest::addColumn<QString>("afterLoad"); // what is stored once loaded ("": nothing)
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QString>("other"); // the other shown button, then saved
    QTest::addColumn<int>("otherValue");
    QTest::addColumn<QString>("defaults"); // Restore Defaults checks
    const QStringList navParser{"rBtnNavigatorMode", "rBtnParserMode"};
    const QStringList deepFast{"rBtnDeepMode", "rBtnFastMode"};
    // Type 1 with nothing stored checks navigator and writes nothing on load; parser then saves 2.
    QTest::newRow("1 nothing stored")
        << "1" << QVariant() << "rBtnNavigatorMode"
        << "" << navParser << "rBtnParserMode" << 2 << "rBtnNavigatorMode";
    // A stored 3 is outside type 1's pair of values: it loads as parser, and loading rewrites it
    // to 2.
    QTest::newRow("1 stored 3") << "1" << QVariant(3) << "rBtnParserMode"
                                << "2" << navParser << "rBtnNavigatorMode" << 1
                                << "rBtnNavigatorMode";
    // Type 0 behaves like type 1: a stored 1 checks navigator and stays 1.
    QTest::newRow("0 counts as 1")
        << "0" << QVariant(1) << "rBtnNavigatorMode"
        << "1" << navParser << "rBtnParserMode" << 2 << "rBtnNavigatorMode";
    // Type 2 shows the deep and fast buttons. With nothing stored, deep is checked; fast saves 1
    // and deep saves 3.
    QTest::newRow("2 nothing stored") << "2" << QVariant() << "rBtnDeepMode"
                                      << "" << deepFast << "rBtnFastMode" << 1 << "rBtnDeepMode";
    // A stored 2 is not one of type 2's values: it loads as deep, and loading stores 3.
    QTest::newRow("2 stored 2") << "2" << QVariant(2) << "rBtnDeepMode"
                                << "3" << deepFast << "rBtnFastMode" << 1 << "rBtnDeepMode";
    QTest::newRow("2 stored 1") << "2" << QVariant(1) << "rBtnFastMode"
                                << "1" << deepFast << "rBtnDeepMode" << 3 << "rBtnDeepMode";
    // Type 3 shows navigator and parser, with navigator saving 3 and parser 2. A stored 1 loads as
    // navigator and is rewritten to 3.
    QTest::newRow("3 stored 1") << "3" << QVariant(1) << "rBtnNavigatorMode"
                                << "3" << navParser << "rBtnParserMode" << 2 << "rBtnNavigatorMode";
    QTest::newRow("3 stored 2") << "3" << QVariant(2) << "rBtnParserMode"
                                << "2" << navParser << "rBtnNavigatorMode" << 3
                                << "rBtnNavigatorMode";
}

void TestOptionDialog::dvdModesByProductType()
{
    QFETCH(QString, type);
    QFETCH(QVariant, before);
    QFETCH(QString, checked);
    QFETCH(QString, afterLoad);
    QFETCH(QStringList, visible);
    QFETCH(QString, other);
    QFETCH(int, otherValue);
    QFETCH(QString, defaults);
    useProduct(kAllGroups, {{"ProcessorsCount", "4"}, {"DVDLoadingModeType", type}});
    // An invalid value means nothing is written, so the row tests loading from an unset key.
    if (before.isValid())
        kxSettings::instance()->setValue(QStringLiteral("DVD/DVDLoadingMode"), before);

    OptionDialog dialog;
    dialog.loadSettings();
    dialog.show();
    // Loading may write the key itself. toString of an unset key gives an empty string, which
    // matches the rows with "".
    QCOMPARE(stored("DVD/DVDLoadingMode").toString(), afterLoad);
    QStringList shownButtons, checkedButtons;
    for (const char* name :
         {"rBtnNavigatorMode", "rBtnParserMode", "rBtnDeepMode", "rBtnFastMode"}) {
        auto* button = part<QRadioButton>(dialog, QLatin1String(name));
        // isHidden reports explicit hiding, so the result does not depend on which tab page is on
        // screen.
        if (!button->isHidden())
            shownButtons << QLatin1String(name);
        if (button->isChecked())
            checkedButtons << QLatin1String(name);
    }
    // Both lists are sorted so the order of the names does not matter.
    std::sort(shownButtons.begin(), shownButtons.end());
    std::sort(visible.begin(), visible.end());
    QCOMPARE(shownButtons, visible);
    // Exactly one of the four buttons may be checked.
    QCOMPARE(checkedButtons, QStringList{checked});

    part<QRadioButton>(dialog, other)->click();
    dialog.accept();
    QCOMPARE(stored("DVD/DVDLoadingMode").toInt(), otherValue);

    OptionDialog again;
    again.loadSettings();
    // Restore Defaults on a fresh dialog checks the type's default button, without any save.
    part<QDialogButtonBox>(again, "buttonBox")->button(QDialogButtonBox::RestoreDefaults)->click();
    QVERIFY(part<QRadioButton>(again, defaults)->isChecked());
}

void TestOptionDialog::groupsFollowTheProduct()
{
    // No switches at all: only the output and process groups; no DVD page.
    useProduct(QString(), {{"ProcessorsCount", "4"}});
    // /bin/false makes the probe's program fail, so the encoder cannot start.
    resetAccelerationProbesForTest(QStringLiteral("/bin/false"));
    setAtiProbeAnswersForTest(true, false);
    // CUDAEnabled is stored as true, so the later checks show that the failed probe wins: the box
    // loads off and disabled, and saves false.
    kxSettings::instance()->setValue(QStringLiteral("Conversion/CUDAEnabled"), true);
    {
        OptionDialog dialog;
        dialog.loadSettings();
        for (const char* hidden :
             {"groupConversionDone", "groupBoxCPU", "grpCUDASetting", "chkBoxShowModeSel"})
            QVERIFY2(part<QWidget>(dialog, QLatin1String(hidden))->isHidden(), hidden);
        for (const char* shown : {"groupBox", "groupProgress"})
            QVERIFY2(!part<QWidget>(dialog, QLatin1String(shown))->isHidden(), shown);
        auto* tabs = part<QTabWidget>(dialog, "tabWidget");
        // Without enableDVDInput the DVD page is not in the tab widget, leaving two tabs, and the
        // stacked widget stays on its first page.
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->indexOf(part<QWidget>(dialog, "pageDVD")), -1);
        QCOMPARE(part<QStackedWidget>(dialog, "stackedWidget")->currentIndex(), 0);
    }
    // The GPU group with an encoder that cannot start: the box is off and saved off.
    useProduct(QStringLiteral("showCUDAControls"), {{"ProcessorsCount", "4"}});
    OptionDialog dialog;
    dialog.loadSettings();
    auto* cuda = part<QCheckBox>(dialog, "chkCUDAFlag");
    QVERIFY(!cuda->isHidden());
    QVERIFY(!cuda->isEnabled());
    QVERIFY(!cuda->isChecked());
    // With only showCUDAControls given, chkATIFlag is hidden.
    QVERIFY(part<QWidget>(dialog, "chkATIFlag")->isHidden());
    dialog.accept();
    QCOMPARE(stored("Conversion/CUDAEnabled").toBool(), false);
}

void TestOptionDialog::outputBrowse_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("message");
    // A relative choice is placed under the temporary directory. "chosen" exists and is taken.
    QTest::newRow("a writable folder") << "chosen" << true << "";
    // Choosing the start folder again leaves the field as it is and shows no message.
    QTest::newRow("the same folder") << "start" << false << "";
    // An empty choice means the folder dialog was cancelled.
    QTest::newRow("cancelled") << "" << false << "";
    // /proc/self exists but takes no file, so it is refused with the writable message. That
    // message has no %1 and is compared as it stands.
    QTest::newRow("a folder that takes no file")
        << "/proc/self" << false << "\"/proc/self\" is not writable, please select another one.";
    // The converter takes one path a line: the main window's Browse refuses it too.
    QTest::newRow("a folder whose name holds a line break")
        << "line\nbreak" << false << QString::fromLatin1(kLineBreakRefusal);
}

void TestOptionDialog::outputBrowse()
{
    QFETCH(QString, choice);
    QFETCH(bool, taken);
    QFETCH(QString, message);
    const QString start = m_dir.path() + QStringLiteral("/start");
    QVERIFY(QDir().mkpath(start));
    QVERIFY(QDir().mkpath(m_dir.path() + QStringLiteral("/chosen")));
    kxSettings::instance()->setOutputFolder(start);
    // Absolute choices such as /proc/self are kept, relative ones go under the temporary
    // directory, and an empty choice stays empty.
    if (!choice.isEmpty() && !choice.startsWith(QLatin1Char('/')))
        choice = m_dir.path() + QLatin1Char('/') + choice;
    // The line-break folder is created, so only its name can cause the refusal.
    if (choice.contains(QLatin1Char('\n')))
        QVERIFY(QDir().mkpath(choice));

    OptionDialog dialog;
    dialog.loadSettings();
    dialog.show();
    QString title;
    // Sets the folder the Browse dialog will return and receives that dialog's title, which is
    // checked below.
    kxChooseFolder(choice, &title);
    QuestionWatch watch(QDialogButtonBox::Ok);
    part<QPushButton>(dialog, "btnOutputFolderBrowse")->click();
    QCOMPARE(title, QStringLiteral("Select Output Folder"));
    // Only the line-break message has a %1. It is filled with the native path and compared as
    // plain text.
    if (message.contains(QLatin1String("%1")))
        QCOMPARE(plainTexts(watch.texts),
                 QStringList{message.arg(QDir::toNativeSeparators(choice))});
    else
        QCOMPARE(watch.texts, message.isEmpty() ? QStringList() : QStringList{message});
    // A refused or cancelled choice leaves the field on the start folder.
    const QString expected = taken ? choice : start;
    QCOMPARE(part<QLineEdit>(dialog, "editOutputFolder")->text(),
             QDir::toNativeSeparators(expected));
    // Saved as the path it is.
    dialog.accept();
    // Compared without toNativeSeparators, unlike the field.
    QCOMPARE(kxSettings::instance()->outputFolder(), expected);
}

void TestOptionDialog::linksTakeTheSkinColour()
{
    useProduct(kAllGroups, {{"ProcessorsCount", "4"},
                            {"aboutCUDAUrl", "https://example.invalid/cuda?a=1&b=2"},
                            {"aboutATIUrl", "https://example.invalid/amd"}});
    OptionDialog dialog;
    // The link labels are filled when the dialog is constructed, so no loadSettings call is needed
    // before reading them.
    QCOMPARE(part<QLabel>(dialog, "lblATILink")->text(),
             QStringLiteral("<a href=\"https://example.invalid/amd\">Learn more...</a>"));
    // The & in the query appears as &amp; inside the href, as HTML requires.
    QCOMPARE(
        part<QLabel>(dialog, "lblCUDALink")->text(),
        QStringLiteral("<a href=\"https://example.invalid/cuda?a=1&amp;b=2\">Learn more...</a>"));
    QVERIFY(part<QLabel>(dialog, "lblCUDALogo")->text().endsWith("/about_cuda.png\" /></a>"));
    // Adds an inline style holding the colour as #rrggbb, so 0x12, 0x34, 0x56 gives #123456.
    dialog.setLinkFontColor(QColor(0x12, 0x34, 0x56));
    QCOMPARE(part<QLabel>(dialog, "lblATILink")->text(),
             QStringLiteral("<a href=\"https://example.invalid/amd\" style=\"color:#123456\">"
                            "Learn more...</a>"));
    // The label opens the link itself, so no slot is needed to handle clicks.
    QVERIFY(part<QLabel>(dialog, "lblATILink")->openExternalLinks());
}

void TestOptionDialog::mainWindowOpensPreferencesAndRefreshes()
{
    useProduct(QStringLiteral("enableVideoInput showCUDAControls"), {{"ProcessorsCount", "4"}});
    const QString before = m_dir.path() + QStringLiteral("/before");
    const QString after = m_dir.path() + QStringLiteral("/after");
    QDir().mkpath(before);
    QDir().mkpath(after);
    kxSettings::instance()->setOutputFolder(before);
    kxSettings::instance()->setValue(QStringLiteral("Conversion/CUDAEnabled"), true);

    MainWindow window;
    window.show();
    auto* destination = part<QLineEdit>(window, "editDestination");
    auto* cudaButton = part<QToolButton>(window, "btnCUDAFlag");
    // Ticked by hand, so the refresh after OK has something to untick.
    cudaButton->setChecked(true);
    QCOMPARE(destination->text(), QDir::toNativeSeparators(before));

    // The menu entry: a new output folder and CUDA off, saved with OK.
    bool opened = false;
    // The action runs inside the dialog's modal loop, so trigger returns only after accept, and
    // opened is already set when it is checked.
    whenPreferencesRun([&opened, after](OptionDialog* dialog) {
        opened = true;
        // setText and setChecked bypass the Browse button and the box's click, yet accept still
        // saves both values.
        dialog->findChild<QLineEdit*>(QStringLiteral("editOutputFolder"))->setText(after);
        dialog->findChild<QCheckBox*>(QStringLiteral("chkCUDAFlag"))->setChecked(false);
        dialog->accept();
    });
    part<QAction>(window, "actionOptions")->trigger();
    QVERIFY(opened);
    // After accept the window re-reads the folder and the CUDA setting, so its field,
    // destinationFolder and button all follow the store.
    QCOMPARE(destination->text(), QDir::toNativeSeparators(after));
    QCOMPARE(window.destinationFolder(), after);
    QVERIFY(!cudaButton->isChecked());

    // The toolbar button and the page's command open it too; a cancelled dialog still leaves
    // the window showing what is stored.
    kxSettings::instance()->setOutputFolder(before);
    opened = false;
    whenPreferencesRun([&opened](OptionDialog* dialog) {
        opened = true;
        dialog->reject();
    });
    part<QToolButton>(window, "btnPreferences")->click();
    QVERIFY(opened);
    QCOMPARE(destination->text(), QDir::toNativeSeparators(before));

    opened = false;
    whenPreferencesRun([&opened](OptionDialog* dialog) {
        opened = true;
        dialog->reject();
    });
    // The list page's cmdActPreferences signal opens the same dialog as the menu entry and the
    // toolbar button.
    emit window.listPage()->cmdActPreferences();
    QVERIFY(opened);
}

// KX_TEST_MAIN provides main for this test object. The moc include is needed because the class
// declaring Q_OBJECT is defined in this .cpp file.
KX_TEST_MAIN(TestOptionDialog)
#include "tst_optiondialog.moc"
