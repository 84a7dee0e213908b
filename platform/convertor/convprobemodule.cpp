// The probe module: the parts of the converter that need FFmpeg's and libbluray's libraries.
#include "platform/convertor/convprobemodule.h"

#include "platform/bluray/kxbdsource.h"
#include "platform/convertor/convavprobe.h"

#include <cerrno>
#include <string>
#include <unistd.h>
#include <vector>

// C linkage and default visibility keep these entry points unmangled and reachable from outside
// the shared object.
#define KX_CONV_EXPORT extern "C" __attribute__((visibility("default")))

KX_CONV_EXPORT ConvMediaProbe* kxconv_probe_create()
{
    return new ConvAvProbe;
}

KX_CONV_EXPORT void kxconv_probe_destroy(ConvMediaProbe* probe)
{
    delete probe;
}

// If the URI does not parse or the playlist cannot be opened, nothing is written and fd is only
// closed.
KX_CONV_EXPORT void kxconv_bd_feed(const char* uri, int fd, const std::atomic<bool>* stop)
{
    KxBdUri source;
    KxBdPlaylistReader reader;
    std::string error;
    if (KxBdUri::parse(uri, source) && reader.open(source.folder, source.number, &error)) {
        std::vector<unsigned char> buffer(6144 * 32);
        int got = 0;
        // The stop flag is checked only between reads, so a stop takes effect once the current
        // chunk has been written. A read of zero or less also ends the loop.
        while (!stop->load() && (got = reader.read(buffer.data(), int(buffer.size()))) > 0) {
            int written = 0;
            // The loop retries partial writes until the whole chunk is out, and it retries after
            // EINTR.
            while (written < got) {
                const ssize_t n = ::write(fd, buffer.data() + written, size_t(got - written));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    // ffmpeg has gone (or stopped reading for good): nothing more to do.
                    ::close(fd);
                    return;
                }
                written += int(n);
            }
        }
    }
    ::close(fd);
}
