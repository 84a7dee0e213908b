#include "tests/support/kxtestharness.h"

#include "app/kxproductinfo.h"
#include "mainwindow/mainwindowbase.h"
#include "widgets/kxaboutdlg.h"
#include "widgets/kxwaitingbar.h"
#include "widgets/kxwaitingwidget.h"

#include <QFile>
#include <QMovie>
#include <QRegularExpression>

namespace {
const QString kSkin = QStringLiteral(KX_SOURCE_ROOT "/data/skins/default");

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

// A sheet of the skin as the resource manager composes it at a screen factor of 1.
QString sheetOf(const QString& folder)
{
    QFile file(folder + QStringLiteral("/skin.css"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString sheet = QString::fromUtf8(file.readAll());
    sheet.replace(QStringLiteral(":/"), folder + QLatin1Char('/'));
    sheet.replace(QRegularExpression(QStringLiteral("\\{\\{(\\d+)\\}\\}")), QStringLiteral("\\1"));
    return sheet;
}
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
        m_sheet = sheetOf(kSkin + QStringLiteral("/MainWindow"));
        QVERIFY(!m_sheet.isEmpty());
        g_previous = qInstallMessageHandler(collectWarnings);
        qApp->setStyleSheet(sheetOf(kSkin + QStringLiteral("/Framework")) + m_sheet);
    }
    void cleanupTestCase()
    {
        qApp->setStyleSheet(QString());
        qInstallMessageHandler(g_previous);
    }
    void cleanup() { QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join('\n'))); }

    void picturesExist()
    {
        const QRegularExpression reference(QStringLiteral("\"(/[^\"]+\\.(?:png|gif))\""));
        int count = 0;
        for (auto it = reference.globalMatch(m_sheet); it.hasNext(); ++count) {
            const QString path = it.next().captured(1);
            QVERIFY2(QFile::exists(path), qPrintable(path));
        }
        QCOMPARE(count, 2);
    }

    void busyIndicatorsPlayTheSkinsAnimations()
    {
        kxWaitingWidget waiting;
        waiting.show();
        QCOMPARE(waiting.waitingImage(), kSkin + QStringLiteral("/MainWindow/waiting.gif"));
        QVERIFY(waiting.animation()->isValid());
        QCOMPARE(waiting.animation()->state(), QMovie::Running);
        waiting.finish();

        kxWaitingBar bar;
        bar.show();
        QCOMPARE(bar.movieImage(), kSkin + QStringLiteral("/MainWindow/waiting_bar.gif"));
        QVERIFY(bar.animation()->frameCount() > 1);
    }

    void windowsTakeTheirLinkColours()
    {
        MainWindowBase frame;
        frame.show();
        QCOMPARE(frame.linkDefaultColor(), QColor(0x2f, 0x6f, 0xde));
        QCOMPARE(QApplication::palette().color(QPalette::Link), QColor(0x2f, 0x6f, 0xde));

        kxAboutDlg about;
        about.show();
        QCOMPARE(about.linkFontColor(), QColor(0x2f, 0x6f, 0xde));
        QVERIFY(about.horzProductVersion());
    }

private:
    QString m_sheet;
};

KX_TEST_MAIN(TestMainWindowSkin)
#include "tst_kxmainwindowskin.moc"
