// Adds generated short clips through the file loader thread (probe and thumbnail of each file
// through the player library) and, in the same run, probes the same files with one ffprobe
// process per file (the anchor). Reports both times and their ratio; the goal is a loader at most
// a third of the ffprobe loop's time.
// Then, in a fresh process, adds 10,000 files the way a person does (the list model's add-files
// road with its progress dialog) while the list view shows the rows, and reports the longest
// stall of the GUI thread while rows arrive (goal: none over 50 ms), the time per file (goal:
// at most 1 ms, beside the loader's own time per file without a view as the anchor) and the
// resident memory the rows added (goal: under 30 KB per row; the heap's share beside it).
//
// Usage: bench_loader [file count, default 300] [files shown in the view, default 10000]

#include "bench/benchapp.h"
#include "bench/benchmedia.h"
#include "bench/benchprocess.h"
#include "loading/tcfilesloadsession.h"
#include "loading/tcloadfilesthread.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "platform/player/yqplayer.h"
#include "tests/loading/kxmediafixtures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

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
        const QString target = dir +
                               QStringLiteral("/clips/clip%1.").arg(i, 4, 10, QLatin1Char('0')) +
                               QFileInfo(source).suffix();
        QDir().mkpath(QFileInfo(target).absolutePath());
        // Thousands of copies would fill the disk: a hard link is a file of its own to the
        // loader, which never compares files.
        if (::link(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) !=
                0 &&
            !QFile::copy(source, target))
            return {};
        files << target;
    }
    return files;
}

// The add-files road with the list view shown: prints "<ms per file> <longest stall ms> <rows>
// <resident bytes per row> <heap bytes per row>".
int runWithView(int count)
{
    QTemporaryDir dir;
    const QStringList files = makeClips(dir.path(), count);
    if (files.isEmpty())
        return 1;
    kxBenchStartFramework("bench_loader");
    YqPlayer::init();
    TcFilesLoadSession::install();
    int result = 0;
    {
        TcProfileModel profiles;
        const QModelIndex profileIndex = kxBenchLoadProfiles(profiles);
        TcVideoModel model;
        TcVideoView view;
        kxBenchShowList(model, view, profiles);
        // Whatever the first rows set up once (the skin's pictures, fonts, the row templates)
        // is not a cost per row: one row first, then the measured load.
        QTemporaryDir firstDir;
        const QString first =
            firstDir.path() + QStringLiteral("/first.") + QFileInfo(files.first()).suffix();
        QFile::copy(files.first(), first);
        {
            QEventLoop firstLoop;
            QObject::connect(&model, &TcVideoModel::filesAppended, &firstLoop, &QEventLoop::quit);
            model.appendFilesAt({first}, profileIndex, &view);
            firstLoop.exec();
        }
        QApplication::processEvents();
        const size_t residentBefore = kxBenchResidentBytes();
        const size_t heapBefore = kxBenchHeapInUse();

        // A fast timer on the GUI thread: the longest gap between two of its ticks is the longest
        // time the thread did not get back to its event loop.
        QElapsedTimer sinceTick;
        qint64 longestStall = 0;
        QTimer ticker;
        ticker.setTimerType(Qt::PreciseTimer);
        ticker.setInterval(2);
        QObject::connect(&ticker, &QTimer::timeout,
                         [&] { longestStall = std::max(longestStall, sinceTick.restart()); });
        QEventLoop loop;
        QObject::connect(&model, &TcVideoModel::filesAppended, &loop, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        sinceTick.start();
        ticker.start();
        model.appendFolder(dir.path() + QStringLiteral("/clips"), profileIndex, &view);
        loop.exec();
        ticker.stop();
        const qint64 ms = timer.elapsed();
        QApplication::processEvents();
        const double rows = std::max(1, model.rowCount() - 1);
        const double residentPerRow =
            (double(kxBenchResidentBytes()) - double(residentBefore)) / rows;
        const double heapPerRow = (double(kxBenchHeapInUse()) - double(heapBefore)) / rows;
        std::printf("%.3f %lld %d %.0f %.0f\n", double(ms) / count, (long long)longestStall,
                    model.rowCount() - 1, residentPerRow, heapPerRow);
        if (model.rowCount() != count + 1)
            result = 1;
    }
    YqPlayer::uninit();
    cleanupFramework();
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && std::string(argv[1]) == "--view") {
        QApplication app(argc, argv);
        return runWithView(QString::fromLocal8Bit(argv[2]).toInt());
    }
    QApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 300;
    const int shown = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 10000;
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

    // The view run in a fresh process with its own settings.
    QTemporaryDir home;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
        env.insert(QString::fromLatin1(var), home.path() + QLatin1Char('/') + var);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--view"), QString::number(shown)});
    const bool finished = child.waitForFinished(-1);
    const QStringList figures =
        QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    if (!finished || child.exitCode() != 0 || figures.size() != 5) {
        std::fprintf(stderr, "the run with the list view failed: %s\n",
                     child.readAllStandardError().constData());
        return 1;
    }
    const double perFile = figures.at(0).toDouble();
    const double anchor = double(loaderMs) / files.size();
    std::printf("%d files added with the list view shown: %.2f ms per file, anchor the loader "
                "without a view %.2f ms per file, ratio %.2f (goal: at most 1 ms per file) %s\n",
                shown, perFile, anchor, anchor > 0 ? perFile / anchor : 0.0,
                perFile <= 1.0 ? "met" : "NOT met");
    const int stall = figures.at(1).toInt();
    std::printf(
        "longest stall of the GUI thread while rows arrive: %d ms (goal: at most 50 ms) %s\n",
        stall, stall <= 50 ? "met" : "NOT met");
    const double residentKb = figures.at(3).toDouble() / 1024.0;
    std::printf("resident memory per row: %.1f KB (heap %.1f KB per row) (goal: under 30 KB) %s\n",
                residentKb, figures.at(4).toDouble() / 1024.0, residentKb < 30 ? "met" : "NOT met");
    return 0;
}
