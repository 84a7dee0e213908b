#include "tests/support/kxtestharness.h"

#include "tests/widgets/kxtestdialog.h"
#include "widgets/kxmessagebox.h"
#include "widgets/kxwidgetframe.h"
#include "widgets/kxwintitlebar.h"
#include "widgets/kxwintitlebarex.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>

namespace {
const QString kFramework = QStringLiteral(KX_SOURCE_ROOT "/data/skins/default/Framework");

QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // What the style sheet engine says about a rule it cannot apply.
    if (type == QtWarningMsg && (text.contains(QLatin1String("property"), Qt::CaseInsensitive) ||
                                 text.contains(QLatin1String("stylesheet"), Qt::CaseInsensitive) ||
                                 text.contains(QLatin1String("style sheet"), Qt::CaseInsensitive)))
        g_warnings << text;
    g_previous(type, context, text);
}
} // namespace

// The shipped default skin's Framework sheet styles the chrome through declared properties
// only, and every picture it names exists.
class TestFrameworkSkin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QFile file(kFramework + QStringLiteral("/skin.css"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString sheet = QString::fromUtf8(file.readAll());
        // What the resource manager does to a sheet at a screen factor of 1.
        sheet.replace(QStringLiteral(":/"), kFramework + QLatin1Char('/'));
        sheet.replace(QRegularExpression(QStringLiteral("\\{\\{(\\d+)\\}\\}")),
                      QStringLiteral("\\1"));
        m_sheet = sheet;
        g_previous = qInstallMessageHandler(collectWarnings);
        qApp->setStyleSheet(sheet);
    }
    void cleanupTestCase()
    {
        qApp->setStyleSheet(QString());
        qInstallMessageHandler(g_previous);
    }

    void picturesExist()
    {
        const QRegularExpression reference(QStringLiteral("(?:url\\(|\")(/[^)\"]+\\.png)"));
        int count = 0;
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
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
    }

    void messageBoxIcons()
    {
        QImage shownIcon;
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
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
    }

    void mainWindowTitleBar()
    {
        QWidget top;
        top.setProperty("windowFlags", 0x0800E801);
        kxWidgetFrame frame(&top);
        frame.attach(&top, true, nullptr);
        top.show();
        auto* ex = qobject_cast<kxWinTitleBarEx*>(frame.titleBar());
        QVERIFY(ex);
        QCOMPARE(ex->logoShowMode(), kxWinTitleBarEx::LogoMode_StandardIcon);
        QCOMPARE(ex->largeIconSize(), QSize(48, 48));
        QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
    }

private:
    QString m_sheet;
};

KX_TEST_MAIN(TestFrameworkSkin)
#include "tst_kxframeworkskin.moc"
