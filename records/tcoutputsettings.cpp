/*
 * Fills and reads the text fields of the output block. The path is stored whole or refused, the
 * names and arguments are cut at a character boundary, and reads stop at each field's end.
 */
#include "records/tcoutputsettings.h"

#include "records/tcfieldtext.h"

#include <cstring>

void TcOutputSettings::clear()
{
    // Zeroing raw memory is allowed because the block is asserted trivially copyable. Every text
    // becomes empty and every number 0.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
}

bool TcOutputSettings::setOutputPath(const QString& uri)
{
    return TcFieldText::copyWhole(outputPath, sizeof(outputPath), uri);
}

void TcOutputSettings::setFormat(const QString& text)
{
    TcFieldText::copyCut(format, sizeof(format), text);
}

void TcOutputSettings::setVideoCodec(const QString& text)
{
    TcFieldText::copyCut(videoCodec, sizeof(videoCodec), text);
}

void TcOutputSettings::setAudioCodec(const QString& text)
{
    TcFieldText::copyCut(audioCodec, sizeof(audioCodec), text);
}

void TcOutputSettings::setExtraArgs(const QString& text)
{
    TcFieldText::copyCut(extraArgs, sizeof(extraArgs), text);
}

QString TcOutputSettings::outputPathText() const
{
    return tcFieldText(outputPath);
}

QString TcOutputSettings::formatText() const
{
    return tcFieldText(format);
}

QString TcOutputSettings::videoCodecText() const
{
    return tcFieldText(videoCodec);
}

QString TcOutputSettings::audioCodecText() const
{
    return tcFieldText(audioCodec);
}

QString TcOutputSettings::extraArgsText() const
{
    return tcFieldText(extraArgs);
}
