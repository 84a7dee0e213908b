// Converts eight generated clips of a few seconds in one run through the scheduler and the
// converter program, once with one conversion at a time and once with four. The anchor is the
// very same eight ffmpeg commands (read back from the converter's logs) run four at a time by a
// plain process pool, xargs -P4. Goal: the scheduler's four-at-a-time run within 1.05x of the
// pool. For each run it also prints a row's time from start to end and how long a slot freed by
// a row stood empty, and, to tell the scheduler's share from the converter program's, the time
// of the same pool running the converter program with the run's argument files, with the probe
// facts the application writes beside them and without (as the convert-info batch scripts run
// it). Run it from the build tree: bench_conversionrun [seconds per clip].
#include "app/kxsrcmgr.h"
#include "conversion/qtcconverterwrapper.h"
#include "conversion/tcclipwright.h"
#include "conversion/tcclipwrightmanger.h"
#include "conversion/tcprobefactswriter.h"
#include "model/tccolumnkey.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "model/tcvideomodelitemcontainer.h"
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
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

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

// Seconds the run of every row of the model took with the given limit; -1 when a row failed.
// Also prints where the time went: the rows' own time from start to end, and how long a freed
// slot stood empty before the next row started.
double runAll(TcVideoModel& model, int limit)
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

// The words of a command line the converter logged in shell quoting ('...' and '\\'').
QStringList shellWords(const QString& line)
{
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('\''))
                quoted = false;
            else
                word += c;
        } else if (c == QLatin1Char('\'')) {
            quoted = inWord = true;
        } else if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            word += line.at(++i);
            inWord = true;
        } else if (c == QLatin1Char(' ')) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

// The lines of every converter log under the folder, one list per log.
QList<QStringList> converterLogs(const QString& folder)
{
    QList<QStringList> all;
    QDirIterator logs(folder, {QStringLiteral("KelvaneConvertor-*.log")}, QDir::Files,
                      QDirIterator::Subdirectories);
    while (logs.hasNext()) {
        QFile log(logs.next());
        if (!log.open(QIODevice::ReadOnly))
            continue;
        QStringList lines;
        for (const QByteArray& raw : log.readAll().split('\n'))
            lines << QString::fromUtf8(raw);
        all << lines;
    }
    return all;
}

// The ffmpeg commands of the last run, one per output, each writing to a file of the anchor.
QList<QStringList> loggedCommands(const QString& folder, const QString& anchorFolder)
{
    QMap<QString, QStringList> byOutput;
    for (const QStringList& log : converterLogs(folder)) {
        for (const QString& line : log) {
            if (!line.startsWith(QLatin1String("command: ")))
                continue;
            QStringList words = shellWords(line.mid(9));
            if (words.size() < 2)
                continue;
            words.removeFirst(); // the program
            const QString output = words.takeLast();
            byOutput[QFileInfo(output).fileName().section(QLatin1String(".part-"), 0, 0)] = words;
        }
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
    for (const QStringList& log : converterLogs(folder)) {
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

// Seconds xargs -P4 took to run the program with each of the argument lists; -1 when one
// failed.
double runPool(const QList<QStringList>& commands, const QString& folder, const QString& program)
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
    pool.start(QStringLiteral("xargs"), {"-P", "4", "-L", "1", program});
    if (!pool.waitForFinished(-1) || pool.exitStatus() != QProcess::NormalExit ||
        pool.exitCode() != 0)
        return -1;
    return clock.elapsed() / 1000.0;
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
    const QString seconds = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("4");
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));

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
