/*
 * Judges streams from the probed record's fields alone. Small helpers read the codec name, the
 * default disposition bit and the picture area, and the two exported functions apply them in a
 * fixed order of tests.
 */
#include "platform/player/avmediainput.h"

#include <cstring>

namespace {

// Codecs that draw text files (ANSI art, NFO texts) as pictures: a text file is not media.
bool isTextAsVideoCodec(const avMediaStream* stream)
{
    static const char* const kTextCodecs[] = {"ansi", "bintext", "xbin", "idf", "tty"};
    // The name may fill its array without a NUL, so its length is bounded by the array and
    // compared exactly: "ansi" matches, "ansix" does not.
    const size_t length = strnlen(stream->codec_name, sizeof(stream->codec_name));
    for (const char* name : kTextCodecs) {
        if (length == std::strlen(name) && std::memcmp(stream->codec_name, name, length) == 0)
            return true;
    }
    return false;
}

bool isDefault(const avMediaStream* stream)
{
    return (stream->flags & AVMEDIA_FLAG_DEFAULT) != 0;
}

long long area(const avMediaStream* stream)
{
    // A stream without a positive size counts as area 0, so any sized stream beats it on area.
    if (stream->width <= 0 || stream->height <= 0)
        return 0;
    return static_cast<long long>(stream->width) * stream->height;
}

} // namespace

int avMedia_IsUsableInputStream(const avMediaStream* stream)
{
    if (!stream || !stream->codec_exist)
        return 0;
    switch (stream->codec_type) {
    case AVMEDIA_KIND_VIDEO:
        if (stream->width <= 0 || stream->height <= 0)
            return 0;
        if (stream->flags & AVMEDIA_FLAG_ATTACHED_PIC)
            return 0;
        return isTextAsVideoCodec(stream) ? 0 : 1;
    case AVMEDIA_KIND_AUDIO:
        return stream->sample_rate > 0 && stream->channels > 0 ? 1 : 0;
    case AVMEDIA_KIND_SUBTITLE:
        return 1;
    default:
        return 0;
    }
}

int avMedia_BetterVideoStream(const avMediaStream* current, const avMediaStream* candidate)
{
    if (!candidate)
        return 0;
    // With no current stream any candidate wins, so the first stream scanned is taken as the
    // start.
    if (!current)
        return 1;
    if (isDefault(candidate) != isDefault(current))
        return isDefault(candidate) ? 1 : 0;
    if (area(candidate) != area(current))
        return area(candidate) > area(current) ? 1 : 0;
    return candidate->bit_rate > current->bit_rate ? 1 : 0;
}
