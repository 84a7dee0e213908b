#pragma once

// The pitch of a converted file's sound, for tests that tell joined parts apart by their tones.

#include "tests/conversion/convfixtures.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The tone of the first audio stream (from the given second on, for the given length when above
// 0): its zero crossings per second, halved; 0 when there is too little sound to tell.
inline double kxcToneOf(const QString& path, double from = 0, double length = 0)
{
    QByteArray pcm;
    QStringList arguments{"-v", "error", "-ss", QString::number(from), "-i", path};
    if (length > 0)
        arguments << "-t" << QString::number(length);
    arguments << QStringList{"-map", "0:a:0", "-ac", "1", "-ar", "48000", "-f", "s16le", "-"};
    if (!kxcRun(QStringLiteral("ffmpeg"), arguments, &pcm) || pcm.size() < 4800)
        return 0;
    const auto* samples = reinterpret_cast<const qint16*>(pcm.constData());
    const int count = pcm.size() / 2;
    int crossings = 0;
    for (int i = 1; i < count; ++i)
        crossings += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
    return crossings / 2.0 / (count / 48000.0);
}

// An H.264/AAC clip of the lavfi picture ("color=c=red:size=64x48:rate=25") with a tone of the
// frequency, both of the given seconds; true when ffmpeg made it.
inline bool kxcMakeToneClip(const QString& path, const QString& picture, int tone, double seconds)
{
    const QString d = QString::number(seconds);
    return kxcRun(
        QStringLiteral("ffmpeg"),
        {"-v",
         "error",
         "-y",
         "-f",
         "lavfi",
         "-i",
         QStringLiteral("%1:duration=%2").arg(picture, d),
         "-f",
         "lavfi",
         "-i",
         QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2").arg(tone).arg(d),
         "-pix_fmt",
         "yuv420p",
         "-c:v",
         "libx264",
         "-preset",
         "ultrafast",
         "-c:a",
         "aac",
         path});
}
