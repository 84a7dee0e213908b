#pragma once

#include <QString>

// What the conversion launch asks about the volume that will receive the outputs: its
// file-system name and its free space. The system's answers come from the mount table; tests
// install a form of their own to stand for a volume they cannot mount (a FAT stick, a full disk).
class TcStorageService
{
public:
    virtual ~TcStorageService();

    // "FAT" for vfat and msdos, "exfat", "ext2".."ext4", the real type behind a FUSE block
    // mount, else the kernel's name; empty when no mount holds the path.
    virtual QString fileSystemName(const QString& path) const;
    // Bytes the user may still write on the volume holding the path (or its nearest existing
    // parent); negative when it cannot be read.
    virtual qint64 bytesAvailable(const QString& path) const;
    // The mount point of the volume holding the path, as the user knows the volume; empty when
    // no mount holds it.
    virtual QString volumeRoot(const QString& path) const;

    // The form that asks the system.
    static const TcStorageService* system();
};
