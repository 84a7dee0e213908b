#include "tests/support/kxtestharness.h"

#include "loading/tcvideoplayer.h"
#include "loading/wvvideoviewer.h"
#include "tests/widgets/kxwidgettests.h"

#include <QFile>
#include <QRegularExpression>
#include <QToolButton>

#include <memory>

namespace {
const QString kSkin = QStringLiteral(KX_SOURCE_ROOT "/data/skins/default");

// Whether a colour is near the accent blue of the play button.
bool isAccent(const QColor& c)
{
    return c.blue() > 180 && c.red() < 120 && c.green() > 80 && c.green() < 170;
}
} // namespace

// The default skin's Player sheet: it applies without complaints, every picture it names
// exists, and the pane takes its colours and button pictures from it.
class TestPlayerSkin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        kxTestResetFramework();
        m_sheet = kxComposedSkinSheet(kSkin + QStringLiteral("/Player"));
        QVERIFY(!m_sheet.isEmpty());
        m_warnings = std::make_unique<KxStyleSheetWarnings>();
        qApp->setStyleSheet(kxComposedSkinSheet(kSkin) +
                            kxComposedSkinSheet(kSkin + QStringLiteral("/Controls")) + m_sheet);
    }
    void cleanupTestCase()
    {
        qApp->setStyleSheet(QString());
        m_warnings.reset();
    }
    void cleanup() { QVERIFY2(m_warnings->warnings.isEmpty(), qPrintable(m_warnings->text())); }

    void picturesExist()
    {
        const QRegularExpression reference(QStringLiteral("url\\((/[^)]+\\.png)\\)"));
        QSet<QString> seen;
        for (auto it = reference.globalMatch(m_sheet); it.hasNext();) {
            const QString path = it.next().captured(1);
            QVERIFY2(QImage(path).width() > 0, qPrintable(path));
            seen.insert(path);
        }
        // Ten buttons, each with its normal, hover and disabled picture.
        QCOMPARE(seen.size(), 30);
    }

    void paneTakesItsLook()
    {
        TcVideoPlayer pane;
        pane.resize(480, 420);
        pane.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pane));
        auto* render = pane.findChild<WvVideoViewer*>(QStringLiteral("wdgRender"));
        QCOMPARE(render->clrMargin(), QColor(0x0b, 0x0e, 0x12));
        QCOMPARE(render->clrPadding(), QColor(Qt::black));

        // The play button shows the skin's picture: dimmed while there is nothing to play.
        auto* play = pane.findChild<QToolButton*>(QStringLiteral("btnPlay"));
        QVERIFY(play->height() >= 30);
        const QImage idle = play->grab().toImage();
        QVERIFY(!isAccent(idle.pixelColor(idle.rect().center())));
        play->setEnabled(true);
        const QImage ready = play->grab().toImage();
        QVERIFY2(isAccent(ready.pixelColor(ready.width() / 2 - 6, ready.height() / 2)),
                 qPrintable(ready.pixelColor(ready.width() / 2 - 6, ready.height() / 2).name()));
        if (qEnvironmentVariableIsSet("KX_PLAYER_SHOT"))
            pane.grab().save(qEnvironmentVariable("KX_PLAYER_SHOT"));
    }

private:
    QString m_sheet;
    std::unique_ptr<KxStyleSheetWarnings> m_warnings;
};

KX_TEST_MAIN(TestPlayerSkin)
#include "tst_playerskin.moc"
