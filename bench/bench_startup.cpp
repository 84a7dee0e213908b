// Time from process start until the main window is first painted, through the application's own
// start-up (a_entry: framework, splash, skin, main window), beside the anchor: a bare Qt Widgets
// window of the same size started the same way (a fresh process of this program) in the same
// run. Goal: at most 1.5x the bare window. Also reports the time to the end of initFramework,
// and where the time goes: a further process takes a_entry's steps one by one (the same calls
// in the same order) and times each.
// Run: build/bench/bench_startup [runs]. Each run is a fresh process; figures are medians in ms.
#include "app/kxframework.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsingleinstance.h"
#include "app/kxsrcmgr.h"
#include "launcher/kxappentry.h"
#include "mainwindow/mainwindowbase.h"
#include "widgets/kxsplashscreen.h"

#include <QApplication>
#include <QEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include <QIcon>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {
// Seconds since boot at which this process started, from /proc/self/stat.
double processStartSinceBoot()
{
    // Field 22 of the stat line is the start time in clock ticks since boot, divided by the tick
    // rate to give seconds: 123456 ticks at 100 per second are 1234.56 s.
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    // The command name in parentheses may itself hold spaces or parentheses, so the split starts
    // after the last closing one; two characters on begins field 3.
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

// Processor time of all threads so far: on a loaded machine it stays near what a quiet one
// shows, where the time to the first paint grows with the load.
double cpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

double msSinceProcessStart()
{
    timespec ts;
    clock_gettime(CLOCK_BOOTTIME, &ts);
    // The boot-time clock counts from boot like the start time in /proc, so the difference is the
    // time since this process started, including the loading before main.
    return (ts.tv_sec + ts.tv_nsec / 1e9 - processStartSinceBoot()) * 1000.0;
}

// Prints the time of the first paint of a top-level window of the given class (any window when
// empty) with its size, then leaves the event loop.
class FirstPaint : public QObject
{
public:
    // onPaint, when given, is called at the first paint instead of printing the figures.
    explicit FirstPaint(const char* className, std::function<void()> onPaint = {})
        : m_className(className), m_onPaint(std::move(onPaint))
    {
    }
    // Installed on the application, the filter sees every object's events; a paint of any widget
    // inside the wanted window counts, since window() maps it to its top-level.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!m_done && event->type() == QEvent::Paint && watched->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(watched)->window();
            // A null class name matches any window, which the bare run uses.
            if (!m_className || window->inherits(m_className)) {
                m_done = true;
                if (m_onPaint) {
                    m_onPaint();
                } else {
                    // One line of ms since start, width, height and processor ms, in the order
                    // runChild reads the words.
                    std::printf("%.1f %d %d %.1f\n", msSinceProcessStart(), window->width(),
                                window->height(), cpuMs());
                    std::fflush(stdout);
                }
                // Queued so the paint under way completes before the loop exits; m_done, set
                // first, keeps later paints from queuing more exits.
                QMetaObject::invokeMethod(
                    qApp, [] { QApplication::exit(0); }, Qt::QueuedConnection);
            }
        }
        // Always false, so the paint still reaches the widget.
        return false;
    }

private:
    // Kept as a pointer, so the string must outlive the filter; the callers pass literals or
    // nullptr.
    const char* m_className;
    std::function<void()> m_onPaint;
    bool m_done = false;
};

// The steps of start-up, each with the time it took; printed as "label=ms|label=ms...".
class StepClock
{
public:
    // A step's time is the time since the previous mark; the first is measured from process start,
    // since m_last starts at 0. Marks at 40 and 95 ms add "a=40.000000|b=55.000000".
    void mark(const char* label)
    {
        const double now = msSinceProcessStart();
        m_line +=
            std::string(m_line.empty() ? "" : "|") + label + "=" + std::to_string(now - m_last);
        m_last = now;
    }
    // Printed once, after the event loop ends, as the single line the parent splits on '|'.
    void print() const
    {
        std::printf("%s\n", m_line.c_str());
        std::fflush(stdout);
    }

private:
    double m_last = 0;
    std::string m_line;
};

QString mainText(const char* text)
{
    return QCoreApplication::translate("Clipwright_Main", text);
}

// a_entry's steps up to the main window's first paint, each timed.
int runSteps(int argc, char** argv)
{
    StepClock clock;
    clock.mark("libraries loaded and relocated, static initialisation");
    QApplication app(argc, argv);
    clock.mark("QApplication (platform plugin)");
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    // initFramework is given only the program name, so the --steps flag is not passed on.
    char* childArgv[] = {argv[0], nullptr};
    initFramework(1, childArgv);
    clock.mark("initFramework (product files, settings, network manager)");
    // When another instance holds the lock this returns before printing, and the parent then finds
    // no steps for this run.
    if (!kxSingleInstance::instance()->isFirstInstance())
        return 1;
    clock.mark("single-instance lock and socket");
    applyAboutIconParameter();
    QApplication::setWindowIcon(QIcon(kxSrcMgr::appIconPath()));
    clock.mark("window icon");
    kxSrcMgr* resources = kxSrcMgr::instance();
    const QString language =
        kxSettings::instance()->language(kxProductInfo::instance()->startupLanguage());
    resources->setCurrentLanguage(language);
    clock.mark("language (resource pack, translators)");
    if (!checkForcedUpdate())
        return 1;
    int result = 0;
    {
        kxSplashScreen splash;
        splash.setMovie(kxSrcMgr::splashImagePath(language));
        splash.setMessage(
            kxSplashScreen::coloredText(splash.messageColor(), mainText("Loading language...")));
        splash.show();
        // Runs the event loop once so the splash is shown within the step that times it.
        QCoreApplication::processEvents();
        clock.mark("splash built and shown");
        kxProductInfo* product = kxProductInfo::instance();
        splash.setCopyRight(kxSplashScreen::coloredText(
            splash.copyRightColor(), mainText("Copyright (C) %1 %2")
                                         .arg(product->copyrightYears().toHtmlEscaped(),
                                              product->companyName().toHtmlEscaped())));
        splash.setVersion(
            QStringLiteral("<b>") +
            kxSplashScreen::coloredText(splash.versionColor(),
                                        mainText("Version:") + QLatin1Char(' ') +
                                            product->productVersion().toHtmlEscaped()));
        splash.setMessage(kxSplashScreen::coloredText(splash.messageColor(),
                                                      mainText("Framework initializing...")));
        QCoreApplication::processEvents();
        splash.setMessage(
            kxSplashScreen::coloredText(splash.messageColor(), mainText("Loading skin...")));
        clock.mark("splash texts");
        resources->setCurrentSkin(kxSettings::instance()->skin(product->defaultSkin()));
        QCoreApplication::processEvents();
        clock.mark("skin (resource pack, style sheet)");
        splash.setMessage(kxSplashScreen::coloredText(splash.messageColor(),
                                                      mainText("Preparing main window...")));
        postStart();
        auto frame = std::make_unique<MainWindowBase>();
        clock.mark("main window built");
        frame->setLogoImage(resources->appLargeIconPath());
        frame->restoreWindowGeometry(0, 0, false);
        frame->moreDealsWidget();
        // Installed after the window is built and before it is shown, so its first paint adds the
        // last mark and, through the queued exit, ends exec.
        FirstPaint watch("MainWindowBase",
                         [&clock] { clock.mark("first paint of the main window"); });
        app.installEventFilter(&watch);
        frame->show();
        kxSingleInstance::instance()->setActivationWindow(frame.get());
        splash.finish(frame.get());
        clock.mark("main window shown (geometry, polish, splash closed)");
        result = QApplication::exec();
        // The splash lives until here, so its destruction falls after the figures are taken.
        clock.print();
    }
    kxSingleInstance::deleteInstance();
    cleanupFramework();
    return result;
}

// A -1 in ms or cpuMs marks a value the child did not report; width and height then stay 0.
struct Sample
{
    QString output;
    double ms = -1;
    int width = 0;
    int height = 0;
    double cpuMs = -1;
};

Sample runChild(const QString& program, const QStringList& arguments, const QString& home)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Every child gets home, configuration, data, state and runtime directories as subfolders of
    // its own temporary folder, so it starts with no settings from earlier runs.
    for (const char* var :
         {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        env.insert(QString::fromLatin1(var), home + QLatin1Char('/') + var);
    // Without a display the child uses the offscreen platform; with one it opens real windows.
    if (!env.contains(QStringLiteral("DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(program, arguments);
    // No timeout: a child that never paints keeps the benchmark waiting.
    child.waitForFinished(-1);
    Sample sample;
    sample.output = QString::fromLatin1(child.readAllStandardOutput()).trimmed();
    // Output "812.4 1280 800 530.2" gives 812.4 ms, a 1280x800 window and 530.2 processor ms; the
    // --init child prints the time alone. A time is taken only on exit code 0; a word that is not
    // a number reads as 0.
    const QStringList words = sample.output.split(QLatin1Char(' '));
    if (child.exitCode() == 0 && words.size() >= 1)
        sample.ms = words.at(0).toDouble();
    if (words.size() >= 3) {
        sample.width = words.at(1).toInt();
        sample.height = words.at(2).toInt();
    }
    if (words.size() >= 4)
        sample.cpuMs = words.at(3).toDouble();
    return sample;
}

// Taken by value, so sorting leaves the caller's vector alone; with an even count the upper middle
// value is returned, 3 for {1, 2, 3, 4}, and -1 for none.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    // A mode flag makes this process one of the children; anything else, a run count or nothing,
    // makes it the parent that starts them.
    const std::string mode = argc > 1 ? argv[1] : std::string();
    if (mode == "--init") {
        QApplication app(argc, argv);
        kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
        char* childArgv[] = {argv[0], nullptr};
        initFramework(1, childArgv);
        // Time from process start to the end of initFramework, the --init child's only word.
        std::printf("%.1f\n", msSinceProcessStart());
        cleanupFramework();
        return 0;
    }
    if (mode == "--app") {
        QApplication app(argc, argv);
        kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
        // The filter is in place before a_entry builds the window, and a_entry's return value
        // becomes the exit code, which runChild requires to be 0 for the time to count.
        FirstPaint watch("MainWindowBase");
        app.installEventFilter(&watch);
        char* childArgv[] = {argv[0], nullptr};
        return a_entry(1, childArgv);
    }
    if (mode == "--steps")
        return runSteps(argc, argv);
    // Without both a width and a height this falls through to the parent, which reads "--bare" as
    // a run count.
    if (mode == "--bare" && argc > 3) {
        QApplication app(argc, argv);
        FirstPaint watch(nullptr);
        app.installEventFilter(&watch);
        QWidget window;
        window.resize(std::atoi(argv[2]), std::atoi(argv[3]));
        window.show();
        return app.exec();
    }

    QCoreApplication app(argc, argv);
    // atoi of a text that is not a number gives 0, which becomes one run; 11 runs when no count is
    // given.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 11;
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> init, shown, bare, shownCpu, bareCpu;
    std::map<QString, std::vector<double>> steps;
    QStringList stepOrder;
    int width = 0, height = 0;
    // Each run starts four children in turn, init, application, bare window and steps, each in a
    // fresh temporary home.
    for (int i = 0; i < runs; ++i) {
        // Each run starts from settings of its own, as a first start does.
        QTemporaryDir home;
        const Sample a = runChild(self, {QStringLiteral("--init")}, home.path());
        QTemporaryDir home2;
        const Sample b = runChild(self, {QStringLiteral("--app")}, home2.path());
        // A failed init or application run, or one that printed no window size, ends the whole
        // benchmark; the steps run is not checked.
        if (a.ms < 0 || b.ms < 0 || b.width <= 0) {
            std::fprintf(stderr, "a start-up run failed\n");
            return 1;
        }
        // The bare window takes the size the application's window had in this same run; the last
        // run's size is the one reported.
        width = b.width;
        height = b.height;
        QTemporaryDir home3;
        const Sample c = runChild(
            self, {QStringLiteral("--bare"), QString::number(width), QString::number(height)},
            home3.path());
        if (c.ms < 0) {
            std::fprintf(stderr, "the bare window run failed\n");
            return 1;
        }
        QTemporaryDir home4;
        const Sample d = runChild(self, {QStringLiteral("--steps")}, home4.path());
        // The value follows the last '='; a piece with no label before it is skipped. stepOrder
        // keeps the order in which labels first appeared, which the map, sorted by label, does
        // not.
        for (const QString& step : d.output.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
            const qsizetype equals = step.lastIndexOf(QLatin1Char('='));
            if (equals <= 0)
                continue;
            const QString label = step.left(equals);
            if (!steps.count(label))
                stepOrder << label;
            steps[label].push_back(step.mid(equals + 1).toDouble());
        }
        init.push_back(a.ms);
        shown.push_back(b.ms);
        bare.push_back(c.ms);
        shownCpu.push_back(b.cpuMs);
        bareCpu.push_back(c.cpuMs);
    }
    // A ratio is printed only when the bare window's median is positive, and the goal counts as
    // met only then.
    const double s = median(shown), b = median(bare);
    std::printf("process start to end of initFramework: median %.1f ms over %d runs\n",
                median(init), runs);
    std::printf("process start to the main window's first paint (%dx%d): median %.1f ms, anchor a "
                "bare Qt Widgets window of the same size %.1f ms, ratio %.2f (goal <= 1.5) %s\n",
                width, height, s, b, b > 0 ? s / b : 0.0,
                b > 0 && s / b <= 1.5 ? "met" : "NOT met");
    const double sc = median(shownCpu), bc = median(bareCpu);
    std::printf(
        "processor time until then: median %.1f ms, the bare window's %.1f ms, ratio %.2f\n", sc,
        bc, bc > 0 ? sc / bc : 0.0);
    std::printf("where the time goes (a_entry's steps taken one by one, medians):\n");
    // The sum of the steps' medians need not equal the median of the runs' totals.
    double total = 0;
    for (const QString& label : std::as_const(stepOrder)) {
        const double ms = median(steps[label]);
        total += ms;
        std::printf("  %6.1f ms  %s\n", ms, qPrintable(label));
    }
    std::printf("  %6.1f ms  sum of the steps' medians\n", total);
    return 0;
}
