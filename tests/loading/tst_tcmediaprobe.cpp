/*
 * Tests the media probe in two stages. First, a fake player library hands out scripted stream
 * records, and the tests check the probe's retry rules, its stream choice and ordering, how
 * records are filled field by field, and how thumbnails are copied. The fake also records each
 * argument list it receives and counts the files and thumbnails it frees, so the tests can see how
 * many probes ran and at which sizes. Second, real files made by ffmpeg are probed, with no fake
 * library.
 */
#include "tests/support/kxtestharness.h"

#include "loading/tcmediaprobe.h"
#include "platform/player/yqplayer.h"
#include "records/tcfieldtext.h"
#include "records/tcmediainfo.h"
#include "tests/loading/fakeplayerlibrary.h"
#include "tests/loading/kxmediafixtures.h"

// The media probe: its retry and stream-choice rules against a scripted player library, then
// real probes of files made by ffmpeg.
class TestTcMediaProbe : public QObject
{
    Q_OBJECT

private:
    using File = FakePlayerLibrary::File;
    // Folder for the ffmpeg-made fixtures, set once in initTestCase before any real-file test
    // runs.
    QString m_dir;

    // Collects the index field of the first count entries, in stored order. The resulting list
    // shows both which streams were kept and the order the probe put them in.
    template <class Stream> static QList<int> indexes(const Stream* streams, int count)
    {
        QList<int> list;
        for (int i = 0; i < count; ++i)
            list.append(streams[i].index);
        return list;
    }
    static QList<int> videoIndexes(const TcMediaInfo& info)
    {
        return indexes(info.videoStreams, info.videoCount);
    }
    static QList<int> audioIndexes(const TcMediaInfo& info)
    {
        return indexes(info.audioStreams, info.audioCount);
    }
    static QList<int> subtitleIndexes(const TcMediaInfo& info)
    {
        return indexes(info.subtitleStreams, info.subtitleCount);
    }

private slots:
    // Every real-file test builds its fixtures under this folder.
    void initTestCase() { m_dir = KxTestEnvironment::root() + QStringLiteral("/media"); }

    // --- the retry rule -------------------------------------------------------------------

    void retryRule_data()
    {
        QTest::addColumn<QString>("source");
        // Each entry scripts one more answer from the library, so the list length is the number of
        // answers on offer. For example, {0, 1} allows one retry.
        QTest::addColumn<QList<int>>("counts"); // first stream's probe count per answer
        // Probe sizes the library actually received, in call order. The defaults are 5000000 with
        // an analyze duration of 20000000, and a retry uses 50000000 and 90000000.
        QTest::addColumn<QList<int>>("probeSizes");
        QTest::addColumn<bool>("ok");
        // Values left in the record after the last probe; a failed probe leaves 0 in both.
        QTest::addColumn<int>("recordedProbeSize");
        QTest::addColumn<int>("recordedAnalyzeDuration");
        const QString file = QStringLiteral("/media/clip.mp4");
        QTest::newRow("first probe enough")
            << file << QList<int>{1} << QList<int>{5000000} << true << 5000000 << 20000000;
        // A first stream whose probe count is 0 triggers exactly one retry at the larger size.
        QTest::newRow("nothing seen: one more probe")
            << file << QList<int>{0, 1} << QList<int>{5000000, 50000000} << true << 50000000
            << 90000000;
        // There is no third attempt: a zero after the retry is taken as it is, and the probe still
        // succeeds.
        QTest::newRow("second zero is accepted")
            << file << QList<int>{0, 0} << QList<int>{5000000, 50000000} << true << 50000000
            << 90000000;
        // A negative count is the library's failure, not a reason to look further.
        QTest::newRow("negative count fails")
            << file << QList<int>{-3} << QList<int>{5000000} << false << 0 << 0;
        // The ubd3d: and ubf3d: prefixes start at 10000000, twice the default probe size. The
        // analyze duration stays at 20000000.
        QTest::newRow("blu-ray 3d starts doubled")
            << QStringLiteral("ubd3d:/disc/1") << QList<int>{1} << QList<int>{10000000} << true
            << 10000000 << 20000000;
        // Even from the doubled start, a retry jumps straight to 50000000 and 90000000.
        QTest::newRow("blu-ray 3d retry uses the ceiling")
            << QStringLiteral("ubf3d:/disc/2") << QList<int>{0, 1} << QList<int>{10000000, 50000000}
            << true << 50000000 << 90000000;
        QTest::newRow("plain blu-ray is not doubled")
            << QStringLiteral("ubd:/disc/1") << QList<int>{1} << QList<int>{5000000} << true
            << 5000000 << 20000000;
    }

    void retryRule()
    {
        QFETCH(QString, source);
        QFETCH(QList<int>, counts);
        QFETCH(QList<int>, probeSizes);
        QFETCH(bool, ok);
        QFETCH(int, recordedProbeSize);
        QFETCH(int, recordedAnalyzeDuration);
        // Each scripted file has a video stream carrying the probe count under test and one plain
        // audio stream.
        FakePlayerLibrary library;
        for (int count : counts) {
            File& file = library.script();
            file.addStream(AVMEDIA_KIND_VIDEO).probe_count = count;
            file.addStream(AVMEDIA_KIND_AUDIO);
        }
        TcMediaInfo info;
        QCOMPARE(getMediaFileInfo(source, &info), ok);
        QCOMPARE(library.probeSizes(), probeSizes);
        QCOMPARE(info.probesize, recordedProbeSize);
        QCOMPARE(info.analyzeduration, recordedAnalyzeDuration);
        // Every record the library handed out went back to it.
        QCOMPARE(library.filesFreed, counts.size());
    }

    void argumentListAndSpecification()
    {
        FakePlayerLibrary library;
        library.script().addStream(AVMEDIA_KIND_AUDIO);
        TcMediaInfo info;
        // The comma in the path lets the test check how the specification string is escaped.
        QVERIFY(getMediaFileInfo(QStringLiteral("/music/a,b.mp3"), &info));
        QCOMPARE(library.calls.size(), 1);
        // The argument list begins with a placeholder program name, then the probe and analyze
        // sizes and -report. The input spec follows -i, with the path's comma escaped as a
        // backslash and comma.
        QCOMPARE(library.calls.first(),
                 (QStringList{QStringLiteral("dummy"), QStringLiteral("-probesize"),
                              QStringLiteral("5000000"), QStringLiteral("-analyzeduration"),
                              QStringLiteral("20000000"), QStringLiteral("-report"),
                              QStringLiteral("-i"),
                              QStringLiteral("normal=raw:ffmpeg,fn:ufile:/music/a\\,b.mp3")}));
    }

    void refusedOrEmptyProbeFails_data()
    {
        QTest::addColumn<bool>("refuse");
        QTest::newRow("library refuses") << true;
        QTest::newRow("no streams") << false;
    }

    void refusedOrEmptyProbeFails()
    {
        QFETCH(bool, refuse);
        FakePlayerLibrary library;
        // A refusal gives no record at all, while script() with no addStream gives a record that
        // has no streams.
        if (refuse)
            library.refusal();
        else
            library.script();
        TcMediaInfo info;
        QImage picture;
        // Starts as true so the test can see that the probe clears it on failure.
        bool hasPicture = true;
        QVERIFY(!getMediaFileInfoAndThumbnail(QStringLiteral("/x.mp4"), &info, 160, 120, &picture,
                                              &hasPicture));
        QVERIFY(!hasPicture);
        // No stream seen is not a reason to retry here: only one call is made in both cases.
        QCOMPARE(library.calls.size(), 1);
        // Nothing is freed when the library refused; an empty record is still freed once.
        QCOMPARE(library.filesFreed, refuse ? 0 : 1);
    }

    void nullInfoAnswersFalseAtOnce()
    {
        FakePlayerLibrary library;
        library.script().addStream(AVMEDIA_KIND_VIDEO);
        QImage picture;
        bool hasPicture = true;
        // A null info pointer makes the call return false before the library is asked, yet
        // hasPicture is still cleared.
        QVERIFY(!getMediaFileInfoAndThumbnail(QStringLiteral("/x.mp4"), nullptr, 160, 120, &picture,
                                              &hasPicture));
        QVERIFY(!hasPicture);
        QVERIFY(library.calls.isEmpty());
        QVERIFY(!getMediaFileInfo(QStringLiteral("/x.mp4"), nullptr));
    }

    // --- the stream choice ------------------------------------------------------------------

    void betterVideoOrdering_data()
    {
        // Each row scripts only video streams; bit_rate is the only difference between them.
        QTest::addColumn<QList<int>>("bitRates"); // one video stream each, in file order
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("second better") << QList<int>{1, 2} << QList<int>{1, 0};
        QTest::newRow("first better") << QList<int>{2, 1} << QList<int>{0, 1};
        // Trace for {1, 3, 2}: stream 1 beats stream 0 and moves to the front. Stream 2 loses to
        // stream 1 and is appended, giving {1, 0, 2}.
        QTest::newRow("B beats A, C not B") << QList<int>{1, 3, 2} << QList<int>{1, 0, 2};
        // Only the current first is compared: C beats A but not B, so it goes last.
        QTest::newRow("only the first is compared") << QList<int>{1, 5, 3} << QList<int>{1, 0, 2};
        // Trace for {1, 2, 3}: stream 1 beats stream 0, then stream 2 beats stream 1, so each
        // winner goes to the front, giving {2, 1, 0}.
        QTest::newRow("C beats the new first") << QList<int>{1, 2, 3} << QList<int>{2, 1, 0};
    }

    void betterVideoOrdering()
    {
        QFETCH(QList<int>, bitRates);
        QFETCH(QList<int>, order);
        FakePlayerLibrary library;
        File& file = library.script();
        for (int rate : bitRates)
            file.addStream(AVMEDIA_KIND_VIDEO).bit_rate = rate;
        TcMediaInfo info;
        QVERIFY(getMediaFileInfo(QStringLiteral("/x.mkv"), &info));
        QCOMPARE(videoIndexes(info), order);
    }

    void distantAudio_data()
    {
        QTest::addColumn<qint64>("audioStart");
        QTest::addColumn<int>("probes");
        QTest::addColumn<QList<int>>("audio");
        // With videos at indexes 0 and 1, the audio streams are 2 and 3. Stream 3 starting 2.5 s
        // away triggers a second, larger probe, after which stream 3 is dropped.
        QTest::newRow("2.5 s after the video: probe again, then drop")
            << qint64(2500000) << 2 << QList<int>{2};
        QTest::newRow("2.5 s before the video counts too")
            << qint64(-2500000) << 2 << QList<int>{2};
        // The limit is inclusive: a 2 s gap keeps both audio streams and needs only one probe.
        QTest::newRow("exactly 2 s passes") << qint64(2000000) << 1 << QList<int>{2, 3};
    }

    void distantAudio()
    {
        QFETCH(qint64, audioStart);
        QFETCH(int, probes);
        QFETCH(QList<int>, audio);
        FakePlayerLibrary library;
        File& file = library.script();
        // Two video streams with distinct bit rates keep their file order, so the start-time rule
        // is tested with several of each kind present.
        file.addStream(AVMEDIA_KIND_VIDEO).bit_rate = 2;
        file.addStream(AVMEDIA_KIND_VIDEO).bit_rate = 1;
        file.addStream(AVMEDIA_KIND_AUDIO);
        file.addStream(AVMEDIA_KIND_AUDIO).start_time = audioStart;
        TcMediaInfo info;
        QVERIFY(getMediaFileInfo(QStringLiteral("/x.mkv"), &info));
        QCOMPARE(library.calls.size(), probes);
        QCOMPARE(audioIndexes(info), audio);
        // The recorded probe size shows which probe produced the final record.
        QCOMPARE(info.probesize, probes == 2 ? 50000000 : 5000000);
    }

    void startTimesAreComparedOnlyWithSeveralOfBoth()
    {
        FakePlayerLibrary library;
        File& file = library.script();
        file.addStream(AVMEDIA_KIND_VIDEO);
        file.addStream(AVMEDIA_KIND_AUDIO);
        // A 9 s gap is ignored here because there is only one video stream; the rule needs several
        // video and several audio streams.
        file.addStream(AVMEDIA_KIND_AUDIO).start_time = 9000000;
        TcMediaInfo info;
        QVERIFY(getMediaFileInfo(QStringLiteral("/x.mkv"), &info));
        QCOMPARE(library.calls.size(), 1);
        QCOMPARE(audioIndexes(info), (QList<int>{1, 2}));
    }

    void skippedAudioContainers_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("probes");
        QTest::addColumn<int>("audioCount");
        // In these containers, an audio stream with probe count 0 causes a second probe, and the
        // stream is then dropped. Only the video stream is counted.
        QTest::newRow("asf") << QByteArray("asf") << 2 << 0;
        QTest::newRow("rm") << QByteArray("rm") << 2 << 0;
        QTest::newRow("swf") << QByteArray("swf") << 2 << 0;
        // Elsewhere the stream is used as it is, probe count 0 or not.
        QTest::newRow("mp4") << QByteArray("mov,mp4,m4a,3gp,3g2,mj2") << 1 << 1;
        // The container name is matched as a whole, so asf_o is treated like any other format.
        QTest::newRow("asf lookalike") << QByteArray("asf_o") << 1 << 1;
    }

    void skippedAudioContainers()
    {
        QFETCH(QByteArray, format);
        QFETCH(int, probes);
        QFETCH(int, audioCount);
        FakePlayerLibrary library;
        File& file = library.script();
        // The fake's format_name is a fixed char array, and strcpy writes the container name into
        // it.
        std::strcpy(file.record.format_name, format.constData());
        file.addStream(AVMEDIA_KIND_VIDEO);
        file.addStream(AVMEDIA_KIND_AUDIO).probe_count = 0;
        TcMediaInfo info;
        QVERIFY(getMediaFileInfo(QStringLiteral("/x.asf"), &info));
        QCOMPARE(library.calls.size(), probes);
        QCOMPARE(info.videoCount, 1);
        QCOMPARE(info.audioCount, audioCount);
    }

    void unusableAudioBesideVideoAsksForALargerProbe()
    {
        FakePlayerLibrary library;
        File& first = library.script();
        first.addStream(AVMEDIA_KIND_VIDEO);
        // An audio stream with sample rate 0 beside a video stream leads to a second probe at
        // 50000000. That probe's record supplies the audio.
        first.addStream(AVMEDIA_KIND_AUDIO).sample_rate = 0; // not readable yet
        File& second = library.script();
        second.addStream(AVMEDIA_KIND_VIDEO);
        second.addStream(AVMEDIA_KIND_AUDIO);
        TcMediaInfo info;
        QVERIFY(getMediaFileInfo(QStringLiteral("/x.mpg"), &info));
        QCOMPARE(library.probeSizes(), (QList<int>{5000000, 50000000}));
        QCOMPARE(info.audioCount, 1);
    }

    void programsDecideAudioAndSubtitles()
    {
        FakePlayerLibrary library;
        File& file = library.script();
        file.addStream(AVMEDIA_KIND_VIDEO);    // 0, program 10
        file.addStream(AVMEDIA_KIND_AUDIO);    // 1, program 10
        file.addStream(AVMEDIA_KIND_SUBTITLE); // 2, program 10
        file.addStream(AVMEDIA_KIND_VIDEO);    // 3, program 20
        file.addStream(AVMEDIA_KIND_AUDIO);    // 4, program 20
        file.addStream(AVMEDIA_KIND_SUBTITLE); // 5, program 20
        file.addProgram(10, {0, 1, 2});
        file.addProgram(20, {3, 4, 5});
        // When programs exist, only the audio and subtitle streams of program 10 (the program of
        // video 0) are kept. Video streams from every program stay.
        TcMediaInfo info;
        QVERIFY(getMediaFileInfo(QStringLiteral("/x.ts"), &info));
        QCOMPARE(videoIndexes(info), (QList<int>{0, 3})); // every video stays
        QCOMPARE(audioIndexes(info), (QList<int>{1}));
        QCOMPARE(subtitleIndexes(info), (QList<int>{2}));
        // Program records are still copied in full. Program 20 lists streams 3, 4 and 5, so its
        // third index is 5.
        QCOMPARE(info.programCount, 2);
        QCOMPARE(info.programs[1].id, 20);
        QCOMPARE(info.programs[1].streamCount, 3);
        QCOMPARE(info.programs[1].streamIndexes[2], 5);
    }

    void audioOnlyKeepsAllAudioAndNoSubtitles()
    {
        FakePlayerLibrary library;
        File& file = library.script();
        file.addStream(AVMEDIA_KIND_AUDIO);
        file.addStream(AVMEDIA_KIND_SUBTITLE);
        file.addStream(AVMEDIA_KIND_AUDIO);
        file.addProgram(1, {0, 1});
        file.addProgram(2, {2});
        // With no video, every audio stream is kept across programs, but the subtitle is dropped
        // even though program 1 holds it.
        TcMediaInfo info;
        QVERIFY(getMediaFileInfo(QStringLiteral("/x.ts"), &info));
        QCOMPARE(audioIndexes(info), (QList<int>{0, 2}));
        QCOMPARE(info.subtitleCount, 0);
    }

    void subtitlesAloneAreRefused()
    {
        FakePlayerLibrary library;
        library.script().addStream(AVMEDIA_KIND_SUBTITLE);
        TcMediaInfo info;
        // A file with only subtitle streams probes as a failure.
        QVERIFY(!getMediaFileInfo(QStringLiteral("/x.srt"), &info));
    }

    void recordsAreFilledFieldByField()
    {
        // Fields the test does not set, such as sample rate, channels, codec names and titles,
        // come from the fake's stream defaults. The test checks that each one reaches the matching
        // record field.
        FakePlayerLibrary library;
        File& file = library.script();
        file.record.duration = 12.5;
        file.record.is_multi_stream_3d = 1;
        file.record.is_protected = 1;
        avMediaStream& video = file.addStream(AVMEDIA_KIND_VIDEO);
        video.width = 720;
        video.height = 576;
        video.sample_aspect_num = 64;
        video.sample_aspect_den = 45;
        video.frame_rate_num = 30000;
        video.frame_rate_den = 1001;
        video.bit_rate = 4000000;
        video.interlaced = 1;
        video.pixel_format = 12;
        video.paired_view = 3;
        // The codec name has no terminator, so the test checks that exactly 64 bytes are copied
        // and that the copy stops there.
        std::memset(video.codec_name, 'x', sizeof(video.codec_name)); // 64 bytes, no terminator
        avMediaStream& audio = file.addStream(AVMEDIA_KIND_AUDIO);
        audio.bit_rate = 192000;
        file.addStream(AVMEDIA_KIND_SUBTITLE).subtitle_kind = AVMEDIA_SUBTITLE_BITMAP;
        TcMediaInfo info;
        QVERIFY(getMediaFileInfo(QStringLiteral("/x.mkv"), &info));
        QCOMPARE(info.duration, 12.5);
        QCOMPARE(info.fileDuration, 12.5);
        // With both the multi-stream 3D and protected flags set on the file record, the flags word
        // reads 3.
        QCOMPARE(info.flags, 3u);
        const TcVideoStreamInfo& v = info.videoStreams[0];
        QCOMPARE(v.index, 0);
        QCOMPARE(v.id, 100);
        // Display aspect is width times sample aspect over height: 720·64 : 576·45 = 46080 :
        // 25920, which reduces to 16 : 9.
        QCOMPARE(v.displayAspectNum, 16);
        QCOMPARE(v.displayAspectDen, 9);
        QCOMPARE(v.sampleAspectNum, 64);
        QCOMPARE(v.sampleAspectDen, 45);
        QCOMPARE(v.frameRateNum, 30000);
        QCOMPARE(v.frameRateDen, 1001);
        QCOMPARE(v.bitRate, 4000000);
        QCOMPARE(v.interlaced, 1);
        QCOMPARE(v.formatCode, 12);
        QCOMPARE(v.pairedViewIndex, 3);
        QCOMPARE(QByteArray(v.codecName, 64), QByteArray(64, 'x'));
        const TcAudioStreamInfo& a = info.audioStreams[0];
        QCOMPARE(a.index, 1);
        QCOMPARE(a.sampleRate, 48000);
        QCOMPARE(a.channels, 2);
        QCOMPARE(a.channelLayout, 3);
        QCOMPARE(tcFieldText(a.probeText), QStringLiteral("stereo"));
        QCOMPARE(tcFieldText(a.codecName), QStringLiteral("aac"));
        QCOMPARE(a.bitRate, 192000);
        QCOMPARE(tcFieldText(a.title), QStringLiteral("eng"));
        QCOMPARE(a.sampleFormat, 8);
        const TcSubtitleStreamInfo& s = info.subtitleStreams[0];
        QCOMPARE(s.index, 2);
        QCOMPARE(s.id, 102);
        QCOMPARE(tcFieldText(s.title), QStringLiteral("ger"));
        QCOMPARE(s.kind, int(AVMEDIA_SUBTITLE_BITMAP));
    }

    void displayAspectWithoutSampleAspect()
    {
        FakePlayerLibrary library;
        avMediaStream& video = library.script().addStream(AVMEDIA_KIND_VIDEO);
        video.width = 720;
        video.height = 576;
        // A sample aspect of 0/1 is recorded as 1/1. The display aspect then comes from the frame
        // size alone: 720 : 576 reduces to 5 : 4.
        video.sample_aspect_num = 0;
        video.sample_aspect_den = 1;
        TcMediaInfo info;
        QVERIFY(getMediaFileInfo(QStringLiteral("/x.mpg"), &info));
        QCOMPARE(info.videoStreams[0].sampleAspectNum, 1);
        QCOMPARE(info.videoStreams[0].sampleAspectDen, 1);
        QCOMPARE(info.videoStreams[0].displayAspectNum, 5);
        QCOMPARE(info.videoStreams[0].displayAspectDen, 4);
    }

    void anEarlierProbeLeavesNothingBehind()
    {
        FakePlayerLibrary library;
        File& first = library.script();
        first.addStream(AVMEDIA_KIND_VIDEO);
        first.addStream(AVMEDIA_KIND_AUDIO);
        first.addStream(AVMEDIA_KIND_SUBTITLE);
        first.addProgram(1, {0, 1, 2});
        first.record.is_protected = 1;
        // The same record is reused for a second probe of an audio-only file. Every count and flag
        // from the first probe must be reset rather than left over.
        TcMediaInfo info;
        QVERIFY(getMediaFileInfo(QStringLiteral("/a.ts"), &info));
        FakePlayerLibrary other;
        other.script().addStream(AVMEDIA_KIND_AUDIO);
        QVERIFY(getMediaFileInfo(QStringLiteral("/b.mp3"), &info));
        QCOMPARE(info.videoCount, 0);
        QCOMPARE(info.subtitleCount, 0);
        QCOMPARE(info.programCount, 0);
        QCOMPARE(info.flags, 0u);
        QCOMPARE(info.audioCount, 1);
    }

    void thumbnails_data()
    {
        QTest::addColumn<int>("valid");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("hasPicture");
        // The row step is 16 bytes longer than 160 pixels at 3 bytes each, so each source row ends
        // in padding.
        QTest::newRow("picture with padded rows") << 1 << 160 * 3 + 16 << true;
        // When the thumbnail's valid field is 0, no picture is made, but the probe itself still
        // succeeds.
        QTest::newRow("first field 0: no picture") << 0 << 160 * 3 << false;
    }

    void thumbnails()
    {
        QFETCH(int, valid);
        QFETCH(int, step);
        QFETCH(bool, hasPicture);
        FakePlayerLibrary library;
        File& file = library.script();
        file.addStream(AVMEDIA_KIND_VIDEO);
        // Fills the 160×120 picture with value 0x40 at the given row step; the padding is
        // overwritten with 0xFF below.
        file.setThumbnail(160, 120, step, 0x40);
        file.thumbnail.valid = valid;
        // The padding of each row must not reach the picture.
        for (int row = 0; row < 120; ++row)
            std::memset(file.pixels.data() + row * step + 160 * 3, 0xFF, size_t(step - 160 * 3));
        TcMediaInfo info;
        QImage picture;
        // Starts opposite to the expected answer so that the assertion proves the call wrote it.
        bool has = !hasPicture;
        QVERIFY(getMediaFileInfoAndThumbnail(QStringLiteral("/x.mp4"), &info, 160, 120, &picture,
                                             &has));
        QCOMPARE(has, hasPicture);
        // The thumbnail record goes back to the library whether or not a picture was made.
        QCOMPARE(library.thumbnailsFreed, 1);
        if (hasPicture) {
            QCOMPARE(picture.format(), QImage::Format_RGB888);
            QCOMPARE(picture.size(), QSize(160, 120));
            // The bottom-right pixel must still be 0x40 grey. A stray 0xFF from the row padding
            // would change it.
            QCOMPARE(picture.pixelColor(159, 119), QColor(0x40, 0x40, 0x40));
        } else {
            QVERIFY(picture.isNull());
        }
    }

    // --- real files -------------------------------------------------------------------------

    void realFiles()
    {
        // A missing ffmpeg fails the test rather than skipping it.
        if (!KxMediaFixtures::haveFfmpeg())
            QFAIL("the ffmpeg program is needed for the fixtures");
        struct Case
        {
            QString path;
            bool ok;
            int video;
            int audio;
            int subtitle;
            bool picture;
        };
        // The mp3 with a cover has no video stream but still yields a picture. The two-program ts
        // keeps both videos but only one audio, following the program rule. The zero-byte, srt and
        // txt files fail.
        const QList<Case> cases = {
            {KxMediaFixtures::mp4(m_dir), true, 1, 1, 0, true},
            {KxMediaFixtures::mkvTwoByTwo(m_dir), true, 2, 2, 0, true},
            {KxMediaFixtures::tsTwoPrograms(m_dir), true, 2, 1, 0, true},
            {KxMediaFixtures::mp3WithCover(m_dir), true, 0, 1, 0, true},
            {KxMediaFixtures::srt(m_dir), false, 0, 0, 0, false},
            {KxMediaFixtures::txt(m_dir), false, 0, 0, 0, false},
            {KxMediaFixtures::writeFile(m_dir, QStringLiteral("zero.mp4"), QByteArray()), false, 0,
             0, 0, false},
        };
        for (const Case& c : cases) {
            QVERIFY(!c.path.isEmpty());
            TcMediaInfo info;
            QImage picture;
            bool hasPicture = false;
            const bool ok =
                getMediaFileInfoAndThumbnail(c.path, &info, 160, 120, &picture, &hasPicture);
            QVERIFY2(ok == c.ok, qPrintable(c.path));
            QCOMPARE(hasPicture, c.picture);
            // On failure only the result and the picture flag are checked; the record's contents
            // are not.
            if (!ok)
                continue;
            QCOMPARE(info.videoCount, c.video);
            QCOMPARE(info.audioCount, c.audio);
            QCOMPARE(info.subtitleCount, c.subtitle);
            // Every real fixture is read by the first probe, so none needs the larger retry size.
            QCOMPARE(info.probesize, 5000000);
            // Each fixture lasts about a second, so its duration must fall between 0.5 and 1.5 s.
            QVERIFY(info.duration > 0.5 && info.duration < 1.5);
            QCOMPARE(picture.size(), QSize(160, 120));
        }
    }

    void realMatroskaPutsTheLargerVideoFirst()
    {
        if (!KxMediaFixtures::haveFfmpeg())
            QFAIL("the ffmpeg program is needed for the fixtures");
        TcMediaInfo info;
        // The o.mkv argument asks the fixture helper for a separate copy of the two-video,
        // two-audio Matroska file.
        QVERIFY(
            getMediaFileInfo(KxMediaFixtures::mkvTwoByTwo(m_dir, QStringLiteral("o.mkv")), &info));
        // Stream 1 sorts ahead of stream 0, and it is 128 pixels wide with a 4 : 3 display aspect.
        QCOMPARE(videoIndexes(info), (QList<int>{1, 0}));
        QCOMPARE(info.videoStreams[0].width, 128);
        QCOMPARE(info.videoStreams[0].displayAspectNum, 4);
        QCOMPARE(info.videoStreams[0].displayAspectDen, 3);
        QCOMPARE(audioIndexes(info), (QList<int>{2, 3}));
        // The second audio stream's codec name is read back as mp2.
        QCOMPARE(tcFieldText(info.audioStreams[1].codecName), QStringLiteral("mp2"));
    }
};

KX_TEST_MAIN(TestTcMediaProbe)
#include "tst_tcmediaprobe.moc"
