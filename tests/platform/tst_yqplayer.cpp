/*
 * Exercises the player library against small media files that ffmpeg generates under the test
 * root. Each probe turns an argument list into a stream record and a 160x120 RGB thumbnail. The
 * Probe guard frees both records and turns the thumbnail into a QImage for pixel checks. Other
 * cases feed malformed argument lists, non-media files and a raised interrupt flag, each expected
 * to fail without a file record. Table-driven cases build stream records by hand to fix which
 * streams count as usable and which video stream wins. YqPlayer::init runs before any probe, and
 * uninit runs after the last one.
 */
#include "tests/support/kxtestharness.h"

#include "platform/inputspec/kxinputspec.h"
#include "platform/player/avmediainput.h"
#include "platform/player/yqplayer.h"
#include "tests/loading/kxmediafixtures.h"

#include <QImage>

#include <atomic>
#include <cstring>

// The player library's probe on real files made by ffmpeg, its argument reading, the stream
// choice functions and the small helpers.
class TestYqPlayer : public QObject
{
    Q_OBJECT

private:
    QString m_dir;
    QString m_mp4;

    // Builds the argument list the probe reads: size and duration limits, a -report option the
    // probe accepts, and -i followed by an input specification wrapping the file as a "ufile:"
    // URI.
    static QStringList probeArguments(const QString& path)
    {
        const std::string uri = "ufile:" + path.toStdString();
        // The specification separates its fields with commas, so commas in the path must be
        // escaped; the mp4 fixture is named "a,b clip.mp4" to exercise this.
        const QString spec = QStringLiteral("normal=raw:ffmpeg,fn:") +
                             QString::fromStdString(kxInputSpec::escapeCommas(uri));
        return {QStringLiteral("dummy"),    QStringLiteral("-probesize"),
                QStringLiteral("5000000"),  QStringLiteral("-analyzeduration"),
                QStringLiteral("20000000"), QStringLiteral("-report"),
                QStringLiteral("-i"),       spec};
    }

    // Probes a file; the records are freed at the end of the test through the guard.
    struct Probe
    {
        avMediainputfile* file = nullptr;
        AVFileThumbnail* thumbnail = nullptr;
        bool ok = false;
        ~Probe()
        {
            // Both frees run even when the probe failed and left the pointers null;
            // reportOptionIsIgnoredAndThumbnailIsOptional shows that freeing a null record is
            // accepted.
            YqPlayer::freeFileInfo(&file);
            YqPlayer::freeThumbnail(&thumbnail);
        }
        // The index must be below file->nb_streams, and the file must have been probed
        // successfully.
        const avMediaStream* stream(int i) const { return file->streams[i]; }
        QImage picture() const
        {
            // A null image is returned both when no thumbnail record exists and when the record is
            // marked invalid.
            if (!thumbnail || !thumbnail->valid)
                return QImage();
            QImage image(thumbnail->width, thumbnail->height, QImage::Format_RGB888);
            // Rows are copied one at a time because linesize may exceed width × 3; for the
            // 160-wide thumbnail this copies 480 bytes per row and skips any padding.
            for (int y = 0; y < thumbnail->height; ++y)
                std::memcpy(image.scanLine(y), thumbnail->data + y * thumbnail->linesize,
                            size_t(thumbnail->width) * 3);
            return image;
        }
    };

    static void probe(Probe& p, const QStringList& arguments,
                      const std::atomic<bool>* interrupt = nullptr)
    {
        // A null interrupt pointer means the probe cannot be interrupted.
        p.ok = YqPlayer::getFileInfoAndThumbnailEx(arguments, &p.file, &p.thumbnail, interrupt);
    }

    // Builds a stream record by hand for the table tests: zeroed, with a decoder present and codec
    // "h264", so each row changes only the fields it is about.
    static avMediaStream stream(int kind, int width, int height, int flags = 0, int bitRate = 0)
    {
        avMediaStream s{};
        s.codec_exist = 1;
        s.codec_type = kind;
        s.width = width;
        s.height = height;
        s.flags = flags;
        s.bit_rate = bitRate;
        std::strcpy(s.codec_name, "h264");
        return s;
    }

private slots:
    void initTestCase()
    {
        // The test fails here rather than skipping, so a missing ffmpeg cannot pass unnoticed.
        if (!KxMediaFixtures::haveFfmpeg())
            QFAIL("the ffmpeg program is needed for the fixtures");
        YqPlayer::init();
        m_dir = KxTestEnvironment::root() + QStringLiteral("/media");
        m_mp4 = KxMediaFixtures::mp4(m_dir, QStringLiteral("a,b clip.mp4"));
        QVERIFY(!m_mp4.isEmpty());
    }

    void cleanupTestCase() { YqPlayer::uninit(); }

    void probesAnMp4WithItsPicture()
    {
        Probe p;
        probe(p, probeArguments(m_mp4));
        QVERIFY(p.ok);
        QCOMPARE(p.file->nb_streams, 2u);
        QVERIFY(QByteArray(p.file->format_name).contains("mp4"));
        // The fixture is about one second long; a tenth of a second of slack is allowed.
        QVERIFY(qAbs(p.file->duration - 1.0) < 0.1);
        const avMediaStream* video = p.stream(0);
        QCOMPARE(video->codec_type, int(AVMEDIA_KIND_VIDEO));
        QCOMPARE(QByteArray(video->codec_name), QByteArray("mpeg4"));
        QCOMPARE(video->width, 64);
        QCOMPARE(video->height, 48);
        // The rate is checked by integer division of numerator by denominator, so it must come out
        // to exactly 25.
        QCOMPARE(video->frame_rate_num / video->frame_rate_den, 25);
        QVERIFY(video->probe_count > 0);
        QCOMPARE(video->paired_view, -1);
        QVERIFY(video->pixel_format >= 0);
        QVERIFY(avMedia_IsUsableInputStream(video));
        const avMediaStream* audio = p.stream(1);
        QCOMPARE(audio->codec_type, int(AVMEDIA_KIND_AUDIO));
        QCOMPARE(QByteArray(audio->codec_name), QByteArray("aac"));
        QCOMPARE(audio->sample_rate, 44100);
        QCOMPARE(audio->channels, 1);
        QCOMPARE(audio->channel_layout, 0x4); // front centre
        QCOMPARE(QByteArray(audio->channel_text), QByteArray("mono"));
        QVERIFY(audio->sample_format >= 0);
        QVERIFY(avMedia_IsUsableInputStream(audio));

        QVERIFY(p.thumbnail && p.thumbnail->valid);
        QCOMPARE(p.thumbnail->width, 160);
        QCOMPARE(p.thumbnail->height, 120);
        QVERIFY(p.thumbnail->linesize >= 160 * 3);
        // 64x48 has the thumbnail's own shape: no border, the test pattern fills it.
        const QImage image = p.picture();
        QVERIFY(image.pixelColor(80, 2) != QColor(Qt::black));
    }

    void thumbnailComesFromATenthIntoTheFile()
    {
        const QString path = KxMediaFixtures::redThenBlue(m_dir);
        QVERIFY(!path.isEmpty());
        Probe p;
        probe(p, probeArguments(path));
        QVERIFY(p.ok);
        // The fixture starts red and turns blue, so a blue centre shows the thumbnail was not
        // taken from the opening frame.
        const QColor centre = p.picture().pixelColor(80, 60);
        QVERIFY2(centre.blue() > 200 && centre.red() < 60,
                 qPrintable(QStringLiteral("centre %1").arg(centre.name())));
    }

    void wideVideoIsLetterboxed()
    {
        const QString path =
            KxMediaFixtures::videoOnly(m_dir, QStringLiteral("wide.mkv"), QStringLiteral("128x48"));
        QVERIFY(!path.isEmpty());
        Probe p;
        probe(p, probeArguments(path));
        QVERIFY(p.ok);
        const QImage image = p.picture();
        QCOMPARE(image.size(), QSize(160, 120));
        // 128x48 shown 160 wide is 60 rows high: 30 black rows above and below.
        QCOMPARE(image.pixelColor(80, 5), QColor(Qt::black));
        QCOMPARE(image.pixelColor(80, 114), QColor(Qt::black));
        QVERIFY(image.pixelColor(80, 60) != QColor(Qt::black));
    }

    void describesEveryStreamOfAMatroskaFile()
    {
        const QString path = KxMediaFixtures::mkvTwoByTwo(m_dir);
        QVERIFY(!path.isEmpty());
        Probe p;
        probe(p, probeArguments(path));
        QVERIFY(p.ok);
        // The file holds two video streams followed by two audio streams; they are told apart by
        // width and sample rate.
        QCOMPARE(p.file->nb_streams, 4u);
        QCOMPARE(p.stream(0)->codec_type, int(AVMEDIA_KIND_VIDEO));
        QCOMPARE(p.stream(1)->codec_type, int(AVMEDIA_KIND_VIDEO));
        QCOMPARE(p.stream(1)->width, 128);
        QCOMPARE(p.stream(2)->sample_rate, 44100);
        QCOMPARE(p.stream(3)->sample_rate, 22050);
        // Without default streams the larger picture is the better one.
        QVERIFY(avMedia_BetterVideoStream(p.stream(0), p.stream(1)));
        // The second argument is the candidate, so the result is true only when it beats the
        // first: stream 1 beats stream 0, and not the other way round.
        QVERIFY(!avMedia_BetterVideoStream(p.stream(1), p.stream(0)));
    }

    void readsTheProgramsOfATransportStream()
    {
        const QString path = KxMediaFixtures::tsTwoPrograms(m_dir);
        QVERIFY(!path.isEmpty());
        Probe p;
        probe(p, probeArguments(path));
        QVERIFY(p.ok);
        QCOMPARE(p.file->nb_streams, 4u);
        // Each program lists its own two stream indexes: 0 and 1 in the first, 2 and 3 in the
        // second. Distinct ids keep the two programs apart.
        QCOMPARE(p.file->nb_programs, 2u);
        QCOMPARE(p.file->programs[0]->nb_stream_indexes, 2u);
        QCOMPARE(p.file->programs[0]->stream_indexes[0], 0);
        QCOMPARE(p.file->programs[0]->stream_indexes[1], 1);
        QCOMPARE(p.file->programs[1]->stream_indexes[0], 2);
        QCOMPARE(p.file->programs[1]->stream_indexes[1], 3);
        QVERIFY(p.file->programs[0]->id != p.file->programs[1]->id);
    }

    void coverArtIsAPictureNotAVideo()
    {
        const QString path = KxMediaFixtures::mp3WithCover(m_dir);
        QVERIFY(!path.isEmpty());
        Probe p;
        probe(p, probeArguments(path));
        QVERIFY(p.ok);
        QCOMPARE(p.file->nb_streams, 2u);
        const avMediaStream* cover = p.stream(1);
        QCOMPARE(cover->codec_type, int(AVMEDIA_KIND_VIDEO));
        // The cover is reported as a video stream, but the attached-picture flag keeps it from
        // being usable input; only the audio stream is usable.
        QVERIFY(cover->flags & AVMEDIA_FLAG_ATTACHED_PIC);
        QVERIFY(!avMedia_IsUsableInputStream(cover));
        QVERIFY(avMedia_IsUsableInputStream(p.stream(0)));
        // The cover becomes the thumbnail: blue, square, centred between black borders.
        const QImage image = p.picture();
        QCOMPARE(image.size(), QSize(160, 120));
        const QColor centre = image.pixelColor(80, 60);
        QVERIFY(centre.blue() > 240 && centre.red() < 16 && centre.green() < 16);
        // The cover is square, so fitting it into 160x120 leaves black borders at the sides;
        // column 5 lies in the left border.
        QCOMPARE(image.pixelColor(5, 60), QColor(Qt::black));
    }

    void subtitleFileHasATextSubtitleStream()
    {
        const QString path = KxMediaFixtures::srt(m_dir);
        Probe p;
        probe(p, probeArguments(path));
        QVERIFY(p.ok);
        QCOMPARE(p.file->nb_streams, 1u);
        QCOMPARE(p.stream(0)->codec_type, int(AVMEDIA_KIND_SUBTITLE));
        QCOMPARE(p.stream(0)->subtitle_kind, int(AVMEDIA_SUBTITLE_TEXT));
        // A thumbnail record is still returned even though it is marked invalid, so callers must
        // check its valid field and not only the pointer.
        QVERIFY(p.thumbnail);
        QCOMPARE(p.thumbnail->valid, 0);
    }

    void refusesWhatIsNotMedia_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text file") << "txt";
        QTest::newRow("playlist") << "m3u8";
        QTest::newRow("still picture") << "png";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("truncated mp4") << "truncated";
        QTest::newRow("missing file") << "missing";
    }

    // Every kind must fail with neither a file record nor a thumbnail returned.
    void refusesWhatIsNotMedia()
    {
        QFETCH(QString, kind);
        const QString dir = m_dir + QStringLiteral("/refused");
        QString path;
        if (kind == QLatin1String("txt")) {
            path = KxMediaFixtures::txt(dir);
        } else if (kind == QLatin1String("m3u8")) {
            path = KxMediaFixtures::m3u8(dir, m_mp4);
            // The playlist's target is copied next to it, so the refusal comes from the playlist
            // itself and not from a missing entry.
            QFile::copy(m_mp4, dir + QLatin1Char('/') + QFileInfo(m_mp4).fileName());
        } else if (kind == QLatin1String("png")) {
            path =
                KxMediaFixtures::make(dir, QStringLiteral("still.png"),
                                      {QStringLiteral("-f"), QStringLiteral("lavfi"),
                                       QStringLiteral("-i"), QStringLiteral("testsrc=size=32x32"),
                                       QStringLiteral("-frames:v"), QStringLiteral("1")});
        } else if (kind == QLatin1String("empty")) {
            path = KxMediaFixtures::writeFile(dir, QStringLiteral("empty.mp4"), QByteArray());
        } else if (kind == QLatin1String("truncated")) {
            path = KxMediaFixtures::truncatedCopy(m_mp4, dir, QStringLiteral("cut.mp4"));
        } else {
            // This path is never created.
            path = dir + QStringLiteral("/nothing-here.mp4");
        }
        QVERIFY(!path.isEmpty());
        Probe p;
        probe(p, probeArguments(path));
        QVERIFY(!p.ok);
        QVERIFY(!p.file);
        QVERIFY(!p.thumbnail);
    }

    void refusesBadArgumentLists_data()
    {
        QTest::addColumn<QStringList>("arguments");
        const QString spec = QStringLiteral("normal=raw:ffmpeg,fn:ufile:/tmp/x.mp4");
        // Rows in order: no -i at all, an option the probe does not know, a non-numeric
        // -probesize, a -i with no value, an input that is not a specification, a file URI that is
        // not "ufile:", and a specification that does not begin with "normal=raw:ffmpeg".
        QTest::newRow("no input") << QStringList{QStringLiteral("dummy")};
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("dummy"), QStringLiteral("-vf"), QStringLiteral("x"),
                           QStringLiteral("-i"), spec};
        QTest::newRow("bad number")
            << QStringList{QStringLiteral("dummy"), QStringLiteral("-probesize"),
                           QStringLiteral("lots"), QStringLiteral("-i"), spec};
        QTest::newRow("missing value")
            << QStringList{QStringLiteral("dummy"), QStringLiteral("-i")};
        QTest::newRow("not a specification")
            << QStringList{QStringLiteral("dummy"), QStringLiteral("-i"), QStringLiteral("/tmp/x")};
        QTest::newRow("not a file uri")
            << QStringList{QStringLiteral("dummy"), QStringLiteral("-i"),
                           QStringLiteral("normal=raw:ffmpeg,fn:http://example.com/x.mp4")};
        QTest::newRow("not plain") << QStringList{QStringLiteral("dummy"), QStringLiteral("-i"),
                                                  QStringLiteral("mix=sts:0,fn:ufile:/tmp/x.mp4")};
    }

    void refusesBadArgumentLists()
    {
        QFETCH(QStringList, arguments);
        Probe p;
        probe(p, arguments);
        QVERIFY(!p.ok);
        QVERIFY(!p.file);
    }

    void reportOptionIsIgnoredAndThumbnailIsOptional()
    {
        avMediainputfile* file = nullptr;
        // A null thumbnail out-pointer is accepted, and the file record is still filled.
        QVERIFY(YqPlayer::getFileInfoAndThumbnailEx(probeArguments(m_mp4), &file, nullptr));
        QVERIFY(file);
        YqPlayer::freeFileInfo(&file);
        // Freeing resets the caller's pointer to null.
        QVERIFY(!file);
        YqPlayer::freeFileInfo(&file); // a null record is fine
        AVFileThumbnail* none = nullptr;
        YqPlayer::freeThumbnail(&none);
        // A null pointer-to-pointer is accepted as well.
        YqPlayer::freeThumbnail(nullptr);
    }

    void aRaisedInterruptFlagStopsTheProbe()
    {
        std::atomic<bool> interrupt{true};
        Probe p;
        // A flag raised before the call stops the probe, and no record is returned.
        probe(p, probeArguments(m_mp4), &interrupt);
        QVERIFY(!p.ok);
        QVERIFY(!p.file);
        interrupt = false;
        Probe q;
        // The same arguments succeed once the flag is lowered, so the failure above came from the
        // flag alone.
        probe(q, probeArguments(m_mp4), &interrupt);
        QVERIFY(q.ok);
    }

    void usableStreams_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<int>("decoder");
        QTest::addColumn<int>("rate");
        QTest::addColumn<bool>("usable");
        // Usable needs a decoder. Rows with a width also need a nonzero size, no attached-picture
        // flag and a codec other than "ansi". Rows with a rate need it nonzero. The "data" row is
        // refused even with a decoder.
        QTest::newRow("video") << 0 << 64 << 0 << QByteArray("h264") << 1 << 0 << true;
        QTest::newRow("video without decoder")
            << 0 << 64 << 0 << QByteArray("h264") << 0 << 0 << false;
        QTest::newRow("video without size") << 0 << 0 << 0 << QByteArray("h264") << 1 << 0 << false;
        QTest::newRow("cover picture")
            << 0 << 64 << int(AVMEDIA_FLAG_ATTACHED_PIC) << QByteArray("png") << 1 << 0 << false;
        QTest::newRow("text as video") << 0 << 640 << 0 << QByteArray("ansi") << 1 << 0 << false;
        QTest::newRow("audio") << 1 << 0 << 0 << QByteArray("aac") << 1 << 44100 << true;
        QTest::newRow("audio without rate") << 1 << 0 << 0 << QByteArray("aac") << 1 << 0 << false;
        QTest::newRow("subtitle") << 3 << 0 << 0 << QByteArray("subrip") << 1 << 0 << true;
        QTest::newRow("data") << 2 << 0 << 0 << QByteArray("bin_data") << 1 << 0 << false;
    }

    void usableStreams()
    {
        QFETCH(int, kind);
        QFETCH(int, width);
        QFETCH(int, flags);
        QFETCH(QByteArray, codec);
        QFETCH(int, decoder);
        QFETCH(int, rate);
        QFETCH(bool, usable);
        // The width is used for both width and height.
        avMediaStream s = stream(kind, width, width, flags);
        std::strcpy(s.codec_name, codec.constData());
        s.codec_exist = decoder;
        s.sample_rate = rate;
        // Channels follow the rate, so the rate is the only audio field a row varies.
        s.channels = rate ? 2 : 0;
        QCOMPARE(avMedia_IsUsableInputStream(&s) != 0, usable);
        // A null stream counts as not usable.
        QCOMPARE(avMedia_IsUsableInputStream(nullptr), 0);
    }

    void betterVideo_data()
    {
        QTest::addColumn<int>("currentFlags");
        QTest::addColumn<int>("currentArea");
        QTest::addColumn<int>("currentRate");
        QTest::addColumn<int>("candidateFlags");
        QTest::addColumn<int>("candidateArea");
        QTest::addColumn<int>("candidateRate");
        QTest::addColumn<bool>("better");
        const int d = AVMEDIA_FLAG_DEFAULT;
        // The default flag outranks size. Among streams with the same flag, the larger area wins
        // even against a higher rate ("smaller area": 10 with rate 99 loses to 20 with rate 9).
        // The rate decides only when the areas are equal, and a full tie is not better.
        QTest::newRow("default beats larger") << 0 << 100 << 0 << d << 10 << 0 << true;
        QTest::newRow("larger loses to default") << d << 10 << 0 << 0 << 100 << 0 << false;
        QTest::newRow("larger area") << d << 10 << 0 << d << 20 << 0 << true;
        QTest::newRow("smaller area") << 0 << 20 << 9 << 0 << 10 << 99 << false;
        QTest::newRow("same area higher rate") << 0 << 10 << 5 << 0 << 10 << 6 << true;
        QTest::newRow("same everything") << 0 << 10 << 5 << 0 << 10 << 5 << false;
    }

    void betterVideo()
    {
        QFETCH(int, currentFlags);
        QFETCH(int, currentArea);
        QFETCH(int, currentRate);
        QFETCH(int, candidateFlags);
        QFETCH(int, candidateArea);
        QFETCH(int, candidateRate);
        QFETCH(bool, better);
        // Height is 1, so the width passed in equals the area; the rate goes into bit_rate.
        const avMediaStream current = stream(0, currentArea, 1, currentFlags, currentRate);
        const avMediaStream candidate = stream(0, candidateArea, 1, candidateFlags, candidateRate);
        QCOMPARE(avMedia_BetterVideoStream(&current, &candidate) != 0, better);
    }

    void helpers()
    {
        int64_t num = 0, den = 0;
        // 1920/1080 share a factor of 120, giving 16/9.
        YqPlayer::rational_reduce(&num, &den, 1920, 1080, 1048576);
        QCOMPARE(num, int64_t(16));
        QCOMPARE(den, int64_t(9));
        // 720 × 64 = 46080 and 576 × 45 = 25920 share a factor of 2880, giving 16/9 again.
        YqPlayer::rational_reduce(&num, &den, 720 * 64, 576 * 45, 1048576);
        QCOMPARE(num, int64_t(16));
        QCOMPARE(den, int64_t(9));
        QCOMPARE(YqPlayer::get_default_channel_layout(1), int64_t(0x4));
        QCOMPARE(YqPlayer::get_default_channel_layout(2), int64_t(0x3));
        QCOMPARE(YqPlayer::get_default_channel_layout(6), int64_t(0x3F));
        // A channel count of 0 gives an empty layout.
        QCOMPARE(YqPlayer::get_default_channel_layout(0), int64_t(0));
    }

    void fontCacheIsCurrentAfterABuild()
    {
        // The test fails rather than skips when fc-cache is missing.
        if (QStandardPaths::findExecutable(QStringLiteral("fc-cache")).isEmpty())
            QFAIL("fontconfig's fc-cache is not installed");
        QCOMPARE(YqPlayer::checkFontConf(1), 1);
        // After the call with 1, the call with 0 must also report 1.
        QCOMPARE(YqPlayer::checkFontConf(0), 1);
    }
};

KX_TEST_MAIN(TestYqPlayer)
#include "tst_yqplayer.moc"
