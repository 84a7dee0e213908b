/*
 * Tests QTCCUEInfoWrapper on sheets written into a fresh folder for each test. It covers track
 * counts, file names, whole-second starts and lengths, CD-TEXT lookup by index, out-of-range
 * queries, files with no tracks, where parse messages go, UTF-8 and Windows-1252 text, the static
 * locateAudioFile search and parsing from several threads. init gives every test function and data
 * row its own emptied folder, so files left by one row cannot affect another. Each slot builds a
 * wrapper from a sheet path and queries it straight away.
 */
#include "tests/support/kxtestharness.h"

#include "loading/qtccueinfowrapper.h"
#include "tests/loading/kxmediafixtures.h"

#include "platform/kxloghelper/kxloghelper.h"

#include <QFile>
#include <QThread>

#include <sys/mman.h>
#include <unistd.h>

// The CUE sheet reader: tracks, positions in whole seconds, CD-TEXT, text encodings and how a
// track's audio file is found.
class TestQTCCUEInfoWrapper : public QObject
{
    Q_OBJECT

private:
    // Set by init before each test function or data row.
    QString m_dir;

    // Answers an empty path if the sheet could not be written.
    QString writeSheet(const QString& name, const QByteArray& text)
    {
        return KxMediaFixtures::writeFile(m_dir, name, text);
    }

    // INDEX positions are minutes:seconds:frames, with 75 frames a second. Tracks therefore start
    // at 0, 150 and 420 s. lineEnd lets the same sheet be written with CR LF.
    static QByteArray threeTracks(const QByteArray& lineEnd = "\n")
    {
        QByteArray text = "REM GENRE Test\n"
                          "PERFORMER \"Someone\"\n"
                          "TITLE \"Album\"\n"
                          "FILE \"album.wav\" WAVE\n"
                          "  TRACK 01 AUDIO\n"
                          "    TITLE \"First\"\n"
                          "    INDEX 01 00:00:00\n"
                          "  TRACK 02 AUDIO\n"
                          "    TITLE \"Second\"\n"
                          "    INDEX 01 02:30:00\n"
                          "  TRACK 03 AUDIO\n"
                          "    INDEX 01 07:00:00\n";
        // Replaces every line end, including the last one.
        text.replace("\n", lineEnd);
        return text;
    }

private slots:
    // Without data rows the data tag is empty, so the folder name ends in "-". Removing the folder
    // first clears files left by an earlier run.
    void init()
    {
        m_dir = KxTestEnvironment::root() + QStringLiteral("/cue-") +
                QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char('-') +
                QString::fromLatin1(QTest::currentDataTag());
        QDir(m_dir).removeRecursively();
        QDir().mkpath(m_dir);
    }

    // Both rows expect identical results, so a sheet with CR LF endings must parse like one with
    // LF.
    void readsTracks_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR LF") << QByteArray("\r\n");
    }

    void readsTracks()
    {
        QFETCH(QByteArray, lineEnd);
        QTCCUEInfoWrapper cue(writeSheet(QStringLiteral("album.cue"), threeTracks(lineEnd)));
        QVERIFY(cue.isValid());
        QCOMPARE(cue.trackCount(), 3);
        QCOMPARE(cue.trackFileName(0), QStringLiteral("album.wav"));
        QCOMPARE(cue.trackFileName(2), QStringLiteral("album.wav"));
        QCOMPARE(cue.trackStartSeconds(0), 0);
        // 02:30:00 is 150 s and 07:00:00 is 420 s.
        QCOMPARE(cue.trackStartSeconds(1), 150);
        QCOMPARE(cue.trackStartSeconds(2), 420);
        // A length is the next track's start minus this one's: 150 − 0 = 150 and 420 − 150 = 270.
        QCOMPARE(cue.trackLengthSeconds(0), 150.0);
        QCOMPARE(cue.trackLengthSeconds(1), 270.0);
        QCOMPARE(cue.trackCdText(0, 0), QStringLiteral("First"));
        QCOMPARE(cue.trackCdText(1, 0), QStringLiteral("Second"));
        QCOMPARE(cue.trackCdText(2, 0), QString()); // no title
        // Index 1 answers nothing even though the sheet has an album PERFORMER, so the lookup
        // reads only the track's own entries.
        QCOMPARE(cue.trackCdText(0, 1), QString()); // no performer of its own
    }

    // The 74-frame start is 0.987 s but reads as 0, so positions are cut down to whole seconds,
    // not rounded.
    void positionsAreWholeSeconds()
    {
        // 11,260 frames is 150.13 s; 74 frames is less than a second.
        const QByteArray text = "FILE \"a.wav\" WAVE\n"
                                "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                                "  TRACK 02 AUDIO\n    INDEX 01 00:00:74\n"
                                "  TRACK 03 AUDIO\n    INDEX 01 02:30:10\n";
        QTCCUEInfoWrapper cue(writeSheet(QStringLiteral("frames.cue"), text));
        QCOMPARE(cue.trackCount(), 3);
        // The first two tracks both start at 0 after truncation, so the length between them is 0.
        QCOMPARE(cue.trackLengthSeconds(0), 0.0);
        QCOMPARE(cue.trackStartSeconds(1), 0);
        QCOMPARE(cue.trackStartSeconds(2), 150);
    }

    void tracksBeyondTheSheet()
    {
        QTCCUEInfoWrapper cue(writeSheet(QStringLiteral("album.cue"), threeTracks()));
        // These are one before the first track, one past the last, and far beyond it. All answer
        // empty or zero.
        for (int track : {-1, 3, 99}) {
            QCOMPARE(cue.trackFileName(track), QString());
            QCOMPARE(cue.trackStartSeconds(track), 0);
            QCOMPARE(cue.trackLengthSeconds(track), 0.0);
            QCOMPARE(cue.trackCdText(track, 0), QString());
        }
        // CD-TEXT indices 16 and -1 both lie outside what the wrapper answers.
        QCOMPARE(cue.trackCdText(0, 16), QString());
        QCOMPARE(cue.trackCdText(0, -1), QString());
    }

    void sheetsWithoutTracks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty path") << "empty path";
        QTest::newRow("missing file") << "missing";
        QTest::newRow("not a sheet") << "garbage";
        QTest::newRow("empty file") << "empty";
    }

    void sheetsWithoutTracks()
    {
        QFETCH(QString, kind);
        // The "empty path" row matches none of the branches below, so path stays empty.
        QString path;
        if (kind == QLatin1String("missing"))
            path = m_dir + QStringLiteral("/none.cue");
        else if (kind == QLatin1String("garbage"))
            path = writeSheet(QStringLiteral("g.cue"), "\x01\x02 this is { not a sheet\n");
        else if (kind == QLatin1String("empty"))
            path = writeSheet(QStringLiteral("e.cue"), QByteArray());
        // Each kind must give an empty wrapper rather than fail.
        QTCCUEInfoWrapper cue(path);
        QCOMPARE(cue.trackCount(), 0);
        QCOMPARE(cue.trackFileName(0), QString());
    }

    void parseMessagesGoToTheLog_data()
    {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<int>("tracks");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("message");
        // A stray character is reported but the track survives. A track without a number refuses
        // the whole sheet, leaving no tracks.
        QTest::newRow("stray characters")
            << QByteArray("FILE \"a.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  @@\n")
            << 1 << false << "bad character '@'";
        QTest::newRow("track without a number")
            << QByteArray("FILE \"a.wav\" WAVE\n  TRACK xx AUDIO\n    INDEX 01 00:00:00\n") << 0
            << true << "syntax error";
    }

    // Sends the application log to a file in the test folder and redirects standard error into an
    // in-memory file while the sheet is parsed. It then checks that nothing was printed, and that
    // the expected message appears both in parseMessages and in the log, prefixed with the sheet's
    // name.
    void parseMessagesGoToTheLog()
    {
        QFETCH(QByteArray, sheet);
        QFETCH(int, tracks);
        QFETCH(bool, refused);
        QFETCH(QString, message);
        const QString logPath = m_dir + QStringLiteral("/app.log");
        setKxFilePath(QFile::encodeName(logPath).constData());
        setKxLevel(1);
        const QString path = writeSheet(QStringLiteral("noisy.cue"), sheet);
        // Whatever reaches standard error while the sheet is parsed is caught here.
        std::fflush(stderr);
        // memfd_create is specific to Linux; the memory file holds whatever the parser writes to
        // file descriptor 2.
        const int caught = memfd_create("caught", MFD_CLOEXEC);
        QVERIFY(caught >= 0);
        // Keeps the real standard error so it can be restored afterwards.
        const int saved = dup(STDERR_FILENO);
        QVERIFY(saved >= 0);
        QVERIFY(dup2(caught, STDERR_FILENO) >= 0);
        int count = -1;
        bool wasRefused = false;
        QString messages;
        {
            QTCCUEInfoWrapper cue(path);
            count = cue.trackCount();
            wasRefused = cue.isRefused();
            messages = cue.parseMessages();
        }
        // Flushes buffered stderr output into the memory file before the real stream is put back.
        std::fflush(stderr);
        dup2(saved, STDERR_FILENO);
        close(saved);
        QByteArray printed;
        // The writes went through a shared file description and left the offset at the end, so
        // reading must start from the beginning again.
        lseek(caught, 0, SEEK_SET);
        char buffer[4096];
        for (ssize_t n; (n = read(caught, buffer, sizeof buffer)) > 0;)
            printed.append(buffer, int(n));
        close(caught);
        // All redirection and log settings are undone before the first check, because a failed
        // QCOMPARE returns at once.
        setKxFilePath(nullptr);
        QCOMPARE(printed, QByteArray());
        QCOMPARE(count, tracks);
        QCOMPARE(wasRefused, refused);
        QVERIFY2(messages.contains(message), qPrintable(messages));
        QFile log(logPath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString logged = QString::fromUtf8(log.readAll());
        // Log lines name the sheet's file, followed by ": ".
        QVERIFY2(logged.contains(QStringLiteral("noisy.cue: ")) && logged.contains(message),
                 qPrintable(logged));
    }

    void textEncodings_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<QString>("expected");
        QTest::newRow("utf-8") << QByteArray("Caf\xC3\xA9 \xE2\x82\xAC")
                               << QStringLiteral("Café €");
        // The byte-order mark is not part of this data; textEncodings prepends it for this row
        // only.
        QTest::newRow("utf-8 with byte-order mark") << QByteArray("Stra\xC3\x9F"
                                                                  "e")
                                                    << QStringLiteral("Straße");
        // These bytes are not valid UTF-8, so reading them needs the Windows-1252 fallback.
        QTest::newRow("windows-1252")
            << QByteArray("Caf\xE9 \x80 \x93x\x94") << QString::fromUtf8("Café € “x”");
    }

    void textEncodings()
    {
        QFETCH(QByteArray, title);
        QFETCH(QString, expected);
        // The title is placed in both the FILE name and the TITLE, so both are decoded the same
        // way. The missing final newline also tests a last line without a line end.
        QByteArray text = "FILE \"" + title + ".wav\" WAVE\n  TRACK 01 AUDIO\n    TITLE \"" +
                          title + "\"\n    INDEX 01 00:00:00";
        if (QByteArray(QTest::currentDataTag()).contains("byte-order"))
            text.prepend("\xEF\xBB\xBF");
        QTCCUEInfoWrapper cue(writeSheet(QStringLiteral("enc.cue"), text));
        QCOMPARE(cue.trackCount(), 1);
        QCOMPARE(cue.trackCdText(0, 0), expected);
        QCOMPARE(cue.trackFileName(0), expected + QStringLiteral(".wav"));
    }

    // The rows fix the search order. First comes the named path, with backslashes read as
    // separators and letter case ignored. Next is the sheet's own base name with the named suffix,
    // then the base name with wav before ape or flac. A drive path falls back the same way, and no
    // match gives an empty result.
    void locatesTheAudioFile_data()
    {
        QTest::addColumn<QString>("named");     // the name in the sheet
        QTest::addColumn<QStringList>("files"); // files beside the sheet album.cue
        QTest::addColumn<QString>("found");     // relative to the sheet's folder; empty: none
        QTest::newRow("as named") << "album.wav" << QStringList{"album.wav"} << "album.wav";
        QTest::newRow("sub-folder with backslash")
            << "disc1\\album.wav" << QStringList{"disc1/album.wav"} << "disc1/album.wav";
        QTest::newRow("other letter case")
            << "Disc1\\ALBUM.WAV" << QStringList{"disc1/album.wav"} << "disc1/album.wav";
        QTest::newRow("flac under the sheet's name")
            << "album.wav" << QStringList{"album.flac"} << "album.flac";
        QTest::newRow("named suffix before wav")
            << "other.ape" << QStringList{"album.ape", "album.wav"} << "album.ape";
        QTest::newRow("wav before ape and flac")
            << "other.mp3" << QStringList{"album.flac", "album.ape", "album.wav"} << "album.wav";
        QTest::newRow("windows drive path falls back")
            << "C:\\Music\\rip.wav" << QStringList{"album.wav"} << "album.wav";
        QTest::newRow("fallback in another case")
            << "x.wav" << QStringList{"Album.FLAC"} << "Album.FLAC";
        QTest::newRow("nothing") << "x.wav" << QStringList{"other.flac"} << "";
    }

    // Every listed file is written with a single byte, and sub-folders are created as needed. The
    // expected result is an absolute path under m_dir.
    void locatesTheAudioFile()
    {
        QFETCH(QString, named);
        QFETCH(QStringList, files);
        QFETCH(QString, found);
        const QString sheet = writeSheet(QStringLiteral("album.cue"), threeTracks());
        for (const QString& file : files) {
            const QString path = m_dir + QLatin1Char('/') + file;
            QDir().mkpath(QFileInfo(path).absolutePath());
            QVERIFY(!KxMediaFixtures::writeFile(QFileInfo(path).absolutePath(),
                                                QFileInfo(path).fileName(), "x")
                         .isEmpty());
        }
        // A static call, so no parsed wrapper is needed. The sheet path supplies both the folder
        // and the base name "album".
        const QString result = QTCCUEInfoWrapper::locateAudioFile(sheet, named);
        QCOMPARE(result, found.isEmpty() ? QString() : m_dir + QLatin1Char('/') + found);
    }

    void parsesFromSeveralThreadsAtOnce()
    {
        const QString path = writeSheet(QStringLiteral("album.cue"), threeTracks());
        QList<QThread*> threads;
        QAtomicInt good = 0;
        for (int i = 0; i < 4; ++i) {
            // The lambda captures path and good by reference. This relies on every thread being
            // waited for below, before they go out of scope.
            threads.append(QThread::create([&] {
                for (int k = 0; k < 25; ++k) {
                    QTCCUEInfoWrapper cue(path);
                    // A parse counts only if it gives the full result, including the third track's
                    // 420 s start.
                    if (cue.trackCount() == 3 && cue.trackStartSeconds(2) == 420)
                        good.fetchAndAddRelaxed(1);
                }
            }));
            threads.last()->start();
        }
        for (QThread* thread : threads) {
            thread->wait();
            delete thread;
        }
        // 4 threads × 25 parses each = 100.
        QCOMPARE(good.loadRelaxed(), 100);
    }
};

KX_TEST_MAIN(TestQTCCUEInfoWrapper)
#include "tst_qtccueinfowrapper.moc"
