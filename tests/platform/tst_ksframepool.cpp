// The preview decoder's own picture buffers: pictures decoded into them are FFmpeg's pictures
// to the byte, across a change of picture size and with decoder threads, and stay readable
// after the pool and the decoder are gone. The scaler paths the preview picks draw the same
// pixels either way.

#include "tests/support/kxtestharness.h"

#include "platform/player/ksframepool.h"
#include "platform/player/ksscalerpaths.h"
#include "tests/loading/kxmediafixtures.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/cpu.h>
#include <libavutil/imgutils.h>
}

#include <QCryptographicHash>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

struct Picture
{
    int width = 0, height = 0;
    QByteArray hash; // of the visible pixels of every plane
};

QByteArray pixelHash(const AVFrame* frame)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(AVPixelFormat(frame->format));
    for (int plane = 0; plane < 4 && frame->data[plane]; ++plane) {
        const int w = av_image_get_linesize(AVPixelFormat(frame->format), frame->width, plane);
        const int h = plane == 0 || plane == 3 ? frame->height
                                               : AV_CEIL_RSHIFT(frame->height, d->log2_chroma_h);
        for (int y = 0; y < h; ++y)
            hash.addData(QByteArrayView(
                reinterpret_cast<const char*>(frame->data[plane] + y * frame->linesize[plane]), w));
    }
    return hash.result();
}

// Decodes the whole file; with `pool`, into its buffers. `kept` receives references to the
// first pictures (to be read after everything else is gone).
bool decodeAll(const QString& path, int threads, KsFramePool* pool, std::vector<Picture>& out,
               std::vector<AVFrame*>* kept = nullptr)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return false;
    bool ok = avformat_find_stream_info(format, nullptr) >= 0;
    const int index = ok ? av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0) : -1;
    const AVCodec* codec =
        index >= 0 ? avcodec_find_decoder(format->streams[index]->codecpar->codec_id) : nullptr;
    AVCodecContext* decoder = codec ? avcodec_alloc_context3(codec) : nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    ok = decoder && packet && frame &&
         avcodec_parameters_to_context(decoder, format->streams[index]->codecpar) >= 0;
    if (ok) {
        decoder->thread_count = threads;
        if (pool)
            pool->install(decoder);
        ok = avcodec_open2(decoder, codec, nullptr) >= 0;
    }
    auto receive = [&] {
        while (avcodec_receive_frame(decoder, frame) >= 0) {
            out.push_back({frame->width, frame->height, pixelHash(frame)});
            if (kept && kept->size() < 3)
                kept->push_back(av_frame_clone(frame));
            av_frame_unref(frame);
        }
    };
    while (ok && av_read_frame(format, packet) >= 0) {
        if (packet->stream_index == index) {
            ok = avcodec_send_packet(decoder, packet) >= 0;
            receive();
        }
        av_packet_unref(packet);
    }
    if (ok) {
        avcodec_send_packet(decoder, nullptr);
        receive();
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&decoder);
    avformat_close_input(&format);
    return ok;
}

} // namespace

class TestKsFramePool : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(m_dir.isValid(), "no temporary folder");
        QVERIFY2(KxMediaFixtures::haveFfmpeg(), "the ffmpeg program is needed");
        // An H.264 stream whose pictures change size: 1080p (huge-page buffers) then 320x240
        // (ordinary ones), in one transport stream.
        QStringList parts;
        for (const char* size : {"1920x1080", "320x240"}) {
            parts << KxMediaFixtures::make(
                m_dir.path(), QString::fromLatin1(size) + QStringLiteral(".ts"),
                KxMediaFixtures::testVideo(QString::fromLatin1(size), 1) +
                    QStringList{QStringLiteral("-c:v"), QStringLiteral("libx264"),
                                QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                                QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")});
            QVERIFY2(!parts.last().isEmpty(), "a clip could not be made");
        }
        m_clip = m_dir.filePath(QStringLiteral("both.ts"));
        QVERIFY(KxMediaFixtures::runFfmpeg(
            {QStringLiteral("-i"), QStringLiteral("concat:") + parts.join(QLatin1Char('|')),
             QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-f"),
             QStringLiteral("mpegts"), m_clip}));
    }

    void picturesAreFfmpegsOwn_data()
    {
        QTest::addColumn<int>("threads");
        QTest::newRow("one thread") << 1;
        QTest::newRow("three threads") << 3;
    }

    void picturesAreFfmpegsOwn()
    {
        QFETCH(int, threads);
        std::vector<Picture> expected, got;
        QVERIFY(decodeAll(m_clip, threads, nullptr, expected));
        QCOMPARE(int(expected.size()), 50);
        QCOMPARE(expected.front().width, 1920);
        QCOMPARE(expected.back().width, 320);
        const long long mappedBefore = KsFramePool::largeMappings();
        {
            KsFramePool pool;
            QVERIFY(decodeAll(m_clip, threads, &pool, got));
        }
        // The large pictures came from mappings of the pool's own.
        QVERIFY(KsFramePool::largeMappings() > mappedBefore);
        QCOMPARE(got.size(), expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            QCOMPARE(got[i].width, expected[i].width);
            QCOMPARE(got[i].height, expected[i].height);
            QVERIFY2(got[i].hash == expected[i].hash, qPrintable(QString::number(i)));
        }
    }

    void picturesOutliveThePool()
    {
        std::vector<Picture> expected, got;
        std::vector<AVFrame*> kept;
        QVERIFY(decodeAll(m_clip, 2, nullptr, expected));
        {
            auto pool = std::make_unique<KsFramePool>();
            QVERIFY(decodeAll(m_clip, 2, pool.get(), got, &kept));
        }
        QCOMPARE(int(kept.size()), 3);
        // Read after the decoder and the pool are gone: the buffers are still there, unchanged.
        for (size_t i = 0; i < kept.size(); ++i) {
            QCOMPARE(pixelHash(kept[i]), expected[i].hash);
            av_frame_free(&kept[i]);
        }
    }

    void scalerPathsDrawTheSamePixels()
    {
        const int flags = av_get_cpu_flags();
        constexpr int kBytes = 480 * 270 * 3 / 2;
        QByteArray gathered(kBytes, 0), plain(kBytes, 1);
        QVERIFY(KsScalerPaths::timeShrink(flags & ~AV_CPU_FLAG_SLOW_GATHER, 1,
                                          reinterpret_cast<unsigned char*>(gathered.data()),
                                          kBytes) >= 0);
        QVERIFY(KsScalerPaths::timeShrink(flags | AV_CPU_FLAG_SLOW_GATHER, 1,
                                          reinterpret_cast<unsigned char*>(plain.data()),
                                          kBytes) >= 0);
        av_force_cpu_flags(flags);
        QCOMPARE(plain, gathered);
        // The choice adds the slow-gather mark at most; every other flag stays.
        KsScalerPaths::choose();
        QCOMPARE(av_get_cpu_flags() & ~AV_CPU_FLAG_SLOW_GATHER, flags & ~AV_CPU_FLAG_SLOW_GATHER);
    }

private:
    QTemporaryDir m_dir;
    QString m_clip;
};

KX_TEST_MAIN(TestKsFramePool)
#include "tst_ksframepool.moc"
