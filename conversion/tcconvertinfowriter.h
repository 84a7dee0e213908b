#pragma once

#include <QString>
#include <QStringList>

// Writes what convert-info mode leaves for running a conversion later, outside the
// application: beside the output, a folder named after the source's folder holding copies of
// the argument files (the conversion's and one that makes the converter write a checksum of
// the same output), and POSIX shell scripts that run them. Every path in a script is
// single-quoted, so no file name can run a command of its own.
class TcConvertInfoWriter
{
public:
    // outputPath: the task's output ("ufile:" removed); sourcePath: its first source file.
    TcConvertInfoWriter(const QString& outputPath, const QString& sourcePath,
                        const QString& appDir);

    // Where the conversion writes when run from the scripts, and its checksum file.
    QString movedOutputPath() const;
    QString checksumPath() const;
    // The folder of the saved files beside the output, and the one in it where copies of the
    // files the saved argument files name (a watermark picture) are kept for as long as they.
    QString workFolder() const;
    QString keptFilesFolder() const;

    // Copies the two argument files into the work folder and appends their lines to the
    // scripts; false when the folders or copies cannot be made.
    bool write(const QString& argumentFile, const QString& checksumArgumentFile) const;

    // The text in single quotes for a POSIX shell: every "'" becomes '\''.
    static QString quoted(const QString& text);
    // The number of copies of one row's argument files tried before giving up.
    static constexpr int kMaxCopies = 10000;

private:
    bool appendOnce(const QString& script, const QString& line) const;
    static bool append(const QString& script, const QStringList& lines);

    QString m_outputFolder, m_fileName, m_inputFolderName, m_appDir;
};
