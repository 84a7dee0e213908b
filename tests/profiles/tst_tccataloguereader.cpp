/*
 * Tests TcCatalogueReader, which builds the profile catalogue and the input-format set from a
 * database on a worker thread and hands both to the thread that made the reader. Each test builds
 * a reader from request() and then takes its input formats and its model. The checks cover thread
 * affinity of the model and its nodes, removal of the "Profile" connection, the content of the
 * loaded groups and icons, a database path that does not exist, and a reader destroyed before
 * anything is taken.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "profiles/tccataloguereader.h"
#include "profiles/tcprofilegroup.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "tests/profiles/profilefixture.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QThread>

class TestTcCatalogueReader : public QObject
{
    Q_OBJECT

private:
    // Fills a request for the given database, with profile set 7 and input set 5, which are the
    // ids whose content the assertions below check, and the fixture's icon folder for pictures.
    static TcCatalogueReader::Request request(const QString& database)
    {
        TcCatalogueReader::Request r;
        r.databasePath = database;
        r.profileSetId = 7;
        r.iconRoot = ProfileFixture::iconRoot();
        r.inputSetId = 5;
        return r;
    }

private slots:
    void initTestCase()
    {
        // Stops the run early if the fixture database is absent; the scale of 1.0 keeps the
        // compared icon sizes at 16, 32 and 8 by 12 pixels.
        QVERIFY(!ProfileFixture::standardDatabase().isEmpty());
        kxSrcMgr::setDpiScaleForTest(1.0);
    }

    void catalogueAndInputSetReachTheCallingThread()
    {
        TcCatalogueReader reader(request(ProfileFixture::standardDatabase()));
        TcInputFormatSet formats;
        // The entry put in first proves that takeInputFormats replaces the names rather than
        // appending to them, since the result is exactly AVI and MP3.
        formats.formatNames.append(QStringLiteral("Replaced"));
        QVERIFY(reader.takeInputFormats(&formats));
        QCOMPARE(formats.formatNames, QStringList({"AVI", "MP3"}));
        QVERIFY(formats.allFilesAllowed);
        QVERIFY(formats.suffixes.contains("divx"));

        std::unique_ptr<TcProfileModel> model = reader.takeModel();
        QVERIFY(model);
        // A second takeModel returns null, so the model can be taken only once.
        QVERIFY(!reader.takeModel());
        // Built on the worker, owned here: the model and every node answer to this thread, and
        // the database connection is gone again.
        QCOMPARE(model->thread(), QThread::currentThread());
        const QList<QObject*> nodes = model->findChildren<QObject*>();
        QVERIFY(nodes.size() > 5);
        for (QObject* node : nodes)
            QCOMPARE(node->thread(), QThread::currentThread());
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("Profile")));

        // Nested groups, exclusions and pictures as a load on this thread gives them; the
        // pictures are read here when first asked for.
        const TcProfileGroup* video = model->groupById(10);
        QVERIFY(video);
        QList<int> ids;
        for (int i = 0; i < video->itemCount(); ++i)
            ids << video->itemAt(i)->id();
        // Members come in the group's loaded order, not sorted by id, and group 13 must not reach
        // the model at all.
        QCOMPARE(ids, QList<int>({101, 103, 102, 109}));
        QVERIFY(!model->groupById(13));
        QCOMPARE(model->groupById(10)->smallIcon().size(), QSize(16, 16));
        TcProfileItem* mp4 = model->profileById(101);
        QVERIFY(mp4);
        QCOMPARE(mp4->smallIcon().size(), QSize(16, 16));
        QCOMPARE(mp4->largeIcon().size(), QSize(32, 32));
        QCOMPARE(model->groupMoreIcon().size(), QSize(8, 12));
    }

    void missingDatabaseGivesNothingAndCreatesNothing()
    {
        const QString path = KxTestEnvironment::root() + QStringLiteral("/absent/profile.data");
        TcCatalogueReader reader(request(path));
        TcInputFormatSet formats;
        // The preset count shows that a failed take leaves the caller's set untouched.
        formats.formatCount = 3;
        QVERIFY(!reader.takeInputFormats(&formats));
        QCOMPARE(formats.formatCount, 3);
        std::unique_ptr<TcProfileModel> model = reader.takeModel();
        QVERIFY(model);
        // Even with no database a model is handed over, but its root has no groups.
        QCOMPARE(model->rootGroup()->childGroupCount(), 0);
        // Reading must not create the database file at the missing path.
        QVERIFY(!QFileInfo::exists(path));
    }

    void readerLeftUntakenIsWaitedFor()
    {
        // Destroyed straight away: the worker finishes before the reader goes.
        {
            TcCatalogueReader reader(request(ProfileFixture::standardDatabase()));
        }
        // Had the destructor not waited for the worker, its connection could still be registered
        // at this point.
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("Profile")));
    }
};

KX_TEST_MAIN(TestTcCatalogueReader)
#include "tst_tccataloguereader.moc"
