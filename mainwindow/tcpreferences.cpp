/*
 * Typed getters and setters over the application settings singleton, each passing its own key and
 * default to the small helpers below. The path getters fall back to the user's Documents folder.
 * The processor, process-count and affinity functions forward to kxSettings, and the two GPU
 * checks forward to the acceleration probes.
 */
#include "mainwindow/tcpreferences.h"

#include "app/kxsettings.h"

#include <QStandardPaths>

namespace {
QVariant read(const char* key, const QVariant& defaultValue)
{
    // Each call reads the store again; the default is returned when the key is absent.
    return kxSettings::instance()->value(QLatin1String(key), defaultValue);
}

void write(const char* key, const QVariant& value)
{
    kxSettings::instance()->setValue(QLatin1String(key), value);
}

QString documentsFolder()
{
    // Qt returns an empty string when the platform has no Documents location, so the path getters
    // then answer empty for unset keys.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString readPath(const char* key)
{
    return read(key, documentsFolder()).toString();
}
} // namespace

bool isDoneActionShutDown()
{
    // Any stored value other than exactly "Shut Down", including a missing key, counts as no
    // shutdown.
    return read("Conversion/DoneAction", QStringLiteral("No Action")).toString() ==
           QLatin1String("Shut Down");
}

bool dvdShowModeSel()
{
    return read("DVD/ShowModeSel", true).toBool();
}

int dvdLoadingMode()
{
    // The stored mode is returned as is; the form's prepareDvdLoadingMode adjusts it for the
    // product's mode type.
    return read("DVD/DVDLoadingMode", 1).toInt();
}

bool dvdOnlyTitleOut()
{
    return read("DVD/onlytitleout", true).toBool();
}

int processorCount()
{
    return kxSettings::processorCount();
}

int processesCount()
{
    return kxSettings::instance()->processesCount();
}

void setProcessesCount(int count)
{
    kxSettings::instance()->setProcessesCount(count);
}

int cpuAffinityMask()
{
    return kxSettings::instance()->cpuAffinityMask();
}

void setCpuAffinityMask(int mask)
{
    kxSettings::instance()->setCpuAffinityMask(mask);
}

int defaultCpuAffinityMask()
{
    return kxSettings::defaultCpuAffinityMask();
}

bool isCudaAvailable()
{
    // The probe is asked on every call; nothing is cached here.
    return probeCudaAcceleration();
}

bool isAtiAppReady()
{
    return isAtiDriverReady();
}

bool isCudaEnabled()
{
    return read("Conversion/CUDAEnabled", true).toBool();
}

void setCudaEnabled(bool enabled)
{
    write("Conversion/CUDAEnabled", enabled);
}

bool isAtiEnabled()
{
    return read("Conversion/ATIEnabled", true).toBool();
}

void setAtiEnabled(bool enabled)
{
    write("Conversion/ATIEnabled", enabled);
}

bool atiSupportShowAtStartUp()
{
    return read("Conversion/ATISupportShowAtStartUp", true).toBool();
}

void setAtiSupportShowAtStartUp(bool show)
{
    write("Conversion/ATISupportShowAtStartUp", show);
}

QString lastVideoFilePath()
{
    // Holds a file path, not a folder: the video form takes its absolutePath() before opening its
    // file dialog.
    return readPath("Edit/LastVideoFilePath");
}

void setLastVideoFilePath(const QString& path)
{
    write("Edit/LastVideoFilePath", path);
}

QString lastVideoFolder()
{
    return readPath("Edit/LastVideoFolder");
}

void setLastVideoFolder(const QString& folder)
{
    write("Edit/LastVideoFolder", folder);
}

QString lastDvdFolder()
{
    return readPath("Edit/LastDVDFolder");
}

void setLastDvdFolder(const QString& folder)
{
    write("Edit/LastDVDFolder", folder);
}

QString lastDvdIfoPath()
{
    return readPath("Edit/LastDVDIfoPath");
}

void setLastDvdIfoPath(const QString& path)
{
    write("Edit/LastDVDIfoPath", path);
}

QString lastBdPlaylist()
{
    return readPath("Edit/LastBDPlaylist");
}

void setLastBdPlaylist(const QString& path)
{
    write("Edit/LastBDPlaylist", path);
}

// Has no getter here; the Blu-ray folder dialog starts from lastBdPlaylist instead.
void setLastBdFolder(const QString& folder)
{
    write("Edit/LastBDFolder", folder);
}

void setVideoViewShowMode(int mode)
{
    // 1 selects list mode and 2 report mode, as the form's view commands write them.
    write("VideoView/showMode", mode);
}
