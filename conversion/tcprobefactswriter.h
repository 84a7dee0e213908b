#pragma once

#include <QString>
#include <QStringList>

// Writes the probe facts file beside an argument file ("<argument file>.probe"): the converter's
// own command building runs here, in the application that has FFmpeg's libraries loaded
// already, with a probe that records every answer, so that the converter program starts
// without loading them. What could not be answered here the converter asks itself.
class TcProbeFactsWriter
{
public:
    static QString factsPath(const QString& argumentFile);
    // lines: the argument file's lines. False when no file was written (nothing to answer, or
    // the folder refused it); the conversion runs all the same.
    static bool write(const QString& argumentFile, const QStringList& lines, const QString& appDir,
                      int* answers = nullptr);
};
