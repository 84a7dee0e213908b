#pragma once

#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QtTest>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <functional>

// Every test process runs in a private world: HOME, the XDG folders and TMPDIR point into a
// fresh temporary folder before the application object exists, power-off is refused and the
// platform is offscreen. Nothing a test does reaches the real user's settings or files.
class KxTestEnvironment
{
public:
    KxTestEnvironment();
    ~KxTestEnvironment();
    static QString root();
    // Sanitizer reports of the child programs a test starts land in this folder (the test's
    // own still go to its standard error), and such a child ends with kChildSanitizerExit, so
    // a report is never mistaken for the program's own failure exit.
    static QString childSanitizerFolder();
    static constexpr int kChildSanitizerExit = 86;
    // Prints the reports found there to standard error; their number.
    static int reportChildSanitizerFindings();

private:
    QByteArray m_root;
};

// How far apart two colours are: the largest difference in one of their channels.
inline int kxTestColourDistance(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// Forgets every framework singleton so the next test starts from defaults.
void kxTestResetFramework();

// Removes every stored setting (main, per-product and installed-copies stores) of the test.
void kxTestClearStores();

// Writes the bytes to the file, making its folder first; false when that fails.
bool kxTestWriteFile(const QString& path, const QByteArray& bytes);

// Makes an application folder under the test root holding cfg/ with the given product files
// (empty texts are left out), points kxSrcMgr at it and returns its path.
QString kxTestMakeAppDir(const QString& name, const QString& productXml,
                         const QString& productExtendXml = QString());

// A product.xml text for service tests: company "Acme Soft" with title "AcMe", product "Tool"
// (id "tool-1", version "2.0"), plus the given elements of Company, Product and the "en"
// Language block. A key may carry attributes ("AfterInstallCountingUrl enable=\"1\"").
using KxTestElements = QList<QPair<QString, QString>>;
QString kxTestProductXml(const KxTestElements& company, const KxTestElements& product,
                         const KxTestElements& english);

// Runs initFramework on a command line (argv[0], which is never examined, is added).
void kxTestInitFramework(const QStringList& arguments);

// The diagnostics base folder ($XDG_STATE_HOME/uvkShare_zoom); the diagnostics copies and logs
// are written only while it exists.
QString kxTestDiagnosticsBase();

// Loads the shipped product configuration from the source tree into kxProductInfo.
void kxTestLoadShippedProduct();

// Closes the next modal dialog or message box with the given button text (or accepts it when
// empty) as soon as it appears. Returns the text it saw, through *seen, when given.
void kxTestAnswerNextModal(const QString& buttonText = QString(), QString* seen = nullptr);

// Records every address the code asks the desktop to open, for the given schemes, while it
// lives.
class KxUrlRecorder : public QObject
{
    Q_OBJECT
public:
    explicit KxUrlRecorder(const QStringList& schemes = {QStringLiteral("http"),
                                                         QStringLiteral("https")});
    ~KxUrlRecorder() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }

private:
    QStringList m_schemes;
};
// Runs the handler on every modal widget that is shown and visible, until it returns true (it
// took that widget); polled every few milliseconds while the test's event loop runs.
void kxTestOnNextModalWidget(const std::function<bool(QWidget*)>& handler);

// Runs the action once on the next modal widget of the kind T (a framework message box, an input
// dialog, ...) as soon as it shows.
template <typename T> void kxTestOnNextModal(const std::function<void(T*)>& action)
{
    kxTestOnNextModalWidget([action](QWidget* widget) {
        auto* modal = qobject_cast<T*>(widget);
        if (!modal)
            return false;
        action(modal);
        return true;
    });
}

// Waits until read() has not changed for 400 ms (what was already under way may arrive late on
// a loaded machine), at most 30 s, and answers the value it settled on. For checks that
// nothing more happens: compare a second settled value with the first.
template <typename Read> auto kxTestSettled(Read read)
{
    auto last = read();
    QElapsedTimer still, total;
    still.start();
    total.start();
    while (still.elapsed() < 400 && total.elapsed() < 30000) {
        QTest::qWait(10);
        const auto now = read();
        if (now != last) {
            last = now;
            still.restart();
        }
    }
    return last;
}

#define KX_TEST_MAIN(TestObject)                                                                   \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        KxTestEnvironment environment;                                                             \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        int result = QTest::qExec(&tc, argc, argv);                                                \
        kxTestResetFramework();                                                                    \
        if (KxTestEnvironment::reportChildSanitizerFindings() > 0)                                 \
            result = 1;                                                                            \
        return result;                                                                             \
    }
