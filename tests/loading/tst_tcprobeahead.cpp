/*
 * Tests the look-ahead prober. schedule queues a path for probing on worker threads. take waits
 * for that path's probe and hands the result over once, while discard drops a queued path before
 * it is taken. A set interrupt flag still yields a result, but a failed one. With a fake library
 * alive, threadsForLoader reports 0. The last test runs the folder loader with look-ahead over
 * more files than that window and checks that its events, failures and rows arrive in the walk
 * order a one-by-one probe gives.
 */
#include "tests/support/kxtestharness.h"

#include "loading/tcloadfilesthread.h"
#include "loading/tcmediaprobe.h"
#include "loading/tcprobeahead.h"
#include "model/tcvideomodel.h"
#include "platform/player/yqplayer.h"
#include "records/tceditsettings.h"
#include "records/tcinputfile.h"
#include "records/tcmediainfo.h"
#include "tests/loading/fakeplayerlibrary.h"
#include "tests/loading/kxmediafixtures.h"
#include "tests/loading/loadrecorder.h"
#include "tests/model/modelfixtures.h"

#include <QDir>

// Probing the next files ahead of the loader: each probe is the loader's own, taken once, in any
// order; the loader's rows and failures are those of probing one file after another.
class TestTcProbeAhead : public QObject
{
    Q_OBJECT

private:
    // Folder holding the four source fixtures, built once in initTestCase.
    QString m_media;

    struct Expected
    {
        QString name;
        bool ok;
        // Expected width of the first video stream, where 0 means no video; a nonzero width also
        // means a thumbnail is expected.
        int width; // of the first video stream; 0 for none
        int audioCount;
    };

private slots:
    void initTestCase()
    {
        if (!KxMediaFixtures::haveFfmpeg())
            QFAIL("the ffmpeg program is needed for the fixtures");
        // The real player library is set up here because the probes in these tests run against
        // real files, not a scripted fake.
        YqPlayer::init();
        m_media = KxTestEnvironment::root() + QStringLiteral("/ahead");
        QDir().mkpath(m_media);
        QVERIFY(!KxMediaFixtures::mp4(m_media, QStringLiteral("a.mp4"), QStringLiteral("320x240"))
                     .isEmpty());
        QVERIFY(!KxMediaFixtures::videoOnly(m_media, QStringLiteral("b.mp4"),
                                            QStringLiteral("176x144"), 1)
                     .isEmpty());
        QVERIFY(!KxMediaFixtures::audioOnly(m_media, QStringLiteral("c.wav"), 1).isEmpty());
        QVERIFY(!KxMediaFixtures::txt(m_media, QStringLiteral("d.txt")).isEmpty());
    }

    void theLibraryProbesOnSeveralThreadsAScriptedOneDoesNot()
    {
        // With only the real library in use, at least one thread is offered for probing ahead.
        QVERIFY(TcProbeAhead::threadsForLoader() >= 1);
        FakePlayerLibrary fake;
        // While a fake library exists, no threads are offered, because its scripted answers are
        // not probed on several threads.
        QCOMPARE(TcProbeAhead::threadsForLoader(), 0);
    }

    void probesAreTakenOnceInAnyOrder()
    {
        const std::atomic<bool> interrupt{false};
        const QList<Expected> files = {
            {QStringLiteral("a.mp4"), true, 320, 1},
            {QStringLiteral("b.mp4"), true, 176, 0},
            {QStringLiteral("c.wav"), true, 0, 1},
            {QStringLiteral("d.txt"), false, 0, 0},
        };
        TcProbeAhead ahead(QSize(160, 120), &interrupt, 2);
        for (const Expected& file : files)
            ahead.schedule(m_media + QLatin1Char('/') + file.name);
        // Taken last to first: each waits for its own probe.
        for (int i = int(files.size()) - 1; i >= 0; --i) {
            const Expected& file = files.at(i);
            const QString path = m_media + QLatin1Char('/') + file.name;
            QVERIFY(ahead.isScheduled(path));
            TcProbeAhead::Result result;
            QVERIFY2(ahead.take(path, &result), qPrintable(file.name));
            QCOMPARE(result.ok, file.ok);
            if (!file.ok)
                continue;
            QCOMPARE(result.info.videoCount > 0 ? result.info.videoStreams[0].width : 0,
                     file.width);
            QCOMPARE(result.info.audioCount, file.audioCount);
            QCOMPARE(result.hasThumbnail, file.width > 0);
            // Only the files with video (a and b) carry a thumbnail; the wav has none.
            QCOMPARE(result.thumbnail.isNull(), file.width == 0);
            // Taken once: a second take finds nothing.
            QVERIFY(!ahead.take(path, &result));
        }
        // Taking a path that was never scheduled answers false, even when the result pointer is
        // null.
        QVERIFY(!ahead.take(m_media + QStringLiteral("/never.mp4"), nullptr));
    }

    void discardedAndInterruptedProbes()
    {
        const QString a = m_media + QStringLiteral("/a.mp4");
        const QString b = m_media + QStringLiteral("/b.mp4");
        {
            const std::atomic<bool> interrupt{false};
            TcProbeAhead ahead(QSize(160, 120), &interrupt, 1);
            ahead.schedule(a);
            ahead.schedule(b);
            // A discarded path is no longer scheduled, and taking it answers false.
            ahead.discard(a);
            QVERIFY(!ahead.isScheduled(a));
            QVERIFY(!ahead.take(a, nullptr));
            // b is left untaken: the end waits for its probe and frees it.
        }
        // With the interrupt flag set before scheduling, take still finds an entry, but its result
        // is a failure.
        const std::atomic<bool> interrupt{true};
        TcProbeAhead ahead(QSize(160, 120), &interrupt, 2);
        ahead.schedule(a);
        TcProbeAhead::Result result;
        QVERIFY(ahead.take(a, &result));
        QVERIFY(!result.ok);
    }

    // The loader with probes ahead (more files than the probe-ahead window) gives what probing
    // one file after another gives: announcements and results in walk order, the same failures,
    // and each row with the facts of its own file.
    void theLoaderKeepsItsOrderAndResults()
    {
        QVERIFY(TcProbeAhead::threadsForLoader() >= 1);
        const QString dir = KxTestEnvironment::root() + QStringLiteral("/ahead-folder");
        QDir(dir).removeRecursively();
        QDir().mkpath(dir + QStringLiteral("/sub"));
        const QList<Expected> kinds = {
            {QStringLiteral("a.mp4"), true, 320, 1},
            {QStringLiteral("b.mp4"), true, 176, 0},
            {QStringLiteral("c.wav"), true, 0, 1},
            {QStringLiteral("d.txt"), false, 0, 0},
        };
        QStringList events;
        QList<Expected> rows;
        // Fourteen copies cycle through the four kinds, so every fourth file (f03.txt, f07.txt,
        // f11.txt) is a text file that fails. Each file expects a start event followed by either a
        // row or the failure message.
        for (int i = 0; i < 14; ++i) {
            const Expected& kind = kinds.at(i % kinds.size());
            const QString name = QStringLiteral("f%1.%2")
                                     .arg(i, 2, 10, QLatin1Char('0'))
                                     .arg(QFileInfo(kind.name).suffix());
            QVERIFY(
                QFile::copy(m_media + QLatin1Char('/') + kind.name, dir + QLatin1Char('/') + name));
            events << QStringLiteral("start ") + name;
            events << (kind.ok ? QStringLiteral("row ") + name
                               : QStringLiteral("fail %1: Failed to load file.").arg(name));
            if (kind.ok)
                rows << kind;
        }
        QVERIFY(
            QFile::copy(m_media + QStringLiteral("/a.mp4"), dir + QStringLiteral("/sub/z.mp4")));
        // The subfolder's file comes after all fourteen top-level files in the expected walk
        // order.
        events << QStringLiteral("start sub/z.mp4") << QStringLiteral("row sub/z.mp4");
        rows << kinds.first();

        KxProfileFixture profiles;
        profiles.addStandard();
        TcVideoModel model;
        model.setProfileModel(&profiles.model);
        TcLoadFilesThread thread;
        thread.setLoadRequest({dir}, false, QSize(160, 120), nullptr, &model,
                              {profiles.index(KxProfileFixture::Mp4)}, false);
        LoadRecorder recorder(dir);
        QVERIFY(recorder.run(thread));
        QCOMPARE(recorder.events, events);
        // The recorder counts events that arrived off the GUI thread, and none may.
        QCOMPARE(recorder.notOnGuiThread, 0);
        QCOMPARE(recorder.rows.size(), rows.size());
        // Each row's first input must hold the facts of its own file: the first video width (or 0)
        // and the audio stream count.
        for (int i = 0; i < rows.size(); ++i) {
            const TcMediaInfo& info = recorder.rows.at(i)->editSettings()->firstInput()->info;
            QCOMPARE(info.videoCount > 0 ? info.videoStreams[0].width : 0, rows.at(i).width);
            QCOMPARE(info.audioCount, rows.at(i).audioCount);
        }
    }
};

KX_TEST_MAIN(TestTcProbeAhead)
#include "tst_tcprobeahead.moc"
