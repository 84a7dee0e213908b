#pragma once

#include <string>
#include <string_view>

// A DVD source URI: "udvd:<root>/<title>" or "udvd:<root>/<title>:<chapter>". The root is the
// folder that holds VIDEO_TS (or a disc's mount point) and usually ends in "/" itself, so the
// URI shows a double slash before the title; titles and chapters count from 1.
struct kxDvdUri
{
    std::string root;
    int title = 0;
    int chapter = 0; // 0: the whole title

    // False for any other URI form, a missing root or a title or chapter that is not a
    // positive decimal number.
    static bool parse(std::string_view uri, kxDvdUri& out);
    static bool isDvdUri(std::string_view uri);
};
