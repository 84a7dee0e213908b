/*
 * Checks Blu-ray loading through the video model once TcBDLoadSession is installed: the rows
 * placed under the Blu-ray item in each mode, the switch between modes, and the failure paths.
 * initTestCase writes two disc folders under the test root. It installs the session once and
 * routes every URL scheme the help dialog could open to the sink, so no browser is started. init
 * and cleanup give each test a fresh profile fixture and model. Modal boxes are answered through
 * kxTestOnNextModal, and model messages are caught by a KxScriptedInteraction set on the model.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "loading/tcadddvdprocessingdlg.h"
#include "loading/tcbdloadsession.h"
#include "loading/vrellmessagebox.h"
#include "model/tcbditem.h"
#include "model/tcmediainputitem.h"
#include "model/tcmediaitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"
#include "tests/model/modelfixtures.h"
#include "tests/support/kxbdfixtures.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

namespace {
// Stands for the browser: records the addresses the desktop is asked to open.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    // Every address handed to the desktop, in call order; init clears it so each test sees only
    // its own opens.
    QList<QUrl> urls;
public slots:
    // Qt calls this slot by the name "open" given to setUrlHandler, so it must stay a slot that
    // takes a QUrl.
    void open(const QUrl& url) { urls << url; }
};

// Clicks Cancel on the disc loading dialog when the first queued call from its loader arrives.
class CancelOnFirstReport : public QObject
{
public:
    // Set by the test; while false the filter passes every event untouched.
    bool active = false;
    // Makes the click happen once only; the test compares it with the row's expected cancel.
    bool cancelled = false;

    // Installed on the application so it also sees events sent to the dialog that the load
    // creates; the destructor removes it so later tests are unaffected.
    CancelOnFirstReport() { qApp->installEventFilter(this); }
    ~CancelOnFirstReport() override { qApp->removeEventFilter(this); }

    // QEvent::MetaCall is how a queued signal reaches its receiver, so the first one the dialog
    // gets shows that the loader is already running and reporting. Returning false lets the event
    // go on to the dialog.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<TcAddDVDProcessingDlg*>(watched);
        if (active && !cancelled && dialog && event->type() == QEvent::MetaCall) {
            cancelled = true;
            dialog->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        }
        return false;
    }
};

// Builds the smallest product XML that loadProductXml takes, with the given address as SupportUrl;
// the help box takes its title from the Name, "Clip Tool".
QString productWithSupport(const QString& url)
{
    return QStringLiteral("<?xml version=\"1.0\"?><Config><Company><Name>K</Name></Company>"
                          "<Product><Name>Clip Tool</Name><LocaleType>en</LocaleType>"
                          "<Language lang=\"en\"><Name>Clip Tool</Name><SupportUrl>%1</SupportUrl>"
                          "</Language></Product></Config>")
        .arg(url);
}
} // namespace

// Blu-ray loads of the list model through the installed session: rows placed under the Blu-ray
// item in both modes and the switch between them, and the failures: the help dialog with its
// answers, or the model's own message.
class TestTcBDLoadSession : public QObject
{
    Q_OBJECT

private:
    // m_standard is the normal disc; on m_short every playlist is shorter than the load accepts,
    // as the test comments say.
    QString m_standard, m_short;
    KxProfileFixture* m_profiles = nullptr;
    TcVideoModel* m_model = nullptr;
    // Lives for the whole run, because the URL handlers point at it from initTestCase to
    // cleanupTestCase.
    UrlSink m_sink;

    // One entry per child, with an empty string for a child that is not a TcMediaItem, so
    // positions match the rows; a null item gives an empty list.
    QStringList rowUris(TcBDItem* item) const
    {
        QStringList uris;
        for (int i = 0; item && i < item->childCount(); ++i) {
            auto* row = qobject_cast<TcMediaItem*>(item->child(i));
            uris << (row ? row->inputItem()->sourceUri() : QString());
        }
        return uris;
    }
    // Expected source URI: uri("ubd:", 800) gives "ubd:" + root + "/MOVIE/800".
    QString uri(const char* form, int number) const
    {
        return QLatin1String(form) + m_standard + QLatin1Char('/') + QString::number(number);
    }

private slots:
    // Both folders must exist before any load. The session is installed once for every test, and
    // each scheme the help dialog may open is routed to m_sink.
    void initTestCase()
    {
        m_standard = KxTestEnvironment::root() + QStringLiteral("/MOVIE");
        m_short = KxTestEnvironment::root() + QStringLiteral("/SHORT");
        QString error = KxBdFixtures::writeStandardFolder(m_standard);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        error = KxBdFixtures::writeFolder(m_short, {{1, 10, false}}, {{800, {1}, 9.9}});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
        TcBDLoadSession::install();
        for (const char* scheme : {"http", "https", "file", "ftp"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_sink, "open");
    }

    // Undoes what initTestCase set up: it drops the URL handlers, then empties the disc loaders
    // and cache reset that the model keeps for every instance.
    void cleanupTestCase()
    {
        for (const char* scheme : {"http", "https", "file", "ftp"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
        TcVideoModel::setDiscLoaders({});
        TcVideoModel::setBdCacheReset({});
    }

    // The model is given the fixture's profile model, so a profile index can be passed to loadBd.
    void init()
    {
        m_profiles = new KxProfileFixture;
        m_profiles->addStandard();
        m_model = new TcVideoModel;
        m_model->setProfileModel(&m_profiles->model);
        m_sink.urls.clear();
    }

    void cleanup()
    {
        delete m_model;
        delete m_profiles;
    }

    // Mode 1 lists playlists and mode 0 lists stream files. Each switch swaps the single root
    // child and keeps the other item for the way back: the same pointers come back, so nothing is
    // reloaded.
    void bothModesAndTheSwitch()
    {
        const QModelIndex profile = m_profiles->index(KxProfileFixture::Mp4);
        QVERIFY(m_model->loadBd(m_standard, profile, nullptr, 1, true));
        TcBDItem* playlists = m_model->bdPlaylistItem();
        QVERIFY(playlists);
        QCOMPARE(m_model->rootItem()->childCount(), 1);
        QCOMPARE(m_model->rootItem()->child(0), playlists);
        QCOMPARE(playlists->name(), QStringLiteral("MOVIE"));
        QCOMPARE(rowUris(playlists), QStringList({uri("ubd:", 800), uri("ubd:", 801)}));
        QCOMPARE(m_model->bdMode(), 1);

        // The stream files take the playlists' place; the playlists wait for the way back.
        QVERIFY(m_model->switchBdLoadMode(0));
        TcBDItem* files = m_model->bdFileItem();
        QVERIFY(files);
        QCOMPARE(m_model->rootItem()->childCount(), 1);
        QCOMPARE(m_model->rootItem()->child(0), files);
        QCOMPARE(rowUris(files), QStringList({uri("ubf:", 1), uri("ubf:", 2)}));
        QCOMPARE(m_model->bdPlaylistItem(), playlists);
        QVERIFY(m_model->switchBdLoadMode(1));
        QCOMPARE(m_model->rootItem()->child(0), playlists);
        QCOMPARE(m_model->bdFileItem(), files);
    }

    // A switch to the other mode that brings no row, found nothing or was cancelled, leaves the
    // listed disc as it was, with the user's changes; only a disc that has gone takes its rows
    // with it.
    void switchWithoutRowsKeepsTheListedDisc_data()
    {
        // name is the folder under the test root; listedMode is the mode loaded first; cancel asks
        // for Cancel during the switch; gone removes the disc before the switch.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("listedMode");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("gone");
        // Every playlist is under 10 s, while the stream file gives a row.
        QTest::newRow("the other mode finds nothing") << "SHORT" << 0 << false << false;
        QTest::newRow("the switch is cancelled") << "SHORT" << 0 << true << false;
        QTest::newRow("the disc has gone") << "GONE" << 1 << false << true;
    }
    void switchWithoutRowsKeepsTheListedDisc()
    {
        QFETCH(QString, name);
        QFETCH(int, listedMode);
        QFETCH(bool, cancel);
        QFETCH(bool, gone);
        // In the gone row the folder is emptied and written again, so the standard layout goes
        // into a clean place before it is loaded.
        const QString root = KxTestEnvironment::root() + QLatin1Char('/') + name;
        if (gone) {
            QDir(root).removeRecursively();
            const QString error = KxBdFixtures::writeStandardFolder(root);
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
        // Local to this test; it is detached again at the end, before it is destroyed.
        KxScriptedInteraction user;
        m_model->setInteraction(&user);
        QVERIFY(m_model->loadBd(root, QModelIndex(), nullptr, listedMode, true));
        TcBDItem* listed = listedMode == 1 ? m_model->bdPlaylistItem() : m_model->bdFileItem();
        QVERIFY(listed);
        const QStringList rows = rowUris(listed);
        QVERIFY(!rows.isEmpty());
        // The user's change to the listed disc.
        listed->child(0)->setCheckState(TcVideoModelItem::Unchecked);
        if (gone)
            QVERIFY(QDir(root).rename(QStringLiteral("BDMV"), QStringLiteral("BDMV.gone")));

        // The cancel is clicked when the loader's first report reaches the dialog: the loader
        // runs by then.
        CancelOnFirstReport canceller;
        canceller.active = cancel;
        bool helped = false;
        // Arms a handler for the next modal help box, which notes that it came and rejects it.
        kxTestOnNextModal<vrellMessageBox>([&](vrellMessageBox* help) {
            helped = true;
            help->reject();
        });
        // The return value is not checked: the outcome is judged by the model's state afterwards.
        m_model->switchBdLoadMode(1 - listedMode);
        // A box of our own ends the watch when the load showed none.
        if (!helped) {
            vrellMessageBox own;
            own.open();
            // QTRY_VERIFY turns the event loop until the armed handler has used up our box, so the
            // watch does not carry over into the next test.
            QTRY_VERIFY(helped);
        }
        QCOMPARE(canceller.cancelled, cancel);

        // A disc that has gone takes both items and all its rows with it, and the user gets one
        // message with the drive text.
        if (gone) {
            QCOMPARE(m_model->rootItem()->childCount(), 0);
            QVERIFY(!m_model->bdPlaylistItem());
            QVERIFY(!m_model->bdFileItem());
            QCOMPARE(user.messages.size(), 1);
            QVERIFY(user.messages.first().text.startsWith(
                QStringLiteral("Can not read Blu-ray Drive correctly, load Blu-ray Failed.")));
        } else {
            // The same item, the same rows, the user's unchecked row and the old mode are all
            // kept.
            QCOMPARE(m_model->rootItem()->childCount(), 1);
            QCOMPARE(m_model->rootItem()->child(0), listed);
            QCOMPARE(rowUris(listed), rows);
            QCOMPARE(listed->child(0)->checkState(), int(TcVideoModelItem::Unchecked));
            QCOMPARE(m_model->bdMode(), listedMode);
        }
        m_model->setInteraction(nullptr);
    }

    void helpDialogAnswers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("support");
        QTest::addColumn<QList<QUrl>>("opened");
        // The one web address, shared by the first two rows.
        const QString web = QStringLiteral("https://help.example/bluray");
        QTest::newRow("Contact Us") << "btnOK" << web << QList<QUrl>{QUrl(web)};
        QTest::newRow("Cancel") << "btnCancel" << web << QList<QUrl>{};
        // file is also routed to the sink, so if this address were opened it would show up in
        // m_sink.urls.
        QTest::newRow("Contact Us, no web address") << "btnOK"
                                                    << "file:///etc/passwd" << QList<QUrl>{};
    }
    void helpDialogAnswers()
    {
        QFETCH(QString, button);
        QFETCH(QString, support);
        QFETCH(QList<QUrl>, opened);
        // The help box takes its title and its Contact Us address from the product loaded here.
        QVERIFY(kxProductInfo::instance()->loadProductXml(productWithSupport(support)));
        QString title, info3;
        // The handler reads the title and the third hint before it presses the row's button, since
        // the box is gone afterwards.
        kxTestOnNextModal<vrellMessageBox>([&](vrellMessageBox* box) {
            title = box->windowTitle();
            info3 = box->findChild<QLabel*>(QStringLiteral("lblInfo3"))->text();
            box->findChild<QPushButton*>(button)->click();
        });
        // Every playlist is under 10 s: nothing to load on a readable disc.
        QVERIFY(!m_model->loadBd(m_short, QModelIndex(), nullptr, 1, true));
        QCOMPARE(title, QStringLiteral("Clip Tool"));
        QVERIFY(info3.startsWith(QStringLiteral("3. Blu-ray movie maybe the new Blu-ray version")));
        // Only Contact Us with a web address gives an open; Cancel and other schemes leave the
        // sink empty.
        QCOMPARE(m_sink.urls, opened);
        QCOMPARE(m_model->rootItem()->childCount(), 0);
        QVERIFY(!m_model->bdPlaylistItem());
    }

    // A folder with no disc layout at all fails with no help box.
    void unreadableFolderFailsWithoutHelp()
    {
        const QString plain = KxTestEnvironment::root() + QStringLiteral("/plain");
        QDir().mkpath(plain);
        bool helped = false;
        kxTestOnNextModal<vrellMessageBox>([&](vrellMessageBox* box) {
            helped = true;
            box->reject();
        });
        QVERIFY(!m_model->loadBd(plain, QModelIndex(), nullptr, 1, true));
        // Taken before our own box opens, because that box sets helped too.
        const bool helpedByTheLoad = helped;
        QCOMPARE(m_model->rootItem()->childCount(), 0);
        // A box of our own ends the watch.
        vrellMessageBox own;
        own.open();
        QTRY_VERIFY(helped);
        QVERIFY(!helpedByTheLoad);
    }

    // The disc goes away after its first row: the rest cannot be read, the run reports the loss
    // and what was listed of the disc goes with it; the user reads the drive text.
    void discLostWhileLoading()
    {
        // Two stream files and two playlists, so there is still something left to read after the
        // first row.
        const QString root = KxTestEnvironment::root() + QStringLiteral("/LOST");
        const QString error = KxBdFixtures::writeFolder(root, {{1, 12, false}, {2, 20, false}},
                                                        {{800, {1}, 0}, {801, {2}, 0}});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        KxScriptedInteraction user;
        m_model->setInteraction(&user);
        int inserted = 0;
        // Runs when the first row goes in, and renames BDMV out of the way so that the next reads
        // fail.
        connect(m_model, &QAbstractItemModel::rowsInserted, this, [&] {
            if (++inserted == 1)
                QVERIFY(QDir(root).rename(QStringLiteral("BDMV"), QStringLiteral("BDMV.gone")));
        });
        QVERIFY(!m_model->loadBd(root, QModelIndex(), nullptr, 1, true));
        // At least one row went in before the loss, yet none stays afterwards.
        QVERIFY(inserted >= 1);
        QCOMPARE(m_model->rootItem()->childCount(), 0);
        QVERIFY(!m_model->bdPlaylistItem());
        QCOMPARE(user.messages.size(), 1);
        QCOMPARE(user.messages.first().title, QStringLiteral("Load Blu-ray"));
        QVERIFY(user.messages.first().text.startsWith(
            QStringLiteral("Can not read Blu-ray Drive correctly, load Blu-ray Failed.")));
        m_model->setInteraction(nullptr);
    }

    // The title is blanked and a LanguageChange event is sent; the box must set its texts again
    // from that event alone.
    void helpDialogFollowsTheLanguage()
    {
        vrellMessageBox box;
        auto* title = box.findChild<QLabel*>(QStringLiteral("lblTitle"));
        QVERIFY(title);
        title->setText(QString());
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&box, &change);
        QCOMPARE(title->text(),
                 QStringLiteral("Failed to load Blu-ray, please try the following solutions:"));
        QCOMPARE(box.findChild<QPushButton*>(QStringLiteral("btnOK"))->text(),
                 QStringLiteral("Contact Us"));
        QCOMPARE(box.minimumWidth(), 500);
    }
};

// The .moc include is needed because the Q_OBJECT classes are defined in this .cpp.
KX_TEST_MAIN(TestTcBDLoadSession)
#include "tst_tcbdloadsession.moc"
