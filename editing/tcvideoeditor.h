#pragma once

#include "editing/tceditorform.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "model/tcwatermarkinfo.h"
#include "records/tceditsettings.h"

#include <QFrame>
#include <QModelIndex>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QTime>

#include <memory>

namespace Ui {
class TcVideoEditor;
}

class QTCPreviewWrapper;
class TcOutputSettings;

// The single-page editor: a two-picture preview with a play bar that carries the trim handles,
// above four tabs (Effect, Trim, Crop, Watermark) that edit working copies of one row's edit
// record, keep-aspect pair and watermark description. Every change goes at once into the copies
// and into a running preview; the row changes only through applyToItem.
class TcVideoEditor : public QFrame
{
    Q_OBJECT
public:
    enum Tab
    {
        TabEffect = 0,
        TabTrim = 1,
        TabCrop = 2,
        TabWatermark = 3
    };

    explicit TcVideoEditor(QWidget* parent = nullptr);
    ~TcVideoEditor() override;

    bool setEditItem(const QModelIndex& index, int tab);
    bool applyToItem(const QModelIndex& index, bool& applyToAll);
    bool isModified() const;
    bool previewVolume(int& value) const;
    void setPreviewVolume(bool soundOn, int value);
    void restrictToAudio();
    void resetCurrentTab();
    void setEffectControlsEnabled(bool enabled);

    // The working copies and the preview, for the dialog and its tests.
    TcVideoModelItem* editItem() const { return m_item.data(); }
    const TcEditSettings* workingSettings() const { return m_settings.get(); }
    const TcWatermarkInfo& workingWatermark() const { return m_watermark; }
    bool keepAspect() const { return m_keepAspect; }
    int aspectMode() const { return m_aspectMode; }
    QTCPreviewWrapper* previewWrapper() const { return m_preview; }

    // Whole seconds of the time fields and back.
    static int secondsOf(const QTime& time);
    static QTime timeOf(int seconds);

signals:
    void gotOutputLog(const QString strLog);

public slots:
    void on_play();
    void on_pause();
    void on_stepFrame();
    void on_playTrim();
    void on_stop();
    void on_trimStart();
    void on_trimEnd();
    void on_speakerOn();
    void on_speakerOff();
    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool bError);
    void onProgressChanged(int nProgress);
    void on_playPosPreChanged(int nAction);
    void on_playPosChanged(int nPlayPos);

    void on_effectChanged();
    void on_effectReset();
    void on_hueChanged(int nVal);
    void on_contrastChanged(int nVal);
    void on_brightnessChanged(int nVal);
    void on_saturationChanged(int nVal);
    void on_volumeChanged(int nVal);
    void onTrimStartChanged(int nVal);
    void onTrimEndChanged(int nVal);
    void on_trimStartChanged(QTime tmNew);
    void on_trimEndChanged(QTime tmNew);
    void on_trimLengthChanged(QTime tmNew);
    void on_trimChanged();
    void on_trimReset();

    void on_cropLeftChanged(int nVal);
    void on_cropTopChanged(int nVal);
    void on_cropWidthChanged(int nVal);
    void on_cropHeightChanged(int nVal);
    void on_cropChanged();
    void on_cropReset();
    void onKeepAspectRatioStateChanged(int nState);
    void onAspectRatioModeCurrentIndexChanged(int nIndex);
    void onProcKeepAspectRatio(bool bInit);
    void onOrgVideoFocusRectChanged(QRect rcCrop);
    void onOutVideoFocusRectChanged(QRect rcWater);
    void on_chkWatermarkEnableStateChanged(int state);
    void on_radioWatermarkTextToggled(bool checked);
    void on_radioWatermarkPicToggled(bool checked);
    void on_edtWatermarkTextEdited(QString text);
    void on_btnWatermarkTextFontClicked();
    void on_btnWatermarkTextColorClicked();
    void on_btnWatermarkPicSelClicked();
    void on_spinWatermarkLeftChanged(int nVal);
    void on_spinWatermarkTopChanged(int nVal);
    void on_spinWatermarkWidthChanged(int nVal);
    void on_spinWatermarkHeightChanged(int nVal);
    void on_spinWatermarkTransparentChanged(int nVal);
    void on_watermarkChanged();
    void on_watermarkReset();

    void on3DSettingChanged();
    void onGotOutputOriginal();
    void onGotOutputRender();

protected slots:
    void on_showSourceClicked(bool bChecked);
    void on_showRenderClicked(bool bChecked);
    void on_showAudioClicked(bool bChecked);
    void on_aspectRatioChanged(int nIndex);

public:
    bool openPreview(bool withTrim);
    void showPlayPosition(int position, int total);
    void updateTrimLabels();
    // Sizes the mark to the rendered text (a colour change keeps the size) or the picture.
    bool renderTextWatermark();
    bool fitPictureWatermark();
    // Tests answer in place of the file dialog.
    virtual QString chooseWatermarkPicture(const QString& current);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The preview wrapper the editor plays through; tests stand in a scripted one.
    virtual QTCPreviewWrapper* createPreviewWrapper();

private:
    void fillChoiceLists();
    void releasePreview();
    // Lays the source and result frames and the crop and mark rectangles into the viewers.
    void layoutViewers(QSize& original, QSize& render, QSize& output, QSize& ratio);
    void loadEffectAndTrim();
    void loadCrop();
    void loadWatermark();
    int durationSeconds() const;
    int trimStartSeconds() const;
    int trimLengthSeconds() const;
    int previewVolumeValue() const;
    void setTimeField(QWidget* field, int seconds);
    void setCropSpin(QWidget* spin, int value, bool follow);
    bool hasVideo() const;

    std::unique_ptr<Ui::TcVideoEditor> m_form;
    // The controls this editor shares with the tabbed one.
    TcEditorForm m_controls;
    QTCPreviewWrapper* m_preview = nullptr;
    // Rows are guarded: one removed while the dialog runs is never reached again.
    QPointer<TcVideoModelItem> m_item;
    QPointer<TcVideoModel> m_model;
    std::unique_ptr<TcEditSettings> m_settings;
    // Belongs to the row; read only while the row is there.
    TcOutputSettings* m_outputSettings = nullptr;
    bool m_cropFollow = true;
    bool m_keepAspect = true;
    int m_aspectMode = 0;
    TcWatermarkInfo m_watermark;
    bool m_colourOnly = false;
    int m_markFrameWidth = 0;
    int m_markFrameHeight = 0;
    bool m_seekPending = false;
    // The row's trim as loaded, and as shown (a missing trim shows the whole source).
    TcTrimBlock m_rowTrim = {};
    TcTrimBlock m_shownTrim = {};
    // Raised while a row is loaded: the controls show the row's values, no handler writes.
    bool m_loading = false;
};
