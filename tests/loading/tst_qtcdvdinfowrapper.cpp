/*
 * Checks QTCDVDInfoWrapper against a disc folder that KxDvdFixture authors once, in initTestCase.
 * It covers titles, chapters, video, audio and subpicture streams for each title set, menu
 * progress reports and cancelling, closing of the disc handle, folders that hold no disc,
 * lower-case names, and a library that cannot be found. The wrapper uses the library in the
 * application folder, which setApplicationDirForTest points at KX_APP_DIR. cleanup resets that
 * folder after every test, so the missing-library test leaves nothing behind. Each test calls
 * loadDVD on a root and then loadIfo for one title set before querying it.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "loading/qtcdvdinfowrapper.h"
#include "platform/dvdinfo/dvdinfo.h"
#include "tests/support/kxdvdfixture.h"

#include <QDir>
#include <QSignalSpy>

#include <cmath>
#include <dlfcn.h>

using namespace KxDvdFixture;

// The DVD structure read through the application folder's DVD information library, checked
// against what the fixture authored.
class TestQTCDVDInfoWrapper : public QObject
{
    Q_OBJECT

private:
    QString m_root;

    // Durations read back may differ from the authored ones by one frame. The extra 1e-6 absorbs
    // floating-point error.
    static bool near(double value, double expected)
    {
        return std::fabs(value - expected) <= kFrameSeconds + 1e-6;
    }

private slots:
    void initTestCase()
    {
        // The application folder is set before the fixture is made, so the wrapper finds the
        // library from the start.
        kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
        m_root = KxDvdFixture::make(KxTestEnvironment::root() + QStringLiteral("/dvd"));
        QVERIFY2(!m_root.isEmpty(), "the DVD fixture could not be made");
    }
    void cleanup() { kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR)); }

    void readsWhatWasAuthored()
    {
        QTCDVDInfoWrapper dvd;
        QVERIFY(dvd.loadDVD(m_root));
        QCOMPARE(dvd.setParseMode(2), 1);

        // Title set 1 holds the disc's first two titles, with ids 1 and 2.
        QVERIFY(dvd.loadIfo(1));
        QCOMPARE(dvd.titleCount(), 2);
        QCOMPARE(dvd.titleId(0), 1);
        QCOMPARE(dvd.titleId(1), 2);
        QVERIFY2(near(dvd.titleTime(0), kTitleSeconds),
                 qPrintable(QString::number(dvd.titleTime(0))));
        QVERIFY2(near(dvd.titleTime(1), kShortSeconds),
                 qPrintable(QString::number(dvd.titleTime(1))));
        QCOMPARE(dvd.partCount(0), kChapters);
        for (int part = 0; part < kChapters; ++part)
            QVERIFY2(near(dvd.partTime(0, part), kChapterSeconds),
                     qPrintable(QString::number(dvd.partTime(0, part))));
        // Asking for the chapter one past the last answers 0.
        QCOMPARE(dvd.partTime(0, kChapters), 0.0);
        QCOMPARE(dvd.partCount(1), 1);

        // Zero-initialised, so any field the call leaves unset compares as 0.
        DvdVideoInfo video{};
        QVERIFY(dvd.videoInfo(&video));
        QCOMPARE(video.width, 720);
        QCOMPARE(video.height, 576);
        QCOMPARE(video.pal, 1);

        struct Audio
        {
            int format, id;
            const char* language;
        };
        const Audio authored[] = {{1, kAudioEnglishId, "en"}, {1, kAudioGermanId, "de"}};
        QCOMPARE(dvd.audioStreamCount(0), 2);
        for (int s = 0; s < 2; ++s) {
            DvdAudioStreamInfo audio{};
            QVERIFY(dvd.audioStreamInfo(0, s, &audio));
            QCOMPARE(audio.format, authored[s].format);
            QCOMPARE(audio.stream_id, authored[s].id);
            QCOMPARE(QByteArray(audio.language), QByteArray(authored[s].language));
        }
        DvdAudioStreamInfo none{};
        // Index 2 is past the two streams, so the call fails.
        QVERIFY(!dvd.audioStreamInfo(0, 2, &none));
        QCOMPARE(dvd.subpictureStreamCount(0), 1);
        DvdSubpictureStreamInfo subpicture{};
        QVERIFY(dvd.subpictureStreamInfo(0, 0, &subpicture));
        QCOMPARE(subpicture.stream_id, kSubpictureId);
        QCOMPARE(QByteArray(subpicture.language), QByteArray("fr"));

        // The second title set holds the disc's third title.
        QVERIFY(dvd.loadIfo(2));
        QCOMPARE(dvd.titleCount(), 1);
        QCOMPARE(dvd.titleId(0), 3);
        QVERIFY(near(dvd.titleTime(0), kSecondSetSeconds));
        QCOMPARE(dvd.audioStreamCount(0), 1);
        DvdAudioStreamInfo mpeg{};
        QVERIFY(dvd.audioStreamInfo(0, 0, &mpeg));
        // The second set's MPEG audio reports format 2, while the first set's streams report 1.
        QCOMPARE(mpeg.format, 2);
        QCOMPARE(mpeg.stream_id, kMpegAudioId);
        QCOMPARE(QByteArray(mpeg.language), QByteArray("ja"));
        QCOMPARE(dvd.subpictureStreamCount(0), 0);

        // Title sets that do not exist load nothing, and the queries then answer 0.
        QVERIFY(!dvd.loadIfo(3));
        // After these failed loads the counts are 0, so nothing from set 2 is kept.
        QVERIFY(!dvd.loadIfo(0));
        QCOMPARE(dvd.titleCount(), 0);
        QCOMPARE(dvd.titleTime(0), 0.0);
    }

    void menusAreReportedAndACancelStopsTheLoad()
    {
        QTCDVDInfoWrapper dvd;
        QVERIFY(dvd.loadDVD(m_root));
        QSignalSpy menus(&dvd, &QTCDVDInfoWrapper::displayDVDMenu);
        QVERIFY(dvd.loadIfo(1));
        // Every entry once, counted from 1, each report naming the same total.
        QVERIFY(menus.count() >= kMenusAuthored);
        for (int i = 0; i < menus.count(); ++i) {
            // Each report carries its 1-based number first and the total second.
            QCOMPARE(menus.at(i).at(0).toInt(), i + 1);
            QCOMPARE(menus.at(i).at(1).toInt(), menus.count());
        }
        // The disc's own menu is analysed once per load.
        const int first = menus.count();
        menus.clear();
        QVERIFY(dvd.loadIfo(1));
        // The second load of the same wrapper reports kDiscMenus fewer entries.
        QCOMPARE(menus.count(), first - kDiscMenus);

        // A cancel during the menu analysis ends the call at that report.
        QTCDVDInfoWrapper cancelled;
        QVERIFY(cancelled.loadDVD(m_root));
        QSignalSpy reports(&cancelled, &QTCDVDInfoWrapper::displayDVDMenu);
        // A direct connection runs userCanceled inside the emit, before loadIfo can go on. That is
        // why the load stops after the first report.
        const QMetaObject::Connection cancelling =
            connect(&cancelled, &QTCDVDInfoWrapper::displayDVDMenu, &cancelled,
                    &QTCDVDInfoWrapper::userCanceled, Qt::DirectConnection);
        QVERIFY(!cancelled.loadIfo(1));
        QCOMPARE(reports.count(), 1);
        QCOMPARE(cancelled.titleCount(), 0);
        // Disconnecting stops further reports from cancelling again, but the flag itself remains
        // set.
        disconnect(cancelling);
        // The cancel stays until it is taken back.
        QVERIFY(!cancelled.loadIfo(2));
        cancelled.setUserCanceled(false);
        QVERIFY(cancelled.loadIfo(2));
        QCOMPARE(cancelled.titleCount(), 1);

        // A cancel belongs to its own wrapper: another load goes on.
        QTCDVDInfoWrapper other;
        QVERIFY(other.loadDVD(m_root));
        // Setting the flag on one wrapper does not affect another wrapper's load.
        cancelled.setUserCanceled(true);
        QVERIFY(other.loadIfo(1));
        QCOMPARE(other.titleCount(), 2);
    }

    void theDiscIsClosedWithTheWrapper()
    {
        // Held open by the test itself, so the wrapper's unloading leaves it in memory.
        void* library = dlopen(KX_APP_DIR "/libkxdvdinfo.so", RTLD_NOW);
        QVERIFY2(library, dlerror());
        // The function takes a handle and answers its title count. The scan below looks for the
        // handle whose count matches this load's two titles.
        auto titles = reinterpret_cast<int (*)(int)>(dlsym(library, "dvdinfo_get_title_num"));
        QVERIFY(titles);
        int handle = 0;
        {
            QTCDVDInfoWrapper dvd;
            QVERIFY(dvd.loadDVD(m_root));
            QVERIFY(dvd.loadIfo(1));
            // The handles count from 1; find the one that answers this load's title count.
            for (int h = 1; h < 1000 && !handle; ++h) {
                if (titles(h) == 2)
                    handle = h;
            }
            QVERIFY(handle > 0);
        }
        // Once the wrapper is destroyed, the same handle answers 0.
        QCOMPARE(titles(handle), 0);

        // Unloading closes it too, and a second unload changes nothing.
        QTCDVDInfoWrapper dvd;
        QVERIFY(dvd.loadDVD(m_root));
        QVERIFY(dvd.isLoaded());
        dvd.unloadDVD();
        QVERIFY(!dvd.isLoaded());
        // unloadResult answers 1 after this unload.
        QCOMPARE(dvd.unloadResult(), 1);
        dvd.unloadDVD();
        QCOMPARE(dvd.titleCount(), 0);
    }

    void foldersThatAreNoDvd_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("empty folder") << QStringLiteral("/empty/");
        QTest::newRow("missing folder") << QStringLiteral("/no/such/folder/");
        QTest::newRow("empty path") << QString();
    }
    void foldersThatAreNoDvd()
    {
        QFETCH(QString, folder);
        QDir().mkpath(KxTestEnvironment::root() + QStringLiteral("/empty"));
        QTCDVDInfoWrapper dvd;
        // An empty path is passed as it is; the other rows are made absolute under the test root.
        QVERIFY(!dvd.loadDVD(folder.isEmpty() ? folder : KxTestEnvironment::root() + folder));
        QVERIFY(!dvd.isLoaded());
        QVERIFY(!dvd.loadIfo(1));
    }

    void lowerCaseFolderNames()
    {
        // Discs mounted from ISO 9660 may show every name in lower case.
        const QString copy =
            KxDvdFixture::copy(m_root, KxTestEnvironment::root() + QStringLiteral("/lower"), true);
        QVERIFY(!copy.isEmpty());
        QTCDVDInfoWrapper dvd;
        QVERIFY(dvd.loadDVD(copy));
        QVERIFY(dvd.loadIfo(2));
        QCOMPARE(dvd.titleId(0), 3);
    }

    void aMissingLibraryAnswersZero()
    {
        // The folder has no library, so each lookup logs "not found function <name>". Every
        // expected message is registered just before the call that logs it, starting with the
        // constructor's lookup.
        kxSrcMgr::setApplicationDirForTest(KxTestEnvironment::root() + QStringLiteral("/nolib"));
        QTest::ignoreMessage(QtDebugMsg, "not found function set_use_utf8_file_name");
        QTCDVDInfoWrapper dvd;
        QTest::ignoreMessage(QtDebugMsg, "not found function dvdinfo_load_dvd");
        QVERIFY(!dvd.loadDVD(m_root));
        QTest::ignoreMessage(QtDebugMsg, "not found function dvdinfo_get_title_num");
        // The queries answer 0 instead of failing.
        QCOMPARE(dvd.titleCount(), 0);
        QTest::ignoreMessage(QtDebugMsg, "not found function dvdinfo_get_title_time");
        QCOMPARE(dvd.titleTime(0), 0.0);
        QTest::ignoreMessage(QtDebugMsg, "not found function dvdinfo_load_ifo");
        QVERIFY(!dvd.loadIfo(1));
    }
};

KX_TEST_MAIN(TestQTCDVDInfoWrapper)
#include "tst_qtcdvdinfowrapper.moc"
