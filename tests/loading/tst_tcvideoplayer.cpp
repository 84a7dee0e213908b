#include "tests/support/kxtestharness.h"

#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "loading/qtcpreviewwrapper.h"
#include "loading/tcvideoplayer.h"
#include "loading/wvvideoviewer.h"
#include "records/tceditsettings.h"
#include "tests/model/modelfixtures.h"
#include "widgets/wvplayseekingbar.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// A wrapper that plays nothing: it records the pane's commands and answers them with the
// signals a real preview gives, at once and on the same thread.
class ScriptedWrapper : public QTCPreviewWrapper
{
public:
    struct Open
    {
        QSize original, render, output, ratio;
        int volume = 0; // the record's volume at the moment of opening
    };
    QList<Open> opens;
    bool openAnswer = true;
    int state = 0;
    int plays = 0, pauses = 0, stops = 0, steps = 0, snapshots = 0;
    QList<int> seeks;
    QList<int> volumes;
    QImage picture;

    bool openInput(int widthOri, int heightOri, int widthRender, int heightRender, int widthOutput,
                   int heightOutput, int num, int den, int, quintptr,
                   const TcEditSettings* record) override
    {
        opens.append({QSize(widthOri, heightOri), QSize(widthRender, heightRender),
                      QSize(widthOutput, heightOutput), QSize(num, den),
                      record ? record->volume : -1});
        state = 0;
        return openAnswer && record;
    }
    bool play() override
    {
        if (state == 2 || opens.isEmpty() || !openAnswer)
            return false;
        ++plays;
        state = 2;
        emit previewStarted();
        return true;
    }
    bool pause() override
    {
        if (state != 2)
            return false;
        ++pauses;
        state = 1;
        emit previewPaused();
        return true;
    }
    bool stop() override
    {
        ++stops;
        if (state == 0)
            return false;
        state = 0;
        emit previewStopped(false);
        return true;
    }
    bool stepFrame() override
    {
        ++steps;
        state = 1;
        emit previewPaused();
        return true;
    }
    bool seek(int seconds) override
    {
        seeks.append(seconds);
        return true;
    }
    bool snapshot() override
    {
        ++snapshots;
        return state != 0;
    }
    int previewState(int* lastProgress = nullptr) const override
    {
        if (lastProgress)
            *lastProgress = 0;
        return state;
    }
    bool updateAudio(const int32_t* volume) override
    {
        volumes.append(*volume);
        return true;
    }
    bool pictureImage(QImage& out) override
    {
        out = picture;
        return !picture.isNull();
    }
    // The library reached the end of the input.
    void runToEnd()
    {
        state = 0;
        emit previewStopped(false);
    }
};

class Pane : public TcVideoPlayer
{
public:
    QPointer<ScriptedWrapper> fake;
    int made = 0;
    bool opens = true; // what the wrappers made answer to openInput

    Pane()
    {
        // Shown, so the viewers have their laid-out size when the pane asks them for one.
        resize(480, 400);
        show();
    }
    QTCPreviewWrapper* createWrapper() override
    {
        ++made;
        fake = new ScriptedWrapper;
        fake->openAnswer = opens;
        return fake;
    }
    using TcVideoPlayer::ensureWrapper;

    QToolButton* button(const char* name) const
    {
        return findChild<QToolButton*>(QLatin1String(name));
    }
    WvPlaySeekingBar* seekBar() const
    {
        return findChild<WvPlaySeekingBar*>(QStringLiteral("sliderPlayPos"));
    }
    QSlider* volume() const { return findChild<QSlider*>(QStringLiteral("previewVolume")); }
    WvVideoViewer* render() const { return findChild<WvVideoViewer*>(QStringLiteral("wdgRender")); }
    QString times() const
    {
        return findChild<QLabel*>(QStringLiteral("labelCurrentTime"))->text() + QLatin1Char('/') +
               findChild<QLabel*>(QStringLiteral("labelTotalTime"))->text();
    }
    // The enabled (+), disabled (-) or hidden (h) state of the buttons that change with the
    // preview, in the order play, pause, step, snap, stop, seek bar.
    QString states() const
    {
        QString text;
        for (QWidget* w :
             QList<QWidget*>{button("btnPlay"), button("btnPause"), button("btnStepFrame"),
                             button("btnSnap"), button("btnStop"), seekBar()})
            text += w->isHidden() ? QLatin1Char('h')
                                  : (w->isEnabled() ? QLatin1Char('+') : QLatin1Char('-'));
        return text;
    }
};

} // namespace

// The preview pane over a scripted wrapper: the form, the button states of each step, the seek
// bar, the volume rule, previous and next rows, snapshots and the snapshot folder.
class TestTcVideoPlayer : public KxModelTestBase
{
    Q_OBJECT

private:
    TcVideoItem* m_video = nullptr;   // 60 s, trim from 5 s, shorter than a second
    TcVideoItem* m_sound = nullptr;   // sound only
    TcVideoItem* m_another = nullptr; // 90 s
    QTemporaryDir m_dir;

    QModelIndex indexOf(TcVideoModelItem* row) const { return m_model->indexFromItem(row, 0); }

private slots:
    void initTestCase()
    {
        kxTestResetFramework();
        QVERIFY(m_dir.isValid());
    }

    void init()
    {
        setUpModel();
        m_video = addRow(QStringLiteral("/v/first.mp4"));
        m_video->editSettings()->trim = {5.0, 0.5};
        m_sound = addRow(QStringLiteral("/v/tune.m4a"), KxProfileFixture::Mp4, kxMediaInfo(0, 1));
        m_another =
            addRow(QStringLiteral("/v/third.mp4"), KxProfileFixture::Mp4, kxMediaInfo(1, 1, 0, 90));
    }
    void cleanup() { QCOMPARE(tearDownModel(), 0); }

    void constructionStates()
    {
        Pane pane;
        QCOMPARE(pane.objectName(), QStringLiteral("TcVideoPlayer"));
        for (const char* name :
             {"btnPre", "btnPlay", "btnPause", "btnStepFrame", "btnStop", "btnNext", "btnSnap",
              "btnSnapFolder", "btnSpeakerOn", "btnSpeakerOff"})
            QVERIFY2(pane.button(name), name);
        QCOMPARE(pane.states(), QStringLiteral("-h----"));
        QVERIFY(!pane.button("btnPre")->isEnabled());
        QVERIFY(!pane.button("btnNext")->isEnabled());
        QVERIFY(pane.button("btnSpeakerOff")->isHidden());
        QCOMPARE(pane.seekBar()->maximum(), 100);
        QVERIFY(pane.render()->isShowingStillImage());
        QVERIFY(pane.findChild<QFrame*>(QStringLiteral("frmSource"))->isHidden());
        int volume = 0;
        QVERIFY(pane.previewVolume(&volume));
        QCOMPARE(volume, 100);
        QCOMPARE(pane.previewState(), 0);

        // No row: nothing to play, nothing to stop.
        QVERIFY(pane.setPreviewItem(QModelIndex()));
        QVERIFY(!pane.button("btnPlay")->isEnabled());
        pane.startPreview();
        QCOMPARE(pane.made, 0);
        pane.stopPreview();
        QVERIFY(!pane.updateSubtitle(nullptr));
    }

    // Each row sets the play button, the neighbours, the times and the seek range.
    void rowsSetTheirRange()
    {
        Pane pane;
        pane.setPreviewItem(indexOf(m_video));
        QCOMPARE(pane.states(), QStringLiteral("+h----"));
        QVERIFY(!pane.button("btnPre")->isEnabled());
        QVERIFY(pane.button("btnNext")->isEnabled());
        QCOMPARE(pane.times(), QStringLiteral("00:00:00/00:01:00"));
        // A trim shorter than a second highlights the whole duration from the trim start.
        QCOMPARE(pane.seekBar()->maximum(), 60);
        QCOMPARE(pane.seekBar()->trimStart(), 5);
        QCOMPARE(pane.seekBar()->trimEnd(), 65);
        QCOMPARE(pane.seekBar()->value(), 5);

        pane.setPreviewItem(indexOf(m_sound));
        QVERIFY(pane.button("btnPre")->isEnabled());
        QVERIFY(pane.button("btnNext")->isEnabled());
        m_another->editSettings()->trim = {10.0, 20.0};
        pane.setPreviewItem(indexOf(m_another));
        QVERIFY(pane.button("btnPre")->isEnabled());
        QVERIFY(!pane.button("btnNext")->isEnabled());
        QCOMPARE(pane.times(), QStringLiteral("00:00:00/00:01:30"));
        QCOMPARE(pane.seekBar()->trimStart(), 10);
        QCOMPARE(pane.seekBar()->trimEnd(), 30);

        pane.setPreviewItem(QModelIndex());
        QCOMPARE(pane.states(), QStringLiteral("-h----"));
        QCOMPARE(pane.seekBar()->maximum(), 100);
        QVERIFY(!pane.button("btnNext")->isEnabled());
    }

    // Play, pause, step, stop and the end of playback, with the row's state and the pane's
    // signals.
    void buttonsFollowThePreview()
    {
        Pane pane;
        QSignalSpy started(&pane, &TcVideoPlayer::previewStarted);
        QSignalSpy paused(&pane, &TcVideoPlayer::previewPaused);
        QSignalSpy stopped(&pane, &TcVideoPlayer::previewStopped);
        pane.setPreviewItem(indexOf(m_video));
        pane.startPreview();
        QVERIFY(pane.fake);
        QCOMPARE(pane.fake->opens.size(), 1);
        const ScriptedWrapper::Open open = pane.fake->opens.first();
        // No original frames; render frames as the viewer can show the 1280 x 720 16:9 output.
        QCOMPARE(open.original, QSize(0, 0));
        QCOMPARE(open.render, pane.render()->videoSizeForViewWidth(QSize(1280, 720), 16, 9));
        QCOMPARE(open.output, QSize(1280, 720));
        QCOMPARE(open.ratio, QSize(16, 9));
        QVERIFY(!pane.render()->isShowingStillImage());
        QCOMPARE(pane.states(), QStringLiteral("h+++++"));
        QCOMPARE(pane.previewState(), 2);
        QCOMPARE(m_video->playState(), 1);
        QCOMPARE(started.size(), 1);

        pane.findChild<QToolButton*>(QStringLiteral("btnPause"))->click();
        QCOMPARE(pane.states(), QStringLiteral("+h++++"));
        QCOMPARE(m_video->playState(), 2);
        QCOMPARE(paused.size(), 1);
        pane.button("btnStepFrame")->click();
        QCOMPARE(pane.fake->steps, 1);
        QCOMPARE(paused.size(), 2);
        pane.button("btnPlay")->click(); // resumes: no second open
        QCOMPARE(pane.fake->opens.size(), 1);
        QCOMPARE(pane.fake->plays, 2);
        QCOMPARE(m_video->playState(), 1);

        pane.button("btnStop")->click();
        QCOMPARE(pane.states(), QStringLiteral("+h----"));
        QCOMPARE(pane.seekBar()->value(), 5); // back to the trim start
        QCOMPARE(pane.times(), QStringLiteral("00:00:00/00:01:00"));
        QVERIFY(pane.render()->isShowingStillImage());
        QCOMPARE(m_video->playState(), 0);
        QCOMPARE(stopped.size(), 1);
        QVERIFY(pane.fake); // kept for the next play of the row

        // Play after the end opens the row again.
        pane.button("btnPlay")->click();
        QCOMPARE(pane.fake->opens.size(), 2);
        pane.fake->runToEnd();
        QCOMPARE(stopped.size(), 2);
        QCOMPARE(pane.states(), QStringLiteral("+h----"));
        QCOMPARE(pane.previewState(), 0);
    }

    void soundOnlyRow()
    {
        Pane pane;
        pane.setPreviewItem(indexOf(m_sound));
        pane.startPreview();
        QCOMPARE(pane.states(), QStringLiteral("h+--++"));
        QVERIFY(pane.render()->isShowingStillImage());
        QCOMPARE(pane.fake->opens.first().render, QSize(0, 0));
    }

    // A 3D output layout sizes the viewer for the frames the preview then delivers: two
    // full-size views side by side are twice as wide. Without the 3D switch it is plain.
    void stereoOutputSizesTheViewer_data()
    {
        QTest::addColumn<bool>("switchedOn");
        QTest::addColumn<int>("outputType");
        QTest::addColumn<int>("widthFactor");
        QTest::addColumn<int>("heightFactor");
        QTest::newRow("side by side") << true << 1 << 2 << 1;
        QTest::newRow("top and bottom") << true << 3 << 1 << 2;
        QTest::newRow("half width") << true << 2 << 1 << 1;
        QTest::newRow("switched off") << false << 1 << 1 << 1;
    }
    void stereoOutputSizesTheViewer()
    {
        QFETCH(bool, switchedOn);
        QFETCH(int, outputType);
        QFETCH(int, widthFactor);
        QFETCH(int, heightFactor);
        TcEditSettings* record = m_video->editSettings();
        record->video3D.outputType = outputType;
        if (switchedOn)
            record->flags |= TcEditSettings::Video3DFlag;
        Pane pane;
        pane.setPreviewItem(indexOf(m_video));
        pane.startPreview();
        const QSize render = pane.fake->opens.first().render;
        QCOMPARE(pane.render()->effectiveSize(),
                 QSize(render.width() * widthFactor, render.height() * heightFactor));
    }

    // A preview that cannot open changes nothing: no signal, the buttons as they were.
    void failedOpenChangesNothing()
    {
        Pane pane;
        pane.opens = false;
        QSignalSpy started(&pane, &TcVideoPlayer::previewStarted);
        pane.setPreviewItem(indexOf(m_video));
        pane.startPreview();
        QCOMPARE(pane.fake->opens.size(), 1);
        QCOMPARE(started.size(), 0);
        QCOMPARE(pane.states(), QStringLiteral("+h----"));
        QCOMPARE(m_video->playState(), 0);
        QCOMPARE(pane.previewState(), 0);
    }

    // A row selected while another plays: the old one stops first, then the new one is shown.
    void changingRowsStopsFirst()
    {
        Pane pane;
        QSignalSpy stopped(&pane, &TcVideoPlayer::previewStopped);
        pane.setPreviewItem(indexOf(m_video));
        pane.startPreview();
        QPointer<ScriptedWrapper> first = pane.fake;
        pane.setPreviewItem(indexOf(m_another));
        QCOMPARE(stopped.size(), 1);
        QCOMPARE(m_video->playState(), 0);
        QVERIFY(!first); // the old row's wrapper is gone
        QCOMPARE(pane.states(), QStringLiteral("+h----"));
        QVERIFY(pane.render()->isShowingStillImage());
        pane.startPreview();
        QCOMPARE(pane.made, 2);
        pane.stopPreview(); // from outside: stops and lets the wrapper go
        QCOMPARE(stopped.size(), 2);
        QVERIFY(!pane.fake);
        QCOMPARE(pane.previewState(), 0);
    }

    // Volume sent = slider x the record's volume / 100 while sound is on, 0 while muted.
    void volumeRule_data()
    {
        QTest::addColumn<int>("recordVolume");
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("sent");
        QTest::newRow("full") << 256 << 100 << 256;
        QTest::newRow("half slider") << 256 << 50 << 128;
        QTest::newRow("loud record") << 512 << 50 << 256;
        QTest::newRow("rounds down") << 300 << 33 << 99;
        QTest::newRow("slider at zero") << 256 << 0 << 0;
    }
    void volumeRule()
    {
        QFETCH(int, recordVolume);
        QFETCH(int, slider);
        QFETCH(int, sent);
        m_video->editSettings()->volume = recordVolume;
        Pane pane;
        pane.setPreviewItem(indexOf(m_video));
        pane.setPreviewAudio(true, slider);
        pane.startPreview();
        QCOMPARE(pane.fake->opens.first().volume, sent);
        QCOMPARE(m_video->editSettings()->volume, recordVolume); // restored after the open
        pane.volume()->setValue(slider == 100 ? 99 : slider + 1);
        QCOMPARE(pane.fake->volumes.last(), pane.volume()->value() * recordVolume / 100);
        QCOMPARE(pane.volume()->toolTip(), QStringLiteral("%1%").arg(pane.volume()->value()));

        pane.button("btnSpeakerOn")->click(); // mute
        QCOMPARE(pane.fake->volumes.last(), 0);
        QVERIFY(!pane.volume()->isEnabled());
        int value = -1;
        QVERIFY(!pane.previewVolume(&value));
        QCOMPARE(value, pane.volume()->value());
        pane.button("btnStop")->click();
        pane.button("btnPlay")->click();
        QCOMPARE(pane.fake->opens.last().volume, 0); // opens muted
        pane.button("btnSpeakerOff")->click();       // sound on again, sent at once
        QCOMPARE(pane.fake->volumes.last(), pane.volume()->value() * recordVolume / 100);
        QVERIFY(pane.previewVolume(&value));
    }

    // Each user action on the seek bar seeks once; progress moves it without seeking.
    void seekBar()
    {
        Pane pane;
        pane.setPreviewItem(indexOf(m_another));
        pane.startPreview();
        WvPlaySeekingBar* bar = pane.seekBar();
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(pane.fake->seeks, QList<int>{bar->value()});
        QMetaObject::invokeMethod(&pane, "onProgressChanged", Q_ARG(int, 42));
        QCOMPARE(bar->value(), 42);
        QCOMPARE(pane.times(), QStringLiteral("00:00:42/00:01:30"));
        QCOMPARE(pane.fake->seeks.size(), 1);
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(pane.fake->seeks.size(), 2);
        QCOMPARE(pane.fake->seeks.last(), 41);

        // Between an action and its value change a progress report is ignored.
        QMetaObject::invokeMethod(&pane, "onPlaySeekingBarPlayPosPreChanged", Q_ARG(int, 0));
        QMetaObject::invokeMethod(&pane, "onProgressChanged", Q_ARG(int, 70));
        QCOMPARE(bar->value(), 41);
        bar->setValue(50);
        QCOMPARE(pane.fake->seeks.last(), 50);
        QMetaObject::invokeMethod(&pane, "onProgressChanged", Q_ARG(int, 51));
        QCOMPARE(pane.fake->seeks.size(), 3);
    }

    // Previous and Next ask for the neighbouring rows; a row removed meanwhile is not asked for.
    void previousAndNext()
    {
        Pane pane;
        QSignalSpy asked(&pane, &TcVideoPlayer::selectRowRequested);
        pane.setPreviewItem(indexOf(m_sound));
        pane.button("btnPre")->click();
        pane.button("btnNext")->click();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked.at(0).first().toModelIndex(), indexOf(m_video));
        QCOMPARE(asked.at(1).first().toModelIndex(), indexOf(m_another));

        TcVideoModelItem* next = nullptr;
        QVERIFY(m_model->removeItems({indexOf(m_another)}, &next));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pane.button("btnNext")->click();
        QCOMPARE(asked.size(), 2);
    }

    // A snapshot goes to the row, which writes it into the snapshot folder; the folder button
    // opens that folder.
    void snapshots()
    {
        const QString folder = m_dir.filePath(QStringLiteral("shots"));
        QVERIFY(QDir().mkpath(folder));
        kxSettings::instance()->setSnapshotPath(folder);
        kxSettings::instance()->setSnapshotFormat(QStringLiteral("PNG"));
        Pane pane;
        pane.setPreviewItem(indexOf(m_video));
        pane.startPreview();
        pane.button("btnSnap")->click();
        QCOMPARE(pane.fake->snapshots, 1);
        pane.fake->picture = QImage(64, 36, QImage::Format_RGB888);
        pane.fake->picture.fill(Qt::green);
        emit pane.fake->gotOutputPicture(1.0);
        // Named after the row, then the time.
        const QStringList written =
            QDir(folder).entryList({m_video->name() + QStringLiteral("_*.png")}, QDir::Files);
        QCOMPARE(written.size(), 1);
        QCOMPARE(QImage(QDir(folder).filePath(written.first())).size(), QSize(64, 36));

        KxUrlRecorder desktop({QStringLiteral("file")});
        pane.button("btnSnapFolder")->click();
        QCOMPARE(desktop.urls, QList<QUrl>{QUrl::fromLocalFile(folder)});
    }

    void languageChangeResetsTimes()
    {
        Pane pane;
        pane.setPreviewItem(indexOf(m_another));
        pane.startPreview();
        QMetaObject::invokeMethod(&pane, "onProgressChanged", Q_ARG(int, 12));
        QCOMPARE(pane.times(), QStringLiteral("00:00:12/00:01:30"));
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&pane, &change);
        QCOMPARE(pane.times(), QStringLiteral("00:00:00/00:00:00"));
        QCOMPARE(pane.button("btnSnap")->toolTip(), QStringLiteral("Snapshot"));
    }

    void soundSwitch()
    {
        Pane pane;
        QVERIFY(pane.ensureWrapper());
        auto* on = pane.button("btnSpeakerOn");
        auto* off = pane.button("btnSpeakerOff");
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
        QCOMPARE(pane.volume()->toolTip(), QStringLiteral("60%"));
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
