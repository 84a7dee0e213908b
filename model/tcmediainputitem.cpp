/*
 * Holds the source side of a convertible row: the source URI, one edit-settings record with its
 * input, the keep-aspect pair, a watermark description and the two track tables. setSource
 * validates a URI and builds the input and pictures, while copyFrom clones all of it from another
 * row. Profile and output checks share one rule test, failedProfileRule, and report through a
 * reason string or the model's interaction. applyEditSettings and applyWatermark clear the
 * record's mark file, then refill it from this row's own watermark copy, so that copy must be
 * taken before the file is chosen.
 */
#include "model/tcmediainputitem.h"

#include "app/kxsettings.h"
#include "model/tccolumnkey.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcmodelinteraction.h"
#include "model/tcvideomodel.h"
#include "platform/kxloghelper/kxloghelper.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "records/tcfieldtext.h"
#include "records/tcoutputsettings.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstring>

namespace {

// Case-insensitive, so "UDVD:" matches "udvd:" as well.
bool hasPrefix(const QString& text, const char* prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

QString tailAfterSlash(const QString& uri)
{
    // With no slash, lastIndexOf gives -1 and the whole string is the tail; "udvd:/d/3:2" gives
    // "3:2".
    return uri.mid(uri.lastIndexOf(QLatin1Char('/')) + 1);
}

TcModelInteraction* interactionOf(const TcVideoModelItem* item)
{
    // Rows outside a model still get an interaction, the unattended one, so callers can report
    // without a null check.
    return item->model() ? item->model()->interaction() : TcModelInteraction::unattended();
}

// Characters that cannot stand in a file name; a name that reaches a path loses them.
QString fileNameSafe(QString name)
{
    static const QString forbidden = QStringLiteral("?\\/:\"|*<>");
    // Drops the listed characters and every control character below 0x20: "a/b:c?" becomes "abc".
    name.removeIf([](QChar c) { return forbidden.contains(c) || c.unicode() < 0x20; });
    return name;
}

} // namespace

TcMediaInputItem::TcMediaInputItem(TcVideoModel* model, QObject* parent)
    : TcVideoModelItem(model, parent)
{
    // Defaults: a disabled text watermark in bold Arial 48, opaque white, covering the whole frame
    // as fractions 0, 0, 1, 1.
    m_watermark.enabled = false;
    m_watermark.textMode = true;
    m_watermark.font = QFont(QStringLiteral("Arial"), 48, QFont::Bold);
    m_watermark.color = QColor(255, 255, 255, 255);
    m_watermark.x = 0;
    m_watermark.y = 0;
    m_watermark.w = 1.0;
    m_watermark.h = 1.0;
}

TcMediaInputItem::~TcMediaInputItem()
{
    // Each row owns its rendered text picture, so the temporary file goes with the row.
    m_watermark.removeTempImage();
}

int TcMediaInputItem::type() const
{
    return MediaInputItemType;
}

bool TcMediaInputItem::isInput3D() const
{
    return m_editSettings.video3D.inputType == TcVideo3DBlock::MultiStreamInput;
}

QString TcMediaInputItem::engineUri(const QString& source)
{
    // The prefix test is case-insensitive; anything else, such as "C:/v/a.mp4", becomes
    // "ufile:C:/v/a.mp4".
    for (const char* prefix : {"udvd:", "ubd:", "ubd3d:", "ubf:", "ubf3d:", "apple:"}) {
        if (hasPrefix(source, prefix)) {
            return source;
        }
    }
    return QStringLiteral("ufile:") + source;
}

bool TcMediaInputItem::isUsableSource(const QString& uri, QString* reason)
{
    QString problem;
    // A line break is tested first; length is measured on the engine form, so the "ufile:" prefix
    // counts against UriSize.
    if (uri.contains(QLatin1Char('\n')) || uri.contains(QLatin1Char('\r'))) {
        problem = tr("The file path contains a line break, so it can't be converted.");
    } else if (!TcFieldText::fits(TcInputFile::UriSize, engineUri(uri))) {
        problem = tr("The file path is too long, so it can't be converted.");
    }
    // The reason is written only on refusal; a caller's string is left alone when the source is
    // usable.
    if (!problem.isEmpty() && reason) {
        *reason = problem;
    }
    return problem.isEmpty();
}

QString TcMediaInputItem::timeText(double seconds)
{
    // Truncates toward zero: 3725.9 seconds gives s = 3725, printed as "01:02:05".
    const qint64 s = qint64(seconds);
    return QString::asprintf("%02lld:%02lld:%02lld", s / 3600, (s % 3600) / 60, s % 60);
}

QString TcMediaInputItem::name() const
{
    // A name set on the row wins; the rest derives one from the source URI.
    const QString given = TcVideoModelItem::name();
    if (!given.isEmpty()) {
        return given;
    }
    const QString& uri = m_strSourceUri;
    const QString tail = tailAfterSlash(uri);
    const bool is3D = isInput3D();
    if (hasPrefix(uri, "udvd:")) {
        // A DVD tail "3:2" is title 3, chapter 2, giving "Chapter_3_2"; a tail without a colon
        // such as "3" gives "Title_3".
        const int colon = tail.indexOf(QLatin1Char(':'));
        if (colon >= 0) {
            const QString title = tail.left(colon);
            const QString chapter = tail.mid(colon + 1);
            return is3D ? tr("Chapter_%1_%2_3D").arg(title, chapter)
                        : tr("Chapter_%1_%2").arg(title, chapter);
        }
        return is3D ? tr("Title_%1_3D").arg(tail) : tr("Title_%1").arg(tail);
    }
    if (hasPrefix(uri, "ubd:") || hasPrefix(uri, "ubd3d:")) {
        return is3D ? tr("Playlist_%1_3D").arg(tail) : tr("Playlist_%1").arg(tail);
    }
    if (hasPrefix(uri, "ubf:")) {
        return tr("m2ts_%1").arg(tail);
    }
    if (hasPrefix(uri, "ubf3d:")) {
        // The tail is read as a number and padded to five digits: "12" gives "00012.ssif"; a
        // non-number reads as 0.
        return tr("%1.ssif").arg(tail.toInt(), 5, 10, QLatin1Char('0'));
    }
    // Plain files show their file name without folders.
    return QFileInfo(uri).fileName();
}

int TcMediaInputItem::failedProfileRule(const QString& extension, const QString& format,
                                        int channels, bool audioOnly) const
{
    // Rules are tested in order and the first failure wins: 1 an mp4 psp profile lacking either
    // stream, 2 a wmapro_dmo audio stream with a one-channel output, 3 a .dv output without video,
    // 4 an audio-only output without audio. A missing selected stream is a null pointer here.
    const TcVideoStreamInfo* video = m_editSettings.selectedVideoStream();
    const TcAudioStreamInfo* audio = m_editSettings.selectedAudioStream();
    if (extension == QLatin1String(".mp4") && format == QLatin1String("psp") &&
        (!video || !audio)) {
        return 1;
    }
    if (audio && tcFieldText(audio->codecName) == QLatin1String("wmapro_dmo") && channels == 1) {
        return 2;
    }
    if (extension == QLatin1String(".dv") && !video) {
        return 3;
    }
    if (audioOnly && !audio) {
        return 4;
    }
    return 0;
}

bool TcMediaInputItem::checkProfile(TcProfileItem* profile, bool autoSelectAudio, bool showMessage,
                                    QString* reason)
{
    if (!profile) {
        return false;
    }
    // Audio-only is read as a non-zero audio_format, the same test acceptProfile uses to tell a
    // profile without video.
    const int rule = failedProfileRule(profile->format_ext, profile->format_name, profile->channel,
                                       profile->audio_format != 0);
    if (rule != 0) {
        QString text;
        switch (rule) {
        case 1:
            text = tr("\"%1\" doesn't have a video stream or audio stream, so it cann't be "
                      "converted with PSP/PS3 mp4 profiles.");
            break;
        case 2:
            text = tr("For \"%1\", its current audio stream codec is wmapro_dmo and its channel "
                      "is 5.1 Channels, you cannot specify 1 Channel with the profile output "
                      "audio.Please click \"Settings\" button and make sure the \"Channels\" "
                      "option is not 1 Channel.");
            break;
        case 3:
            text = tr("The file \"%1\" doesn't have video stream, DV Profile needs video stream "
                      "exsiting, so it can't be converted.");
            break;
        default:
            text = tr("\"%1\" doesn't have a audio stream, so it cann't be converted with a "
                      "audio output profile.");
            break;
        }
        // Every message has one %1 slot for the row's display name.
        text = text.arg(name());
        if (reason) {
            *reason = text;
        }
        if (showMessage) {
            // Shown only when showMessage is set; the reason string is filled either way.
            interactionOf(this)->critical(nullptr, tr("Profile"), text);
        }
        return false;
    }
    // For profiles asking more than two channels, the first audio stream with exactly that count
    // is selected, e.g. channel 6 picks the first 6-channel stream; with no match the selection is
    // unchanged and the check still passes.
    if (autoSelectAudio && profile->channel != 0 && profile->channel != 1 &&
        profile->channel != 2) {
        for (int i = 0; i < m_editSettings.audioSelectionCount; ++i) {
            const TcAudioStreamInfo* stream = m_editSettings.audioStream(i);
            if (stream && stream->channels == profile->channel) {
                m_editSettings.selectAudio(i, true);
                break;
            }
        }
    }
    return true;
}

bool TcMediaInputItem::checkOutputSettings(TcVideoModelItem* output, QString* reason)
{
    TcMediaOutputItem* outputItem = qobject_cast<TcMediaOutputItem*>(output);
    // Block 0 of the output row's settings carries format, channels and output control; a row that
    // is not a TcMediaOutputItem, or has no block, fails.
    const TcOutputSettings* block = outputItem ? outputItem->outputSettings(0, false) : nullptr;
    if (!block) {
        return false;
    }
    const int rule =
        failedProfileRule(outputItem->extension(), block->formatText(), block->channels,
                          block->outputControl == TcOutputSettings::AudioOnly);
    if (rule == 0) {
        return true;
    }
    QString text;
    switch (rule) {
    case 1:
        text = tr("\"%1\" doesn't have a video stream or audio stream, so it can't be converted "
                  "with PSP/PS3 mp4 profiles.");
        break;
    case 2:
        text = tr("For \"%1\", its current audio stream codec is wmapro_dmo and its channel is "
                  "5.1 Channels, you cannot specify 1 Channel with the profile output audio. "
                  "Please click Settings and make sure the Channel is not 1 Channel.");
        break;
    case 3:
        text = tr("The file \"%1\" doesn't have video stream, DV Profile needs video stream "
                  "exsiting, so it can't be converted.");
        break;
    default:
        text = tr("\"%1\" doesn't have a audio stream, so it can't be converted with a audio "
                  "output profile.");
        break;
    }
    // Unlike checkProfile, no dialog is shown here; the text reaches the caller only through
    // reason.
    if (reason) {
        *reason = text.arg(name());
    }
    return false;
}

TcEditSettings* TcMediaInputItem::editSettings()
{
    return &m_editSettings;
}

TcKeepAspect* TcMediaInputItem::aspectSettings()
{
    return &m_aspect;
}

TcWatermarkInfo* TcMediaInputItem::watermarkInfo()
{
    return &m_watermark;
}

TcAudioTrackTable* TcMediaInputItem::audioTrackTable()
{
    return &m_mapAudioTracks;
}

TcSubtitleTrackTable* TcMediaInputItem::subtitleTrackTable()
{
    return &m_mapSubtitleTracks;
}

int TcMediaInputItem::editSettingsList(TcEditSettings** out, int max)
{
    // Always one record; the count is returned even when out is null or max is zero, so the count
    // is available without a buffer.
    if (out && max > 0) {
        out[0] = &m_editSettings;
    }
    return 1;
}

void TcMediaInputItem::setMarkRect(double width, double height, const TcWatermarkInfo& watermark)
{
    // Fractions times frame size, truncated: x = 0.25 on a 1920 width gives 480.
    m_editSettings.mark.x = int(width * watermark.x);
    m_editSettings.mark.y = int(height * watermark.y);
    m_editSettings.mark.w = int(width * watermark.w);
    m_editSettings.mark.h = int(height * watermark.h);
}

bool TcMediaInputItem::acceptProfile(TcVideoModelItem* output, TcProfileItem* profile,
                                     bool autoSelectAudio, bool quiet, QString* reason)
{
    if (!output || !profile) {
        return false;
    }
    if (!checkProfile(profile, autoSelectAudio, !quiet, reason)) {
        return false;
    }
    const TcVideoStreamInfo* video = m_editSettings.selectedVideoStream();
    // The rectangle is recomputed only when a video stream is selected and a mark file is already
    // set.
    if (video && m_editSettings.mark.mark_file[0] != '\0') {
        const bool profileHasVideo = profile->audio_format == 0;
        // Video profiles use their own output size; audio-only profiles fall back to the source
        // video size.
        setMarkRect(profileHasVideo ? profile->width : video->width,
                    profileHasVideo ? profile->height : video->height, m_watermark);
    }
    return true;
}

int TcMediaInputItem::frameRateX1000() const
{
    const TcVideoStreamInfo* video = m_editSettings.selectedVideoStream();
    // Numerator times 1000 over denominator in 64 bits: 30000/1001 gives 29970. With no video or a
    // zero denominator, 24000 is returned.
    if (!video || video->frameRateDen == 0) {
        return 24000;
    }
    return int(qint64(video->frameRateNum) * 1000 / video->frameRateDen);
}

void TcMediaInputItem::saveSnapshot(const QImage& frame, bool usePictures)
{
    // The settings' format gives both the extension, lowercased ("PNG" gives ".png"), and the
    // format name passed to QImage::save.
    const QString format = kxSettings::instance()->snapshotFormat();
    // The name may come from a disc or a CUE sheet: it must not lead the file elsewhere.
    const QString path = kxSettings::instance()->snapshotPath() + QLatin1Char('/') +
                         fileNameSafe(name()) + QLatin1Char('_') +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
                         QLatin1Char('.') + format.toLower();
    frame.save(path, format.toLatin1().constData());
    // With usePictures, the saved file becomes both the row's image and its thumbnail.
    if (usePictures) {
        setImageFromFile(path);
        setThumbnailFromFile(path);
    }
}

bool TcMediaInputItem::selectAudioTrack(int index)
{
    // Picking the stream already selected changes nothing and returns false.
    const TcAudioStreamSelection* current = m_editSettings.audioSelection(index);
    if (current && current->selected) {
        return false;
    }
    m_editSettings.selectAudio(index, true);
    // Index -1 is passed to selectAudio and accepted without the channel check.
    if (index == -1) {
        return true;
    }
    const TcAudioStreamInfo* stream = m_editSettings.audioStream(index);
    const TcOutputSettings* block = parentItem() ? parentItem()->outputSettings(0, false) : nullptr;
    if (!stream || !block) {
        return false;
    }
    // Outputs of 0, 1 or 2 channels take any stream; a higher count must equal the stream's, e.g.
    // a 6-channel output with a 2-channel stream warns and returns false, with the new selection
    // left in place.
    if (block->channels == 0 || block->channels == 1 || block->channels == 2 ||
        block->channels == stream->channels) {
        return true;
    }
    interactionOf(this)->critical(
        nullptr, tr("Warning"),
        tr("Your current audio output is 5.1 channels or higher, conversion can't be performed."));
    return false;
}

bool TcMediaInputItem::selectSubtitleTrack(int index)
{
    const TcSubtitleStreamSelection* current = m_editSettings.subtitleSelection(index);
    if (current && current->selected) {
        return false;
    }
    m_editSettings.selectSubtitle(index, true);
    return true;
}

QVariant TcMediaInputItem::data(const QString& key, int role) const
{
    // These five columns share one alignment whatever their data.
    if (role == Qt::TextAlignmentRole && (key == QLatin1String(TcColumnKey::FileName) ||
                                          key == QLatin1String(TcColumnKey::Resolution) ||
                                          key == QLatin1String(TcColumnKey::OriginalLength) ||
                                          key == QLatin1String(TcColumnKey::Duration) ||
                                          key == QLatin1String(TcColumnKey::FilePath))) {
        return Alignment;
    }
    const bool shown = role == Qt::DisplayRole || role == Qt::ToolTipRole;
    if (key == QLatin1String(TcColumnKey::FileName)) {
        // The name column gives text only for DisplayRole, not as a tooltip, and the thumbnail as
        // decoration.
        if (role == Qt::DisplayRole) {
            return name();
        }
        if (role == Qt::DecorationRole) {
            return thumbnail();
        }
        return QVariant();
    }
    if (key == QLatin1String(TcColumnKey::Resolution)) {
        const TcVideoStreamInfo* video = m_editSettings.selectedVideoStream();
        // Zero width or height counts as no resolution and leaves the cell empty.
        if (!shown || !video || video->width == 0 || video->height == 0) {
            return QVariant();
        }
        return QStringLiteral("%1*%2").arg(video->width).arg(video->height);
    }
    const TcInputFile* input = m_editSettings.firstInput();
    // Durations come from the first input's probed info, 0 when there is no input.
    const double mediaDuration = input ? input->info.duration : 0;
    if (key == QLatin1String(TcColumnKey::OriginalLength)) {
        return shown ? QVariant(timeText(mediaDuration)) : QVariant();
    }
    if (key == QLatin1String(TcColumnKey::Duration)) {
        const double trimmed = m_editSettings.trim.trimLength;
        // A trim shorter than half a second counts as none: trimLength 0.3 shows the full media
        // length.
        const double seconds = trimmed >= 0.5 ? trimmed : mediaDuration;
        if (shown) {
            return timeText(seconds);
        }
        // RawValueRole returns the seconds as a double rather than text.
        return role == RawValueRole ? QVariant(seconds) : QVariant();
    }
    if (key == QLatin1String(TcColumnKey::FilePath)) {
        return shown ? QVariant(m_strSourceUri) : QVariant();
    }
    return QVariant();
}

bool TcMediaInputItem::setData(const QString&, const QVariant&, int)
{
    // The input side accepts no edits here and, below, grants no flags.
    return false;
}

Qt::ItemFlags TcMediaInputItem::flags(const QString&) const
{
    return Qt::NoItemFlags;
}

bool TcMediaInputItem::setSource(const QString& uri, const TcMediaInfo* info, const QImage& picture,
                                 bool usePicture, QString* reason)
{
    if (!isUsableSource(uri, reason)) {
        // A refused source leaves the row untouched and is logged.
        logDone("model", 1, "source refused: %s", uri.toUtf8().constData());
        return false;
    }
    // The row keeps the URI as given; only the input record gets the engine form.
    m_strSourceUri = uri;
    TcInputFile* input = TcInputFile::create(TcInputFile::OwnSource);
    if (info) {
        input->info = *info;
    }
    input->setUri(engineUri(uri));
    m_editSettings.addInput(input, true);
    // Rows whose input has video streams use the loader's picture when asked for and present,
    // otherwise the stock video images; others get the stock audio images.
    if (m_editSettings.videoSelectionCount > 0) {
        if (usePicture && !picture.isNull()) {
            setImage(picture);
            setThumbnail(picture);
        } else {
            setImage(TcVideoModel::thumbVideoImage());
            setThumbnail(TcVideoModel::thumbVideoImageSmall());
        }
    } else {
        setImage(TcVideoModel::thumbAudioImage());
        setThumbnail(TcVideoModel::thumbAudioImageSmall());
    }
    return true;
}

bool TcMediaInputItem::applyProfile3D(const QModelIndex& profileIndex, TcProfileItem* profile)
{
    // A null profile is looked up from the index through the model's profile model, when the row
    // has one.
    if (!profile && model() && model()->profileModel()) {
        profile = model()->profileModel()->profileFromIndex(profileIndex);
    }
    if (!profile) {
        return false;
    }
    TcVideo3DBlock& block = m_editSettings.video3D;
    // An a3d_output below 1 clears the 3D output block and its flag; otherwise depth and swap come
    // from the profile.
    if (profile->a3d_output < 1) {
        block.outputType = 0;
        block.depth = 0;
        block.swapLeftRight = 0;
        m_editSettings.flags &= ~uint32_t(TcEditSettings::Video3DFlag);
    } else {
        block.outputType = profile->a3d_output;
        block.depth = profile->a3d_depth;
        block.swapLeftRight = profile->a3d_switch_LR ? 1 : 0;
        m_editSettings.flags |= TcEditSettings::Video3DFlag;
    }
    return true;
}

QByteArray TcMediaInputItem::chosenMarkFile(const TcWatermarkInfo& watermark) const
{
    if (!watermark.enabled) {
        return QByteArray();
    }
    // In text mode the path is this row's own temporary picture, not the argument's, and only when
    // the argument has text.
    if (watermark.textMode) {
        // Our own copy of the rendered text: each row owns its picture.
        if (!watermark.text.isEmpty() && !m_watermark.tempImagePath.isEmpty()) {
            return m_watermark.tempImagePath.toUtf8();
        }
        return QByteArray();
    }
    return watermark.imagePath.toUtf8();
}

bool TcMediaInputItem::markFileFits(const TcWatermarkInfo* watermark) const
{
    if (!watermark || !watermark->enabled) {
        return true;
    }
    // The text picture becomes a file of the temporary folder; a picture file is used as is.
    const QByteArray path =
        watermark->textMode
            ? (watermark->text.isEmpty() ? QByteArray() : watermark->tempImagePath.toUtf8())
            : watermark->imagePath.toUtf8();
    // The path must be strictly shorter than MarkFileSize; a disabled watermark or empty text
    // passes.
    if (int(path.size()) < int(TcMarkBlock::MarkFileSize)) {
        return true;
    }
    logDone("model", 1, "watermark refused, its path is too long: %s", path.constData());
    return false;
}

void TcMediaInputItem::takePlace(const TcWatermarkInfo& watermark)
{
    m_watermark.x = watermark.x;
    m_watermark.y = watermark.y;
    m_watermark.w = watermark.w;
    m_watermark.h = watermark.h;
}

void TcMediaInputItem::takeMarkFileAndPlace(const TcWatermarkInfo& watermark)
{
    const QByteArray path = chosenMarkFile(watermark);
    // An empty choice leaves the record's mark file as the callers cleared it; the place is copied
    // either way.
    if (!path.isEmpty()) {
        m_watermark.pathBytes = path;
        m_editSettings.mark.setMarkFile(path);
    }
    takePlace(watermark);
}

void TcMediaInputItem::takeWatermark(const TcWatermarkInfo& watermark)
{
    // Copies appearance and file choices but not the x, y, w, h place, which takePlace handles.
    m_watermark.enabled = watermark.enabled;
    m_watermark.textMode = watermark.textMode;
    m_watermark.text = watermark.text;
    m_watermark.font = watermark.font;
    m_watermark.color = watermark.color;
    m_watermark.copyTempImageFrom(watermark);
    m_watermark.imagePath = watermark.imagePath;
}

bool TcMediaInputItem::applyEditSettings(const TcEditSettings* source, const TcKeepAspect* aspect,
                                         const TcWatermarkInfo* watermark)
{
    // Crop needs a keep-aspect pair and a mark needs a watermark; missing either refuses the whole
    // change before anything is written.
    if (!source || ((source->flags & TcEditSettings::CropFlag) && !aspect) ||
        ((source->flags & TcEditSettings::MarkFlag) && !watermark)) {
        return false;
    }
    const bool hasVideo = m_editSettings.selectedVideoStream() != nullptr;
    // The watermark length is only tested for rows with video, since only they take a mark.
    if (hasVideo && !markFileFits(watermark)) {
        return false;
    }
    // Flags and 3D output are taken on every row; crop, aspect and effect only with video, volume
    // only with audio.
    m_editSettings.flags = source->flags;
    m_editSettings.take3DOutput(*source);
    if (hasVideo) {
        m_editSettings.crop = source->crop;
        if (aspect) {
            m_aspect = *aspect;
        }
        m_editSettings.effect = source->effect;
    }
    if (m_editSettings.selectedAudioStream()) {
        m_editSettings.volume = source->volume;
    }
    if (!hasVideo) {
        return true;
    }
    m_editSettings.mark = source->mark;
    // The copied mark carries the source row's file; it is zeroed so only this row's own choice
    // refills it.
    std::memset(m_editSettings.mark.mark_file, 0, sizeof(m_editSettings.mark.mark_file));
    if (watermark) {
        // takeWatermark must come first: chosenMarkFile reads this row's temporary picture, which
        // copyTempImageFrom has just set.
        takeWatermark(*watermark);
        takeMarkFileAndPlace(*watermark);
    }
    return true;
}

bool TcMediaInputItem::applyWatermark(const TcEditSettings* source,
                                      const TcWatermarkInfo* watermark, int width, int height)
{
    const TcVideoStreamInfo* video = m_editSettings.selectedVideoStream();
    if (!source || !watermark || !video || !markFileFits(watermark)) {
        return false;
    }
    // Zero width or height falls back to the selected video stream's size.
    if (width == 0 || height == 0) {
        width = video->width;
        height = video->height;
    }
    setMarkRect(width, height, *watermark);
    m_editSettings.mark.transparency = source->mark.transparency;
    // Cleared before the copy; a disabled watermark leaves the mark file empty and the place
    // fractions unchanged.
    std::memset(m_editSettings.mark.mark_file, 0, sizeof(m_editSettings.mark.mark_file));
    takeWatermark(*watermark);
    if (watermark->enabled) {
        takeMarkFileAndPlace(*watermark);
    }
    return true;
}

bool TcMediaInputItem::hasDvdUri() const
{
    return hasPrefix(m_strSourceUri, "udvd:");
}

bool TcMediaInputItem::hasBdUri() const
{
    for (const char* prefix : {"ubd:", "ubd3d:", "ubf:", "ubf3d:"}) {
        if (hasPrefix(m_strSourceUri, prefix)) {
            return true;
        }
    }
    return false;
}

bool TcMediaInputItem::copyFrom(TcVideoModelItem* source)
{
    const TcEditSettings* settings = source ? source->editSettings() : nullptr;
    const TcKeepAspect* aspect = source ? source->aspectSettings() : nullptr;
    const TcWatermarkInfo* watermark = source ? source->watermarkInfo() : nullptr;
    if (!settings || !aspect || !watermark) {
        return false;
    }
    const QString sourceName = source->name();
    if (!sourceName.isEmpty()) {
        setName(sourceName);
    }
    const TcInputFile* input = settings->firstInput();
    QString uri = input ? input->uriText() : QString();
    // The "ufile:" prefix, matched case-sensitively here, is stripped back to the plain path; disc
    // URIs stay whole.
    if (uri.startsWith(QLatin1String("ufile:"))) {
        uri.remove(0, 6);
    }
    m_strSourceUri = uri;
    m_editSettings = *settings;
    m_aspect = *aspect;
    // Watermark details are copied only when the copied record carries a mark file, and the
    // watermark is then marked enabled.
    if (m_editSettings.mark.mark_file[0] != '\0') {
        m_watermark.enabled = true;
        m_watermark.textMode = watermark->textMode;
        m_watermark.font = watermark->font;
        m_watermark.color = watermark->color;
        m_watermark.text = watermark->text;
        m_watermark.copyTempImageFrom(*watermark);
        m_watermark.imagePath = watermark->imagePath;
        // The file path follows the source's mode: its temporary text picture or its image file.
        m_watermark.pathBytes = m_watermark.textMode ? m_watermark.tempImagePath.toUtf8()
                                                     : m_watermark.imagePath.toUtf8();
        takePlace(*watermark);
        // A path too long for the record's field is only logged.
        if (!m_editSettings.mark.setMarkFile(m_watermark.pathBytes)) {
            logDone("model", 1, "watermark dropped, its path is too long: %s",
                    m_watermark.pathBytes.constData());
        }
    }
    // The image is always copied; the thumbnail only when the source has one.
    setImage(source->image());
    if (source->hasThumbnail()) {
        setThumbnail(source->thumbnail());
    }
    // Missing track tables on the source reset this row's tables to empty.
    m_mapAudioTracks = source->audioTrackTable() ? *source->audioTrackTable() : TcAudioTrackTable();
    m_mapSubtitleTracks =
        source->subtitleTrackTable() ? *source->subtitleTrackTable() : TcSubtitleTrackTable();
    return true;
}
