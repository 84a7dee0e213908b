/*
 * Holds either a file still to be read or a picture ready to use. setFile marks the picture
 * pending; picture() then reads it once, through readScaled when screen scaling was asked for. It
 * caches the result even when the read fails, so a missing file is not tried again.
 */
#include "profiles/tcdeferredpicture.h"

#include "app/kxsrcmgr.h"

#include <QtMath>

void TcDeferredPicture::setFile(const QString& path, Scaling scaling)
{
    m_file = path;
    m_scaling = scaling;
    m_picture = QPixmap();
    m_pending = true;
}

void TcDeferredPicture::setPicture(const QPixmap& picture)
{
    m_file.clear();
    m_picture = picture;
    m_pending = false;
}

QPixmap TcDeferredPicture::picture() const
{
    if (m_pending) {
        m_pending = false;
        m_picture = m_scaling == ScreenScaled ? readScaled(m_file) : QPixmap(m_file);
    }
    return m_picture;
}

QPixmap TcDeferredPicture::readScaled(const QString& path)
{
    QPixmap pixmap;
    if (!pixmap.load(path))
        return QPixmap();
    const double scale = kxSrcMgr::dpiScale();
    const int width = qRound(pixmap.width() * scale);
    const int height = qRound(pixmap.height() * scale);
    // At a scale of 1.5, a 40×20 picture becomes 60×30. When rounding leaves both sizes unchanged,
    // the loaded picture is returned as it is.
    if (width == pixmap.width() && height == pixmap.height())
        return pixmap;
    return pixmap.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation);
}
