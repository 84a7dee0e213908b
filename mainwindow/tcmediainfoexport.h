#pragma once

#include <QString>
#include <QStringList>

#include <atomic>

struct TcMediaInfo;

// The hidden media-information export of the file list: every file below a source folder is
// probed and its streams are written as "key<TAB>:<TAB>value" lines to a text file of the same
// relative path under a target folder, with ".txt" appended. Folders are not created: a file
// whose folder does not exist under the target is skipped, as is a file that cannot be probed.
// Everything here may run off the GUI thread.
class TcMediaInfoExport
{
public:
    // Appends the files below folder: entries by name (letter case counts), files before
    // folders, hidden ones left out; linked folders are not entered. False when the folder
    // does not exist.
    static bool collectFiles(QStringList* list, const QString& folder);
    // The text written for one probed file (lines end with CR LF).
    static QString infoText(const TcMediaInfo& info, qint64 fileSize);
    // Probes and writes every listed file below source into target; the number written.
    static int exportFiles(const QStringList& files, const QString& source, const QString& target,
                           const std::atomic<bool>* cancel = nullptr);
};
