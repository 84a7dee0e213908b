/*
 * Turns one list row's edit record into display strings: fillFromIndex sets the dialog's labels
 * and keeps each value as a string member, adding a group box for every audio stream after the
 * first. exportText then joins those members into tab-separated lines, and the export button leads
 * through saveProperty to writeProperty, which writes them to the chosen file. Exporting before
 * fillFromIndex has succeeded writes every key with an empty value.
 */
#include "mainwindow/tcvideoitempropertydlg.h"

#include "app/kxsrcmgr.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "records/tceditsettings.h"
#include "records/tcinputfile.h"

#include "ui_tcvideoitempropertydlg.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSaveFile>

namespace {
// Six significant digits, '.' as the decimal point, exponent form for very large or small
// values (as printf's %g).
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

QString fromField(const char* text, int size)
{
    // The record's text fields are fixed-size arrays that need not end in a NUL: qstrnlen stops at
    // the first NUL or at size, so "abc" followed by NULs in an 8-byte field gives 3 characters.
    return QString::fromUtf8(text, int(qstrnlen(text, size)));
}

// An empty result for a zero denominator tells the caller to leave the frame-rate label alone.
QString frameRateText(int num, int den)
{
    if (den == 0)
        return QString();
    const double rate = double(num) / double(den);
    const int whole = num / den;
    // The rate counts as whole when it matches its integer part to three decimals: 25/1 gives "25
    // fps", while 30000/1001 gives 29970 against 29000 and so "29.970 fps".
    if (qint64(rate * 1000) == qint64(whole) * 1000)
        return QStringLiteral("%1 fps").arg(whole);
    return QStringLiteral("%1 fps").arg(rate, 0, 'f', 3);
}
} // namespace

TcVideoItemPropertyDlg::TcVideoItemPropertyDlg(QWidget* parent)
    : kxDialogBase(parent), m_form(new Ui::TcVideoItemPropertyDlg)
{
    m_form->setupUi(this);
    connect(m_form->btnExport, &QPushButton::clicked, this, &TcVideoItemPropertyDlg::saveProperty);
    // With a DPI scale of 1.5 the four codec labels get at least 225 pixels.
    const int width = int(150.0 * kxSrcMgr::dpiScale());
    for (QLabel* label : {m_form->lblVideoCodecTag, m_form->lblVideoCodec, m_form->lblAudioCodecTag,
                          m_form->lblAudioCodec})
        label->setMinimumWidth(width);
    createFrame(true, false, nullptr);
}

TcVideoItemPropertyDlg::~TcVideoItemPropertyDlg()
{
    // The generated form is held by a raw pointer and is owned by this dialog alone.
    delete m_form;
}

void TcVideoItemPropertyDlg::changeEvent(QEvent* event)
{
    kxDialogBase::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_form->retranslateUi(this);
}

bool TcVideoItemPropertyDlg::fillFromIndex(const QModelIndex& index)
{
    // An invalid index, a missing item or an item without an edit record returns false before any
    // member or label is changed.
    TcVideoModelItem* item = index.isValid() ? TcVideoModel::itemFromIndex(index) : nullptr;
    const TcEditSettings* settings = item ? item->editSettings() : nullptr;
    if (!settings)
        return false;

    m_trimLength = number(settings->trim.trimLength);
    m_trimStart = number(settings->trim.trimStart);
    m_brightness = number(settings->effect.brightness);
    m_contrast = number(settings->effect.contrast);
    m_hue = number(settings->effect.hue);
    m_saturation = number(settings->effect.saturation);
    m_volume = QString::number(settings->volume);
    m_deinterlace = QString::number(settings->effect.deinterlace);
    m_cropH = QString::number(settings->crop.h);
    m_cropW = QString::number(settings->crop.w);
    m_cropX = QString::number(settings->crop.x);
    m_cropY = QString::number(settings->crop.y);
    m_zoom = QString::number(settings->crop.zoom);
    m_markTransparency = QString::number(settings->mark.transparency);
    m_markW = QString::number(settings->mark.w);
    m_markX = QString::number(settings->mark.x);
    m_markY = QString::number(settings->mark.y);
    m_markFile = fromField(settings->mark.mark_file, TcMarkBlock::MarkFileSize);
    if (const TcInputFile* input = settings->firstInput()) {
        // A file source shows its path; disc and title sources keep their URI form.
        m_inFile = fromField(input->uri, TcInputFile::UriSize).remove(QStringLiteral("ufile:"));
        m_trimOffset = number(input->startOffset);
    }

    if (const TcVideoStreamInfo* video = settings->selectedVideoStream()) {
        // Latin-1 is used here, as for the audio texts below, and the length is bounded by the
        // array size, as in fromField.
        m_videoEncoder = QString::fromLatin1(
            video->codecName, int(qstrnlen(video->codecName, sizeof video->codecName)));
        m_resolution = QStringLiteral("%1*%2").arg(video->width).arg(video->height);
        m_frameRate = frameRateText(video->frameRateNum, video->frameRateDen);
        // Integer division truncates, so 1499999 bit/s shows as "1499 kbps".
        m_videoBitrate = QStringLiteral("%1 kbps").arg(video->bitRate / 1000);
        m_form->lblVideoCodec->setText(m_videoEncoder);
        m_form->lblResolution->setText(m_resolution);
        // When either part of the aspect ratio is zero, the label keeps whatever text it already
        // had.
        if (video->displayAspectNum != 0 && video->displayAspectDen != 0)
            m_form->lblAspectRatio->setText(
                QStringLiteral("%1:%2").arg(video->displayAspectNum).arg(video->displayAspectDen));
        // A stream without a frame-rate denominator has no rate to show.
        if (!m_frameRate.isEmpty())
            m_form->lblFrameRate->setText(m_frameRate);
        m_form->lblVideoBitrate->setText(m_videoBitrate);
    }

    // The first stream shown fills these labels from the form; later streams copy the caption
    // texts into labels of their own.
    QLabel* firstValues[] = {m_form->lblAudioCodec, m_form->lblSampleRate, m_form->lblChannels,
                             m_form->lblAudioBitrate};
    QLabel* captions[] = {m_form->lblAudioCodecTag, m_form->lblSampleRateTag,
                          m_form->lblChannelsTag, m_form->lblAudioBitrateTag};
    // A null stream is skipped without being counted, so n numbers only the streams shown and the
    // box titles have no gaps.
    for (int i = 0; i < settings->audioSelectionCount; ++i) {
        const TcAudioStreamInfo* audio = settings->audioStream(i);
        if (!audio)
            continue;
        const QString texts[] = {
            QString::fromLatin1(audio->codecName,
                                int(qstrnlen(audio->codecName, sizeof audio->codecName))),
            QStringLiteral("%1 Hz").arg(audio->sampleRate),
            QString::fromLatin1(audio->probeText,
                                int(qstrnlen(audio->probeText, sizeof audio->probeText))),
            QStringLiteral("%1 kbps").arg(audio->bitRate / 1000)};
        m_audioEncoders << texts[0];
        m_sampleRates << texts[1];
        m_channels << texts[2];
        m_audioBitrates << texts[3];
        const int n = int(m_audioEncoders.size());
        // n is 1 only for the first stream shown, which fills the form's labels instead of a box
        // of its own.
        if (n == 1) {
            for (int k = 0; k < 4; ++k)
                firstValues[k]->setText(texts[k]);
            continue;
        }
        // For the second stream shown the title is "Audio Stream#2", the translated caption
        // followed by the number.
        auto* box =
            new QGroupBox(tr("Audio Stream") + QStringLiteral("#%1").arg(n), m_form->frmProperty);
        // The size policy, spacing and margins are copied from the form's own audio group box so
        // that the added boxes look like it.
        box->setSizePolicy(m_form->groupBox_2->sizePolicy());
        auto* grid = new QGridLayout(box);
        grid->setSpacing(m_form->gridLayout_2->spacing());
        grid->setContentsMargins(m_form->gridLayout_2->contentsMargins());
        for (int k = 0; k < 4; ++k) {
            grid->addWidget(new QLabel(captions[k]->text(), box), k, 0);
            grid->addWidget(new QLabel(texts[k], box), k, 1);
        }
        // This call relies on frmProperty having a layout set up by the form.
        m_form->frmProperty->layout()->addWidget(box);
    }
    return true;
}

QString TcVideoItemPropertyDlg::exportText() const
{
    QString text;
    const auto line = [&text](const char* key, const QString& value) {
        text += QLatin1String(key) + QLatin1Char('\t') + value + QLatin1Char('\n');
    };
    line("Video Encoder", m_videoEncoder);
    line("Resolution", m_resolution);
    line("Frame Rate", m_frameRate);
    line("Video Bitrate", m_videoBitrate);
    // Each audio stream gets a header line numbered from 1, in the order of the boxes, followed by
    // its four values.
    for (int k = 0; k < m_audioEncoders.size(); ++k) {
        text += QStringLiteral("Audio Stream#%1\n").arg(k + 1);
        line("Audio Encoder", m_audioEncoders.at(k));
        line("Sample Rate", m_sampleRates.at(k));
        line("Channels", m_channels.at(k));
        line("Audio Bitrate", m_audioBitrates.at(k));
    }
    line("In File", m_inFile);
    line("Trim Length", m_trimLength);
    line("Trim Time Start", m_trimStart);
    line("Trim Time Offset", m_trimOffset);
    line("Effect Brightness", m_brightness);
    line("Effect Contrast", m_contrast);
    line("Effect Hue", m_hue);
    line("Effect Saturation", m_saturation);
    line("Effect Volume", m_volume);
    line("Effect Deinterlace", m_deinterlace);
    line("Crop H", m_cropH);
    line("Crop W", m_cropW);
    line("Crop X", m_cropX);
    line("Crop Y", m_cropY);
    line("Mark Transparency", m_markTransparency);
    line("Mark W", m_markW);
    line("Mark X", m_markX);
    line("Mark Y", m_markY);
    line("Mark File", m_markFile);
    line("Zoom", m_zoom);
    return text;
}

bool TcVideoItemPropertyDlg::writeProperty(const QString& path) const
{
    // A cancelled save dialog yields an empty path, which is refused here.
    if (path.isEmpty())
        return false;
    // Written whole or not at all: a failed export leaves an earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(exportText().toUtf8());
    // QSaveFile remembers a failed write, so commit returns false and the earlier file stays as it
    // was.
    return file.commit();
}

void TcVideoItemPropertyDlg::saveProperty()
{
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save"), QStringLiteral("property.txt"), QString());
    // The outcome is not reported to the user.
    writeProperty(path);
}
