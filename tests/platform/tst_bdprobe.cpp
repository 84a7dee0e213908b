/*
 * Checks a Blu-ray folder generated once in initTestCase from several angles. It reads the folder
 * directly with libbluray, then with the handle-based BDInfo, BDPlaylist and BDFile exports and
 * their cache, and then with the KxBdUri parser and the KxBdPlaylistReader. The exports return an
 * int handle, with 0 on failure. Close returns 1 once and 0 after that, and queries on a closed
 * handle return 0. Each test opens and closes its own handles. Only the cache test and the refusal
 * test write folders of their own; every other test just reads m_root.
 */
#include "tests/support/kxtestharness.h"

#include "platform/bluray/bdprobe.h"
#include "platform/bluray/kxbdsource.h"
#include "tests/support/kxbdfixtures.h"

#include <libbluray/bluray.h>
#include <libbluray/clpi_data.h>

#include <QFile>

#include <memory>
#include <vector>

// The generated Blu-ray folders as libbluray reads them, the Blu-ray information library's
// exports on them, and the playlist reader the player and the converter share.
class TestBdProbe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void generatedFolderReadsWithLibbluray_data();
    void generatedFolderReadsWithLibbluray();
    void playlistsInNameOrder();
    void playlistFacts_data();
    void playlistFacts();
    void streamsOfPlaylistsAndFiles_data();
    void streamsOfPlaylistsAndFiles();
    void refusedRequests();
    void cacheKeepsPlaylistsUntilReset();
    void sourceForms_data();
    void sourceForms();
    void readerSeeksToTheExactByte_data();
    void readerSeeksToTheExactByte();
    void readerRefusesWhatIsNoPlaylist();

private:
    // Root of the standard folder. The tests expect three playlists, 00800 to 00802, and two
    // clips, 00001 and 00002.
    QString m_root;
};

void TestBdProbe::initTestCase()
{
    m_root = KxTestEnvironment::root() + QStringLiteral("/disc");
    const QString error = KxBdFixtures::writeStandardFolder(m_root);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TestBdProbe::generatedFolderReadsWithLibbluray_data()
{
    QTest::addColumn<int>("playlist");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<qlonglong>("ticks90k");
    QTest::addColumn<bool>("whole");
    // Durations are in 90 kHz ticks: 12 s is 1,080,000, and playlist 00802 ends clip 00002 at 9.9
    // s, which is 891,000. whole is false where the playlist covers only part of the clip.
    QTest::newRow("00800") << 800 << "00001" << qlonglong(12 * 90000) << true;
    QTest::newRow("00801") << 801 << "00001" << qlonglong(12 * 90000) << true;
    QTest::newRow("00802, cut") << 802 << "00002" << qlonglong(9.9 * 90000) << false;
}

void TestBdProbe::generatedFolderReadsWithLibbluray()
{
    QFETCH(int, playlist);
    QFETCH(QString, clip);
    QFETCH(qlonglong, ticks90k);
    QFETCH(bool, whole);
    // The key file argument is null; the checks below require a disc without AACS.
    BLURAY* bd = bd_open(m_root.toUtf8().constData(), nullptr);
    QVERIFY(bd);
    // The deleter closes the disc on every early return that a failed QVERIFY causes.
    std::unique_ptr<BLURAY, void (*)(BLURAY*)> closer(bd, bd_close);
    const BLURAY_DISC_INFO* disc = bd_get_disc_info(bd);
    QVERIFY(disc && disc->bluray_detected);
    QVERIFY(!disc->aacs_detected);
    // The last argument is angle 0.
    BLURAY_TITLE_INFO* title = bd_get_playlist_info(bd, uint32_t(playlist), 0);
    QVERIFY(title);
    QCOMPARE(qlonglong(title->duration), ticks90k);
    QCOMPARE(title->clip_count, 1u);
    // The clip id is compared on its first five characters only.
    QCOMPARE(QString::fromLatin1(title->clips[0].clip_id, 5), clip);
    QCOMPARE(int(title->clips[0].audio_stream_count), 2);
    bd_free_title_info(title);

    // The clip's entry-point map reaches libbluray: one entry per GOP of 12 frames.
    QVERIFY(bd_select_playlist(bd, uint32_t(playlist)));
    // bd_get_clpi gives the clip info of clip reference 0 in the selected playlist, which must be
    // released with bd_free_clpi.
    CLPI_CL* clpi = bd_get_clpi(bd, 0);
    // The value becomes -1 if the clip info is missing or does not hold exactly one stream PID
    // equal to 0x1011; the comparison then fails.
    const int entries = clpi && clpi->cpi.num_stream_pid == 1 && clpi->cpi.entry[0].pid == 0x1011
                            ? clpi->cpi.entry[0].num_ep_fine
                            : -1;
    if (clpi)
        bd_free_clpi(clpi);
    // There are 12 s and 10 s of 25 frames each. Rounding up to whole GOPs gives (300+11)/12 = 25
    // entries and (250+11)/12 = 21 entries.
    const int frames = clip == QLatin1String("00001") ? 12 * 25 : 10 * 25;
    QCOMPARE(entries, (frames + 11) / 12);

    // A whole clip is read packet for packet; a cut one up to its end.
    QFile file(m_root + QStringLiteral("/BDMV/STREAM/%1.m2ts").arg(clip));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray expected = file.readAll();
    // The title size equals the whole .m2ts size in every row, even for the cut playlist.
    QCOMPARE(qlonglong(bd_get_title_size(bd)), qlonglong(expected.size()));
    QByteArray read;
    // The buffer holds four 6144-byte aligned units per read.
    std::vector<unsigned char> buffer(6144 * 4);
    int got = 0;
    while ((got = bd_read(bd, buffer.data(), int(buffer.size()))) > 0)
        read.append(reinterpret_cast<const char*>(buffer.data()), got);
    // bd_read returns 0 at the end and a negative value on error, so a final value of 0 means the
    // loop did not stop on an error.
    QCOMPARE(got, 0);
    if (whole)
        QVERIFY(read == expected);
    else
        QVERIFY(read.size() > expected.size() / 2 && expected.startsWith(read.left(6144 * 4)));
}

void TestBdProbe::playlistsInNameOrder()
{
    const int disc = BDInfoOpen(m_root.toUtf8().constData());
    QVERIFY(disc != 0);
    QCOMPARE(BDInfoPlaylistCount(disc), 3);
    QStringList names;
    for (int i = 0; i < 3; ++i)
        names << QString::fromLatin1(BDInfoPlaylistId(disc, i));
    QCOMPARE(names, QStringList({"00800.mpls", "00801.mpls", "00802.mpls"}));
    // Indices outside 0 to count-1 yield a null id instead of a name.
    QVERIFY(!BDInfoPlaylistId(disc, 3));
    QVERIFY(!BDInfoPlaylistId(disc, -1));
    // After the close, the handle no longer answers, so the count falls to 0.
    QCOMPARE(BDInfoClose(disc), 1);
    QCOMPARE(BDInfoPlaylistCount(disc), 0);
}

void TestBdProbe::playlistFacts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("ticks45k");
    QTest::addColumn<bool>("has3D");
    // Durations are in 45 kHz ticks: 12 × 45000 = 540000 and 9.9 × 45000 = 445500.
    QTest::newRow("12 s") << "00800.mpls" << 540000u << false;
    QTest::newRow("12 s again") << "00801.mpls" << 540000u << false;
    QTest::newRow("9.9 s on the clip with SSIF") << "00802.mpls" << 445500u << true;
}

void TestBdProbe::playlistFacts()
{
    QFETCH(QString, name);
    QFETCH(uint, ticks45k);
    QFETCH(bool, has3D);
    const int disc = BDInfoOpen(m_root.toUtf8().constData());
    QVERIFY(disc != 0);
    const int playlist = BDPlaylistOpen(disc, name.toLatin1().constData());
    QVERIFY(playlist != 0);
    QCOMPARE(BDPlaylistDuration(playlist), ticks45k);
    QCOMPARE(BDPlaylistHas3D(playlist) != 0, has3D);
    QCOMPARE(BDPlaylistClose(playlist), 1);
    QCOMPARE(BDPlaylistDuration(playlist), 0u);
    BDInfoClose(disc);
}

void TestBdProbe::streamsOfPlaylistsAndFiles_data()
{
    QTest::addColumn<bool>("playlist");
    QTest::addColumn<QString>("name");
    QTest::newRow("playlist") << true << "00800.mpls";
    QTest::newRow("stream file 1") << false << "00001.m2ts";
    QTest::newRow("stream file 2") << false << "00002.m2ts";
}

void TestBdProbe::streamsOfPlaylistsAndFiles()
{
    QFETCH(bool, playlist);
    QFETCH(QString, name);
    const QByteArray root = m_root.toUtf8();
    // Stream files need no disc handle; BDFileOpen takes the folder and the file name.
    const int disc = playlist ? BDInfoOpen(root.constData()) : 0;
    const int handle = playlist ? BDPlaylistOpen(disc, name.toLatin1().constData())
                                : BDFileOpen(root.constData(), name.toLatin1().constData());
    QVERIFY(handle != 0);
    // The lambdas pick the playlist or the file export family by row, so the same checks run on
    // both.
    auto countOf = [&](int kind) {
        return playlist ? BDPlaylistStreamCount(handle, kind) : BDFileStreamCount(handle, kind);
    };
    auto streamOf = [&](int kind, int index, BdStreamInfo* info) {
        return playlist ? BDPlaylistStream(handle, kind, index, info)
                        : BDFileStream(handle, kind, index, info);
    };
    QCOMPARE(countOf(BD_STREAM_VIDEO), 1);
    QCOMPARE(countOf(BD_STREAM_AUDIO), 2);
    QCOMPARE(countOf(BD_STREAM_SUBTITLE), 0);
    BdStreamInfo info{};
    QVERIFY(streamOf(BD_STREAM_VIDEO, 0, &info) >= 0);
    QCOMPARE(info.pid, 0x1011);
    // Audio streams: the PIDs, the AC-3 code of the library and the languages.
    const struct
    {
        int pid;
        const char* language;
    } audio[] = {{0x1100, "eng"}, {0x1101, "deu"}};
    for (int i = 0; i < 2; ++i) {
        QVERIFY(streamOf(BD_STREAM_AUDIO, i, &info) >= 0);
        QCOMPARE(info.pid, audio[i].pid);
        QCOMPARE(info.codingType, 3);
        QCOMPARE(QByteArray(info.language), QByteArray(audio[i].language));
    }
    // These are refused: an index past the count, a negative index, an unknown kind, and a null
    // output struct; each returns a negative value.
    QVERIFY(streamOf(BD_STREAM_AUDIO, 2, &info) < 0);
    QVERIFY(streamOf(BD_STREAM_AUDIO, -1, &info) < 0);
    QVERIFY(streamOf(3, 0, &info) < 0);
    QVERIFY(streamOf(BD_STREAM_AUDIO, 0, nullptr) < 0);
    if (playlist) {
        BDPlaylistClose(handle);
        BDInfoClose(disc);
    } else {
        // Closing a file handle returns 1, and afterwards its counts read 0.
        QCOMPARE(BDFileClose(handle), 1);
        QCOMPARE(BDFileStreamCount(handle, BD_STREAM_AUDIO), 0);
    }
}

void TestBdProbe::refusedRequests()
{
    // An empty folder with no Blu-ray structure.
    const QString plain = KxTestEnvironment::root() + QStringLiteral("/plain");
    QVERIFY(QDir().mkpath(plain));
    QCOMPARE(BDInfoOpen(plain.toUtf8().constData()), 0);
    QCOMPARE(BDInfoOpen(nullptr), 0);
    QCOMPARE(BDFileOpen(plain.toUtf8().constData(), "00001.m2ts"), 0);
    const QByteArray root = m_root.toUtf8();
    // A number with no stream file, and a name that is not a number, are both refused.
    QCOMPARE(BDFileOpen(root.constData(), "00009.m2ts"), 0);
    QCOMPARE(BDFileOpen(root.constData(), "movie.m2ts"), 0);
    const int disc = BDInfoOpen(root.constData());
    QCOMPARE(BDPlaylistOpen(disc, "00999.mpls"), 0);
    QCOMPARE(BDPlaylistOpen(disc, nullptr), 0);
    // An offset handle that is not open is refused.
    QCOMPARE(BDPlaylistOpen(disc + 1000, "00800.mpls"), 0);
    BDInfoClose(disc);
    // A second close of the same handle returns 0.
    QCOMPARE(BDInfoClose(disc), 0);
}

void TestBdProbe::cacheKeepsPlaylistsUntilReset()
{
    const QString root = KxTestEnvironment::root() + QStringLiteral("/cached");
    // The folder is separate because this test deletes a playlist file from it.
    const QString error = KxBdFixtures::writeFolder(root, {{1, 12, false}}, {{800, {1}, 0}});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // With the cache on, the playlist's data is kept after its first open.
    BDCacheInit(1);
    const int disc = BDInfoOpen(root.toUtf8().constData());
    int playlist = BDPlaylistOpen(disc, "00800.mpls");
    QVERIFY(playlist != 0);
    BDPlaylistClose(playlist);
    QVERIFY(QFile::remove(root + QStringLiteral("/BDMV/PLAYLIST/00800.mpls")));
    // The cache still knows the playlist; after a reset it is read again and is gone.
    playlist = BDPlaylistOpen(disc, "00800.mpls");
    QVERIFY(playlist != 0);
    QCOMPARE(BDPlaylistDuration(playlist), 540000u);
    BDPlaylistClose(playlist);
    // After the reset, the playlist is read from disk again, and the deleted file makes the open
    // fail.
    BDCacheReset();
    QCOMPARE(BDPlaylistOpen(disc, "00800.mpls"), 0);
    // Turning the cache off again keeps later tests reading from disk.
    BDCacheInit(0);
    BDInfoClose(disc);
}

void TestBdProbe::sourceForms_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("playlist");
    QTest::addColumn<bool>("threeD");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("number");
    // The scheme picks playlist (ubd) or stream file (ubf), and a 3d suffix sets threeD. The last
    // path part is the number and the rest is the folder, which may contain spaces.
    QTest::newRow("playlist") << "ubd:/m/BD/800" << true << true << false << "/m/BD" << 800;
    QTest::newRow("3D playlist") << "ubd3d:/m/BD/801" << true << true << true << "/m/BD" << 801;
    QTest::newRow("stream file") << "ubf:/m/a b/1" << true << false << false << "/m/a b" << 1;
    QTest::newRow("3D stream file") << "ubf3d:/x/2" << true << false << true << "/x" << 2;
    QTest::newRow("no number") << "ubd:/m/BD/" << false << false << false << "" << 0;
    QTest::newRow("no folder") << "ubd:800" << false << false << false << "" << 0;
    QTest::newRow("sign") << "ubf:/m/-1" << false << false << false << "" << 0;
    QTest::newRow("file") << "ufile:/m/1" << false << false << false << "" << 0;
    // Six digits are refused.
    QTest::newRow("too long") << "ubd:/m/123456" << false << false << false << "" << 0;
}

void TestBdProbe::sourceForms()
{
    QFETCH(QString, uri);
    QFETCH(bool, valid);
    KxBdUri parsed;
    QCOMPARE(KxBdUri::parse(uri.toStdString(), parsed), valid);
    // Refused rows carry no further expectations.
    if (!valid)
        return;
    QFETCH(bool, playlist);
    QFETCH(bool, threeD);
    QFETCH(QString, folder);
    QFETCH(int, number);
    QCOMPARE(parsed.kind == KxBdUri::Playlist, playlist);
    QCOMPARE(parsed.threeD, threeD);
    QCOMPARE(QString::fromStdString(parsed.folder), folder);
    QCOMPARE(parsed.number, number);
}

void TestBdProbe::readerSeeksToTheExactByte_data()
{
    QTest::addColumn<qlonglong>("position");
    // Positions: byte 0, byte 1000 inside the first 6144-byte unit, 192 × 700 = 134400 on a
    // 192-byte packet boundary, and 6144 × 9 + 4321 = 59617, which is on neither boundary.
    QTest::newRow("start") << 0ll;
    QTest::newRow("inside the first unit") << 1000ll;
    QTest::newRow("a packet boundary far in") << 192ll * 700;
    QTest::newRow("an odd byte far in") << 6144ll * 9 + 4321;
}

void TestBdProbe::readerSeeksToTheExactByte()
{
    QFETCH(qlonglong, position);
    QFile file(m_root + QStringLiteral("/BDMV/STREAM/00001.m2ts"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    KxBdPlaylistReader reader;
    std::string error;
    // The arguments are the folder and the playlist number, and a failure fills error.
    QVERIFY2(reader.open(m_root.toStdString(), 800, &error), error.c_str());
    QCOMPARE(qlonglong(reader.size()), qlonglong(whole.size()));
    QCOMPARE(qlonglong(reader.duration90k()), 12ll * 90000);
    // Read a little first, so the seek goes back as well as forth.
    std::vector<unsigned char> buffer(5000);
    // This first read moves the position past 0 and 1000, so those rows seek backwards.
    QVERIFY(reader.read(buffer.data(), 3000) > 0);
    QVERIFY(reader.seek(uint64_t(position)));
    QCOMPARE(qlonglong(reader.position()), position);
    const int got = reader.read(buffer.data(), int(buffer.size()));
    QVERIFY(got > 0);
    QVERIFY(QByteArray(reinterpret_cast<const char*>(buffer.data()), got) ==
            whole.mid(int(position), got));
    // A seek past the end is refused.
    QVERIFY(!reader.seek(reader.size() + 1));
}

void TestBdProbe::readerRefusesWhatIsNoPlaylist()
{
    KxBdPlaylistReader reader;
    std::string error;
    // Playlist 999 does not exist, and the refusal must come with a message.
    QVERIFY(!reader.open(m_root.toStdString(), 999, &error));
    QVERIFY(!error.empty());
    QVERIFY(!reader.open((KxTestEnvironment::root() + QStringLiteral("/none")).toStdString(), 800,
                         &error));
    // Neither failed open leaves the reader open.
    QVERIFY(!reader.isOpen());
}

KX_TEST_MAIN(TestBdProbe)
#include "tst_bdprobe.moc"
