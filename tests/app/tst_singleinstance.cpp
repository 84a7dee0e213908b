#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsingleinstance.h"
#include "app/kxsrcmgr.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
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

    void firstCopyWithoutASocketLetsGoOfTheLock()
    {
        // A runtime folder so deep that no socket path below it fits the address limit.
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        QString deep = KxTestEnvironment::root() + QStringLiteral("/deep");
        while (deep.size() < 120)
            deep += QStringLiteral("/folder");
        QVERIFY(QDir().mkpath(deep));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(deep));
        const QString socket = kxSingleInstance::socketPath();
        const bool first = kxSingleInstance::instance()->isFirstInstance();
        // Another copy may take the lock: it would find no socket to ask.
        QLockFile later(socket + QStringLiteral(".lock"));
        const bool free = later.tryLock(0);
        later.unlock();
        kxSingleInstance::deleteInstance();
        qputenv("XDG_RUNTIME_DIR", runtime);
        QVERIFY(socket.startsWith(deep));
        QVERIFY(first);
        QVERIFY(free);
    }

    void laterStartThatCannotReachTheFirstStartsNormally()
    {
        // The lock is held but nobody answers on the socket (a copy that hangs, or one that
        // could not listen): the application starts and serves later starts itself.
        const QString socket = kxSingleInstance::socketPath();
        QLocalServer::removeServer(socket);
        QLockFile held(socket + QStringLiteral(".lock"));
        QVERIFY(held.tryLock(0));
        QProcess app;
        app.setProcessChannelMode(QProcess::ForwardedChannels);
        app.start(launcher(), {});
        QVERIFY(app.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket) || app.state() == QProcess::NotRunning,
                                 60000);
        QCOMPARE(app.state(), QProcess::Running);
        QLocalSocket ask;
        ask.connectToServer(socket);
        QVERIFY(ask.waitForConnected(10000));
        ask.write("activate\n");
        QByteArray reply;
        QTRY_COMPARE_WITH_TIMEOUT(reply += ask.readAll(), QByteArray("ok\n"), 30000);
        app.kill();
        QVERIFY(app.waitForFinished(60000));
        held.unlock();
        QLocalServer::removeServer(socket);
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
