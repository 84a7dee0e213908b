// The tabbed editor's five pages: 3D, crop, effect, watermark and audio.

#include "editing/tceditorform.h"
#include "editing/tcvideoeditorex.h"
#include "editing/tcwatermarkrender.h"
#include "loading/qtcpreviewwrapper.h"
#include "loading/tcthreedlayout.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "platform/player/avpreviewcontext.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"
#include "ui_tcvideoeditorex.h"
#include "widgets/kxmessagebox.h"

#include <QKeyEvent>

#include <cstring>

// Each previewBlock<T> call below builds a preview block from the edit block of the same pair, so
// every pair must match in size or the build stops here.
static_assert(sizeof(AVPreviewCrop) == sizeof(TcCropBlock) &&
                  sizeof(AVPreviewEffect) == sizeof(TcEffectBlock) &&
                  sizeof(AVPreviewMark) == sizeof(TcMarkBlock) &&
                  sizeof(AVPreview3D) == sizeof(TcVideo3DBlock),
              "the preview takes the edit blocks as they are");

namespace {

// Sets a control's value with the page's guard raised, so that no handler runs for it.
using GuardScope = TcEditorForm::Guard;

// Forwards to the shared form's helper, so the pages and the single-page editor choose list
// entries by stored value in the same way.
void selectByData(QComboBox* box, int value)
{
    TcEditorForm::selectByData(box, value);
}

} // namespace

// --- Choice lists -----------------------------------------------------------------------------

void TcVideoEditorEx::fillChoiceLists()
{
    // Both guards stay raised to the end of the function, so clearing and refilling the lists
    // fires no 3D or crop handler.
    auto* f = m_form.get();
    // Refilled after a language change: each list keeps its selection by value, and the
    // guards keep the refill from writing anything into the record.
    GuardScope g3(m_updating3D);
    GuardScope gc(m_updatingCrop);
    // The selected value is read before the list is cleared. After the refill, the same value is
    // chosen again, so a language change keeps the user's choice.
    const QVariant anaglyph = f->cmb3DAnaglyph->currentData();

    // Ten texts in a fixed order. The loop below gives entry i the value 10 + i, so the stored
    // anaglyph codes run from 10 to 19.
    const QString anaglyphTexts[] = {
        tr("Red/cyan anaglyph, monochrome"),      tr("Red/cyan anaglyph, half color"),
        tr("Red/cyan anaglyph, full color"),      tr("Red/cyan anaglyph, high quality Dubois"),
        tr("Green/magenta anaglyph, monochrome"), tr("Green/magenta anaglyph, half color"),
        tr("Green/magenta anaglyph, full color"), tr("Amber/blue anaglyph, monochrome"),
        tr("Amber/blue anaglyph, half color"),    tr("Amber/blue anaglyph, full color")};
    f->cmb3DAnaglyph->clear();
    // The tooltip repeats the text, so an entry cut short by the list's width can still be read in
    // full.
    for (int i = 0; i < 10; ++i) {
        f->cmb3DAnaglyph->addItem(anaglyphTexts[i], 10 + i);
        f->cmb3DAnaglyph->setItemData(i, anaglyphTexts[i], Qt::ToolTipRole);
    }
    // With nothing selected before, as on the first fill, the choice is value 12. That is i = 2,
    // the third text, red/cyan full color.
    selectByData(f->cmb3DAnaglyph, anaglyph.isValid() ? anaglyph.toInt() : 12);
    m_controls.fillZoomAndAspectLists();
}

// --- 3D ---------------------------------------------------------------------------------------

void TcVideoEditorEx::set3DControls(int type, int depth, bool swap)
{
    auto* f = m_form.get();
    // The whole body runs with the 3D guard raised, so setting these controls writes nothing back
    // into the record.
    GuardScope guard(m_updating3D);
    f->chk3DEnable->setChecked(type > 0);
    // A type of zero or less shows the off state. The controls are put back to anaglyph 12, split
    // screen side-by-side half, depth 5 and no swap, so turning 3D on later starts from these
    // values.
    if (type <= 0) {
        selectByData(f->cmb3DAnaglyph, 12);
        f->radio3DSplitScreen->setChecked(true);
        f->radio3DSideHalf->setChecked(true);
        f->slider3DDepth->setValue(5);
        f->spin3DDepth->setValue(5);
        f->chk3DSwitchLR->setChecked(false);
        return;
    }
    // Codes 10 to 19 are the anaglyph list's own values, so the list can select the code directly.
    if (type >= 10 && type <= 19) {
        f->radio3DAnaglyph->setChecked(true);
        selectByData(f->cmb3DAnaglyph, type);
        f->radio3DSideHalf->setChecked(true);
    } else if (type >= 1 && type <= 4) {
        f->radio3DSplitScreen->setChecked(true);
        QRadioButton* radios[] = {f->radio3DSide, f->radio3DSideHalf, f->radioTopBottom,
                                  f->radioTopBottomHalf};
        radios[type - 1]->setChecked(true);
        selectByData(f->cmb3DAnaglyph, 12);
    }
    f->slider3DDepth->setValue(depth);
    f->spin3DDepth->setValue(depth);
    f->chk3DSwitchLR->setChecked(swap);
}

// The inverse of set3DControls. For example, split screen with top/bottom half checked gives 4,
// and an anaglyph gives the list's value from 10 to 19.
int TcVideoEditorEx::read3DSettings(int* depth, bool* swap) const
{
    auto* f = m_form.get();
    // When 3D is off, the out-parameters are still written, so callers never read them
    // uninitialised.
    if (!f->chk3DEnable->isChecked()) {
        *depth = 0;
        *swap = false;
        return 0;
    }
    // If neither the anaglyph radio nor the split radio is checked, the type stays 0, but depth
    // and swap are still read.
    int type = 0;
    if (f->radio3DAnaglyph->isChecked()) {
        type = f->cmb3DAnaglyph->currentData().toInt();
    } else if (f->radio3DSplitScreen->isChecked()) {
        if (f->radio3DSide->isChecked())
            type = 1;
        else if (f->radio3DSideHalf->isChecked())
            type = 2;
        else if (f->radioTopBottom->isChecked())
            type = 3;
        else if (f->radioTopBottomHalf->isChecked())
            type = 4;
    }
    *depth = f->spin3DDepth->value();
    *swap = f->chk3DSwitchLR->isChecked();
    return type;
}

// Builds each control's enabled state from the enable box and the chosen radio. It does not touch
// the record.
void TcVideoEditorEx::update3DControls()
{
    auto* f = m_form.get();
    const bool e = f->chk3DEnable->isChecked();
    f->radio3DAnaglyph->setEnabled(e);
    f->radio3DSplitScreen->setEnabled(e);
    f->cmb3DAnaglyph->setEnabled(e && f->radio3DAnaglyph->isChecked());
    for (QRadioButton* radio :
         {f->radio3DSideHalf, f->radio3DSide, f->radioTopBottomHalf, f->radioTopBottom})
        radio->setEnabled(e && f->radio3DSplitScreen->isChecked());
    // Depth also needs m_depthAllowed, so a source that does not allow depth keeps both depth
    // controls disabled while 3D is on.
    f->slider3DDepth->setEnabled(e && m_depthAllowed);
    f->spin3DDepth->setEnabled(e && m_depthAllowed);
    f->chk3DSwitchLR->setEnabled(e);
}

// Copies the 3D controls into the working record, pushes them to the preview if one runs, and
// redraws the output side. Handlers call this after they have synced their paired control.
void TcVideoEditorEx::on3DSettingChanged()
{
    if (m_updating3D)
        return;
    auto* f = m_form.get();
    if (f->chk3DEnable->isChecked()) {
        int depth = 0;
        bool swap = false;
        m_settings->video3D.outputType = read3DSettings(&depth, &swap);
        m_settings->video3D.depth = depth;
        m_settings->video3D.swapLeftRight = swap ? 1 : 0;
        // The flag is what marks the 3D block as in use. Clearing it below, with a zeroed block,
        // means nothing else needs checking when 3D is off.
        m_settings->flags |= TcEditSettings::Video3DFlag;
    } else {
        m_settings->video3D.outputType = 0;
        m_settings->video3D.depth = 0;
        m_settings->video3D.swapLeftRight = 0;
        m_settings->flags &= ~uint32_t(TcEditSettings::Video3DFlag);
    }
    if (m_preview) {
        const AVPreview3D block = TcEditorForm::previewBlock<AVPreview3D>(m_settings->video3D);
        m_preview->update3D(&block);
    }
    // The output info is shown again because the 3D output type can change what the result line
    // reports.
    showOutputInfo(m_settings.get(), outputSettings());
    bool split = false, vertical = false, half = false;
    // The result picture's split follows the record, with type 0 when the flag is off. A disabled
    // 3D setting therefore shows one whole picture even if the block held an old type.
    threeDSplitLayout(
        (m_settings->flags & TcEditSettings::Video3DFlag) ? m_settings->video3D.outputType : 0,
        split, vertical, half);
    f->frmOutVideoViewer->setSplitLayout(split, vertical, half);
    emit editSettingChanged();
}

void TcVideoEditorEx::on3DEnableStateChanged(int)
{
    if (m_updating3D)
        return;
    // Enabling comes first, so the controls reflect the new state before the record is written
    // from them.
    update3DControls();
    on3DSettingChanged();
}

void TcVideoEditorEx::on3DOutputTypeChanged()
{
    if (m_updating3D)
        return;
    update3DControls();
    on3DSettingChanged();
}

void TcVideoEditorEx::onSlider3DDepthChanged(int value)
{
    if (m_updating3D)
        return;
    {
        // The spin box is set under the guard so its own handler does not run again. The record is
        // then written once, below.
        GuardScope guard(m_updating3D);
        m_form->spin3DDepth->setValue(value);
    }
    on3DSettingChanged();
}

void TcVideoEditorEx::onSpin3DDepthChanged(int value)
{
    if (m_updating3D)
        return;
    // The slider follows the spin box only while depth is allowed. The record still takes the spin
    // box's value either way.
    if (m_depthAllowed) {
        GuardScope guard(m_updating3D);
        m_form->slider3DDepth->setValue(value);
    }
    on3DSettingChanged();
}

void TcVideoEditorEx::on3DSettingReset()
{
    // A reset with no row, no model or no profile list does nothing and leaves the controls as
    // they are.
    if (!m_item || !m_model || !m_model->profileModel())
        return;
    TcProfileItem* profile = m_model->profileModel()->profileFromIndex(m_item->profileIndex());
    if (!profile)
        return;
    // set3DControls raises the guard, so no handler runs while the profile's values go in. The
    // enabling and the record write are then done once, explicitly.
    set3DControls(profile->a3d_output, profile->a3d_depth, profile->a3d_switch_LR);
    update3DControls();
    on3DSettingChanged();
}

void TcVideoEditorEx::load3DPage()
{
    // Loading only sets controls under the guard. The record is not written and no change signal
    // is sent.
    set3DControls(m_settings->video3D.outputType, m_settings->video3D.depth,
                  m_settings->video3D.swapLeftRight != 0);
}

// --- Crop -------------------------------------------------------------------------------------

void TcVideoEditorEx::handOnCrop()
{
    // The record is always emitted as changed. The preview gets the crop only if one is running.
    if (m_preview) {
        const AVPreviewCrop block = TcEditorForm::previewBlock<AVPreviewCrop>(m_settings->crop);
        m_preview->updateCrop(&block);
    }
    emit editSettingChanged();
}

void TcVideoEditorEx::onCropSettingChanged()
{
    handOnCrop();
}

void TcVideoEditorEx::onSpinCropLeftChanged(int nVal)
{
    if (m_updatingCrop)
        return;
    const TcVideoStreamInfo* video = m_settings->selectedVideoStream();
    TcCropBlock& crop = m_settings->crop;
    // A call with no selected stream, or with a value equal to the record's, returns at once. This
    // also stops the re-entry caused by the corrections below.
    if (!video || nVal == crop.x)
        return;
    // Left plus width may not pass the frame. For example, with a width of 1920, crop.w 1280 and a
    // value of 700, the spin box is set to 640. That call is not guarded, so this handler runs
    // again with 640.
    if (nVal + crop.w > video->width) {
        m_form->spinCropLeft->setValue(video->width - crop.w);
        return;
    }
    // The viewer may adjust the rectangle, so the record takes the left edge the viewer reports,
    // not the typed value.
    m_form->frmOrgVideoViewer->onFocusLeftChanged(nVal);
    const QRect rect = m_form->frmOrgVideoViewer->focusRect();
    if (rect.left() != crop.x) {
        crop.x = rect.left();
        handOnCrop();
    } else {
        // When the viewer kept the old left edge, the spin box goes back to crop.x. The re-entry
        // then meets nVal == crop.x and stops.
        m_form->spinCropLeft->setValue(crop.x);
    }
}

void TcVideoEditorEx::onSpinCropTopChanged(int nVal)
{
    if (m_updatingCrop)
        return;
    const TcVideoStreamInfo* video = m_settings->selectedVideoStream();
    TcCropBlock& crop = m_settings->crop;
    // Same pattern as the left edge, checked against the frame height.
    if (!video || nVal == crop.y)
        return;
    if (nVal + crop.h > video->height) {
        m_form->spinCropTop->setValue(video->height - crop.h);
        return;
    }
    m_form->frmOrgVideoViewer->onFocusTopChanged(nVal);
    const QRect rect = m_form->frmOrgVideoViewer->focusRect();
    if (rect.top() != crop.y) {
        crop.y = rect.top();
        handOnCrop();
    } else {
        m_form->spinCropTop->setValue(crop.y);
    }
}

void TcVideoEditorEx::onSpinCropWidthChanged(int nVal)
{
    if (m_updatingCrop)
        return;
    const TcVideoStreamInfo* video = m_settings->selectedVideoStream();
    TcCropBlock& crop = m_settings->crop;
    if (!video || nVal == crop.w)
        return;
    // Crop width is at least 16. A smaller value is raised to 16, and that re-entry handles it.
    if (nVal < 16) {
        m_form->spinCropWidth->setValue(16);
        return;
    }
    if (crop.x + nVal > video->width) {
        m_form->spinCropWidth->setValue(video->width - crop.x);
        return;
    }
    // The viewer's rectangle can come back with a new height as well. The height spin box is then
    // updated under the guard, so its handler does not run a second change.
    m_form->frmOrgVideoViewer->onFocusWidthChanged(nVal);
    const QRect rect = m_form->frmOrgVideoViewer->focusRect();
    if (rect.width() != crop.w) {
        crop.w = rect.width();
        if (rect.height() != crop.h) {
            crop.h = rect.height();
            GuardScope guard(m_updatingCrop);
            m_form->spinCropHeight->setValue(crop.h);
        }
        handOnCrop();
    } else {
        m_form->spinCropWidth->setValue(crop.w);
    }
}

void TcVideoEditorEx::onSpinCropHeightChanged(int nVal)
{
    if (m_updatingCrop)
        return;
    const TcVideoStreamInfo* video = m_settings->selectedVideoStream();
    TcCropBlock& crop = m_settings->crop;
    if (!video || nVal == crop.h)
        return;
    // Same pattern as the width: at least 16, and top plus height may not pass the frame height.
    if (nVal < 16) {
        m_form->spinCropHeight->setValue(16);
        return;
    }
    if (crop.y + nVal > video->height) {
        m_form->spinCropHeight->setValue(video->height - crop.y);
        return;
    }
    // The width may change along with the height. It is copied into the record and shown under the
    // guard, as in the width handler.
    m_form->frmOrgVideoViewer->onFocusHeightChanged(nVal);
    const QRect rect = m_form->frmOrgVideoViewer->focusRect();
    if (rect.height() != crop.h) {
        crop.h = rect.height();
        if (rect.width() != crop.w) {
            crop.w = rect.width();
            GuardScope guard(m_updatingCrop);
            m_form->spinCropWidth->setValue(crop.w);
        }
        handOnCrop();
    } else {
        m_form->spinCropHeight->setValue(crop.h);
    }
}

// Called when the rectangle is dragged on the source picture. The record and all four spin boxes
// are set under the guard, so the spin handlers do not clamp or re-run, and the crop is then sent
// once.
void TcVideoEditorEx::onOrgVideoFocusRectChanged(QRect rcCrop)
{
    if (m_updatingCrop)
        return;
    {
        GuardScope guard(m_updatingCrop);
        TcCropBlock& crop = m_settings->crop;
        crop.x = rcCrop.left();
        crop.y = rcCrop.top();
        // QRect's right() is left + width - 1, so adding 1 gives the width back. For example, left
        // 10 and right 649 give 640.
        crop.w = rcCrop.right() - rcCrop.left() + 1;
        crop.h = rcCrop.bottom() - rcCrop.top() + 1;
        m_form->spinCropLeft->setValue(crop.x);
        m_form->spinCropTop->setValue(crop.y);
        m_form->spinCropWidth->setValue(crop.w);
        m_form->spinCropHeight->setValue(crop.h);
    }
    handOnCrop();
}

void TcVideoEditorEx::onZoomModeCurrendIndexChanged(int nIndex)
{
    if (m_updatingCrop)
        return;
    // Item data is read by index. An entry with no data gives zoom 0.
    const QVariant data = m_form->cmbZoomMode->itemData(nIndex);
    m_settings->crop.zoom = data.isValid() ? data.toInt() : 0;
    handOnCrop();
}

void TcVideoEditorEx::onKeepAspectRatioStateChanged(int nState)
{
    if (m_updatingCrop)
        return;
    const bool keep = nState == Qt::Checked;
    // A repeated state changes nothing and sends no signal.
    if (keep == m_keepAspect)
        return;
    m_form->cmbAspectRatioMode->setEnabled(keep);
    m_keepAspect = keep;
    // bInit false asks the shared form to apply the aspect rule to the current crop, not to a
    // fresh one.
    onProcKeepAspectRatio(false);
    emit editSettingChanged();
}

void TcVideoEditorEx::onAspectRatioModeCurrentIndexChanged(int nIndex)
{
    if (m_updatingCrop)
        return;
    const int mode = m_form->cmbAspectRatioMode->itemData(nIndex).toInt();
    // As with the check box, picking the mode already in use does nothing.
    if (mode == m_aspectMode)
        return;
    m_aspectMode = mode;
    onProcKeepAspectRatio(false);
    emit editSettingChanged();
}

void TcVideoEditorEx::onProcKeepAspectRatio(bool bInit)
{
    m_controls.applyKeepAspect(m_keepAspect, m_aspectMode, m_settings->selectedVideoStream(),
                               m_settings->crop.w, m_settings->crop.h, bInit);
}

// Resets the crop to the full frame, or to 16 x 16 when no stream is selected, with zoom 1 and
// keep-aspect on. All control updates happen under the guard, so handOnCrop below is the only
// write to the preview.
void TcVideoEditorEx::onCropSettingReset()
{
    auto* f = m_form.get();
    {
        GuardScope guard(m_updatingCrop);
        const TcVideoStreamInfo* video = m_settings->selectedVideoStream();
        TcCropBlock& crop = m_settings->crop;
        crop.x = 0;
        crop.y = 0;
        crop.w = video ? video->width : 16;
        crop.h = video ? video->height : 16;
        crop.zoom = 1;
        m_keepAspect = true;
        m_aspectMode = 0;
        f->chkKeepAspectRatio->setChecked(true);
        f->cmbAspectRatioMode->setEnabled(true);
        selectByData(f->cmbAspectRatioMode, 0);
        // The aspect rule runs with bInit true before the spin boxes are filled, so they show the
        // crop after that step.
        onProcKeepAspectRatio(true);
        f->spinCropLeft->setValue(0);
        f->spinCropTop->setValue(0);
        f->spinCropWidth->setValue(crop.w);
        f->spinCropHeight->setValue(crop.h);
        f->frmOrgVideoViewer->onFocusRectChanged(QRect(0, 0, crop.w, crop.h));
        selectByData(f->cmbZoomMode, 1);
    }
    handOnCrop();
}

void TcVideoEditorEx::loadCropPage()
{
    auto* f = m_form.get();
    // The guard covers the whole load, so no crop handler corrects or writes while the saved
    // values go in.
    GuardScope guard(m_updatingCrop);
    f->chkKeepAspectRatio->setChecked(m_keepAspect);
    f->cmbAspectRatioMode->setEnabled(m_keepAspect);
    selectByData(f->cmbAspectRatioMode, m_aspectMode);
    selectByData(f->cmbZoomMode, m_settings->crop.zoom);
    // Ranges are set before values, so the values are not clamped by an earlier row's frame. For
    // 1920 wide, left runs from 0 to 1904 and width from 16 to 1920. With no stream, the old
    // ranges stay.
    if (const TcVideoStreamInfo* video = m_settings->selectedVideoStream()) {
        f->spinCropLeft->setRange(0, video->width - 16);
        f->spinCropWidth->setRange(16, video->width);
        f->spinCropTop->setRange(0, video->height - 16);
        f->spinCropHeight->setRange(16, video->height);
    }
    const TcCropBlock& crop = m_settings->crop;
    f->spinCropLeft->setValue(crop.x);
    f->spinCropWidth->setValue(crop.w);
    f->spinCropTop->setValue(crop.y);
    f->spinCropHeight->setValue(crop.h);
    f->frmOrgVideoViewer->onFocusRectChanged(QRect(crop.x, crop.y, crop.w, crop.h));
}

// --- Effect -----------------------------------------------------------------------------------

#define KX_EFFECT_PAIR(Name)                                                                       \
    void TcVideoEditorEx::onSlider##Name##Changed(int value)                                       \
    {                                                                                              \
        if (m_updatingEffect)                                                                      \
            return;                                                                                \
        {                                                                                          \
            GuardScope guard(m_updatingEffect);                                                    \
            m_form->spin##Name->setValue(value);                                                   \
        }                                                                                          \
        onEffectSettingChanged();                                                                  \
    }                                                                                              \
    void TcVideoEditorEx::onSpin##Name##Changed(int value)                                         \
    {                                                                                              \
        if (m_updatingEffect)                                                                      \
            return;                                                                                \
        {                                                                                          \
            GuardScope guard(m_updatingEffect);                                                    \
            m_form->slider##Name->setValue(value);                                                 \
        }                                                                                          \
        onEffectSettingChanged();                                                                  \
    }

// Each expansion defines a slider handler and a spin box handler. Each mirrors its value into the
// other control under the effect guard, then writes the record once.
KX_EFFECT_PAIR(Brightness)
KX_EFFECT_PAIR(Contrast)
KX_EFFECT_PAIR(Saturation)
KX_EFFECT_PAIR(Hue)
#undef KX_EFFECT_PAIR

void TcVideoEditorEx::onEffectSettingChanged()
{
    // The sliders are the source for the record. A spin box change reaches the record only after
    // its handler has moved the paired slider.
    if (m_updatingEffect)
        return;
    auto* f = m_form.get();
    TcEffectBlock& effect = m_settings->effect;
    effect.brightness = f->sliderBrightness->value();
    effect.contrast = f->sliderContrast->value();
    effect.saturation = f->sliderSaturation->value();
    effect.hue = f->sliderHue->value();
    effect.deinterlace = f->chkDeinterlacing->isChecked() ? 1 : 0;
    if (m_preview) {
        const AVPreviewEffect block = TcEditorForm::previewBlock<AVPreviewEffect>(effect);
        m_preview->updateEffect(&block);
    }
    emit editSettingChanged();
}

// Every level returns to 0. Deinterlacing is checked only when the selected stream exists and is
// interlaced.
void TcVideoEditorEx::onEffectSettingReset()
{
    auto* f = m_form.get();
    {
        GuardScope guard(m_updatingEffect);
        for (QSlider* slider :
             {static_cast<QSlider*>(f->sliderBrightness), static_cast<QSlider*>(f->sliderContrast),
              static_cast<QSlider*>(f->sliderSaturation), static_cast<QSlider*>(f->sliderHue)})
            slider->setValue(0);
        for (QSpinBox* spin : {f->spinBrightness, f->spinContrast, f->spinSaturation, f->spinHue})
            spin->setValue(0);
        // Read inside the guard, so checking the box does not write the record before the call
        // below.
        const TcVideoStreamInfo* video = m_settings->selectedVideoStream();
        f->chkDeinterlacing->setChecked(video && video->interlaced);
    }
    onEffectSettingChanged();
}

void TcVideoEditorEx::loadEffectPage()
{
    auto* f = m_form.get();
    // Only sets controls, under the guard. The record is not written and no change signal is sent.
    GuardScope guard(m_updatingEffect);
    const TcEffectBlock& effect = m_settings->effect;
    f->sliderBrightness->setValue(int(effect.brightness));
    f->sliderContrast->setValue(int(effect.contrast));
    f->sliderSaturation->setValue(int(effect.saturation));
    f->sliderHue->setValue(int(effect.hue));
    f->spinBrightness->setValue(int(effect.brightness));
    f->spinContrast->setValue(int(effect.contrast));
    f->spinSaturation->setValue(int(effect.saturation));
    f->spinHue->setValue(int(effect.hue));
    f->chkDeinterlacing->setChecked(effect.deinterlace != 0);
}

// --- Watermark --------------------------------------------------------------------------------

void TcVideoEditorEx::computeMarkFrame()
{
    // The mark frame is the output size when the output is not audio-only and has a nonzero area.
    // Otherwise it is the source size, and with no stream it is 100 x 100. For example, an
    // audio-only output over a 1920 x 1080 source gives 1920 x 1080.
    const TcVideoStreamInfo* video = m_settings->selectedVideoStream();
    if (outputSettings() && outputSettings()->outputControl != TcOutputSettings::AudioOnly &&
        outputSettings()->width * outputSettings()->height != 0) {
        m_markFrameWidth = m_outputSettings->width;
        m_markFrameHeight = m_outputSettings->height;
    } else if (video) {
        m_markFrameWidth = video->width;
        m_markFrameHeight = video->height;
    } else {
        m_markFrameWidth = 100;
        m_markFrameHeight = 100;
    }
}

void TcVideoEditorEx::storeMarkFile()
{
    // Delegates to the shared form, which takes the working watermark description and the mark
    // block it updates.
    TcEditorForm::storeMarkFile(m_settings->mark, m_watermark);
}

// The file is stored first, so the block sent to the preview carries the current text or picture
// file. With no preview, only the result picture is redrawn.
void TcVideoEditorEx::onWatermarkSettingChanged()
{
    if (m_updatingWatermark)
        return;
    storeMarkFile();
    if (m_preview) {
        const AVPreviewMark block = TcEditorForm::previewBlock<AVPreviewMark>(m_settings->mark);
        m_preview->updateWatermark(&block);
    } else {
        m_form->frmOutVideoViewer->update();
    }
    emit editSettingChanged();
}

void TcVideoEditorEx::onChkWatermarkEnableStateChanged(int state)
{
    if (m_updatingWatermark)
        return;
    // The rectangle on the result picture is shown or hidden with the enable box.
    m_watermark.enabled = state == Qt::Checked;
    m_form->frmOutVideoViewer->setFocusRectVisible(m_watermark.enabled);
    m_controls.updateWatermarkControls();
    onWatermarkSettingChanged();
}

// Writes the mark block and all its controls under the guard, so the viewer and spin handlers do
// not write back. It does not send the change itself; every caller follows it with
// onWatermarkSettingChanged.
void TcVideoEditorEx::setMarkRectangle(const QRect& rect)
{
    auto* f = m_form.get();
    GuardScope guard(m_updatingWatermark);
    TcMarkBlock& mark = m_settings->mark;
    mark.x = rect.left();
    mark.y = rect.top();
    mark.w = rect.width();
    mark.h = rect.height();
    f->frmOutVideoViewer->onFocusRectChanged(rect);
    f->spinWatermarkLeft->setValue(mark.x);
    f->spinWatermarkTop->setValue(mark.y);
    f->spinWatermarkWidth->setValue(mark.w);
    f->spinWatermarkHeight->setValue(mark.h);
}

void TcVideoEditorEx::onRadioWatermarkTextToggled(bool checked)
{
    // Only the radio being checked acts. The one being unchecked is ignored, so one switch runs
    // once.
    if (m_updatingWatermark || !checked)
        return;
    auto* f = m_form.get();
    // On leaving picture mode, the picture rectangle is saved from the spin boxes, so switching
    // back can restore it.
    if (!m_watermark.textMode) {
        m_pictureRect = QRect(f->spinWatermarkLeft->value(), f->spinWatermarkTop->value(),
                              f->spinWatermarkWidth->value(), f->spinWatermarkHeight->value());
        m_watermark.textMode = true;
    }
    m_controls.updateWatermarkControls();
    // The text is drawn and sized first. A rectangle remembered from earlier text mode then
    // replaces that size, if its left edge is zero or more.
    renderTextWatermark();
    onWatermarkSettingChanged();
    if (m_textRect.left() >= 0) {
        {
            GuardScope guard(m_updatingWatermark);
            // The viewer is moved under the guard. The record and spin boxes are then set through
            // the handler, so the result is stored and sent as a drag would be.
            f->frmOutVideoViewer->onFocusRectChanged(m_textRect);
        }
        onOutVideoFocusRectChanged(m_textRect);
    }
}

void TcVideoEditorEx::onRadioWatermarkPicToggled(bool checked)
{
    if (m_updatingWatermark || !checked)
        return;
    auto* f = m_form.get();
    // The mirror of the text switch: the text rectangle is kept so the text size can come back
    // later.
    if (m_watermark.textMode) {
        m_textRect = QRect(f->spinWatermarkLeft->value(), f->spinWatermarkTop->value(),
                           f->spinWatermarkWidth->value(), f->spinWatermarkHeight->value());
        m_watermark.textMode = false;
    }
    m_controls.updateWatermarkControls();
    fitPictureWatermark();
    onWatermarkSettingChanged();
    if (m_pictureRect.left() >= 0) {
        {
            GuardScope guard(m_updatingWatermark);
            f->frmOutVideoViewer->onFocusRectChanged(m_pictureRect);
        }
        onOutVideoFocusRectChanged(m_pictureRect);
    }
}

void TcVideoEditorEx::onEdtWatermarkTextEdited(QString text)
{
    // An edit that leaves the text unchanged does nothing.
    if (text == m_watermark.text)
        return;
    m_watermark.text = text;
    // Raised only for this render, so the text picture is drawn anew. It is lowered again once the
    // change is sent.
    m_textEdited = true;
    renderTextWatermark();
    onWatermarkSettingChanged();
    m_textEdited = false;
}

bool TcVideoEditorEx::renderTextWatermark()
{
    // The picture is drawn anew when the colour or the text changed.
    const QSize picture =
        TcWatermarkRender::renderText(m_watermark, m_colourChanged || m_textEdited);
    // A colour change alone keeps the rectangle as it is, since only the look of the picture
    // changed.
    if (m_colourChanged)
        return true;
    // With no output, the display ratio passed is 0 by 0.
    const int dw = outputSettings() ? outputSettings()->displayRatioWidth : 0;
    const int dh = outputSettings() ? outputSettings()->displayRatioHeight : 0;
    QSize size = TcWatermarkRender::correctPixelShape(
        picture, QSize(m_markFrameWidth, m_markFrameHeight), dw, dh);
    TcMarkBlock& mark = m_settings->mark;
    // The size is cut so the rectangle stays inside the mark frame, and never below 0. For
    // example, with a frame 1280 wide, x 1200 and a 200-wide picture, the width becomes 80.
    size.setWidth(std::max(0, std::min(size.width(), m_markFrameWidth - mark.x)));
    size.setHeight(std::max(0, std::min(size.height(), m_markFrameHeight - mark.y)));
    setMarkRectangle(QRect(QPoint(mark.x, mark.y), size));
    return true;
}

bool TcVideoEditorEx::fitPictureWatermark()
{
    TcMarkBlock& mark = m_settings->mark;
    // The picture is fitted into the mark frame from the current top-left corner, which stays
    // where it is.
    const QSize size = TcWatermarkRender::fitPicture(
        m_watermark.imagePath, QSize(m_markFrameWidth, m_markFrameHeight), mark.x, mark.y);
    setMarkRectangle(QRect(QPoint(mark.x, mark.y), size));
    return true;
}

void TcVideoEditorEx::onBtnWatermarkTextFontClicked()
{
    // A cancelled font choice changes nothing.
    if (!TcEditorForm::chooseFont(this, m_watermark.font))
        return;
    renderTextWatermark();
    onWatermarkSettingChanged();
}

void TcVideoEditorEx::onBtnWatermarkTextColorClicked()
{
    if (!TcEditorForm::chooseColour(this, m_watermark.color))
        return;
    // m_colourChanged is raised only for this scope, so the render keeps the rectangle's size.
    GuardScope colourOnly(m_colourChanged);
    renderTextWatermark();
    onWatermarkSettingChanged();
}

// Virtual, so a test can answer without a dialog. An empty answer is treated as a cancel.
QString TcVideoEditorEx::chooseWatermarkPicture(const QString& current)
{
    return TcEditorForm::choosePicture(this, current);
}

void TcVideoEditorEx::onBtnWatermarkPicSelClicked()
{
    const QString path = chooseWatermarkPicture(m_watermark.imagePath);
    if (path.isEmpty() || path == m_watermark.imagePath)
        return;
    // The record holds at most 255 bytes of path; a cut path would name another file.
    if (path.toUtf8().size() >= TcMarkBlock::MarkFileSize) {
        kxMessageBox::warning(this, tr("Edit"),
                              tr("The path of this picture is too long to be used as a "
                                 "watermark. Please move the picture to a shorter path."));
        return;
    }
    m_watermark.imagePath = path;
    // The text box is set after the size check, so a refused path never shows up.
    m_form->edtWatermarkPic->setText(path);
    fitPictureWatermark();
    onWatermarkSettingChanged();
}

// Each spin box hands its side to the shared form together with the opposite field and the frame
// size, for example x with w against the frame width. The record is sent only when takeMarkSide
// reports that it took the value.
#define KX_MARK_SPIN(Name, field, other, frame, setter)                                            \
    void TcVideoEditorEx::onSpinWatermark##Name##Changed(int nVal)                                 \
    {                                                                                              \
        TcMarkBlock& mark = m_settings->mark;                                                      \
        if (!m_updatingWatermark &&                                                                \
            m_controls.takeMarkSide(m_form->spinWatermark##Name, nVal, mark.field, mark.other,     \
                                    frame, &WvVideoOperationViewer::setter, m_updatingWatermark))  \
            onWatermarkSettingChanged();                                                           \
    }

// The left and width sides check against m_markFrameWidth; the top and height sides check against
// m_markFrameHeight.
KX_MARK_SPIN(Left, x, w, m_markFrameWidth, onFocusLeftChanged)
KX_MARK_SPIN(Top, y, h, m_markFrameHeight, onFocusTopChanged)
KX_MARK_SPIN(Width, w, x, m_markFrameWidth, onFocusWidthChanged)
KX_MARK_SPIN(Height, h, y, m_markFrameHeight, onFocusHeightChanged)
#undef KX_MARK_SPIN

void TcVideoEditorEx::onSpinWatermarkTransparentChanged(int nVal)
{
    if (m_updatingWatermark)
        return;
    // The value is stored as it comes from the spin box. Its range is whatever the form gives that
    // spin box.
    m_settings->mark.transparency = nVal;
    onWatermarkSettingChanged();
}

// Called for a drag on the result picture and by the mode switches. The record takes the
// rectangle, and the spin boxes follow under the guard.
void TcVideoEditorEx::onOutVideoFocusRectChanged(QRect rcWater)
{
    if (m_updatingWatermark)
        return;
    auto* f = m_form.get();
    TcMarkBlock& mark = m_settings->mark;
    mark.x = rcWater.left();
    mark.y = rcWater.top();
    // The same right - left + 1 step as the crop, giving the QRect's width and height.
    mark.w = rcWater.right() - rcWater.left() + 1;
    mark.h = rcWater.bottom() - rcWater.top() + 1;
    {
        GuardScope guard(m_updatingWatermark);
        f->spinWatermarkLeft->setValue(mark.x);
        f->spinWatermarkTop->setValue(mark.y);
        f->spinWatermarkWidth->setValue(mark.w);
        f->spinWatermarkHeight->setValue(mark.h);
    }
    onWatermarkSettingChanged();
}

void TcVideoEditorEx::onWatermarkSettingReset()
{
    auto* f = m_form.get();
    {
        GuardScope guard(m_updatingWatermark);
        TcMarkBlock& mark = m_settings->mark;
        // An empty rectangle, 50 transparency and an empty file name. Both radios end up
        // unchecked, even though the description is set back to text mode.
        mark.x = mark.y = mark.w = mark.h = 0;
        mark.transparency = 50;
        mark.mark_file[0] = '\0';
        m_watermark.enabled = false;
        m_watermark.textMode = true;
        m_watermark.text.clear();
        TcEditorForm::resetMarkLook(m_watermark);
        m_watermark.imagePath.clear();
        f->chkWatermarkEnable->setChecked(false);
        f->radioWatermarkText->setChecked(false);
        f->radioWatermarkPic->setChecked(false);
        f->edtWatermarkText->clear();
        f->edtWatermarkPic->clear();
        for (QSpinBox* spin : {f->spinWatermarkLeft, f->spinWatermarkTop, f->spinWatermarkWidth,
                               f->spinWatermarkHeight})
            spin->setValue(0);
        f->spinWatermarkTransparent->setValue(50);
        f->frmOutVideoViewer->onFocusRectChanged(QRect(0, 0, 0, 0));
        f->frmOutVideoViewer->setFocusRectVisible(false);
        m_controls.updateWatermarkControls();
    }
    // Sent after the guard is lowered, so the stored file and the preview pick up the cleared
    // mark.
    onWatermarkSettingChanged();
}

void TcVideoEditorEx::loadWatermarkPage()
{
    auto* f = m_form.get();
    GuardScope guard(m_updatingWatermark);
    f->chkWatermarkEnable->setChecked(m_watermark.enabled);
    f->radioWatermarkText->setChecked(m_watermark.textMode);
    f->radioWatermarkPic->setChecked(!m_watermark.textMode);
    f->edtWatermarkText->setText(m_watermark.text);
    f->edtWatermarkPic->setText(m_watermark.imagePath);
    // Ranges follow the mark frame, so computeMarkFrame must run before this load. For a 1280 x
    // 720 frame, left and width run from 0 to 1280.
    f->spinWatermarkLeft->setRange(0, m_markFrameWidth);
    f->spinWatermarkWidth->setRange(0, m_markFrameWidth);
    f->spinWatermarkTop->setRange(0, m_markFrameHeight);
    f->spinWatermarkHeight->setRange(0, m_markFrameHeight);
    const TcMarkBlock& mark = m_settings->mark;
    f->spinWatermarkLeft->setValue(mark.x);
    f->spinWatermarkTop->setValue(mark.y);
    f->spinWatermarkWidth->setValue(mark.w);
    f->spinWatermarkHeight->setValue(mark.h);
    f->spinWatermarkTransparent->setValue(mark.transparency);
    // The rectangle is shown from the record. Its visibility follows the enable state, as it does
    // in the enable handler.
    f->frmOutVideoViewer->onFocusRectChanged(QRect(mark.x, mark.y, mark.w, mark.h));
    f->frmOutVideoViewer->setFocusRectVisible(m_watermark.enabled);
    m_controls.updateWatermarkControls();
}

// --- Audio ------------------------------------------------------------------------------------

void TcVideoEditorEx::onSpinOutputVolumeChanged(int value)
{
    if (m_updatingAudio)
        return;
    {
        // The two volume controls mirror each other under the audio guard, and the record is
        // written once after.
        GuardScope guard(m_updatingAudio);
        m_form->outputVolume->setValue(value);
    }
    onAudioSettingChanged();
}

void TcVideoEditorEx::onSliderOutputVolumeChanged(int value)
{
    if (m_updatingAudio)
        return;
    {
        GuardScope guard(m_updatingAudio);
        m_form->spinOutputVolume->setValue(value);
    }
    onAudioSettingChanged();
}

void TcVideoEditorEx::onAudioSettingChanged()
{
    if (m_updatingAudio)
        return;
    // The slider's percent is the source, changed to the record's volume unit. For example, the
    // reset's 100 goes through percentToVolume.
    m_settings->volume = TcEditSettings::percentToVolume(m_form->outputVolume->value());
    if (m_preview) {
        // The preview takes previewVolume() and not the record's value, so its level can differ
        // from the stored volume.
        const int32_t volume = previewVolume();
        m_preview->updateAudio(&volume);
    }
    emit editSettingChanged();
}

void TcVideoEditorEx::onAudioSettingReset()
{
    {
        // Both controls go to 100 under the guard. The change call below then writes the record
        // and the preview once.
        GuardScope guard(m_updatingAudio);
        m_form->outputVolume->setValue(100);
        m_form->spinOutputVolume->setValue(100);
    }
    onAudioSettingChanged();
}

void TcVideoEditorEx::loadAudioPage()
{
    GuardScope guard(m_updatingAudio);
    // The stored volume is changed back to a percent for both controls, with no record write.
    const int percent = TcEditSettings::volumeToPercent(m_settings->volume);
    m_form->outputVolume->setValue(percent);
    m_form->spinOutputVolume->setValue(percent);
}

// --- Keys -------------------------------------------------------------------------------------

bool TcVideoEditorEx::eventFilter(QObject* watched, QEvent* event)
{
    auto* f = m_form.get();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Arrow keys on a picture move its rectangle by one pixel through the left or top spin
        // box. The spin box handler is not guarded here, so it clamps the value and updates the
        // record as typing would.
        if (watched == f->frmOrgVideoViewer || watched == f->frmOutVideoViewer) {
            const bool crop = watched == f->frmOrgVideoViewer;
            QSpinBox* left = crop ? f->spinCropLeft : f->spinWatermarkLeft;
            QSpinBox* top = crop ? f->spinCropTop : f->spinWatermarkTop;
            if (key == Qt::Key_Left)
                left->setValue(left->value() - 1);
            else if (key == Qt::Key_Right)
                left->setValue(left->value() + 1);
            else if (key == Qt::Key_Up)
                top->setValue(top->value() - 1);
            else if (key == Qt::Key_Down)
                top->setValue(top->value() + 1);
            // Every key pressed on either picture is consumed here, arrows or not.
            return true;
        }
        // Return and Enter are kept from the watermark text box, so they do not reach anything
        // beyond it.
        if (watched == f->edtWatermarkText && (key == Qt::Key_Return || key == Qt::Key_Enter))
            return true;
    }
    return QFrame::eventFilter(watched, event);
}
