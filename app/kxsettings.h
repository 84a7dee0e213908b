#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QSettings;

// The user's preferences. Nothing is cached: every call opens its own QSettings, so writes take
// effect at once and any thread may call in. On Linux the store is the INI file Qt keeps under
// $XDG_CONFIG_HOME/<company>/<product>.conf; the per-product affiliate store and the
// installed-copies store are INI files beside it.
class kxSettings : public QObject
{
    Q_OBJECT
public:
    static kxSettings* instance();
    static void deleteInstance();

    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    void setValue(const QString& key, const QVariant& value);

    // Reads a folder key; an absent or empty value takes the default. The folder is created
    // when missing (a failure is left to callers that need the folder to work).
    QString folderValue(const QString& key, const QString& defaultValue) const;
    void setFolderValue(const QString& key, const QString& folder);

    QString defaultOutputRoot() const;
    QString outputRoot() const;
    QString outputFolder() const;
    void setOutputFolder(const QString& folder);
    QString tempFolder() const;
    QString defaultSnapshotPath() const;
    QString snapshotPath() const;
    void setSnapshotPath(const QString& folder);
    QString snapshotFormat() const;
    void setSnapshotFormat(const QString& format);

    QString skin(const QString& defaultValue) const;
    void setSkin(const QString& name);
    QString language(const QString& defaultValue) const;
    void setLanguage(const QString& code);

    QString applicationDir() const;

    void loadLastProfile(int& groupId, int& profileId, QString& videoCodec, int& width, int& height,
                         int& frameRate, int& videoBitRate, int& displayRatioWidth,
                         int& displayRatioHeight, QString& audioCodec, int& sampleRate,
                         int& audioBitRate, int& channels) const;
    void saveLastProfile(int groupId, int profileId, const QString& videoCodec, int width,
                         int height, int frameRate, int videoBitRate, int displayRatioWidth,
                         int displayRatioHeight, const QString& audioCodec, int sampleRate,
                         int audioBitRate, int channels);

    bool isAutoUpdateEnabled() const;
    void setAutoUpdateEnabled(bool on);
    int updateCheckInterval() const;
    void setUpdateCheckInterval(int days);
    bool isUpdateSelfIncluded() const;
    QString forceMinVersion() const;
    QString excludedVersions() const;
    QString updateDownloadUrl() const;

    int availabilityInterval() const;
    void setAvailabilityInterval(int interval);
    uint availabilityLastCheck() const;
    void setAvailabilityLastCheck(uint seconds);
    int availabilityCode() const;
    void setAvailabilityCode(int code);
    bool isAvailabilityConnected() const;
    void setAvailabilityConnected(bool connected);

    // The machine's processor count, or the product's ProcessorsCount when that is positive.
    // Worked out at the first call and kept for the rest of the process.
    static int processorCount();
    // Forgets the kept count, so that the next call reads the product again (tests that load
    // another product).
    static void resetProcessorCountForTest();
    // Simultaneous conversions: the processor count, or the product's ProcessorsCount when it
    // is positive; whatever is read is kept within 1..8.
    int processesCount() const;
    void setProcessesCount(int count);
    // "Conversion/CPUAffinity", a 32-bit mask stored as a signed number. The default sets bit
    // i mod 32 for every processor i of the processor count, so 32 or more processors give
    // all 32 bits (-1).
    int cpuAffinityMask() const;
    void setCpuAffinityMask(int mask);
    static int defaultCpuAffinityMask();

    QString clsidStorePath() const;
    QVariant clsidValue(const QString& key, const QVariant& defaultValue = QVariant()) const;
    void setClsidValue(const QString& key, const QVariant& value);

    static int compareVersions(const QString& a, const QString& b);
    bool isForcedUpdateRequired() const;

private:
    kxSettings();
};

void registerInstalledCopy();
void deregisterInstalledCopy();
QVariantMap installedCopies(const QString& productId);
QVariantMap thisProductInstalledCopies();
