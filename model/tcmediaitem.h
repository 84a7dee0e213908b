#pragma once

#include "model/tcvideomodelitem.h"

class TcMediaInputItem;
class TcMediaOutputItem;
class TcMediaOutputItemContainer;
struct TcMediaInfo;

// One convertible row: one source and one or more outputs. It answers the item interface by
// forwarding to its source or outputs, shows the outputs node as its child row while it holds
// two or more outputs (with one, the row stands for its output), and mirrors the outputs'
// check state.
class TcMediaItem : public TcVideoModelItem
{
    Q_OBJECT
public:
    TcMediaItem(TcVideoModel* model, QObject* parent = nullptr);
    ~TcMediaItem() override;

    int childCount() const override;
    TcVideoModelItem* child(int row) const override;
    int indexOfChild(const TcVideoModelItem* item) const override;
    void onChildCheckStateChanged(TcVideoModelItem* child, int state) override;
    int type() const override;
    bool isInput3D() const override;
    void setCheckState(int state) override;
    QString name() const override;
    void setName(const QString& name) override;
    QImage thumbnail() const override;
    void setThumbnail(const QImage& image) override;
    void setThumbnailFromFile(const QString& path) override;
    QImage image() const override;
    void setImage(const QImage& image) override;
    void setImageFromFile(const QString& path) override;
    QModelIndex profileIndex() const override;
    bool checkProfile(TcProfileItem* profile, bool autoSelectAudio, bool showMessage,
                      QString* reason) override;
    bool setProfile(const QModelIndex& profileIndex, TcProfileItem* profile, bool skipCheck,
                    bool quiet, QString* reason) override;
    TcEditSettings* editSettings() override;
    TcKeepAspect* aspectSettings() override;
    TcWatermarkInfo* watermarkInfo() override;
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
    void saveSnapshot(const QImage& frame, bool usePictures) override;
    bool selectAudioTrack(int index) override;
    bool selectSubtitleTrack(int index) override;
    QVariant data(const QString& key, int role) const override;
    bool setData(const QString& key, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QString& key) const override;
    TcAudioTrackTable* audioTrackTable() override;
    TcSubtitleTrackTable* subtitleTrackTable() override;
    bool checkOutputNameUnique(const TcVideoModelItem* except,
                               const QString& fileName) const override;
    bool validateOutput(QString* reason, const QString& outputFolder) override;
    bool prepareConversion(const QString& outputFolder, QWidget* parent) override;
    double duration() const override;

    bool addOutput();

    TcMediaInputItem* inputItem() const { return m_pInputItem; }
    TcMediaOutputItemContainer* outputsItem() const { return m_pOutputs; }
    TcMediaOutputItem* firstOutput() const;
    // The output the row stands for: the only one, or null while there are several.
    TcMediaOutputItem* singleOutput() const;

protected:
    // The last steps of every source setter: the first output takes the base name and the
    // profile, the source the profile's 3D values.
    void takeOutputNameAndProfile(const QModelIndex& profileIndex, const QString& baseName);
    // The shared source setter of disc rows: the output base name is the source's name (less a
    // trailing ".ssif" when asked), after the disc name and "_" when there is one.
    bool setDiscSource(const QString& discName, const QString& uri, const QModelIndex& profileIndex,
                       const TcMediaInfo* info, const QImage& thumbnail, bool useThumbnail,
                       bool dropSsif, QString* reason);

    TcMediaInputItem* m_pInputItem = nullptr;
    TcMediaOutputItemContainer* m_pOutputs = nullptr;
};
