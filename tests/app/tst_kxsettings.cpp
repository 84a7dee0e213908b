/*
 * Tests kxSettings: where its stores and folders live, the defaults of an empty store, clamping,
 * processor counts, saving and loading the last profile, version comparison, the forced-update
 * decision and the installed-copies registry. init clears the stores, deletes the documents folder
 * and makes an app dir holding a product XML with version 3.0.5, then loads it into kxProductInfo.
 * That makes the company's full name and the product name the organisation and application names.
 * processesCountOn narrows the process's processor affinity through sched_setaffinity, so counts
 * that depend on the processors available can be checked, and restores it afterwards.
 */
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "tests/support/kxtestharness.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include <sched.h>

namespace {
// processesCount while the process may run on its first n processors only (0 when it has
// fewer); the processors it had are given back.
int processesCountOn(const kxSettings* settings, int n)
{
    // The current affinity is saved so it can be restored after the narrowed reading.
    cpu_set_t own;
    CPU_ZERO(&own);
    // Returns 0 when the affinity cannot be read or allows fewer than n processors.
    if (::sched_getaffinity(0, sizeof(own), &own) != 0 || CPU_COUNT(&own) < n)
        return 0;
    // The count is worked out once and kept: forget it around the narrowed run.
    kxSettings::resetProcessorCountForTest();
    cpu_set_t first;
    CPU_ZERO(&first);
    // Takes the first n allowed processors by index and skips those not allowed: allowed {0,2,3}
    // with n=2 gives {0,2}.
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < n; ++cpu) {
        if (CPU_ISSET(cpu, &own)) {
            CPU_SET(cpu, &first);
            ++taken;
        }
    }
    if (::sched_setaffinity(0, sizeof(first), &first) != 0)
        return 0;
    // Read while narrowed, so the count reflects only the n processors.
    const int count = settings->processesCount();
    ::sched_setaffinity(0, sizeof(own), &own);
    kxSettings::resetProcessorCountForTest();
    return count;
}
} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
private:
    kxSettings* s = nullptr;
    // Folder getters create their folders under this location. init deletes it, so the creation
    // checks start from nothing.
    QString docs() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }

private slots:
    void init()
    {
        kxTestResetFramework();
        kxTestClearStores();
        QDir(docs()).removeRecursively();
        kxTestMakeAppDir(
            QStringLiteral("settings"),
            QStringLiteral("<C><Company><Title>Acme</Title><FullName>Acme Ltd</FullName>"
                           "</Company><Product><Name>Tool</Name><GUID>{abc}</GUID>"
                           "<ProductID>t1</ProductID><Version>3.0.5</Version>"
                           "</Product></C>"));
        QVERIFY(kxProductInfo::instance()->loadProductXml(kxSrcMgr::instance()->productXmlText()));
        s = kxSettings::instance();
    }

    void storeIsNamedAfterCompanyAndProduct()
    {
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Acme Ltd"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Tool"));
        s->setValue(QStringLiteral("Edit/x"), 5);
        // A default QSettings picks up the organisation and application names, which come from the
        // company full name and the product name.
        QVERIFY(QSettings().fileName().endsWith(QStringLiteral("/Acme Ltd/Tool.conf")));
        // The per-product store sits beside it, and is no file named after a registry path.
        const QString clsid = s->clsidStorePath();
        QCOMPARE(QFileInfo(clsid).path(), QFileInfo(QSettings().fileName()).path());
        QVERIFY(!clsid.contains(QStringLiteral("HKEY")));
        s->setClsidValue(QStringLiteral("affini"), QStringLiteral("text"));
        QCOMPARE(s->clsidValue(QStringLiteral("affini")).toString(), QStringLiteral("text"));
        // The default passed in is returned when the key has never been stored.
        QCOMPARE(s->clsidValue(QStringLiteral("custom_affiliate_control"), 1).toInt(), 1);
    }

    void defaultsOfAnEmptyStore()
    {
        QCOMPARE(s->snapshotFormat(), QStringLiteral("JPEG"));
        QCOMPARE(s->isAutoUpdateEnabled(), true);
        QCOMPARE(s->updateCheckInterval(), 7);
        QCOMPARE(s->isUpdateSelfIncluded(), false);
        QCOMPARE(s->forceMinVersion(), QString());
        QCOMPARE(s->availabilityInterval(), 1);
        QCOMPARE(s->availabilityLastCheck(), 0u);
        QCOMPARE(s->availabilityCode(), 0);
        QCOMPARE(s->isAvailabilityConnected(), false);
        QCOMPARE(s->value(QStringLiteral("Nope/key"), 42).toInt(), 42);
        // With nothing stored, skin and language return the default they are given.
        QCOMPARE(s->skin(QStringLiteral("dflt")), QStringLiteral("dflt"));
        QCOMPARE(s->language(QStringLiteral("xx")), QStringLiteral("xx"));
    }

    // Getters create what they return. Video and Snapshot sit under the documents folder and the
    // company full name. The temp folder ends with the company title and then the product name.
    void folderGettersCreateTheirFolders()
    {
        const QString root = docs() + QStringLiteral("/Acme Ltd");
        QVERIFY(!QDir(root).exists());
        QCOMPARE(s->outputFolder(), root + QStringLiteral("/Video"));
        QVERIFY(QDir(root + QStringLiteral("/Video")).exists());
        QCOMPARE(s->snapshotPath(), root + QStringLiteral("/Snapshot"));
        QVERIFY(QDir(root + QStringLiteral("/Snapshot")).exists());
        const QString temp = s->tempFolder();
        QVERIFY(temp.endsWith(QStringLiteral("/Acme/Tool")));
        QVERIFY(QDir(temp).exists());
    }

    // An empty stored folder falls back to the default folder, but an empty snapshot format is
    // returned as stored instead of becoming JPEG.
    void emptyFolderTextTakesTheDefaultButOtherTextsStayEmpty()
    {
        s->setValue(QStringLiteral("Output/Video"), QString());
        s->setValue(QStringLiteral("Snapshot/Format"), QString());
        QCOMPARE(s->outputFolder(), docs() + QStringLiteral("/Acme Ltd/Video"));
        QCOMPARE(s->snapshotFormat(), QString());
    }

    void setFolderDoesNotCreateTheNewFolder()
    {
        const QString target = KxTestEnvironment::root() + QStringLiteral("/out/new");
        s->setOutputFolder(target);
        QVERIFY(!QDir(target).exists());
        QCOMPARE(s->outputFolder(), target);
        // Now it exists: reading the folder through the getter is what creates it.
        QVERIFY(QDir(target).exists());
        // The output root is only created when the video folder falls back to it.
        QVERIFY(!QDir(docs() + QStringLiteral("/Acme Ltd")).exists());
    }

    void skinAndLanguageAreTrimmedAndMustBeInstalled()
    {
        kxSrcMgr::instance()->setAvailableForTest({QStringLiteral("blue")}, {QStringLiteral("de")});
        // Stored trimmed, so reading it gives "blue".
        s->setSkin(QStringLiteral("  blue "));
        QCOMPARE(s->skin(QStringLiteral("dflt")), QStringLiteral("blue"));
        s->setSkin(QStringLiteral("gone"));
        // "gone" is not installed, so the default argument comes back.
        QCOMPARE(s->skin(QStringLiteral("dflt")), QStringLiteral("dflt"));
        s->setLanguage(QStringLiteral("de"));
        QCOMPARE(s->language(QStringLiteral("en")), QStringLiteral("de"));
    }

    // The stored count is clamped to 1..8. Text that is not a number counts as 0 and therefore
    // gives 1: 12 gives 8, and -4 gives 1.
    void processesCountIsKeptWithinOneToEight_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("count");
        QTest::newRow("12") << QVariant(12) << 8;
        QTest::newRow("3") << QVariant(3) << 3;
        QTest::newRow("0") << QVariant(0) << 1;
        QTest::newRow("-4") << QVariant(-4) << 1;
        QTest::newRow("text") << QVariant(QStringLiteral("abc")) << 1;
    }
    void processesCountIsKeptWithinOneToEight()
    {
        QFETCH(QVariant, stored);
        s->setValue(QStringLiteral("Convert/ProcessesCount"), stored);
        QTEST(s->processesCount(), "count");
    }

    void processesCountDefaultsAndAffinity()
    {
        // Without a product count, the processors the program may run on: one, then two.
        QCOMPARE(processesCountOn(s, 1), 1);
        QCOMPARE(processesCountOn(s, 2), 2);
        // Affinity is restored, so with no product count the processor count equals Qt's ideal
        // thread count.
        QCOMPARE(kxSettings::processorCount(), QThread::idealThreadCount());
        QVERIFY(kxProductInfo::instance()->loadProductExtendXml(
            QStringLiteral("<E><Param name=\"ProcessorsCount\" value=\"40\"/></E>")));
        // The count was worked out before the product's came and is kept; it is read again only
        // after a reset.
        QCOMPARE(kxSettings::processorCount(), QThread::idealThreadCount());
        kxSettings::resetProcessorCountForTest();
        QCOMPARE(kxSettings::processorCount(), 40);
        // No count is stored, so 40 processors are clamped to 8.
        QCOMPARE(s->processesCount(), 8);
        // 40 processors: the 32-bit mask has every bit set and reads as a negative number.
        QCOMPARE(s->cpuAffinityMask(), -1);
        // 0x5 selects processors 0 and 2.
        s->setCpuAffinityMask(0x5);
        QCOMPARE(s->cpuAffinityMask(), 0x5);
        // 0x80000001 as a signed int is -2147483647, and the mask is stored as that signed decimal
        // text.
        s->setCpuAffinityMask(int(0x80000001u));
        QCOMPARE(s->value(QStringLiteral("Conversion/CPUAffinity")).toString(),
                 QStringLiteral("-2147483647"));
    }

    // Loading writes only the outputs whose keys exist: the group id and audio codec change, and
    // the rest keep the values set here.
    void lastProfileOverwritesOnlyPresentKeys()
    {
        int g = -1, p = -1, w = 11, h = 12, fr = 13, vb = 14, dw = 15, dh = 16, sr = 17, ab = 18,
            ch = 19;
        QString vc = QStringLiteral("keep"), ac = QStringLiteral("keepA");
        s->setValue(QStringLiteral("Profile/nGroupID"), 3);
        s->setValue(QStringLiteral("Profile/strAudioCodec"), QStringLiteral("aac"));
        s->loadLastProfile(g, p, vc, w, h, fr, vb, dw, dh, ac, sr, ab, ch);
        QCOMPARE(g, 3);
        QCOMPARE(p, -1);
        QCOMPARE(vc, QStringLiteral("keep"));
        QCOMPARE(ac, QStringLiteral("aac"));
        QCOMPARE(ch, 19);
        // Saving writes all thirteen values, so the next load overwrites every output.
        s->saveLastProfile(1, 2, QStringLiteral("h264"), 640, 480, 25000, 800, 4, 3,
                           QStringLiteral("mp3"), 44100, 128, 2);
        s->loadLastProfile(g, p, vc, w, h, fr, vb, dw, dh, ac, sr, ab, ch);
        QCOMPARE(QList<int>({g, p, w, h, fr, vb, dw, dh, sr, ab, ch}),
                 QList<int>({1, 2, 640, 480, 25000, 800, 4, 3, 44100, 128, 2}));
        QCOMPARE(vc, QStringLiteral("h264"));
        QCOMPARE(ac, QStringLiteral("mp3"));
    }

    // Parts split on '.' are compared as numbers, and a part that is not a number counts as 0.
    // With an equal prefix, the version with more parts is greater: "1.2.0" > "1.2", while "1..2"
    // equals "1.0.2".
    void compareVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("result");
        QTest::newRow("1.2.10 > 1.2.9") << "1.2.10"
                                        << "1.2.9" << 1;
        // Numeric, not text order: 2 < 10.
        QTest::newRow("2 < 10") << "2"
                                << "10" << -1;
        QTest::newRow("1.2 < 1.2.0") << "1.2"
                                     << "1.2.0" << -1;
        QTest::newRow("1.2.0 > 1.2") << "1.2.0"
                                     << "1.2" << 1;
        QTest::newRow("1.x == 1.0") << "1.x"
                                    << "1.0" << 0;
        QTest::newRow("equal") << "3.1.0"
                               << "3.1.0" << 0;
        QTest::newRow("empty parts") << "1..2"
                                     << "1.0.2" << 0;
    }
    void compareVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QTEST(kxSettings::compareVersions(a, b), "result");
    }

    // Forced when the minimum is above the current version and the current version is not in the
    // ';'-separated exclude list, or when the two are equal and SelfIncluded is set. An empty or
    // lower minimum never forces. For example 3.1 against 3.0.5: 3 equals 3, then 1 > 0, so it is
    // forced.
    void forcedUpdate_data()
    {
        QTest::addColumn<QString>("minimum");
        QTest::addColumn<QString>("excluded");
        QTest::addColumn<bool>("selfIncluded");
        QTest::addColumn<bool>("forced");
        // The current version is 3.0.5.
        QTest::newRow("no minimum") << ""
                                    << "" << true << false;
        QTest::newRow("minimum above") << "3.1"
                                       << "" << false << true;
        QTest::newRow("minimum above, current excluded") << "3.1"
                                                         << "2.9;3.0.5" << false << false;
        QTest::newRow("equal, not self-included") << "3.0.5"
                                                  << "" << false << false;
        QTest::newRow("equal, self-included") << "3.0.5"
                                              << "" << true << true;
        QTest::newRow("minimum below") << "3.0.4"
                                       << "" << true << false;
    }
    void forcedUpdate()
    {
        QFETCH(QString, minimum);
        QFETCH(QString, excluded);
        QFETCH(bool, selfIncluded);
        s->setValue(QStringLiteral("Update/ForceMinVersion"), minimum);
        s->setValue(QStringLiteral("Update/ExcludeVersion"), excluded);
        s->setValue(QStringLiteral("Update/SelfIncluded"), selfIncluded);
        QTEST(s->isForcedUpdateRequired(), "forced");
    }

    void registerAndDeregister()
    {
        // Records this executable's path with its product version in this product's copies. It
        // also puts the product id under an "Installed" store kept beside the company's other
        // settings.
        registerInstalledCopy();
        QVariantMap copies = thisProductInstalledCopies();
        QCOMPARE(copies.value(QCoreApplication::applicationFilePath()).toString(),
                 QStringLiteral("3.0.5"));
        QSettings other(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Acme Ltd"),
                        QStringLiteral("Installed"));
        QVERIFY(other.contains(QStringLiteral("t1")));
        deregisterInstalledCopy();
        QVERIFY(thisProductInstalledCopies().isEmpty());
        // sync reloads what the other QSettings object wrote to the file before the key is
        // checked.
        other.sync();
        QVERIFY(!other.contains(QStringLiteral("t1")));
    }
};

KX_TEST_MAIN(TestSettings)
#include "tst_kxsettings.moc"
