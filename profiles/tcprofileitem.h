#pragma once

#include "profiles/tcprofilemodelitem.h"

class TcEditSettings;
struct TcOutputSettings;

// One output profile: container, codecs, size, rates, 3D output, extra converter arguments and
// the choice lists the settings dialog offers ("value$label" entries separated by ","; the
// resolutions list holds plain "width*height" entries). The values are open to the media model,
// the main window and the settings dialog, which read and write them directly.
class TcProfileItem : public TcProfileModelItem
{
    Q_OBJECT
public:
    explicit TcProfileItem(QObject* parent = nullptr);
    // A working copy: the other profile's values without its name, id and model.
    explicit TcProfileItem(const TcProfileItem* other, QObject* parent = nullptr);
    ~TcProfileItem() override;

    int nodeType() const override { return ProfileNode; }
    int rowHeight(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QPixmap decoration() const override { return largeIcon(); }

    int id() const { return m_id; }
    void setId(int id) { m_id = id; }

    // Copies every value except the name, the id and the model; false for null.
    bool copySettings(const TcProfileItem* other);

    // Takes over a row's current output values from its output block (codecs, size, rates,
    // display ratio, channels) and its 3D output from its edit record; the container, the
    // extension, the name and the choice lists stay. False, changing nothing, without both.
    bool setFromOutputSettings(const TcEditSettings* edit, const TcOutputSettings* output);

    // Whether the profile's output could be GPU encoded with the given video codec.
    bool supportsCuda(const QString& codecName) const;
    bool supportsAti(const QString& codecName) const;

    QString icon;
    QString icon_large;
    QString format_ext;
    QString format_name;
    int audio_format = 0; // non-zero: audio only, the output has no video
    int a3d_output = 0;   // ThreeDOutputType
    int a3d_depth = 0;
    bool a3d_switch_LR = false;
    QString video_codec_name;
    int width = 0;
    int height = 0;
    int keep_ori_frame_rate = 0;
    int frame_rate = 0; // thousandths of a frame per second
    int video_bitrate = 0;
    int display_ratio_width = 0;
    int display_ratio_height = 0;
    QString audio_codec_name;
    int sample_rate = 0;
    int audio_bitrate = 0;
    int channel = 0;
    QString extra_param;
    QString video_codecs;
    QString resolutions;
    QString frame_rates;
    QString video_bitrates;
    QString audio_codecs;
    QString sample_rates;
    QString audio_bitrates;
    QString channels;

private:
    int m_id = -1;
};
