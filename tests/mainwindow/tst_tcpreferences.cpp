/*
 * Checks the preference accessors from tcpreferences.h against the kxSettings store. Each test
 * first reads a default, then writes through a setter or straight into kxSettings under the key,
 * and reads the value back. Data-driven tests pass getters and setters as std::function columns,
 * so one body covers many keys. Defaults that depend on processors are driven by loading a product
 * extend XML with a ProcessorsCount parameter. The processor count is worked out once and kept, so
 * a later parameter is seen only after resetProcessorCountForTest.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "mainwindow/tcpreferences.h"

#include <QStandardPaths>
#include <QThread>

#include <functional>

namespace {
// Loads a product whose only parameter is ProcessorsCount, set to the given text. A failing
// QVERIFY returns only from this helper, so the calling test goes on and fails at its own
// comparisons.
void setProcessorsParameter(const QString& value)
{
    QVERIFY(kxProductInfo::instance()->loadProductExtendXml(
        QStringLiteral("<E><Param name=\"ProcessorsCount\" value=\"%1\"/></E>").arg(value)));
}
} // namespace

class TestTcPreferences : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // init runs before each test function and before each data row, so a row sees defaults
        // rather than values written by the previous row.
        kxTestResetFramework();
        kxTestClearStores();
    }

    void boolKeys_data();
    void boolKeys();
    void pathKeys_data();
    void pathKeys();
    void writeOnlyKeys();
    void doneAction_data();
    void doneAction();
    void dvdLoadingMode();
    void processorCountFromProduct_data();
    void processorCountFromProduct();
    void processorCountIsWorkedOutOnce();
    void processesCountIsKeptWithinOneToEight_data();
    void processesCountIsKeptWithinOneToEight();
    void affinityMask();
};

using BoolGetter = std::function<bool()>;
using BoolSetter = std::function<void(bool)>;
// The std::function types must be declared as metatypes before QTest::addColumn can carry them in
// data columns.
Q_DECLARE_METATYPE(BoolGetter)
Q_DECLARE_METATYPE(BoolSetter)

void TestTcPreferences::boolKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<BoolGetter>("get");
    QTest::addColumn<BoolSetter>("set");
    QTest::newRow("CUDA") << "Conversion/CUDAEnabled" << BoolGetter(isCudaEnabled)
                          << BoolSetter(setCudaEnabled);
    QTest::newRow("ATI") << "Conversion/ATIEnabled" << BoolGetter(isAtiEnabled)
                         << BoolSetter(setAtiEnabled);
    QTest::newRow("ATI notice") << "Conversion/ATISupportShowAtStartUp"
                                << BoolGetter(atiSupportShowAtStartUp)
                                << BoolSetter(setAtiSupportShowAtStartUp);
    // These two keys have no setter here. The empty BoolSetter tests false in boolKeys, so for
    // these rows only the direct store writes are checked.
    QTest::newRow("DVD show mode")
        << "DVD/ShowModeSel" << BoolGetter(dvdShowModeSel) << BoolSetter();
    QTest::newRow("DVD only titles")
        << "DVD/onlytitleout" << BoolGetter(dvdOnlyTitleOut) << BoolSetter();
}

void TestTcPreferences::boolKeys()
{
    QFETCH(QString, key);
    QFETCH(BoolGetter, get);
    QFETCH(BoolSetter, set);
    kxSettings* settings = kxSettings::instance();
    QVERIFY(get()); // every one defaults to true
    // Only rows that supply a setter check that it writes the key and that the getter follows it.
    if (set) {
        set(false);
        QCOMPARE(settings->value(key), QVariant(false));
        QVERIFY(!get());
        set(true);
        QVERIFY(get());
    }
    // Writing the store directly shows that the getter reads the key when called. It also shows
    // that the text "true" is accepted as true, not only a stored bool.
    settings->setValue(key, false);
    QVERIFY(!get());
    settings->setValue(key, QStringLiteral("true"));
    QVERIFY(get());
}

using TextGetter = std::function<QString()>;
using TextSetter = std::function<void(const QString&)>;
Q_DECLARE_METATYPE(TextGetter)
Q_DECLARE_METATYPE(TextSetter)

void TestTcPreferences::pathKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<TextGetter>("get");
    QTest::addColumn<TextSetter>("set");
    QTest::newRow("video file") << "Edit/LastVideoFilePath" << TextGetter(lastVideoFilePath)
                                << TextSetter(setLastVideoFilePath);
    QTest::newRow("video folder") << "Edit/LastVideoFolder" << TextGetter(lastVideoFolder)
                                  << TextSetter(setLastVideoFolder);
    QTest::newRow("DVD folder") << "Edit/LastDVDFolder" << TextGetter(lastDvdFolder)
                                << TextSetter(setLastDvdFolder);
    QTest::newRow("DVD IFO") << "Edit/LastDVDIfoPath" << TextGetter(lastDvdIfoPath)
                             << TextSetter(setLastDvdIfoPath);
    QTest::newRow("BD playlist") << "Edit/LastBDPlaylist" << TextGetter(lastBdPlaylist)
                                 << TextSetter(setLastBdPlaylist);
}

void TestTcPreferences::pathKeys()
{
    QFETCH(QString, key);
    QFETCH(TextGetter, get);
    QFETCH(TextSetter, set);
    // With nothing stored, each path getter falls back to the writable Documents location.
    QCOMPARE(get(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    set(QStringLiteral("/media/films/a b"));
    QCOMPARE(kxSettings::instance()->value(key).toString(), QStringLiteral("/media/films/a b"));
    QCOMPARE(get(), QStringLiteral("/media/films/a b"));
}

// These setters have no getter here, so the test reads their keys from the store directly.
void TestTcPreferences::writeOnlyKeys()
{
    setLastBdFolder(QStringLiteral("/media/bd"));
    setVideoViewShowMode(2);
    QCOMPARE(kxSettings::instance()->value(QStringLiteral("Edit/LastBDFolder")).toString(),
             QStringLiteral("/media/bd"));
    QCOMPARE(kxSettings::instance()->value(QStringLiteral("VideoView/showMode")), QVariant(2));
}

void TestTcPreferences::doneAction_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("shutDown");
    // The absent row leaves the key unset. Only the exact text "Shut Down" counts, and the
    // lower-case row shows that the match depends on letter case.
    QTest::newRow("absent") << QVariant() << false;
    QTest::newRow("shut down") << QVariant(QStringLiteral("Shut Down")) << true;
    QTest::newRow("letter case") << QVariant(QStringLiteral("shut down")) << false;
    QTest::newRow("no action") << QVariant(QStringLiteral("No Action")) << false;
}

void TestTcPreferences::doneAction()
{
    QFETCH(QVariant, stored);
    if (stored.isValid())
        kxSettings::instance()->setValue(QStringLiteral("Conversion/DoneAction"), stored);
    QTEST(isDoneActionShutDown(), "shutDown");
}

void TestTcPreferences::dvdLoadingMode()
{
    // The leading :: calls the free function rather than this test slot of the same name. It gives
    // 1 with nothing stored and 0 for the non-numeric value "x".
    QCOMPARE(::dvdLoadingMode(), 1);
    kxSettings::instance()->setValue(QStringLiteral("DVD/DVDLoadingMode"), 3);
    QCOMPARE(::dvdLoadingMode(), 3);
    kxSettings::instance()->setValue(QStringLiteral("DVD/DVDLoadingMode"), QStringLiteral("x"));
    QCOMPARE(::dvdLoadingMode(), 0);
}

void TestTcPreferences::processorCountFromProduct_data()
{
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("mask");
    const int machine = QThread::idealThreadCount();
    // The shift is guarded because shifting a 32-bit unsigned by 32 or more is undefined. Below
    // 32, n threads give (1<<n)-1, e.g. 8 threads give 0xFF.
    const int machineMask = machine >= 32 ? -1 : int((1u << machine) - 1);
    QTest::newRow("two") << "2" << 2 << 0x3;
    QTest::newRow("four") << "4" << 4 << 0xF;
    QTest::newRow("twelve") << "12" << 12 << 0xFFF;
    // 32 and 40 processors both give the all-ones mask -1. Zero, negative and non-numeric
    // parameters fall back to the machine's thread count and its mask.
    QTest::newRow("thirty-two") << "32" << 32 << -1;
    QTest::newRow("forty") << "40" << 40 << -1;
    QTest::newRow("zero") << "0" << machine << machineMask;
    QTest::newRow("negative") << "-4" << machine << machineMask;
    QTest::newRow("text") << "many" << machine << machineMask;
}

void TestTcPreferences::processorCountFromProduct()
{
    QFETCH(QString, parameter);
    QFETCH(int, count);
    setProcessorsParameter(parameter);
    QCOMPARE(processorCount(), count);
    // Nothing stored: as many processes as processors, never more than 8.
    QCOMPARE(processesCount(), qMin(count, 8));
    // With nothing stored, the affinity mask equals the default mask built from the processor
    // count.
    QTEST(cpuAffinityMask(), "mask");
    QTEST(defaultCpuAffinityMask(), "mask");
}

void TestTcPreferences::processorCountIsWorkedOutOnce()
{
    setProcessorsParameter(QStringLiteral("2"));
    QCOMPARE(processorCount(), 2);
    // A product parameter changed later is not seen, by the count or by the defaults built on it.
    setProcessorsParameter(QStringLiteral("6"));
    QCOMPARE(processorCount(), 2);
    QCOMPARE(processesCount(), 2);
    QCOMPARE(cpuAffinityMask(), 0x3);
    // Tests that load another product forget the kept count.
    kxSettings::resetProcessorCountForTest();
    QCOMPARE(processorCount(), 6);
    QCOMPARE(processesCount(), 6);
    // After the reset, 6 processors give (1<<6)-1 = 0x3F and 6 processes, since 6 is below the cap
    // of 8.
    QCOMPARE(cpuAffinityMask(), 0x3F);
}

void TestTcPreferences::processesCountIsKeptWithinOneToEight_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("count");
    // The stored value is kept as given, but the read count is clamped: 20 reads as 8 and 0 reads
    // as 1.
    QTest::newRow("20") << 20 << 8;
    QTest::newRow("5") << 5 << 5;
    QTest::newRow("0") << 0 << 1;
}

void TestTcPreferences::processesCountIsKeptWithinOneToEight()
{
    QFETCH(int, stored);
    // With only 2 processors, a stored 5 still reads as 5, so a stored count is limited to 1..8
    // and not by the processor count.
    setProcessorsParameter(QStringLiteral("2"));
    setProcessesCount(stored);
    QCOMPARE(kxSettings::instance()->value(QStringLiteral("Convert/ProcessesCount")),
             QVariant(stored));
    QTEST(processesCount(), "count");
}

void TestTcPreferences::affinityMask()
{
    setProcessorsParameter(QStringLiteral("4"));
    QCOMPARE(cpuAffinityMask(), 0xF);
    // 0x5 selects the first and third of four processors. The stored mask replaces the default
    // 0xF.
    setCpuAffinityMask(0x5);
    QCOMPARE(cpuAffinityMask(), 0x5);
    QCOMPARE(kxSettings::instance()->value(QStringLiteral("Conversion/CPUAffinity")).toInt(), 0x5);
}

KX_TEST_MAIN(TestTcPreferences)
#include "tst_tcpreferences.moc"
