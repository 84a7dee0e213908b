/*
 * Sets up the single-page editor and moves one model row's edit data in and out of it. The
 * constructor builds the form, wires each control to its handler and leaves the editor idle.
 * setEditItem copies a row's edit record, keep-aspect pair and watermark description into working
 * copies and loads them into the controls while m_loading is held. applyToItem writes those copies
 * back to a row, and isModified compares them field by field with the row they came from. The
 * preview and tab handlers read and write the same copies, and they rely on setEditItem having
 * filled m_settings and m_outputSettings first.
 */
#include "editing/tcvideoeditor.h"

#include "app/kxsrcmgr.h"
#include "editing/tceditorform.h"
#include "editing/tcwatermarkrender.h"
#include "loading/qtcpreviewwrapper.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "platform/player/avpreviewcontext.h"
#include "records/tceditsettings.h"
#include "records/tcinputfile.h"
#include "records/tcoutputsettings.h"
#include "ui_tcvideoeditor.h"
#include "widgets/kxmessagebox.h"

#include <QEvent>
#include <QKeyEvent>

#include <algorithm>
#include <cstring>

namespace {

using Guard = TcEditorForm::Guard;

} // namespace

TcVideoEditor::TcVideoEditor(QWidget* parent)
    : QFrame(parent), m_form(new Ui::TcVideoEditor), m_settings(new TcEditSettings)
{
    // Gives the working watermark the same default look that on_watermarkReset sets, before any
    // row has been loaded.
    TcEditorForm::resetMarkLook(m_watermark);

    auto* f = m_form.get();
    f->setupUi(this);
    // This has to follow setupUi, because the shared form holds pointers to widgets that setupUi
    // creates.
    m_controls = TcEditorForm(f, f->wdgOrgVideo, f->wdgOutVideo);
    f->tabVideoEdit->setCurrentIndex(TabEffect);
    // Fills the aspect and zoom lists before anything below selects an entry by its data.
    fillChoiceLists();

    // With these filters, the arrow keys nudge the crop or mark rectangle and Return or Enter are
    // kept out of the watermark text field (see eventFilter).
    f->wdgOrgVideo->installEventFilter(this);
    f->wdgOutVideo->installEventFilter(this);
    f->edtWatermarkText->installEventFilter(this);

    TcEditorForm::setUpSliders({f->sliderBrightness, f->sliderContrast, f->sliderSaturation,
                                f->sliderHue, f->outputVolume});

    // The header frame and its buttons stay hidden, but they are still connected further down.
    f->frmVideoEditorHeader->hide();
    for (QWidget* w :
         {static_cast<QWidget*>(f->btnShowSource), static_cast<QWidget*>(f->btnShowRender),
          static_cast<QWidget*>(f->btnShowAudio), static_cast<QWidget*>(f->cmbAspectRatio)})
        w->hide();
    // No preview exists yet, so the buttons that take the play position as a trim point start
    // disabled.
    m_controls.showIdle();
    f->btnTrimStart->setEnabled(false);
    f->btnTrimEnd->setEnabled(false);
    f->btnPlayTrim->setEnabled(true);
    m_controls.showSound(true);
    // Data 1 is the 4:3 entry that fillChoiceLists adds.
    TcEditorForm::selectByData(f->cmbAspectRatio, 1);

    using E = TcVideoEditor;
    // The shared form connects its own controls to these handlers.
    m_controls.connectTo<E>(this, {&E::on_play,
                                   &E::on_pause,
                                   &E::on_stepFrame,
                                   &E::on_stop,
                                   &E::on_speakerOn,
                                   &E::on_speakerOff,
                                   &E::on_effectChanged,
                                   &E::on_cropLeftChanged,
                                   &E::on_cropTopChanged,
                                   &E::on_cropWidthChanged,
                                   &E::on_cropHeightChanged,
                                   &E::onKeepAspectRatioStateChanged,
                                   &E::onAspectRatioModeCurrentIndexChanged,
                                   &E::onOrgVideoFocusRectChanged,
                                   &E::onOutVideoFocusRectChanged,
                                   &E::on_chkWatermarkEnableStateChanged,
                                   &E::on_radioWatermarkTextToggled,
                                   &E::on_radioWatermarkPicToggled,
                                   &E::on_edtWatermarkTextEdited,
                                   &E::on_btnWatermarkTextFontClicked,
                                   &E::on_btnWatermarkTextColorClicked,
                                   &E::on_btnWatermarkPicSelClicked,
                                   &E::on_spinWatermarkLeftChanged,
                                   &E::on_spinWatermarkTopChanged,
                                   &E::on_spinWatermarkWidthChanged,
                                   &E::on_spinWatermarkHeightChanged,
                                   &E::on_spinWatermarkTransparentChanged});

    connect(f->btnShowSource, &QToolButton::clicked, this, &E::on_showSourceClicked);
    connect(f->btnShowRender, &QToolButton::clicked, this, &E::on_showRenderClicked);
    connect(f->btnShowAudio, &QToolButton::clicked, this, &E::on_showAudioClicked);
    connect(f->cmbAspectRatio, &QComboBox::currentIndexChanged, this, &E::on_aspectRatioChanged);
    connect(f->btnPlayTrim, &QToolButton::clicked, this, &E::on_playTrim);
    connect(f->btnTrimStart, &QToolButton::clicked, this, &E::on_trimStart);
    connect(f->btnTrimEnd, &QToolButton::clicked, this, &E::on_trimEnd);
    // actionTriggered fires for user moves before valueChanged. The first signal marks a seek as
    // pending and the second performs it, so setValue calls made from code do not seek the
    // preview.
    connect(f->trimSeekingBar, &WvTrimSeekingBar::actionTriggered, this, &E::on_playPosPreChanged);
    connect(f->trimSeekingBar, &WvTrimSeekingBar::valueChanged, this, &E::on_playPosChanged);
    // Dragging a trim handle reaches the time fields through onTrimStartChanged and
    // onTrimEndChanged.
    connect(f->trimSeekingBar, &WvTrimSeekingBar::trimStartChanged, this, &E::onTrimStartChanged);
    connect(f->trimSeekingBar, &WvTrimSeekingBar::trimEndChanged, this, &E::onTrimEndChanged);

    for (QSlider* slider :
         {static_cast<QSlider*>(f->sliderBrightness), static_cast<QSlider*>(f->sliderContrast),
          static_cast<QSlider*>(f->sliderSaturation), static_cast<QSlider*>(f->sliderHue),
          static_cast<QSlider*>(f->outputVolume)}) {
        // With tracking on, dragging a slider emits valueChanged on every step, so the preview
        // follows the drag as it happens.
        slider->setTracking(true);
        connect(slider, &QSlider::valueChanged, this, &E::on_effectChanged);
    }
    connect(f->chkDeinterlacing, &QCheckBox::stateChanged, this, &E::on_effectChanged);
    // Each spin box moves its slider. The slider's valueChanged then runs on_effectChanged, which
    // stores the value.
    connect(f->spxHue, &QSpinBox::valueChanged, this, &E::on_hueChanged);
    connect(f->spxContrast, &QSpinBox::valueChanged, this, &E::on_contrastChanged);
    connect(f->spxBrightness, &QSpinBox::valueChanged, this, &E::on_brightnessChanged);
    connect(f->spxSaturation, &QSpinBox::valueChanged, this, &E::on_saturationChanged);
    connect(f->spxOutputVolume, &QSpinBox::valueChanged, this, &E::on_volumeChanged);
    // Each time field validates and stores its own part of the trim and then updates the other two
    // fields.
    connect(f->tmTrimStart, &QTimeEdit::timeChanged, this, &E::on_trimStartChanged);
    connect(f->tmTrimEnd, &QTimeEdit::timeChanged, this, &E::on_trimEndChanged);
    connect(f->tmTrimLength, &QTimeEdit::timeChanged, this, &E::on_trimLengthChanged);
    connect(f->cmbZoomMode, &QComboBox::currentIndexChanged, this, &E::on_cropChanged);
}

TcVideoEditor::~TcVideoEditor()
{
    // A running preview is stopped first. releasePreview then disconnects it and schedules its
    // deletion.
    if (m_preview)
        m_preview->stop();
    releasePreview();
    // The rendered text lives in a file of the editor's own; the row keeps its own copy.
    m_watermark.removeTempImage();
}

void TcVideoEditor::fillChoiceLists()
{
    auto* f = m_form.get();
    // Holds m_loading while the lists are rebuilt, so handlers that check it ignore the index
    // changes that clear and addItem cause.
    Guard guard(m_loading);
    // The lists are refilled on a language change; the choices stay, found by their data.
    const QVariant ratio = f->cmbAspectRatio->currentData();
    f->cmbAspectRatio->clear();
    f->cmbAspectRatio->addItem(QStringLiteral("4:3"), 1);
    f->cmbAspectRatio->addItem(QStringLiteral("16:9"), 2);
    // On the first call the list was empty, so there is no earlier choice to restore.
    if (ratio.isValid())
        TcEditorForm::selectByData(f->cmbAspectRatio, ratio.toInt());
    m_controls.fillZoomAndAspectLists();
}

// --- Rows -------------------------------------------------------------------------------------

int TcVideoEditor::secondsOf(const QTime& time)
{
    // Milliseconds are dropped; for example, 01:02:03 gives 3723.
    return time.hour() * 3600 + time.minute() * 60 + time.second();
}

QTime TcVideoEditor::timeOf(int seconds)
{
    // Negative values become 00:00:00. addSecs wraps at midnight, so 90000 seconds shows as
    // 01:00:00.
    return QTime(0, 0).addSecs(std::max(seconds, 0));
}

int TcVideoEditor::durationSeconds() const
{
    const TcInputFile* input = m_settings->firstInput();
    // Fractions of a second are cut off, so 125.8 becomes 125. With no input the result is 0.
    return input ? int(input->info.duration) : 0;
}

int TcVideoEditor::trimStartSeconds() const
{
    // Truncated in the same way as the duration, so the controls work in whole seconds.
    return int(m_settings->trim.trimStart);
}

int TcVideoEditor::trimLengthSeconds() const
{
    return int(m_settings->trim.trimLength);
}

bool TcVideoEditor::hasVideo() const
{
    return m_settings->selectedVideoStream() != nullptr;
}

// Returns false when the index, the row, any of its three records or any output settings are
// missing. m_item and m_model are already replaced by the time the record and output checks run.
bool TcVideoEditor::setEditItem(const QModelIndex& index, int tab)
{
    TcVideoModelItem* item = TcVideoModel::itemFromIndex(index);
    if (!index.isValid() || !item)
        return false;
    m_item = item;
    m_model = item->model();
    TcEditSettings* record = item->editSettings();
    TcKeepAspect* aspect = item->aspectSettings();
    TcWatermarkInfo* watermark = item->watermarkInfo();
    if (!record || !aspect || !watermark)
        return false;
    // Gives the row a path for its rendered text file before the editor copies from it.
    if (watermark->tempImagePath.isEmpty())
        watermark->ensureTempImagePath(false);
    // Takes the first output of the row. If the row has none, it takes the first output of its
    // parent row.
    m_outputSettings = nullptr;
    if (item->outputCount(false) > 0)
        m_outputSettings = item->outputSettings(0, false);
    else if (item->parentItem() && item->parentItem()->outputCount(false) > 0)
        m_outputSettings = item->parentItem()->outputSettings(0, false);
    if (!m_outputSettings)
        return false;

    m_keepAspect = aspect->keepAspect;
    m_aspectMode = aspect->aspectMode;
    m_watermark.enabled = watermark->enabled;
    m_watermark.textMode = watermark->textMode;
    m_watermark.text = watermark->text;
    m_watermark.font = watermark->font;
    m_watermark.color = watermark->color;
    // The editor draws into a file of its own so that a cancelled dialog leaves the row's
    // picture as it was.
    m_watermark.copyTempImageFrom(*watermark);
    m_watermark.imagePath = watermark->imagePath;
    m_watermark.pathBytes = watermark->pathBytes;
    m_watermark.x = watermark->x;
    m_watermark.y = watermark->y;
    m_watermark.w = watermark->w;
    m_watermark.h = watermark->h;

    *m_settings = *record;
    // Keeps the row's own trim so that applyToItem can put it back when the trim is left
    // untouched.
    m_rowTrim = record->trim;
    // A length under half a second counts as no trim, so the whole source is shown. For example, a
    // length of 0 with a 300 s input shows 0 to 300.
    if (m_settings->trim.trimLength < 0.5 && m_settings->firstInput())
        m_settings->trim.trimLength = m_settings->firstInput()->info.duration;
    // The trim as first shown. applyToItem compares the working trim with it to tell whether the
    // user moved it.
    m_shownTrim = m_settings->trim;
    // The mark file names the row's picture as long as nothing is edited; an edit names the
    // editor's own copy (on_watermarkChanged).
    const bool usable = m_watermark.enabled &&
                        ((!m_watermark.text.isEmpty() && !watermark->tempImagePath.isEmpty()) ||
                         !m_watermark.imagePath.isEmpty());
    if (!usable)
        std::memset(m_settings->mark.mark_file, 0, sizeof(m_settings->mark.mark_file));

    auto* f = m_form.get();
    // Holds m_loading while the controls below are set, so their handlers do not write the values
    // straight back.
    Guard guard(m_loading);
    f->tabVideoEdit->setCurrentIndex(tab);
    const int duration = durationSeconds();
    f->trimSeekingBar->setRange(0, duration);
    f->trimSeekingBar->setTrim(trimStartSeconds(), trimStartSeconds() + trimLengthSeconds(), 1);
    // The play bar starts at 0, with the trim handles marking the loaded trim.
    showPlayPosition(0, duration);

    loadEffectAndTrim();
    loadCrop();
    loadWatermark();

    // The rectangles follow the spin boxes before a preview runs, too.
    QSize original, render, output, ratio;
    // Only the viewer geometry matters here; the returned sizes are not used.
    layoutViewers(original, render, output, ratio);
    f->wdgOutVideo->setFocusRectVisible(m_watermark.enabled && hasVideo());

    // With no video stream, the crop, watermark and picture-effect controls are disabled and both
    // viewers show the audio still image. The volume controls depend on the audio stream instead.
    if (!hasVideo()) {
        f->tabVideoEdit->setTabEnabled(TabCrop, false);
        f->tabVideoEdit->setTabEnabled(TabWatermark, false);
        setEffectControlsEnabled(false);
        f->wdgOrgVideo->setFocusRectVisible(false);
        f->wdgOutVideo->setFocusRectVisible(false);
        const QString still = kxSrcMgr::instance()->audioPreviewImagePath();
        f->wdgOrgVideo->setStillImage(true, still);
        f->wdgOutVideo->setStillImage(true, still);
    }
    return true;
}

void TcVideoEditor::loadEffectAndTrim()
{
    auto* f = m_form.get();
    const TcEffectBlock& effect = m_settings->effect;
    // Each slider and its spin box are set together. This runs under m_loading from setEditItem.
    f->sliderBrightness->setValue(int(effect.brightness));
    f->spxBrightness->setValue(int(effect.brightness));
    f->sliderContrast->setValue(int(effect.contrast));
    f->spxContrast->setValue(int(effect.contrast));
    f->sliderSaturation->setValue(int(effect.saturation));
    f->spxSaturation->setValue(int(effect.saturation));
    f->sliderHue->setValue(int(effect.hue));
    f->spxHue->setValue(int(effect.hue));
    f->chkDeinterlacing->setChecked(effect.deinterlace != 0);
    // The output volume can be edited only when an audio stream is selected.
    const bool audio = m_settings->selectedAudioStream() != nullptr;
    f->outputVolume->setEnabled(audio);
    f->spxOutputVolume->setEnabled(audio);
    // The record holds its own volume unit, while both controls show a percentage.
    const int percent = TcEditSettings::volumeToPercent(m_settings->volume);
    f->outputVolume->setValue(percent);
    f->spxOutputVolume->setValue(percent);

    // The three time fields are limited to 0 through the source duration in whole seconds.
    const QTime end = timeOf(durationSeconds());
    for (QTimeEdit* field : {f->tmTrimStart, f->tmTrimEnd, f->tmTrimLength})
        field->setTimeRange(QTime(0, 0), end);
    f->tmTrimStart->setTime(timeOf(trimStartSeconds()));
    f->tmTrimEnd->setTime(timeOf(trimStartSeconds() + trimLengthSeconds()));
    f->tmTrimLength->setTime(timeOf(trimLengthSeconds()));
    updateTrimLabels();
}

// Runs under m_loading from setEditItem, so the crop handlers ignore the values set here.
void TcVideoEditor::loadCrop()
{
    auto* f = m_form.get();
    f->chkKeepAspectRatio->setChecked(m_keepAspect);
    f->cmbAspectRatioMode->setEnabled(m_keepAspect);
    TcEditorForm::selectByData(f->cmbAspectRatioMode, m_aspectMode);
    TcEditorForm::selectByData(f->cmbZoomMode, m_settings->crop.zoom);
    // m_cropFollow is false while the spins are set, so no crop handler moves the source viewer's
    // rectangle. It is raised again at the end.
    m_cropFollow = false;
    if (const TcVideoStreamInfo* video = m_settings->selectedVideoStream()) {
        // These ranges keep the crop at least 32×24 inside the source. For a 1920×1080 source:
        // left 0–1888, width 32–1920, top 0–1056, height 24–1080.
        f->spinCropLeft->setRange(0, std::max(video->width - 32, 0));
        f->spinCropWidth->setRange(32, std::max(video->width, 32));
        f->spinCropTop->setRange(0, std::max(video->height - 24, 0));
        f->spinCropHeight->setRange(24, std::max(video->height, 24));
    }
    f->spinCropLeft->setValue(m_settings->crop.x);
    f->spinCropWidth->setValue(m_settings->crop.w);
    f->spinCropTop->setValue(m_settings->crop.y);
    f->spinCropHeight->setValue(m_settings->crop.h);
    m_cropFollow = true;
}

void TcVideoEditor::loadWatermark()
{
    auto* f = m_form.get();
    f->chkWatermarkEnable->setChecked(m_watermark.enabled);
    f->radioWatermarkText->setChecked(m_watermark.textMode);
    f->radioWatermarkPic->setChecked(!m_watermark.textMode);
    f->edtWatermarkText->setText(m_watermark.text);
    f->edtWatermarkPic->setText(m_watermark.imagePath);

    // The mark frame is the output size when the output has video and a set size. Otherwise it is
    // the selected video's size, and it stays 100×100 when there is neither. For example, a
    // 1280×720 output limits the spins to 0–1280 and 0–720.
    m_markFrameWidth = 100;
    m_markFrameHeight = 100;
    if (m_outputSettings && m_outputSettings->outputControl != TcOutputSettings::AudioOnly &&
        m_outputSettings->width > 0 && m_outputSettings->height > 0) {
        m_markFrameWidth = m_outputSettings->width;
        m_markFrameHeight = m_outputSettings->height;
    } else if (const TcVideoStreamInfo* video = m_settings->selectedVideoStream()) {
        m_markFrameWidth = video->width;
        m_markFrameHeight = video->height;
    }
    const TcMarkBlock& mark = m_settings->mark;
    f->spinWatermarkLeft->setRange(0, m_markFrameWidth);
    f->spinWatermarkLeft->setValue(mark.x);
    f->spinWatermarkTop->setRange(0, m_markFrameHeight);
    f->spinWatermarkTop->setValue(mark.y);
    f->spinWatermarkWidth->setRange(0, m_markFrameWidth);
    f->spinWatermarkWidth->setValue(mark.w);
    f->spinWatermarkHeight->setRange(0, m_markFrameHeight);
    f->spinWatermarkHeight->setValue(mark.h);
    f->spinWatermarkTransparent->setValue(mark.transparency);
    m_controls.updateWatermarkControls();
}

// Returns false when the row or any of its three records is missing. applyToAll receives the
// apply-to-all checkbox state.
bool TcVideoEditor::applyToItem(const QModelIndex& index, bool& applyToAll)
{
    TcVideoModelItem* item = TcVideoModel::itemFromIndex(index);
    if (!index.isValid() || !item || !item->editSettings() || !item->aspectSettings() ||
        !item->watermarkInfo())
        return false;
    TcEditSettings* record = item->editSettings();
    *record = *m_settings;
    // A row without a trim of its own was shown whole; left so, it keeps its own values.
    if (item == m_item && m_settings->trim.trimStart == m_shownTrim.trimStart &&
        m_settings->trim.trimLength == m_shownTrim.trimLength)
        record->trim = m_rowTrim;
    item->aspectSettings()->keepAspect = m_keepAspect;
    item->aspectSettings()->aspectMode = m_aspectMode;
    TcWatermarkInfo* watermark = item->watermarkInfo();
    watermark->enabled = m_watermark.enabled;
    watermark->textMode = m_watermark.textMode;
    watermark->text = m_watermark.text;
    watermark->font = m_watermark.font;
    watermark->color = m_watermark.color;
    watermark->imagePath = m_watermark.imagePath;
    // The row keeps its own picture file: the editor's copy goes with the editor.
    watermark->copyTempImageFrom(m_watermark);
    // In text mode, the mark needs text and a rendered file. In picture mode, it needs a picture
    // path.
    const bool usable =
        m_watermark.enabled &&
        (m_watermark.textMode ? !m_watermark.text.isEmpty() && !watermark->tempImagePath.isEmpty()
                              : !m_watermark.imagePath.isEmpty());
    // Cleared first, so a mark that is no longer usable, or a path that setMarkFile rejects,
    // leaves no earlier path behind.
    std::memset(record->mark.mark_file, 0, sizeof(record->mark.mark_file));
    watermark->pathBytes.clear();
    if (usable) {
        const QByteArray bytes = m_watermark.textMode ? watermark->tempImagePath.toUtf8()
                                                      : m_watermark.imagePath.toUtf8();
        // pathBytes records the path only when setMarkFile reports success.
        if (record->mark.setMarkFile(bytes))
            watermark->pathBytes = bytes;
        // Position and size are stored as fractions of the mark frame; for example, x = 128 in a
        // 1280-wide frame gives 0.1. The check skips this while no mark frame size has been set.
        if (m_markFrameWidth > 0 && m_markFrameHeight > 0) {
            watermark->x = double(record->mark.x) / m_markFrameWidth;
            watermark->y = double(record->mark.y) / m_markFrameHeight;
            watermark->w = double(record->mark.w) / m_markFrameWidth;
            watermark->h = double(record->mark.h) / m_markFrameHeight;
        }
    }
    applyToAll = m_form->chkApplyToAll->isChecked();
    return true;
}

bool TcVideoEditor::isModified() const
{
    // A row that has been removed (the QPointer is null) or is no longer in the model counts as
    // unmodified.
    if (!m_item || !m_model || !m_model->containsItem(m_item))
        return false;
    const TcEditSettings* stored = m_item->editSettings();
    const TcKeepAspect* aspect = m_item->aspectSettings();
    const TcWatermarkInfo* watermark = m_item->watermarkInfo();
    if (!stored || !aspect || !watermark)
        return false;
    const TcEditSettings& w = *m_settings;
    const TcCropBlock& a = stored->crop;
    const TcCropBlock& b = w.crop;
    if (a.x != b.x || a.y != b.y || a.w != b.w || a.h != b.h || a.zoom != b.zoom)
        return true;
    // The aspect mode is compared only while keep-aspect is on.
    if (aspect->keepAspect != m_keepAspect || (m_keepAspect && aspect->aspectMode != m_aspectMode))
        return true;
    const TcEffectBlock& e = stored->effect;
    const TcEffectBlock& g = w.effect;
    if (e.brightness != g.brightness || e.contrast != g.contrast || e.hue != g.hue ||
        e.saturation != g.saturation || e.deinterlace != g.deinterlace || e.reserved != g.reserved)
        return true;
    if (stored->volume != w.volume)
        return true;
    // A row without a trim of its own shows the whole source: that is no change.
    double storedLength = stored->trim.trimLength;
    // A missing trim is widened to the source duration before comparing, as setEditItem does. For
    // example, a stored length of 0 with a 300 s source matches a working length of 300.
    if (storedLength < 0.5 && stored->firstInput())
        storedLength = stored->firstInput()->info.duration;
    if (stored->trim.trimStart != w.trim.trimStart || storedLength != w.trim.trimLength)
        return true;
    const TcMarkBlock& m = stored->mark;
    const TcMarkBlock& n = w.mark;
    // mark_file is compared up to MarkFileSize bytes, so it is compared safely even if it is not
    // terminated.
    if (m.h != n.h || std::strncmp(m.mark_file, n.mark_file, TcMarkBlock::MarkFileSize) != 0 ||
        m.transparency != n.transparency || m.w != n.w || m.x != n.x || m.y != n.y)
        return true;
    // After the record blocks, the watermark's enabled flag, text, picture path, font and colour
    // are compared.
    return watermark->enabled != m_watermark.enabled || watermark->text != m_watermark.text ||
           watermark->imagePath != m_watermark.imagePath || watermark->font != m_watermark.font ||
           watermark->color != m_watermark.color;
}

// value receives the preview volume slider's value. The return value says whether that slider is
// enabled.
bool TcVideoEditor::previewVolume(int& value) const
{
    value = m_form->previewVolume->value();
    return m_form->previewVolume->isEnabled();
}

void TcVideoEditor::setPreviewVolume(bool soundOn, int value)
{
    auto* f = m_form.get();
    f->previewVolume->setValue(value);
    m_controls.showSound(soundOn);
    // on_effectChanged refreshes the tooltip and sends the volume to a running preview.
    on_effectChanged();
}

void TcVideoEditor::restrictToAudio()
{
    // The watermark tab (index 3) is removed before the crop tab (index 2). Removing index 2 first
    // would shift the watermark tab to index 2 and leave index 3 empty.
    m_form->tabVideoEdit->removeTab(TabWatermark);
    m_form->tabVideoEdit->removeTab(TabCrop);
    setEffectControlsEnabled(false);
}

void TcVideoEditor::resetCurrentTab()
{
    // Pages are matched by widget rather than index, so this still works after restrictToAudio has
    // removed tabs.
    QWidget* page = m_form->tabVideoEdit->currentWidget();
    if (page == m_form->pageEffect)
        on_effectReset();
    else if (page == m_form->pageTrim)
        on_trimReset();
    else if (page == m_form->pageCrop)
        on_cropReset();
    else if (page == m_form->pageWatermark)
        on_watermarkReset();
}

void TcVideoEditor::on3DSettingChanged() {}

void TcVideoEditor::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // After retranslating, the lists are refilled and their choices kept.
    if (event->type() == QEvent::LanguageChange) {
        m_form->retranslateUi(this);
        fillChoiceLists();
    }
}

bool TcVideoEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    auto* f = m_form.get();
    // Returning true for Return or Enter keeps them away from the watermark text field. Other keys
    // pass through because the result is false.
    if (watched == f->edtWatermarkText)
        return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // The source viewer's arrow keys move the crop's left and top spins, and the output viewer's
    // move the mark's. Each setValue runs that spin's handler, and QSpinBox clamps the value to
    // its range.
    QSpinBox* left = nullptr;
    QSpinBox* top = nullptr;
    if (watched == f->wdgOrgVideo) {
        left = f->spinCropLeft;
        top = f->spinCropTop;
    } else if (watched == f->wdgOutVideo) {
        left = f->spinWatermarkLeft;
        top = f->spinWatermarkTop;
    } else {
        return QFrame::eventFilter(watched, event);
    }
    switch (key->key()) {
    case Qt::Key_Left:
        left->setValue(left->value() - 1);
        break;
    case Qt::Key_Right:
        left->setValue(left->value() + 1);
        break;
    case Qt::Key_Up:
        top->setValue(top->value() - 1);
        break;
    case Qt::Key_Down:
        top->setValue(top->value() + 1);
        break;
    default:
        break;
    }
    // Every key press on either viewer is consumed here, including keys other than arrows.
    return true;
}

// --- Header (hidden, wired) -------------------------------------------------------------------

void TcVideoEditor::on_showSourceClicked(bool bChecked)
{
    m_form->wdgOrgVideo->setVisible(bChecked);
}

void TcVideoEditor::on_showRenderClicked(bool bChecked)
{
    m_form->wdgOutVideo->setVisible(bChecked);
}

void TcVideoEditor::on_showAudioClicked(bool) {}

void TcVideoEditor::on_aspectRatioChanged(int nIndex)
{
    // The item data is cast directly to the viewer's AspectRatio, so the data values in
    // fillChoiceLists select that enum's values.
    const auto ratio = WvVideoViewer::AspectRatio(m_form->cmbAspectRatio->itemData(nIndex).toInt());
    m_form->wdgOrgVideo->setAspectRatio(ratio);
    m_form->wdgOutVideo->setAspectRatio(ratio);
    // Re-lays the viewers for their new aspect ratio.
    if (layout())
        layout()->update();
}
