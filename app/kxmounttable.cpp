/*
 * Reads the kernel's mount table and the device folders around it. From these it answers which
 * mount holds a path, which mounts are optical discs, and their file-system names, labels and free
 * space. Each static query rereads the table, taking file locations from sources(), which copies
 * the configured ones under a mutex. A kxMountTable object keeps the distinct mount points and
 * watches the open table for the kernel's change event. On refresh it compares the old and new
 * lists and emits removals before additions.
 */
#include "app/kxmounttable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSocketNotifier>
#include <QStorageInfo>

#include <algorithm>

namespace {
QMutex g_sourcesMutex;
kxMountTable::Sources g_sources;

// Copies the configured locations under the lock and gives each empty one its system default, so a
// test may override only some.
kxMountTable::Sources sources()
{
    QMutexLocker lock(&g_sourcesMutex);
    kxMountTable::Sources s = g_sources;
    if (s.mountInfo.isEmpty())
        s.mountInfo = QStringLiteral("/proc/self/mountinfo");
    if (s.sysBlock.isEmpty())
        s.sysBlock = QStringLiteral("/sys/class/block");
    if (s.devices.isEmpty())
        s.devices = QStringLiteral("/dev");
    if (s.byLabel.isEmpty())
        s.byLabel = QStringLiteral("/dev/disk/by-label");
    if (s.udevData.isEmpty())
        s.udevData = QStringLiteral("/run/udev/data");
    return s;
}

// The table writes blanks, tabs, line ends and backslashes in paths as "\ooo" (octal).
QString unescapeOctal(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        // Three octal digits give one byte, so "\040" becomes a blank; a backslash without three
        // octal digits after it is kept as it is.
        if (field.at(i) == '\\' && i + 3 < field.size()) {
            const QByteArray digits = field.mid(i + 1, 3);
            const bool octal = std::all_of(digits.begin(), digits.end(),
                                           [](char c) { return c >= '0' && c <= '7'; });
            const int value = digits.toInt(nullptr, 8);
            if (octal && value < 256) {
                out.append(char(value));
                i += 3;
                continue;
            }
        }
        out.append(field.at(i));
    }
    // Decoded with the file-name encoding, since the table holds raw path bytes.
    return QFile::decodeName(out);
}

// udev writes unsafe characters of a label as "\xHH".
QString unescapeHex(const QString& name)
{
    const QByteArray bytes = QFile::encodeName(name);
    QByteArray out;
    for (int i = 0; i < bytes.size(); ++i) {
        // "My\x20Disc" becomes "My Disc"; the resulting bytes are decoded as UTF-8.
        if (bytes.at(i) == '\\' && i + 3 < bytes.size() && bytes.at(i + 1) == 'x') {
            const QByteArray digits = bytes.mid(i + 2, 2);
            const bool hex = std::all_of(digits.begin(), digits.end(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            });
            const int value = digits.toInt(nullptr, 16);
            if (hex) {
                out.append(char(value));
                i += 3;
                continue;
            }
        }
        out.append(bytes.at(i));
    }
    return QString::fromUtf8(out);
}

// The absolute, clean form of a path, with links resolved when it exists.
QString resolvedPath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // A missing path cannot be canonicalised; cleanPath still removes "." and "..", so prefix
    // comparisons work.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// The device node a mount's source names, read from the configured device folder.
QString deviceNode(const QString& source, const kxMountTable::Sources& s)
{
    // Only sources under /dev map to a node. The "/dev" prefix is swapped for the configured
    // device folder, so /dev/sr0 with folder /tmp/dev becomes /tmp/dev/sr0. Links are then
    // resolved, so /dev/cdrom and /dev/sr0 compare equal.
    if (!source.startsWith(QLatin1String("/dev/")))
        return QString();
    return resolvedPath(s.devices + source.mid(4));
}

int driveNumber(const QString& name)
{
    // The digits after "sr": "sr12" gives 12. Used for numeric ordering.
    return name.mid(2).toInt();
}

QString udevFileSystemType(const kxMountTable::Entry& entry, const kxMountTable::Sources& s)
{
    // udev keeps block-device properties in a file named b<major>:<minor>; the file-system type
    // sits on its ID_FS_TYPE line.
    QFile data(s.udevData + QStringLiteral("/b%1:%2").arg(entry.major).arg(entry.minor));
    if (!data.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray key = "E:ID_FS_TYPE=";
    while (!data.atEnd()) {
        const QByteArray line = data.readLine(4096).trimmed();
        if (line.startsWith(key))
            return QString::fromUtf8(line.mid(key.size()));
    }
    return QString();
}
} // namespace

void kxMountTable::setSourcesForTest(const Sources& s)
{
    QMutexLocker lock(&g_sourcesMutex);
    g_sources = s;
}

QList<kxMountTable::Entry> kxMountTable::parse(const QByteArray& mountInfo)
{
    QList<Entry> result;
    const QList<QByteArray> lines = mountInfo.split('\n');
    for (const QByteArray& line : lines) {
        // simplified() collapses runs of whitespace, so the fields split on single blanks.
        const QList<QByteArray> fields = line.simplified().split(' ');
        // id parent major:minor root mount-point options [optional...] - type source options
        const int dash = fields.indexOf("-");
        // The separator must come after the six fixed fields and be followed by type and source;
        // blank or short lines are skipped.
        if (dash < 6 || dash + 2 >= fields.size())
            continue;
        Entry entry;
        const QList<QByteArray> device = fields.at(2).split(':');
        // A malformed major:minor leaves both at 0.
        if (device.size() == 2) {
            entry.major = device.at(0).toInt();
            entry.minor = device.at(1).toInt();
        }
        entry.mountPoint = unescapeOctal(fields.at(4));
        entry.fileSystemType = unescapeOctal(fields.at(dash + 1));
        entry.source = unescapeOctal(fields.at(dash + 2));
        result << entry;
    }
    return result;
}

bool kxMountTable::readEntries(QList<Entry>* table)
{
    table->clear();
    QFile file(sources().mountInfo);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // /proc files report no size: read until the end.
    *table = parse(file.readAll());
    return true;
}

QList<kxMountTable::Entry> kxMountTable::entries()
{
    QList<Entry> table;
    readEntries(&table);
    return table;
}

QStringList kxMountTable::opticalDevices()
{
    const Sources s = sources();
    // Block devices named sr followed only by digits; the filter below drops names such as "srx".
    QStringList names =
        QDir(s.sysBlock).entryList({QStringLiteral("sr*")}, QDir::AllEntries | QDir::System);
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString& name) {
                                   bool number = false;
                                   name.mid(2).toUInt(&number);
                                   return !number;
                               }),
                names.end());
    // Sorted by number, not text, so sr10 comes after sr9.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return driveNumber(a) < driveNumber(b); });
    QStringList devices;
    for (const QString& name : qAsConst(names))
        devices << QStringLiteral("/dev/") + name;
    return devices;
}

bool kxMountTable::opticalDrives(QStringList* drives)
{
    drives->clear();
    const Sources s = sources();
    QList<Entry> table;
    if (!readEntries(&table))
        return false;
    const QStringList devices = opticalDevices();
    for (const QString& device : devices) {
        const QString node = deviceNode(device, s);
        bool mounted = false;
        for (const Entry& entry : table) {
            // Matches by resolved node, so a mount named through a link still counts; a drive
            // mounted in several places lists each mount point once.
            if (deviceNode(entry.source, s) == node && !drives->contains(entry.mountPoint)) {
                *drives << entry.mountPoint;
                mounted = true;
            }
        }
        if (!mounted)
            *drives << device;
    }
    return true;
}

bool kxMountTable::isPathWithin(const QString& path, const QString& folder)
{
    const QString p = QDir::cleanPath(path);
    const QString f = QDir::cleanPath(folder);
    if (p == f)
        return true;
    // Root holds every absolute path; appending '/' to it would give "//".
    if (f == QLatin1String("/"))
        return p.startsWith(QLatin1Char('/'));
    // The trailing slash keeps /media/cd from containing /media/cdrom.
    return p.startsWith(f + QLatin1Char('/'));
}

bool kxMountTable::mountOf(const QString& path, Entry* entry)
{
    const QString target = resolvedPath(path);
    const QList<Entry> table = entries();
    // For /media/cd/x with mounts at /, /media/cd and again /media/cd, the second /media/cd entry
    // is chosen.
    int best = -1;
    for (int i = 0; i < table.size(); ++i) {
        // Later lines mount over earlier ones at the same place.
        if (isPathWithin(target, table.at(i).mountPoint) &&
            (best < 0 || table.at(i).mountPoint.size() >= table.at(best).mountPoint.size()))
            best = i;
    }
    if (best < 0)
        return false;
    if (entry)
        *entry = table.at(best);
    return true;
}

QString kxMountTable::fileSystemName(const QString& path)
{
    Entry entry;
    if (!mountOf(path, &entry))
        return QString();
    QString type = entry.fileSystemType;
    // "fuse.sshfs" becomes "sshfs". A plain fuseblk mount asks udev for the real type and stays
    // "fuseblk" when udev has none.
    if (type.startsWith(QLatin1String("fuse.")) || type.startsWith(QLatin1String("fuseblk."))) {
        type = type.section(QLatin1Char('.'), 1);
    } else if (type == QLatin1String("fuseblk")) {
        const QString real = udevFileSystemType(entry, sources());
        if (!real.isEmpty())
            type = real;
    }
    // Every FAT variant reports as "FAT".
    if (type == QLatin1String("vfat") || type == QLatin1String("msdos") ||
        type == QLatin1String("fat"))
        return QStringLiteral("FAT");
    return type;
}

QString kxMountTable::volumeLabel(const QString& path)
{
    const Sources s = sources();
    Entry entry;
    if (!mountOf(path, &entry))
        return QString();
    // Labels come from the by-label folder: the link whose target resolves to the mount's device
    // node names the label.
    const QString node = deviceNode(entry.source, s);
    if (node.isEmpty())
        return QString();
    const QFileInfoList links = QDir(s.byLabel).entryInfoList(
        QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& link : links) {
        if (link.canonicalFilePath() == node)
            return unescapeHex(link.fileName());
    }
    return QString();
}

qint64 kxMountTable::bytesAvailable(const QString& path)
{
    // A destination folder may not exist yet: its nearest existing parent holds it.
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    // Climbs to the nearest existing ancestor, stopping at root. /home/u/new/dir, with only
    // /home/u existing, measures /home/u; -1 when the storage info is invalid.
    while (!info.exists() && !info.isRoot())
        info = QFileInfo(info.absolutePath());
    const QStorageInfo storage(info.absoluteFilePath());
    return storage.isValid() ? storage.bytesAvailable() : -1;
}

kxMountTable::kxMountTable(QObject* parent) : QObject(parent)
{
    // Duplicates are dropped, since one place can be mounted more than once.
    for (const Entry& entry : entries()) {
        if (!m_mountPoints.contains(entry.mountPoint))
            m_mountPoints << entry.mountPoint;
    }
    // The kernel marks the open table with a priority event whenever a mount comes or goes.
    m_file = new QFile(sources().mountInfo, this);
    // When the table cannot be opened, no notifier is made and refresh runs only when called
    // directly.
    if (m_file->open(QIODevice::ReadOnly)) {
        m_notifier = new QSocketNotifier(m_file->handle(), QSocketNotifier::Exception, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &kxMountTable::refresh);
    }
}

kxMountTable::~kxMountTable() = default;

void kxMountTable::refresh()
{
    QStringList now;
    for (const Entry& entry : entries()) {
        if (!now.contains(entry.mountPoint))
            now << entry.mountPoint;
    }
    // The stored list is replaced before any signal goes out, so a slot that reads mountPoints()
    // sees the new state.
    const QStringList before = m_mountPoints;
    m_mountPoints = now;
    for (const QString& mountPoint : before) {
        if (!now.contains(mountPoint))
            emit mountPointRemoved(mountPoint);
    }
    for (const QString& mountPoint : qAsConst(now)) {
        if (!before.contains(mountPoint))
            emit mountPointAdded(mountPoint);
    }
}
