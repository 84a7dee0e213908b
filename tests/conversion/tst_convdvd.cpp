#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "conversion/qconvertprocess.h"
#include "conversion/tcconverter.h"
#include "loading/tcmediaprobe.h"
#include "platform/player/yqplayer.h"
#include "records/tceditsettings.h"
#include "records/tcinputfile.h"
#include "tests/conversion/convfixtures.h"
#include "tests/conversion/convtone.h"
#include "tests/support/kxdvdfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>

#include <cmath>
#include <memory>

using namespace KxDvdFixture;

// DVD titles and chapters converted by the real converter program: the authored lengths and
// the chosen sound, and a run that pauses and stops like any other.
class TestConvDvd : public QObject
{
    Q_OBJECT

private:
    QString m_root;
    QString m_out;
    QString m_clip; // 2 s of a test picture with a 660 Hz tone
    TcEditSettings m_slowRecord;
    TcOutputSettings m_slowBlock = {};

    // The record of a title or chapter as the list builds it: the probe's streams, the audio
    // stream with the wanted id chosen.
    bool record(const QString& uri, int audioId, TcEditSettings& out)
    {
        TcMediaInfo info;
        if (!getMediaFileInfo(uri, &info))
            return false;
        kxcAddInput(out, info, uri);
        bool found = false;
        for (int i = 0; i < out.audioSelectionCount; ++i) {
            const bool wanted = out.audioStream(i) && out.audioStream(i)->id == audioId;
            out.audioSelection(i)->selected = wanted ? 1 : 0;
            found |= wanted;
        }
        return found;
    }
    // Whether the frame at the second is of the authored colour (up to what encoding changes).
    static bool showsColour(const QString& path, double seconds, const QColor& authored)
    {
        const QColor seen = kxcColourAt(path, seconds);
        if (seen.isValid() && kxTestColourDistance(seen, authored) <= 40)
            return true;
        qWarning("%s at %g s shows %s for %s", qPrintable(path), seconds, qPrintable(seen.name()),
                 qPrintable(authored.name()));
        return false;
    }
    QString uri(int title, int chapter = 0) const
    {
        return QStringLiteral("udvd:%1/%2").arg(m_root).arg(title) +
               (chapter > 0 ? QStringLiteral(":%1").arg(chapter) : QString());
    }

private slots:
    void initTestCase()
    {
        kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
        YqPlayer::init();
        m_root = KxDvdFixture::make(KxTestEnvironment::root() + QStringLiteral("/dvd"));
        QVERIFY2(!m_root.isEmpty(), "the DVD fixture could not be made");
        m_out = KxTestEnvironment::root() + QStringLiteral("/out/");
        QVERIFY(QDir().mkpath(m_out));
        m_clip = KxTestEnvironment::root() + QStringLiteral("/clip.mp4");
        QVERIFY(kxcMakeToneClip(m_clip, QStringLiteral("testsrc=size=320x240:rate=25"), 660, 2));
    }
    void cleanupTestCase() { YqPlayer::uninit(); }
    void init()
    {
        kxTestResetFramework();
        kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    }

    void convertsTitlesAndChapters_data()
    {
        QTest::addColumn<int>("title");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("audioId");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("tone");
        // The colour of the first second, which tells a chapter from the others of its title
        // (none for title 3, whose picture is not of one colour).
        QTest::addColumn<QColor>("picture");
        QTest::newRow("title 1 in German")
            << 1 << 0 << kAudioGermanId << kTitleSeconds << 880.0 << chapterColour(1);
        QTest::newRow("chapter 2 in English")
            << 1 << 2 << kAudioEnglishId << kChapterSeconds << 440.0 << chapterColour(2);
        QTest::newRow("chapter 3 in German")
            << 1 << 3 << kAudioGermanId << kChapterSeconds << 880.0 << chapterColour(3);
        QTest::newRow("title 3") << 3 << 0 << kMpegAudioId << kSecondSetSeconds << 660.0
                                 << QColor();
    }
    void convertsTitlesAndChapters()
    {
        QFETCH(int, title);
        QFETCH(int, chapter);
        QFETCH(int, audioId);
        QFETCH(double, seconds);
        QFETCH(double, tone);
        TcEditSettings settings;
        QVERIFY(record(uri(title, chapter), audioId, settings));
        KxcOutput output;
        const QString name = QStringLiteral("dvd-%1-%2.mp4").arg(title).arg(chapter);
        output.path = QStringLiteral("ufile:") + m_out + name;
        const TcOutputSettings block = output.block();
        TcConverter driver;
        driver.AddTask(&block, &settings);
        QVERIFY(driver.Start());
        double progress = 0;
        QCOMPARE(kxcPollToEnd(driver, &progress), int(TC_DONE_SUCCESS));
        QVERIFY2(progress >= seconds - 1, qPrintable(QString::number(progress)));

        const QJsonObject probe = kxcProbe(m_out + name);
        const double video =
            kxcStream(probe, QStringLiteral("video")).value("duration").toString().toDouble();
        const double whole =
            probe.value("format").toObject().value("duration").toString().toDouble();
        QVERIFY2(std::fabs(video - seconds) <= kFrameSeconds + 1e-6,
                 qPrintable(QString::number(video)));
        QVERIFY2(std::fabs(whole - seconds) <= kFrameSeconds + 1e-6,
                 qPrintable(QString::number(whole)));
        const double heard = kxcToneOf(m_out + name);
        QVERIFY2(std::fabs(heard - tone) <= 20, qPrintable(QString::number(heard)));
        QFETCH(QColor, picture);
        if (picture.isValid())
            QVERIFY(showsColour(m_out + name, 1, picture));
    }

    // Disc parts joined with others into one output: every part feeds the converter at once
    // (each DVD part through a pipe of its own), and the output plays them one after the other,
    // each with its own length and sound.
    void mergesDiscPartsWithOthers_data()
    {
        QTest::addColumn<QStringList>("parts"); // "title:chapter:audio id", or "file"
        QTest::addColumn<QList<double>>("tones");
        // The tone is the title's sound and the same in each of its chapters; the chapter's own
        // colour tells which chapter a part shows (none for the file's test picture).
        QTest::addColumn<QList<QColor>>("pictures");
        QTest::newRow("chapter and file")
            << QStringList{QStringLiteral("1:2:%1").arg(kAudioGermanId), QStringLiteral("file")}
            << QList<double>{880, 660} << QList<QColor>{chapterColour(2), QColor()};
        QTest::newRow("two chapters")
            << QStringList{QStringLiteral("1:1:%1").arg(kAudioGermanId),
                           QStringLiteral("1:3:%1").arg(kAudioEnglishId)}
            << QList<double>{880, 440} << QList<QColor>{chapterColour(1), chapterColour(3)};
    }
    void mergesDiscPartsWithOthers()
    {
        QFETCH(QStringList, parts);
        QFETCH(QList<double>, tones);
        QFETCH(QList<QColor>, pictures);
        TcEditSettings records[2];
        for (int i = 0; i < 2; ++i) {
            if (parts[i] == QStringLiteral("file")) {
                TcMediaInfo info;
                QVERIFY(getMediaFileInfo(m_clip, &info));
                kxcAddInput(records[i], info, QStringLiteral("ufile:") + m_clip);
            } else {
                const QStringList n = parts[i].split(QLatin1Char(':'));
                QVERIFY(record(uri(n[0].toInt(), n[1].toInt()), n[2].toInt(), records[i]));
            }
        }
        KxcOutput output;
        const QString name = QStringLiteral("merged-%1.mp4")
                                 .arg(QString::fromLatin1(QTest::currentDataTag())
                                          .replace(QLatin1Char(' '), QLatin1Char('-')));
        output.path = QStringLiteral("ufile:") + m_out + name;
        const TcOutputSettings block = output.block();
        TcConverter driver;
        driver.AddMergeTask(&block, 2, records);
        QVERIFY(driver.Start());
        QCOMPARE(kxcPollToEnd(driver), int(TC_DONE_SUCCESS));

        // Both parts last 2 s.
        const QJsonObject probe = kxcProbe(m_out + name);
        const double whole =
            probe.value("format").toObject().value("duration").toString().toDouble();
        QVERIFY2(std::fabs(whole - 2 * kChapterSeconds) <= 3 * kFrameSeconds,
                 qPrintable(QString::number(whole)));
        QVERIFY(!kxcStream(probe, QStringLiteral("video")).isEmpty());
        for (int i = 0; i < 2; ++i) {
            // Away from the join, where the sound of one part may run into the other.
            const double heard = kxcToneOf(m_out + name, i * kChapterSeconds + 0.3, 1.4);
            QVERIFY2(std::fabs(heard - tones[i]) <= 20,
                     qPrintable(QStringLiteral("part %1: %2 Hz").arg(i).arg(heard)));
            if (pictures[i].isValid())
                QVERIFY(showsColour(m_out + name, i * kChapterSeconds + 1, pictures[i]));
        }
    }

    void pauseResumeAndStop()
    {
        QVERIFY(record(uri(3), kMpegAudioId, m_slowRecord));
        KxcOutput output;
        output.width = 720, output.height = 576;
        output.extra = QStringLiteral("-preset veryslow");
        output.path = QStringLiteral("ufile:") + m_out + QStringLiteral("stopped.mp4");
        m_slowBlock = output.block();
        TcConverter driver;
        driver.AddTask(&m_slowBlock, &m_slowRecord);
        QVERIFY(driver.Start());
        int result = 0;
        QTRY_VERIFY_WITH_TIMEOUT(kxcPoll(driver, &result) > 0.2 || result != 0, 60000);
        QCOMPARE(result, 0);

        QVERIFY(driver.Pause());
        // Progress already on its way may still arrive; then it stands still.
        const double paused = kxTestSettled([&] { return kxcPoll(driver, &result); });
        QCOMPARE(kxTestSettled([&] { return kxcPoll(driver, &result); }), paused);
        QCOMPARE(result, 0);
        QVERIFY(driver.Resume());
        QTRY_VERIFY_WITH_TIMEOUT(kxcPoll(driver, &result) > paused || result != 0, 60000);

        QVERIFY(driver.Stop(true));
        // The driver learns of the end when it is polled.
        QTRY_VERIFY_WITH_TIMEOUT(kxcPoll(driver, &result) >= 0 && driver.IsFinished(), 60000);
        QCOMPARE(result, int(TC_DONE_CANCELED));
        QVERIFY(!QFileInfo::exists(m_out + QStringLiteral("stopped.mp4")));
        QVERIFY(QDir(m_out)
                    .entryList({QStringLiteral(".stopped.part-*")}, QDir::Files | QDir::Hidden)
                    .isEmpty());
    }
};

KX_TEST_MAIN(TestConvDvd)
#include "tst_convdvd.moc"
