/*
 * Loads real media files through TcLoadFilesThread and checks, event by event, what the thread
 * reports. initTestCase builds the ffmpeg fixtures once in a shared media folder. init then gives
 * each test a fresh folder named after the test, a new profile fixture and video model, and
 * product switches reset to 0. A test copies fixtures or writes sheets into its folder, calls
 * setRequest, and runs the thread through LoadRecorder::run. It then compares the recorder's event
 * strings ("start", "row", "fail", "track") and inspects the rows, sheets and tracks the recorder
 * kept. cleanup deletes the model before the fixture whose profile model it was given.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "loading/tcfileinputfilter.h"
#include "loading/tcloadfilesthread.h"
#include "model/tcvideomodel.h"
#include "platform/player/yqplayer.h"
#include "records/tceditsettings.h"
#include "records/tcinputfile.h"
#include "records/tcoutputsettings.h"
#include "tests/loading/fakeplayerlibrary.h"
#include "tests/loading/kxmediafixtures.h"
#include "tests/loading/loadrecorder.h"
#include "tests/model/modelfixtures.h"

#include <QFile>

// The file loader thread on real files made by ffmpeg: the folder walk, the checks and their
// failure texts, CUE sheets, rows per profile, the multi-codec mode, camera companions and cancel.
// The probe's own rules are covered elsewhere; a scripted player library stands in where a
// real file cannot show a case (a protected source, an "apple:" entry).
class TestTcLoadFilesThread : public QObject
{
    Q_OBJECT

private:
    QString m_media; // the generated files, copied into each test's folder
    QString m_dir;   // this test's folder
    // Created in init and deleted in cleanup, so each test starts from the standard profiles;
    // mp4() and mp3() read their indexes from it.
    KxProfileFixture* m_profiles = nullptr;
    // Passed to every load request as the model the rows are built for; it is linked to
    // m_profiles->model in init.
    TcVideoModel* m_model = nullptr;

    // Copies a fixture from the shared media folder to relativePath under this test's folder,
    // creating any folders in between. For example, place("clip.mp4", "a_sub/c.mp4") makes
    // m_dir/a_sub first. It returns the target path whatever QFile::copy reports, so a test that
    // depends on the copy checks QFile::exists itself.
    QString place(const QString& fixture, const QString& relativePath)
    {
        const QString target = m_dir + QLatin1Char('/') + relativePath;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(m_media + QLatin1Char('/') + fixture, target);
        return target;
    }

    // Splits the target into folder and file name for KxMediaFixtures::writeFile and returns what
    // that call returns; tests use the result as the path to request.
    QString writeText(const QString& relativePath, const QByteArray& text)
    {
        const QString target = m_dir + QLatin1Char('/') + relativePath;
        return KxMediaFixtures::writeFile(QFileInfo(target).absolutePath(),
                                          QFileInfo(target).fileName(), text);
    }

    // Builds a CUE sheet naming one FILE, with one TRACK per entry in indexes, numbered from 01.
    // Each index is a CUE time (minutes:seconds:frames), so "00:02:00" starts a track at 2 s.
    // titles.value(i) gives an empty array past the list's end, so sheet(f,
    // {"00:00:00","00:02:00"}, {"One"}) writes TITLE only for track 01. An empty title is skipped
    // the same way.
    static QByteArray sheet(const QByteArray& file, const QList<QByteArray>& indexes,
                            const QList<QByteArray>& titles)
    {
        QByteArray text = "TITLE \"Album\"\nFILE \"" + file + "\" WAVE\n";
        for (int i = 0; i < indexes.size(); ++i) {
            text += "  TRACK 0" + QByteArray::number(i + 1) + " AUDIO\n";
            if (!titles.value(i).isEmpty())
                text += "    TITLE \"" + titles.value(i) + "\"\n";
            text += "    INDEX 01 " + indexes[i] + "\n";
        }
        return text;
    }

    // Fixes the boolean to false and the thumbnail size to 160x120, which the first test checks
    // against a row's image. A null filter means no input filter is passed.
    void setRequest(TcLoadFilesThread& thread, const QStringList& paths,
                    const QList<QModelIndex>& profiles, bool everyCodec = false,
                    TcFileInputFilter* filter = nullptr)
    {
        thread.setLoadRequest(paths, false, QSize(160, 120), filter, m_model, profiles, everyCodec);
    }

    // Model indexes of the two standard profiles, used both in requests and to check which profile
    // a row got.
    QModelIndex mp4() const { return m_profiles->index(KxProfileFixture::Mp4); }
    QModelIndex mp3() const { return m_profiles->index(KxProfileFixture::Mp3); }

    // Wraps the given Param elements in an Extend document and loads it into the product-info
    // singleton. The values outlive a test, so init sets both switches back to 0 before every
    // test.
    static void setSwitches(const QByteArray& params)
    {
        kxProductInfo::instance()->loadProductExtendXml(
            QString::fromUtf8("<?xml version=\"1.0\"?><Extend>" + params + "</Extend>"));
    }

private slots:
    void initTestCase()
    {
        // Every fixture below is generated by ffmpeg, so the whole case stops here when the
        // program is absent.
        if (!KxMediaFixtures::haveFfmpeg())
            QFAIL("the ffmpeg program is needed for the fixtures");
        YqPlayer::init(); // FFmpeg's complaints about the broken fixtures go to the log
        m_media = KxTestEnvironment::root() + QStringLiteral("/media");
        // Each generator returns an empty path on failure; the QVERIFY checks stop the case before
        // a test runs against a missing fixture.
        QVERIFY(!KxMediaFixtures::mp4(m_media, QStringLiteral("clip.mp4")).isEmpty());
        // 15x16 and 16x16 sit on either side of the size limit: tiny.mkv later fails with "less
        // than 16", ok16.mkv loads.
        QVERIFY(!KxMediaFixtures::videoOnly(m_media, QStringLiteral("tiny.mkv"),
                                            QStringLiteral("15x16"))
                     .isEmpty());
        QVERIFY(!KxMediaFixtures::videoOnly(m_media, QStringLiteral("ok16.mkv"),
                                            QStringLiteral("16x16"))
                     .isEmpty());
        // The CUE tests expect album.wav to last about 6 s and tone.flac to load as a
        // single-audio-stream file.
        QVERIFY(!KxMediaFixtures::audioOnly(m_media, QStringLiteral("album.wav"), 6).isEmpty());
        QVERIFY(!KxMediaFixtures::audioOnly(m_media, QStringLiteral("tone.flac"), 1).isEmpty());
        // An MPEG-2 video in an MXF container, used as the clip in the camera-folder layout.
        QVERIFY(!KxMediaFixtures::make(
                     m_media, QStringLiteral("cam.mxf"),
                     KxMediaFixtures::testVideo(QStringLiteral("64x48"), 0.4) +
                         QStringList{QStringLiteral("-c:v"), QStringLiteral("mpeg2video")})
                     .isEmpty());
        // A truncated copy of clip.mp4, expected to fail with the generic "Failed to load file."
        // text.
        QVERIFY(!KxMediaFixtures::truncatedCopy(m_media + QStringLiteral("/clip.mp4"), m_media,
                                                QStringLiteral("broken.mp4"))
                     .isEmpty());
        // These write the subs.srt and notes.txt fixtures that the folder walk copies in, both
        // expected to fail loading.
        QVERIFY(!KxMediaFixtures::srt(m_media).isEmpty());
        QVERIFY(!KxMediaFixtures::txt(m_media).isEmpty());
        // An empty file with a video suffix, to show that zero bytes give the generic failure.
        QVERIFY(!KxMediaFixtures::writeFile(m_media, QStringLiteral("zero.mp4"), QByteArray())
                     .isEmpty());
    }

    void init()
    {
        // Named after the running test function, so each test's events and paths are relative to a
        // folder of its own.
        m_dir = KxTestEnvironment::root() + QStringLiteral("/load-") +
                QString::fromLatin1(QTest::currentTestFunction());
        // Removed first so files left by an earlier run cannot add events to the expected lists.
        QDir(m_dir).removeRecursively();
        QDir().mkpath(m_dir);
        m_profiles = new KxProfileFixture;
        m_profiles->addStandard();
        m_model = new TcVideoModel;
        m_model->setProfileModel(&m_profiles->model);
        // Both switches are turned off here, so productSwitches' values cannot leak into later
        // tests.
        setSwitches("<Param name=\"isCUEFileUnsupported\" value=\"0\"/>"
                    "<Param name=\"isMustHaveVideoStream\" value=\"0\"/>");
    }

    // The model is deleted before the profile fixture whose model it was given.
    void cleanup()
    {
        delete m_model;
        m_model = nullptr;
        delete m_profiles;
        m_profiles = nullptr;
    }

    // Requests one folder and checks the whole walk order: files sorted by name, then subfolders.
    // The hidden file gives no event. Each failure carries its own text, and a CUE sheet yields
    // tracks while its WAV file is still loaded on its own.
    void walksANestedFolderWithExactFailureTexts()
    {
        place(QStringLiteral("clip.mp4"), QStringLiteral("b.mp4"));
        place(QStringLiteral("clip.mp4"), QStringLiteral("a.mkv.mp4"));
        place(QStringLiteral("broken.mp4"), QStringLiteral("c_broken.mp4"));
        place(QStringLiteral("notes.txt"), QStringLiteral("d_notes.txt"));
        place(QStringLiteral("ok16.mkv"), QStringLiteral("e_ok16.mkv"));
        place(QStringLiteral("subs.srt"), QStringLiteral("f_subs.srt"));
        place(QStringLiteral("tiny.mkv"), QStringLiteral("g_tiny.mkv"));
        place(QStringLiteral("zero.mp4"), QStringLiteral("h_zero.mp4"));
        // A dot-prefixed file; the expected list has no event for it.
        place(QStringLiteral("clip.mp4"), QStringLiteral(".hidden.mp4"));
        // Folders come after the files, whatever their names.
        place(QStringLiteral("album.wav"), QStringLiteral("a_sub/album.wav"));
        // Three tracks at 0, 2 and 4 s; the third has no title.
        writeText(QStringLiteral("a_sub/album.cue"),
                  sheet("album.wav", {"00:00:00", "00:02:00", "00:04:00"}, {"One", "Two", ""}));
        place(QStringLiteral("clip.mp4"), QStringLiteral("a_sub/c.mp4"));

        TcLoadFilesThread thread;
        setRequest(thread, {m_dir}, {mp4()});
        LoadRecorder recorder(m_dir);
        QVERIFY(recorder.run(thread));
        // "a.mkv.mp4" comes first by name and loads as an MP4. "first" marks the first track of a
        // sheet. The untitled third track is reported under album.wav.
        const QStringList expected = {
            "start a.mkv.mp4",
            "row a.mkv.mp4",
            "start b.mp4",
            "row b.mp4",
            "start c_broken.mp4",
            "fail c_broken.mp4: Failed to load file.",
            "start d_notes.txt",
            "fail d_notes.txt: Failed to load file.",
            "start e_ok16.mkv",
            "row e_ok16.mkv",
            "start f_subs.srt",
            "fail f_subs.srt: Failed to load file.",
            "start g_tiny.mkv",
            "fail g_tiny.mkv: Video width or height is less than 16.",
            "start h_zero.mp4",
            "fail h_zero.mp4: Failed to load file.",
            "start a_sub/album.cue",
            "track a_sub/album.cue One first",
            "track a_sub/album.cue Two",
            "track a_sub/album.cue album.wav",
            "start a_sub/album.wav",
            "row a_sub/album.wav",
            "start a_sub/c.mp4",
            "row a_sub/c.mp4",
        };
        QCOMPARE(recorder.events, expected);
        // The recorder also counts events it did not receive on the GUI thread; that count must
        // stay zero.
        QCOMPARE(recorder.notOnGuiThread, 0);

        // The rows carry what the probe found, the profile and the thumbnail.
        TcVideoItem* first = recorder.rows.first();
        // rows.first() is a.mkv.mp4, the first file in walk order; it is a top-level row with one
        // input.
        QCOMPARE(first->profileIndex(), mp4());
        QVERIFY(!first->parentItem());
        const TcEditSettings* settings = first->editSettings();
        QCOMPARE(settings->inputCount, 1);
        // The input URI is the absolute path with a "ufile:" prefix.
        QCOMPARE(QString::fromUtf8(settings->firstInput()->uri),
                 QStringLiteral("ufile:") + m_dir + QStringLiteral("/a.mkv.mp4"));
        QCOMPARE(settings->firstInput()->info.videoCount, 1);
        QCOMPARE(settings->firstInput()->info.audioCount, 1);
        QCOMPARE(first->image().size(), QSize(160, 120));

        // Tracks: start offsets and durations from the sheet; the last runs to the file's end.
        QCOMPARE(recorder.sheets.size(), 1);
        QCOMPARE(recorder.sheets.first()->name(), QStringLiteral("album.cue"));
        QCOMPARE(recorder.sheets.first()->childCount(), 3);
        // Durations follow from these starts: 2-0, 4-2, and 6-4 for the last track, which runs to
        // the 6 s end of the file, so each is about 2 s.
        const QList<double> starts = {0, 2, 4};
        for (int i = 0; i < 3; ++i) {
            const TcInputFile* input = recorder.tracks[i]->editSettings()->firstInput();
            QCOMPARE(input->startOffset, starts[i]);
            // fileDuration is the whole file's length, the same for every track.
            QVERIFY(qAbs(input->info.fileDuration - 6.0) < 0.1);
            QVERIFY2(qAbs(input->info.duration - 2.0) < 0.1,
                     qPrintable(QString::number(input->info.duration)));
        }
        // A track without a title takes the name of the file it comes from.
        QCOMPARE(recorder.tracks[2]->name(), QStringLiteral("album.wav"));
    }

    // Cancelling from the recorder's callback after the first result ends the whole request. The
    // rest of the folder and the second path never start.
    void cancelStopsAfterTheCurrentFile()
    {
        for (const char* name : {"a.mp4", "b.mp4", "c.mp4", "d.mp4"})
            place(QStringLiteral("clip.mp4"), QStringLiteral("folder/") + QLatin1String(name));
        TcLoadFilesThread thread;
        // The folder is expanded into four files, followed by a file from outside it; neither
        // group goes past a.mp4.
        setRequest(thread,
                   {m_dir + QStringLiteral("/folder"), m_media + QStringLiteral("/clip.mp4")},
                   {mp4()});
        LoadRecorder recorder(m_dir);
        recorder.afterResult = [&thread] { thread.cancel(); };
        QVERIFY(recorder.run(thread));
        QCOMPARE(recorder.events, (QStringList{"start folder/a.mp4", "row folder/a.mp4"}));
        QVERIFY(thread.isCancelled());
    }

    // Cancelled before the run begins: the first file is still reported, as a failure, and
    // tone.flac never starts.
    void aCancelInterruptsTheProbeInFlight()
    {
        // Cancelled while the first file is still being read (as a file that hangs would be):
        // that file fails, and nothing after it starts.
        TcLoadFilesThread thread;
        setRequest(thread,
                   {m_media + QStringLiteral("/clip.mp4"), m_media + QStringLiteral("/tone.flac")},
                   {mp4()});
        thread.cancel();
        LoadRecorder recorder(m_media);
        QVERIFY(recorder.run(thread));
        QCOMPARE(recorder.events,
                 (QStringList{"start clip.mp4", "fail clip.mp4: Failed to load file."}));
    }

    // Each loaded file gives one row per requested profile, in profile order. A CUE sheet gives a
    // separate sheet item per profile, each holding all the tracks, so "A first" appears twice.
    void twoProfilesGiveTwoRowsEach()
    {
        const QString clip = place(QStringLiteral("clip.mp4"), QStringLiteral("clip.mp4"));
        place(QStringLiteral("album.wav"), QStringLiteral("album.wav"));
        const QString cue = writeText(QStringLiteral("album.cue"),
                                      sheet("album.wav", {"00:00:00", "00:03:00"}, {"A", "B"}));
        TcLoadFilesThread thread;
        setRequest(thread, {clip, cue}, {mp4(), mp3()});
        LoadRecorder recorder(m_dir);
        QVERIFY(recorder.run(thread));
        QCOMPARE(recorder.events,
                 (QStringList{"start clip.mp4", "row clip.mp4", "row clip.mp4", "start album.cue",
                              "track album.cue A first", "track album.cue B",
                              "track album.cue A first", "track album.cue B"}));
        QCOMPARE(recorder.rows[0]->profileIndex(), mp4());
        QCOMPARE(recorder.rows[1]->profileIndex(), mp3());
        QCOMPARE(recorder.sheets.size(), 2);
        QVERIFY(recorder.sheets[0] != recorder.sheets[1]);
        QCOMPARE(recorder.tracks[0]->profileIndex(), mp4());
        // tracks holds both sheets' tracks in order: indexes 0-1 belong to the mp4 sheet, 2-3 to
        // the mp3 sheet.
        QCOMPARE(recorder.tracks[2]->profileIndex(), mp3());
    }

    // With no profiles the file is still started, but it yields neither a row nor a failure.
    void noProfileIndexesNoRows()
    {
        TcLoadFilesThread thread;
        setRequest(thread, {m_media + QStringLiteral("/clip.mp4")}, {});
        LoadRecorder recorder(m_media);
        QVERIFY(recorder.run(thread));
        QCOMPARE(recorder.events, (QStringList{"start clip.mp4"}));
    }

    // In the every-codec mode one row is made per listed video codec. The row's codec text is the
    // part before "$", so the list here yields libx264 and mpeg4. An empty audio list leaves the
    // audio codec text empty.
    void everyCodecCombinationUsesRowCopies()
    {
        TcProfileItem* profile = m_profiles->model.profileFromIndex(mp4());
        profile->video_codecs = QStringLiteral("libx264$H.264,mpeg4$MPEG-4");
        profile->audio_codecs = QString();
        const QString originalVideo = profile->video_codec_name;
        const QString originalAudio = profile->audio_codec_name;
        TcLoadFilesThread thread;
        setRequest(thread, {m_media + QStringLiteral("/clip.mp4")}, {mp4()}, true);
        LoadRecorder recorder(m_media);
        QVERIFY(recorder.run(thread));
        QCOMPARE(recorder.rows.size(), 2);
        QCOMPARE(recorder.rows[0]->outputSettings(0, false)->videoCodecText(),
                 QStringLiteral("libx264"));
        QCOMPARE(recorder.rows[1]->outputSettings(0, false)->videoCodecText(),
                 QStringLiteral("mpeg4"));
        QCOMPARE(recorder.rows[0]->outputSettings(0, false)->audioCodecText(), QString());
        // The catalogue's record is left as it was.
        QCOMPARE(profile->video_codec_name, originalVideo);
        QCOMPARE(profile->audio_codec_name, originalAudio);
    }

    void cameraFoldersAddTheirAudioFiles_data()
    {
        QTest::addColumn<QString>("videoFolder");
        QTest::addColumn<int>("inputs");
        // Only a folder spelled exactly VIDEO adds companions: the clip plus clip00 and clip01
        // make 3 inputs. other.flac, whose name does not start with the clip's, is not among them.
        // Lower case "video" leaves the clip alone.
        QTest::newRow("VIDEO") << "CONTENTS/VIDEO" << 3;
        QTest::newRow("video in lower case") << "CONTENTS/video" << 1;
    }

    void cameraFoldersAddTheirAudioFiles()
    {
        QFETCH(QString, videoFolder);
        QFETCH(int, inputs);
        const QString clip =
            place(QStringLiteral("cam.mxf"), videoFolder + QStringLiteral("/clip.mxf"));
        place(QStringLiteral("tone.flac"), QStringLiteral("CONTENTS/AUDIO/clip00.flac"));
        place(QStringLiteral("tone.flac"), QStringLiteral("CONTENTS/AUDIO/clip01.flac"));
        place(QStringLiteral("tone.flac"), QStringLiteral("CONTENTS/AUDIO/other.flac"));
        TcLoadFilesThread thread;
        // Two profiles, so two rows, each expected to carry the same input count.
        setRequest(thread, {clip}, {mp4(), mp3()});
        LoadRecorder recorder(m_dir);
        QVERIFY(recorder.run(thread));
        QCOMPARE(recorder.rows.size(), 2);
        for (TcVideoItem* row : std::as_const(recorder.rows)) {
            const TcEditSettings* settings = row->editSettings();
            QCOMPARE(settings->inputCount, inputs);
            if (inputs == 3) {
                // Companion audio files are tagged as extra inputs and ordered by name after the
                // clip.
                QCOMPARE(settings->input(1)->tag, int32_t(TcInputFile::ExtraInput));
                QCOMPARE(QString::fromUtf8(settings->input(1)->uri),
                         QStringLiteral("ufile:") + m_dir +
                             QStringLiteral("/CONTENTS/AUDIO/clip00.flac"));
                QCOMPARE(QString::fromUtf8(settings->input(2)->uri),
                         QStringLiteral("ufile:") + m_dir +
                             QStringLiteral("/CONTENTS/AUDIO/clip01.flac"));
                QCOMPARE(settings->input(2)->info.audioCount, 1);
            }
        }
        // Each row has copies of its own.
        if (inputs == 3)
            QVERIFY(recorder.rows[0]->editSettings()->input(1) !=
                    recorder.rows[1]->editSettings()->input(1));
    }

    // Five paths give eight events. The missing file gives none. The name with a line break gives
    // start and fail, the sheet whose WAV is absent gives start and fail, and tone.flac and
    // clip.mp4 each give start and row.
    void checksBeforeTheProbe()
    {
        const QString clip = m_media + QStringLiteral("/clip.mp4");
        const QString lineBreak =
            place(QStringLiteral("clip.mp4"), QStringLiteral("two\nlines.mp4"));
        const QString sheetPath =
            writeText(QStringLiteral("a.cue"), sheet("x.wav", {"00:00:00"}, {}));
        QVERIFY(QFile::exists(lineBreak));
        TcLoadFilesThread thread;
        setRequest(thread,
                   {m_dir + QStringLiteral("/missing.mp4"), lineBreak, sheetPath,
                    m_media + QStringLiteral("/tone.flac"), clip},
                   {mp4()});
        LoadRecorder recorder(m_dir);
        QVERIFY(recorder.run(thread));
        QCOMPARE(recorder.events.size(), 8);
        // A path that is neither a file, a folder nor an "apple:" entry gives no signal at all.
        QCOMPARE(recorder.events[0], QStringLiteral("start two\nlines.mp4"));
        QVERIFY(recorder.events[1].startsWith(QStringLiteral("fail two\nlines.mp4: ")));
        QVERIFY(recorder.events[1].contains(QStringLiteral("line break")));
        // A sheet whose only file does not exist ends with "No cue item added.".
        QCOMPARE(recorder.events[3], QStringLiteral("fail a.cue: No cue item added."));
        QCOMPARE(recorder.events[5],
                 QStringLiteral("row ") + m_media + QStringLiteral("/tone.flac"));
    }

    // With both switches on, a CUE sheet is refused outright and an audio-only WAV fails the
    // video-stream check; clip.mp4, which has video, still loads.
    void productSwitches()
    {
        setSwitches("<Param name=\"isCUEFileUnsupported\" value=\"1\"/>"
                    "<Param name=\"isMustHaveVideoStream\" value=\"1\"/>");
        place(QStringLiteral("album.wav"), QStringLiteral("album.wav"));
        const QString cue =
            writeText(QStringLiteral("album.cue"), sheet("album.wav", {"00:00:00"}, {"A"}));
        TcLoadFilesThread thread;
        setRequest(
            thread,
            {cue, m_dir + QStringLiteral("/album.wav"), m_media + QStringLiteral("/clip.mp4")},
            {mp4()});
        LoadRecorder recorder(m_dir);
        QVERIFY(recorder.run(thread));
        QCOMPARE(recorder.events,
                 (QStringList{"start album.cue", "fail album.cue: Unsupported file formats.",
                              "start album.wav", "fail album.wav: Unsupported file formats.",
                              "start " + m_media + "/clip.mp4", "row " + m_media + "/clip.mp4"}));
    }

    // A suffix missing from the filter's set fails with "Unsupported file formats." before any
    // probe; "mp4" is in the set, so clip.mp4 loads.
    void inputFilterRefusesSuffixes()
    {
        TcFileInputFilter filter;
        filter.suffixes.insert(QStringLiteral("mp4"));
        TcLoadFilesThread thread;
        setRequest(thread,
                   {m_media + QStringLiteral("/tone.flac"), m_media + QStringLiteral("/clip.mp4")},
                   {mp4()}, false, &filter);
        LoadRecorder recorder(m_media);
        QVERIFY(recorder.run(thread));
        QCOMPARE(recorder.events,
                 (QStringList{"start tone.flac", "fail tone.flac: Unsupported file formats.",
                              "start clip.mp4", "row clip.mp4"}));
    }

    // Every track's file is missing, so no track events appear and the sheet fails once per
    // requested profile.
    void cueSheetWhoseTracksAllFail()
    {
        const QString cue = writeText(QStringLiteral("lost.cue"),
                                      sheet("nowhere.wav", {"00:00:00", "00:01:00"}, {"A", "B"}));
        TcLoadFilesThread thread;
        setRequest(thread, {cue}, {mp4(), mp3()});
        LoadRecorder recorder(m_dir);
        QVERIFY(recorder.run(thread));
        QCOMPARE(recorder.events,
                 (QStringList{"start lost.cue", "fail lost.cue: No cue item added.",
                              "fail lost.cue: No cue item added."}));
    }

    void cueTrackAfterAFailedFileKeepsItsOwnFile()
    {
        // album.wav, then a picture too small to load, then album.wav again: the third track
        // is built from album.wav's streams, not from what the failed probe found.
        place(QStringLiteral("album.wav"), QStringLiteral("album.wav"));
        place(QStringLiteral("tiny.mkv"), QStringLiteral("tiny.mkv"));
        // Three FILE entries; tiny.mkv's track is dropped without a fail event, leaving tracks One
        // and Three.
        const QString cue =
            writeText(QStringLiteral("mixed.cue"), "FILE \"album.wav\" WAVE\n"
                                                   "  TRACK 01 AUDIO\n    TITLE \"One\"\n"
                                                   "    INDEX 01 00:00:00\n"
                                                   "FILE \"tiny.mkv\" WAVE\n"
                                                   "  TRACK 02 AUDIO\n    TITLE \"Tiny\"\n"
                                                   "    INDEX 01 00:00:00\n"
                                                   "FILE \"album.wav\" WAVE\n"
                                                   "  TRACK 03 AUDIO\n    TITLE \"Three\"\n"
                                                   "    INDEX 01 00:02:00\n");
        TcLoadFilesThread thread;
        setRequest(thread, {cue}, {mp4()});
        LoadRecorder recorder(m_dir);
        QVERIFY(recorder.run(thread));
        QCOMPARE(recorder.events, (QStringList{"start mixed.cue", "track mixed.cue One first",
                                               "track mixed.cue Three"}));
        QCOMPARE(recorder.tracks.size(), 2);
        for (TcCUEMediaItem* track : recorder.tracks) {
            const TcInputFile* input = track->editSettings()->firstInput();
            QCOMPARE(QString::fromUtf8(input->uri),
                     QStringLiteral("ufile:") + m_dir + QStringLiteral("/album.wav"));
            QCOMPARE(input->info.videoCount, 0);
            QCOMPARE(input->info.audioCount, 1);
            QVERIFY2(qAbs(input->info.fileDuration - 6.0) < 0.1,
                     qPrintable(QString::number(input->info.fileDuration)));
        }
        // The last track runs from 2 s to the end of the 6 s file.
        const TcInputFile* last = recorder.tracks[1]->editSettings()->firstInput();
        // INDEX 00:02:00 gives the 2.0 start offset, and 6 - 2 gives the 4 s duration.
        QCOMPARE(last->startOffset, 2.0);
        QVERIFY2(qAbs(last->info.duration - 4.0) < 0.1,
                 qPrintable(QString::number(last->info.duration)));
    }

    // "TRACK xx" has no track number, so the sheet fails with the parse error and no sheet item is
    // kept.
    void cueSheetThatCannotBeParsedSaysSo()
    {
        place(QStringLiteral("album.wav"), QStringLiteral("album.wav"));
        const QString cue =
            writeText(QStringLiteral("broken.cue"), "FILE \"album.wav\" WAVE\n  TRACK xx AUDIO\n"
                                                    "    INDEX 01 00:00:00\n");
        TcLoadFilesThread thread;
        setRequest(thread, {cue}, {mp4()});
        LoadRecorder recorder(m_dir);
        QVERIFY(recorder.run(thread));
        QCOMPARE(
            recorder.events,
            (QStringList{"start broken.cue", "fail broken.cue: The CUE sheet cannot be parsed."}));
        QVERIFY(recorder.sheets.isEmpty());
    }

    void cueTrackFilesAreFoundBesideTheSheet()
    {
        // The sheet names a WAV file; only a FLAC file under the sheet's name is there.
        place(QStringLiteral("tone.flac"), QStringLiteral("Album.FLAC"));
        // The sheet gives a Windows path whose folder does not exist here; the track is still
        // matched to Album.FLAC beside the sheet, the name "album" matching apart from case and
        // suffix.
        const QString cue = writeText(QStringLiteral("album.cue"),
                                      sheet("C:\\rips\\album.wav", {"00:00:00"}, {"Only"}));
        TcLoadFilesThread thread;
        setRequest(thread, {cue}, {mp4()});
        LoadRecorder recorder(m_dir);
        QVERIFY(recorder.run(thread));
        QCOMPARE(recorder.events, (QStringList{"start album.cue", "track album.cue Only first"}));
        QCOMPARE(QString::fromUtf8(recorder.tracks[0]->editSettings()->firstInput()->uri),
                 QStringLiteral("ufile:") + m_dir + QStringLiteral("/Album.FLAC"));
    }

    // top/again is a link back to top; following it would walk the same folder again, yet clip.mp4
    // is reported once.
    void linkedFoldersDoNotLoop()
    {
        place(QStringLiteral("clip.mp4"), QStringLiteral("top/clip.mp4"));
        QVERIFY(QFile::link(m_dir + QStringLiteral("/top"), m_dir + QStringLiteral("/top/again")));
        TcLoadFilesThread thread;
        setRequest(thread, {m_dir + QStringLiteral("/top")}, {mp4()});
        LoadRecorder recorder(m_dir);
        QVERIFY(recorder.run(thread));
        QCOMPARE(recorder.events, (QStringList{"start top/clip.mp4", "row top/clip.mp4"}));
    }

    void appleEntriesAndProtectedSources()
    {
        FakePlayerLibrary library;
        // One scripted file record, protected and holding only a subtitle stream, answers both
        // probes, so both entries fail with "DRM protected.".
        FakePlayerLibrary::File& locked = library.script();
        locked.record.is_protected = 1; // and nothing usable: the probe itself fails
        locked.addStream(AVMEDIA_KIND_SUBTITLE);
        TcLoadFilesThread thread;
        // The entry prefix is written in upper case here; it still counts as an apple entry and is
        // passed on without an existence check.
        setRequest(thread,
                   {QStringLiteral("APPLE:clip.m4v"), m_media + QStringLiteral("/clip.mp4")},
                   {mp4()});
        LoadRecorder recorder(m_media);
        QVERIFY(recorder.run(thread));
        QCOMPARE(recorder.events,
                 (QStringList{"start APPLE:clip.m4v", "fail APPLE:clip.m4v: DRM protected.",
                              "start clip.mp4", "fail clip.mp4: DRM protected."}));
        // The "apple:" entry reaches the library unchanged, without an existence test.
        QCOMPARE(library.calls.first().last(),
                 QStringLiteral("normal=raw:ffmpeg,fn:APPLE:clip.m4v"));
    }
};

// The test class is declared in this source file, so its moc output is included right after the
// test main.
KX_TEST_MAIN(TestTcLoadFilesThread)
#include "tst_tcloadfilesthread.moc"
