#pragma once

// Shared pieces of the editor tests: clips made with ffmpeg, rows probed from them, answers to
// the editors' message boxes and reads of their controls.

#include "loading/tcmediaprobe.h"
#include "records/tcmediainfo.h"
#include "tests/model/listfixtures.h"
#include "tests/support/kxtestharness.h"
#include "widgets/kxmessagebox.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStringList>

// Runs ffmpeg with the arguments (no shell); true on success.
inline bool kxeFfmpeg(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("ffmpeg"),
                  QStringList{"-nostdin", "-v", "error", "-y"} + arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("ffmpeg failed: %s", process.readAll().constData());
        return false;
    }
    return true;
}

// A grey clip of the size (flat mid grey, so that brightness shows in every pixel) with a
// 440 Hz tone; coded as interlaced, top field first, when asked.
inline bool kxeGreyClip(const QString& path, const QString& size, double seconds,
                        bool withAudio = true, bool interlaced = false)
{
    QStringList args{"-f", "lavfi", "-i",
                     QStringLiteral("color=c=0x808080:s=%1:r=25:d=%2").arg(size).arg(seconds)};
    if (withAudio)
        args << QStringList{"-f", "lavfi", "-i",
                            QStringLiteral("sine=f=440:r=44100:d=%1").arg(seconds)};
    if (interlaced)
        args << QStringList{"-vf", "setfield=tff", "-flags", "+ildct+ilme"};
    args << QStringList{"-pix_fmt", "yuv420p", "-c:v", "libx264", "-preset", "ultrafast"};
    if (withAudio)
        args << QStringList{"-c:a", "aac"};
    args << path;
    return kxeFfmpeg(args);
}

// Four coloured quarters (red, green / blue, white) so that a crop shows which part it kept.
inline bool kxeQuarterClip(const QString& path, double seconds)
{
    return kxeFfmpeg(
        {"-filter_complex",
         QStringLiteral(
             "color=c=red:s=160x120:r=25:d=%1[a];color=c=0x00ff00:s=160x120:r=25:d=%1[b];"
             "color=c=blue:s=160x120:r=25:d=%1[c];color=c=white:s=160x120:r=25:d=%1[d];"
             "[a][b]hstack[top];[c][d]hstack[bottom];[top][bottom]vstack,format=yuv420p[v]")
             .arg(seconds),
         "-f", "lavfi", "-i", QStringLiteral("sine=f=440:r=44100:d=%1").arg(seconds), "-map", "[v]",
         "-map", "0:a", "-c:v", "libx264", "-preset", "ultrafast", "-crf", "10", "-c:a", "aac",
         path});
}

// A sound-only file.
inline bool kxeToneFile(const QString& path, double seconds)
{
    return kxeFfmpeg({"-f", "lavfi", "-i", QStringLiteral("sine=f=440:r=44100:d=%1").arg(seconds),
                      "-c:a", "aac", path});
}

// The probed description of a file, as the loader gives it to a row.
inline TcMediaInfo kxeProbe(const QString& path, bool* ok)
{
    TcMediaInfo info;
    *ok = getMediaFileInfo(path, &info);
    return info;
}

// Answers the next framework message box with the standard button, recording its text.
inline void kxeAnswer(QDialogButtonBox::StandardButton button, QString* text = nullptr,
                      int* shown = nullptr)
{
    kxTestOnNextModal<kxMessageBox>([button, text, shown](kxMessageBox* box) {
        if (text)
            *text = box->findChild<QLabel*>(QStringLiteral("labelinfo"))->text();
        if (shown)
            ++*shown;
        box->buttonBox()->button(button)->click();
    });
}

// The mean of the red, green and blue values of a picture (0..255).
inline double kxeMeanLevel(const QImage& image)
{
    if (image.isNull())
        return -1;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    double sum = 0;
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* line = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width() * 3; ++x)
            sum += line[x];
    }
    return sum / (double(rgb.width()) * rgb.height() * 3);
}

// The mean absolute difference of two pictures of the same size per colour value.
inline double kxeDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1e9;
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const uchar* p = x.constScanLine(row);
        const uchar* q = y.constScanLine(row);
        for (int i = 0; i < x.width() * 3; ++i)
            sum += std::abs(int(p[i]) - int(q[i]));
    }
    return sum / (double(x.width()) * x.height() * 3);
}
