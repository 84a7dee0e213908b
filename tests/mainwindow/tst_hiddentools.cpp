/*
 * Exercises the list page's shortcut-only tools: batch loading one clip for each codec combination
 * of all profiles or of H.264 profiles, checking a run for missing outputs, and exporting media
 * information of a folder tree to text files. Clips are made with ffmpeg in initTestCase. Each
 * test answers the tool's file dialogs with answerFileDialogs and other dialogs with
 * kxTestOnNextModal, then triggers the tool found by its shortcut through toolFor. ToolCatalogue
 * supplies a profile model with codec lists, so the batch tools have known combinations to expand.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "conversion/tcconvertfileoverwritedlg.h"
#include "loading/tcmissingfilesdlg.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tcvideoform.h"
#include "model/tcmediaitem.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"
#include "profiles/tcprofileallgroup.h"
#include "profiles/tcprofileitem.h"
#include "tests/loading/kxmediafixtures.h"
#include "tests/mainwindow/mainwindowfixtures.h"
#include "tests/model/modelfixtures.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>

#include <memory>

namespace {
// Answers the coming file dialogs in turn: each with its path, an empty one cancels. Records
// the captions.
void answerFileDialogs(const QStringList& answers, std::shared_ptr<QStringList> captions)
{
    // The chain ends when no answers are left.
    if (answers.isEmpty())
        return;
    // Each handler arms the next one before it answers, so the following dialog is covered as soon
    // as it opens; for {source, target} the first dialog gets source and the second target.
    kxTestOnNextModal<QFileDialog>([answers, captions](QFileDialog* dialog) {
        *captions << dialog->windowTitle();
        const QString chosen = answers.first();
        answerFileDialogs(answers.mid(1), captions);
        // An empty answer rejects the dialog, the way a user cancels it.
        if (chosen.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(chosen);
        // QFileDialog declares accept protected, so it is called through the QDialog base, where
        // it is public; being virtual, the file dialog's own accept still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
}

// Hidden tools carry no text, so the shortcut is the only way to find them; nullptr means no
// action has these keys.
QAction* toolFor(TcVideoForm* page, const char* keys)
{
    for (QAction* action : page->actions()) {
        if (action->shortcut() == QKeySequence(QLatin1String(keys)))
            return action;
    }
    return nullptr;
}

QString outputName(TcVideoModelItem* row)
{
    // A row that is not a TcMediaItem, or has no output, gives an empty name.
    auto* media = dynamic_cast<TcMediaItem*>(row);
    return media && media->firstOutput() ? media->firstOutput()->fileName() : QString();
}

QStringList readLines(const QString& path)
{
    QFile file(path);
    // An unreadable file yields one marker line naming the path, so the comparisons that follow
    // fail and show it.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot read %1>").arg(path)};
    // The export writes CRLF line ends; "a\r\nb\r\n" splits to ["a","b",""] and the trailing empty
    // part is dropped.
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A catalogue with "All Profiles" over two profiles with codec choices.
struct ToolCatalogue : KxProfileFixture
{
    // Profile ids; the batch test reads them back from the low 16 bits of each row's profile
    // index.
    enum
    {
        X264 = 21,
        Mpeg = 22
    };
    ToolCatalogue()
    {
        auto* all = new TcProfileAllGroup(100, QStringLiteral("All Profiles"), &model);
        all->setModel(&model);
        model.rootGroup()->addChildGroup(all, 0);
        model.addGroup(all);
        // The x264 profile names mpeg4 as its codec: the H.264 tool must not change that.
        TcProfileItem* x264 =
            add(X264, QStringLiteral("Tool X"), QStringLiteral(".mp4"), QStringLiteral("mp4"),
                QStringLiteral("mpeg4"), 320, 240, QStringLiteral("aac"), 2);
        // Codec lists are "name$label" pairs separated by commas: two video codecs with one audio
        // codec give profile 21 two combinations, and one video with two audio codecs gives
        // profile 22 two, four rows in all.
        x264->video_codecs = QStringLiteral("libx264$H.264,mpeg4$MPEG-4");
        x264->audio_codecs = QStringLiteral("aac$AAC");
        TcProfileItem* mpeg =
            add(Mpeg, QStringLiteral("Tool M"), QStringLiteral(".mp4"), QStringLiteral("mp4"),
                QStringLiteral("mpeg4"), 320, 240, QStringLiteral("aac"), 2);
        mpeg->video_codecs = QStringLiteral("mpeg4$MPEG-4");
        mpeg->audio_codecs = QStringLiteral("mp2$MP2,aac$AAC");
    }
};
} // namespace

class TestHiddenTools : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The test case fails at once without ffmpeg, since every clip here is made by it.
        QVERIFY2(KxMediaFixtures::haveFfmpeg(),
                 "the ffmpeg program makes the files of these tests");
        m_media = KxTestEnvironment::root() + QStringLiteral("/media");
        m_clip = KxMediaFixtures::mp4(m_media, QStringLiteral("clip.mp4"));
        // An empty path means the clip could not be made.
        QVERIFY(!m_clip.isEmpty());
    }

    void init()
    {
        kxTestResetFramework();
        kxTestClearStores();
        kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
        kxUseMainProduct(QStringLiteral("enableVideoInput"));
    }

    // QTRY_VERIFY waits for any modal dialog to close and fails the test if one stays open.
    void cleanup() { QTRY_VERIFY(!QApplication::activeModalWidget()); }

    void shortcutsAreInNoMenu()
    {
        MainWindow window;
        TcVideoForm* page = window.listPage();
        QStringList keys;
        for (QAction* action : page->hiddenToolActions()) {
            keys << action->shortcut().toString(QKeySequence::PortableText);
            // The actions hang on the page yet have no text, which keeps them out of every menu.
            QVERIFY(action->associatedObjects().contains(page));
            QVERIFY(action->text().isEmpty());
        }
        QCOMPARE(keys, (QStringList{"Ctrl+Alt+Shift+P", "Ctrl+Alt+Shift+M", "Ctrl+Alt+Shift+H",
                                    "Ctrl+Alt+Shift+I"}));
    }

    void batchLoadsMakeARowPerCodecCombination_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("rows");
        // Each expected entry is the profile id followed by the video-audio codec pair taken from
        // the row's output name.
        QTest::newRow("every profile")
            << "Ctrl+Alt+Shift+P"
            << QStringList{"21 libx264-aac", "21 mpeg4-aac", "22 mpeg4-mp2", "22 mpeg4-aac"};
        QTest::newRow("H.264 profiles")
            << "Ctrl+Alt+Shift+H" << QStringList{"21 libx264-aac", "21 mpeg4-aac"};
    }

    void batchLoadsMakeARowPerCodecCombination()
    {
        QFETCH(QString, keys);
        QFETCH(QStringList, rows);
        ToolCatalogue catalogue;
        MainWindow window;
        TcVideoForm* page = window.listPage();
        // The catalogue is given before the tool is triggered, so the tool expands its profiles.
        page->model()->setProfileModel(&catalogue.model);
        QSignalSpy added(page, &TcVideoForm::fileadd);
        auto captions = std::make_shared<QStringList>();
        answerFileDialogs({m_clip}, captions);
        QAction* tool = toolFor(page, keys.toLatin1().constData());
        QVERIFY(tool);
        tool->trigger();
        // Exactly one file dialog is expected, asking for the clip.
        QCOMPARE(*captions, QStringList{"Select Video File"});
        // The whole batch emits one fileadd; loading may take up to a minute.
        QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 60000);
        QTRY_VERIFY(!page->model()->isLoadingFiles() && !QApplication::activeModalWidget());

        QStringList made;
        for (int i = 0; i < page->topLevelRowCount(); ++i) {
            TcVideoModelItem* row = page->model()->rootItem()->child(i);
            const QString name = outputName(row);
            // The rows carry the profile and the codecs in their names.
            const QRegularExpressionMatch codecs =
                QRegularExpression(QStringLiteral("\\(([a-z0-9_]+-[a-z0-9_]+)\\)")).match(name);
            made << QStringLiteral("%1 %2")
                        .arg(row->profileIndex().internalId() & 0xFFFF)
                        .arg(codecs.captured(1));
        }
        QCOMPARE(made, rows);
        // The catalogue's profiles are as they were: only the rows' copies took codecs.
        QCOMPARE(catalogue.model.profileById(ToolCatalogue::X264)->video_codec_name,
                 QStringLiteral("mpeg4"));
        QCOMPARE(catalogue.model.profileById(ToolCatalogue::Mpeg)->audio_codec_name,
                 QStringLiteral("aac"));
        // Clears the rows the batch added.
        page->onActRemoveAll();
    }

    void missingOutputsAreListed()
    {
        MainWindow window;
        TcVideoForm* page = window.listPage();
        const QString second = KxMediaFixtures::mp4(m_media, QStringLiteral("second.mp4"));
        QSignalSpy added(page, &TcVideoForm::fileadd);
        // Dropping two files loads both but is expected to emit fileadd once.
        page->onTcVideoViewFileDropped({m_clip, second});
        QTRY_COMPARE_WITH_TIMEOUT(added.count(), 1, 60000);
        QTRY_VERIFY(!page->model()->isLoadingFiles() && !QApplication::activeModalWidget());
        QCOMPARE(page->topLevelRowCount(), 2);

        // One output is in the folder already; the run the check prepares asks about it.
        const QString folder = KxTestEnvironment::root() + QStringLiteral("/outputs");
        // A file named like the first clip's output is put in the folder, so the run asks whether
        // to overwrite it and the handler below answers Yes.
        QVERIFY(kxTestWriteFile(folder + QStringLiteral("/clip.mp4"), "done before"));
        auto captions = std::make_shared<QStringList>();
        answerFileDialogs({folder}, captions);
        kxTestOnNextModal<TcConvertFileOverwriteDlg>([](TcConvertFileOverwriteDlg* dialog) {
            dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Yes)
                ->click();
        });
        auto listed = std::make_shared<QStringList>();
        // Collects the info label, then every table cell row by row, with an empty string for a
        // missing cell.
        kxTestOnNextModal<tcMissingFilesdlg>([listed](tcMissingFilesdlg* dialog) {
            *listed << dialog->findChild<QLabel*>(QStringLiteral("lblInfo"))->text();
            auto* table = dialog->findChild<QTableWidget*>();
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    *listed << (table->item(r, c) ? table->item(r, c)->text() : QString());
            dialog->accept();
        });
        toolFor(page, "Ctrl+Alt+Shift+M")->trigger();
        QCOMPARE(*captions, QStringList{"Select Output Folder"});
        // The first entry is the lblInfo text.
        QCOMPARE(listed->value(0), QStringLiteral("Failed: 1"));
        QVERIFY2(listed->contains(QStringLiteral("second.mp4")), qPrintable(listed->join('|')));
        QVERIFY(listed->contains(QStringLiteral("No File.")));
        // Only second.mp4 is expected in the list: clip.mp4 must not appear in it.
        QVERIFY(!listed->contains(QStringLiteral("clip.mp4")));

        // A cancelled folder question ends the check: no run is prepared, nothing is listed.
        answerFileDialogs({QString()}, captions);
        toolFor(page, "Ctrl+Alt+Shift+M")->trigger();
        // The only new caption is the cancelled folder question's.
        QCOMPARE(captions->size(), 2);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void mediaInformationIsExported()
    {
        // S/a/two.mkv and S/a/tone.m4a have a folder under T; S/c/late.mp4 has none, and the
        // link S/link (to S/a) is not followed although T/link exists.
        const QString source = KxTestEnvironment::root() + QStringLiteral("/export-src");
        const QString target = KxTestEnvironment::root() + QStringLiteral("/export-dst");
        const QString two = KxMediaFixtures::make(
            source + QStringLiteral("/a"), QStringLiteral("two.mkv"),
            KxMediaFixtures::testVideo(QStringLiteral("64x48"), 1) +
                KxMediaFixtures::testTone(1, 44100, 440) +
                KxMediaFixtures::testTone(1, 22050, 880) +
                QStringList{"-map", "0:v", "-map", "1:a", "-map", "2:a", "-c:v", "mpeg4", "-c:a",
                            "mp2", "-metadata:s:a:0", "language=eng", "-metadata:s:a:1",
                            "language=ger"});
        const QString tone =
            KxMediaFixtures::make(source + QStringLiteral("/a"), QStringLiteral("tone.m4a"),
                                  KxMediaFixtures::testTone(1) + QStringList{"-c:a", "aac"});
        QVERIFY(!two.isEmpty() && !tone.isEmpty());
        QVERIFY(!KxMediaFixtures::mp4(source + QStringLiteral("/c"), QStringLiteral("late.mp4"))
                     .isEmpty());
        // S/link points at S/a; T/link is made below so that a followed link would have a place to
        // write to.
        QVERIFY(QFile::link(source + QStringLiteral("/a"), source + QStringLiteral("/link")));
        QVERIFY(QDir().mkpath(target + QStringLiteral("/a")));
        QVERIFY(QDir().mkpath(target + QStringLiteral("/link")));

        QStringList walked;
        MainWindow window;
        TcVideoForm* page = window.listPage();
        // Walking fills walked and returns true when media files were found.
        QVERIFY(page->collectMediaInfoFiles(&walked, source));
        // Files by name, folders after files, the linked folder left out.
        QCOMPARE(walked, (QStringList{source + "/a/tone.m4a", source + "/a/two.mkv",
                                      source + "/c/late.mp4"}));
        // A folder that does not exist gives false.
        QVERIFY(!page->collectMediaInfoFiles(&walked, source + QStringLiteral("/none")));

        auto captions = std::make_shared<QStringList>();
        // The first dialog gets the folder to read, the second the folder to write to.
        answerFileDialogs({source, target}, captions);
        auto done = std::make_shared<QString>();
        kxTestOnNextModal<QMessageBox>([done](QMessageBox* box) {
            *done = box->text();
            box->accept();
        });
        toolFor(page, "Ctrl+Alt+Shift+I")->trigger();
        QCOMPARE(*captions, (QStringList{"Select Video Folder", "Select Save Path"}));
        QCOMPARE(*done, QStringLiteral("OK!"));

        const QStringList lines = readLines(target + QStringLiteral("/a/two.mkv.txt"));
        // lines.value(7) is put in the expected list so the duration, checked separately below,
        // does not take part in this comparison.
        QCOMPARE(lines.mid(0, 8),
                 (QStringList{"General", "Count of video streams\t:\t1",
                              "Count of audio streams\t:\t2", "Count of text streams\t:\t0",
                              "Audio_Language_List\t:\teng\\ger", "Text_Language_List\t:\t",
                              QStringLiteral("File size\t:\t%1").arg(QFileInfo(two).size()),
                              lines.value(7)}));
        QVERIFY(lines.value(7).startsWith(QStringLiteral("Duration\t:\t")));
        QCOMPARE(lines.value(8), QStringLiteral("Video"));
        QCOMPARE(lines.mid(10, 2), (QStringList{"Width\t:\t64", "Height\t:\t48"}));
        QCOMPARE(lines.mid(14, 3), (QStringList{"frame_rate_num\t:\t25", "frame_rate_den\t:\t1",
                                                "video_codec\t:\tmpeg4"}));
        QCOMPARE(lines.value(17), QStringLiteral("Audio"));
        QCOMPARE(lines.value(18), QStringLiteral("Codec\t:\tmp2"));
        // The first audio section describes the 44100 Hz mp2 stream, the first audio input mapped.
        QCOMPARE(lines.value(21), QStringLiteral("Sampling rate\t:\t44100"));

        const QStringList sound = readLines(target + QStringLiteral("/a/tone.m4a.txt"));
        QCOMPARE(sound.value(1), QStringLiteral("Count of video streams\t:\t0"));
        // The audio-only file has no Video section, so its Audio section already starts at index
        // 8.
        QVERIFY(!sound.contains(QStringLiteral("Video")));
        QCOMPARE(sound.value(8), QStringLiteral("Audio"));
        // No folder is made, and the link was not walked.
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/c")));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/link/two.mkv.txt")));

        // Without a target nothing is written, and the closing box still comes.
        answerFileDialogs({source, QString()}, captions);
        done->clear();
        kxTestOnNextModal<QMessageBox>([done](QMessageBox* box) {
            *done = box->text();
            box->accept();
        });
        // The earlier output is removed, so its absence afterwards shows that this run wrote
        // nothing.
        QVERIFY(QFile::remove(target + QStringLiteral("/a/two.mkv.txt")));
        toolFor(page, "Ctrl+Alt+Shift+I")->trigger();
        QCOMPARE(*done, QStringLiteral("OK!"));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/a/two.mkv.txt")));
    }

private:
    // Folder of the generated clips; m_clip is the clip.mp4 shared by the tests.
    QString m_media;
    QString m_clip;
};

KX_TEST_MAIN(TestHiddenTools)
#include "tst_hiddentools.moc"
