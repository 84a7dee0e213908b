#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsingleinstance.h"
#include "app/kxsrcmgr.h"

#include <QDir>
#include <QHash>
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
    // Copies of the guard in processes of their own (kx_instance_peer), known by a letter.
    QHash<QString, QProcess*> m_peers;

    static QString peerProgram()
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/kx_instance_peer");
    }

    // Everything the peer has printed so far.
    static QByteArray peerOutput(QProcess* peer)
    {
        QByteArray& seen = s_outputs[peer];
        seen += peer->readAllStandardOutput();
        return seen;
    }
    static int activations(QProcess* peer) { return int(peerOutput(peer).count("activated\n")); }
    static inline QHash<QProcess*, QByteArray> s_outputs;

    // The process id written into the lock file, 0 when there is none.
    static qint64 lockHolder()
    {
        QLockFile lock(kxSingleInstance::socketPath() + QStringLiteral(".lock"));
        qint64 pid = 0;
        QString host, application;
        return lock.getLockInfo(&pid, &host, &application) ? pid : 0;
    }

    // One step of a sequence of starts and quits:
    //   "X first"   X starts and runs as the copy that answers later starts
    //   "X asks Y"  X starts, asks Y (and no other copy) to come forward and ends with 0
    //   "X quits"   X ends as the application ends; "X dies" it is killed
    //   "X holds"   X takes the lock (at once or a little later)
    //   "vanish"    the socket file is removed behind the copies' backs
    void runStep(const QString& step)
    {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words.first() == QLatin1String("vanish")) {
            QVERIFY(QFile::remove(kxSingleInstance::socketPath()));
            return;
        }
        const QString name = words.at(0);
        const QString verb = words.at(1);
        if (verb == QLatin1String("first") || verb == QLatin1String("asks")) {
            QVERIFY2(!m_peers.contains(name), qPrintable(step));
            auto* peer = new QProcess(this);
            m_peers.insert(name, peer);
            peer->setProcessChannelMode(QProcess::SeparateChannels);
            peer->setReadChannel(QProcess::StandardOutput);
            QHash<QString, int> before;
            for (auto it = m_peers.cbegin(); it != m_peers.cend(); ++it)
                before.insert(it.key(), activations(it.value()));
            peer->start(peerProgram(), {});
            QVERIFY2(peer->waitForStarted(60000), qPrintable(step));
            if (verb == QLatin1String("first")) {
                QTRY_VERIFY2_WITH_TIMEOUT(!peerOutput(peer).isEmpty() ||
                                              peer->state() == QProcess::NotRunning,
                                          qPrintable(step), 60000);
                QCOMPARE(peerOutput(peer), QByteArray("first\n"));
                return;
            }
            const QString asked = words.at(2);
            QVERIFY2(m_peers.contains(asked), qPrintable(step));
            QTRY_VERIFY2_WITH_TIMEOUT(peer->state() == QProcess::NotRunning ||
                                          peerOutput(peer) == "first\n",
                                      qPrintable(step), 60000);
            // A copy that started as the first is a second copy that nobody answered.
            QCOMPARE(peerOutput(peer), QByteArray("second\n"));
            QTRY_COMPARE_WITH_TIMEOUT(peer->state(), QProcess::NotRunning, 60000);
            QCOMPARE(peer->exitStatus(), QProcess::NormalExit);
            QCOMPARE(peer->exitCode(), 0);
            QTRY_COMPARE_WITH_TIMEOUT(activations(m_peers.value(asked)), before.value(asked) + 1,
                                      30000);
            for (auto it = m_peers.cbegin(); it != m_peers.cend(); ++it) {
                if (it.key() != asked && it.key() != name)
                    QVERIFY2(activations(it.value()) == before.value(it.key()),
                             qPrintable(step + QStringLiteral(": ") + it.key() +
                                        QStringLiteral(" was asked too")));
            }
            return;
        }
        QProcess* peer = m_peers.value(name);
        QVERIFY2(peer && peer->state() == QProcess::Running, qPrintable(step));
        if (verb == QLatin1String("quits")) {
            peer->write("quit\n");
            QTRY_COMPARE_WITH_TIMEOUT(peer->state(), QProcess::NotRunning, 60000);
            QCOMPARE(peer->exitStatus(), QProcess::NormalExit);
            QCOMPARE(peer->exitCode(), 0);
        } else if (verb == QLatin1String("dies")) {
            peer->kill();
            QTRY_COMPARE_WITH_TIMEOUT(peer->state(), QProcess::NotRunning, 60000);
        } else if (verb == QLatin1String("holds")) {
            QTRY_COMPARE_WITH_TIMEOUT(lockHolder(), peer->processId(), 30000);
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step: ") + step));
        }
    }

    // Ends every peer still running, as the application ends.
    void endPeers()
    {
        for (QProcess* peer : std::as_const(m_peers)) {
            if (peer->state() != QProcess::NotRunning) {
                peer->write("quit\n");
                if (!peer->waitForFinished(60000))
                    peer->kill();
                peer->waitForFinished(60000);
            }
            s_outputs.remove(peer);
            delete peer;
        }
        m_peers.clear();
    }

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
        endPeers();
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

    // Copies started and quit in turn, some of them while the socket file has vanished (a cleaner
    // of the runtime folder): a copy that started without reaching the lock's holder stands in
    // for it, takes the lock over once the holder is gone, and no copy removes a socket that is
    // not its own, so that every later start finds exactly one copy to ask.
    void oneReachableCopyInEveryOrder_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("plain") << QStringList{"A first", "B asks A", "A quits",
                                              "C first", "C holds",  "D asks C"};
        QTest::newRow("holder quits, then a start") << QStringList{
            "A first", "vanish", "B first", "A quits", "C asks B", "B holds", "D asks B"};
        QTest::newRow("a start, then the holder quits") << QStringList{
            "A first", "vanish", "B first", "C asks B", "A quits", "B holds", "D asks B"};
        QTest::newRow("holder dies")
            << QStringList{"A first", "vanish", "B first", "A dies", "B holds", "C asks B"};
        QTest::newRow("stand-in quits first") << QStringList{
            "A first", "vanish", "B first", "B quits", "C first", "A quits", "C holds", "D asks C"};
        QTest::newRow("stand-in holds, then quits")
            << QStringList{"A first", "vanish",  "B first", "A quits", "B holds",
                           "B quits", "C first", "C holds", "D asks C"};
    }
    void oneReachableCopyInEveryOrder()
    {
        QFETCH(QStringList, steps);
        for (const QString& step : std::as_const(steps)) {
            runStep(step);
            if (QTest::currentTestFailed())
                QFAIL(qPrintable(QStringLiteral("at step \"") + step + QStringLiteral("\"")));
        }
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
