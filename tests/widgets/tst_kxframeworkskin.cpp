/*
 * Checks the shipped default skin's Framework style sheet against real widgets. initTestCase
 * composes the sheet once, creates the collector of style sheet warnings and installs the sheet
 * for the whole application. Each case then builds a framework dialog, message box or title bar
 * under the sheet, compares the values the sheet sets, and fails if any warning was collected.
 * cleanupTestCase removes the sheet and destroys the collector.
 */
#include "tests/support/kxtestharness.h"

#include "tests/widgets/kxtestdialog.h"
#include "tests/widgets/kxwidgettests.h"
#include "widgets/kxmessagebox.h"
#include "widgets/kxwidgetframe.h"
#include "widgets/kxwintitlebar.h"
#include "widgets/kxwintitlebarex.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>

#include <memory>

namespace {
const QString kFramework = QStringLiteral(KX_SOURCE_ROOT "/data/skins/default/Framework");

} // namespace

// The shipped default skin's Framework sheet styles the chrome through declared properties
// only, and every picture it names exists.
class TestFrameworkSkin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_sheet = kxComposedSkinSheet(kFramework);
        QVERIFY(!m_sheet.isEmpty());
        m_warnings = std::make_unique<KxStyleSheetWarnings>();
        qApp->setStyleSheet(m_sheet);
    }
    void cleanupTestCase()
    {
        qApp->setStyleSheet(QString());
        m_warnings.reset();
    }

    void picturesExist()
    {
        // Captures absolute .png paths that follow "url(" or a double quote; group 1 is the path
        // up to the closing bracket or quote.
        const QRegularExpression reference(QStringLiteral("(?:url\\(|\")(/[^)\"]+\\.png)"));
        int count = 0;
        // count grows once per match in the loop's increment, so afterwards it holds the number of
        // picture references, which must be at least 12.
        for (auto it = reference.globalMatch(m_sheet); it.hasNext(); ++count) {
            const QString path = it.next().captured(1);
            QVERIFY2(QFile::exists(path), qPrintable(path));
        }
        QVERIFY(count >= 12);
    }

    void dialogChrome()
    {
        KxTestDialog dialog;
        dialog.resize(360, 240);
        dialog.show();
        // The window is exposed before its mask is read. The corner pixel must lie outside the
        // mask, and the centre of the 360 x 240 window must lie inside it.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        kxWidgetFrame* frame = dialog.frame();
        QCOMPARE(frame->maskImage(), kFramework + QStringLiteral("/mask.png"));
        QCOMPARE(frame->maskMarginText(), QStringLiteral("6,6,6,6"));
        QCOMPARE(frame->frameResizeMarginText(), QStringLiteral("4,4,4,4"));
        QVERIFY(!dialog.mask().isEmpty());
        QVERIFY(!dialog.mask().contains(QPoint(0, 0)));
        QVERIFY(dialog.mask().contains(QPoint(180, 120)));
        QCOMPARE(frame->titleBar()->height(), 32);
        QVERIFY(!dialog.sysBtnSpaceStyle());
        QVERIFY2(m_warnings->warnings.isEmpty(), qPrintable(m_warnings->text()));
    }

    void messageBoxIcons()
    {
        QImage shownIcon;
        // The zero-delay timer fires inside the modal loop that showMessage starts, so the active
        // modal widget is the box being shown; reject() ends that loop.
        QTimer::singleShot(0, [&]() {
            auto* box = qobject_cast<kxMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->iconSize(), QSize(40, 40));
            for (const QIcon& icon :
                 {box->iconInformation(), box->iconWarning(), box->iconCritical(),
                  box->iconQuestion(), box->iconOK(), box->iconWrong()})
                QVERIFY(!icon.isNull());
            shownIcon = box->findChild<QLabel*>(QStringLiteral("labelicon"))->pixmap().toImage();
            box->reject();
        });
        kxMessageBox::showMessage(nullptr, QStringLiteral("T"), QStringLiteral("Saved."),
                                  kxMessageBox::Kind_OK, QMessageBox::Ok, QMessageBox::Ok,
                                  QMessageBox::Cancel);
        QCOMPARE(shownIcon.size(), QSize(40, 40));
        QVERIFY2(m_warnings->warnings.isEmpty(), qPrintable(m_warnings->text()));
    }

    void mainWindowTitleBar()
    {
        QWidget top;
        // The windowFlags property is set before attach, and the frame's title bar must then be a
        // kxWinTitleBarEx.
        top.setProperty("windowFlags", 0x0800E801);
        kxWidgetFrame frame(&top);
        frame.attach(&top, true, nullptr);
        top.show();
        auto* ex = qobject_cast<kxWinTitleBarEx*>(frame.titleBar());
        QVERIFY(ex);
        QCOMPARE(ex->logoShowMode(), kxWinTitleBarEx::LogoMode_StandardIcon);
        QCOMPARE(ex->largeIconSize(), QSize(48, 48));
        QVERIFY2(m_warnings->warnings.isEmpty(), qPrintable(m_warnings->text()));
    }

private:
    // Kept after initTestCase so that picturesExist can scan the composed text.
    QString m_sheet;
    // The collector lives from initTestCase to cleanupTestCase, so each case checks every warning
    // raised up to its own end.
    std::unique_ptr<KxStyleSheetWarnings> m_warnings;
};

KX_TEST_MAIN(TestFrameworkSkin)
#include "tst_kxframeworkskin.moc"
