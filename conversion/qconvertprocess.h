#pragma once

#include "conversion/qworkprocess.h"

// The converter process of one task. It sends the control codes ("1" pause, "2" resume, "3"
// stop), reads the "<CONV-INFO>" progress lines, remembers when the converter last wrote to
// its standard output (on the monotonic clock, so the driver's stall rule never sees a jump),
// and records the end of the process.
class QConvertProcess : public QWorkProcess
{
    Q_OBJECT
public:
    explicit QConvertProcess(QObject* parent = nullptr);

    void pause();
    void resume();
    void stop();

    bool isPaused() const { return m_bPaused; }
    double progress() const { return m_dProgress; }
    bool isFinished() const { return m_bConvFinished; }
    const QByteArray& errorText() const { return m_baError; }
    // Milliseconds on the monotonic clock when standard output
    // last arrived, or when the object was created or started. With readFirst, pending output
    // is read and handled first.
    qint64 lastOutputTime(bool readFirst);

    // The clock lastOutputTime reads.
    static qint64 monotonicMs();

    // Standard error beyond this many bytes is dropped.
    static constexpr int kMaxErrorBytes = 0xFFFFF;
    // A line longer than this without a line end is not a progress line; it is dropped.
    static constexpr int kMaxLineBytes = 0x10000;

protected:
    void onProcessStarted() override;
    void onProcessFinished(int exitCode) override;
    void onStdoutData(const QByteArray& chunk) override;
    void onStderrData(const QByteArray& chunk) override;

private:
    void handleLine(QByteArray line);

    bool m_bPaused = false;
    double m_dProgress = 0;
    QByteArray m_baError;
    qint64 m_nLastOutputMs = 0;
    bool m_bConvFinished = false;
    QByteArray m_baPartialLine; // the unfinished last line of the previous chunk
};
