#pragma once

// The pieces of the converter's input specification that do not need the driver: escaping and
// nesting, the bare-file specification, the part of each input file, and the steps that turn
// one source record's parts into its body (stream positions, pads and mix, watermark, 3D and
// subtitle wrappers). The preview composes its sources from the same pieces, so they live below
// both the conversion and the loading folders.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTemporaryFile;
class TcEditSettings;
struct TcInputFile;
struct TcMergeParams;
struct TcOutputSettings;

// The selected selections of one kind whose input has the URI of `input` (compared as the UTF-8
// bytes), in selection order: the streams one input file gives to a part.
template <typename Selection>
QList<const Selection*> selectedStreamsOf(Selection* const* selections, int count,
                                          const TcInputFile* input);

// Output position of the other view of a two-view 3D stream -> position of the selected view.
using TcPairMap = QMap<int, int>;

// Every "," becomes "\,"; nothing else is escaped.
QString escapeSpecCommas(const QString& text);
// "fn:%1" with the escaped text: how a nested specification or URI enters its parent.
QString fnArg(const QString& text);
// "ufile:%1" for a path (first character "/" or second ":"), other text (a URI) unchanged.
QString fileUrlArg(const QString& path);
// The specification of a bare file: "normal=raw:ffmpeg,fn:ufile:...".
QString rawInputSpec(const QString& path);
// A number in the general form (six significant digits, a point as separator).
QString specNumber(double value);
// The default channel layout (low 32 bits of FFmpeg's mask) for a channel count.
int defaultChannelLayout(int channels);

// The part of one input file of the record ("normal=raw:ffmpeg,..." with its streams, range and
// picture and sound edits, wrapped for two-view 3D and subtitle burn-in), with the video and
// audio streams it gives; empty when the input does not exist or gives no stream.
QString composeInputPart(const TcEditSettings& record, const TcOutputSettings& output,
                         const TcMergeParams* merge, int& videoCount, int& audioCount,
                         int inputIndex, TcPairMap& pairs);
// The parts of one source record, one per input file with streams (the single part of a
// record with fewer than two inputs, even when empty), with the video and audio totals.
QStringList composeInputParts(const TcEditSettings& record, const TcOutputSettings& output,
                              const TcMergeParams* merge, int& videoTotal, int& audioTotal,
                              TcPairMap& pairs);
// The output position of each selected stream of the record, input by input (video, then
// audio, then subtitles), and the number of subtitles.
QList<int> collectStreamPositions(const TcEditSettings& record, const TcMergeParams* merge,
                                  int videoTotal, int audioTotal, int& subtitleTotal);
// Adds the pad streams a merge needs and mixes several parts into one body.
QString composePadAndMix(QStringList parts, const TcMergeParams* merge, int videoTotal,
                         int audioTotal, QList<int> positions);
// "waterm=..." around the body when the record lays a picture over the video. A picture whose
// path holds "%" is copied to a temporary file (appended to markCopies, which owns it), made in
// keepIn and kept on disk when that folder is given.
QString wrapWatermark(const TcEditSettings& record, const QString& body,
                      std::vector<std::unique_ptr<QTemporaryFile>>* markCopies,
                      const QString& keepIn = QString());
// "3do=..." around the body when the record turns 3D output on.
QString wrap3DOutput(const TcEditSettings& record, const QString& body, const TcPairMap& pairs,
                     int totalCount, int videoTotal);
// "3di=..." around the part of a two-view 3D input; may lower the video count.
QString wrap3DInput(const TcEditSettings& record, const QString& part, const TcPairMap& pairs,
                    int totalCount, int& videoCount);
// "sub2v=..." around a part with video when the record burns in a subtitle.
QString wrapSubtitleBurnIn(const TcEditSettings& record, const QString& part, int videoCount,
                           int audioCount);

bool sameInputUri(const TcInputFile* a, const TcInputFile* b);

template <typename Selection>
QList<const Selection*> selectedStreamsOf(Selection* const* selections, int count,
                                          const TcInputFile* input)
{
    QList<const Selection*> out;
    for (int i = 0; i < count; ++i) {
        const Selection* selection = selections[i];
        if (selection && selection->selected && sameInputUri(selection->input, input))
            out.append(selection);
    }
    return out;
}
