/*
 * Drives three conversion dialogs through child widgets found by object name: the countdown before
 * a system shutdown, the question whether to replace an existing output file, and the list of
 * files that cannot be converted, which can export itself to a text file. A modal dialog is
 * answered by a kxcWhenModal callback, registered before exec() or before the click that opens it.
 * init resets the framework and stores and sets the countdown tick to 5 ms. cleanup clears that
 * tick and the DPI scale set by cannotConvertTable, so each test starts without the other's
 * overrides.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "conversion/autoshutdowndlg.h"
#include "conversion/tcconvertfileoverwritedlg.h"
#include "conversion/tcfilecannotconvertdlg.h"
#include "tests/conversion/runfixtures.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {
// Looks up the child button box named "buttonBox" and returns its standard button; yields null
// when the dialog has no box of that name.
QPushButton* standardButton(QWidget* dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return box ? box->button(which) : nullptr;
}

// Returns "<missing>" when the file cannot be opened, so a missing file never matches the empty
// bytes expected by the "empty list" export row.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
} // namespace

class TestConversionDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void countdownAcceptsByItselfAfterItsTicks();
    void countdownAnswers_data();
    void countdownAnswers();
    void countdownRangeFollowsTheSeconds();

    void overwriteAnswers_data();
    void overwriteAnswers();
    void overwriteEnterAndEscape();
    void overwriteShowsThePathAsText();

    void cannotConvertTable_data();
    void cannotConvertTable();
    void cannotConvertExportBytes_data();
    void cannotConvertExportBytes();
    void cannotConvertExportButton();

private:
    // Folder for the export files, shared by the export tests of one run.
    QTemporaryDir m_dir;
};

void TestConversionDialogs::init()
{
    kxTestResetFramework();
    kxTestClearStores();
    // With a 5 ms tick, a 20 s countdown runs out after about 100 ms of real time.
    AutoShutDownDlg::setTickMsForTest(5);
}

void TestConversionDialogs::cleanup()
{
    AutoShutDownDlg::setTickMsForTest(0);
    kxSrcMgr::setDpiScaleForTest(0);
}

void TestConversionDialogs::countdownAcceptsByItselfAfterItsTicks()
{
    AutoShutDownDlg dialog;
    // The countdown must stay above other windows.
    QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    dialog.setSeconds(20);
    auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("progressCounter"));
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblShutDownCount"));
    QVERIFY(bar && label);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(bar->maximum(), 20);
    QCOMPARE(label->text(), QStringLiteral("System will be shut down in 20 second(s)."));
    QList<int> values;
    QStringList labels;
    // Reads the seventh word of the label, the remaining count: for "System will be shut down in
    // 20 second(s)." that word is "20". The label must already show the new count when the bar
    // signals its value.
    connect(bar, &QProgressBar::valueChanged, this, [&](int value) {
        values << value;
        labels << label->text().section(QLatin1Char(' '), 6, 6);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QList<int> expectedValues;
    QStringList expectedLabels;
    // Each tick raises the bar by one and lowers the count by one: tick 1 gives value 1 and "19",
    // tick 20 gives value 20 and "0".
    for (int tick = 1; tick <= 20; ++tick) {
        expectedValues << tick;
        expectedLabels << QString::number(20 - tick);
    }
    QCOMPARE(values, expectedValues);
    QCOMPARE(labels, expectedLabels);
    // No tick counts on after the end.
    QTest::qWait(30);
    QCOMPARE(dialog.remainingSeconds(), 0);
}

void TestConversionDialogs::countdownAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("result");
    QTest::newRow("Shut Down Now") << "ok" << int(QDialog::Accepted);
    QTest::newRow("Cancel") << "cancel" << int(QDialog::Rejected);
    QTest::newRow("Escape") << "escape" << int(QDialog::Rejected);
}

void TestConversionDialogs::countdownAnswers()
{
    QFETCH(QString, answer);
    QFETCH(int, result);
    // A long count: the answer comes before it runs out.
    AutoShutDownDlg::setTickMsForTest(1000);
    AutoShutDownDlg dialog;
    dialog.setSeconds(20);
    // Runs once the dialog is shown modally by exec() and presses the button or key of the row.
    kxcWhenModal<AutoShutDownDlg>([answer](AutoShutDownDlg* shown) {
        if (answer == QLatin1String("escape"))
            QTest::keyClick(shown, Qt::Key_Escape);
        else
            shown->findChild<QPushButton*>(answer == QLatin1String("ok") ? "btnOK" : "btnCancel")
                ->click();
    });
    QCOMPARE(dialog.exec(), result);
    QVERIFY(dialog.remainingSeconds() > 0);
}

void TestConversionDialogs::countdownRangeFollowsTheSeconds()
{
    AutoShutDownDlg dialog;
    dialog.setSeconds(10);
    auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("progressCounter"));
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 10);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblShutDownCount"))->text(),
             QStringLiteral("System will be shut down in 10 second(s)."));
}

void TestConversionDialogs::overwriteAnswers_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("result");
    // An invalid QVariant means the row leaves the setting unwritten; the buttons are kept as ints
    // to fit the data column.
    const QVariant absent;
    const int yes = QDialogButtonBox::Yes, no = QDialogButtonBox::No,
              cancel = QDialogButtonBox::Cancel;
    // Ticking "apply to following" turns Yes into YesToAll and No into NoToAll; Cancel stays
    // Cancel either way.
    QTest::newRow("Yes") << absent << false << yes << int(QMessageBox::Yes);
    QTest::newRow("Yes ticked") << absent << true << yes << int(QMessageBox::YesToAll);
    QTest::newRow("No") << absent << false << no << int(QMessageBox::No);
    QTest::newRow("No ticked") << absent << true << no << int(QMessageBox::NoToAll);
    QTest::newRow("Cancel") << absent << false << cancel << int(QMessageBox::Cancel);
    QTest::newRow("Cancel ticked") << absent << true << cancel << int(QMessageBox::Cancel);
    QTest::newRow("Yes, box hidden") << QVariant(false) << false << yes << int(QMessageBox::Yes);
    QTest::newRow("No, box hidden") << QVariant(false) << false << no << int(QMessageBox::No);
    QTest::newRow("No, box shown") << QVariant(true) << true << no << int(QMessageBox::NoToAll);
}

void TestConversionDialogs::overwriteAnswers()
{
    QFETCH(QVariant, setting);
    QFETCH(bool, tick);
    QFETCH(int, button);
    QFETCH(int, result);
    // Without a setting in the row, the key stays as kxTestClearStores left it.
    if (setting.isValid())
        kxSettings::instance()->setValue(QStringLiteral("Edit/OverwriteDlgShowApplyToFollowing"),
                                         setting);
    TcConvertFileOverwriteDlg dialog;
    auto* apply = dialog.findChild<QCheckBox*>(QStringLiteral("chkApplyToFollowing"));
    QVERIFY(apply);
    // The box is shown unless the setting is present and false.
    QCOMPARE(apply->isVisibleTo(&dialog), !setting.isValid() || setting.toBool());
    QVERIFY(!apply->isChecked());
    // The question must be answered: no close button.
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    auto* close = dialog.findChild<QWidget*>(QStringLiteral("btnClose"));
    QVERIFY(close);
    QVERIFY(!close->isVisibleTo(&dialog));
    kxcWhenModal<TcConvertFileOverwriteDlg>([tick, button](TcConvertFileOverwriteDlg* shown) {
        if (tick)
            shown->findChild<QCheckBox*>(QStringLiteral("chkApplyToFollowing"))->setChecked(true);
        // The int from the data column is cast back to a standard button; the result is compared
        // with QMessageBox codes.
        standardButton(shown, QDialogButtonBox::StandardButton(button))->click();
    });
    QCOMPARE(dialog.exec(), result);
}

void TestConversionDialogs::overwriteEnterAndEscape()
{
    {
        TcConvertFileOverwriteDlg dialog;
        kxcWhenModal<TcConvertFileOverwriteDlg>(
            [](TcConvertFileOverwriteDlg* shown) { QTest::keyClick(shown, Qt::Key_Return); });
        // Return triggers the default answer, which is Yes.
        QCOMPARE(dialog.exec(), int(QMessageBox::Yes));
    }
    {
        TcConvertFileOverwriteDlg dialog;
        kxcWhenModal<TcConvertFileOverwriteDlg>(
            [](TcConvertFileOverwriteDlg* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
        // Escape ends the dialog with 0, not with the code the Cancel button returns.
        QCOMPARE(dialog.exec(), 0);
    }
}

void TestConversionDialogs::overwriteShowsThePathAsText()
{
    TcConvertFileOverwriteDlg dialog;
    // The path holds HTML tags; the label must show them as typed, not as bold text.
    const QString text =
        QStringLiteral("File \"/out/<b>bold</b>.mp4\" exists, Would you like to replace it?");
    dialog.setMessage(text);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("labelMessage"));
    QCOMPARE(label->text(), text);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Confirm File Replace"));
}

void TestConversionDialogs::cannotConvertTable_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("numberWidth");
    // The row-number column widens with the digit count of the rows, and the width is scaled: 150
    // rows give int(45 * 1.5) = 67 pixels.
    QTest::newRow("5 rows") << 5 << 20;
    QTest::newRow("12 rows") << 12 << 30;
    QTest::newRow("150 rows") << 150 << 45;
    QTest::newRow("1200 rows") << 1200 << 60;
}

void TestConversionDialogs::cannotConvertTable()
{
    QFETCH(int, rows);
    QFETCH(int, numberWidth);
    // The 1.5 scale applies to the row-number column only; the file-name column still measures
    // 300.
    kxSrcMgr::setDpiScaleForTest(1.5);
    QStringList names, reasons;
    for (int i = 0; i < rows; ++i) {
        names << QStringLiteral("clip%1.mp4").arg(i);
        reasons << QStringLiteral("reason %1").arg(i);
    }
    TcFileCannotConvertDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Conversion"));
    dialog.setFiles(names, reasons);
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("tableErrorFiles"));
    QCOMPARE(table->rowCount(), rows);
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("File Name"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Reason"));
    QCOMPARE(table->columnWidth(0), 300);
    QVERIFY(table->horizontalHeader()->stretchLastSection());
    QCOMPARE(table->verticalHeader()->minimumWidth(), int(numberWidth * 1.5));
    const int last = rows - 1;
    QCOMPARE(table->item(last, 0)->text(), names.last());
    QCOMPARE(table->item(last, 1)->text(), reasons.last());
    QVERIFY(table->item(last, 0)->toolTip().contains(names.last()));
    QVERIFY(table->item(last, 1)->toolTip().contains(reasons.last()));
}

void TestConversionDialogs::cannotConvertExportBytes_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("reasons");
    QTest::addColumn<QByteArray>("bytes");
    // Each row is exported as name, tab, reason and CRLF, with the non-ASCII name written as
    // UTF-8.
    QTest::newRow("three refused rows")
        << QStringList{"a.mp4", "Überfahrt.mkv", "c d.avi"}
        << QStringList{"Output path is too long.", "No video stream.", "Exists"}
        << QByteArray("a.mp4\tOutput path is too long.\r\n"
                      "\xc3\x9c"
                      "berfahrt.mkv\tNo video stream.\r\n"
                      "c d.avi\tExists\r\n");
    // An empty list exports an empty file.
    QTest::newRow("empty list") << QStringList() << QStringList() << QByteArray();
}

void TestConversionDialogs::cannotConvertExportBytes()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, reasons);
    QFETCH(QByteArray, bytes);
    TcFileCannotConvertDlg dialog;
    dialog.setFiles(names, reasons);
    // What the user types into the table is not exported.
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("tableErrorFiles"));
    // Guarded because the empty row has no first item; the edited cell checks that the export uses
    // the names given to setFiles, not the table text.
    if (table->rowCount() > 0)
        table->item(0, 0)->setText(QStringLiteral("typed"));
    const QString path = m_dir.filePath(QStringLiteral("CannotConvert.txt"));
    // A longer old file must be replaced whole, so no tail of it can survive the shorter export.
    kxTestWriteFile(path, QByteArray("an older, longer export that must go\r\n"));
    QVERIFY(dialog.exportTo(path));
    QCOMPARE(readAll(path), bytes);
    // Exporting into a folder that does not exist reports failure.
    QVERIFY(!dialog.exportTo(m_dir.filePath(QStringLiteral("missing/folder/list.txt"))));
}

void TestConversionDialogs::cannotConvertExportButton()
{
    TcFileCannotConvertDlg dialog;
    dialog.setMessage(QStringLiteral("Failed to set profile for the following file(s):"));
    dialog.setFiles({"x.mp4"}, {"why"});
    const QString chosen = m_dir.filePath(QStringLiteral("chosen.txt"));
    // Removed first so the content checked at the end can only come from this run.
    QFile::remove(chosen);
    // Export through the button and the save dialog; the list stays open; a cancelled save
    // writes nothing; OK closes it.
    kxcWhenModal<TcFileCannotConvertDlg>([chosen](TcFileCannotConvertDlg* shown) {
        kxcWhenModal<QFileDialog>([chosen](QFileDialog* save) {
            QCOMPARE(save->windowTitle(), QStringLiteral("Save"));
            QCOMPARE(save->selectedFiles().value(0).section(QLatin1Char('/'), -1),
                     QStringLiteral("CannotConvert.txt"));
            save->selectFile(chosen);
            static_cast<QDialog*>(save)->accept();
        });
        shown->findChild<QPushButton*>(QStringLiteral("btnExport"))->click();
        // Exporting must not close the list dialog.
        QVERIFY(shown->isVisible());
        kxcWhenModal<QFileDialog>([](QFileDialog* save) { save->reject(); });
        shown->findChild<QPushButton*>(QStringLiteral("btnExport"))->click();
        shown->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // Only the accepted save wrote the file; the cancelled one left it as it was.
    QCOMPARE(readAll(chosen), QByteArray("x.mp4\twhy\r\n"));
    // The message given to setMessage appears in the label named "label".
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label"))->text(),
             QStringLiteral("Failed to set profile for the following file(s):"));
}

KX_TEST_MAIN(TestConversionDialogs)
#include "tst_conversiondialogs.moc"
