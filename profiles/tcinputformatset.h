#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// The input formats of one input set of the catalogue, as the catalogue reader fills them: the
// format names with their file patterns ("*.avi;*.divx"), the pattern texts grouped for the
// open-file dialog, the accepted lower-case suffixes and whether any file may be chosen. The
// input filter derives from it, so the reader fills the filter in place.
class TcInputFormatSet
{
public:
    QStringList formatNames;
    QMap<QString, QString> patternsByName;
    QString allPatterns;
    QString audioPatterns;
    QString videoPatterns;
    int formatCount = 0;
    int audioFormatCount = 0;
    int videoFormatCount = 0;
    QSet<QString> suffixes;
    bool allFilesAllowed = false;
};
