#pragma once

#include <QString>
#include <QStringList>

// Questions about drives and folders that the loaders, the list model and the main window ask.
// None keeps state; each asks the system afresh and may be called from any thread. A "drive" is
// a mount point (kxMountTable); optical drives are the mount points of /dev/srN, or the device
// node of a drive without a mounted disc.

// The optical drives, in drive order. False (and an empty list) when the mount table cannot be
// read; true, possibly with an empty list, otherwise.
bool opticalDrives(QStringList& drives);
// Whether the path lies on (or is) one of the optical drives, comparing whole path components.
bool isOnOpticalDrive(const QString& path);
// The optical drive (its mount point) the path lies on; empty when it lies on none.
QString opticalDriveOf(const QString& path);
// The volume label of the UDF disc holding the path; empty for any other file system.
QString udfVolumeLabel(const QString& root);
// Whether the folder holds an entry named VIDEO_TS (any letter case: ISO 9660 mounts may show
// lower-case names).
bool hasVideoTsFolder(const QString& folder);
// The same for BDMV or BDAV.
bool hasBdmvFolder(const QString& folder);
// Whether a probe file can be created, written and removed in the folder. A probe whose write
// fails stays behind, empty.
bool isFolderWritable(const QString& folder);
// A copy with every "/" replaced by a backslash. Folders shown to Linux users keep their own
// separators (QDir::toNativeSeparators); this serves texts that must carry the other form.
QString toBackslashes(const QString& path);
