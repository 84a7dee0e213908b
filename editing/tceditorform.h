#pragma once

#include "loading/wvvideooperationviewer.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QRect>
#include <QSlider>
#include <QSpinBox>

#include <cstring>
#include <initializer_list>

class TcWatermarkInfo;
struct TcMarkBlock;
struct TcVideoStreamInfo;

// The controls both editor generations carry under the same object names, and the rules both
// apply to them: the play bar's states, the watermark controls' enabling, the mark spin boxes'
// limits, the picking of a mark's font, colour and picture and the wiring of these controls to
// the editor's handlers. Each editor keeps the rules in which the generations differ.
class TcEditorForm
{
    Q_DECLARE_TR_FUNCTIONS(TcEditorForm)

public:
    // The editor's handlers for the shared controls, in the order they are listed here.
    template <typename Editor> struct Handlers
    {
        void (Editor::*play)();
        void (Editor::*pause)();
        void (Editor::*stepFrame)();
        void (Editor::*stop)();
        void (Editor::*speakerOn)();
        void (Editor::*speakerOff)();
        void (Editor::*previewVolume)();
        void (Editor::*cropLeft)(int);
        void (Editor::*cropTop)(int);
        void (Editor::*cropWidth)(int);
        void (Editor::*cropHeight)(int);
        void (Editor::*keepAspect)(int);
        void (Editor::*aspectMode)(int);
        void (Editor::*cropRect)(QRect);
        void (Editor::*markRect)(QRect);
        void (Editor::*markEnable)(int);
        void (Editor::*markTextKind)(bool);
        void (Editor::*markPictureKind)(bool);
        void (Editor::*markTextEdited)(QString);
        void (Editor::*markFont)();
        void (Editor::*markColour)();
        void (Editor::*markPicture)();
        void (Editor::*markLeft)(int);
        void (Editor::*markTop)(int);
        void (Editor::*markWidth)(int);
        void (Editor::*markHeight)(int);
        void (Editor::*markTransparency)(int);
    };

    // Sets a flag for the lifetime of the scope, so that handlers the scope sets off know.
    class Guard
    {
    public:
        explicit Guard(bool& flag, bool value = true) : m_flag(flag), m_saved(flag)
        {
            m_flag = value;
        }
        ~Guard() { m_flag = m_saved; }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        bool& m_flag;
        bool m_saved;
    };

    TcEditorForm() = default;

    // Takes the shared controls of a generated form; the two pictures have other names in
    // each form and are given.
    template <typename Form>
    TcEditorForm(Form* f, WvVideoOperationViewer* originalView, WvVideoOperationViewer* renderView)
        : play(f->btnPlay), pause(f->btnPause), stepFrame(f->btnStepFrame), stop(f->btnStop),
          speakerOn(f->btnSpeakerOn), speakerOff(f->btnSpeakerOff), previewVolume(f->previewVolume),
          original(originalView), render(renderView), cropLeft(f->spinCropLeft),
          cropTop(f->spinCropTop), cropWidth(f->spinCropWidth), cropHeight(f->spinCropHeight),
          keepAspect(f->chkKeepAspectRatio), aspectMode(f->cmbAspectRatioMode),
          zoomMode(f->cmbZoomMode), markEnable(f->chkWatermarkEnable),
          markTextKind(f->radioWatermarkText), markPictureKind(f->radioWatermarkPic),
          markText(f->edtWatermarkText), markPicturePath(f->edtWatermarkPic),
          markFont(f->btnWatermarkTextFont), markColour(f->btnWatermarkTextColor),
          markPicture(f->btnWatermarkPicSel), markLeft(f->spinWatermarkLeft),
          markTop(f->spinWatermarkTop), markWidth(f->spinWatermarkWidth),
          markHeight(f->spinWatermarkHeight), markTransparency(f->spinWatermarkTransparent)
    {
    }

    // Connects the shared controls to the editor's handlers.
    template <typename Editor> void connectTo(Editor* editor, const Handlers<Editor>& h) const
    {
        const auto clicked = &QAbstractButton::clicked;
        const auto spin = &QSpinBox::valueChanged;
        QObject::connect(play, clicked, editor, h.play);
        QObject::connect(pause, clicked, editor, h.pause);
        QObject::connect(stepFrame, clicked, editor, h.stepFrame);
        QObject::connect(stop, clicked, editor, h.stop);
        QObject::connect(speakerOn, clicked, editor, h.speakerOn);
        QObject::connect(speakerOff, clicked, editor, h.speakerOff);
        QObject::connect(previewVolume, &QSlider::valueChanged, editor, h.previewVolume);
        QObject::connect(cropLeft, spin, editor, h.cropLeft);
        QObject::connect(cropTop, spin, editor, h.cropTop);
        QObject::connect(cropWidth, spin, editor, h.cropWidth);
        QObject::connect(cropHeight, spin, editor, h.cropHeight);
        QObject::connect(keepAspect, &QCheckBox::stateChanged, editor, h.keepAspect);
        QObject::connect(aspectMode, &QComboBox::currentIndexChanged, editor, h.aspectMode);
        QObject::connect(original, &WvVideoOperationViewer::focusRectChanged, editor, h.cropRect);
        QObject::connect(render, &WvVideoOperationViewer::focusRectChanged, editor, h.markRect);
        QObject::connect(markEnable, &QCheckBox::stateChanged, editor, h.markEnable);
        QObject::connect(markTextKind, &QRadioButton::toggled, editor, h.markTextKind);
        QObject::connect(markPictureKind, &QRadioButton::toggled, editor, h.markPictureKind);
        QObject::connect(markText, &QLineEdit::textEdited, editor, h.markTextEdited);
        QObject::connect(markFont, clicked, editor, h.markFont);
        QObject::connect(markColour, clicked, editor, h.markColour);
        QObject::connect(markPicture, clicked, editor, h.markPicture);
        QObject::connect(markLeft, spin, editor, h.markLeft);
        QObject::connect(markTop, spin, editor, h.markTop);
        QObject::connect(markWidth, spin, editor, h.markWidth);
        QObject::connect(markHeight, spin, editor, h.markHeight);
        QObject::connect(markTransparency, spin, editor, h.markTransparency);
    }

    // The look of the sliders: ticks above, every 25.
    static void setUpSliders(std::initializer_list<QSlider*> sliders);
    // The zoom and aspect lists, refilled with their choices kept by data after a language
    // change.
    void fillZoomAndAspectLists() const;
    static void selectByData(QComboBox* box, int data);

    // Gives the crop rectangle of the source picture its proportions: those of the source
    // (mode 0), of the crop as it stands (1), 16:9 (2) or 4:3 (3); free when keep is off.
    void applyKeepAspect(bool keep, int mode, const TcVideoStreamInfo* video, int cropWidth,
                         int cropHeight, bool init) const;
    // The play bar with no preview: Play shown, Pause hidden, Step Frame and Stop disabled.
    void showIdle() const;
    // The play bar of a running preview; a frame step needs a picture.
    void showPlaying(bool hasVideo) const;
    // The play bar of a preview that ended; the last pictures go (a still picture stays).
    void showStopped() const;
    // The speaker buttons and the preview volume for sound on or off.
    void showSound(bool on) const;
    // The volume the preview plays with: previewPercent of the record's volume, 0 with sound off.
    static int previewVolumeFor(bool soundOn, int previewPercent, int recordVolume);

    // Text controls for a text mark, picture controls for a picture mark, all only while the
    // mark is on.
    void updateWatermarkControls() const;
    // The mark spin box's new value for one side of the mark: refused (the box shows the old
    // value again) where it would reach past the frame with the other side, else taken and
    // shown in the result picture. The guard stays raised meanwhile. True when taken.
    bool takeMarkSide(QSpinBox* box, int value, int& side, int otherSide, int frame,
                      void (WvVideoOperationViewer::*show)(int), bool& guard) const;

    // The mark's look when it is new or restored.
    static void resetMarkLook(TcWatermarkInfo& info);
    // Names the mark's file in the record: the rendered text of a text mark, the picture of a
    // picture mark, nothing while the mark is off or empty. A path the record cannot hold
    // whole is refused, as a cut path would name another file.
    static void storeMarkFile(TcMarkBlock& mark, TcWatermarkInfo& info);
    // The font dialog, the colour dialog (an opaque colour; false when nothing changed) and
    // the picture dialog.
    static bool chooseFont(QWidget* parent, QFont& font);
    static bool chooseColour(QWidget* parent, QColor& colour);
    static QString choosePicture(QWidget* parent, const QString& current);
    // The mark's font after a pick in the font dialog: family, size and italic from the pick;
    // its weight only when it is light, normal, demi-bold, bold or black, else the present one.
    static QFont takeChosenFont(const QFont& current, const QFont& chosen);

    // The preview's block of an edit block it starts with.
    template <typename To, typename From> static To previewBlock(const From& from)
    {
        static_assert(sizeof(To) <= sizeof(From), "the preview block is a prefix of the record's");
        To to;
        std::memcpy(&to, &from, sizeof(To));
        return to;
    }

    QAbstractButton* play = nullptr;
    QAbstractButton* pause = nullptr;
    QAbstractButton* stepFrame = nullptr;
    QAbstractButton* stop = nullptr;
    QAbstractButton* speakerOn = nullptr;
    QAbstractButton* speakerOff = nullptr;
    QSlider* previewVolume = nullptr;
    WvVideoOperationViewer* original = nullptr;
    WvVideoOperationViewer* render = nullptr;
    QSpinBox* cropLeft = nullptr;
    QSpinBox* cropTop = nullptr;
    QSpinBox* cropWidth = nullptr;
    QSpinBox* cropHeight = nullptr;
    QCheckBox* keepAspect = nullptr;
    QComboBox* aspectMode = nullptr;
    QComboBox* zoomMode = nullptr;
    QCheckBox* markEnable = nullptr;
    QRadioButton* markTextKind = nullptr;
    QRadioButton* markPictureKind = nullptr;
    QLineEdit* markText = nullptr;
    QLineEdit* markPicturePath = nullptr;
    QAbstractButton* markFont = nullptr;
    QAbstractButton* markColour = nullptr;
    QAbstractButton* markPicture = nullptr;
    QSpinBox* markLeft = nullptr;
    QSpinBox* markTop = nullptr;
    QSpinBox* markWidth = nullptr;
    QSpinBox* markHeight = nullptr;
    QSpinBox* markTransparency = nullptr;
};
