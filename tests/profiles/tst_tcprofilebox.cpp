/*
 * Widget tests for TcProfileBox and the TcProfileView picker it shows as its drop-down. init
 * writes a user-profile file and a recent-picks file, loads a TcProfileModel from the fixture
 * database together with them, and shows a box in a host window with profile 101 of group 10 as
 * its current item. Tests open the picker through openPicker, type in its search box, call its
 * group hover, click and arrow slots, and click rows of the right-hand list through clickProfile.
 * They then check the box's signal and current index, the selection in both panes, the order of
 * the recent group and the pixels of the closed box.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "profiles/tcprofileallgroup.h"
#include "profiles/tcprofilebox.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofileitemmodel.h"
#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofilerecentgroup.h"
#include "profiles/tcprofileview.h"
#include "tests/profiles/profilefixture.h"
#include "widgets/wvautoscrolllistview.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {
// User profiles whose names hold characters that mean something in a search pattern.
const char kUserProfiles[] =
    "<UserProfileSet>"
    "<Profile><Id value=\"10001\"/><ProfileName value=\"AVI (DivX)\"/></Profile>"
    "<Profile><Id value=\"10002\"/><ProfileName value=\"H.264 [HD]\"/></Profile>"
    "<Profile><Id value=\"10003\"/><ProfileName value=\"Sound+Vision *\"/></Profile>"
    "<Profile><Id value=\"10004\"/><ProfileName value=\"H2264 plain\"/></Profile>"
    "<Profile><Id value=\"10005\"/><ProfileName value=\"Price $5 ^ up?\"/></Profile>"
    "</UserProfileSet>";

// Recent picks: MKV Video picked in "Video", AVI (DivX) in "User Defined", MP4 Video in a group
// the catalogue no longer has.
const char kRecentProfiles[] =
    "<RecentUsedProfileSet>"
    "<Profile><GroupID value=\"10\"/><ProfileID value=\"102\"/></Profile>"
    "<Profile><GroupID value=\"3\"/><ProfileID value=\"10001\"/></Profile>"
    "<Profile><GroupID value=\"99\"/><ProfileID value=\"101\"/></Profile>"
    "</RecentUsedProfileSet>";

// Reads the display text of each row of the filter model, which holds what the right-hand list
// shows after filtering, in row order.
QStringList shownNames(const TcProfileView* view)
{
    QStringList names;
    const QSortFilterProxyModel* filter = view->filterModel();
    for (int row = 0; row < filter->rowCount(); ++row)
        names << filter->index(row, 0).data().toString();
    return names;
}

// Sends the focus event straight to the widget, so the picker's focus handling runs without moving
// real keyboard focus between windows.
void sendFocus(QWidget* widget, QEvent::Type type)
{
    QFocusEvent event(type, Qt::MouseFocusReason);
    QApplication::sendEvent(widget, &event);
}
} // namespace

class TestTcProfileBox : public QObject
{
    Q_OBJECT

private:
    // Each test gets a fresh model from init; cleanup drops it after the host.
    std::unique_ptr<TcProfileModel> m_model;
    std::unique_ptr<QWidget> m_host;
    // Owned by m_host as a Qt child, so it is usable only between init and cleanup.
    TcProfileBox* m_box = nullptr;

    // Turns a group id into the model index of that group, the form that root indexes and
    // selections are compared in.
    QModelIndex groupIndex(int id) const { return m_model->indexOfGroup(m_model->groupById(id)); }
    QModelIndex recentIndex() const { return m_model->indexOfGroup(m_model->recentGroup()); }

    // Opens the drop-down of the box and returns its picker.
    TcProfileView* openPicker()
    {
        // Opening is asynchronous: the helper waits until the view is visible and returns null if
        // there is no view or it does not appear in time, so callers check the result with
        // QVERIFY.
        m_box->showPopup();
        TcProfileView* view = m_box->popupView();
        if (!view || !QTest::qWaitFor([view]() { return view->isVisible(); }))
            return nullptr;
        return view;
    }

    // A click on the row of the right-hand list that shows the profile.
    static void clickProfile(TcProfileView* view, int profileId)
    {
        const QSortFilterProxyModel* filter = view->filterModel();
        for (int row = 0; row < filter->rowCount(); ++row) {
            const QModelIndex index = filter->index(row, 0);
            // Filter rows are mapped back to the source model, whose internal id encodes the
            // profile id that profileIdOf extracts.
            if (TcProfileModel::profileIdOf(filter->mapToSource(index).internalId()) != profileId)
                continue;
            WvAutoScrollListView* list = view->itemList();
            // Scrolling first puts the row inside the viewport so that its visual rectangle can be
            // clicked.
            list->scrollTo(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(index).center());
            return;
        }
        QFAIL("the profile is not in the right-hand list");
    }

private slots:
    void initTestCase()
    {
        kxSrcMgr::setDpiScaleForTest(1.0);
        QVERIFY(!ProfileFixture::standardDatabase().isEmpty());
    }

    void init()
    {
        const QString root = KxTestEnvironment::root();
        // Both files are rewritten before every test, so a test that reorders the recent list does
        // not change what the next one starts from.
        QVERIFY(kxTestWriteFile(root + QStringLiteral("/user_profile.data"), kUserProfiles));
        QVERIFY(kxTestWriteFile(root + QStringLiteral("/recent_profile.data"), kRecentProfiles));
        m_model = std::make_unique<TcProfileModel>();
        // Profile set 7 from the fixture database, plus the user and recent files just written;
        // loading must succeed for any test to run.
        QVERIFY(m_model->load(ProfileFixture::standardDatabase(), 7, ProfileFixture::iconRoot(),
                              root + QStringLiteral("/user_profile.data"),
                              root + QStringLiteral("/recent_profile.data")));
        m_host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_host.get());
        m_box = new TcProfileBox(m_host.get());
        m_box->setMinimumWidth(260);
        layout->addWidget(m_box);
        layout->addStretch();
        m_host->resize(300, 120);
        m_host->show();
        // The host must be exposed before the popup can be placed and clicked relative to it.
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        // The box starts on profile 101 in group 10, which thePopupOpensOnTheCurrentProfile relies
        // on.
        m_box->setProfileModel(m_model.get(), m_model->indexOf(10, 101));
    }

    void cleanup()
    {
        // The host goes first because it owns the box, which still refers to the model.
        m_host.reset();
        m_model.reset();
    }

    void setCurrentItemIndexEmitsOnlyOnARealChange()
    {
        // A box of its own without a parent, kept apart from m_box so that its signal count starts
        // at zero.
        auto* box = new TcProfileBox;
        std::unique_ptr<TcProfileBox> owner(box);
        QSignalSpy changed(box, &TcProfileBox::currentItemIndexChanged);
        box->setProfileModel(m_model.get(), QModelIndex());
        // Setting a model together with an invalid index emits nothing.
        QCOMPARE(changed.count(), 0);

        const QModelIndex inVideo = m_model->indexOf(10, 102);
        QVERIFY(box->setCurrentItemIndex(inVideo));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.takeFirst().at(0).value<QModelIndex>(), inVideo);
        // The closed box's currentIndex is the row of the group that holds the current item.
        QCOMPARE(box->currentIndex(), groupIndex(10).row());
        QVERIFY(!box->setCurrentItemIndex(inVideo));
        // The same index made afresh is the same index.
        QVERIFY(!box->setCurrentItemIndex(m_model->index(inVideo.row(), 0, groupIndex(10))));
        QCOMPARE(changed.count(), 0);

        // The same profile reached through another group is another index.
        const QModelIndex inAll = m_model->indexOf(1, 102);
        QVERIFY(box->setCurrentItemIndex(inAll));
        QCOMPARE(box->currentIndex(), groupIndex(1).row());
        QVERIFY(box->setCurrentItemIndex(QModelIndex()));
        QVERIFY(!box->setCurrentItemIndex(QModelIndex()));
        // Only the change to the All Profiles index and the change to the invalid index were
        // emitted, so two in all.
        QCOMPARE(changed.count(), 2);
        // The currentItemIndex property reports the same value as the getter.
        QCOMPARE(box->property("currentItemIndex").value<QModelIndex>(), QModelIndex());
    }

    // Each row gives a search text and the names it must show; the special characters are matched
    // as plain text and without regard to case, over every profile. No name holds a backslash, so
    // it matches nothing, and the blanks around "VIDEO" are dropped before matching, which leaves
    // the four catalogue profiles with "video" in their names.
    void searchMatchesLiterallyOverAllProfiles_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("opening parenthesis at the end")
            << "avi (" << QStringList{QStringLiteral("AVI (DivX)")};
        QTest::newRow("closing parenthesis, other case")
            << "(divx)" << QStringList{QStringLiteral("AVI (DivX)")};
        QTest::newRow("full stop is a full stop")
            << "h.2" << QStringList{QStringLiteral("H.264 [HD]")};
        QTest::newRow("unmatched bracket") << "[" << QStringList{QStringLiteral("H.264 [HD]")};
        QTest::newRow("star") << "*" << QStringList{QStringLiteral("Sound+Vision *")};
        QTest::newRow("plus") << "d+v" << QStringList{QStringLiteral("Sound+Vision *")};
        QTest::newRow("dollar, caret, question mark")
            << "$5 ^ up?" << QStringList{QStringLiteral("Price $5 ^ up?")};
        QTest::newRow("backslash") << "\\" << QStringList{};
        QTest::newRow("blanks around the text")
            << "  VIDEO  "
            << QStringList{QStringLiteral("MP4 Video"), QStringLiteral("MKV Video"),
                           QStringLiteral("Phone Video"), QStringLiteral("Excluded From Video")};
    }
    void searchMatchesLiterallyOverAllProfiles()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        TcProfileView* view = openPicker();
        QVERIFY(view);
        QLineEdit* search = view->findChild<QLineEdit*>(QStringLiteral("editSearch"));
        // The placeholder is shown over the empty search box until focus enters it.
        QVERIFY(view->placeholder()->isVisibleTo(view));
        sendFocus(search, QEvent::FocusIn);
        QVERIFY(!view->placeholder()->isVisibleTo(view));
        QVERIFY(!view->isPlaceholderShown());
        search->setText(text);

        // Any search shows the All Profiles group in the right pane, whichever group was shown
        // before.
        QCOMPARE(view->itemModel()->rootIndex(),
                 m_model->indexOfGroup(m_model->allProfilesGroup()));
        QStringList shown = shownNames(view);
        // Both sides are sorted because the test checks which profiles are shown, not their order.
        shown.sort();
        expected.sort();
        QCOMPARE(shown, expected);
        QVERIFY(!view->isSearchEmpty());
        QToolButton* clear = view->findChild<QToolButton*>(QStringLiteral("btnCleanSearch"));
        QVERIFY(clear->isEnabled());
        QCOMPARE(clear->toolTip(), QStringLiteral("Clear search box"));

        // Clearing shows every profile of "All Profiles" again.
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(search->text(), QString());
        QVERIFY(!clear->isEnabled());
        // With the search cleared, All Profiles shows as many rows as the model has profiles.
        QCOMPARE(shownNames(view).size(), m_model->profileCount());
    }

    void blankSearchShowsEveryProfile()
    {
        TcProfileView* view = openPicker();
        QVERIFY(view);
        QLineEdit* search = view->findChild<QLineEdit*>(QStringLiteral("editSearch"));
        sendFocus(search, QEvent::FocusIn);
        // Text made only of blanks counts as an empty search and filters nothing.
        search->setText(QStringLiteral("   "));
        QVERIFY(view->isSearchEmpty());
        QCOMPARE(shownNames(view).size(), m_model->profileCount());
        // Leaving the box with a blank search brings the placeholder back.
        sendFocus(search, QEvent::FocusOut);
        QVERIFY(view->isPlaceholderShown());
        QVERIFY(view->placeholder()->isVisibleTo(view));
        QVERIFY(view->placeholder()->text().contains(QStringLiteral("Search Profile...")));
        // The placeholder is rich text that carries its colour, #818181 by default;
        // setClrSerchDefault changes it, as viewIgnoresOtherModelsAndInvalidIndexes shows.
        QVERIFY(view->placeholder()->text().contains(QStringLiteral("#818181")));
    }

    void hoverShowsAGroupUnfilteredWhileTheSearchStays()
    {
        TcProfileView* view = openPicker();
        QVERIFY(view);
        QLineEdit* search = view->findChild<QLineEdit*>(QStringLiteral("editSearch"));
        sendFocus(search, QEvent::FocusIn);
        search->setText(QStringLiteral("phone"));
        QCOMPARE(shownNames(view), QStringList{QStringLiteral("Phone Video")});
        sendFocus(search, QEvent::FocusOut);
        // A search that is not empty keeps the placeholder hidden after focus leaves.
        QVERIFY(!view->placeholder()->isVisibleTo(view));

        // The pointer rests on "Video" away from the profiles: after the delay it shows.
        QCursor::setPos(view->mapToGlobal(QPoint(-50, -50)));
        // Hovering only starts a delay, so QTRY waits for the right pane to switch to group 10.
        view->on_profileGroup_entered(groupIndex(10));
        QTRY_COMPARE(view->itemModel()->rootIndex(), groupIndex(10));
        // The hovered group is shown unfiltered: every row of group 10 appears even though the
        // search still says "phone".
        QCOMPARE(shownNames(view).size(), m_model->rowCount(groupIndex(10)));
        QCOMPARE(search->text(), QStringLiteral("phone"));
        // The 3D link shows because group 10 carries flag bit 1, which
        // theThreeDLinkShowsUnderMarkedGroupsOnly checks.
        QVERIFY(!view->findChild<QWidget*>(QStringLiteral("frmAbout3DUrl"))->isHidden());

        // Back in the search box, "All Profiles" filtered by the text again.
        sendFocus(search, QEvent::FocusIn);
        QCOMPARE(view->itemModel()->rootIndex(),
                 m_model->indexOfGroup(m_model->allProfilesGroup()));
        QCOMPARE(shownNames(view), QStringList{QStringLiteral("Phone Video")});

        // With the pointer inside the profiles when the delay ends, the right pane stays and
        // the left pane marks the shown group again.
        WvAutoScrollListView* items = view->itemList();
        // With the pointer over the profile list when the delay ends, hovering group 14 does not
        // replace the right pane, and the left pane selection goes back to All Profiles.
        QCursor::setPos(items->mapToGlobal(items->rect().center()));
        view->on_profileGroup_entered(groupIndex(14));
        QTRY_COMPARE(view->groupList()->selectionModel()->selectedRows().value(0),
                     m_model->indexOfGroup(m_model->allProfilesGroup()));
        QCOMPARE(view->itemModel()->rootIndex(),
                 m_model->indexOfGroup(m_model->allProfilesGroup()));
    }

    void theThreeDLinkShowsUnderMarkedGroupsOnly()
    {
        TcProfileView* view = openPicker();
        QVERIFY(view);
        QWidget* link = view->findChild<QWidget*>(QStringLiteral("frmAbout3DUrl"));
        // Flag bit 1 marks the groups under which the 3D link appears: group 10 has it, while
        // group 14 and the recent group hide the link.
        QVERIFY(m_model->groupById(10)->flags() & 1);
        QVERIFY(view->showGroupItems(groupIndex(10), false, QString()));
        QVERIFY(!link->isHidden());
        QVERIFY(view->showGroupItems(groupIndex(14), false, QString()));
        QVERIFY(link->isHidden());
        QVERIFY(view->showGroupItems(recentIndex(), false, QString()));
        QVERIFY(link->isHidden());
    }

    void thePopupOpensOnTheCurrentProfile()
    {
        TcProfileView* view = openPicker();
        QVERIFY(view);
        // The popup window is never narrower than the view's minimum width.
        QVERIFY(view->window()->width() >= view->minimumWidth());
        // The picker opens on group 10 with profile 101 current, matching what init set on the
        // box.
        QCOMPARE(view->itemModel()->rootIndex(), groupIndex(10));
        QCOMPARE(view->groupList()->currentIndex(), groupIndex(10));
        const QModelIndex current = view->itemList()->currentIndex();
        const QModelIndex row = view->filterModel()->mapToSource(current);
        QCOMPARE(TcProfileModel::profileIdOf(row.internalId()), 101);
        QVERIFY(view->isPlaceholderShown());
        QVERIFY(view->isSearchEmpty());

        // Right arrow and left arrow move between the panes.
        view->on_profileItem_parent();
        QCOMPARE(view->groupList()->selectionModel()->selectedRows().value(0), groupIndex(10));
        view->on_profileGroup_more();
        QCOMPARE(view->itemList()->selectionModel()->selectedRows().value(0), current);
    }

    void picksInRecentUsedAreReanchored()
    {
        // The spy is made before the picker opens so it sees every pick made through it.
        QSignalSpy changed(m_box, &TcProfileBox::currentItemIndexChanged);
        TcProfileView* view = openPicker();
        QVERIFY(view);
        view->on_profileGroup_clicked(recentIndex());
        // The recent group lists entries in file order, including the one whose group is no longer
        // in the catalogue.
        QCOMPARE(shownNames(view),
                 (QStringList{QStringLiteral("MKV Video"), QStringLiteral("AVI (DivX)"),
                              QStringLiteral("MP4 Video")}));

        // MKV Video was recorded from "Video".
        clickProfile(view, 102);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(changed.count(), 1);
        // The pick is reanchored to the group it was recorded from, group 10 here, never to the
        // recent group, and the entry moves to the front of the recent list.
        QCOMPARE(m_box->currentItemIndex(), m_model->indexOf(10, 102));
        QCOMPARE(m_model->recentGroup()->entryAt(0), qMakePair(10, 102));

        // AVI (DivX) was recorded from "User Defined".
        view = openPicker();
        view->on_profileGroup_clicked(recentIndex());
        clickProfile(view, 10001);
        QTRY_VERIFY(!view->isVisible());
        // For a user profile the recorded group 3 is used in the same way.
        QCOMPARE(m_box->currentItemIndex(), m_model->indexOf(3, 10001));
        QCOMPARE(m_model->recentGroup()->entryAt(0), qMakePair(3, 10001));

        // MP4 Video was recorded from a group that is gone: it lands in "All Profiles".
        view = openPicker();
        view->on_profileGroup_clicked(recentIndex());
        clickProfile(view, 101);
        QTRY_VERIFY(!view->isVisible());
        // Group 99 does not exist, so the pick falls back to group 1, All Profiles, and the recent
        // entry is recorded under group 1.
        QCOMPARE(m_box->currentItemIndex(), m_model->indexOf(1, 101));
        QCOMPARE(m_model->recentGroup()->entryAt(0), qMakePair(1, 101));
        QCOMPARE(changed.count(), 3);
        // None of the three emitted indexes points into the recent group.
        for (const QList<QVariant>& signal : changed) {
            QVERIFY(TcProfileModel::groupIdOf(signal.at(0).value<QModelIndex>().internalId()) !=
                    m_model->recentGroup()->id());
        }
    }

    void pickingTheCurrentProfileAgainOnlyReordersRecent()
    {
        // Setting the current index directly does not touch the recent list, whose front is still
        // (10, 102).
        m_box->setCurrentItemIndex(m_model->indexOf(3, 10001));
        QCOMPARE(m_model->recentGroup()->entryAt(0), qMakePair(10, 102));
        QSignalSpy changed(m_box, &TcProfileBox::currentItemIndexChanged);
        TcProfileView* view = openPicker();
        QVERIFY(view);
        // The picker opens on the group of the current profile, here group 3.
        QCOMPARE(view->itemModel()->rootIndex(), groupIndex(3));
        clickProfile(view, 10001);
        QTRY_VERIFY(!view->isVisible());
        // Picking the current profile again emits nothing, but it still moves (3, 10001) ahead of
        // (10, 102) in the recent list.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(m_box->currentItemIndex(), m_model->indexOf(3, 10001));
        QCOMPARE(m_model->recentGroup()->entryAt(0), qMakePair(3, 10001));
        QCOMPARE(m_model->recentGroup()->entryAt(1), qMakePair(10, 102));
    }

    void closedBoxShowsTheProfile_data()
    {
        // Mode 1 draws the small icon and the name, mode 2 the large icon alone; the last row
        // checks a box with no model.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("withModel");
        QTest::newRow("small icon and name") << 1 << true;
        QTest::newRow("large icon only") << 2 << true;
        QTest::newRow("no model") << 1 << false;
    }
    void closedBoxShowsTheProfile()
    {
        QFETCH(int, mode);
        QFETCH(bool, withModel);
        TcProfileBox box;
        box.resize(220, 48);
        if (withModel)
            box.setProfileModel(m_model.get(), m_model->indexOf(10, 101));
        box.setArrowMode(mode);
        QCOMPARE(box.arrowMode(), mode);
        // The box is rendered off screen into an image whose pixels are then counted by colour.
        const QImage shot = box.grab().toImage();
        // The fixture's small icons are blue, its large icons red.
        int blue = 0;
        int red = 0;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const QColor colour = shot.pixelColor(x, y);
                blue += colour == QColor(Qt::blue);
                red += colour == QColor(Qt::red);
            }
        }
        if (!withModel) {
            // With no model, no icon is drawn at all.
            QCOMPARE(blue + red, 0);
            return;
        }
        if (mode == 1) {
            QVERIFY(blue > 0);
            QCOMPARE(red, 0);
            return;
        }
        QCOMPARE(blue, 0);
        // Exactly 32 by 32 red pixels means the large icon is drawn once, unscaled and uncut.
        QCOMPARE(red, 32 * 32);
        // Centred left of the arrow.
        QStyleOptionComboBox option;
        option.initFrom(&box);
        const QRect arrow = box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                        QStyle::SC_ComboBoxArrow, &box);
        // The centre of the area left of the arrow: for this 220 by 48 box and an arrow 20 pixels
        // wide it is (100, 24).
        const QPoint centre((box.width() - arrow.width()) / 2, box.height() / 2);
        QCOMPARE(shot.pixelColor(centre), QColor(Qt::red));
    }

    void viewIgnoresOtherModelsAndInvalidIndexes()
    {
        TcProfileView view;
        QStringListModel other({QStringLiteral("x")});
        // A model that is not a TcProfileModel is ignored, leaving profileModel null.
        view.setModel(&other);
        QCOMPARE(view.profileModel(), nullptr);
        view.setModel(m_model.get());
        QCOMPARE(view.profileModel(), m_model.get());
        QCOMPARE(view.groupList()->model(), m_model.get());
        // Invalid indexes must leave the view as it was, with no current item, an empty visual
        // rectangle and no index far outside the view.
        view.preparePopup(QModelIndex());
        view.on_profileItem_clicked(QModelIndex());
        view.on_profileGroup_entered(QModelIndex());
        QVERIFY(!view.currentItemIndex().isValid());
        QVERIFY(view.visualRect(QModelIndex()).isEmpty());
        QVERIFY(!view.indexAt(QPoint(-100, -100)).isValid());
        // The setter changes the property of that spelling, and the placeholder text takes up the
        // new colour.
        view.setClrSerchDefault(QStringLiteral("#123456"));
        QCOMPARE(view.property("clrSerchDefault").toString(), QStringLiteral("#123456"));
        QVERIFY(view.placeholder()->text().contains(QStringLiteral("#123456")));
    }
};

KX_TEST_MAIN(TestTcProfileBox)
#include "tst_tcprofilebox.moc"
