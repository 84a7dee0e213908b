// Converts eight generated clips of a few seconds in one run through the scheduler and the
// converter program, once with one conversion at a time and once with four. The anchor is the
// very same eight ffmpeg commands (read back from the converter's logs) run four at a time by a
// plain process pool, xargs -P4. Goal: the scheduler's four-at-a-time run within 1.05x of the
// pool. For each run it also prints a row's time from start to end and how long a slot freed by
// a row stood empty, and, to tell the scheduler's share from the converter program's, the time
// of the same pool running the converter program with the run's argument files, with the probe
// facts the application writes beside them and without (as the convert-info batch scripts run
// it). Run it from the build tree: bench_conversionrun [seconds per clip].
//
// With --many it converts 600 short clips (1 to 2 s, of several containers and codecs) in one
// run at the default number of processes beside the same ffmpeg commands run by a plain pool of
// as many processes (xargs -P). Goals: files per second at least 0.98 of the pool's; the
// resident memory of this process (the application's side of the run) flat and under 250 MB;
// nothing left in the output folder but the outputs. Options: --clips N, -P N (processes),
// --rounds N (run and pool alternately, best of each), --no-pool (the run alone, for quick
// looks at memory).
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "bench/benchprocess.h"
#include "conversion/qtcconverterwrapper.h"
#include "conversion/tcclipwright.h"
#include "conversion/tcclipwrightmanger.h"
#include "conversion/tcconverter.h"
#include "conversion/tcprobefactswriter.h"
#include "model/tccolumnkey.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "model/tcvideomodelitemcontainer.h"
#include "platform/convertor/convarguments.h"
#include "platform/convertor/convavprobe.h"
#include "platform/convertor/convcommand.h"
#include "platform/inputspec/kxinputspec.h"
#include "records/tceditsettings.h"
#include "tests/conversion/convfixtures.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {
constexpr int kClips = 8;

// A list row reduced to what a run reads of it: one edit record and one output.
class BenchRow : public TcVideoModelItem
{
public:
    BenchRow(TcVideoModel* model, TcEditSettings&& record, const TcOutputSettings& output)
        : TcVideoModelItem(model), m_record(std::move(record)), m_output(output)
    {
    }
    int editSettingsList(TcEditSettings** out, int max) override
    {
        if (out && max > 0)
            out[0] = &m_record;
        return 1;
    }
    int outputCount(bool) const override { return 1; }
    TcOutputSettings* outputSettings(int n, bool) override { return n == 0 ? &m_output : nullptr; }
    QVariant data(const QString&, int) const override { return QVariant(); }
    bool setData(const QString&, const QVariant&, int) override { return false; }
    Qt::ItemFlags flags(const QString&) const override { return Qt::ItemIsEnabled; }

private:
    TcEditSettings m_record;
    TcOutputSettings m_output;
};

// What a caller watches of a run: called once the scheduler holds its rows, just before it
// starts, and after each row ended with the number ended so far.
struct RunWatch
{
    std::function<void()> starting;
    std::function<void(int)> rowEnded;
};

// Seconds the run of every row of the model took with the given limit; -1 when a row failed.
// Also prints where the time went: the rows' own time from start to end, and how long a freed
// slot stood empty before the next row started.
double runAll(TcVideoModel& model, int limit, const RunWatch& watch = {})
{
    QList<QModelIndex> rows;
    for (int i = 0; i < model.rowCount(); ++i)
        rows << model.index(i, 0);
    TcClipwrightManger scheduler;
    scheduler.setVideoModel(&model);
    scheduler.setMaxParallel(limit);
    scheduler.setItems(rows);
    QElapsedTimer clock;
    QList<qint64> starts, ends;
    qint64 rowTime = 0;
    for (int i = 0; i < scheduler.entryCount(); ++i) {
        TcClipwright* page = scheduler.entryAt(i)->page;
        auto started = std::make_shared<qint64>(-1);
        QObject::connect(page, &TcClipwright::convertStarted, page, [&, started] {
            if (*started < 0) {
                *started = clock.elapsed();
                starts << *started;
            }
        });
        QObject::connect(page, &TcClipwright::convertStopped, page, [&, started] {
            ends << clock.elapsed();
            rowTime += ends.last() - *started;
            if (watch.rowEnded)
                watch.rowEnded(int(ends.size()));
        });
    }
    // The run is awaited in an event loop that sleeps until something happens, as the
    // application's does; a loop of processEvents calls would keep a processor busy and take it
    // from the conversions (processEvents with a time limit never waits for events).
    QEventLoop waiting;
    for (int i = 0; i < scheduler.entryCount(); ++i) {
        QObject::connect(
            scheduler.entryAt(i)->page, &TcClipwright::convertStopped, &waiting,
            [&] {
                if (scheduler.allFinished())
                    waiting.quit();
            },
            Qt::QueuedConnection);
    }
    if (watch.starting)
        watch.starting();
    clock.start();
    scheduler.start();
    if (!scheduler.allFinished())
        waiting.exec();
    const double seconds = clock.elapsed() / 1000.0;
    // The i-th start after the first `limit` fills the slot the i-th end freed.
    std::sort(starts.begin(), starts.end());
    std::sort(ends.begin(), ends.end());
    qint64 refill = 0;
    int refills = 0;
    for (int i = limit; i < starts.size() && i - limit < ends.size(); ++i, ++refills)
        refill += starts[i] - ends[i - limit];
    std::printf("  %d at a time: %.2f s; a row takes %.0f ms from start to end; a freed slot "
                "stands empty %.1f ms\n",
                limit, seconds, ends.isEmpty() ? 0.0 : double(rowTime) / ends.size(),
                refills ? double(refill) / refills : 0.0);
    for (const QModelIndex& index : rows) {
        if (scheduler.stateOf(index) != TcClipwrightEntry::Completed)
            return -1;
    }
    return seconds;
}

// The ffmpeg commands of the last run, one per output, each writing to a file of the anchor.
QList<QStringList> loggedCommands(const QString& folder, const QString& anchorFolder)
{
    QMap<QString, QStringList> byOutput;
    for (QStringList words : kxBenchLoggedCommands(folder)) {
        const QString output = words.takeLast();
        byOutput[QFileInfo(output).fileName().section(QLatin1String(".part-"), 0, 0)] = words;
    }
    QList<QStringList> commands;
    int n = 0;
    for (QStringList words : byOutput) {
        words << anchorFolder + QStringLiteral("/anchor%1.mp4").arg(n++);
        commands << words;
    }
    return commands;
}

// The argument files of the last run as the converter logged them, written anew into the pool's
// folder, each writing its log and its output there; their paths.
QList<QStringList> loggedArgumentFiles(const QString& folder, const QString& poolFolder)
{
    QMap<QString, QStringList> byOutput;
    for (const QStringList& log : kxBenchConverterLogs(folder)) {
        QStringList lines;
        bool inFile = false;
        for (const QString& line : log) {
            if (line.startsWith(QLatin1String("argument file: "))) {
                inFile = true;
            } else if (inFile && line.startsWith(QLatin1String("  "))) {
                lines << line.mid(2);
            } else {
                inFile = false;
            }
        }
        if (lines.size() > 2 && lines.last().startsWith(QLatin1String("-y ")))
            byOutput[lines.last()] = lines;
    }
    QList<QStringList> files;
    int n = 0;
    for (QStringList lines : byOutput) {
        lines.first() = QStringLiteral("-logdir ") + poolFolder + QStringLiteral("/logs");
        lines.last() =
            QStringLiteral("-y ") + poolFolder + QStringLiteral("/converted%1.mp4").arg(n);
        QFile file(poolFolder + QStringLiteral("/args%1.txt").arg(n++));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {};
        file.write(lines.join(QLatin1Char('\n')).toUtf8());
        files << QStringList{file.fileName()};
    }
    return files;
}

// Seconds xargs -P took to run the program with each of the argument lists, the given number
// at a time; -1 when one failed.
double runPool(const QList<QStringList>& commands, const QString& folder, const QString& program,
               int processes = 4)
{
    QFile list(folder + QStringLiteral("/commands.txt"));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    for (const QStringList& words : commands) {
        QStringList quoted;
        for (const QString& word : words) {
            if (word.contains(QLatin1Char('\'')) || word.contains(QLatin1Char('\n')))
                return -1;
            quoted << QLatin1Char('\'') + word + QLatin1Char('\'');
        }
        list.write(quoted.join(QLatin1Char(' ')).toUtf8() + '\n');
    }
    list.close();
    QProcess pool;
    pool.setStandardInputFile(list.fileName());
    pool.setStandardOutputFile(QProcess::nullDevice());
    pool.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    pool.start(QStringLiteral("xargs"), {"-P", QString::number(processes), "-L", "1", program});
    if (!pool.waitForFinished(-1) || pool.exitStatus() != QProcess::NormalExit ||
        pool.exitCode() != 0)
        return -1;
    return clock.elapsed() / 1000.0;
}

// --- the run of many short clips ---

// Resident memory of this process in MB.
double residentMb()
{
    return double(kxBenchResidentBytes()) / 1048576.0;
}

// Samples the resident memory every 20 ms on a thread of its own (so the run's event loop is
// not woken for it) and keeps the highest.
class ResidentPeak
{
public:
    ResidentPeak()
        : m_thread([this] {
              while (!m_stop.load()) {
                  const double mb = residentMb();
                  double peak = m_peak.load();
                  while (mb > peak && !m_peak.compare_exchange_weak(peak, mb)) {
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
              }
          })
    {
    }
    ~ResidentPeak()
    {
        m_stop = true;
        m_thread.join();
    }
    double peak() const { return m_peak.load(); }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<double> m_peak{0};
    std::thread m_thread;
};

// A kind of source: container, codecs and picture size, as users bring them.
struct SourceKind
{
    const char* extension;
    QStringList codecs;
    int width, height, sampleRate;
};

const SourceKind kSourceKinds[] = {
    {"mp4",
     {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac"},
     640,
     360,
     44100},
    {"mkv",
     {"-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "libvorbis"},
     320,
     240,
     44100},
    {"avi", {"-c:v", "mpeg4", "-q:v", "5", "-c:a", "libmp3lame"}, 320, 240, 44100},
    {"mov",
     {"-c:v", "mjpeg", "-q:v", "5", "-pix_fmt", "yuvj420p", "-c:a", "pcm_s16le"},
     320,
     240,
     44100},
    {"ts", {"-c:v", "mpeg2video", "-q:v", "5", "-c:a", "mp2"}, 640, 360, 44100},
    {"webm",
     {"-c:v", "libvpx", "-deadline", "realtime", "-b:v", "400k", "-c:a", "libopus"},
     426,
     240,
     48000},
    {"flv", {"-c:v", "flv", "-q:v", "5", "-c:a", "aac"}, 320, 240, 44100},
};
const char* const kClipSeconds[] = {"1", "1.5", "2"};

struct BaseClip
{
    QString path;
    const SourceKind* kind;
    double seconds;
};

// One clip of every kind and length, made by ffmpeg processes running side by side; the many
// clips of the run are copies of these.
QList<BaseClip> makeBaseClips(const QString& folder)
{
    QList<BaseClip> clips;
    std::vector<std::unique_ptr<QProcess>> makers;
    for (const SourceKind& kind : kSourceKinds) {
        for (const char* seconds : kClipSeconds) {
            BaseClip clip;
            clip.kind = &kind;
            clip.seconds = QString::fromLatin1(seconds).toDouble();
            clip.path = folder + QStringLiteral("/base%1.%2").arg(clips.size()).arg(kind.extension);
            QStringList arguments = {
                "-v",
                "error",
                "-y",
                "-f",
                "lavfi",
                "-i",
                QStringLiteral("testsrc2=s=%1x%2:r=25:d=%3")
                    .arg(kind.width)
                    .arg(kind.height)
                    .arg(seconds),
                "-f",
                "lavfi",
                "-i",
                QStringLiteral("sine=r=%1:d=%2").arg(kind.sampleRate).arg(seconds)};
            arguments << kind.codecs << clip.path;
            auto maker = std::make_unique<QProcess>();
            maker->setStandardOutputFile(QProcess::nullDevice());
            maker->start(QStringLiteral("ffmpeg"), arguments);
            makers.push_back(std::move(maker));
            clips << clip;
        }
    }
    for (auto& maker : makers) {
        if (!maker->waitForFinished(-1) || maker->exitStatus() != QProcess::NormalExit ||
            maker->exitCode() != 0) {
            std::fprintf(stderr, "ffmpeg could not generate a clip: %s\n",
                         maker->readAllStandardError().constData());
            return {};
        }
    }
    return clips;
}

// Every file under the folder (hidden ones too, in any subfolder but the one left out), by its
// path under the folder.
QStringList filesUnder(const QString& folder, const QString& leftOut)
{
    QStringList files;
    QDirIterator walk(folder, QDir::Files | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        if (leftOut.isEmpty() || !path.startsWith(leftOut + QLatin1Char('/')))
            files << QDir(folder).relativeFilePath(path);
    }
    return files;
}

// Every entry of the folder (hidden ones too) that is not one of the expected names.
QStringList strayEntries(const QString& folder, const QSet<QString>& expected)
{
    QStringList stray;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (!expected.contains(entry))
            stray << entry;
    }
    return stray;
}

// The ffmpeg command the converter builds for a row (composed and built by the driver's and
// the converter's own code), writing to `output`; empty when it cannot be built.
QStringList composedCommand(BenchRow* row, const QString& output)
{
    TcEditSettings* record = nullptr;
    row->editSettingsList(&record, 1);
    TcConvertTask task;
    task.output = *row->outputSettings(0, true);
    task.inputs.append(record);
    TcConverter driver;
    QString inputSpec;
    int streams = 0;
    driver.composeInputSpec(inputSpec, task, streams);
    QStringList lines = driver.composeArguments(task, kxSrcMgr::dataDir(), inputSpec, streams);
    lines << QStringLiteral("-y ") + task.output.outputPathText();
    std::vector<std::string> text;
    for (const QString& line : lines)
        text.push_back(line.toStdString());
    ConvArguments args;
    kxInputSpec spec;
    std::string error;
    ConvAvProbe probe;
    ConvCommand command(probe, KX_APP_DIR);
    std::vector<std::string> argv;
    if (!args.parseLines(text, &error) || !kxInputSpec::parse(args.inputSpec, spec, &error) ||
        !command.build(args, spec, output.toStdString(), argv))
        return {};
    QStringList words;
    for (size_t i = 1; i < argv.size(); ++i)
        words << QString::fromStdString(argv[i]);
    return words;
}

// How many of the commands the converter logged (its newest logs are kept) are the composed
// ones but for their output; -1 when one differs.
int checkLoggedCommands(const QString& folder, const QMap<QString, QStringList>& composedByName)
{
    int same = 0;
    for (QStringList words : kxBenchLoggedCommands(folder)) {
        // ".<name>.part-XXXXXX.mp4": the hidden sibling of "<name>.mp4".
        const QString partial = QFileInfo(words.takeLast()).fileName();
        const QString name =
            partial.mid(1).section(QLatin1String(".part-"), 0, 0) + QStringLiteral(".mp4");
        QStringList composed = composedByName.value(name);
        if (composed.isEmpty())
            return -1;
        composed.removeLast();
        if (composed != words) {
            std::fprintf(stderr, "the converter ran for %s:\n  %s\nthe pool runs:\n  %s\n",
                         qPrintable(name), qPrintable(words.join(QLatin1Char(' '))),
                         qPrintable(composed.join(QLatin1Char(' '))));
            return -1;
        }
        ++same;
    }
    return same;
}

int runMany(const QString& home, int clipCount, int processes, int rounds, bool withPool)
{
    const QString sources = home + QStringLiteral("/sources");
    const QString outputs = home + QStringLiteral("/outputs");
    const QString anchors = home + QStringLiteral("/anchor");
    for (const QString& folder : {sources, outputs, anchors})
        QDir().mkpath(folder);
    std::printf("generating %d clips of 1 to 2 s (%d containers and codecs)...\n", clipCount,
                int(std::size(kSourceKinds)));
    const QList<BaseClip> bases = makeBaseClips(sources);
    if (bases.isEmpty())
        return 1;

    TcVideoModel model;
    static const char* const keys[] = {TcColumnKey::FileName, nullptr};
    model.setColumnKeys(keys);
    const double beforeRows = residentMb();
    QList<BenchRow*> rows;
    QSet<QString> outputNames;
    for (int i = 0; i < clipCount; ++i) {
        const BaseClip& base = bases.at(i % bases.size());
        const QString source =
            sources +
            QStringLiteral("/clip%1.%2").arg(i, 3, 10, QLatin1Char('0')).arg(base.kind->extension);
        if (!QFile::copy(base.path, source)) {
            std::fprintf(stderr, "cannot copy a clip\n");
            return 1;
        }
        TcEditSettings record;
        kxcAddInput(record,
                    kxcMedia({kxcVideo(0, base.kind->width, base.kind->height)},
                             {kxcAudio(1, base.kind->sampleRate)}, {}, base.seconds),
                    QStringLiteral("ufile:") + source);
        KxcOutput output;
        output.width = 320;
        output.height = 180;
        output.ratioW = 16;
        output.ratioH = 9;
        const QString name = QStringLiteral("clip%1.mp4").arg(i, 3, 10, QLatin1Char('0'));
        outputNames.insert(name);
        output.path = QStringLiteral("ufile:") + outputs + QLatin1Char('/') + name;
        auto* row = new BenchRow(&model, std::move(record), output.block());
        model.rootItem()->insertChildAt(row, -1);
        rows << row;
    }

    // The pool's commands: what the converter builds for each row, writing into the anchor's
    // folder.
    QList<QStringList> commands;
    QMap<QString, QStringList> composedByName;
    for (int i = 0; i < rows.size(); ++i) {
        const QString name = QStringLiteral("clip%1.mp4").arg(i, 3, 10, QLatin1Char('0'));
        const QStringList words = composedCommand(rows.at(i), anchors + QLatin1Char('/') + name);
        if (words.isEmpty()) {
            std::fprintf(stderr, "cannot build the ffmpeg command of %s\n", qPrintable(name));
            return 1;
        }
        commands << words;
        composedByName.insert(name, words);
    }

    const QString tempFolder = home + QStringLiteral("/tmp");
    double bestRun = -1, bestPool = -1;
    double runSelfMs = 0, runChildrenMs = 0, poolChildrenMs = 0;
    double startMb = 0, peakMb = 0, endMb = 0, afterMb = 0;
    QList<double> milestones;
    QStringList strayOutputs, strayTemp;
    int loggedSame = 0;
    for (int round = 0; round < rounds; ++round) {
        auto runOnce = [&]() -> bool {
            for (const QString& name : outputNames)
                QFile::remove(outputs + QLatin1Char('/') + name);
            std::unique_ptr<ResidentPeak> sampler;
            RunWatch watch;
            QList<double> marks;
            watch.starting = [&] {
                startMb = residentMb();
                sampler = std::make_unique<ResidentPeak>();
            };
            watch.rowEnded = [&](int ended) {
                // At each quarter of the rows ended.
                while (marks.size() < ended * 4 / clipCount)
                    marks << residentMb();
            };
            const double selfBefore = kxBenchProcessorMs(RUSAGE_SELF);
            const double childrenBefore = kxBenchProcessorMs(RUSAGE_CHILDREN);
            const double seconds = runAll(model, processes, watch);
            runSelfMs = kxBenchProcessorMs(RUSAGE_SELF) - selfBefore;
            runChildrenMs = kxBenchProcessorMs(RUSAGE_CHILDREN) - childrenBefore;
            endMb = marks.isEmpty() ? residentMb() : marks.last();
            peakMb = sampler ? std::max(sampler->peak(), endMb) : endMb;
            sampler.reset();
            // What the drivers leave to the event loop and the writing threads once they are
            // gone.
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            afterMb = residentMb();
            milestones = marks;
            if (seconds < 0) {
                std::fprintf(stderr, "a conversion failed\n");
                return false;
            }
            if (round == 0) {
                strayOutputs = strayEntries(outputs, outputNames);
                // (Qt's runtime folder, for want of XDG_RUNTIME_DIR, is no file of the run.)
                strayTemp = filesUnder(tempFolder, tempFolder + QStringLiteral("/runtime-root"));
                loggedSame = checkLoggedCommands(home, composedByName);
            }
            bestRun = bestRun < 0 ? seconds : std::min(bestRun, seconds);
            std::printf("  round %d: the run %.2f s, %.2f files/s\n", round + 1, seconds,
                        clipCount / seconds);
            return true;
        };
        auto poolOnce = [&]() -> bool {
            QDir(anchors).removeRecursively();
            QDir().mkpath(anchors);
            const double childrenBefore = kxBenchProcessorMs(RUSAGE_CHILDREN);
            const double seconds = runPool(commands, home, QStringLiteral("ffmpeg"), processes);
            poolChildrenMs = kxBenchProcessorMs(RUSAGE_CHILDREN) - childrenBefore;
            if (seconds < 0) {
                std::fprintf(stderr, "the process pool failed\n");
                // Which command, and what ffmpeg said.
                for (const QStringList& words : commands) {
                    QProcess one;
                    one.start(QStringLiteral("ffmpeg"), words);
                    if (one.waitForFinished(-1) && one.exitStatus() == QProcess::NormalExit &&
                        one.exitCode() == 0)
                        continue;
                    std::fprintf(stderr, "ffmpeg %s\n%s\n", qPrintable(words.join(' ')),
                                 one.readAllStandardError().right(2000).constData());
                    break;
                }
                return false;
            }
            bestPool = bestPool < 0 ? seconds : std::min(bestPool, seconds);
            std::printf("  round %d: the pool %.2f s, %.2f files/s\n", round + 1, seconds,
                        clipCount / seconds);
            return true;
        };
        // Alternately first, so neither always meets the other's leftovers (a warm cache, a
        // busy disk).
        const bool ok = !withPool        ? runOnce()
                        : round % 2 == 0 ? runOnce() && poolOnce()
                                         : poolOnce() && runOnce();
        if (!ok)
            return 1;
    }
    if (loggedSame < 0)
        return 1;

    std::printf("clips: %d, processes at a time: %d (processors: %d)\n", clipCount, processes,
                QThread::idealThreadCount());
    std::printf("the converter's logged commands (the newest %d kept) are the pool's: %d\n",
                loggedSame, loggedSame);
    const double runRate = clipCount / bestRun,
                 poolRate = withPool ? clipCount / bestPool : std::nan("");
    std::printf("files per second, best of %d: the run %.2f (%.2f s), anchor xargs -P%d with the "
                "same ffmpeg commands %.2f (%.2f s), ratio %.3f (goal >= 0.98)\n",
                rounds, runRate, bestRun, processes, poolRate, bestPool, runRate / poolRate);
    // Processor time is what a loaded machine disturbs least: what the run costs beyond the
    // pool's ffmpeg processes, per file.
    std::printf("processor time per file (last round): the application %.1f ms, the converters "
                "with their ffmpeg %.1f ms, the pool's ffmpeg %.1f ms: the run costs %.1f ms "
                "(%.1f%%) more\n",
                runSelfMs / clipCount, runChildrenMs / clipCount, poolChildrenMs / clipCount,
                (runSelfMs + runChildrenMs - poolChildrenMs) / clipCount,
                withPool ? 100.0 * (runSelfMs + runChildrenMs - poolChildrenMs) / poolChildrenMs
                         : std::nan(""));
    QStringList marks;
    for (int i = 0; i < milestones.size(); ++i)
        marks << QStringLiteral("%1%: %2 MB").arg((i + 1) * 25).arg(milestones[i], 0, 'f', 1);
    std::printf("resident memory of this process: %.1f MB before the rows, at the start %.1f MB, "
                "peak %.1f MB, at the end %.1f MB, once the run is gone %.1f MB; rows ended %s "
                "(goal: flat, under 250 MB)\n",
                beforeRows, startMb, peakMb, endMb, afterMb, qPrintable(marks.join(", ")));
    std::printf("left in the output folder besides the %d outputs: %s (goal: nothing)\n", clipCount,
                strayOutputs.isEmpty() ? "nothing" : qPrintable(strayOutputs.join(", ")));
    std::printf("left in the temporary folder: %s\n",
                strayTemp.isEmpty()
                    ? "nothing"
                    : qPrintable(QStringLiteral("%1 entries: ").arg(strayTemp.size()) +
                                 strayTemp.mid(0, 10).join(", ")));
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // Logs and argument files of the run go to a private folder, never the user's.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit() + "/data");
    qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit() + "/config");
    qputenv("TMPDIR", home.path().toLocal8Bit() + "/tmp");
    QDir().mkpath(home.path() + QStringLiteral("/tmp"));
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    const QStringList options = QCoreApplication::arguments().mid(1);
    if (options.contains(QLatin1String("--many"))) {
        auto option = [&options](const char* name, int fallback) {
            const int at = int(options.indexOf(QLatin1String(name)));
            return at >= 0 && at + 1 < options.size() ? options.at(at + 1).toInt() : fallback;
        };
        // The number of processes the progress dialog gives a run of files (the settings'
        // default: one per processor, at most eight).
        const int processes = std::max(1, option("-P", kxSettings::instance()->processesCount()));
        return runMany(home.path(), std::max(1, option("--clips", 600)), processes,
                       std::max(1, option("--rounds", 1)),
                       !options.contains(QLatin1String("--no-pool")));
    }
    const QString seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("4");

    std::printf("generating %d clips of %s s (640x360)...\n", kClips, qPrintable(seconds));
    TcVideoModel model;
    static const char* const keys[] = {TcColumnKey::FileName, nullptr};
    model.setColumnKeys(keys);
    for (int i = 0; i < kClips; ++i) {
        const QString source = home.path() + QStringLiteral("/src%1.mp4").arg(i);
        if (!kxcMakeClip(source, QStringLiteral("640x360"), seconds, QStringLiteral("testsrc2"))) {
            std::fprintf(stderr, "ffmpeg could not generate the clips\n");
            return 1;
        }
        TcEditSettings record;
        kxcAddInput(record,
                    kxcMedia({kxcVideo(0, 640, 360)}, {kxcAudio(1)}, {}, seconds.toDouble()),
                    QStringLiteral("ufile:") + source);
        KxcOutput output;
        output.width = 640;
        output.height = 360;
        output.ratioW = 16;
        output.ratioH = 9;
        output.path = QStringLiteral("ufile:") + home.path() + QStringLiteral("/out%1.mp4").arg(i);
        model.rootItem()->insertChildAt(new BenchRow(&model, std::move(record), output.block()),
                                        -1);
    }

    const double one = runAll(model, 1);
    const double four = runAll(model, 4);
    if (one < 0 || four < 0) {
        std::fprintf(stderr, "a conversion failed\n");
        return 1;
    }
    const QString anchorFolder = home.path() + QStringLiteral("/anchor");
    QDir().mkpath(anchorFolder);
    const QList<QStringList> commands = loggedCommands(home.path(), anchorFolder);
    if (commands.size() != kClips) {
        std::fprintf(stderr, "found %d of the %d ffmpeg commands in the converter's logs\n",
                     int(commands.size()), kClips);
        return 1;
    }
    const double pool = runPool(commands, home.path(), QStringLiteral("ffmpeg"));
    if (pool < 0) {
        std::fprintf(stderr, "the process pool failed\n");
        return 1;
    }
    // The same pool running the converter program with the run's argument files: what the
    // program costs beside ffmpeg, without the scheduler.
    const QString convertorFolder = home.path() + QStringLiteral("/convertorpool");
    QDir().mkpath(convertorFolder);
    const QList<QStringList> argumentFiles = loggedArgumentFiles(home.path(), convertorFolder);
    const QString program = QStringLiteral(KX_APP_DIR "/KelvaneConvertor");
    const double unaidedPool =
        argumentFiles.size() == kClips ? runPool(argumentFiles, convertorFolder, program) : -1;
    bool factsWritten = unaidedPool >= 0;
    for (const QStringList& files : argumentFiles) {
        QFile file(files.first());
        factsWritten =
            factsWritten && file.open(QIODevice::ReadOnly) &&
            TcProbeFactsWriter::write(file.fileName(),
                                      QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')),
                                      QStringLiteral(KX_APP_DIR));
    }
    const double convertorPool =
        factsWritten ? runPool(argumentFiles, convertorFolder, program) : -1;
    if (convertorPool < 0) {
        std::fprintf(stderr, "the process pool of the converter program failed\n");
        return 1;
    }
    std::printf("processors: %d\n", QThread::idealThreadCount());
    std::printf("one at a time:  %.2f s (speed-up of four at a time: %.2fx)\n", one, one / four);
    std::printf("four at a time: %.2f s, anchor xargs -P4 with the same ffmpeg commands %.2f s, "
                "ratio %.3f (goal <= 1.05)\n",
                four, pool, four / pool);
    std::printf("where the rest goes: xargs -P4 running the converter program with the run's "
                "argument files and their probe facts %.2f s (%.3f of the anchor; the scheduler's "
                "run is %.3f of this); without the probe facts %.2f s (%.3f of the anchor)\n",
                convertorPool, convertorPool / pool, four / convertorPool, unaidedPool,
                unaidedPool / pool);
    return 0;
}
