/*
 * Edits one model row's settings through five pages (3D, crop, effect, watermark, audio), working
 * on a copy in m_settings plus separate keep-aspect and watermark fields. setEditItem binds a row,
 * and resolveEditTarget decides which item supplies the settings (the row itself, or a member of a
 * merged or merging trim row) and which row supplies the output settings. loadItemSettings copies
 * those into the working state, and loadPages refreshes every page from it. updatePageStates
 * enables pages from what the row can do, and switchToPage keeps the page buttons and side
 * controls in step. applyToItem writes the copy back with flags taken from the page state, while
 * hasChanges compares it with the stored record, one enabled page at a time.
 */
#include "editing/tcvideoeditorex.h"

#include "app/kxproductinfo.h"
#include "editing/tceditorform.h"
#include "loading/qtcpreviewwrapper.h"
#include "model/tccolumnkey.h"
#include "model/tcmediainputitem.h"
#include "model/tcmergeditem.h"
#include "model/tctrimitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"
#include "ui_tcvideoeditorex.h"
#include "widgets/kxmessagebox.h"

#include <QButtonGroup>
#include <QEvent>

namespace {

// True only when the product's extended parameter parses as a base-10 integer equal to 1. A
// missing, empty or non-numeric value fails the parse, and a value such as 2 parses but is not 1,
// so both give false.
bool productSwitchSet(const char* name)
{
    bool ok = false;
    const int value = kxProductInfo::instance()->extendParam(QLatin1String(name)).toInt(&ok, 10);
    return ok && value == 1;
}

} // namespace

TcVideoEditorEx::TcVideoEditorEx(QWidget* parent)
    : QFrame(parent), m_form(new Ui::TcVideoEditorEx), m_settings(new TcEditSettings)
{
    // The watermark state and the remembered text and picture rectangles are reset before the form
    // exists, so the first row bound starts from a known watermark state.
    TcEditorForm::resetMarkLook(m_watermark);
    m_watermark.ensureTempImagePath(false);
    forgetKindRectangles();

    auto* f = m_form.get();
    f->setupUi(this);
    // Built only after setupUi, because it is handed widgets that setupUi creates.
    m_controls = TcEditorForm(f, f->frmOrgVideoViewer, f->frmOutVideoViewer);
    fillChoiceLists();
    setTabOrderChain();

    // Both viewers and the watermark text field send their events through this widget's
    // eventFilter.
    f->frmOrgVideoViewer->installEventFilter(this);
    f->frmOutVideoViewer->installEventFilter(this);
    f->edtWatermarkText->installEventFilter(this);

    TcEditorForm::setUpSliders({f->slider3DDepth, f->sliderBrightness, f->sliderContrast,
                                f->sliderSaturation, f->sliderHue, f->outputVolume});

    m_controls.showIdle();
    m_controls.showSound(true);
    f->Info->hide();

    // Each QButtonGroup is exclusive by default, so one output kind is chosen in the first group
    // and, separately, one split layout in the second.
    m_groupKind = new QButtonGroup(this);
    m_groupKind->addButton(f->radio3DAnaglyph);
    m_groupKind->addButton(f->radio3DSplitScreen);
    m_groupSplit = new QButtonGroup(this);
    m_groupSplit->addButton(f->radio3DSideHalf);
    m_groupSplit->addButton(f->radio3DSide);
    m_groupSplit->addButton(f->radioTopBottomHalf);
    m_groupSplit->addButton(f->radioTopBottom);

    set3DControls(0, 0, false);
    update3DControls();

    f->frmOrgVideoContainer->hide();
    f->btnApplyToAll->hide();
    f->cmbChildItem->hide();

    // With the switch off, the 3D button stays hidden. Because of that, showPage refuses the 3D
    // page and updatePageStates never marks it usable, so the start page falls to effect.
    if (!productSwitchSet("enableShow3DSettings")) {
        f->btn3D->hide();
        f->labelOutLREyeResolution->hide();
        switchToPage(f->pageEffect);
    } else {
        switchToPage(f->page3D);
    }

    using E = TcVideoEditorEx;
    m_controls.connectTo<E>(this, {&E::onBtnPlayClicked,
                                   &E::onBtnPauseClicked,
                                   &E::onBtnStepFrameClicked,
                                   &E::onBtnStopClicked,
                                   &E::onBtnSpeakerOnClicked,
                                   &E::onBtnSpeakerOffClicked,
                                   &E::onPreviewVolumeChanged,
                                   &E::onSpinCropLeftChanged,
                                   &E::onSpinCropTopChanged,
                                   &E::onSpinCropWidthChanged,
                                   &E::onSpinCropHeightChanged,
                                   &E::onKeepAspectRatioStateChanged,
                                   &E::onAspectRatioModeCurrentIndexChanged,
                                   &E::onOrgVideoFocusRectChanged,
                                   &E::onOutVideoFocusRectChanged,
                                   &E::onChkWatermarkEnableStateChanged,
                                   &E::onRadioWatermarkTextToggled,
                                   &E::onRadioWatermarkPicToggled,
                                   &E::onEdtWatermarkTextEdited,
                                   &E::onBtnWatermarkTextFontClicked,
                                   &E::onBtnWatermarkTextColorClicked,
                                   &E::onBtnWatermarkPicSelClicked,
                                   &E::onSpinWatermarkLeftChanged,
                                   &E::onSpinWatermarkTopChanged,
                                   &E::onSpinWatermarkWidthChanged,
                                   &E::onSpinWatermarkHeightChanged,
                                   &E::onSpinWatermarkTransparentChanged});

    connect(f->btn3D, &QToolButton::clicked, this, &E::onShow3DPage);
    connect(f->btnCrop, &QToolButton::clicked, this, &E::onShowCropPage);
    connect(f->btnEffect, &QToolButton::clicked, this, &E::onShowEffectPage);
    connect(f->btnWatermark, &QToolButton::clicked, this, &E::onShowWatermarkPage);
    connect(f->btnAudio, &QToolButton::clicked, this, &E::onShowAudioPage);
    connect(f->cmbChildItem, &QComboBox::currentIndexChanged, this, &E::onPreviewChildItemChanged);
    // actionTriggered fires for user actions on the slider before its value moves, while
    // valueChanged fires for every change, including ones set from code.
    connect(f->playSeekingBar, &QSlider::actionTriggered, this,
            &E::onPlaySeekingBarPlayPosPreChanged);
    connect(f->playSeekingBar, &QSlider::valueChanged, this, &E::onPlaySeekingBarPlayPosChanged);

    connect(f->chk3DEnable, &QCheckBox::stateChanged, this, &E::on3DEnableStateChanged);
    connect(f->radio3DAnaglyph, &QRadioButton::toggled, this, &E::on3DOutputTypeChanged);
    connect(f->radio3DSplitScreen, &QRadioButton::toggled, this, &E::on3DOutputTypeChanged);
    connect(f->cmb3DAnaglyph, &QComboBox::currentIndexChanged, this, &E::on3DSettingChanged);
    // All four split-layout radios feed the same handler as the anaglyph combo and the swap
    // checkbox.
    for (QRadioButton* radio :
         {f->radio3DSideHalf, f->radio3DSide, f->radioTopBottomHalf, f->radioTopBottom})
        connect(radio, &QRadioButton::toggled, this, &E::on3DSettingChanged);
    connect(f->chk3DSwitchLR, &QCheckBox::stateChanged, this, &E::on3DSettingChanged);
    connect(f->slider3DDepth, &QSlider::valueChanged, this, &E::onSlider3DDepthChanged);
    connect(f->spin3DDepth, &QSpinBox::valueChanged, this, &E::onSpin3DDepthChanged);
    connect(f->cmbZoomMode, &QComboBox::currentIndexChanged, this,
            &E::onZoomModeCurrendIndexChanged);

    connect(f->sliderBrightness, &QSlider::valueChanged, this, &E::onSliderBrightnessChanged);
    connect(f->spinBrightness, &QSpinBox::valueChanged, this, &E::onSpinBrightnessChanged);
    connect(f->sliderContrast, &QSlider::valueChanged, this, &E::onSliderContrastChanged);
    connect(f->spinContrast, &QSpinBox::valueChanged, this, &E::onSpinContrastChanged);
    connect(f->sliderSaturation, &QSlider::valueChanged, this, &E::onSliderSaturationChanged);
    connect(f->spinSaturation, &QSpinBox::valueChanged, this, &E::onSpinSaturationChanged);
    connect(f->sliderHue, &QSlider::valueChanged, this, &E::onSliderHueChanged);
    connect(f->spinHue, &QSpinBox::valueChanged, this, &E::onSpinHueChanged);
    connect(f->chkDeinterlacing, &QCheckBox::stateChanged, this, &E::onEffectSettingChanged);

    connect(f->spinOutputVolume, &QSpinBox::valueChanged, this, &E::onSpinOutputVolumeChanged);
    connect(f->outputVolume, &QSlider::valueChanged, this, &E::onSliderOutputVolumeChanged);

    connect(f->btnApplyToAll, &QPushButton::clicked, this, &E::onBtnApplyToAllClicked);
    connect(f->btnRestoreDefaults, &QPushButton::clicked, this, &E::onBtnRestoreDefaultsClicked);
    connect(f->btnPre, &QToolButton::clicked, this, &E::onBtnPreClicked);
    connect(f->btnNext, &QToolButton::clicked, this, &E::onBtnNextClicked);
}

// The preview is stopped before it is released, and the temporary watermark image is removed last.
TcVideoEditorEx::~TcVideoEditorEx()
{
    if (m_preview)
        m_preview->stop();
    releasePreview();
    m_watermark.removeTempImage();
}

void TcVideoEditorEx::setTabOrderChain()
{
    auto* f = m_form.get();
    // Page buttons, the pages' controls page by page, the page buttons below them, then the
    // pictures, the member list and the play controls.
    const QList<QWidget*> chain = {f->btn3D,
                                   f->btnCrop,
                                   f->btnEffect,
                                   f->btnWatermark,
                                   f->btnAudio,
                                   f->chk3DEnable,
                                   f->radio3DAnaglyph,
                                   f->cmb3DAnaglyph,
                                   f->radio3DSplitScreen,
                                   f->radio3DSideHalf,
                                   f->radio3DSide,
                                   f->radioTopBottomHalf,
                                   f->radioTopBottom,
                                   f->slider3DDepth,
                                   f->spin3DDepth,
                                   f->chk3DSwitchLR,
                                   f->spinCropWidth,
                                   f->spinCropHeight,
                                   f->chkKeepAspectRatio,
                                   f->cmbAspectRatioMode,
                                   f->spinCropLeft,
                                   f->spinCropTop,
                                   f->cmbZoomMode,
                                   f->sliderBrightness,
                                   f->spinBrightness,
                                   f->sliderContrast,
                                   f->spinContrast,
                                   f->sliderSaturation,
                                   f->spinSaturation,
                                   f->sliderHue,
                                   f->spinHue,
                                   f->chkDeinterlacing,
                                   f->chkWatermarkEnable,
                                   f->radioWatermarkText,
                                   f->edtWatermarkText,
                                   f->btnWatermarkTextFont,
                                   f->btnWatermarkTextColor,
                                   f->radioWatermarkPic,
                                   f->edtWatermarkPic,
                                   f->btnWatermarkPicSel,
                                   f->spinWatermarkLeft,
                                   f->spinWatermarkTop,
                                   f->spinWatermarkWidth,
                                   f->spinWatermarkHeight,
                                   f->spinWatermarkTransparent,
                                   f->outputVolume,
                                   f->spinOutputVolume,
                                   f->btnApplyToAll,
                                   f->btnRestoreDefaults,
                                   f->frmOrgVideoViewer,
                                   f->cmbChildItem,
                                   f->frmOutVideoViewer,
                                   f->playSeekingBar,
                                   f->btnPlay,
                                   f->btnPause,
                                   f->btnStepFrame,
                                   f->btnStop,
                                   f->btnSpeakerOn,
                                   f->btnSpeakerOff,
                                   f->previewVolume};
    // Each widget is linked to the one before it, so a list of N widgets makes N-1 links, and the
    // order in the list is the Tab order.
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

// A QRect whose size is -1 by -1 is invalid, and that marks both the text and picture rectangles
// as not remembered.
void TcVideoEditorEx::forgetKindRectangles()
{
    m_textRect = QRect(QPoint(-1, -1), QSize(-1, -1));
    m_pictureRect = m_textRect;
}

// --- Pages ------------------------------------------------------------------------------------

QWidget* TcVideoEditorEx::pageForCode(int code) const
{
    // Unknown codes, PageNone included, give nullptr, so every caller must check the result.
    switch (code) {
    case Page3D:
        return m_form->page3D;
    case PageCrop:
        return m_form->pageCrop;
    case PageEffect:
        return m_form->pageEffect;
    case PageWatermark:
        return m_form->pageWatermark;
    case PageAudio:
        return m_form->pageAudio;
    default:
        return nullptr;
    }
}

// A null page is ignored. Otherwise only the matching page button is checked, and the
// original-video viewer shows only on the crop and effect pages.
void TcVideoEditorEx::switchToPage(QWidget* page)
{
    if (!page)
        return;
    auto* f = m_form.get();
    f->stackedWidget->setCurrentWidget(page);
    f->btn3D->setChecked(page == f->page3D);
    f->btnCrop->setChecked(page == f->pageCrop);
    f->btnEffect->setChecked(page == f->pageEffect);
    f->btnWatermark->setChecked(page == f->pageWatermark);
    f->btnAudio->setChecked(page == f->pageAudio);
    f->frmOrgVideoContainer->setVisible(page == f->pageCrop || page == f->pageEffect);
    // Apply-to-all is offered only on the effect and watermark pages. That matches
    // onBtnApplyToAllClicked, which acts on just those two.
    f->btnApplyToAll->setVisible(page == f->pageEffect || page == f->pageWatermark);
    f->btnApplyToAll->setEnabled(page->isEnabled());
    f->btnRestoreDefaults->setEnabled(page->isEnabled());
}

void TcVideoEditorEx::onShow3DPage()
{
    switchToPage(m_form->page3D);
}
void TcVideoEditorEx::onShowCropPage()
{
    switchToPage(m_form->pageCrop);
}
void TcVideoEditorEx::onShowEffectPage()
{
    switchToPage(m_form->pageEffect);
}
void TcVideoEditorEx::onShowWatermarkPage()
{
    switchToPage(m_form->pageWatermark);
}
void TcVideoEditorEx::onShowAudioPage()
{
    switchToPage(m_form->pageAudio);
}

void TcVideoEditorEx::showPage(int code)
{
    // The array is indexed by page code, with slot 0 unused. The range test comes first, so
    // buttons[code] is read only for codes 3D through audio, and a hidden button (3D with the
    // switch off) blocks its page.
    const QToolButton* buttons[] = {nullptr,           m_form->btn3D,        m_form->btnCrop,
                                    m_form->btnEffect, m_form->btnWatermark, m_form->btnAudio};
    if (code < Page3D || code > PageAudio || buttons[code]->isHidden())
        return;
    switchToPage(pageForCode(code));
}

int TcVideoEditorEx::currentPage() const
{
    // Any widget that is not one of the five pages, pageNone included, maps to PageNone.
    QWidget* shown = m_form->stackedWidget->currentWidget();
    for (int code = Page3D; code <= PageAudio; ++code) {
        if (pageForCode(code) == shown)
            return code;
    }
    return PageNone;
}

bool TcVideoEditorEx::isPageEnabled(int code) const
{
    QWidget* page = pageForCode(code);
    return page && page->isEnabled();
}

void TcVideoEditorEx::updatePageStates(bool disableAll)
{
    auto* f = m_form.get();
    // Indexed by page code, with slot 0 unused. When disableAll is set or no row is bound, every
    // page stays unusable.
    bool usable[6] = {false, false, false, false, false, false};
    if (!disableAll && m_item) {
        // Crop, effect and watermark share one test (the row has edit input), while 3D also needs
        // the 3D button to be visible.
        usable[Page3D] = TcVideoModel::canEditVideo(m_item) && !f->btn3D->isHidden();
        const bool input = TcVideoModel::hasEditInput(m_item);
        usable[PageCrop] = usable[PageEffect] = usable[PageWatermark] = input;
        usable[PageAudio] = TcVideoModel::hasAudioStream(m_item);
    }
    QToolButton* buttons[] = {nullptr,      f->btn3D,        f->btnCrop,
                              f->btnEffect, f->btnWatermark, f->btnAudio};
    for (int code = Page3D; code <= PageAudio; ++code)
        buttons[code]->setEnabled(usable[code]);
    for (int code = Page3D; code <= PageAudio; ++code)
        pageForCode(code)->setEnabled(usable[code]);
    QWidget* shown = f->stackedWidget->currentWidget();
    const bool any = std::any_of(usable + 1, usable + 6, [](bool b) { return b; });
    // If the shown page is disabled or is pageNone, the view moves to the first usable page in the
    // order 3D, crop, effect, watermark, audio. For a row that has only an audio stream, the audio
    // page is shown. If no page is usable, the current page stays, now disabled.
    if (any && (!shown->isEnabled() || shown == f->pageNone)) {
        for (int code = Page3D; code <= PageAudio; ++code) {
            if (usable[code]) {
                switchToPage(pageForCode(code));
                break;
            }
        }
    }
    // The current page is read again, because switchToPage may have changed it.
    shown = f->stackedWidget->currentWidget();
    f->btnApplyToAll->setEnabled(shown->isEnabled());
    f->btnRestoreDefaults->setEnabled(shown->isEnabled());
}

// --- Rows -------------------------------------------------------------------------------------

bool TcVideoEditorEx::resolveEditTarget(TcVideoModelItem* row, int memberIn, int* memberOut,
                                        TcEditSettings** record, TcKeepAspect** aspect,
                                        TcWatermarkInfo** watermark, TcOutputSettings** output,
                                        bool* member) const
{
    *member = false;
    *memberOut = memberIn;
    // A row with its own edit settings is used as it is, and member stays false. A merged row with
    // an out-of-range memberIn uses the first member with video and falls back to child 0. For
    // example, with three children, memberIn -1 and video first found at index 2, memberOut
    // becomes 2. A merging trim row falls back to child 0. Other rows without settings fail.
    TcVideoModelItem* source = nullptr;
    if (row->editSettings()) {
        source = row;
    } else if (row->type() == TcVideoModelItem::MergedItemType) {
        auto* merged = static_cast<TcMergedItem*>(row);
        if (memberIn < 0 || memberIn >= row->childCount()) {
            int index = 0;
            source = merged->firstMemberWithVideo(&index);
            if (!source) {
                source = row->child(0);
                index = 0;
            }
            *memberOut = index;
        } else {
            source = row->child(memberIn);
        }
        *member = true;
    } else if (row->type() == TcVideoModelItem::TrimItemType &&
               static_cast<TcTrimItem*>(row)->mergeIntoOneFile()) {
        if (memberIn >= 0 && memberIn < row->childCount()) {
            source = row->child(memberIn);
        } else {
            source = row->child(0);
            *memberOut = 0;
        }
        *member = true;
    } else {
        return false;
    }
    // A missing child fails here, for instance a merged row with no children.
    if (!source)
        return false;
    *record = source->editSettings();
    *aspect = source->aspectSettings();
    *watermark = source->watermarkInfo();

    // Output settings come from the row when it has outputs. Otherwise they come from its parent
    // when the row is a media input inside a merged row, or a trim media item inside a merging
    // trim row; any other case fails. The record, aspect and watermark out-pointers may already be
    // filled when this fails.
    TcVideoModelItem* outputs = row;
    if (row->outputCount(false) == 0) {
        TcVideoModelItem* parent = row->parentItem();
        if (row->type() == TcVideoModelItem::MediaInputItemType && parent &&
            parent->type() == TcVideoModelItem::MergedItemType)
            outputs = parent;
        else if (row->type() == TcVideoModelItem::TrimMediaItemType && parent &&
                 parent->type() == TcVideoModelItem::TrimItemType &&
                 static_cast<TcTrimItem*>(parent)->mergeIntoOneFile())
            outputs = parent;
        else
            return false;
    }
    *output = outputs->outputSettings(0, false);
    // Success needs all four pointers to be non-null.
    return *record && *aspect && *watermark && *output;
}

bool TcVideoEditorEx::loadItemSettings(int memberIn, int* memberOut, bool* member)
{
    *memberOut = memberIn;
    *member = false;
    // Without a bound row and model, this fails with memberOut equal to memberIn.
    if (!m_item || !m_model)
        return false;
    // Cleared first, so a failed load leaves no output settings behind.
    m_outputSettings = nullptr;
    TcEditSettings* record = nullptr;
    TcKeepAspect* aspect = nullptr;
    TcWatermarkInfo* watermark = nullptr;
    TcOutputSettings* output = nullptr;
    if (!resolveEditTarget(m_item, memberIn, memberOut, &record, &aspect, &watermark, &output,
                           member))
        return false;
    m_outputSettings = output;
    *m_settings = *record;
    // A trim length under 0.5 counts as unset and is replaced by the first input's duration. For
    // example, 0 with a 12.3 second input becomes 12.3.
    if (m_settings->trim.trimLength < 0.5 && m_settings->firstInput())
        m_settings->trim.trimLength = m_settings->firstInput()->info.duration;
    m_keepAspect = aspect->keepAspect;
    m_aspectMode = aspect->aspectMode;

    // The mark file is emptied and refilled by storeMarkFile only when the watermark is enabled.
    // That happens after the text, font, colour, temporary image and path are copied and before
    // the position fields.
    m_settings->mark.mark_file[0] = '\0';
    m_watermark.enabled = watermark->enabled;
    m_watermark.textMode = watermark->textMode;
    m_watermark.text = watermark->text;
    m_watermark.font = watermark->font;
    m_watermark.color = watermark->color;
    m_watermark.copyTempImageFrom(*watermark);
    m_watermark.imagePath = watermark->imagePath;
    m_watermark.pathBytes.clear();
    if (m_watermark.enabled)
        storeMarkFile();
    m_watermark.x = watermark->x;
    m_watermark.y = watermark->y;
    m_watermark.w = watermark->w;
    m_watermark.h = watermark->h;
    return true;
}

bool TcVideoEditorEx::setEditItem(TcVideoModelItem* row)
{
    // A null row, or a row without a model, is rejected, and the previous binding is kept.
    if (!row || !row->model())
        return false;
    m_item = row;
    m_model = row->model();
    m_memberIndex = -1;
    m_memberMode = false;
    // m_fillingMembers makes onPreviewChildItemChanged ignore the currentIndexChanged signals that
    // clear, addItem and setCurrentIndex emit here.
    m_fillingMembers = true;
    m_form->cmbChildItem->clear();
    m_fillingMembers = false;
    m_form->btnPre->setEnabled(false);
    m_form->btnNext->setEnabled(false);
    forgetKindRectangles();

    int member = -1;
    bool memberMode = false;
    // Starting from member -1 makes a merged row pick its first member with video, and a merging
    // trim row its first child.
    const bool ok = loadItemSettings(m_memberIndex, &member, &memberMode);
    m_memberIndex = member;
    m_memberMode = memberMode;
    if (m_memberMode) {
        m_fillingMembers = true;
        // The combo gets one entry per child, with the child's name also as its tooltip. The
        // current index is then set to the member that was resolved.
        for (int i = 0; i < row->childCount(); ++i) {
            const QString name = row->child(i)->name();
            m_form->cmbChildItem->addItem(name);
            m_form->cmbChildItem->setItemData(i, name, Qt::ToolTipRole);
        }
        m_form->cmbChildItem->setCurrentIndex(m_memberIndex);
        m_fillingMembers = false;
    }
    // Trim and merged rows allow depth only when their input is not 3D. Other rows allow it only
    // when they have their own settings and their input is not multi-stream.
    if (row->type() == TcVideoModelItem::TrimItemType ||
        row->type() == TcVideoModelItem::MergedItemType)
        m_depthAllowed = !row->isInput3D();
    else
        m_depthAllowed = row->editSettings() &&
                         row->editSettings()->video3D.inputType != TcVideo3DBlock::MultiStreamInput;

    loadPages(!ok);
    update3DControls();

    TcVideoModelItem* previous = nullptr;
    TcVideoModelItem* next = nullptr;
    // The neighbours are looked up once here. The previous and next buttons later use these stored
    // pointers.
    TcVideoModel::neighbourItems(row, &previous, &next);
    m_previousItem = previous;
    m_nextItem = next;
    m_form->btnPre->setEnabled(m_previousItem != nullptr);
    m_form->btnNext->setEnabled(m_nextItem != nullptr);
    return ok;
}

void TcVideoEditorEx::loadPages(bool noSource)
{
    // With no source, every page is disabled, both info panels are cleared and the member combo is
    // hidden.
    if (noSource) {
        updatePageStates(true);
        showSourceInfo(nullptr);
        showOutputInfo(nullptr, nullptr);
        m_form->cmbChildItem->hide();
        loadPreviewControls(true);
        return;
    }
    updatePageStates(false);
    // Source info is shown only for a single item, not while a member of a merged or trim row is
    // being edited.
    showSourceInfo(m_memberMode ? nullptr : m_settings.get());
    showOutputInfo(m_settings.get(), outputSettings());
    m_form->cmbChildItem->setVisible(m_memberMode);
    loadPreviewControls(false);
    load3DPage();
    loadCropPage();
    loadEffectPage();
    computeMarkFrame();
    loadWatermarkPage();
    loadAudioPage();
    loadPictureGeometry();
}

void TcVideoEditorEx::onPreviewChildItemChanged(int nIndex)
{
    // Ignored while the combo is being filled, outside member mode, or when the same member is
    // chosen again.
    if (m_fillingMembers || !m_memberMode || nIndex == m_memberIndex)
        return;
    int depth = 0;
    bool swap = false;
    // The 3D choice is read from the controls before the new member loads, and it is written back
    // over the loaded values afterwards. So 3D output is shared across members, while the other
    // pages reload from the chosen member.
    const int type = read3DSettings(&depth, &swap);
    closePreview();
    int member = nIndex;
    bool memberMode = false;
    const bool ok = loadItemSettings(nIndex, &member, &memberMode);
    m_memberIndex = member;
    m_settings->video3D.outputType = type;
    m_settings->video3D.depth = depth;
    m_settings->video3D.swapLeftRight = swap ? 1 : 0;
    // The 3D flag follows the carried type: type 0 clears it, and any other type sets it.
    if (type != 0)
        m_settings->flags |= TcEditSettings::Video3DFlag;
    else
        m_settings->flags &= ~uint32_t(TcEditSettings::Video3DFlag);
    loadPages(!ok);
    emit previewchilditemchanged();
}

void TcVideoEditorEx::recomputeMarkFractions(TcWatermarkInfo& info) const
{
    // Does nothing when the mark frame has no positive size, which leaves the previous fractions
    // in place.
    if (m_markFrameWidth <= 0 || m_markFrameHeight <= 0)
        return;
    // Pixel values become fractions of the mark frame. In a 1920 by 1080 frame, x 192 and w 480
    // give 0.1 and 0.25.
    info.x = double(m_settings->mark.x) / m_markFrameWidth;
    info.y = double(m_settings->mark.y) / m_markFrameHeight;
    info.w = double(m_settings->mark.w) / m_markFrameWidth;
    info.h = double(m_settings->mark.h) / m_markFrameHeight;
}

bool TcVideoEditorEx::applyToItem()
{
    if (!m_model || !m_item || !m_model->containsItem(m_item))
        return false;
    // The flags are changed on a copy, so m_settings keeps its flags. Only these five bits are
    // rebuilt; all other bits pass through unchanged.
    TcEditSettings record(*m_settings);
    record.flags &=
        ~uint32_t(TcEditSettings::EffectFlag | TcEditSettings::CropFlag | TcEditSettings::MarkFlag |
                  TcEditSettings::Video3DFlag | TcEditSettings::VolumeFlag);
    // 3D and watermark follow their checkboxes, while crop, effect and volume follow whether their
    // pages are enabled.
    if (m_form->chk3DEnable->isChecked())
        record.flags |= TcEditSettings::Video3DFlag;
    if (m_form->pageCrop->isEnabled())
        record.flags |= TcEditSettings::CropFlag;
    if (m_form->pageEffect->isEnabled())
        record.flags |= TcEditSettings::EffectFlag;
    if (m_form->pageAudio->isEnabled())
        record.flags |= TcEditSettings::VolumeFlag;
    if (m_form->chkWatermarkEnable->isChecked()) {
        // The watermark fractions are refreshed before saving, and they stay refreshed even if the
        // apply fails.
        recomputeMarkFractions(m_watermark);
        record.flags |= TcEditSettings::MarkFlag;
    }
    const TcKeepAspect aspect{m_keepAspect, m_aspectMode};
    const bool ok = m_item->applyEditSettings(&record, &aspect, &m_watermark);
    // Runs whether or not the apply succeeded.
    updateMainwindow3DInfo();
    return ok;
}

bool TcVideoEditorEx::hasChanges() const
{
    // An unbound row, or a target that cannot be resolved, counts as unchanged.
    if (!m_model || !m_item || !m_model->containsItem(m_item))
        return false;
    TcEditSettings* stored = nullptr;
    TcKeepAspect* aspect = nullptr;
    TcWatermarkInfo* watermark = nullptr;
    TcOutputSettings* output = nullptr;
    int member = m_memberIndex;
    bool memberMode = false;
    if (!resolveEditTarget(m_item, m_memberIndex, &member, &stored, &aspect, &watermark, &output,
                           &memberMode))
        return false;
    const TcEditSettings& w = *m_settings;
    // Only enabled pages are compared, so edits left on a disabled page never count as changes.
    if (isPageEnabled(Page3D)) {
        const TcVideo3DBlock& a = stored->video3D;
        const TcVideo3DBlock& b = w.video3D;
        if (a.inputType != b.inputType || a.reserved1 != b.reserved1 ||
            a.reserved2 != b.reserved2 || a.outputType != b.outputType || a.depth != b.depth ||
            a.swapLeftRight != b.swapLeftRight)
            return true;
    }
    if (isPageEnabled(PageCrop)) {
        const TcCropBlock& a = stored->crop;
        const TcCropBlock& b = w.crop;
        // The aspect mode counts only while keep-aspect is on, so switching the mode with
        // keep-aspect off is not a change.
        if (a.x != b.x || a.y != b.y || a.w != b.w || a.h != b.h || a.zoom != b.zoom ||
            aspect->keepAspect != m_keepAspect ||
            (m_keepAspect && aspect->aspectMode != m_aspectMode))
            return true;
    }
    if (isPageEnabled(PageEffect)) {
        const TcEffectBlock& a = stored->effect;
        const TcEffectBlock& b = w.effect;
        if (a.brightness != b.brightness || a.contrast != b.contrast || a.hue != b.hue ||
            a.saturation != b.saturation || a.deinterlace != b.deinterlace ||
            a.reserved != b.reserved)
            return true;
    }
    if (isPageEnabled(PageWatermark)) {
        const TcMarkBlock& a = stored->mark;
        const TcMarkBlock& b = w.mark;
        if (watermark->enabled != m_watermark.enabled || a.x != b.x || a.y != b.y || a.w != b.w ||
            a.h != b.h || a.transparency != b.transparency)
            return true;
        // The content fields count only while the watermark is enabled. In picture mode only the
        // image path is compared, and in text mode only the text, font and colour.
        if (m_watermark.enabled) {
            if (watermark->textMode != m_watermark.textMode)
                return true;
            if (!m_watermark.textMode && watermark->imagePath != m_watermark.imagePath)
                return true;
            if (m_watermark.textMode &&
                (watermark->text != m_watermark.text || watermark->font != m_watermark.font ||
                 watermark->color != m_watermark.color))
                return true;
        }
    }
    if (isPageEnabled(PageAudio) && stored->volume != w.volume)
        return true;
    return false;
}

void TcVideoEditorEx::onBtnRestoreDefaultsClicked()
{
    const int code = currentPage();
    // PageNone and disabled pages are skipped, because isPageEnabled is false for both.
    if (!isPageEnabled(code))
        return;
    switch (code) {
    case Page3D:
        on3DSettingReset();
        break;
    case PageCrop:
        onCropSettingReset();
        break;
    case PageEffect:
        onEffectSettingReset();
        break;
    case PageWatermark:
        onWatermarkSettingReset();
        break;
    case PageAudio:
        onAudioSettingReset();
        break;
    default:
        break;
    }
}

// Each enabled page is reset in the fixed order 3D, crop, effect, watermark, audio.
void TcVideoEditorEx::onAllSettingReset()
{
    if (isPageEnabled(Page3D))
        on3DSettingReset();
    if (isPageEnabled(PageCrop))
        onCropSettingReset();
    if (isPageEnabled(PageEffect))
        onEffectSettingReset();
    if (isPageEnabled(PageWatermark))
        onWatermarkSettingReset();
    if (isPageEnabled(PageAudio))
        onAudioSettingReset();
}

void TcVideoEditorEx::onBtnApplyToAllClicked()
{
    const int code = currentPage();
    if (!m_model || !m_settings || !isPageEnabled(code))
        return;
    const int answer = kxMessageBox::question(
        this, tr("Edit"), tr("Are you sure you want to apply the settings to all items?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::Cancel);
    // Any answer other than Yes cancels the apply.
    if (answer != QMessageBox::Yes)
        return;
    // Only the effect and watermark pages apply to all. Any other page returns without emitting
    // editSettingChanged.
    if (code == PageEffect) {
        m_model->applyEffectSettingsToAll(m_settings.get(), false);
    } else if (code == PageWatermark) {
        // The watermark fractions are refreshed first, so every item receives the positions
        // currently shown.
        recomputeMarkFractions(m_watermark);
        m_model->applyWatermarkToAll(m_settings.get(), &m_watermark);
    } else {
        return;
    }
    emit editSettingChanged();
}

void TcVideoEditorEx::onBtnPreClicked()
{
    // Emits the model index of column 0 for the neighbour recorded when the row was bound.
    if (m_model && m_previousItem)
        emit currentSelectChange(m_model->indexFromItem(m_previousItem, 0));
}

void TcVideoEditorEx::onBtnNextClicked()
{
    if (m_model && m_nextItem)
        emit currentSelectChange(m_model->indexFromItem(m_nextItem, 0));
}

void TcVideoEditorEx::updateMainwindow3DInfo()
{
    // Signals a change in the row's Resolution column, but only while the row is still in the
    // model.
    if (m_item && m_model && m_model->containsItem(m_item))
        m_item->notifyDataChanged(TcColumnKey::Resolution, 0, QVariant());
}

void TcVideoEditorEx::changeEvent(QEvent* event)
{
    // The base class handles the event first. On a language change, the form text is retranslated,
    // the choice lists are refilled and the output info is redrawn if a row is bound.
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        m_form->retranslateUi(this);
        fillChoiceLists();
        if (m_item)
            showOutputInfo(m_settings.get(), outputSettings());
    }
}
