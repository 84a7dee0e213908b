#include "loading/tcmediaprobe.h"

#include "platform/kxloghelper/kxloghelper.h"
#include "platform/player/avmediainput.h"
#include "platform/player/yqplayer.h"
#include "records/tcmediainfo.h"
#include "records/tcspeccomposer.h"

#include <cstring>

namespace {

const TcPlayerProbeCalls kPlayerLibrary = {
    &YqPlayer::getFileInfoAndThumbnailEx, &YqPlayer::freeFileInfo,    &YqPlayer::freeThumbnail,
    &avMedia_IsUsableInputStream,         &avMedia_BetterVideoStream, true};

const TcPlayerProbeCalls* g_calls = &kPlayerLibrary;

const char* const kLogTag = "QTCPreviewWrapper:GetFileInfo";

// strncpy into a 64-byte field: padded with NULs, no terminator for a 64-byte source. The
// source is read no further than the field's size.
template <size_t N> void copyField(char (&target)[N], const char (&source)[N])
{
    std::strncpy(target, source, N);
}

int boundedLength(const char* text, size_t size)
{
    return int(strnlen(text, size));
}

bool sameProgram(int position, int otherPosition, const avMediainputfile* file)
{
    return TcMediaProbe::findStreamProgram(position, file) ==
           TcMediaProbe::findStreamProgram(otherPosition, file);
}

void freeRecords(avMediainputfile** file, AVFileThumbnail** thumbnail)
{
    const TcPlayerProbeCalls& calls = TcMediaProbe::playerCalls();
    calls.freeFileInfo(file);
    if (thumbnail)
        calls.freeThumbnail(thumbnail);
}

} // namespace

bool getMediaFileInfo(const QString& source, TcMediaInfo* info, const std::atomic<bool>* interrupt)
{
    return TcMediaProbe::probe(source, info, nullptr, nullptr, interrupt);
}

bool getMediaFileInfoAndThumbnail(const QString& source, TcMediaInfo* info, int width, int height,
                                  QImage* thumbnail, bool* hasThumbnail,
                                  const std::atomic<bool>* interrupt)
{
    // The library chooses the picture's size; the wanted size only says that one is wanted.
    Q_UNUSED(width);
    Q_UNUSED(height);
    if (hasThumbnail)
        *hasThumbnail = false;
    return TcMediaProbe::probe(source, info, thumbnail, hasThumbnail, interrupt);
}

const TcPlayerProbeCalls& TcMediaProbe::playerCalls()
{
    return *g_calls;
}

void TcMediaProbe::setPlayerCalls(const TcPlayerProbeCalls* calls)
{
    g_calls = calls ? calls : &kPlayerLibrary;
}

bool TcMediaProbe::probe(const QString& source, TcMediaInfo* info, QImage* thumbnail,
                         bool* hasThumbnail, const std::atomic<bool>* interrupt)
{
    if (hasThumbnail)
        *hasThumbnail = false;
    if (!info)
        return false;
    const bool wantThumbnail = thumbnail && hasThumbnail;
    int probeSize = kFirstProbeSize;
    int analyzeDuration = kFirstAnalyzeDuration;
    doubleProbeSizeFor3D(source, probeSize);

    avMediainputfile* file = nullptr;
    AVFileThumbnail* picture = nullptr;
    AVFileThumbnail** picturePtr = wantThumbnail ? &picture : nullptr;
    if (!probeMediaFileWithRetry(source, &file, picturePtr, probeSize, analyzeDuration, interrupt))
        return false;

    int result = 0;
    if (probeSize >= kLargeProbeSize) {
        result = fillMediaInputInfo(file, info, probeSize, analyzeDuration);
    } else {
        result = fillMediaInputInfo(file, info, probeSize, analyzeDuration);
        if (result == -1) {
            probeSize = kLargeProbeSize;
            analyzeDuration = kLargeAnalyzeDuration;
            freeRecords(&file, picturePtr);
            if (!probeMediaFileWithRetry(source, &file, picturePtr, probeSize, analyzeDuration,
                                         interrupt))
                return false;
            result = fillMediaInputInfo(file, info, probeSize, analyzeDuration);
        }
    }

    if (wantThumbnail && result > 0 && picture && picture->valid) {
        const QImage image = thumbnailImage(picture);
        if (!image.isNull()) {
            *thumbnail = image;
            *hasThumbnail = true;
        }
    }
    freeRecords(&file, picturePtr);
    return result > 0;
}

void TcMediaProbe::doubleProbeSizeFor3D(const QString& source, int& probeSize)
{
    if (source.startsWith(QLatin1String("ubd3d:")) || source.startsWith(QLatin1String("ubf3d:")))
        probeSize *= 2;
}

QStringList TcMediaProbe::probeArguments(const QString& specification, int probeSize,
                                         int analyzeDuration)
{
    return {QStringLiteral("dummy"),
            QStringLiteral("-probesize"),
            QString::number(probeSize),
            QStringLiteral("-analyzeduration"),
            QString::number(analyzeDuration),
            QStringLiteral("-report"),
            QStringLiteral("-i"),
            specification};
}

int TcMediaProbe::probeMediaFile(const QString& specification, avMediainputfile** file,
                                 AVFileThumbnail** thumbnail, int probeSize, int analyzeDuration,
                                 const std::atomic<bool>* interrupt)
{
    const bool ok = playerCalls().getFileInfoAndThumbnailEx(
        probeArguments(specification, probeSize, analyzeDuration), file, thumbnail, interrupt);
    if (!ok || !*file || (*file)->nb_streams == 0 || !(*file)->streams || !(*file)->streams[0])
        return -1;
    return (*file)->streams[0]->probe_count;
}

bool TcMediaProbe::probeMediaFileWithRetry(const QString& source, avMediainputfile** file,
                                           AVFileThumbnail** thumbnail, int& probeSize,
                                           int& analyzeDuration, const std::atomic<bool>* interrupt)
{
    const QString specification = rawInputSpec(source);
    freeRecords(file, thumbnail);
    int result =
        probeMediaFile(specification, file, thumbnail, probeSize, analyzeDuration, interrupt);
    if (result < 0) {
        freeRecords(file, thumbnail);
        return false;
    }
    if (result == 0 && probeSize < kLargeProbeSize) {
        freeRecords(file, thumbnail);
        probeSize = kLargeProbeSize;
        analyzeDuration = kLargeAnalyzeDuration;
        result =
            probeMediaFile(specification, file, thumbnail, probeSize, analyzeDuration, interrupt);
        if (result < 0) {
            freeRecords(file, thumbnail);
            return false;
        }
    }
    return true;
}

int TcMediaProbe::findStreamProgram(int position, const avMediainputfile* file)
{
    for (uint32_t i = 0; i < file->nb_programs; ++i) {
        const avMediaProgram* program = file->programs[i];
        if (!program)
            continue;
        for (uint32_t k = 0; k < program->nb_stream_indexes; ++k) {
            if (program->stream_indexes[k] == position)
                return int(i);
        }
    }
    return -1;
}

bool TcMediaProbe::isSkippedAudioContainer(const avMediaStream* stream,
                                           const avMediainputfile* file)
{
    if (stream->codec_type != AVMEDIA_KIND_AUDIO || stream->probe_count > 0)
        return false;
    const QByteArray format(file->format_name,
                            boundedLength(file->format_name, sizeof(file->format_name)));
    return format == "swf" || format == "rm" || format == "asf";
}

void TcMediaProbe::copyVideoStreamInfo(const avMediaStream* stream, TcVideoStreamInfo* info)
{
    std::memset(info, 0, sizeof(*info));
    info->index = stream->index;
    info->id = stream->id;
    info->width = stream->width;
    info->height = stream->height;
    const bool hasSampleAspect = stream->sample_aspect_num != 0 && stream->sample_aspect_den != 0;
    info->sampleAspectNum = hasSampleAspect ? stream->sample_aspect_num : 1;
    info->sampleAspectDen = hasSampleAspect ? stream->sample_aspect_den : 1;
    int64_t num = int64_t(stream->width) * info->sampleAspectNum;
    int64_t den = int64_t(stream->height) * info->sampleAspectDen;
    YqPlayer::rational_reduce(&num, &den, num, den, 1048576);
    info->displayAspectNum = int32_t(num);
    info->displayAspectDen = int32_t(den);
    info->frameRateNum = stream->frame_rate_num;
    info->frameRateDen = stream->frame_rate_den;
    copyField(info->codecName, stream->codec_name);
    info->bitRate = stream->bit_rate;
    info->interlaced = stream->interlaced;
    info->formatCode = stream->pixel_format;
    info->pairedViewIndex = stream->paired_view;
}

void TcMediaProbe::copyAudioStreamInfo(const avMediaStream* stream, TcAudioStreamInfo* info)
{
    std::memset(info, 0, sizeof(*info));
    info->index = stream->index;
    info->id = stream->id;
    info->sampleRate = stream->sample_rate;
    info->channels = stream->channels;
    info->channelLayout = stream->channel_layout;
    copyField(info->probeText, stream->channel_text);
    copyField(info->codecName, stream->codec_name);
    info->bitRate = stream->bit_rate;
    copyField(info->title, stream->language);
    info->sampleFormat = stream->sample_format;
}

int TcMediaProbe::fillMediaInputInfo(const avMediainputfile* file, TcMediaInfo* info, int probeSize,
                                     int analyzeDuration)
{
    const TcPlayerProbeCalls& calls = playerCalls();
    info->clear();
    info->duration = file->duration;
    info->fileDuration = file->duration;
    info->flags = (file->is_multi_stream_3d ? 2u : 0u) | (file->is_protected ? 1u : 0u);
    info->probesize = probeSize;
    info->analyzeduration = analyzeDuration;
    QList<TcProgramInfo> programs;
    for (uint32_t i = 0; i < file->nb_programs; ++i) {
        const avMediaProgram* source = file->programs[i];
        TcProgramInfo program;
        program.id = source->id;
        QList<int32_t> positions;
        for (uint32_t k = 0; k < source->nb_stream_indexes; ++k)
            positions.append(source->stream_indexes[k]);
        program.setStreamIndexes(positions);
        programs.append(program);
    }
    info->setPrograms(programs);
    logDone(kLogTag, 1, "duration %f, multi-stream 3D %d, probe size %d, analyze duration %d",
            file->duration, file->is_multi_stream_3d, probeSize, analyzeDuration);

    // Stream positions by kind; the video list in the chosen order.
    QList<int> video, audio, subtitle, skipped;
    for (uint32_t i = 0; i < file->nb_streams; ++i) {
        const avMediaStream* stream = file->streams[i];
        if (!calls.isUsableInputStream(stream) || isSkippedAudioContainer(stream, file)) {
            skipped.append(int(i));
            continue;
        }
        switch (stream->codec_type) {
        case AVMEDIA_KIND_VIDEO:
            if (!video.isEmpty() && calls.betterVideoStream(file->streams[video.first()], stream))
                video.prepend(int(i));
            else
                video.append(int(i));
            break;
        case AVMEDIA_KIND_AUDIO:
            audio.append(int(i));
            break;
        case AVMEDIA_KIND_SUBTITLE:
            subtitle.append(int(i));
            break;
        default:
            break;
        }
    }

    QList<TcVideoStreamInfo> videoRecords;
    for (int position : video) {
        const avMediaStream* s = file->streams[position];
        logDone(kLogTag, 1,
                "video %d: codec_exist %d, codec_time_base %d/%d, codec_name %.*s, duration %f, "
                "flags %d, width %d, height %d, id %d, index %d",
                position, s->codec_exist, s->time_base_num, s->time_base_den,
                boundedLength(s->codec_name, sizeof(s->codec_name)), s->codec_name, s->duration,
                s->flags, s->width, s->height, s->id, s->index);
        TcVideoStreamInfo record;
        copyVideoStreamInfo(s, &record);
        videoRecords.append(record);
    }

    QList<TcAudioStreamInfo> audioRecords;
    for (int position : audio) {
        const avMediaStream* s = file->streams[position];
        if (!video.isEmpty()) {
            const avMediaStream* firstVideo = file->streams[video.first()];
            if (!sameProgram(position, video.first(), file))
                continue;
            if (video.size() > 1 && audio.size() > 1 && file->nb_programs == 0) {
                const long long distance = s->start_time - firstVideo->start_time;
                if (distance > kMaxAudioStartDistance || distance < -kMaxAudioStartDistance) {
                    if (probeSize >= kLargeProbeSize)
                        continue;
                    return -1;
                }
            }
        }
        TcAudioStreamInfo record;
        copyAudioStreamInfo(s, &record);
        audioRecords.append(record);
    }

    QList<TcSubtitleStreamInfo> subtitleRecords;
    if (!videoRecords.isEmpty()) {
        for (int position : subtitle) {
            if (!sameProgram(position, video.first(), file))
                continue;
            const avMediaStream* s = file->streams[position];
            TcSubtitleStreamInfo record;
            std::memset(&record, 0, sizeof(record));
            record.index = s->index;
            record.id = s->id;
            copyField(record.title, s->language);
            record.kind = s->subtitle_kind;
            subtitleRecords.append(record);
        }
    }

    info->setVideoStreams(videoRecords);
    info->setAudioStreams(audioRecords);
    info->setSubtitleStreams(subtitleRecords);

    // Audio that the first probe could not read beside the video: look further before giving
    // the row no sound.
    if (audioRecords.isEmpty() && !skipped.isEmpty() && !video.isEmpty() &&
        probeSize < kLargeProbeSize) {
        for (int position : skipped) {
            if (file->streams[position]->codec_type == AVMEDIA_KIND_AUDIO &&
                sameProgram(position, video.first(), file))
                return -1;
        }
    }
    return int(videoRecords.size() + audioRecords.size());
}

QImage TcMediaProbe::thumbnailImage(const AVFileThumbnail* thumbnail)
{
    if (!thumbnail || !thumbnail->valid || !thumbnail->data || thumbnail->width <= 0 ||
        thumbnail->height <= 0 || thumbnail->linesize < thumbnail->width * 3)
        return QImage();
    QImage image(thumbnail->width, thumbnail->height, QImage::Format_RGB888);
    if (image.isNull())
        return QImage();
    for (int row = 0; row < thumbnail->height; ++row)
        std::memcpy(image.scanLine(row), thumbnail->data + size_t(row) * thumbnail->linesize,
                    size_t(thumbnail->width) * 3);
    return image;
}
