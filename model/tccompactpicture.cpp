/*
 * Keeps a picture either plain or packed. set chooses with isWorthPacking and pack, and picture
 * returns the plain copy or unpacks the bytes. Unpacked results go into a process-wide cache keyed
 * by a number that each packing takes from a global counter. Packing stores each line as its
 * byte-wise difference from the line above and deflates the result. Unpacking reverses both steps
 * from the top line down. When packing saves nothing, the picture stays plain.
 */
#include "model/tccompactpicture.h"

#include <QColorSpace>
#include <QMutex>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// Smaller pictures are not worth the packing.
constexpr qsizetype kSmallestPacked = 2048;
// Fast deflating: the loader packs one picture per row while the list waits for it.
constexpr int kDeflateLevel = 1;

// Starts at 1 and each pack takes the next value, so no two packed pictures share a cache key.
std::atomic<quint64> g_nextKey{1};

// The recently unpacked pictures, newest first.
struct UnpackedCache
{
    QMutex mutex;
    std::vector<std::pair<quint64, QImage>> entries;

    bool find(quint64 key, QImage* picture)
    {
        QMutexLocker lock(&mutex);
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].first != key)
                continue;
            // Moves the hit to the front; the entries before it shift one place back, so the order
            // stays newest first.
            std::rotate(entries.begin(), entries.begin() + qsizetype(i),
                        entries.begin() + qsizetype(i) + 1);
            *picture = entries.front().second;
            return true;
        }
        return false;
    }

    void add(quint64 key, const QImage& picture)
    {
        QMutexLocker lock(&mutex);
        // When the cache already holds kCachedPictures (32), the last entry is dropped before the
        // new one goes in front.
        if (entries.size() >= size_t(TcCompactPicture::kCachedPictures))
            entries.pop_back();
        entries.insert(entries.begin(), {key, picture});
    }
};

UnpackedCache& unpackedCache()
{
    static UnpackedCache cache;
    return cache;
}

} // namespace

void TcCompactPicture::set(const QImage& picture)
{
    // Both forms are cleared first, so at most one of them holds the new picture.
    m_packed.reset();
    m_plain = QImage();
    if (isWorthPacking(picture))
        m_packed = pack(picture);
    // Also reached when pack returned null because it saved no space.
    if (!m_packed)
        m_plain = picture;
}

QImage TcCompactPicture::picture() const
{
    if (!m_packed)
        return m_plain;
    QImage picture;
    // A hit returns the cached copy without inflating again.
    if (unpackedCache().find(m_packed->key, &picture))
        return picture;
    picture = unpack(*m_packed);
    unpackedCache().add(m_packed->key, picture);
    return picture;
}

bool TcCompactPicture::isWorthPacking(const QImage& picture)
{
    // Lines are packed as bytes, so the pixels must fill whole bytes and need no colour
    // table; what the picture carries beside its pixels and resolution must not be lost.
    return !picture.isNull() && picture.isDetached() && picture.sizeInBytes() >= kSmallestPacked &&
           picture.depth() % 8 == 0 && picture.colorCount() == 0 &&
           picture.devicePixelRatio() == 1.0 && picture.textKeys().isEmpty() &&
           !picture.colorSpace().isValid();
}

QExplicitlySharedDataPointer<TcCompactPicture::Packed> TcCompactPicture::pack(const QImage& picture)
{
    const int width = picture.width();
    const int height = picture.height();
    // Only the pixel bytes of each line are stored, not any scan-line padding. A 160x120 picture
    // at depth 24 gives 480 bytes a line, 57600 in all.
    const qsizetype lineBytes = qsizetype(width) * picture.depth() / 8;
    // Neighbouring lines of a frame are much alike: their difference is mostly small values
    // that deflate well.
    QByteArray lines(lineBytes * height, Qt::Uninitialized);
    for (int y = 0; y < height; ++y) {
        const uchar* line = picture.constScanLine(y);
        uchar* out = reinterpret_cast<uchar*>(lines.data()) + y * lineBytes;
        if (y == 0) {
            std::memcpy(out, line, size_t(lineBytes));
            continue;
        }
        const uchar* above = picture.constScanLine(y - 1);
        // uchar arithmetic wraps modulo 256, so no information is lost. A byte of 10 under 250 is
        // stored as 16, and unpacking gives 16+250 = 266, which is 10 modulo 256.
        for (qsizetype x = 0; x < lineBytes; ++x)
            out[x] = uchar(line[x] - above[x]);
    }
    QExplicitlySharedDataPointer<Packed> packed(new Packed);
    packed->bytes = qCompress(lines, kDeflateLevel);
    // If the result is empty or no smaller than the picture, pack returns null and set keeps the
    // picture plain.
    if (packed->bytes.isEmpty() || packed->bytes.size() >= picture.sizeInBytes())
        return {};
    // Drops the array's spare capacity so only the packed bytes stay in memory.
    packed->bytes.squeeze();
    packed->key = g_nextKey.fetch_add(1);
    packed->width = width;
    packed->height = height;
    packed->format = picture.format();
    packed->dotsPerMeterX = picture.dotsPerMeterX();
    packed->dotsPerMeterY = picture.dotsPerMeterY();
    packed->offset = picture.offset();
    return packed;
}

QImage TcCompactPicture::unpack(const Packed& packed)
{
    const QByteArray lines = qUncompress(packed.bytes);
    QImage picture(packed.width, packed.height, packed.format);
    if (picture.isNull())
        return QImage();
    const qsizetype lineBytes = qsizetype(packed.width) * picture.depth() / 8;
    // qUncompress returns an empty array on bad input, which fails this size check as well.
    if (lines.size() != lineBytes * packed.height)
        return QImage();
    for (int y = 0; y < packed.height; ++y) {
        const uchar* in = reinterpret_cast<const uchar*>(lines.constData()) + y * lineBytes;
        uchar* line = picture.scanLine(y);
        if (y == 0) {
            std::memcpy(line, in, size_t(lineBytes));
            continue;
        }
        // Reads the line above from the picture being rebuilt, which is already restored. This is
        // why lines must be done top down.
        const uchar* above = picture.constScanLine(y - 1);
        for (qsizetype x = 0; x < lineBytes; ++x)
            line[x] = uchar(in[x] + above[x]);
    }
    picture.setDotsPerMeterX(packed.dotsPerMeterX);
    picture.setDotsPerMeterY(packed.dotsPerMeterY);
    picture.setOffset(packed.offset);
    return picture;
}
