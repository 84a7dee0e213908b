/*
 * Builds the converter's input specification from an edit record and an output block.
 * composeInputParts gives one "normal=raw:ffmpeg," part per input. Each part lists its chosen
 * streams and its probe, trim, forced, crop, effect, volume and audio-conversion components, and
 * is then wrapped for 3D input and subtitle burn-in. collectStreamPositions numbers the chosen
 * streams in output order, and composePadAndMix adds merge pads and joins several parts under
 * "mix=". The pair map filled while composing parts is read by the 3D wrappers, so the parts must
 * be composed first.
 */
#include "records/tcspeccomposer.h"

#include "app/kxsrcmgr.h"
#include "platform/inputspec/kxinputspec.h"
#include "records/tceditsettings.h"
#include "records/tcfieldtext.h"
#include "records/tcinputfile.h"
#include "records/tcmergeparams.h"
#include "records/tcoutputsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

extern "C" {
#include <libavutil/channel_layout.h>
}

#include <cstring>

namespace {
// Appends ":i" for each i from 0 to count-1 that is not in skip. For example, head "sts", count 4
// and skip {1} give "sts:0:2:3".
QString positionList(const QString& head, int count, const QList<int>& skip)
{
    QString text = head;
    for (int i = 0; i < count; ++i) {
        if (!skip.contains(i))
            text += QLatin1Char(':') + QString::number(i);
    }
    return text;
}

bool hasSelectedSubtitle(const TcEditSettings& record)
{
    return record.firstSelectedSubtitle() != nullptr;
}

// A copy of the mark picture under a name without "%" (the converter would read "%" as a
// sequence pattern); the copy lives as long as the driver that owns it, or, made in the folder
// keepIn, as long as the files saved there that name it.
QString copyOfMark(const QString& path, std::vector<std::unique_ptr<QTemporaryFile>>* owner,
                   const QString& keepIn)
{
    // The original path is used when there is no owner to keep the copy or the folder keepIn
    // cannot be made. Every later failure also falls back to it, and a copy dropped on the way is
    // removed by QTemporaryFile, whose automatic removal is on by default.
    if (!owner || (!keepIn.isEmpty() && !QDir().mkpath(keepIn)))
        return path;
    // The extension is kept only when the last dot follows the last slash: "/a/b.png" keeps
    // ".png", and "/a.d/b" keeps none.
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString extension = dot > slash ? path.mid(dot) : QString();
    auto copy = std::make_unique<QTemporaryFile>((keepIn.isEmpty() ? kxSrcMgr::tempDir() : keepIn) +
                                                 QStringLiteral("/mark-XXXXXX") + extension);
    QFile source(path);
    if (!copy->open() || !source.open(QIODevice::ReadOnly))
        return path;
    // Copies in blocks of 64 KiB. An empty read before the end, or a short write, abandons the
    // copy.
    while (!source.atEnd()) {
        const QByteArray block = source.read(1 << 16);
        if (block.isEmpty() || copy->write(block) != block.size())
            return path;
    }
    if (!copy->flush())
        return path;
    const QString name = copy->fileName();
    // The generated name can still contain "%" through the folder or the extension, and then the
    // copy is of no use.
    if (name.contains(QLatin1Char('%')))
        return path;
    // A copy made in keepIn outlives its QTemporaryFile object; one made in the temporary folder
    // is removed with it.
    copy->setAutoRemove(keepIn.isEmpty());
    owner->push_back(std::move(copy));
    return name;
}
} // namespace

// False when either input is null; otherwise the URI fields are compared byte for byte, each read
// no further than its field's end.
bool sameInputUri(const TcInputFile* a, const TcInputFile* b)
{
    return a && b &&
           TcFieldText::bytes(a->uri, sizeof(a->uri)) == TcFieldText::bytes(b->uri, sizeof(b->uri));
}

// Passes through UTF-8 standard strings for kxInputSpec::escapeCommas.
QString escapeSpecCommas(const QString& text)
{
    return QString::fromStdString(kxInputSpec::escapeCommas(text.toStdString()));
}

QString fnArg(const QString& text)
{
    return QStringLiteral("fn:") + escapeSpecCommas(text);
}

// Absolute paths, those with a drive letter ("C:/v.mp4") or a leading slash, get the "ufile:"
// prefix. Anything else passes unchanged.
QString fileUrlArg(const QString& path)
{
    if ((path.size() > 1 && path.at(1) == QLatin1Char(':')) || path.startsWith(QLatin1Char('/')))
        return QStringLiteral("ufile:") + path;
    return path;
}

// The specification of a plain file with no stream choice or edits.
QString rawInputSpec(const QString& path)
{
    return QStringLiteral("normal=raw:ffmpeg,") + fnArg(fileUrlArg(path));
}

QString specNumber(double value)
{
    return QString::fromStdString(kxInputSpec::generalNumber(value));
}

// Takes the library's default layout for the channel count. A layout not in native order gives 0,
// and only the low 32 bits of the mask are returned.
int defaultChannelLayout(int channels)
{
    AVChannelLayout layout;
    av_channel_layout_default(&layout, channels);
    const uint64_t mask = layout.order == AV_CHANNEL_ORDER_NATIVE ? layout.u.mask : 0;
    av_channel_layout_uninit(&layout);
    return int(uint32_t(mask & 0xffffffffu));
}

QString composeInputPart(const TcEditSettings& record, const TcOutputSettings& output,
                         const TcMergeParams* merge, int& videoCount, int& audioCount,
                         int inputIndex, TcPairMap& pairs)
{
    // The counts are reset first, so an input that is missing or contributes nothing reports zero
    // streams.
    videoCount = 0;
    audioCount = 0;
    const TcInputFile* input = record.input(inputIndex);
    if (!input)
        return QString();
    const TcVideo3DBlock& v3d = record.video3D;
    // Both views of a multi-stream 3D input travel only when a 3D output type is set.
    const bool twoViews = v3d.inputType == TcVideo3DBlock::MultiStreamInput && v3d.outputType != 0;

    QStringList streams;
    // Video is skipped for audio-only output, and so are subtitles below; audio is skipped for
    // NoAudio output.
    if (output.outputControl != TcOutputSettings::AudioOnly) {
        for (const TcVideoStreamSelection* selection :
             selectedStreamsOf(record.videoSelections, record.videoSelectionCount, input)) {
            const TcVideoStreamInfo* info = selection->streamInfo();
            // A selection whose stream record cannot be found adds nothing.
            if (!info)
                continue;
            if (twoViews && info->pairedViewIndex >= 0) {
                // Both views travel; the pair map remembers which one the user chose.
                const bool selectedFirst = info->index < info->pairedViewIndex;
                // Keys and values are positions in this part's stream list: the key is the view
                // not chosen, the value the chosen one. For example, chosen index 3 paired with 4,
                // added to an empty list, gives streams 3 and 4 and the entry 1 to 0.
                pairs.insert(streams.size() + (selectedFirst ? 1 : 0),
                             streams.size() + (selectedFirst ? 0 : 1));
                streams << QString::number(qMin(info->index, info->pairedViewIndex))
                        << QString::number(qMax(info->index, info->pairedViewIndex));
                videoCount += 2;
            } else {
                streams << QString::number(info->index);
                ++videoCount;
            }
        }
    }
    if (output.outputControl != TcOutputSettings::NoAudio) {
        for (const TcAudioStreamSelection* selection :
             selectedStreamsOf(record.audioSelections, record.audioSelectionCount, input)) {
            if (const TcAudioStreamInfo* info = selection->streamInfo()) {
                streams << QString::number(info->index);
                ++audioCount;
            }
        }
    }
    int subtitleCount = 0;
    // Holds the file index of the last chosen subtitle, the one that "forced:" names.
    int lastSubtitle = -1;
    if (output.outputControl != TcOutputSettings::AudioOnly) {
        for (const TcSubtitleStreamSelection* selection :
             selectedStreamsOf(record.subtitleSelections, record.subtitleSelectionCount, input)) {
            if (const TcSubtitleStreamInfo* info = selection->streamInfo()) {
                streams << QString::number(info->index);
                lastSubtitle = info->index;
                ++subtitleCount;
            }
        }
    }
    // With no stream chosen from this input, the part is empty and both counts stay zero.
    if (streams.isEmpty())
        return QString();

    const TcMediaInfo& media = input->info;
    QStringList components;
    // The list keeps the order video, audio, subtitles, for example "sts:0:1:3". The wrappers
    // below count positions in this list.
    components << QStringLiteral("sts:") + streams.join(QLatin1Char(':'));
    if (media.probesize != 0 && media.analyzeduration != 0)
        components
            << QStringLiteral("probep:%1:%2").arg(media.probesize).arg(media.analyzeduration);
    // The range is in milliseconds. For example, offset 12.5 with trim start 0 and length 60 gives
    // "trim:12500:72500".
    if (record.flags & TcEditSettings::TrimFlag) {
        const double start = input->startOffset + record.trim.trimStart;
        const double length = record.trim.trimLength;
        // A source that starts inside its file (a CUE track) or is cut needs its range; so
        // does one whose playable length is not the whole file's, or the whole file would run.
        if (start != 0 || length != media.duration || length != media.fileDuration) {
            components << QStringLiteral("trim:%1:%2")
                              .arg(qint64(start * 1000))
                              .arg(qint64((start + length) * 1000));
        }
    }
    if (record.forcedSubtitle != 0 && subtitleCount > 0)
        components << QStringLiteral("forced:%1").arg(lastSubtitle);
    // Picture edits apply only when this part carries video and, in a merge, the merged output has
    // video. Sound edits below follow the same rule for audio.
    const bool pictureEdits = videoCount > 0 && (!merge || merge->hasVideo);
    if (pictureEdits && (record.flags & TcEditSettings::CropFlag)) {
        // The product is taken in 64 bits, so two 32-bit terms cannot overflow it. A zero term
        // makes the crop's display ratio fall back to the output width and height.
        const bool noRatio = qint64(output.displayRatioWidth) * output.displayRatioHeight == 0;
        components << QStringLiteral("crop:%1:%2:%3:%4:%5:%6:%7:%8:%9")
                          .arg(record.crop.x)
                          .arg(record.crop.y)
                          .arg(record.crop.w)
                          .arg(record.crop.h)
                          .arg(output.width)
                          .arg(output.height)
                          .arg(noRatio ? output.width : output.displayRatioWidth)
                          .arg(noRatio ? output.height : output.displayRatioHeight)
                          .arg(record.crop.zoom);
    }
    // Hue is passed truncated to a whole number; brightness, contrast and saturation go through
    // specNumber.
    if (pictureEdits && (record.flags & TcEditSettings::EffectFlag)) {
        components << QStringLiteral("effect:%1:%2:%3:%4:%5")
                          .arg(specNumber(record.effect.brightness),
                               specNumber(record.effect.contrast),
                               QString::number(qint64(record.effect.hue)),
                               specNumber(record.effect.saturation),
                               QString::number(record.effect.deinterlace));
    }
    const bool soundEdits = audioCount > 0 && (!merge || merge->hasAudio);
    if (soundEdits && (record.flags & TcEditSettings::VolumeFlag))
        components << QStringLiteral("aeffect:%1").arg(record.volume);
    // In a merge with audio, the part converts its audio to the merge's format unless the record's
    // selected audio stream already matches in layout, sample format and rate. When no stream is
    // selected, the audio is always converted.
    if (audioCount > 0 && merge && merge->hasAudio) {
        const TcAudioStreamInfo* audio = record.selectedAudioStream();
        if (!audio || audio->channelLayout != merge->channelLayout ||
            audio->sampleFormat != merge->sampleFormat || audio->sampleRate != merge->sampleRate)
            components << QStringLiteral("audio:%1:%2:%3")
                              .arg(merge->sampleFormat)
                              .arg(merge->channelLayout)
                              .arg(merge->sampleRate);
    }
    // The file comes last, after every option component.
    components << fnArg(input->uriText());
    QString part = QStringLiteral("normal=raw:ffmpeg,") + components.join(QLatin1Char(','));

    // The order matters: wrap3DInput may lower videoCount when it drops a view, and the burn-in
    // then lists only the videos that remain.
    if (twoViews && videoCount > 0)
        part =
            wrap3DInput(record, part, pairs, videoCount + audioCount + subtitleCount, videoCount);
    if (videoCount > 0)
        part = wrapSubtitleBurnIn(record, part, videoCount, audioCount);
    return part;
}

QStringList composeInputParts(const TcEditSettings& record, const TcOutputSettings& output,
                              const TcMergeParams* merge, int& videoTotal, int& audioTotal,
                              TcPairMap& pairs)
{
    videoTotal = 0;
    audioTotal = 0;
    // With fewer than two inputs, the single part is returned even when empty, so the list holds
    // exactly one entry.
    if (record.inputCount < 2) {
        const QString part =
            composeInputPart(record, output, merge, videoTotal, audioTotal, 0, pairs);
        return {part};
    }
    QStringList parts;
    for (int i = 0; i < record.inputCount; ++i) {
        int video = 0, audio = 0;
        const QString part = composeInputPart(record, output, merge, video, audio, i, pairs);
        // Parts with neither video nor audio are left out, including parts that carry only
        // subtitles.
        if (video + audio != 0)
            parts.append(part);
        videoTotal += video;
        audioTotal += audio;
    }
    return parts;
}

QList<int> collectStreamPositions(const TcEditSettings& record, const TcMergeParams* merge,
                                  int videoTotal, int audioTotal, int& subtitleTotal)
{
    // Output positions put videos first from 0, then audio from the video total (in a merge, from
    // hasVideo), then subtitles after both.
    int video = 0;
    int audio = merge ? merge->hasVideo : videoTotal;
    int subtitle = merge ? merge->hasAudio + merge->hasVideo : videoTotal + audioTotal;
    subtitleTotal = 0;
    QList<int> positions;
    // Without a merge, one input choosing one video, two audio and one subtitle gives [0, 1, 2,
    // 3]. Two inputs with one video and one audio each give [0, 2, 1, 3].
    for (int i = 0; i < record.inputCount; ++i) {
        const TcInputFile* input = record.input(i);
        for (int n = selectedStreamsOf(record.videoSelections, record.videoSelectionCount, input)
                         .size();
             n > 0; --n)
            positions.append(video++);
        for (int n = selectedStreamsOf(record.audioSelections, record.audioSelectionCount, input)
                         .size();
             n > 0; --n)
            positions.append(audio++);
        for (int n =
                 selectedStreamsOf(record.subtitleSelections, record.subtitleSelectionCount, input)
                     .size();
             n > 0; --n) {
            positions.append(subtitle++);
            ++subtitleTotal;
        }
    }
    return positions;
}

// Takes the lists by value, so the pads appended here stay out of the caller's lists.
QString composePadAndMix(QStringList parts, const TcMergeParams* merge, int videoTotal,
                         int audioTotal, QList<int> positions)
{
    if (merge) {
        // A pad is added only for a kind the merged output has (flag 1) and no source supplied
        // (total 0). The pad video takes position 0, and the pad audio takes the first position
        // after the video.
        for (int video = videoTotal; video < merge->hasVideo; ++video) {
            parts.append(QStringLiteral("pad=pv:%1:%2:%3:%4:%5")
                             .arg(merge->pixelFormat)
                             .arg(merge->width)
                             .arg(merge->height)
                             .arg(merge->frameRateNum)
                             .arg(merge->frameRateDen));
            positions.append(video);
        }
        for (int audio = audioTotal; audio < merge->hasAudio; ++audio) {
            parts.append(QStringLiteral("pad=pa:%1:%2:%3")
                             .arg(merge->sampleFormat)
                             .arg(merge->channelLayout)
                             .arg(merge->sampleRate));
            positions.append(audio + merge->hasVideo);
        }
    }
    // A single part needs no mix and is returned bare, without a stream list or "fn:".
    if (parts.size() == 1)
        return parts.first();
    QString body = QStringLiteral("mix=sts");
    // For each output position, writes the index in input order where that stream sits; positions
    // that no stream holds are skipped. For example, positions [0, 2, 1, 3] give
    // "mix=sts:0:2:1:3".
    for (int i = 0; i < positions.size(); ++i) {
        const int at = positions.indexOf(i);
        if (at >= 0)
            body += QLatin1Char(':') + QString::number(at);
    }
    for (const QString& part : qAsConst(parts)) {
        // Empty parts add no component.
        if (!part.isEmpty())
            body += QLatin1Char(',') + fnArg(part);
    }
    return body;
}

QString wrapWatermark(const TcEditSettings& record, const QString& body,
                      std::vector<std::unique_ptr<QTemporaryFile>>* markCopies,
                      const QString& keepIn)
{
    const QString markFile = tcFieldText(record.mark.mark_file);
    // The body is returned unchanged without the mark flag or without a mark file.
    if (!(record.flags & TcEditSettings::MarkFlag) || markFile.isEmpty())
        return body;
    QString path = markFile;
    // Only an existing file whose name contains "%" is copied; if the copy fails, the path stays
    // as it was.
    if (path.contains(QLatin1Char('%')) && QFileInfo::exists(path))
        path = copyOfMark(path, markCopies, keepIn);
    const TcMarkBlock& mark = record.mark;
    // Produces "waterm=wf:<path>,wopt:x:y:w:h:transparency,fn:<body>", with commas in the path and
    // body escaped.
    return QStringLiteral("waterm=") + QStringList{QStringLiteral("wf:") + escapeSpecCommas(path),
                                                   QStringLiteral("wopt:%1:%2:%3:%4:%5")
                                                       .arg(mark.x)
                                                       .arg(mark.y)
                                                       .arg(mark.w)
                                                       .arg(mark.h)
                                                       .arg(mark.transparency),
                                                   fnArg(body)}
                                           .join(QLatin1Char(','));
}

QString wrap3DOutput(const TcEditSettings& record, const QString& body, const TcPairMap& pairs,
                     int totalCount, int videoTotal)
{
    // The body is returned unchanged without the 3D flag or without a selected video stream.
    if (!(record.flags & TcEditSettings::Video3DFlag) || !record.firstSelectedVideo())
        return body;
    const TcVideo3DBlock& v3d = record.video3D;
    // Only output types 1 to 29 count as layouts here; wrap3DInput treats 30 and 31 as single
    // views.
    const bool layout = v3d.outputType > 0 && v3d.outputType < 30;
    QStringList components;
    if (v3d.inputType == TcVideo3DBlock::MultiStreamInput && layout)
        components << positionList(QStringLiteral("sts"), totalCount, pairs.keys());
    components << QStringLiteral("3d:%1:%2:%3:%4")
                      .arg(v3d.inputType)
                      .arg(v3d.outputType)
                      .arg(v3d.depth)
                      .arg(v3d.swapLeftRight);
    if (v3d.inputType == 0 && layout)
        components << positionList(QStringLiteral("vst"), videoTotal, {});
    if (!pairs.isEmpty()) {
        QString views = QStringLiteral("lrst");
        // Each pair is written with the chosen view first: the entry 1 to 0 gives "lrst:0:1".
        for (auto it = pairs.constBegin(); it != pairs.constEnd(); ++it)
            views += QStringLiteral(":%1:%2").arg(it.value()).arg(it.key());
        components << views;
    }
    components << fnArg(body);
    return QStringLiteral("3do=") + components.join(QLatin1Char(','));
}

QString wrap3DInput(const TcEditSettings& record, const QString& part, const TcPairMap& pairs,
                    int totalCount, int& videoCount)
{
    const bool on = record.flags & TcEditSettings::Video3DFlag;
    const int type = record.video3D.outputType;
    QString prefix;
    // With 3D off, or with output type 30 or 31, only one view is kept.
    if (!on || type == 30 || type == 31) {
        // One view only: the streams of the other view (or, for 31, of the selected view)
        // are left out.
        const QList<int> dropped = on && type == 31 ? pairs.values() : pairs.keys();
        // videoCount drops by one for each dropped position. For example, pairs {1 to 0}, three
        // streams and 3D off give "3di=sts:0:2,3d:30:0", and videoCount goes from 2 to 1.
        for (int i = 0; i < totalCount; ++i) {
            if (dropped.contains(i))
                --videoCount;
        }
        prefix = positionList(QStringLiteral("3di=sts"), totalCount, dropped) +
                 QStringLiteral(",3d:%1:%2").arg(on && type == 31 ? 31 : 30).arg(0);
    } else {
        // For the other output types, both views stay and are marked with 3D type 40.
        prefix = QStringLiteral("3di=3d:40:%1").arg(0);
    }
    return prefix + QLatin1Char(',') + fnArg(part);
}

QString wrapSubtitleBurnIn(const TcEditSettings& record, const QString& part, int videoCount,
                           int audioCount)
{
    // Depends on a subtitle being chosen anywhere in the record, not only in this part.
    if (!hasSelectedSubtitle(record))
        return part;
    // The subtitle's position follows this part's video and audio in its stream list, and each
    // video position is listed after it. For example, one video and one audio give
    // "sub2v=sub:2:0".
    QString head = QStringLiteral("sub2v=sub:%1").arg(videoCount + audioCount);
    for (int i = 0; i < videoCount; ++i)
        head += QLatin1Char(':') + QString::number(i);
    return head + QLatin1Char(',') + fnArg(part);
}
