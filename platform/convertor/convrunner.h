#pragma once

#include "platform/convertor/convbdfeeder.h"

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

class ConvDvdFeed;
class ConvLog;

// Runs one conversion: reads the argument file, builds the ffmpeg command, runs ffmpeg in its
// own process group (killed with the converter), turns its progress into "<CONV-INFO>1:<s>"
// lines on standard output and obeys the codes on standard input: "1" pauses, "2" resumes,
// "3" stops. ffmpeg writes into a hidden sibling of the output, which replaces the output only
// when ffmpeg succeeded, so a failed or stopped run never damages an existing file.
class ConvRunner
{
public:
    enum Exit
    {
        ExitSuccess = 0,
        ExitFailed = 1,       // ffmpeg failed, an input or the output folder is not usable
        ExitBadArguments = 2, // malformed argument file or specification
        ExitStopped = 3,      // stopped by "3" or a termination signal
        ExitUnsupported = 4,  // the specification asks for something not supported yet
    };

    explicit ConvRunner(std::string appDir);
    ~ConvRunner();
    ConvRunner(const ConvRunner&) = delete;
    ConvRunner& operator=(const ConvRunner&) = delete;

    int run(const std::string& argumentFile);

    // Installs the handlers that turn SIGTERM, SIGINT and SIGHUP into a stop; called once by
    // the program before run().
    static bool installSignalHandlers();

private:
    int convert(ConvLog& log, const std::vector<std::string>& argv, const std::string& outputPath,
                bool hasAffinity, unsigned affinity);
    bool spawn(ConvLog& log, const std::vector<std::string>& argv, bool hasAffinity,
               unsigned affinity, int& progressFd, int& errorFd);
    void handleCode(ConvLog& log, char code);
    void requestStop(ConvLog& log, const char* why);
    void handleProgress(std::string& pending);
    void signalGroup(int signal);
    void reapChild();

    ConvBdFeeder m_feeder;
    std::string m_appDir;
    std::unique_ptr<ConvDvdFeed> m_dvdFeed; // DVD sources of the run
    std::string m_tempOutput;
    pid_t m_child = -1;
    bool m_paused = false;
    bool m_stopping = false;
    long long m_stopDeadlineMs = 0;
};
