/*
 * Inline builders of value-initialised stream, media-info and input-file records for the record
 * and model tests. kxMediaInfo composes kxVideoStream, kxAudioStream and kxSubtitleStream into a
 * TcMediaInfo, numbering video streams from 0 and continuing audio indexes after them. kxInput
 * wraps that info in a new TcInputFile.
 */
#pragma once

// Small builders of media records shared by the records and model tests.

#include "records/tcinputfile.h"
#include "records/tcmediainfo.h"

#include <QList>
#include <QString>

#include <cstring>

inline TcVideoStreamInfo kxVideoStream(int width, int height, int rateNum = 25, int rateDen = 1,
                                       int interlaced = 0)
{
    // Sample aspect is fixed at 1:1, pairedViewIndex at -1 and the codec at "h264"; every other
    // field stays zero from value-initialisation.
    TcVideoStreamInfo v{};
    v.width = width;
    v.height = height;
    v.frameRateNum = rateNum;
    v.frameRateDen = rateDen;
    v.sampleAspectNum = 1;
    v.sampleAspectDen = 1;
    v.interlaced = interlaced;
    v.pairedViewIndex = -1;
    std::strcpy(v.codecName, "h264");
    return v;
}

inline TcAudioStreamInfo kxAudioStream(int channels, const char* codec = "aac",
                                       int bitRate = 128000)
{
    TcAudioStreamInfo a{};
    a.sampleRate = 48000;
    a.channels = channels;
    a.bitRate = bitRate;
    // Copying at most size-1 bytes onto a zeroed record leaves the last byte zero. A long codec
    // name is cut but stays terminated.
    std::strncpy(a.codecName, codec, sizeof(a.codecName) - 1);
    return a;
}

inline TcSubtitleStreamInfo kxSubtitleStream(const char* title)
{
    TcSubtitleStreamInfo s{};
    std::strncpy(s.title, title, sizeof(s.title) - 1);
    // Kind 1 is what the copy tests read back through subtitleStream().
    s.kind = 1;
    return s;
}

// A media description with the given stream counts; video streams are 640x480 at 25 fps.
inline TcMediaInfo kxMediaInfo(int videos, int audios, int subtitles = 0, double duration = 60,
                               uint32_t flags = 0)
{
    TcMediaInfo info;
    info.duration = duration;
    info.fileDuration = duration;
    info.flags = flags;
    QList<TcVideoStreamInfo> v;
    for (int i = 0; i < videos; ++i) {
        // Stream i gets width 640 + 16*i and interlaced = i, so with two videos stream 1 is 656
        // wide and interlaced. Only the first stream is 640x480 progressive.
        TcVideoStreamInfo s = kxVideoStream(640 + 16 * i, 480, 25, 1, i);
        s.index = i;
        v.append(s);
    }
    QList<TcAudioStreamInfo> a;
    for (int i = 0; i < audios; ++i) {
        TcAudioStreamInfo s = kxAudioStream(2);
        // Audio indexes continue after the videos: 2 videos and 3 audios give audio indexes 2, 3
        // and 4.
        s.index = videos + i;
        a.append(s);
    }
    QList<TcSubtitleStreamInfo> t;
    for (int i = 0; i < subtitles; ++i) {
        t.append(kxSubtitleStream("sub"));
    }
    info.setVideoStreams(v);
    info.setAudioStreams(a);
    info.setSubtitleStreams(t);
    return info;
}

inline TcInputFile* kxInput(const TcMediaInfo& info,
                            const QString& uri = QStringLiteral("ufile:/x"))
{
    // Returns an owning raw pointer. The tests either pass it to addInput or hold it in a
    // unique_ptr.
    TcInputFile* input = TcInputFile::create(0);
    input->info = info;
    input->setUri(uri);
    return input;
}
