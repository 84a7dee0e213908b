// The ways a conversion can fail: whatever goes wrong, the output that was there before stays
// as it was and no partial file is left beside it.

#include "tests/conversion/convfixtures.h"
#include "tests/support/kxbdfixtures.h"
#include "tests/support/kxdvdfixture.h"
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "conversion/qconvertprocess.h"
#include "conversion/tcconverter.h"
#include "platform/convertor/convrunner.h"
#include "platform/inputspec/kxinputspec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <memory>

namespace {
const QByteArray kOld("the output of an earlier run");

// The files of a folder, hidden ones included.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// One process as the kernel lists it: its name, state letter, parent and start time.
struct KxProcess
{
    qint64 pid = 0;
    QByteArray name;
    char state = 0;
    qint64 parent = 0;
    QByteArray started; // clock ticks after boot: tells a reused process id apart
};

bool readProcess(qint64 pid, KxProcess* process)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // "pid (name) state ppid ...": the name may hold blanks and brackets, so it ends at the
    // last ")".
    const int open = line.indexOf('(');
    const int close = line.lastIndexOf(')');
    if (open < 0 || close < open)
        return false;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 20)
        return false;
    process->pid = pid;
    process->name = line.mid(open + 1, close - open - 1);
    process->state = fields[0].isEmpty() ? 0 : fields[0][0];
    process->parent = fields[1].toLongLong();
    process->started = fields[19];
    return true;
}

// The ffmpeg processes whose parent is the given process.
QList<KxProcess> ffmpegChildrenOf(qint64 parent)
{
    QList<KxProcess> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        KxProcess process;
        if (number && readProcess(pid, &process) && process.parent == parent &&
            process.name == "ffmpeg" && process.state != 'Z')
            children.append(process);
    }
    return children;
}

// Whether that very process still runs: gone, a zombie or another process under its id does not.
bool stillRuns(const KxProcess& process)
{
    KxProcess now;
    return readProcess(process.pid, &now) && now.started == process.started && now.state != 'Z' &&
           now.state != 'X';
}
} // namespace

class TestConvFailures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void program_data();
    void program();
    void ffmpegTextOnStandardErrorOnlyWhenItFails_data();
    void ffmpegTextOnStandardErrorOnlyWhenItFails();
    void stopWhilePaused();
    void driverKillLeavesNoPartialFile();
    void quittingMidRunLeavesNoPartialFile_data();
    void quittingMidRunLeavesNoPartialFile();
    void noFfmpegOutlivesTheConversion_data();
    void noFfmpegOutlivesTheConversion();
#ifdef KX_SANITIZED_BUILD
    // Only a sanitizer build turns a memory fault into a report and its own exit code.
    void childSanitizerReportIsNoFailureExit();
#endif

private:
    // An environment whose "ffmpeg" is the scripted child in the given mode (empty: no ffmpeg
    // at all on the path).
    QProcessEnvironment standIn(const QString& mode) const;
    // The argument file of a run of the input (empty: the clip) into the output.
    QString writeArguments(const QString& name, const QString& output,
                           const QString& input = QString()) const;
    // The input of a case whose source is not the clip, by the case's name (empty: the clip).
    // Its discs are generated when first asked for; null when they could not be made.
    QString discInput(const QString& name);
    // A real conversion of the long clip into the output, slow enough to be ended while ffmpeg
    // works: a larger picture at the encoder's slowest. The driver keeps pointers to both. With
    // the lengthy clip (ten times as long) ffmpeg's job lasts far longer than any test waits.
    void slowRun(const QString& output, TcEditSettings& record, TcOutputSettings& block,
                 bool lengthy = false) const;

    QTemporaryDir m_dir;
    QString m_clip, m_long, m_lengthy, m_standIns, m_empty, m_dvd, m_bd;
};

void TestConvFailures::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_clip = m_dir.filePath(QStringLiteral("clip.mp4"));
    QVERIFY(kxcMakeClip(m_clip, QStringLiteral("160x120"), QStringLiteral("2")));
    m_long = m_dir.filePath(QStringLiteral("long.mp4"));
    QVERIFY(kxcMakeClip(m_long, QStringLiteral("320x240"), QStringLiteral("12")));
    m_standIns = m_dir.filePath(QStringLiteral("standin"));
    m_empty = m_dir.filePath(QStringLiteral("empty"));
    QVERIFY(QDir().mkpath(m_standIns) && QDir().mkpath(m_empty));
    QVERIFY(QFile::link(QStringLiteral(KX_FAKE_CHILD), m_standIns + QStringLiteral("/ffmpeg")));
}

QProcessEnvironment TestConvFailures::standIn(const QString& mode) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), mode.isEmpty() ? m_empty : m_standIns);
    environment.insert(QStringLiteral("KX_FAKE_MODE"), mode);
    return environment;
}

QString TestConvFailures::discInput(const QString& name)
{
    if (name != QStringLiteral("DVD title joined with a Blu-ray playlist"))
        return QStringLiteral("");
    if (m_dvd.isEmpty())
        m_dvd = KxDvdFixture::make(m_dir.filePath(QStringLiteral("dvd")));
    if (m_bd.isEmpty()) {
        const QString root = m_dir.filePath(QStringLiteral("bd"));
        if (KxBdFixtures::writeFolder(root, {{1, 12, false}}, {{800, {1}, 0}}).isEmpty())
            m_bd = root;
    }
    if (m_dvd.isEmpty() || m_bd.isEmpty())
        return QString();
    const auto nested = [](const QString& spec) {
        return QStringLiteral("fn:") +
               QString::fromStdString(kxInputSpec::escapeCommas(spec.toStdString()));
    };
    // Both would be fed through pipes numbered alike.
    return QStringLiteral("merge=") +
           nested(QStringLiteral("normal=raw:ffmpeg,sts:0:1,fn:udvd:") + m_dvd + QLatin1Char('1')) +
           QLatin1Char(',') +
           nested(QStringLiteral("normal=raw:ffmpeg,sts:0:1,fn:ubd:%1/800").arg(m_bd));
}

QString TestConvFailures::writeArguments(const QString& name, const QString& output,
                                         const QString& input) const
{
    const QString path = m_dir.filePath(name + QStringLiteral(".args"));
    const QString source =
        input.isEmpty() ? QStringLiteral("normal=raw:ffmpeg,sts:0:1,fn:ufile:") + m_clip : input;
    const QStringList lines{QStringLiteral("-logdir ") + m_dir.filePath(QStringLiteral("logs")),
                            QStringLiteral("-i ") + source,
                            QStringLiteral("-map 0:0"),
                            QStringLiteral("-map 0:1"),
                            QStringLiteral("-codec:v libx264"),
                            QStringLiteral("-codec:a aac"),
                            QStringLiteral("-y ") + output};
    return kxTestWriteFile(path, lines.join(QLatin1Char('\n')).toUtf8()) ? path : QString();
}

void TestConvFailures::program_data()
{
    QTest::addColumn<QString>("output"); // relative to the case's folder; "%SOURCE%": the clip
    QTest::addColumn<QString>("ffmpeg"); // the stand-in's mode; "real", or "" for none
    QTest::addColumn<bool>("terminate"); // SIGTERM once the run is under way
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("logged");
    QTest::newRow("output is the source")
        << "%SOURCE%"
        << "real" << false << int(ConvRunner::ExitBadArguments) << "is one of the sources";
    QTest::newRow("output folder missing")
        << "missing/out.mp4"
        << "real" << false << int(ConvRunner::ExitFailed) << "cannot write into the output folder";
    QTest::newRow("output folder not writable")
        << "/proc/out.mp4"
        << "real" << false << int(ConvRunner::ExitFailed) << "cannot write into the output folder";
    QTest::newRow("no ffmpeg on the path")
        << "out.mp4"
        << "" << false << int(ConvRunner::ExitFailed) << "cannot start ffmpeg";
    QTest::newRow("ffmpeg succeeds without writing")
        << "out.mp4"
        << "exit 0" << false << int(ConvRunner::ExitFailed) << "wrote nothing";
    QTest::newRow("ffmpeg fails") << "out.mp4"
                                  << "exit 1" << false << int(ConvRunner::ExitFailed)
                                  << "failed with exit code 1";
    QTest::newRow("ffmpeg crashes")
        << "out.mp4"
        << "crash" << false << int(ConvRunner::ExitFailed) << "ended by signal";
    QTest::newRow("final rename fails: a folder has the output's name")
        << "taken.mp4"
        << "real" << false << int(ConvRunner::ExitFailed) << "cannot move the result";
    QTest::newRow("terminated during the run")
        << "out.mp4"
        << "sleep 120" << true << int(ConvRunner::ExitStopped) << "stop: signal";
    QTest::newRow("terminated, ffmpeg deaf to it: killed after the grace period")
        << "out.mp4"
        << "conv deaf steps=100000 step=100 log=%LOG%" << true << int(ConvRunner::ExitStopped)
        << "killing it";
    // Its input: discInput.
    QTest::newRow("DVD title joined with a Blu-ray playlist")
        << "out.mp4"
        << "real" << false << int(ConvRunner::ExitUnsupported)
        << "DVD and Blu-ray playlist sources cannot be joined in one output";
}

void TestConvFailures::program()
{
    QFETCH(QString, output);
    QFETCH(QString, ffmpeg);
    QFETCH(bool, terminate);
    QFETCH(int, exitCode);
    QFETCH(QString, logged);
    const QString input = discInput(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY2(!input.isNull(), "the disc fixtures could not be made");
    const QString folder = m_dir.filePath(QStringLiteral("case-%1").arg(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    QString path;
    if (output == QStringLiteral("%SOURCE%"))
        path = m_clip;
    else if (output.startsWith(QLatin1Char('/')))
        path = output;
    else
        path = folder + QLatin1Char('/') + output;
    // What was there before: an earlier output, or a folder in the output's place.
    const bool folderInPlace = output == QStringLiteral("taken.mp4");
    if (folderInPlace)
        QVERIFY(QDir().mkpath(path + QStringLiteral("/keep")));
    else if (path.startsWith(folder) && QFileInfo(path).dir().exists())
        QVERIFY(kxTestWriteFile(path, kOld));
    QFile source(m_clip);
    const qint64 sourceSize = source.size();
    const QStringList before = filesIn(folder);

    const QString arguments = writeArguments(QTest::currentDataTag(), path, input);
    QVERIFY(!arguments.isEmpty());
    QProcess program;
    // A stand-in that logs its start is stopped only once it runs (and ignores the stop).
    const QString standInLog = m_dir.filePath(QStringLiteral("standin.log"));
    ffmpeg.replace(QStringLiteral("%LOG%"), standInLog);
    if (ffmpeg != QStringLiteral("real"))
        program.setProcessEnvironment(standIn(ffmpeg));
    program.start(QStringLiteral(KX_CONVERTOR), {arguments});
    QByteArray errors;
    connect(&program, &QProcess::readyReadStandardError,
            [&program, &errors]() { errors += program.readAllStandardError(); });
    QVERIFY(program.waitForStarted(20000));
    if (terminate) {
        // Once ffmpeg runs (the converter logs its command), its partial file is in place.
        QTRY_VERIFY_WITH_TIMEOUT(errors.contains("command: "), 60000);
        QCOMPARE(filesIn(folder).size(), before.size() + 1);
        if (ffmpeg.contains(standInLog))
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(standInLog).size() > 0, 60000);
        ::kill(pid_t(program.processId()), SIGTERM);
    }
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    errors += program.readAllStandardError();
    QVERIFY2(errors.contains(logged.toUtf8()), errors.right(2000).constData());
    QCOMPARE(program.exitCode(), exitCode);

    // The earlier state, untouched: no partial file, the old output, the source.
    QCOMPARE(filesIn(folder), before);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/out.mp4")));
    QCOMPARE(QFileInfo(m_clip).size(), sourceSize);
    if (folderInPlace) {
        QVERIFY(QFileInfo(path + QStringLiteral("/keep")).isDir());
    } else if (path.startsWith(folder) && QFileInfo(path).dir().exists()) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), kOld);
    }
}

void TestConvFailures::ffmpegTextOnStandardErrorOnlyWhenItFails_data()
{
    QTest::addColumn<QString>("videoCodec");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("told"); // on standard error; empty: nothing of ffmpeg's own
    QTest::newRow("success") << "libx264" << int(ConvRunner::ExitSuccess) << "";
    QTest::newRow("ffmpeg refuses the encoder")
        << "kx_no_such_encoder" << int(ConvRunner::ExitFailed)
        << "Unknown encoder 'kx_no_such_encoder'";
}

void TestConvFailures::ffmpegTextOnStandardErrorOnlyWhenItFails()
{
    // Every chunk ffmpeg writes while it works would wake the application; the log file keeps
    // all of it, standard error only the reason of a failure.
    QFETCH(QString, videoCodec);
    QFETCH(int, exitCode);
    QFETCH(QString, told);
    const QString folder = m_dir.filePath(QStringLiteral("told-") + QTest::currentDataTag());
    const QString logs = folder + QStringLiteral("/logs");
    QVERIFY(QDir().mkpath(logs));
    const QString arguments = folder + QStringLiteral("/args.txt");
    const QStringList lines{QStringLiteral("-logdir ") + logs,
                            QStringLiteral("-i normal=raw:ffmpeg,sts:0:1,fn:ufile:") + m_clip,
                            QStringLiteral("-map 0:0"), QStringLiteral("-codec:v ") + videoCodec,
                            QStringLiteral("-y ") + folder + QStringLiteral("/out.mp4")};
    QVERIFY(kxTestWriteFile(arguments, lines.join(QLatin1Char('\n')).toUtf8()));
    QProcess program;
    program.start(QStringLiteral(KX_CONVERTOR), {arguments});
    QVERIFY(program.waitForFinished(120000));
    QCOMPARE(program.exitCode(), exitCode);
    const QByteArray errors = program.readAllStandardError();
    QVERIFY(errors.contains("command: "));

    const QStringList files = QDir(logs).entryList({QStringLiteral("KelvaneConvertor-*.log")});
    QCOMPARE(files.size(), 1);
    QFile logFile(logs + QLatin1Char('/') + files.first());
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    const QByteArray log = logFile.readAll();
    // ffmpeg's own words about its input, as it writes them for every run.
    QVERIFY2(log.contains("Input #0"), log.right(2000).constData());
    if (told.isEmpty()) {
        QVERIFY2(!errors.contains("Input #0") && !errors.contains("frame="), errors.constData());
        QVERIFY(errors.contains("done: "));
    } else {
        QVERIFY2(errors.contains(told.toUtf8()), errors.constData());
        QVERIFY(errors.contains("failed with exit code"));
        // What it said comes before the converter's verdict, as in the file.
        QVERIFY(errors.indexOf(told.toUtf8()) < errors.indexOf("failed with exit code"));
    }
}

void TestConvFailures::stopWhilePaused()
{
    const QString folder = m_dir.filePath(QStringLiteral("paused"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/out.mp4");
    QVERIFY(kxTestWriteFile(path, kOld));
    QProcess program;
    program.setProcessEnvironment(standIn(QStringLiteral("sleep 120")));
    program.start(QStringLiteral(KX_CONVERTOR), {writeArguments(QStringLiteral("paused"), path)});
    QByteArray errors;
    connect(&program, &QProcess::readyReadStandardError,
            [&program, &errors]() { errors += program.readAllStandardError(); });
    QVERIFY(program.waitForStarted(20000));
    QTRY_VERIFY_WITH_TIMEOUT(errors.contains("command: "), 60000);
    // Pause, then stop: the paused ffmpeg is woken to end.
    program.write("1");
    QTRY_VERIFY_WITH_TIMEOUT(errors.contains("paused"), 60000);
    program.write("3");
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitCode(), int(ConvRunner::ExitStopped));
    QCOMPARE(filesIn(folder), QStringList{"out.mp4"});
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), kOld);
}

void TestConvFailures::driverKillLeavesNoPartialFile()
{
    // ffmpeg ignores the stop, so the converter outlasts the driver's grace period and is
    // killed before it can remove the partial file: the driver removes it.
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    const QString folder = m_dir.filePath(QStringLiteral("killed"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/out.mp4");
    QVERIFY(kxTestWriteFile(path, kOld));
    // Another file of the folder that only looks similar stays.
    QVERIFY(kxTestWriteFile(folder + QStringLiteral("/.out.part-notmine.mp4"), "x"));
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", m_standIns.toLocal8Bit());
    qputenv("KX_FAKE_MODE", "conv deaf steps=100000 step=100");
    TcEditSettings record;
    kxcAddInput(record,
                kxcMedia({kxcVideo(0, 160, 120)}, {kxcAudio(1, 44100, 1, 4, 8, 69000)}, {}, 2),
                QStringLiteral("ufile:") + m_clip);
    KxcOutput output;
    output.path = QStringLiteral("ufile:") + path;
    const TcOutputSettings block = output.block();
    TcConverter driver;
    driver.AddTask(&block, &record);
    QVERIFY(driver.Start());
    double seconds = 0;
    int index = 0;
    QCOMPARE(driver.GetProgress(seconds, index), 0);
    qputenv("PATH", oldPath);
    qunsetenv("KX_FAKE_MODE");
    QTRY_VERIFY_WITH_TIMEOUT(filesIn(folder).size() == 3, 60000);
    driver.Stop(true);
    driver.Kill();
    // The kill lands from the event loop; the partial output goes once the converter ended.
    QTRY_VERIFY_WITH_TIMEOUT(!driver.currentTask()->pproc->working(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(filesIn(folder), (QStringList{".out.part-notmine.mp4", "out.mp4"}),
                              30000);
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), kOld);
}

void TestConvFailures::quittingMidRunLeavesNoPartialFile_data()
{
    QTest::addColumn<QString>("ffmpeg"); // the stand-in's mode, or "real"
    QTest::newRow("ffmpeg ends on the stop") << "real";
    QTest::newRow("ffmpeg deaf to the stop") << "conv deaf steps=100000 step=100 log=%LOG%";
}

void TestConvFailures::quittingMidRunLeavesNoPartialFile()
{
    // The application quits mid-run: the conversion's objects go, the converter is asked to
    // stop and killed when it has not ended after the application's own grace time.
    QFETCH(QString, ffmpeg);
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    const bool real = ffmpeg == QStringLiteral("real");
    // (No blank in the names: the stand-in's words are split at blanks.)
    const QString folder = m_dir.filePath(real ? QStringLiteral("quit-real") : "quit-deaf");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/out.mp4");
    QVERIFY(kxTestWriteFile(path, kOld));
    const QString standInLog = folder + QStringLiteral(".log");
    const QByteArray oldPath = qgetenv("PATH");
    if (!real) {
        qputenv("PATH", m_standIns.toLocal8Bit());
        qputenv("KX_FAKE_MODE", ffmpeg.replace(QStringLiteral("%LOG%"), standInLog).toUtf8());
    }
    TcEditSettings record;
    TcOutputSettings block;
    slowRun(path, record, block);
    auto driver = std::make_unique<TcConverter>();
    driver->AddTask(&block, &record);
    QVERIFY(driver->Start());
    int result = -5;
    kxcPoll(*driver, &result);
    qputenv("PATH", oldPath);
    qunsetenv("KX_FAKE_MODE");
    QCOMPARE(result, 0);
    QConvertProcess* process = driver->currentTask()->pproc;
    // Under way: ffmpeg runs (the converter logs its command) and writes its partial file.
    QTRY_VERIFY_WITH_TIMEOUT(process->errorText().contains("command: "), 60000);
    if (real)
        QTRY_VERIFY_WITH_TIMEOUT(kxcPoll(*driver, &result) > 0.2 && result == 0, 60000);
    else
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(standInLog).size() > 0, 60000);
    QCOMPARE(filesIn(folder).size(), 2);
    const qint64 pid = process->processId();
    QVERIFY(pid > 0);
    driver.reset();
    QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(pid), 0) != 0 && errno == ESRCH, 60000);
    QCOMPARE(filesIn(folder), QStringList{"out.mp4"});
    QFile old(path);
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), kOld);
}

void TestConvFailures::noFfmpegOutlivesTheConversion_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("stopped by the driver") << "stop";
    QTest::newRow("SIGTERM to the converter") << "terminate";
    QTest::newRow("the driver's kill") << "kill";
    QTest::newRow("the converter killed outright") << "sigkill";
}

void TestConvFailures::noFfmpegOutlivesTheConversion()
{
    QFETCH(QString, ending);
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    const QString folder = m_dir.filePath(QStringLiteral("children-") + ending);
    QVERIFY(QDir().mkpath(folder));
    // An ffmpeg left behind must still be at work when the deadline below comes: its job takes
    // about a minute here and longer on a smaller machine, against a deadline of 10 s.
    if (m_lengthy.isEmpty()) {
        m_lengthy = m_dir.filePath(QStringLiteral("lengthy.mp4"));
        QVERIFY(kxcMakeClip(m_lengthy, QStringLiteral("320x240"), QStringLiteral("120")));
    }
    TcEditSettings record;
    TcOutputSettings block;
    slowRun(folder + QStringLiteral("/out.mp4"), record, block, true);
    TcConverter driver;
    if (ending == QLatin1String("kill"))
        driver.setKillGraceMs(0); // the kill lands while ffmpeg still works
    driver.AddTask(&block, &record);
    QVERIFY(driver.Start());

    // The converter's ffmpeg child, found through the kernel's process list.
    int result = 0;
    qint64 converter = 0;
    QList<KxProcess> children;
    QVERIFY(QTest::qWaitFor(
        [&] {
            kxcPoll(driver, &result);
            converter = driver.currentTask()->pproc->processId();
            children = converter > 0 ? ffmpegChildrenOf(converter) : QList<KxProcess>();
            return result != 0 || !children.isEmpty();
        },
        60000));
    QCOMPARE(result, 0);
    QCOMPARE(children.size(), 1);
    const KxProcess ffmpeg = children.first();
    // Whatever happens below, the child does not outlast the test.
    const auto reap = qScopeGuard([ffmpeg] {
        if (stillRuns(ffmpeg))
            ::kill(pid_t(ffmpeg.pid), SIGKILL);
    });
    QVERIFY(stillRuns(ffmpeg));

    if (ending == QLatin1String("stop")) {
        QVERIFY(driver.Stop(true));
    } else if (ending == QLatin1String("terminate")) {
        QCOMPARE(::kill(pid_t(converter), SIGTERM), 0);
    } else if (ending == QLatin1String("kill")) {
        driver.Kill();
    } else {
        QCOMPARE(::kill(pid_t(converter), SIGKILL), 0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!driver.currentTask()->pproc->working(), 30000);
    QTRY_VERIFY2_WITH_TIMEOUT(
        !stillRuns(ffmpeg), qPrintable(QStringLiteral("ffmpeg %1 runs on").arg(ffmpeg.pid)), 10000);
}

void TestConvFailures::slowRun(const QString& output, TcEditSettings& record,
                               TcOutputSettings& block, bool lengthy) const
{
    kxcAddInput(record,
                kxcMedia({kxcVideo(0, 320, 240)}, {kxcAudio(1, 44100, 1, 4, 8, 69000)}, {},
                         lengthy ? 120 : 12),
                QStringLiteral("ufile:") + (lengthy ? m_lengthy : m_long));
    KxcOutput settings;
    settings.width = 640, settings.height = 480;
    settings.extra = QStringLiteral("-preset veryslow");
    settings.path = QStringLiteral("ufile:") + output;
    block = settings.block();
}

#ifdef KX_SANITIZED_BUILD
void TestConvFailures::childSanitizerReportIsNoFailureExit()
{
    // A child program with a memory fault ends with the sanitizer's own code, never one of the
    // converter's exit codes, and its report is kept where the harness looks for it.
    const QDir folder(KxTestEnvironment::childSanitizerFolder());
    QCOMPARE(folder.entryList(QDir::Files), QStringList());
    QProcess child;
    child.start(QStringLiteral(KX_FAKE_CHILD), {QStringLiteral("overflow")});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), KxTestEnvironment::kChildSanitizerExit);
    for (int code : {int(ConvRunner::ExitSuccess), int(ConvRunner::ExitFailed),
                     int(ConvRunner::ExitBadArguments), int(ConvRunner::ExitStopped),
                     int(ConvRunner::ExitUnsupported)})
        QVERIFY(child.exitCode() != code);
    const QStringList reports = folder.entryList(QDir::Files);
    QCOMPARE(reports.size(), 1);
    QFile report(folder.filePath(reports.first()));
    QVERIFY(report.open(QIODevice::ReadOnly));
    QVERIFY(report.readAll().contains("heap-buffer-overflow"));
    // Expected here; any other report fails the test run.
    QVERIFY(report.remove());
}
#endif

KX_TEST_MAIN(TestConvFailures)
#include "tst_convfailures.moc"
