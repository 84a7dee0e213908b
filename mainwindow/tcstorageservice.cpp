/*
 * Answers storage questions by forwarding each one to the mount table, and system() hands out one
 * shared const instance that is built on first use and lives until program exit.
 */
#include "mainwindow/tcstorageservice.h"

#include "app/kxmounttable.h"

TcStorageService::~TcStorageService() = default;

QString TcStorageService::fileSystemName(const QString& path) const
{
    return kxMountTable::fileSystemName(path);
}

qint64 TcStorageService::bytesAvailable(const QString& path) const
{
    return kxMountTable::bytesAvailable(path);
}

QString TcStorageService::volumeRoot(const QString& path) const
{
    kxMountTable::Entry entry;
    // An empty string when the mount table has no entry for the path.
    return kxMountTable::mountOf(path, &entry) ? entry.mountPoint : QString();
}

const TcStorageService* TcStorageService::system()
{
    static const TcStorageService service;
    return &service;
}
