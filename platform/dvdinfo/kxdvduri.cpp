/*
 * Parses "udvd:" URIs into a root folder, a title and an optional chapter. isDvdUri checks only
 * the scheme. parse calls it first, then splits the rest at its last slash and reads the title and
 * chapter as positive decimal numbers, writing the output only when every part is valid.
 */
#include "platform/dvdinfo/kxdvduri.h"

#include <charconv>

namespace {
constexpr std::string_view kScheme = "udvd:";

// Accepts only 1 to 9 ASCII digits, so the number always fits an int before from_chars runs. "0"
// or "000" parse to zero and are refused, and value is left untouched on any failure.
bool positiveNumber(std::string_view text, int& value)
{
    if (text.empty() || text.size() > 9)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    int number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    if (number <= 0)
        return false;
    value = number;
    return true;
}
} // namespace

// Compares only the first five characters, folding A to Z to lower case, so "UDVD:x" passes;
// nothing after the scheme is checked here.
bool kxDvdUri::isDvdUri(std::string_view uri)
{
    if (uri.size() < kScheme.size())
        return false;
    for (size_t i = 0; i < kScheme.size(); ++i) {
        char c = uri[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != kScheme[i])
            return false;
    }
    return true;
}

bool kxDvdUri::parse(std::string_view uri, kxDvdUri& out)
{
    if (!isDvdUri(uri))
        return false;
    const std::string_view rest = uri.substr(kScheme.size());
    // The last slash ends the root, so the root may hold slashes itself: "udvd:/mnt/dvd//3:2"
    // gives root "/mnt/dvd/" and tail "3:2".
    const size_t slash = rest.rfind('/');
    if (slash == std::string_view::npos || slash == 0)
        return false;
    const std::string_view tail = rest.substr(slash + 1);
    kxDvdUri result;
    result.root = std::string(rest.substr(0, slash));
    const size_t colon = tail.find(':');
    // With no colon, substr(0, npos) takes the whole tail as the title and chapter stays 0; a
    // colon with nothing after it fails below, because empty text is not a positive number.
    if (!positiveNumber(tail.substr(0, colon), result.title))
        return false;
    if (colon != std::string_view::npos && !positiveNumber(tail.substr(colon + 1), result.chapter))
        return false;
    out = std::move(result);
    return true;
}
