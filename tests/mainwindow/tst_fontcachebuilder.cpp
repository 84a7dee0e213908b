#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "loading/tcplayerfontconfig.h"
#include "mainwindow/creatfontconfdlg.h"
#include "mainwindow/fontconfthread.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcvideoitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"
#include "records/tceditsettings.h"
#include "tests/mainwindow/mainwindowfixtures.h"
#include "tests/model/modelfixtures.h"
#include "widgets/kxmessagebox.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>

#include <memory>

namespace {
// Puts a stand-in "fc-cache" first on the search path: a link to a system program that either
// never ends (cat, waiting for input that never comes) or ends at once with success (true).
class StandInBuilder
{
public:
    explicit StandInBuilder(const QString& program)
    {
        m_folder = KxTestEnvironment::root() + QStringLiteral("/stand-in-") + program;
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
        const QString target = QStandardPaths::findExecutable(program);
        m_ok = !target.isEmpty() && QFile::link(target, m_folder + QStringLiteral("/fc-cache"));
        m_path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_folder) + ':' + m_path);
    }
    ~StandInBuilder() { qputenv("PATH", m_path); }
    bool isReady() const { return m_ok; }

private:
    QString m_folder;
    QByteArray m_path;
    bool m_ok = false;
};

// Points fontconfig at a configuration of its own: one folder holding a copy of a system font,
// with its cache in a folder of the test. Until something builds that cache, the player's
// font cache counts as missing.
class FontSandbox
{
public:
    explicit FontSandbox(const QString& name)
    {
        const QString root = KxTestEnvironment::root() + QStringLiteral("/fonts-") + name;
        QDir(root).removeRecursively();
        QDir().mkpath(root + QStringLiteral("/fonts"));
        QDir().mkpath(root + QStringLiteral("/cache"));
        const QString font = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        m_ok = QFile::copy(font, root + QStringLiteral("/fonts/sandbox.ttf")) &&
               kxTestWriteFile(root + QStringLiteral("/fonts.conf"),
                               "<?xml version=\"1.0\"?><fontconfig><dir>" +
                                   QFile::encodeName(root) + "/fonts</dir><cachedir>" +
                                   QFile::encodeName(root) + "/cache</cachedir></fontconfig>");
        m_previous = qgetenv("FONTCONFIG_FILE");
        qputenv("FONTCONFIG_FILE", QFile::encodeName(root + QStringLiteral("/fonts.conf")));
    }
    ~FontSandbox()
    {
        if (m_previous.isEmpty())
            qunsetenv("FONTCONFIG_FILE");
        else
            qputenv("FONTCONFIG_FILE", m_previous);
    }
    bool isReady() const { return m_ok; }

private:
    QByteArray m_previous;
    bool m_ok = false;
};

// A row with two text subtitles, added to the window's list.
TcVideoItem* addSubtitledRow(MainWindow& window, const QString& path)
{
    auto* row = new TcVideoItem(window.listModel());
    const TcMediaInfo info = kxMediaInfo(1, 1, 2, 30);
    row->setSource(path, window.currentProfileIndex(), &info, QImage(), false);
    window.listModel()->rootItem()->insertChildAt(row, -1);
    return row;
}

struct DialogSeen
{
    bool okEnabledWhileBuilding = true;
    bool cancelShown = false;
    bool stillOpenAfterStop = false;
    QString result;
    QString title;
};
} // namespace

class TestFontCacheBuilder : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        kxTestResetFramework();
        kxTestClearStores();
        kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
        kxUseMainProduct(QStringLiteral("enableVideoInput"));
    }

    void cleanup() { QTRY_VERIFY(!QApplication::activeModalWidget()); }

    void hangingBuildCanBeStopped_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel button") << "cancel";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close request") << "close";
    }

    // A builder that never ends cannot hold the dialog: the user stops it, the program is
    // killed, the thread ends and the dialog closes by itself.
    void hangingBuildCanBeStopped()
    {
        QFETCH(QString, how);
        StandInBuilder builder(QStringLiteral("cat"));
        QVERIFY(builder.isReady());
        MainWindow window;
        auto seen = std::make_shared<DialogSeen>();
        kxTestOnNextModal<CreatFontConfDlg>([seen, how](CreatFontConfDlg* dialog) {
            auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOK"));
            auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"));
            seen->title = dialog->windowTitle();
            seen->okEnabledWhileBuilding = ok->isEnabled();
            seen->cancelShown = cancel->isVisible() && cancel->isEnabled();
            if (how == QLatin1String("cancel")) {
                cancel->click();
            } else if (how == QLatin1String("escape")) {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else {
                QCloseEvent close;
                QApplication::sendEvent(dialog, &close);
            }
            // Stopping is asked for, not done: the dialog waits for the build to end.
            seen->stillOpenAfterStop = dialog->isVisible() && dialog->isCancelRequested();
        });
        QVERIFY(!window.buildFontCache());
        QCOMPARE(seen->title, kxProductInfo::instance()->productTitle());
        QVERIFY(!seen->okEnabledWhileBuilding);
        QVERIFY(seen->cancelShown);
        QVERIFY(seen->stillOpenAfterStop);
    }

    void buildThatTakesTooLongFails()
    {
        StandInBuilder builder(QStringLiteral("cat"));
        QVERIFY(builder.isReady());
        FontSandbox fonts(QStringLiteral("late"));
        QVERIFY(fonts.isReady());
        QVERIFY(!checkPlayerFontConfig());
        MainWindow window;
        window.setFontCacheTimeout(300);
        auto seen = std::make_shared<DialogSeen>();
        kxTestOnNextModal<CreatFontConfDlg>([seen](CreatFontConfDlg* dialog) {
            auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOK"));
            seen->okEnabledWhileBuilding = ok->isEnabled();
            // Nothing is pressed: the time limit ends the build.
            if (!QTest::qWaitFor([ok] { return ok->isEnabled(); }, 60000))
                return;
            seen->result = dialog->infoText();
            seen->cancelShown =
                dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->isVisible();
            ok->click();
        });
        // Not stopped by the user: the choice would apply all the same.
        QVERIFY(window.buildFontCache());
        QVERIFY(!seen->okEnabledWhileBuilding);
        QCOMPARE(seen->result, QStringLiteral("Failed to set up cache."));
        QVERIFY(!seen->cancelShown);
    }

    void threadGivesUpOnCancel_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("timeout");
        QTest::newRow("cancelled") << true << -1;
        QTest::newRow("time limit") << false << 200;
    }

    void threadGivesUpOnCancel()
    {
        QFETCH(bool, cancel);
        QFETCH(int, timeout);
        StandInBuilder builder(QStringLiteral("cat"));
        QVERIFY(builder.isReady());
        FontConfThread thread;
        thread.setTimeout(timeout);
        QSignalSpy finished(&thread, &QThread::finished);
        thread.start();
        // The stand-in never ends by itself: only the stop or the limit ends the thread.
        if (cancel)
            thread.requestCancel();
        QVERIFY(thread.wait(60000));
        QCOMPARE(thread.result(), 0);
    }

    void textSubtitleAsksFirst_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("applied");
        QTest::newRow("No") << "No" << false;
        QTest::newRow("box closed") << "close" << false;
        QTest::newRow("Yes, then the build stopped") << "Yes, stop" << false;
        QTest::newRow("Yes, the build fails") << "Yes, fail" << true;
    }

    // Without the cache a text subtitle asks before anything is built; a refusal leaves the row
    // without any subtitle (the earlier one goes too) and with its forced box off. Only the second
    // row is chosen on, while the first is the current one.
    void textSubtitleAsksFirst()
    {
        QFETCH(QString, answer);
        QFETCH(bool, applied);
        StandInBuilder builder(QStringLiteral("cat"));
        QVERIFY(builder.isReady());
        FontSandbox fonts(QStringLiteral("ask"));
        QVERIFY(fonts.isReady());
        QVERIFY(!checkPlayerFontConfig());
        MainWindow window;
        window.setFontCacheTimeout(300);
        TcVideoItem* current = addSubtitledRow(window, QStringLiteral("/v/a.mkv"));
        TcVideoItem* row = addSubtitledRow(window, QStringLiteral("/v/b.mkv"));
        window.listView()->scrollToAndSelect(window.listModel()->indexFromItem(current));
        // Another subtitle was chosen before.
        QVERIFY(row->selectSubtitleTrack(0));
        row->setSubtitleCheckState(true, true);

        auto question = std::make_shared<QString>();
        kxTestOnNextModal<kxMessageBox>([question, answer](kxMessageBox* box) {
            *question = box->findChild<QLabel*>(QStringLiteral("labelinfo"))->text();
            if (answer == QLatin1String("close")) {
                box->close();
                return;
            }
            for (QAbstractButton* button : box->buttonBox()->buttons()) {
                if (button->text().remove(QLatin1Char('&')) ==
                    answer.section(QLatin1Char(','), 0, 0))
                    button->click();
            }
        });
        if (answer == QLatin1String("Yes, stop")) {
            kxTestOnNextModal<CreatFontConfDlg>([](CreatFontConfDlg* dialog) {
                dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
            });
        } else if (answer == QLatin1String("Yes, fail")) {
            kxTestOnNextModal<CreatFontConfDlg>([](CreatFontConfDlg* dialog) {
                auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOK"));
                if (QTest::qWaitFor([ok] { return ok->isEnabled(); }, 60000))
                    ok->click();
            });
        }
        window.changeItemSubtitle(row, 1);
        QVERIFY2(question->startsWith(QStringLiteral("Software needs to establish font cache")),
                 qPrintable(*question));
        bool enabled = false;
        bool checked = false;
        row->subtitleCheckState(&enabled, &checked);
        if (applied) {
            QVERIFY(row->editSettings()->subtitleSelection(1)->selected);
            QVERIFY(!row->editSettings()->subtitleSelection(0)->selected);
            QVERIFY(enabled);
            QVERIFY(checked);
        } else {
            QVERIFY(!row->editSettings()->firstSelectedSubtitle());
            QVERIFY(!enabled);
            QVERIFY(!checked);
        }
        QVERIFY(!current->editSettings()->firstSelectedSubtitle());
    }

    void successfulBuildReportsSuccess()
    {
        // The builder program succeeding makes the build succeed; the finished dialog lets the
        // user out.
        StandInBuilder builder(QStringLiteral("true"));
        QVERIFY(builder.isReady());
        FontConfThread thread;
        thread.start();
        QVERIFY(thread.wait(60000));
        QCOMPARE(thread.result(), 1);

        CreatFontConfDlg dialog;
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->isEnabled());
        dialog.onCreatFinished();
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("btnOK"))->isEnabled());
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("btnCancel"))->isEnabled());
        // After the result Escape closes like OK.
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        dialog.reject();
        QCOMPARE(accepted.count(), 1);
    }

    // Last: fontconfig's own builder makes the sandbox's cache, which stays current for the rest
    // of the process. The dialog reports success and the choice applies; the next text
    // subtitle applies at once, without a question.
    void realBuildMakesTheCache()
    {
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("fc-cache")).isEmpty(),
                 "fontconfig's fc-cache builds the cache");
        FontSandbox fonts(QStringLiteral("real"));
        QVERIFY(fonts.isReady());
        QVERIFY(!checkPlayerFontConfig());
        MainWindow window;
        TcVideoItem* row = addSubtitledRow(window, QStringLiteral("/v/a.mkv"));
        kxTestOnNextModal<kxMessageBox>([](kxMessageBox* box) {
            for (QAbstractButton* button : box->buttonBox()->buttons()) {
                if (button->text().remove(QLatin1Char('&')) == QLatin1String("Yes"))
                    button->click();
            }
        });
        auto result = std::make_shared<QString>();
        kxTestOnNextModal<CreatFontConfDlg>([result](CreatFontConfDlg* dialog) {
            auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOK"));
            if (!QTest::qWaitFor([ok] { return ok->isEnabled(); }, 120000))
                return;
            *result = dialog->infoText();
            ok->click();
        });
        window.changeItemSubtitle(row, 0);
        QCOMPARE(*result, QStringLiteral("Set up cache successfully."));
        QVERIFY(checkPlayerFontConfig());
        QVERIFY(row->editSettings()->subtitleSelection(0)->selected);

        window.changeItemSubtitle(row, 1);
        QVERIFY(row->editSettings()->subtitleSelection(1)->selected);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

KX_TEST_MAIN(TestFontCacheBuilder)
#include "tst_fontcachebuilder.moc"
