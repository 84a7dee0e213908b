/*
 * Stores probe answers keyed by question, each with the file identity (size and modification time
 * in nanoseconds) seen when it was recorded. The answers are written and read as line-based text:
 * a header line, then for each answer a question line followed by one line per stream. parse and
 * read clear the answers first, and keep new ones only when every line is well formed.
 */
#include "platform/convertor/convprobefacts.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// The first line must equal this exactly, or parse rejects the text.
constexpr std::string_view kHeader = "kxconvprobe 1";
// More streams than any file we convert has; a count beyond it marks a broken file.
constexpr long long kMaxStreams = 4096;

// Appends a blank, then the shortest form that to_chars gives. For doubles, from_chars reads that
// form back to the same value, so durations survive text() and parse() unchanged.
template <typename T> void put(std::string& out, T value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out += ' ';
    out.append(buffer, result.ptr);
}

// The fields of a line: the first `count` separated by one blank each, then (with `rest`) the
// remainder of the line as it stands.
bool split(std::string_view line, size_t count, std::vector<std::string_view>& fields,
           std::string_view* rest)
{
    fields.clear();
    size_t at = 0;
    // Example: "s 0 v 1920 1080 1 1 0 0" with count 9 and no rest yields nine fields, while a
    // tenth field leaves text after the ninth and fails. With rest, a blank must follow the ninth
    // field, and the path is everything after it, blanks included.
    for (size_t i = 0; i < count; ++i) {
        const size_t blank = line.find(' ', at);
        if (blank == std::string_view::npos) {
            if (rest || i + 1 != count)
                return false;
            fields.push_back(line.substr(at));
            at = line.size();
            break;
        }
        fields.push_back(line.substr(at, blank - at));
        at = blank + 1;
    }
    if (rest)
        *rest = line.substr(at);
    else if (at != line.size())
        return false;
    return true;
}

template <typename T> bool number(std::string_view text, T& value)
{
    if (text.empty())
        return false;
    // The whole field must be consumed and the value must fit T. A leading plus, inner blanks or
    // trailing text fail, and so does an out-of-range value.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool flag(std::string_view text, bool& value)
{
    // Only the exact texts "0" and "1" are flags.
    if (text != "0" && text != "1")
        return false;
    value = text == "1";
    return true;
}
} // namespace

bool ConvProbeFacts::identify(const std::string& path, Identity& identity)
{
    struct stat st;
    // Only regular files have an identity; a missing path, a directory or a device is never
    // answered from facts.
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    identity.size = (long long)st.st_size;
    // With nanoseconds, a file rewritten within the same second still gets a new identity wherever
    // the file system keeps that resolution.
    identity.mtimeNs = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    return true;
}

void ConvProbeFacts::add(const Question& question, const Identity& identity,
                         const ConvMediaProbe::File& file)
{
    // One answer a line: a path with a line break cannot be written, so it is not kept.
    if (question.path.empty() || question.path.find('\n') != std::string::npos ||
        question.path.find('\r') != std::string::npos)
        return;
    // A later answer to the same question replaces the earlier one, together with its identity.
    m_answers[question] = {identity, file};
}

const ConvMediaProbe::File* ConvProbeFacts::find(const Question& question,
                                                 const Identity& identity) const
{
    const auto it = m_answers.find(question);
    // An answer recorded for a file that has changed since (a different size or mtime) counts as
    // absent.
    return it != m_answers.end() && it->second.first == identity ? &it->second.second : nullptr;
}

// A question line: "q KIND PROBESIZE ANALYZEDURATION SIZE MTIMENS DURATION LEAD STREAMS PATH",
// then one line a stream: "s INDEX TYPE WIDTH HEIGHT SARNUM SARDEN TEXTSUB FORCED".
std::string ConvProbeFacts::text() const
{
    std::string out(kHeader);
    out += '\n';
    // m_answers is a std::map, so answers come out in question order, and the same facts always
    // give the same text.
    for (const auto& [question, answer] : m_answers) {
        const Identity& identity = answer.first;
        const ConvMediaProbe::File& file = answer.second;
        out += 'q';
        put(out, int(question.kind));
        put(out, question.probeSize);
        put(out, question.analyzeDuration);
        put(out, identity.size);
        put(out, identity.mtimeNs);
        put(out, file.duration);
        put(out, file.lead);
        put(out, (long long)file.streams.size());
        // The path comes last and unquoted, so it may hold blanks. add() keeps line breaks out of
        // it.
        out += ' ';
        out += question.path;
        out += '\n';
        for (const ConvMediaProbe::Stream& s : file.streams) {
            out += 's';
            put(out, s.index);
            out += ' ';
            out += s.type;
            put(out, s.width);
            put(out, s.height);
            put(out, s.sarNum);
            put(out, s.sarDen);
            put(out, int(s.textSubtitle));
            put(out, int(s.forced));
            out += '\n';
        }
    }
    return out;
}

bool ConvProbeFacts::parse(const std::string& text)
{
    m_answers.clear();
    std::vector<std::string_view> lines;
    std::string_view all(text);
    // The text must end in a line break. Removing that break keeps the split below from producing
    // a trailing empty line.
    if (all.empty() || all.back() != '\n')
        return false;
    all.remove_suffix(1);
    for (size_t at = 0;;) {
        const size_t end = all.find('\n', at);
        lines.push_back(all.substr(at, end == std::string_view::npos ? end : end - at));
        if (end == std::string_view::npos)
            break;
        at = end + 1;
    }
    if (lines.empty() || lines.front() != kHeader)
        return false;
    std::map<Question, std::pair<Identity, ConvMediaProbe::File>> answers;
    std::vector<std::string_view> f;
    // The loop moves i itself: past the question line, then past each of that question's stream
    // lines.
    for (size_t i = 1; i < lines.size();) {
        std::string_view path;
        Question question;
        Identity identity;
        ConvMediaProbe::File file;
        int kind = -1;
        long long streams = -1;
        // Example: "q 0 0 0 2048 17 12.5 0 2 /a b.mkv" gives a file size of 2048, a duration of
        // 12.5 s, two streams and the path "/a b.mkv", and two more lines must follow. streams is
        // limited to kMaxStreams before the bound check, so that sum cannot overflow.
        if (!split(lines[i], 9, f, &path) || f[0] != "q" || !number(f[1], kind) || kind < 0 ||
            kind > PictureFile || !number(f[2], question.probeSize) ||
            !number(f[3], question.analyzeDuration) || !number(f[4], identity.size) ||
            !number(f[5], identity.mtimeNs) || !number(f[6], file.duration) ||
            !number(f[7], file.lead) || !number(f[8], streams) || streams < 0 ||
            streams > kMaxStreams || path.empty() || path.find('\r') != std::string_view::npos ||
            i + 1 + size_t(streams) > lines.size())
            return false;
        question.kind = Kind(kind);
        question.path = std::string(path);
        ++i;
        for (long long k = 0; k < streams; ++k, ++i) {
            ConvMediaProbe::Stream s;
            // The type must be one of v, a, s or ?, and both flags must be exactly 0 or 1.
            if (!split(lines[i], 9, f, nullptr) || f[0] != "s" || !number(f[1], s.index) ||
                f[2].size() != 1 || std::strchr("vas?", f[2][0]) == nullptr ||
                !number(f[3], s.width) || !number(f[4], s.height) || !number(f[5], s.sarNum) ||
                !number(f[6], s.sarDen) || !flag(f[7], s.textSubtitle) || !flag(f[8], s.forced))
                return false;
            s.type = f[2][0];
            file.streams.push_back(s);
        }
        // A question that appears twice makes the whole text invalid, rather than letting one
        // answer win.
        if (answers.count(question))
            return false;
        answers[question] = {identity, file};
    }
    // The old answers are replaced only after every line has parsed.
    m_answers = std::move(answers);
    return true;
}

bool ConvProbeFacts::write(const std::string& path, std::string* error) const
{
    const std::string content = text();
    // Private, like the argument file beside it.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    // Loops over partial writes and retries on EINTR. A write that returns 0 counts as a failure,
    // so the loop cannot spin.
    for (size_t done = 0; ok && done < content.size();) {
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += ok ? size_t(n) : 0;
    }
    // A close error also counts as a failed write.
    if (fd >= 0 && ::close(fd) != 0)
        ok = false;
    if (!ok && error)
        *error = "cannot write \"" + path + "\": " + std::strerror(errno);
    return ok;
}

bool ConvProbeFacts::read(const std::string& path)
{
    m_answers.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    std::string content;
    // Files that are not regular, or larger than kMaxBytes, are refused before reading. An empty
    // file reads nothing and then fails in parse.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kMaxBytes;
    if (ok)
        content.resize(size_t(st.st_size));
    size_t done = 0;
    while (ok && done < content.size()) {
        const ssize_t n = ::read(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A read of 0 before the size fstat gave means the file shrank; reading fails rather than
        // parse a short text.
        ok = n > 0;
        done += ok ? size_t(n) : 0;
    }
    ::close(fd);
    return ok && parse(content);
}
