/*
 * Tests how kxSplashScreen reads its layout, sizes and places itself, fills in its texts and hands
 * over to the main window. Each test points kxSrcMgr at its own application folder and pins a DPI
 * factor. It writes or removes splashscreen.xml through writeLayout and then constructs a splash
 * screen, which has read the layout by the time the checks run. Rows cover the built-in layout
 * when the file is absent, unreadable or lacks a positive size, and the scaling of rectangles read
 * from the file. They also cover colour handling per line and the alert finish() raises through a
 * test hook.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsrcmgr.h"
#include "tests/widgets/kxwidgettests.h"
#include "widgets/kxsplashscreen.h"

#include <QLabel>
#include <QMovie>
#include <QScreen>

namespace {
// The application folder of this test, with or without a layout file.
QString appDir()
{
    return KxTestEnvironment::root() + QStringLiteral("/splashapp");
}

// Any earlier file is removed first, so a null xml leaves no layout file, which is how tests ask
// for the built-in layout.
void writeLayout(const QByteArray& xml)
{
    QFile::remove(appDir() + QStringLiteral("/splashscreen.xml"));
    if (!xml.isNull())
        QVERIFY(kxTestWriteFile(appDir() + QStringLiteral("/splashscreen.xml"), xml));
}

QRect labelRect(const QLabel* label)
{
    return label->geometry();
}

// The windows finish() alerted, with the duration asked for.
QList<QPair<QWidget*, int>> g_alerts;
// Appends to g_alerts; finishAlertsTheMainWindowOnce clears the list before each row so earlier
// alerts are not counted.
void recordAlert(QWidget* window, int duration)
{
    g_alerts.append({window, duration});
}
} // namespace

class TestSplashScreen : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QDir().mkpath(appDir());
        kxSrcMgr::setApplicationDirForTest(appDir());
    }
    // Resets both test hooks, so a test that pins no factor, such as textsAndLanguageChange, gets
    // the factor 0 passed here rather than one left by an earlier test.
    void cleanup()
    {
        kxSrcMgr::setDpiScaleForTest(0);
        kxSrcMgr::setApplicationDirForTest(QString());
    }

    void builtInLayoutWithoutFile_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QSize>("size");
        // The built-in size is scaled and rounded: 513 x 1.25 = 641.25 gives 641, 513 x 1.5 =
        // 769.5 gives 770, and 288 gives 360 and 432.
        QTest::newRow("1.0") << 1.0 << QSize(513, 288);
        QTest::newRow("1.25") << 1.25 << QSize(641, 360);
        QTest::newRow("1.5") << 1.5 << QSize(770, 432);
    }
    void builtInLayoutWithoutFile()
    {
        QFETCH(double, factor);
        writeLayout(QByteArray());
        kxSrcMgr::setDpiScaleForTest(factor);
        kxSplashScreen splash;
        QTEST(splash.size(), "size");
        QCOMPARE(int(splash.windowFlags()), 0x4080F);
        // The labels keep their built-in, unscaled places.
        QCOMPARE(labelRect(splash.messageLabel()), QRect(20, 250, 250, 16));
        QCOMPARE(labelRect(splash.copyRightLabel()), QRect(15, 269, 500, 20));
        QCOMPARE(labelRect(splash.versionLabel()), QRect(350, 220, 131, 20));
        QCOMPARE(int(splash.versionLabel()->alignment()), 129);
        QCOMPARE(splash.messageLabel()->text(), QStringLiteral("Load..."));
        QVERIFY(splash.messageColor().isEmpty());
    }

    void layoutFileAtPinnedFactor()
    {
        writeLayout("<?xml version='1.0'?>"
                    "<Splash>"
                    "<!-- a comment before the layout does not count as its element -->"
                    "<Layout><Width>500</Width><Height>300</Height>"
                    "<Message x='10' y='20' width='100' height='16' color='#c9d3dd'"
                    " valign='bottom' halign='right'/>"
                    "<Message x='99' y='99' width='99' height='99' color='red'/>"
                    "<Version x='300' y='212' width='197' height='22' color='white'/>"
                    "<CopyRight x='14' y='x' width='483' height='18' valign='top'"
                    " halign='center'/>"
                    "</Layout></Splash>");
        kxSrcMgr::setDpiScaleForTest(1.25);
        kxSplashScreen splash;
        const QRect screen = splash.screen()->geometry();
        const int cx = (screen.left() + screen.right()) / 2;
        const int cy = (screen.top() + screen.bottom()) / 2;
        // 625 x 375 is 500 x 300 times 1.25; the top-left is the screen centre minus half of that,
        // truncated by int().
        QCOMPARE(splash.geometry(), QRect(int(cx - 312.5), int(cy - 187.5), 625, 375));
        // Rectangles scaled and truncated; a value that is no number reads as 0.
        QCOMPARE(labelRect(splash.messageLabel()), QRect(12, 25, 125, 20));
        // Version: 212 x 1.25 = 265, 197 x 1.25 = 246.25 gives 246, and 22 x 1.25 = 27.5 gives 27.
        QCOMPARE(labelRect(splash.versionLabel()), QRect(375, 265, 246, 27));
        QCOMPARE(labelRect(splash.copyRightLabel()), QRect(17, 0, 603, 22));
        QCOMPARE(int(splash.messageLabel()->alignment()), 66);
        QCOMPARE(int(splash.versionLabel()->alignment()), 129);
        QCOMPARE(int(splash.copyRightLabel()->alignment()), 36);
        // Only the first entry of a name counts.
        QCOMPARE(splash.messageColor(), QStringLiteral("#c9d3dd"));
        QCOMPARE(splash.versionColor(), QStringLiteral("white"));
        QVERIFY(splash.copyRightColor().isEmpty());
    }

    void centredAtTheExactScreenCentre()
    {
        // With the screen's centre known, the worked example: 500 x 300 at 1.25 around (959, 539)
        // lands at (646, 351); here the offscreen screen's own centre is used the same way.
        writeLayout("<S><L><Width>400</Width><Height>200</Height></L></S>");
        kxSrcMgr::setDpiScaleForTest(1.0);
        kxSplashScreen splash;
        const QRect screen = splash.screen()->geometry();
        QCOMPARE(splash.size(), QSize(400, 200));
        // (left + right) / 2 uses QRect::right(), which is left + width - 1, so for an even width
        // this is the pixel just left of the middle.
        QCOMPARE(splash.x(), (screen.left() + screen.right()) / 2 - 200);
        QCOMPARE(splash.y(), (screen.top() + screen.bottom()) / 2 - 100);
    }

    void sizeThatIsNotPositiveKeepsTheBuiltInSize_data()
    {
        QTest::addColumn<QByteArray>("xml");
        // Each row keeps a Message rectangle, to show that labels are still read from the file
        // when the size is not.
        QTest::newRow("no size") << QByteArray(
            "<S><L><Message x='4' y='8' width='40' height='12'/></L></S>");
        QTest::newRow("zero width") << QByteArray("<S><L><Width>0</Width><Height>300</Height>"
                                                  "<Message x=\"4\" y=\"8\" width=\"40\" "
                                                  "height=\"12\"/></L></S>");
        QTest::newRow("negative height")
            << QByteArray("<S><L><Width>500</Width><Height>-3</Height>"
                          "<Message x=\"4\" y=\"8\" width=\"40\" height=\"12\"/></L></S>");
    }
    void sizeThatIsNotPositiveKeepsTheBuiltInSize()
    {
        QFETCH(QByteArray, xml);
        writeLayout(xml);
        kxSrcMgr::setDpiScaleForTest(1.25);
        kxSplashScreen splash;
        // The size is the built-in 513 x 288 at 1.25, yet the Message rectangle 4, 8, 40, 12 from
        // the file is scaled to 5, 10, 50, 15.
        QCOMPARE(splash.size(), QSize(641, 360));
        QCOMPARE(labelRect(splash.messageLabel()), QRect(5, 10, 50, 15));
    }

    void unreadableLayoutKeepsTheBuiltInLayout()
    {
        writeLayout("<S><L><Width>500</Width>"); // not well-formed
        kxSrcMgr::setDpiScaleForTest(1.0);
        kxSplashScreen splash;
        // Nothing from the broken file is taken: neither the width 500 nor any colour.
        QCOMPARE(splash.size(), QSize(513, 288));
        QCOMPARE(labelRect(splash.messageLabel()), QRect(20, 250, 250, 16));
        QVERIFY(splash.versionColor().isEmpty());
    }

    void pictureFillsTheWindowBehindTheTexts()
    {
        writeLayout(QByteArray());
        kxSrcMgr::setDpiScaleForTest(1.0);
        // The picture is 100 x 50, smaller than the window, so the size comparison below shows the
        // frame is scaled to the whole window.
        const QString picture = kxMakeSolidPicture(appDir() + QStringLiteral("/splashscreen.png"),
                                                   QSize(100, 50), Qt::darkBlue);
        kxSplashScreen splash;
        // The path kxSrcMgr resolves for the language must be the file just written, as the
        // fileName comparison checks.
        splash.setMovie(kxSrcMgr::splashImagePath(QStringLiteral("en")));
        QVERIFY(splash.movie());
        QCOMPARE(splash.movie()->fileName(), picture);
        // Waits through the event loop until the movie has a frame, since one need not be there at
        // once.
        QTRY_VERIFY(!splash.movie()->currentPixmap().isNull());
        QCOMPARE(splash.movie()->currentPixmap().size(), splash.size());
        // (5, 5) lies outside every text label of the built-in layout, so childAt finds the label
        // that shows the picture.
        auto* pictureLabel = qobject_cast<QLabel*>(splash.childAt(5, 5));
        QVERIFY(pictureLabel);
        QCOMPARE(pictureLabel->movie(), splash.movie());
        QCOMPARE(pictureLabel->geometry(), splash.rect());
        // The texts lie above the picture.
        QCOMPARE(splash.childAt(splash.messageLabel()->geometry().center()), splash.messageLabel());
    }

    void textsAndLanguageChange()
    {
        writeLayout(QByteArray());
        kxSplashScreen splash;
        splash.setMessage(QStringLiteral("<font color = red>Loading skin...</font>"));
        splash.setVersion(QStringLiteral("<b>Version: 1.0"));
        splash.setCopyRight(QStringLiteral("Copyright (C) 2026 Kelvane"));
        QCOMPARE(splash.copyRightLabel()->text(), QStringLiteral("Copyright (C) 2026 Kelvane"));
        // A language change puts the message and version back to their built-in texts, replacing
        // those set above.
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&splash, &change);
        QCOMPARE(splash.messageLabel()->text(), QStringLiteral("Load..."));
        QCOMPARE(splash.versionLabel()->text(), QStringLiteral("Version"));
    }

    // The colour attributes are outside text: only a colour goes into the font tag of a line,
    // anything else leaves the tag out, and the colour is kept as it was read.
    void linesTakeOnlyColours_data()
    {
        QTest::addColumn<QByteArray>("attribute"); // as written in the file
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("line");
        QTest::newRow("hexadecimal") << QByteArray("#c9d3dd") << "#c9d3dd"
                                     << "<font color = #c9d3dd>Load &amp; go</font>";
        QTest::newRow("short hexadecimal") << QByteArray("#fff") << "#fff"
                                           << "<font color = #fff>Load &amp; go</font>";
        QTest::newRow("name") << QByteArray("white") << "white"
                              << "<font color = white>Load &amp; go</font>";
        QTest::newRow("none") << QByteArray() << ""
                              << "Load &amp; go";
        // The XML reader decodes the entities, so the stored colour holds the raw characters, yet
        // coloredText still leaves the tag out.
        QTest::newRow("markup") << QByteArray("red&gt;&lt;img src=&quot;x.png&quot;&gt;&lt;b")
                                << "red><img src=\"x.png\"><b"
                                << "Load &amp; go";
        QTest::newRow("another attribute") << QByteArray("red size=7") << "red size=7"
                                           << "Load &amp; go";
        QTest::newRow("not a colour") << QByteArray("#12345g") << "#12345g"
                                      << "Load &amp; go";
    }
    void linesTakeOnlyColours()
    {
        QFETCH(QByteArray, attribute);
        QFETCH(QString, color);
        QFETCH(QString, line);
        // A null attribute writes no color attribute at all; otherwise the same attribute goes on
        // all three lines.
        const QByteArray colorAttribute =
            attribute.isNull() ? QByteArray() : " color=\"" + attribute + "\"";
        writeLayout("<Splash><Layout><Width>500</Width><Height>300</Height>"
                    "<Message x='10' y='20' width='100' height='16'" +
                    colorAttribute + "/><Version" + colorAttribute + "/><CopyRight" +
                    colorAttribute + "/></Layout></Splash>");
        kxSplashScreen splash;
        QCOMPARE(splash.messageColor(), color);
        QCOMPARE(splash.versionColor(), color);
        QCOMPARE(splash.copyRightColor(), color);
        // coloredText is static and takes colour and text apart; the text passes through unchanged
        // in every row.
        QCOMPARE(
            kxSplashScreen::coloredText(splash.messageColor(), QStringLiteral("Load &amp; go")),
            line);
    }

    void finishAlertsTheMainWindowOnce_data()
    {
        QTest::addColumn<bool>("hasMainWindow");
        QTest::addColumn<bool>("asChild");
        QTest::newRow("top-level main window") << true << false;
        QTest::newRow("main window inside a frame") << true << true;
        QTest::newRow("no main window") << false << false;
    }
    void finishAlertsTheMainWindowOnce()
    {
        QFETCH(bool, hasMainWindow);
        QFETCH(bool, asChild);
        writeLayout(QByteArray());
        g_alerts.clear();
        // The hook routes alerts to recordAlert; it is removed right after finish(), before any
        // check that could return early and leave it installed.
        kxSplashScreen::setAlertForTest(&recordAlert);
        QWidget frame;
        // inner is owned by frame; main is either the frame itself or this child inside it.
        auto* inner = new QWidget(&frame);
        QWidget* main = asChild ? inner : &frame;
        frame.show();
        kxSplashScreen splash;
        splash.show();
        splash.finish(hasMainWindow ? main : nullptr);
        kxSplashScreen::setAlertForTest(nullptr);
        QVERIFY(!splash.isVisible());
        // The alert lasts until the window is activated (duration 0); it goes to the top-level
        // window, also when the main window sits inside a frame.
        const QList<QPair<QWidget*, int>> expected = hasMainWindow
                                                         ? QList<QPair<QWidget*, int>>{{&frame, 0}}
                                                         : QList<QPair<QWidget*, int>>{};
        // With a main window, exactly one alert reaches frame, the top-level window, in both rows;
        // without one, none is raised.
        QCOMPARE(g_alerts, expected);
    }

    void finishHandsOverToTheMainWindow()
    {
        writeLayout(QByteArray());
        QWidget main;
        main.show();
        kxSplashScreen splash;
        splash.show();
        QVERIFY(splash.isVisible());
        // finish() hides the splash screen but leaves the main window shown.
        splash.finish(&main);
        QVERIFY(!splash.isVisible());
        QVERIFY(main.isVisible());
    }
};

KX_TEST_MAIN(TestSplashScreen)
#include "tst_kxsplashscreen.moc"
