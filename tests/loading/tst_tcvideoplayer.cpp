#include "tests/support/kxtestharness.h"

#include "loading/qtcpreviewwrapper.h"
#include "loading/tcvideoplayer.h"

#include <QSlider>
#include <QToolButton>

namespace {

// Records the commands the pane gives; plays nothing.
class FakeWrapper : public QTCPreviewWrapper
{
public:
    QList<int> volumes;
    int stops = 0;
    int state = 0;

    bool updateAudio(const int32_t* volume) override
    {
        volumes.append(*volume);
        return true;
    }
    bool stop() override
    {
        ++stops;
        state = 0;
        return false;
    }
    int previewState(int* lastProgress = nullptr) const override
    {
        if (lastProgress)
            *lastProgress = 0;
        return state;
    }
};

class Pane : public TcVideoPlayer
{
public:
    FakeWrapper* fake = nullptr;
    QTCPreviewWrapper* createWrapper() override { return fake = new FakeWrapper; }
    using TcVideoPlayer::ensureWrapper;
};

} // namespace

// The preview pane's form, button states without a row, sound switch and time texts.
class TestTcVideoPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { kxTestResetFramework(); }

    void constructionStates()
    {
        Pane pane;
        QCOMPARE(pane.objectName(), QStringLiteral("TcVideoPlayer"));
        auto button = [&pane](const char* name) {
            return pane.findChild<QToolButton*>(QLatin1String(name));
        };
        for (const char* name :
             {"btnPre", "btnPlay", "btnPause", "btnStepFrame", "btnStop", "btnNext", "btnSnap",
              "btnSnapFolder", "btnSpeakerOn", "btnSpeakerOff"})
            QVERIFY2(button(name), name);
        QVERIFY(!button("btnPlay")->isEnabled());
        QVERIFY(button("btnPause")->isHidden());
        QVERIFY(!button("btnPlay")->isHidden());
        QVERIFY(!button("btnStop")->isEnabled());
        QVERIFY(!button("btnStepFrame")->isEnabled());
        QVERIFY(button("btnSpeakerOff")->isHidden());
        auto* seek = pane.findChild<QSlider*>(QStringLiteral("sliderPlayPos"));
        QVERIFY(seek && !seek->isEnabled());
        QCOMPARE(seek->maximum(), 100);
        int volume = 0;
        QVERIFY(pane.previewVolume(&volume));
        QCOMPARE(volume, 100);
        QCOMPARE(pane.previewState(), 0);

        // No row: nothing to play, nothing to stop.
        QVERIFY(pane.setPreviewItem(QModelIndex()));
        QVERIFY(!button("btnPlay")->isEnabled());
        pane.startPreview();
        QVERIFY(!pane.fake);
        pane.stopPreview();
        QVERIFY(!pane.updateSubtitle(nullptr));
    }

    void soundSwitch()
    {
        Pane pane;
        QVERIFY(pane.ensureWrapper());
        auto* on = pane.findChild<QToolButton*>(QStringLiteral("btnSpeakerOn"));
        auto* off = pane.findChild<QToolButton*>(QStringLiteral("btnSpeakerOff"));
        pane.setPreviewAudio(false, 40);
        int volume = 0;
        QVERIFY(!pane.previewVolume(&volume));
        QCOMPARE(volume, 40);
        QVERIFY(on->isHidden());
        QVERIFY(!off->isHidden());
        QCOMPARE(pane.fake->volumes.last(), 0); // muted
        pane.setPreviewAudio(true, 60);
        QVERIFY(pane.previewVolume(&volume));
        QCOMPARE(volume, 60);
        QVERIFY(!on->isHidden());
        auto* slider = pane.findChild<QSlider*>(QStringLiteral("previewVolume"));
        QCOMPARE(slider->toolTip(), QStringLiteral("60%"));
        // The wrapper is told on every change; a stopped pane stops nothing.
        QVERIFY(pane.fake->volumes.size() >= 2);
        pane.stopPreview();
        QCOMPARE(pane.previewState(), 0);
    }

    void timeText_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << QStringLiteral("00:00:00");
        QTest::newRow("hour and a bit") << 3725 << QStringLiteral("01:02:05");
        QTest::newRow("wraps at a day") << 90000 << QStringLiteral("01:00:00");
    }
    void timeText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(TcVideoPlayer::timeText(seconds), text);
    }
};

KX_TEST_MAIN(TestTcVideoPlayer)
#include "tst_tcvideoplayer.moc"
