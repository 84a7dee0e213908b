/*
 * Tests that the main window frame builds itself from the product configuration. Each test resets
 * the framework and loads a product name plus a MoreDealsUrl extension, then constructs
 * MainWindowBase and inspects its children. The checks cover the client frame stacking the
 * extended title bar over the client area, the menu bar placed in the title bar's menu strip, and
 * a More Deals link that exists only for a non-blank address and is rebuilt on a language change.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "mainwindow/mainwindowbase.h"
#include "widgets/frmurllable.h"
#include "widgets/kxwinmenubarex.h"
#include "widgets/kxwintitlebar.h"
#include "widgets/kxwintitlebarex.h"

#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

namespace {
// Writes the product and extension XML to the app directory and loads the same strings into
// kxProductInfo, after a framework reset. The address is HTML-escaped before it goes into the
// attribute, so "a=1&b=2" reaches the XML as "a=1&amp;b=2".
void loadProduct(const QString& moreDeals)
{
    kxTestResetFramework();
    const QString product =
        QStringLiteral("<Config><Product><Name>Clipwright</Name></Product></Config>");
    const QString extend =
        QStringLiteral("<Extend><Param name=\"MoreDealsUrl\" value=\"%1\"/></Extend>")
            .arg(moreDeals.toHtmlEscaped());
    kxTestMakeAppDir(QStringLiteral("frame"), product, extend);
    kxProductInfo::instance()->loadProductXml(product);
    kxProductInfo::instance()->loadProductExtendXml(extend);
}
} // namespace

class TestMainWindowFrame : public QObject
{
    Q_OBJECT
private slots:
    void frameHoldsTheMainWindowUnderTheTitleBar()
    {
        loadProduct(QString());
        MainWindowBase frame;
        // The framework base names the window; the form keeps that name.
        QCOMPARE(frame.objectName(), QStringLiteral("kxMainWindowBase"));
        QCOMPARE(int(frame.windowFlags()), 0x0800E801);
        auto* client = frame.findChild<QFrame*>(QStringLiteral("kxMainWindowClient"));
        QVERIFY(client);
        // Exactly two layout items: the title bar first, then the client area. Any extra widget in
        // this frame breaks the index checks below.
        QCOMPARE(client->layout()->count(), 2);
        QCOMPARE(client->layout()->itemAt(0)->widget(), frame.titleBarEx());
        QCOMPARE(client->layout()->itemAt(1)->widget(), frame.clientArea());
        QCOMPARE(frame.clientArea()->objectName(), QStringLiteral("MainWindow"));
        QCOMPARE(frame.windowTitle(), QStringLiteral("Clipwright"));
        QCOMPARE(frame.titleBarEx()->titleBar()->title(), QStringLiteral("Clipwright"));

        // The menu bar sits in the title bar's menu strip with the framework menus.
        QMenuBar* bar = frame.menuBar();
        QVERIFY(frame.titleBarEx()->menuBar()->menuBarContainer()->isAncestorOf(bar));
        QStringList titles;
        for (QAction* action : bar->actions())
            titles << action->menu()->title();
        // Titles keep their mnemonic ampersands and are compared in menu-bar order.
        QCOMPARE(titles, (QStringList{"&File", "&Tools", "&Help"}));
    }

    void moreDealsLinkOnlyWithAnAddress()
    {
        // An address of blanks only counts as none, so no link is made, neither through the
        // accessor nor anywhere among the frame's children.
        loadProduct(QStringLiteral("  "));
        MainWindowBase frame;
        QVERIFY(!frame.moreDealsWidget());
        QVERIFY(!frame.findChild<frmUrlLable*>());
    }

    void moreDealsLinkInTheMenuStrip()
    {
        loadProduct(QStringLiteral(" https://deals.invalid/?a=1&b=2 "));
        MainWindowBase frame;
        auto* link = qobject_cast<frmUrlLable*>(frame.moreDealsWidget());
        QVERIFY(link);
        QCOMPARE(frame.moreDealsWidget(), link);
        QVERIFY(frame.titleBarEx()->menuBar()->userWndContainer()->isAncestorOf(link));
        const QString expected = QStringLiteral("<a href=\"https://deals.invalid/?a=1&amp;b=2\" "
                                                "style=\"color:#9cff01\">More Deals</a>");
        QCOMPARE(link->text(), expected);

        // The text is overwritten first, so passing the check after LanguageChange shows the link
        // was rebuilt from the product setting rather than left alone.
        link->setText(QStringLiteral("stale"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&frame, &change);
        QCOMPARE(link->text(), expected);
    }
};

KX_TEST_MAIN(TestMainWindowFrame)
#include "tst_mainwindowbase.moc"
