/*
 * Tests the Blu-ray loader thread and the disc-information wrapper against Blu-ray folders that
 * KxBdFixtures writes in initTestCase. Each load runs a TcLoadBDThread through BdRecorder.
 * BdRecorder receives LoadedBDItems and BDLost over blocking queued connections, records each
 * delivery's mode, first flag and row addresses, takes every row and disc item it is given, and
 * waits for the thread to finish. init builds a fresh profile fixture and video model for each
 * test, turns 3D off and points the source manager at the application folder; cleanup deletes the
 * model and fixture. set3D writes the product settings that decide whether 3D rows and authored
 * pictures appear. The test with no library folder is declared first so that it runs before any
 * test that finds the library.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "loading/qtcbdinfowrapper.h"
#include "loading/tcloadbdthread.h"
#include "model/tcbditem.h"
#include "model/tcbdmediaitem.h"
#include "model/tcmediainputitem.h"
#include "model/tcmediaitem.h"
#include "model/tctracktables.h"
#include "model/tcvideomodel.h"
#include "records/tceditsettings.h"
#include "records/tcinputfile.h"
#include "records/tcmediainfo.h"
#include "tests/model/modelfixtures.h"
#include "tests/support/kxbdfixtures.h"

#include <QFile>
#include <QSignalSpy>

#include <cmath>
#include <cstring>

namespace {

// Receives a Blu-ray loader's signals on the GUI thread as the list model does (deliveries
// blocking-queued) and keeps every row and item it was given.
class BdRecorder : public QObject
{
public:
    // One LoadedBDItems emission as the recorder saw it.
    struct Delivery
    {
        // The mode argument of the signal: 1 for playlists and 0 for stream files in these tests.
        int mode;
        bool first;
        // The addresses of the rows in this delivery, in list order. They are taken after
        // onDelivery runs, so a hook that empties the list leaves this empty.
        QStringList uris;
    };
    QList<Delivery> deliveries;
    QList<TcVideoModelItem*> rows;
    QList<TcBDItem*> items;
    // Number of BDLost emissions received.
    int lost = 0;
    // Optional hook run on each delivery before anything is recorded. It may cancel or stop the
    // thread, or delete and clear the rows.
    std::function<void(QList<TcVideoModelItem*>*)> onDelivery;

    // The recorder owns every recorded row and disc item. keepItem holds each item once, so each
    // is deleted once.
    ~BdRecorder() override
    {
        qDeleteAll(rows);
        for (TcBDItem* item : items)
            delete item;
    }

    // The same disc item comes with every delivery and with a loss report, so it is stored once;
    // null is ignored.
    void keepItem(TcBDItem* item)
    {
        if (item && !items.contains(item))
            items.append(item);
    }

    // The connections are blocking queued, so the loader thread waits until each lambda has run on
    // this thread. A cancel or stop made in onDelivery is therefore in place before the loader
    // goes on.
    bool run(TcLoadBDThread& thread)
    {
        connect(
            &thread, &TcLoadBDThread::LoadedBDItems, this,
            [this](int mode, TcBDItem* item, QList<TcVideoModelItem*>* list, const QString&,
                   bool first) {
                keepItem(item);
                if (onDelivery)
                    onDelivery(list);
                Delivery d{mode, first, {}};
                for (TcVideoModelItem* row : *list)
                    d.uris << uriOf(row);
                deliveries.append(d);
                // The rows move into the recorder and the signal's list is emptied.
                rows += *list;
                list->clear();
            },
            Qt::BlockingQueuedConnection);
        connect(
            &thread, &TcLoadBDThread::BDLost, this,
            [this](TcBDItem* item) {
                ++lost;
                keepItem(item);
            },
            Qt::BlockingQueuedConnection);
        // The spy is created before start, so a fast finish is not missed. wait spins this
        // thread's event loop, which is what delivers the blocking-queued calls, and returns false
        // after 240000 ms.
        QSignalSpy finished(&thread, &QThread::finished);
        thread.start();
        return finished.wait(240000);
    }

    // Rows that are not TcMediaItem, or have no input item, give an empty address.
    static QString uriOf(TcVideoModelItem* row)
    {
        auto* media = qobject_cast<TcMediaItem*>(row);
        return media && media->inputItem() ? media->inputItem()->sourceUri() : QString();
    }
    // Returns the first recorded row with this address, or null.
    TcVideoModelItem* row(const QString& uri) const
    {
        for (TcVideoModelItem* r : rows)
            if (uriOf(r) == uri)
                return r;
        return nullptr;
    }
};

} // namespace

// The Blu-ray loader thread on generated Blu-ray folders: rows of both modes in their order with
// durations, tracks and 3D rows, the 10-second filter, the failures with their texts, the help
// flag and the loss report; and the information wrapper over the library in the application
// folder.
class TestTcLoadBDThread : public QObject
{
    Q_OBJECT

private:
    // Paths of the generated disc folders, set in initTestCase. m_subtitled and m_coloured are
    // assigned and written after the others.
    QString m_standard, m_standard3D, m_ordered, m_short, m_subtitled, m_coloured;
    // Created in init and deleted in cleanup, so each test starts from an empty model.
    KxProfileFixture* m_profiles = nullptr;
    TcVideoModel* m_model = nullptr;

    // Loads a product extension XML with enable3DInput and isShowBDThumbnail set to 1 or 0.
    static void set3D(bool on, bool pictures = true)
    {
        kxProductInfo::instance()->loadProductExtendXml(
            QStringLiteral(
                "<?xml version=\"1.0\"?><Extend><Param name=\"enable3DInput\" "
                "value=\"%1\"/><Param name=\"isShowBDThumbnail\" value=\"%2\"/></Extend>")
                .arg(on ? 1 : 0)
                .arg(pictures ? 1 : 0));
    }
    static QString folder(const QString& name)
    {
        return KxTestEnvironment::root() + QLatin1Char('/') + name;
    }
    // Builds a row address such as uri("ubd:", "/r/ordered", 801) → "ubd:/r/ordered/801".
    static QString uri(const char* form, const QString& root, int number)
    {
        return QLatin1String(form) + root + QLatin1Char('/') + QString::number(number);
    }
    // Asks for the load with a trailing slash on the root, against the Mp4 profile, then runs it
    // through the recorder.
    void runLoad(BdRecorder& recorder, TcLoadBDThread& thread, const QString& root, int mode)
    {
        thread.setLoadRequest(QString(), root + QStringLiteral("/"), mode, m_model,
                              m_profiles->index(KxProfileFixture::Mp4));
        QVERIFY(recorder.run(thread));
    }

private slots:
    // From the durations that playlistsLongestFirstOneByOne expects, a playlist's third value of 0
    // keeps its clip's length and a nonzero value sets its playing time: 802 lasts 15 s over the
    // 20 s clip 2.
    void initTestCase()
    {
        m_standard = folder(QStringLiteral("standard"));
        m_standard3D = folder(QStringLiteral("standard3d"));
        m_ordered = folder(QStringLiteral("ordered"));
        m_short = folder(QStringLiteral("short"));
        QString error = KxBdFixtures::writeStandardFolder(m_standard);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        error = KxBdFixtures::writeStandardFolder(m_standard3D, true, true);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        error = KxBdFixtures::writeFolder(m_ordered, {{1, 12, false}, {2, 20, false}},
                                          {{800, {1}, 0}, {801, {2}, 0}, {802, {2}, 15}});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        error = KxBdFixtures::writeFolder(m_short, {{1, 10, false}}, {{800, {1}, 9.9}});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Clip 1 carries a subtitle stream, clip 2 none.
        m_subtitled = folder(QStringLiteral("subtitled"));
        error = KxBdFixtures::writeFolder(m_subtitled, {{1, 12, false, true}, {2, 10, false}},
                                          {{800, {1}, 0}, {801, {2}, 0}});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Clip 1 red, clip 2 blue, each its own playlist; 3D files beside both.
        m_coloured = folder(QStringLiteral("coloured"));
        error = KxBdFixtures::writeFolder(m_coloured,
                                          {{1, 12, true, false, QStringLiteral("red")},
                                           {2, 10, true, false, QStringLiteral("blue")}},
                                          {{800, {1}, 0}, {801, {2}, 0}});
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void init()
    {
        m_profiles = new KxProfileFixture;
        m_profiles->addStandard();
        m_model = new TcVideoModel;
        m_model->setProfileModel(&m_profiles->model);
        set3D(false);
        // Restores the application folder in case an earlier test pointed it elsewhere.
        kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    }

    void cleanup()
    {
        delete m_model;
        m_model = nullptr;
        delete m_profiles;
        m_profiles = nullptr;
    }

    // Runs first: the library is loaded once per process, and until it is found everything is
    // empty.
    void withoutTheLibraryEverythingIsEmpty()
    {
        // A folder with no library in it, so the wrapper has nothing to call.
        kxSrcMgr::setApplicationDirForTest(folder(QStringLiteral("no-library")));
        QTCBDInfoWrapper wrapper;
        QVERIFY(!wrapper.openDisc(m_standard));
        QCOMPARE(wrapper.playlistCount(), 0);
        QCOMPARE(wrapper.playlistName(0), QString());
        QVERIFY(!wrapper.openFile(m_standard, QStringLiteral("00001.m2ts")));
        QCOMPARE(wrapper.fileAudioStreamCount(), 0);

        BdRecorder recorder;
        TcLoadBDThread thread;
        // With no library the loader fails with the generic text, delivers nothing and asks for no
        // help dialog.
        runLoad(recorder, thread, m_standard, 1);
        QVERIFY(!thread.isSucceeded());
        QVERIFY(recorder.deliveries.isEmpty());
        QCOMPARE(thread.resultText(), QStringLiteral("Failed to load Blu-ray."));
        QVERIFY(!thread.needsHelpDialog());
    }

    // Playlists are named by 0-based index, and an index past the end gives an empty name. After
    // closePlaylist the duration reads 0. A failed openPlaylist leaves the out value at 0.
    void wrapperReadsTheFolder()
    {
        QTCBDInfoWrapper wrapper;
        QVERIFY(wrapper.openDisc(m_standard));
        QCOMPARE(wrapper.playlistCount(), 3);
        QCOMPARE(wrapper.playlistName(2), QStringLiteral("00802.mpls"));
        QCOMPARE(wrapper.playlistName(3), QString());
        int playlist = 0;
        QVERIFY(wrapper.openPlaylist(QStringLiteral("00802.mpls"), &playlist));
        QCOMPARE(wrapper.playlistDuration(playlist), 9.9);
        QVERIFY(wrapper.playlistHas3D(playlist));
        QCOMPARE(wrapper.playlistAudioStreamCount(playlist), 2);
        TcAudioTrackEntry entry{};
        QVERIFY(wrapper.playlistAudioStream(playlist, 1, &entry));
        QCOMPARE(entry.streamId, 0x1101);
        QCOMPARE(QByteArray(entry.text32), QByteArray("AC3"));
        QCOMPARE(QByteArray(entry.text64), QByteArray("deu"));
        QVERIFY(!wrapper.playlistAudioStream(playlist, 2, &entry));
        QVERIFY(!wrapper.playlistSubtitleStream(playlist, 0, &entry));
        QVERIFY(!wrapper.playlistAudioStream(0, 0, &entry));
        wrapper.closePlaylist(playlist);
        QCOMPARE(wrapper.playlistDuration(0), 0.0);
        QVERIFY(!wrapper.openPlaylist(QStringLiteral("00999.mpls"), &playlist));
        QCOMPARE(playlist, 0);

        // A stream file's streams are indexed against the counts read last.
        QVERIFY(wrapper.openFile(m_standard, QStringLiteral("00001.m2ts")));
        // Stream 0 is refused until fileAudioStreamCount has been read, so callers must read the
        // count first.
        QVERIFY(!wrapper.fileAudioStream(0, &entry));
        QCOMPARE(wrapper.fileAudioStreamCount(), 2);
        QVERIFY(wrapper.fileAudioStream(0, &entry));
        QCOMPARE(entry.streamId, 0x1100);
        QCOMPARE(QByteArray(entry.text64), QByteArray("eng"));
        wrapper.closeFile();
        // closeFile resets the file's stream count to 0.
        QCOMPARE(wrapper.fileAudioStreamCount(), 0);
    }

    // The wrapper lists a playlist's and a stream file's subtitle streams by PID and language and
    // leaves the entry's codec text as it was.
    void wrapperListsSubtitleStreams()
    {
        QTCBDInfoWrapper wrapper;
        QVERIFY(wrapper.openDisc(m_subtitled));
        int playlist = 0;
        QVERIFY(wrapper.openPlaylist(QStringLiteral("00800.mpls"), &playlist));
        QCOMPARE(wrapper.playlistSubtitleStreamCount(playlist), 1);
        QCOMPARE(wrapper.playlistAudioStreamCount(playlist), 2);
        TcAudioTrackEntry entry{};
        // Pre-filled so the check below can show that the subtitle call leaves text32 untouched.
        std::strcpy(entry.text32, "kept");
        QVERIFY(wrapper.playlistSubtitleStream(playlist, 0, &entry));
        QCOMPARE(entry.streamId, 0x1200);
        QCOMPARE(QByteArray(entry.text64), QByteArray("fra"));
        QCOMPARE(QByteArray(entry.text32), QByteArray("kept"));
        QVERIFY(!wrapper.playlistSubtitleStream(playlist, 1, &entry));
        // Negative indexes are refused as well as those past the count.
        QVERIFY(!wrapper.playlistSubtitleStream(playlist, -1, &entry));
        wrapper.closePlaylist(playlist);
        QVERIFY(wrapper.openPlaylist(QStringLiteral("00801.mpls"), &playlist));
        QCOMPARE(wrapper.playlistSubtitleStreamCount(playlist), 0);
        QVERIFY(!wrapper.playlistSubtitleStream(playlist, 0, &entry));
        wrapper.closePlaylist(playlist);

        QVERIFY(wrapper.openFile(m_subtitled, QStringLiteral("00001.m2ts")));
        // Indexed against the count read last.
        QVERIFY(!wrapper.fileSubtitleStream(0, &entry));
        QCOMPARE(wrapper.fileSubtitleStreamCount(), 1);
        TcAudioTrackEntry fileEntry{};
        QVERIFY(wrapper.fileSubtitleStream(0, &fileEntry));
        QCOMPARE(fileEntry.streamId, 0x1200);
        QCOMPARE(QByteArray(fileEntry.text64), QByteArray("fra"));
        QVERIFY(!wrapper.fileSubtitleStream(1, &fileEntry));
        QVERIFY(wrapper.openFile(m_subtitled, QStringLiteral("00002.m2ts")));
        QCOMPARE(wrapper.fileSubtitleStreamCount(), 0);
        wrapper.closeFile();
    }

    // Rows of both modes carry the disc's subtitle stream in their track table and as their
    // probed subtitle stream, named in the disc's language; a clip without one has none.
    void rowsCarryTheSubtitleStream_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("subtitled");
        QTest::addColumn<QString>("plain");
        // Playlist rows are addressed "ubd:<folder>/<playlist>", stream-file rows
        // "ubf:<folder>/<clip>".
        const QString s = folder(QStringLiteral("subtitled"));
        QTest::newRow("playlists") << 1 << uri("ubd:", s, 800) << uri("ubd:", s, 801);
        QTest::newRow("stream files") << 0 << uri("ubf:", s, 1) << uri("ubf:", s, 2);
    }
    void rowsCarryTheSubtitleStream()
    {
        QFETCH(int, mode);
        QFETCH(QString, subtitled);
        QFETCH(QString, plain);
        BdRecorder recorder;
        TcLoadBDThread thread;
        runLoad(recorder, thread, m_subtitled, mode);
        QVERIFY2(thread.isSucceeded(), qPrintable(thread.resultText()));
        TcVideoModelItem* row = recorder.row(subtitled);
        QVERIFY(row);
        TcSubtitleTrackTable* table = row->subtitleTrackTable();
        QVERIFY(table);
        // The subtitle table is keyed by stream PID.
        QCOMPARE(table->keys(), (QList<int32_t>{0x1200}));
        QCOMPARE(table->value(0x1200).streamId, 0x1200);
        QCOMPARE(QByteArray(table->value(0x1200).text64), QByteArray("fra"));
        // The probed information of the row's first input.
        const TcMediaInfo* info = &row->editSettings()->input(0)->info;
        QCOMPARE(info->subtitleCount, 1);
        QCOMPARE(info->subtitleStreams[0].id, 0x1200);
        QCOMPARE(QByteArray(info->subtitleStreams[0].title), QByteArray("fra"));
        QCOMPARE(info->audioCount, 2);

        TcVideoModelItem* other = recorder.row(plain);
        QVERIFY(other);
        QVERIFY(other->subtitleTrackTable() && other->subtitleTrackTable()->isEmpty());
        QCOMPARE(other->editSettings()->input(0)->info.subtitleCount, 0);
    }

    // With the Blu-ray picture switch on, every row shows its clip's authored colour (a 3D row
    // that of its 2D row); with it off, the general video picture.
    void rowPicturesAreTheAuthoredOnes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("pictures");
        QTest::newRow("playlists") << 1 << true;
        QTest::newRow("stream files") << 0 << true;
        QTest::newRow("playlists, pictures off") << 1 << false;
        QTest::newRow("stream files, pictures off") << 0 << false;
    }
    void rowPicturesAreTheAuthoredOnes()
    {
        QFETCH(int, mode);
        QFETCH(bool, pictures);
        // 3D is on, so each clip also yields a 3D row: four rows in all.
        set3D(true, pictures);
        BdRecorder recorder;
        TcLoadBDThread thread;
        runLoad(recorder, thread, m_coloured, mode);
        QVERIFY2(thread.isSucceeded(), qPrintable(thread.resultText()));
        // Indexed by mode == 1: row 0 holds the stream-file forms and numbers, row 1 the playlist
        // ones.
        const char* forms[2][2] = {{"ubf:", "ubf3d:"}, {"ubd:", "ubd3d:"}};
        const int numbers[2][2] = {{1, 2}, {800, 801}};
        const QColor colours[2] = {Qt::red, Qt::blue};
        const QImage general = TcVideoModel::thumbVideoImage();
        QCOMPARE(recorder.rows.size(), 4);
        for (int clip = 0; clip < 2; ++clip) {
            // Each clip is checked under both its 2D and its 3D address.
            for (const char* form : forms[mode == 1 ? 1 : 0]) {
                const QString u = uri(form, m_coloured, numbers[mode == 1 ? 1 : 0][clip]);
                TcVideoModelItem* row = recorder.row(u);
                QVERIFY2(row, qPrintable(u));
                const QImage picture = row->image();
                // With pictures off, every row must equal the general video picture.
                if (!pictures) {
                    QVERIFY2(picture == general, qPrintable(u));
                    continue;
                }
                QVERIFY2(!picture.isNull() && picture != general, qPrintable(u));
                // The 64x48 clip fills the 160x120 picture; the middle, away from the edges.
                const QImage middle =
                    picture.copy(20, 20, picture.width() - 40, picture.height() - 40)
                        .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                const QColor seen = middle.pixelColor(0, 0);
                const QColor authored = colours[clip];
                QVERIFY2(kxTestColourDistance(seen, authored) <= 40,
                         qPrintable(
                             QStringLiteral("%1: %2 for %3").arg(u, seen.name(), authored.name())));
            }
        }
    }

    // Codes 0 to 8 map to the names below in order; 9 and -1 give an empty string.
    void codingNames_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        const char* names[] = {"NONE",   "MP3",     "LPCM",  "AC3",         "DTS",
                               "TRUEHD", "AC3PLUS", "DTSHD", "DTSHD_MASTER"};
        for (int i = 0; i <= 8; ++i)
            QTest::addRow("%d", i) << i << QString::fromLatin1(names[i]);
        QTest::newRow("9") << 9 << QString();
        QTest::newRow("-1") << -1 << QString();
    }
    void codingNames()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(QTCBDInfoWrapper::codingTypeName(code), name);
    }

    // Expects one row per delivery, longest first: 801 at 20 s, 802 at 15 s, then 800 at 12 s.
    // Only the first delivery is flagged first. One disc item is named after its folder, and
    // nothing is lost.
    void playlistsLongestFirstOneByOne()
    {
        BdRecorder recorder;
        TcLoadBDThread thread;
        runLoad(recorder, thread, m_ordered, 1);
        QVERIFY2(thread.isSucceeded(), qPrintable(thread.resultText()));
        QCOMPARE(thread.resultText(), QStringLiteral("Succeed."));
        QCOMPARE(recorder.deliveries.size(), 3);
        const int order[] = {801, 802, 800};
        const double seconds[] = {20, 15, 12};
        for (int i = 0; i < 3; ++i) {
            const BdRecorder::Delivery& d = recorder.deliveries.at(i);
            QCOMPARE(d.mode, 1);
            QCOMPARE(d.first, i == 0);
            QCOMPARE(d.uris, QStringList{uri("ubd:", m_ordered, order[i])});
            // The playing time of the playlist, within one frame.
            QVERIFY2(std::abs(recorder.row(d.uris.first())->duration() - seconds[i]) <= 0.04,
                     qPrintable(QString::number(recorder.row(d.uris.first())->duration())));
        }
        QCOMPARE(recorder.items.size(), 1);
        QCOMPARE(recorder.items.first()->name(), QStringLiteral("ordered"));
        QCOMPARE(recorder.items.first()->path(), m_ordered);
        QCOMPARE(recorder.lost, 0);
    }

    void modesGiveTheirRows_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("threeD");
        QTest::addColumn<QStringList>("single");
        QTest::addColumn<QStringList>("batch");
        const QString s = folder(QStringLiteral("standard3d"));
        auto u = [&](const char* form, int n) { return uri(form, s, n); };
        // The 9.9 s playlist is left out; both 12 s ones stay (no duplicate filter).
        QTest::newRow("playlists")
            << 1 << false << QStringList{u("ubd:", 800), u("ubd:", 801)} << QStringList{};
        QTest::newRow("playlists, 3D") << 1 << true << QStringList{u("ubd:", 800), u("ubd:", 801)}
                                       << QStringList{u("ubd3d:", 800), u("ubd3d:", 801)};
        QTest::newRow("stream files")
            << 0 << false << QStringList{u("ubf:", 1), u("ubf:", 2)} << QStringList{};
        // The 3D rows come longest first.
        QTest::newRow("stream files, 3D") << 0 << true << QStringList{u("ubf:", 1), u("ubf:", 2)}
                                          << QStringList{u("ubf3d:", 1), u("ubf3d:", 2)};
    }
    // Expects each single row in its own delivery, plus one batch delivery when there are 3D rows.
    // For "playlists, 3D" that is 2 + 1 = 3 deliveries.
    void modesGiveTheirRows()
    {
        QFETCH(int, mode);
        QFETCH(bool, threeD);
        QFETCH(QStringList, single);
        QFETCH(QStringList, batch);
        set3D(threeD);
        BdRecorder recorder;
        TcLoadBDThread thread;
        runLoad(recorder, thread, m_standard3D, mode);
        QVERIFY2(thread.isSucceeded(), qPrintable(thread.resultText()));
        QCOMPARE(recorder.deliveries.size(), single.size() + (batch.isEmpty() ? 0 : 1));
        for (int i = 0; i < single.size(); ++i) {
            QCOMPARE(recorder.deliveries.at(i).uris, QStringList{single.at(i)});
            QCOMPARE(recorder.deliveries.at(i).first, i == 0);
            QCOMPARE(recorder.deliveries.at(i).mode, mode);
        }
        if (!batch.isEmpty()) {
            QCOMPARE(recorder.deliveries.last().uris, batch);
            // The batch delivery is never flagged first.
            QVERIFY(!recorder.deliveries.last().first);
        }

        // Every row: its tracks by PID with codec name and language, its probed streams named
        // after the disc's languages.
        for (TcVideoModelItem* row : recorder.rows) {
            // Every row, whether 2D or 3D, is a BD media item carrying both audio PIDs and an
            // empty subtitle table.
            QCOMPARE(row->type(), int(TcVideoModelItem::BDMediaItemType));
            TcAudioTrackTable* audio = row->audioTrackTable();
            QVERIFY(audio);
            QCOMPARE(audio->keys(), (QList<int32_t>{0x1100, 0x1101}));
            QCOMPARE(QByteArray(audio->value(0x1100).text32), QByteArray("AC3"));
            QCOMPARE(QByteArray(audio->value(0x1100).text64), QByteArray("eng"));
            QCOMPARE(QByteArray(audio->value(0x1101).text64), QByteArray("deu"));
            QVERIFY(row->subtitleTrackTable() && row->subtitleTrackTable()->isEmpty());
            const TcMediaInfo* info = &row->editSettings()->input(0)->info;
            QCOMPARE(info->audioCount, 2);
            QCOMPARE(info->audioStreams[0].id, 0x1100);
            QCOMPARE(QByteArray(info->audioStreams[1].title), QByteArray("deu"));
            QCOMPARE(info->videoStreams[0].id, 0x1011);
        }
    }

    void failures_data()
    {
        QTest::addColumn<QString>("root");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("help");
        QTest::addColumn<bool>("lost");
        QTest::addColumn<bool>("cancel");
        // The text expected when the drive or folder cannot be read.
        const QString drive = QStringLiteral(
            "Can not read Blu-ray Drive correctly, load Blu-ray Failed.\nPlease check your Blu-ray "
            "Drive and make sure your computer can identify it, then load again.");
        const QString plain = folder(QStringLiteral("plain"));
        // A folder with no BDMV counts as a loss: the drive text, no help dialog, one BDMV report.
        QTest::newRow("no BDMV, playlists") << plain << 1 << drive << false << true << false;
        QTest::newRow("no BDMV, stream files") << plain << 0 << drive << false << true << false;
        // A readable disc that gave nothing is no loss: a switch of modes keeps what is listed.
        QTest::newRow("only a 9.9 s playlist")
            << folder(QStringLiteral("short")) << 1
            << QStringLiteral("Failed to load Blu-ray playlist. It may be a new Blu-ray version.")
            << true << false << false;
        // The cancel gives "User canceled." with no loss and no help dialog.
        QTest::newRow("cancelled while the playlists are read")
            << folder(QStringLiteral("standard")) << 1 << QStringLiteral("User canceled.") << false
            << false << true;
        QTest::newRow("stream files that cannot be read")
            << folder(QStringLiteral("unreadable")) << 0 << drive << false << true << false;
        QTest::newRow("playlists whose stream files cannot be read")
            << folder(QStringLiteral("unreadable")) << 1 << drive << false << true << false;
    }
    void failures()
    {
        QFETCH(QString, root);
        QFETCH(int, mode);
        QFETCH(QString, text);
        QFETCH(bool, help);
        QFETCH(bool, lost);
        QFETCH(bool, cancel);
        // An empty folder for the no-BDMV rows; mkpath also succeeds if it already exists.
        QDir().mkpath(folder(QStringLiteral("plain")));
        const QString unreadable = folder(QStringLiteral("unreadable"));
        // The unreadable folder is written once and shared by both rows that use it.
        if (!QFileInfo::exists(unreadable)) {
            const QString error = KxBdFixtures::writeStandardFolder(unreadable);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // Stream files that point nowhere: listed by name, never opened.
            for (const char* name : {"00001.m2ts", "00002.m2ts"}) {
                const QString path = unreadable + QStringLiteral("/BDMV/STREAM/") + name;
                QVERIFY(QFile::remove(path));
                // Each stream file becomes a link to gone.m2ts, which is never written.
                QVERIFY(QFile::link(unreadable + QStringLiteral("/gone.m2ts"), path));
            }
        }
        BdRecorder recorder;
        TcLoadBDThread thread;
        // The cancel comes with the first progress text, on the loader's own thread, so that it
        // is seen before any row is built.
        if (cancel)
            connect(
                &thread, &TcLoadBDThread::BDParserInfo, &thread,
                [&thread] { thread.userCanceled(); }, Qt::DirectConnection);
        runLoad(recorder, thread, root, mode);
        QVERIFY(!thread.isSucceeded());
        QCOMPARE(thread.resultText(), text);
        QCOMPARE(thread.needsHelpDialog(), help);
        // Only the failures that cannot read the folder report a loss.
        QCOMPARE(recorder.lost, lost ? 1 : 0);
        QVERIFY(recorder.deliveries.isEmpty());
    }

    // A Blu-ray folder whose name holds "%1" and "%2", with a stream file named "%1.m2ts" beside
    // the disc's own: the addresses and the progress texts keep every name as it is.
    void percentSignsStayInNames_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("uris");
        QTest::addColumn<QString>("progress");
        const QString root = folder(QStringLiteral("Film %1 Disc %2"));
        // Expects the playlist progress text to name 00800.mpls out of 2.
        QTest::newRow("playlists")
            << 1 << QStringList{uri("ubd:", root, 800), uri("ubd:", root, 801)}
            << QStringLiteral("Loading playlist 00800.mpls    ( Finished: 0 "
                              "/ Total: 2 )");
        // The stray empty "%1.m2ts" raises the stream-file total to 3, but yields no row, so only
        // clips 1 and 2 are delivered.
        QTest::newRow("stream files")
            << 0 << QStringList{uri("ubf:", root, 1), uri("ubf:", root, 2)}
            << QStringLiteral("Loading file %1.m2ts    ( Finished: 0 / Total: 3 )");
    }
    void percentSignsStayInNames()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, uris);
        QFETCH(QString, progress);
        const QString root = folder(QStringLiteral("Film %1 Disc %2"));
        if (!QFileInfo::exists(root)) {
            const QString error = KxBdFixtures::writeStandardFolder(root);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // Opening for writing creates the empty file; it is closed when stray goes out of
            // scope.
            QFile stray(root + QStringLiteral("/BDMV/STREAM/%1.m2ts"));
            QVERIFY(stray.open(QIODevice::WriteOnly));
        }
        BdRecorder recorder;
        TcLoadBDThread thread;
        QStringList texts;
        // Collects the progress texts on the loader's thread as they are emitted.
        connect(
            &thread, &TcLoadBDThread::BDParserInfo, &thread,
            [&texts](const QString& text) { texts << text; }, Qt::DirectConnection);
        runLoad(recorder, thread, root, mode);
        // Waits until run has fully returned before reading texts, which the loader's thread
        // wrote.
        thread.wait();
        QVERIFY2(thread.isSucceeded(), qPrintable(thread.resultText()));
        QStringList delivered;
        for (const BdRecorder::Delivery& d : recorder.deliveries)
            delivered += d.uris;
        QCOMPARE(delivered, uris);
        QVERIFY2(texts.contains(progress), qPrintable(texts.join(QLatin1Char('\n'))));
        QCOMPARE(recorder.items.size(), 1);
        QCOMPARE(recorder.items.first()->name(), QStringLiteral("Film %1 Disc %2"));
        QCOMPARE(recorder.items.first()->path(), root);
    }

    // A cancel made before the run must still hold after setLoadRequest and start. The load then
    // counts as succeeded, with no deliveries and no loss.
    void cancelBeforeTheRunSendsNothing()
    {
        BdRecorder recorder;
        TcLoadBDThread thread;
        thread.userCanceled();
        runLoad(recorder, thread, m_standard, 1);
        QVERIFY(thread.isSucceeded());
        QVERIFY(recorder.deliveries.isEmpty());
        QCOMPARE(recorder.lost, 0);
    }

    void cancelAfterTheFirstRowEndsWithoutFailure()
    {
        BdRecorder recorder;
        TcLoadBDThread thread;
        // The cancel comes while the loader is blocked on the first delivery, so it is seen before
        // a second row is sent.
        recorder.onDelivery = [&](QList<TcVideoModelItem*>*) { thread.userCanceled(); };
        runLoad(recorder, thread, m_ordered, 1);
        QVERIFY(thread.isSucceeded());
        QCOMPARE(recorder.deliveries.size(), 1);
    }

    void stoppedLoadingDeletesTheRestAndReportsTheLoss()
    {
        BdRecorder recorder;
        TcLoadBDThread thread;
        // The receiver refuses the first delivery, as the model does for an ejected disc.
        recorder.onDelivery = [&](QList<TcVideoModelItem*>* rows) {
            qDeleteAll(*rows);
            rows->clear();
            thread.stopLoading();
        };
        runLoad(recorder, thread, m_ordered, 1);
        QVERIFY(!thread.isSucceeded());
        QCOMPARE(recorder.deliveries.size(), 1);
        QVERIFY(recorder.rows.isEmpty());
        QCOMPARE(recorder.lost, 1);
        QVERIFY(thread.resultText().startsWith(QStringLiteral("Can not read Blu-ray Drive")));
    }

    // A backslash path with a trailing separator and no profile index. Expects the item to be
    // named after the last folder, with forward slashes and no trailing separator.
    void pathAndNameAreMended()
    {
        TcLoadBDThread thread;
        thread.setLoadRequest(QString(), QStringLiteral("C:\\discs\\MOVIE\\"), 1, m_model,
                              QModelIndex());
        BdRecorder recorder;
        QVERIFY(recorder.run(thread));
        QCOMPARE(recorder.items.size(), 1);
        QCOMPARE(recorder.items.first()->name(), QStringLiteral("MOVIE"));
        QCOMPARE(recorder.items.first()->path(), QStringLiteral("C:/discs/MOVIE"));
    }
};

KX_TEST_MAIN(TestTcLoadBDThread)
#include "tst_tcloadbdthread.moc"
