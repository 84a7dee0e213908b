/*
 * Helpers for the trim editor's form: they fill combo boxes and select items by their data, switch
 * the play controls between idle and playing, keep the watermark controls and values consistent,
 * and run the font, colour and picture choosers. The data of aspectMode's items, 0 to 3, is the
 * mode that applyKeepAspect switches on. Most methods act directly on the form's widgets; the
 * watermark and font helpers work on the values passed in.
 */
#include "editing/tceditorform.h"

#include "model/tcwatermarkinfo.h"
#include "records/tceditsettings.h"
#include "records/tcmediainfo.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

void TcEditorForm::setUpSliders(std::initializer_list<QSlider*> sliders)
{
    for (QSlider* slider : sliders) {
        slider->setTickPosition(QSlider::TicksAbove);
        // Ticks every 25 units of each slider's range, drawn above the groove.
        slider->setTickInterval(25);
    }
}

void TcEditorForm::selectByData(QComboBox* box, int data)
{
    // The match is exact and case-sensitive on the UserRole data; when nothing matches, the
    // current selection stays as it was.
    const int index = box->findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
}

void TcEditorForm::fillZoomAndAspectLists() const
{
    // The current choices are read before clear() so a refill keeps them; on a first fill the data
    // are invalid, so Letterbox (1) and Original (0) are chosen.
    const QVariant zoom = zoomMode->currentData();
    const QVariant mode = aspectMode->currentData();
    zoomMode->clear();
    zoomMode->addItem(tr("Letterbox"), 1);
    zoomMode->addItem(tr("Medium"), 5);
    zoomMode->addItem(tr("Pan & Scan"), 4);
    zoomMode->addItem(tr("Full"), 0);
    aspectMode->clear();
    aspectMode->addItem(tr("Original"), 0);
    aspectMode->addItem(tr("Crop area"), 1);
    aspectMode->addItem(QStringLiteral("16:9"), 2);
    aspectMode->addItem(QStringLiteral("4:3"), 3);
    selectByData(zoomMode, zoom.isValid() ? zoom.toInt() : 1);
    selectByData(aspectMode, mode.isValid() ? mode.toInt() : 0);
}

void TcEditorForm::applyKeepAspect(bool keep, int mode, const TcVideoStreamInfo* video,
                                   int cropWidth, int cropHeight, bool init) const
{
    if (!video)
        return;
    // mode follows aspectMode's data: 0 uses the source size, 1 the crop size, 2 and 3 fixed
    // ratios; any other value changes nothing.
    switch (mode) {
    case 0:
        original->setFocusAspectSize(keep, video->width, video->height, init);
        break;
    case 1:
        original->setFocusAspectSize(keep, cropWidth, cropHeight, init);
        break;
    case 2:
        original->setFocusAspectRatio(keep, 16, 9, init);
        break;
    case 3:
        original->setFocusAspectRatio(keep, 4, 3, init);
        break;
    default:
        break;
    }
}

void TcEditorForm::showIdle() const
{
    pause->hide();
    play->show();
    stepFrame->setEnabled(false);
    stop->setEnabled(false);
}

void TcEditorForm::showPlaying(bool hasVideo) const
{
    play->hide();
    pause->show();
    stepFrame->setEnabled(hasVideo);
    stop->setEnabled(true);
}

void TcEditorForm::showStopped() const
{
    showIdle();
    // A still image stays on screen after a stop; only moving video is cleared from both viewers.
    if (!original->isShowingStillImage()) {
        original->clearVideo();
        render->clearVideo();
    }
}

void TcEditorForm::showSound(bool on) const
{
    speakerOn->setVisible(on);
    speakerOff->setVisible(!on);
    previewVolume->setEnabled(on);
}

int TcEditorForm::previewVolumeFor(bool soundOn, int previewPercent, int recordVolume)
{
    // Integer arithmetic truncates: 50% of a record volume of 75 gives 3750 / 100 = 37.
    return soundOn ? previewPercent * recordVolume / 100 : 0;
}

void TcEditorForm::updateWatermarkControls() const
{
    const bool on = markEnable->isChecked();
    // The text and picture settings are enabled only when the watermark is on and that kind is
    // selected.
    const bool text = on && markTextKind->isChecked();
    const bool picture = on && markPictureKind->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(markTextKind), static_cast<QWidget*>(markPictureKind),
                       static_cast<QWidget*>(markLeft), static_cast<QWidget*>(markTop),
                       static_cast<QWidget*>(markWidth), static_cast<QWidget*>(markHeight),
                       static_cast<QWidget*>(markTransparency)})
        w->setEnabled(on);
    for (QWidget* w : {static_cast<QWidget*>(markText), static_cast<QWidget*>(markFont),
                       static_cast<QWidget*>(markColour)})
        w->setEnabled(text);
    markPicturePath->setEnabled(picture);
    markPicture->setEnabled(picture);
}

bool TcEditorForm::takeMarkSide(QSpinBox* box, int value, int& side, int otherSide, int frame,
                                void (WvVideoOperationViewer::*show)(int), bool& guard) const
{
    // Returns true only when the new value is taken; an unchanged value needs no work.
    if (value == side)
        return false;
    Guard raised(guard);
    // Both sides together must fit in frame; for example, with otherSide 300 and frame 720, the
    // value 500 is refused and the box returns to the stored side.
    if (value + otherSide > frame) {
        box->setValue(side);
        return false;
    }
    // side is updated before the viewer is told; show is a member of the render viewer chosen by
    // the caller, so one routine serves either side.
    side = value;
    (render->*show)(value);
    return true;
}

void TcEditorForm::resetMarkLook(TcWatermarkInfo& info)
{
    info.font = QFont(QStringLiteral("Arial"));
    info.font.setPointSize(48);
    info.font.setWeight(QFont::Bold);
    info.color = QColor(255, 255, 255, 255);
}

void TcEditorForm::storeMarkFile(TcMarkBlock& mark, TcWatermarkInfo& info)
{
    // The block's path and the stored bytes are cleared first, so a disabled watermark or an empty
    // path leaves both empty.
    std::memset(mark.mark_file, 0, sizeof(mark.mark_file));
    info.pathBytes.clear();
    if (!info.enabled)
        return;
    QByteArray bytes;
    if (info.textMode) {
        // In text mode the file given is the temporary image of the text, and only when there is
        // text.
        if (!info.text.isEmpty() && !info.tempImagePath.isEmpty())
            bytes = info.tempImagePath.toUtf8();
    } else if (!info.imagePath.isEmpty()) {
        bytes = info.imagePath.toUtf8();
    }
    // pathBytes is filled only when setMarkFile returns true.
    if (!bytes.isEmpty() && mark.setMarkFile(bytes))
        info.pathBytes = bytes;
}

QFont TcEditorForm::takeChosenFont(const QFont& current, const QFont& chosen)
{
    QFont font = current;
    const int weight = chosen.weight();
    // Only these five weights are copied; any other chosen weight leaves the current one in place.
    if (weight == QFont::Light || weight == QFont::Normal || weight == QFont::DemiBold ||
        weight == QFont::Bold || weight == QFont::Black)
        font.setWeight(QFont::Weight(weight));
    font.setItalic(chosen.italic());
    font.setFamily(chosen.family());
    // A font sized in pixels reports a pointSize of -1, so the current size is kept in that case.
    if (chosen.pointSize() > 0)
        font.setPointSize(chosen.pointSize());
    return font;
}

bool TcEditorForm::chooseFont(QWidget* parent, QFont& font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, parent, tr("Select Font"),
                                              QFontDialog::DontUseNativeDialog);
    if (!ok)
        return false;
    const QFont taken = takeChosenFont(font, chosen);
    // An unchanged result returns false, so callers act only on a real change.
    if (taken == font)
        return false;
    font = taken;
    return true;
}

bool TcEditorForm::chooseColour(QWidget* parent, QColor& colour)
{
    // An invalid colour starts the dialog at white.
    const QColor initial = colour.isValid() ? colour : QColor(Qt::white);
    const QColor chosen = QColorDialog::getColor(initial, parent, tr("Select Color"),
                                                 QColorDialog::DontUseNativeDialog);
    // Cancelling gives an invalid colour; a choice with the same RGB counts as no change, whatever
    // its alpha.
    if (!chosen.isValid() || chosen.rgb() == initial.rgb())
        return false;
    // The stored colour is always opaque, whatever alpha the dialog returned.
    colour = QColor(chosen.red(), chosen.green(), chosen.blue(), 255);
    return true;
}

QString TcEditorForm::choosePicture(QWidget* parent, const QString& current)
{
    const QStringList filters = {
        tr("All Supported Images") +
            QStringLiteral(" (*.jpg *.jpeg *.jp2 *.j2k *.png *.bmp *.gif *.tif *.tga)"),
        tr("JPEG Images") + QStringLiteral(" (*.jpg *.jpeg *.jp2 *.j2k)"),
        tr("PNG Images") + QStringLiteral(" (*.png)"),
        tr("BMP Images") + QStringLiteral(" (*.bmp)"),
        tr("GIF Images") + QStringLiteral(" (*.gif)"),
        tr("TIF Images") + QStringLiteral(" (*.tif)"),
        tr("TGA Images") + QStringLiteral(" (*.tga)")};
    // Returns an empty string when the user cancels, as QFileDialog does.
    return QFileDialog::getOpenFileName(parent, tr("Select Picture"), current,
                                        filters.join(QStringLiteral(";;")));
}
