/*
 * Opens DVD title and chapter inputs through a kxDvdAvInput reader and keeps each reader in a
 * mutex-guarded map keyed by the context it opened. openInput adds the reader only after a
 * successful open, discSeconds asks the reader stored for a context, and closeInput removes it,
 * closes the context, then destroys it. A context of this kind closed any other way leaves its
 * reader in the map.
 */
#include "platform/player/ksdvdsource.h"

#include "platform/dvdinfo/kxdvdavinput.h"
#include "platform/dvdinfo/kxdvduri.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <map>
#include <memory>
#include <mutex>

namespace {
// The reader behind each context opened here, until the context is closed.
std::mutex g_lock;
std::map<const AVFormatContext*, std::unique_ptr<kxDvdAvInput>> g_inputs;
} // namespace

bool KsDvdSource::isDvdUri(const std::string& text)
{
    return kxDvdUri::isDvdUri(text);
}

int KsDvdSource::openInput(AVFormatContext** format, const std::string& uri, AVDictionary** options,
                           std::string* error)
{
    auto input = std::make_unique<kxDvdAvInput>();
    const int result = input->open(format, uri, options, error);
    if (result < 0)
        return result;
    std::lock_guard<std::mutex> guard(g_lock);
    g_inputs[*format] = std::move(input);
    return result;
}

double KsDvdSource::discSeconds(const AVFormatContext* format)
{
    std::lock_guard<std::mutex> guard(g_lock);
    const auto found = g_inputs.find(format);
    return found == g_inputs.end() ? 0 : found->second->seconds();
}

void KsDvdSource::closeInput(AVFormatContext** format)
{
    if (!format || !*format)
        return;
    // The reader is taken out under the lock, and the context is then closed without holding it.
    std::unique_ptr<kxDvdAvInput> input;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        const auto found = g_inputs.find(*format);
        if (found != g_inputs.end()) {
            input = std::move(found->second);
            g_inputs.erase(found);
        }
    }
    avformat_close_input(format);
    // The reader goes after the context that read through it.
    input.reset();
}
