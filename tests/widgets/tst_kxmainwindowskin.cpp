/*
 * Loads the shipped product and installs the default skin's Framework sheet followed by its
 * MainWindow sheet as the application style sheet. It then checks that the MainWindow sheet's
 * picture references name existing files, that the busy widgets load the skin's GIFs, and that the
 * main frame and about dialog pick up the sheet's link colour. initTestCase must run first: it
 * fills m_sheet, installs the sheets and creates the warnings collector. cleanup reads that
 * collector after every test, so any style sheet warning it holds fails that test.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "mainwindow/mainwindowbase.h"
#include "tests/widgets/kxwidgettests.h"
#include "widgets/kxaboutdlg.h"
#include "widgets/kxwaitingbar.h"
#include "widgets/kxwaitingwidget.h"

#include <QFile>
#include <QMovie>
#include <QRegularExpression>

#include <memory>

namespace {
// Built from KX_SOURCE_ROOT at compile time, so the tests read the skin from the source tree.
const QString kSkin = QStringLiteral(KX_SOURCE_ROOT "/data/skins/default");

} // namespace

// The default skin's MainWindow sheet sets the framework windows' declared properties, and the
// pictures it names exist and play.
class TestMainWindowSkin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        kxTestMakeAppDir(QStringLiteral("skin"), QString());
        kxTestLoadShippedProduct();
        m_sheet = kxComposedSkinSheet(kSkin + QStringLiteral("/MainWindow"));
        QVERIFY(!m_sheet.isEmpty());
        // The collector is created before the sheet is installed, so it is already in place when
        // the sheet is applied.
        m_warnings = std::make_unique<KxStyleSheetWarnings>();
        qApp->setStyleSheet(kxComposedSkinSheet(kSkin + QStringLiteral("/Framework")) + m_sheet);
    }
    void cleanupTestCase()
    {
        qApp->setStyleSheet(QString());
        m_warnings.reset();
    }
    void cleanup() { QVERIFY2(m_warnings->warnings.isEmpty(), qPrintable(m_warnings->text())); }

    void picturesExist()
    {
        // Matches a double-quoted absolute path ending in .png or .gif and captures the path
        // without quotes, for example "/a/b/waiting.gif" gives /a/b/waiting.gif. Relative or
        // unquoted paths are not counted.
        const QRegularExpression reference(QStringLiteral("\"(/[^\"]+\\.(?:png|gif))\""));
        int count = 0;
        // count grows in the loop step, so it counts every match. A failed QVERIFY2 returns at
        // once, so the count check runs only when all paths exist.
        for (auto it = reference.globalMatch(m_sheet); it.hasNext(); ++count) {
            const QString path = it.next().captured(1);
            QVERIFY2(QFile::exists(path), qPrintable(path));
        }
        // The busy box, the font-cache notice, the busy bar and the disc loading dialog.
        QCOMPARE(count, 4);
    }

    void busyIndicatorsPlayTheSkinsAnimations()
    {
        kxWaitingWidget waiting;
        waiting.show();
        // Comparing with the full skin path shows the widget took its image from the installed
        // sheet.
        QCOMPARE(waiting.waitingImage(), kSkin + QStringLiteral("/MainWindow/waiting.gif"));
        QVERIFY(waiting.animation()->isValid());
        QCOMPARE(waiting.animation()->state(), QMovie::Running);
        waiting.finish();

        kxWaitingBar bar;
        bar.show();
        QCOMPARE(bar.movieImage(), kSkin + QStringLiteral("/MainWindow/waiting_bar.gif"));
        // More than one frame shows the GIF is really animated.
        QVERIFY(bar.animation()->frameCount() > 1);
    }

    void windowsTakeTheirLinkColours()
    {
        MainWindowBase frame;
        frame.show();
        QCOMPARE(frame.linkDefaultColor(), QColor(0x2f, 0x6f, 0xde));
        // The sheet's link colour must also reach the application palette, not only the frame's
        // own property.
        QCOMPARE(QApplication::palette().color(QPalette::Link), QColor(0x2f, 0x6f, 0xde));

        kxAboutDlg about;
        about.show();
        QCOMPARE(about.linkFontColor(), QColor(0x2f, 0x6f, 0xde));
        QVERIFY(about.horzProductVersion());
    }

private:
    QString m_sheet;
    std::unique_ptr<KxStyleSheetWarnings> m_warnings;
};

KX_TEST_MAIN(TestMainWindowSkin)
#include "tst_kxmainwindowskin.moc"
