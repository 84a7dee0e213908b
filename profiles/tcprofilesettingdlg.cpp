/*
 * Edits the encoding settings of one chosen profile in a dialog bound to a TcProfileModel.
 * setProfileModel binds the model, the row's own profile index and the row's edit and output
 * settings. Each change of the profile box calls loadProfile, which refills every combo box from
 * the profile's comma lists and selects the row's values or the profile's stored ones.
 * collectSettings validates the controls and, only when every check passes, writes them into a
 * profile; canAccept, getSettings, isModified and Save As all go through it. Deleting a user
 * profile moves the selection first and removes it later from a timer or the destructor.
 */
#include "profiles/tcprofilesettingdlg.h"

#include "records/reduceratio.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "profiles/tcprofileallgroup.h"
#include "profiles/tcprofilebox.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofileusergroup.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"
#include "widgets/kxcustomstylenoetch.h"
#include "widgets/kxinputdialog.h"
#include "widgets/kxmessagebox.h"

#include "ui_tcprofilesettingdlg.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <cstring>
#include <limits>
#include <memory>
#include <numeric>

namespace {
// Code 12, the third table entry: red/cyan, full color. It is selected whenever 3D is off or a
// split-screen layout is chosen.
const int kAnaglyphDefault = 12;
// Depth shown when 3D is off.
const int kDefaultDepth = 5;
// Longest name the Save As input accepts.
const int kMaxNameLength = 255;

// Names of the anaglyph kinds, codes 10 to 19 in order.
const char* const kAnaglyphNames[] = {
    QT_TRANSLATE_NOOP("TcProfileSettingDlg", "Red/cyan anaglyph, monochrome"),
    QT_TRANSLATE_NOOP("TcProfileSettingDlg", "Red/cyan anaglyph, half color"),
    QT_TRANSLATE_NOOP("TcProfileSettingDlg", "Red/cyan anaglyph, full color"),
    QT_TRANSLATE_NOOP("TcProfileSettingDlg", "Red/cyan anaglyph, high quality Dubois"),
    QT_TRANSLATE_NOOP("TcProfileSettingDlg", "Green/magenta anaglyph, monochrome"),
    QT_TRANSLATE_NOOP("TcProfileSettingDlg", "Green/magenta anaglyph, half color"),
    QT_TRANSLATE_NOOP("TcProfileSettingDlg", "Green/magenta anaglyph, full color"),
    QT_TRANSLATE_NOOP("TcProfileSettingDlg", "Amber/blue anaglyph, monochrome"),
    QT_TRANSLATE_NOOP("TcProfileSettingDlg", "Amber/blue anaglyph, half color"),
    QT_TRANSLATE_NOOP("TcProfileSettingDlg", "Amber/blue anaglyph, full color"),
};
// The table is numbered from here in order, so code 10 + i names entry i.
const int kFirstAnaglyph = 10;

// Stops at the first NUL or after N bytes, so a fixed field filled to the end is read without
// running past it.
template <std::size_t N> QString fieldText(const char (&field)[N])
{
    return QString::fromLocal8Bit(field, int(qstrnlen(field, N)));
}

// value goes into the item's user data, where selection and collection look; label is what the box
// shows.
struct Choice
{
    QString value;
    QString label;
};

// A choice list: entries separated by ","; each a value and a label separated by "$" (an
// entry without "$" shows its value), or, for plain lists, the entry is both.
QList<Choice> choicesOf(const QString& list, bool plain)
{
    QList<Choice> choices;
    // An empty list gives no items; split would otherwise give one empty entry.
    if (list.isEmpty())
        return choices;
    // With KeepEmptyParts, "a,,b" yields an empty middle entry. "libx264$H.264,mpeg4" gives
    // (libx264, H.264) and (mpeg4, mpeg4); in "a$b$c" the label is only "b".
    for (const QString& entry : list.split(QLatin1Char(','), Qt::KeepEmptyParts)) {
        if (plain || !entry.contains(QLatin1Char('$')))
            choices.append({entry, entry});
        else
            choices.append(
                {entry.section(QLatin1Char('$'), 0, 0), entry.section(QLatin1Char('$'), 1, 1)});
    }
    return choices;
}

void selectData(QComboBox* box, const QVariant& value)
{
    // No matching item gives -1, which clears the selection. The match is exact and on the user
    // data, so an int value only finds int data.
    box->setCurrentIndex(
        box->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// An editable box shows a value none of its items holds as text.
void selectDataOrText(QComboBox* box, const QString& value)
{
    const int index = box->findData(value, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setCurrentIndex(index);
    if (index < 0)
        box->setEditText(value);
}

// For example 1280, 720 gives "1280*720", the form the resolution lists and the validator use.
QString sizeText(int width, int height)
{
    return QStringLiteral("%1*%2").arg(width).arg(height);
}

// A ratio of 0, 0 gives "0:0", the data of the Auto item.
QString ratioText(int width, int height)
{
    return QStringLiteral("%1:%2").arg(width).arg(height);
}

// A ratio term in hundredths, rounded; 0 for a text that is no number or too large to hold.
int hundredths(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    const double scaled = value * 100.0;
    // The negated test also catches NaN. For example "1.77" gives 177, while "-2" and "abc" give
    // 0.
    if (!ok || !(scaled >= 0.0) || scaled >= double(std::numeric_limits<int>::max()))
        return 0;
    return qRound(scaled);
}
} // namespace

TcProfileSettingDlg::TcProfileSettingDlg(QWidget* parent)
    : kxDialogBase(parent, Qt::WindowFlags()), m_form(new Ui::TcProfileSettingDlg)
{
    m_form->setupUi(this);
    connect(m_form->buttonBox, &QDialogButtonBox::accepted, this, &TcProfileSettingDlg::accept);
    connect(m_form->buttonBox, &QDialogButtonBox::rejected, this, &TcProfileSettingDlg::reject);
    applyNoEtchStyle(m_form->kxDialogExClient);

    // Two button groups keep the 3D kind radios and the layout radios exclusive, each set on its
    // own.
    auto* kindGroup = new QButtonGroup(this);
    kindGroup->addButton(m_form->radio3DAnaglyph);
    kindGroup->addButton(m_form->radio3DSplitScreen);
    auto* layoutGroup = new QButtonGroup(this);
    layoutGroup->addButton(m_form->radio3DSideHalf);
    layoutGroup->addButton(m_form->radio3DSide);
    layoutGroup->addButton(m_form->radioTopBottomHalf);
    layoutGroup->addButton(m_form->radioTopBottom);
    // Filled before any 3D selection, since set3DControls selects by code in this list.
    fillAnaglyphList();
    m_form->buttonBox->button(QDialogButtonBox::Ok)->setDefault(true);

    const double scale = kxSrcMgr::dpiScale();
    for (QLabel* label :
         {m_form->label_2, m_form->label_3, m_form->label_4, m_form->label_5, m_form->label_6,
          m_form->label_7, m_form->label_8, m_form->label_9, m_form->label_10})
        label->setMinimumWidth(int(96 * scale));
    // The width set by the form, scaled by the screen factor.
    setMinimumWidth(int(width() * scale));

    // Only "W*H" with positive integers and no leading zero can be typed, for example "1920*1080".
    m_form->cmbResolutions->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[1-9]\\d*\\*[1-9]\\d*")), this));
    // Each term is positive with at most two decimals, and the second term is optional: "16:9",
    // "1.77:1", "1.77" and "0.5" pass, but "0", "0.00" and "01" do not.
    m_form->cmbOutputAspectRatio->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("(([1-9]\\d*(\\.\\d{1,2})?)|(0\\.(([1-9]\\d?)|(0[1-9]))))"
                                          "(:(([1-9]\\d*(\\.\\d{1,2})?)|(0\\.(([1-9]\\d?)|(0[1-9]))"
                                          ")))?")),
        this));

    // Only the part before "$" is checked by supportsSixChannels.
    m_sixChannelEncoders = {QStringLiteral("libfaac$AAC"),
                            QStringLiteral("pcm_s16le$PCM s16le"),
                            QStringLiteral("pcm_s16be$AIFF"),
                            QStringLiteral("pcm_s16be$AU"),
                            QStringLiteral("pcm_s16le$WAV"),
                            QStringLiteral("ac3$AC3"),
                            QStringLiteral("wmapro_dmo$WMA9"),
                            QStringLiteral("flac$FLAC"),
                            QStringLiteral("pcm_s24be$AIFF 24bit"),
                            QStringLiteral("pcm_s24le$WAV 24bit"),
                            QStringLiteral("alac$ALAC")};

    connect(m_form->cmbProfile, &TcProfileBox::currentItemIndexChanged, this,
            &TcProfileSettingDlg::onCurrentItemIndexChanged);
    connect(m_form->btnProfileSaveAs, &QPushButton::clicked, this,
            &TcProfileSettingDlg::onBtnProfileSaveAsClicked);
    connect(m_form->btnProfileDelete, &QPushButton::clicked, this,
            &TcProfileSettingDlg::onBtnProfileDeleteClicked);
    connect(m_form->buttonBox, &QDialogButtonBox::clicked, this,
            &TcProfileSettingDlg::onBtnBoxClicked);
    // activated fires only for a user's pick, so filling and restoring the boxes never starts the
    // channel adjustments or warnings.
    connect(m_form->cmbAudioCodecs, &QComboBox::activated, this,
            &TcProfileSettingDlg::onCmbAudioCodecsChanged);
    connect(m_form->cmbChannels, &QComboBox::activated, this,
            &TcProfileSettingDlg::onCmbChannelsChanged);
    connect(m_form->chk3DEnable, &QCheckBox::stateChanged, this,
            &TcProfileSettingDlg::on3DEnableStateChanged);
    connect(m_form->radio3DAnaglyph, &QRadioButton::toggled, this,
            &TcProfileSettingDlg::on3DOutputTypeChanged);
    connect(m_form->radio3DSplitScreen, &QRadioButton::toggled, this,
            &TcProfileSettingDlg::on3DOutputTypeChanged);
    // currentIndexChanged also fires for programmatic selection, unlike the audio boxes above.
    connect(m_form->cmb3DAnaglyph, &QComboBox::currentIndexChanged, this,
            &TcProfileSettingDlg::on3DSettingChanged);
    for (QRadioButton* radio : {m_form->radio3DSideHalf, m_form->radio3DSide,
                                m_form->radioTopBottomHalf, m_form->radioTopBottom})
        connect(radio, &QRadioButton::toggled, this, &TcProfileSettingDlg::on3DSettingChanged);
    // setValue emits only when the value changes, so the mirrored slider and spin box stop after
    // one round.
    connect(m_form->slider3DDepth, &QSlider::valueChanged, m_form->spin3DDepth,
            &QSpinBox::setValue);
    connect(m_form->spin3DDepth, &QSpinBox::valueChanged, m_form->slider3DDepth,
            &QSlider::setValue);
    // Runs once after construction, when the event loop picks up the timer.
    QTimer::singleShot(1, this, &TcProfileSettingDlg::on3DSettingChanged);

    createFrame(true, false, nullptr);
    m_form->groupBox_3->hide();
    m_form->groupBox_4->hide();
}

TcProfileSettingDlg::~TcProfileSettingDlg()
{
    // A confirmed deletion still waiting for its timer is carried out, not forgotten.
    removeUserProfile();
    delete m_form;
}

TcProfileBox* TcProfileSettingDlg::profileBox() const
{
    return m_form->cmbProfile;
}

TcProfileItem* TcProfileSettingDlg::currentProfile() const
{
    // Null with no model bound, or when the box points at a group row.
    return m_model ? m_model->profileFromIndex(m_form->cmbProfile->currentItemIndex()) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Binding and loading

bool TcProfileSettingDlg::setProfileModel(TcProfileModel* model, const QModelIndex& index,
                                          TcEditSettings* edit, TcOutputSettings* output)
{
    // A null model is refused and the earlier binding stays.
    if (!model)
        return false;
    m_model = model;
    // The row's own profile; its edit and output values are shown only while that index is
    // selected.
    m_sourceIndex = index;
    m_rowEdit = edit;
    m_rowOutput = output;
    m_form->cmbProfile->setProfileModel(model, index);
    return true;
}

// The callback is given its context and a checked copy of the settings in canAccept.
void TcProfileSettingDlg::setProfileCheck(ProfileCheck check, void* context)
{
    m_check = check;
    m_checkContext = context;
}

QModelIndex TcProfileSettingDlg::currentIndex() const
{
    return m_form->cmbProfile->currentItemIndex();
}

void TcProfileSettingDlg::onCurrentItemIndexChanged(const QModelIndex& index)
{
    // Only the row's own profile shows the row's values; any other shows its own.
    const bool rowProfile = index == m_sourceIndex;
    loadProfile(index, rowProfile ? m_rowEdit : nullptr, rowProfile ? m_rowOutput : nullptr);
}

bool TcProfileSettingDlg::loadProfile(const QModelIndex& index, TcEditSettings* edit,
                                      TcOutputSettings* output)
{
    // An index that is not a profile leaves every control as it was.
    TcProfileItem* profile = m_model ? m_model->profileFromIndex(index) : nullptr;
    if (!profile)
        return false;
    fillVideoCodecs(profile, output);
    fillResolutions(profile, output);
    fillAspectRatios(profile, output);
    fillFrameRates(profile, output);
    fillVideoBitrates(profile, output);
    fillAudioCodecs(profile, output);
    fillSampleRates(profile, output);
    fillChannels(profile, output);
    fillAudioBitrates(profile, output);
    // The 3D and enable states are set last, after every box is filled.
    load3DSettings(profile, edit);
    updateProfileControls(index);
    return true;
}

void TcProfileSettingDlg::fillVideoCodecs(TcProfileItem* profile, TcOutputSettings* output)
{
    QComboBox* box = m_form->cmbVideoCodecs;
    box->clear();
    // An audio-only profile leaves its video boxes empty; updateProfileControls then disables
    // them.
    if (profile->audio_format != 0)
        return;
    for (const Choice& choice : choicesOf(profile->video_codecs, false))
        box->addItem(QIcon(), choice.label, choice.value);
    // The output's codec is a fixed char field and is read through fieldText.
    selectData(box, output ? fieldText(output->videoCodec) : profile->video_codec_name);
}

void TcProfileSettingDlg::fillResolutions(TcProfileItem* profile, TcOutputSettings* output)
{
    QComboBox* box = m_form->cmbResolutions;
    box->clear();
    if (profile->audio_format != 0)
        return;
    for (const Choice& choice : choicesOf(profile->resolutions, true))
        box->addItem(QIcon(), choice.label, choice.value);
    // A size absent from the list, such as 1000*562, appears as typed text.
    selectDataOrText(box, output ? sizeText(output->width, output->height)
                                 : sizeText(profile->width, profile->height));
}

void TcProfileSettingDlg::fillAspectRatios(TcProfileItem* profile, TcOutputSettings* output)
{
    QComboBox* box = m_form->cmbOutputAspectRatio;
    box->clear();
    if (profile->audio_format != 0)
        return;
    // Auto shows translated text but holds "0:0", matching ratioText of a 0:0 ratio; aspectRatioOf
    // therefore tests the translated text.
    box->addItem(QIcon(), tr("Auto"), QStringLiteral("0:0"));
    box->addItem(QIcon(), tr("4:3"), QStringLiteral("4:3"));
    box->addItem(QIcon(), tr("16:9"), QStringLiteral("16:9"));
    selectDataOrText(
        box, output ? ratioText(output->displayRatioWidth, output->displayRatioHeight)
                    : ratioText(profile->display_ratio_width, profile->display_ratio_height));
}

void TcProfileSettingDlg::fillFrameRates(TcProfileItem* profile, TcOutputSettings* output)
{
    QComboBox* box = m_form->cmbFrameRates;
    box->clear();
    if (profile->audio_format != 0)
        return;
    for (const Choice& choice : choicesOf(profile->frame_rates, false)) {
        // Only this exact label is translated; every other label is shown as listed.
        const QString label =
            choice.label == QLatin1String("Keep Original") ? tr("Keep Original") : choice.label;
        // Stored as int so selectData compares int with int; a non-numeric value becomes 0.
        box->addItem(QIcon(), label, choice.value.toInt());
    }
    // The output keeps its rate in thousandths of a frame per second, as the list does.
    selectData(box, output ? output->frameRate : profile->frame_rate);
}

void TcProfileSettingDlg::fillVideoBitrates(TcProfileItem* profile, TcOutputSettings* output)
{
    QComboBox* box = m_form->cmbVideoBitrates;
    box->clear();
    if (profile->audio_format != 0)
        return;
    for (const Choice& choice : choicesOf(profile->video_bitrates, false))
        box->addItem(QIcon(), choice.label, choice.value.toInt());
    selectData(box, output ? output->videoBitRate : profile->video_bitrate);
}

void TcProfileSettingDlg::fillAudioCodecs(TcProfileItem* profile, TcOutputSettings* output)
{
    QComboBox* box = m_form->cmbAudioCodecs;
    box->clear();
    // Audio boxes are filled for every profile, audio-only ones included.
    for (const Choice& choice : choicesOf(profile->audio_codecs, false))
        box->addItem(QIcon(), choice.label, choice.value);
    selectData(box, output ? fieldText(output->audioCodec) : profile->audio_codec_name);
}

void TcProfileSettingDlg::fillSampleRates(TcProfileItem* profile, TcOutputSettings* output)
{
    QComboBox* box = m_form->cmbSampleRates;
    box->clear();
    for (const Choice& choice : choicesOf(profile->sample_rates, false))
        box->addItem(QIcon(), choice.label, choice.value.toInt());
    selectData(box, output ? output->sampleRate : profile->sample_rate);
}

void TcProfileSettingDlg::fillChannels(TcProfileItem* profile, TcOutputSettings* output)
{
    QComboBox* box = m_form->cmbChannels;
    box->clear();
    for (const Choice& choice : choicesOf(profile->channels, false)) {
        const int value = choice.value.toInt();
        QString label = choice.label;
        // Counts 1, 2 and 6 get fixed translated labels; any other count keeps its list label.
        if (value == 1)
            label = tr("1 Channel Mono");
        else if (value == 2)
            label = tr("2 Channels Stereo");
        else if (value == 6)
            label = tr("5.1 Channels");
        box->addItem(QIcon(), label, value);
    }
    selectData(box, output ? output->channels : profile->channel);
}

void TcProfileSettingDlg::fillAudioBitrates(TcProfileItem* profile, TcOutputSettings* output)
{
    QComboBox* box = m_form->cmbAudioBitrates;
    box->clear();
    for (const Choice& choice : choicesOf(profile->audio_bitrates, false))
        box->addItem(QIcon(), choice.label, choice.value.toInt());
    selectData(box, output ? output->audioBitRate : profile->audio_bitrate);
}

void TcProfileSettingDlg::fillAnaglyphList()
{
    QComboBox* box = m_form->cmb3DAnaglyph;
    box->clear();
    // Item data is the code, 10 to 19 in table order, as set3DControls and collectSettings expect.
    int code = kFirstAnaglyph;
    for (const char* name : kAnaglyphNames) {
        const QString text = tr(name);
        box->addItem(QIcon(), text, code++);
        // The tooltip repeats the translated text.
        box->setItemData(box->count() - 1, text, Qt::ToolTipRole);
    }
}

// ---------------------------------------------------------------------------------------------
// 3D values

void TcProfileSettingDlg::load3DSettings(TcProfileItem* profile, TcEditSettings* edit)
{
    int code = 0;
    int depth = 0;
    bool swap = false;
    // Given the row's settings, only the row's 3D block counts, even when it is off; the profile's
    // 3D values are used only without an edit.
    if (edit) {
        if ((edit->flags & TcEditSettings::Video3DFlag) && edit->video3D.outputType != 0) {
            code = edit->video3D.outputType;
            depth = edit->video3D.depth;
            swap = edit->video3D.swapLeftRight != 0;
        }
    } else if (profile->a3d_output != 0) {
        code = profile->a3d_output;
        depth = profile->a3d_depth;
        swap = profile->a3d_switch_LR;
    }
    // A code of 0 here makes set3DControls show the defaults.
    set3DControls(code, depth, swap);
}

void TcProfileSettingDlg::set3DControls(int code, int depth, bool swap)
{
    Ui::TcProfileSettingDlg* f = m_form;
    f->chk3DEnable->setChecked(code > 0);
    // Off: split screen, half side-by-side, anaglyph 12, depth 5 and no swap are preset, so
    // turning 3D on later starts from them.
    if (code <= 0) {
        selectData(f->cmb3DAnaglyph, kAnaglyphDefault);
        f->radio3DSplitScreen->setChecked(true);
        f->radio3DSideHalf->setChecked(true);
        f->slider3DDepth->setValue(kDefaultDepth);
        f->spin3DDepth->setValue(kDefaultDepth);
        f->chk3DSwitchLR->setChecked(false);
        return;
    }
    // Anaglyph codes 10 to 19 pick the anaglyph radio and that list entry. Codes 1 to 4 pick a
    // split layout. Any other positive code only ticks the box and leaves the radios as they were.
    if (code >= 10 && code <= 19) {
        f->radio3DAnaglyph->setChecked(true);
        selectData(f->cmb3DAnaglyph, code);
        f->radio3DSideHalf->setChecked(true);
    } else if (code >= 1 && code <= 4) {
        f->radio3DSplitScreen->setChecked(true);
        QRadioButton* layouts[] = {f->radio3DSide, f->radio3DSideHalf, f->radioTopBottom,
                                   f->radioTopBottomHalf};
        // 1 is side by side, 2 half side by side, 3 top/bottom, 4 half top/bottom, the same order
        // collectSettings writes. For example code 3 checks radioTopBottom.
        layouts[code - 1]->setChecked(true);
        selectData(f->cmb3DAnaglyph, kAnaglyphDefault);
    }
    // The controls hold 1 to 50, so the depth arrives clamped into that range.
    f->slider3DDepth->setValue(depth);
    f->spin3DDepth->setValue(depth);
    f->chk3DSwitchLR->setChecked(swap);
}

void TcProfileSettingDlg::update3DControls()
{
    Ui::TcProfileSettingDlg* f = m_form;
    const bool enabled = f->chk3DEnable->isChecked();
    f->radio3DAnaglyph->setEnabled(enabled);
    f->radio3DSplitScreen->setEnabled(enabled);
    // The anaglyph list is live only under the anaglyph kind, and the layouts only under split
    // screen.
    f->cmb3DAnaglyph->setEnabled(enabled && f->radio3DAnaglyph->isChecked());
    const bool split = enabled && f->radio3DSplitScreen->isChecked();
    for (QRadioButton* radio :
         {f->radio3DSideHalf, f->radio3DSide, f->radioTopBottomHalf, f->radioTopBottom})
        radio->setEnabled(split);
    // A source whose two views are separate streams has no depth to set.
    const bool depth =
        enabled && (!m_rowEdit || m_rowEdit->video3D.inputType != TcVideo3DBlock::MultiStreamInput);
    f->slider3DDepth->setEnabled(depth);
    f->spin3DDepth->setEnabled(depth);
    f->chk3DSwitchLR->setEnabled(enabled);
}

void TcProfileSettingDlg::updateProfileControls(const QModelIndex& index)
{
    const TcProfileItem* profile = m_model ? m_model->profileFromIndex(index) : nullptr;
    if (!profile)
        return;
    const TcProfileUserGroup* user = m_model->userGroup();
    // Only a profile listed by the user group can be deleted.
    m_form->btnProfileDelete->setEnabled(user && user->indexOfItem(profile) != -1);
    Ui::TcProfileSettingDlg* f = m_form;
    const QList<QWidget*> videoBoxes = {f->cmbVideoCodecs, f->cmbResolutions,
                                        f->cmbOutputAspectRatio, f->cmbFrameRates,
                                        f->cmbVideoBitrates};
    // For an audio-only profile the video boxes and the listed 3D controls are disabled, and the
    // return skips update3DControls, which would enable them again.
    if (profile->audio_format != 0) {
        for (QWidget* widget : videoBoxes)
            widget->setEnabled(false);
        for (QWidget* widget :
             {static_cast<QWidget*>(f->chk3DEnable), static_cast<QWidget*>(f->radio3DAnaglyph),
              static_cast<QWidget*>(f->cmb3DAnaglyph), static_cast<QWidget*>(f->radio3DSplitScreen),
              static_cast<QWidget*>(f->radio3DSideHalf),
              static_cast<QWidget*>(f->radioTopBottomHalf),
              static_cast<QWidget*>(f->radioTopBottom)})
            widget->setEnabled(false);
        return;
    }
    for (QWidget* widget : videoBoxes)
        widget->setEnabled(true);
    f->chk3DEnable->setEnabled(true);
    // Recomputes the 3D states from the checkbox and radios after enabling them.
    update3DControls();
    on3DSettingChanged();
}

void TcProfileSettingDlg::on3DEnableStateChanged(int)
{
    update3DControls();
    on3DSettingChanged();
}

void TcProfileSettingDlg::on3DOutputTypeChanged()
{
    update3DControls();
    on3DSettingChanged();
}

void TcProfileSettingDlg::on3DSettingChanged()
{
    // Drives the 3D preview, which this dialog does not show.
}

// ---------------------------------------------------------------------------------------------
// Audio encoder and channels

bool TcProfileSettingDlg::supportsSixChannels(const QString& encoder) const
{
    // Matches the encoder name before "$": "ac3" passes, while "mp2" matches no entry.
    for (const QString& entry : m_sixChannelEncoders) {
        if (entry.section(QLatin1Char('$'), 0, 0) == encoder)
            return true;
    }
    return false;
}

void TcProfileSettingDlg::onCmbAudioCodecsChanged(int index)
{
    // Item data gives the encoder name, not the shown label.
    const QString encoder = m_form->cmbAudioCodecs->itemData(index).toString();
    QComboBox* channels = m_form->cmbChannels;
    const int position = channels->currentIndex();
    // With no channel selected the data is invalid, reads 0 and nothing changes.
    const int value = channels->itemData(position).toInt();
    // No warning is shown here. Six channels step one row up, or down from the top; for example in
    // [1, 2, 6], 6 at row 2 moves to row 1. Mono with wmapro_dmo steps one row down.
    if (value == 6 && !supportsSixChannels(encoder))
        channels->setCurrentIndex(position <= 0 ? position + 1 : position - 1);
    else if (value == 1 && encoder == QLatin1String("wmapro_dmo"))
        channels->setCurrentIndex(position + 1);
}

void TcProfileSettingDlg::onCmbChannelsChanged(int index)
{
    const QString encoder = m_form->cmbAudioCodecs->currentData().toString();
    QComboBox* channels = m_form->cmbChannels;
    const int value = channels->itemData(index).toInt();
    // Same two cases as onCmbAudioCodecsChanged, tested on the row just picked against the current
    // encoder.
    const bool six = value == 6 && !supportsSixChannels(encoder);
    const bool mono = value == 1 && encoder == QLatin1String("wmapro_dmo");
    if (!six && !mono)
        return;
    kxMessageBox::warning(this, windowTitle(),
                          tr("The Channels you selected does not support the Audio Encoder."),
                          QMessageBox::Ok, QMessageBox::NoButton, QMessageBox::Cancel);
    // After the warning, the selection moves by the same one-row rule as onCmbAudioCodecsChanged.
    if (six)
        channels->setCurrentIndex(index <= 0 ? index + 1 : index - 1);
    else
        channels->setCurrentIndex(index + 1);
}

// ---------------------------------------------------------------------------------------------
// Restore Defaults and language

void TcProfileSettingDlg::onBtnBoxClicked(QAbstractButton* button)
{
    // The button box's other buttons already reach accept and reject through their own signals.
    if (m_form->buttonBox->standardButton(button) == QDialogButtonBox::RestoreDefaults)
        restoreDefaults();
}

// Selects the current profile's stored values in the boxes as filled; the row's output and edit
// values are not used here.
void TcProfileSettingDlg::restoreDefaults()
{
    const TcProfileItem* profile = currentProfile();
    if (!profile)
        return;
    Ui::TcProfileSettingDlg* f = m_form;
    // Video and 3D values are restored only for a video profile, whose boxes hold items.
    if (profile->audio_format == 0) {
        selectData(f->cmbVideoCodecs, profile->video_codec_name);
        selectDataOrText(f->cmbResolutions, sizeText(profile->width, profile->height));
        selectDataOrText(f->cmbOutputAspectRatio,
                         ratioText(profile->display_ratio_width, profile->display_ratio_height));
        selectData(f->cmbFrameRates, profile->frame_rate);
        selectData(f->cmbVideoBitrates, profile->video_bitrate);
        set3DControls(profile->a3d_output, profile->a3d_depth, profile->a3d_switch_LR);
    }
    selectData(f->cmbAudioCodecs, profile->audio_codec_name);
    selectData(f->cmbSampleRates, profile->sample_rate);
    selectData(f->cmbChannels, profile->channel);
    selectData(f->cmbAudioBitrates, profile->audio_bitrate);
}

void TcProfileSettingDlg::changeEvent(QEvent* event)
{
    kxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi leaves the anaglyph list alone, so it is rebuilt from the table with the
        // new language.
        m_form->retranslateUi(this);
        fillAnaglyphList();
    }
}

// ---------------------------------------------------------------------------------------------
// Validation and collection

void TcProfileSettingDlg::message(bool show, const QString& text)
{
    // Lets collectSettings run silently for getSettings and isModified.
    if (show)
        kxMessageBox::information(this, windowTitle(), text, QMessageBox::Ok, QMessageBox::NoButton,
                                  QMessageBox::Cancel);
}

bool TcProfileSettingDlg::aspectRatioOf(const QString& text, int* width, int* height) const
{
    // The Auto item's text is read here, not its "0:0" data, so the translated text has to be
    // matched.
    if (text == tr("Auto")) {
        *width = 0;
        *height = 0;
        return true;
    }
    const QStringList parts = text.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    const QString first = parts.value(0);
    int w = 0;
    int h = 0;
    // 1.33 and 1.77 are read as 4:3 and 16:9, since 133:100 and 177:100 would differ from those
    // ratios.
    if (parts.size() == 1 && first == QLatin1String("1.33")) {
        w = 4;
        h = 3;
    } else if (parts.size() == 1 && first == QLatin1String("1.77")) {
        w = 16;
        h = 9;
    } else if (parts.size() == 1) {
        // A single term is taken against 1: "2.35" gives 235:100, which goes through reduceRatio.
        w = hundredths(first);
        h = 100;
    } else if (first == QLatin1String("1.33") && parts.at(1) == QLatin1String("1")) {
        w = 4;
        h = 3;
    } else if (first == QLatin1String("1.77") && parts.at(1) == QLatin1String("1")) {
        w = 16;
        h = 9;
    } else {
        w = hundredths(first);
        h = hundredths(parts.at(1));
    }
    reduceRatio(w, h);
    *width = w;
    *height = h;
    // Any zero term fails, so an unreadable text is refused and only Auto can yield 0:0.
    return w != 0 && h != 0;
}

// Bitrates arrive in bits per second, while the tables and messages are in kbps. Encoders not
// named here pass unchecked, and an empty message means the values pass.
bool TcProfileSettingDlg::checkAudioBitrate(const QString& encoder, int sampleRate, int channels,
                                            int bitrate, QString* error)
{
    QString text;
    const auto larger = [](int kbps) {
        return tr("Audio Bitrate is larger than %1 kbps.").arg(kbps);
    };
    const auto smaller = [](int kbps) {
        return tr("Audio Bitrate is smaller than %1 kbps.").arg(kbps);
    };
    const QString multiples = tr("Audio Bitrate must be multiples of 16.");
    if (encoder == QLatin1String("libfaac")) {
        static const QList<QPair<int, int>> ceilings = {
            {16000, 96}, {22050, 132}, {32000, 192}, {44100, 264}, {48000, 288}};
        for (const auto& [rate, ceiling] : ceilings) {
            // The ceiling is per channel; a missing channel count counts as one channel.
            const int count = qMax(1, channels);
            // The total is split over the channels. For example 44100 Hz, 2 channels and 600000
            // gives 300000 each, over 264000, so the message names 528 kbps.
            if (rate == sampleRate && bitrate / count > ceiling * 1000)
                text = larger(ceiling * count);
        }
    } else if (encoder == QLatin1String("ac3")) {
        struct Range
        {
            int rate;
            int floor;
            int ceiling;
        };
        static const Range ranges[] = {{16000, 16, 320},
                                       {22050, 16, 320},
                                       {32000, 32, 640},
                                       {44100, 32, 640},
                                       {48000, 32, 640}};
        for (const Range& range : ranges) {
            if (range.rate != sampleRate)
                continue;
            // Only the row for the sample rate applies; ceiling is tested before floor.
            if (bitrate > range.ceiling * 1000)
                text = larger(range.ceiling);
            else if (bitrate < range.floor * 1000)
                text = smaller(range.floor);
        }
    } else if (encoder == QLatin1String("mp2")) {
        if (sampleRate == 16000 || sampleRate == 22050) {
            // Below 64 kbps the step is 8 kbps, otherwise 16: 56000 passes, while 72000 leaves
            // 8000 and fails. Other sample rates pass unchecked.
            if (bitrate % (bitrate < 64000 ? 8000 : 16000) != 0)
                text = multiples;
            else if (bitrate > 160000)
                text = larger(160);
            else if (bitrate < 8000)
                text = smaller(8);
        } else if (sampleRate == 32000 || sampleRate == 44100 || sampleRate == 48000) {
            if (bitrate % 16000 != 0)
                text = multiples;
            else if (bitrate > 384000)
                text = larger(384);
            else if (bitrate < 32000)
                text = smaller(32);
        }
    }
    if (error)
        *error = text;
    return text.isEmpty();
}

// Every check runs before the first write, so a failing call returns false and leaves the profile
// untouched.
bool TcProfileSettingDlg::collectSettings(TcProfileItem* profile, bool showMessages)
{
    if (!profile)
        return false;
    Ui::TcProfileSettingDlg* f = m_form;
    const bool video = profile->audio_format == 0;
    int width = 0;
    int height = 0;
    int ratioWidth = 0;
    int ratioHeight = 0;
    if (video) {
        // The typed text is read, not the item data. For example "1280*720" passes, while
        // "1281*720" fails the even test and "1280" has one part.
        const QStringList size = f->cmbResolutions->currentText().split(QLatin1Char('*'));
        width = size.value(0).toInt();
        height = size.value(1).toInt();
        const bool validSize = size.size() == 2 && width % 2 == 0 && height % 2 == 0 &&
                               width >= 64 && width <= 4096 && height >= 64 && height <= 2160;
        if (!validSize) {
            message(showMessages, tr("Please input valid resolution. Both width and height must "
                                     "be multiples of 2, and range from 64*64 to 4096*2160."));
            return false;
        }
        if (!aspectRatioOf(f->cmbOutputAspectRatio->currentText(), &ratioWidth, &ratioHeight)) {
            message(showMessages, tr("Please input valid output aspect ratio. Valid input like "
                                     "\"16:9\", \"1.77:1\" or \"1.77\"."));
            return false;
        }
    }
    const QString audioCodec = f->cmbAudioCodecs->currentData().toString();
    const int sampleRate = f->cmbSampleRates->currentData().toInt();
    const int channels = f->cmbChannels->currentData().toInt();
    const int audioBitrate = f->cmbAudioBitrates->currentData().toInt();
    QString error;
    if (!checkAudioBitrate(audioCodec, sampleRate, channels, audioBitrate, &error)) {
        message(showMessages, error);
        return false;
    }

    if (video) {
        profile->video_codec_name = f->cmbVideoCodecs->currentData().toString();
        profile->width = width;
        profile->height = height;
        profile->frame_rate = f->cmbFrameRates->currentData().toInt();
        profile->video_bitrate = f->cmbVideoBitrates->currentData().toInt();
        profile->display_ratio_width = ratioWidth;
        profile->display_ratio_height = ratioHeight;
        int code = 0;
        // 3D off writes code 0, depth 0 and no swap. Anaglyph takes the list's code, 10 to 19;
        // split screen maps the layout to 1 to 4.
        if (f->chk3DEnable->isChecked()) {
            if (f->radio3DAnaglyph->isChecked())
                code = f->cmb3DAnaglyph->currentData().toInt();
            else if (f->radio3DSplitScreen->isChecked())
                code = f->radio3DSide->isChecked()          ? 1
                       : f->radio3DSideHalf->isChecked()    ? 2
                       : f->radioTopBottom->isChecked()     ? 3
                       : f->radioTopBottomHalf->isChecked() ? 4
                                                            : 0;
        }
        const bool enabled = f->chk3DEnable->isChecked();
        profile->a3d_output = code;
        profile->a3d_depth = enabled ? f->spin3DDepth->value() : 0;
        profile->a3d_switch_LR = enabled && f->chk3DSwitchLR->isChecked();
    }
    profile->audio_codec_name = audioCodec;
    profile->sample_rate = sampleRate;
    profile->channel = channels;
    profile->audio_bitrate = audioBitrate;
    return true;
}

bool TcProfileSettingDlg::getSettings(TcProfileItem* profile)
{
    const TcProfileItem* current = currentProfile();
    if (!profile || !current)
        return false;
    // The current profile's settings are copied first, so fields the dialog does not show come
    // from it. On a failed check the profile keeps only the copy.
    profile->copySettings(current);
    return collectSettings(profile, false);
}

bool TcProfileSettingDlg::canAccept()
{
    const TcProfileItem* profile = currentProfile();
    if (!profile)
        return false;
    // With no check callback the settings are neither collected nor checked.
    if (!m_check)
        return true;
    // The callback sees a temporary copy, so the catalogue profile stays unchanged.
    TcProfileItem collected(profile);
    if (!collectSettings(&collected, true))
        return false;
    return m_check(m_checkContext, &collected);
}

bool TcProfileSettingDlg::isModified()
{
    const TcProfileItem* profile = currentProfile();
    const std::unique_ptr<TcProfileItem> collected(profile ? new TcProfileItem(profile)
                                                           : new TcProfileItem());
    // When the controls fail validation the copy keeps the profile's stored settings, and those
    // are compared.
    collectSettings(collected.get(), false);
    // Without the row's settings nothing counts as changed; picking another profile always does.
    if (!m_rowEdit || !m_rowOutput)
        return false;
    if (currentIndex() != m_sourceIndex)
        return true;
    const TcOutputSettings* out = m_rowOutput;
    const TcProfileItem* p = collected.get();
    // The output keeps its frame rate in thousandths, as the profile does.
    if (fieldText(out->videoCodec) != p->video_codec_name || out->width != p->width ||
        out->height != p->height || out->frameRate != p->frame_rate ||
        out->videoBitRate != p->video_bitrate || out->displayRatioWidth != p->display_ratio_width ||
        out->displayRatioHeight != p->display_ratio_height ||
        fieldText(out->audioCodec) != p->audio_codec_name || out->sampleRate != p->sample_rate ||
        out->audioBitRate != p->audio_bitrate || out->channels != p->channel)
        return true;
    const TcVideo3DBlock& row3D = m_rowEdit->video3D;
    if (!(m_rowEdit->flags & TcEditSettings::Video3DFlag))
        return p->a3d_output != 0;
    if (kxProductInfo::instance()->extendParam(QStringLiteral("enableShow3DSettings")).toInt() != 1)
        return false;
    if (row3D.outputType != p->a3d_output || (row3D.swapLeftRight != 0) != p->a3d_switch_LR)
        return true;
    // Depth counts only while its controls are live, so a multi-stream source's depth is never
    // compared.
    if (!m_form->slider3DDepth->isEnabled())
        return false;
    return row3D.depth != p->a3d_depth;
}

// ---------------------------------------------------------------------------------------------
// Closing

void TcProfileSettingDlg::accept()
{
    // The dialog stays open when the settings fail collection or the callback refuses them.
    if (canAccept())
        kxDialogBase::accept();
}

int TcProfileSettingDlg::askSaveChanges()
{
    // Unchanged settings answer No, so rejecting closes without asking.
    if (!isModified())
        return QMessageBox::No;
    return kxMessageBox::question(this, tr("Profile Settings"),
                                  tr("You have changed some settings. Do you want to save?"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Yes, QMessageBox::Cancel);
}

void TcProfileSettingDlg::reject()
{
    const int answer = askSaveChanges();
    // Yes saves through accept, which may keep the dialog open; Cancel does nothing.
    if (answer == QMessageBox::Yes)
        accept();
    else if (answer == QMessageBox::No)
        kxDialogBase::reject();
}

void TcProfileSettingDlg::closeEvent(QCloseEvent* event)
{
    const int answer = askSaveChanges();
    if (answer == QMessageBox::Yes) {
        // The close is refused here; a successful accept closes the dialog on its own.
        event->ignore();
        accept();
    } else if (answer == QMessageBox::No) {
        // The window closes and the run ends with the result Rejected.
        setResult(QDialog::Rejected);
        event->accept();
    } else {
        event->ignore();
    }
}

void TcProfileSettingDlg::showEvent(QShowEvent* event)
{
    kxDialogBase::showEvent(event);
    // Focus goes to the profile box only once a profile is selected.
    if (currentProfile())
        m_form->cmbProfile->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Save As and Delete

void TcProfileSettingDlg::saveUserProfiles()
{
    // The user's profiles are written at once, so a crash or a kill loses none of them.
    if (m_model)
        m_model->saveUserProfiles(kxSrcMgr::instance()->userProfilePath());
}

void TcProfileSettingDlg::onBtnProfileSaveAsClicked()
{
    // A QPointer turns null if the profile is deleted during the nested dialogs, which the check
    // after the loop relies on.
    const QPointer<TcProfileItem> base = currentProfile();
    if (!base)
        return;
    QString name;
    // Asks again until the name is new and not blank, or the user cancels at either prompt.
    for (;;) {
        kxInputDialog input(this);
        input.setWindowTitle(tr("Save As..."));
        input.setNotice(tr("Please input the new profile's name:"));
        input.setText(base->displayName());
        input.setMaxLength(kMaxNameLength);
        if (input.exec() != QDialog::Accepted)
            return;
        name = input.text();
        const TcProfileAllGroup* all = m_model->allProfilesGroup();
        // A blank name could not be told apart in any list; it is refused like a taken one.
        const bool taken = name.trimmed().isEmpty() || (all && all->itemByName(name));
        if (!taken)
            break;
        const int answer = kxMessageBox::warning(
            this, tr("Save As..."),
            tr("The name you specified already exists, please input another one."),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok, QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return;
    }

    if (!base || !m_model)
        return;
    auto profile = std::make_unique<TcProfileItem>(base.data(), m_model.data());
    // The copy starts from the base profile and takes the dialog's values; on failure it is freed
    // by the unique_ptr.
    if (!collectSettings(profile.get(), true))
        return;
    TcProfileUserGroup* user = m_model->userGroup();
    // A negative id stops the save, and the profile is freed.
    const int id = user ? user->takeNextId() : -1;
    if (id < 0)
        return;
    profile->setId(id);
    profile->setName(name);
    profile->setModel(m_model);
    // release hands the profile to the model; a valid index selects it and enters it in the recent
    // list.
    const QModelIndex index = m_model->addUserProfile(profile.release());
    if (index.isValid()) {
        m_form->cmbProfile->setCurrentItemIndex(index);
        m_model->addRecent(index);
    }
    // Written even when the model gives no index back.
    saveUserProfiles();
}

QModelIndex TcProfileSettingDlg::indexAfterDelete(const TcProfileItem* removed) const
{
    // The caller has checked that the user group exists and holds the removed profile.
    const TcProfileUserGroup* user = m_model->userGroup();
    const int count = user->itemCount();
    const int position = user->indexOfItem(removed);
    if (count >= 2) {
        // The neighbour below, or above when removing the last row: with 3 rows, row 2 gives row 1
        // and row 0 gives row 1.
        const int next = position == count - 1 ? position - 1 : position + 1;
        return m_model->index(next, 0, m_model->indexOfGroup(user));
    }
    const QModelIndex current = m_model->currentIndex();
    const TcProfileItem* currentProfile = m_model->profileFromIndex(current);
    // With one user profile left, a catalogue profile already current in the model is kept.
    if (currentProfile && !m_model->isUserProfile(currentProfile))
        return current;
    // The product's default profile.
    const kxProductInfo* product = kxProductInfo::instance();
    const TcProfileGroup* group =
        m_model->groupById(product->extendParam(QStringLiteral("profile_group_id")).toInt());
    const TcProfileItem* fallback =
        m_model->profileById(product->extendParam(QStringLiteral("profile_item_id")).toInt());
    const QModelIndex groupIndex = m_model->indexOfGroup(group);
    const int row = group ? group->indexOfItem(fallback) : -1;
    // The default is used only if its group holds it and it is not the profile being removed.
    if (groupIndex.isValid() && row >= 0 && fallback != removed)
        return m_model->index(row, 0, groupIndex);
    // Without a usable default, the first catalogue profile of "All Profiles".
    const TcProfileAllGroup* all = m_model->allProfilesGroup();
    const QModelIndex allIndex = m_model->indexOfGroup(all);
    for (int i = 0; all && allIndex.isValid() && i < all->itemCount(); ++i) {
        if (!m_model->isUserProfile(all->itemAt(i)))
            return m_model->index(i, 0, allIndex);
    }
    // No catalogue profile anywhere leaves no selection.
    return QModelIndex();
}

void TcProfileSettingDlg::onBtnProfileDeleteClicked()
{
    TcProfileItem* profile = currentProfile();
    const TcProfileUserGroup* user = m_model ? m_model->userGroup() : nullptr;
    if (!profile || !user || user->indexOfItem(profile) == -1)
        return;
    // The name was typed by a user and read back from a file: it is shown as plain text.
    const QString text =
        tr("Delete user defined profile \"%1\", are you sure?").arg(profile->displayName());
    const int answer = kxMessageBox::warning(this, tr("Delete"), kxMessageBox::fromPlainText(text),
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes,
                                             QMessageBox::Cancel);
    if (answer != QMessageBox::Yes)
        return;
    // The selection moves off the profile first; it is removed only after control returns to the
    // event loop, or in the destructor if that comes first.
    m_profileToRemove = profile;
    const QModelIndex next = indexAfterDelete(profile);
    m_model->setCurrentIndex(next);
    m_form->cmbProfile->setCurrentItemIndex(next);
    QTimer::singleShot(1, this, &TcProfileSettingDlg::removeUserProfile);
}

void TcProfileSettingDlg::removeUserProfile()
{
    if (!m_profileToRemove || !m_model)
        return;
    TcProfileItem* profile = m_profileToRemove;
    // Cleared before removing, so the timer and the destructor never remove the same profile
    // twice.
    m_profileToRemove = nullptr;
    m_model->removeUserProfile(profile);
    saveUserProfiles();
}
