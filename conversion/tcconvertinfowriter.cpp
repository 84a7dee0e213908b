/*
 * Records a conversion for a later run outside the application. The constructor splits the output
 * and source paths into the output folder, file name and source folder name, and the path getters
 * build on these. `write` copies both argument files under numbered names. It then appends run
 * lines to two per-folder scripts and registers each script once in two master scripts beside the
 * output.
 */
#include "conversion/tcconvertinfowriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TcConvertInfoWriter::TcConvertInfoWriter(const QString& outputPath, const QString& sourcePath,
                                         const QString& appDir)
    : m_appDir(appDir)
{
    // Backslashes become slashes so Windows-style paths split too. With no slash, `lastIndexOf`
    // gives -1, the folder is "." and `mid(0)` keeps the whole path as the file name.
    QString output = outputPath;
    output.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = output.lastIndexOf(QLatin1Char('/'));
    m_outputFolder =
        QFileInfo(slash >= 0 ? output.left(slash) : QStringLiteral(".")).absoluteFilePath();
    m_fileName = output.mid(slash + 1);
    QString source = sourcePath;
    source.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // This is the last component of the source's absolute folder. For "/a.mp4" that folder is "/",
    // whose name is empty, so "_" is used instead.
    m_inputFolderName = QFileInfo(QFileInfo(source).absolutePath()).fileName();
    m_inputFolderName.replace(QLatin1Char(':'), QLatin1Char('_'));
    if (m_inputFolderName.isEmpty())
        m_inputFolderName = QStringLiteral("_");
}

QString TcConvertInfoWriter::workFolder() const
{
    return m_outputFolder + QLatin1Char('/') + m_inputFolderName;
}

QString TcConvertInfoWriter::keptFilesFolder() const
{
    return workFolder() + QStringLiteral("/marks");
}

QString TcConvertInfoWriter::movedOutputPath() const
{
    return workFolder() + QLatin1Char('/') + m_fileName;
}

QString TcConvertInfoWriter::checksumPath() const
{
    return workFolder() + QStringLiteral("/md5s/") + m_fileName + QStringLiteral(".md5");
}

QString TcConvertInfoWriter::quoted(const QString& text)
{
    QString out = text;
    // For example, it's becomes 'it'\''s': the quote closes, an escaped quote follows, and the
    // quote reopens.
    out.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

bool TcConvertInfoWriter::append(const QString& script, const QStringList& lines)
{
    QFile file(script);
    // This is checked before opening, because opening creates the file. Only a new script gets the
    // shebang line and, after closing, the owner-execute bit.
    const bool fresh = !file.exists();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray text;
    if (fresh)
        text = "#!/bin/sh\n";
    for (const QString& line : lines)
        text += line.toUtf8() + '\n';
    // Succeeds only when every byte was written.
    const bool written = file.write(text) == text.size();
    file.close();
    if (fresh)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return written;
}

bool TcConvertInfoWriter::appendOnce(const QString& script, const QString& line) const
{
    QFile file(script);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return false;
        // If the line is already present as a whole line, nothing is written. Each folder script
        // is therefore called once from a master script, however many tasks share the folder.
        if (QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')).contains(line))
            return true;
        file.close();
    }
    return append(script, {line});
}

bool TcConvertInfoWriter::write(const QString& argumentFile,
                                const QString& checksumArgumentFile) const
{
    const QString work = workFolder();
    for (const QString& folder : {work + QStringLiteral("/Convertargfiles"),
                                  work + QStringLiteral("/md5"), work + QStringLiteral("/md5s")}) {
        // `mkpath` also creates missing parents and succeeds when the folder exists already.
        if (!QDir().mkpath(folder))
            return false;
    }
    // For example, "clip.mp4" gives the row key "clip_mp4".
    QString rowKey = m_fileName;
    rowKey.replace(QLatin1Char('.'), QLatin1Char('_'));
    // The first free number is taken; the checksum copy continues the same count.
    int counter = 0;
    auto copyTo = [&](const QString& source, const QString& folder, QString& copied) {
        for (; counter < kMaxCopies; ++counter) {
            copied =
                folder + QLatin1Char('/') + rowKey + QLatin1Char('_') + QString::number(counter);
            // `QFile::copy` fails when the target exists, which is how a free number is found. For
            // example, with clip_mp4_0 and clip_mp4_1 taken, the arguments go to clip_mp4_2, and
            // the checksum copy first tries md5/clip_mp4_3.
            if (QFile::copy(source, copied)) {
                ++counter;
                return true;
            }
        }
        return false;
    };
    QString copiedArguments, copiedChecksum;
    if (!copyTo(argumentFile, work + QStringLiteral("/Convertargfiles"), copiedArguments) ||
        !copyTo(checksumArgumentFile, work + QStringLiteral("/md5"), copiedChecksum))
        return false;

    // Each run changes to the application folder and runs the converter on the copied argument
    // file. If the expected result is then missing, it appends the row key to a log, so the log
    // lists rows that gave no output.
    auto lines = [&](const QString& copied, const QString& result, const QString& log) {
        return QStringList{QStringLiteral("cd ") + quoted(m_appDir),
                           QStringLiteral("./KelvaneConvertor ") + quoted(copied),
                           QStringLiteral("if [ ! -e ") + quoted(result) +
                               QStringLiteral(" ]; then echo ") + quoted(rowKey) +
                               QStringLiteral(" >> ") + quoted(log) + QStringLiteral("; fi")};
    };
    const QString script = work + QLatin1Char('/') + m_inputFolderName + QStringLiteral(".sh");
    const QString checksumScript =
        work + QLatin1Char('/') + m_inputFolderName + QStringLiteral("_md5.sh");
    bool ok = append(script, lines(copiedArguments, movedOutputPath(),
                                   m_outputFolder + QStringLiteral("/log.txt")));
    // The append is evaluated before `&& ok`, so every script is still written after an earlier
    // failure, while `ok` keeps any failure.
    ok = append(checksumScript, lines(copiedChecksum, checksumPath(),
                                      m_outputFolder + QStringLiteral("/md5log.txt"))) &&
         ok;
    ok = appendOnce(m_outputFolder + QStringLiteral("/allfile.sh"),
                    QStringLiteral("sh ") + quoted(script)) &&
         ok;
    ok = appendOnce(m_outputFolder + QStringLiteral("/allmd5file.sh"),
                    QStringLiteral("sh ") + quoted(checksumScript)) &&
         ok;
    return ok;
}
