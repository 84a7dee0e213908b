// A child process for the process and driver tests. The mode comes from the arguments, or,
// when the first argument is not a mode (the driver passes its argument file), from the
// environment variable KX_FAKE_MODE (words separated by blanks).
//   exit N             ends with exit code N
//   crash              ends by SIGABRT
//   overflow           reads past a heap block (a fault the sanitizers report)
//   args PATH          appends each of its arguments to PATH, one a line, then exit 0
//   print TEXT...      writes each TEXT to standard output ("\n" in it is a line feed)
//   echo-input N       reads N bytes of standard input, writes them to standard error, exit 0
//   echo-stdout N      reads N bytes one at a time, writing each to standard output at once
//   sleep S            sleeps S seconds, saying nothing
//   stderr-only S      writes a line to standard error, then sleeps S seconds
//   conv KEY=VALUE...  a scripted converter: writes "<CONV-INFO>1:<seconds>" lines and obeys the
//                      control codes "1" (pause), "2" (resume) and "3" (stop: exit 3) read from
//                      standard input. Keys: steps=N progress lines (5), inc=S seconds a line
//                      (1), step=MS pause between lines (50), exit=N code after the last line
//                      (0), gate=PATH wait for that file to exist before exiting, deaf (ignore
//                      "3" and SIGTERM), log=PATH (append "start", "pause", "resume", "stop",
//                      "exit N" lines, each after the output path), term (on SIGTERM log "term"
//                      and exit 3, as the converter ends on it)
//   script WORDS...    reads the argument file (the first argument), takes the output path of
//                      its "-y" line and runs the words of the file "<output path>.fake"; the
//                      given words when there is no such file
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
volatile std::sig_atomic_t g_terminated = 0;

void onTerminate(int)
{
    g_terminated = 1;
}

bool isMode(const std::string& word)
{
    for (const char* mode : {"exit", "crash", "overflow", "args", "print", "echo-input",
                             "echo-stdout", "sleep", "stderr-only", "conv", "script"}) {
        if (word == mode)
            return true;
    }
    return false;
}

std::string unescaped(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string> splitWords(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

// The output path of an argument file: its "-y" line without the "ufile:" prefix.
std::string outputOf(const char* argumentFile)
{
    std::ifstream in(argumentFile);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("-y ", 0) != 0)
            continue;
        std::string path = line.substr(3);
        if (path.rfind("ufile:", 0) == 0)
            path = path.substr(6);
        return path;
    }
    return std::string();
}

void logLine(const std::string& logPath, const std::string& output, const std::string& event)
{
    if (logPath.empty())
        return;
    std::ofstream log(logPath, std::ios::app);
    log << output << ' ' << event << '\n';
}

bool fileExists(const std::string& path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

int convert(const std::vector<std::string>& words, const std::string& output)
{
    int steps = 5, stepMs = 50, exitCode = 0;
    double inc = 1;
    bool deaf = false;
    std::string gate, logPath;
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        const size_t eq = word.find('=');
        const std::string key = word.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
        if (key == "steps")
            steps = std::atoi(value.c_str());
        else if (key == "inc")
            inc = std::atof(value.c_str());
        else if (key == "step")
            stepMs = std::atoi(value.c_str());
        else if (key == "exit")
            exitCode = std::atoi(value.c_str());
        else if (key == "gate")
            gate = value;
        else if (key == "deaf")
            deaf = true;
        else if (key == "log")
            logPath = value;
        else if (key == "term")
            std::signal(SIGTERM, onTerminate);
    }
    if (deaf)
        std::signal(SIGTERM, SIG_IGN);
    logLine(logPath, output, "start");
    bool paused = false, inputOpen = true;
    int written = 0;
    for (;;) {
        if (g_terminated) {
            logLine(logPath, output, "term");
            return 3;
        }
        if (!paused && written < steps) {
            ++written;
            char line[64];
            const int n = std::snprintf(line, sizeof line, "<CONV-INFO>1:%g\n", written * inc);
            (void)!::write(1, line, size_t(n));
        } else if (!paused && (gate.empty() || fileExists(gate))) {
            logLine(logPath, output, "exit " + std::to_string(exitCode));
            return exitCode;
        }
        // Wait one step for a control code.
        if (!inputOpen) {
            std::this_thread::sleep_for(std::chrono::milliseconds(stepMs));
            continue;
        }
        pollfd input{0, POLLIN, 0};
        if (::poll(&input, 1, stepMs) <= 0)
            continue;
        char code = 0;
        if (::read(0, &code, 1) != 1) {
            inputOpen = false;
            continue;
        }
        if (code == '1') {
            paused = true;
            logLine(logPath, output, "pause");
        } else if (code == '2') {
            paused = false;
            logLine(logPath, output, "resume");
        } else if (code == '3') {
            logLine(logPath, output, "stop");
            if (!deaf)
                return 3;
        }
    }
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty() || !isMode(words[0])) {
        words.clear();
        const char* mode = std::getenv("KX_FAKE_MODE");
        std::string text = mode ? mode : "exit 9";
        size_t start = 0;
        while (start <= text.size()) {
            const size_t blank = text.find(' ', start);
            words.push_back(text.substr(start, blank == std::string::npos ? blank : blank - start));
            if (blank == std::string::npos)
                break;
            start = blank + 1;
        }
    }
    std::string output;
    if (words[0] == "script") {
        output = argc > 1 ? outputOf(argv[1]) : std::string();
        std::ifstream script(output + ".fake");
        std::stringstream text;
        text << script.rdbuf();
        const std::vector<std::string> scripted = splitWords(text.str());
        if (!scripted.empty())
            words = scripted;
        else
            words.erase(words.begin());
        if (words.empty())
            return 9;
    }
    const std::string mode = words[0];
    if (mode == "conv")
        return convert(words, output);
    const int number = words.size() > 1 ? std::atoi(words[1].c_str()) : 0;
    if (mode == "exit")
        return number;
    if (mode == "args") {
        std::ofstream log(words.size() > 1 ? words[1] : std::string("/dev/null"), std::ios::app);
        for (int i = 1; i < argc; ++i)
            log << argv[i] << '\n';
        return 0;
    }
    if (mode == "overflow") {
        char* block = new char[8];
        char copy[16];
        std::memcpy(copy, block, sizeof copy + words.size() - 1);
        delete[] block;
        return copy[0];
    }
    if (mode == "crash") {
        std::signal(SIGABRT, SIG_DFL);
        ::kill(::getpid(), SIGABRT);
        return 99;
    }
    if (mode == "print") {
        for (size_t i = 1; i < words.size(); ++i) {
            const std::string text = unescaped(words[i]);
            (void)!::write(1, text.data(), text.size());
        }
        return 0;
    }
    if (mode == "echo-input" || mode == "echo-stdout") {
        for (int i = 0; i < number; ++i) {
            char c = 0;
            if (::read(0, &c, 1) != 1)
                return 2;
            (void)!::write(mode == "echo-input" ? 2 : 1, &c, 1);
        }
        return 0;
    }
    if (mode == "sleep" || mode == "stderr-only") {
        if (mode == "stderr-only")
            (void)!::write(2, "working\n", 8);
        std::this_thread::sleep_for(std::chrono::seconds(number));
        return 0;
    }
    return 9;
}
