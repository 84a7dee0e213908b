#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsingleinstance.h"
#include "app/kxsrcmgr.h"

#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QWidget>

// The guard in this process stands for the first copy; the real application from the build's
// application folder is started as the later copy. Both name the socket after the shipped
// product, in the test's private runtime folder.
class TestSingleInstance : public QObject
{
    Q_OBJECT
private:
    static QString launcher() { return QStringLiteral(KX_APP_DIR "/clipwright"); }

    // Starts the application and waits for it to end while this process keeps answering.
    static bool runLauncher(QProcess& process)
    {
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        QSignalSpy finished(&process, &QProcess::finished);
        process.start(launcher(), {});
        return finished.wait(60000);
    }

private slots:
    void init()
    {
        kxTestResetFramework();
        kxTestClearStores();
        kxTestLoadShippedProduct();
    }

    void cleanup()
    {
        kxSingleInstance::deleteInstance();
        kxTestResetFramework();
    }

    void firstCopyHoldsLockAndSocketUntilDeleted()
    {
        const QString socket = kxSingleInstance::socketPath();
        QVERIFY(socket.startsWith(qEnvironmentVariable("XDG_RUNTIME_DIR") + "/Clipwright"));
        QVERIFY(kxSingleInstance::instance()->isFirstInstance());
        QVERIFY(QFile::exists(socket));
        QVERIFY(QFile::exists(socket + QStringLiteral(".lock")));
        // Only this user may connect.
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QCOMPARE(QFileInfo(socket).permissions() & others, QFile::Permissions());
        QVERIFY(!kxSingleInstance::instance()->activationWindow());

        kxSingleInstance::deleteInstance();
        QVERIFY(!QFile::exists(socket));
        QVERIFY(!QFile::exists(socket + QStringLiteral(".lock")));
        // A later start is the first again.
        QVERIFY(kxSingleInstance::instance()->isFirstInstance());
    }

    void secondStartRaisesTheFirstWindowAndExits()
    {
        kxSingleInstance* guard = kxSingleInstance::instance();
        QVERIFY(guard->isFirstInstance());
        QWidget window;
        QWidget child(&window);
        window.resize(200, 100);
        window.showMinimized();
        QVERIFY(window.isMinimized());
        // The window that is brought forward is the top-level window of the one given.
        guard->setActivationWindow(&child);
        QSignalSpy requested(guard, &kxSingleInstance::activationRequested);

        QProcess second;
        QVERIFY(runLauncher(second));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(requested.count(), 1);
        QVERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());
    }

    void secondStartDuringStartUpBringsNothingForward()
    {
        kxSingleInstance* guard = kxSingleInstance::instance();
        QSignalSpy requested(guard, &kxSingleInstance::activationRequested);
        {
            // A window given and destroyed again (the splash phase has none).
            auto* gone = new QWidget;
            guard->setActivationWindow(gone);
            delete gone;
        }
        QProcess second;
        QVERIFY(runLauncher(second));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(requested.count(), 1);
        QVERIFY(!guard->activationWindow());
    }

    void deadCopyIsTakenOver()
    {
        const QString socket = kxSingleInstance::socketPath();
        QProcess first;
        first.setProcessChannelMode(QProcess::ForwardedChannels);
        first.start(launcher(), {});
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 60000);
        // While it runs, this process is a later copy and asks it to come forward.
        QVERIFY(!kxSingleInstance::instance()->isFirstInstance());
        kxSingleInstance::deleteInstance();
        QCOMPARE(first.state(), QProcess::Running);

        // It dies without cleaning up: lock and socket stay behind.
        first.kill();
        QVERIFY(first.waitForFinished(60000));
        QVERIFY(QFile::exists(socket));
        QVERIFY(QFile::exists(socket + QStringLiteral(".lock")));

        kxSingleInstance* guard = kxSingleInstance::instance();
        QVERIFY(guard->isFirstInstance());
        QSignalSpy requested(guard, &kxSingleInstance::activationRequested);
        QProcess second;
        QVERIFY(runLauncher(second));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(requested.count(), 1);
    }

    void foreignRequestsAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("other word") << QByteArray("hello\n");
        QTest::newRow("long line") << QByteArray(200, 'a');
        QTest::newRow("request with more") << QByteArray("activate now\n");
    }
    void foreignRequestsAreIgnored()
    {
        QFETCH(QByteArray, request);
        kxSingleInstance* guard = kxSingleInstance::instance();
        QSignalSpy requested(guard, &kxSingleInstance::activationRequested);
        QLocalSocket socket;
        socket.connectToServer(kxSingleInstance::socketPath());
        QVERIFY(socket.waitForConnected(5000));
        socket.write(request);
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QLocalSocket::UnconnectedState, 10000);
        QCOMPARE(requested.count(), 0);
        QVERIFY(socket.readAll().isEmpty());
    }
};

KX_TEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
