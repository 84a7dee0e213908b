#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QFile;
class QSocketNotifier;

// The system's mount table: which folders are mount points, of which device and file system,
// which of them hold optical discs (the mount points of /dev/srN), their volume labels and free
// space. An object of the class also watches the table and reports mount points that appear or
// vanish (disc insertion and removal). The static queries read the table afresh on every call
// and may be used from any thread.
class kxMountTable : public QObject
{
    Q_OBJECT
public:
    struct Entry
    {
        QString mountPoint;
        QString source;         // the mounted device, as the table names it
        QString fileSystemType; // the kernel's name ("vfat", "udf", "fuseblk", ...)
        int major = 0;
        int minor = 0;
    };

    // Where the table and the device facts are read. Tests point these at fixture files; an
    // empty member keeps the system's own place.
    struct Sources
    {
        QString mountInfo; // /proc/self/mountinfo
        QString sysBlock;  // /sys/class/block
        QString devices;   // /dev
        QString byLabel;   // /dev/disk/by-label
        QString udevData;  // /run/udev/data
    };
    static void setSourcesForTest(const Sources& sources);

    // The table, empty when it cannot be read.
    static QList<Entry> entries();
    // The same; false when the table cannot be read.
    static bool readEntries(QList<Entry>* table);
    static QList<Entry> parse(const QByteArray& mountInfo);

    // The device nodes of the optical drives ("/dev/sr0", ...), by drive number.
    static QStringList opticalDevices();
    // Per optical drive its mount points, or its device node when no disc is mounted (so an
    // empty drive is still listed). False when the table cannot be read.
    static bool opticalDrives(QStringList* drives);
    // The mount whose mount point holds the path (the deepest one); false when none does.
    static bool mountOf(const QString& path, Entry* entry);
    // The file-system name of the volume holding the path: "FAT" for vfat/msdos, "exfat",
    // "ext2".."ext4", the real type behind a FUSE block mount, else the kernel's name.
    static QString fileSystemName(const QString& path);
    static QString volumeLabel(const QString& path);
    static qint64 bytesAvailable(const QString& path);
    // Whether path equals the folder or lies below it, comparing whole path components.
    static bool isPathWithin(const QString& path, const QString& folder);

    explicit kxMountTable(QObject* parent = nullptr);
    ~kxMountTable() override;

    QStringList mountPoints() const { return m_mountPoints; }

public slots:
    // Reads the table again and reports the differences. The table's change notification calls
    // it; tests call it after changing a fixture table.
    void refresh();

signals:
    void mountPointAdded(const QString& mountPoint);
    void mountPointRemoved(const QString& mountPoint);

private:
    QStringList m_mountPoints;
    QFile* m_file = nullptr;
    QSocketNotifier* m_notifier = nullptr;
};
