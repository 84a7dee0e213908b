/*
 * Turns the converter's standard output into a progress value. Output chunks are split into lines,
 * and a line that starts with the info prefix and carries field 1 sets the position in seconds;
 * every chunk also stamps the last-output time. Pause, resume and stop are single characters
 * written to standard input. Standard error is kept up to a cap for later reading.
 */
#include "conversion/qconvertprocess.h"

#include <QElapsedTimer>
#include <QtNumeric>

#include <utility>

namespace {
const QByteArray kInfoPrefix = QByteArrayLiteral("<CONV-INFO>");
}

QConvertProcess::QConvertProcess(QObject* parent)
    : QWorkProcess(parent), m_nLastOutputMs(monotonicMs())
{
}

qint64 QConvertProcess::monotonicMs()
{
    QElapsedTimer clock;
    clock.start();
    return clock.msecsSinceReference();
}

void QConvertProcess::pause()
{
    writeInput(QStringLiteral("1"));
    m_bPaused = true;
}

void QConvertProcess::resume()
{
    writeInput(QStringLiteral("2"));
    m_bPaused = false;
}

void QConvertProcess::stop()
{
    writeInput(QStringLiteral("3"));
}

qint64 QConvertProcess::lastOutputTime(bool readFirst)
{
    if (readFirst)
        workStdout();
    return m_nLastOutputMs;
}

void QConvertProcess::onProcessStarted()
{
    m_dProgress = 0;
    m_bConvFinished = false;
    m_bPaused = false;
    m_baError.clear();
    m_baPartialLine.clear();
    // After a restart, the stall clock counts from the new start, not from the output of an
    // earlier run.
    m_nLastOutputMs = monotonicMs();
}

void QConvertProcess::onProcessFinished(int exitCode)
{
    // Output that ended without a line end is a whole line now.
    if (!m_baPartialLine.isEmpty())
        handleLine(std::exchange(m_baPartialLine, QByteArray()));
    QWorkProcess::onProcessFinished(exitCode);
    m_bConvFinished = true;
}

void QConvertProcess::onStdoutData(const QByteArray& chunk)
{
    m_nLastOutputMs = monotonicMs();
    // Example: a kept partial "<CONV-INFO>1:1" plus the chunk "2.5\nab" yields the line
    // "<CONV-INFO>1:12.5", which sets progress 12.5, and keeps "ab" for the next chunk.
    QByteArray text = m_baPartialLine + chunk;
    m_baPartialLine.clear();
    qsizetype start = 0;
    for (qsizetype end; (end = text.indexOf('\n', start)) >= 0; start = end + 1)
        handleLine(text.mid(start, end - start));
    // A line cut between two reads is finished by the next one.
    if (text.size() - start <= kMaxLineBytes)
        m_baPartialLine = text.mid(start);
}

void QConvertProcess::handleLine(QByteArray line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    if (!line.startsWith(kInfoPrefix))
        return;
    const QList<QByteArray> pieces = line.mid(kInfoPrefix.size()).split(':');
    // There must be exactly two fields after the prefix, so a value containing a further colon is
    // ignored.
    if (pieces.size() != 2)
        return;
    // Field 1 is the position reached in seconds; field 2 carries nothing the driver uses.
    if (pieces[0] == "1") {
        bool ok = false;
        const double seconds = pieces[1].toDouble(&ok); // always a point, whatever the locale
        m_dProgress = ok && qIsFinite(seconds) ? seconds : 0;
    }
}

void QConvertProcess::onStderrData(const QByteArray& chunk)
{
    // The size is checked before appending, so the last chunk taken can carry the text past the
    // cap; nothing is added after that.
    if (m_baError.size() > kMaxErrorBytes)
        return;
    m_baError.append(chunk);
}
