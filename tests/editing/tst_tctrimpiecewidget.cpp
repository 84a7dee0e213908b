/*
 * Exercises one trim segment row and the list that holds such rows. The time-field test types into
 * one of a row's three fields, then checks the value the field corrects itself to, the segment's
 * start and end, the values sent on the start and end signals, and the three labels. The other
 * tests send keys to a shown row, give it a thumbnail, and click rows of a list to move the
 * current row, which alone shows its fields.
 */
#include "tests/support/kxtestharness.h"

#include "editing/tctrimpiecelistview.h"
#include "editing/tctrimpiecewidget.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QToolButton>

// One segment row's time fields and the list's current row.
class TestTcTrimPieceWidget : public QObject
{
    Q_OBJECT

private slots:
    void timeFields_data();
    void timeFields();
    void returnStaysInTheField();
    void thumbnailText();
    void currentRowShowsFields();
};

// Each row gives the field typed into, the seconds typed, the seconds the field then shows, the
// resulting start and end, and the values each signal carried. A start stays a second before the
// end, so 45 becomes 39. An end stays a second after the start, so 8 becomes 11. A duration moves
// only the end, here between 1 and 90 seconds: 0 gives end 11, and 120 gives 90 and end 100.
void TestTcTrimPieceWidget::timeFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QList<int>>("startSignals");
    QTest::addColumn<QList<int>>("endSignals");
    // A 100-second source, segment 10 to 40, at least a second long.
    QTest::newRow("start past the end")
        << "tmTrimStart" << 45 << 39 << 39 << 40 << QList<int>{39} << QList<int>{};
    QTest::newRow("start earlier")
        << "tmTrimStart" << 5 << 5 << 5 << 40 << QList<int>{5} << QList<int>{};
    QTest::newRow("end before the start")
        << "tmTrimEnd" << 8 << 11 << 10 << 11 << QList<int>{} << QList<int>{11};
    QTest::newRow("end later") << "tmTrimEnd" << 70 << 70 << 10 << 70 << QList<int>{}
                               << QList<int>{70};
    QTest::newRow("no duration") << "tmTrimDuration" << 0 << 1 << 10 << 11 << QList<int>{}
                                 << QList<int>{11};
    QTest::newRow("duration past the source")
        << "tmTrimDuration" << 120 << 90 << 10 << 100 << QList<int>{} << QList<int>{100};
    QTest::newRow("duration within")
        << "tmTrimDuration" << 20 << 20 << 10 << 30 << QList<int>{} << QList<int>{30};
}

void TestTcTrimPieceWidget::timeFields()
{
    QFETCH(QString, field);
    QFETCH(int, typed);
    QFETCH(int, shown);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QList<int>, startSignals);
    QFETCH(QList<int>, endSignals);
    TcTrimPieceWidget row;
    row.setPiece(QStringLiteral("Segment 1"), 100, 10, 40, 1, nullptr);
    row.setEditable(true);
    // The spies exist before the change, so they hold just what it emitted; an empty expected list
    // means no emission.
    QSignalSpy starts(&row, &TcTrimPieceWidget::trimStartChanged);
    QSignalSpy ends(&row, &TcTrimPieceWidget::trimEndChanged);
    auto* edit = row.findChild<QTimeEdit*>(field);
    edit->setTime(QTime(0, 0).addSecs(typed));
    // The row may correct the field in place, so the time is read back from the field itself.
    QCOMPARE(TcTrimPieceWidget::secondsOf(edit->time()), shown);
    QCOMPARE(row.start(), start);
    QCOMPARE(row.end(), end);
    QList<int> seenStarts, seenEnds;
    // Each spy entry holds one emission's arguments, and the first is the new seconds, so the
    // lists compare both the values and their count.
    for (const auto& args : qAsConst(starts))
        seenStarts << args.at(0).toInt();
    for (const auto& args : qAsConst(ends))
        seenEnds << args.at(0).toInt();
    QCOMPARE(seenStarts, startSignals);
    QCOMPARE(seenEnds, endSignals);
    // The labels follow.
    auto text = [](int s) { return QTime(0, 0).addSecs(s).toString(QStringLiteral("hh:mm:ss")); };
    QCOMPARE(row.findChild<QLabel*>(QStringLiteral("labelPieceTrimStart"))->text(), text(start));
    QCOMPARE(row.findChild<QLabel*>(QStringLiteral("labelPieceTrimEnd"))->text(), text(end));
    QCOMPARE(row.findChild<QLabel*>(QStringLiteral("labelPieceTrimDuration"))->text(),
             text(end - start));
}

void TestTcTrimPieceWidget::returnStaysInTheField()
{
    QWidget window;
    // The row sits in a shown window so its field is on screen when the keys arrive.
    auto* row = new TcTrimPieceWidget(&window);
    row->setPiece(QStringLiteral("Segment 1"), 100, 10, 40, 1, nullptr);
    row->setEditable(true);
    window.show();
    auto* edit = row->findChild<QTimeEdit*>(QStringLiteral("tmTrimStart"));
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
    // Taken by the row: it goes neither to the field nor on to a default button.
    QVERIFY(press.isAccepted());
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    QApplication::sendEvent(edit, &enter);
    QVERIFY(enter.isAccepted());
    // Escape is left unaccepted, so Qt passes it on to parent widgets, where a dialog can act on
    // it.
    QKeyEvent digit(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(edit, &digit);
    QVERIFY(!digit.isAccepted());
}

void TestTcTrimPieceWidget::thumbnailText()
{
    TcTrimPieceWidget row;
    auto* label = row.findChild<QLabel*>(QStringLiteral("labelThumbnail"));
    // Before any image the label shows its placeholder text.
    QCOMPARE(label->text(), QStringLiteral("Thumbnail"));
    QImage red(16, 12, QImage::Format_RGB888);
    red.fill(Qt::red);
    row.resize(716, 66);
    row.setThumbnail(red, true);
    const QImage shot = label->grab().toImage();
    QCOMPARE(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(Qt::red));
}

void TestTcTrimPieceWidget::currentRowShowsFields()
{
    TcTrimPieceListView list;
    list.resize(760, 300);
    // Two 10-second pieces, 0 to 10 and 20 to 30, so the list's total is 20.
    TcTrimPieceWidget* first = list.addPiece(100, 0, 10, 1, nullptr);
    TcTrimPieceWidget* second = list.addPiece(100, 20, 30, 1, nullptr);
    list.show();
    QSignalSpy current(&list, &TcTrimPieceListView::currentItemChanged);
    // isVisibleTo(row) judges the field against its own row only.
    auto field = [](TcTrimPieceWidget* row) {
        return row->findChild<QTimeEdit*>(QStringLiteral("tmTrimStart"))->isVisibleTo(row);
    };
    QTest::mouseClick(second, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(list.currentPiece(), second);
    QCOMPARE(second->property("currentSel").toString(), QStringLiteral("1"));
    QVERIFY(field(second));
    QVERIFY(!field(first));
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(second->property("currentSel").toString(), QString());
    QVERIFY(!field(second));
    QVERIFY(field(first));
    // A click on the current row again changes nothing.
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    // Two changes, to the second row and then to the first; the third click added none.
    QCOMPARE(current.count(), 2);
    QCOMPARE(list.totalDuration(), 20);
}

KX_TEST_MAIN(TestTcTrimPieceWidget)
#include "tst_tctrimpiecewidget.moc"
