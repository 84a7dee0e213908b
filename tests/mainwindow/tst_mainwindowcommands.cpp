#include "tests/support/kxtestharness.h"

#include "app/kxmounttable.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "mainwindow/mainwindow.h"
#include "widgets/kxmessagebox.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {
const int kGroup = 10;
const int kDefaultProfile = 101;

// The product: the catalogue's ids, the given switches ("name name ...", each set to 1) and the
// given further parameters.
void useProduct(const QString& switches, const QList<QPair<QString, QString>>& more = {})
{
    QString xml = QStringLiteral("<E><Param name=\"profile_group_id\" value=\"%1\"/>"
                                 "<Param name=\"profile_item_id\" value=\"%2\"/>"
                                 "<Param name=\"input_set_id\" value=\"1\"/>"
                                 "<Param name=\"profile_set_id\" value=\"1\"/>")
                      .arg(kGroup)
                      .arg(kDefaultProfile);
    for (const QString& name : switches.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        xml += QStringLiteral("<Param name=\"%1\" value=\"1\"/>").arg(name);
    for (const auto& parameter : more)
        xml += QStringLiteral("<Param name=\"%1\" value=\"%2\"/>")
                   .arg(parameter.first, parameter.second.toHtmlEscaped());
    xml += QStringLiteral("</E>");
    QVERIFY(kxProductInfo::instance()->loadProductExtendXml(xml));
}

template <class T> T* part(QObject& window, const char* name)
{
    return window.findChild<T*>(QLatin1String(name));
}

// Picks the folder in the next folder dialog (an empty folder cancels it).
void chooseFolder(const QString& folder, QString* title = nullptr)
{
    kxTestOnNextModal<QFileDialog>([folder, title](QFileDialog* dialog) {
        if (title)
            *title = dialog->windowTitle();
        if (folder.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(folder);
        dialog->selectFile(folder);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog checks the choice
    });
}
} // namespace

class TestMainWindowCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void destinationBrowse_data();
    void destinationBrowse();
    void destinationOpenMakesTheFolder();
    void previewPageOpensOnlyWebAddresses_data();
    void previewPageOpensOnlyWebAddresses();
    void destinationTakesTheFocusOnShow();

private:
    QTemporaryDir m_dir;
};

void TestMainWindowCommands::init()
{
    kxTestResetFramework();
    kxTestClearStores();
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    useProduct(QStringLiteral("enableVideoInput"));
}

void TestMainWindowCommands::cleanup()
{
    kxMountTable::setSourcesForTest({});
}

void TestMainWindowCommands::destinationBrowse_data()
{
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("message");
    QTest::newRow("a writable folder") << "chosen" << true << "";
    QTest::newRow("the same folder") << "start" << false << "";
    QTest::newRow("cancelled") << "" << false << "";
    QTest::newRow("a folder that takes no file")
        << "/proc/self" << false << "\"/proc/self\" is not writable, Please select another one.";
}

void TestMainWindowCommands::destinationBrowse()
{
    QFETCH(QString, choice);
    QFETCH(bool, taken);
    QFETCH(QString, message);
    const QString start = m_dir.path() + QStringLiteral("/start");
    QVERIFY(QDir().mkpath(start));
    QVERIFY(QDir().mkpath(m_dir.path() + QStringLiteral("/chosen")));
    kxSettings::instance()->setOutputFolder(start);
    if (!choice.isEmpty() && !choice.startsWith(QLatin1Char('/')))
        choice = m_dir.path() + QLatin1Char('/') + choice;

    MainWindow window;
    window.show();
    QString title;
    chooseFolder(choice, &title);
    QString shown;
    if (!message.isEmpty()) {
        kxTestOnNextModal<kxMessageBox>([&shown](kxMessageBox* box) {
            shown = box->findChild<QLabel*>(QStringLiteral("labelinfo"))->text();
            box->buttonBox()->button(QDialogButtonBox::Ok)->click();
        });
    }
    part<QPushButton>(window, "btnDestinationBrowse")->click();
    QCOMPARE(title, QStringLiteral("Select Output Folder"));
    QCOMPARE(shown, message);
    const QString expected = taken ? choice : start;
    QCOMPARE(part<QLineEdit>(window, "editDestination")->text(),
             QDir::toNativeSeparators(expected));
    QCOMPARE(window.destinationFolder(), expected);
    QCOMPARE(kxSettings::instance()->outputFolder(), expected);
}

void TestMainWindowCommands::destinationOpenMakesTheFolder()
{
    const QString folder = m_dir.path() + QStringLiteral("/not/yet");
    kxSettings::instance()->setOutputFolder(folder);
    KxUrlRecorder desktop({QStringLiteral("file")});
    MainWindow window;
    part<QPushButton>(window, "btnDestinationFolderOpen")->click();
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(desktop.urls, QList<QUrl>{QUrl::fromLocalFile(folder)});
}

void TestMainWindowCommands::previewPageOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://example.invalid/preview" << true;
    QTest::newRow("none") << "" << false;
    QTest::newRow("a local file") << "file:///etc/passwd" << false;
}

void TestMainWindowCommands::previewPageOpensOnlyWebAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    useProduct(QStringLiteral("enableVideoInput"), {{QStringLiteral("PreviewUrl"), address}});
    KxUrlRecorder desktop(
        {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file")});
    MainWindow window;
    QVERIFY(window.isReady());
    window.onReplyFinished();
    QCOMPARE(desktop.urls.size(), opened ? 1 : 0);
    if (opened)
        QCOMPARE(desktop.urls.first(), QUrl(address));
}

void TestMainWindowCommands::destinationTakesTheFocusOnShow()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(part<QLineEdit>(window, "editDestination")->hasFocus());
}

KX_TEST_MAIN(TestMainWindowCommands)
#include "tst_mainwindowcommands.moc"
