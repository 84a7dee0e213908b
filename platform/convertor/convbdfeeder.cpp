/*
 * Carries Blu-ray playlists to ffmpeg through pipes. prepare makes one pipe per playlist,
 * installInChild places the read ends at 3, 4, ... in the forked child, start gives each write end
 * to a feed thread in the parent, and finish stops and joins those threads. The calls must follow
 * that order around the fork, and the destructor runs finish so no thread is left unjoined.
 */
#include "platform/convertor/convbdfeeder.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Read ends wait here, above every descriptor the child is given, until the child places them.
constexpr int kParkedDescriptor = 1000;
} // namespace

ConvBdFeeder::~ConvBdFeeder()
{
    finish();
}

bool ConvBdFeeder::prepare(const std::vector<std::string>& playlists, KxConvBdFeed feed,
                           std::string* error)
{
    // A feed function is required only when there is a playlist to read.
    if (!playlists.empty() && !feed) {
        if (error)
            *error = "no reader for Blu-ray playlists";
        return false;
    }
    m_feed = feed;
    for (const std::string& uri : playlists) {
        int fds[2];
        // O_CLOEXEC keeps both ends from being inherited; only the dup2 in installInChild makes a
        // read end survive exec.
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            if (error)
                *error = "cannot make a pipe for " + uri;
            return false;
        }
        // The read end is moved to 1000 or above, so the dup2 calls onto 3, 4, ... in the child
        // cannot overwrite a read end not yet placed.
        const int parked = ::fcntl(fds[0], F_DUPFD_CLOEXEC, kParkedDescriptor);
        ::close(fds[0]);
        if (parked < 0) {
            ::close(fds[1]);
            if (error)
                *error = "cannot make a pipe for " + uri;
            return false;
        }
        m_uris.push_back(uri);
        m_read.push_back(parked);
        m_write.push_back(fds[1]);
    }
    return true;
}

bool ConvBdFeeder::installInChild() const
{
    for (size_t i = 0; i < m_read.size(); ++i) {
        // dup2 leaves the new descriptor open across exec.
        if (::dup2(m_read[i], firstDescriptor() + int(i)) < 0)
            return false;
    }
    return true;
}

void ConvBdFeeder::start()
{
    // The parent closes its copies of the read ends, so a writer's pipe breaks once ffmpeg closes
    // its own read end.
    for (int& fd : m_read) {
        ::close(fd);
        fd = -1;
    }
    for (size_t i = 0; i < m_uris.size(); ++i) {
        // Each thread gets its own copy of the URI and descriptor, plus a pointer to the shared
        // stop flag.
        m_threads.emplace_back([feed = m_feed, uri = m_uris[i], fd = m_write[i], stop = &m_stop] {
            feed(uri.c_str(), fd, stop);
        });
        m_write[i] = -1; // the thread closes it
    }
}

void ConvBdFeeder::finish()
{
    m_stop.store(true);
    for (std::thread& thread : m_threads)
        if (thread.joinable())
            thread.join();
    m_threads.clear();
    for (int fd : m_read)
        if (fd >= 0)
            ::close(fd);
    for (int fd : m_write)
        if (fd >= 0)
            ::close(fd);
    m_read.clear();
    m_write.clear();
}
