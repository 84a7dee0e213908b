#pragma once

#include "platform/player/avmediarecords.h"
#include "platform/player/iplaycontroller.h"
#include "platform/player/kelvaneshowexport.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <cstdint>

// The player library's entry: probing a source with its thumbnail, the small media helpers the
// application shares with it, and the subtitle font cache. The probe operations are static and
// keep no state, so any thread may call them at the same time.
class KELVANESHOW_EXPORT YqPlayer : public QObject
{
    Q_OBJECT

public:
    explicit YqPlayer(QObject* parent = nullptr);
    ~YqPlayer() override;

    // Once per process before the first use (the probe works without it too); answers true.
    static bool init();
    static void uninit();

    // 0: answers 1 when the subtitle font cache is current, else 0. 1: builds the cache (slow,
    // run it on a worker thread) and answers 1 on success, else 0.
    static int checkFontConf(int mode);
    // Builds the cache as checkFontConf(1) does, giving up (answer 0, the builder program
    // killed) once *cancel turns true or after timeoutMs milliseconds (negative: no limit).
    static int buildFontConf(const std::atomic<bool>* cancel, int timeoutMs);

    // Opens and probes one source. arguments: a program name, then "-probesize" N,
    // "-analyzeduration" N, "-report" (ignored) and "-i" with a plain-input specification of a
    // local file. On success *file (and *thumbnail, when asked for) hold records of the library
    // until freeFileInfo / freeThumbnail; on failure they are null. When interrupt is given and
    // becomes true, a probe that is still reading stops and fails.
    static bool getFileInfoAndThumbnailEx(const QStringList& arguments, avMediainputfile** file,
                                          AVFileThumbnail** thumbnail,
                                          const std::atomic<bool>* interrupt = nullptr);
    // Release a record and set the pointer to null; a null record is fine.
    static void freeFileInfo(avMediainputfile** file);
    static void freeThumbnail(AVFileThumbnail** thumbnail);

    // Reduces num/den to lowest terms with both terms at most max; answers 1 when exact.
    static int rational_reduce(int64_t* outNum, int64_t* outDen, int64_t num, int64_t den,
                               int64_t max);
    // FFmpeg's default channel mask for a channel count (0 when there is none).
    static int64_t get_default_channel_layout(int channels);

    // Opens a preview: arguments "dummy", "-report", "-i" and a preview specification; the
    // context gives the picture sizes and the edits and is read during the call only. Null
    // when the source cannot be played. The controller stays open until closePlayer.
    IPlayController* playFnInputEx(const QStringList& arguments, const AVPreviewContext* context);
    // Stops the controller (waiting for its threads), frees it and sets the pointer to null.
    // Answers false for a null pointer.
    bool closePlayer(IPlayController** controller);
};
