// Converts a generated 1080p clip of 20 s through the converter program and through the same
// ffmpeg command run directly, alternately, and reports the times and their ratio (the
// converter's cost over ffmpeg's own work): once for the plain file, once with a watermark and
// a crop. Goal: a ratio of at most 1.03 for each.
#include "platform/convertor/convarguments.h"
#include "platform/convertor/convavprobe.h"
#include "platform/convertor/convcommand.h"
#include "platform/inputspec/kxinputspec.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {
bool run(const QString& program, const QStringList& arguments, qint64* ms = nullptr)
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1))
        return false;
    if (ms)
        *ms = clock.elapsed();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Converts with the specification through the converter and through its ffmpeg command run
// directly, alternately; prints the best times and their ratio.
bool measure(const QString& folder, const QString& label, const QString& inputSpec, int rounds)
{
    const QString converted = folder + QStringLiteral("/converted.mp4");
    const QStringList lines{QStringLiteral("-logdir ") + folder + QStringLiteral("/logs"),
                            "-threads auto",
                            "-i " + inputSpec,
                            "-map 0:0",
                            "-map 0:1",
                            "-codec:v libx264",
                            "-s 1280x720",
                            "-r 25",
                            "-aspect 16:9",
                            "-b:v 4000000",
                            "-bt 8000000",
                            "-codec:a libfaac",
                            "-ar 44100",
                            "-ac 2",
                            "-b:a 128000",
                            "-f mp4",
                            "-vpre ffpresets/libx264",
                            "-map_metadata 0:g",
                            "-id3v2_version 3",
                            "-y " + converted};
    const QString argumentFile = folder + QStringLiteral("/arguments.txt");
    QFile file(argumentFile);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    file.close();

    // The very command the converter runs, built by its own code.
    ConvArguments args;
    std::string error;
    std::vector<std::string> fileLines;
    for (const QString& line : lines)
        fileLines.push_back(line.toStdString());
    kxInputSpec spec;
    ConvAvProbe probe;
    ConvCommand command(probe, KX_APP_DIR);
    std::vector<std::string> argvDirect;
    const QString direct = folder + QStringLiteral("/direct.mp4");
    if (!args.parseLines(fileLines, &error) || !kxInputSpec::parse(args.inputSpec, spec, &error) ||
        !command.build(args, spec, direct.toStdString(), argvDirect)) {
        std::fprintf(stderr, "cannot build the command: %s%s\n", error.c_str(),
                     command.error().c_str());
        return false;
    }
    QStringList ffmpegArguments;
    for (size_t i = 1; i < argvDirect.size(); ++i)
        ffmpegArguments << QString::fromStdString(argvDirect[i]);

    const QString convertor = QStringLiteral(KX_APP_DIR "/KelvaneConvertor");
    qint64 bestConvertor = -1, bestDirect = -1;
    for (int round = 0; round < rounds; ++round) {
        qint64 a = 0, b = 0;
        if (!run(QStringLiteral("ffmpeg"), ffmpegArguments, &a) ||
            !run(convertor, {argumentFile}, &b)) {
            std::fprintf(stderr, "a conversion failed\n");
            return false;
        }
        QFile::remove(direct);
        std::printf("%s, round %d: ffmpeg %lld ms, converter %lld ms\n", qPrintable(label),
                    round + 1, (long long)a, (long long)b);
        bestDirect = bestDirect < 0 ? a : std::min(bestDirect, a);
        bestConvertor = bestConvertor < 0 ? b : std::min(bestConvertor, b);
    }
    const double ratio = double(bestConvertor) / double(bestDirect);
    std::printf("%s, best of %d: ffmpeg %lld ms, converter %lld ms, ratio %.3f (goal <= 1.03)\n",
                qPrintable(label), rounds, (long long)bestDirect, (long long)bestConvertor, ratio);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 2;
    QTemporaryDir dir;
    const QString source = dir.path() + QStringLiteral("/source.mp4");
    std::printf("generating a 1080p clip of 20 s...\n");
    if (!run(QStringLiteral("ffmpeg"), {"-v",
                                        "error",
                                        "-y",
                                        "-f",
                                        "lavfi",
                                        "-i",
                                        "testsrc2=s=1920x1080:r=25:d=20",
                                        "-f",
                                        "lavfi",
                                        "-i",
                                        "sine=r=48000:d=20",
                                        "-pix_fmt",
                                        "yuv420p",
                                        "-c:v",
                                        "libx264",
                                        "-preset",
                                        "ultrafast",
                                        "-c:a",
                                        "aac",
                                        source})) {
        std::fprintf(stderr, "cannot generate the clip\n");
        return 1;
    }

    // The arguments the driver writes for a 720p H.264 profile: first the plain file, then
    // with a watermark and a crop (the same filter graph goes to ffmpeg directly).
    const QString mark = dir.path() + QStringLiteral("/mark.png");
    if (!run(QStringLiteral("ffmpeg"),
             {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=s=160x90", "-frames:v", "1",
              "-update", "1", mark})) {
        std::fprintf(stderr, "cannot generate the watermark\n");
        return 1;
    }
    const QString plain = "normal=raw:ffmpeg,sts:0:1,fn:ufile:" + source;
    const QString cropped =
        "normal=raw:ffmpeg,sts:0:1,crop:160:90:1600:900:1280:720:16:9:1,fn:ufile:" + source;
    const QString marked = "waterm=wf:" + mark + ",wopt:1000:560:240:135:30,fn:" +
                           QString::fromStdString(kxInputSpec::escapeCommas(cropped.toStdString()));
    if (!measure(dir.path(), QStringLiteral("plain"), plain, rounds) ||
        !measure(dir.path(), QStringLiteral("watermark and crop"), marked, rounds))
        return 1;
    return 0;
}
