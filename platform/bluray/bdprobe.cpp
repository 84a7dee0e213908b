#include "platform/bluray/bdprobe.h"

#include "platform/bluray/kxbdsource.h"

#include <libbluray/bluray.h>
#include <libbluray/clpi_data.h>

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

struct Streams
{
    std::vector<BdStreamInfo> kinds[3];
};

struct Disc
{
    std::string root;
    BLURAY* bd = nullptr;
    std::vector<std::string> playlists;
    ~Disc()
    {
        if (bd)
            bd_close(bd);
    }
};

struct Playlist
{
    unsigned int duration45k = 0;
    bool has3D = false;
    Streams streams;
};

struct State
{
    std::mutex mutex;
    int nextHandle = 1;
    std::map<int, std::unique_ptr<Disc>> discs;
    std::map<int, std::shared_ptr<const Playlist>> playlists;
    std::map<int, std::shared_ptr<const Streams>> files;
    bool cacheOn = false;
    std::map<std::string, std::shared_ptr<const Playlist>> cache;
    int unicode = 0;

    int newHandle()
    {
        if (nextHandle <= 0)
            nextHandle = 1;
        return nextHandle++;
    }
};

State& state()
{
    static State s;
    return s;
}

bool fileExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool endsWithIgnoringCase(const std::string& text, const char* suffix)
{
    const size_t n = std::strlen(suffix);
    return text.size() >= n && strncasecmp(text.c_str() + text.size() - n, suffix, n) == 0;
}

// The number a Blu-ray file name begins with ("00800.mpls" gives 800); -1 when it has none.
int leadingNumber(const char* name)
{
    if (!name || *name < '0' || *name > '9')
        return -1;
    long value = 0;
    for (const char* p = name; *p && *p != '.'; ++p) {
        if (*p < '0' || *p > '9' || value > 99999)
            return -1;
        value = value * 10 + (*p - '0');
    }
    return value <= 99999 ? int(value) : -1;
}

int audioCode(unsigned codingType)
{
    switch (codingType) {
    case 0x03:
    case 0x04:
        return 1;
    case 0x80:
        return 2;
    case 0x81:
        return 3;
    case 0x82:
        return 4;
    case 0x83:
        return 5;
    case 0x84:
    case 0xa1:
        return 6;
    case 0x85:
    case 0xa2:
        return 7;
    case 0x86:
        return 8;
    default:
        return 0;
    }
}

// The kind of a stream coding type of the disc: 0 video, 1 audio, 2 subtitle, -1 other.
int kindOf(unsigned codingType)
{
    switch (codingType) {
    case 0x01:
    case 0x02:
    case 0x1b:
    case 0x20:
    case 0x24:
    case 0xea:
        return BD_STREAM_VIDEO;
    case 0x90:
    case 0x92:
        return BD_STREAM_SUBTITLE;
    default:
        return audioCode(codingType) ? BD_STREAM_AUDIO : -1;
    }
}

BdStreamInfo describe(unsigned pid, unsigned codingType, const char* language)
{
    BdStreamInfo info{};
    info.pid = int(pid);
    info.codingType =
        kindOf(codingType) == BD_STREAM_AUDIO ? audioCode(codingType) : int(codingType);
    for (int i = 0; i < 3 && language && language[i]; ++i)
        info.language[i] = language[i];
    return info;
}

void addStreams(std::vector<BdStreamInfo>& out, const BLURAY_STREAM_INFO* streams, int count)
{
    for (int i = 0; streams && i < count; ++i)
        out.push_back(describe(streams[i].pid, streams[i].coding_type,
                               reinterpret_cast<const char*>(streams[i].lang)));
}

std::shared_ptr<const Playlist> readPlaylist(Disc& disc, int number)
{
    BLURAY_TITLE_INFO* title = bd_get_playlist_info(disc.bd, uint32_t(number), 0);
    if (!title)
        return nullptr;
    auto playlist = std::make_shared<Playlist>();
    // libbluray counts in 90 kHz; the callers count in 45 kHz.
    const uint64_t ticks = title->duration / 2;
    playlist->duration45k = ticks > 0xffffffffu ? 0xffffffffu : unsigned(ticks);
    if (title->clip_count > 0 && title->clips) {
        const BLURAY_CLIP_INFO& first = title->clips[0];
        addStreams(playlist->streams.kinds[BD_STREAM_VIDEO], first.video_streams,
                   first.video_stream_count);
        addStreams(playlist->streams.kinds[BD_STREAM_AUDIO], first.audio_streams,
                   first.audio_stream_count);
        addStreams(playlist->streams.kinds[BD_STREAM_SUBTITLE], first.pg_streams,
                   first.pg_stream_count);
        const std::string ssif = KxBdUri::discFolder(disc.root) + "/STREAM/SSIF/";
        bool all = true;
        for (uint32_t i = 0; i < title->clip_count && all; ++i)
            all = fileExists(ssif + std::string(title->clips[i].clip_id, 5) + ".ssif");
        playlist->has3D = all;
    }
    bd_free_title_info(title);
    return playlist;
}

int count(const Streams* streams, int kind)
{
    if (!streams || kind < 0 || kind > 2)
        return 0;
    return int(streams->kinds[kind].size());
}

int stream(const Streams* streams, int kind, int index, BdStreamInfo* info)
{
    if (!streams || !info || kind < 0 || kind > 2 || index < 0 ||
        index >= int(streams->kinds[kind].size()))
        return -1;
    *info = streams->kinds[kind][size_t(index)];
    return 0;
}

} // namespace

extern "C" {

int BDInfoUnicode(int flag)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().unicode = flag;
    return 1;
}

int BDCacheInit(int flag)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().cacheOn = flag != 0;
    return 1;
}

int BDCacheReset()
{
    std::lock_guard<std::mutex> lock(state().mutex);
    state().cache.clear();
    return 1;
}

int BDInfoOpen(const char* folder)
{
    if (!folder || !*folder)
        return 0;
    auto disc = std::make_unique<Disc>();
    disc->root = folder;
    while (disc->root.size() > 1 && disc->root.back() == '/')
        disc->root.pop_back();
    if (KxBdUri::discFolder(disc->root).empty())
        return 0;
    disc->bd = bd_open(disc->root.c_str(), nullptr);
    if (!disc->bd)
        return 0;
    const std::string folderOfPlaylists = KxBdUri::discFolder(disc->root) + "/PLAYLIST";
    if (DIR* dir = ::opendir(folderOfPlaylists.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (endsWithIgnoringCase(name, ".mpls") && leadingNumber(name.c_str()) >= 0)
                disc->playlists.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(disc->playlists.begin(), disc->playlists.end());
    std::lock_guard<std::mutex> lock(state().mutex);
    const int handle = state().newHandle();
    state().discs[handle] = std::move(disc);
    return handle;
}

int BDInfoClose(int disc)
{
    std::unique_ptr<Disc> closing;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        auto it = state().discs.find(disc);
        if (it == state().discs.end())
            return 0;
        closing = std::move(it->second);
        state().discs.erase(it);
    }
    return 1;
}

int BDInfoPlaylistCount(int disc)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    auto it = state().discs.find(disc);
    return it == state().discs.end() ? 0 : int(it->second->playlists.size());
}

const char* BDInfoPlaylistId(int disc, int index)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    auto it = state().discs.find(disc);
    if (it == state().discs.end() || index < 0 || index >= int(it->second->playlists.size()))
        return nullptr;
    // Valid until the disc is closed.
    return it->second->playlists[size_t(index)].c_str();
}

int BDPlaylistOpen(int disc, const char* name)
{
    const int number = leadingNumber(name);
    if (number < 0)
        return 0;
    std::lock_guard<std::mutex> lock(state().mutex);
    State& s = state();
    auto it = s.discs.find(disc);
    if (it == s.discs.end())
        return 0;
    const std::string key = it->second->root + "/" + std::to_string(number);
    std::shared_ptr<const Playlist> playlist;
    if (s.cacheOn) {
        auto cached = s.cache.find(key);
        if (cached != s.cache.end())
            playlist = cached->second;
    }
    if (!playlist) {
        playlist = readPlaylist(*it->second, number);
        if (!playlist)
            return 0;
        if (s.cacheOn)
            s.cache[key] = playlist;
    }
    const int handle = s.newHandle();
    s.playlists[handle] = playlist;
    return handle;
}

int BDPlaylistClose(int playlist)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().playlists.erase(playlist) ? 1 : 0;
}

int BDPlaylistHas3D(int playlist)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    auto it = state().playlists.find(playlist);
    return it != state().playlists.end() && it->second->has3D ? 1 : 0;
}

unsigned int BDPlaylistDuration(int playlist)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    auto it = state().playlists.find(playlist);
    return it == state().playlists.end() ? 0 : it->second->duration45k;
}

int BDPlaylistStreamCount(int playlist, int kind)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    auto it = state().playlists.find(playlist);
    return it == state().playlists.end() ? 0 : count(&it->second->streams, kind);
}

int BDPlaylistStream(int playlist, int kind, int index, BdStreamInfo* info)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    auto it = state().playlists.find(playlist);
    return it == state().playlists.end() ? -1 : stream(&it->second->streams, kind, index, info);
}

int BDFileOpen(const char* folder, const char* file)
{
    const int number = leadingNumber(file);
    if (!folder || number < 0)
        return 0;
    std::string root = folder;
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    const std::string disc = KxBdUri::discFolder(root);
    if (disc.empty())
        return 0;
    char name[16];
    std::snprintf(name, sizeof name, "%05d.clpi", number);
    CLPI_CL* clip = bd_read_clpi((disc + "/CLIPINF/" + name).c_str());
    if (!clip)
        return 0;
    auto streams = std::make_shared<Streams>();
    if (clip->program.num_prog > 0 && clip->program.progs) {
        const CLPI_PROG& program = clip->program.progs[0];
        for (int i = 0; program.streams && i < program.num_streams; ++i) {
            const CLPI_PROG_STREAM& s = program.streams[i];
            const int kind = kindOf(s.coding_type);
            if (kind >= 0)
                streams->kinds[kind].push_back(describe(s.pid, s.coding_type, s.lang));
        }
    }
    bd_free_clpi(clip);
    std::lock_guard<std::mutex> lock(state().mutex);
    const int handle = state().newHandle();
    state().files[handle] = streams;
    return handle;
}

int BDFileClose(int file)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().files.erase(file) ? 1 : 0;
}

int BDFileStreamCount(int file, int kind)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    auto it = state().files.find(file);
    return it == state().files.end() ? 0 : count(it->second.get(), kind);
}

int BDFileStream(int file, int kind, int index, BdStreamInfo* info)
{
    std::lock_guard<std::mutex> lock(state().mutex);
    auto it = state().files.find(file);
    return it == state().files.end() ? -1 : stream(it->second.get(), kind, index, info);
}

} // extern "C"
