#pragma once

#include <QPixmap>
#include <QString>

// A picture named by its file and read the first time it is asked for. The catalogue names two
// pictures for each of its hundreds of profiles, of which a start shows one or two; reading them
// all would hold up the main window, and the catalogue can then be read off the GUI thread.
// Asking for the picture must happen on the GUI thread.
class TcDeferredPicture
{
public:
    enum Scaling
    {
        AsStored,
        // Scaled by the screen factor (kxSrcMgr::dpiScale) when it is read.
        ScreenScaled
    };

    void setFile(const QString& path, Scaling scaling);
    void setPicture(const QPixmap& picture);
    // The picture; null when the file is missing or cannot be read.
    QPixmap picture() const;

    static QPixmap readScaled(const QString& path);

private:
    QString m_file;
    Scaling m_scaling = AsStored;
    mutable QPixmap m_picture;
    mutable bool m_pending = false;
};
