#pragma once

#include "model/tcvideomodelitem.h"
#include "records/tcoutputsettings.h"

#include <functional>

// One output of a row: the chosen profile, the output file's base name and extension, and the
// settings block handed to the converter. Before a run it settles the output path: it asks
// before replacing an existing file and numbers the name "%1(%2)" when it must not.
class TcMediaOutputItem : public TcVideoModelItem
{
    Q_OBJECT
public:
    TcMediaOutputItem(TcVideoModel* model, QObject* parent = nullptr);
    ~TcMediaOutputItem() override;

    int type() const override;
    QModelIndex profileIndex() const override;
    bool setProfile(const QModelIndex& profileIndex, TcProfileItem* profile, bool skipCheck,
                    bool quiet, QString* reason) override;
    int outputCount(bool checkedOnly) const override;
    TcOutputSettings* outputSettings(int n, bool checkedOnly) override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
    bool checkOutputNameUnique(const TcVideoModelItem* except,
                               const QString& fileName) const override;
    bool prepareConversion(const QString& outputFolder, QWidget* parent) override;

    bool setOwner(TcVideoModelItem* owner);
    TcVideoModelItem* owner() const { return m_pOwner; }
    void setBaseNameAndProfile(const QModelIndex& profileIndex, const QString& name);
    bool setBaseName(const QString& name);
    bool copyFrom(const TcMediaOutputItem* other);
    QString extension() const { return m_strExtension; }
    QString baseName() const { return m_strBaseName; }
    QString fileName() const { return m_strBaseName + m_strExtension; }
    int renameCounter() const { return m_nRenameCounter; }
    bool isRenamedByUser() const { return m_bRenamedByUser; }

    // A name with the characters that cannot stand in a file name removed.
    static QString cleanFileName(const QString& name);
    // Whether a typed output name can be used; the reason when not.
    static bool isUsableName(const QString& name, QString* reason);
    // Whether outputFolder/fileName fits a file system name (255 bytes per component) and the
    // converter's path field; the reason when not.
    static bool isUsablePath(const QString& outputFolder, const QString& fileName, QString* reason);

    // The GPU encoder probes of the conversion. Until it installs them, no GPU switch is added.
    using GpuProbe = std::function<bool()>;
    static void setGpuProbes(const GpuProbe& cudaAvailable, const GpuProbe& atiDriverReady);

private:
    // Every change of the file name goes through here, so that the list model knows which
    // names are taken.
    void setFileName(const QString& baseName, const QString& extension);
    TcProfileItem* lookUpProfile(const QModelIndex& index) const;
    void appendGpuSwitches(TcProfileItem* profile);

    TcOutputSettings m_settings;
    QModelIndex m_profileIndex;
    QString m_strBaseName;
    QString m_strExtension;
    QString m_strExtraArgs;
    TcVideoModelItem* m_pOwner = nullptr;
    int m_nRenameCounter = 0;
    bool m_bRenamedByUser = false;
};
