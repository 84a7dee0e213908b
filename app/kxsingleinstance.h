#pragma once

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QLocalServer;
class QTimer;
class QWidget;

// Only one copy of the application runs per user. The first copy holds a lock file and listens
// on a local socket in the user's private runtime folder, both named after the product; a later
// copy finds the lock held, asks the first copy over the socket to bring its activation window
// to the front, and reports that it is not the first. A lock or socket left behind by a copy
// that died is taken over. A first copy that cannot listen lets go of the lock. A later copy
// that cannot reach the holder of the lock (its socket was removed behind its back) starts as
// the first: it stands in at the socket and takes the lock over once the holder is gone, and a
// copy that takes a free lock first asks whoever still answers at the socket. A copy that ends
// removes the socket only while it is its own.
class kxSingleInstance : public QObject
{
    Q_OBJECT
public:
    // The first call performs the detection.
    static kxSingleInstance* instance();
    static void deleteInstance();

    bool isFirstInstance() const { return m_firstInstance; }
    // The window a later start brings forward (the main window, or the progress dialog while
    // a conversion runs).
    void setActivationWindow(QWidget* window);
    QWidget* activationWindow() const { return m_activationWindow; }

    // The folder holding the lock and the socket: $XDG_RUNTIME_DIR, else the private
    // temporary folder.
    static QString runtimeFolder();
    // The socket's path for the current product.
    static QString socketPath();

signals:
    // Emitted in the first copy after a later start asked it to come forward.
    void activationRequested();

private:
    kxSingleInstance();
    ~kxSingleInstance() override;
    // Listens at the socket path; false when this copy cannot be reached there.
    bool listenAt(const QString& base);
    // True when a running copy was reached at the socket and asked; connecting is tried again
    // for up to patienceMs (0: once).
    static bool askRunningCopy(const QString& base, int patienceMs);
    // Tries to take the lock now and then until it is this copy's.
    void takeLockWhenFree();
    // Whether the file at the socket path is still the one this copy listens on.
    bool socketIsOurs() const;
    void acceptConnection();
    void activateWindow();

    bool m_firstInstance = true;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    QTimer* m_lockRetry = nullptr;
    QString m_socketPath;
    // The device and inode of the socket file this copy made.
    quint64 m_socketDevice = 0;
    quint64 m_socketInode = 0;
    QPointer<QWidget> m_activationWindow;
};
