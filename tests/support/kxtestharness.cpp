/*
 * Builds an isolated process environment for tests: a fresh folder under /tmp takes the place of
 * home, the XDG folders, the temp folder and the runtime folder, and child programs are told to
 * write sanitizer reports into a folder that the test reads back later. KxTestEnvironment stores
 * that folder in g_root, so it must be constructed before root() or any helper that builds paths
 * from it is used. The other helpers reset framework singletons, clear settings stores, write app
 * folders and product XML, and start the framework with a made-up argument list. Timer-driven
 * helpers answer the next modal widget, and KxUrlRecorder takes over URL schemes while it lives.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxaffiliateinfo.h"
#include "app/kxclient.h"
#include "app/kxframework.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "widgets/specialskinwidget.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <unistd.h>

namespace {
// Shared with the static functions; empty until an environment has been constructed.
QString g_root;

// The nftw callback; a nonzero result from remove stops the walk. With FTW_DEPTH a folder's
// contents are visited before the folder, so files go first and then their emptied folders.
int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return ::remove(path);
}

} // namespace

KxTestEnvironment::KxTestEnvironment()
{
    // mkdtemp replaces the six X characters in place, so the buffer must be a writable copy of its
    // own; without the folder nothing else can run, hence the abort.
    QByteArray pattern = QByteArray("/tmp/kxtest-XXXXXX");
    if (!::mkdtemp(pattern.data()))
        std::abort();
    m_root = pattern;
    g_root = QString::fromLocal8Bit(m_root);
    // Each variable is set to a subfolder of the root, e.g. XDG_CONFIG_HOME becomes
    // "/tmp/kxtest-ab12Cd/config".
    const struct
    {
        const char* name;
        const char* sub;
    } vars[] = {{"HOME", "/home"},
                {"XDG_CONFIG_HOME", "/config"},
                {"XDG_DATA_HOME", "/data"},
                {"XDG_CACHE_HOME", "/cache"},
                {"XDG_STATE_HOME", "/state"},
                {"TMPDIR", "/tmp"},
                {"XDG_RUNTIME_DIR", "/runtime"}};
    for (const auto& var : vars) {
        const QByteArray path = m_root + var.sub;
        QDir().mkpath(QString::fromLocal8Bit(path));
        ::setenv(var.name, path.constData(), 1);
    }
    ::chmod((m_root + "/runtime").constData(), 0700);
    // This process read its sanitizer options at its start; its children read these.
    const QByteArray reports = m_root + "/sanitizer";
    QDir().mkpath(QString::fromLocal8Bit(reports));
    // New settings are appended after any existing ones with a ':' separator, so an empty
    // ASAN_OPTIONS becomes "exitcode=N:log_path=<root>/sanitizer/report"; sanitizers add the
    // process id to log_path, so each child writes its own file.
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
        QByteArray options = qgetenv(name);
        if (!options.isEmpty())
            options += ':';
        options += "exitcode=" + QByteArray::number(kChildSanitizerExit) + ":log_path=" + reports +
                   "/report";
        ::setenv(name, options.constData(), 1);
    }
    ::setenv("KX_NO_POWEROFF", "1", 1);
    // Preview sound never reaches a real device: the player library drops it at the same pace.
    ::setenv("KX_SILENT_AUDIO", "1", 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Test mode makes QStandardPaths use test locations under HOME, such as home/.qttest/config,
    // which kxTestClearStores also removes.
    QStandardPaths::setTestModeEnabled(true);
}

KxTestEnvironment::~KxTestEnvironment()
{
    // Setting KX_KEEP_TEST_DIR leaves the tree for inspection; FTW_PHYS removes symbolic links
    // instead of following them, and 16 caps the descriptors nftw keeps open.
    if (!qEnvironmentVariableIsSet("KX_KEEP_TEST_DIR"))
        ::nftw(m_root.constData(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

QString KxTestEnvironment::root()
{
    return g_root;
}

QString KxTestEnvironment::childSanitizerFolder()
{
    return g_root + QStringLiteral("/sanitizer");
}

// Prints each report in name order to stderr. The count includes files that could not be opened,
// so zero means no child left a report.
int KxTestEnvironment::reportChildSanitizerFindings()
{
    const QDir folder(childSanitizerFolder());
    const QStringList reports = folder.entryList(QDir::Files, QDir::Name);
    for (const QString& name : reports) {
        QFile report(folder.filePath(name));
        if (report.open(QIODevice::ReadOnly))
            std::fprintf(stderr, "FAIL: sanitizer report of a child program (%s):\n%s\n",
                         qPrintable(name), report.readAll().constData());
    }
    return int(reports.size());
}

// Drops the singletons so that the next test builds fresh ones, and clears the application folder
// set by kxTestMakeAppDir.
void kxTestResetFramework()
{
    SpecialSkinWidget::deleteInstance();
    kxSettings::deleteInstance();
    kxSettings::resetProcessorCountForTest(); // the next product may name another count
    kxProductInfo::deleteInstance();
    kxSrcMgr::deleteInstance();
    kxAffiliateInfo::resetInstanceForTest();
    kxClient::resetInstanceForTest();
    kxSrcMgr::setApplicationDirForTest(QString());
}

// Removes the three places where settings may land: the XDG config folder, the Qt test-mode config
// under home, and the plain home config.
void kxTestClearStores()
{
    const QString root = KxTestEnvironment::root();
    for (const QString& dir :
         {root + QStringLiteral("/config"), root + QStringLiteral("/home/.qttest/config"),
          root + QStringLiteral("/home/.config")})
        QDir(dir).removeRecursively();
}

// Parent folders are made first; the result is true only when the whole buffer was written.
bool kxTestWriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An empty XML text means that file is not written at all. The kxSrcMgr application folder is set
// as a side effect and is undone by kxTestResetFramework.
QString kxTestMakeAppDir(const QString& name, const QString& productXml,
                         const QString& productExtendXml)
{
    const QString dir = KxTestEnvironment::root() + QStringLiteral("/apps/") + name;
    QDir().mkpath(dir + QStringLiteral("/cfg"));
    if (!productXml.isEmpty())
        kxTestWriteFile(dir + QStringLiteral("/cfg/product.xml"), productXml.toUtf8());
    if (!productExtendXml.isEmpty())
        kxTestWriteFile(dir + QStringLiteral("/cfg/product_extend.xml"), productExtendXml.toUtf8());
    kxSrcMgr::setApplicationDirForTest(dir);
    return dir;
}

QString kxTestProductXml(const KxTestElements& company, const KxTestElements& product,
                         const KxTestElements& english)
{
    // A key may carry attributes after its first space, and only the name before that space closes
    // the tag, e.g. {"Url kind=\"home\"", "a&b"} gives <Url kind="home">a&amp;b</Url>; values are
    // escaped, keys are not.
    auto elements = [](const KxTestElements& list) {
        QString text;
        for (const auto& element : list) {
            const QString name = element.first.section(QLatin1Char(' '), 0, 0);
            text += QStringLiteral("<%1>%2</%3>")
                        .arg(element.first, element.second.toHtmlEscaped(), name);
        }
        return text;
    };
    return QStringLiteral("<Config><Company><Title>AcMe</Title><FullName>Acme Soft</FullName>%1"
                          "</Company><Product><Name>Tool</Name><ProductID>tool-1</ProductID>"
                          "<Version>2.0</Version>%2<Language lang=\"en\"><Name>Tool</Name>%3"
                          "</Language></Product></Config>")
        .arg(elements(company), elements(product), elements(english));
}

void kxTestInitFramework(const QStringList& arguments)
{
    // The byte arrays in storage must outlive initFramework because argv points into them; the
    // first entry serves as the program name, and the trailing null is not counted in argc.
    QList<QByteArray> storage{QByteArray("clipwright")};
    for (const QString& argument : arguments)
        storage << argument.toLocal8Bit();
    QVector<char*> argv;
    for (QByteArray& bytes : storage)
        argv << bytes.data();
    argv << nullptr;
    initFramework(argv.size() - 1, argv.data());
}

QString kxTestDiagnosticsBase()
{
    return qEnvironmentVariable("XDG_STATE_HOME") + QStringLiteral("/uvkShare_zoom");
}

void kxTestLoadShippedProduct()
{
    // KX_SOURCE_ROOT_FOR_HARNESS is joined to the literal at compile time, so the shipped files
    // are read from the source tree.
    QFile product(QStringLiteral(KX_SOURCE_ROOT_FOR_HARNESS "/data/product/product.xml"));
    QFile extend(QStringLiteral(KX_SOURCE_ROOT_FOR_HARNESS "/data/product/product_extend.xml"));
    product.open(QIODevice::ReadOnly);
    extend.open(QIODevice::ReadOnly);
    kxProductInfo::instance()->loadProductXml(QString::fromUtf8(product.readAll()));
    kxProductInfo::instance()->loadProductExtendXml(QString::fromUtf8(extend.readAll()));
}

// Polls every 5 ms until a visible modal exists and the handler returns true, so the handler may
// see the same widget many times; the parentless timer then deletes itself.
void kxTestOnNextModalWidget(const std::function<bool(QWidget*)>& handler)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, handler]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || !handler(modal))
            return;
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

// Polls every 20 ms and acts only on the first modal found. With an empty buttonText a message box
// gets its first button clicked and any other dialog is accepted.
void kxTestAnswerNextModal(const QString& buttonText, QString* seen)
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, buttonText, seen]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        timer->stop();
        timer->deleteLater();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            if (seen)
                *seen = box->text();
            for (QAbstractButton* button : box->buttons()) {
                // Removing '&' lets "Yes" match the shortcut text "&Yes".
                if (buttonText.isEmpty() || button->text().remove(QLatin1Char('&')) == buttonText) {
                    button->click();
                    return;
                }
            }
        }
        // QMessageBox is itself a QDialog, so a box whose buttons did not match ends up here and
        // is accepted.
        if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            if (seen && seen->isEmpty())
                *seen = dialog->windowTitle();
            // An untitled box is known by its first text.
            if (seen && seen->isEmpty()) {
                const auto labels = dialog->findChildren<QLabel*>();
                for (QLabel* label : labels) {
                    if (label->isVisible() && !label->text().isEmpty()) {
                        *seen = label->text();
                        break;
                    }
                }
            }
            // Framework boxes are dialogs with buttons of their own.
            if (!buttonText.isEmpty()) {
                const auto buttons = dialog->findChildren<QAbstractButton*>();
                for (QAbstractButton* button : buttons) {
                    if (button->isVisible() &&
                        button->text().remove(QLatin1Char('&')) == buttonText) {
                        button->click();
                        return;
                    }
                }
            }
            dialog->accept();
        } else {
            modal->close();
        }
    });
    timer->start();
}

// Each scheme is routed to this object's "open" slot, so QDesktopServices::openUrl calls it for
// those schemes until the destructor unsets them.
KxUrlRecorder::KxUrlRecorder(const QStringList& schemes) : m_schemes(schemes)
{
    for (const QString& scheme : m_schemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

KxUrlRecorder::~KxUrlRecorder()
{
    for (const QString& scheme : m_schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}
