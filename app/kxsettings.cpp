/*
 * Keeps user preferences through QSettings. The constructor sets the application's organisation
 * and application names from kxProductInfo, so the product information must be loaded before the
 * first instance() call. Each plain getter and setter opens a short-lived default QSettings that
 * resolves through those names. Folder getters fall back to defaults and create the directory on
 * read. Two further stores are separate from the main one: a per-GUID "CLSID-" store, and a
 * process-wide "Installed" store that maps a product id to the executable paths and versions
 * registered by registerInstalledCopy(). Update helpers compare dotted version strings to decide
 * whether an update is forced.
 */
#include "app/kxsettings.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "platform/convertor/kxcpuaffinity.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

#include <atomic>
#include <memory>

namespace {
// Created lazily by instance() and destroyed by deleteInstance(), which resets it so a later
// instance() call builds a fresh object.
kxSettings* g_settings = nullptr;

// The index of each key is used directly by loadLastProfile and by the value array in
// saveLastProfile, so inserting a key means renumbering both; there are 13 entries, matching the
// loop bound there.
const char* const kProfileKeys[] = {"Profile/nGroupID",
                                    "Profile/nProfileID",
                                    "Profile/strVideoCodec",
                                    "Profile/nWidth",
                                    "Profile/nHeight",
                                    "Profile/nFrameRate",
                                    "Profile/nVideoBitRate",
                                    "Profile/nDisplayRatioWidth",
                                    "Profile/nDisplayRatioHeight",
                                    "Profile/strAudioCodec",
                                    "Profile/nSampleRate",
                                    "Profile/nAudioBitRate",
                                    "Profile/nChannel"};

QString documentsLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Keeps the process count within 1..8; for example, 0 becomes 1 and 12 becomes 8.
int clampProcesses(int count)
{
    return qBound(1, count, 8);
}

// Builds a new store on every call, named after the company and "CLSID-" plus the product GUID.
// Each caller's temporary is destroyed, and so written out, when the call returns.
std::unique_ptr<QSettings> clsidStore()
{
    return std::make_unique<QSettings>(
        QSettings::IniFormat, QSettings::UserScope, kxProductInfo::instance()->companyName(),
        QStringLiteral("CLSID-") + kxProductInfo::instance()->productGuid());
}

QSettings* installedStore()
{
    // Kept for the life of the process, like the registry key it replaces.
    static QSettings* store =
        new QSettings(QSettings::IniFormat, QSettings::UserScope,
                      kxProductInfo::instance()->companyName(), QStringLiteral("Installed"));
    return store;
}
} // namespace

kxSettings* kxSettings::instance()
{
    if (!g_settings)
        g_settings = new kxSettings;
    return g_settings;
}

void kxSettings::deleteInstance()
{
    delete g_settings;
    g_settings = nullptr;
}

kxSettings::kxSettings()
{
    // These names are what the default-constructed QSettings objects below resolve to; changing
    // them after start moves every later read and write to another store.
    QCoreApplication::setOrganizationName(kxProductInfo::instance()->companyName());
    QCoreApplication::setApplicationName(kxProductInfo::instance()->productName());
}

QVariant kxSettings::value(const QString& key, const QVariant& defaultValue) const
{
    QSettings settings;
    // A missing key yields an invalid QVariant, which is replaced by defaultValue.
    const QVariant stored = settings.value(key);
    return stored.isValid() ? stored : defaultValue;
}

void kxSettings::setValue(const QString& key, const QVariant& value)
{
    QSettings settings;
    settings.setValue(key, value);
}

QString kxSettings::folderValue(const QString& key, const QString& defaultValue) const
{
    // Falls back to defaultValue when nothing is stored. A missing directory is created as a side
    // effect of reading, and the path is returned even if mkpath fails. With nothing stored and an
    // empty default, an empty string is returned and nothing is created.
    QString folder = value(key).toString();
    if (folder.isEmpty())
        folder = defaultValue;
    if (!folder.isEmpty() && !QDir(folder).exists())
        QDir().mkpath(folder);
    return folder;
}

void kxSettings::setFolderValue(const QString& key, const QString& folder)
{
    // Compares against the stored value only (the default is empty), so storing the same path
    // twice writes once. The comparison can create the currently stored directory.
    if (folderValue(key, QString()) != folder)
        setValue(key, folder);
}

QString kxSettings::defaultOutputRoot() const
{
    return documentsLocation() + QLatin1Char('/') + kxProductInfo::instance()->companyName();
}

QString kxSettings::outputRoot() const
{
    return folderValue(QStringLiteral("Output/Root"), defaultOutputRoot());
}

QString kxSettings::outputFolder() const
{
    const QString key = QStringLiteral("Output/Video");
    // The root is only read (and so created) when the video folder falls back to it.
    if (!value(key).toString().isEmpty())
        return folderValue(key, QString());
    // With nothing stored, the result is the output root plus "/Video", that is, the documents
    // folder, the company name and "Video".
    return folderValue(key, outputRoot() + QStringLiteral("/Video"));
}

void kxSettings::setOutputFolder(const QString& folder)
{
    setFolderValue(QStringLiteral("Output/Video"), folder);
}

QString kxSettings::tempFolder() const
{
    const kxProductInfo* product = kxProductInfo::instance();
    // The default nests the company title and product name under kxSrcMgr's temp directory.
    return folderValue(QStringLiteral("Output/Temp"),
                       kxSrcMgr::tempDir() + QLatin1Char('/') + product->companyTitle() +
                           QLatin1Char('/') + product->productName());
}

QString kxSettings::defaultSnapshotPath() const
{
    return defaultOutputRoot() + QStringLiteral("/Snapshot");
}

QString kxSettings::snapshotPath() const
{
    return folderValue(QStringLiteral("Snapshot/Path"), defaultSnapshotPath());
}

void kxSettings::setSnapshotPath(const QString& folder)
{
    setFolderValue(QStringLiteral("Snapshot/Path"), folder);
}

QString kxSettings::snapshotFormat() const
{
    return value(QStringLiteral("Snapshot/Format"), QStringLiteral("JPEG")).toString();
}

void kxSettings::setSnapshotFormat(const QString& format)
{
    setValue(QStringLiteral("Snapshot/Format"), format);
}

QString kxSettings::skin(const QString& defaultValue) const
{
    // The stored name is trimmed and kept only if kxSrcMgr reports it available; otherwise the
    // caller's default is returned, and the stored value itself is left unchanged.
    const QString stored = value(QStringLiteral("Skin")).toString().trimmed();
    return kxSrcMgr::instance()->isSkinAvailable(stored) ? stored : defaultValue;
}

void kxSettings::setSkin(const QString& name)
{
    setValue(QStringLiteral("Skin"), name);
}

QString kxSettings::language(const QString& defaultValue) const
{
    const QString stored = value(QStringLiteral("Language")).toString().trimmed();
    // Same rule as skin(): an unavailable stored code gives the caller's default.
    return kxSrcMgr::instance()->isLanguageAvailable(stored) ? stored : defaultValue;
}

void kxSettings::setLanguage(const QString& code)
{
    setValue(QStringLiteral("Language"), code);
}

QString kxSettings::applicationDir() const
{
    return kxSrcMgr::applicationDir();
}

void kxSettings::loadLastProfile(int& groupId, int& profileId, QString& videoCodec, int& width,
                                 int& height, int& frameRate, int& videoBitRate,
                                 int& displayRatioWidth, int& displayRatioHeight,
                                 QString& audioCodec, int& sampleRate, int& audioBitRate,
                                 int& channels) const
{
    QSettings settings;
    // An absent key leaves the target untouched, so callers must preset every output to its
    // fallback before calling.
    auto readInt = [&](int index, int& target) {
        const QVariant v = settings.value(QLatin1String(kProfileKeys[index]));
        if (v.isValid())
            target = v.toInt();
    };
    auto readText = [&](int index, QString& target) {
        const QVariant v = settings.value(QLatin1String(kProfileKeys[index]));
        if (v.isValid())
            target = v.toString();
    };
    readInt(0, groupId);
    readInt(1, profileId);
    readText(2, videoCodec);
    readInt(3, width);
    readInt(4, height);
    readInt(5, frameRate);
    readInt(6, videoBitRate);
    readInt(7, displayRatioWidth);
    readInt(8, displayRatioHeight);
    readText(9, audioCodec);
    readInt(10, sampleRate);
    readInt(11, audioBitRate);
    readInt(12, channels);
}

void kxSettings::saveLastProfile(int groupId, int profileId, const QString& videoCodec, int width,
                                 int height, int frameRate, int videoBitRate, int displayRatioWidth,
                                 int displayRatioHeight, const QString& audioCodec, int sampleRate,
                                 int audioBitRate, int channels)
{
    QSettings settings;
    const QVariant values[] = {
        groupId,      profileId,         videoCodec,         width,      height,     frameRate,
        videoBitRate, displayRatioWidth, displayRatioHeight, audioCodec, sampleRate, audioBitRate,
        channels};
    // The count 13 must match both kProfileKeys and the values array.
    for (int i = 0; i < 13; ++i)
        settings.setValue(QLatin1String(kProfileKeys[i]), values[i]);
}

bool kxSettings::isAutoUpdateEnabled() const
{
    return value(QStringLiteral("Update/AutoEnabled"), true).toBool();
}

void kxSettings::setAutoUpdateEnabled(bool on)
{
    setValue(QStringLiteral("Update/AutoEnabled"), on);
}

int kxSettings::updateCheckInterval() const
{
    return value(QStringLiteral("Update/CheckInterval"), 7).toInt();
}

void kxSettings::setUpdateCheckInterval(int days)
{
    setValue(QStringLiteral("Update/CheckInterval"), days);
}

bool kxSettings::isUpdateSelfIncluded() const
{
    return value(QStringLiteral("Update/SelfIncluded"), false).toBool();
}

QString kxSettings::forceMinVersion() const
{
    return value(QStringLiteral("Update/ForceMinVersion"), QString()).toString();
}

QString kxSettings::excludedVersions() const
{
    return value(QStringLiteral("Update/ExcludeVersion"), QString()).toString();
}

QString kxSettings::updateDownloadUrl() const
{
    return value(QStringLiteral("Update/DownloadUrl"), QString()).toString();
}

int kxSettings::availabilityInterval() const
{
    // These key strings must stay spelled as they are, since they name entries already stored.
    return value(QStringLiteral("AppAvailabe/Interval"), 1).toInt();
}

void kxSettings::setAvailabilityInterval(int interval)
{
    setValue(QStringLiteral("AppAvailabe/Interval"), interval);
}

uint kxSettings::availabilityLastCheck() const
{
    return value(QStringLiteral("AppAvailabe/LastCheck"), 0u).toUInt();
}

void kxSettings::setAvailabilityLastCheck(uint seconds)
{
    setValue(QStringLiteral("AppAvailabe/LastCheck"), seconds);
}

int kxSettings::availabilityCode() const
{
    return value(QStringLiteral("AppAvailabe/Code"), 0).toInt();
}

void kxSettings::setAvailabilityCode(int code)
{
    setValue(QStringLiteral("AppAvailabe/Code"), code);
}

bool kxSettings::isAvailabilityConnected() const
{
    return value(QStringLiteral("AppAvailabe/Connectted"), false).toBool();
}

void kxSettings::setAvailabilityConnected(bool connected)
{
    setValue(QStringLiteral("AppAvailabe/Connectted"), connected);
}

namespace {
// Shared by all threads. Two threads may both compute it on first use, but both store the same
// result.
std::atomic<int> g_processorCount{0}; // 0 until worked out
} // namespace

// Cached after the first call, so later changes to ProcessorsCount take effect only after
// resetProcessorCountForTest(). For example, ProcessorsCount "4" gives 4, while an absent, zero or
// non-numeric value gives QThread::idealThreadCount().
int kxSettings::processorCount()
{
    if (g_processorCount.load() == 0) {
        const int configured =
            kxProductInfo::instance()->extendParam(QStringLiteral("ProcessorsCount")).toInt();
        g_processorCount.store(configured > 0 ? configured : QThread::idealThreadCount());
    }
    return g_processorCount.load();
}

void kxSettings::resetProcessorCountForTest()
{
    g_processorCount.store(0);
}

int kxSettings::processesCount() const
{
    // The default is the processor count before clamping, so a 16-processor machine with nothing
    // stored gets 8.
    return clampProcesses(
        value(QStringLiteral("Convert/ProcessesCount"), processorCount()).toInt());
}

void kxSettings::setProcessesCount(int count)
{
    setValue(QStringLiteral("Convert/ProcessesCount"), count);
}

int kxSettings::defaultCpuAffinityMask()
{
    std::uint32_t mask = 0;
    // Ors the bit returned for each of the first processors, at most 32. The uint32 mask is then
    // cast to int, so a mask with its top bit set comes out negative.
    const int processors = qMin(processorCount(), 32); // further processors repeat the bits
    for (int processor = 0; processor < processors; ++processor)
        mask |= kxMaskBitOfProcessor(processor);
    return int(mask);
}

int kxSettings::cpuAffinityMask() const
{
    return value(QStringLiteral("Conversion/CPUAffinity"), defaultCpuAffinityMask()).toInt();
}

void kxSettings::setCpuAffinityMask(int mask)
{
    setValue(QStringLiteral("Conversion/CPUAffinity"), mask);
}

QString kxSettings::clsidStorePath() const
{
    return clsidStore()->fileName();
}

QVariant kxSettings::clsidValue(const QString& key, const QVariant& defaultValue) const
{
    return clsidStore()->value(key, defaultValue);
}

void kxSettings::setClsidValue(const QString& key, const QVariant& value)
{
    clsidStore()->setValue(key, value);
}

// Compares dot-separated parts numerically; a non-numeric part counts as 0. For example, "1.10"
// against "1.9" compares 10 with 9 and gives 1. When the shared parts are equal, the longer string
// wins, so "1.2" against "1.2.0" gives -1.
int kxSettings::compareVersions(const QString& a, const QString& b)
{
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    const int common = qMin(pa.size(), pb.size());
    for (int i = 0; i < common; ++i) {
        const int va = pa.at(i).toInt();
        const int vb = pb.at(i).toInt();
        if (va > vb)
            return 1;
        if (va < vb)
            return -1;
    }
    if (pa.size() == pb.size())
        return 0;
    return pa.size() > pb.size() ? 1 : -1;
}

// No minimum means no forced update. A current version listed in the ';'-separated exclusions is
// never forced. Otherwise, a minimum of 2.0 against current 1.5 forces an update, and an equal
// version forces one only when SelfIncluded is set.
bool kxSettings::isForcedUpdateRequired() const
{
    const QString minimum = forceMinVersion();
    if (minimum.isEmpty())
        return false;
    const QString current = kxProductInfo::instance()->productVersion();
    const QStringList excluded = excludedVersions().split(QLatin1Char(';'));
    for (const QString& version : excluded) {
        if (compareVersions(version, current) == 0)
            return false;
    }
    const int order = compareVersions(minimum, current);
    if (order > 0)
        return true;
    return isUpdateSelfIncluded() && order == 0;
}

QVariantMap installedCopies(const QString& productId)
{
    // Returns the map from executable path to version stored under the product id, or an empty map
    // when the id is absent.
    return installedStore()->value(productId).toMap();
}

QVariantMap thisProductInstalledCopies()
{
    return installedCopies(kxProductInfo::instance()->productId());
}

void registerInstalledCopy()
{
    const QString id = kxProductInfo::instance()->productId();
    QVariantMap copies = installedCopies(id);
    // Keyed by this executable's path, so registering again from the same path only replaces its
    // version.
    copies.insert(QCoreApplication::applicationFilePath(),
                  kxProductInfo::instance()->productVersion());
    installedStore()->setValue(id, copies);
    // Synced at once so that other processes reading the store see the change.
    installedStore()->sync();
}

void deregisterInstalledCopy()
{
    const QString id = kxProductInfo::instance()->productId();
    QVariantMap copies = installedCopies(id);
    copies.remove(QCoreApplication::applicationFilePath());
    // When the last copy is removed, the whole product entry is dropped rather than stored as an
    // empty map.
    if (copies.isEmpty())
        installedStore()->remove(id);
    else
        installedStore()->setValue(id, copies);
    installedStore()->sync();
}
