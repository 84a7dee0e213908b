#pragma once

#include <QString>

#include <cstdint>
#include <type_traits>

// The settings block of one output, handed whole to the converter: each conversion task keeps
// its own copy, so it is a plain record of exactly these fields, in this order, without gaps.
// Texts are UTF-8 and zero-terminated; a new block is all zero.
struct TcOutputSettings
{
    enum
    {
        PathSize = 512,
        NameSize = 32,
        ExtraSize = 512
    };
    enum OutputControl : int32_t
    {
        BothStreams = 0,
        AudioOnly = 1,
        NoAudio = 2
    };

    char outputPath[PathSize]; // "ufile:" and the output file path; set before a run
    char format[NameSize];     // container format name
    int32_t outputControl;     // OutputControl
    char videoCodec[NameSize];
    int32_t width; // pixels
    int32_t height;
    int32_t frameRate; // frames per second x 1000; below 1 keeps the source's rate
    int32_t videoBitRate;
    int32_t displayRatioWidth; // a zero term makes the converter use width and height
    int32_t displayRatioHeight;
    char audioCodec[NameSize];
    int32_t sampleRate; // Hz
    int32_t channels;
    int32_t audioBitRate;      // 0 takes the first source's audio bit rate
    char extraArgs[ExtraSize]; // further converter arguments

    void clear();

    // The output path is stored whole or refused (false, field empty).
    bool setOutputPath(const QString& uri);
    // Names and arguments are cut at a character boundary when they do not fit.
    void setFormat(const QString& text);
    void setVideoCodec(const QString& text);
    void setAudioCodec(const QString& text);
    void setExtraArgs(const QString& text);

    QString outputPathText() const;
    QString formatText() const;
    QString videoCodecText() const;
    QString audioCodecText() const;
    QString extraArgsText() const;
};

static_assert(std::is_trivially_copyable<TcOutputSettings>::value &&
                  std::is_standard_layout<TcOutputSettings>::value,
              "the output block is copied whole");
static_assert(sizeof(TcOutputSettings) == 512 + 32 + 4 + 32 + 6 * 4 + 32 + 3 * 4 + 512,
              "the output block holds exactly its fields");
