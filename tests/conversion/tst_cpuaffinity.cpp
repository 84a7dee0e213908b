/*
 * Checks that a 32-bit affinity mask, in which bit b selects processors b, b + 32, b + 64 and so
 * on, is turned into a CPU set and a processor test that agree, and that a converter child started
 * directly or through the driver is confined to the processors the mask selects. The effective set
 * of each running process is read back from /proc/<pid>/status and compared with an expectation
 * built from the test's own allowed processors, so the results depend on the machine the test runs
 * on.
 */
#include "tests/support/kxtestharness.h"

#include "conversion/qconvertprocess.h"
#include "conversion/tcconverter.h"
#include "platform/convertor/kxcpuaffinity.h"
#include "tests/conversion/convfixtures.h"

#include <QFile>
#include <QSet>

#include <memory>

namespace {
// Program started as the converter in both process tests, given as a build-time macro.
const QString kChild = QStringLiteral(KX_FAKE_CHILD);

// The processors of a "Cpus_allowed_list" value ("0-3,8,10-11").
QSet<int> processorsOfList(const QString& list)
{
    QSet<int> processors;
    // A list such as "0-3,8,10-11" splits into "0-3", "8" and "10-11"; empty parts from stray
    // commas are skipped.
    for (const QString& part : list.trimmed().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = part.split(QLatin1Char('-'));
        const int first = ends.value(0).toInt();
        // A part without a dash is a single processor: "8" gives first = last = 8, while "10-11"
        // gives 10 and 11.
        const int last = ends.size() > 1 ? ends.value(1).toInt() : first;
        for (int p = first; p <= last; ++p)
            processors.insert(p);
    }
    return processors;
}

// The processors the process may run on, as the kernel reports them.
QSet<int> allowedProcessors(const QString& pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    // An unreadable status gives an empty set, so the test's own list comes out empty and the
    // checks on it fail.
    if (!status.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray& line : lines) {
        // The 18 characters of "Cpus_allowed_list:" are cut off; the tab that follows is removed
        // by the trimming in processorsOfList.
        if (line.startsWith("Cpus_allowed_list:"))
            return processorsOfList(QString::fromLatin1(line.mid(18)));
    }
    return {};
}

// The processors of the test process, lowest first.
QList<int> ownProcessors()
{
    QList<int> own = allowedProcessors(QStringLiteral("self")).values();
    // Sorted so that place 0 in the data rows is the lowest processor and place -1 the highest.
    std::sort(own.begin(), own.end());
    return own;
}
} // namespace

class TestCpuAffinity : public QObject
{
    Q_OBJECT

private slots:
    void maskBitsStandForEveryThirtySecondProcessor_data();
    void maskBitsStandForEveryThirtySecondProcessor();
    void startedConverterRunsOnTheMasksProcessors_data();
    void startedConverterRunsOnTheMasksProcessors();
    void theDriverHandsItsMaskToTheConverter();
};

void TestCpuAffinity::maskBitsStandForEveryThirtySecondProcessor_data()
{
    QTest::addColumn<quint32>("mask");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<int>>("left");
    // Processors up to 79: bit b stands for b, b + 32 and b + 64.
    QTest::newRow("bit 0") << 0x1u << QList<int>{0, 32, 64} << QList<int>{1, 31, 33, 63};
    QTest::newRow("bits 0 and 2") << 0x5u << QList<int>{0, 2, 32, 34} << QList<int>{1, 3, 33, 35};
    // In an int, bit 31 is the sign bit, so this row covers a mask that reaches the code as a
    // negative number.
    QTest::newRow("bit 31 (stored negative)")
        << 0x80000000u << QList<int>{31, 63, 95} << QList<int>{0, 30, 32, 62};
    QTest::newRow("every bit") << 0xFFFFFFFFu << QList<int>{0, 13, 31, 32, 39, 63} << QList<int>{};
    QTest::newRow("none") << 0x0u << QList<int>{} << QList<int>{0, 1, 32};
}

void TestCpuAffinity::maskBitsStandForEveryThirtySecondProcessor()
{
    QFETCH(quint32, mask);
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, left);
    cpu_set_t set;
    // The set and kxMaskSelectsProcessor are checked against the same lists, so the two
    // conversions must agree processor by processor.
    kxCpuSetFromMask(mask, &set);
    for (int p : selected) {
        QVERIFY2(kxMaskSelectsProcessor(mask, p), qPrintable(QString::number(p)));
        QVERIFY2(CPU_ISSET(p, &set), qPrintable(QString::number(p)));
    }
    for (int p : left) {
        QVERIFY2(!kxMaskSelectsProcessor(mask, p), qPrintable(QString::number(p)));
        QVERIFY2(!CPU_ISSET(p, &set), qPrintable(QString::number(p)));
    }
    // A negative processor is never selected, even by the mask with every bit set.
    QVERIFY(!kxMaskSelectsProcessor(mask, -1));
}

void TestCpuAffinity::startedConverterRunsOnTheMasksProcessors_data()
{
    QTest::addColumn<QList<int>>("chosen"); // places in the test's own processor list
    QTest::newRow("the first processor") << QList<int>{0};
    QTest::newRow("the last processor") << QList<int>{-1};
    QTest::newRow("first and last") << QList<int>{0, -1};
    QTest::newRow("no mask") << QList<int>{};
}

void TestCpuAffinity::startedConverterRunsOnTheMasksProcessors()
{
    QFETCH(QList<int>, chosen);
    const QList<int> own = ownProcessors();
    QVERIFY(!own.isEmpty());
    // The mask names the chosen processors by their bits; the kernel then allows each of the
    // test's processors whose number has one of those bits modulo 32.
    quint32 mask = 0;
    QSet<int> bits;
    for (int place : chosen) {
        // Place -1 stands for the last processor in the sorted list.
        const int processor = place < 0 ? own.last() : own.at(place);
        // Processors with equal numbers modulo 32 share a bit: processor 37 sets bit 5, as
        // processor 5 does.
        mask |= 1u << (processor % 32);
        bits.insert(processor % 32);
    }
    QSet<int> expected;
    for (int p : own) {
        // An empty mask is expected to leave the child every processor the test itself may use.
        if (mask == 0 || bits.contains(p % 32))
            expected.insert(p);
    }

    QConvertProcess process;
    // The int cast keeps the bit pattern, so a mask with bit 31 set is passed as a negative
    // number.
    process.setCpuAffinity(int(mask));
    // The child is asked to sleep so it is still running when its status is read.
    QVERIFY(process.start(kChild, {QStringLiteral("sleep"), QStringLiteral("30")}));
    const QString pid = QString::number(process.processId());
    QCOMPARE(allowedProcessors(pid), expected);
    process.waitOrKill(0);
}

void TestCpuAffinity::theDriverHandsItsMaskToTheConverter()
{
    const QList<int> own = ownProcessors();
    QVERIFY(!own.isEmpty());
    const int processor = own.last();
    // The fake child gets its sleeping order through the environment here, because the driver, not
    // the test, builds its command line.
    qputenv("KX_FAKE_MODE", "sleep 30");
    TcEditSettings record;
    kxcAddInput(record, kxcMedia({kxcVideo(0, 320, 240)}, {}, {}, 2),
                QStringLiteral("ufile:/nowhere/clip.mp4"));
    KxcOutput output;
    output.path = QStringLiteral("ufile:") + KxTestEnvironment::root() + "/clip.mp4";
    TcOutputSettings block = output.block();
    TcConverter driver;
    driver.setConverterProgram(kChild);
    // Only the bit of the test's highest processor is set, so the child's set must shrink to the
    // processors that share that bit.
    driver.SetCpuAffinity(int(1u << (processor % 32)));
    driver.AddTask(&block, &record);
    double seconds = 0;
    int index = 0;
    // The first progress poll must return 0 and, as the next checks require, leave the task's
    // process started and working.
    QCOMPARE(driver.GetProgress(seconds, index), 0);
    QVERIFY(driver.currentTask() && driver.currentTask()->pproc->isStarted());
    QVERIFY(driver.currentTask()->pproc->working());
    const QString pid = QString::number(driver.currentTask()->pproc->processId());
    QSet<int> expected;
    // Every one of the test's processors with the same number modulo 32 as the chosen one is
    // expected to be allowed.
    for (int p : own) {
        if (p % 32 == processor % 32)
            expected.insert(p);
    }
    QCOMPARE(allowedProcessors(pid), expected);
    driver.Stop(false);
}

KX_TEST_MAIN(TestCpuAffinity)
#include "tst_cpuaffinity.moc"
