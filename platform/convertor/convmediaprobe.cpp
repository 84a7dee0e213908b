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
