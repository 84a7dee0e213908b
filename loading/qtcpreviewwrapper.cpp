/*
 * Drives one player preview of an edit record and keeps the frames it delivers. openInput builds
 * the player context from the record and opens a controller; play, openPaused, pause, stepFrame
 * and stop move m_state and emit signals, and the wrapper's own connections start and stop a 200
 * ms progress timer on those signals. The controller calls the onOutput, onPlayEvent and
 * onSeekDone listeners from its threads: frames go into three mutex-guarded slots that readers
 * copy out, and an end event is queued back to the owner's thread tagged with the current
 * generation. Setting changes are passed to the open controller only while ready() holds.
 */
#include "loading/qtcpreviewwrapper.h"

#include "platform/kxloghelper/kxloghelper.h"
#include "platform/player/yqplayer.h"
#include "records/tceditsettings.h"
#include "records/tcpreviewarguments.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimerEvent>

#include <cstring>

namespace {
// The progress timer's period; at most one progressChanged per tick.
constexpr int kProgressInterval = 200; // ms
} // namespace

QTCPreviewWrapper::QTCPreviewWrapper(QObject* parent) : QObject(parent)
{
    // Tying the timer to the wrapper's own signals means every path that emits previewStarted or
    // previewStopped also starts or stops polling.
    connect(this, &QTCPreviewWrapper::previewStarted, this, &QTCPreviewWrapper::onPreviewStarted);
    connect(this, &QTCPreviewWrapper::previewPaused, this, &QTCPreviewWrapper::onPreviewPaused);
    connect(this, &QTCPreviewWrapper::previewStopped, this, &QTCPreviewWrapper::onPreviewStopped);
}

QTCPreviewWrapper::~QTCPreviewWrapper()
{
    if (m_progressTimer)
        killTimer(m_progressTimer);
    // The controller's threads are joined before the pictures they write go away.
    if (m_player)
        m_player->closePlayer(&m_controller);
    delete m_player;
    // The copy made by applyWatermarkCopy belongs to this wrapper and is removed with it.
    if (!m_watermarkCopyPath.trimmed().isEmpty())
        QFile::remove(m_watermarkCopyPath);
}

// Any running preview is stopped and its controller closed before the new one opens. A null record
// returns false with nothing changed; the two unnamed parameters are ignored.
bool QTCPreviewWrapper::openInput(int widthOri, int heightOri, int widthRender, int heightRender,
                                  int widthOutput, int heightOutput, int outputDprNum,
                                  int outputDprDen, int, quintptr, const TcEditSettings* record)
{
    if (!record)
        return false;
    stop();
    if (!m_player)
        m_player = new YqPlayer(this);

    // Zero-initialised, then filled from the record by composePreviewArguments; the sizes passed
    // in overwrite what the record gave.
    AVPreviewContext context{};
    QStringList arguments;
    composePreviewArguments(*record, arguments, context);
    applyWatermarkCopy(context.mark);
    context.widthOutput = widthOutput;
    context.heightOutput = heightOutput;
    context.outputDprNum = outputDprNum;
    context.outputDprDen = outputDprDen;
    // Multi-stream 3D input halves the original width: 3840 becomes 1920. m_doubleWidth then makes
    // storeFrame widen original frames back to 3840 and makes update3D clear the input fields it
    // sends.
    const bool doubled = record->video3D.inputType == TcVideo3DBlock::MultiStreamInput;
    context.widthOri = doubled ? widthOri >> 1 : widthOri;
    context.heightOri = heightOri;
    context.widthRender = widthRender;
    context.heightRender = heightRender;
    m_doubleWidth = doubled;

    logDone("Player:init", 1,
            "trimLength %.3f crop zoom %d w %d h %d mark_file \"%s\" w %d h %d widthOri %d "
            "heightOri %d widthRender %d heightRender %d widthOutput %d heightOutput %d "
            "outputDprNum %d outputDprDen %d 3D input %d",
            context.trimLength, context.crop.zoom, context.crop.w, context.crop.h,
            context.mark.mark_file, context.mark.w, context.mark.h, context.widthOri,
            context.heightOri, context.widthRender, context.heightRender, context.widthOutput,
            context.heightOutput, context.outputDprNum, context.outputDprDen,
            context.stereo.inputType);

    // Raised before the new controller exists, so an EventEnded still queued from the previous
    // controller carries a smaller number and applyEnded drops it.
    ++m_generation;
    m_controller = m_player->playFnInputEx(arguments, &context);
    if (!m_controller)
        return false;
    m_controller->setListener(this, 1);
    m_state = Stopped;
    m_opened = true;
    // m_started false makes the first play call start; later plays resume through pause(0, 1).
    m_lastProgress = 0;
    m_started = false;
    return true;
}

bool QTCPreviewWrapper::ready() const
{
    return m_controller && m_opened;
}

// Seeks, steps and progress polling are allowed while playing or paused, and after openPaused.
bool QTCPreviewWrapper::runningOrOpenedPaused() const
{
    return ready() && (m_state != Stopped || m_openedPaused);
}

// While a command's signal is being delivered, applyEnded marks the state Stopped without emitting
// previewStopped of its own, so slots that run the event loop do not see a second stop signal.
void QTCPreviewWrapper::emitWhileBusy(void (QTCPreviewWrapper::*signal)())
{
    m_commandInProgress = true;
    (this->*signal)();
    m_commandInProgress = false;
}

bool QTCPreviewWrapper::play()
{
    if (!ready() || m_state == Playing)
        return false;
    bool ok;
    // Resumes rather than starts when the controller reports state 1 or was started before; a
    // failed start leaves m_started false, so the next play tries start again.
    if (m_controller->state() == 1 || m_started) {
        ok = m_controller->pause(0, 1);
    } else {
        ok = m_controller->start(0, 1);
        if (ok)
            m_started = true;
    }
    if (!ok)
        return false;
    m_state = Playing;
    emitWhileBusy(&QTCPreviewWrapper::previewStarted);
    return true;
}

// Starts the controller paused without emitting previewStarted, so the progress timer is started
// here directly.
bool QTCPreviewWrapper::openPaused()
{
    if (!ready() || m_state == Playing)
        return false;
    if (!m_controller->start(1, 1))
        return false;
    m_started = true;
    m_state = Paused;
    m_openedPaused = true;
    if (!m_progressTimer)
        m_progressTimer = startTimer(kProgressInterval);
    return true;
}

bool QTCPreviewWrapper::pause()
{
    if (!ready() || m_state != Playing || !m_controller->pause(1, 1))
        return false;
    m_state = Paused;
    emitWhileBusy(&QTCPreviewWrapper::previewPaused);
    return true;
}

bool QTCPreviewWrapper::stop()
{
    bool result = false;
    if (ready() && m_state != Stopped) {
        // A controller end that arrives during the stop call finds m_commandInProgress set and
        // emits nothing.
        m_commandInProgress = true;
        result = m_controller->stop(1);
        m_commandInProgress = false;
        m_state = Stopped;
        // Closed first, so a slot that calls stop again finds nothing left to do.
        if (m_player)
            m_player->closePlayer(&m_controller);
        emit previewStopped(false);
    }
    // Also closes a controller that was opened but never played (state Stopped), which returns
    // false with no previewStopped.
    if (m_controller && m_player)
        m_player->closePlayer(&m_controller);
    return result;
}

bool QTCPreviewWrapper::stepFrame()
{
    if (!runningOrOpenedPaused() || !m_controller->stepFrame())
        return false;
    m_state = Paused;
    emitWhileBusy(&QTCPreviewWrapper::previewPaused);
    return true;
}

bool QTCPreviewWrapper::seek(int seconds)
{
    // Passes no cookie, so onSeekDone emits nothing for this seek.
    return runningOrOpenedPaused() && m_controller->seek(seconds, nullptr, 0);
}

bool QTCPreviewWrapper::seekTo(double seconds, void* cookie)
{
    // The cookie comes back through hasSeekDone once the controller reports the seek finished.
    return runningOrOpenedPaused() && m_controller->seek(seconds, cookie, 0);
}

bool QTCPreviewWrapper::snapshot()
{
    return ready() && m_state != Stopped && m_controller->snapshot(1);
}

int QTCPreviewWrapper::previewState(int* lastProgress) const
{
    // The last progress is in whole seconds, as polled by timerEvent.
    if (lastProgress)
        *lastProgress = m_lastProgress;
    return m_state;
}

bool QTCPreviewWrapper::updateCrop(const AVPreviewCrop* crop)
{
    return ready() && crop && m_controller->setCrop(crop);
}

bool QTCPreviewWrapper::updateEffect(const AVPreviewEffect* effect)
{
    return ready() && effect && m_controller->setEffect(effect);
}

bool QTCPreviewWrapper::updateAudio(const int32_t* volume)
{
    return ready() && volume && m_controller->setAudio(volume);
}

bool QTCPreviewWrapper::updateSubtitle(const AVPreviewSubtitle* subtitle)
{
    return ready() && subtitle && m_controller->setSubtitle(subtitle);
}

bool QTCPreviewWrapper::updateWatermark(const AVPreviewMark* mark)
{
    if (!ready() || !mark)
        return false;
    // Works on a copy so the caller's block keeps its own path while the controller gets the
    // temporary copy's.
    AVPreviewMark copy = *mark;
    applyWatermarkCopy(copy);
    return m_controller->setWatermark(&copy);
}

bool QTCPreviewWrapper::update3D(const AVPreview3D* stereo)
{
    if (!ready() || !stereo)
        return false;
    if (!m_doubleWidth)
        return m_controller->set3D(stereo);
    // With multi-stream input the three input fields are sent as 0; all other fields go as given.
    AVPreview3D copy = *stereo;
    copy.inputType = 0;
    copy.inputLayout = 0;
    copy.inputOrder = 0;
    return m_controller->set3D(&copy);
}

void QTCPreviewWrapper::applyWatermarkCopy(AVPreviewMark& mark)
{
    // strnlen bounds the read, so a field filled to its end without NUL is still read within its
    // size.
    const QString path =
        QString::fromUtf8(mark.mark_file, int(strnlen(mark.mark_file, sizeof mark.mark_file)));
    // Only paths that contain "%" and name a regular file are replaced; any other block is left as
    // it was.
    if (!path.contains(QLatin1Char('%')) || !QFileInfo(path).isFile())
        return;
    QString chosen = path;
    // The same source reuses its existing copy; a new source removes the old copy and makes
    // another.
    if (path == m_watermarkSourcePath && !m_watermarkCopyPath.trimmed().isEmpty()) {
        chosen = m_watermarkCopyPath;
    } else {
        m_watermarkSourcePath = path;
        // The temporary file only supplies a unique name: the source's extension is appended, a
        // "0" added while that name already exists (N.png, then N0.png), and the temporary itself
        // is removed before copying.
        QTemporaryFile temporary;
        if (temporary.open()) {
            if (!m_watermarkCopyPath.isEmpty() && QFile::exists(m_watermarkCopyPath))
                QFile::remove(m_watermarkCopyPath);
            const int dot = path.lastIndexOf(QLatin1Char('.'));
            const QString extension = dot >= 0 ? path.mid(dot) : QString();
            QString name = temporary.fileName();
            while (QFile::exists(name + extension))
                name += QLatin1Char('0');
            name += extension;
            temporary.close();
            temporary.remove();
            // A temporary name holds no "%"; without a copy the library gets the path as it is.
            if (QFile::copy(path, name)) {
                m_watermarkCopyPath = name;
                chosen = name;
            } else {
                m_watermarkCopyPath.clear();
            }
        }
    }
    const QByteArray utf8 = chosen.toUtf8();
    if (utf8.size() >= int(sizeof mark.mark_file))
        return; // a cut path would name another file: keep the block as it was
    // Zeroing the whole field first leaves the path NUL-terminated and no bytes of a longer old
    // path behind it.
    std::memset(mark.mark_file, 0, sizeof mark.mark_file);
    std::memcpy(mark.mark_file, utf8.constData(), size_t(utf8.size()));
}

// Swaps bytes 0 and 2 of every pixel in place in 24-bit rows padded to 4 bytes. Example: width 5
// needs 15 bytes, padded to 16; with height 2 byteCount must be exactly 32 or nothing is touched
// and false is returned.
bool QTCPreviewWrapper::swapRedBlue(uchar* pixels, qsizetype byteCount, int width, int height)
{
    if (!pixels || width <= 0 || height <= 0)
        return false;
    const qsizetype rowStep = (qsizetype(width) * 3 + 3) / 4 * 4;
    if (byteCount != rowStep * height)
        return false;
    for (int y = 0; y < height; ++y) {
        uchar* row = pixels + rowStep * y;
        for (int x = 0; x < width; ++x)
            std::swap(row[x * 3], row[x * 3 + 2]);
    }
    return true;
}

bool QTCPreviewWrapper::storeFrame(Slot& slot, bool doubled, const uint8_t* pixels, int width,
                                   int height, int lineSize)
{
    // Frames of a stopped preview, and empty ones, are not kept.
    if (!pixels || width <= 0 || height <= 0 || lineSize < width * 3 ||
        (m_state == Stopped && !m_openedPaused))
        return false;
    // Waits for a reader copying the slot rather than dropping the frame: the frame dropped could
    // be the last one (a paused picture showing an edit, a step) and nothing would replace it.
    slot.mutex.lock();
    // Doubled slots are twice as wide: each row is copied and then repeated beside itself, so a
    // 960-wide frame fills a 1920-wide image with two equal halves.
    const int targetWidth = doubled ? width * 2 : width;
    // The image is reallocated only when its size changes; otherwise each frame overwrites the
    // same buffer.
    if (slot.image.isNull() || slot.image.width() != targetWidth || slot.image.height() != height)
        slot.image = QImage(targetWidth, height, QImage::Format_RGB888);
    if (slot.image.isNull()) {
        slot.mutex.unlock();
        return false;
    }
    // The player's blue-green-red rows become the image's red-green-blue ones as they are copied:
    // one pass over the frame.
    const size_t rowBytes = size_t(width) * 3;
    for (int y = 0; y < height; ++y) {
        uchar* row = slot.image.scanLine(y);
        // Source rows are lineSize bytes apart, which may exceed width * 3; only the first width *
        // 3 bytes of each are read.
        const uint8_t* source = pixels + qsizetype(lineSize) * y;
        for (size_t x = 0; x < rowBytes; x += 3) {
            row[x] = source[x + 2];
            row[x + 1] = source[x + 1];
            row[x + 2] = source[x];
        }
        if (doubled)
            std::memcpy(row + rowBytes, row, rowBytes);
    }
    slot.mutex.unlock();
    return true;
}

// A waiting reader blocks until the writer is done; a non-waiting one gives up at once with false
// when the slot is busy. The copy makes out independent of the buffer the next frame overwrites.
bool QTCPreviewWrapper::readSlot(Slot& slot, bool wait, QImage& out)
{
    if (wait)
        slot.mutex.lock();
    else if (!slot.mutex.tryLock())
        return false;
    const bool ok = !slot.image.isNull();
    if (ok)
        out = slot.image.copy();
    slot.mutex.unlock();
    return ok;
}

bool QTCPreviewWrapper::pictureImage(QImage& out)
{
    // The output picture waits for the lock; the original and render reads below do not.
    return readSlot(m_picture, true, out);
}

bool QTCPreviewWrapper::originalImage(QImage& out)
{
    return readSlot(m_original, false, out);
}

bool QTCPreviewWrapper::renderImage(QImage& out)
{
    return readSlot(m_render, false, out);
}

void QTCPreviewWrapper::onOutputPicture(const uint8_t* pixels, int width, int height, int lineSize,
                                        int, double timestamp)
{
    // Called from the controller's threads; the signal carries the frame's timestamp and the
    // unnamed int is ignored.
    if (storeFrame(m_picture, false, pixels, width, height, lineSize))
        emit gotOutputPicture(timestamp);
}

void QTCPreviewWrapper::onOutputOriginal(const uint8_t* pixels, int width, int height, int lineSize,
                                         double timestamp)
{
    if (storeFrame(m_original, m_doubleWidth, pixels, width, height, lineSize))
        emit gotOutputOriginal(timestamp);
}

void QTCPreviewWrapper::onOutputRender(const uint8_t* pixels, int width, int height, int lineSize,
                                       double timestamp)
{
    if (storeFrame(m_render, false, pixels, width, height, lineSize))
        emit gotOutputRender(timestamp);
}

void QTCPreviewWrapper::onPlayEvent(int code)
{
    // Only the end is deferred; an automatic pause is signalled directly from the controller's
    // thread.
    if (code == EventEnded) {
        // Applied on the owner's thread, in order with its own commands; an end that belongs
        // to a preview closed in the meantime is ignored.
        const int generation = m_generation.load();
        QMetaObject::invokeMethod(
            this, [this, generation] { applyEnded(generation); }, Qt::QueuedConnection);
    } else if (code == EventAutoPaused) {
        emit priviewAutoPaused();
    }
}

void QTCPreviewWrapper::applyEnded(int generation)
{
    // Drops an end from an earlier controller and an end after the preview is already stopped.
    if (generation != m_generation.load() || m_state == Stopped)
        return;
    m_state = Stopped;
    if (!m_commandInProgress)
        emit previewStopped(false);
}

void QTCPreviewWrapper::onSeekDone(void* cookie)
{
    // A cookie-less seek, or one answered after the preview stopped, is not reported.
    if (cookie && (m_state != Stopped || m_openedPaused))
        emit hasSeekDone(cookie);
}

void QTCPreviewWrapper::onPreviewStarted()
{
    if (!m_progressTimer)
        m_progressTimer = startTimer(kProgressInterval);
}

void QTCPreviewWrapper::onPreviewPaused() {}

void QTCPreviewWrapper::onPreviewStopped(bool)
{
    // A preview opened paused keeps its timer and progress through a stop signal.
    if (m_openedPaused)
        return;
    if (m_progressTimer) {
        killTimer(m_progressTimer);
        m_progressTimer = 0;
    }
    m_lastProgress = 0;
}

void QTCPreviewWrapper::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_progressTimer) {
        QObject::timerEvent(event);
        return;
    }
    if (!runningOrOpenedPaused())
        return;
    const double position = m_controller->position();
    const double duration = m_controller->duration();
    // Positions below 0 or past the duration are skipped, keeping the last progress.
    if (position < 0 || position > duration)
        return;
    // Truncated to whole seconds and emitted only on change: 12.2 and 12.8 both give 12, emitted
    // once.
    const int whole = int(position);
    if (whole != m_lastProgress) {
        m_lastProgress = whole;
        emit progressChanged(whole);
    }
}
