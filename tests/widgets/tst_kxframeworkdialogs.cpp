/*
 * Qt Test cases for the framework's input dialog, waiting box, waiting bar, about dialog and link
 * label. Each widget is checked through the child widgets it names and the values it shows. Before
 * every case, init calls loadProduct, so the product singleton holds the sample company, years and
 * links that the about dialog reads; cases that need other years or an affiliate reload it
 * themselves, and cleanup puts the DPI override back to 0. Modal cases first queue their scripted
 * input with whenModal and then call exec(), so the input runs inside the dialog's own event loop
 * and exec() returns the result that input caused.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "tests/widgets/kxwidgettests.h"
#include "widgets/frmurllable.h"
#include "widgets/kxaboutdlg.h"
#include "widgets/kxinputdialog.h"
#include "widgets/kxwaitingbar.h"
#include "widgets/kxwaitingwidget.h"
#include "widgets/kxwidgetframe.h"
#include "widgets/kxwintitlebar.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMovie>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {
// The shipped busy animations: real multi-frame pictures.
const QString kWaitingGif =
    QStringLiteral(KX_SOURCE_ROOT "/data/skins/default/MainWindow/waiting.gif");
const QString kWaitingBarGif =
    QStringLiteral(KX_SOURCE_ROOT "/data/skins/default/MainWindow/waiting_bar.gif");

// A product with both links; %1 and %2 are the first and last year.
QString productXml(int from, int to)
{
    // The home page address holds an escaped ampersand, which the parser turns into a plain one;
    // the link tests expect it escaped again inside link markup and plain where the address is
    // shown as bare text. The chained arg calls fill %1 with the first year and %2 with the last,
    // so productXml(2020, 2026) gives FoundYear 2020 and ToYear 2026.
    return QStringLiteral(
               "<Config><Company><Title>Acme</Title><FullName>Acme Corp</FullName>"
               "<FoundYear>%1</FoundYear><ToYear>%2</ToYear></Company>"
               "<Product><Name>Tool</Name><ProductID>t1</ProductID><Version>2.5.1</Version>"
               "<LocaleType>en</LocaleType><Language lang='en'><Name>Tool Title</Name>"
               "<HomePage>https://example.invalid/home?a=1&amp;b=2</HomePage>"
               "<SupportUrl>https://example.invalid/support</SupportUrl></Language>"
               "</Product></Config>")
        .arg(from)
        .arg(to);
}

void loadProduct(const QString& affiliateXml = QString(), int from = 2020, int to = 2026)
{
    // After the framework reset, the same XML string goes both to kxTestMakeAppDir for the case's
    // folder and to loadProductXml.
    kxTestResetFramework();
    const QString xml = productXml(from, to);
    kxTestMakeAppDir(QStringLiteral("dialogs"), xml);
    kxProductInfo::instance()->loadProductXml(xml);
    // The affiliate XML is applied only after the product is loaded, and an empty string skips it;
    // the product-defaults rows run that way.
    if (!affiliateXml.isEmpty())
        kxProductInfo::instance()->applyAffiliateXml(affiliateXml);
}

// Runs the action on the dialog once it runs modally.
void whenModal(QWidget* dialog, const std::function<void()>& action)
{
    // The timer has no parent and is removed with deleteLater once it has run its action. It polls
    // every 5 ms because it is started before exec(), when the dialog is not yet modal.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, dialog, action]() {
        // Until exec() has shown the dialog and made it the active modal widget, each tick returns
        // and the next one tries again.
        if (QApplication::activeModalWidget() != dialog || !dialog->isVisible())
            return;
        // Stopping before the action means the action runs once, even if it spins the event loop
        // long enough for another interval to pass.
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

// Finds a child by type and object name anywhere below parent; findChild returns nullptr when none
// matches.
template <typename T> T* child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QString::fromLatin1(name));
}
} // namespace

// QtTest runs the private slots in declaration order, with init before and cleanup after each one;
// a slot ending in _data supplies the rows for the slot of the same name.
class TestFrameworkDialogs : public QObject
{
    Q_OBJECT
private slots:
    void init() { loadProduct(); }
    // aboutPictureArea sets a DPI scale; putting it back to 0 after every case keeps it from
    // reaching later ones.
    void cleanup() { kxSrcMgr::setDpiScaleForTest(0); }

    // Input dialog.

    void inputDialogIsAFramedPrompt()
    {
        kxInputDialog dialog;
        // The window flags here, and the standard buttons below, are compared as the exact int
        // values the dialog sets.
        QCOMPARE(int(dialog.windowFlags()), 0x08000803);
        QCOMPARE(dialog.objectName(), QStringLiteral("kxInputDialog"));
        auto* client = child<QFrame>(&dialog, "kxDialogExClient");
        // The frame's title bar must be the first item of the client frame's layout, so it sits
        // above the prompt.
        QCOMPARE(client->layout()->itemAt(0)->widget(), dialog.frame()->titleBar());
        auto* box = child<QDialogButtonBox>(&dialog, "buttonBox");
        QCOMPARE(int(box->standardButtons()), 0x400400);
        // Both texts set here must reach their widgets: the notice goes to lblNotice and the
        // window title to the frame's kxWinTitleBar.
        dialog.setWindowTitle(QStringLiteral("Save As..."));
        dialog.setNotice(QStringLiteral("Please input the new profile's name:"));
        QCOMPARE(child<QLabel>(&dialog, "lblNotice")->text(),
                 QStringLiteral("Please input the new profile's name:"));
        QCOMPARE(qobject_cast<kxWinTitleBar*>(dialog.frame()->titleBar())->title(),
                 QStringLiteral("Save As..."));
    }

    void inputDialogReturnsTheTextAsTyped_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // Typing nothing accepts the preset text unchanged.
        QTest::newRow("initial kept") << "My profile"
                                      << ""
                                      << "My profile";
        // Leading and trailing spaces survive, because the dialog returns the text without
        // trimming.
        QTest::newRow("spaces kept") << ""
                                     << "  two words  "
                                     << "  two words  ";
        // "\b" is a marker, not text to type: the test presses Backspace once, which removes the
        // single preset character and leaves an empty result.
        QTest::newRow("emptied") << "x"
                                 << "\b"
                                 << "";
        // With setMaxLength(255), typing 300 characters keeps only the first 255.
        QTest::newRow("capped at 255")
            << "" << QString(300, QLatin1Char('a')) << QString(255, QLatin1Char('a'));
    }
    void inputDialogReturnsTheTextAsTyped()
    {
        QFETCH(QString, initial);
        QFETCH(QString, typed);
        kxInputDialog dialog;
        // The length cap is set before the text so it applies to everything typed afterwards.
        dialog.setMaxLength(255);
        dialog.setText(initial);
        whenModal(&dialog, [&]() {
            QLineEdit* edit = dialog.lineEdit();
            edit->setFocus();
            // Moving the cursor to the end without selecting makes typed text append to the preset
            // text, and makes Backspace remove its last character.
            edit->end(false);
            if (typed == QLatin1String("\b"))
                QTest::keyClick(edit, Qt::Key_Backspace);
            else
                QTest::keyClicks(edit, typed);
            // Return accepts the dialog, so exec() must return Accepted and text() must give the
            // edited line.
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QTEST(dialog.text(), "expected");
    }

    void inputDialogRefusals_data()
    {
        QTest::addColumn<int>("how");
        // how selects the refusal path: 0 clicks Cancel in the button box, 1 presses Escape in the
        // line edit, 2 clicks the title bar's btnClose.
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close button") << 2;
    }
    void inputDialogRefusals()
    {
        QFETCH(int, how);
        kxInputDialog dialog;
        dialog.setText(QStringLiteral("kept"));
        whenModal(&dialog, [&]() {
            if (how == 0)
                child<QDialogButtonBox>(&dialog, "buttonBox")
                    ->button(QDialogButtonBox::Cancel)
                    ->click();
            else if (how == 1)
                QTest::keyClick(dialog.lineEdit(), Qt::Key_Escape);
            else
                dialog.frame()
                    ->titleBar()
                    ->findChild<QToolButton*>(QStringLiteral("btnClose"))
                    ->click();
        });
        // Each of the three paths must end exec() with Rejected.
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    }

    // Waiting box and bar.

    void waitingBoxIgnoresEveryCloseUntilFinish()
    {
        QWidget owner;
        // The owner is shown so that the waiting box opens over a visible parent.
        owner.show();
        kxWaitingWidget waiting(&owner);
        QCOMPARE(int(waiting.windowFlags()), 0x803);
        waiting.setModal(true);
        waiting.show();
        // Escape, close(), reject(), accept() and done(Rejected) are each tried in turn, and the
        // box must stay visible after all of them.
        QTest::keyClick(&waiting, Qt::Key_Escape);
        QVERIFY(waiting.isVisible());
        waiting.close();
        QVERIFY(waiting.isVisible());
        waiting.reject();
        waiting.accept();
        waiting.done(QDialog::Rejected);
        QVERIFY(waiting.isVisible());
        // Only finish() hides the box, and the result is Accepted even though done(Rejected) was
        // called earlier.
        waiting.finish();
        QVERIFY(!waiting.isVisible());
        QCOMPARE(waiting.result(), int(QDialog::Accepted));
    }

    void waitingBoxRunModallyEndsOnlyWithFinish()
    {
        kxWaitingWidget waiting;
        // escapes counts how often the modal action ran; whenModal stops after the first run, so
        // the count must be 1.
        int escapes = 0;
        whenModal(&waiting, [&]() {
            QTest::keyClick(&waiting, Qt::Key_Escape);
            ++escapes;
            // The 20 ms delay lets the Escape press be handled while the box is modal; the box
            // must still be visible then, and finish() alone ends exec().
            QTimer::singleShot(20, &waiting, [&]() {
                QVERIFY(waiting.isVisible());
                waiting.finish();
            });
        });
        // exec() returns Accepted because finish() is the call that ended it.
        QCOMPARE(waiting.exec(), int(QDialog::Accepted));
        QCOMPARE(escapes, 1);
    }

    void waitingBoxPlaysItsPictureOverItsWholeArea()
    {
        kxWaitingWidget waiting;
        auto* label = child<QLabel>(&waiting, "labelMovie");
        waiting.setWaitingImage(kWaitingGif);
        // A QPointer turns null when its object is deleted, which lets the replacement below show
        // that the first animation was deleted.
        QPointer<QMovie> first = waiting.animation();
        QVERIFY(first);
        // The shipped GIF has more than one frame. It starts running at once and is scaled to 100
        // x 100 while the box is not shown.
        QVERIFY(first->frameCount() > 1);
        QCOMPARE(first->state(), QMovie::Running);
        QCOMPARE(first->scaledSize(), QSize(100, 100));
        QCOMPARE(label->movie(), first.data());

        // A second picture replaces the first, which is gone.
        waiting.setWaitingImage(kWaitingGif);
        // Loading again deletes the first QMovie and hands the new one to the label.
        QVERIFY(!first);
        QCOMPARE(label->movie(), waiting.animation());
        QCOMPARE(waiting.waitingImage(), kWaitingGif);

        // Resize events reach a shown box.
        waiting.show();
        // With the box shown, a 160 x 120 resize makes the label cover the whole box and rescales
        // the running movie to that size.
        waiting.resize(160, 120);
        QCOMPARE(label->geometry(), QRect(0, 0, 160, 120));
        QCOMPARE(waiting.animation()->scaledSize(), QSize(160, 120));
        QCOMPARE(waiting.animation()->state(), QMovie::Running);

        // A path that names no picture leaves the box blank and reports nothing.
        waiting.setWaitingImage(KxTestEnvironment::root() + QStringLiteral("/missing.gif"));
        QVERIFY(!waiting.animation()->isValid());
        QVERIFY(label->pixmap().isNull());
    }

    void waitingBarFollowsItsSize()
    {
        kxWaitingBar bar;
        // The size is set before the picture is loaded, so the movie is scaled to the 240 x 10 bar
        // from the start.
        bar.resize(240, 10);
        bar.show();
        bar.setMovieImage(kWaitingBarGif);
        QMovie* animation = bar.animation();
        QCOMPARE(bar.movie(), animation);
        QCOMPARE(animation->scaledSize(), QSize(240, 10));
        // With the movie paused, three jumps reach frame 3. jumpToNextFrame returns true only
        // while a next frame exists, so the GIF needs at least four frames.
        animation->setPaused(true);
        for (int i = 0; i < 3; ++i)
            QVERIFY(animation->jumpToNextFrame());
        QCOMPARE(animation->currentFrameNumber(), 3);
        // Resizing to 120 x 8 rescales the same QMovie object, rewinds it to frame 0 and leaves it
        // running.
        bar.resize(120, 8);
        // Restarted at the first frame, scaled to the new size.
        QCOMPARE(animation->scaledSize(), QSize(120, 8));
        QCOMPARE(animation->currentFrameNumber(), 0);
        QCOMPARE(animation->state(), QMovie::Running);
        QCOMPARE(bar.movie(), animation);
    }

    // About dialog and link label.

    void aboutShowsProductVersionAndRights_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("rights");
        // Different first and last years print a range, 2020-2026; equal years print the single
        // year.
        QTest::newRow("span") << 2020 << 2026
                              << "Copyright (C) 2020-2026 Acme Corp. All rights reserved.";
        QTest::newRow("one year") << 2026 << 2026
                                  << "Copyright (C) 2026 Acme Corp. All rights reserved.";
    }
    void aboutShowsProductVersionAndRights()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        // Reloads the product with the row's years, replacing the 2020 to 2026 product that init
        // loaded.
        loadProduct(QString(), from, to);
        kxAboutDlg about;
        QCOMPARE(int(about.windowFlags()), 0x08000803);
        // The product labels show the Name of the Product element, not the language's Name, and
        // the version label adds a "Version: " prefix.
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        QCOMPARE(child<QLabel>(&about, "labelProduct")->text(), QStringLiteral("Tool"));
        QCOMPARE(child<QLabel>(&about, "labelProduct_2")->text(), QStringLiteral("Tool"));
        QCOMPARE(child<QLabel>(&about, "labelVersion")->text(), QStringLiteral("Version: 2.5.1"));
        QTEST(child<QLabel>(&about, "labelCopyright")->text(), "rights");
        // The dialog is never shown, so visibility is checked relative to it. By default the
        // horizontal product-and-version frame shows and the vertical one is hidden.
        QVERIFY(child<QFrame>(&about, "frmHorzProductVersion")->isVisibleTo(&about));
        QVERIFY(!child<QFrame>(&about, "frmVertProductVersion")->isVisibleTo(&about));
    }

    void aboutShowsOutsideTextsAsText()
    {
        // Markup in the product's file (escaped in its XML) stays text on every label.
        kxTestResetFramework();
        // The replacement elements carry escaped tags, so after parsing, the product name and
        // version contain literal angle brackets.
        QString xml = productXml(2020, 2026);
        xml.replace(QStringLiteral("<Name>Tool</Name>"),
                    QStringLiteral("<Name>T&lt;b&gt;x&lt;/b&gt;</Name>"));
        xml.replace(QStringLiteral("<Version>2.5.1</Version>"),
                    QStringLiteral("<Version>&lt;i&gt;2&lt;/i&gt;</Version>"));
        kxTestMakeAppDir(QStringLiteral("dialogs"), xml);
        kxProductInfo::instance()->loadProductXml(xml);
        kxAboutDlg about;
        // Each pair is a label's object name and the text it must show; both product labels get
        // the same text, and so do both version labels.
        const QList<std::pair<const char*, QString>> labels{
            {"labelProduct", "T<b>x</b>"},
            {"labelProduct_2", "T<b>x</b>"},
            {"labelVersion", "Version: <i>2</i>"},
            {"labelVersion_2", "Version: <i>2</i>"}};
        for (const auto& [name, text] : labels) {
            QLabel* label = child<QLabel>(&about, name);
            // A missing label fails here with its object name, instead of being dereferenced
            // below.
            QVERIFY2(label, name);
            QCOMPARE(label->text(), text);
            // PlainText format keeps the tags as visible characters instead of applying bold or
            // italic.
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
    }

    void aboutLinksFollowTheAffiliate_data()
    {
        QTest::addColumn<QString>("affiliate");
        QTest::addColumn<QString>("home"); // empty: hidden
        QTest::addColumn<QString>("support");
        // Both expected lines wrap the address in a link whose href and text are the same address,
        // with the ampersand escaped.
        const QString homeLink =
            QStringLiteral("HomePage: <a href=\"https://example.invalid/home?a=1&amp;b=2\">"
                           "https://example.invalid/home?a=1&amp;b=2</a>");
        const QString supportLink =
            QStringLiteral("Support: <a href=\"https://example.invalid/support\">"
                           "https://example.invalid/support</a>");
        QTest::newRow("product defaults") << QString() << homeLink << supportLink;
        // Hiding the home link alone leaves the line visible, showing the bare address with a
        // plain ampersand.
        QTest::newRow("home hidden, address shown")
            << "<a><custom_hide_homepage_link>true</custom_hide_homepage_link></a>"
            << "https://example.invalid/home?a=1&b=2" << supportLink;
        // With custom_homepage_showlink_onAboutDlg set to false as well, the home line is hidden.
        QTest::newRow("home hidden without the address")
            << "<a><custom_hide_homepage_link>true</custom_hide_homepage_link>"
               "<custom_homepage_showlink_onAboutDlg>false</custom_homepage_showlink_onAboutDlg>"
               "</a>"
            << "" << supportLink;
        // These rows expect the value 0 to hide the support line.
        QTest::newRow("support hidden")
            << "<a><custom_hide_support_link>0</custom_hide_support_link></a>" << homeLink << "";
        // An affiliate address with escaped tags stays escaped in both the href and the link text.
        QTest::newRow("markup in the affiliate's address stays text")
            << "<a><custom_homepage>https://x.invalid/&lt;b&gt;</custom_homepage></a>"
            << "HomePage: <a href=\"https://x.invalid/&lt;b&gt;\">https://x.invalid/&lt;b&gt;</a>"
            << supportLink;
    }
    void aboutLinksFollowTheAffiliate()
    {
        QFETCH(QString, affiliate);
        QFETCH(QString, home);
        QFETCH(QString, support);
        loadProduct(affiliate);
        kxAboutDlg about;
        auto* homeLabel = child<QLabel>(&about, "labelHomePage");
        auto* supportLabel = child<QLabel>(&about, "labelSupport");
        // An empty expected string in a row means the label must be hidden; otherwise the label
        // must be visible and show exactly that text.
        QCOMPARE(homeLabel->isVisibleTo(&about), !home.isEmpty());
        QCOMPARE(supportLabel->isVisibleTo(&about), !support.isEmpty());
        if (!home.isEmpty())
            QCOMPARE(homeLabel->text(), home);
        if (!support.isEmpty())
            QCOMPARE(supportLabel->text(), support);
        // In every row, hidden or not, the support label opens links itself.
        QVERIFY(supportLabel->openExternalLinks());
    }

    void aboutLinesWithoutAddressFollowTheLinkStates_data()
    {
        QTest::addColumn<QString>("affiliate");
        QTest::addColumn<bool>("homeShown");
        QTest::addColumn<QString>("home");
        QTest::addColumn<bool>("supportShown");
        // Without an address the link markup still appears, with an empty href and empty link
        // text.
        const QString bareHome = QStringLiteral("HomePage: <a href=\"\"></a>");
        QTest::newRow("product defaults") << QString() << true << bareHome << true;
        // Hiding only the home link still shows the line, but its text is empty because there is
        // no address to show.
        QTest::newRow("home hidden, address shown")
            << "<a><custom_hide_homepage_link>true</custom_hide_homepage_link></a>" << true
            << QString() << true;
        // Both lines are hidden here: the home line by the two home settings, the support line by
        // the value 0.
        QTest::newRow("home hidden without the address, support hidden")
            << "<a><custom_hide_homepage_link>true</custom_hide_homepage_link>"
               "<custom_homepage_showlink_onAboutDlg>false</custom_homepage_showlink_onAboutDlg>"
               "<custom_hide_support_link>0</custom_hide_support_link></a>"
            << false << QString() << false;
    }
    void aboutLinesWithoutAddressFollowTheLinkStates()
    {
        // A product without home page or support address: the lines still show or hide by the
        // link states alone.
        QFETCH(QString, affiliate);
        QFETCH(bool, homeShown);
        QFETCH(bool, supportShown);
        kxTestResetFramework();
        // This product has no Company or Language element, so there is no home page or support
        // address at all.
        const QString xml = QStringLiteral("<Config><Product><Name>Tool</Name></Product></Config>");
        kxTestMakeAppDir(QStringLiteral("bare"), xml);
        kxProductInfo::instance()->loadProductXml(xml);
        if (!affiliate.isEmpty())
            kxProductInfo::instance()->applyAffiliateXml(affiliate);
        kxAboutDlg about;
        auto* homeLabel = child<QLabel>(&about, "labelHomePage");
        auto* supportLabel = child<QLabel>(&about, "labelSupport");
        QCOMPARE(homeLabel->isVisibleTo(&about), homeShown);
        QCOMPARE(supportLabel->isVisibleTo(&about), supportShown);
        if (homeShown)
            QTEST(homeLabel->text(), "home");
        if (supportShown)
            QCOMPARE(supportLabel->text(), QStringLiteral("Support: <a href=\"\"></a>"));
    }

    void aboutSkinProperties()
    {
        kxAboutDlg about;
        // The colour is added to each link as an inline style, written as a lower-case # hex
        // value.
        about.setLinkFontColor(QColor(0x12, 0x34, 0x56));
        QCOMPARE(child<QLabel>(&about, "labelSupport")->text(),
                 QStringLiteral("Support: <a href=\"https://example.invalid/support\" "
                                "style=\"color:#123456\">https://example.invalid/support</a>"));
        QVERIFY(child<QLabel>(&about, "labelHomePage")->text().contains("color:#123456"));
        // setHorzProductVersion chooses which frame holds product and version: false shows the
        // vertical one, true the horizontal one.
        about.setHorzProductVersion(false);
        QVERIFY(!child<QFrame>(&about, "frmHorzProductVersion")->isVisibleTo(&about));
        QVERIFY(child<QFrame>(&about, "frmVertProductVersion")->isVisibleTo(&about));
        about.setHorzProductVersion(true);
        QVERIFY(child<QFrame>(&about, "frmHorzProductVersion")->isVisibleTo(&about));
        QVERIFY(!child<QFrame>(&about, "frmVertProductVersion")->isVisibleTo(&about));
    }

    void aboutPictureArea_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QSize>("area");
        // The picture area is the 476 x 138 base size times the scale, so at 1.5 it is 714 x 207.
        QTest::newRow("100 %") << 1.0 << QSize(476, 138);
        QTest::newRow("150 %") << 1.5 << QSize(714, 207);
    }
    void aboutPictureArea()
    {
        QFETCH(double, factor);
        QFETCH(QSize, area);
        kxSrcMgr::setDpiScaleForTest(factor);
        // The picture is written at the base size into cfgDir, and aboutImagePath must find it
        // there before the dialog is built.
        kxMakeSolidPicture(kxSrcMgr::cfgDir() + QStringLiteral("/about.png"), QSize(476, 138),
                           Qt::darkCyan);
        QCOMPARE(kxSrcMgr::instance()->aboutImagePath(),
                 kxSrcMgr::cfgDir() + QStringLiteral("/about.png"));
        kxAboutDlg about;
        auto* picture = child<QLabel>(&about, "lblAboutImage");
        // Equal minimum and maximum sizes pin the label to the scaled area.
        QCOMPARE(picture->minimumSize(), area);
        QCOMPARE(picture->maximumSize(), area);
        const QImage shown = picture->pixmap().toImage();
        QVERIFY(!shown.isNull());
        // The pixmap must fit inside the area, and its dark cyan centre pixel shows that the
        // written picture is the one displayed.
        QVERIFY(shown.width() <= area.width() && shown.height() <= area.height());
        QCOMPARE(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(Qt::darkCyan));
    }

    void aboutRetranslatesOnLanguageChange()
    {
        kxAboutDlg about;
        // The version label is overwritten first, so the check below can only pass if the dialog
        // sets its texts again.
        child<QLabel>(&about, "labelVersion")->setText(QStringLiteral("stale"));
        QEvent change(QEvent::LanguageChange);
        // sendEvent delivers the LanguageChange at once, so the label is rewritten before the next
        // line runs.
        QCoreApplication::sendEvent(&about, &change);
        QCOMPARE(child<QLabel>(&about, "labelVersion")->text(), QStringLiteral("Version: 2.5.1"));
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    }

    void linkLabel()
    {
        frmUrlLable link;
        // A default-built link label has this fixed object name and the default text "More Deals".
        QCOMPARE(link.objectName(), QStringLiteral("frmUrlLable"));
        QCOMPARE(link.text(), QStringLiteral("More Deals"));
        QVERIFY(link.label()->openExternalLinks());
        // Markup given to setText reaches the inner label unchanged, and that label opens external
        // links itself.
        link.setText(QStringLiteral("<a href=\"https://example.invalid\">Deals</a>"));
        QCOMPARE(link.label()->text(),
                 QStringLiteral("<a href=\"https://example.invalid\">Deals</a>"));
    }
};

KX_TEST_MAIN(TestFrameworkDialogs)
#include "tst_kxframeworkdialogs.moc"
