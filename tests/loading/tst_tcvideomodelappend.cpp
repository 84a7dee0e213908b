/*
 * Tests the video model's add-files path end to end: each test copies generated media into its own
 * folder, starts an append request and waits for it to end, then checks the rows, their parents
 * and profiles, the failure table and the filesAppended count. A DialogWatcher installed on the
 * application sees the progress and result dialogs of that request as they are shown and records
 * what they display. init builds a fresh profile fixture, model and QAbstractItemModelTester for
 * each test, and cleanup deletes the tester before the model it checks.
 */
#include "tests/support/kxtestharness.h"

#include "loading/tcaddfileprocessingdlg.h"
#include "loading/tcaddfileresultdlg.h"
#include "loading/tcfilesloadsession.h"
#include "model/tccolumnkey.h"
#include "model/tccueitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"
#include "platform/player/yqplayer.h"
#include "tests/loading/kxmediafixtures.h"
#include "tests/model/modelfixtures.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QTimer>

// The list model's add-files road: counting, the progress dialog, the loader, the rows placed
// in the tree, the failure list and filesAppended.
class TestTcVideoModelAppend : public QObject
{
    Q_OBJECT

private:
    // Watches the dialogs of one request as they are shown: the progress maximum at every
    // result, cancelling on request, and the failure list (recorded, then closed).
    struct DialogWatcher : public QObject
    {
        // When set, the progress dialog is cancelled in the same Show event that reveals it,
        // before any file is loaded.
        bool cancelOnSight = false;
        bool progressSeen = false;
        // Stays -1 if the progress bar's value never changes after the dialog is shown.
        int progressMaximum = -1;
        QString failureHeading;
        QStringList failedNames;
        QStringList failedReasons;

        // An application-wide filter sees the Show events of dialogs the model creates internally,
        // and removing it in the destructor keeps a finished watcher from recording the next
        // request.
        DialogWatcher() { qApp->installEventFilter(this); }
        ~DialogWatcher() override { qApp->removeEventFilter(this); }

        bool eventFilter(QObject* watched, QEvent* event) override
        {
            // Returning false for every event only observes; the dialogs still get their events
            // unchanged.
            if (event->type() != QEvent::Show)
                return false;
            if (auto* progress = qobject_cast<TcAddFileProcessingDlg*>(watched)) {
                progressSeen = true;
                if (cancelOnSight)
                    progress->onBtnCancelClicked();
                // The maximum is read on each value change rather than at show time, so it holds
                // the count as it stood when results arrived.
                auto* bar = progress->findChild<QProgressBar*>(QStringLiteral("loadProgress"));
                connect(bar, &QProgressBar::valueChanged, this,
                        [this, bar] { progressMaximum = bar->maximum(); });
            } else if (auto* result = qobject_cast<TcAddFileResultDlg*>(watched)) {
                failureHeading = result->findChild<QLabel*>(QStringLiteral("lblInfo"))->text();
                auto* table = result->findChild<QTableWidget*>();
                for (int row = 0; row < table->rowCount(); ++row) {
                    failedNames << table->item(row, 0)->text();
                    failedReasons << table->item(row, 1)->text();
                }
                // The accept is deferred to a later event-loop pass so the dialog finishes showing
                // first; closing it lets waitForRequest see no modal widget left.
                QTimer::singleShot(0, result, &QDialog::accept);
            }
            return false;
        }
    };

    QString m_media;
    QString m_dir;
    KxProfileFixture* m_profiles = nullptr;
    TcVideoModel* m_model = nullptr;
    QAbstractItemModelTester* m_tester = nullptr;

    // QFile::copy does not overwrite an existing file, so targets rely on init having emptied
    // m_dir; the path is returned whether or not the copy succeeded.
    QString place(const QString& fixture, const QString& relativePath)
    {
        const QString target = m_dir + QLatin1Char('/') + relativePath;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(m_media + QLatin1Char('/') + fixture, target);
        return target;
    }
    QModelIndex mp4() const { return m_profiles->index(KxProfileFixture::Mp4); }

    // Runs until the request's dialogs are gone again.
    void waitForRequest(DialogWatcher& watcher)
    {
        // The request starts only after the current event is done, so the progress dialog's
        // appearance is the first sign that it began.
        QTRY_VERIFY_WITH_TIMEOUT(watcher.progressSeen, 60000);
        // Both the modal dialogs and the model's loading flag must be clear, since the result
        // dialog may still be open after loading ends.
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && !m_model->isLoadingFiles(),
                                 120000);
        // One more pass delivers events posted as the request finished, before the test reads the
        // model.
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        // Failing here stops the whole test class, as every fixture below is produced with ffmpeg.
        if (!KxMediaFixtures::haveFfmpeg())
            QFAIL("the ffmpeg program is needed for the fixtures");
        YqPlayer::init();
        TcFilesLoadSession::install();
        m_media = KxTestEnvironment::root() + QStringLiteral("/media");
        QVERIFY(!KxMediaFixtures::mp4(m_media, QStringLiteral("clip.mp4")).isEmpty());
        QVERIFY(!KxMediaFixtures::audioOnly(m_media, QStringLiteral("album.wav"), 6).isEmpty());
        QVERIFY(!KxMediaFixtures::txt(m_media).isEmpty());
    }

    void init()
    {
        // Each test function gets its own folder, cleared first so files left by an earlier run
        // cannot satisfy or break place.
        m_dir = KxTestEnvironment::root() + QStringLiteral("/append-") +
                QString::fromLatin1(QTest::currentTestFunction());
        QDir(m_dir).removeRecursively();
        QDir().mkpath(m_dir);
        m_profiles = new KxProfileFixture;
        m_profiles->addStandard();
        m_model = new TcVideoModel;
        m_model->setProfileModel(&m_profiles->model);
        // The key list ends with nullptr.
        static const char* const keys[] = {TcColumnKey::FileName, TcColumnKey::Profile, nullptr};
        m_model->setColumnKeys(keys);
        m_tester = new QAbstractItemModelTester(
            m_model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    }

    void cleanup()
    {
        delete m_tester;
        delete m_model;
        delete m_profiles;
        m_tester = nullptr;
        m_model = nullptr;
        m_profiles = nullptr;
    }

    void oneOfTwoFilesFails()
    {
        const QString good = place(QStringLiteral("clip.mp4"), QStringLiteral("good.mp4"));
        const QString bad = place(QStringLiteral("notes.txt"), QStringLiteral("bad.txt"));
        QSignalSpy appended(m_model, &TcVideoModel::filesAppended);
        DialogWatcher watcher;
        // The bad file comes first, yet the one row is the good file; the progress maximum of 2
        // counts both files, and the failure table names bad by its full path.
        QVERIFY(m_model->appendFilesAt({bad, good}, mp4(), nullptr));
        QCOMPARE(m_model->rowCount(), 0); // nothing before the current event is done
        waitForRequest(watcher);
        QCOMPARE(m_model->rowCount(), 1);
        TcVideoModelItem* row = TcVideoModel::itemFromIndex(m_model->index(0, 0));
        // The row's model parent and its QObject parent are both the root item.
        QCOMPARE(row->parentItem(), static_cast<TcVideoModelItem*>(m_model->rootItem()));
        QCOMPARE(row->parent(), static_cast<QObject*>(m_model->rootItem()));
        QCOMPARE(row->profileIndex(), mp4());
        QCOMPARE(watcher.progressMaximum, 2);
        QCOMPARE(watcher.failureHeading, QStringLiteral("Failed: 1"));
        QCOMPARE(watcher.failedNames, QStringList{bad});
        QCOMPARE(watcher.failedReasons, QStringList{QStringLiteral("Failed to load file.")});
        QCOMPARE(appended.count(), 1);
    }

    void allFilesFail()
    {
        const QString bad = place(QStringLiteral("notes.txt"), QStringLiteral("bad.txt"));
        QSignalSpy appended(m_model, &TcVideoModel::filesAppended);
        DialogWatcher watcher;
        // A text file that fails to load plus a path that does not exist; only the text file is
        // listed as failed.
        m_model->appendFilesAt({bad, m_dir + QStringLiteral("/missing.mp4")}, mp4(), nullptr);
        waitForRequest(watcher);
        QCOMPARE(m_model->rowCount(), 0);
        QCOMPARE(watcher.failureHeading, QStringLiteral("Failed: 1"));
        // A path that is nothing adds nothing to the count but still goes to the loader.
        QCOMPARE(watcher.progressMaximum, 1);
        QCOMPARE(appended.count(), 0);
    }

    void folderCountAndRows()
    {
        // Two of the five files sit in a subfolder, so a count and row total of 5 shows the folder
        // is walked recursively.
        for (const char* name : {"a.mp4", "b.mp4", "c.mp4", "sub/d.mp4", "sub/e.mp4"})
            place(QStringLiteral("clip.mp4"), QStringLiteral("drop/") + QLatin1String(name));
        QSignalSpy appended(m_model, &TcVideoModel::filesAppended);
        DialogWatcher watcher;
        m_model->appendFolder(m_dir + QStringLiteral("/drop"), mp4(), nullptr);
        waitForRequest(watcher);
        QCOMPARE(watcher.progressMaximum, 5);
        QCOMPARE(m_model->rowCount(), 5);
        QVERIFY(watcher.failureHeading.isEmpty());
        QCOMPARE(appended.count(), 1);
    }

    void cancelWhileCounting()
    {
        for (const char* name : {"a.mp4", "b.mp4", "c.mp4"})
            place(QStringLiteral("clip.mp4"), QStringLiteral("drop/") + QLatin1String(name));
        QSignalSpy appended(m_model, &TcVideoModel::filesAppended);
        DialogWatcher watcher;
        // With the cancel during counting, no row is added and filesAppended is never emitted.
        watcher.cancelOnSight = true;
        m_model->appendFolder(m_dir + QStringLiteral("/drop"), mp4(), nullptr);
        waitForRequest(watcher);
        QCOMPARE(m_model->rowCount(), 0);
        QCOMPARE(appended.count(), 0);
        QCOMPARE(watcher.progressMaximum, -1); // no file was loaded
    }

    void cueSheetRows()
    {
        place(QStringLiteral("album.wav"), QStringLiteral("album.wav"));
        // A sheet of three tracks over album.wav gives one sheet row holding three child rows,
        // each owned by the sheet row as QObject.
        const QString cue = KxMediaFixtures::writeFile(
            m_dir, QStringLiteral("album.cue"),
            "FILE \"album.wav\" WAVE\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
            "  TRACK 02 AUDIO\n    INDEX 01 00:02:00\n  TRACK 03 AUDIO\n    INDEX 01 00:04:00\n");
        QSignalSpy appended(m_model, &TcVideoModel::filesAppended);
        DialogWatcher watcher;
        m_model->appendFiles({cue}, {mp4()}, true, false, nullptr, true);
        waitForRequest(watcher);
        QCOMPARE(m_model->rowCount(), 1);
        const QModelIndex sheet = m_model->index(0, 0);
        auto* sheetRow = qobject_cast<TcCUEItem*>(TcVideoModel::itemFromIndex(sheet));
        QVERIFY(sheetRow);
        QCOMPARE(m_model->rowCount(sheet), 3);
        QCOMPARE(sheetRow->childCount(), 3);
        QCOMPARE(sheetRow->child(2)->parent(), static_cast<QObject*>(sheetRow));
        QCOMPARE(appended.count(), 1);
        // The request's options end with it.
        QVERIFY(!m_model->nameItemsWithProfile());
    }

    void rowsFollowTheListInOrder()
    {
        const QString first = place(QStringLiteral("clip.mp4"), QStringLiteral("first.mp4"));
        // The watcher may be created after the call, because the progress dialog is shown only
        // once control returns to the event loop inside waitForRequest.
        m_model->appendFilesAt({first}, mp4(), nullptr);
        DialogWatcher watcher;
        waitForRequest(watcher);
        const QString second = place(QStringLiteral("clip.mp4"), QStringLiteral("second.mp4"));
        const QString third = place(QStringLiteral("clip.mp4"), QStringLiteral("third.mp4"));
        DialogWatcher again;
        // Two files times two profiles gives four new rows after the first, kept in list order:
        // second, second, third, third, so 1 + 4 = 5 rows.
        m_model->appendFiles({second, third}, {mp4(), m_profiles->index(KxProfileFixture::Mp3)},
                             false, false, nullptr, false);
        waitForRequest(again);
        QCOMPARE(m_model->rowCount(), 5);
        QStringList names;
        for (int row = 0; row < 5; ++row)
            names << TcVideoModel::itemFromIndex(m_model->index(row, 0))->name();
        QCOMPARE(names,
                 (QStringList{"first.mp4", "second.mp4", "second.mp4", "third.mp4", "third.mp4"}));
    }
};

KX_TEST_MAIN(TestTcVideoModelAppend)
#include "tst_tcvideomodelappend.moc"
