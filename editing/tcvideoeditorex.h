#pragma once

#include "editing/tceditorform.h"
#include "model/tctracktables.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "model/tcwatermarkinfo.h"

#include <QFrame>
#include <QModelIndex>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <memory>

namespace Ui {
class TcVideoEditorEx;
}

class QButtonGroup;
class QTCPreviewWrapper;
class TcEditSettings;
class TcOutputSettings;

// The tabbed editor: a two-picture preview (source with the crop rectangle, result with the
// mark rectangle) and five pages (3D, crop, effect, watermark, audio) that edit working copies
// of one row's edit record, keep-aspect pair and watermark description. Every change goes at
// once into the copies and into a running preview; the row changes only through applyToItem.
class TcVideoEditorEx : public QFrame
{
    Q_OBJECT
public:
    // The page codes shared with the edit dialog and the file-list page.
    enum EditPage
    {
        PageNone = 0,
        Page3D = 1,
        PageCrop = 2,
        PageEffect = 3,
        PageWatermark = 4,
        PageAudio = 5
    };

    explicit TcVideoEditorEx(QWidget* parent = nullptr);
    ~TcVideoEditorEx() override;

    bool setEditItem(TcVideoModelItem* row);
    TcVideoModelItem* editItem() const { return m_item.data(); }
    void showPage(int code);
    int currentPage() const;
    bool isPageEnabled(int code) const;
    bool hasChanges() const;
    bool applyToItem();
    void closePreview();

    // The working copies, for the owner's tests and the dialog.
    const TcEditSettings* workingSettings() const { return m_settings.get(); }
    const TcWatermarkInfo& workingWatermark() const { return m_watermark; }
    QSize markFrame() const { return QSize(m_markFrameWidth, m_markFrameHeight); }
    QTCPreviewWrapper* previewWrapper() const { return m_preview; }
    int memberIndex() const { return m_memberIndex; }
    bool memberMode() const { return m_memberMode; }

    // The layout of the source picture: threeDSplitLayout, and two side-by-side views for a
    // multi-stream 3D input.
    static void inputSplitLayout(int type, bool& split, bool& vertical, bool& half);

signals:
    void gotOutputLog(const QString strLog);
    void editSettingChanged();
    void previewchilditemchanged();
    void currentSelectChange(const QModelIndex& index);

public slots:
    void onShow3DPage();
    void onShowCropPage();
    void onShowEffectPage();
    void onShowWatermarkPage();
    void onShowAudioPage();
    void onPreviewChildItemChanged(int nIndex);
    void onBtnApplyToAllClicked();
    void onBtnRestoreDefaultsClicked();
    void onAllSettingReset();
    void startPreview();
    void pausePreview();
    void stopPreview();

protected slots:
    void onBtnPlayClicked();
    void onBtnPauseClicked();
    void onBtnStepFrameClicked();
    void onBtnStopClicked();
    void onBtnSpeakerOnClicked();
    void onBtnSpeakerOffClicked();
    void onPreviewVolumeChanged();
    void onPreviewStarted();
    void onPreviewPaused();
    void onPreviewStopped(bool bError);
    void onProgressChanged(int nProgress);
    void onPlaySeekingBarPlayPosPreChanged(int nAction);
    void onPlaySeekingBarPlayPosChanged(int nPlayPos);
    void onGotOutputOriginal();
    void onGotOutputRender();

    void on3DEnableStateChanged(int state);
    void on3DOutputTypeChanged();
    void onSlider3DDepthChanged(int value);
    void onSpin3DDepthChanged(int value);
    void on3DSettingChanged();
    void on3DSettingReset();

    void onSpinCropLeftChanged(int nVal);
    void onSpinCropTopChanged(int nVal);
    void onSpinCropWidthChanged(int nVal);
    void onSpinCropHeightChanged(int nVal);
    void onZoomModeCurrendIndexChanged(int nIndex);
    void onKeepAspectRatioStateChanged(int nState);
    void onAspectRatioModeCurrentIndexChanged(int nIndex);
    void onProcKeepAspectRatio(bool bInit);
    void onOrgVideoFocusRectChanged(QRect rcCrop);
    void onCropSettingChanged();
    void onCropSettingReset();

    void onSliderHueChanged(int value);
    void onSpinHueChanged(int value);
    void onSliderContrastChanged(int value);
    void onSpinContrastChanged(int value);
    void onSliderBrightnessChanged(int value);
    void onSpinBrightnessChanged(int value);
    void onSliderSaturationChanged(int value);
    void onSpinSaturationChanged(int value);
    void onEffectSettingChanged();
    void onEffectSettingReset();

    void onOutVideoFocusRectChanged(QRect rcWater);
    void onChkWatermarkEnableStateChanged(int state);
    void onRadioWatermarkTextToggled(bool checked);
    void onRadioWatermarkPicToggled(bool checked);
    void onEdtWatermarkTextEdited(QString text);
    void onBtnWatermarkTextFontClicked();
    void onBtnWatermarkTextColorClicked();
    void onBtnWatermarkPicSelClicked();
    void onSpinWatermarkLeftChanged(int nVal);
    void onSpinWatermarkTopChanged(int nVal);
    void onSpinWatermarkWidthChanged(int nVal);
    void onSpinWatermarkHeightChanged(int nVal);
    void onSpinWatermarkTransparentChanged(int nVal);
    void onWatermarkSettingChanged();
    void onWatermarkSettingReset();

    void onSpinOutputVolumeChanged(int value);
    void onSliderOutputVolumeChanged(int value);
    void onAudioSettingChanged();
    void onAudioSettingReset();

    void onBtnPreClicked();
    void onBtnNextClicked();
    void updateMainwindow3DInfo();

public:
    // Frame parts the pages share; public so that the dialog's tests can reach them.
    bool ensurePreview();
    bool openPreview();
    void releasePreview();
    void showPlayPosition(int position, int duration);
    void showSourceInfo(const TcEditSettings* record);
    void showOutputInfo(const TcEditSettings* record, const TcOutputSettings* output);
    void set3DControls(int type, int depth, bool swap);
    int read3DSettings(int* depth, bool* swap) const;
    void update3DControls();
    // Size the mark rectangle to the text picture drawn anew, or to the chosen picture.
    bool renderTextWatermark();
    bool fitPictureWatermark();
    // Asks for the mark's picture; a test stands in its own answer.
    virtual QString chooseWatermarkPicture(const QString& current);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The preview wrapper the editor plays through; tests stand in a scripted one.
    virtual QTCPreviewWrapper* createPreviewWrapper();

private:
    void fillChoiceLists();
    void switchToPage(QWidget* page);
    QWidget* pageForCode(int code) const;
    void updatePageStates(bool disableAll);
    bool resolveEditTarget(TcVideoModelItem* row, int memberIn, int* memberOut,
                           TcEditSettings** record, TcKeepAspect** aspect,
                           TcWatermarkInfo** watermark, TcOutputSettings** output,
                           bool* member) const;
    bool loadItemSettings(int memberIn, int* memberOut, bool* member);
    void loadPages(bool noSource);
    void loadPreviewControls(bool noSource);
    void loadPictureGeometry();
    void load3DPage();
    void loadCropPage();
    void loadEffectPage();
    void loadWatermarkPage();
    void loadAudioPage();
    void computeMarkFrame();
    void storeMarkFile();
    void setMarkRectangle(const QRect& rect);
    void recomputeMarkFractions(TcWatermarkInfo& info) const;
    void handOnCrop();
    int previewVolume() const;
    TcOutputSettings* outputSettings() const { return m_item ? m_outputSettings : nullptr; }
    void forgetKindRectangles();
    void setTabOrderChain();

    std::unique_ptr<Ui::TcVideoEditorEx> m_form;
    // The controls this editor shares with the single-page one.
    TcEditorForm m_controls;
    QTCPreviewWrapper* m_preview = nullptr;
    // Rows are guarded: one removed while the editor is open is never reached again.
    QPointer<TcVideoModelItem> m_item;
    QPointer<TcVideoModel> m_model;
    QPointer<TcVideoModelItem> m_previousItem;
    QPointer<TcVideoModelItem> m_nextItem;
    std::unique_ptr<TcEditSettings> m_settings;
    // Belongs to the row; read only while the row is there (outputSettings()).
    TcOutputSettings* m_outputSettings = nullptr;
    int m_memberIndex = -1;
    bool m_memberMode = false;
    bool m_keepAspect = true;
    int m_aspectMode = 0;
    TcWatermarkInfo m_watermark;
    bool m_colourChanged = false;
    bool m_textEdited = false;
    int m_markFrameWidth = 0;
    int m_markFrameHeight = 0;
    QSize m_originalViewSize = QSize(-1, -1);
    QSize m_renderViewSize = QSize(-1, -1);
    QSize m_outputFrameSize = QSize(-1, -1);
    QSize m_displayRatio = QSize(-1, -1);
    bool m_seekPending = false;
    bool m_depthAllowed = true;
    bool m_updating3D = false;
    bool m_updatingCrop = false;
    bool m_updatingEffect = false;
    bool m_updatingWatermark = false;
    bool m_updatingAudio = false;
    bool m_fillingMembers = false;
    QRect m_textRect;
    QRect m_pictureRect;
    bool m_framesSuppressed = false;
    QButtonGroup* m_groupKind = nullptr;
    QButtonGroup* m_groupSplit = nullptr;
};
