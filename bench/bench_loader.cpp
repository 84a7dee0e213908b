// Adds generated short clips through the file loader thread (probe and thumbnail of each file
// through the player library) and, in the same run, probes the same files with one ffprobe
// process per file. Reports both times and their ratio; the goal is a loader at most a third of
// the ffprobe loop's time.
//
// Usage: bench_loader [file count, default 300]

#include "loading/tcloadfilesthread.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "platform/player/yqplayer.h"
#include "tests/loading/kxmediafixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

QStringList makeClips(const QString& dir, int count)
{
    // A few kinds of short clip, copied to the wanted count.
    const QStringList kinds = {
        KxMediaFixtures::mp4(dir, QStringLiteral("kind-a.mp4"), QStringLiteral("320x240"), 2),
        KxMediaFixtures::mkvTwoByTwo(dir, QStringLiteral("kind-b.mkv")),
        KxMediaFixtures::mp3WithCover(dir, QStringLiteral("kind-c.mp3")),
    };
    for (const QString& kind : kinds) {
        if (kind.isEmpty())
            return {};
    }
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString& source = kinds.at(i % kinds.size());
        const QString target = QStringLiteral("%1/clips/clip%2.%3")
                                   .arg(dir)
                                   .arg(i, 4, 10, QLatin1Char('0'))
                                   .arg(QFileInfo(source).suffix());
        QDir().mkpath(QFileInfo(target).absolutePath());
        if (!QFile::copy(source, target))
            return {};
        files << target;
    }
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 300;
    YqPlayer::init();
    QTemporaryDir dir;
    const QStringList files = makeClips(dir.path(), count);
    if (files.isEmpty()) {
        std::fprintf(stderr, "could not make the clips (is ffmpeg installed?)\n");
        return 1;
    }

    // The loader, as the list model runs it: rows handed over blocking-queued.
    TcVideoModel model;
    TcLoadFilesThread loader;
    loader.setLoadRequest({dir.path() + QStringLiteral("/clips")}, false, QSize(160, 120), nullptr,
                          &model, {QModelIndex()}, false);
    int rows = 0;
    int failures = 0;
    QObject::connect(
        &loader, &TcLoadFilesThread::loadFileResult, &model,
        [&](const QString&, bool ok, const QString&, TcVideoItem* row) {
            ok ? ++rows : ++failures;
            delete row;
        },
        Qt::BlockingQueuedConnection);
    QEventLoop loop;
    QObject::connect(&loader, &QThread::finished, &loop, &QEventLoop::quit);
    QElapsedTimer timer;
    timer.start();
    loader.start();
    loop.exec();
    loader.wait();
    const qint64 loaderMs = timer.elapsed();

    // The same files, one ffprobe process each.
    int probed = 0;
    timer.restart();
    for (const QString& file : files) {
        QProcess ffprobe;
        ffprobe.start(QStringLiteral("ffprobe"),
                      {QStringLiteral("-v"), QStringLiteral("error"),
                       QStringLiteral("-show_format"), QStringLiteral("-show_streams"), file});
        if (ffprobe.waitForFinished(60000) && ffprobe.exitCode() == 0)
            ++probed;
        ffprobe.readAll();
    }
    const qint64 ffprobeMs = timer.elapsed();

    std::printf("files: %d (rows %d, failures %d; ffprobe succeeded on %d)\n", int(files.size()),
                rows, failures, probed);
    std::printf("loader (probe and thumbnail): %lld ms, %.2f ms per file\n", loaderMs,
                double(loaderMs) / files.size());
    std::printf("ffprobe, one process per file: %lld ms, %.2f ms per file\n", ffprobeMs,
                double(ffprobeMs) / files.size());
    const double ratio = ffprobeMs > 0 ? double(loaderMs) / double(ffprobeMs) : 0;
    std::printf("ratio loader/ffprobe: %.3f (goal: at most 0.333) %s\n", ratio,
                ratio <= 1.0 / 3.0 ? "met" : "NOT met");
    YqPlayer::uninit();
    return 0;
}
