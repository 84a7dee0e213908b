/*
 * A preview pane: a render viewer for the output picture beside a hidden source viewer, a seek bar
 * between two time labels, and a control bar with play, neighbour, snapshot and sound controls.
 * setPreviewItem points the pane at a model row and deletes any wrapper. Play builds a
 * QTCPreviewWrapper on demand, opens the row's edit record at the output size and plays it. After
 * that, the wrapper's signals drive the buttons, the seek bar and both viewers, and the pane
 * passes start, pause and stop on as its own signals. The volume sent to the wrapper is the slider
 * scaled by the record's volume, or 0 while muted.
 */
#include "loading/tcvideoplayer.h"

#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "loading/qtcpreviewwrapper.h"
#include "loading/tcthreedlayout.h"
#include "loading/wvvideoviewer.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"
#include "widgets/wvplayseekingbar.h"
#include "widgets/wvslider.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTime>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

QToolButton* makeButton(QWidget* parent, QLayout* layout, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    return button;
}

// Removes spacing and margins so nested frames sit flush, and returns the layout so it can be
// built in one expression.
QBoxLayout* tight(QBoxLayout* layout)
{
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

QFrame* makeFrame(QWidget* parent, const char* name)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    return frame;
}

} // namespace

// buildForm must run first: retranslate, the connections and showIdlePicture all use the widgets
// it creates.
TcVideoPlayer::TcVideoPlayer(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("TcVideoPlayer"));
    buildForm();
    retranslate();
    connect(m_btnPlay, &QToolButton::clicked, this, &TcVideoPlayer::onBtnPlayClicked);
    connect(m_btnPause, &QToolButton::clicked, this, &TcVideoPlayer::onBtnPauseClicked);
    connect(m_btnStepFrame, &QToolButton::clicked, this, &TcVideoPlayer::onBtnStepFrameClicked);
    connect(m_btnStop, &QToolButton::clicked, this, &TcVideoPlayer::onBtnStopClicked);
    connect(m_btnSnap, &QToolButton::clicked, this, &TcVideoPlayer::onBtnSnapClicked);
    connect(m_btnSnapFolder, &QToolButton::clicked, this, &TcVideoPlayer::onBtnOpenSnapshotFolder);
    connect(m_btnPre, &QToolButton::clicked, this, &TcVideoPlayer::onBtnPreClicked);
    connect(m_btnNext, &QToolButton::clicked, this, &TcVideoPlayer::onBtnNextClicked);
    connect(m_btnSpeakerOn, &QToolButton::clicked, this, &TcVideoPlayer::onBtnSpeakerOnClicked);
    connect(m_btnSpeakerOff, &QToolButton::clicked, this, &TcVideoPlayer::onBtnSpeakerOffClicked);
    // The slot takes no argument, so Qt drops the value and the slot reads the slider itself.
    connect(m_volume, &QSlider::valueChanged, this, &TcVideoPlayer::onPreviewVolumeChanged);
    // actionTriggered fires only for user actions on the slider, and before the value is applied;
    // setValue from progress updates does not emit it. This is what tells a user seek apart from
    // playback moving the bar.
    connect(m_seekBar, &QSlider::actionTriggered, this,
            &TcVideoPlayer::onPlaySeekingBarPlayPosPreChanged);
    connect(m_seekBar, &QSlider::valueChanged, this,
            &TcVideoPlayer::onPlaySeekingBarPlayPosChanged);
    connect(kxSrcMgr::instance(), &kxSrcMgr::skinChanged, this, &TcVideoPlayer::onSkinchanged);
    showIdlePicture();
}

// The wrapper is created without a Qt parent, so the pane deletes it; the widgets go with their
// parent.
TcVideoPlayer::~TcVideoPlayer()
{
    delete m_wrapper;
}

void TcVideoPlayer::buildForm()
{
    resize(320, 75);
    auto* main = tight(new QVBoxLayout(this));
    m_labelPreview = new QLabel(this);
    m_labelPreview->setObjectName(QStringLiteral("labelPreview"));
    main->addWidget(m_labelPreview);

    QFrame* container = makeFrame(this, "frmPreviewContainer");
    auto* containerLayout = tight(new QHBoxLayout(container));
    QFrame* renderFrame = makeFrame(container, "frmRender");
    auto* renderLayout = tight(new QVBoxLayout(renderFrame));
    m_render = new WvVideoViewer(renderFrame);
    m_render->setObjectName(QStringLiteral("wdgRender"));
    m_render->setMinimumWidth(320);
    renderLayout->addWidget(m_render);
    QFrame* sourceFrame = makeFrame(container, "frmSource");
    auto* sourceLayout = tight(new QVBoxLayout(sourceFrame));
    m_source = new WvVideoViewer(sourceFrame);
    m_source->setObjectName(QStringLiteral("wdgSource"));
    m_source->setMinimumWidth(320);
    sourceLayout->addWidget(m_source);
    // The source viewer stays hidden, but openForPreview still gives it a size and a layout.
    sourceFrame->hide();
    containerLayout->addWidget(renderFrame);
    containerLayout->addWidget(sourceFrame);
    // Stretch 1 gives the viewers all the spare height.
    main->addWidget(container, 1);

    QFrame* position = makeFrame(this, "frmPlayPos");
    auto* positionLayout = tight(new QHBoxLayout(position));
    m_labelCurrentTime = new QLabel(position);
    m_labelCurrentTime->setObjectName(QStringLiteral("labelCurrentTime"));
    m_seekBar = new WvPlaySeekingBar(position);
    m_seekBar->setObjectName(QStringLiteral("sliderPlayPos"));
    m_seekBar->setOrientation(Qt::Horizontal);
    m_labelTotalTime = new QLabel(position);
    m_labelTotalTime->setObjectName(QStringLiteral("labelTotalTime"));
    positionLayout->addWidget(m_labelCurrentTime);
    positionLayout->addWidget(m_seekBar, 1);
    positionLayout->addWidget(m_labelTotalTime);
    main->addWidget(position);

    QFrame* bar = makeFrame(this, "frmControlBar");
    auto* barLayout = tight(new QHBoxLayout(bar));
    m_btnPre = makeButton(bar, barLayout, "btnPre");
    m_btnPlay = makeButton(bar, barLayout, "btnPlay");
    m_btnPause = makeButton(bar, barLayout, "btnPause");
    m_btnStepFrame = makeButton(bar, barLayout, "btnStepFrame");
    m_btnStop = makeButton(bar, barLayout, "btnStop");
    m_btnNext = makeButton(bar, barLayout, "btnNext");
    m_btnSnap = makeButton(bar, barLayout, "btnSnap");
    m_btnSnapFolder = makeButton(bar, barLayout, "btnSnapFolder");
    // The stretch pushes the sound controls to the right end of the bar.
    barLayout->addStretch(1);
    m_btnSpeakerOn = makeButton(bar, barLayout, "btnSpeakerOn");
    m_btnSpeakerOff = makeButton(bar, barLayout, "btnSpeakerOff");
    m_volume = new WvSlider(Qt::Horizontal, bar);
    m_volume->setObjectName(QStringLiteral("previewVolume"));
    barLayout->addWidget(m_volume);
    main->addWidget(bar);

    // Nothing can play until setPreviewItem supplies a record. Play and Pause take turns in one
    // place, so Pause starts hidden.
    m_btnPlay->setEnabled(false);
    m_btnPause->hide();
    m_btnStepFrame->setEnabled(false);
    m_btnSnap->setEnabled(false);
    m_btnStop->setEnabled(false);
    m_btnPre->setEnabled(false);
    m_btnNext->setEnabled(false);
    m_seekBar->setEnabled(false);
    m_seekBar->setRange(0, 100);
    m_seekBar->setTrimRange(0, 100);
    m_seekBar->setValue(0);
    // Sound starts on at full volume, so only the mute button (btnSpeakerOn) is visible.
    m_btnSpeakerOff->hide();
    m_volume->setRange(0, 100);
    m_volume->setValue(100);
    m_volume->setEnabled(true);
}

void TcVideoPlayer::retranslate()
{
    m_labelPreview->setText(tr("Preview"));
    m_labelCurrentTime->setText(QStringLiteral("00:00:00"));
    m_labelTotalTime->setText(QStringLiteral("00:00:00"));
    m_btnPre->setToolTip(tr("Previous"));
    m_btnPlay->setToolTip(tr("Play"));
    m_btnPause->setToolTip(tr("Pause"));
    m_btnStepFrame->setToolTip(tr("Step frame"));
    m_btnStop->setToolTip(tr("Stop"));
    m_btnNext->setToolTip(tr("Next"));
    m_btnSnap->setToolTip(tr("Snapshot"));
    m_btnSnapFolder->setToolTip(tr("Open snapshot folder"));
    m_btnSpeakerOn->setToolTip(tr("Mute "));
    m_btnSpeakerOff->setToolTip(tr("Enable sound"));
    // Shows the slider value, for example "75%".
    m_volume->setToolTip(tr("%1%").arg(m_volume->value()));
}

void TcVideoPlayer::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

QString TcVideoPlayer::timeText(int seconds)
{
    // Counts seconds from midnight, so 3725 gives 01:02:05; QTime wraps at 24 hours, so 90000
    // gives 01:00:00.
    return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss"));
}

void TcVideoPlayer::updateTimeLabels(int current, int total)
{
    m_labelCurrentTime->setText(timeText(current));
    m_labelTotalTime->setText(timeText(total));
}

int TcVideoPlayer::firstInputSeconds() const
{
    // Truncates the first input's duration to whole seconds (59.9 gives 59), or 0 with no record
    // or input.
    const TcEditSettings* record = editRecord();
    const TcInputFile* input = record ? record->firstInput() : nullptr;
    return input ? int(std::trunc(input->info.duration)) : 0;
}

void TcVideoPlayer::showIdlePicture()
{
    // Read once for both viewers.
    const QImage picture(kxSrcMgr::instance()->initPreviewImagePath());
    m_render->setStillImage(true, picture);
    m_source->setStillImage(true, picture);
}

QTCPreviewWrapper* TcVideoPlayer::createWrapper()
{
    return new QTCPreviewWrapper;
}

// Connects the signals only when it creates a wrapper, so each wrapper is connected once.
// setPreviewItem and stopPreview delete it, and the next Play builds and connects a fresh one.
bool TcVideoPlayer::ensureWrapper()
{
    if (m_wrapper)
        return true;
    m_wrapper = createWrapper();
    if (!m_wrapper)
        return false;
    connect(m_wrapper, &QTCPreviewWrapper::previewStarted, this, &TcVideoPlayer::onPreviewStarted);
    connect(m_wrapper, &QTCPreviewWrapper::previewPaused, this, &TcVideoPlayer::onPreviewPaused);
    connect(m_wrapper, &QTCPreviewWrapper::previewStopped, this, &TcVideoPlayer::onPreviewStopped);
    connect(m_wrapper, &QTCPreviewWrapper::progressChanged, this,
            &TcVideoPlayer::onProgressChanged);
    connect(m_wrapper, &QTCPreviewWrapper::gotOutputRender, this,
            &TcVideoPlayer::onGotOutputRender);
    connect(m_wrapper, &QTCPreviewWrapper::gotOutputOriginal, this,
            &TcVideoPlayer::onGotOutputOriginal);
    connect(m_wrapper, &QTCPreviewWrapper::gotOutputPicture, this,
            &TcVideoPlayer::onGotOutputPicture);
    return true;
}

// Integer percent scaling: a slider at 50 with a record volume of 80 gives 40. It gives 0 while
// muted (slider disabled) or with no record.
int TcVideoPlayer::volumeForWrapper() const
{
    const TcEditSettings* record = editRecord();
    if (!m_volume->isEnabled() || !record)
        return 0;
    return m_volume->value() * record->volume / 100;
}

bool TcVideoPlayer::openForPreview()
{
    TcEditSettings* record = editRecord();
    if (!m_wrapper || !record)
        return false;
    // Uses the item's first output settings, or its parent's when the item has none; with neither,
    // nothing is opened.
    TcOutputSettings* output = nullptr;
    if (m_item->outputCount(false) != 0)
        output = m_item->outputSettings(0, false);
    else if (TcVideoModelItem* parent = m_item->parentItem())
        output = parent->outputSettings(0, false);
    if (!output)
        return false;

    m_originalSize = m_renderSize = QSize(0, 0);
    // With no video stream, both sizes stay 0×0 and the wrapper gets a 100×100 frame with a 0/0
    // aspect.
    int w = 100, h = 100, n = 0, m = 0;
    const TcVideoStreamInfo* video = record->selectedVideoStream();
    if (video) {
        w = video->width;
        h = video->height;
        n = video->displayAspectNum;
        m = video->displayAspectDen;
        bool split = false, vertical = false, half = false;
        // The source viewer is sized from the stream's own size and display aspect, and split by
        // the input 3D type.
        m_originalSize = m_source->videoSizeForViewWidth(QSize(w, h), n, m);
        threeDSplitLayout(record->video3D.inputType, split, vertical, half);
        m_source->setSourceSize(m_originalSize, split, vertical, half);
        // The output's size and display ratio replace the stream's only for output that is not
        // audio-only and has a nonzero width and height. The product is taken in 64 bits so it
        // cannot overflow int.
        if (output->outputControl != TcOutputSettings::AudioOnly &&
            qint64(output->width) * output->height != 0) {
            w = output->width;
            h = output->height;
            n = output->displayRatioWidth;
            m = output->displayRatioHeight;
        }
        m_renderSize = m_render->videoSizeForViewWidth(QSize(w, h), n, m);
        // The output 3D layout applies only when the record's 3D flag is set; type 0 gives three
        // false flags.
        threeDSplitLayout((record->flags & TcEditSettings::Video3DFlag) ? record->video3D.outputType
                                                                        : 0,
                          split, vertical, half);
        m_render->setSourceSize(m_renderSize, split, vertical, half);
    }
    // openInput is given the record with the combined volume in place. The record's own value is
    // put back right after, or every later open would scale it again.
    const int32_t kept = record->volume;
    record->volume = volumeForWrapper();
    m_originalSize = QSize(0, 0);
    const bool opened =
        m_wrapper->openInput(0, 0, m_renderSize.width(), m_renderSize.height(), w, h, n, m, 0,
                             quintptr(window() ? window()->winId() : 0), record);
    record->volume = kept;
    // With video, the still pictures are switched off so frames can show; audio-only records show
    // the audio picture in both viewers.
    if (video) {
        m_render->setStillImage(false, QString());
        m_source->setStillImage(false, QString());
    } else {
        const QImage picture(kxSrcMgr::instance()->audioPreviewImagePath());
        m_render->setStillImage(true, picture);
        m_source->setStillImage(true, picture);
    }
    return opened;
}

bool TcVideoPlayer::setPreviewItem(const QModelIndex& index)
{
    TcVideoModelItem* item =
        index.isValid() && index.model() ? TcVideoModel::itemFromIndex(index) : nullptr;
    // A running preview (Stop enabled) is stopped first. The wrapper is always deleted, so the new
    // row opens fresh on the next Play.
    if (m_btnStop->isEnabled() && m_wrapper)
        m_wrapper->stop();
    delete m_wrapper;
    m_wrapper = nullptr;
    m_item = item;
    // Clearing this stops a drag on the previous row from seeking the new one.
    m_seekDragging = false;
    showIdlePicture();

    // The neighbouring rows that can be previewed.
    TcVideoModelItem* previous = nullptr;
    TcVideoModelItem* next = nullptr;
    TcVideoModel::neighbourItems(item, &previous, &next);
    m_previous = previous;
    m_next = next;

    m_editSettings = item ? item->editSettings() : nullptr;
    // Play works only for rows that have edit settings.
    m_btnPlay->setEnabled(m_editSettings != nullptr);
    updateTimeLabels(0, firstInputSeconds());
    m_btnPre->setEnabled(m_previous != nullptr);
    m_btnNext->setEnabled(m_next != nullptr);
    updateSeekRange();
    return true;
}

// Sets the bar in whole seconds. Example: a duration of 120, trimStart 10.7 and trimLength 30 give
// range 0–120, trim 10–40 and value 10. Lengths under 1 second use the whole duration.
void TcVideoPlayer::updateSeekRange()
{
    const TcEditSettings* record = editRecord();
    if (!record) {
        m_seekBar->setRange(0, 100);
        m_seekBar->setTrimRange(0, 100);
        m_seekBar->setValue(0);
        return;
    }
    const int duration = firstInputSeconds();
    const int start = int(std::trunc(record->trim.trimStart));
    int length = int(std::trunc(record->trim.trimLength));
    if (length < 1)
        length = duration;
    m_seekBar->setRange(0, duration);
    m_seekBar->setTrimRange(start, start + length);
    m_seekBar->setValue(start);
}

void TcVideoPlayer::startPreview()
{
    // Acts like pressing Play, but only when Play is enabled and a row is set.
    if (m_btnPlay->isEnabled() && m_item)
        onBtnPlayClicked();
}

void TcVideoPlayer::pausePreview()
{
    if (m_wrapper)
        m_wrapper->pause();
}

void TcVideoPlayer::stopPreview()
{
    if (m_btnStop->isEnabled() && m_wrapper)
        m_wrapper->stop();
    delete m_wrapper;
    m_wrapper = nullptr;
}

int TcVideoPlayer::previewState() const
{
    const int state = m_wrapper ? m_wrapper->previewState() : 0;
    // States other than 1 and 2 are reported as 0, as is having no wrapper.
    return state == 1 || state == 2 ? state : 0;
}

bool TcVideoPlayer::previewVolume(int* volume) const
{
    // The slider value is returned even while muted; the return value tells whether sound is on.
    if (volume)
        *volume = m_volume->value();
    return m_volume->isEnabled();
}

void TcVideoPlayer::setPreviewAudio(bool soundOn, int volume)
{
    // Set first, so the handler below sends the new volume. setValue also emits valueChanged,
    // which pushes the volume on its own.
    m_volume->setValue(volume);
    // The off-speaker handler turns sound on and the on-speaker handler mutes, hence the crossed
    // calls.
    if (soundOn)
        onBtnSpeakerOffClicked();
    else
        onBtnSpeakerOnClicked();
}

bool TcVideoPlayer::updateSubtitle(const AVPreviewSubtitle* subtitle)
{
    return m_wrapper && m_wrapper->updateSubtitle(subtitle);
}

void TcVideoPlayer::onBtnPlayClicked()
{
    if (!m_item || !ensureWrapper())
        return;
    // Opens the input only while nothing is open (state 0), so Play after a pause just resumes.
    if (m_wrapper->previewState() == 0)
        openForPreview();
    m_wrapper->play();
}

void TcVideoPlayer::onBtnPauseClicked()
{
    if (m_wrapper)
        m_wrapper->pause();
}

void TcVideoPlayer::onBtnStepFrameClicked()
{
    if (m_wrapper)
        m_wrapper->stepFrame();
}

void TcVideoPlayer::onBtnStopClicked()
{
    if (m_wrapper)
        m_wrapper->stop();
}

void TcVideoPlayer::onBtnSnapClicked()
{
    if (m_wrapper)
        m_wrapper->snapshot();
}

void TcVideoPlayer::onBtnSpeakerOnClicked()
{
    // btnSpeakerOn is shown while sound is on, and clicking it mutes. Disabling the slider makes
    // volumeForWrapper return 0.
    m_btnSpeakerOn->hide();
    m_btnSpeakerOff->show();
    m_volume->setEnabled(false);
    onPreviewVolumeChanged();
}

void TcVideoPlayer::onBtnSpeakerOffClicked()
{
    m_btnSpeakerOff->hide();
    m_btnSpeakerOn->show();
    m_volume->setEnabled(true);
    onPreviewVolumeChanged();
}

void TcVideoPlayer::onPreviewVolumeChanged()
{
    // The new volume reaches the wrapper only if one exists; a later open reads it through
    // volumeForWrapper anyway.
    if (m_wrapper) {
        const int32_t volume = volumeForWrapper();
        m_wrapper->updateAudio(&volume);
    }
    m_volume->setToolTip(tr("%1%").arg(m_volume->value()));
}

void TcVideoPlayer::onBtnOpenSnapshotFolder()
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(kxSettings::instance()->snapshotPath()));
}

void TcVideoPlayer::selectNeighbour(TcVideoModelItem* row)
{
    // The stored neighbour is used only while its model still contains it. The pane does not
    // switch rows itself; it asks for the row to be selected.
    TcVideoModel* model = row ? row->model() : nullptr;
    if (!model || !model->containsItem(row))
        return;
    const QModelIndex index = model->indexFromItem(row, 0);
    if (index.isValid())
        emit selectRowRequested(index);
}

void TcVideoPlayer::onBtnPreClicked()
{
    selectNeighbour(m_previous);
}

void TcVideoPlayer::onBtnNextClicked()
{
    selectNeighbour(m_next);
}

void TcVideoPlayer::onPlaySeekingBarPlayPosPreChanged(int)
{
    m_seekDragging = true;
}

void TcVideoPlayer::onPlaySeekingBarPlayPosChanged(int nPlayPos)
{
    // Seeks only on the value change that follows a user action, then clears the flag so progress
    // updates move the bar again.
    if (m_wrapper && m_seekDragging) {
        m_wrapper->seek(nPlayPos);
        m_seekDragging = false;
    }
}

void TcVideoPlayer::onPreviewStarted()
{
    const TcEditSettings* record = editRecord();
    if (!record)
        return;
    m_btnPlay->hide();
    m_btnPause->show();
    // Frame stepping and snapshots are enabled only when the record has a selected video stream.
    const bool video = record->videoSelectionCount > 0;
    m_btnStepFrame->setEnabled(video);
    m_btnSnap->setEnabled(video);
    m_btnStop->setEnabled(true);
    m_seekBar->setEnabled(true);
    m_item->setPlayState(1);
    emit previewStarted();
}

void TcVideoPlayer::onPreviewPaused()
{
    m_btnPause->hide();
    m_btnPlay->show();
    if (m_item)
        m_item->setPlayState(2);
    emit previewPaused();
}

void TcVideoPlayer::setStoppedButtons()
{
    m_btnPlay->show();
    m_btnPause->hide();
    m_btnStepFrame->setEnabled(false);
    m_btnSnap->setEnabled(false);
    m_btnStop->setEnabled(false);
    m_seekBar->setEnabled(false);
    const TcEditSettings* record = editRecord();
    // The bar goes back to the trim start, matching updateSeekRange.
    m_seekBar->setValue(record ? int(std::trunc(record->trim.trimStart)) : 0);
}

void TcVideoPlayer::onPreviewStopped(bool bError)
{
    if (!editRecord())
        return;
    updateTimeLabels(0, firstInputSeconds());
    m_seekDragging = false;
    setStoppedButtons();
    // No event processing here: frames of the stopped preview still queued are dropped by
    // onGotOutput* (the wrapper is stopped), and nothing re-enters the pane mid-stop.
    showIdlePicture();
    // Play state 0 matches 1 for started and 2 for paused.
    m_item->setPlayState(0);
    if (m_wrapper)
        m_wrapper->stop();
    emit previewStopped(bError);
}

void TcVideoPlayer::onProgressChanged(int nProgress)
{
    // Progress is ignored during a user seek, so the bar does not jump under the user's move.
    if (m_seekDragging)
        return;
    // Progress is in seconds, like the range set in updateSeekRange.
    m_seekBar->setValue(nProgress);
    updateTimeLabels(nProgress, firstInputSeconds());
}

void TcVideoPlayer::onGotOutputRender()
{
    QImage frame;
    // Frames from a wrapper whose state is 0 are dropped.
    if (m_wrapper && m_wrapper->previewState() != 0 && m_wrapper->renderImage(frame))
        m_render->onUpdateVideo(frame);
}

void TcVideoPlayer::onGotOutputOriginal()
{
    QImage frame;
    if (m_wrapper && m_wrapper->previewState() != 0 && m_wrapper->originalImage(frame))
        m_source->onUpdateVideo(frame);
}

void TcVideoPlayer::onGotOutputPicture()
{
    QImage frame;
    // copy() makes a deep copy, so the saved snapshot does not share the buffer that pictureImage
    // filled.
    if (m_item && m_wrapper && m_wrapper->pictureImage(frame))
        m_item->saveSnapshot(frame.copy(), false);
}

void TcVideoPlayer::onSkinchanged(const QString&)
{
    // Only the render viewer's still picture is reloaded for the new skin, and only while it is
    // showing one.
    if (m_render->isShowingStillImage())
        m_render->setStillImage(true, kxSrcMgr::instance()->initPreviewImagePath());
}
