#include "platform/convertor/convdvdfeed.h"

#include "platform/dvdinfo/kxdvdtitlestream.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <vector>

namespace {
// ffmpeg's own standard descriptors come first; the pipes follow.
constexpr int kFirstDescriptor = 3;
// Where the reading ends wait in the child before they take their numbers, clear of them.
constexpr int kParkingDescriptor = 100;
} // namespace

struct ConvDvdFeed::Input
{
    kxDvdTitleStream stream;
    int readEnd = -1;
    int writeEnd = -1;
    int childDescriptor = -1;
    std::thread writer;
};

ConvDvdFeed::ConvDvdFeed() = default;

ConvDvdFeed::~ConvDvdFeed()
{
    // Closing the reading ends first lets a writer still blocked on a full pipe fail and end.
    for (auto& input : m_inputs) {
        if (input->readEnd >= 0)
            ::close(input->readEnd);
        input->readEnd = -1;
    }
    finish();
}

std::string ConvDvdFeed::add(const std::string& uri, std::string* error)
{
    auto input = std::make_unique<Input>();
    if (!input->stream.open(uri, error))
        return std::string();
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        if (error)
            *error = "cannot make a pipe for " + uri;
        return std::string();
    }
    input->readEnd = ends[0];
    input->writeEnd = ends[1];
    input->childDescriptor = kFirstDescriptor + int(m_inputs.size());
    const std::string name = "pipe:" + std::to_string(input->childDescriptor);
    m_inputs.push_back(std::move(input));
    return name;
}

bool ConvDvdFeed::prepareChild() const
{
    // Two steps, so a reading end that already sits on another input's number is not lost.
    std::vector<int> parked;
    parked.reserve(m_inputs.size());
    for (const auto& input : m_inputs) {
        const int fd = ::fcntl(input->readEnd, F_DUPFD_CLOEXEC, kParkingDescriptor);
        if (fd < 0)
            return false;
        parked.push_back(fd);
    }
    for (size_t i = 0; i < m_inputs.size(); ++i) {
        // dup2 leaves the new descriptor open across exec.
        if (::dup2(parked[i], m_inputs[i]->childDescriptor) < 0)
            return false;
    }
    return true;
}

void ConvDvdFeed::start()
{
    for (auto& input : m_inputs) {
        ::close(input->readEnd);
        input->readEnd = -1;
        input->writer = std::thread(&ConvDvdFeed::feed, input.get());
    }
}

void ConvDvdFeed::finish()
{
    for (auto& input : m_inputs) {
        if (input->writer.joinable())
            input->writer.join();
        if (input->writeEnd >= 0)
            ::close(input->writeEnd);
        input->writeEnd = -1;
    }
}

void ConvDvdFeed::feed(Input* input)
{
    // A closed pipe must come back as an error here, not end the whole program.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    std::vector<uint8_t> buffer(64 * kxDvdTitleStream::kSectorSize);
    for (;;) {
        const long long got = input->stream.read(buffer.data(), buffer.size());
        if (got <= 0)
            break; // the end, or a sector that cannot be read: ffmpeg sees the stream end
        size_t written = 0;
        while (written < size_t(got)) {
            const ssize_t n =
                ::write(input->writeEnd, buffer.data() + written, size_t(got) - written);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // ffmpeg closed its end (it finished reading, ended or was stopped).
                ::close(input->writeEnd);
                input->writeEnd = -1;
                return;
            }
            written += size_t(n);
        }
    }
    ::close(input->writeEnd);
    input->writeEnd = -1;
}
