#pragma once

#include <QByteArray>
#include <QImage>
#include <QSharedData>

// A row's picture as the row keeps it. A list holds thousands of rows and each has a picture of
// its own (the loader's 160x120 frame, 56 KB unpacked), so such a picture is kept packed:
// each line as its difference to the line above, deflated. Packing keeps every byte, so the
// picture handed back is the very picture set (size, format, pixels, resolution). It is
// unpacked when asked for; the most recently asked pictures stay unpacked in a small cache
// shared by all rows, as the rows in sight paint theirs again and again.
// A picture that someone else holds too (the skin's default row pictures, shared by every row
// without a picture of its own) is kept as it is: it costs the row nothing.
class TcCompactPicture
{
public:
    TcCompactPicture() = default;

    void set(const QImage& picture);
    QImage picture() const;
    bool isNull() const { return m_plain.isNull() && !m_packed; }

    // Whether the picture is kept packed; for tests and measurements.
    bool isPacked() const { return bool(m_packed); }
    // Pictures kept unpacked in the shared cache at most.
    static constexpr int kCachedPictures = 32;

private:
    struct Packed : QSharedData
    {
        QByteArray bytes;
        quint64 key = 0;
        int width = 0;
        int height = 0;
        QImage::Format format = QImage::Format_Invalid;
        int dotsPerMeterX = 0;
        int dotsPerMeterY = 0;
        QPoint offset;
    };

    static bool isWorthPacking(const QImage& picture);
    static QExplicitlySharedDataPointer<Packed> pack(const QImage& picture);
    static QImage unpack(const Packed& packed);

    QImage m_plain;
    QExplicitlySharedDataPointer<Packed> m_packed;
};
