#pragma once

#include <QThread>

#include <atomic>

// Builds the player library's subtitle font cache off the GUI thread. The build can be
// cancelled and has a time limit; either ends it with the builder program killed, so that the
// thread always finishes and can be waited for.
class FontConfThread : public QThread
{
    Q_OBJECT
public:
    // The build takes about a minute on a usual machine; one that runs this long is stuck.
    static constexpr int DefaultTimeoutMs = 5 * 60 * 1000;

    FontConfThread();

    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    int timeout() const { return m_timeoutMs; }
    // Any thread may ask; the build gives up within a fraction of a second.
    void requestCancel() { m_cancel = true; }
    bool isCancelRequested() const { return m_cancel; }
    // The library's answer once finished: 1 built, 0 failed, cancelled or timed out.
    int result() const { return m_result; }

protected:
    void run() override;

private:
    std::atomic<bool> m_cancel{false};
    std::atomic<int> m_result{0};
    int m_timeoutMs = DefaultTimeoutMs;
};
