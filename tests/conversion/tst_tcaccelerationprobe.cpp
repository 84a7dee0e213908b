/*
 * Checks the acceleration probes. The CUDA probe runs a program (here the scripted child, steered
 * by KX_FAKE_MODE) and answers true in these cases only when that program exits with code 0, and
 * false when it exits with 1, crashes or cannot be found. Its answer is kept until the test reset,
 * and the ATI checks stay false even after their probe has run.
 */
#include "tests/support/kxtestharness.h"

#include "conversion/tcaccelerationprobe.h"

class TestTcAccelerationProbe : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void cudaAnswer_data();
    void cudaAnswer();
    void cudaAnswerIsKept();
    void amdIsNeverAvailable();
};

void TestTcAccelerationProbe::cleanup()
{
    // Drops the cached answers after every test so the next test probes afresh, and unsets the
    // mode so it cannot leak into another test.
    resetAccelerationProbesForTest();
    qunsetenv("KX_FAKE_MODE");
}

void TestTcAccelerationProbe::cudaAnswer_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<bool>("available");
    const QString fake = QStringLiteral(KX_FAKE_CHILD);
    QTest::newRow("the test encode succeeds") << fake << QByteArray("exit 0") << true;
    QTest::newRow("the encoder is missing") << fake << QByteArray("exit 1") << false;
    QTest::newRow("the program crashes") << fake << QByteArray("crash") << false;
    QTest::newRow("no program") << QStringLiteral("/nonexistent/ffmpeg") << QByteArray() << false;
}

void TestTcAccelerationProbe::cudaAnswer()
{
    QFETCH(QString, program);
    QFETCH(QByteArray, mode);
    QFETCH(bool, available);
    // Points the next probe at the given program and forgets any earlier answer.
    resetAccelerationProbesForTest(program);
    qputenv("KX_FAKE_MODE", mode);
    QCOMPARE(probeCudaAcceleration(), available);
}

void TestTcAccelerationProbe::cudaAnswerIsKept()
{
    resetAccelerationProbesForTest(QStringLiteral(KX_FAKE_CHILD));
    qputenv("KX_FAKE_MODE", "exit 1");
    QVERIFY(!probeCudaAcceleration());
    // The probe is not run again, even though it would now succeed.
    qputenv("KX_FAKE_MODE", "exit 0");
    QVERIFY(!probeCudaAcceleration());
    // Only a reset forgets the answer. After it, a success is kept in the same way, even when the
    // program would now fail.
    resetAccelerationProbesForTest(QStringLiteral(KX_FAKE_CHILD));
    QVERIFY(probeCudaAcceleration());
    qputenv("KX_FAKE_MODE", "exit 1");
    QVERIFY(probeCudaAcceleration());
}

void TestTcAccelerationProbe::amdIsNeverAvailable()
{
    QVERIFY(!isAtiDriverReady());
    QVERIFY(!isAtiAppCardSupported());
    probeAtiAcceleration();
    QVERIFY(!isAtiDriverReady());
    QVERIFY(!isAtiAppCardSupported());
}

KX_TEST_MAIN(TestTcAccelerationProbe)
#include "tst_tcaccelerationprobe.moc"
