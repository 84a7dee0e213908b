#pragma once

#include "widgets/kxdialogbase.h"

#include <QModelIndex>
#include <QStringList>

namespace Ui {
class TcVideoItemPropertyDlg;
}

// The "Properties" of one row of the conversion list: its selected video stream and every audio
// stream of its edit record, and an export of those values with the row's edit settings to a
// tab-separated text file. It only reads the row, once, when it is filled.
class TcVideoItemPropertyDlg : public kxDialogBase
{
    Q_OBJECT
public:
    explicit TcVideoItemPropertyDlg(QWidget* parent = nullptr);
    ~TcVideoItemPropertyDlg() override;

    // False, with nothing filled, when the index has no item or the item no edit record.
    bool fillFromIndex(const QModelIndex& index);
    // The lines the export writes, each ended by a line feed.
    QString exportText() const;
    // Writes exportText to the file (replacing it); false when it cannot be written.
    bool writeProperty(const QString& path) const;
    // The number of audio streams shown.
    int audioStreamCount() const { return int(m_audioEncoders.size()); }

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void saveProperty();

private:
    Ui::TcVideoItemPropertyDlg* m_form;
    QString m_videoEncoder, m_resolution, m_frameRate, m_videoBitrate;
    QStringList m_audioEncoders, m_sampleRates, m_channels, m_audioBitrates;
    QString m_trimLength, m_trimStart, m_brightness, m_contrast, m_hue, m_saturation, m_volume,
        m_cropH, m_cropW, m_cropX, m_cropY, m_markTransparency, m_markW, m_markX, m_markY, m_zoom,
        m_deinterlace, m_inFile, m_trimOffset, m_markFile;
};
