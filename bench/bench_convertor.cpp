// Converts generated 1080p clips through the converter program and through the same ffmpeg
// command run directly (the anchor), alternately, best of a few rounds each. The converter runs
// as the application starts it, with the probe facts the application's own code writes beside
// the argument file, and also without them (as the convert-info batch scripts run it: it then
// loads the probe module and probes the input itself):
// - a 20 s clip: the converter's time over ffmpeg's own (goal: at most 1.02);
// - a 1 s clip: the fixed cost the converter adds to every task, in ms (goal: under 60 ms);
// - the 20 s clip with a watermark and a crop, the same filter graph given to ffmpeg directly
//   (goal: at most 1.03).
// Beside the times it prints the processor time of both (which a loaded machine disturbs far
// less than the time) and the parts of the fixed cost: the program's own start and its probe,
// and the fixed cost of the watermark case alone. The three runs of a round take turns going
// first, and each case checks that the converter's logged ffmpeg command is the anchor's.
// Run: build/bench/bench_convertor [rounds].
#include "bench/benchprocess.h"
#include "conversion/tcprobefactswriter.h"
#include "platform/convertor/convarguments.h"
#include "platform/convertor/convavprobe.h"
#include "platform/convertor/convcommand.h"
#include "platform/inputspec/kxinputspec.h"
#include "tests/conversion/convfixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {
// Runs a program; ms gets the time it took, cpuMs the processor time it and the processes it
// started used (which a loaded machine disturbs far less than the time).
bool run(const QString& program, const QStringList& arguments, qint64* ms = nullptr,
         double* cpuMs = nullptr, const QProcessEnvironment* environment = nullptr)
{
    QProcess process;
    if (environment)
        process.setProcessEnvironment(*environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    const double cpuBefore = kxBenchProcessorMs(RUSAGE_CHILDREN);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    if (!process.waitForFinished(-1))
        return false;
    if (ms)
        *ms = clock.elapsed();
    if (cpuMs)
        *cpuMs = kxBenchProcessorMs(RUSAGE_CHILDREN) - cpuBefore;
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool makeClip(const QString& path, int seconds)
{
    return kxcMakeClip(path, QStringLiteral("1920x1080"), QString::number(seconds),
                       QStringLiteral("testsrc2"));
}

struct Timing
{
    qint64 convertor = -1; // with the application's probe facts
    qint64 unaided = -1;   // without them
    qint64 direct = -1;
    double convertorCpu = -1;
    double unaidedCpu = -1;
    double directCpu = -1;
    double factsMs = -1; // writing the facts in the application (best)
};

void keepBest(qint64& best, qint64 value)
{
    best = best < 0 ? value : std::min(best, value);
}

void keepBest(double& best, double value)
{
    best = best < 0 ? value : std::min(best, value);
}

// The arguments the driver writes for a 720p H.264 profile, writing to `converted`.
QStringList argumentLines(const QString& folder, const QString& inputSpec, const QString& converted)
{
    return QStringList{QStringLiteral("-logdir ") + folder + QStringLiteral("/logs"),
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
}

// The arguments the driver writes for a 720p H.264 profile, the very ffmpeg command the converter
// runs for them (built by its own code), then both timed alternately.
bool measure(const QString& folder, const QString& inputSpec, int rounds, Timing* timing)
{
    const QString converted = folder + QStringLiteral("/converted.mp4");
    const QStringList lines = argumentLines(folder, inputSpec, converted);
    const QString argumentFile = folder + QStringLiteral("/arguments.txt");
    const QString unaidedFile = folder + QStringLiteral("/arguments-unaided.txt");
    for (const QString& path : {argumentFile, unaidedFile}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(lines.join(QLatin1Char('\n')).toUtf8());
    }
    QFile::remove(TcProbeFactsWriter::factsPath(unaidedFile));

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
    for (int round = 0; round < rounds; ++round) {
        // What the application does before it starts the converter, on its GUI thread.
        QElapsedTimer factsClock;
        factsClock.start();
        if (!TcProbeFactsWriter::write(argumentFile, lines, QStringLiteral(KX_APP_DIR))) {
            std::fprintf(stderr, "cannot write the probe facts\n");
            return false;
        }
        keepBest(timing->factsMs, factsClock.nsecsElapsed() / 1e6);
        qint64 a = 0, b = 0, c = 0;
        double cpuA = 0, cpuB = 0, cpuC = 0;
        // Each goes first in turn: one that always followed another would always meet a
        // processor its predecessor warmed (and slowed, on a machine that throttles).
        auto ffmpegAlone = [&] {
            return run(QStringLiteral("ffmpeg"), ffmpegArguments, &a, &cpuA);
        };
        auto aided = [&] { return run(convertor, {argumentFile}, &b, &cpuB); };
        auto unaided = [&] { return run(convertor, {unaidedFile}, &c, &cpuC); };
        const bool ran = round % 3 == 0   ? ffmpegAlone() && aided() && unaided()
                         : round % 3 == 1 ? aided() && unaided() && ffmpegAlone()
                                          : unaided() && ffmpegAlone() && aided();
        if (!ran) {
            std::fprintf(stderr, "a conversion failed\n");
            return false;
        }
        QFile::remove(direct);
        QFile::remove(converted);
        std::printf("  round %d: ffmpeg %lld ms (processor %.0f ms), converter %lld ms (processor "
                    "%.0f ms), without the facts %lld ms (processor %.0f ms)\n",
                    round + 1, (long long)a, cpuA, (long long)b, cpuB, (long long)c, cpuC);
        keepBest(timing->direct, a);
        keepBest(timing->convertor, b);
        keepBest(timing->unaided, c);
        keepBest(timing->directCpu, cpuA);
        keepBest(timing->convertorCpu, cpuB);
        keepBest(timing->unaidedCpu, cpuC);
    }
    QFile::remove(TcProbeFactsWriter::factsPath(argumentFile));
    // The anchor is fair only while it is the very command the converter ran (but for the
    // output): the converter's log names it.
    QStringList anchorWords = ffmpegArguments;
    anchorWords.removeLast();
    int logged = 0;
    for (QStringList words : kxBenchLoggedCommands(folder + QStringLiteral("/logs"))) {
        words.removeLast();
        if (words != anchorWords) {
            std::fprintf(stderr, "the converter ran\n  %s\nthe anchor runs\n  %s\n",
                         qPrintable(words.join(QLatin1Char(' '))),
                         qPrintable(anchorWords.join(QLatin1Char(' '))));
            return false;
        }
        ++logged;
    }
    QDir(folder + QStringLiteral("/logs")).removeRecursively();
    if (logged == 0) {
        std::fprintf(stderr, "no command in the converter's logs\n");
        return false;
    }
    std::printf("  the converter's logged commands (%d) are the anchor's\n", logged);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    QTemporaryDir dir;
    const QString longClip = dir.path() + QStringLiteral("/source20.mp4");
    const QString shortClip = dir.path() + QStringLiteral("/source1.mp4");
    std::printf("generating 1080p clips of 20 s and 1 s...\n");
    if (!makeClip(longClip, 20) || !makeClip(shortClip, 1)) {
        std::fprintf(stderr, "cannot generate the clips\n");
        return 1;
    }
    const QString mark = dir.path() + QStringLiteral("/mark.png");
    if (!run(QStringLiteral("ffmpeg"),
             {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=s=160x90", "-frames:v", "1",
              "-update", "1", mark})) {
        std::fprintf(stderr, "cannot generate the watermark\n");
        return 1;
    }
    auto plain = [](const QString& clip) { return "normal=raw:ffmpeg,sts:0:1,fn:ufile:" + clip; };
    const QString cropped =
        "normal=raw:ffmpeg,sts:0:1,crop:160:90:1600:900:1280:720:16:9:1,fn:ufile:" + longClip;
    const QString marked = "waterm=wf:" + mark + ",wopt:1000:560:240:135:30,fn:" +
                           QString::fromStdString(kxInputSpec::escapeCommas(cropped.toStdString()));
    Timing longRun, shortRun, markedRun;
    std::printf("20 s clip:\n");
    if (!measure(dir.path(), plain(longClip), rounds, &longRun))
        return 1;
    std::printf("1 s clip:\n");
    if (!measure(dir.path(), plain(shortClip), rounds * 2, &shortRun))
        return 1;
    std::printf("20 s clip with a watermark and a crop:\n");
    if (!measure(dir.path(), marked, rounds, &markedRun))
        return 1;
    // Where the fixed cost goes: starting the program (it stops at once without an argument
    // file) beside starting an empty process, and its probe of the short clip.
    double programStart = -1, bareStart = -1;
    for (int round = 0; round < rounds * 2; ++round) {
        double a = 0, b = 0;
        run(QStringLiteral("true"), {}, nullptr, &a);
        run(QStringLiteral(KX_APP_DIR "/KelvaneConvertor"), {}, nullptr, &b);
        bareStart = bareStart < 0 ? a : std::min(bareStart, a);
        programStart = programStart < 0 ? b : std::min(programStart, b);
    }
    // The fixed cost alone, without the noise of a real encode: the converter on the 1 s clip's
    // argument file with an "ffmpeg" that does nothing (the program true) beside that program
    // started directly; the median of many rounds, as the application runs it (with the probe
    // facts) and without them.
    const QString standIns = dir.path() + QStringLiteral("/standin");
    QDir().mkpath(standIns);
    QFile::link(QStandardPaths::findExecutable(QStringLiteral("true")),
                standIns + QStringLiteral("/ffmpeg"));
    QProcessEnvironment standInEnvironment = QProcessEnvironment::systemEnvironment();
    standInEnvironment.insert(QStringLiteral("PATH"),
                              standIns + QLatin1Char(':') +
                                  standInEnvironment.value(QStringLiteral("PATH")));
    auto median = [](QList<qint64> values) {
        std::sort(values.begin(), values.end());
        return values.at(values.size() / 2);
    };
    auto medianCpu = [](QList<double> values) {
        std::sort(values.begin(), values.end());
        return values.at(values.size() / 2);
    };
    struct Fixed
    {
        qint64 aided = -1, unaided = -1, standIn = -1;
        double aidedCpu = -1, unaidedCpu = -1, standInCpu = -1;
    };
    // The converter on an input specification with the stand-in, with the facts and without.
    auto fixedCost = [&](const QString& inputSpec, Fixed& fixed) {
        const QString fixedArguments = dir.path() + QStringLiteral("/fixed.txt");
        const QString unaidedArguments = dir.path() + QStringLiteral("/fixed-unaided.txt");
        const QStringList fixedLines =
            argumentLines(dir.path(), inputSpec, dir.path() + QStringLiteral("/fixed.mp4"));
        for (const QString& path : {fixedArguments, unaidedArguments}) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
            file.write(fixedLines.join(QLatin1Char('\n')).toUtf8());
        }
        if (!TcProbeFactsWriter::write(fixedArguments, fixedLines, QStringLiteral(KX_APP_DIR)))
            return false;
        QList<qint64> standInMs, aidedMs, unaidedMs;
        QList<double> standInCpu, aidedCpu, unaidedCpu;
        for (int round = 0; round < 21; ++round) {
            qint64 a = 0, b = 0, c = 0;
            double cpuA = 0, cpuB = 0, cpuC = 0;
            run(standIns + QStringLiteral("/ffmpeg"), {}, &a, &cpuA);
            run(QStringLiteral(KX_APP_DIR "/KelvaneConvertor"), {fixedArguments}, &b, &cpuB,
                &standInEnvironment);
            run(QStringLiteral(KX_APP_DIR "/KelvaneConvertor"), {unaidedArguments}, &c, &cpuC,
                &standInEnvironment);
            standInMs << a;
            aidedMs << b;
            unaidedMs << c;
            standInCpu << cpuA;
            aidedCpu << cpuB;
            unaidedCpu << cpuC;
        }
        fixed.aided = median(aidedMs);
        fixed.unaided = median(unaidedMs);
        fixed.standIn = median(standInMs);
        fixed.aidedCpu = medianCpu(aidedCpu);
        fixed.unaidedCpu = medianCpu(unaidedCpu);
        fixed.standInCpu = medianCpu(standInCpu);
        return true;
    };
    Fixed plainFixed, markedFixed;
    if (!fixedCost(plain(shortClip), plainFixed) || !fixedCost(marked, markedFixed))
        return 1;
    std::printf("fixed cost per task with an ffmpeg that does nothing, median of 21: converter "
                "%lld ms, that program started directly %lld ms: %lld ms (goal < 60 ms); without "
                "the probe facts %lld ms\n",
                (long long)plainFixed.aided, (long long)plainFixed.standIn,
                (long long)(plainFixed.aided - plainFixed.standIn),
                (long long)(plainFixed.unaided - plainFixed.standIn));
    std::printf("the same for the 20 s clip with a watermark and a crop: %lld ms (processor "
                "%.1f ms); without the probe facts %lld ms (processor %.1f ms)\n",
                (long long)(markedFixed.aided - markedFixed.standIn),
                markedFixed.aidedCpu - markedFixed.standInCpu,
                (long long)(markedFixed.unaided - markedFixed.standIn),
                markedFixed.unaidedCpu - markedFixed.standInCpu);
    double probeStreams = -1, probePictures = -1;
    for (int round = 0; round < rounds * 2; ++round) {
        ConvAvProbe probe;
        ConvMediaProbe::File file;
        QElapsedTimer clock;
        clock.start();
        probe.probe(shortClip.toStdString(), 0, 0, ConvMediaProbe::Streams, file, nullptr);
        const double a = clock.nsecsElapsed() / 1e6;
        clock.restart();
        probe.probe(shortClip.toStdString(), 0, 0, ConvMediaProbe::Pictures, file, nullptr);
        const double b = clock.nsecsElapsed() / 1e6;
        probeStreams = probeStreams < 0 ? a : std::min(probeStreams, a);
        probePictures = probePictures < 0 ? b : std::min(probePictures, b);
    }
    std::printf("fixed cost parts: starting the program, processor time %.0f ms (the program "
                "true: %.0f ms); probing the 1 s clip in the application: its streams %.1f ms "
                "(what a plain part asks), in full %.1f ms; writing the probe facts in the "
                "application: 1 s clip %.1f ms, 20 s clip with a watermark and a crop %.1f ms\n",
                programStart, bareStart, probeStreams, probePictures, shortRun.factsMs,
                markedRun.factsMs);
    auto ratioLine = [](const char* what, const Timing& t, const char* goal) {
        std::printf("%s: converter %lld ms, anchor ffmpeg run directly %lld ms, ratio %.3f (goal "
                    "%s); without the probe facts %lld ms, ratio %.3f\n",
                    what, (long long)t.convertor, (long long)t.direct,
                    double(t.convertor) / double(t.direct), goal, (long long)t.unaided,
                    double(t.unaided) / double(t.direct));
    };
    ratioLine(qPrintable(QStringLiteral("20 s clip, best of %1").arg(rounds)), longRun, "<= 1.02");
    ratioLine(qPrintable(QStringLiteral("1 s clip, best of %1").arg(rounds * 2)), shortRun, "-");
    std::printf("fixed cost per task: %lld ms (goal < 60 ms); without the probe facts %lld ms\n",
                (long long)(shortRun.convertor - shortRun.direct),
                (long long)(shortRun.unaided - shortRun.direct));
    std::printf("1 s clip, processor time, best of %d: converter with its ffmpeg %.0f ms, ffmpeg "
                "alone %.0f ms; the converter's own %.0f ms (without the probe facts %.0f ms)\n",
                rounds * 2, shortRun.convertorCpu, shortRun.directCpu,
                shortRun.convertorCpu - shortRun.directCpu,
                shortRun.unaidedCpu - shortRun.directCpu);
    ratioLine(qPrintable(QStringLiteral("20 s clip with a watermark and a crop, best of %1; anchor "
                                        "the same filter graph given to ffmpeg directly")
                             .arg(rounds)),
              markedRun, "<= 1.03");
    return 0;
}
