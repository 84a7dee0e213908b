#include "app/kxsingleinstance.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "platform/kxloghelper/kxloghelper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
kxSingleInstance* g_instance = nullptr;

const QByteArray kRequest = "activate\n";
const QByteArray kReply = "ok\n";
// How long a later copy keeps trying to reach a first copy that is still starting, and how
// long it waits for its answer; it ends in either case.
const int kConnectMs = 3000;
const int kReplyMs = 3000;
// How often a copy that stands in for an unreachable holder tries to take the lock over.
const int kLockRetryMs = 1000;

// The product name made safe as a file name.
QString productKey()
{
    QString name = kxProductInfo::instance()->productName();
    if (name.isEmpty())
        name = QStringLiteral("kxapp");
    for (QChar& c : name) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('-') &&
            c != QLatin1Char('_') && c != QLatin1Char('.'))
            c = QLatin1Char('_');
    }
    return name;
}
} // namespace

kxSingleInstance* kxSingleInstance::instance()
{
    if (!g_instance)
        g_instance = new kxSingleInstance;
    return g_instance;
}

void kxSingleInstance::deleteInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

QString kxSingleInstance::runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QFileInfo info(runtime);
    if (!runtime.isEmpty() && info.isDir() && info.ownerId() == ::getuid())
        return info.absoluteFilePath();
    return kxSrcMgr::tempDir();
}

QString kxSingleInstance::socketPath()
{
    return runtimeFolder() + QLatin1Char('/') + productKey() + QStringLiteral(".instance");
}

kxSingleInstance::kxSingleInstance()
{
    const QString base = socketPath();
    m_lock = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
    // Only a lock whose process is gone is stale, however old it is.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        // A copy that stood in for the lock's last holder may still answer at the socket (it
        // takes the lock over a moment after the holder has gone): that copy is the running one.
        if (askRunningCopy(base, 0)) {
            m_lock->unlock();
            m_firstInstance = false;
            return;
        }
        if (!listenAt(base)) {
            // A lock without a server would make every later start wait for an answer that
            // never comes and end without a word: without the lock they start on their own.
            m_lock->unlock();
            logDone("kxSingleInstance", 1, "no instance socket; running unguarded");
        }
        return;
    }
    if (m_lock->error() == QLockFile::LockFailedError) {
        if (askRunningCopy(base, kConnectMs)) {
            m_firstInstance = false;
            return;
        }
        logDone("kxSingleInstance", 1, "the running copy did not answer at %s", qPrintable(base));
        // The copy holding the lock cannot be reached (hung, or its socket removed): this one
        // starts normally, answers later starts itself and holds the lock once that copy is gone.
        if (listenAt(base))
            takeLockWhenFree();
        return;
    }
    // The folder cannot hold the lock: no other copy can be detected either. Running beats
    // refusing to start without a word.
    logDone("kxSingleInstance", 1, "no instance lock in %s (error %d); running unguarded",
            qPrintable(runtimeFolder()), int(m_lock->error()));
}

kxSingleInstance::~kxSingleInstance()
{
    if (m_server) {
        // Another copy may listen at the path by now (it stood in while our socket was gone):
        // its socket stays. The check is made while ours still listens, so that the file's
        // inode cannot have been given to a new file.
        if (socketIsOurs())
            QFile::remove(m_socketPath);
        // Removes only the name the server was made under, which no longer exists.
        m_server->close();
    }
    if (m_lock)
        m_lock->unlock();
}

bool kxSingleInstance::listenAt(const QString& base)
{
    const QByteArray path = QFile::encodeName(base);
    if (size_t(path.size()) >= sizeof(sockaddr_un::sun_path)) {
        logDone("kxSingleInstance", 1, "cannot listen on %s: the path is too long",
                qPrintable(base));
        return false;
    }
    // The server listens under a name of this process first and is then renamed to the shared
    // path: the rename replaces a socket that nobody answers at in one step, and the server,
    // which removes the name it listened on when it closes, never removes the shared path.
    const QString own = runtimeFolder() + QLatin1Char('/') + productKey() + QLatin1Char('.') +
                        QString::number(QCoreApplication::applicationPid());
    const QByteArray ownPath = QFile::encodeName(own);
    QLocalServer::removeServer(own); // left by an earlier process of the same number
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &kxSingleInstance::acceptConnection);
    struct stat info = {};
    QString problem;
    if (!m_server->listen(own))
        problem = m_server->errorString();
    else if (::stat(ownPath.constData(), &info) != 0 ||
             ::rename(ownPath.constData(), path.constData()) != 0)
        problem = QString::fromLocal8Bit(std::strerror(errno));
    if (!problem.isEmpty()) {
        logDone("kxSingleInstance", 1, "cannot listen on %s: %s", qPrintable(base),
                qPrintable(problem));
        delete m_server;
        m_server = nullptr;
        return false;
    }
    m_socketPath = base;
    m_socketDevice = quint64(info.st_dev);
    m_socketInode = quint64(info.st_ino);
    return true;
}

bool kxSingleInstance::socketIsOurs() const
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(m_socketPath).constData(), &info) == 0 &&
           S_ISSOCK(info.st_mode) && quint64(info.st_dev) == m_socketDevice &&
           quint64(info.st_ino) == m_socketInode;
}

void kxSingleInstance::takeLockWhenFree()
{
    m_lockRetry = new QTimer(this);
    m_lockRetry->setInterval(kLockRetryMs);
    connect(m_lockRetry, &QTimer::timeout, this, [this]() {
        if (!m_lock->tryLock(0))
            return;
        m_lockRetry->stop();
        logDone("kxSingleInstance", 1, "the unreachable copy is gone; this copy holds the lock");
    });
    m_lockRetry->start();
}

bool kxSingleInstance::askRunningCopy(const QString& base, int patienceMs)
{
    QLocalSocket socket;
    QElapsedTimer clock;
    clock.start();
    // The first copy may hold the lock but not listen yet.
    while (true) {
        socket.connectToServer(base);
        if (socket.waitForConnected(kConnectMs))
            break;
        socket.abort();
        if (clock.elapsed() >= patienceMs)
            return false;
        QThread::msleep(50);
    }
    socket.write(kRequest);
    socket.waitForBytesWritten(kReplyMs);
    // The answer tells that the request was taken; a busy first copy is not waited for long.
    while (socket.bytesAvailable() < kReply.size() && socket.waitForReadyRead(kReplyMs)) {
    }
    socket.disconnectFromServer();
    return true;
}

void kxSingleInstance::acceptConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket]() {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > 64)
                    socket->abort(); // not one of ours
                return;
            }
            const QByteArray line = socket->readLine(64);
            if (line == kRequest) {
                activateWindow();
                socket->write(kReply);
            }
            socket->disconnectFromServer();
        });
    }
}

void kxSingleInstance::setActivationWindow(QWidget* window)
{
    m_activationWindow = window;
}

void kxSingleInstance::activateWindow()
{
    emit activationRequested();
    QWidget* window = m_activationWindow ? m_activationWindow->window() : nullptr;
    if (!window)
        return; // still starting (splash only): nothing to bring forward
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    window->update();
    QApplication::alert(window);
}
