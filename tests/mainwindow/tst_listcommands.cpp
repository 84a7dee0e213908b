/*
 * Drives the main window's list commands end to end as Qt tests: merging, renaming, adding an
 * output, moving rows, the properties dialog, per-row subtitle choice, disc removal while a dialog
 * is open, and the destination browse. Most tests build a fresh MainWindow and fill it either
 * through the page's drop handler with clips made by ffmpeg, or with rows described straight in
 * memory. Dialogs are answered by handlers registered with kxTestOnNextModal before the command
 * that opens them. The disc tests install a DVD loader and make the fixture drive lose its disc
 * inside such a handler, to check that the rows stay until the dialog has closed. init and cleanup
 * reset the shared stores, the mount sources and the disc loaders, so no test sees another's
 * state.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxmounttable.h"
#include "app/kxsrcmgr.h"
#include "conversion/tcconvertfileoverwritedlg.h"
#include "loading/tcmissingfilesdlg.h"
#include "mainwindow/ccombobox.h"
#include "mainwindow/itemwidgetrowframe.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowbase.h"
#include "mainwindow/tcvideoform.h"
#include "mainwindow/tcvideoitempropertydlg.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcdvditem.h"
#include "model/tcdvdtitleitem.h"
#include "model/tcmediaitem.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"
#include "profiles/tcprofileallgroup.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "records/tceditsettings.h"
#include "tests/loading/kxmediafixtures.h"
#include "tests/mainwindow/mainwindowfixtures.h"
#include "tests/model/modelfixtures.h"
#include "widgets/kxmessagebox.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

#include <memory>

namespace {
// Space-separated switch names handed to kxUseMainProduct in init before every test.
const char kSwitches[] = "enableVideoInput enableDVDInput enableBDInput";

// A missing label yields "<no name>" rather than a null dereference, so a QCOMPARE fails and shows
// which label was not found.
QString labelText(QWidget* dialog, const char* name)
{
    auto* label = dialog->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

// Answers the next file dialog with the path (selected as a file or a folder), or cancels it.
void answerFileDialog(const QString& chosen)
{
    // Callers register this before the command that opens the dialog; an empty path means cancel,
    // so the dialog is rejected and nothing is chosen.
    kxTestOnNextModal<QFileDialog>([chosen](QFileDialog* dialog) {
        if (chosen.isEmpty()) {
            dialog->reject();
            return;
        }
        // A folder-mode dialog is pointed at the folder with setDirectory, because selectFile
        // names a file; any other mode selects the path as a file.
        if (dialog->fileMode() == QFileDialog::Directory)
            dialog->setDirectory(chosen);
        else
            dialog->selectFile(chosen);
        static_cast<QDialog*>(dialog)->accept();
    });
}

// Loads the files into the window's list through the page's drop road and waits for the rows.
bool loadFiles(MainWindow& window, const QStringList& files)
{
    // An empty list, or an empty path left by a clip that could not be made, fails at once instead
    // of waiting out the timeouts.
    if (files.isEmpty() || files.contains(QString()))
        return false;
    TcVideoForm* page = window.listPage();
    // The spy exists before the drop, so a fileadd emitted during onTcVideoViewFileDropped is
    // still counted.
    QSignalSpy added(page, &TcVideoForm::fileadd);
    page->onTcVideoViewFileDropped(files);
    // Two waits in order: up to 120 s for the first fileadd, then up to 30 s until the model has
    // stopped loading and no modal dialog is open; either timeout returns false.
    return QTest::qWaitFor([&] { return added.count() > 0; }, 120000) &&
           QTest::qWaitFor(
               [&] {
                   return !page->model()->isLoadingFiles() && !QApplication::activeModalWidget();
               },
               30000);
}

TcVideoModelItem* topRow(MainWindow& window, int row)
{
    // Reaches top-level rows only; the children of a merged or disc row are read through child()
    // on that row.
    return window.listModel()->rootItem()->child(row);
}

QString outputName(TcVideoModelItem* row)
{
    // Rows that are not media items, or have no output, give an empty name, so comparisons fail
    // instead of crashing.
    auto* media = dynamic_cast<TcMediaItem*>(row);
    return media && media->firstOutput() ? media->firstOutput()->fileName() : QString();
}

void selectRows(TcVideoView* view, const QList<TcVideoModelItem*>& rows)
{
    // Starting from selectRow with an invalid index is what leaves nothing selected when the list
    // is empty; each row is then added as a whole row.
    view->selectRow(QModelIndex());
    for (TcVideoModelItem* row : rows)
        view->selectionModel()->select(view->videoModel()->indexFromItem(row),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The drive of the fixtures, its disc holding a DVD.
struct OpticalDrive : KxOpticalDrive
{
    // The disc folder gets a VIDEO_TS folder holding VIDEO_TS.IFO, the layout of a DVD video disc.
    explicit OpticalDrive(const QString& name) : KxOpticalDrive(name)
    {
        QDir().mkpath(disc + QStringLiteral("/VIDEO_TS"));
        kxTestWriteFile(disc + QStringLiteral("/VIDEO_TS/VIDEO_TS.IFO"), "DVDVIDEO-VMG");
    }
};

// A DVD reader that lists two titles of the disc.
void installDvdLoader()
{
    // The loader ignores its file list, parent widget and remaining arguments; it builds one DVD
    // row named "DISC" with two titles whose sources are "udvd:<folder>/1" and "udvd:<folder>/2",
    // the last kxMediaInfo argument being 100 and then 99.
    TcVideoModel::DiscLoaders loaders;
    loaders.dvd = [](TcVideoModel* model, const QString& folder, const QStringList&,
                     const QModelIndex& profile, QWidget*, int, QString*) {
        auto* dvd = new TcDVDItem(model);
        dvd->setName(QStringLiteral("DISC"));
        for (int t = 0; t < 2; ++t) {
            auto* title = new TcDVDTitleItem(model);
            const TcMediaInfo info = kxMediaInfo(1, 1, 0, 100 - t);
            title->setSource(QStringLiteral("DISC"),
                             QStringLiteral("udvd:%1/%2").arg(folder).arg(t + 1), profile, &info,
                             QImage(), false);
            dvd->appendChild(title);
        }
        model->rootItem()->insertChildAt(dvd, -1);
        return true;
    };
    // The loaders are set for the whole model class, which is why cleanup sets them back to an
    // empty set.
    TcVideoModel::setDiscLoaders(loaders);
}

// A row with the given description, without a file behind it.
TcVideoItem* addRow(TcVideoModel* model, const QString& path, const TcMediaInfo& info,
                    const QModelIndex& profile = QModelIndex())
{
    // No file is read: the media info and profile are taken as given, and the profile defaults to
    // an invalid index.
    auto* row = new TcVideoItem(model);
    row->setSource(path, profile, &info, QImage(), false);
    model->rootItem()->insertChildAt(row, -1);
    return row;
}
} // namespace

// m_media is the clip folder, m_clips the three mp4 paths and m_twoAudio the two-sound clip; all
// are made once in initTestCase and only read by the tests.
class TestListCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void mergeJoinsTheSelectedRows();
    void mergeRefusesASingleRow();
    void renameChecksTheName_data();
    void renameChecksTheName();
    void addOutputGivesTheRowASecondOutput();
    void movesKeepExpandedRows_data();
    void movesKeepExpandedRows();
    void propertiesShowEveryAudioStream();
    void propertyFrameRatesAndRates_data();
    void propertyFrameRatesAndRates();
    void subtitleChoiceActsOnTheSendingRow();
    void discRemovalWaitsForTheMergeMessage();
    void discRemovalWaitsForThePropertyDialog();
    void discRemovalWaitsForTheOverwriteQuestion();
    void discRemovalDuringItsLoadWaits();
    void browseRefusesALineBreak();

private:
    QString m_media;
    QStringList m_clips;
    QString m_twoAudio;
};

void TestListCommands::initTestCase()
{
    // Without ffmpeg no clip can be made, so every test of the class is stopped here.
    QVERIFY2(KxMediaFixtures::haveFfmpeg(), "the ffmpeg program makes the clips of these tests");
    m_media = KxTestEnvironment::root() + QStringLiteral("/clips");
    // Three 64x48 clips named clip1.mp4 to clip3.mp4; the merge, rename and move tests expect
    // exactly these names.
    for (int i = 1; i <= 3; ++i)
        m_clips << KxMediaFixtures::mp4(m_media, QStringLiteral("clip%1.mp4").arg(i),
                                        QStringLiteral("64x48"), 1);
    // One picture and two sounds in two languages, at two sample rates.
    m_twoAudio = KxMediaFixtures::make(
        m_media, QStringLiteral("two-audio.mkv"),
        KxMediaFixtures::testVideo(QStringLiteral("64x48"), 1) +
            KxMediaFixtures::testTone(1, 44100, 440) + KxMediaFixtures::testTone(1, 22050, 880) +
            QStringList{"-map", "0:v", "-map", "1:a", "-map", "2:a", "-c:v", "mpeg4", "-c:a", "mp2",
                        "-metadata:s:a:0", "language=eng", "-metadata:s:a:1", "language=ger"});
    // An empty path marks a clip that could not be made.
    QVERIFY(!m_clips.contains(QString()));
    QVERIFY(!m_twoAudio.isEmpty());
}

void TestListCommands::init()
{
    // Each test begins from a reset framework and cleared stores before the application folder and
    // product switches are set again.
    kxTestResetFramework();
    kxTestClearStores();
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    kxUseMainProduct(QLatin1String(kSwitches));
}

void TestListCommands::cleanup()
{
    // Undoes the static overrides made by the disc tests; the last check fails the test if a
    // dialog is still open after the default wait.
    kxMountTable::setSourcesForTest({});
    TcVideoModel::setDiscLoaders({});
    QTRY_VERIFY(!QApplication::activeModalWidget());
}

void TestListCommands::mergeJoinsTheSelectedRows()
{
    MainWindow window;
    QVERIFY(loadFiles(window, m_clips));
    TcVideoForm* page = window.listPage();
    // One top-level row per dropped clip.
    QCOMPARE(page->topLevelRowCount(), 3);
    selectRows(page->view(), {topRow(window, 0), topRow(window, 1), topRow(window, 2)});
    page->onActMerge();

    // The joined rows stay; one merged row is added at the end, shown open and selected.
    QCOMPARE(page->topLevelRowCount(), 4);
    // The merged row is appended after the three clips it joins, at index 3.
    TcVideoModelItem* merged = topRow(window, 3);
    QCOMPARE(merged->type(), int(TcVideoModelItem::MergedItemType));
    QStringList members;
    for (int i = 0; i < merged->childCount(); ++i) {
        // Only children with edit settings count as members, so other child rows of the merged row
        // do not enter the name list.
        if (merged->child(i)->editSettings())
            members << merged->child(i)->name();
    }
    QCOMPARE(members, (QStringList{"clip1.mp4", "clip2.mp4", "clip3.mp4"}));
    const QModelIndex index = page->model()->indexFromItem(merged);
    QVERIFY(page->view()->isExpanded(index));
    QCOMPARE(page->view()->singleSelectedRow(), index);
    QCOMPARE(page->currentItem(), merged);
}

void TestListCommands::mergeRefusesASingleRow()
{
    MainWindow window;
    QVERIFY(loadFiles(window, m_clips.mid(0, 2)));
    TcVideoForm* page = window.listPage();
    selectRows(page->view(), {topRow(window, 0)});
    // The handler captures a shared list by value, so what it records inside the dialog is still
    // readable after the handler has gone.
    auto seen = std::make_shared<QStringList>();
    kxTestOnNextModal<kxMessageBox>([seen](kxMessageBox* box) {
        *seen << box->windowTitle() << box->findChild<QLabel*>(QStringLiteral("labelinfo"))->text();
        box->buttonBox()->buttons().first()->click();
    });
    page->onActMerge();
    // The message is closed with its first button, and the row count stays at 2.
    QCOMPARE(*seen, (QStringList{"Merge", "Please select two or more files and click \"Merge\"."}));
    QCOMPARE(page->topLevelRowCount(), 2);
}

void TestListCommands::renameChecksTheName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // The output keeps its .mp4 extension whatever is typed; an empty entry keeps the old name, so
    // "" gives "clip2.mp4".
    QTest::newRow("a new name") << "holiday"
                                << "holiday.mp4";
    QTest::newRow("blanks around it") << "  beach  "
                                      << "beach.mp4";
    // Names are one file on case-blind drives: another row's name in other letters is taken.
    QTest::newRow("another row's name") << "CLIP1"
                                        << "CLIP1(1).mp4";
    QTest::newRow("nothing typed") << ""
                                   << "clip2.mp4";
}

void TestListCommands::renameChecksTheName()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    MainWindow window;
    QVERIFY(loadFiles(window, m_clips.mid(0, 2)));
    TcVideoForm* page = window.listPage();
    // The second row is renamed and the first checked afterwards, which proves the rename stays on
    // the selected row.
    TcVideoModelItem* second = topRow(window, 1);
    QCOMPARE(outputName(second), QStringLiteral("clip2.mp4"));
    page->view()->scrollToAndSelect(page->model()->indexFromItem(second));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The menu entry opens the row's name for editing.
    kxPart<QAction>(window, "actionRename")->trigger();
    QWidget* rowWidget = page->view()->rowWidget(page->model()->indexFromItem(second));
    QVERIFY(rowWidget);
    auto* edit = rowWidget->findChild<QLineEdit*>(QStringLiteral("listNameEdit"));
    QVERIFY(edit);
    // QTRY_VERIFY because the editor only becomes visible after the action has run.
    QTRY_VERIFY(edit->isVisible());
    // The editor opens on the name without its extension.
    QCOMPARE(edit->text(), QStringLiteral("clip2"));
    edit->setText(typed);
    // Return commits the edit; the output name is read straight after it.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(outputName(second), expected);
    QCOMPARE(outputName(topRow(window, 0)), QStringLiteral("clip1.mp4"));
}

void TestListCommands::addOutputGivesTheRowASecondOutput()
{
    MainWindow window;
    QVERIFY(loadFiles(window, m_clips.mid(0, 2)));
    TcVideoForm* page = window.listPage();
    TcVideoModelItem* first = topRow(window, 0);
    QCOMPARE(first->outputCount(false), 1);

    // Nothing selected, or two rows: no row gets an output.
    selectRows(page->view(), {});
    page->onActAddOutput();
    selectRows(page->view(), {first, topRow(window, 1)});
    page->onActAddOutput();
    QCOMPARE(first->outputCount(false), 1);

    selectRows(page->view(), {first});
    page->onActAddOutput();
    QCOMPARE(first->outputCount(false), 2);
    QCOMPARE(topRow(window, 1)->outputCount(false), 1);
}

void TestListCommands::movesKeepExpandedRows_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("order");
    // The list: clips a, b, c and the merged row M of a and b, shown open.
    QTest::newRow("Move Top of M") << "top"
                                   << "M"
                                   << "M a b c";
    QTest::newRow("Move Up of M") << "up"
                                  << "M"
                                  << "a b M c";
    QTest::newRow("Move Down of a") << "down"
                                    << "a"
                                    << "b a c M";
    QTest::newRow("Move Bottom of a") << "bottom"
                                      << "a"
                                      << "b c M a";
    QTest::newRow("row button Up of M") << "button up"
                                        << "M"
                                        << "a b M c";
    QTest::newRow("row button Down of c") << "button down"
                                          << "c"
                                          << "a b M c";
    QTest::newRow("Move Up of the first row") << "up"
                                              << "a"
                                              << "a b c M";
    QTest::newRow("Move Bottom of the last row") << "bottom"
                                                 << "M"
                                                 << "a b c M";
}

void TestListCommands::movesKeepExpandedRows()
{
    QFETCH(QString, how);
    QFETCH(QString, moved);
    QFETCH(QString, order);
    MainWindow window;
    QVERIFY(loadFiles(window, m_clips));
    TcVideoForm* page = window.listPage();
    TcVideoView* view = page->view();
    QHash<TcVideoModelItem*, QString> labels{
        {topRow(window, 0), "a"}, {topRow(window, 1), "b"}, {topRow(window, 2), "c"}};
    // Merging a and b appends M at index 3, and the merge shows it open; the labels map turns the
    // final order into a string.
    selectRows(view, {topRow(window, 0), topRow(window, 1)});
    page->onActMerge();
    TcVideoModelItem* merged = topRow(window, 3);
    labels.insert(merged, QStringLiteral("M"));
    QVERIFY(view->isExpanded(page->model()->indexFromItem(merged)));

    // QHash::key searches the values, so every label must be unique.
    TcVideoModelItem* item = labels.key(moved);
    // Selecting the row also makes it current, which the move commands act on.
    view->scrollToAndSelect(page->model()->indexFromItem(item));
    QCOMPARE(page->currentItem(), item);
    if (how == QLatin1String("top")) {
        kxPart<QAction>(window, "actionMoveTop")->trigger();
    } else if (how == QLatin1String("up")) {
        kxPart<QAction>(window, "actionMoveUp")->trigger();
    } else if (how == QLatin1String("down")) {
        kxPart<QAction>(window, "actionMoveDown")->trigger();
    } else if (how == QLatin1String("bottom")) {
        kxPart<QAction>(window, "actionMoveBottom")->trigger();
    } else {
        // The row's own buttons ask the view, which signals the page a moment later.
        const bool up = how == QLatin1String("button up");
        // The spy is made before the request so the later signal is counted; the order is only
        // read after exactly one emission, allowing up to 10 s.
        QSignalSpy trigger(view, up ? &TcVideoView::triggerCurItemMoveUp
                                    : &TcVideoView::triggerCurItemMoveDown);
        if (up)
            view->requestMoveUp(page->model()->indexFromItem(item));
        else
            view->requestMoveDown(page->model()->indexFromItem(item));
        QTRY_COMPARE_WITH_TIMEOUT(trigger.count(), 1, 10000);
    }

    QStringList now;
    for (int i = 0; i < page->topLevelRowCount(); ++i)
        now << labels.value(topRow(window, i), QStringLiteral("?"));
    QCOMPARE(now.join(QLatin1Char(' ')), order);
    // The moved row stays selected and current; the merged row stays open wherever it went.
    QCOMPARE(view->singleSelectedRow(), page->model()->indexFromItem(item));
    QCOMPARE(page->currentItem(), item);
    QVERIFY(view->isExpanded(page->model()->indexFromItem(merged)));
    // The page no longer reports a move in progress once the command has returned.
    QVERIFY(!page->isMovingRows());
}

void TestListCommands::propertiesShowEveryAudioStream()
{
    MainWindow window;
    QVERIFY(loadFiles(window, {m_twoAudio}));
    TcVideoForm* page = window.listPage();
    page->view()->scrollToAndSelect(page->model()->indexFromItem(topRow(window, 0)));
    // Calling the menu's about-to-show handler updates which actions are enabled before
    // actionProperties is checked.
    window.onMenuFileAboutToShow();
    QVERIFY(kxPart<QAction>(window, "actionProperties")->isEnabled());

    const QString exported = KxTestEnvironment::root() + QStringLiteral("/props/property.txt");
    // The export folder is made first so that the export can write into it.
    QVERIFY(QDir().mkpath(QFileInfo(exported).absolutePath()));
    auto seen = std::make_shared<QStringList>();
    kxTestOnNextModal<TcVideoItemPropertyDlg>([seen, exported](TcVideoItemPropertyDlg* dialog) {
        *seen << dialog->windowTitle();
        // Collection order: the title, seven named labels, then for each group box without an
        // object name its title and all its labels; the expected 17 entries are 1 + 7 + 1 title +
        // 8 labels of the second sound's box.
        for (const char* name : {"lblVideoCodec", "lblResolution", "lblAspectRatio", "lblFrameRate",
                                 "lblAudioCodec", "lblSampleRate", "lblChannels"})
            *seen << labelText(dialog, name);
        for (QGroupBox* box : dialog->findChildren<QGroupBox*>()) {
            if (box->objectName().isEmpty()) {
                *seen << box->title();
                for (QLabel* label : box->findChildren<QLabel*>())
                    *seen << label->text();
            }
        }
        // The export opens a file dialog of its own, so its answer must be registered before
        // btnExport is clicked.
        answerFileDialog(exported);
        dialog->findChild<QPushButton*>(QStringLiteral("btnExport"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    kxPart<QAction>(window, "actionProperties")->trigger();
    QCOMPARE(seen->mid(0, 8), (QStringList{"Properties", "mpeg4", "64*48", "4:3", "25 fps", "mp2",
                                           "44100 Hz", "mono"}));
    // The second sound gets a box of its own, captions copied from the first.
    QCOMPARE(seen->mid(8, 8), (QStringList{"Audio Stream#2", "Encoder:", "mp2", "Sample Rate:",
                                           "22050 Hz", "Channels:", "mono", "Audio Bitrate:"}));
    // Entry 16 is the second sound's bitrate value, whose number is not fixed by the clip, so only
    // its unit is checked.
    QVERIFY(seen->value(16).endsWith(QStringLiteral(" kbps")));
    QCOMPARE(seen->size(), 17);

    QFile file(exported);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Lines are compared by position: the video block starts at 0, the first sound's heading is at
    // 4, the second at 9, the input path at 14.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QCOMPARE(lines.mid(0, 3),
             (QStringList{"Video Encoder\tmpeg4", "Resolution\t64*48", "Frame Rate\t25 fps"}));
    QCOMPARE(lines.at(4), QStringLiteral("Audio Stream#1"));
    QCOMPARE(lines.mid(5, 3),
             (QStringList{"Audio Encoder\tmp2", "Sample Rate\t44100 Hz", "Channels\tmono"}));
    QCOMPARE(lines.at(9), QStringLiteral("Audio Stream#2"));
    QCOMPARE(lines.at(11), QStringLiteral("Sample Rate\t22050 Hz"));
    QCOMPARE(lines.at(14), QStringLiteral("In File\t") + m_twoAudio);
    QVERIFY(lines.contains(QStringLiteral("Effect Volume\t256")));
    // size() - 2 skips the empty piece that split() leaves after a final newline.
    QCOMPARE(lines.at(lines.size() - 2), QStringLiteral("Zoom\t1"));
}

void TestListCommands::propertyFrameRatesAndRates_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::addColumn<int>("bitRate");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("bits");
    // Worked examples: 30000/1001 is 29.97003, shown as "29.970 fps"; 24000/1000 and 250004/10000
    // round to whole numbers and lose their decimals; a denominator of 0 shows "N/A".
    QTest::newRow("25/1") << 25 << 1 << 1500000 << "25 fps"
                          << "1500 kbps";
    // Bitrates are divided by 1000 with the remainder dropped: 999 gives "0 kbps", 1999 gives "1
    // kbps", 1500000 gives "1500 kbps".
    QTest::newRow("24000/1000") << 24000 << 1000 << 999 << "24 fps"
                                << "0 kbps";
    QTest::newRow("30000/1001") << 30000 << 1001 << 1999 << "29.970 fps"
                                << "1 kbps";
    QTest::newRow("250004/10000") << 250004 << 10000 << 0 << "25 fps"
                                  << "0 kbps";
    QTest::newRow("no denominator") << 25 << 0 << 1000 << "N/A"
                                    << "1 kbps";
}

void TestListCommands::propertyFrameRatesAndRates()
{
    QFETCH(int, num);
    QFETCH(int, den);
    QFETCH(int, bitRate);
    QFETCH(QString, rate);
    QFETCH(QString, bits);
    TcVideoModel model;
    // The model gets a single FileName column; the null pointer ends the key list.
    static const char* const keys[] = {TcColumnKey::FileName, nullptr};
    model.setColumnKeys(keys);
    // The media info has no sound streams, which the audio checks below rely on.
    TcMediaInfo info = kxMediaInfo(1, 0, 0, 12.5);
    info.videoStreams[0].frameRateNum = num;
    info.videoStreams[0].frameRateDen = den;
    info.videoStreams[0].bitRate = bitRate;
    TcVideoItem* row = addRow(&model, QStringLiteral("/v/a.mp4"), info);
    TcVideoItemPropertyDlg dialog;
    QVERIFY(dialog.fillFromIndex(model.indexFromItem(row)));
    QCOMPARE(labelText(&dialog, "lblFrameRate"), rate);
    QCOMPARE(labelText(&dialog, "lblVideoBitrate"), bits);
    // Without sound the audio box keeps its placeholders and the export has no audio block.
    QCOMPARE(labelText(&dialog, "lblAudioCodec"), QStringLiteral("N/A"));
    QCOMPARE(dialog.audioStreamCount(), 0);
    QVERIFY(!dialog.exportText().contains(QStringLiteral("Audio Stream#")));
    // An "N/A" frame rate is exported as an empty value, so the expected line becomes "Frame
    // Rate\t\n".
    QVERIFY(dialog.exportText().contains(
        QStringLiteral("Frame Rate\t%1\n").arg(rate == QLatin1String("N/A") ? QString() : rate)));

    // A row without an edit record fills nothing.
    TcVideoItemPropertyDlg empty;
    // An invalid index makes fillFromIndex return false; the labels keep "N/A" and the export
    // lists the captions with empty values.
    QVERIFY(!empty.fillFromIndex(QModelIndex()));
    QCOMPARE(labelText(&empty, "lblResolution"), QStringLiteral("N/A"));
    QVERIFY(empty.exportText().startsWith(QStringLiteral("Video Encoder\t\nResolution\t\n")));
}

void TestListCommands::subtitleChoiceActsOnTheSendingRow()
{
    MainWindow window;
    TcVideoForm* page = window.listPage();
    TcVideoModel* model = page->model();
    // Picture subtitles need no font cache: the choice applies at once.
    TcMediaInfo info = kxMediaInfo(1, 1, 2, 30);
    // Both subtitle streams are picture subtitles, with stream indexes 2 and 3.
    for (int i = 0; i < info.subtitleCount; ++i) {
        info.subtitleStreams[i].kind = 0;
        info.subtitleStreams[i].index = 2 + i;
    }
    TcVideoItem* current =
        addRow(model, QStringLiteral("/v/a.mkv"), info, window.currentProfileIndex());
    TcVideoItem* other =
        addRow(model, QStringLiteral("/v/b.mkv"), info, window.currentProfileIndex());
    page->view()->scrollToAndSelect(model->indexFromItem(current));
    QCOMPARE(page->currentItem(), current);
    const QModelIndex otherIndex = model->indexFromItem(other);
    // The other row is not current, so its widget is made here before it is looked up.
    page->view()->ensureRowWidget(otherIndex);
    auto* rowWidget = qobject_cast<ItemWidgetRowFrame*>(page->view()->rowWidget(otherIndex));
    QVERIFY(rowWidget);
    // The row's boxes are made as the pointer comes to the row.
    rowWidget->realiseControls();

    auto* combo = rowWidget->findChild<CComboBox*>(QStringLiteral("listSubtitleCombox"));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 3); // two streams and "No Subtitle"
    // setCurrentIndex emits no activated signal, so the test emits the signal a user's pick sends;
    // entry 1 maps to subtitle selection 1 here.
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    QVERIFY(other->editSettings()->subtitleSelection(1)->selected);
    QVERIFY(!other->editSettings()->subtitleSelection(0)->selected);
    // The current row keeps no subtitle, which shows the choice went to the row whose box sent it.
    QVERIFY(!current->editSettings()->firstSelectedSubtitle());
    // enabled starts false so the check below proves subtitleCheckState set it.
    bool enabled = false;
    bool checked = true;
    other->subtitleCheckState(&enabled, &checked);
    QVERIFY(enabled);

    // The row's forced box is enabled now and speaks for that row only.
    QCheckBox* forced = nullptr;
    for (QCheckBox* box : rowWidget->findChildren<QCheckBox*>()) {
        if (box->text() == QLatin1String("Forced Subtitles"))
            forced = box;
    }
    QVERIFY(forced);
    // QTRY_VERIFY because the box is enabled some time after the subtitle choice, not at once.
    QTRY_VERIFY(forced->isEnabled());
    forced->setChecked(true);
    QCOMPARE(other->editSettings()->forcedSubtitle, 1);
    QCOMPARE(current->editSettings()->forcedSubtitle, 0);
    forced->setChecked(false);
    QCOMPARE(other->editSettings()->forcedSubtitle, 0);

    // Index -1 changes nothing at all.
    window.changeItemSubtitle(other, -1);
    QVERIFY(other->editSettings()->subtitleSelection(1)->selected);
}

void TestListCommands::discRemovalWaitsForTheMergeMessage()
{
    // Each disc test uses its own drive name, and its constructor lays out a DVD on the disc.
    const OpticalDrive drive(QStringLiteral("merge"));
    installDvdLoader();
    MainWindowBase frame;
    MainWindow* window = frame.mainWindow();
    TcVideoForm* page = window->listPage();
    QVERIFY(page->loadDvdDisc(drive.disc));
    QCOMPARE(page->topLevelRowCount(), 1);
    TcVideoModelItem* title = page->model()->findDvdItem()->child(0);
    page->view()->scrollToAndSelect(page->model()->indexFromItem(title));

    // The disc leaves while the message is open: its rows stay until the message has closed.
    auto during = std::make_shared<int>(-1);
    kxTestOnNextModal<kxMessageBox>([&, during](kxMessageBox* box) {
        drive.setDiscPresent(false);
        // The refresh is what reports the disc as gone while the message is still open.
        frame.mountTable()->refresh();
        *during = page->topLevelRowCount();
        box->buttonBox()->buttons().first()->click();
    });
    page->onActMerge();
    // The disc's row was still there inside the handler; its removal was queued instead, and is
    // carried out after the message closes.
    QCOMPARE(*during, 1);
    QVERIFY(window->queuedDiscRemovals().contains(drive.disc));
    QTRY_COMPARE(page->topLevelRowCount(), 0);
    QVERIFY(window->queuedDiscRemovals().isEmpty());
}

void TestListCommands::discRemovalWaitsForThePropertyDialog()
{
    const OpticalDrive drive(QStringLiteral("properties"));
    installDvdLoader();
    MainWindowBase frame;
    MainWindow* window = frame.mainWindow();
    TcVideoForm* page = window->listPage();
    QVERIFY(page->loadDvdDisc(drive.disc));
    TcVideoModelItem* title = page->model()->findDvdItem()->child(1);
    page->view()->scrollToAndSelect(page->model()->indexFromItem(title));

    const QString exported = KxTestEnvironment::root() + QStringLiteral("/disc-property.txt");
    auto during = std::make_shared<int>(-1);
    // The handler removes the disc and then exports, proving the dialog still uses the data it was
    // given.
    kxTestOnNextModal<TcVideoItemPropertyDlg>([&, during](TcVideoItemPropertyDlg* dialog) {
        drive.setDiscPresent(false);
        frame.mountTable()->refresh();
        *during = page->topLevelRowCount();
        // The dialog still works on what it was given.
        answerFileDialog(exported);
        dialog->findChild<QPushButton*>(QStringLiteral("btnExport"))->click();
        dialog->accept();
    });
    page->onActProperty();
    QCOMPARE(*during, 1);
    QTRY_COMPARE(page->topLevelRowCount(), 0);
    QFile file(exported);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The exported input is the title's "udvd:" source from the loader, written after the disc had
    // gone.
    QVERIFY(file.readAll().contains("In File\tudvd:"));
}

void TestListCommands::discRemovalWaitsForTheOverwriteQuestion()
{
    const OpticalDrive drive(QStringLiteral("launch"));
    installDvdLoader();
    MainWindowBase frame;
    MainWindow* window = frame.mainWindow();
    TcVideoForm* page = window->listPage();
    QVERIFY(page->loadDvdDisc(drive.disc));
    const QString out = KxTestEnvironment::root() + QStringLiteral("/launch-out");
    window->findChild<QLineEdit*>(QStringLiteral("editDestination"))->setText(out);
    TcVideoModelItem* title = page->model()->findDvdItem()->child(0);
    const QString existing = outputName(title);
    QVERIFY(!existing.isEmpty());
    // A file already at the title's output path in the destination makes Convert ask whether to
    // overwrite it.
    QVERIFY(kxTestWriteFile(out + QLatin1Char('/') + existing, "the user's"));

    QSignalSpy state(window, &MainWindow::stateConvertChanged);
    auto during = std::make_shared<int>(-1);
    kxTestOnNextModal<TcConvertFileOverwriteDlg>([&, during](TcConvertFileOverwriteDlg* dialog) {
        drive.setDiscPresent(false);
        frame.mountTable()->refresh();
        *during = page->topLevelRowCount();
        dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
            ->button(QDialogButtonBox::Cancel)
            ->click();
    });
    window->findChild<QPushButton*>(QStringLiteral("btnConvert"))->click();
    QCOMPARE(*during, 1);
    // Cancelling the question leaves the convert state unchanged, so no stateConvertChanged is
    // emitted.
    QCOMPARE(state.count(), 0);
    QTRY_COMPARE(page->topLevelRowCount(), 0);
    // After the queued removal no rows are left held by the model.
    QVERIFY(!page->model()->rowsHeld());
}

void TestListCommands::discRemovalDuringItsLoadWaits()
{
    const OpticalDrive drive(QStringLiteral("loading"));
    MainWindowBase frame;
    TcVideoForm* page = frame.mainWindow()->listPage();
    // The disc leaves while its loader reads it: the rows it makes stay until the load has
    // ended, then go with the disc.
    int rowsDuringLoad = -1;
    TcVideoModel::DiscLoaders loaders;
    // This loader removes the disc itself, after adding the DVD row but before returning, so the
    // removal falls inside the load.
    loaders.dvd = [&](TcVideoModel* model, const QString& folder, const QStringList&,
                      const QModelIndex& profile, QWidget*, int, QString*) {
        auto* dvd = new TcDVDItem(model);
        auto* title = new TcDVDTitleItem(model);
        const TcMediaInfo info = kxMediaInfo(1, 1, 0, 100);
        title->setSource(QStringLiteral("DISC"), QStringLiteral("udvd:%1/1").arg(folder), profile,
                         &info, QImage(), false);
        dvd->appendChild(title);
        model->rootItem()->insertChildAt(dvd, -1);
        drive.setDiscPresent(false);
        frame.mountTable()->refresh();
        // One top-level row exists while the load is still running; it goes only once loadDvdDisc
        // has returned.
        rowsDuringLoad = model->rowCount();
        return true;
    };
    TcVideoModel::setDiscLoaders(loaders);
    QVERIFY(page->loadDvdDisc(drive.disc));
    QCOMPARE(rowsDuringLoad, 1);
    QTRY_COMPARE(page->topLevelRowCount(), 0);
    QVERIFY(!page->model()->findDvdItem());
}

void TestListCommands::browseRefusesALineBreak()
{
    MainWindow window;
    const QString before = window.destinationFolder();
    // A folder whose name holds a newline is chosen through the file dialog; the window must
    // refuse it.
    const QString odd = KxTestEnvironment::root() + QStringLiteral("/two\nlines");
    QVERIFY(QDir().mkpath(odd));
    answerFileDialog(odd);
    auto text = std::make_shared<QString>();
    kxTestOnNextModal<kxMessageBox>([text](kxMessageBox* box) {
        *text = box->findChild<QLabel*>(QStringLiteral("labelinfo"))->text();
        box->buttonBox()->buttons().first()->click();
    });
    window.onBtnDestinationBrowseClicked();
    QVERIFY2(text->contains(QStringLiteral("line break")), qPrintable(*text));
    // The destination stays as it was before the browse.
    QCOMPARE(window.destinationFolder(), before);
}

KX_TEST_MAIN(TestListCommands)
#include "tst_listcommands.moc"
