/*
 * Fills a file row from the loader's result and derives its output base name. The input item takes
 * the source first, and the row takes its output name and profile only after the input item
 * accepts. The base name is the file's complete base name; for "apple:" entries it is the text
 * between the last slash and the last dot. When the row carries its profile in its name, the
 * profile's name and codecs are added.
 */
#include "model/tcvideoitem.h"

#include "model/tcmediainputitem.h"
#include "model/tcvideomodel.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"

#include <QFileInfo>

TcVideoItem::TcVideoItem(TcVideoModel* model, QObject* parent) : TcMediaItem(model, parent) {}

int TcVideoItem::type() const
{
    return VideoItemType;
}

bool TcVideoItem::setSource(const QString& path, const QModelIndex& profileIndex,
                            const TcMediaInfo* info, const QImage& thumbnail, bool useThumbnail,
                            QString* reason)
{
    if (!m_pInputItem->setSource(path, info, thumbnail, useThumbnail, reason)) {
        return false;
    }
    takeOutputNameAndProfile(profileIndex, outputBaseName(path, profileIndex));
    return true;
}

QString TcVideoItem::outputBaseName(const QString& path, const QModelIndex& profileIndex) const
{
    QString name = QFileInfo(path).completeBaseName();
    if (path.startsWith(QLatin1String("apple:"), Qt::CaseInsensitive)) {
        const QString tail = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        const int dot = tail.lastIndexOf(QLatin1Char('.'));
        name = dot >= 0 ? tail.left(dot) : tail;
    }
    const TcProfileModel* profiles = model() ? model()->profileModel() : nullptr;
    const TcProfileItem* profile =
        (m_bProfileInName && profiles) ? profiles->profileFromIndex(profileIndex) : nullptr;
    // Example: "clip.mov" with a profile named "P" and codecs "h264" and "aac" gives
    // "clip-P(h264-aac)". Without a profile model, or with an invalid index, the plain name stays.
    if (profile) {
        name = QStringLiteral("%1-%2(%3-%4)")
                   .arg(name, profile->displayName(), profile->video_codec_name,
                        profile->audio_codec_name);
    }
    return name;
}
