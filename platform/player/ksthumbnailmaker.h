#pragma once

#include "platform/player/avmediarecords.h"

#include <atomic>

struct AVFormatContext;
struct AVFrame;

// Makes the small picture of an opened file: a frame about a tenth into the best usable video
// stream (or the cover picture of an audio file), fitted into the thumbnail size with its display
// aspect kept and black borders, as RGB bytes.
class KsThumbnailMaker
{
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    // Always answers a record (free it with freeThumbnail); its first field is 0 when the file
    // gave no picture. The context must come from KsFileProbe::open with the same record.
    static AVFileThumbnail* make(AVFormatContext* context, const avMediainputfile* record,
                                 const std::atomic<bool>* interrupt);
    static void freeThumbnail(AVFileThumbnail* thumbnail);

    // The stream a thumbnail is taken from: the best usable video stream, else an attached
    // picture with a decoder; -1 for none.
    static int pictureStream(const avMediainputfile* record);

private:
    static AVFrame* decodeFrame(AVFormatContext* context, int streamIndex,
                                const std::atomic<bool>* interrupt);
    static bool fillPicture(const AVFrame* frame, AVFileThumbnail* thumbnail);
};
