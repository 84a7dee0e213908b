// The single-page editor's preview, play bar and four tabs.

#include "app/kxsrcmgr.h"
#include "editing/tceditorform.h"
#include "editing/tcvideoeditor.h"
#include "editing/tcwatermarkrender.h"
#include "loading/qtcpreviewwrapper.h"
#include "platform/player/avpreviewcontext.h"
#include "records/tceditsettings.h"
#include "records/tcinputfile.h"
#include "records/tcoutputsettings.h"
#include "ui_tcvideoeditor.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace {

// Formats whole seconds as hh:mm:ss; for example, 3723 gives 01:02:03, and negative values give
// 00:00:00.
QString clockText(int seconds)
{
    return TcVideoEditor::timeOf(seconds).toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

// --- Preview ----------------------------------------------------------------------------------

QTCPreviewWrapper* TcVideoEditor::createPreviewWrapper()
{
    // Parented to the editor. It is virtual so that a scripted wrapper can take its place.
    return new QTCPreviewWrapper(this);
}

int TcVideoEditor::previewVolumeValue() const
{
    // Combines the preview slider's enabled state and value with the record's output volume.
    return TcEditorForm::previewVolumeFor(m_form->previewVolume->isEnabled(),
                                          m_form->previewVolume->value(), m_settings->volume);
}

// With no selected video, original, render and ratio come out as 0×0 and output as 100×100, and
// the viewers are left alone.
void TcVideoEditor::layoutViewers(QSize& original, QSize& render, QSize& output, QSize& ratio)
{
    auto* f = m_form.get();
    original = QSize(0, 0);
    render = QSize(0, 0);
    output = QSize(100, 100);
    ratio = QSize(0, 0);
    if (const TcVideoStreamInfo* video = m_settings->selectedVideoStream()) {
        const QSize source(video->width, video->height);
        original = f->wdgOrgVideo->videoSizeForViewWidth(source, video->displayAspectNum,
                                                         video->displayAspectDen);
        f->wdgOrgVideo->setSourceLayout(original, false, false, false);
        const TcCropBlock& crop = m_settings->crop;
        // The crop is passed as inclusive corners; for example, x = 10 and w = 100 give a right
        // edge of 109. The viewer's minimum focus size is 32×24, matching the spin ranges.
        f->wdgOrgVideo->setFocusGeometry(
            source, video->displayAspectNum, video->displayAspectDen,
            QRect(QPoint(crop.x, crop.y), QPoint(crop.x + crop.w - 1, crop.y + crop.h - 1)),
            QSize(32, 24));
        // Applies keep-aspect in its initial form once the crop geometry has been placed in the
        // viewer.
        onProcKeepAspectRatio(true);
        // The result frame is the source unless the output has video and a non-zero size. In that
        // case the output's size and display ratio are used.
        output = source;
        ratio = QSize(video->displayAspectNum, video->displayAspectDen);
        if (m_outputSettings && m_outputSettings->outputControl != TcOutputSettings::AudioOnly &&
            m_outputSettings->width * m_outputSettings->height != 0) {
            output = QSize(m_outputSettings->width, m_outputSettings->height);
            ratio =
                QSize(m_outputSettings->displayRatioWidth, m_outputSettings->displayRatioHeight);
        }
        render = f->wdgOutVideo->videoSizeForViewWidth(output, ratio.width(), ratio.height());
        f->wdgOutVideo->setSourceLayout(render, false, false, false);
        const TcMarkBlock& mark = m_settings->mark;
        // The mark rectangle is laid into the result frame the same way the crop is laid into the
        // source.
        f->wdgOutVideo->setFocusGeometry(
            output, ratio.width(), ratio.height(),
            QRect(QPoint(mark.x, mark.y), QPoint(mark.x + mark.w - 1, mark.y + mark.h - 1)),
            QSize(32, 24));
    }
}

bool TcVideoEditor::openPreview(bool withTrim)
{
    // An open preview is reused as it is, whatever trim it was opened with.
    if (m_preview)
        return true;
    m_preview = createPreviewWrapper();
    // The signals are connected before openInput, so the wrapper's first signals reach the editor.
    connect(m_preview, &QTCPreviewWrapper::gotOutputOriginal, this,
            &TcVideoEditor::onGotOutputOriginal);
    connect(m_preview, &QTCPreviewWrapper::gotOutputRender, this,
            &TcVideoEditor::onGotOutputRender);
    connect(m_preview, &QTCPreviewWrapper::previewStarted, this, &TcVideoEditor::onPreviewStarted);
    connect(m_preview, &QTCPreviewWrapper::previewPaused, this, &TcVideoEditor::onPreviewPaused);
    connect(m_preview, &QTCPreviewWrapper::previewStopped, this, &TcVideoEditor::onPreviewStopped);
    connect(m_preview, &QTCPreviewWrapper::progressChanged, this,
            &TcVideoEditor::onProgressChanged);

    // openInput reads the working record, so the trim and volume are swapped for the preview's
    // values only during this call and restored at the end. Without a trim, {0, 0} plays the whole
    // source.
    const TcTrimBlock trim = m_settings->trim;
    const int volume = m_settings->volume;
    if (!withTrim)
        m_settings->trim = TcTrimBlock{0, 0};
    m_settings->volume = previewVolumeValue();

    auto* f = m_form.get();
    QSize original, render, output, ratio;
    layoutViewers(original, render, output, ratio);
    f->wdgOutVideo->setMaskOutsideFocus(false);
    f->wdgOutVideo->setFocusRectVisible(m_watermark.enabled && hasVideo());
    const bool ok =
        m_preview->openInput(original.width(), original.height(), render.width(), render.height(),
                             output.width(), output.height(), ratio.width(), ratio.height(), 0,
                             quintptr(window()->winId()), m_settings.get());
    // Shows the position the preview opens at: the trim start, or 0 when no trim was used.
    showPlayPosition(int(m_settings->trim.trimStart), durationSeconds());
    m_settings->trim = trim;
    m_settings->volume = volume;
    return ok;
}

void TcVideoEditor::releasePreview()
{
    if (!m_preview)
        return;
    // Disconnected first, so a signal still queued from the wrapper does not reach the editor
    // after it has been dropped.
    disconnect(m_preview, nullptr, this, nullptr);
    QTCPreviewWrapper* wrapper = m_preview;
    m_preview = nullptr;
    // Never deleted inside its own signal: the deletion waits for the event loop.
    wrapper->deleteLater();
}

void TcVideoEditor::on_play()
{
    // Plays the whole source. on_playTrim below opens with the trim instead.
    if (!m_preview && !openPreview(false))
        return;
    m_preview->play();
}

void TcVideoEditor::on_playTrim()
{
    if (!m_preview && !openPreview(true))
        return;
    m_preview->play();
}

void TcVideoEditor::on_pause()
{
    if (m_preview)
        m_preview->pause();
}

void TcVideoEditor::on_stop()
{
    if (m_preview)
        m_preview->stop();
}

void TcVideoEditor::on_stepFrame()
{
    if (m_preview)
        m_preview->stepFrame();
}

void TcVideoEditor::onPreviewStarted()
{
    // Ignored once the edited row is gone or the preview has been released.
    if (!m_item || !m_preview)
        return;
    auto* f = m_form.get();
    m_controls.showPlaying(hasVideo());
    f->btnPlayTrim->setEnabled(false);
    int position = 0;
    // previewState writes the current play position into position.
    m_preview->previewState(&position);
    // Each trim button is enabled only where its point would keep start before end. For example,
    // with start 10, length 20 and position 35, trim-end is enabled and trim-start is disabled.
    f->btnTrimEnd->setEnabled(trimStartSeconds() < position);
    f->btnTrimStart->setEnabled(int(m_settings->trim.trimStart + m_settings->trim.trimLength) >
                                position);
}

void TcVideoEditor::onPreviewPaused()
{
    m_form->btnPause->hide();
    m_form->btnPlay->show();
}

// The bar goes back to 0 and the wrapper is released. The next play opens a new preview with the
// settings current at that time.
void TcVideoEditor::onPreviewStopped(bool)
{
    auto* f = m_form.get();
    showPlayPosition(0, durationSeconds());
    m_controls.showStopped();
    f->btnTrimStart->setEnabled(false);
    f->btnTrimEnd->setEnabled(false);
    f->btnPlayTrim->setEnabled(true);
    releasePreview();
}

void TcVideoEditor::showPlayPosition(int position, int total)
{
    auto* f = m_form.get();
    // setValue from code does not emit actionTriggered, so no seek is marked as pending.
    f->trimSeekingBar->setValue(position);
    f->labelCurrentTime->setText(tr("%1").arg(clockText(position)));
    f->labelTotalTime->setText(tr("%1").arg(clockText(total)));
    // Without a preview there is no position to take, so both trim-point buttons are disabled.
    f->btnTrimEnd->setEnabled(m_preview && trimStartSeconds() < position);
    f->btnTrimStart->setEnabled(
        m_preview && int(m_settings->trim.trimStart + m_settings->trim.trimLength) > position);
}

void TcVideoEditor::onProgressChanged(int nProgress)
{
    // While the user drags the bar, progress reports are ignored so the handle does not jump back.
    if (!m_seekPending)
        showPlayPosition(nProgress, durationSeconds());
}

void TcVideoEditor::on_playPosPreChanged(int)
{
    if (m_preview)
        m_seekPending = true;
}

void TcVideoEditor::on_playPosChanged(int nPlayPos)
{
    // Seeks only after a user action marked the seek as pending, then clears the flag.
    if (m_preview && m_seekPending) {
        m_preview->seek(nPlayPos);
        m_seekPending = false;
    }
}

void TcVideoEditor::onGotOutputOriginal()
{
    QImage image;
    // The wrapper signals that a frame is ready; the frame is then fetched and drawn.
    if (m_preview && m_preview->originalImage(image))
        m_form->wdgOrgVideo->onUpdateVideo(image);
}

void TcVideoEditor::onGotOutputRender()
{
    QImage image;
    if (m_preview && m_preview->renderImage(image))
        m_form->wdgOutVideo->onUpdateVideo(image);
}

void TcVideoEditor::on_speakerOn()
{
    // Switches the sound display, then on_effectChanged sends the resulting preview volume.
    m_controls.showSound(false);
    on_effectChanged();
}

void TcVideoEditor::on_speakerOff()
{
    m_controls.showSound(true);
    on_effectChanged();
}

// --- Effect -----------------------------------------------------------------------------------

void TcVideoEditor::setEffectControlsEnabled(bool enabled)
{
    // The volume controls are not in this list; loadEffectAndTrim enables them by whether there is
    // an audio stream.
    auto* f = m_form.get();
    for (QWidget* w :
         {static_cast<QWidget*>(f->sliderBrightness), static_cast<QWidget*>(f->spxBrightness),
          static_cast<QWidget*>(f->sliderContrast), static_cast<QWidget*>(f->spxContrast),
          static_cast<QWidget*>(f->sliderHue), static_cast<QWidget*>(f->spxHue),
          static_cast<QWidget*>(f->sliderSaturation), static_cast<QWidget*>(f->spxSaturation),
          static_cast<QWidget*>(f->chkDeinterlacing)})
        w->setEnabled(enabled);
}

void TcVideoEditor::on_effectChanged()
{
    auto* f = m_form.get();
    // The tooltip is refreshed even while loading, before the m_loading check.
    f->previewVolume->setToolTip(tr("%1%").arg(f->previewVolume->value()));
    if (m_loading)
        return;
    TcEffectBlock& effect = m_settings->effect;
    // The sliders are the source of the stored values, and the spin boxes are set to follow them.
    effect.brightness = f->sliderBrightness->value();
    effect.contrast = f->sliderContrast->value();
    effect.saturation = f->sliderSaturation->value();
    effect.hue = f->sliderHue->value();
    // Each spin's setValue runs its handler, which sets the slider to the value it already has.
    // QSlider emits nothing for an unchanged value, so the loop ends there.
    f->spxHue->setValue(f->sliderHue->value());
    f->spxContrast->setValue(f->sliderContrast->value());
    f->spxBrightness->setValue(f->sliderBrightness->value());
    f->spxSaturation->setValue(f->sliderSaturation->value());
    effect.deinterlace = f->chkDeinterlacing->isChecked() ? 1 : 0;
    f->spxOutputVolume->setValue(f->outputVolume->value());
    m_settings->volume = TcEditSettings::percentToVolume(f->outputVolume->value());
    // Only a running preview is updated; a later preview takes its values from the working record.
    if (m_preview) {
        const AVPreviewEffect block = TcEditorForm::previewBlock<AVPreviewEffect>(effect);
        m_preview->updateEffect(&block);
        const int32_t volume = previewVolumeValue();
        m_preview->updateAudio(&volume);
    }
}

void TcVideoEditor::on_hueChanged(int nVal)
{
    // The slider's valueChanged then runs on_effectChanged.
    m_form->sliderHue->setValue(nVal);
}

void TcVideoEditor::on_contrastChanged(int nVal)
{
    m_form->sliderContrast->setValue(nVal);
}

void TcVideoEditor::on_brightnessChanged(int nVal)
{
    m_form->sliderBrightness->setValue(nVal);
}

void TcVideoEditor::on_saturationChanged(int nVal)
{
    m_form->sliderSaturation->setValue(nVal);
}

void TcVideoEditor::on_volumeChanged(int nVal)
{
    m_form->outputVolume->setValue(nVal);
}

void TcVideoEditor::on_effectReset()
{
    auto* f = m_form.get();
    // Each setValue that changes a value runs on_effectChanged. The explicit call at the end
    // covers the case where nothing changed.
    f->sliderBrightness->setValue(0);
    f->sliderContrast->setValue(0);
    f->sliderSaturation->setValue(0);
    f->sliderHue->setValue(0);
    const TcVideoStreamInfo* video = m_settings->selectedVideoStream();
    // Deinterlacing is turned back on only for an interlaced source.
    f->chkDeinterlacing->setChecked(video && video->interlaced != 0);
    f->chkApplyToAll->setChecked(false);
    f->outputVolume->setValue(100);
    on_effectChanged();
}

// --- Trim -------------------------------------------------------------------------------------

void TcVideoEditor::updateTrimLabels()
{
    // For example, start 60 and length 30 show 00:01:00 and 00:01:30.
    m_form->labelTrimStart->setText(tr("%1").arg(clockText(trimStartSeconds())));
    m_form->labelTrimEnd->setText(
        tr("%1").arg(clockText(trimStartSeconds() + trimLengthSeconds())));
}

void TcVideoEditor::on_trimChanged()
{
    updateTrimLabels();
}

void TcVideoEditor::on_trimStartChanged(QTime tmNew)
{
    if (m_loading)
        return;
    const int s = secondsOf(tmNew);
    const int start = trimStartSeconds();
    const int end = start + trimLengthSeconds();
    // The start must stay below the end. For example, with start 10 and length 20, entering 40
    // sets the field to 29. That call re-enters this handler and stores 29, and the length field
    // becomes 1, which keeps the end at 30.
    if (s >= end) {
        m_form->tmTrimStart->setTime(timeOf(end - 1));
        return;
    }
    // Also absorbs the echo when another handler writes the same value.
    if (s == start)
        return;
    // The start is stored before the length field changes, so on_trimLengthChanged works from the
    // new start.
    m_settings->trim.trimStart = s;
    m_form->trimSeekingBar->onTrimStartChanged(s);
    m_form->tmTrimLength->setTime(timeOf(end - s));
    updateTrimLabels();
}

void TcVideoEditor::on_trimLengthChanged(QTime tmNew)
{
    if (m_loading)
        return;
    const int l = secondsOf(tmNew);
    const int start = trimStartSeconds();
    const int duration = durationSeconds();
    // The length is clamped to the rest of the source; for example, start 250 with a duration of
    // 300 turns 80 into 50. A length of 0 becomes 1 second.
    if (start + l > duration) {
        m_form->tmTrimLength->setTime(timeOf(duration - start));
        return;
    }
    if (l <= 0) {
        m_form->tmTrimLength->setTime(timeOf(1));
        return;
    }
    if (l == trimLengthSeconds())
        return;
    m_settings->trim.trimLength = l;
    // The end field is set to start + length. Its handler sees the value it already has and
    // returns.
    m_form->tmTrimEnd->setTime(timeOf(start + l));
    updateTrimLabels();
    m_form->trimSeekingBar->onTrimLengthChanged(l);
}

void TcVideoEditor::on_trimEndChanged(QTime tmNew)
{
    if (m_loading)
        return;
    const int e = secondsOf(tmNew);
    const int start = trimStartSeconds();
    // The end must stay after the start. A valid end is stored through the length field; for
    // example, start 10 and end 45 set the length to 35.
    if (e <= start) {
        m_form->tmTrimEnd->setTime(timeOf(start + 1));
        return;
    }
    if (e == start + trimLengthSeconds())
        return;
    m_form->tmTrimLength->setTime(timeOf(e - start));
    m_form->trimSeekingBar->onTrimEndChanged(e);
}

void TcVideoEditor::onTrimStartChanged(int nVal)
{
    // A handle dragged on the bar is stored through its time field. The preview then jumps to the
    // handle.
    if (m_loading || nVal == trimStartSeconds())
        return;
    m_form->tmTrimStart->setTime(timeOf(nVal));
    if (m_preview)
        m_preview->seek(nVal);
}

void TcVideoEditor::onTrimEndChanged(int nVal)
{
    // Like the start handle, the end goes through its time field and the preview seeks to it.
    if (m_loading || nVal == trimStartSeconds() + trimLengthSeconds())
        return;
    m_form->tmTrimEnd->setTime(timeOf(nVal));
    if (m_preview)
        m_preview->seek(nVal);
}

void TcVideoEditor::on_trimStart()
{
    int position = 0;
    // Takes the current play position as the trim start, unless the preview has stopped.
    if (m_preview && m_preview->previewState(&position) != QTCPreviewWrapper::Stopped)
        m_form->tmTrimStart->setTime(timeOf(position));
}

void TcVideoEditor::on_trimEnd()
{
    int position = 0;
    if (m_preview && m_preview->previewState(&position) != QTCPreviewWrapper::Stopped)
        m_form->tmTrimEnd->setTime(timeOf(position));
}

void TcVideoEditor::on_trimReset()
{
    const int duration = durationSeconds();
    // The start is set to 0 first, so the end field accepts the full duration.
    m_form->tmTrimStart->setTime(QTime(0, 0));
    m_form->tmTrimEnd->setTime(timeOf(duration));
    m_form->tmTrimLength->setTime(timeOf(duration));
    updateTrimLabels();
}

// --- Crop -------------------------------------------------------------------------------------

void TcVideoEditor::setCropSpin(QWidget* spin, int value, bool follow)
{
    const bool saved = m_cropFollow;
    m_cropFollow = follow;
    static_cast<QSpinBox*>(spin)->setValue(value);
    m_cropFollow = saved;
}

// Rejects a position that would push the crop past the frame; for example, width 1920, w 1000 and
// x 1000 set the spin to 920. Otherwise it moves the viewer rectangle, then stores and sends what
// the viewer reports, or puts the spin back if the viewer kept the old value. The size handlers
// below work the same way, also enforce a minimum of 32 or 24, and copy a changed opposite side
// into its spin with follow off.
#define KX_CROP_POSITION(Name, field, get, size, limit, viewerSlot, spin)                          \
    void TcVideoEditor::on_crop##Name##Changed(int nVal)                                           \
    {                                                                                              \
        const TcVideoStreamInfo* video = m_settings->selectedVideoStream();                        \
        TcCropBlock& crop = m_settings->crop;                                                      \
        if (m_loading || !video || nVal == crop.field)                                             \
            return;                                                                                \
        if (nVal + crop.size > video->limit) {                                                     \
            m_form->spin->setValue(video->limit - crop.size);                                      \
            return;                                                                                \
        }                                                                                          \
        if (!m_cropFollow)                                                                         \
            return;                                                                                \
        m_form->wdgOrgVideo->viewerSlot(nVal);                                                     \
        const QRect rc = m_form->wdgOrgVideo->focusRect();                                         \
        if (rc.get() != crop.field) {                                                              \
            crop.field = rc.get();                                                                 \
            on_cropChanged();                                                                      \
        } else {                                                                                   \
            m_form->spin->setValue(crop.field);                                                    \
        }                                                                                          \
    }

// Left works on x within the width, and Top works on y within the height.
KX_CROP_POSITION(Left, x, left, w, width, onFocusLeftChanged, spinCropLeft)
KX_CROP_POSITION(Top, y, top, h, height, onFocusTopChanged, spinCropTop)
#undef KX_CROP_POSITION

#define KX_CROP_SIZE(Name, field, get, other, otherGet, pos, minimum, limit, viewerSlot, spin,     \
                     otherSpin)                                                                    \
    void TcVideoEditor::on_crop##Name##Changed(int nVal)                                           \
    {                                                                                              \
        const TcVideoStreamInfo* video = m_settings->selectedVideoStream();                        \
        TcCropBlock& crop = m_settings->crop;                                                      \
        if (m_loading || !video || nVal == crop.field)                                             \
            return;                                                                                \
        if (nVal < minimum) {                                                                      \
            m_form->spin->setValue(minimum);                                                       \
            return;                                                                                \
        }                                                                                          \
        if (crop.pos + nVal > video->limit) {                                                      \
            m_form->spin->setValue(video->limit - crop.pos);                                       \
            return;                                                                                \
        }                                                                                          \
        if (!m_cropFollow)                                                                         \
            return;                                                                                \
        m_form->wdgOrgVideo->viewerSlot(nVal);                                                     \
        const QRect rc = m_form->wdgOrgVideo->focusRect();                                         \
        if (rc.get() != crop.field) {                                                              \
            crop.field = rc.get();                                                                 \
            if (rc.otherGet() != crop.other) {                                                     \
                crop.other = rc.otherGet();                                                        \
                setCropSpin(m_form->otherSpin, crop.other, false);                                 \
            }                                                                                      \
            on_cropChanged();                                                                      \
        } else {                                                                                   \
            m_form->spin->setValue(crop.field);                                                    \
        }                                                                                          \
    }

KX_CROP_SIZE(Width, w, width, h, height, x, 32, width, onFocusWidthChanged, spinCropWidth,
             spinCropHeight)
KX_CROP_SIZE(Height, h, height, w, width, y, 24, height, onFocusHeightChanged, spinCropHeight,
             spinCropWidth)
#undef KX_CROP_SIZE

void TcVideoEditor::onOrgVideoFocusRectChanged(QRect rcCrop)
{
    // The rectangle's edges are inclusive, so left 10 and right 109 give a width of 100. The crop
    // is stored before the spins are set, so each spin's handler sees a value equal to the crop
    // and returns.
    if (m_loading)
        return;
    auto* f = m_form.get();
    m_cropFollow = false;
    TcCropBlock& crop = m_settings->crop;
    crop.x = rcCrop.left();
    crop.y = rcCrop.top();
    crop.w = rcCrop.right() - rcCrop.left() + 1;
    crop.h = rcCrop.bottom() - rcCrop.top() + 1;
    if (rcCrop.left() < f->spinCropLeft->value()) {
        f->spinCropLeft->setValue(crop.x);
        f->spinCropWidth->setValue(crop.w);
    } else {
        f->spinCropWidth->setValue(crop.w);
        f->spinCropLeft->setValue(crop.x);
    }
    if (rcCrop.top() < f->spinCropTop->value()) {
        f->spinCropTop->setValue(crop.y);
        f->spinCropHeight->setValue(crop.h);
    } else {
        f->spinCropHeight->setValue(crop.h);
        f->spinCropTop->setValue(crop.y);
    }
    m_cropFollow = true;
    // One crop update reaches the preview after all four values are stored.
    on_cropChanged();
}

void TcVideoEditor::on_cropChanged()
{
    if (m_loading)
        return;
    // The zoom mode is read from the list on every change.
    m_settings->crop.zoom = m_form->cmbZoomMode->currentData().toInt();
    if (m_preview) {
        const AVPreviewCrop block = TcEditorForm::previewBlock<AVPreviewCrop>(m_settings->crop);
        m_preview->updateCrop(&block);
    }
}

void TcVideoEditor::on_cropReset()
{
    auto* f = m_form.get();
    const TcVideoStreamInfo* video = m_settings->selectedVideoStream();
    f->chkKeepAspectRatio->setChecked(true);
    f->cmbAspectRatioMode->setCurrentIndex(f->cmbAspectRatioMode->findData(0));
    // Left and top are set to 0 before the size, so the full frame passes the check that position
    // plus size fits the frame.
    f->spinCropLeft->setValue(0);
    f->spinCropTop->setValue(0);
    // With no video, the crop handlers return at once, so these values only appear in the spins.
    f->spinCropWidth->setValue(video ? video->width : 32);
    f->spinCropHeight->setValue(video ? video->height : 24);
    f->cmbZoomMode->setCurrentIndex(f->cmbZoomMode->findData(1));
    on_cropChanged();
}

void TcVideoEditor::onKeepAspectRatioStateChanged(int nState)
{
    if (m_loading)
        return;
    const bool keep = nState == Qt::Checked;
    // Only a real change switches the mode list and reapplies the aspect.
    if (keep == m_keepAspect)
        return;
    m_form->cmbAspectRatioMode->setEnabled(keep);
    m_keepAspect = keep;
    onProcKeepAspectRatio(false);
}

void TcVideoEditor::onAspectRatioModeCurrentIndexChanged(int nIndex)
{
    if (m_loading)
        return;
    const int mode = m_form->cmbAspectRatioMode->itemData(nIndex).toInt();
    if (mode != m_aspectMode)
        m_aspectMode = mode;
    // The aspect is reapplied even when the mode did not change.
    onProcKeepAspectRatio(false);
}

void TcVideoEditor::onProcKeepAspectRatio(bool bInit)
{
    // Uses the current crop size. layoutViewers passes true for the initial layout.
    m_controls.applyKeepAspect(m_keepAspect, m_aspectMode, m_settings->selectedVideoStream(),
                               m_settings->crop.w, m_settings->crop.h, bInit);
}

// --- Watermark --------------------------------------------------------------------------------

void TcVideoEditor::on_watermarkChanged()
{
    if (m_loading)
        return;
    // Writes the mark file from the working watermark, then sends the whole mark block to a
    // running preview.
    TcEditorForm::storeMarkFile(m_settings->mark, m_watermark);
    if (m_preview) {
        const AVPreviewMark block = TcEditorForm::previewBlock<AVPreviewMark>(m_settings->mark);
        m_preview->updateWatermark(&block);
    }
}

void TcVideoEditor::on_chkWatermarkEnableStateChanged(int state)
{
    if (m_loading)
        return;
    m_watermark.enabled = state == Qt::Checked;
    m_form->wdgOutVideo->setFocusRectVisible(m_watermark.enabled);
    m_controls.updateWatermarkControls();
    on_watermarkChanged();
}

void TcVideoEditor::on_radioWatermarkTextToggled(bool checked)
{
    if (m_loading)
        return;
    // Checking one radio unchecks the other, so both handlers run and both leave textMode the
    // same.
    m_watermark.textMode = checked;
    m_controls.updateWatermarkControls();
    if (checked)
        renderTextWatermark();
    on_watermarkChanged();
}

void TcVideoEditor::on_radioWatermarkPicToggled(bool checked)
{
    if (m_loading)
        return;
    m_watermark.textMode = !checked;
    m_controls.updateWatermarkControls();
    if (checked)
        fitPictureWatermark();
    on_watermarkChanged();
}

void TcVideoEditor::on_edtWatermarkTextEdited(QString text)
{
    m_watermark.text = text;
    renderTextWatermark();
    on_watermarkChanged();
}

bool TcVideoEditor::renderTextWatermark()
{
    // When the change is only a colour, the size stays the same. Otherwise the rendered size is
    // corrected for the output's display ratio and cut to fit from the mark's position; for
    // example, frame width 1280, x 1200 and rendered width 200 give a width of 80.
    QSize size = TcWatermarkRender::renderText(m_watermark, false);
    if (!m_colourOnly) {
        const int n = m_outputSettings ? m_outputSettings->displayRatioWidth : 0;
        const int d = m_outputSettings ? m_outputSettings->displayRatioHeight : 0;
        // Measured in the mark frame: an output that sets no size never divides by 0.
        size = TcWatermarkRender::correctPixelShape(
            size, QSize(m_markFrameWidth, m_markFrameHeight), n, d);
        m_form->spinWatermarkWidth->setValue(
            std::min(m_markFrameWidth - m_settings->mark.x, size.width()));
        m_form->spinWatermarkHeight->setValue(
            std::min(m_markFrameHeight - m_settings->mark.y, size.height()));
    }
    return true;
}

bool TcVideoEditor::fitPictureWatermark()
{
    // The picture is fitted into the mark frame from the mark's current position.
    const QSize size = TcWatermarkRender::fitPicture(m_watermark.imagePath,
                                                     QSize(m_markFrameWidth, m_markFrameHeight),
                                                     m_settings->mark.x, m_settings->mark.y);
    m_form->spinWatermarkWidth->setValue(size.width());
    m_form->spinWatermarkHeight->setValue(size.height());
    return true;
}

void TcVideoEditor::on_btnWatermarkTextFontClicked()
{
    // A cancelled font dialog leaves everything unchanged.
    if (!TcEditorForm::chooseFont(this, m_watermark.font))
        return;
    renderTextWatermark();
    on_watermarkChanged();
}

void TcVideoEditor::on_btnWatermarkTextColorClicked()
{
    if (!TcEditorForm::chooseColour(this, m_watermark.color))
        return;
    // The guard raises m_colourOnly, so the re-rendered text keeps the current mark size.
    TcEditorForm::Guard colourOnly(m_colourOnly);
    renderTextWatermark();
    on_watermarkChanged();
}

QString TcVideoEditor::chooseWatermarkPicture(const QString& current)
{
    return TcEditorForm::choosePicture(this, current);
}

void TcVideoEditor::on_btnWatermarkPicSelClicked()
{
    const QString path = chooseWatermarkPicture(m_watermark.imagePath);
    // An empty path means the choice was cancelled.
    if (path.isEmpty())
        return;
    m_watermark.imagePath = path;
    m_form->edtWatermarkPic->setText(path);
    fitPictureWatermark();
    on_watermarkChanged();
}

void TcVideoEditor::on_spinWatermarkLeftChanged(int nVal)
{
    // The shared form checks the value against the mark's width and the frame width and stores it
    // in mark.x. The mark is sent on only when the form reports a change.
    if (!m_loading && m_controls.takeMarkSide(
                          m_form->spinWatermarkLeft, nVal, m_settings->mark.x, m_settings->mark.w,
                          m_markFrameWidth, &WvVideoOperationViewer::onFocusLeftChanged, m_loading))
        on_watermarkChanged();
}

void TcVideoEditor::on_spinWatermarkTopChanged(int nVal)
{
    if (!m_loading && m_controls.takeMarkSide(
                          m_form->spinWatermarkTop, nVal, m_settings->mark.y, m_settings->mark.h,
                          m_markFrameHeight, &WvVideoOperationViewer::onFocusTopChanged, m_loading))
        on_watermarkChanged();
}

void TcVideoEditor::on_spinWatermarkWidthChanged(int nVal)
{
    if (!m_loading &&
        m_controls.takeMarkSide(m_form->spinWatermarkWidth, nVal, m_settings->mark.w,
                                m_settings->mark.x, m_markFrameWidth,
                                &WvVideoOperationViewer::onFocusWidthChanged, m_loading))
        on_watermarkChanged();
}

void TcVideoEditor::on_spinWatermarkHeightChanged(int nVal)
{
    if (!m_loading &&
        m_controls.takeMarkSide(m_form->spinWatermarkHeight, nVal, m_settings->mark.h,
                                m_settings->mark.y, m_markFrameHeight,
                                &WvVideoOperationViewer::onFocusHeightChanged, m_loading))
        on_watermarkChanged();
}

void TcVideoEditor::on_spinWatermarkTransparentChanged(int nVal)
{
    if (m_loading)
        return;
    m_settings->mark.transparency = nVal;
    on_watermarkChanged();
}

void TcVideoEditor::onOutVideoFocusRectChanged(QRect rcWater)
{
    if (m_loading)
        return;
    auto* f = m_form.get();
    // The inclusive rectangle becomes left, top and size; each spin's handler stores and sends its
    // part.
    f->spinWatermarkLeft->setValue(rcWater.left());
    f->spinWatermarkTop->setValue(rcWater.top());
    f->spinWatermarkWidth->setValue(rcWater.right() - rcWater.left() + 1);
    f->spinWatermarkHeight->setValue(rcWater.bottom() - rcWater.top() + 1);
}

void TcVideoEditor::on_watermarkReset()
{
    auto* f = m_form.get();
    f->chkWatermarkEnable->setChecked(false);
    f->radioWatermarkText->setChecked(true);
    // clear() from code does not emit textEdited, so the text is also cleared directly below.
    f->edtWatermarkText->clear();
    f->edtWatermarkPic->clear();
    f->spinWatermarkLeft->setValue(0);
    f->spinWatermarkTop->setValue(0);
    f->spinWatermarkWidth->setValue(0);
    f->spinWatermarkHeight->setValue(0);
    f->spinWatermarkTransparent->setValue(50);
    m_watermark.enabled = false;
    m_watermark.textMode = true;
    m_watermark.text.clear();
    TcEditorForm::resetMarkLook(m_watermark);
    m_watermark.imagePath.clear();
    // The reset mark file is written and sent once, after every field has been reset.
    on_watermarkChanged();
}
