#pragma once

// How a preview names its source to the player library: the same specification language as
// the conversion, but carrying only the file, its stream choice, probe values and the input's
// own range. The edits travel in the preview context, where they can change while it plays.

#include "platform/player/avpreviewcontext.h"

#include <QString>
#include <QStringList>

class TcEditSettings;
struct TcInputFile;

// Copies the record's flags and edit blocks into the context, composes the specification and
// appends "dummy", "-report", "-i" and the specification to the list.
void composePreviewArguments(const TcEditSettings& record, QStringList& arguments,
                             AVPreviewContext& context);
// The specification; writes the context's three stream fields and may clear the 3D input
// fields and the 3D flag.
QString composePreviewInputSpec(const TcEditSettings& record, AVPreviewContext& context);
// The specification of one input file with the leading components given.
QString composePreviewInputPart(const TcInputFile& input, const QStringList& components,
                                bool videoPart, AVPreviewContext& context);
