#pragma once

#include "model/tcvideomodelitemcontainer.h"

class TcMediaInputItem;
class TcMediaOutputItem;
class TcMediaOutputItemContainer;

// Several sources joined into one output file. The children are the members: copies of the
// source side of the joined rows, each with its own edit record; beside them the item owns an
// outputs node like a media row's (shown as the last child while it holds two or more
// outputs), so one profile and one output name describe the single result. Every edit lives in
// the members; the item itself has no edit record.
class TcMergedItem : public TcVideoModelItemContainer
{
    Q_OBJECT
public:
    TcMergedItem(TcVideoModel* model, QObject* parent = nullptr);
    ~TcMergedItem() override;

    int childCount() const override;
    TcVideoModelItem* child(int row) const override;
    int indexOfChild(const TcVideoModelItem* item) const override;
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
    // Members leave without changing the item's check state, which follows the outputs.
    bool removeChildNotify(TcVideoModelItem* item) override;
    // Members move among the members; the outputs node stays last.
    int moveToTop(TcVideoModelItem* item) override;
    int moveUp(TcVideoModelItem* item) override;
    int moveDown(TcVideoModelItem* item) override;
    int moveToBottom(TcVideoModelItem* item) override;

    // Adds members copied from rows: a merged row gives its members, a trim row its segments,
    // any other row itself (rows without a source are skipped). The first output is named
    // after the item. True when this call added two or more members.
    bool addMembers(const QList<TcVideoModelItem*>& rows);
    bool addOutput();
    // The first member whose edit record selects a video stream, its position in *index.
    TcMediaInputItem* firstMemberWithVideo(int* index) const;
    bool isAudioOnly() const;

    int memberCount() const { return int(m_lstChildren.size()); }
    TcMediaInputItem* member(int i) const;
    TcMediaOutputItemContainer* outputsItem() const { return m_pOutputs; }
    TcMediaOutputItem* firstOutput() const;
    TcMediaOutputItem* singleOutput() const;

    // The answers a row that joins sources into its own outputs gives under "File Name",
    // "Original Length", "Duration", "Profile", "Status" and "Output Name" (a trim row merged
    // into one file answers the same); sources are the members or segments.
    static QVariant joinedData(const TcVideoModelItem* row, const QList<TcVideoModelItem*>& sources,
                               const TcMediaOutputItemContainer* outputs, const QString& key,
                               int role);
    // The playing time of a source: its trim length from 0.5 s on, else its first input's.
    static double playingTime(const TcVideoModelItem* source);
    // Whether every source accepts the profile for the output (true without sources); stops at
    // the first refusal.
    static bool allAccept(const QList<TcVideoModelItem*>& sources, TcVideoModelItem* output,
                          TcProfileItem* profile, bool autoSelectAudio, bool quiet,
                          QString* reason);
    // Every source takes the record's 3D output choice and keeps the rest of its own edits
    // (crop, effect, volume, watermark); false when a source has no record.
    static bool allTake3DOutput(const QList<TcVideoModelItem*>& sources,
                                const TcEditSettings& settings);

private:
    bool anyMember(bool (TcMediaInputItem::*test)() const) const;

    TcMediaOutputItemContainer* m_pOutputs = nullptr;
};
