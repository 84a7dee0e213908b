#pragma once

#include <string>
#include <vector>

// What the converter needs to know of an input file to build its filter graph: the kind of
// each stream, picture sizes and the length.
class ConvMediaProbe
{
public:
    struct Stream
    {
        int index = 0;
        char type = '?'; // 'v' video, 'a' audio, 's' subtitle, '?' anything else
        int width = 0, height = 0;
        int sarNum = 1, sarDen = 1;
        bool textSubtitle = false; // a subtitle stream of text (drawn by libass), not pictures
        bool forced = false;       // the stream is marked as forced
    };
    struct File
    {
        double duration = 0; // seconds; 0 when unknown
        // A DVD title or chapter: seconds from the input's first packet to its first picture
        // (the sound of the chapter before comes first); duration is then the disc's.
        double lead = 0;
        std::vector<Stream> streams;
        const Stream* stream(int index) const;
    };

    // How much of a file the caller reads. Streams: the kinds and numbers of its streams, their
    // marks and the length; picture sizes may stay 0 and shapes 1:1 where the file's header
    // does not give them. Pictures: also the sizes and shapes of the pictures, which may take
    // decoding the first frames of every stream.
    enum Detail
    {
        Streams,
        Pictures
    };

    virtual ~ConvMediaProbe();
    // probeSize and analyzeDuration of 0 keep the library's defaults. path is a local file or
    // a "udvd:" URI.
    virtual bool probe(const std::string& path, long long probeSize, long long analyzeDuration,
                       Detail detail, File& file, std::string* error) = 0;
    // A still picture (a watermark): read as one file, whatever its name holds, so "%" in it
    // is no sequence pattern. The default asks probe().
    virtual bool probePicture(const std::string& path, File& file, std::string* error);
};
