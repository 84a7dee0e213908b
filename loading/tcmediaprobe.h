#pragma once

#include "platform/player/avmediarecords.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>

struct TcMediaInfo;

// Probes one source through the player library and turns its file record into the media
// information of a row: the usable streams in the chosen order, the programs, the durations and
// the probe limits, with a second, larger probe when the first saw too little. Keeps no state
// between calls; any thread may call it.

// True when at least one video or audio stream was accepted. info may then hold a partly filled
// record on false, which the caller discards.
bool getMediaFileInfo(const QString& source, TcMediaInfo* info,
                      const std::atomic<bool>* interrupt = nullptr);
// As getMediaFileInfo, and copies the library's thumbnail into *thumbnail (RGB888, in the size
// the library chose) and sets *hasThumbnail. width and height name the wanted size.
bool getMediaFileInfoAndThumbnail(const QString& source, TcMediaInfo* info, int width, int height,
                                  QImage* thumbnail, bool* hasThumbnail,
                                  const std::atomic<bool>* interrupt = nullptr);

// The player library's operations the probe calls. Tests replace them with a scripted library.
struct TcPlayerProbeCalls
{
    bool (*getFileInfoAndThumbnailEx)(const QStringList& arguments, avMediainputfile** file,
                                      AVFileThumbnail** thumbnail,
                                      const std::atomic<bool>* interrupt);
    void (*freeFileInfo)(avMediainputfile** file);
    void (*freeThumbnail)(AVFileThumbnail** thumbnail);
    int (*isUsableInputStream)(const avMediaStream* stream);
    int (*betterVideoStream)(const avMediaStream* current, const avMediaStream* candidate);
    // Whether several probes may run on different threads at once.
    bool concurrent = false;
};

// The steps of the probe.
class TcMediaProbe
{
public:
    static constexpr int kFirstProbeSize = 5000000;
    static constexpr int kFirstAnalyzeDuration = 20000000;
    static constexpr int kLargeProbeSize = 50000000;
    static constexpr int kLargeAnalyzeDuration = 90000000;
    // Audio that starts further than this (microseconds) from the video is not the video's.
    static constexpr long long kMaxAudioStartDistance = 2000000;

    // The calls in use; setPlayerCalls(nullptr) goes back to the player library.
    static const TcPlayerProbeCalls& playerCalls();
    static void setPlayerCalls(const TcPlayerProbeCalls* calls);

    // One procedure behind both public operations; thumbnail and hasThumbnail may be null.
    static bool probe(const QString& source, TcMediaInfo* info, QImage* thumbnail,
                      bool* hasThumbnail, const std::atomic<bool>* interrupt);

    // A Blu-ray 3D source starts with twice the probe size.
    static void doubleProbeSizeFor3D(const QString& source, int& probeSize);
    // The argument list the library gets for one probe.
    static QStringList probeArguments(const QString& specification, int probeSize,
                                      int analyzeDuration);
    // The first stream's probe count, or -1 when the library gave nothing usable.
    static int probeMediaFile(const QString& specification, avMediainputfile** file,
                              AVFileThumbnail** thumbnail, int probeSize, int analyzeDuration,
                              const std::atomic<bool>* interrupt);
    // Probes, and once more with the large limits when the first stream shows nothing.
    static bool probeMediaFileWithRetry(const QString& source, avMediainputfile** file,
                                        AVFileThumbnail** thumbnail, int& probeSize,
                                        int& analyzeDuration, const std::atomic<bool>* interrupt);
    // Fills info from the record: video count + audio count, or -1 to ask for a larger probe.
    static int fillMediaInputInfo(const avMediainputfile* file, TcMediaInfo* info, int probeSize,
                                  int analyzeDuration);
    // The first program holding the stream position, -1 when none.
    static int findStreamProgram(int position, const avMediainputfile* file);
    // Audio of an swf, rm or asf container that the probe found nothing of.
    static bool isSkippedAudioContainer(const avMediaStream* stream, const avMediainputfile* file);
    static void copyVideoStreamInfo(const avMediaStream* stream, struct TcVideoStreamInfo* info);
    static void copyAudioStreamInfo(const avMediaStream* stream, struct TcAudioStreamInfo* info);
    // The library's thumbnail as a picture; null when it holds none.
    static QImage thumbnailImage(const AVFileThumbnail* thumbnail);
};
