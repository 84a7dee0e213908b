/*
 * Looks up names in the generated tables, indexed by FFmpeg's numeric codes. A code outside a
 * table, or on a null entry, yields an empty string.
 */
#include "platform/convertor/convformatnames.h"

#include <iterator>

namespace {
#include "convformattables.inc"

// Negative and too-large codes are refused before indexing. Null entries are codes the library
// gave no name.
std::string lookUp(const char* const* table, long long size, long long code)
{
    return code >= 0 && code < size && table[code] ? std::string(table[code]) : std::string();
}
} // namespace

std::string ConvFormatNames::pixelFormat(long long code)
{
    return lookUp(kPixelFormatNames, (long long)std::size(kPixelFormatNames), code);
}

std::string ConvFormatNames::sampleFormat(long long code)
{
    return lookUp(kSampleFormatNames, (long long)std::size(kSampleFormatNames), code);
}

std::string ConvFormatNames::defaultLayout(long long channels)
{
    const long long listed = (long long)std::size(kDefaultLayoutNames);
    if (channels <= 0)
        return std::string();
    // The generator writes counts 0 to 64, so the table has 65 entries: 6 channels is looked up
    // there, while 65 becomes "65 channels". Counts beyond the int range yield "".
    if (channels < listed)
        return lookUp(kDefaultLayoutNames, listed, channels);
    // A count without a layout of its own: the library describes it by the number alone.
    return channels <= 0x7fffffff ? std::to_string(channels) + " channels" : std::string();
}
