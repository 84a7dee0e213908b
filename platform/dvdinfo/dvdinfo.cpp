/*
 * Gives the application a C interface over kxDvdDisc, keyed by integer handles. dvdinfo_load_dvd
 * opens a disc into a Session stored in a mutex-guarded table. dvdinfo_load_ifo then reads one
 * title set into that session, first reporting menus and polling the caller's callbacks. Every
 * title query reads the cached result by 0-based title index. Each call fetches its session as a
 * shared_ptr, so a session unloaded by another thread stays alive until the running call returns,
 * and queries answer 0 or 0.0 for an unknown handle, an unloaded title set or an index out of
 * range.
 */
#include "platform/dvdinfo/dvdinfo.h"

#include "platform/dvdinfo/kxdvddisc.h"

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

// The application reads these records by layout: four 32-bit fields and a 64-byte language make 80
// bytes, and one field and the language make 68. Any change to the structs must keep these sizes.
static_assert(sizeof(DvdAudioStreamInfo) == 80, "the audio record has a fixed layout");
static_assert(sizeof(DvdSubpictureStreamInfo) == 68, "the subpicture record has a fixed layout");

namespace {

// One opened disc. A handle is used by one thread at a time; the table only guards the
// lookup, and a session stays alive while a call on it runs even when it is unloaded meanwhile.
struct Session
{
    kxDvdDisc disc;
    dvdinfo_parse_cb parse = nullptr;
    void* parseContext = nullptr;
    dvdinfo_menu_parse_cb menu = nullptr;
    void* menuContext = nullptr;
    int mode = 1;
    // Set after the first successful menu walk, so the disc-wide menus are reported only once per
    // session, while each title set's menus are reported on every load.
    bool menusAnalysed = false;
    // True only between a successful dvdinfo_load_ifo and the next load attempt; the title queries
    // refuse to answer while it is false.
    bool loaded = false;
    std::vector<kxDvdDisc::Title> titles;
    kxDvdDisc::Video video;
};

// Guards g_sessions and g_nextHandle; the sessions themselves are not locked.
std::mutex g_lock;
std::map<int, std::shared_ptr<Session>> g_sessions;
int g_nextHandle = 1;
std::atomic<int> g_utf8{0};

// Copies the shared_ptr under the lock, and the copy keeps the session alive after the lock is
// released. Null for an unknown handle.
std::shared_ptr<Session> session(int handle)
{
    std::lock_guard<std::mutex> guard(g_lock);
    const auto found = g_sessions.find(handle);
    return found == g_sessions.end() ? nullptr : found->second;
}

// title is the 0-based index into the loaded title set's titles, not the disc's title number kept
// in Title::number.
const kxDvdDisc::Title* titleOf(const Session& s, int title)
{
    if (!s.loaded || title < 0 || title >= int(s.titles.size()))
        return nullptr;
    return &s.titles[size_t(title)];
}

// field must hold 64 bytes: it is zeroed and at most 63 bytes are copied, so the result stays
// NUL-terminated and a longer code is cut.
void copyLanguage(char* field, const std::string& language)
{
    std::memset(field, 0, 64);
    std::strncpy(field, language.c_str(), 63);
}

// With no callback the work carries on; a nonzero answer from the callback means stop.
bool keepGoing(const Session& s)
{
    return !s.parse || s.parse(s.parseContext) == 0;
}

// Walks the menus of the disc and of the title set, reporting each; false when told to stop.
bool analyseMenus(Session& s, int titleSet)
{
    // Example: 3 disc menus and 2 in the title set give a total of 5, reported as 1 to 5 of 5; on
    // a later load only the set's 2 are reported.
    const int discMenus = s.menusAnalysed ? 0 : s.disc.menuCount(0);
    const int setMenus = s.disc.menuCount(titleSet);
    const int total = discMenus + setMenus;
    for (int i = 1; i <= total; ++i) {
        // A 0 from the menu callback or a nonzero answer from the parse callback ends the walk and
        // leaves menusAnalysed unchanged.
        if (s.menu && s.menu(s.menuContext, i, total) == 0)
            return false;
        if (!keepGoing(s))
            return false;
    }
    s.menusAnalysed = true;
    return true;
}

} // namespace

extern "C" {

void set_use_utf8_file_name(int flag)
{
    // Paths are handed on as bytes; the flag only records what the caller sends.
    g_utf8 = flag;
}

int dvdinfo_load_dvd(const char* path)
{
    if (!path || !*path)
        return 0;
    // The disc is opened before the lock is taken, so slow disc access does not block calls on
    // other handles.
    auto s = std::make_shared<Session>();
    if (!s->disc.open(path))
        return 0;
    std::lock_guard<std::mutex> guard(g_lock);
    // Handles start at 1, and the counter is reset to 1 when it turns non-positive, keeping 0 as
    // the failure value.
    const int handle = g_nextHandle++;
    if (g_nextHandle <= 0)
        g_nextHandle = 1;
    g_sessions[handle] = std::move(s);
    return handle;
}

int dvdinfo_unload_dvd(int handle)
{
    std::shared_ptr<Session> s;
    {
        std::lock_guard<std::mutex> guard(g_lock);
        const auto found = g_sessions.find(handle);
        if (found == g_sessions.end())
            return 0;
        // The session leaves the table under the lock, but its last reference, here or in a call
        // still running, closes the disc outside the lock.
        s = std::move(found->second);
        g_sessions.erase(found);
    }
    return 1;
}

void dvdinfo_set_parse_cb(int handle, dvdinfo_parse_cb callback, void* context)
{
    // An unknown handle is ignored without any report.
    if (auto s = session(handle)) {
        s->parse = callback;
        s->parseContext = context;
    }
}

void dvdinfo_set_menu_parse_cb(int handle, dvdinfo_menu_parse_cb callback, void* context)
{
    if (auto s = session(handle)) {
        s->menu = callback;
        s->menuContext = context;
    }
}

int dvdinfo_set_parse_mode(int handle, int mode)
{
    // Every mode reads the same tables: the navigation data of the title sets.
    auto s = session(handle);
    if (!s || mode < 1 || mode > 3)
        return 0;
    s->mode = mode;
    return 1;
}

int dvdinfo_load_ifo(int handle, int titleSet)
{
    auto s = session(handle);
    if (!s)
        return 0;
    // Cleared before the checks, so any failure below leaves the session answering no titles.
    s->loaded = false;
    s->titles.clear();
    if (titleSet < 1 || titleSet > s->disc.titleSetCount())
        return 0;
    if (!analyseMenus(*s, titleSet))
        return 0;
    // The lambda captures a reference; s holds the session for the whole read, so the reference
    // stays valid.
    Session& held = *s;
    if (!s->disc.readTitleSet(titleSet, s->titles, &s->video,
                              [&held]() { return keepGoing(held); }))
        return 0;
    s->loaded = true;
    return 1;
}

int dvdinfo_get_title_num(int handle)
{
    auto s = session(handle);
    return s && s->loaded ? int(s->titles.size()) : 0;
}

int dvdinfo_get_title_id(int handle, int title)
{
    auto s = session(handle);
    const kxDvdDisc::Title* t = s ? titleOf(*s, title) : nullptr;
    return t ? t->number : 0;
}

double dvdinfo_get_title_time(int handle, int title)
{
    auto s = session(handle);
    const kxDvdDisc::Title* t = s ? titleOf(*s, title) : nullptr;
    return t ? t->seconds : 0.0;
}

int dvdinfo_get_title_parts_num(int handle, int title)
{
    auto s = session(handle);
    const kxDvdDisc::Title* t = s ? titleOf(*s, title) : nullptr;
    return t ? int(t->chapters.size()) : 0;
}

double dvdinfo_get_title_part_time(int handle, int title, int part)
{
    auto s = session(handle);
    const kxDvdDisc::Title* t = s ? titleOf(*s, title) : nullptr;
    if (!t || part < 0 || part >= int(t->chapters.size()))
        return 0.0;
    return t->chapters[size_t(part)].seconds;
}

int dvdinfo_get_video_info(int handle, DvdVideoInfo* info)
{
    auto s = session(handle);
    // A width of 0 means no title set's video attributes were read.
    if (!s || !s->loaded || !info || s->video.width <= 0)
        return 0;
    info->width = s->video.width;
    info->height = s->video.height;
    info->pal = s->video.pal ? 1 : 0;
    info->wide = s->video.wide ? 1 : 0;
    info->mpeg_version = s->video.mpegVersion;
    return 1;
}

int dvdinfo_get_audio_stream_cnt(int handle, int title)
{
    auto s = session(handle);
    const kxDvdDisc::Title* t = s ? titleOf(*s, title) : nullptr;
    return t ? int(t->audio.size()) : 0;
}

int dvdinfo_get_audio_stream_info(int handle, int title, int stream, DvdAudioStreamInfo* info)
{
    auto s = session(handle);
    const kxDvdDisc::Title* t = s ? titleOf(*s, title) : nullptr;
    if (!t || !info || stream < 0 || stream >= int(t->audio.size()))
        return 0;
    const kxDvdDisc::AudioStream& a = t->audio[size_t(stream)];
    info->format = a.format;
    info->channels = a.channels;
    info->sample_rate = a.sampleRate;
    info->stream_id = a.id;
    copyLanguage(info->language, a.language);
    return 1;
}

int dvdinfo_get_subp_stream_cnt(int handle, int title)
{
    auto s = session(handle);
    const kxDvdDisc::Title* t = s ? titleOf(*s, title) : nullptr;
    return t ? int(t->subpictures.size()) : 0;
}

int dvdinfo_get_subp_stream_info(int handle, int title, int stream, DvdSubpictureStreamInfo* info)
{
    auto s = session(handle);
    const kxDvdDisc::Title* t = s ? titleOf(*s, title) : nullptr;
    if (!t || !info || stream < 0 || stream >= int(t->subpictures.size()))
        return 0;
    info->stream_id = t->subpictures[size_t(stream)].id;
    copyLanguage(info->language, t->subpictures[size_t(stream)].language);
    return 1;
}

} // extern "C"
