/*
 * Checks how row guards hold rows of the video model. A guard takes rows by index or by item,
 * answers count, item, index and isValid for each held slot, and keeps the model's rowsHeld true
 * while it lives. The model emits rowsReleased once, when the last hold ends. Each test gets a
 * fresh model in init, and cleanup fails unless teardown reports 0.
 */
#include "tests/support/kxtestharness.h"

#include "model/tcrowguard.h"
#include "tests/model/modelfixtures.h"

#include <QSignalSpy>

// Rows held across a dialog: a held row that leaves the list reads as gone, and the list tells
// when the last hold has ended.
class TestTcRowGuard : public KxModelTestBase
{
    Q_OBJECT

private slots:
    void init() { setUpModel(); }
    void cleanup() { QCOMPARE(tearDownModel(), 0); }

    // Each data row names a change made after the first two of three rows are held, and says
    // whether each held row should still be found afterwards.
    void heldRowsFollowTheList_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("firstStays");
        QTest::addColumn<bool>("secondStays");
        QTest::newRow("nothing happens") << "none" << true << true;
        QTest::newRow("first row removed") << "remove first" << false << true;
        QTest::newRow("list cleared") << "clear" << false << false;
        QTest::newRow("rows moved") << "move" << true << true;
    }

    void heldRowsFollowTheList()
    {
        QFETCH(QString, change);
        QFETCH(bool, firstStays);
        QFETCH(bool, secondStays);
        TcVideoModelItem* first = addRow(QStringLiteral("/v/a.mp4"));
        TcVideoModelItem* second = addRow(QStringLiteral("/v/b.mp4"));
        addRow(QStringLiteral("/v/c.mp4"));
        // The first row is held by index and the second by item, so both ways of holding are
        // covered and the count is 2.
        TcRowGuard guard(m_model.get(), m_model->indexFromItem(first));
        guard.hold(second);
        QCOMPARE(guard.count(), 2);
        QVERIFY(m_model->rowsHeld());

        // The "none" change matches no branch, so the list stays as it was built.
        if (change == QLatin1String("remove first")) {
            TcVideoModelItem* next = nullptr;
            QVERIFY(m_model->removeItems({m_model->indexFromItem(first)}, &next));
        } else if (change == QLatin1String("clear")) {
            QVERIFY(m_model->removeAll());
        } else if (change == QLatin1String("move")) {
            // Moving the first of three rows to the bottom is expected to return 2, the last row.
            QCOMPARE(m_model->moveBottom(m_model->indexFromItem(first)), 2);
        }

        QCOMPARE(guard.item(0) != nullptr, firstStays);
        QCOMPARE(guard.item(1) != nullptr, secondStays);
        // isValid is true only while every held slot still finds its row.
        QCOMPARE(guard.isValid(), firstStays && secondStays);
        if (firstStays) {
            QCOMPARE(guard.item(0), first);
            // The guard answers with the row's current index, so after the move it matches the
            // row's new position.
            QCOMPARE(guard.index(0), m_model->indexFromItem(first));
        } else {
            QVERIFY(!guard.index(0).isValid());
        }
        // Asking past the held slots gives null rather than failing.
        QVERIFY(!guard.item(2));
    }

    void lastReleaseIsReported()
    {
        QSignalSpy released(m_model.get(), &TcVideoModel::rowsReleased);
        QVERIFY(!m_model->rowsHeld());
        {
            TcRowGuard outer(m_model.get());
            {
                TcRowGuard inner(m_model.get(), addRow(QStringLiteral("/v/a.mp4")));
                QVERIFY(m_model->rowsHeld());
            }
            // One guard still holds the list.
            QVERIFY(m_model->rowsHeld());
            QCOMPARE(released.count(), 0);
            // An explicit release emits at once, before the guard leaves its scope.
            outer.release();
            QCOMPARE(released.count(), 1);
            QVERIFY(!m_model->rowsHeld());
        }
        // A released guard does not release twice.
        QCOMPARE(released.count(), 1);
    }

    void rowsOutsideTheListAreNotHeld()
    {
        // A row made but never listed, or a null one, counts as gone from the start.
        auto* loose = new TcVideoItem(m_model.get());
        TcRowGuard guard(m_model.get(), loose);
        // A null item and an invalid index still take slots, which brings the count to 3. Each of
        // these slots reads as gone.
        guard.hold(static_cast<TcVideoModelItem*>(nullptr));
        guard.hold(QModelIndex());
        QCOMPARE(guard.count(), 3);
        QVERIFY(!guard.item(0));
        QVERIFY(!guard.isValid());
        delete loose;
        // Without a list nothing is held and nothing fails.
        TcRowGuard none(nullptr);
        QVERIFY(!none.item());
        QVERIFY(!none.isValid());
    }
};

KX_TEST_MAIN(TestTcRowGuard)
#include "tst_tcrowguard.moc"
