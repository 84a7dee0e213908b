#pragma once

#include "model/tcvideomodelitemcontainer.h"

class TcMediaInputItem;
class TcMediaOutputItem;
class TcMediaOutputItemContainer;
class TcTrimMediaItem;

// A row cut into segments by the trim editor; the children are the segments, in order. It
// keeps a copy of the source they were cut from and an outputs node of its own (neither is a
// child row). Merged into one file, the row owns the outputs and shows profile, output name and
// times, while the segments only lend their edit records to the run; otherwise it is a plain
// container with a three-state check box and every segment is converted as a row of its own.
class TcTrimItem : public TcVideoModelItemContainer
{
    Q_OBJECT
public:
    TcTrimItem(TcVideoModel* model, QObject* parent = nullptr);
    ~TcTrimItem() override;

    void onChildCheckStateChanged(TcVideoModelItem* child, int state) override;
    int type() const override;
    bool isInput3D() const override;
    void setCheckState(int state) override;
    QModelIndex profileIndex() const override;
    bool checkProfile(TcProfileItem* profile, bool autoSelectAudio, bool showMessage,
                      QString* reason) override;
    bool setProfile(const QModelIndex& profileIndex, TcProfileItem* profile, bool skipCheck,
                    bool quiet, QString* reason) override;
    bool applyEditSettings(const TcEditSettings* settings, const TcKeepAspect* aspect,
                           const TcWatermarkInfo* watermark) override;
    void updateWatermarkGeometry(const TcEditSettings* source,
                                 const TcWatermarkInfo* watermark) override;
    int editSettingsList(TcEditSettings** out, int max) override;
    int outputCount(bool checkedOnly) const override;
    TcOutputSettings* outputSettings(int n, bool checkedOnly) override;
    bool acceptProfile(TcVideoModelItem* output, TcProfileItem* profile, bool autoSelectAudio,
                       bool quiet, QString* reason) override;
    int frameRateX1000() const override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
    bool isDVDSource() const override;
    bool isBDSource() const override;
    bool checkOutputNameUnique(const TcVideoModelItem* except,
                               const QString& fileName) const override;
    bool validateOutput(QString* reason, const QString& outputFolder) override;
    bool prepareConversion(const QString& outputFolder, QWidget* parent) override;
    double duration() const override;
    // Segment names follow the order: each of these renames the segments afterwards.
    bool removeChildNotify(TcVideoModelItem* item) override;
    int moveToTop(TcVideoModelItem* item) override;
    int moveUp(TcVideoModelItem* item) override;
    int moveDown(TcVideoModelItem* item) override;
    int moveToBottom(TcVideoModelItem* item) override;

    // Fill the row from the list row that was cut, or from an earlier trim row of the same
    // source. False, changing nothing, without a row.
    bool setFromMediaItem(TcVideoModelItem* row, bool merge, const QModelIndex& profileIndex);
    bool setFromTrimItem(TcTrimItem* earlier, bool merge, bool copyOutput,
                         const QModelIndex& profileIndex);
    // Every segment i (from 0) becomes "<segmentNameBase>-Segment <i + 1>", its output too.
    void renameSegments();

    TcEditSettings* sourceEditSettings() const;
    TcMediaInputItem* sourceInput() const { return m_pSourceInput; }
    TcMediaOutputItemContainer* outputsItem() const { return m_pOutputs; }
    TcMediaOutputItem* firstOutput() const;
    TcTrimMediaItem* segment(int i) const;
    bool mergeIntoOneFile() const { return m_bMergeIntoOneFile; }
    QString segmentNameBase() const { return m_strSegmentNameBase; }

    // The name of a row without its last extension: the text before the last "." unless that
    // dot is the first character.
    static QString withoutExtension(const QString& name);

private:
    TcMediaOutputItem* singleOutput() const;

    TcMediaInputItem* m_pSourceInput = nullptr;
    TcMediaOutputItemContainer* m_pOutputs = nullptr;
    bool m_bMergeIntoOneFile = false;
    QString m_strSegmentNameBase;
};
