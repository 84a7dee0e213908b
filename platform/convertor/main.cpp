// KelvaneConvertor: performs one conversion that the application describes in an argument
// file, by running the ffmpeg program. Usage: KelvaneConvertor ARGUMENT-FILE
#include "platform/convertor/convrunner.h"

#include <climits>
#include <csignal>
#include <cstdio>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    // The application owns this process: when it goes away, so does the conversion.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    ConvRunner::installSignalHandlers();
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s ARGUMENT-FILE\n", argc > 0 ? argv[0] : "KelvaneConvertor");
        return ConvRunner::ExitBadArguments;
    }
    // Preset files are found next to the program, wherever it was started from.
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    std::string appDir = length > 0 ? std::string(self, size_t(length)) : std::string(".");
    const size_t slash = appDir.rfind('/');
    appDir = slash == std::string::npos ? std::string(".") : appDir.substr(0, slash);

    ConvRunner runner(appDir);
    return runner.run(argv[1]);
}
