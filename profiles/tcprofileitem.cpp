/*
 * Holds one output profile's values and draws its two-line row in the profile lists.
 * copySettings() and setFromOutputSettings() fill the public fields, either from another profile
 * or from a row's output block and edit record. The GPU checks decide whether the CUDA and ATI
 * marks appear beside the name, which happens only when the owning model also enables them.
 */
#include "profiles/tcprofileitem.h"

#include "app/kxsrcmgr.h"
#include "profiles/tcprofilemodel.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"

#include <QPainter>
#include <QStyleOptionViewItem>

TcProfileItem::TcProfileItem(QObject* parent) : TcProfileModelItem(parent) {}

TcProfileItem::TcProfileItem(const TcProfileItem* other, QObject* parent)
    : TcProfileModelItem(parent)
{
    Q_ASSERT(other);
    // Q_ASSERT only stops debug builds; in others copySettings() returns false for null and the
    // copy keeps its defaults.
    copySettings(other);
}

TcProfileItem::~TcProfileItem() = default;

bool TcProfileItem::copySettings(const TcProfileItem* other)
{
    if (!other)
        return false;
    setDescription(other->description());
    copyIcons(*other);
    setFlags(other->flags());
    // The icon file paths are copied as plain strings besides whatever copyIcons() takes over.
    icon = other->icon;
    icon_large = other->icon_large;
    format_ext = other->format_ext;
    format_name = other->format_name;
    audio_format = other->audio_format;
    a3d_output = other->a3d_output;
    a3d_depth = other->a3d_depth;
    a3d_switch_LR = other->a3d_switch_LR;
    video_codec_name = other->video_codec_name;
    width = other->width;
    height = other->height;
    keep_ori_frame_rate = other->keep_ori_frame_rate;
    frame_rate = other->frame_rate;
    video_bitrate = other->video_bitrate;
    display_ratio_width = other->display_ratio_width;
    display_ratio_height = other->display_ratio_height;
    audio_codec_name = other->audio_codec_name;
    sample_rate = other->sample_rate;
    audio_bitrate = other->audio_bitrate;
    channel = other->channel;
    extra_param = other->extra_param;
    video_codecs = other->video_codecs;
    resolutions = other->resolutions;
    frame_rates = other->frame_rates;
    video_bitrates = other->video_bitrates;
    audio_codecs = other->audio_codecs;
    sample_rates = other->sample_rates;
    audio_bitrates = other->audio_bitrates;
    channels = other->channels;
    return true;
}

bool TcProfileItem::setFromOutputSettings(const TcEditSettings* edit,
                                          const TcOutputSettings* output)
{
    if (!edit || !output)
        return false;
    // Each value overwrites the profile's own as it comes, with no range check.
    video_codec_name = output->videoCodecText();
    width = output->width;
    height = output->height;
    frame_rate = output->frameRate;
    video_bitrate = output->videoBitRate;
    display_ratio_width = output->displayRatioWidth;
    display_ratio_height = output->displayRatioHeight;
    audio_codec_name = output->audioCodecText();
    sample_rate = output->sampleRate;
    channel = output->channels;
    audio_bitrate = output->audioBitRate;
    a3d_output = edit->video3D.outputType;
    a3d_depth = edit->video3D.depth;
    // Any non-zero swap value counts as true.
    a3d_switch_LR = edit->video3D.swapLeftRight != 0;
    return true;
}

bool TcProfileItem::supportsCuda(const QString& codecName) const
{
    // Example: 1920x1080 passes, while 1920x1088 or 2560x1440 fails; the codec must then be
    // exactly "libx264" once surrounding spaces are trimmed.
    if (width > 1920 || height > 1080)
        return false;
    return codecName.trimmed() == QLatin1String("libx264");
}

bool TcProfileItem::supportsAti(const QString& codecName) const
{
    // These catalogue profiles are known not to encode on AMD APP hardware.
    static const int refused[] = {37, 213, 265, 269, 270, 287};
    // The refused ids are checked first; every other profile must then pass the same size and
    // codec test as for CUDA.
    for (int refusedId : refused) {
        if (m_id == refusedId)
            return false;
    }
    return supportsCuda(codecName);
}

int TcProfileItem::rowHeight(const QStyleOptionViewItem&, const QModelIndex&) const
{
    const double scale = kxSrcMgr::dpiScale();
    // Example at scale 1.5: without a large icon the row is 60 pixels; with a 32-pixel icon it is
    // 12 + 32 = 44.
    if (largeIcon().isNull())
        return int(40 * scale);
    return int(8 * scale) + largeIcon().height();
}

void TcProfileItem::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex&) const
{
    painter->save();
    const TcProfileModel* owner = model();
    // A mark needs both the model's switch and the profile's own check; without a model neither
    // mark shows.
    const bool showCuda = owner && owner->showCudaFlags() && supportsCuda(video_codec_name);
    const bool showAti = owner && owner->showAtiFlags() && supportsAti(video_codec_name);
    const QPixmap cudaIcon = owner ? owner->cudaFlagIcon() : QPixmap();
    const QPixmap atiIcon = owner ? owner->atiFlagIcon() : QPixmap();

    const QRect& rect = option.rect;
    const int left = largeIcon().width() + 10;
    const int top = rect.top();
    const int bottom = rect.bottom();
    const int right = rect.right();
    const int middle = (top + bottom) / 2;

    // The name's right edge gives way to each shown mark plus a 4-pixel gap so the name does not
    // run under them; the description below keeps the full width.
    int nameRight = right;
    if (showCuda)
        nameRight -= cudaIcon.width();
    if (showAti)
        nameRight -= atiIcon.width();
    if (showCuda || showAti)
        nameRight -= 4;

    QFont bold = painter->font();
    bold.setWeight(QFont::Bold);
    painter->setFont(bold);
    // The name fills the upper half of the row and the description the lower half, both starting
    // right of the large icon.
    const QRect nameRect(QPoint(left, top), QPoint(nameRight, middle));
    const QString name = painter->fontMetrics().elidedText(displayName(), option.textElideMode,
                                                           nameRight - left + 1);
    painter->drawText(nameRect, int(option.displayAlignment), name);

    QFont normal = painter->font();
    normal.setWeight(QFont::Normal);
    painter->setFont(normal);
    const QRect descriptionRect(QPoint(left, middle), QPoint(right, bottom));
    const QString description = painter->fontMetrics().elidedText(
        displayDescription(), option.textElideMode, right - left + 1);
    painter->drawText(descriptionRect, int(option.displayAlignment), description);

    // The marks are centred in the upper half, beside the name: ATI at the right edge, with CUDA
    // just left of it when both show.
    const int markCentre = (top + middle) / 2;
    if (showAti)
        painter->drawPixmap(right - atiIcon.width() - 2, markCentre - atiIcon.height() / 2,
                            atiIcon);
    if (showCuda) {
        int x = right - cudaIcon.width() - 2;
        if (showAti)
            x -= atiIcon.width();
        painter->drawPixmap(x, markCentre - cudaIcon.height() / 2, cudaIcon);
    }
    // Restoring undoes the font changes so the next row starts from the caller's font.
    painter->restore();
}
