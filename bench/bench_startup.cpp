// Time from process start to the end of initFramework with the shipped configuration.
// Run: build/bench/bench_startup [runs]. Each run is a fresh process; the figure printed is
// the median in milliseconds.
#include "app/kxframework.h"
#include "app/kxsrcmgr.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {
// Seconds since boot at which this process started, from /proc/self/stat.
double processStartSinceBoot()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    const auto close = line.rfind(')');
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) {
        rest >> field;
        if (i == 22)
            return std::stod(field) / double(sysconf(_SC_CLK_TCK));
    }
    return 0;
}

double nowSinceBoot()
{
    timespec ts;
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--child") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
        char* childArgv[] = {argv[0], nullptr};
        initFramework(1, childArgv);
        const double ms = (nowSinceBoot() - processStartSinceBoot()) * 1000.0;
        std::printf("%.1f\n", ms);
        cleanupFramework();
        return 0;
    }

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    QTemporaryDir home;
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            env.insert(QString::fromLatin1(var), home.path() + QLatin1Char('/') + var);
        child.setProcessEnvironment(env);
        child.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--child")});
        child.waitForFinished(-1);
        samples.push_back(QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble());
    }
    std::sort(samples.begin(), samples.end());
    std::printf("process start to end of initFramework: median %.1f ms, min %.1f ms, max %.1f ms "
                "over %d runs\n",
                samples[samples.size() / 2], samples.front(), samples.back(), runs);
    return 0;
}
