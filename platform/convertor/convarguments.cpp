/*
 * Reads the converter's argument file and sorts its lines into the fields of ConvArguments.
 * readFile loads the bytes under a size cap and a text check, splitLines cuts them into lines, and
 * parseLines walks the lines once. That walk fills the options the converter acts on and keeps
 * every other option, in order, as an output option for ffmpeg. Parsing stops at the first bad
 * line with an error naming that line, and after the walk an input, an output and at least one map
 * are required.
 */
#include "platform/convertor/convarguments.h"

#include "platform/inputspec/kxinputspec.h"

#include <charconv>
#include <cstdio>
#include <memory>

namespace {
// An argument file is a few hundred bytes; anything near this size is not one.
constexpr long kMaxFileSize = 1 << 20;

// Succeeds only when the whole string is a decimal integer with an optional minus sign. A leading
// "+", blanks, trailing text, an empty string or a value beyond long long all fail.
bool toInt(const std::string& text, long long& value)
{
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end;
}

// Positive and within int's range: "0", "-3" and "2147483648" are refused.
bool positiveInt(const std::string& text, int& value)
{
    long long number = 0;
    if (!toInt(text, number) || number <= 0 || number > 0x7fffffff)
        return false;
    value = int(number);
    return true;
}

// Accepts any positive decimal or exponent form, such as "25", "29.97" or "2.5e1". A fraction such
// as "30000/1001" is refused, because the "/" is left unparsed.
bool positiveNumber(const std::string& text)
{
    double number = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, number, std::chars_format::general);
    return !text.empty() && result.ec == std::errc() && result.ptr == end && number > 0;
}

// Splits at the first separator: "720x576" gives 720 and 576. A missing separator, or a half that
// is not a positive int, fails.
bool pairOf(const std::string& text, char separator, int& first, int& second)
{
    const size_t at = text.find(separator);
    return at != std::string::npos && positiveInt(text.substr(0, at), first) &&
           positiveInt(text.substr(at + 1), second);
}

// Callers may pass a null error pointer when they want no text.
void setError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}
} // namespace

std::vector<std::string> ConvArguments::splitLines(const std::string& text)
{
    std::vector<std::string> out;
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // A text without a final line feed still gives its last line. A text ending in a line feed
    // gives a trailing empty line, which parseLines skips.
    for (;;) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        out.push_back(std::move(line));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return out;
}

bool ConvArguments::readFile(const std::string& path, std::string* error)
{
    // fclose is attached as the deleter, so every return below closes the file.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        setError(error, "cannot open the argument file \"" + path + "\"");
        return false;
    }
    std::string text;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof(buffer), file.get())) > 0) {
        text.append(buffer, got);
        // The cap is checked as each chunk arrives, so an oversized file is refused after about 1
        // MiB plus one 4096-byte buffer has been read.
        if (long(text.size()) > kMaxFileSize) {
            setError(error, "the argument file \"" + path + "\" is too large");
            return false;
        }
    }
    // A zero byte marks the data as binary, since no line of text holds one.
    if (text.find('\0') != std::string::npos) {
        setError(error, "the argument file \"" + path + "\" is not text");
        return false;
    }
    return parseLines(splitLines(text), error);
}

bool ConvArguments::parseLines(const std::vector<std::string>& fileLines, std::string* error)
{
    // The raw lines are stored before parsing, so they are there even when a line below fails.
    lines = fileLines;
    bool haveOutput = false;
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const std::string where = "line " + std::to_string(n + 1) + " (\"" + line + "\")";
        if (line.empty())
            continue;
        // Only the first blank separates the option from its value, so in "-y /my files/out.mp4"
        // the blank stays in the path.
        const size_t blank = line.find(' ');
        if (blank == std::string::npos) {
            // One word of the profile's extra arguments. The input is ours alone: a second
            // one would shift every stream the maps name.
            if (line == "-i") {
                setError(error, where + ": an extra input is not allowed");
                return false;
            }
            outputOptions.push_back(line);
            continue;
        }
        const std::string option = line.substr(0, blank);
        const std::string value = line.substr(blank + 1);
        int a = 0, b = 0;
        if (option == "-logdir") {
            if (!logDir.empty()) {
                setError(error, where + ": only one log folder is allowed");
                return false;
            }
            logDir = value;
        } else if (option == "-cpuaff") {
            long long mask = 0;
            // The mask may be written signed or unsigned: -1 and 4294967295 both keep all 32 low
            // bits, and 0 means no affinity is set.
            if (!toInt(value, mask) || mask < -0x80000000LL || mask > 0xffffffffLL) {
                setError(error, where + ": the processor mask is not a number");
                return false;
            }
            hasCpuAffinity = mask != 0;
            cpuAffinity = unsigned(mask & 0xffffffffLL);
        } else if (option == "-i") {
            if (!inputSpec.empty()) {
                setError(error, where + ": only one input specification is allowed");
                return false;
            }
            if (value.empty()) {
                setError(error, where + ": the input specification is empty");
                return false;
            }
            inputSpec = value;
        } else if (option == "-map") {
            long long index = -1;
            // Only "0:N" with N from 0 to 1000 is taken, because there is a single input; "1:0"
            // and "0:x" are refused.
            if (value.compare(0, 2, "0:") != 0 || !toInt(value.substr(2), index) || index < 0 ||
                index > 1000) {
                setError(error, where + ": a map must name a stream of the input as 0:N");
                return false;
            }
            maps.push_back(int(index));
        } else if (option == "-y") {
            if (haveOutput) {
                setError(error, where + ": only one output is allowed");
                return false;
            }
            std::string path;
            // A value that the input-spec helper recognizes as a local file URI is reduced to its
            // path; any other value is kept as written.
            outputPath = kxInputSpec::localPathOfUri(value, path) ? path : value;
            if (outputPath.empty()) {
                setError(error, where + ": the output path is empty");
                return false;
            }
            haveOutput = true;
        } else if (option == "-s") {
            // A zero size, rate or bit rate means "not known": ffmpeg keeps the source's.
            if (pairOf(value, 'x', a, b)) {
                // An invalid size sets no field and is not passed on either. The same holds for
                // "-aspect", "-r" and the numeric options below.
                width = a, height = b;
                outputOptions.insert(outputOptions.end(), {option, value});
            }
        } else if (option == "-aspect") {
            if (pairOf(value, ':', a, b)) {
                aspectW = a, aspectH = b;
                outputOptions.insert(outputOptions.end(), {option, value});
            }
        } else if (option == "-r") {
            if (positiveNumber(value)) {
                frameRate = value;
                outputOptions.insert(outputOptions.end(), {option, value});
            }
        } else if (option == "-ar" || option == "-ac" || option == "-b:v" || option == "-bt" ||
                   option == "-b:a") {
            // The bit-rate options are only checked for a positive value; of this group, only
            // "-ar" and "-ac" are kept for shaping the filter graph.
            if (positiveInt(value, a)) {
                if (option == "-ar")
                    sampleRate = a;
                else if (option == "-ac")
                    channels = a;
                outputOptions.insert(outputOptions.end(), {option, value});
            }
        } else if (option == "-codec:v" || option == "-codec:a" || option == "-f") {
            // A codec or format option with an empty value is dropped.
            if (!value.empty()) {
                outputOptions.insert(outputOptions.end(), {option, value});
            }
        } else {
            // Any other option passes through unchecked, with its value kept as a single argument.
            outputOptions.insert(outputOptions.end(), {option, value});
        }
    }
    // These checks run only after the whole file is read, so a bad line earlier in the file is
    // reported first.
    if (inputSpec.empty()) {
        setError(error, "the argument file has no input (-i) line");
        return false;
    }
    if (!haveOutput) {
        setError(error, "the argument file has no output (-y) line");
        return false;
    }
    if (maps.empty()) {
        setError(error, "the argument file maps no stream (-map)");
        return false;
    }
    return true;
}
