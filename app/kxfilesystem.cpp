/*
 * Answers questions about drives and folders. Mount-table lookups go to kxMountTable; directory
 * listings and probe writes are done here. opticalDriveOf resolves the path and returns the first
 * optical drive that contains it, comparing whole components. isOnOpticalDrive builds on that
 * lookup, and udfVolumeLabel asks the table for the file system and label of the volume.
 */
#include "app/kxfilesystem.h"

#include "app/kxmounttable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Compares every entry name in the folder, ignoring case, against each wanted name; a missing or
// unreadable folder lists nothing and gives false.
bool hasEntry(const QString& folder, const QStringList& names)
{
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries, QDir::Unsorted);
    for (const QString& entry : entries) {
        for (const QString& name : names) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}
} // namespace

bool opticalDrives(QStringList& drives)
{
    return kxMountTable::opticalDrives(&drives);
}

bool isOnOpticalDrive(const QString& path)
{
    return !opticalDriveOf(path).isEmpty();
}

QString opticalDriveOf(const QString& path)
{
    QStringList drives;
    if (path.isEmpty() || !opticalDrives(drives))
        return QString();
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // A path that does not exist has no canonical form, so its absolute form is compared instead.
    const QString target = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    for (const QString& drive : qAsConst(drives)) {
        if (kxMountTable::isPathWithin(target, drive))
            return drive;
    }
    return QString();
}

QString udfVolumeLabel(const QString& root)
{
    if (root.isEmpty() || kxMountTable::fileSystemName(root) != QLatin1String("udf"))
        return QString();
    return kxMountTable::volumeLabel(root);
}

bool hasVideoTsFolder(const QString& folder)
{
    return hasEntry(folder, {QStringLiteral("VIDEO_TS")});
}

bool hasBdmvFolder(const QString& folder)
{
    return hasEntry(folder, {QStringLiteral("BDMV"), QStringLiteral("BDAV")});
}

bool isFolderWritable(const QString& folder)
{
    QString probe = folder + QStringLiteral("/1.temp");
    // Picks the first free probe name: 1.temp, then 1(0).temp, 1(1).temp and so on. Dangling links
    // are skipped too, since exists() is false for them.
    for (int counter = 0; QFileInfo::exists(probe) || QFileInfo(probe).isSymLink(); ++counter)
        probe = folder + QStringLiteral("/1(%1).temp").arg(counter);

    QFile file(probe);
    // NewOnly: never write through a file or link that appeared meanwhile.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::NewOnly))
        return false;
    const bool written = file.write("1234567890", 10) == 10 && file.flush();
    file.close();
    if (!written)
        return false; // the test ends at the failed write; the empty probe is left as it is
    return file.remove();
}

QString toBackslashes(const QString& path)
{
    QString copy = path;
    return copy.replace(QLatin1Char('/'), QLatin1Char('\\'));
}
