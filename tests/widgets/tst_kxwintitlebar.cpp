/*
 * Exercises the window title bar and its extended variant with Qt Test. Each slot builds a bare
 * top-level QWidget or a KxTestDialog, attaches or fetches its title bar, and checks the result
 * through the bar's child widgets, which are looked up by object name. Window flags reach the bar
 * through the top window's "windowFlags" property before setTopWindow, or through the dialog
 * re-applying its flags. PopupWatch polls for an active popup and closes it, so a test can count
 * the menus the bar opened and read where they appeared. cleanup resets the test DPI scale after
 * every slot, since some slots change it.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxframework.h"
#include "app/kxsrcmgr.h"
#include "tests/widgets/kxtestdialog.h"
#include "widgets/kxwidgetframe.h"
#include "widgets/kxwinmenubarex.h"
#include "widgets/kxwintitlebar.h"
#include "widgets/kxwintitlebarex.h"

#include <QBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QStyleHints>
#include <QTimer>
#include <QToolButton>

namespace {
// Object names of the five system buttons, in the order the skin-flag column of buttonsForFlags
// lists them: menu, minimise, restore, maximise, close.
const char* const kButtons[] = {"btnMenu", "btnMinimize", "btnRestore", "btnMaximize", "btnClose"};

// Searches all descendants of the bar and returns null if no button has that name. Callers
// dereference the result directly, so every name in kButtons must exist on the bar.
QToolButton* button(QWidget* bar, const char* name)
{
    return bar->findChild<QToolButton*>(QString::fromLatin1(name));
}

// The application-icon label, found the same way. Its pixmap size shows the size the bar scaled
// the window icon to.
QLabel* iconLabel(QWidget* bar)
{
    return bar->findChild<QLabel*>(QStringLiteral("lblAppIcon"));
}

// Records and closes every popup menu that opens while it lives.
class PopupWatch
{
public:
    // Polls every 10 ms instead of hooking a particular menu, so it also catches a menu the bar
    // opens after a delay. The timer only fires while an event loop runs, including a loop nested
    // inside a blocking popup. A popup that opens and closes within one interval is not counted.
    PopupWatch()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                // seen counts every popup caught; pos keeps only the last one's top-left corner.
                // Closing the popup ends any loop it runs, which lets the code that opened it
                // return to the test.
                ++seen;
                pos = popup->pos();
                popup->close();
            }
        });
        m_timer.start();
    }
    int seen = 0;
    QPoint pos;

private:
    // Declared last, so it is destroyed first and its lambda cannot write seen or pos after they
    // are gone.
    QTimer m_timer;
};

// Layout items as text: "S" for a spacer, the object name for a widget, "L" for a layout.
QString itemsOf(QLayout* layout)
{
    QStringList items;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // The spacer check comes first. Anything that is neither a spacer nor a widget, such as a
        // nested layout, is written as "L", so the strings compare positions only.
        if (item->spacerItem())
            items << QStringLiteral("S");
        else if (item->widget())
            items << item->widget()->objectName();
        else
            items << QStringLiteral("L");
    }
    // For example, icon label, title label, a spacer and a nested layout give "lblAppIcon
    // lblAppTitle S L".
    return items.join(QLatin1Char(' '));
}
} // namespace

class TestWinTitleBar : public QObject
{
    Q_OBJECT
private slots:
    // Undoes the scale set by titleAndIconTracking and titleBarExLogo, so it does not carry into
    // later slots.
    void cleanup() { kxSrcMgr::setDpiScaleForTest(0); }

    // Each row gives the windowFlags value, whether the menu button is switched to MenuButtonPopup
    // first, and whether SysBtnSpaceStyle is set. In the skinFlags column, an empty field is a
    // property whose text is empty, and "-" is a property the button lacks. singleButton reads "1"
    // exactly in the rows where close is the only shown button or no button is shown. For example,
    // "default dialog" gives ",,,,3", but the same flags with the menu group give "2,0,0,0,1".
    void buttonsForFlags_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("menuGroup");
        QTest::addColumn<bool>("spaced");
        QTest::addColumn<QString>("visible");   // min, restore, max, close as 0/1
        QTest::addColumn<QString>("skinFlags"); // menu, min, restore, max, close; "-" = unset
        QTest::addColumn<QString>("single");

        QTest::newRow("default dialog") << 0x08000803 << false << false << "0001"
                                        << ",,,,3"
                                        << "1";
        QTest::newRow("main window") << 0x0800E801 << false << false << "1011"
                                     << ",2,0,0,1"
                                     << "";
        QTest::newRow("minimise and close") << 0x08004803 << false << false << "1001"
                                            << ",2,0,0,1"
                                            << "";
        QTest::newRow("minimise and maximise") << 0xC801 << false << false << "1010"
                                               << ",2,1,1,"
                                               << "";
        QTest::newRow("minimise only") << 0x4803 << false << false << "1000"
                                       << ",3,,,"
                                       << "";
        QTest::newRow("maximise and close") << 0x08008803 << false << false << "0011"
                                            << ",,2,2,1"
                                            << "";
        QTest::newRow("maximise only") << 0x8803 << false << false << "0010"
                                       << ",,3,3,"
                                       << "";
        QTest::newRow("none") << 0x803 << false << false << "0000"
                              << "-,-,-,-,-"
                              << "1";
        QTest::newRow("menu group, close") << 0x08000803 << true << false << "0001"
                                           << "2,0,0,0,1"
                                           << "1";
        QTest::newRow("menu group, maximise") << 0x8803 << true << false << "0010"
                                              << "2,0,1,1,"
                                              << "";
        QTest::newRow("menu group, minimise") << 0x4803 << true << false << "1000"
                                              << "2,1,,,"
                                              << "";
        QTest::newRow("menu group, none") << 0x803 << true << false << "0000"
                                          << "3,,,,"
                                          << "1";
        QTest::newRow("spaced main window") << 0x0800E801 << false << true << "1011"
                                            << ",2,0,0,1"
                                            << "";
        QTest::newRow("spaced menu group") << 0x0800E801 << true << true << "1011"
                                           << "3,2,0,0,1"
                                           << "";
        QTest::newRow("spaced, none") << 0x803 << false << true << "0000"
                                      << ",-,-,-,-"
                                      << "1";
    }
    void buttonsForFlags()
    {
        QFETCH(int, flags);
        QFETCH(bool, menuGroup);
        QFETCH(bool, spaced);
        QFETCH(QString, visible);
        QFETCH(QString, skinFlags);
        QFETCH(QString, single);
        QWidget top;
        top.setProperty("windowFlags", flags);
        if (spaced)
            top.setProperty("SysBtnSpaceStyle", true);
        kxWinTitleBar bar;
        // Set before setTopWindow, which is where the flags are applied. Changing the mode
        // afterwards needs a flags re-apply, as in skinSpacingFollowsDeclaredProperty.
        if (menuGroup)
            button(&bar, "btnMenu")->setPopupMode(QToolButton::MenuButtonPopup);
        QVERIFY(bar.setTopWindow(&top));

        // Built in the same order as the visible column. isHidden is used rather than isVisible
        // because the bar is never shown, so isVisible would be false for every button.
        QString shown;
        for (const char* name : {"btnMinimize", "btnRestore", "btnMaximize", "btnClose"})
            shown += button(&bar, name)->isHidden() ? QLatin1Char('0') : QLatin1Char('1');
        QCOMPARE(shown, visible);
        // The menu button stays hidden in every row, even in menu-group rows where it still gets a
        // skin flag.
        QVERIFY(button(&bar, "btnMenu")->isHidden());

        QStringList labels;
        for (const char* name : kButtons) {
            const QVariant value = button(&bar, name)->property("ButtonSkinFlag");
            // An invalid QVariant means the button never received the property, which is different
            // from one holding empty text.
            labels << (value.isValid() ? value.toString() : QStringLiteral("-"));
        }
        QCOMPARE(labels.join(QLatin1Char(',')), skinFlags);
        QCOMPARE(button(&bar, "btnClose")->property("singleButton").toString(), single);
    }

    void skinSpacingFollowsDeclaredProperty()
    {
        KxTestDialog dialog(nullptr, Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
        QWidget* bar = dialog.frame()->titleBar();
        button(bar, "btnMenu")->setPopupMode(QToolButton::MenuButtonPopup);
        // Re-applying the dialog's own flags makes the bar recompute the skin flags, so the
        // popup-mode change just made takes effect.
        dialog.setWindowFlags(dialog.windowFlags());
        QCOMPARE(button(bar, "btnMenu")->property("ButtonSkinFlag").toString(),
                 QStringLiteral("2"));
        // What a skin's "qproperty-SysBtnSpaceStyle: true" does.
        QVERIFY(dialog.setProperty("SysBtnSpaceStyle", true));
        // setProperty returned true only because the dialog declares SysBtnSpaceStyle. With
        // spacing on, the menu button goes from 2 to 3 while minimise keeps 2, as in the "spaced
        // menu group" row of buttonsForFlags.
        QCOMPARE(button(bar, "btnMenu")->property("ButtonSkinFlag").toString(),
                 QStringLiteral("3"));
        QCOMPARE(button(bar, "btnMinimize")->property("ButtonSkinFlag").toString(),
                 QStringLiteral("2"));
    }

    void closeDisabledByFlagsEx()
    {
        QWidget top;
        top.setProperty("windowFlags", 0x08000803);
        // A non-zero windowFlagsEx is read when the bar is attached, so close starts out disabled.
        top.setProperty("windowFlagsEx", 1);
        kxWinTitleBar bar;
        bar.setTopWindow(&top);
        QVERIFY(!button(&bar, "btnClose")->isEnabled());

        KxTestDialog dialog;
        QWidget* dialogBar = dialog.frame()->titleBar();
        QVERIFY(button(dialogBar, "btnClose")->isEnabled());
        // The dialog bar follows the windowFlagsExChanged signal at run time. Emitting it with 1
        // disables close, and emitting 0 enables it again, with no property change needed.
        emit dialog.windowFlagsExChanged(1);
        QVERIFY(!button(dialogBar, "btnClose")->isEnabled());
        emit dialog.windowFlagsExChanged(0);
        QVERIFY(button(dialogBar, "btnClose")->isEnabled());
    }

    void topWindowOnce()
    {
        QWidget top;
        kxWinTitleBar bar;
        // setTopWindow returns false for null and for any second call, here even with the same
        // window. The first window stays attached.
        QVERIFY(!bar.setTopWindow(nullptr));
        QVERIFY(bar.setTopWindow(&top));
        QVERIFY(!bar.setTopWindow(&top));
        QCOMPARE(bar.topWindow(), &top);
    }

    void titleAndIconTracking()
    {
        // With a scale of 1.25, the 64x64 icon below is shown at 20x20, which is 16 scaled by
        // 1.25.
        kxSrcMgr::setDpiScaleForTest(1.25);
        KxTestDialog dialog;
        auto* bar = qobject_cast<kxWinTitleBar*>(dialog.frame()->titleBar());
        // A new dialog's bar starts with an empty title. It then follows setWindowTitle and can
        // also be read through the "title" property.
        QCOMPARE(bar->title(), QString());
        dialog.setWindowTitle(QStringLiteral("Load DVD Failed"));
        QCOMPARE(bar->title(), QStringLiteral("Load DVD Failed"));
        QCOMPARE(bar->property("title").toString(), QStringLiteral("Load DVD Failed"));
        QPixmap picture(64, 64);
        picture.fill(Qt::blue);
        dialog.setWindowIcon(QIcon(picture));
        QCOMPARE(iconLabel(bar)->pixmap().size(), QSize(20, 20));

        // A language change retranslates the buttons but keeps the window's title.
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(bar, &change);
        QCOMPARE(bar->title(), QStringLiteral("Load DVD Failed"));
        QCOMPARE(button(bar, "btnClose")->toolTip(), QStringLiteral("Close"));
        QCOMPARE(button(bar, "btnMinimize")->toolTip(), QStringLiteral("Minimize"));
        // The buttons carry a tooltip only; their text stays empty.
        QVERIFY(button(bar, "btnClose")->text().isEmpty());
    }

    void iconHiddenByProduct()
    {
        // The setting is read when a bar is constructed. Turning it back on does not change the
        // bar already built, while a bar built afterwards shows its icon.
        setAboutIconShown(false);
        kxWinTitleBar hidden;
        setAboutIconShown(true);
        QVERIFY(!hidden.showIcon());
        kxWinTitleBar shown;
        QVERIFY(shown.showIcon());
    }

    void alignment()
    {
        kxWinTitleBar bar;
        auto* title = bar.findChild<QHBoxLayout*>(QStringLiteral("titleHLayout"));
        auto* buttons = bar.findChild<QVBoxLayout*>(QStringLiteral("sysBtnVLayout"));
        // The defaults are left-aligned title and middle-aligned buttons. The button layout sits
        // between two spacers, and the nested layout L comes last in the title row.
        QCOMPARE(bar.titleAlign(), kxWinTitleBar::TitleAlign_Left);
        QCOMPARE(bar.sysBtnAlign(), kxWinTitleBar::SysBtnAlign_Middle);
        QCOMPARE(itemsOf(title), QStringLiteral("lblAppIcon lblAppTitle S L"));
        QCOMPARE(itemsOf(buttons), QStringLiteral("S L S"));

        // Right moves the spacer in front of icon and title, and centre puts one on each side.
        // Going back to left restores the default order, so spacers are removed as well as added.
        bar.setTitleAlign(kxWinTitleBar::TitleAlign_Right);
        QCOMPARE(itemsOf(title), QStringLiteral("S lblAppIcon lblAppTitle L"));
        bar.setTitleAlign(kxWinTitleBar::TitleAlign_Left);
        QCOMPARE(itemsOf(title), QStringLiteral("lblAppIcon lblAppTitle S L"));
        bar.setTitleAlign(kxWinTitleBar::TitleAlign_Center);
        QCOMPARE(itemsOf(title), QStringLiteral("S lblAppIcon lblAppTitle S L"));
        // The enum can be set by key name through the property system, and the undefined value is
        // laid out like left.
        QVERIFY(bar.setProperty("titleAlign", QStringLiteral("TitleAlign_Undef")));
        QCOMPARE(itemsOf(title), QStringLiteral("lblAppIcon lblAppTitle S L"));

        // Top drops the leading spacer and bottom drops the trailing one. Middle puts both back
        // around the button layout.
        bar.setSysBtnAlign(kxWinTitleBar::SysBtnAlign_Top);
        QCOMPARE(itemsOf(buttons), QStringLiteral("L S"));
        bar.setSysBtnAlign(kxWinTitleBar::SysBtnAlign_Bottom);
        QCOMPARE(itemsOf(buttons), QStringLiteral("S L"));
        bar.setSysBtnAlign(kxWinTitleBar::SysBtnAlign_Middle);
        QCOMPARE(itemsOf(buttons), QStringLiteral("S L S"));
        // Left with spacers taken out: the title bar deletes them itself (checked by ASan).
        bar.setSysBtnAlign(kxWinTitleBar::SysBtnAlign_Top);
        bar.setTitleAlign(kxWinTitleBar::TitleAlign_Right);
    }

    void systemMenuGreying_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("enabled"); // restore, move, size, minimise, maximise, close
        const int main = 0x0800E801;
        // For the main window in normal state, every action except restore is enabled ("011111").
        // Maximised leaves only restore, minimise and close enabled; minimised leaves restore,
        // maximise and close. An empty string means no system menu is made at all.
        QTest::newRow("main, normal") << main << int(Qt::WindowNoState) << "011111";
        QTest::newRow("main, maximised") << main << int(Qt::WindowMaximized) << "100101";
        QTest::newRow("main, minimised") << main << int(Qt::WindowMinimized) << "100011";
        QTest::newRow("dialog with menu") << 0x08002803 << int(Qt::WindowNoState) << "010001";
        QTest::newRow("fixed size") << 0x0800E901 << int(Qt::WindowNoState) << "010111";
        QTest::newRow("no close") << 0xE801 << int(Qt::WindowNoState) << "011110";
        QTest::newRow("no system menu") << 0x08000803 << int(Qt::WindowNoState) << "";
    }
    void systemMenuGreying()
    {
        QFETCH(int, flags);
        QFETCH(int, state);
        QFETCH(QString, enabled);
        QWidget top;
        top.setProperty("windowFlags", flags);
        top.setWindowState(Qt::WindowStates(state));
        kxWinTitleBar bar;
        bar.setTopWindow(&top);
        // The test takes ownership of the returned menu and deletes it. createSystemMenu returns
        // null when the flags give no system menu.
        QScopedPointer<QMenu> menu(bar.createSystemMenu());
        if (enabled.isEmpty()) {
            QVERIFY(menu.isNull());
            PopupWatch watch;
            // With no system menu, showSystemMenu opens no popup either.
            bar.showSystemMenu(QPoint(1, 1));
            QCOMPARE(watch.seen, 0);
            return;
        }
        QVERIFY(menu);
        QString actual;
        for (const char* name :
             {"actRestore", "actMove", "actSize", "actMinimize", "actMaximize", "actClose"}) {
            auto* action = menu->findChild<QAction*>(QString::fromLatin1(name));
            // Each action must exist by name, even when disabled; the message names the missing
            // one.
            QVERIFY2(action, name);
            actual += action->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        }
        QCOMPARE(actual, enabled);
    }

    void systemMenuActions()
    {
        KxTestDialog dialog(nullptr, Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                                         Qt::WindowCloseButtonHint);
        dialog.setGeometry(100, 100, 400, 300);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* bar = qobject_cast<kxWinTitleBar*>(dialog.frame()->titleBar());
        QScopedPointer<QMenu> menu(bar->createSystemMenu());
        // Triggering the action skips showing the menu. The window state changes asynchronously,
        // hence QTRY_VERIFY, and the restore and maximise buttons then swap.
        menu->findChild<QAction*>(QStringLiteral("actMaximize"))->trigger();
        QTRY_VERIFY(dialog.isMaximized());
        QVERIFY(!button(bar, "btnRestore")->isHidden());
        QVERIFY(button(bar, "btnMaximize")->isHidden());
        // A new menu is built after each state change, because the enabled actions are set from
        // the window state when the menu is created, as systemMenuGreying shows.
        menu.reset(bar->createSystemMenu());
        menu->findChild<QAction*>(QStringLiteral("actRestore"))->trigger();
        QTRY_VERIFY(!dialog.isMaximized());
        QVERIFY(button(bar, "btnRestore")->isHidden());
        menu.reset(bar->createSystemMenu());
        menu->findChild<QAction*>(QStringLiteral("actClose"))->trigger();
        // Close takes effect at once, so no wait is needed.
        QVERIFY(!dialog.isVisible());
    }

    void doubleClickOnTitleMaximisesAndRestores()
    {
        KxTestDialog dialog(nullptr, Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
        dialog.setGeometry(100, 100, 400, 300);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* bar = qobject_cast<kxWinTitleBar*>(dialog.frame()->titleBar());
        QWidget* title = bar->findChild<QLabel*>(QStringLiteral("lblAppTitle"));
        // The double click lands on the title label. The bar toggles maximise, and the button swap
        // follows asynchronously.
        QTest::mouseDClick(title, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QTRY_VERIFY(dialog.isMaximized());
        QTRY_VERIFY(!button(bar, "btnRestore")->isHidden());
        QVERIFY(button(bar, "btnMaximize")->isHidden());
        QTest::mouseDClick(title, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QTRY_VERIFY(!dialog.isMaximized());
        QTRY_VERIFY(button(bar, "btnRestore")->isHidden());
        QVERIFY(!button(bar, "btnMaximize")->isHidden());

        // A plain dialog (no maximise hint) does not maximise on a double click.
        KxTestDialog plain;
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        QWidget* plainTitle =
            plain.frame()->titleBar()->findChild<QLabel*>(QStringLiteral("lblAppTitle"));
        // Without the maximise hint, the same gesture must neither maximise the dialog nor close
        // it.
        QTest::mouseDClick(plainTitle, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        QVERIFY(!kxTestSettled([&] { return plain.isMaximized(); }));
        QVERIFY(plain.isVisible());
    }

    void doubleClickOnIconCloses()
    {
        // Created before the dialog, so a menu started by the first click of the double click
        // would also be counted.
        PopupWatch watch;
        KxTestDialog dialog;
        // An icon is set so the icon label is visible and can take the clicks.
        dialog.setWindowIcon(QIcon(QPixmap(16, 16)));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QLabel* icon = iconLabel(dialog.frame()->titleBar());
        QVERIFY(icon->isVisible());
        QTest::mouseDClick(icon, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        QVERIFY(!dialog.isVisible());
        // Past the single-click delay no menu has opened.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 300);
        QCOMPARE(watch.seen, 0);
    }

    void singleClickOnIconOpensMenu()
    {
        KxTestDialog dialog(nullptr, Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        dialog.setGeometry(150, 120, 400, 300);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QWidget* bar = dialog.frame()->titleBar();
        PopupWatch watch;
        QTest::mouseClick(iconLabel(bar), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        // Straight after the click no menu is open yet; it opens once the double-click delay has
        // passed. The menu's top-left is the bar's bottom-left corner.
        QCOMPARE(watch.seen, 0);
        QTRY_COMPARE(watch.seen, 1);
        QCOMPARE(watch.pos, bar->mapToGlobal(QPoint(0, bar->height())));
        QVERIFY(dialog.isVisible());
    }

    void rightReleaseOpensMenuClamped()
    {
        KxTestDialog dialog(nullptr, Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        dialog.setGeometry(150, 120, 400, 300);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QWidget* bar = dialog.frame()->titleBar();
        PopupWatch watch;
        // Released at (-6, -4), outside the bar, and the menu opens at the bar's origin, so each
        // negative coordinate is clamped to 0. seen is already 1 when sendEvent returns, so the
        // menu runs its own loop, in which the watch closes it.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(-6, -4),
                            QPointF(bar->mapToGlobal(QPoint(-6, -4))), Qt::RightButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &release);
        QCOMPARE(watch.seen, 1);
        QCOMPARE(watch.pos, bar->mapToGlobal(QPoint(0, 0)));

        QMouseEvent inside(QEvent::MouseButtonRelease, QPointF(30, 5),
                           QPointF(bar->mapToGlobal(QPoint(30, 5))), Qt::RightButton, Qt::NoButton,
                           Qt::NoModifier);
        QApplication::sendEvent(bar, &inside);
        QCOMPARE(watch.seen, 2);
        // A release inside the bar, at (30, 5), opens the menu exactly at that point.
        QCOMPARE(watch.pos, bar->mapToGlobal(QPoint(30, 5)));
    }

    void titleBarExLogo()
    {
        kxSrcMgr::setDpiScaleForTest(1.5);
        // The icon setting is off only while the bar is constructed, and the inner title bar keeps
        // that choice.
        setAboutIconShown(false);
        kxWinTitleBarEx ex;
        setAboutIconShown(true);
        // At scale 1.5 the large icon is 72x72, which is 48 (the unscaled size in
        // titleBarExLargeIcon) times 1.5.
        QCOMPARE(ex.largeIconSize(), QSize(72, 72));
        QCOMPARE(ex.objectName(), QStringLiteral("kxWinTitleBarEx"));
        QCOMPARE(ex.titleBar()->objectName(), QStringLiteral("frmTitleBar"));
        QCOMPARE(ex.menuBar()->objectName(), QStringLiteral("frmMenuBar"));
        QVERIFY(!ex.titleBar()->showIcon());
        QVERIFY(ex.largeIconFrame()->isHidden());
        QVERIFY(ex.userLogoFrame()->isHidden());

        // The mode can be set by key name. LargeIcon shows the large-icon frame and keeps the
        // small icon off. UserDefined shows only the user-logo frame. StandardIcon hides both
        // frames and turns the small icon back on.
        QVERIFY(ex.setProperty("logoShowMode", QStringLiteral("LogoMode_LargeIcon")));
        QCOMPARE(ex.logoShowMode(), kxWinTitleBarEx::LogoMode_LargeIcon);
        QVERIFY(!ex.largeIconFrame()->isHidden());
        QVERIFY(ex.userLogoFrame()->isHidden());
        QVERIFY(!ex.titleBar()->showIcon());
        ex.setLogoShowMode(kxWinTitleBarEx::LogoMode_UserDefined);
        QVERIFY(ex.largeIconFrame()->isHidden());
        QVERIFY(!ex.userLogoFrame()->isHidden());
        ex.setLogoShowMode(kxWinTitleBarEx::LogoMode_StandardIcon);
        QVERIFY(ex.largeIconFrame()->isHidden());
        QVERIFY(ex.userLogoFrame()->isHidden());
        QVERIFY(ex.titleBar()->showIcon());
        // The value 7 is stored as given, and the small icon stays shown.
        ex.setLogoShowMode(7);
        QCOMPARE(int(ex.logoShowMode()), 7);
        QVERIFY(ex.titleBar()->showIcon());

        ex.resize(300, 60);
        ex.show();
        // Both frames are laid out as squares at the left edge, as tall as the 300x60 bar, even
        // while hidden.
        QCOMPARE(ex.largeIconFrame()->geometry(), QRect(0, 0, 60, 60));
        QCOMPARE(ex.userLogoFrame()->geometry(), QRect(0, 0, 60, 60));
    }

    void titleBarExLargeIcon()
    {
        kxWinTitleBarEx ex;
        QCOMPARE(ex.largeIconSize(), QSize(48, 48));
        QImage wide(256, 128, QImage::Format_ARGB32);
        wide.fill(Qt::darkCyan);
        const QString path = KxTestEnvironment::root() + QStringLiteral("/wide.png");
        QVERIFY(wide.save(path));
        // A 256x128 picture is scaled to exactly 48x48, so its aspect ratio is not kept.
        ex.setLargeIcon(path);
        // largeIconLoads counts file loads. Setting the same path again does not reload, while a
        // new largeIconSize reloads the file and resizes both the pixmap and the label.
        QCOMPARE(ex.largeIconLoads(), 1);
        QCOMPARE(ex.largeIconLabel()->pixmap().size(), QSize(48, 48));
        ex.setLargeIcon(path);
        QCOMPARE(ex.largeIconLoads(), 1);
        QVERIFY(ex.setProperty("largeIconSize", QSize(40, 30)));
        QCOMPARE(ex.largeIconLoads(), 2);
        QCOMPARE(ex.largeIconLabel()->pixmap().size(), QSize(40, 30));
        QCOMPARE(ex.largeIconLabel()->size(), QSize(40, 30));
        ex.setLargeIcon(KxTestEnvironment::root() + QStringLiteral("/missing.png"));
        // A missing file leaves the label with no pixmap rather than the previous one.
        QVERIFY(ex.largeIconLabel()->pixmap().isNull());
    }

    void menuStrip()
    {
        QWidget top;
        kxWinTitleBarEx ex;
        // setTopWindow is passed on to the inner title bar.
        ex.setTopWindow(&top);
        QCOMPARE(ex.titleBar()->topWindow(), &top);
        // Null is accepted for both, and the container gets no layout.
        ex.setMenuBar(nullptr);
        ex.setMenuBarUserWidget(nullptr);
        QVERIFY(ex.menuBar()->menuBarContainer()->layout() == nullptr);
        auto* bar = new QMenuBar;
        bar->addMenu(QStringLiteral("&File"));
        ex.setMenuBar(bar);
        QCOMPARE(bar->parentWidget(), ex.menuBar()->menuBarContainer());
        // The menu bar is reparented into the menu-bar container and fixed at its size hint in
        // both directions.
        QCOMPARE(bar->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(bar->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        auto* link = new QLabel(QStringLiteral("More Deals"));
        link->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        ex.setMenuBarUserWidget(link);
        // A user widget is reparented too but keeps its own size policy, and it is placed first in
        // its container's layout.
        QCOMPARE(link->parentWidget(), ex.menuBar()->userWndContainer());
        QCOMPARE(link->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(ex.menuBar()->userWndContainer()->layout()->indexOf(link), 0);
    }

    // The title is the window's (the product title, a file name): it shows as written, never
    // as markup, whether it comes from the top window or is set on the bar.
    void titleShowsAsWritten_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("bold") << "<b>Tool</b>";
        QTest::newRow("entities") << "Tool &amp;&amp;&amp;&amp; Co";
        QTest::newRow("picture") << "<img src=\"x.png\" width=\"1\"> Tool";
    }
    void titleShowsAsWritten()
    {
        QFETCH(QString, title);
        QWidget top;
        kxWinTitleBar bar;
        QVERIFY(bar.setTopWindow(&top));
        auto* label = bar.findChild<QLabel*>(QStringLiteral("lblAppTitle"));
        // Width of the characters as plain text, measured before the title is set. The check below
        // allows 10% less; for example, 200 passes with a hint of 180 or more.
        const int written = label->fontMetrics().horizontalAdvance(title);
        top.setWindowTitle(title);
        QCOMPARE(bar.title(), title);
        // Every character takes its room: as markup the text would need far less.
        QVERIFY2(label->sizeHint().width() >= written * 9 / 10,
                 qPrintable(QStringLiteral("%1 < %2").arg(label->sizeHint().width()).arg(written)));
        // Setting a different title first makes the next setTitle a real change, so the bar's own
        // setter is checked as well as the top window's title.
        bar.setTitle(QStringLiteral("Other"));
        bar.setTitle(title);
        QVERIFY2(label->sizeHint().width() >= written * 9 / 10,
                 qPrintable(QStringLiteral("%1 < %2").arg(label->sizeHint().width()).arg(written)));
    }
};

KX_TEST_MAIN(TestWinTitleBar)
#include "tst_kxwintitlebar.moc"
