/*
 * Checks TcAddFileProcessingDlg, the progress dialog shown while files are added, and two failure
 * lists, TcAddFileResultDlg and tcMissingFilesdlg, which share one set of checks through
 * checkFailureList. The progress cases cover the minimum step shown, the page switch between
 * scanning and results, end elision of long paths and cancel reporting. The list cases cover the
 * table form, tool tip escaping, the row number column width and export, both directly through
 * exportTo and through the button's file dialog.
 */
#include "tests/support/kxtestharness.h"

#include "loading/tcaddfileprocessingdlg.h"
#include "loading/tcaddfileresultdlg.h"
#include "loading/tcfailedfileslist.h"
#include "loading/tcmissingfilesdlg.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>

// The add-file progress dialog and the two failure lists with their export.
class TestTcAddFileDialogs : public QObject
{
    Q_OBJECT

private:
    // A file that cannot be opened yields a marker text, so any comparison against expected
    // content, even empty content, fails.
    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    // Runs the same checks on either failure list; only the expected title and object name differ.
    template <class Dialog> void checkFailureList(const QString& title, const QString& objectName)
    {
        Dialog dialog;
        QCOMPARE(dialog.windowTitle(), title);
        QCOMPARE(dialog.objectName(), objectName);
        // The template keyword is needed because the dialog's type depends on the template
        // parameter.
        auto* heading = dialog.template findChild<QLabel*>(QStringLiteral("lblInfo"));
        QCOMPARE(heading->text(), QStringLiteral("Failed to add the following file(s):"));
        dialog.setMessageText(QStringLiteral("Failed: 2"));
        QCOMPARE(heading->text(), QStringLiteral("Failed: 2"));

        const QStringList names = {QStringLiteral("/media/<b>bold</b>.mp4"),
                                   QStringLiteral("/media/b.avi")};
        const QStringList reasons = {QStringLiteral("Failed to load file."),
                                     QStringLiteral("DRM protected.")};
        // Names and reasons are paired by index, one row each.
        dialog.setFailedFiles(names, reasons);
        auto* table = dialog.template findChild<QTableWidget*>(QStringLiteral("tblFailedFiles"));
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->columnCount(), 2);
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("File Name"));
        QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Reason"));
        QCOMPARE(table->columnWidth(0), 200);
        QVERIFY(table->horizontalHeader()->stretchLastSection());
        // A path too long for its column loses its middle, so the file's own name stays in
        // sight.
        QCOMPARE(table->textElideMode(), Qt::ElideMiddle);
        // A wrapped name (a folder with blanks) would be cut after its first line instead.
        QVERIFY(!table->wordWrap());
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("DRM protected."));
        // A name that looks like markup shows as written in its tool tip too.
        QCOMPARE(table->item(0, 0)->toolTip(),
                 QStringLiteral("<html>/media/&lt;b&gt;bold&lt;/b&gt;.mp4</html>"));
        // Two rows need one digit, which gives the smallest row number width, 18.
        QCOMPARE(table->verticalHeader()->minimumWidth(), 18);

        // The export writes the lists given, whatever was typed into the table.
        table->item(1, 0)->setText(QStringLiteral("typed"));
        const QString path = KxTestEnvironment::root() + QStringLiteral("/") + objectName +
                             QStringLiteral("-loadError.txt");
        // Each row is written as name, tab, reason and CRLF, taken from the lists given and not
        // from the table cells.
        QVERIFY(dialog.exportTo(path));
        QCOMPARE(readAll(path), QByteArray("/media/<b>bold</b>.mp4\tFailed to load file.\r\n"
                                           "/media/b.avi\tDRM protected.\r\n"));
        // A second export replaces the first.
        dialog.setFailedFiles({QStringLiteral("ä.mp4")}, {QStringLiteral("No audio found.")});
        QVERIFY(dialog.exportTo(path));
        // Text is written as UTF-8, so ä becomes the two bytes C3 A4.
        QCOMPARE(readAll(path), QByteArray("\xC3\xA4.mp4\tNo audio found.\r\n"));
        dialog.setFailedFiles({}, {});
        QCOMPARE(table->rowCount(), 0);
        QVERIFY(dialog.exportTo(path));
        // An empty list still succeeds and leaves an empty file.
        QCOMPARE(readAll(path), QByteArray());
        // A folder that does not exist makes the export fail.
        QVERIFY(!dialog.exportTo(KxTestEnvironment::root() + QStringLiteral("/no/such/dir/x.txt")));

        // Language change: the title and heading come back.
        dialog.setWindowTitle(QStringLiteral("Other"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&dialog, &change);
        QCOMPARE(dialog.windowTitle(), title);
        QCOMPARE(heading->text(), QStringLiteral("Failed to add the following file(s):"));
        QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("File Name"));
    }

private slots:
    void progressMinimumStep_data()
    {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("shown");
        // Nonzero values below a floor are raised. With 100 files, 1 and 3 are lifted to 4 while 5
        // stays; with 1000 files, 2 is lifted to 40; 0 is never raised.
        QTest::newRow("33 files: no minimum") << 33 << 1 << 1;
        QTest::newRow("34 files: step 1") << 34 << 1 << 1;
        QTest::newRow("100 files: step 4") << 100 << 1 << 4;
        QTest::newRow("100 files, value 3") << 100 << 3 << 4;
        QTest::newRow("100 files, value 5") << 100 << 5 << 5;
        QTest::newRow("zero stays zero") << 100 << 0 << 0;
        QTest::newRow("1000 files") << 1000 << 2 << 40;
    }

    void progressMinimumStep()
    {
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(int, shown);
        TcAddFileProcessingDlg dialog;
        dialog.setProgressMaximum(maximum);
        dialog.setProgressValue(value);
        auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("loadProgress"));
        QCOMPARE(bar->maximum(), maximum);
        QCOMPARE(bar->value(), shown);
    }

    void progressDialogForm()
    {
        TcAddFileProcessingDlg dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("TcAddFileProcessingDlg"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add File(s)"));
        QCOMPARE(dialog.minimumSize(), QSize(418, 137));
        const Qt::WindowFlags flags = dialog.windowFlags();
        QVERIFY(!(flags & (Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint)));
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::FramelessWindowHint);
        auto* pages = dialog.findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
        // Page 1, the scanning page, shows on creation; setScanning(false) switches to page 0.
        QCOMPARE(pages->currentIndex(), 1);
        QVERIFY(dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"))->isHidden());
        dialog.setScanning(false);
        QCOMPARE(pages->currentIndex(), 0);
        dialog.setScanning(true);
        QCOMPARE(pages->currentIndex(), 1);
        dialog.setResultText(QStringLiteral("Succeeded"));
        // The result text is prefixed with "Result:" and no space.
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblProcessResult"))->text(),
                 QStringLiteral("Result:Succeeded"));
    }

    void longPathsAreElidedAtTheEnd()
    {
        TcAddFileProcessingDlg dialog;
        dialog.show();
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblProcessFilePath"));
        const QString path = QStringLiteral("/home/user/") + QString(300, QLatin1Char('x')) +
                             QStringLiteral("/<i>clip</i>.mp4");
        dialog.setProcessingFilePath(path);
        // The prefix and the start of the path stay, and the text ends in an ellipsis, U+2026.
        QVERIFY(label->text().startsWith(QStringLiteral("Processing:/home/user/xxx")));
        QVERIFY(label->text().endsWith(QChar(0x2026)));
        // Plain text format keeps the markup in the path literal.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        dialog.setProcessingFilePath(QStringLiteral("/a.mp4"));
        QCOMPARE(label->text(), QStringLiteral("Processing:/a.mp4"));
    }

    void cancellingLeavesTheDialogOpen()
    {
        TcAddFileProcessingDlg dialog;
        QSignalSpy cancels(&dialog, &TcAddFileProcessingDlg::userCancelProcess);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!dialog.isUserCanceled());
        auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        cancel->click();
        cancel->click();
        // Every click emits, and isUserCanceled turns true; Escape and a close request emit as
        // well, and none of them closes the dialog.
        QCOMPARE(cancels.count(), 2);
        QVERIFY(dialog.isUserCanceled());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(cancels.count(), 3);
        QVERIFY(!dialog.close());
        QCOMPARE(cancels.count(), 4);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
        dialog.accept();
        QVERIFY(!dialog.isVisible());
    }

    void languageChangeRestoresTheTitle()
    {
        TcAddFileProcessingDlg dialog;
        dialog.setWindowTitle(QStringLiteral("Add File"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&dialog, &change);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Add File(s)"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblInfo"))->text(),
                 QStringLiteral("Scanning. Please wait a moment."));
    }

    void failureLists()
    {
        checkFailureList<TcAddFileResultDlg>(QStringLiteral("Add File"),
                                             QStringLiteral("TcAddFileResultDlg"));
        checkFailureList<tcMissingFilesdlg>(QStringLiteral("MissingFiles"),
                                            QStringLiteral("tcMissingFilesdlg"));
    }

    void rowNumberColumnWidth_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("width");
        QTest::newRow("none") << 0 << 18;
        QTest::newRow("9") << 9 << 18;
        QTest::newRow("10") << 10 << 28;
        QTest::newRow("99") << 99 << 28;
        // The width grows by 10 for each added digit of the row count: 18 for up to 9 rows, 28 for
        // 10 to 99, and 38 from 100.
        QTest::newRow("100") << 100 << 38;
    }

    void rowNumberColumnWidth()
    {
        QFETCH(int, rows);
        QFETCH(int, width);
        // Checked both through the static helper and on a table filled with that many rows.
        QCOMPARE(TcFailedFilesList::rowNumberWidth(rows), width);
        TcAddFileResultDlg dialog;
        QStringList names;
        for (int i = 0; i < rows; ++i)
            names << QString::number(i);
        dialog.setFailedFiles(names, names);
        QCOMPARE(dialog.findChild<QTableWidget*>()->verticalHeader()->minimumWidth(), width);
    }

    void exportButtonAsksForTheFile()
    {
        TcAddFileResultDlg dialog;
        dialog.setFailedFiles({QStringLiteral("a.mp4")}, {QStringLiteral("Failed to load file.")});
        dialog.show();
        const QString path = KxTestEnvironment::root() + QStringLiteral("/chosen.txt");
        QString proposed;
        // The click opens a modal file dialog and blocks in its event loop. This zero timer runs
        // inside that loop, waits for the dialog, records the proposed name and accepts the chosen
        // path.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            proposed = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
            files->selectFile(path);
            static_cast<QDialog*>(files)->accept();
        });
        dialog.findChild<QPushButton*>(QStringLiteral("btnExport"))->click();
        // The proposed name is loadError.txt, and the export leaves the list open.
        QCOMPARE(proposed, QStringLiteral("loadError.txt"));
        QCOMPARE(readAll(path), QByteArray("a.mp4\tFailed to load file.\r\n"));
        QVERIFY(dialog.isVisible());
    }
};

KX_TEST_MAIN(TestTcAddFileDialogs)
#include "tst_tcaddfiledialogs.moc"
