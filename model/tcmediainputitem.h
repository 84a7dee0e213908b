#pragma once

#include "model/tcvideomodelitem.h"
#include "model/tcwatermarkinfo.h"
#include "records/tceditsettings.h"

// The source side of a convertible row: where the media comes from, the row's edit record,
// watermark, keep-aspect pair and disc track tables; it names the row after its source and
// judges whether a profile or an output suits the source. Never a row of its own.
class TcMediaInputItem : public TcVideoModelItem
{
    Q_OBJECT
public:
    TcMediaInputItem(TcVideoModel* model, QObject* parent = nullptr);
    ~TcMediaInputItem() override;

    int type() const override;
    bool isInput3D() const override;
    QString name() const override;
    bool checkProfile(TcProfileItem* profile, bool autoSelectAudio, bool showMessage,
                      QString* reason) override;
    TcEditSettings* editSettings() override;
    TcKeepAspect* aspectSettings() override;
    TcWatermarkInfo* watermarkInfo() override;
    bool applyEditSettings(const TcEditSettings* settings, const TcKeepAspect* aspect,
                           const TcWatermarkInfo* watermark) override;
    int editSettingsList(TcEditSettings** out, int max) override;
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

    // Fills the item from a loader's result. A source that the converter cannot carry (too
    // long for its field, or holding a line break) is refused with the reason.
    bool setSource(const QString& uri, const TcMediaInfo* info, const QImage& picture,
                   bool usePicture, QString* reason = nullptr);
    bool applyProfile3D(const QModelIndex& profileIndex, TcProfileItem* profile);
    bool applyWatermark(const TcEditSettings* source, const TcWatermarkInfo* watermark, int width,
                        int height);
    bool hasDvdUri() const;
    bool hasBdUri() const;
    bool checkOutputSettings(TcVideoModelItem* output, QString* reason);
    bool copyFrom(TcVideoModelItem* source);

    QString sourceUri() const { return m_strSourceUri; }

    // The converter's form of a source: disc and "apple:" URIs as given, files as "ufile:" and
    // the path.
    static QString engineUri(const QString& source);
    // Whether the converter can carry a source; the reason when not.
    static bool isUsableSource(const QString& uri, QString* reason);
    // "%02d:%02d:%02d" of whole seconds.
    static QString timeText(double seconds);

private:
    // Which of the four profile rules the source fails (1 to 4), 0 when it passes.
    int failedProfileRule(const QString& extension, const QString& format, int channels,
                          bool audioOnly) const;
    // The mark file the watermark asks for, or empty when none applies.
    QByteArray chosenMarkFile(const TcWatermarkInfo& watermark) const;
    bool markFileFits(const TcWatermarkInfo* watermark) const;
    void takeWatermark(const TcWatermarkInfo& watermark);
    // The watermark's fractions of the frame.
    void takePlace(const TcWatermarkInfo& watermark);
    // The mark file the watermark asks for (when there is one), then its fractions.
    void takeMarkFileAndPlace(const TcWatermarkInfo& watermark);
    void setMarkRect(double width, double height, const TcWatermarkInfo& watermark);

    QString m_strSourceUri;
    TcEditSettings m_editSettings;
    TcAudioTrackTable m_mapAudioTracks;
    TcSubtitleTrackTable m_mapSubtitleTracks;
    TcKeepAspect m_aspect;
    TcWatermarkInfo m_watermark;
};
