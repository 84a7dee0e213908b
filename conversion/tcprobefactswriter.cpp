/*
 * Replays the converter's command building over the parsed argument lines, with a probe that
 * records each answer, and then saves what was recorded beside the argument file. A parse failure,
 * a build that recorded nothing and a failed write all return false. A failed write also removes
 * the file it may have left.
 */
#include "conversion/tcprobefactswriter.h"

#include "platform/convertor/convarguments.h"
#include "platform/convertor/convavprobe.h"
#include "platform/convertor/convcommand.h"
#include "platform/convertor/convrecordingprobe.h"
#include "platform/inputspec/kxinputspec.h"

#include <QFile>

QString TcProbeFactsWriter::factsPath(const QString& argumentFile)
{
    return argumentFile + QStringLiteral(".probe");
}

bool TcProbeFactsWriter::write(const QString& argumentFile, const QStringList& lines,
                               const QString& appDir, int* answers)
{
    // Zeroed first, so a return before any answers are recorded reports 0.
    if (answers)
        *answers = 0;
    std::vector<std::string> text;
    text.reserve(size_t(lines.size()));
    for (const QString& line : lines)
        text.push_back(line.toStdString());
    ConvArguments args;
    kxInputSpec spec;
    std::string error;
    if (!args.parseLines(text, &error) || !kxInputSpec::parse(args.inputSpec, spec, &error))
        return false;
    ConvAvProbe avProbe;
    ConvRecordingProbe recorder(avProbe);
    ConvCommand command(recorder, appDir.toStdString());
    // The output name is the converter's to choose; it does not change what is probed. A
    // command that cannot be built still leaves the answers given until then.
    std::vector<std::string> argv;
    command.build(args, spec, args.outputPath, argv);
    if (recorder.facts().empty())
        return false;
    if (answers)
        *answers = int(recorder.facts().size());
    const QString path = factsPath(argumentFile);
    if (recorder.facts().write(QFile::encodeName(path).toStdString(), &error))
        return true;
    // A failed write may leave part of a file behind, which is removed so the converter does not
    // read half an answer list.
    QFile::remove(path);
    return false;
}
