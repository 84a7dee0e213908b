/*
 * Plays a preview's sound through QAudioSink on a dedicated thread. create picks a format the
 * default device accepts, starts the thread and builds the sink there. start wraps the queue in a
 * KsAudioPull that the sink reads from; stop and the destructor tear it down again in the same
 * thread. Every use of the sink or the reader goes through inThread, which blocks the caller until
 * the thread has run the work. The reader converts float samples to 16-bit integers when the
 * device takes no floats.
 */
#include "platform/player/ksqtaudiooutput.h"

#include "platform/kxloghelper/kxloghelper.h"
#include "platform/player/ksaudioqueue.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <vector>

// What the sink reads: the queue's samples of the moment they will be heard, as many as the
// sink asks for, converted to the device's sample format.
class KsAudioPull final : public QIODevice
{
public:
    KsAudioPull(KsAudioQueue* queue, bool asFloat, const QAudioFormat& format)
        : m_queue(queue), m_float(asFloat), m_format(format)
    {
    }
    // Set by start to the sink that reads this device, so readData can tell how much sound the
    // sink still holds.
    QAudioSink* sink = nullptr;

    bool isSequential() const override { return true; }
    // Always something to read: silence stands in while the clock stops or nothing is queued.
    qint64 bytesAvailable() const override { return 1 << 20; }

protected:
    // Fills whole frames only: a maxSize of 8191 with 8-byte frames gives 1023 frames, and 8184
    // bytes are reported back.
    qint64 readData(char* data, qint64 maxSize) override
    {
        const int frameBytes = m_format.bytesPerFrame();
        const int frames = frameBytes > 0 ? int(maxSize / frameBytes) : 0;
        if (frames <= 0)
            return 0;
        const int channels = m_format.channelCount();
        // What the device holds before these samples sound.
        double latency = 0;
        // Converts bytes queued but not yet played into seconds. At 48000 Hz stereo float (8 bytes
        // a frame), 23040 unplayed bytes are 2880 frames, or 0.06 s. Without a sink the delay
        // counts as zero.
        if (sink && m_format.sampleRate() > 0 && frameBytes > 0)
            latency =
                double(sink->bufferSize() - sink->bytesFree()) / frameBytes / m_format.sampleRate();
        if (m_float) {
            m_queue->read(reinterpret_cast<float*>(data), frames, std::max(latency, 0.0));
        } else {
            // Holds one float per channel per frame, interleaved as the queue writes them. Each
            // sample is clamped to [-1, 1] and scaled, so 0.5 becomes 16383.
            m_buffer.resize(size_t(frames) * size_t(channels));
            m_queue->read(m_buffer.data(), frames, std::max(latency, 0.0));
            auto* out = reinterpret_cast<qint16*>(data);
            for (size_t i = 0; i < m_buffer.size(); ++i)
                out[i] = qint16(std::clamp(m_buffer[i], -1.0f, 1.0f) * 32767.0f);
        }
        return qint64(frames) * frameBytes;
    }
    // The sink only reads from this device; writes are refused.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    KsAudioQueue* m_queue;
    bool m_float;
    QAudioFormat m_format;
    std::vector<float> m_buffer;
};

void KsQtAudioOutput::inThread(const std::function<void()>& work)
{
    // A blocking queued call made from the receiver's own thread deadlocks, so this must only be
    // called from outside m_thread.
    QMetaObject::invokeMethod(m_context, work, Qt::BlockingQueuedConnection);
}

std::unique_ptr<KsQtAudioOutput> KsQtAudioOutput::create()
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    const QAudioFormat preferred = device.preferredFormat();
    QAudioFormat format;
    // A device that reports no rate falls back to 48000 Hz. Channels are held to mono or stereo,
    // so a 6-channel preference gives 2.
    format.setSampleRate(preferred.sampleRate() > 0 ? preferred.sampleRate() : 48000);
    format.setChannelCount(std::clamp(preferred.channelCount(), 1, 2));
    format.setSampleFormat(QAudioFormat::Float);
    // Float is tried first, so the reader can pass samples straight through. Int16 is the only
    // fallback, and null comes back when neither format is supported.
    if (!device.isFormatSupported(format)) {
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            return nullptr;
    }
    std::unique_ptr<KsQtAudioOutput> output(new KsQtAudioOutput);
    output->m_format = format;
    output->m_thread.setObjectName(QStringLiteral("KsAudioOutput"));
    output->m_context = new QObject;
    output->m_context->moveToThread(&output->m_thread);
    // The thread must be running before the first inThread call, or the blocking call would wait
    // on an event loop that never starts.
    output->m_thread.start();
    KsQtAudioOutput* self = output.get();
    // The sink and its reader are made, used and destroyed in the output's thread.
    output->inThread([self, device, format] {
        // bytesForDuration takes microseconds: 120000 is 120 ms, which is 46080 bytes at 48000 Hz
        // stereo float.
        self->m_sink = new QAudioSink(device, format);
        // A short buffer lets a pause or a seek be heard soon.
        self->m_sink->setBufferSize(format.bytesForDuration(120000));
    });
    return output;
}

KsQtAudioOutput::~KsQtAudioOutput()
{
    // Stopping first detaches the reader while the sink still exists. The sink and the context are
    // then deleted in their own thread, and only after that is the thread told to quit and joined.
    stop();
    inThread([this] {
        delete m_sink;
        m_sink = nullptr;
        delete m_context;
        m_context = nullptr;
    });
    m_thread.quit();
    m_thread.wait();
}

bool KsQtAudioOutput::start(KsAudioQueue* queue)
{
    // A null queue is refused, and so is an output that is already running, so each start must be
    // followed by stop before the next start.
    if (!queue || m_pull)
        return false;
    bool started = false;
    inThread([this, queue, &started] {
        m_pull = new KsAudioPull(queue, m_format.sampleFormat() == QAudioFormat::Float, m_format);
        m_pull->sink = m_sink;
        m_pull->open(QIODevice::ReadOnly);
        m_sink->start(m_pull);
        // The sink's error is read in the thread that owns it, and started is written there before
        // the blocking call returns.
        started = m_sink->error() == QAudio::NoError;
        if (!started) {
            logDone("Player:audio", 1, "the sound device refused to start (error %d)",
                    int(m_sink->error()));
            // The sink is stopped before its reader is deleted, so it never reads from a freed
            // device.
            m_sink->stop();
            delete m_pull;
            m_pull = nullptr;
        }
    });
    return started;
}

void KsQtAudioOutput::stop()
{
    // Without a context, inThread has no object to carry the call into the thread.
    if (!m_context)
        return;
    inThread([this] {
        if (m_sink)
            m_sink->stop();
        delete m_pull;
        m_pull = nullptr;
    });
}
