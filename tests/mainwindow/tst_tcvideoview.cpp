#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "mainwindow/ccombobox.h"
#include "mainwindow/customitemdelegate.h"
#include "mainwindow/itemwidgetaudiotrackcell.h"
#include "mainwindow/itemwidgetprofilecell.h"
#include "mainwindow/itemwidgetthumbcell.h"
#include "model/tccolumnkey.h"
#include "model/tcdvdchapteritem.h"
#include "model/tcdvdchapteritemcontainer.h"
#include "model/tcdvditem.h"
#include "model/tcdvdtitleitem.h"
#include "profiles/tcprofilebox.h"
#include "tests/mainwindow/viewfixture.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest/qtestspontaneevent.h>
#include <QUrl>

namespace {
// The list's delegate, counting how often the view asks for a row's height.
class KxCountingDelegate : public CustomItemDelegate
{
public:
    using CustomItemDelegate::CustomItemDelegate;
    mutable int calls = 0;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++calls;
        return CustomItemDelegate::sizeHint(option, index);
    }
};
} // namespace

class TestTcVideoView : public KxViewTestBase
{
    Q_OBJECT

private slots:
    void init() { setUpView(); }
    void cleanup()
    {
        kxSrcMgr::setDpiScaleForTest(0);
        tearDownView();
    }

    void takesOnlyTheListModel();
    void rowWidgetsFollowTheRows();
    void rowWidgetsOnlyInSight();
    void scrollingKeepsTheMeasuredHeights();
    void rowWidgetsHideAndLeaveWithTheirRows();
    void levelsAndEndsOfGroups();
    void delegateHeightsAtPinnedFactor();
    void bottomStripIsNotCovered();
    void playRequests();
    void moveAndDeleteRequests();
    void profileSettingRequest();
    void selectionOperations();
    void pressOnACellSelectsItsRow();
    void contextMenuOnEmptySpaceClearsSelection();
    void wheelScrollsTheListWhereverThePointerIs_data();
    void wheelScrollsTheListWhereverThePointerIs();
    void dropsProduceOneRequest();
    void dragsWithoutUrlsAreRefused();
    void borderPictureInNinePieces();

private:
    struct Disc
    {
        TcDVDItem* dvd = nullptr;
        TcDVDTitleItem* first = nullptr;
        TcDVDTitleItem* last = nullptr;
        TcDVDChapterItemContainer* chapters = nullptr;
        QList<TcDVDChapterItem*> chapterItems;
    };
    // A DVD row with two titles; the second holds a chapter list of three chapters.
    Disc addDisc();
};

TestTcVideoView::Disc TestTcVideoView::addDisc()
{
    Disc disc;
    const TcMediaInfo info = kxMediaInfo(1, 1);
    disc.dvd = new TcDVDItem(m_model.get());
    for (int i = 1; i <= 2; ++i) {
        auto* title = new TcDVDTitleItem(m_model.get());
        title->setSource(QString(), QStringLiteral("udvd:/d/VIDEO_TS/%1").arg(i),
                         m_profiles->index(KxProfileFixture::Mp4), &info, QImage(), false);
        disc.dvd->appendChild(title);
        (i == 1 ? disc.first : disc.last) = title;
    }
    disc.chapters = disc.last->chapterContainer();
    for (int i = 1; i <= 3; ++i) {
        auto* chapter = new TcDVDChapterItem(m_model.get());
        chapter->setSource(QString(), QStringLiteral("udvd:/d/VIDEO_TS/2:%1").arg(i),
                           m_profiles->index(KxProfileFixture::Mp4), &info, QImage(), false);
        disc.chapters->appendChild(chapter);
        disc.chapterItems << chapter;
    }
    m_model->rootItem()->insertChildAt(disc.dvd, -1);
    return disc;
}

void TestTcVideoView::takesOnlyTheListModel()
{
    QCOMPARE(m_view->model(), m_model.get());
    QCOMPARE(m_model->columnCount(), 1);
    QCOMPARE(QByteArray(m_model->columnKey(0)), QByteArray(TcColumnKey::FileName));
    QVERIFY(m_view->header()->isHidden());
    QCOMPARE(m_view->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(m_view->contextMenuPolicy(), Qt::CustomContextMenu);

    QStandardItemModel other;
    m_view->setModel(&other);
    QCOMPARE(m_view->model(), m_model.get());
}

void TestTcVideoView::rowWidgetsFollowTheRows()
{
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mp4"));
    Disc disc = addDisc();
    QWidget* widget = row->cachedRowWidget();
    QVERIFY(widget);
    QCOMPARE(m_view->rowWidget(indexOf(row)), widget);
    // Rows under a collapsed row get no widgets; opened, the whole subtree gets them once the
    // list is laid out, over as many turns of the event loop as building them takes.
    QVERIFY(disc.dvd->cachedRowWidget());
    QVERIFY(!disc.last->cachedRowWidget());
    m_view->expandAll();
    m_view->doItemsLayout();
    for (TcVideoModelItem* item :
         {static_cast<TcVideoModelItem*>(disc.dvd), static_cast<TcVideoModelItem*>(disc.last),
          static_cast<TcVideoModelItem*>(disc.chapters),
          static_cast<TcVideoModelItem*>(disc.chapterItems.last())}) {
        QTRY_VERIFY(item->cachedRowWidget());
        QTRY_COMPARE(m_view->rowWidget(indexOf(item)), item->cachedRowWidget());
    }

    // A row taken out of the list lets go of its widget (the view deletes it); shown again, it
    // gets a new one.
    QPointer<QWidget> old = widget;
    QVERIFY(m_model->rootItem()->removeChildNotify(row));
    QVERIFY(!row->cachedRowWidget());
    QVERIFY(m_model->rootItem()->insertChildAt(row, -1));
    QWidget* fresh = row->cachedRowWidget();
    QVERIFY(fresh && fresh != old);
    QCOMPARE(m_view->rowWidget(indexOf(row)), fresh);
    QTRY_VERIFY(!old);
    QVERIFY(row->cachedRowWidget());
}

void TestTcVideoView::rowWidgetsOnlyInSight()
{
    kxSrcMgr::setDpiScaleForTest(1.0);
    showView();
    QList<TcVideoItem*> rows;
    for (int i = 0; i < 60; ++i)
        rows << addRow(QStringLiteral("/v/%1.mp4").arg(i));
    QCoreApplication::processEvents();
    // Only the rows in and near the viewport hold widgets.
    QVERIFY(rows.first()->cachedRowWidget());
    QVERIFY(!rows.last()->cachedRowWidget());
    QVERIFY(m_view->rowWidgetCount() < 20);

    // Scrolled to the end, the last rows get theirs and rows far above let go of theirs, except
    // the selected one.
    m_view->selectRow(indexOf(rows.first()));
    m_view->scrollToBottom();
    // Rows that come into view get their widgets within the next turns of the event loop.
    QTRY_VERIFY(rows.last()->cachedRowWidget());
    QTRY_COMPARE(m_view->rowWidget(indexOf(rows.last())), rows.last()->cachedRowWidget());
    // Letting go of widgets takes its own turns, as far as each turn's budget allows.
    QTRY_VERIFY(!rows.at(1)->cachedRowWidget());
    QTRY_VERIFY(!m_view->rowWidget(indexOf(rows.at(1))));
    QTRY_VERIFY(m_view->rowWidgetCount() < 20);
    QVERIFY(rows.first()->cachedRowWidget());

    // Back at the top, the row is built again.
    m_view->scrollToTop();
    QTRY_VERIFY(rows.at(1)->cachedRowWidget());
    QTRY_COMPARE(m_view->rowWidget(indexOf(rows.at(1))), rows.at(1)->cachedRowWidget());
}

void TestTcVideoView::scrollingKeepsTheMeasuredHeights()
{
    kxSrcMgr::setDpiScaleForTest(1.0);
    auto* counting = new KxCountingDelegate(m_view.get());
    counting->setView(m_view.get());
    m_view->setItemDelegateForColumn(0, counting);
    showView();
    QList<TcVideoItem*> rows;
    for (int i = 0; i < 200; ++i)
        rows << addRow(QStringLiteral("/v/%1.mp4").arg(i));
    QTRY_VERIFY(m_view->rowWidget(indexOf(rows.first())));

    // Every page gives the rows coming into sight their widgets and takes rows far away theirs;
    // the list keeps the heights it measured: a row is measured again when it gets its widget,
    // never every row above the viewport at every page.
    QScrollBar* bar = m_view->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);
    const int before = counting->calls;
    const QPoint topLeft(m_view->viewport()->width() / 2, 1);
    while (bar->value() < bar->maximum()) {
        bar->setValue(qMin(bar->maximum(), bar->value() + bar->pageStep()));
        const QModelIndex top = m_view->indexAt(topLeft);
        QTRY_VERIFY(m_view->rowWidget(top));
        // A page further than the viewport's height repaints without moving the widgets: the
        // view puts them in place itself.
        QCOMPARE(m_view->rowWidget(top)->geometry(), m_view->visualRect(top));
        QVERIFY(m_view->rowWidget(top)->isVisible());
    }
    QTRY_VERIFY(m_view->rowWidget(indexOf(rows.last())));
    QTRY_VERIFY(!rows.at(1)->cachedRowWidget());
    QVERIFY2(counting->calls - before < 3 * rows.size(),
             qPrintable(QStringLiteral("%1 heights asked").arg(counting->calls - before)));
}

void TestTcVideoView::rowWidgetsHideAndLeaveWithTheirRows()
{
    kxSrcMgr::setDpiScaleForTest(1.0);
    Disc disc = addDisc();
    showView();
    m_view->expandAll();
    QTRY_VERIFY(m_view->rowWidget(indexOf(disc.last)));
    QPointer<QWidget> child = m_view->rowWidget(indexOf(disc.last));
    QTRY_VERIFY(child->isVisible());

    // Rows under a collapsed row keep their widgets out of sight until opened again.
    m_view->collapse(indexOf(disc.dvd));
    QTRY_VERIFY(child->isHidden());
    m_view->expand(indexOf(disc.dvd));
    QTRY_VERIFY(child->isVisible());
    QTRY_COMPARE(child->geometry().top(), m_view->visualRect(indexOf(disc.last)).top());

    // Another list set in the view takes the widgets of the old list's rows away.
    QPointer<QWidget> top = m_view->rowWidget(indexOf(disc.dvd));
    QVERIFY(top);
    {
        TcVideoModel other;
        m_view->setModel(&other);
        QTRY_VERIFY(!top);
        QTRY_VERIFY(!child);
        QCOMPARE(m_view->rowWidgetCount(), 0);
        QVERIFY(!disc.dvd->cachedRowWidget());
        m_view->setModel(m_model.get());
    }
    // Back in the view, the rows in sight get new ones.
    QTRY_VERIFY(m_view->rowWidget(indexOf(disc.dvd)));
}

void TestTcVideoView::levelsAndEndsOfGroups()
{
    TcVideoItem* file = addRow(QStringLiteral("/v/a.mp4"));
    Disc disc = addDisc();
    QCOMPARE(m_view->rowLevel(QModelIndex()), -1);
    QCOMPARE(m_view->rowLevel(indexOf(file)), 1);
    QCOMPARE(m_view->rowLevel(indexOf(disc.dvd)), 1);
    QCOMPARE(m_view->rowLevel(indexOf(disc.last)), 2);
    QCOMPARE(m_view->rowLevel(indexOf(disc.chapters)), 3);
    QCOMPARE(m_view->rowLevel(indexOf(disc.chapterItems.first())), 4);

    // Top-level rows never close a group; a collapsed last child does.
    QVERIFY(!m_view->isLastOfGroup(indexOf(file)));
    QVERIFY(!m_view->isLastOfGroup(indexOf(disc.dvd)));
    QVERIFY(!m_view->isLastOfGroup(indexOf(disc.first)));
    QVERIFY(m_view->isLastOfGroup(indexOf(disc.last)));
    m_view->expandAll();
    QVERIFY(!m_view->isLastOfGroup(indexOf(disc.last)));
    QVERIFY(!m_view->isLastOfGroup(indexOf(disc.chapterItems.first())));
    QVERIFY(m_view->isLastOfGroup(indexOf(disc.chapterItems.last())));
}

void TestTcVideoView::delegateHeightsAtPinnedFactor()
{
    kxSrcMgr::setDpiScaleForTest(1.25);
    TcVideoItem* file = addRow(QStringLiteral("/v/a.mp4"));
    Disc disc = addDisc();
    CustomItemDelegate* delegate = m_view->rowDelegate();
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 640, 10);
    auto height = [&](TcVideoModelItem* item) {
        return delegate->sizeHint(option, indexOf(item)).height();
    };
    QCOMPARE(delegate->sizeHint(option, QModelIndex()), QSize(640, 100));
    QCOMPARE(height(file), 142);
    QCOMPARE(height(disc.dvd), 142);
    QCOMPARE(height(disc.last), 142); // level 2, closing its group: 130 + 12.5
    m_view->expandAll();
    QCOMPARE(height(disc.dvd), 130);
    QCOMPARE(height(disc.first), 130);
    QCOMPARE(height(disc.last), 130);
    QCOMPARE(height(disc.chapters), 58);
    QCOMPARE(height(disc.chapterItems.first()), 118);
    QCOMPARE(height(disc.chapterItems.last()), 130); // 118 + 12.5
}

void TestTcVideoView::bottomStripIsNotCovered()
{
    kxSrcMgr::setDpiScaleForTest(1.0);
    Disc disc = addDisc();
    m_view->expand(indexOf(disc.dvd));
    showView();
    const QModelIndex last = indexOf(disc.last);
    QTRY_VERIFY(m_view->visualRect(last).height() > 0);
    QTRY_VERIFY(m_view->rowWidget(last));
    m_view->viewport()->repaint();
    const QRect row = m_view->visualRect(last);
    const int strip = 10;
    QCOMPARE(row.height(), 104 + strip);
    QCOMPARE(m_view->rowWidget(last)->geometry().height(), row.height() - strip);
    QCOMPARE(m_view->rowWidget(last)->geometry().top(), row.top());
}

void TestTcVideoView::playRequests()
{
    TcVideoItem* one = addRow(QStringLiteral("/v/a.mp4"));
    TcVideoItem* two = addRow(QStringLiteral("/v/b.mp4"));
    QSignalSpy play(m_view.get(), &TcVideoView::triggerCurItemPlay);
    QSignalSpy pause(m_view.get(), &TcVideoView::triggerCurItemPause);

    // Not playing: play follows after the delay, with the row made current.
    m_view->requestPlay(indexOf(two));
    QCOMPARE(play.count(), 0);
    QCOMPARE(m_view->currentIndex(), indexOf(two));
    QCOMPARE(m_view->singleSelectedRow(), indexOf(two));
    QVERIFY(play.wait());
    QCOMPARE(play.count(), 1);

    // Playing and the only selected row: pause at once.
    two->setPlayState(1);
    m_view->requestPlay(indexOf(two));
    QCOMPARE(pause.count(), 1);

    // Playing but not the selected row: nothing.
    m_view->selectRow(indexOf(one));
    m_view->requestPlay(indexOf(two));
    QTest::qWait(TcVideoView::TriggerDelayMs + 100);
    QCOMPARE(play.count(), 1);
    QCOMPARE(pause.count(), 1);

    // Paused again: play is scheduled.
    two->setPlayState(2);
    m_view->requestPlay(indexOf(two));
    QVERIFY(play.wait());

    // A row without edit settings does not play.
    Disc disc = addDisc();
    m_view->requestPlay(indexOf(disc.dvd));
    QTest::qWait(TcVideoView::TriggerDelayMs + 100);
    QCOMPARE(play.count(), 2);
}

void TestTcVideoView::moveAndDeleteRequests()
{
    TcVideoItem* first = addRow(QStringLiteral("/v/a.mp4"));
    TcVideoItem* last = addRow(QStringLiteral("/v/b.mp4"));
    Disc disc = addDisc();
    QSignalSpy up(m_view.get(), &TcVideoView::triggerCurItemMoveUp);
    QSignalSpy down(m_view.get(), &TcVideoView::triggerCurItemMoveDown);
    QSignalSpy remove(m_view.get(), &TcVideoView::triggerCurItemDelete);

    m_view->requestMoveUp(indexOf(first));
    m_view->requestMoveDown(indexOf(disc.dvd));
    m_view->requestMoveUp(indexOf(disc.chapters));
    m_view->requestMoveDown(indexOf(disc.chapters));
    m_view->requestDelete(indexOf(disc.chapters));
    m_view->requestDelete(indexOf(disc.chapterItems.first()));
    QTest::qWait(TcVideoView::TriggerDelayMs + 100);
    QCOMPARE(up.count() + down.count() + remove.count(), 0);

    m_view->requestMoveUp(indexOf(last));
    QCOMPARE(up.count(), 0);
    QVERIFY(up.wait());
    m_view->requestMoveDown(indexOf(first));
    QVERIFY(down.wait());
    m_view->requestDelete(indexOf(disc.first));
    QVERIFY(remove.wait());
    QCOMPARE(m_view->currentIndex(), indexOf(disc.first));
    QCOMPARE(up.count() + down.count() + remove.count(), 3);
}

void TestTcVideoView::profileSettingRequest()
{
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mp4"));
    Disc disc = addDisc();
    QSignalSpy setting(m_view.get(), &TcVideoView::triggerCurItemProfileSetting);
    m_view->requestProfileSetting(indexOf(disc.dvd));
    QTest::qWait(TcVideoView::TriggerDelayMs + 100);
    QCOMPARE(setting.count(), 0);
    m_view->requestProfileSetting(indexOf(row));
    QVERIFY(setting.wait());
}

void TestTcVideoView::selectionOperations()
{
    TcVideoItem* one = addRow(QStringLiteral("/v/a.mp4"));
    TcVideoItem* two = addRow(QStringLiteral("/v/b.mp4"));
    QSignalSpy changed(m_view.get(), &TcVideoView::selectedItemsChanged);
    m_view->scrollToAndSelect(indexOf(two));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).value<QModelIndexList>(), QModelIndexList{indexOf(two)});
    QVERIFY(m_view->isRowSelected(indexOf(two)));
    QVERIFY(!m_view->isRowSelected(indexOf(one)));
    QVERIFY(!m_view->currentIndex().isValid());

    m_view->selectionModel()->select(indexOf(one),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(m_view->selectedRows().size(), 2);
    QVERIFY(!m_view->singleSelectedRow().isValid());
    m_view->selectRow(QModelIndex());
    QVERIFY(m_view->selectedRows().isEmpty());
    QVERIFY(changed.last().at(0).value<QModelIndexList>().isEmpty());
}

void TestTcVideoView::pressOnACellSelectsItsRow()
{
    TcVideoItem* one = addRow(QStringLiteral("/v/a.mp4"));
    TcVideoItem* two = addRow(QStringLiteral("/v/b.mp4"));
    TcVideoItem* three = addRow(QStringLiteral("/v/c.mp4"));
    showView();
    QSignalSpy menu(m_view.get(), &QWidget::customContextMenuRequested);
    CComboBox* combo = cellOf<ItemWidgetAudioTrackCell>(two)->comboBox();
    QTRY_VERIFY(combo->isVisible());

    // A right press on an unselected row selects it alone, then asks for the menu.
    m_view->selectRow(indexOf(one));
    QTest::mousePress(combo, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(m_view->selectedRows(), QModelIndexList{indexOf(two)});
    QCOMPARE(menu.count(), 1);
    const QPoint expected = combo->mapTo(m_view->viewport(), QPoint(5, 5));
    QCOMPARE(menu.at(0).at(0).toPoint(), expected);
    QTest::mouseRelease(combo, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));

    // Among several selected rows the selection stays.
    m_view->selectionModel()->select(indexOf(three),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::mousePress(combo, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(m_view->selectedRows().size(), 2);
    QTest::mouseRelease(combo, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));

    // The list's own scroll bar is no control of a row: a press on it keeps the selection.
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QScrollBar* bar = m_view->verticalScrollBar();
    QTRY_VERIFY(bar->isVisible());
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->rect().center());
    QCOMPARE(m_view->selectedRows().size(), 2);
    QCOMPARE(menu.count(), 2);
}

void TestTcVideoView::contextMenuOnEmptySpaceClearsSelection()
{
    TcVideoItem* one = addRow(QStringLiteral("/v/a.mp4"));
    showView();
    m_view->selectRow(indexOf(one));
    QSignalSpy menu(m_view.get(), &QWidget::customContextMenuRequested);
    const QPoint below(20, m_view->viewport()->height() - 5);
    QVERIFY(!m_view->indexAt(below).isValid());
    QContextMenuEvent event(QContextMenuEvent::Mouse, below,
                            m_view->viewport()->mapToGlobal(below));
    QApplication::sendEvent(m_view->viewport(), &event);
    QVERIFY(m_view->selectedRows().isEmpty());
    QCOMPARE(menu.count(), 1);
    QCOMPARE(menu.at(0).at(0).toPoint(), below);
}

void TestTcVideoView::wheelScrollsTheListWhereverThePointerIs_data()
{
    QTest::addColumn<QString>("over");
    QTest::newRow("a row's audio box") << "audio box";
    QTest::newRow("a row's profile box") << "profile box";
    QTest::newRow("a row's picture") << "picture";
    QTest::newRow("the empty area below the last row") << "empty area";
    QTest::newRow("the list's scroll bar") << "scroll bar";
}

void TestTcVideoView::wheelScrollsTheListWhereverThePointerIs()
{
    QFETCH(QString, over);
    const TcMediaInfo info =
        kxStreamsInfo(1, {{"eng", "aac", "stereo", 2, 1, 1}, {"ger", "aac", "stereo", 2, 2, 2}});
    QList<TcVideoItem*> rows;
    for (int i = 0; i < 12; ++i)
        rows << addRow(QStringLiteral("/v/%1.mp4").arg(i), KxProfileFixture::Mp4, info);
    // Rows of 114 pixels leave a strip below the last row once the list is at its end.
    m_view->resize(900, 620);
    showView();
    QScrollBar* bar = m_view->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 0);

    // The empty area shows once the list is at its end; every other place is tried from the top.
    const bool fromTheEnd = over == QLatin1String("empty area");
    if (fromTheEnd)
        m_view->scrollToBottom();
    QTRY_COMPARE(bar->value(), fromTheEnd ? bar->maximum() : bar->minimum());
    const int start = bar->value();

    CComboBox* combo = nullptr; // keeps its entry
    QWidget* window = m_view->window();
    QPoint at; // in the list view's window
    if (over == QLatin1String("audio box") || over == QLatin1String("profile box")) {
        QWidget* box = nullptr;
        if (over == QLatin1String("audio box"))
            box = combo = cellOf<ItemWidgetAudioTrackCell>(rows.first())->comboBox();
        else
            box = cellOf<ItemWidgetProfileCell>(rows.first())->profileBox();
        QTRY_VERIFY(box->isVisible());
        at = box->mapTo(window, box->rect().center());
    } else if (over == QLatin1String("picture")) {
        QWidget* picture = cellOf<ItemWidgetThumbCell>(rows.first());
        QVERIFY(picture);
        QTRY_VERIFY(picture->isVisible());
        at = picture->mapTo(window, picture->rect().center());
    } else if (fromTheEnd) {
        const QRect last = m_view->visualRect(indexOf(rows.last()));
        QVERIFY(last.bottom() + 10 < m_view->viewport()->height());
        const QPoint below(100, last.bottom() + 10);
        QVERIFY(!m_view->indexAt(below).isValid());
        at = m_view->viewport()->mapTo(window, below);
    } else {
        QTRY_VERIFY(bar->isVisible());
        at = bar->mapTo(window, bar->rect().center());
    }

    const int entry = combo ? combo->currentIndex() : -1;
    const QModelIndex profile = rows.first()->profileIndex();

    // A notch of the wheel as the window system hands it on: a spontaneous event to the widget
    // under the pointer, through the application.
    const auto turn = [&](int notches) {
        QWidget* under = window->childAt(at);
        QVERIFY(under);
        QWheelEvent wheel(under->mapFrom(window, QPointF(at)), window->mapToGlobal(QPointF(at)),
                          QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(under, &wheel); // sendEvent would take the spontaneous mark away
    };
    // Towards the rows out of sight, then back.
    const int towards = fromTheEnd ? 1 : -1;
    turn(towards);
    QTRY_VERIFY2(
        fromTheEnd ? bar->value() < start : bar->value() > start,
        qPrintable(QStringLiteral("%1 after a notch from %2").arg(bar->value()).arg(start)));
    turn(-towards);
    QTRY_COMPARE(bar->value(), start);
    if (combo)
        QCOMPARE(combo->currentIndex(), entry);
    QCOMPARE(rows.first()->profileIndex(), profile);
}

void TestTcVideoView::dropsProduceOneRequest()
{
    // The file-list page lets the view take drops.
    m_view->setAcceptDrops(true);
    QSignalSpy dropped(m_view.get(), &TcVideoView::fileDropped);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/v/b.mp4")),
                  QUrl(QStringLiteral("https://example.invalid/x.mp4")),
                  QUrl::fromLocalFile(QStringLiteral("/v/a.mp4"))});
    const QPoint at(10, 10);
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_view->viewport(), &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.at(0).at(0).toStringList(),
             QStringList({QStringLiteral("/v/b.mp4"), QString(), QStringLiteral("/v/a.mp4")}));
}

void TestTcVideoView::dragsWithoutUrlsAreRefused()
{
    QSignalSpy dropped(m_view.get(), &TcVideoView::fileDropped);
    QMimeData text;
    text.setText(QStringLiteral("/v/a.mp4"));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(m_view->viewport(), &enter);
    QVERIFY(!enter.isAccepted());

    // A row drag's data is refused too, and a drop of it changes nothing.
    TcVideoItem* row = addRow(QStringLiteral("/v/a.mp4"));
    QMimeData rowData;
    rowData.setData(QLatin1String(TcVideoView::RowDragMimeType), QByteArray(4, '\x01'));
    QDragEnterEvent rowEnter(QPoint(10, 10), Qt::MoveAction, &rowData, Qt::LeftButton,
                             Qt::NoModifier);
    rowEnter.setAccepted(false);
    QApplication::sendEvent(m_view->viewport(), &rowEnter);
    QVERIFY(!rowEnter.isAccepted());
    QDropEvent rowDrop(QPoint(10, 10), Qt::MoveAction, &rowData, Qt::LeftButton, Qt::NoModifier);
    rowDrop.setAccepted(false);
    QApplication::sendEvent(m_view->viewport(), &rowDrop);
    QVERIFY(!rowDrop.isAccepted());
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(indexOf(row).row(), 0);
    QCOMPARE(dropped.count(), 0);
}

void TestTcVideoView::borderPictureInNinePieces()
{
    // A 12 x 12 picture: 3-pixel red corners, green edges, blue centre.
    QPixmap picture(12, 12);
    picture.fill(Qt::blue);
    {
        QPainter p(&picture);
        p.fillRect(0, 0, 12, 3, Qt::green);
        p.fillRect(0, 9, 12, 3, Qt::green);
        p.fillRect(0, 0, 3, 12, Qt::green);
        p.fillRect(9, 0, 3, 12, Qt::green);
        for (QPoint corner : {QPoint(0, 0), QPoint(9, 0), QPoint(0, 9), QPoint(9, 9)})
            p.fillRect(QRect(corner, QSize(3, 3)), Qt::red);
    }
    QImage target(100, 40, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter p(&target);
        TcVideoView::drawBorderPicture(&p, QRect(10, 5, 80, 30), picture, QMargins(3, 3, 3, 3));
        // A null picture draws nothing.
        TcVideoView::drawBorderPicture(&p, QRect(0, 0, 100, 40), QPixmap(), QMargins());
    }
    QCOMPARE(target.pixelColor(9, 4), QColor(Qt::white));
    QCOMPARE(target.pixelColor(10, 5), QColor(Qt::red));
    QCOMPARE(target.pixelColor(89, 34), QColor(Qt::red));
    QCOMPARE(target.pixelColor(87, 32), QColor(Qt::red));
    QCOMPARE(target.pixelColor(86, 32), QColor(Qt::green)); // bottom edge
    QCOMPARE(target.pixelColor(50, 6), QColor(Qt::green));  // top edge, stretched
    QCOMPARE(target.pixelColor(11, 20), QColor(Qt::green)); // left edge
    QCOMPARE(target.pixelColor(50, 20), QColor(Qt::blue));  // centre, stretched both ways
    QCOMPARE(target.pixelColor(90, 35), QColor(Qt::white));
}

KX_TEST_MAIN(TestTcVideoView)
#include "tst_tcvideoview.moc"
