#pragma once

#include "model/tcmediaitem.h"

class TcTrimItem;

// One segment of a trim row: a complete media row with its own copy of the source, whose edit
// record holds the segment's start and length. While its trim row merges the segments into one
// file it has no check box, profile or output of its own and only lends its edit record.
class TcTrimMediaItem : public TcMediaItem
{
    Q_OBJECT
public:
    // parent: the owning trim row (taken as the owner when it is one; fixed for life).
    TcTrimMediaItem(TcVideoModel* model, QObject* parent = nullptr);
    ~TcTrimMediaItem() override;

    int type() const override;
    QModelIndex profileIndex() const override;
    bool setProfile(const QModelIndex& profileIndex, TcProfileItem* profile, bool skipCheck,
                    bool quiet, QString* reason) override;
    void updateWatermarkGeometry(const TcEditSettings* source,
                                 const TcWatermarkInfo* watermark) override;
    int outputCount(bool checkedOnly) const override;
    TcOutputSettings* outputSettings(int n, bool checkedOnly) override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
    bool isDVDSource() const override;
    bool isBDSource() const override;
    bool checkOutputNameUnique(const TcVideoModelItem* except,
                               const QString& fileName) const override;
    bool validateOutput(QString* reason, const QString& outputFolder) override;
    bool prepareConversion(const QString& outputFolder, QWidget* parent) override;

    // Fill the segment from start to end (seconds of the source). False, changing nothing,
    // without a source. From an earlier segment of a trim row that is cut again:
    bool setFromMediaItem(TcMediaItem* earlier, int start, int end, bool copyOutput,
                          const QModelIndex& profileIndex);
    // A new segment of a trim row that is cut again, from its source copy:
    bool setFromTrimItem(TcTrimItem* trimRow, int start, int end, const QModelIndex& profileIndex);
    // A segment of a list row cut for the first time:
    bool setFromSource(TcVideoModelItem* source, int start, int end,
                       const QModelIndex& profileIndex);

    // The output base name of a source path: the file name before its last "."; for "apple:"
    // entries the text between the last "/" and the last ".".
    static QString sourceBaseName(const QString& path);
    void setOutputBaseName(const QString& text);

    TcTrimItem* owner() const { return m_pOwner; }

private:
    // The three fillers' shared frame: input, trim times, first output, subtitle pair.
    bool fill(TcVideoModelItem* inputSource, TcVideoModelItem* subtitleSource, int start, int end,
              const TcMediaOutputItem* outputToCopy, const QModelIndex& profileIndex,
              bool takeProfile3D);
    bool ownerMerges() const;

    TcTrimItem* const m_pOwner;
};
