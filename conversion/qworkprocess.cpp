#include "conversion/qworkprocess.h"

#include "platform/convertor/kxcpuaffinity.h"

#include <QProcess>

#include <cstdint>

QWorkProcess::QWorkProcess(QObject* parent) : QObject(parent) {}

QWorkProcess::~QWorkProcess()
{
    if (!m_pProcess)
        return;
    // The subclass is gone already: no hook may run while the child ends.
    m_pProcess->disconnect(this);
    endChild(m_nKillGraceMs);
    delete m_pProcess;
    m_pProcess = nullptr;
}

bool QWorkProcess::start(const QString& program, const QStringList& arguments)
{
    if (m_pProcess) {
        // A driver starts each process once; a second start replaces an ended child.
        m_pProcess->disconnect(this);
        endChild(m_nKillGraceMs);
        delete m_pProcess;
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
        m_pProcess->disconnect(this);
        endChild(m_nKillGraceMs);
        delete m_pProcess;
        m_pProcess = nullptr;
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
    if (m_pProcess->state() != QProcess::NotRunning && !m_pProcess->waitForFinished(ms))
        endChild(m_nKillGraceMs);
}

void QWorkProcess::endChild(int graceMs)
{
    if (m_pProcess->state() == QProcess::NotRunning)
        return;
    m_pProcess->terminate();
    if (!m_pProcess->waitForFinished(graceMs)) {
        m_pProcess->kill();
        m_pProcess->waitForFinished(graceMs);
    }
}

qint64 QWorkProcess::processId() const
{
    return m_pProcess ? m_pProcess->processId() : 0;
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
