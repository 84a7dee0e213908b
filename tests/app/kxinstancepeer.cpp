// A copy of the application reduced to its single-instance guard, for the tests that start and
// quit several copies in turn. It loads the shipped product (so the guard names its lock and
// socket as the application does), then prints "first" or "second" once the guard has decided; a
// second copy ends at once with exit code 0, as the application does. A first copy prints
// "activated" each time a later start asks it to come forward, and ends the way the application
// ends (the guard deleted) on a line "quit" on its standard input, or when that input closes.
#include "tests/support/kxtestharness.h"

#include "app/kxsingleinstance.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

namespace {
void say(const char* word)
{
    std::printf("%s\n", word);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    kxTestLoadShippedProduct();
    kxSingleInstance* guard = kxSingleInstance::instance();
    if (!guard->isFirstInstance()) {
        kxSingleInstance::deleteInstance();
        kxTestResetFramework();
        say("second");
        return 0;
    }
    QObject::connect(guard, &kxSingleInstance::activationRequested, []() { say("activated"); });

    QByteArray input;
    QSocketNotifier notifier(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [&input, &notifier]() {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n > 0)
            input.append(buffer, int(n));
        if (n <= 0 || input.contains("quit\n")) {
            notifier.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    say("first");
    QApplication::exec();
    kxSingleInstance::deleteInstance();
    kxTestResetFramework();
    return 0;
}
