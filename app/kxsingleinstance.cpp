#include "app/kxsingleinstance.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "platform/kxloghelper/kxloghelper.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

#include <unistd.h>

namespace {
kxSingleInstance* g_instance = nullptr;

const QByteArray kRequest = "activate\n";
const QByteArray kReply = "ok\n";
// How long a later copy keeps trying to reach a first copy that is still starting, and how
// long it waits for its answer; it ends in either case.
const int kConnectMs = 3000;
const int kReplyMs = 3000;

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
        if (!becomeFirst(base)) {
            // A lock without a server would make every later start wait for an answer that
            // never comes and end without a word: without the lock they start on their own.
            m_lock->unlock();
            logDone("kxSingleInstance", 1, "no instance socket; running unguarded");
        }
        return;
    }
    if (m_lock->error() == QLockFile::LockFailedError) {
        if (askFirstToShow(base)) {
            m_firstInstance = false;
            return;
        }
        // The copy holding the lock cannot be reached (hung, or without a socket): this one
        // starts normally and answers later starts itself.
        becomeFirst(base);
        return;
    }
    // The folder cannot hold the lock: no other copy can be detected either. Running beats
    // refusing to start without a word.
    logDone("kxSingleInstance", 1, "no instance lock in %s (error %d); running unguarded",
            qPrintable(runtimeFolder()), int(m_lock->error()));
}

kxSingleInstance::~kxSingleInstance()
{
    if (m_server)
        m_server->close(); // removes the socket file
    if (m_lock)
        m_lock->unlock();
}

bool kxSingleInstance::becomeFirst(const QString& base)
{
    // We hold the lock, so a socket file still there was left by a copy that died.
    QLocalServer::removeServer(base);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &kxSingleInstance::acceptConnection);
    if (!m_server->listen(base)) {
        logDone("kxSingleInstance", 1, "cannot listen on %s: %s", qPrintable(base),
                qPrintable(m_server->errorString()));
        delete m_server;
        m_server = nullptr;
        return false;
    }
    return true;
}

bool kxSingleInstance::askFirstToShow(const QString& base)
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
        if (clock.elapsed() >= kConnectMs) {
            logDone("kxSingleInstance", 1, "the running copy did not answer at %s",
                    qPrintable(base));
            return false;
        }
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
