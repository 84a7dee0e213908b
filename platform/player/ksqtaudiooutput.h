#pragma once

#include "platform/player/ksaudiooutput.h"

#include <QAudioFormat>
#include <QThread>

#include <functional>

class KsAudioPull;
class QAudioSink;

// A preview's sound on the system's default device through QAudioSink. The sink lives in a
// thread of its own with an event loop (it pulls on timers); it reads the queue through a
// small device that never runs dry, so the sink never idles and sound follows the clock.
class KsQtAudioOutput final : public KsAudioOutput
{
public:
    // Null when the system has no sound device.
    static std::unique_ptr<KsQtAudioOutput> create();
    ~KsQtAudioOutput() override;

    int rate() const override { return m_format.sampleRate(); }
    int channels() const override { return m_format.channelCount(); }
    bool start(KsAudioQueue* queue) override;
    void stop() override;
    bool audible() const override { return true; }

private:
    KsQtAudioOutput() = default;
    // Runs work in the output's thread and waits for it.
    void inThread(const std::function<void()>& work);

    QThread m_thread;
    QObject* m_context = nullptr; // lives in m_thread; carries the calls into it
    QAudioSink* m_sink = nullptr; // made, used and deleted in m_thread
    KsAudioPull* m_pull = nullptr;
    QAudioFormat m_format;
};
