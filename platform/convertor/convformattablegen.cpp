// Build tool: writes the names FFmpeg's utility library gives its pixel formats, sample formats
// and default channel layouts as C++ tables, so that the converter builds the very filter texts
// the library would without loading it at start. Usage: convformattablegen OUTPUT-FILE
extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/pixdesc.h>
#include <libavutil/samplefmt.h>
}

#include <cstdio>
#include <string>

namespace {
// Channel counts up to this one are listed; beyond every named layout the library describes a
// count of its own as "N channels", which ConvFormatNames writes itself.
constexpr int kLayoutChannels = 64;

void writeName(std::FILE* out, const char* name)
{
    if (!name) {
        std::fputs("    nullptr,\n", out);
        return;
    }
    std::fputs("    \"", out);
    for (const char* c = name; *c; ++c) {
        if (*c == '"' || *c == '\\')
            std::fputc('\\', out);
        std::fputc(*c, out);
    }
    std::fputs("\",\n", out);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FILE\n", argv[0]);
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out)
        return 1;
    std::fputs("// Generated from the build's libavutil by convformattablegen; do not edit.\n",
               out);
    std::fputs("const char* const kPixelFormatNames[] = {\n", out);
    for (int code = 0; code < AV_PIX_FMT_NB; ++code)
        writeName(out, av_get_pix_fmt_name(AVPixelFormat(code)));
    std::fputs("};\nconst char* const kSampleFormatNames[] = {\n", out);
    for (int code = 0; code < AV_SAMPLE_FMT_NB; ++code)
        writeName(out, av_get_sample_fmt_name(AVSampleFormat(code)));
    std::fputs("};\n// By channel count, from 0.\nconst char* const kDefaultLayoutNames[] = {\n",
               out);
    for (int channels = 0; channels <= kLayoutChannels; ++channels) {
        AVChannelLayout layout;
        av_channel_layout_default(&layout, channels);
        char name[128] = {0};
        const int written =
            channels > 0 ? av_channel_layout_describe(&layout, name, sizeof(name)) : 0;
        av_channel_layout_uninit(&layout);
        writeName(out, written > 0 ? name : nullptr);
    }
    std::fputs("};\n", out);
    return std::fclose(out) == 0 ? 0 : 1;
}
