/*
 * Tests QConvertProcess on five fronts: how it reads progress from "<CONV-INFO>1:" lines on
 * standard output, the caps on line length and error text, the pause, resume and stop codes it
 * sends to a child, how it classifies exits, and how a child is ended by waitOrKill or by
 * destruction. FeedProcess pushes byte chunks straight into the output hooks, so the line parsing
 * is checked in-process with chunks split at any point. The other tests start the KX_FAKE_CHILD
 * helper, whose first argument picks its behaviour. They then poll with QTRY until the process is
 * finished, and use processGone to confirm the child's pid has disappeared.
 */
#include "tests/support/kxtestharness.h"

#include "conversion/qconvertprocess.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

#include <cerrno>
#include <csignal>

namespace {
// Test helper program; its first argument selects a mode such as echo-input, exit, crash, print,
// sleep, stderr-only or conv, and the remaining arguments tune it.
const QString kChild = QStringLiteral(KX_FAKE_CHILD);

// Hands chunks to the hooks directly, as the process's signals would.
class FeedProcess : public QConvertProcess
{
public:
    // The chunk takes the same path as a child's standard output bytes, so the data rows can split
    // a line or a prefix anywhere between reads.
    void feed(const QByteArray& chunk) { onStdoutData(chunk); }
    void feedError(const QByteArray& chunk) { onStderrData(chunk); }
    // Finishes as a child exit with this code would, and this also flushes a last line that has no
    // newline.
    void end(int code) { onProcessFinished(code); }
};

// Signal 0 sends nothing and only probes the pid, and ESRCH means no such process. A zombie still
// exists for kill, so the child counts as gone only once it has been reaped. A pid of 0 or less is
// never gone, which keeps kill from probing the process group.
bool processGone(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}
} // namespace

class TestQConvertProcess : public QObject
{
    Q_OBJECT

private slots:
    void progressLines_data();
    void progressLines();
    void unfinishedLineCountsAtTheEnd();
    void overlongLineIsDropped();
    void errorTextIsCapped();
    void onlyStandardOutputCountsAsOutput();
    void codesReachTheChild();
    void codesWithoutChildOnlyChangeFlags();
    void endings_data();
    void endings();
    void progressFromRealChild();
    void startFailure();
    void waitOrKillEndsAChild();
    void destructionEndsAChild();
    void endingDoesNotWaitForTheChild_data();
    void endingDoesNotWaitForTheChild();
};

void TestQConvertProcess::progressLines_data()
{
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<double>("progress");
    using L = QList<QByteArray>;
    // Progress is the number after "<CONV-INFO>1:" on the latest complete line. A line with a
    // third piece, a lower-case prefix, field 2 or text before the prefix is skipped and the
    // earlier value stays. A well-formed line whose value does not parse sets progress to 0 rather
    // than keeping 3.
    QTest::newRow("second line of a chunk wins")
        << L{"<CONV-INFO>1:1.5\n<CONV-INFO>1:2.5\n"} << 2.5;
    QTest::newRow("fraction") << L{"<CONV-INFO>1:12.5\n"} << 12.5;
    QTest::newRow("third piece ignored") << L{"<CONV-INFO>1:3\n<CONV-INFO>1:12.5:7\n"} << 3.0;
    QTest::newRow("lower-case prefix ignored") << L{"<CONV-INFO>1:3\n<conv-info>1:9\n"} << 3.0;
    QTest::newRow("field 2 ignored") << L{"<CONV-INFO>1:3\n<CONV-INFO>2:50\n"} << 3.0;
    QTest::newRow("not a number gives 0") << L{"<CONV-INFO>1:3\n<CONV-INFO>1:abc\n"} << 0.0;
    QTest::newRow("comma is no separator") << L{"<CONV-INFO>1:7,5\n"} << 0.0;
    QTest::newRow("carriage return dropped") << L{"<CONV-INFO>1:4.5\r\n"} << 4.5;
    QTest::newRow("other lines ignored") << L{"frame=1\nhello <CONV-INFO>1:5\n"} << 0.0;
    QTest::newRow("line cut between reads") << L{"<CONV-INFO>1:1", "2.75\n"} << 12.75;
    QTest::newRow("prefix cut between reads") << L{"<CONV-", "INFO>1:8\n"} << 8.0;
    // "<CONV-INFO>1:7" has no newline yet, so it stays buffered and the value is still 6.
    QTest::newRow("unfinished line waits") << L{"<CONV-INFO>1:6\n<CONV-INFO>1:7"} << 6.0;
}

void TestQConvertProcess::progressLines()
{
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(double, progress);
    FeedProcess process;
    for (const QByteArray& chunk : chunks)
        process.feed(chunk);
    QCOMPARE(process.progress(), progress);
}

void TestQConvertProcess::unfinishedLineCountsAtTheEnd()
{
    FeedProcess process;
    // After this the buffer holds "<CONV-INFO>1:7" with no newline. The end below parses it, moves
    // progress from 6 to 7, and emits onWorkFinished once with code 0.
    process.feed("<CONV-INFO>1:6\n<CONV-INFO>1:7");
    QCOMPARE(process.progress(), 6.0);
    QSignalSpy finished(&process, &QWorkProcess::onWorkFinished);
    process.end(0);
    QCOMPARE(process.progress(), 7.0);
    QVERIFY(process.isFinished());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toInt(), 0);
}

void TestQConvertProcess::overlongLineIsDropped()
{
    FeedProcess process;
    // The buffer grows past kMaxLineBytes without a newline, so the line is discarded up to its
    // newline. The next complete line then gives 2. If the line were kept, it would join into one
    // huge number.
    process.feed("<CONV-INFO>1:" + QByteArray(QConvertProcess::kMaxLineBytes + 10, '1'));
    process.feed("\n<CONV-INFO>1:2\n");
    QCOMPARE(process.progress(), 2.0);
}

void TestQConvertProcess::errorTextIsCapped()
{
    FeedProcess process;
    // Chunks are kept or dropped whole, never cut. The check uses the size before each chunk, so
    // the size ends at two chunks, 1200000.
    const QByteArray chunk(600000, 'e');
    process.feedError(chunk);
    process.feedError(chunk); // still under the cap before it: appended whole
    process.feedError(chunk); // over the cap: dropped
    QCOMPARE(process.errorText().size(), 1200000);
}

void TestQConvertProcess::onlyStandardOutputCountsAsOutput()
{
    FeedProcess process;
    // lastOutputTime(false) moves only on standard output data. A child writing only to standard
    // error looks silent, and the 30 ms wait makes any change measurable.
    const qint64 created = process.lastOutputTime(false);
    QTest::qWait(30);
    process.feedError("working\n");
    QCOMPARE(process.lastOutputTime(false), created);
    process.feed("anything");
    QVERIFY(process.lastOutputTime(false) >= created + 30);
}

void TestQConvertProcess::codesReachTheChild()
{
    QConvertProcess process;
    // Each pause, resume or stop writes one code to the child's input. The echo-input child writes
    // back what it reads to standard error, and errorText collects that output.
    QVERIFY(process.start(kChild, {QStringLiteral("echo-input"), QStringLiteral("3")}));
    QVERIFY(process.isStarted());
    QVERIFY(process.working());
    process.pause();
    QVERIFY(process.isPaused());
    process.resume();
    QVERIFY(!process.isPaused());
    process.pause();
    process.stop();
    QVERIFY(process.isPaused()); // a stop changes no flag
    QTRY_VERIFY_WITH_TIMEOUT(process.isFinished(), 10000);
    // The child got exactly "1", "2" and "1": no line ends; the stop came after it read three.
    QCOMPARE(process.errorText(), QByteArray("121"));
    int code = -5;
    QVERIFY(process.exitedCleanly(code));
    QCOMPARE(code, 0);
    QVERIFY(!process.working());
}

// With no child, pause and resume only toggle the flag and stop has no visible effect.
// exitedCleanly returns false and sets the code to -1.
void TestQConvertProcess::codesWithoutChildOnlyChangeFlags()
{
    QConvertProcess process;
    process.pause();
    QVERIFY(process.isPaused());
    process.stop();
    process.resume();
    QVERIFY(!process.isPaused());
    QVERIFY(!process.isStarted());
    QVERIFY(!process.working());
    int code = 0;
    QVERIFY(!process.exitedCleanly(code));
    QCOMPARE(code, -1);
}

void TestQConvertProcess::endings_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("clean");
    QTest::addColumn<int>("code");
    QTest::newRow("success") << QStringList{"exit", "0"} << true << 0;
    QTest::newRow("failure") << QStringList{"exit", "3"} << false << 3;
    // A crash is not clean, and the code reported is the signal number.
    QTest::newRow("crash") << QStringList{"crash"} << false << int(SIGABRT);
}

void TestQConvertProcess::endings()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, clean);
    QFETCH(int, code);
    QConvertProcess process;
    QSignalSpy finished(&process, &QWorkProcess::onWorkFinished);
    QVERIFY(process.start(kChild, arguments));
    QTRY_VERIFY_WITH_TIMEOUT(process.isFinished(), 10000);
    // Both finished flags hold, and the finished signal fired exactly once.
    QVERIFY(process.isProcessFinished());
    QCOMPARE(finished.count(), 1);
    int exitCode = -5;
    QCOMPARE(process.exitedCleanly(exitCode), clean);
    QCOMPARE(exitCode, code);
}

void TestQConvertProcess::progressFromRealChild()
{
    QConvertProcess process;
    // The two arguments join into one line with backslash-n escapes that the child writes as line
    // ends. The expected 2.5 shows the joined line was parsed and "noise" was ignored.
    QVERIFY(process.start(kChild, {QStringLiteral("print"), QStringLiteral("<CONV-INFO>1:2"),
                                   QStringLiteral(".5\\nnoise\\n")}));
    QTRY_VERIFY_WITH_TIMEOUT(process.isFinished(), 10000);
    QCOMPARE(process.progress(), 2.5);
}

void TestQConvertProcess::startFailure()
{
    QConvertProcess process;
    // Bounds how long the failed start may take to report.
    process.setStartTimeoutMs(2000);
    QVERIFY(!process.start(QStringLiteral("/nonexistent/KelvaneConvertor"), {}));
    QVERIFY(process.isStarted()); // the attempt counts as a start
    QVERIFY(!process.working());
    // With no child, processId is 0, and the input write below has no target.
    QCOMPARE(process.processId(), qint64(0));
    int code = 0;
    QVERIFY(!process.exitedCleanly(code));
    QCOMPARE(code, -1);
    process.writeInput(QStringLiteral("1")); // no child: nothing happens
}

void TestQConvertProcess::waitOrKillEndsAChild()
{
    QConvertProcess process;
    process.setKillGraceMs(500);
    // The child sleeps 30 s, longer than any wait here, so it can end only through waitOrKill. The
    // test allows 30 s for it to be finished and reaped.
    QVERIFY(process.start(kChild, {QStringLiteral("sleep"), QStringLiteral("30")}));
    const qint64 pid = process.processId();
    process.waitOrKill(10);
    QTRY_VERIFY_WITH_TIMEOUT(process.isFinished(), 30000);
    QVERIFY(!process.working());
    QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), 30000);
}

void TestQConvertProcess::destructionEndsAChild()
{
    qint64 pid = 0;
    {
        // stderr-only keeps the child alive for 30 s with output on standard error only. Leaving
        // the block destroys the process, which must end the child.
        QConvertProcess process;
        QVERIFY(process.start(kChild, {QStringLiteral("stderr-only"), QStringLiteral("30")}));
        pid = process.processId();
        QVERIFY(pid > 0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), 30000);
}

void TestQConvertProcess::endingDoesNotWaitForTheChild_data()
{
    QTest::addColumn<bool>("byDestruction");
    QTest::newRow("destroyed") << true;
    QTest::newRow("wait or kill") << false;
}

void TestQConvertProcess::endingDoesNotWaitForTheChild()
{
    // A converter that takes its time over SIGTERM: the caller goes on at once, the child is
    // asked to end first (a converter removes its partial output then) and killed only after
    // the grace time.
    QFETCH(bool, byDestruction);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString log = dir.filePath(QStringLiteral("events.log"));
    // A unique_ptr lets the row destroy the process at a chosen moment with reset.
    auto process = std::make_unique<QConvertProcess>();
    process->setKillGraceMs(2000);
    // "deaf" makes the converter ignore SIGTERM, so it can end only by the kill after the 2000 ms
    // grace.
    QVERIFY(process->start(kChild, {QStringLiteral("conv"), QStringLiteral("steps=1000000"),
                                    QStringLiteral("step=500"), QStringLiteral("deaf"),
                                    QStringLiteral("log=") + log}));
    const qint64 pid = process->processId();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(log), 30000); // it has set up its signals
    if (byDestruction)
        process.reset();
    else
        process->waitOrKill(1);
    // Back at once: no grace time has passed without the event loop, so the child still runs.
    QVERIFY(!processGone(pid));
    QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), 30000);
    // Only the waitOrKill row still has an object whose finished state can be checked.
    if (process)
        QTRY_VERIFY_WITH_TIMEOUT(process->isFinished(), 30000);

    // One that ends on SIGTERM gets it before any kill.
    const QString termLog = dir.filePath(QStringLiteral("term.log"));
    process = std::make_unique<QConvertProcess>();
    // The grace is 60000 ms, well beyond the 30 s timeout, so the child vanishing in time shows it
    // ended on SIGTERM rather than by a kill.
    process->setKillGraceMs(60000);
    QVERIFY(process->start(kChild, {QStringLiteral("conv"), QStringLiteral("steps=1000000"),
                                    QStringLiteral("step=20"), QStringLiteral("term"),
                                    QStringLiteral("log=") + termLog}));
    const qint64 termPid = process->processId();
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(termLog), 30000);
    if (byDestruction)
        process.reset();
    else
        process->waitOrKill(1);
    QTRY_VERIFY_WITH_TIMEOUT(processGone(termPid), 30000);
    QFile events(termLog);
    QVERIFY(events.open(QIODevice::ReadOnly));
    // The log holds only the start and the term event, so no other signal reached the child first.
    QCOMPARE(events.readAll(), QByteArray(" start\n term\n"));
}

KX_TEST_MAIN(TestQConvertProcess)
#include "tst_qconvertprocess.moc"
