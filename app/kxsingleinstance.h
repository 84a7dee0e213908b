#pragma once

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QLocalServer;
class QWidget;

// Only one copy of the application runs per user. The first copy holds a lock file and listens
// on a local socket in the user's private runtime folder, both named after the product; a later
// copy finds the lock held, asks the first copy over the socket to bring its activation window
// to the front, and reports that it is not the first. A lock or socket left behind by a copy
// that died is taken over. A first copy that cannot listen lets go of the lock, and a later
// copy that cannot reach the holder of the lock starts as the first.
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
    bool becomeFirst(const QString& base);
    // True when a first copy was reached and asked.
    bool askFirstToShow(const QString& base);
    void acceptConnection();
    void activateWindow();

    bool m_firstInstance = true;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr;
    QPointer<QWidget> m_activationWindow;
};
