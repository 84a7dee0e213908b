/*
 * Checks TcAddDVDProcessingDlg under the default skin's composed style sheet. The cases cover the
 * DVD look with its waiting bar, the Blu-ray look that plays the skin's animation, the cancel
 * reporting rules and the texts restored on a language change. Every case fails if the sheet
 * raised a warning; the collector made in initTestCase gathers them and cleanup inspects them
 * after each case.
 */
#include "tests/support/kxtestharness.h"

#include "loading/tcadddvdprocessingdlg.h"
#include "tests/widgets/kxwidgettests.h"
#include "widgets/kxwaitingbar.h"

#include <QLabel>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

namespace {
// Skin folder inside the source tree; the expected GIF paths below are built from it.
const QString kSkin = QStringLiteral(KX_SOURCE_ROOT "/data/skins/default/MainWindow");
}

// The disc loading dialog: its form, both looks, the cancel rules and a language change.
class TestTcAddDVDProcessingDlg : public QObject
{
    Q_OBJECT

private:
    // Looks up a named child and ends the run with qFatal when it is missing, instead of
    // dereferencing null in a check.
    template <class T> static T* child(QWidget& dialog, const char* name)
    {
        auto* widget = dialog.findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }

private slots:
    void initTestCase()
    {
        kxTestMakeAppDir(QStringLiteral("dvddialog"), QString());
        // The warning collector is created before the sheet is applied, so warnings from parsing
        // it are caught.
        m_warnings = std::make_unique<KxStyleSheetWarnings>();
        qApp->setStyleSheet(kxComposedSkinSheet(kSkin));
        QVERIFY(!qApp->styleSheet().isEmpty());
    }
    void cleanupTestCase()
    {
        // The sheet is cleared while the collector still exists.
        qApp->setStyleSheet(QString());
        m_warnings.reset();
    }
    void cleanup() { QVERIFY2(m_warnings->warnings.isEmpty(), qPrintable(m_warnings->text())); }

    void dvdLook()
    {
        TcAddDVDProcessingDlg dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("TcAddDVDProcessingDlg"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Load DVD"));
        QCOMPARE(dialog.minimumSize(), QSize(432, 205));
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(child<QLabel>(dialog, "labelIcon")->isHidden());
        QVERIFY(child<QProgressBar>(dialog, "progressBar")->isHidden());
        auto* bar = child<kxWaitingBar>(dialog, "lblScan");
        QVERIFY(bar->isVisible());
        // In DVD mode the waiting bar plays the skin's waiting_bar.gif with more than one frame,
        // and the dialog has no animation of its own.
        QCOMPARE(bar->movieImage(), kSkin + QStringLiteral("/waiting_bar.gif"));
        QVERIFY(bar->animation()->frameCount() > 1);
        QCOMPARE(child<QPushButton>(dialog, "btnCancel")->text(), QStringLiteral("Cancel"));
        QVERIFY(dialog.animation() == nullptr);

        // Titles come from the disc: markup shows as written.
        auto* info = child<QLabel>(dialog, "labelInfo");
        QVERIFY(info->text().isEmpty());
        dialog.setAddDVDProcessingInfo(QStringLiteral("Analyzing <b>Title 2</b>..."));
        QCOMPARE(info->text(), QStringLiteral("Analyzing <b>Title 2</b>..."));
        // Plain text format with word wrap keeps a long title readable and its markup literal.
        QCOMPARE(info->textFormat(), Qt::PlainText);
        QVERIFY(info->wordWrap());
    }

    void blurayLookPlaysTheSkinsAnimation()
    {
        TcAddDVDProcessingDlg dialog;
        // Blu-ray mode is set before showing; the GIF name comes from the style sheet.
        dialog.setBDMode();
        QCOMPARE(dialog.winMacGif(), kSkin + QStringLiteral("/disc_loading.gif"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* icon = child<QLabel>(dialog, "labelIcon");
        QVERIFY(icon->isVisible());
        QVERIFY(child<kxWaitingBar>(dialog, "lblScan")->isHidden());
        QVERIFY(child<QProgressBar>(dialog, "progressBar")->isHidden());
        QMovie* animation = dialog.animation();
        QVERIFY(animation);
        QVERIFY(animation->isValid());
        QVERIFY(animation->frameCount() > 1);
        QCOMPARE(animation->state(), QMovie::Running);
        // The animation is scaled to 77x71, and the icon label shows that same movie.
        QCOMPARE(animation->scaledSize(), QSize(77, 71));
        QCOMPARE(icon->movie(), animation);
        QTRY_COMPARE(animation->currentPixmap().size(), QSize(77, 71));
    }

    void unreadableAnimationLeavesTheIconEmpty()
    {
        TcAddDVDProcessingDlg dialog;
        // Polishing first applies the sheet now, so the name set next is not overwritten.
        dialog.ensurePolished();
        dialog.setWinMacGif(KxTestEnvironment::root() + QStringLiteral("/none.gif"));
        // The sheet sets the property only on the first polish; the name given stays.
        dialog.setBDMode();
        QCOMPARE(dialog.winMacGif(), KxTestEnvironment::root() + QStringLiteral("/none.gif"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // A missing file gives an animation object that exists but is invalid, with no pixmap.
        QVERIFY(!dialog.animation()->isValid());
        QVERIFY(dialog.animation()->currentPixmap().isNull());
    }

    void cancelsLeaveTheDialogOpen()
    {
        TcAddDVDProcessingDlg dialog;
        QSignalSpy cancels(&dialog, &TcAddDVDProcessingDlg::userCanceled);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));

        // A close request counts once; the window stays.
        QVERIFY(!dialog.close());
        QVERIFY(!dialog.close());
        QCOMPARE(cancels.count(), 1);
        QVERIFY(dialog.isUserCanceled());
        QVERIFY(dialog.isVisible());

        // The button and Escape report every time.
        child<QPushButton>(dialog, "btnCancel")->click();
        child<QPushButton>(dialog, "btnCancel")->click();
        QCOMPARE(cancels.count(), 3);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(cancels.count(), 4);
        QVERIFY(dialog.isVisible());
        // No cancel closes the dialog; result stays 0 until the caller ends it.
        QCOMPARE(dialog.result(), 0);
        dialog.accept();
        QVERIFY(!dialog.isVisible());
    }

    void setUserCanceled_data()
    {
        QTest::addColumn<bool>("value");
        QTest::addColumn<int>("emitted");
        QTest::addColumn<int>("closeSignals");
        // After an outside cancel a close request adds nothing; after a reset it reports again.
        QTest::newRow("set") << true << 1 << 0;
        QTest::newRow("reset") << false << 0 << 1;
    }
    void setUserCanceled()
    {
        QFETCH(bool, value);
        QFETCH(int, emitted);
        QFETCH(int, closeSignals);
        TcAddDVDProcessingDlg dialog;
        dialog.show();
        QSignalSpy cancels(&dialog, &TcAddDVDProcessingDlg::userCanceled);
        dialog.setUserCanceled(value);
        QCOMPARE(dialog.isUserCanceled(), value);
        QCOMPARE(cancels.count(), emitted);
        QVERIFY(!dialog.close());
        QCOMPARE(cancels.count(), emitted + closeSignals);
        // Either way, the close request leaves the dialog marked canceled.
        QVERIFY(dialog.isUserCanceled());
    }

    void languageChangeRestoresTheTexts()
    {
        TcAddDVDProcessingDlg dialog;
        dialog.setBDMode();
        dialog.setWindowTitle(QStringLiteral("Loading Blu-ray..."));
        dialog.setAddDVDProcessingInfo(QStringLiteral("Analyzing Blu-ray..."));
        child<QPushButton>(dialog, "btnCancel")->setText(QStringLiteral("x"));
        dialog.show();
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&dialog, &change);
        // The title, button text and info label go back to their defaults even in Blu-ray mode,
        // and the info text that was set is cleared.
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Load DVD"));
        QCOMPARE(child<QPushButton>(dialog, "btnCancel")->text(), QStringLiteral("Cancel"));
        QVERIFY(child<QLabel>(dialog, "labelInfo")->text().isEmpty());
        // The pictures keep playing.
        QCOMPARE(child<QLabel>(dialog, "labelIcon")->movie(), dialog.animation());
        QCOMPARE(dialog.animation()->state(), QMovie::Running);
        auto* bar = child<kxWaitingBar>(dialog, "lblScan");
        QVERIFY(bar->text().isEmpty());
        // The waiting bar keeps its movie and gets no text.
        QCOMPARE(bar->movie(), bar->animation());
    }

private:
    std::unique_ptr<KxStyleSheetWarnings> m_warnings;
};

KX_TEST_MAIN(TestTcAddDVDProcessingDlg)
#include "tst_tcadddvdprocessingdlg.moc"
