/*
 * Unit tests for an auto-scrolling list view, an arrow-painting scroll button, a click-to-jump
 * slider and a stepping time edit, each driven through real widgets, events and signal spies. The
 * list tests all build their view through prepareList, which gives every row a fixed 20-pixel
 * height in a frameless 120 by 100 view, so row counts decide whether scrolling is possible. The
 * button test compares grabbed images against a plain tool button and solid pictures written into
 * a temporary directory. Slider and time edit cases are data-driven rows fed through QFETCH.
 */
#include "tests/support/kxtestharness.h"

#include "tests/widgets/kxwidgettests.h"
#include "widgets/wvautoscrolllistview.h"
#include "widgets/wvautotimeeidt.h"
#include "widgets/wvscrollbutton.h"
#include "widgets/wvslider.h"

#include <QEnterEvent>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {
// Rows of a fixed 20 pixels, so a 100-pixel view shows exactly five.
class FixedRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Ignores the option and index, so every row has the same height whatever its text or the
    // style.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return QSize(80, 20);
    }
};

// Re-exports the protected stepEnabled so a test can read which step directions the edit allows.
class ProbeTimeEdit : public WvAutoTimeEidt
{
public:
    using WvAutoTimeEidt::stepEnabled;
};

// QColor built from a QRgb drops alpha, so comparisons against opaque named colours depend only on
// red, green and blue.
QColor pixelColor(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// Returns false for a spy that has recorded nothing, otherwise the first argument of the most
// recent emission as a bool.
bool lastBool(const QSignalSpy& spy)
{
    return !spy.isEmpty() && spy.last().first().toBool();
}
} // namespace

// The application style is replaced once in initTestCase, before any widget is built, so every
// test measures against the same style.
class TestWvControls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void listWithFittingRowsHidesButtons();
    void listButtonsFollowRows();
    void listWithoutButtonVisualStillSignals();
    void listHoverScrollsDownUntilTheEnd();
    void listAutoScrollWithoutButtons();
    void listPageSlots();
    void listKeyNavigationSuppressesEntered();
    void listCursorSideSignals();

    void scrollButtonPaintsArrows();

    void sliderJumpsToClick_data();
    void sliderJumpsToClick();

    void timeEditSteps_data();
    void timeEditSteps();
    void timeEditStepEnabled_data();
    void timeEditStepEnabled();

private:
    void prepareList(WvAutoScrollListView* view, QStringListModel* model, int rows);
    QString makePicture(const QString& name, const QSize& size, const QColor& color);
    // Holds the pictures written by makePicture; they stay on disk while the test object lives and
    // go away with the directory.
    QTemporaryDir m_dir;
};

void TestWvControls::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // QApplication takes ownership of the style object.
    QApplication::setStyle(new KxFixedStyle(0, 20));
}

QString TestWvControls::makePicture(const QString& name, const QSize& size, const QColor& color)
{
    return kxMakeSolidPicture(m_dir.filePath(name), size, color);
}

void TestWvControls::prepareList(WvAutoScrollListView* view, QStringListModel* model, int rows)
{
    QStringList names;
    for (int i = 0; i < rows; ++i)
        names << QStringLiteral("Row %1").arg(i);
    model->setStringList(names);
    // The delegate is parented to the view and is deleted with it.
    view->setItemDelegate(new FixedRowDelegate(view));
    // Without a frame the viewport is the full 100 pixels high, so five 20-pixel rows fit exactly.
    view->setFrameShape(QFrame::NoFrame);
    view->setModel(model);
    view->resize(120, 100);
    // Away from the pointer, so a button that shows up is not entered by it.
    QCursor::setPos(QPoint(0, 0));
    view->move(300, 300);
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view));
    // Forces the layout now so row rectangles and scroll bar ranges are ready before the first
    // check.
    view->doItemsLayout();
}

void TestWvControls::listWithFittingRowsHidesButtons()
{
    WvAutoScrollListView view;
    QStringListModel model;
    view.setScrollButtonVisual(true);
    // Both policies are already off before any model or size is set.
    QCOMPARE(view.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(view.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Four rows take 80 of the 100 pixels, so nothing is hidden in either direction.
    prepareList(&view, &model, 4);
    QSignalSpy up(&view, &WvAutoScrollListView::needAutoScrollUp);
    QSignalSpy down(&view, &WvAutoScrollListView::needAutoScrollDown);

    // The update timer keeps reporting, also when nothing changed.
    QTRY_VERIFY(up.count() >= 2);
    QTRY_VERIFY(down.count() >= 2);
    QVERIFY(!lastBool(up));
    QVERIFY(!lastBool(down));
    QVERIFY(view.findChild<QToolButton*>(QStringLiteral("btnScrollUp"))->isHidden());
    QVERIFY(view.findChild<QToolButton*>(QStringLiteral("btnScrollDown"))->isHidden());
}

void TestWvControls::listButtonsFollowRows()
{
    WvAutoScrollListView view;
    QStringListModel model;
    view.setScrollButtonVisual(true);
    // Eight rows in a five-row view leave three rows below, so the scroll bar range is 0 to 3.
    prepareList(&view, &model, 8);
    auto* upButton = view.findChild<QToolButton*>(QStringLiteral("btnScrollUp"));
    auto* downButton = view.findChild<QToolButton*>(QStringLiteral("btnScrollDown"));
    QSignalSpy up(&view, &WvAutoScrollListView::needAutoScrollUp);
    QSignalSpy down(&view, &WvAutoScrollListView::needAutoScrollDown);

    QTRY_VERIFY(!downButton->isHidden());
    QVERIFY(upButton->isHidden());
    // The down button spans the full width along the bottom edge, at its own hinted height.
    QCOMPARE(downButton->geometry(),
             QRect(0, 100 - downButton->sizeHint().height(), 120, downButton->sizeHint().height()));
    QCOMPARE(upButton->geometry(), QRect(0, 0, 120, upButton->sizeHint().height()));

    up.clear();
    down.clear();
    downButton->click();
    // One click moves a single row; with rows now hidden on both sides, both signals report true.
    QCOMPARE(view.verticalScrollBar()->value(), 1);
    QVERIFY(lastBool(up));
    QVERIFY(lastBool(down));
    QVERIFY(!upButton->isHidden());

    // Two more steps reach value 3, the maximum, so scrolling down is no longer possible and its
    // button hides.
    view.on_btnScrollDown_clicked();
    view.on_btnScrollDown_clicked();
    QVERIFY(!lastBool(down));
    QVERIFY(downButton->isHidden());

    // Scrolling back up from 3 to 2 uncovers the last row again, so the down button returns.
    upButton->click();
    QCOMPARE(view.verticalScrollBar()->value(), 2);
    QVERIFY(!downButton->isHidden());
}

void TestWvControls::listWithoutButtonVisualStillSignals()
{
    WvAutoScrollListView view;
    QStringListModel model;
    QVERIFY(!view.scrollButtonVisual());
    prepareList(&view, &model, 8);
    QSignalSpy down(&view, &WvAutoScrollListView::needAutoScrollDown);
    QTRY_VERIFY(!down.isEmpty());
    QVERIFY(lastBool(down));
    QVERIFY(view.findChild<QToolButton*>(QStringLiteral("btnScrollDown"))->isHidden());
    QVERIFY(view.findChild<QToolButton*>(QStringLiteral("btnScrollUp"))->isHidden());

    // Without a model both buttons hide and nothing can scroll.
    WvAutoScrollListView empty;
    // This view never gets a model or is shown, yet its update timer still reports false.
    QSignalSpy emptyDown(&empty, &WvAutoScrollListView::needAutoScrollDown);
    QTRY_VERIFY(!emptyDown.isEmpty());
    QVERIFY(!lastBool(emptyDown));
}

void TestWvControls::listHoverScrollsDownUntilTheEnd()
{
    WvAutoScrollListView view;
    QStringListModel model;
    view.setScrollButtonVisual(true);
    prepareList(&view, &model, 8);
    auto* downButton = view.findChild<QToolButton*>(QStringLiteral("btnScrollDown"));
    QTRY_VERIFY(!downButton->isHidden());
    QSignalSpy scrolls(&view, &WvAutoScrollListView::scrollDown);

    // Delivered straight to the button, so no real pointer movement is needed to start hover
    // scrolling.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(downButton, &enter);
    // Each tick clicks the button and signals, two single steps: three hidden rows take two.
    QTRY_VERIFY_WITH_TIMEOUT(downButton->isHidden(), 5000);
    // The hover stops only at the end of the range, with the last row fully inside the view.
    QCOMPARE(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
    QVERIFY(view.visualRect(model.index(7)).bottom() <= view.height());
    QCOMPARE(scrolls.count(), 2);

    // Leaving an up button stops its timer again.
    auto* upButton = view.findChild<QToolButton*>(QStringLiteral("btnScrollUp"));
    QVERIFY(!upButton->isHidden());
    QApplication::sendEvent(upButton, &enter);
    // The leave comes right after the enter, so the up button's timer is stopped before any tick.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(upButton, &leave);
    QSignalSpy ups(&view, &WvAutoScrollListView::scrollUp);
    // Timers fire in the order they fall due: a tick of the list's timer (every 800 ms from the
    // enter) left running comes before this one, started later and running twice as long.
    bool tickPassed = false;
    QTimer::singleShot(2 * 800, Qt::PreciseTimer, &view, [&] { tickPassed = true; });
    QTRY_VERIFY_WITH_TIMEOUT(tickPassed, 30000);
    // No tick scrolled up, which shows the timer started by the enter was stopped by the leave.
    QCOMPARE(ups.count(), 0);
}

void TestWvControls::listAutoScrollWithoutButtons()
{
    WvAutoScrollListView view;
    QStringListModel model;
    prepareList(&view, &model, 8);
    QSignalSpy scrolls(&view, &WvAutoScrollListView::scrollDown);
    // With button visuals off, autoScrollDown drives the same timer without any button to click.
    view.autoScrollDown(true);
    QTRY_VERIFY_WITH_TIMEOUT(scrolls.count() >= 1, 3000);
    view.autoScrollDown(false);
    // One single step per tick when the buttons are not used.
    QCOMPARE(view.verticalScrollBar()->value(), scrolls.count());
}

void TestWvControls::listPageSlots()
{
    WvAutoScrollListView view;
    QStringListModel model;
    // Twenty rows give a range large enough that a page step is more than one row.
    prepareList(&view, &model, 20);
    QScrollBar* bar = view.verticalScrollBar();
    const int page = bar->pageStep();
    QVERIFY(page > 1);
    view.on_btnPageDown_clicked();
    // From 0, page down moves by pageStep; page up from pageStep + 1 then lands on 1.
    QCOMPARE(bar->value(), page);
    view.on_btnScrollDown_clicked();
    QCOMPARE(bar->value(), page + 1);
    view.on_btnPageUp_clicked();
    QCOMPARE(bar->value(), 1);
    view.on_btnScrollUp_clicked();
    QCOMPARE(bar->value(), 0);
}

void TestWvControls::listKeyNavigationSuppressesEntered()
{
    WvAutoScrollListView view;
    QStringListModel model;
    prepareList(&view, &model, 8);
    QSignalSpy entered(&view, &WvAutoScrollListView::enteredSignal);

    // The built-in entered signal is emitted by hand; without a key held, it is passed on as
    // enteredSignal.
    emit view.entered(model.index(1));
    QCOMPARE(entered.count(), 1);

    // The one selected row becomes current before the key moves on from it.
    view.setCurrentIndex(model.index(0));
    view.selectionModel()->select(model.index(3), QItemSelectionModel::ClearAndSelect);
    // Only a press is sent, so the view treats the key as still held while entered is emitted.
    QTest::keyPress(&view, Qt::Key_Down);
    QCOMPARE(view.currentIndex().row(), 4);
    emit view.entered(model.index(2));
    // While the key is down, entered is not passed on, so the count stays 1.
    QCOMPARE(entered.count(), 1);

    // After the release the suppression ends and the next entered is passed on with the index it
    // was given.
    QTest::keyRelease(&view, Qt::Key_Down);
    emit view.entered(model.index(2));
    QCOMPARE(entered.count(), 2);
    QCOMPARE(entered.last().first().toModelIndex().row(), 2);
}

void TestWvControls::listCursorSideSignals()
{
    WvAutoScrollListView view;
    QStringListModel model;
    prepareList(&view, &model, 3);
    QSignalSpy left(&view, &WvAutoScrollListView::cursorMoveLeft);
    QSignalSpy right(&view, &WvAutoScrollListView::cursorMoveRight);
    view.setCurrentIndex(model.index(1));
    // One Left and two Right presses, plus a Down that neither side signal counts.
    QTest::keyClick(&view, Qt::Key_Left);
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Right);
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(left.count(), 1);
    QCOMPARE(right.count(), 2);
}

void TestWvControls::scrollButtonPaintsArrows()
{
    WvScrollButton button;
    QToolButton plain;
    button.resize(40, 30);
    plain.resize(40, 30);
    const QImage plainEnabled = plain.grab().toImage();
    // Without an arrow picture the button paints exactly like a plain tool button of the same
    // size.
    QCOMPARE(button.grab().toImage(), plainEnabled);

    const QString red = makePicture(QStringLiteral("arrow.png"), QSize(10, 6), Qt::red);
    button.setStyleSheet(
        QStringLiteral("WvScrollButton { qproperty-arrowImage: \"%1\"; }").arg(red));
    button.ensurePolished();
    QCOMPARE(button.arrowImage(), red);
    // Centred: ((0 + 39) / 2 - 5, (0 + 29) / 2 - 3) = (14, 11), drawn unscaled.
    button.setStyleSheet(QString());
    button.setArrowImage(red);
    QImage image = button.grab().toImage();
    // Both corners of the 10 by 6 picture are red: (14, 11) is top-left and (23, 16) bottom-right.
    QCOMPARE(pixelColor(image, 14, 11), QColor(Qt::red));
    QCOMPARE(pixelColor(image, 23, 16), QColor(Qt::red));
    // One pixel past each edge is not red, which shows the picture is not scaled up.
    QVERIFY(pixelColor(image, 13, 11) != QColor(Qt::red));
    QVERIFY(pixelColor(image, 24, 16) != QColor(Qt::red));
    QVERIFY(pixelColor(image, 14, 17) != QColor(Qt::red));

    // Disabled without its own picture: the plain button only.
    button.setEnabled(false);
    plain.setEnabled(false);
    QCOMPARE(button.grab().toImage(), plain.grab().toImage());

    button.setArrowDisableImage(makePicture(QStringLiteral("off.png"), QSize(4, 4), Qt::blue));
    image = button.grab().toImage();
    // The blue picture sits where the red one would, so (20, 12), inside the red area, shows no
    // red: the enabled arrow is not drawn while disabled.
    QCOMPARE(pixelColor(image, 17, 12), QColor(Qt::blue)); // (19 - 2, 14 - 2)
    QVERIFY(pixelColor(image, 16, 12) != QColor(Qt::blue));
    QVERIFY(pixelColor(image, 20, 12) != QColor(Qt::red));

    // A path that does not load removes the picture.
    button.setEnabled(true);
    button.setArrowImage(m_dir.filePath(QStringLiteral("missing.png")));
    // The grab matches the plain enabled image taken at the start, so the old red arrow is gone.
    QCOMPARE(button.grab().toImage(), plainEnabled);
}

void TestWvControls::sliderJumpsToClick_data()
{
    QTest::addColumn<Qt::Orientation>("orientation");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("click");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("expected");

    // A 220-pixel groove with a 20-pixel handle: 200 pixels from 10 carry 0..100.
    QTest::newRow("middle") << Qt::Horizontal << 0 << 110 << Qt::LeftButton << 50;
    QTest::newRow("before the first pixel") << Qt::Horizontal << 50 << 3 << Qt::LeftButton << 0;
    QTest::newRow("quarter") << Qt::Horizontal << 0 << 60 << Qt::LeftButton << 25;
    QTest::newRow("past the end") << Qt::Horizontal << 0 << 218 << Qt::LeftButton << 100;
    // A press on the handle of a slider at 0 does not jump; the value stays where it was.
    QTest::newRow("on the handle") << Qt::Horizontal << 0 << 12 << Qt::LeftButton << 0;
    QTest::newRow("vertical middle") << Qt::Vertical << 0 << 110 << Qt::LeftButton << 50;
    // Vertical sliders run bottom to top, so 60 pixels from the top is 100 - 25 = 75, and the
    // handle at value 0 lies at the bottom, around 210.
    QTest::newRow("vertical upper") << Qt::Vertical << 0 << 60 << Qt::LeftButton << 75;
    QTest::newRow("vertical on the handle") << Qt::Vertical << 0 << 210 << Qt::LeftButton << 0;
}

void TestWvControls::sliderJumpsToClick()
{
    QFETCH(Qt::Orientation, orientation);
    QFETCH(int, start);
    QFETCH(int, click);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, expected);

    WvSlider slider(orientation);
    slider.setRange(0, 100);
    slider.setValue(start);
    slider.resize(orientation == Qt::Horizontal ? QSize(220, 16) : QSize(16, 220));
    QStringList log;
    connect(&slider, &QSlider::actionTriggered, this,
            [&log](int action) { log << QStringLiteral("action %1").arg(action); });
    connect(&slider, &QSlider::valueChanged, this,
            [&log](int value) { log << QStringLiteral("value %1").arg(value); });

    const QPoint pos = orientation == Qt::Horizontal ? QPoint(click, 8) : QPoint(8, click);
    // Only a press is sent, with no release, so the jump must happen on the press itself.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(pos), QPointF(slider.mapToGlobal(pos)),
                      button, button, Qt::NoModifier);
    QApplication::sendEvent(&slider, &press);

    QCOMPARE(slider.value(), expected);
    // A jump reports the action with number 7 once, followed by one value change; a click that
    // does not move the value reports no action 7 at all.
    if (expected != start)
        QCOMPARE(log, QStringList(
                          {QStringLiteral("action 7"), QStringLiteral("value %1").arg(expected)}));
    else
        QVERIFY(!log.contains(QStringLiteral("action 7")));
}

void TestWvControls::timeEditSteps_data()
{
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("expected");

    const int sec = QDateTimeEdit::SecondSection;
    const int min = QDateTimeEdit::MinuteSection;
    const int hour = QDateTimeEdit::HourSection;
    const int msec = QDateTimeEdit::MSecSection;
    // Rows in this table show that a step which would leave the range is cut to the most whole
    // units that still fit. For example 01:25.200 plus 10 seconds would reach 01:35.200, so only 4
    // seconds are taken, giving 01:29.200.
    QTest::newRow("one second") << "00:00:00.000"
                                << "00:01:30.000"
                                << "00:00:58.000" << sec << 1 << false << "00:00:59.000";
    QTest::newRow("carries into minutes") << "00:00:00.000"
                                          << "00:01:30.000"
                                          << "00:00:59.000" << sec << 1 << false << "00:01:00.000";
    QTest::newRow("stops at the maximum") << "00:00:00.000"
                                          << "00:01:30.000"
                                          << "00:01:25.000" << sec << 10 << false << "00:01:30.000";
    QTest::newRow("backs off by whole seconds")
        << "00:00:00.000"
        << "00:01:30.000"
        << "00:01:25.200" << sec << 10 << false << "00:01:29.200";
    QTest::newRow("stops at the minimum")
        << "00:00:10.000"
        << "00:01:30.000"
        << "00:00:15.000" << sec << -10 << false << "00:00:10.000";
    // Seconds borrow from minutes: 02:10 minus 20 seconds gives 01:50.
    QTest::newRow("borrows from minutes")
        << "00:00:00.000"
        << "00:10:00.000"
        << "00:02:10.000" << sec << -20 << false << "00:01:50.000";
    QTest::newRow("minutes") << "00:00:00.000"
                             << "01:00:00.000"
                             << "00:00:30.000" << min << 1 << false << "00:01:30.000";
    // Three minutes down from 02:10 would go below midnight; two fit, giving 00:10.
    QTest::newRow("minutes below the minimum")
        << "00:00:00.000"
        << "01:00:00.000"
        << "00:02:10.000" << min << -3 << false << "00:00:10.000";
    // Even one hour past 23:30 leaves the range, so the value stays unchanged rather than
    // wrapping.
    QTest::newRow("hours do not wrap past midnight")
        << "00:00:00.000"
        << "23:59:59.999"
        << "23:30:00.000" << hour << 1 << false << "23:30:00.000";
    QTest::newRow("seconds do not wrap below midnight")
        << "00:00:00.000"
        << "23:59:59.999"
        << "00:00:00.500" << sec << -1 << false << "00:00:00.500";
    // Three milliseconds from .998 carry into the seconds: .998, .999, 1.000, 1.001.
    QTest::newRow("milliseconds carry") << "00:00:00.000"
                                        << "00:01:00.000"
                                        << "00:00:00.998" << msec << 3 << false << "00:00:01.001";
    QTest::newRow("read-only") << "00:00:00.000"
                               << "00:01:30.000"
                               << "00:00:58.000" << sec << 1 << true << "00:00:58.000";
    // With minimum equal to maximum no step fits in either direction.
    QTest::newRow("empty range") << "00:00:30.000"
                                 << "00:00:30.000"
                                 << "00:00:30.000" << sec << -1 << false << "00:00:30.000";
}

void TestWvControls::timeEditSteps()
{
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(QString, current);
    QFETCH(int, section);
    QFETCH(int, steps);
    QFETCH(bool, readOnly);
    QFETCH(QString, expected);

    const QString format = QStringLiteral("HH:mm:ss.zzz");
    WvAutoTimeEidt edit;
    // The format includes milliseconds so that MSecSection exists as a section to select.
    edit.setDisplayFormat(format);
    edit.setTimeRange(QTime::fromString(minimum, format), QTime::fromString(maximum, format));
    edit.setTime(QTime::fromString(current, format));
    edit.setCurrentSection(QDateTimeEdit::Section(section));
    // Checked because stepBy acts on the current section; a format without the section would make
    // the row meaningless.
    QCOMPARE(edit.currentSection(), QDateTimeEdit::Section(section));
    edit.setReadOnly(readOnly);

    edit.stepBy(steps);
    QCOMPARE(edit.time().toString(format), expected);
}

void TestWvControls::timeEditStepEnabled_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("section");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("expected");

    const int up = QAbstractSpinBox::StepUpEnabled;
    const int down = QAbstractSpinBox::StepDownEnabled;
    const int sec = QDateTimeEdit::SecondSection;
    // Range 00:00:00 to 00:01:30 in every row.
    QTest::newRow("at midnight") << "00:00:00" << sec << true << up;
    QTest::newRow("between") << "00:01:00" << sec << true << (up | down);
    QTest::newRow("at the maximum") << "00:01:30" << sec << true << down;
    QTest::newRow("a minute fits neither way")
        << "00:00:40" << int(QDateTimeEdit::MinuteSection) << true << 0;
    QTest::newRow("a minute down fits")
        << "00:01:10" << int(QDateTimeEdit::MinuteSection) << true << down;
    // A disabled edit reports no step direction even when both would fit.
    QTest::newRow("disabled") << "00:01:00" << sec << false << 0;
}

void TestWvControls::timeEditStepEnabled()
{
    QFETCH(QString, current);
    QFETCH(int, section);
    QFETCH(bool, enabled);
    QFETCH(int, expected);

    ProbeTimeEdit edit;
    edit.setDisplayFormat(QStringLiteral("HH:mm:ss"));
    edit.setTimeRange(QTime(0, 0), QTime(0, 1, 30));
    edit.setTime(QTime::fromString(current, QStringLiteral("HH:mm:ss")));
    edit.setCurrentSection(QDateTimeEdit::Section(section));
    // The flags are read straight from stepEnabled, without any event being sent.
    edit.setEnabled(enabled);
    QCOMPARE(int(edit.stepEnabled()), expected);
}

KX_TEST_MAIN(TestWvControls)
#include "tst_wvcontrols.moc"
