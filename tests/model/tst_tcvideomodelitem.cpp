/*
 * Qt Test cases for TcVideoModelItem and TcVideoModelItemContainer inside a TcVideoModel. They
 * cover check-state propagation between a container and its children, insert, remove and move
 * notifications, child lookup out of range, DPI-scaled thumbnails, subtitle and play-state
 * signals, the row widget factory, clearing children, and column key identity. init gives every
 * test a fresh one-column model watched by a QAbstractItemModelTester in QtTest mode, so any
 * inconsistent model signal fails the running test. cleanup undoes all of this. Leaf is the
 * minimal concrete row, and childNames/childStates flatten a container's children into strings
 * that the tests compare with expected text.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "model/tccolumnkey.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <memory>
#include <type_traits>

namespace {

// The smallest concrete row: a named leaf.
class Leaf : public TcVideoModelItem
{
public:
    // The name given here is what data() reports for the FileName column. Leaves start checked
    // (state 2), which emptyContainerKeepsItsState confirms.
    Leaf(TcVideoModel* model, const QString& text) : TcVideoModelItem(model) { setName(text); }
    // Only the FileName key with DisplayRole yields the name. CheckStateRole yields the check
    // state for any key, and everything else is an invalid QVariant.
    QVariant data(const QString& key, int role) const override
    {
        if (key == QLatin1String(TcColumnKey::FileName) && role == Qt::DisplayRole) {
            return name();
        }
        return role == Qt::CheckStateRole ? QVariant(checkState()) : QVariant();
    }
    // Edits are always refused, and the only flag offered is user-checkable.
    bool setData(const QString&, const QVariant&, int) override { return false; }
    Qt::ItemFlags flags(const QString&) const override { return Qt::ItemIsUserCheckable; }
};

// A single column key followed by nullptr, passed to setColumnKeys in init.
const char* const kKeys[] = {TcColumnKey::FileName, nullptr};

// Names are joined with no separator, so single-letter names give strings such as "xyz".
QString childNames(const TcVideoModelItem* container)
{
    QString names;
    for (int i = 0; i < container->childCount(); ++i) {
        names += container->child(i)->name();
    }
    return names;
}

// Each child's state becomes one digit, so children checked, unchecked and checked give "202", the
// format of the "initial" and "children" test columns.
QString childStates(const TcVideoModelItem* container)
{
    QString states;
    for (int i = 0; i < container->childCount(); ++i) {
        states += QString::number(container->child(i)->checkState());
    }
    return states;
}

} // namespace

// Qt Test runs the private slots in declaration order, calling init before each one and cleanup
// after it.
class TestTcVideoModelItem : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void columnKeysTakeNoText_data();
    void columnKeysTakeNoText();
    void checkStatePropagation_data();
    void checkStatePropagation();
    void insertNotifications();
    void containerStateFollowsEveryStep();
    void emptyContainerKeepsItsState();
    void removeNotification();
    void moveNotifications_data();
    void moveNotifications();
    void movesOutsideTheListAreSilent();
    void childAccessOutOfRange();
    void thumbnailScalesLargePicture_data();
    void thumbnailScalesLargePicture();
    void subtitleCheckPair();
    void playStateAndRename();
    void rowWidgetBuiltOnce();
    void clearChildrenDeletes();

private:
    // Owned per test. The tester below holds a pointer to this model, so it must go first.
    std::unique_ptr<TcVideoModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestTcVideoModelItem::init()
{
    m_model = std::make_unique<TcVideoModel>();
    m_model->setColumnKeys(kKeys);
    // QtTest reporting mode turns any model contract breach into a failure of the current test.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void TestTcVideoModelItem::cleanup()
{
    // The tester is destroyed before the model so that it never watches a model being torn down.
    m_tester.reset();
    m_model.reset();
    // Resets the scale that thumbnailScalesLargePicture sets, so it does not carry into later
    // tests.
    kxSrcMgr::setDpiScaleForTest(0);
}

// Columns: the three leaf states as digits, the item to change ("A" or a leaf name), the state to
// set, the expected leaf states, A's expected state, and how many videoItemDataChanged signals A
// should emit. For example, "020" with A set to 2 pushes 2 down to every leaf and A reports once.
// Setting a container to 1 leaves its leaves untouched. Setting an item to the state it already
// has emits nothing.
void TestTcVideoModelItem::checkStatePropagation_data()
{
    QTest::addColumn<QString>("initial"); // states of a1, a2, a3
    QTest::addColumn<QString>("target");  // "A" or a child name
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("children");
    QTest::addColumn<int>("container");
    QTest::addColumn<int>("containerReports");

    QTest::newRow("check a mixed container") << "020"
                                             << "A" << 2 << "222" << 2 << 1;
    QTest::newRow("uncheck a container") << "222"
                                         << "A" << 0 << "000" << 0 << 1;
    QTest::newRow("state 1 stays on the container") << "222"
                                                    << "A" << 1 << "222" << 1 << 1;
    QTest::newRow("uncheck one of all checked") << "222"
                                                << "a2" << 0 << "202" << 1 << 1;
    QTest::newRow("uncheck the last checked") << "200"
                                              << "a1" << 0 << "000" << 0 << 1;
    QTest::newRow("check the last unchecked") << "220"
                                              << "a3" << 2 << "222" << 2 << 1;
    QTest::newRow("partly checked child") << "222"
                                          << "a1" << 1 << "122" << 1 << 1;
    QTest::newRow("same state does nothing") << "222"
                                             << "a1" << 2 << "222" << 2 << 0;
    QTest::newRow("same state on container") << "020"
                                             << "A" << 1 << "020" << 1 << 0;
}

// Builds root → {A → {a1, a2, a3}, B} and changes one item. Afterwards it checks A's leaves, A
// itself, A's signal count, that B stays untouched, and the root's derived state.
void TestTcVideoModelItem::checkStatePropagation()
{
    QFETCH(QString, initial);
    QFETCH(QString, target);
    QFETCH(int, state);
    QFETCH(QString, children);
    QFETCH(int, container);
    QFETCH(int, containerReports);

    auto* a = new TcVideoModelItemContainer(m_model.get());
    a->setName(QStringLiteral("A"));
    for (int i = 0; i < 3; ++i) {
        auto* leaf = new Leaf(m_model.get(), QStringLiteral("a%1").arg(i + 1));
        // digitValue turns the characters '0', '1' and '2' into the states 0, 1 and 2.
        leaf->setCheckState(initial.at(i).digitValue());
        a->appendChild(leaf);
    }
    // A starts from the state its leaves share. "020" gives 1, which the "same state on container"
    // row relies on to expect no signal.
    a->updateCheckStateFromChildren();
    auto* b = new Leaf(m_model.get(), QStringLiteral("B"));
    TcVideoModelItemContainer* root = m_model->rootItem();
    // Position -1 appends, so A is row 0 and B is row 1.
    QVERIFY(root->insertChildrenAt({a, b}, -1));

    // The spies start after construction, so only the change made by setCheckState is counted.
    QSignalSpy aReports(a, &TcVideoModelItem::videoItemDataChanged);
    QSignalSpy bReports(b, &TcVideoModelItem::videoItemDataChanged);
    // When the target is "A", no leaf name matches and the container itself is changed.
    TcVideoModelItem* item = a;
    for (int i = 0; i < a->childCount(); ++i) {
        if (a->child(i)->name() == target) {
            item = a->child(i);
        }
    }
    item->setCheckState(state);

    QCOMPARE(childStates(a), children);
    QCOMPARE(a->checkState(), container);
    QCOMPARE(aReports.count(), containerReports);
    QCOMPARE(bReports.count(), 0);
    // B is a leaf and keeps its default state 2, whatever happens inside A.
    QCOMPARE(b->checkState(), 2);
    // The root follows: all agree or partly checked.
    QCOMPARE(root->checkState(), container == 2 ? 2 : 1);
    // Because B is fixed at 2, every row is checked exactly when A ends at 2.
    QCOMPARE(m_model->isAllCheckState(2), container == 2);
}

void TestTcVideoModelItem::insertNotifications()
{
    TcVideoModelItemContainer* root = m_model->rootItem();
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    // Inserting an empty list returns false and emits no rowsInserted.
    QVERIFY(!root->insertChildrenAt({}, 0));
    QCOMPARE(inserted.count(), 0);

    auto* a = new TcVideoModelItemContainer(m_model.get());
    QVERIFY(root->insertChildAt(new Leaf(m_model.get(), QStringLiteral("x")), -1));
    QVERIFY(root->insertChildAt(a, 0));
    // After x is appended and A is put at row 0, y and z are appended, giving rows A, x, y, z.
    QVERIFY(root->insertChildrenAt({new Leaf(m_model.get(), QStringLiteral("y")),
                                    new Leaf(m_model.get(), QStringLiteral("z"))},
                                   -1));
    QCOMPARE(childNames(root), QStringLiteral("xyz"));
    QCOMPARE(inserted.count(), 3);
    // rowsInserted arguments are (parent, first, last). y and z land after A and x, so first is 2
    // and last is 3.
    QCOMPARE(inserted.at(2).at(1).toInt(), 2);
    QCOMPARE(inserted.at(2).at(2).toInt(), 3);

    QVERIFY(a->insertChildrenAt({new Leaf(m_model.get(), QStringLiteral("p")),
                                 new Leaf(m_model.get(), QStringLiteral("q"))},
                                0));
    QCOMPARE(inserted.count(), 4);
    // Rows inserted under A are reported with A's model index as the parent.
    QCOMPARE(inserted.last().at(0).value<QModelIndex>(), m_model->indexFromItem(a));
    QCOMPARE(m_model->rowCount(m_model->indexFromItem(a)), 2);
    QCOMPARE(a->child(1)->parentItem(), a);
    QVERIFY(m_model->isTopLevelIndex(m_model->indexFromItem(a)));
    QVERIFY(!m_model->isTopLevelIndex(m_model->index(0, 0, m_model->indexFromItem(a))));
    // q is row 1 of A's two children, so it is A's last row. A is row 0 at top level, so it is the
    // first row.
    QVERIFY(m_model->isLastRow(m_model->index(1, 0, m_model->indexFromItem(a))));
    QVERIFY(m_model->isFirstRow(m_model->indexFromItem(a)));
}

void TestTcVideoModelItem::containerStateFollowsEveryStep()
{
    // Rows added one by one, their states changed in between, rows taken out: after every
    // step the container's state is what its children share.
    auto expected = [](const TcVideoModelItemContainer* c, int before) {
        // A container with no children keeps whatever state it had, as emptyContainerKeepsItsState
        // shows.
        if (c->childCount() == 0) {
            return before;
        }
        const int first = c->child(0)->checkState();
        for (int i = 0; i < c->childCount(); ++i) {
            if (c->child(i)->checkState() != first) {
                return 1;
            }
        }
        return first;
    };
    TcVideoModelItemContainer* root = m_model->rootItem();
    // Each step is {action, state}. Action 0, or any action while no leaves exist, appends a leaf
    // with that state. Action 5 removes the first leaf, and any other action sets that state on
    // leaves[action % size]. Trace: {0,2} gives root 2, {1,0} sets the only leaf to 0 giving 0,
    // and the later {0,2} adds a checked leaf beside an unchecked one, giving 1.
    const int script[][2] = {{0, 2}, {1, 2}, {1, 0}, {2, 0}, {3, 0}, {0, 2}, {1, 2},
                             {2, 2}, {3, 2}, {1, 1}, {2, 0}, {4, 2}, {0, 0}, {5, 0}};
    QList<TcVideoModelItem*> leaves;
    for (const auto& step : script) {
        const int before = root->checkState();
        const int action = step[0];
        const int state = step[1];
        if (action == 0 || leaves.isEmpty()) { // add a row of that state
            auto* leaf = new Leaf(m_model.get(), QStringLiteral("x"));
            leaf->setCheckState(state);
            root->insertChildAt(leaf, -1);
            leaves << leaf;
        } else if (action == 5) { // take the first row out
            TcVideoModelItem* leaf = leaves.takeFirst();
            // removeChildNotify detaches the row without deleting it, so the test frees it.
            root->removeChildNotify(leaf);
            delete leaf;
        } else { // change the state of a row
            // The modulo keeps the index in range as the list grows and shrinks.
            leaves.at(action % leaves.size())->setCheckState(state);
        }
        QCOMPARE(root->checkState(), expected(root, before));
    }
}

void TestTcVideoModelItem::emptyContainerKeepsItsState()
{
    auto* a = new TcVideoModelItemContainer(m_model.get());
    m_model->rootItem()->insertChildAt(a, -1);
    // This state is set while A is still empty, so no child can override it yet.
    a->setCheckState(0);
    auto* leaf = new Leaf(m_model.get(), QStringLiteral("x"));
    QCOMPARE(leaf->checkState(), 2);
    a->insertChildAt(leaf, -1);
    // Inserting the first child replaces the container's own state with the child's.
    QCOMPARE(a->checkState(), 2); // takes its first child's state
    QVERIFY(a->removeChildNotify(leaf));
    QCOMPARE(a->checkState(), 2); // and keeps it with no children
    delete leaf;
}

void TestTcVideoModelItem::removeNotification()
{
    TcVideoModelItemContainer* root = m_model->rootItem();
    auto* x = new Leaf(m_model.get(), QStringLiteral("x"));
    auto* y = new Leaf(m_model.get(), QStringLiteral("y"));
    root->insertChildrenAt({x, y}, -1);
    y->setCheckState(0);
    QCOMPARE(root->checkState(), 1);
    QSignalSpy removed(m_model.get(), &QAbstractItemModel::rowsRemoved);
    // A row on the stack with no parent: removing it from root must fail without emitting.
    Leaf stranger(m_model.get(), QStringLiteral("s"));
    QVERIFY(!root->removeChildNotify(&stranger));
    QCOMPARE(removed.count(), 0);
    QVERIFY(root->removeChildNotify(x));
    QCOMPARE(removed.count(), 1);
    // rowsRemoved arguments are (parent, first, last). x was row 0.
    QCOMPARE(removed.at(0).at(1).toInt(), 0);
    QCOMPARE(root->checkState(), 0); // only the unchecked one is left
    QCOMPARE(x->parentItem(), root); // removal leaves the parent pointer to the new owner
    delete x;                        // the caller owns the removed row
    QCOMPARE(childNames(root), QStringLiteral("y"));
}

// "result" is the row the move returns, or -1 when nothing moves. "destination" follows
// QAbstractItemModel::rowsMoved, which counts positions before the row is taken out. So moving row
// 1 down one step reports 3, and moving row 0 to the bottom of four rows reports 4.
void TestTcVideoModelItem::moveNotifications_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("destination"); // model's destination row, -1: no move

    QTest::newRow("top of fourth") << "top" << 3 << 0 << "dabc" << 0;
    QTest::newRow("top of first") << "top" << 0 << -1 << "abcd" << -1;
    QTest::newRow("up of third") << "up" << 2 << 1 << "acbd" << 1;
    QTest::newRow("up of first") << "up" << 0 << -1 << "abcd" << -1;
    QTest::newRow("down of second") << "down" << 1 << 2 << "acbd" << 3;
    QTest::newRow("down of last") << "down" << 3 << -1 << "abcd" << -1;
    QTest::newRow("bottom of first") << "bottom" << 0 << 3 << "bcda" << 4;
    QTest::newRow("bottom of last") << "bottom" << 3 << -1 << "abcd" << -1;
}

void TestTcVideoModelItem::moveNotifications()
{
    QFETCH(QString, operation);
    QFETCH(int, row);
    QFETCH(int, result);
    QFETCH(QString, order);
    QFETCH(int, destination);

    // Every case starts from rows a, b, c, d.
    TcVideoModelItemContainer* root = m_model->rootItem();
    for (const char* n : {"a", "b", "c", "d"}) {
        root->insertChildAt(new Leaf(m_model.get(), QLatin1String(n)), -1);
    }
    QSignalSpy moved(m_model.get(), &QAbstractItemModel::rowsMoved);
    TcVideoModelItem* item = root->child(row);
    // -2 matches no valid return value, so a branch that never assigns cannot pass.
    int got = -2;
    if (operation == QLatin1String("top")) {
        got = root->moveToTop(item);
    } else if (operation == QLatin1String("up")) {
        got = root->moveUp(item);
    } else if (operation == QLatin1String("down")) {
        got = root->moveDown(item);
    } else {
        got = root->moveToBottom(item);
    }
    QCOMPARE(got, result);
    QCOMPARE(childNames(root), order);
    QCOMPARE(moved.count(), destination < 0 ? 0 : 1);
    if (destination >= 0) {
        QCOMPARE(moved.at(0).at(1).toInt(), row);
        QCOMPARE(moved.at(0).at(2).toInt(), row);
        // rowsMoved arguments are (parent, start, end, destination parent, destination row). One
        // row moves, so start and end are both the original row.
        QCOMPARE(moved.at(0).at(4).toInt(), destination);
    }
    // With four rows, -1 and 4 lie outside 0..3, and moving row 1 onto row 1 changes nothing. Each
    // call returns false.
    QVERIFY(!root->moveChildRow(-1, 0));
    QVERIFY(!root->moveChildRow(0, 4));
    QVERIFY(!root->moveChildRow(1, 1));
}

void TestTcVideoModelItem::movesOutsideTheListAreSilent()
{
    // A row being built elsewhere is nobody's business yet: no notifications reach the views.
    TcVideoModelItemContainer detached(m_model.get());
    detached.appendChildren({new Leaf(m_model.get(), QStringLiteral("a")),
                             new Leaf(m_model.get(), QStringLiteral("b"))});
    QSignalSpy moved(m_model.get(), &QAbstractItemModel::rowsMoved);
    QSignalSpy inserted(m_model.get(), &QAbstractItemModel::rowsInserted);
    // The container is not part of the model, so moving b to the top reorders the children but
    // emits no rowsMoved.
    QCOMPARE(detached.moveToTop(detached.child(1)), 0);
    QVERIFY(detached.insertChildAt(new Leaf(m_model.get(), QStringLiteral("c")), -1));
    QCOMPARE(childNames(&detached), QStringLiteral("bac"));
    QCOMPARE(moved.count(), 0);
    QCOMPARE(inserted.count(), 0);
    // b sits at row 0 of "bac". Moving it to position 2 gives "acb".
    detached.child(0)->moveTo(2);
    QCOMPARE(childNames(&detached), QStringLiteral("acb"));
}

// Lookups outside the children return null, and a row with no parent reports row -1.
// removeChildAt(5) on a one-child container removes nothing. Items in a detached container, the
// root itself and nullptr all map to an invalid index.
void TestTcVideoModelItem::childAccessOutOfRange()
{
    TcVideoModelItemContainer container(m_model.get());
    Leaf orphan(m_model.get(), QStringLiteral("o"));
    QVERIFY(!container.child(-1));
    QVERIFY(!container.child(0));
    QCOMPARE(orphan.row(), -1);
    QCOMPARE(container.indexOfChild(&orphan), -1);
    container.appendChild(new Leaf(m_model.get(), QStringLiteral("x")));
    QVERIFY(!container.child(1));
    QCOMPARE(container.child(0)->row(), 0);
    container.removeChildAt(5);
    QCOMPARE(container.childCount(), 1);
    QVERIFY(!m_model->indexFromItem(container.child(0)).isValid());
    QVERIFY(!m_model->indexFromItem(m_model->rootItem()).isValid());
    QVERIFY(!m_model->indexFromItem(nullptr).isValid());
}

void TestTcVideoModelItem::thumbnailScalesLargePicture_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("size");
    QTest::newRow("96 dpi") << 1.0 << QSize(48, 36);
    QTest::newRow("144 dpi") << 1.5 << QSize(72, 54);
    QTest::newRow("120 dpi") << 1.25 << QSize(60, 45);
    QTest::newRow("truncated") << 1.3 << QSize(62, 46);
}

// setImage keeps the full picture, and thumbnail() derives a scaled copy without making
// hasThumbnail true. An explicit thumbnail of any shape still comes back at the scaled size.
// Loading from a file that does not exist leaves hasThumbnail false.
void TestTcVideoModelItem::thumbnailScalesLargePicture()
{
    QFETCH(double, scale);
    QFETCH(QSize, size);
    kxSrcMgr::setDpiScaleForTest(scale);
    Leaf item(m_model.get(), QStringLiteral("x"));
    QImage large(320, 240, QImage::Format_RGB32);
    large.fill(Qt::red);
    item.setImage(large);
    QCOMPARE(item.image().size(), QSize(320, 240));
    QVERIFY(!item.hasThumbnail());
    QCOMPARE(item.thumbnail().size(), size);
    QVERIFY(!item.hasThumbnail());
    item.setThumbnail(QImage(10, 80, QImage::Format_RGB32));
    QVERIFY(item.hasThumbnail());
    QCOMPARE(item.thumbnail().size(), size); // aspect ignored
    item.setThumbnailFromFile(QStringLiteral("/nonexistent.png"));
    QVERIFY(!item.hasThumbnail());
}

void TestTcVideoModelItem::subtitleCheckPair()
{
    Leaf item(m_model.get(), QStringLiteral("x"));
    QSignalSpy spy(&item, &TcVideoModelItem::videoItemDataChanged);
    // Both start true so the read must overwrite them.
    bool enabled = true;
    bool checked = true;
    // Nothing is emitted, so this call changes nothing, and the read shows that checked is false
    // whenever subtitles are disabled.
    item.setSubtitleCheckState(false, true);
    item.subtitleCheckState(&enabled, &checked);
    QVERIFY(!enabled);
    QVERIFY(!checked);
    QCOMPARE(spy.count(), 0);

    item.setSubtitleCheckState(true, true);
    // Enabling with checked emits one signal for the enabled role and one for the checked role.
    QCOMPARE(spy.count(), 2);
    // A null pointer skips the value the caller does not need.
    item.subtitleCheckState(nullptr, &checked);
    QVERIFY(checked);
    spy.clear();
    // Disabling sends both signals with false, because checked is reset along with enabled even
    // though true was asked for.
    item.setSubtitleCheckState(false, true);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(1).toInt(), int(TcVideoModelItem::SubtitleEnabledRole));
    QCOMPARE(spy.at(0).at(2).toBool(), false);
    QCOMPARE(spy.at(1).at(1).toInt(), int(TcVideoModelItem::SubtitleCheckedRole));
    QCOMPARE(spy.at(1).at(2).toBool(), false);
    // The signal's first argument is the column key. Its text matches the FileName entry of the
    // key table below.
    QCOMPARE(QByteArray(static_cast<const char*>(spy.at(0).at(0).value<const char*>())),
             QByteArray("File Name"));

    spy.clear();
    item.resetSubtitleSelection();
    QCOMPARE(spy.at(0).at(1).toInt(), int(TcVideoModelItem::SubtitleResetRole));
    // The reset is reported with the value -1.
    QCOMPARE(spy.at(0).at(2).toInt(), -1);
}

void TestTcVideoModelItem::playStateAndRename()
{
    auto* item = new Leaf(m_model.get(), QStringLiteral("x"));
    m_model->rootItem()->insertChildAt(item, -1);
    QSignalSpy spy(item, &TcVideoModelItem::videoItemDataChanged);
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    item->setPlayState(1);
    // Setting the same play state twice emits only once.
    item->setPlayState(1);
    QCOMPARE(item->playState(), 1);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(changed.count(), 0); // only the "Profile" key changes the model's data
    item->requestRename(TcColumnKey::OutputName);
    QCOMPARE(spy.last().at(0).value<const char*>(), TcColumnKey::OutputName);
    QCOMPARE(spy.last().at(1).toInt(), int(TcVideoModelItem::RenameRole));
    int top = -1;
    // The signal passes an int by reference, so a connected slot can fill in the answer that
    // queryCheckBoxChildWidgetTop hands back to its caller.
    QObject::connect(item, &TcVideoModelItem::needCheckBoxChildWidgetTop, item,
                     [](int& value) { value = 17; });
    item->queryCheckBoxChildWidgetTop(top);
    QCOMPARE(top, 17);
}

void TestTcVideoModelItem::rowWidgetBuiltOnce()
{
    Leaf item(m_model.get(), QStringLiteral("x"));
    // With no factory installed, no widget is produced.
    QVERIFY(!item.rowWidget());
    int built = 0;
    QWidget widget;
    // The factory captures the local item and widget by reference.
    TcVideoModelItem::setRowWidgetFactory([&](TcVideoModelItem* forItem) -> QWidget* {
        ++built;
        return forItem == &item ? &widget : nullptr;
    });
    QCOMPARE(item.rowWidget(), &widget);
    // The second call reuses the widget built by the first, so the factory runs only once.
    QCOMPARE(item.rowWidget(), &widget);
    QCOMPARE(built, 1);
    // Removes the factory so later tests never call a lambda whose captured locals have gone.
    TcVideoModelItem::setRowWidgetFactory(nullptr);
}

void TestTcVideoModelItem::clearChildrenDeletes()
{
    TcVideoModelItemContainer container(m_model.get());
    // QPointer becomes null when the object is destroyed, which shows whether clearChildren
    // deleted the rows.
    QPointer<TcVideoModelItem> kept = new Leaf(m_model.get(), QStringLiteral("k"));
    QPointer<TcVideoModelItem> gone = new Leaf(m_model.get(), QStringLiteral("g"));
    container.appendChild(kept);
    // false only detaches the children. kept survives and is appended again below.
    container.clearChildren(false);
    QCOMPARE(container.childCount(), 0);
    QVERIFY(kept);
    container.appendChildren({kept.data(), gone.data()});
    // true deletes every child, so both pointers become null.
    container.clearChildren(true);
    QVERIFY(!kept);
    QVERIFY(!gone);
}

namespace {
// Every key of the list with the system's text for it.
const std::pair<const TcColumnKey*, const char*>& columnKeyEntry(int i)
{
    // Pairs each key's address with the text it must report. The order and count must match
    // kColumnKeyCount.
    static const std::pair<const TcColumnKey*, const char*> keys[] = {
        {&TcColumnKey::Index, "Index"},
        {&TcColumnKey::FileName, "File Name"},
        {&TcColumnKey::Resolution, "Resolution"},
        {&TcColumnKey::OriginalLength, "Original Length"},
        {&TcColumnKey::Duration, "Duration"},
        {&TcColumnKey::Profile, "Profile"},
        {&TcColumnKey::Status, "Status"},
        {&TcColumnKey::OutputName, "Output Name"},
        {&TcColumnKey::EstimatedSize, "Estimated Size"},
        {&TcColumnKey::FilePath, "File Path"},
        {&TcColumnKey::Operation, "Operation"},
        {&TcColumnKey::Type, "Type"}};
    // There is no bounds check. Callers keep i within 0..11.
    return keys[i];
}
// Must equal the number of entries in the table above.
const int kColumnKeyCount = 12;
} // namespace

void TestTcVideoModelItem::columnKeysTakeNoText_data()
{
    QTest::addColumn<int>("entry");
    // Each data row is named by the key's text, so a failure names the column.
    for (int i = 0; i < kColumnKeyCount; ++i)
        QTest::newRow(columnKeyEntry(i).second) << i;
}

void TestTcVideoModelItem::columnKeysTakeNoText()
{
    // A row reports a column's change by its key: the list's cells tell keys apart by address,
    // so a text of the same letters would reach no cell. A text does not pass for a key.
    static_assert(!std::is_convertible_v<const char*, TcColumnKey>);
    static_assert(!std::is_invocable_v<decltype(&TcVideoModelItem::notifyDataChanged),
                                       TcVideoModelItem*, const char*, int, const QVariant&>);
    static_assert(!std::is_invocable_v<decltype(&TcVideoModelItem::requestRename),
                                       TcVideoModelItem*, const char*>);
    QFETCH(int, entry);
    const TcColumnKey& key = *columnKeyEntry(entry).first;
    // The key's text must match the expected text letter for letter.
    QCOMPARE(QString::fromLatin1(key.text()), QString::fromLatin1(columnKeyEntry(entry).second));
    // The key a row reports is the very key the cells compare with.
    TcVideoModelItemContainer row(m_model.get());
    const char* reported = nullptr;
    // row lives only within this function, so the lambda's reference to reported never outlives
    // it.
    QObject::connect(&row, &TcVideoModelItem::videoItemDataChanged,
                     [&reported](const char* k, int, const QVariant&) { reported = k; });
    row.notifyDataChanged(key, 0, QVariant());
    // Here == on const char* compares addresses. The reported pointer must be the key's own text
    // and the pointer the key converts to, not merely the same letters.
    QVERIFY(reported == key.text());
    QVERIFY(reported == static_cast<const char*>(key));
}

KX_TEST_MAIN(TestTcVideoModelItem)
#include "tst_tcvideomodelitem.moc"
