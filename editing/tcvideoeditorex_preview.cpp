// The tabbed editor's preview: play controls, the two pictures and the information panel.

#include "app/kxsrcmgr.h"
#include "editing/tceditorform.h"
#include "editing/tcvideoeditorex.h"
#include "loading/qtcpreviewwrapper.h"
#include "loading/tcthreedlayout.h"
#include "model/tcvideomodelitem.h"
#include "records/reduceratio.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"
#include "ui_tcvideoeditorex.h"

#include <QFileInfo>
#include <QTime>

#include <cstring>

namespace {

// Formats a second count as hh:mm:ss by adding it to midnight, so 3725 gives "01:02:05". Because
// QTime is a time of day, a count of a day or more wraps around.
QString clockText(int seconds)
{
    return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

// Leaves the choice to TcEditorForm::previewVolumeFor, passing the slider's enabled state, the
// slider value and the stored settings volume. A change to the sound buttons therefore alters the
// result through the slider's enabled state.
int TcVideoEditorEx::previewVolume() const
{
    return TcEditorForm::previewVolumeFor(m_form->previewVolume->isEnabled(),
                                          m_form->previewVolume->value(), m_settings->volume);
}

// The wrapper is parented to the editor, so Qt's object tree owns it until releasePreview hands it
// to deleteLater.
QTCPreviewWrapper* TcVideoEditorEx::createPreviewWrapper()
{
    return new QTCPreviewWrapper(this);
}

// Creates the wrapper and wires its six signals only once. Later calls reuse it without
// reconnecting, so no slot fires twice. It returns true on both paths, which lets callers
// dereference m_preview right after calling it.
bool TcVideoEditorEx::ensurePreview()
{
    if (m_preview)
        return true;
    m_preview = createPreviewWrapper();
    connect(m_preview, &QTCPreviewWrapper::gotOutputOriginal, this,
            &TcVideoEditorEx::onGotOutputOriginal);
    connect(m_preview, &QTCPreviewWrapper::gotOutputRender, this,
            &TcVideoEditorEx::onGotOutputRender);
    connect(m_preview, &QTCPreviewWrapper::previewStarted, this,
            &TcVideoEditorEx::onPreviewStarted);
    connect(m_preview, &QTCPreviewWrapper::previewPaused, this, &TcVideoEditorEx::onPreviewPaused);
    connect(m_preview, &QTCPreviewWrapper::previewStopped, this,
            &TcVideoEditorEx::onPreviewStopped);
    connect(m_preview, &QTCPreviewWrapper::progressChanged, this,
            &TcVideoEditorEx::onProgressChanged);
    return true;
}

// Needs loadPictureGeometry to have set the four sizes first. The settings volume is swapped for
// the preview volume only while openInput runs, so the player starts at the preview level. The
// stored value the editor keeps is restored afterwards whatever openInput returns.
bool TcVideoEditorEx::openPreview()
{
    if (!m_preview)
        return false;
    const int saved = m_settings->volume;
    m_settings->volume = previewVolume();
    const bool ok = m_preview->openInput(m_originalViewSize.width(), m_originalViewSize.height(),
                                         m_renderViewSize.width(), m_renderViewSize.height(),
                                         m_outputFrameSize.width(), m_outputFrameSize.height(),
                                         m_displayRatio.width(), m_displayRatio.height(), 0,
                                         quintptr(window()->winId()), m_settings.get());
    m_settings->volume = saved;
    return ok;
}

void TcVideoEditorEx::releasePreview()
{
    if (!m_preview)
        return;
    // Disconnecting first keeps any signal the wrapper still emits from reaching a slot after
    // m_preview has been cleared.
    disconnect(m_preview, nullptr, this, nullptr);
    // Never deleted from inside one of its own signals: the wrapper finished its stop above.
    QTCPreviewWrapper* wrapper = m_preview;
    // Clearing the member before the deferred delete makes every slot's m_preview check fail from
    // now on.
    m_preview = nullptr;
    wrapper->deleteLater();
}

// The wrapper is stopped before it is released. The buttons and the bar are then reset here by
// hand, because onPreviewStopped can no longer run once releasePreview has disconnected the
// wrapper.
void TcVideoEditorEx::closePreview()
{
    if (m_preview)
        m_preview->stop();
    releasePreview();
    m_form->btnPause->hide();
    m_form->btnPlay->show();
    m_form->btnStepFrame->setEnabled(false);
    m_form->btnStop->setEnabled(false);
    m_form->playSeekingBar->setEnabled(false);
}

void TcVideoEditorEx::onBtnPlayClicked()
{
    ensurePreview();
    // Only a stopped player is reopened. A paused one resumes from where it paused when play is
    // called.
    if (m_preview->previewState() == QTCPreviewWrapper::Stopped)
        openPreview();
    m_preview->play();
}

// Programmatic start, pause and stop follow the enabled state of the matching button. For example,
// nothing starts when loadPreviewControls has disabled Play for a record without a source.
void TcVideoEditorEx::startPreview()
{
    if (m_form->btnPlay->isEnabled())
        onBtnPlayClicked();
}

void TcVideoEditorEx::pausePreview()
{
    if (m_form->btnPause->isEnabled() && m_preview)
        m_preview->pause();
}

void TcVideoEditorEx::stopPreview()
{
    if (m_form->btnStop->isEnabled() && m_preview)
        m_preview->stop();
}

void TcVideoEditorEx::onBtnPauseClicked()
{
    if (m_preview)
        m_preview->pause();
}

void TcVideoEditorEx::onBtnStepFrameClicked()
{
    if (m_preview)
        m_preview->stepFrame();
}

void TcVideoEditorEx::onBtnStopClicked()
{
    if (m_preview)
        m_preview->stop();
}

// Lifts the frame suppression set on stop, so the viewers take frames again. The playing controls
// are told whether a video stream exists.
void TcVideoEditorEx::onPreviewStarted()
{
    if (!m_item)
        return;
    m_framesSuppressed = false;
    m_controls.showPlaying(m_settings->selectedVideoStream() != nullptr);
    m_form->playSeekingBar->setEnabled(true);
}

void TcVideoEditorEx::onPreviewPaused()
{
    m_form->btnPause->hide();
    m_form->btnPlay->show();
}

// Puts the bar and the label back at the trim start and disables seeking. Frames are then
// suppressed so that late frame signals do not overwrite the viewers after the stop.
void TcVideoEditorEx::onPreviewStopped(bool)
{
    const TcInputFile* input = m_settings->firstInput();
    showPlayPosition(int(m_settings->trim.trimStart), input ? int(input->info.duration) : 0);
    m_form->playSeekingBar->setEnabled(false);
    if (m_preview)
        m_preview->stop();
    m_framesSuppressed = true;
    m_controls.showStopped();
}

void TcVideoEditorEx::onProgressChanged(int nProgress)
{
    // While the user drags the bar, progress reports are ignored so the handle is not pulled out
    // from under them.
    if (m_seekPending)
        return;
    // The player counts from the start of the range it plays (the trim start), while the bar
    // and the label stand for the whole source.
    const TcInputFile* input = m_settings->firstInput();
    // With a trim start of 30 and a progress of 5, the bar and the label show 35.
    showPlayPosition(int(m_settings->trim.trimStart) + nProgress,
                     input ? int(input->info.duration) : 0);
}

// Marks a drag as started so that onProgressChanged stops moving the bar. This only happens while
// a player exists.
void TcVideoEditorEx::onPlaySeekingBarPlayPosPreChanged(int)
{
    if (m_preview)
        m_seekPending = true;
}

void TcVideoEditorEx::onPlaySeekingBarPlayPosChanged(int nPlayPos)
{
    // The seek runs only for a drag that began here, and it clears the flag so that progress
    // updates resume.
    if (m_preview && m_seekPending) {
        // The bar holds source times; the player seeks within the range it plays.
        m_preview->seek(qMax(0, nPlayPos - int(m_settings->trim.trimStart)));
        m_seekPending = false;
    }
}

void TcVideoEditorEx::onGotOutputOriginal()
{
    // Frames arriving after a stop, or with no player, are dropped.
    if (!m_preview || m_framesSuppressed)
        return;
    QImage frame;
    // The frame is copied into the local image and only passed to the viewer when the wrapper
    // reports success.
    if (m_preview->originalImage(frame))
        m_form->frmOrgVideoViewer->onUpdateVideo(frame);
}

void TcVideoEditorEx::onGotOutputRender()
{
    if (!m_preview || m_framesSuppressed)
        return;
    QImage frame;
    if (m_preview->renderImage(frame))
        m_form->frmOutVideoViewer->onUpdateVideo(frame);
}

void TcVideoEditorEx::onBtnSpeakerOnClicked()
{
    // The volume is recomputed after the sound controls change, because previewVolume depends on
    // the slider's enabled state.
    m_controls.showSound(false);
    onPreviewVolumeChanged();
}

void TcVideoEditorEx::onBtnSpeakerOffClicked()
{
    m_controls.showSound(true);
    onPreviewVolumeChanged();
}

void TcVideoEditorEx::onPreviewVolumeChanged()
{
    // The tooltip shows the raw slider value. For example, 40 shows as "40%".
    m_form->previewVolume->setToolTip(QStringLiteral("%1%").arg(m_form->previewVolume->value()));
    if (m_preview) {
        // The volume is pushed to a running player only. A later openPreview reads it again from
        // previewVolume.
        const int32_t volume = previewVolume();
        m_preview->updateAudio(&volume);
    }
}

// A position of 65 with a duration of 3600 shows "00:01:05/01:00:00".
void TcVideoEditorEx::showPlayPosition(int position, int duration)
{
    m_form->playSeekingBar->setValue(position);
    m_form->labelPlayPosition->setText(
        QStringLiteral("%1/%2").arg(clockText(position), clockText(duration)));
}

void TcVideoEditorEx::loadPreviewControls(bool noSource)
{
    auto* f = m_form.get();
    // With no source, Play is disabled, the bar is emptied and both viewers lose their focus
    // rectangle and still image.
    if (noSource) {
        f->btnPlay->setEnabled(false);
        f->playSeekingBar->setRange(0, 1);
        f->playSeekingBar->setTrimRange(0, 0);
        f->playSeekingBar->setValue(0);
        showPlayPosition(0, 0);
        f->playSeekingBar->setEnabled(false);
        for (WvVideoOperationViewer* viewer : {f->frmOrgVideoViewer, f->frmOutVideoViewer}) {
            viewer->setFocusRectVisible(false);
            viewer->setStillImage(false, QString());
        }
        return;
    }
    const TcInputFile* input = m_settings->firstInput();
    const int duration = input ? int(input->info.duration) : 0;
    const int start = int(m_settings->trim.trimStart);
    f->btnPlay->setEnabled(true);
    f->playSeekingBar->setRange(0, duration);
    // With a trim start of 10 and a length of 20, the marked range runs from 10 to 30 on a bar
    // that spans the whole source.
    f->playSeekingBar->setTrimRange(start, start + int(m_settings->trim.trimLength));
    f->playSeekingBar->setValue(start);
    showPlayPosition(start, duration);
    // In both branches the bar stays disabled until onPreviewStarted enables it.
    f->playSeekingBar->setEnabled(false);
}

void TcVideoEditorEx::inputSplitLayout(int type, bool& split, bool& vertical, bool& half)
{
    // Two separate input streams are always laid out as a full-size side-by-side split. Every
    // other type is left to threeDSplitLayout.
    if (type == TcVideo3DBlock::MultiStreamInput) {
        split = true;
        vertical = false;
        half = false;
        return;
    }
    threeDSplitLayout(type, split, vertical, half);
}

void TcVideoEditorEx::loadPictureGeometry()
{
    auto* f = m_form.get();
    // Sizes are reset first so that a record without video leaves zeros behind. The output frame
    // falls back to 100x100.
    m_originalViewSize = QSize(0, 0);
    m_renderViewSize = QSize(0, 0);
    m_outputFrameSize = QSize(100, 100);
    m_displayRatio = QSize(0, 0);
    f->frmOrgVideoViewer->resetScreens();
    f->frmOutVideoViewer->resetScreens();

    const TcVideoStreamInfo* video = m_settings->selectedVideoStream();
    if (video) {
        const QSize source(video->width, video->height);
        m_outputFrameSize = source;
        m_displayRatio = QSize(video->displayAspectNum, video->displayAspectDen);
        const int v = f->frmOutVideoViewer->width();
        const bool twoStreams = m_settings->video3D.inputType == TcVideo3DBlock::MultiStreamInput;
        // Two streams are scaled as one picture of double width with a doubled aspect numerator.
        // For example, a 400-pixel viewer is treated as 800 pixels wide before the layout is
        // halved again below.
        m_originalViewSize =
            twoStreams ? WvVideoViewer::scaledVideoSize(2 * v, source, 2 * video->displayAspectNum,
                                                        video->displayAspectDen)
                       : WvVideoViewer::scaledVideoSize(v, source, video->displayAspectNum,
                                                        video->displayAspectDen);
        bool split = false, vertical = false, half = false;
        inputSplitLayout(m_settings->video3D.inputType, split, vertical, half);
        QSize layoutSize = m_originalViewSize;
        if (twoStreams)
            layoutSize.setWidth(layoutSize.width() / 2);
        f->frmOrgVideoViewer->setSourceLayout(layoutSize, split, vertical, half);
        const TcCropBlock& crop = m_settings->crop;
        // The crop rectangle is inclusive, so x 0 with a width of 1920 ends at 1919.
        f->frmOrgVideoViewer->setFocusGeometry(
            source, video->displayAspectNum, video->displayAspectDen,
            QRect(QPoint(crop.x, crop.y), QPoint(crop.x + crop.w - 1, crop.y + crop.h - 1)),
            QSize(16, 16));
        onProcKeepAspectRatio(true);
    }
    // In member mode with both streams, the output viewer still gets geometry even when the source
    // has no video.
    const bool memberNoVideo = m_memberMode && outputSettings() &&
                               outputSettings()->outputControl == TcOutputSettings::BothStreams;
    if (video || memberNoVideo) {
        // Output settings override the source frame only when they carry video and a non-zero
        // width and height.
        if (outputSettings() && outputSettings()->outputControl != TcOutputSettings::AudioOnly &&
            outputSettings()->width * outputSettings()->height != 0) {
            m_outputFrameSize = QSize(outputSettings()->width, outputSettings()->height);
            m_displayRatio =
                QSize(outputSettings()->displayRatioWidth, outputSettings()->displayRatioHeight);
        }
        bool split = false, vertical = false, half = false;
        // The output 3D type counts only while the record's 3D flag is set. Otherwise type 0 is
        // passed.
        threeDSplitLayout(
            (m_settings->flags & TcEditSettings::Video3DFlag) ? m_settings->video3D.outputType : 0,
            split, vertical, half);
        m_renderViewSize = f->frmOutVideoViewer->videoSizeForViewWidth(
            m_outputFrameSize, m_displayRatio.width(), m_displayRatio.height());
        f->frmOutVideoViewer->setSourceLayout(m_renderViewSize, split, vertical, half);
        const TcMarkBlock& mark = m_settings->mark;
        f->frmOutVideoViewer->setFocusGeometry(
            m_outputFrameSize, m_displayRatio.width(), m_displayRatio.height(),
            QRect(QPoint(mark.x, mark.y), QPoint(mark.x + mark.w - 1, mark.y + mark.h - 1)),
            QSize(16, 16));
    }
    f->frmOutVideoViewer->setMaskOutsideFocus(false);
    if (video) {
        f->frmOrgVideoViewer->setFocusRectVisible(true);
        f->frmOutVideoViewer->setFocusRectVisible(m_watermark.enabled);
        f->frmOrgVideoViewer->setStillImage(false, QString());
        f->frmOutVideoViewer->setStillImage(false, QString());
    } else {
        f->frmOrgVideoViewer->setFocusRectVisible(false);
        f->frmOutVideoViewer->setFocusRectVisible(false);
        // The edit-specific still image is preferred. The resource manager's generic audio image
        // is used when that file is missing.
        QString still =
            kxSrcMgr::instance()->resourceRoot() + QStringLiteral("/audiopreview_edit.png");
        if (!QFileInfo::exists(still))
            still = kxSrcMgr::instance()->audioPreviewImagePath();
        f->frmOrgVideoViewer->setStillImage(true, still);
        if (memberNoVideo)
            f->frmOutVideoViewer->setStillImage(false, QString());
        else
            f->frmOutVideoViewer->setStillImage(true, still);
    }
}

void TcVideoEditorEx::showSourceInfo(const TcEditSettings* record)
{
    auto* f = m_form.get();
    const QString none = QStringLiteral(" -");
    // A null record is shown like one with no streams.
    const TcVideoStreamInfo* video = record ? record->selectedVideoStream() : nullptr;
    const TcAudioStreamInfo* audio = record ? record->selectedAudioStream() : nullptr;
    if (video) {
        f->labelOrgResolution->setText(
            tr("Resolution:") + QStringLiteral(" %1*%2").arg(video->width).arg(video->height));
        // If either aspect part is zero, a dash is shown instead of a ratio.
        f->labelOrgAspectRatio->setText(tr("Aspect Ratio:") +
                                        (video->displayAspectNum && video->displayAspectDen
                                             ? QStringLiteral(" %1:%2")
                                                   .arg(video->displayAspectNum)
                                                   .arg(video->displayAspectDen)
                                             : none));
    } else {
        f->labelOrgResolution->setText(tr("Resolution:") + none);
        f->labelOrgAspectRatio->setText(tr("Aspect Ratio:") + none);
    }
    f->labelOrgChannels->setText(tr("Channels:") +
                                 (audio ? QStringLiteral(" %1").arg(audio->channels) : none));
}

void TcVideoEditorEx::showOutputInfo(const TcEditSettings* record, const TcOutputSettings* output)
{
    auto* f = m_form.get();
    const QString none = QStringLiteral(" -");
    if (output && output->outputControl != TcOutputSettings::AudioOnly) {
        const int w = output->width;
        const int h = output->height;
        if (record && (record->flags & TcEditSettings::Video3DFlag)) {
            const int t = record->video3D.outputType;
            // Output types 1 and 3 double the frame's width or height, and types 2 and 4 halve the
            // eye's width or height. With 1920x1080, type 1 gives a 3840*1080 frame with 1920*1080
            // eyes, and type 2 gives a 1920*1080 frame with 960*1080 eyes.
            const QSize frame(t == 1 ? 2 * w : w, t == 3 ? 2 * h : h);
            const QSize eye(t == 2 ? w / 2 : w, t == 4 ? h / 2 : h);
            f->labelOutResolution->setText(
                tr("Resolution:") +
                QStringLiteral(" %1*%2").arg(frame.width()).arg(frame.height()));
            f->labelOutLREyeResolution->setText(
                tr("Left/Right Eye Size:") +
                QStringLiteral(" %1*%2").arg(eye.width()).arg(eye.height()));
        } else {
            f->labelOutResolution->setText(tr("Resolution:") +
                                           QStringLiteral(" %1*%2").arg(w).arg(h));
            f->labelOutLREyeResolution->setText(tr("Left/Right Eye Size:") + none);
        }
        int num = output->displayRatioWidth;
        int den = output->displayRatioHeight;
        // When either display ratio part is zero, the ratio is built from the output size through
        // reduceRatio.
        if (num == 0 || den == 0) {
            num = w;
            den = h;
            reduceRatio(num, den);
        }
        f->labelOutAspectRatio->setText(tr("Aspect Ratio:") +
                                        QStringLiteral(" %1:%2").arg(num).arg(den));
    } else {
        f->labelOutResolution->setText(tr("Resolution:") + none);
        f->labelOutLREyeResolution->setText(tr("Left/Right Eye Size:") + none);
        f->labelOutAspectRatio->setText(tr("Aspect Ratio:") + none);
    }
    // Channels are shown for any output, including audio-only output, and a dash is shown only
    // when there is no output.
    f->labelOutChannels->setText(tr("Channels:") +
                                 (output ? QStringLiteral(" %1").arg(output->channels) : none));
}
