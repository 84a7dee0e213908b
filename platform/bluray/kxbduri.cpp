/*
 * Parses the disc source forms "ubd:", "ubd3d:", "ubf:" and "ubf3d:" into a kind, a 3D flag, a
 * folder and a number, and turns a stream-file form into the path of its M2TS file. parse is the
 * only recognizer: isBdUri just asks it, and streamFilePath reads the folder and number that parse
 * filled in.
 */
#include "platform/bluray/kxbdsource.h"

#include <sys/stat.h>

#include <cstdio>

// The source forms alone, apart from the reader: the converter names its inputs with them
// without loading libbluray.
namespace {
bool isDirectory(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
} // namespace

bool KxBdUri::parse(std::string_view uri, KxBdUri& out)
{
    struct Form
    {
        std::string_view prefix;
        Kind kind;
        bool threeD;
    };
    // Each prefix ends in a colon, so "ubd:" never matches the start of "ubd3d:"; the first prefix
    // that matches decides the result at once.
    static constexpr Form kForms[] = {{"ubd3d:", Playlist, true},
                                      {"ubd:", Playlist, false},
                                      {"ubf3d:", StreamFile, true},
                                      {"ubf:", StreamFile, false}};
    for (const Form& form : kForms) {
        if (uri.substr(0, form.prefix.size()) != form.prefix)
            continue;
        const std::string_view rest = uri.substr(form.prefix.size());
        const size_t slash = rest.rfind('/');
        // The number follows the last slash, and the folder before it must not be empty, so
        // "ubd:/5" and "ubd:/disc/" are both refused.
        if (slash == std::string_view::npos || slash == 0 || slash + 1 >= rest.size())
            return false;
        const std::string_view digits = rest.substr(slash + 1);
        // At most five digits keeps the value under 100000, so it fits an int and the five-digit
        // file name: "ubf:/disc/00042" gives folder "/disc" and number 42.
        if (digits.size() > 5)
            return false;
        int number = 0;
        for (char c : digits) {
            if (c < '0' || c > '9')
                return false;
            number = number * 10 + (c - '0');
        }
        out.kind = form.kind;
        out.threeD = form.threeD;
        out.folder = std::string(rest.substr(0, slash));
        out.number = number;
        return true;
    }
    return false;
}

bool KxBdUri::isBdUri(std::string_view uri)
{
    KxBdUri parsed;
    return parse(uri, parsed);
}

std::string KxBdUri::discFolder(const std::string& root)
{
    for (const char* name : {"/BDMV", "/BDAV"}) {
        if (isDirectory(root + name))
            return root + name;
    }
    return std::string();
}

std::string KxBdUri::streamFilePath() const
{
    std::string disc = discFolder(folder);
    // When neither BDMV nor BDAV exists on disk, the BDMV layout is assumed, so a path is returned
    // either way.
    if (disc.empty())
        disc = folder + "/BDMV";
    char name[16];
    // The %05d format pads to five digits: number 42 becomes "00042.m2ts".
    std::snprintf(name, sizeof name, "%05d.m2ts", number);
    return disc + "/STREAM/" + name;
}
