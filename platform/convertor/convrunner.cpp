#include "platform/convertor/convrunner.h"

#include "platform/convertor/convarguments.h"
#include "platform/convertor/convcommand.h"
#include "platform/convertor/convdvdfeed.h"
#include "platform/convertor/convfactsprobe.h"
#include "platform/convertor/convlog.h"
#include "platform/convertor/convmoduleprobe.h"
#include "platform/convertor/convprobefacts.h"
#include "platform/convertor/kxcpuaffinity.h"
#include "platform/inputspec/kxinputspec.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
int g_signalPipe[2] = {-1, -1};
volatile sig_atomic_t g_stopSignal = 0;
// The partial output, for the stop signal's handler: the application kills a converter that
// has not ended soon after it asked it to stop, and a killed converter removes nothing, so a
// stop removes the partial file at once.
char g_partialPath[4096];
volatile sig_atomic_t g_partialArmed = 0;

void onStopSignal(int signal)
{
    const int saved = errno;
    g_stopSignal = signal;
    if (g_partialArmed)
        ::unlink(g_partialPath);
    const char byte = char(signal);
    if (g_signalPipe[1] >= 0)
        (void)!::write(g_signalPipe[1], &byte, 1);
    errno = saved;
}

// The path the stop signal's handler removes; an empty path (or one too long to keep) none.
void setPartialPath(const std::string& path)
{
    g_partialArmed = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (path.empty() || path.size() >= sizeof(g_partialPath))
        return;
    std::memcpy(g_partialPath, path.c_str(), path.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    g_partialArmed = 1;
}

long long nowMs()
{
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

// How long ffmpeg gets to end after a stop before it is killed: less than the application
// gives the converter (2 s) before it kills it, so the converter itself still ends ffmpeg and
// removes a partial file that ffmpeg made again after the stop had removed it.
constexpr long long kStopGraceMs = 1000;

std::string quoted(const std::vector<std::string>& argv)
{
    std::string out;
    for (const std::string& arg : argv) {
        if (!out.empty())
            out += ' ';
        if (!arg.empty() && arg.find_first_of(" \t\"'\\;$&|<>()*?[]{}") == std::string::npos) {
            out += arg;
            continue;
        }
        out += '\'';
        for (char c : arg) {
            if (c == '\'')
                out += "'\\''";
            else
                out += c;
        }
        out += '\'';
    }
    return out;
}

void writeOut(const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

// The hidden sibling ffmpeg writes into: ".<name>.part-XXXXXX<.ext>" in the output's folder,
// created exclusively so it can never be a file or link that was there before.
bool makeTempSibling(const std::string& output, std::string& temp, std::string* error)
{
    const size_t slash = output.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : output.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? output : output.substr(slash + 1);
    if (name.empty()) {
        *error = "the output path \"" + output + "\" names a folder";
        return false;
    }
    const size_t dot = name.rfind('.');
    const std::string extension =
        dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot);
    const std::string stem = name.substr(0, name.size() - extension.size());
    std::string pattern = (slash == std::string::npos ? std::string() : folder) + "." + stem +
                          ".part-XXXXXX" + extension;
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    const int fd = ::mkostemps(buffer.data(), int(extension.size()), O_CLOEXEC);
    if (fd < 0) {
        *error = "cannot write into the output folder \"" + folder + "\": " + std::strerror(errno);
        return false;
    }
    ::close(fd);
    temp = buffer.data();
    return true;
}

bool sameFile(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}
} // namespace

ConvRunner::ConvRunner(std::string appDir) : m_appDir(std::move(appDir)) {}

ConvRunner::~ConvRunner()
{
    // (The DVD feed, a member, ends after ffmpeg: its writers see the pipes close.)
    // Whatever ended the run, ffmpeg does not outlive it and no partial file stays behind.
    if (m_child > 0) {
        signalGroup(SIGKILL);
        reapChild();
    }
    setPartialPath(std::string());
    if (!m_tempOutput.empty())
        ::unlink(m_tempOutput.c_str());
}

bool ConvRunner::installSignalHandlers()
{
    if (g_signalPipe[0] < 0 && ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action
    {
    };
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
    ::signal(SIGPIPE, SIG_IGN);
    return true;
}

void ConvRunner::signalGroup(int signal)
{
    if (m_child > 0)
        ::kill(-m_child, signal);
}

void ConvRunner::reapChild()
{
    if (m_child <= 0)
        return;
    int status = 0;
    while (::waitpid(m_child, &status, 0) < 0 && errno == EINTR) {
    }
    m_child = -1;
}

int ConvRunner::run(const std::string& argumentFile)
{
    ConvLog log;
    ConvArguments args;
    std::string error;
    const bool argumentsOk = args.readFile(argumentFile, &error);
    // The log folder is the first line, so even a malformed file is usually reported there.
    if (!args.logDir.empty())
        log.open(args.logDir);
    log.line("argument file: " + argumentFile);
    for (const std::string& line : args.lines)
        log.line("  " + line);
    if (!argumentsOk) {
        log.line("error: " + error);
        return ExitBadArguments;
    }
    kxInputSpec spec;
    if (!kxInputSpec::parse(args.inputSpec, spec, &error)) {
        log.line("error: bad input specification: " + error);
        return ExitBadArguments;
    }
    if (!makeTempSibling(args.outputPath, m_tempOutput, &error)) {
        log.line("error: " + error);
        return ExitFailed;
    }
    setPartialPath(m_tempOutput);

    // The application hands over what it knows of the inputs beside the argument file; what it
    // does not answer (or answered for a file that changed since) is probed here, through the
    // module that brings FFmpeg's libraries.
    ConvModuleProbe moduleProbe(m_appDir);
    ConvProbeFacts facts;
    const std::string factsPath = argumentFile + ".probe";
    if (facts.read(factsPath))
        log.line("probe facts: " + std::to_string(facts.size()) + " answers in " + factsPath);
    else if (::access(factsPath.c_str(), F_OK) == 0)
        log.line("probe facts: " + factsPath + " is not readable as such; ignored");
    ConvFactsProbe probe(facts, moduleProbe);
    ConvCommand command(probe, m_appDir);
    m_dvdFeed = std::make_unique<ConvDvdFeed>();
    command.setDvdFeed(m_dvdFeed.get());
    std::vector<std::string> argv;
    if (!command.build(args, spec, m_tempOutput, argv)) {
        log.line("error: " + command.error());
        switch (command.failure()) {
        case ConvCommand::BadSpecification:
            return ExitBadArguments;
        case ConvCommand::Unsupported:
            return ExitUnsupported;
        default:
            return ExitFailed;
        }
    }
    for (const std::string& input : command.inputPaths()) {
        if (sameFile(input, args.outputPath)) {
            log.line("error: the output \"" + args.outputPath + "\" is one of the sources");
            return ExitBadArguments;
        }
    }
    if (g_stopSignal) {
        log.line("stopped before ffmpeg started");
        return ExitStopped;
    }
    log.line("command: " + quoted(argv));
    std::string feedError;
    if (!command.playlists().empty() && !moduleProbe.load(&feedError)) {
        log.line("error: " + feedError);
        return ExitFailed;
    }
    if (!m_feeder.prepare(command.playlists(), moduleProbe.bdFeed(), &feedError)) {
        log.line("error: " + feedError);
        return ExitFailed;
    }
    const int result = convert(log, argv, args.outputPath, args.hasCpuAffinity, args.cpuAffinity);
    m_feeder.finish();
    return result;
}

bool ConvRunner::spawn(ConvLog& log, const std::vector<std::string>& argv, bool hasAffinity,
                       unsigned affinity, int& progressFd, int& errorFd)
{
    int outPipe[2], errPipe[2], execPipe[2];
    if (::pipe2(outPipe, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(errPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]), ::close(outPipe[1]);
        return false;
    }
    if (::pipe2(execPipe, O_CLOEXEC) != 0) {
        ::close(outPipe[0]), ::close(outPipe[1]), ::close(errPipe[0]), ::close(errPipe[1]);
        return false;
    }
    std::vector<char*> cargv;
    for (const std::string& arg : argv)
        cargv.push_back(const_cast<char*>(arg.c_str()));
    cargv.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Own process group, so pause, resume and stop reach ffmpeg and all it starts; and it
        // dies with the converter, however the converter ends.
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        ::signal(SIGPIPE, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        if (hasAffinity)
            kxApplyCpuAffinity(0, affinity);
        const int devNull = ::open("/dev/null", O_RDONLY);
        // The exec report moves out of the way of the playlists' pipes (descriptors 3, 4, ...).
        const int execReport = ::fcntl(execPipe[1], F_DUPFD_CLOEXEC, 2000);
        if (devNull < 0 || execReport < 0 || ::dup2(devNull, 0) < 0 || ::dup2(outPipe[1], 1) < 0 ||
            ::dup2(errPipe[1], 2) < 0 || !m_feeder.installInChild())
            ::_exit(127);
        if (m_dvdFeed && !m_dvdFeed->prepareChild())
            ::_exit(127);
        ::execvp(cargv[0], cargv.data());
        const int code = errno;
        (void)!::write(execReport, &code, sizeof(code));
        ::_exit(127);
    }
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    ::close(execPipe[1]);
    if (pid > 0)
        m_feeder.start();
    if (pid < 0) {
        log.line(std::string("error: cannot start ffmpeg: ") + std::strerror(errno));
        ::close(outPipe[0]), ::close(errPipe[0]), ::close(execPipe[0]);
        return false;
    }
    m_child = pid;
    ::setpgid(pid, pid); // also here, so the group exists before the first signal
    int code = 0;
    ssize_t got;
    while ((got = ::read(execPipe[0], &code, sizeof(code))) < 0 && errno == EINTR) {
    }
    ::close(execPipe[0]);
    if (got == ssize_t(sizeof(code))) {
        log.line(std::string("error: cannot start ffmpeg: ") + std::strerror(code));
        reapChild();
        ::close(outPipe[0]), ::close(errPipe[0]);
        return false;
    }
    progressFd = outPipe[0];
    errorFd = errPipe[0];
    return true;
}

void ConvRunner::requestStop(ConvLog& log, const char* why)
{
    if (m_stopping)
        return;
    log.line(std::string("stop: ") + why);
    m_stopping = true;
    // Nothing of a stopped run is kept: the partial file goes before ffmpeg has ended.
    ::unlink(m_tempOutput.c_str());
    m_stopDeadlineMs = nowMs() + kStopGraceMs;
    signalGroup(SIGTERM);
    signalGroup(SIGCONT); // a paused ffmpeg must run to see the termination
}

void ConvRunner::handleCode(ConvLog& log, char code)
{
    if (code == '1' && !m_paused && !m_stopping) {
        signalGroup(SIGSTOP);
        m_paused = true;
        log.line("paused");
    } else if (code == '2' && m_paused && !m_stopping) {
        signalGroup(SIGCONT);
        m_paused = false;
        log.line("resumed");
    } else if (code == '3') {
        requestStop(log, "asked by the application");
    }
}

void ConvRunner::handleProgress(std::string& pending)
{
    size_t start = 0;
    for (size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = pending.substr(start, end - start);
        // ffmpeg 5 writes microseconds under both names; out_time_us is the honest one.
        static const std::string kKey = "out_time_us=";
        if (line.compare(0, kKey.size(), kKey) != 0)
            continue;
        long long micros = 0;
        const char* first = line.data() + kKey.size();
        const char* last = line.data() + line.size();
        if (std::from_chars(first, last, micros).ec != std::errc() || micros < 0)
            continue; // "N/A" before the first packet
        char number[64];
        const auto result = std::to_chars(number, number + sizeof(number), micros / 1e6,
                                          std::chars_format::fixed, 3);
        writeOut("<CONV-INFO>1:" + std::string(number, result.ptr) + "\n");
    }
    pending.erase(0, start);
}

int ConvRunner::convert(ConvLog& log, const std::vector<std::string>& argv,
                        const std::string& outputPath, bool hasAffinity, unsigned affinity)
{
    int progressFd = -1, errorFd = -1;
    if (!spawn(log, argv, hasAffinity, affinity, progressFd, errorFd))
        return ExitFailed;
    if (m_dvdFeed)
        m_dvdFeed->start();
    if (g_stopSignal)
        requestStop(log, "signal");

    bool stdinOpen = true;
    std::string progress;
    char buffer[8192];
    while (progressFd >= 0 || errorFd >= 0) {
        pollfd fds[4];
        int count = 0;
        auto watch = [&fds, &count](int fd) {
            fds[count] = pollfd{fd, POLLIN, 0};
            return fd >= 0 ? count++ : -1;
        };
        const int inAt = stdinOpen ? watch(0) : -1;
        const int progressAt = watch(progressFd);
        const int errorAt = watch(errorFd);
        const int signalAt = watch(g_signalPipe[0]);
        const int timeout = m_stopping ? 100 : -1;
        if (::poll(fds, nfds_t(count), timeout) < 0 && errno != EINTR)
            break;
        if (m_stopping && nowMs() > m_stopDeadlineMs) {
            log.line("ffmpeg did not end after the stop; killing it");
            signalGroup(SIGKILL);
            m_stopDeadlineMs = nowMs() + 60 * 1000;
        }
        if (signalAt >= 0 && fds[signalAt].revents) {
            while (::read(g_signalPipe[0], buffer, sizeof(buffer)) > 0) {
            }
            requestStop(log, "signal");
        }
        if (inAt >= 0 && fds[inAt].revents) {
            const ssize_t got = ::read(0, buffer, sizeof(buffer));
            if (got > 0) {
                for (ssize_t i = 0; i < got; ++i)
                    handleCode(log, buffer[i]);
            } else if (got == 0 || errno != EINTR) {
                stdinOpen = false; // nobody will send codes any more; run to the end
            }
        }
        if (progressAt >= 0 && fds[progressAt].revents) {
            const ssize_t got = ::read(progressFd, buffer, sizeof(buffer));
            if (got > 0) {
                progress.append(buffer, size_t(got));
                handleProgress(progress);
            } else if (got == 0 || errno != EINTR) {
                ::close(progressFd);
                progressFd = -1;
            }
        }
        if (errorAt >= 0 && fds[errorAt].revents) {
            const ssize_t got = ::read(errorFd, buffer, sizeof(buffer));
            if (got > 0) {
                log.raw(buffer, size_t(got));
            } else if (got == 0 || errno != EINTR) {
                ::close(errorFd);
                errorFd = -1;
            }
        }
    }
    int status = 0;
    while (::waitpid(m_child, &status, 0) < 0 && errno == EINTR) {
    }
    m_child = -1;
    if (m_dvdFeed)
        m_dvdFeed->finish();

    // A stop that came after ffmpeg had ended still counts; from here on a stop no longer
    // removes the file, which the rename is about to make the output.
    setPartialPath(std::string());
    if (m_stopping || g_stopSignal) {
        // (Again: ffmpeg may have made it anew after the stop removed it.)
        ::unlink(m_tempOutput.c_str());
        m_tempOutput.clear();
        log.line("stopped; the partial output was removed");
        return ExitStopped;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        log.echoTail();
        if (WIFSIGNALED(status))
            log.line("error: ffmpeg was ended by signal " + std::to_string(WTERMSIG(status)));
        else
            log.line("error: ffmpeg failed with exit code " + std::to_string(WEXITSTATUS(status)));
        return ExitFailed;
    }
    struct stat st;
    if (::stat(m_tempOutput.c_str(), &st) != 0 || st.st_size == 0) {
        log.echoTail();
        log.line("error: ffmpeg reported success but wrote nothing");
        return ExitFailed;
    }
    // The temporary file was made private; the output gets the usual permissions.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(m_tempOutput.c_str(), 0666 & ~mask);
    if (::rename(m_tempOutput.c_str(), outputPath.c_str()) != 0) {
        log.line("error: cannot move the result to \"" + outputPath +
                 "\": " + std::strerror(errno));
        return ExitFailed;
    }
    m_tempOutput.clear();
    log.line("done: " + outputPath);
    return ExitSuccess;
}
