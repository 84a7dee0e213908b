#include "conversion/qworkprocess.h"

#include "platform/convertor/kxcpuaffinity.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <cstdint>
#include <utility>

namespace {
// SIGTERM now, SIGKILL after the grace time unless the child ended meanwhile (or the context
// object is gone).
void terminateThenKill(QProcess* process, int graceMs, QObject* context)
{
    process->terminate();
    QTimer::singleShot(graceMs, context, [process]() {
        if (process->state() != QProcess::NotRunning)
            process->kill();
    });
}

// Ends a child its owner let go of without making anyone wait: SIGTERM at once (a converter
// then stops its work and removes its partial output), SIGKILL when it has not ended after the
// grace time, and the process object deleted once the child ended. It is a child of the
// application object: whatever still runs when the application ends is ended then, with the
// waits, since no window needs the thread any more.
class EndingChild : public QObject
{
public:
    EndingChild(QProcess* process, int graceMs)
        : QObject(QCoreApplication::instance()), m_process(process), m_graceMs(graceMs)
    {
        process->setParent(this);
        connect(process, &QProcess::finished, this, &QObject::deleteLater);
        terminateThenKill(process, graceMs, this);
    }
    ~EndingChild() override { endNow(m_process, m_graceMs); }

    // The blocking way, for the end of the application and for threads without the
    // application's event loop.
    static void endNow(QProcess* process, int graceMs)
    {
        if (process->state() == QProcess::NotRunning)
            return;
        process->terminate();
        if (!process->waitForFinished(graceMs)) {
            process->kill();
            process->waitForFinished(graceMs);
        }
    }

private:
    QProcess* m_process;
    int m_graceMs;
};
} // namespace

QWorkProcess::QWorkProcess(QObject* parent) : QObject(parent) {}

QWorkProcess::~QWorkProcess()
{
    if (!m_pProcess)
        return;
    // The subclass is gone already: no hook may run while the child ends.
    releaseChild();
}

void QWorkProcess::releaseChild()
{
    QProcess* process = std::exchange(m_pProcess, nullptr);
    process->disconnect(this);
    QCoreApplication* app = QCoreApplication::instance();
    if (process->state() == QProcess::NotRunning) {
        delete process;
    } else if (app && app->thread() == QThread::currentThread() &&
               process->thread() == app->thread()) {
        new EndingChild(process, m_nKillGraceMs);
    } else {
        EndingChild::endNow(process, m_nKillGraceMs);
        delete process;
    }
}

bool QWorkProcess::start(const QString& program, const QStringList& arguments)
{
    if (m_pProcess) {
        // A driver starts each process once; a second start replaces an ended child.
        releaseChild();
    }
    m_pProcess = new QProcess(this);
    m_bStarted = true;
    m_bFinished = false;
    connect(m_pProcess, &QProcess::finished, this, &QWorkProcess::workFinished);
    connect(m_pProcess, &QProcess::readyReadStandardOutput, this, &QWorkProcess::workStdout);
    connect(m_pProcess, &QProcess::readyReadStandardError, this, &QWorkProcess::workStderr);
    if (!m_strWorkDir.isEmpty())
        m_pProcess->setWorkingDirectory(m_strWorkDir);
    if (m_nCpuAffinity != 0) {
        // In the child, before exec: the converter and all it starts inherit the mask.
        const auto mask = std::uint32_t(m_nCpuAffinity);
        m_pProcess->setChildProcessModifier([mask]() { kxApplyCpuAffinity(0, mask); });
    }
    m_pProcess->start(program, arguments, QIODevice::ReadWrite);
    if (!m_pProcess->waitForStarted(m_nStartTimeoutMs)) {
        releaseChild();
        return false;
    }
    onProcessStarted();
    return true;
}

void QWorkProcess::writeInput(const QString& text)
{
    if (!m_pProcess)
        return;
    m_pProcess->write(text.toLatin1());
}

bool QWorkProcess::working() const
{
    return m_pProcess && m_pProcess->state() == QProcess::Running;
}

bool QWorkProcess::exitedCleanly(int& exitCode) const
{
    exitCode = m_pProcess ? m_pProcess->exitCode() : -1;
    // A crash also ends with the finished signal; only a normal exit with code 0 is clean.
    return m_bFinished && m_pProcess && m_pProcess->exitStatus() == QProcess::NormalExit &&
           exitCode == 0;
}

void QWorkProcess::waitOrKill(int ms)
{
    if (!m_pProcess)
        return;
    if (m_pProcess->state() == QProcess::NotRunning || m_pProcess->waitForFinished(ms))
        return;
    // Its end arrives as any other end does.
    terminateThenKill(m_pProcess, m_nKillGraceMs, m_pProcess);
}

qint64 QWorkProcess::processId() const
{
    return m_pProcess ? m_pProcess->processId() : 0;
}

void QWorkProcess::whenEnded(const std::function<void()>& done)
{
    if (!m_pProcess || m_pProcess->state() == QProcess::NotRunning) {
        done();
        return;
    }
    // The connection lives with the process object, which outlives this one until the child
    // has ended.
    connect(m_pProcess, &QProcess::finished, m_pProcess,
            [done](int, QProcess::ExitStatus) { done(); });
}

void QWorkProcess::workFinished()
{
    m_bFinished = true;
    onProcessFinished(m_pProcess ? m_pProcess->exitCode() : -1);
}

void QWorkProcess::workStdout()
{
    if (m_pProcess)
        onStdoutData(m_pProcess->readAllStandardOutput());
}

void QWorkProcess::workStderr()
{
    if (m_pProcess)
        onStderrData(m_pProcess->readAllStandardError());
}

void QWorkProcess::onProcessStarted() {}

void QWorkProcess::onProcessFinished(int exitCode)
{
    emit onWorkFinished(exitCode);
}

void QWorkProcess::onStdoutData(const QByteArray&) {}

void QWorkProcess::onStderrData(const QByteArray&) {}
