#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QProcess;

// One child process: started with an optional working directory and an argument list (never
// through a shell), its output and its end handed to virtual hooks, text written to its
// standard input, and killed on demand.
class QWorkProcess : public QObject
{
    Q_OBJECT
public:
    explicit QWorkProcess(QObject* parent = nullptr);
    ~QWorkProcess() override;

    void setWorkingDirectory(const QString& folder) { m_strWorkDir = folder; }
    // The processor mask (kxcpuaffinity.h) the next child runs with, applied before it
    // executes anything; 0 leaves it on every processor.
    void setCpuAffinity(int mask) { m_nCpuAffinity = mask; }
    // Waits up to the start timeout for the program to run; false (and no child) otherwise.
    bool start(const QString& program, const QStringList& arguments);
    // Nothing without a child; otherwise the text as Latin-1 bytes, without a line end.
    void writeInput(const QString& text);
    bool working() const;
    bool exitedCleanly(int& exitCode) const;
    // Waits up to ms for the child to end; then asks it to end (SIGTERM), so a converter can
    // stop its own work and remove its partial output, and kills it when it has not ended
    // after the grace time. Only the first wait blocks: the end arrives later, as any other.
    void waitOrKill(int ms);

    bool isStarted() const { return m_bStarted; }
    bool isProcessFinished() const { return m_bFinished; }
    qint64 processId() const;
    // Runs the function once the child has ended (at once when none runs). It still runs when
    // this object is gone before the child, since a child let go of is ended on its own.
    void whenEnded(const std::function<void()>& done);

    // The start wait (5000 ms) and the grace before a kill (2000 ms); tests shorten them.
    void setStartTimeoutMs(int ms) { m_nStartTimeoutMs = ms; }
    void setKillGraceMs(int ms) { m_nKillGraceMs = ms; }

signals:
    void onWorkFinished(int ec);

public slots:
    void workFinished();
    void workStdout();
    void workStderr();

protected:
    virtual void onProcessStarted();
    virtual void onProcessFinished(int exitCode);
    virtual void onStdoutData(const QByteArray& chunk);
    virtual void onStderrData(const QByteArray& chunk);

private:
    // Lets go of the child without waiting for it: a running child is ended as waitOrKill
    // does, and its process object deleted once it ended.
    void releaseChild();

    bool m_bStarted = false;
    bool m_bFinished = false;
    QProcess* m_pProcess = nullptr;
    QString m_strWorkDir;
    int m_nCpuAffinity = 0;
    int m_nStartTimeoutMs = 5000;
    int m_nKillGraceMs = 2000;
};
