/*
 * Checks three small widgets by sending them real events and reading back their state: the label
 * that elides its text, the combo box that handles the wheel and arrow keys itself, and the
 * conversion table's row signal. The label and popup tests show the widget and wait until it is
 * exposed, because eliding and popup sizing need real geometry and fonts. Each `_data` function
 * feeds rows to the test of the same name, and each row runs on a freshly built widget.
 */
#include "tests/support/kxtestharness.h"

#include "conversion/tcconverttableview.h"
#include "mainwindow/cautoscaletextlabel.h"
#include "mainwindow/ccombobox.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QWheelEvent>

class TestSmallWidgets : public QObject
{
    Q_OBJECT

private slots:
    void labelElidesInTheMiddle();
    void labelDoubleClick();
    void comboLeavesTheWheel();
    void comboPopupFitsLongestEntry_data();
    void comboPopupFitsLongestEntry();
    void comboKeys_data();
    void comboKeys();
    void convertTableReportsSelectedRow();
};

// At 120 px the name must be elided in the middle, keeping the start and the ".mp4" extension
// around an ellipsis (U+2026), while the tooltip and fullText() keep the whole name.
void TestSmallWidgets::labelElidesInTheMiddle()
{
    CAutoScaleTextLabel label;
    const QString name = QStringLiteral("Holiday at the seaside, part one - the long version.mp4");
    label.setFullText(name);
    label.resize(120, 24);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    // text() is read only after a forced repaint, so the elided text must be in place once a paint
    // has run.
    label.repaint();
    QVERIFY(label.text() != name);
    QVERIFY(label.text().contains(QChar(0x2026)));
    QVERIFY(label.text().startsWith(QStringLiteral("Hol")));
    QVERIFY(label.text().endsWith(QStringLiteral(".mp4")));
    QCOMPARE(label.toolTip(), name);
    QCOMPARE(label.fullText(), name);
    // While elided, the label still asks a layout for the whole name's width.
    QVERIFY(label.sizeHint().width() > label.fontMetrics().boundingRect(name).width());

    // Wide enough: the whole name, no tooltip.
    label.resize(label.fontMetrics().boundingRect(name).width() + 40, 24);
    // Widened to the text width plus 40 px, the whole name fits again, so the label must show it
    // unchanged and drop the tooltip.
    label.repaint();
    QCOMPARE(label.text(), name);
    QVERIFY(label.toolTip().isEmpty());
    // The label never insists on its text's width.
    QCOMPARE(label.minimumSizeHint().width(), 0);
}

// Double clicks are ignored until setDoubleClickEnabled(true), after which one double click emits
// the signal exactly once.
void TestSmallWidgets::labelDoubleClick()
{
    QWidget parent;
    CAutoScaleTextLabel label(&parent);
    label.setFullText(QStringLiteral("name"));
    QSignalSpy clicked(&label, &CAutoScaleTextLabel::doubleCliked);
    QTest::mouseDClick(&label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 0);
    label.setDoubleClickEnabled(true);
    QTest::mouseDClick(&label, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

// The wheel event is accepted before it is sent, so finding it unaccepted afterwards proves the
// combo ignored it and left it for a scrolling parent; the index stays at 1.
void TestSmallWidgets::comboLeavesTheWheel()
{
    CComboBox combo;
    combo.addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    combo.setCurrentIndex(1);
    // An angle delta of (0, -120) is one notch of the wheel turned down.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    wheel.accept();
    QApplication::sendEvent(&combo, &wheel);
    QVERIFY(!wheel.isAccepted());
    QCOMPARE(combo.currentIndex(), 1);
}

void TestSmallWidgets::comboPopupFitsLongestEntry_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("longest");
    // In the narrow box the popup must grow to fit the long entry; in the wide box "eng" is short,
    // so the box width itself sets the minimum.
    QTest::newRow("narrow box") << 80 << "English ac3 5.1(side) (0x1100)";
    QTest::newRow("wide box") << 600 << "eng";
}

void TestSmallWidgets::comboPopupFitsLongestEntry()
{
    QFETCH(int, width);
    QFETCH(QString, longest);
    CComboBox combo;
    combo.addItems({QStringLiteral("a"), longest, QStringLiteral("bb")});
    combo.setFixedWidth(width);
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QVERIFY(!combo.popup()); // the list is made only when it opens
    combo.showPopup();
    QVERIFY(combo.popup());
    QTRY_VERIFY(combo.popup()->isVisible());
    // The expected popup width is the longest entry's text width plus 24 px, and never less than
    // the box: a 200 px entry in the 80 px box gives 224, and "eng" in the 600 px box gives 600.
    const int entry = QFontMetrics(combo.popup()->font()).boundingRect(longest).width() + 24;
    QCOMPARE(combo.popup()->minimumWidth(), qMax(width, entry));
    combo.hidePopup();
}

void TestSmallWidgets::comboKeys_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("chosen");
    // Rows give a start index, a key, the index expected afterwards, and whether activated fires;
    // moves past either end and unrelated keys change nothing and emit nothing.
    QTest::newRow("down") << 1 << int(Qt::Key_Down) << 2 << true;
    QTest::newRow("up") << 1 << int(Qt::Key_Up) << 0 << true;
    QTest::newRow("up at the first") << 0 << int(Qt::Key_Up) << 0 << false;
    QTest::newRow("down at the last") << 2 << int(Qt::Key_Down) << 2 << false;
    QTest::newRow("home") << 2 << int(Qt::Key_Home) << 0 << true;
    QTest::newRow("end") << 0 << int(Qt::Key_End) << 2 << true;
    QTest::newRow("other key") << 1 << int(Qt::Key_A) << 1 << false;
}

void TestSmallWidgets::comboKeys()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, shown);
    QFETCH(bool, chosen);
    CComboBox combo;
    combo.addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
    combo.setCurrentIndex(start);
    QSignalSpy activated(&combo, &CComboBox::activated);
    QTest::keyClick(&combo, Qt::Key(key));
    QCOMPARE(combo.currentIndex(), shown);
    QCOMPARE(activated.count(), chosen ? 1 : 0);
    if (chosen)
        QCOMPARE(activated.at(0).at(0).toInt(), shown);
    // Key navigation changes the item directly and never builds the popup.
    QVERIFY(!combo.popup());
    // F4 opens the list instead.
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QTest::keyClick(&combo, Qt::Key_F4);
    QVERIFY(combo.popup());
    QTRY_VERIFY(combo.popup()->isVisible());
    combo.hidePopup();
}

// selectedItemsChanged carries the selected row; in single-row mode each selectRow emits once, and
// clearing the selection emits nothing.
void TestSmallWidgets::convertTableReportsSelectedRow()
{
    QStandardItemModel model(4, 3);
    TcConvertTableView table;
    table.setModel(&model);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    QSignalSpy rows(&table, &TcConvertTableView::selectedItemsChanged);
    table.selectRow(0);
    table.selectRow(2);
    QCOMPARE(rows.count(), 2);
    QCOMPARE(rows.at(0).at(0).toInt(), 0);
    QCOMPARE(rows.at(1).at(0).toInt(), 2);
    // An emptied selection names no row.
    table.clearSelection();
    QCOMPARE(rows.count(), 2);
}

KX_TEST_MAIN(TestSmallWidgets)
#include "tst_smallwidgets.moc"
