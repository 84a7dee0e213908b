// A child process for the process and driver tests. The mode comes from the arguments, or,
// when the first argument is not a mode (the driver passes its argument file), from the
// environment variable KX_FAKE_MODE (words separated by blanks).
//   exit N             ends with exit code N
//   crash              ends by SIGABRT
//   print TEXT...      writes each TEXT to standard output ("\n" in it is a line feed)
//   echo-input N       reads N bytes of standard input, writes them to standard error, exit 0
//   echo-stdout N      reads N bytes one at a time, writing each to standard output at once
//   sleep S            sleeps S seconds, saying nothing
//   stderr-only S      writes a line to standard error, then sleeps S seconds
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
bool isMode(const std::string& word)
{
    for (const char* mode :
         {"exit", "crash", "print", "echo-input", "echo-stdout", "sleep", "stderr-only"}) {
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
    const std::string mode = words[0];
    const int number = words.size() > 1 ? std::atoi(words[1].c_str()) : 0;
    if (mode == "exit")
        return number;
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
