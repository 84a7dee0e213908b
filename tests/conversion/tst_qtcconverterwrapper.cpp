/*
 * Tests QTCConverterWrapper driving a fake converter through one task. makeWrapper stores a script
 * of words for the output path, adds the task, and returns the wrapper. Each test then starts,
 * pauses, continues or cancels it and checks two things: the signal sequence SignalLog records,
 * and the events the fake converter writes to the shared fake.log, read back by kxcFakeEvents. The
 * observed states are 0 idle, 1 paused and 2 running. convertStopped carries (0,0) for success,
 * (1,0) for a failing exit and (1,1) for a cancel. The first timing value delays polling; 200 lets
 * a call arrive before the first poll.
 */
#include "tests/support/kxtestharness.h"

#include "conversion/qconvertprocess.h"
#include "conversion/qtcconverterwrapper.h"
#include "conversion/tcconverter.h"
#include "tests/conversion/convfixtures.h"
#include "tests/conversion/runfixtures.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <memory>

namespace {
// Signal 0 only probes the pid; an unreaped zombie still counts as present.
bool processGone(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Every signal of a wrapper, in order, as short words: "started", "paused", "stopped(e,c)"
// and "progress(p)".
class SignalLog : public QObject
{
public:
    // Records all four wrapper signals in emission order. Progress values are also kept as numbers
    // so their order can be compared.
    explicit SignalLog(QTCConverterWrapper* wrapper)
    {
        connect(wrapper, &QTCConverterWrapper::convertStarted, this,
                [this] { events << QStringLiteral("started"); });
        connect(wrapper, &QTCConverterWrapper::convertPaused, this,
                [this] { events << QStringLiteral("paused"); });
        connect(wrapper, &QTCConverterWrapper::convertStopped, this, [this](bool e, bool c) {
            events << QStringLiteral("stopped(%1,%2)").arg(int(e)).arg(int(c));
        });
        connect(wrapper, &QTCConverterWrapper::progressChanged, this, [this](double p) {
            events << QStringLiteral("progress(%1)").arg(p);
            progress << p;
        });
    }
    // Only the stop reports, used to check there is exactly one and what it carries.
    QStringList stops() const { return events.filter(QStringLiteral("stopped")); }

    QStringList events;
    QList<double> progress;
};
} // namespace

class TestQTCConverterWrapper : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void refusedCallsEmitNothing();
    void endings_data();
    void endings();
    void unchangedProgressIsNotEmitted();
    void pauseAndContinue();
    void cancelIsReportedWhenTheConverterHasEnded();
    void cancelBeforeTheFirstPollStartsNothing();
    void pauseBeforeTheFirstPollStartsPaused();
    void converterIgnoringTheStopIsKilled();
    void destroyingTheWrapperEndsTheConverter();

private:
    // A wrapper with one task whose converter runs the given script.
    std::unique_ptr<QTCConverterWrapper> makeWrapper(const QString& name, const QString& words);
    QString out(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }
    QString logPath() const { return m_dir.path() + QStringLiteral("/fake.log"); }

    QTemporaryDir m_dir;
    // Built once in initTestCase and passed by address to every AddTask.
    TcEditSettings m_record;
    // Refilled by each makeWrapper from that test's output. As a member, it lives as long as the
    // test object.
    TcOutputSettings m_block = {};
};

void TestQTCConverterWrapper::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // One input with a 320x240 video stream and an audio stream, a length of 4, under a ufile
    // path.
    kxcAddInput(m_record, kxcMedia({kxcVideo(0, 320, 240)}, {kxcAudio(1)}, {}, 4),
                QStringLiteral("ufile:/in/clip.mp4"));
}

void TestQTCConverterWrapper::init()
{
    // Each test starts from a reset framework, uses the fake converter, and polls every 20 ms. It
    // also removes the old log so events from earlier tests cannot leak into kxcFakeEvents.
    kxTestResetFramework();
    kxcFakeConverterAppDir();
    QTCConverterWrapper::setTimingsForTest({20, 0, 0});
    QFile::remove(logPath());
}

void TestQTCConverterWrapper::cleanupTestCase()
{
    // Clears the test timings set in init and the individual tests.
    QTCConverterWrapper::setTimingsForTest({});
}

std::unique_ptr<QTCConverterWrapper> TestQTCConverterWrapper::makeWrapper(const QString& name,
                                                                          const QString& words)
{
    KxcOutput output;
    output.path = QStringLiteral("ufile:") + out(name);
    m_block = output.block();
    // The script is tied to the output path, which is how the fake converter run for this task
    // finds its words. Every script logs to the same fake.log.
    kxcScript(out(name), words + QStringLiteral(" log=") + logPath());
    auto wrapper = std::make_unique<QTCConverterWrapper>();
    // Returns null if init or AddTask is refused, and each caller checks that with QVERIFY.
    if (!wrapper->init() || !wrapper->AddTask(&m_block, &m_record))
        return nullptr;
    return wrapper;
}

void TestQTCConverterWrapper::refusedCallsEmitNothing()
{
    QTCConverterWrapper wrapper;
    SignalLog log(&wrapper);
    // Nothing works before init.
    QVERIFY(!wrapper.AddTask(&m_block, &m_record));
    QVERIFY(!wrapper.startConvert());
    QVERIFY(wrapper.init());
    // Missing records are refused.
    QVERIFY(!wrapper.AddTask(nullptr, &m_record));
    QVERIFY(!wrapper.AddTask(&m_block, nullptr));
    QVERIFY(!wrapper.AddMergeTask(&m_block, 0, &m_record));
    QVERIFY(!wrapper.AddMergeTask(&m_block, 2, nullptr));
    // A driver without a task does not start, and no poll begins.
    QVERIFY(!wrapper.startConvert());
    QVERIFY(!wrapper.isPolling());
    // Pause, continue and cancel need a running (or paused) conversion.
    QVERIFY(!wrapper.pauseConvert());
    QVERIFY(!wrapper.continueConvert());
    QVERIFY(!wrapper.cancelConvert());
    QCOMPARE(wrapper.state(), 0);
    QCOMPARE(log.events, QStringList());
}

void TestQTCConverterWrapper::endings_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("stop");
    QTest::newRow("exit 0 is success") << "conv steps=3 exit=0"
                                       << "stopped(0,0)";
    QTest::newRow("exit 1 is a failure") << "conv steps=3 exit=1"
                                         << "stopped(1,0)";
    // Any nonzero exit reports an error without a cancel, including 4.
    QTest::newRow("exit 4 (unsupported) is a failure") << "conv steps=1 exit=4"
                                                       << "stopped(1,0)";
}

void TestQTCConverterWrapper::endings()
{
    QFETCH(QString, script);
    QFETCH(QString, stop);
    auto wrapper = makeWrapper(QStringLiteral("end.mp4"), script);
    QVERIFY(wrapper);
    SignalLog log(wrapper.get());
    QVERIFY(wrapper->startConvert());
    // A start sets the state to running and begins polling at once.
    QCOMPARE(wrapper->state(), 2);
    QVERIFY(wrapper->isPolling());
    // A second start while running is refused.
    QVERIFY(!wrapper->startConvert());
    QTRY_COMPARE_WITH_TIMEOUT(log.stops().size(), 1, 20000);
    QCOMPARE(log.stops(), QStringList{stop});
    QCOMPARE(log.events.first(), QStringLiteral("started"));
    QCOMPARE(log.events.last(), stop);
    QCOMPARE(wrapper->state(), 0);
    QVERIFY(!wrapper->isPolling());
    // Progress only grows, and the last value reported is the converter's last line.
    for (int i = 1; i < log.progress.size(); ++i)
        QVERIFY(log.progress[i] > log.progress[i - 1]);
    // Takes the number after "steps=" in the script, so "conv steps=3 exit=0" gives 3. The last
    // progress must equal 3.0.
    const int steps =
        script.section(QStringLiteral("steps="), 1).section(QLatin1Char(' '), 0, 0).toInt();
    QVERIFY(!log.progress.isEmpty());
    QCOMPARE(log.progress.last(), double(steps));
    // No tick follows the stop report.
    const QStringList atStop = log.events;
    // kxTestSettled waits until the events stop changing. Equality with the list taken at the stop
    // shows nothing was emitted after it.
    QCOMPARE(kxTestSettled([&] { return log.events; }), atStop);
    QCOMPARE(log.stops().size(), 1);
}

void TestQTCConverterWrapper::unchangedProgressIsNotEmitted()
{
    auto wrapper = makeWrapper(QStringLiteral("zero.mp4"), QStringLiteral("conv steps=4 inc=0"));
    QVERIFY(wrapper);
    SignalLog log(wrapper.get());
    QVERIFY(wrapper->startConvert());
    QTRY_COMPARE_WITH_TIMEOUT(log.stops().size(), 1, 20000);
    // Every line said 0 seconds: the same as before the start, so nothing is emitted.
    QCOMPARE(log.events, (QStringList{"started", "stopped(0,0)"}));
}

void TestQTCConverterWrapper::pauseAndContinue()
{
    // The gate file holds the fake converter until the test writes it, so the pause and continue
    // reach a child that is still running.
    const QString gate = out(QStringLiteral("pause.gate"));
    auto wrapper =
        makeWrapper(QStringLiteral("pause.mp4"), QStringLiteral("conv steps=2 gate=") + gate);
    QVERIFY(wrapper);
    SignalLog log(wrapper.get());
    QVERIFY(wrapper->startConvert());
    // Waits for the child's start event so the pause goes to a live converter rather than one not
    // yet launched.
    QTRY_VERIFY_WITH_TIMEOUT(kxcFakeEvents(logPath(), out("pause.mp4")).contains("start"), 10000);
    QVERIFY(wrapper->pauseConvert());
    QCOMPARE(wrapper->state(), 1);
    // A second pause is refused, as is a second continue below.
    QVERIFY(!wrapper->pauseConvert());
    // The poll goes on while paused.
    QVERIFY(wrapper->isPolling());
    QTRY_VERIFY_WITH_TIMEOUT(kxcFakeEvents(logPath(), out("pause.mp4")).contains("pause"), 10000);
    QVERIFY(wrapper->continueConvert());
    QCOMPARE(wrapper->state(), 2);
    QVERIFY(!wrapper->continueConvert());
    QTRY_VERIFY_WITH_TIMEOUT(kxcFakeEvents(logPath(), out("pause.mp4")).contains("resume"), 10000);
    kxTestWriteFile(gate, QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(log.stops(), QStringList{"stopped(0,0)"}, 20000);
    QStringList withoutProgress = log.events;
    withoutProgress.removeIf([](const QString& e) { return e.startsWith("progress"); });
    // A continue emits "started" again, so the sequence shows the pause in between.
    QCOMPARE(withoutProgress, (QStringList{"started", "paused", "started", "stopped(0,0)"}));
    QCOMPARE(kxcFakeEvents(logPath(), out("pause.mp4")),
             (QStringList{"start", "pause", "resume", "exit 0"}));
}

void TestQTCConverterWrapper::cancelIsReportedWhenTheConverterHasEnded()
{
    auto wrapper =
        makeWrapper(QStringLiteral("cancel.mp4"), QStringLiteral("conv steps=1000 step=20"));
    QVERIFY(wrapper);
    SignalLog log(wrapper.get());
    QVERIFY(wrapper->startConvert());
    QTRY_VERIFY_WITH_TIMEOUT(!log.progress.isEmpty(), 10000);
    QVERIFY(wrapper->cancelConvert());
    QTRY_COMPARE_WITH_TIMEOUT(log.stops(), QStringList{"stopped(1,1)"}, 20000);
    // The cancel is reported only after the converter has finished. The fake logged the stop and
    // never an exit.
    QVERIFY(wrapper->converter()->IsFinished());
    QCOMPARE(kxcFakeEvents(logPath(), out("cancel.mp4")), (QStringList{"start", "stop"}));
    // A reported cancel leaves the state as it was; the poll has stopped.
    QCOMPARE(wrapper->state(), 2);
    QVERIFY(!wrapper->isPolling());
}

void TestQTCConverterWrapper::cancelBeforeTheFirstPollStartsNothing()
{
    // The longer delay puts the cancel before any poll. The converter is never launched, so it
    // logs nothing and its process never starts.
    QTCConverterWrapper::setTimingsForTest({200, 0, 0});
    auto wrapper = makeWrapper(QStringLiteral("early.mp4"), QStringLiteral("conv steps=3"));
    QVERIFY(wrapper);
    SignalLog log(wrapper.get());
    QVERIFY(wrapper->startConvert());
    QVERIFY(wrapper->cancelConvert());
    QTRY_COMPARE_WITH_TIMEOUT(log.stops(), QStringList{"stopped(1,1)"}, 10000);
    QCOMPARE(kxcFakeEvents(logPath(), out("early.mp4")), QStringList());
    QVERIFY(!wrapper->converter()->currentTask()->pproc->isStarted());
}

void TestQTCConverterWrapper::pauseBeforeTheFirstPollStartsPaused()
{
    // Here the converter still launches, receives the pause right after starting, and finishes
    // once continued and ungated.
    QTCConverterWrapper::setTimingsForTest({200, 0, 0});
    const QString gate = out(QStringLiteral("late.gate"));
    auto wrapper =
        makeWrapper(QStringLiteral("late.mp4"), QStringLiteral("conv steps=2 gate=") + gate);
    QVERIFY(wrapper);
    SignalLog log(wrapper.get());
    QVERIFY(wrapper->startConvert());
    QVERIFY(wrapper->pauseConvert());
    QTRY_COMPARE_WITH_TIMEOUT(kxcFakeEvents(logPath(), out("late.mp4")),
                              (QStringList{"start", "pause"}), 10000);
    QVERIFY(wrapper->continueConvert());
    kxTestWriteFile(gate, QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(log.stops(), QStringList{"stopped(0,0)"}, 20000);
}

void TestQTCConverterWrapper::converterIgnoringTheStopIsKilled()
{
    // These timings and "deaf" make the converter ignore the stop, so it must be killed before the
    // cancel is reported.
    QTCConverterWrapper::setTimingsForTest({20, 300, 100});
    auto wrapper =
        makeWrapper(QStringLiteral("deaf.mp4"), QStringLiteral("conv steps=1000 step=20 deaf"));
    QVERIFY(wrapper);
    SignalLog log(wrapper.get());
    QVERIFY(wrapper->startConvert());
    QTRY_VERIFY_WITH_TIMEOUT(!log.progress.isEmpty(), 10000);
    const qint64 pid = wrapper->converter()->currentTask()->pproc->processId();
    QVERIFY(wrapper->cancelConvert());
    QTRY_COMPARE_WITH_TIMEOUT(log.stops(), QStringList{"stopped(1,1)"}, 20000);
    // The converter heard the stop, ignored it and was killed: it never exited by itself.
    QCOMPARE(kxcFakeEvents(logPath(), out("deaf.mp4")), (QStringList{"start", "stop"}));
    QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), 30000);
}

void TestQTCConverterWrapper::destroyingTheWrapperEndsTheConverter()
{
    auto wrapper =
        makeWrapper(QStringLiteral("gone.mp4"), QStringLiteral("conv steps=1000 step=20 deaf"));
    QVERIFY(wrapper);
    SignalLog log(wrapper.get());
    QVERIFY(wrapper->startConvert());
    QTRY_VERIFY_WITH_TIMEOUT(!log.progress.isEmpty(), 10000);
    const qint64 pid = wrapper->converter()->currentTask()->pproc->processId();
    QVERIFY(!processGone(pid));
    // A short grace lets the kill follow soon after destruction.
    wrapper->converter()->setKillGraceMs(100);
    wrapper.reset();
    // Not waited for in the destructor: it ends from the event loop.
    QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), 30000);
}

KX_TEST_MAIN(TestQTCConverterWrapper)
#include "tst_qtcconverterwrapper.moc"
