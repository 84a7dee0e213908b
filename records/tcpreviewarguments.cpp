/*
 * Turns an edit record into the player library's preview arguments. The record's edit blocks are
 * copied into the preview context, and the specification names only files, streams, probe values
 * and an input's own range. When the chosen video and audio come from different files, two
 * single-file parts are mixed; otherwise the record's first input is named. The context's stream
 * numbers are set while composing, and the video part may rewrite the context's 3D fields.
 */
#include "records/tcpreviewarguments.h"

#include "records/tceditsettings.h"
#include "records/tcspeccomposer.h"

#include <cstring>
#include <type_traits>

namespace {

// The record's blocks and the context's have the same layouts, so each is copied whole.
template <typename To, typename From> void copyBlock(To& to, const From& from)
{
    // A layout change on either side stops the build rather than copying mismatched bytes.
    static_assert(sizeof(To) == sizeof(From), "the preview block has the record's layout");
    static_assert(std::is_trivially_copyable<To>::value && std::is_trivially_copyable<From>::value,
                  "blocks are plain memory");
    std::memcpy(&to, &from, sizeof(To));
}

} // namespace

QString composePreviewInputPart(const TcInputFile& input, const QStringList& leading,
                                bool videoPart, AVPreviewContext& context)
{
    QStringList components = leading;
    const TcMediaInfo& media = input.info;
    // Probe values are passed only when both are set. A track starting at 12.5 s and lasting 180 s
    // also adds "trim:12500:192500".
    if (media.probesize != 0 && media.analyzeduration != 0)
        components
            << QStringLiteral("probep:%1:%2").arg(media.probesize).arg(media.analyzeduration);
    // The input's own range inside its file (a CUE track); the user's trim is in the context.
    if (input.startOffset != 0)
        components << QStringLiteral("trim:%1:%2")
                          .arg(qint64(input.startOffset * 1000))
                          .arg(qint64((input.startOffset + media.duration) * 1000));
    // For the video part of a multi-stream 3D input, the context's 3D input type, layout and order
    // are zeroed. With no 3D output type, the 3D flag is dropped as well. The audio part never
    // changes the context.
    if (videoPart && context.stereo.inputType == TcVideo3DBlock::MultiStreamInput) {
        context.stereo.inputType = 0;
        context.stereo.inputLayout = 0;
        context.stereo.inputOrder = 0;
        if (context.stereo.outputType == 0)
            context.flags &= ~int32_t(TcEditSettings::Video3DFlag);
    }
    components << fnArg(input.uriText());
    return QStringLiteral("normal=raw:ffmpeg,") + components.join(QLatin1Char(','));
}

QString composePreviewInputSpec(const TcEditSettings& record, AVPreviewContext& context)
{
    const TcVideoStreamSelection* video = record.firstSelectedVideo();
    const TcAudioStreamSelection* audio = record.firstSelectedAudio();
    const TcSubtitleStreamSelection* subtitle = record.firstSelectedSubtitle();
    // A subtitle without a stream record is treated as none.
    if (subtitle && !subtitle->streamInfo())
        subtitle = nullptr;
    const TcVideoStreamInfo* videoInfo = video ? video->streamInfo() : nullptr;
    const TcAudioStreamInfo* audioInfo = audio ? audio->streamInfo() : nullptr;
    // The subtitle is burned in only when it comes from the same file as the video, compared by
    // URI bytes.
    const bool subtitleOfVideo =
        subtitle && video && video->input && sameInputUri(subtitle->input, video->input);
    const int subtitleNumber = subtitle ? subtitle->streamInfo()->index : -1;

    // When video and audio come from different files, the video file's part is mixed with the
    // audio file's part.
    if (video && audio && video->input && audio->input &&
        !sameInputUri(video->input, audio->input)) {
        QStringList videoComponents;
        // Falls back to the selection's index when the stream record is not found.
        QString streams = QStringLiteral("sts:%1").arg(videoInfo ? videoInfo->index : video->index);
        if (subtitleOfVideo) {
            videoComponents << QStringLiteral("sub2v:%1").arg(subtitleNumber);
            streams += QStringLiteral(":%1").arg(subtitleNumber);
        }
        videoComponents << streams;
        const QStringList audioComponents{
            QStringLiteral("sts:%1").arg(audioInfo ? audioInfo->index : audio->index)};
        // The context's stream fields count positions in the mix. Video is 0; a subtitle
        // travelling with the video takes 1 and pushes the audio to 2.
        context.videoStream = 0;
        context.audioStream = subtitleOfVideo ? 2 : 1;
        context.subtitleStream = subtitleOfVideo ? 1 : -1;
        return QStringLiteral("mix=%1,%2")
            .arg(fnArg(composePreviewInputPart(*video->input, videoComponents, true, context)),
                 fnArg(composePreviewInputPart(*audio->input, audioComponents, false, context)));
    }

    // In a single file the context takes the streams' indexes in that file; -1 marks a kind not
    // chosen.
    context.videoStream = video ? (videoInfo ? videoInfo->index : video->index) : -1;
    context.audioStream = audio ? (audioInfo ? audioInfo->index : audio->index) : -1;
    context.subtitleStream = -1;
    QStringList leading;
    if (video && subtitleOfVideo) {
        leading << QStringLiteral("sub2v:%1").arg(subtitleNumber);
        context.subtitleStream = subtitleNumber;
    }
    const TcInputFile* first = record.input(0);
    // A record without inputs gives an empty specification.
    if (!first)
        return QString();
    return composePreviewInputPart(*first, leading, true, context);
}

void composePreviewArguments(const TcEditSettings& record, QStringList& arguments,
                             AVPreviewContext& context)
{
    // The blocks must be copied before the specification is composed, because composing may clear
    // the 3D input fields and 3D flag copied here; the other order would undo that.
    context.flags = int32_t(record.flags);
    context.trimStart = record.trim.trimStart;
    context.trimLength = record.trim.trimLength;
    copyBlock(context.effect, record.effect);
    copyBlock(context.crop, record.crop);
    copyBlock(context.mark, record.mark);
    copyBlock(context.stereo, record.video3D);
    context.volume = record.volume;
    context.subtitle.mode = record.subtitleOption;
    context.subtitle.forced = record.forcedSubtitle;
    const QString spec = composePreviewInputSpec(record, context);
    arguments << QStringLiteral("dummy") << QStringLiteral("-report") << QStringLiteral("-i")
              << spec;
}
