/*
 * Gives the probe interface its shared parts: a stream lookup and the default picture probe.
 */
#include "platform/convertor/convmediaprobe.h"

ConvMediaProbe::~ConvMediaProbe() = default;

const ConvMediaProbe::Stream* ConvMediaProbe::File::stream(int index) const
{
    for (const Stream& s : streams) {
        if (s.index == index)
            return &s;
    }
    return nullptr;
}

bool ConvMediaProbe::probePicture(const std::string& path, File& file, std::string* error)
{
    // Zeros keep the library's defaults; Pictures asks for full picture detail.
    return probe(path, 0, 0, Pictures, file, error);
}
