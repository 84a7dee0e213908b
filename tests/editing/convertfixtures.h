#pragma once

// Pieces of the tests that convert an edited row with the real converter and look at the
// output: the conversion, its first frame, its size and length, and the colour of a pixel.

#include "conversion/tcconverter.h"
#include "model/tcvideomodelitem.h"
#include "records/tcoutputsettings.h"
#include "tests/conversion/convfixtures.h"

#include <QImage>
#include <QProcess>
#include <QTest>

// Converts the row's first output into the file; the converter's result (0 when it did not end
// within two minutes).
inline int kxeConvert(TcVideoModelItem* row, const QString& path)
{
    TcOutputSettings output = *row->outputSettings(0, false);
    output.setOutputPath(QStringLiteral("ufile:") + path);
    TcConverter driver;
    driver.AddTask(&output, row->editSettings());
    return driver.Start() ? kxcPollToEnd(driver, nullptr, 120000) : 0;
}

// The frame at the time (seconds) of a file as a picture.
inline QImage kxeFrameAt(const QString& path, double seconds = 0)
{
    QProcess process;
    process.start(QStringLiteral("ffmpeg"),
                  {"-v", "error", "-ss", QString::number(seconds), "-i", path, "-frames:v", "1",
                   "-f", "image2pipe", "-c:v", "png", "-"});
    if (!process.waitForFinished(60000))
        return QImage();
    return QImage::fromData(process.readAllStandardOutput(), "PNG");
}

// One value of ffprobe about a file (for example "stream=width,height" of "v:0").
inline QString kxeProbeValue(const QString& path, const QString& streams, const QString& entries)
{
    QProcess process;
    QStringList args{"-v", "error"};
    if (!streams.isEmpty())
        args << "-select_streams" << streams;
    args << "-show_entries" << entries << "-of"
         << "csv=p=0" << path;
    process.start(QStringLiteral("ffprobe"), args);
    process.waitForFinished(60000);
    return QString::fromLatin1(process.readAllStandardOutput()).trimmed();
}

// The colour class of a pixel: r, g, b, w (white) or ? (anything else).
inline char kxeColourOf(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (r > 200 && g > 200 && b > 200)
        return 'w';
    if (r > 150 && g < 90 && b < 90)
        return 'r';
    if (g > 150 && r < 90 && b < 90)
        return 'g';
    if (b > 150 && r < 90 && g < 90)
        return 'b';
    return '?';
}
