/*
 * Holds one output of a row: the chosen profile's index, the output file's base name and
 * extension, and the settings block the converter reads. setProfile copies the profile's format,
 * codec and stream values into that block and gives the name the profile's extension, made unique
 * through the list model. prepareConversion must run before a conversion. It needs a profile,
 * checks path limits and replaces or renumbers on a clash with an existing file. It then stores
 * the output path and extra arguments and may add a GPU encoder switch. The owner row is asked to
 * accept profiles and supplies the source frame rate for the ATI switch.
 */
#include "model/tcmediaoutputitem.h"

#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "model/tccolumnkey.h"
#include "model/tcmodelinteraction.h"
#include "model/tcvideomodel.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "records/tcfieldtext.h"

#include <QFileInfo>

namespace {

// Function-local statics shared by every output item; each stays an empty std::function until
// setGpuProbes assigns it.
TcMediaOutputItem::GpuProbe& cudaProbe()
{
    static TcMediaOutputItem::GpuProbe probe;
    return probe;
}

TcMediaOutputItem::GpuProbe& atiProbe()
{
    static TcMediaOutputItem::GpuProbe probe;
    return probe;
}

// A name component of the file systems the outputs go to holds at most 255 bytes.
constexpr int kMaxNameBytes = 255;

// QFileInfo::exists follows symbolic links, so isSymLink is needed to also count a link whose
// target is gone as a taken name.
bool fileExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

TcMediaOutputItem::TcMediaOutputItem(TcVideoModel* model, QObject* parent)
    : TcVideoModelItem(model, parent)
{
    m_settings.clear();
}

TcMediaOutputItem::~TcMediaOutputItem()
{
    if (model()) {
        // Hands the model the current name with an empty replacement, the same call setFileName
        // makes, so the name stops counting as taken once the output is gone.
        model()->claimOutputName(fileName(), QString());
    }
}

void TcMediaOutputItem::setFileName(const QString& baseName, const QString& extension)
{
    // The old name is read before the members change, so the model is given both the name given up
    // and the one taken.
    const QString before = fileName();
    m_strBaseName = baseName;
    m_strExtension = extension;
    if (model()) {
        model()->claimOutputName(before, fileName());
    }
}

void TcMediaOutputItem::setGpuProbes(const GpuProbe& cudaAvailable, const GpuProbe& atiDriverReady)
{
    // Replaces both shared probes at once; the new ones apply to every output item, existing ones
    // included.
    cudaProbe() = cudaAvailable;
    atiProbe() = atiDriverReady;
}

int TcMediaOutputItem::type() const
{
    return MediaOutputItemType;
}

QModelIndex TcMediaOutputItem::profileIndex() const
{
    return m_profileIndex;
}

bool TcMediaOutputItem::setOwner(TcVideoModelItem* owner)
{
    // The owner is only pointed to and never deleted here; setting always succeeds.
    m_pOwner = owner;
    return true;
}

QString TcMediaOutputItem::cleanFileName(const QString& name)
{
    // Example: "a:b?c<d>" becomes "abcd"; spaces, dots and control characters are kept.
    static const QString forbidden = QStringLiteral("?\\/:\"|*<>");
    QString cleaned = name;
    cleaned.removeIf([](QChar c) { return forbidden.contains(c); });
    return cleaned;
}

bool TcMediaOutputItem::isUsableName(const QString& name, QString* reason)
{
    QString problem;
    // "." and ".." name directories, so they are refused like an empty name.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        problem = tr("The output name is empty or not a file name.");
    } else if (name.toUtf8().size() > kMaxNameBytes) {
        problem = tr("File path surpass the limitation of system.");
    }
    if (!problem.isEmpty() && reason) {
        *reason = problem;
    }
    return problem.isEmpty();
}

bool TcMediaOutputItem::isUsablePath(const QString& outputFolder, const QString& fileName,
                                     QString* reason)
{
    // The length check includes the "ufile:" prefix because prepareConversion stores the path with
    // it. Every component is then held to 255 bytes, and split skips empty parts, so "/out//a.mp4"
    // checks only "out" and "a.mp4".
    const QString path = outputFolder + QLatin1Char('/') + fileName.trimmed();
    bool usable = TcFieldText::fits(TcOutputSettings::PathSize, QStringLiteral("ufile:") + path);
    const QStringList components = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& component : components) {
        usable = usable && component.toUtf8().size() <= kMaxNameBytes;
    }
    if (!usable && reason) {
        *reason = tr("File path surpass the limitation of system.");
    }
    return usable;
}

void TcMediaOutputItem::setBaseNameAndProfile(const QModelIndex& profileIndex, const QString& name)
{
    // Sets the name even over a user's rename and keeps the old extension until setProfile puts in
    // the profile's. The profile is applied quietly and without the owner's check, and the reason
    // is dropped.
    setFileName(cleanFileName(name), m_strExtension);
    QString reason;
    setProfile(profileIndex, nullptr, true, true, &reason);
}

bool TcMediaOutputItem::setBaseName(const QString& name)
{
    const QString cleaned = cleanFileName(name);
    // An automatic rename, skipped once the user has typed a name or when nothing changes; it
    // reports true either way.
    if (cleaned != m_strBaseName && !m_bRenamedByUser) {
        setFileName(cleaned, m_strExtension);
    }
    return true;
}

bool TcMediaOutputItem::copyFrom(const TcMediaOutputItem* other)
{
    if (!other) {
        return false;
    }
    // Owner and check state are not copied; the name goes through setFileName so the model records
    // it.
    m_settings = other->m_settings;
    m_profileIndex = other->m_profileIndex;
    setFileName(other->m_strBaseName, other->m_strExtension);
    m_strExtraArgs = other->m_strExtraArgs;
    m_nRenameCounter = other->m_nRenameCounter;
    m_bRenamedByUser = other->m_bRenamedByUser;
    return true;
}

TcProfileItem* TcMediaOutputItem::lookUpProfile(const QModelIndex& index) const
{
    const TcProfileModel* profiles = model() ? model()->profileModel() : nullptr;
    return profiles ? profiles->profileFromIndex(index) : nullptr;
}

bool TcMediaOutputItem::setProfile(const QModelIndex& profileIndex, TcProfileItem* profile,
                                   bool skipCheck, bool quiet, QString* reason)
{
    // With no profile item given, it is looked up from the index in the list model's profile
    // model; when both fail, nothing changes.
    if (!profile) {
        profile = lookUpProfile(profileIndex);
    }
    if (!profile) {
        return false;
    }
    // The owner may refuse unless skipCheck is set; autoSelectAudio is passed as false here.
    if (m_pOwner && !skipCheck && !m_pOwner->acceptProfile(this, profile, false, quiet, reason)) {
        return false;
    }
    m_profileIndex = profileIndex;
    // The profile's extension is stored first, then the model is asked for a unique base name with
    // that extension; each step claims its name through setFileName.
    setFileName(m_strBaseName, profile->format_ext);
    if (model()) {
        setFileName(model()->uniqueOutputName(this, m_strBaseName, m_strExtension), m_strExtension);
    }
    m_settings.setFormat(profile->format_name.trimmed());
    // A nonzero audio_format makes the output audio only; zero keeps both streams.
    m_settings.outputControl =
        profile->audio_format != 0 ? TcOutputSettings::AudioOnly : TcOutputSettings::BothStreams;
    m_settings.setVideoCodec(profile->video_codec_name.trimmed());
    m_settings.width = profile->width;
    m_settings.height = profile->height;
    m_settings.frameRate = profile->frame_rate;
    m_settings.videoBitRate = profile->video_bitrate;
    m_settings.displayRatioWidth = profile->display_ratio_width;
    m_settings.displayRatioHeight = profile->display_ratio_height;
    m_settings.setAudioCodec(profile->audio_codec_name.trimmed());
    m_settings.sampleRate = profile->sample_rate;
    m_settings.channels = profile->channel;
    m_settings.audioBitRate = profile->audio_bitrate;
    // Kept apart from the settings block; prepareConversion writes it in before any GPU switch is
    // added.
    m_strExtraArgs = profile->extra_param;
    reportChange(TcColumnKey::Profile);
    reportChange(TcColumnKey::OutputName);
    reportChange(TcColumnKey::Type);
    return true;
}

int TcMediaOutputItem::outputCount(bool checkedOnly) const
{
    // An output counts as one, or as zero when only checked outputs are asked for and it is not
    // checked.
    return (checkedOnly && checkState() != Checked) ? 0 : 1;
}

TcOutputSettings* TcMediaOutputItem::outputSettings(int n, bool checkedOnly)
{
    // Only index 0 exists. For example, n of 1 gives null, as does n of 0 with checkedOnly on an
    // unchecked output.
    if (n != 0 || (checkedOnly && checkState() != Checked)) {
        return nullptr;
    }
    return &m_settings;
}

QVariant TcMediaOutputItem::data(const QString& key, int role) const
{
    if (key == QLatin1String(TcColumnKey::FileName)) {
        switch (role) {
        case Qt::DisplayRole:
            return name();
        case Qt::DecorationRole:
            return thumbnail();
        case Qt::TextAlignmentRole:
            return Alignment;
        case Qt::CheckStateRole:
            return checkState();
        default:
            return QVariant();
        }
    }
    if (key == QLatin1String(TcColumnKey::Resolution)) {
        if (role == Qt::TextAlignmentRole) {
            return Alignment;
        }
        if ((role == Qt::DisplayRole || role == Qt::ToolTipRole) && m_settings.width != 0 &&
            m_settings.height != 0) {
            // Example: width 1280 and height 720 show "1280*720"; if either is 0, nothing is
            // shown.
            return QStringLiteral("%1*%2").arg(m_settings.width).arg(m_settings.height);
        }
        return QVariant();
    }
    if (key == QLatin1String(TcColumnKey::Profile)) {
        const TcProfileModel* profiles = model() ? model()->profileModel() : nullptr;
        if (m_profileIndex.isValid() && profiles) {
            // All roles of the profile column come from the profile model at the stored index.
            return profiles->data(m_profileIndex, role);
        }
        return QVariant();
    }
    if (key == QLatin1String(TcColumnKey::Status)) {
        if (role == Qt::DisplayRole) {
            return 36;
        }
        return role == Qt::TextAlignmentRole ? QVariant(Alignment) : QVariant();
    }
    if (key == QLatin1String(TcColumnKey::OutputName)) {
        if (role == Qt::DisplayRole) {
            // Display shows base name and extension, while editing offers only the base name;
            // setData adds the extension back.
            return fileName();
        }
        return role == Qt::EditRole ? QVariant(m_strBaseName) : QVariant();
    }
    return QVariant();
}

bool TcMediaOutputItem::setData(const QString& key, const QVariant& value, int role)
{
    if (key == QLatin1String(TcColumnKey::FileName)) {
        if (role != Qt::CheckStateRole) {
            return false;
        }
        setCheckState(value.toInt());
        return true;
    }
    if (key == QLatin1String(TcColumnKey::OutputName) && role == Qt::EditRole) {
        // A typed name is cleaned like an automatic one, control characters too.
        QString text = cleanFileName(value.toString());
        text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
        // Both the bare name and the name with its extension must pass. For example, a 253-byte
        // base with ".mp4" makes 257 bytes and is refused.
        if (!isUsableName(text, nullptr) || !isUsableName(text + m_strExtension, nullptr)) {
            return false;
        }
        // Only a changed name marks the user rename, which from then on stops setBaseName from
        // renaming; the typed name is made unique through the model. An unchanged name still
        // returns true.
        if (text != m_strBaseName) {
            m_bRenamedByUser = true;
            setFileName(model() ? model()->uniqueOutputName(this, text, m_strExtension) : text,
                        m_strExtension);
        }
        return true;
    }
    return false;
}

Qt::ItemFlags TcMediaOutputItem::flags(const QString& key) const
{
    if (key == QLatin1String(TcColumnKey::FileName)) {
        return Qt::ItemIsUserCheckable;
    }
    if (key == QLatin1String(TcColumnKey::Profile) ||
        key == QLatin1String(TcColumnKey::OutputName)) {
        return Qt::ItemIsEditable;
    }
    return Qt::NoItemFlags;
}

bool TcMediaOutputItem::checkOutputNameUnique(const TcVideoModelItem* except,
                                              const QString& fileName) const
{
    if (except == this) {
        return true;
    }
    // Outputs often go to FAT or exFAT drives, where names differing in case are one file.
    // Compared in two pieces: the whole list is walked for every name, so nothing is built.
    const qsizetype baseLength = m_strBaseName.size();
    // Example: base "Clip" and extension ".mp4" against "clip.MP4": the lengths match at 8 and
    // both halves match ignoring case, so the name is not unique. A length mismatch is unique at
    // once.
    if (fileName.size() != baseLength + m_strExtension.size()) {
        return true;
    }
    const QStringView name(fileName);
    return name.left(baseLength).compare(m_strBaseName, Qt::CaseInsensitive) != 0 ||
           name.mid(baseLength).compare(m_strExtension, Qt::CaseInsensitive) != 0;
}

bool TcMediaOutputItem::prepareConversion(const QString& outputFolder, QWidget* parent)
{
    // Without a model, prompts go to the unattended interaction and no answer for all is read or
    // stored.
    TcModelInteraction* ui = model() ? model()->interaction() : TcModelInteraction::unattended();
    // A missing profile stops the run before any path is built.
    if (!m_profileIndex.isValid()) {
        ui->message(TcModelInteraction::Critical, parent, tr("Profile"),
                    tr("There are items without profile specified. Please specify profile(s) "
                       "for them."),
                    TcModelInteraction::Ok, TcModelInteraction::NoButton,
                    TcModelInteraction::Cancel);
        return false;
    }
    QString reason;
    // Checked here and again after renumbering, since "(k)" lengthens the name.
    if (!isUsablePath(outputFolder, fileName(), &reason)) {
        ui->critical(parent, tr("Warning"), reason);
        return false;
    }
    QString path = outputFolder + QLatin1Char('/') + fileName();
    // A clash is decided in this order: a source file is renamed around, then a stored answer for
    // all is used, then the user is asked.
    if (fileExists(path)) {
        bool rename = true;
        bool storeNoToAll = false;
        bool replaceAll = false;
        if (model() && model()->hasSourceFile(path)) {
            rename = true; // a source is never replaced
        } else if (model() && model()->overwriteAnswerForAll(&replaceAll)) {
            rename = !replaceAll;
        } else {
            const int answer = ui->askOverwrite(
                parent, tr("File \"%1\" exists, Would you like to replace it?").arg(path));
            switch (answer) {
            case TcModelInteraction::Yes:
                rename = false;
                break;
            case TcModelInteraction::YesToAll:
                rename = false;
                if (model()) {
                    // Stores replace as the answer for later clashes.
                    model()->setOverwriteAnswerForAll(true, true);
                }
                break;
            case TcModelInteraction::No:
                break;
            case TcModelInteraction::NoToAll:
                // Only remembered here, and stored after the rename below passes its path check,
                // so a failed check leaves no answer for all.
                storeNoToAll = true;
                break;
            // Cancel or any other answer stops the preparation with the name unchanged.
            default:
                return false;
            }
        }
        if (rename) {
            QString base = m_strBaseName;
            // An earlier run's suffix is dropped first, so the numbering starts afresh.
            for (int k = 1;; ++k) {
                const QString suffix = QStringLiteral("(%1)").arg(m_nRenameCounter);
                if (base.endsWith(suffix)) {
                    base.chop(suffix.size());
                }
                // Example: base "clip(2)" with counter 2 loses "(2)". If "clip(1).mp4" exists on
                // disk or is taken in the list, k of 2 tries "clip(2)", and the counter keeps the
                // k that was used.
                m_nRenameCounter = k;
                const QString candidate = QStringLiteral("%1(%2)").arg(base, QString::number(k));
                // A candidate must be free both on disk and among the list's names, so two outputs
                // are not given the same number.
                if (!fileExists(outputFolder + QLatin1Char('/') + candidate + m_strExtension) &&
                    (!model() ||
                     model()->uniqueOutputName(this, candidate, m_strExtension) == candidate)) {
                    setFileName(candidate, m_strExtension);
                    break;
                }
            }
            reportChange(TcColumnKey::OutputName);
            // The row that stands for its only output shows the new name too.
            if (m_pOwner && m_pOwner->outputCount(false) == 1 && model()) {
                model()->itemDataChanged(m_pOwner, TcColumnKey::OutputName);
            }
            if (!isUsablePath(outputFolder, fileName(), &reason)) {
                ui->critical(parent, tr("Warning"), reason);
                return false;
            }
            path = outputFolder + QLatin1Char('/') + fileName();
            if (storeNoToAll && model()) {
                model()->setOverwriteAnswerForAll(true, false);
            }
        }
    }
    // The stored path carries the "ufile:" prefix that isUsablePath measured.
    m_settings.setOutputPath(QStringLiteral("ufile:") + path);
    TcProfileItem* profile = lookUpProfile(m_profileIndex);
    if (!profile) {
        return false;
    }
    // The extra arguments are reset from the profile's text each time, so switches appended by an
    // earlier run do not pile up.
    m_settings.setExtraArgs(m_strExtraArgs.trimmed());
    appendGpuSwitches(profile);
    return true;
}

void TcMediaOutputItem::appendGpuSwitches(TcProfileItem* profile)
{
    const QString codec = m_settings.videoCodecText();
    const kxProductInfo* product = kxProductInfo::instance();
    auto productSwitch = [product](const char* name) {
        return product && kxProductInfo::isSwitchOn(product->extendParam(QLatin1String(name)));
    };
    // Appends with a space; if the result would not fit the settings field, the switch is dropped
    // without notice.
    auto append = [this](const QString& text) {
        QString args = m_settings.extraArgsText();
        args = args.isEmpty() ? text : args + QLatin1Char(' ') + text;
        if (TcFieldText::fits(TcOutputSettings::ExtraSize, args)) {
            m_settings.setExtraArgs(args);
        }
    };
    // Each GPU needs its probe installed and answering true, its setting (on when unset) and its
    // product switch.
    const bool cuda =
        cudaProbe() && cudaProbe()() &&
        kxSettings::instance()->value(QStringLiteral("Conversion/CUDAEnabled"), true).toBool() &&
        productSwitch("showCUDAControls");
    // Once CUDA is usable, ATI is never tried, even when the codec has no CUDA support.
    if (cuda) {
        if (profile->supportsCuda(codec)) {
            append(QStringLiteral("-flags2 cudae"));
        }
        return;
    }
    const bool ati =
        atiProbe() && atiProbe()() &&
        kxSettings::instance()->value(QStringLiteral("Conversion/ATIEnabled"), true).toBool() &&
        productSwitch("showATIControls") && profile->supportsAti(codec);
    if (!ati) {
        return;
    }
    // The rate is compared on the frameRateX1000 scale: 25000 qualifies, 23976 does not. A profile
    // rate of -1 defers to the owner's source rate.
    const bool rateQualifies =
        profile->frame_rate >= 24000 ||
        (profile->frame_rate == -1 && m_pOwner && m_pOwner->frameRateX1000() >= 24000);
    if (rateQualifies) {
        append(QStringLiteral("-flags2 +atie"));
    }
}
