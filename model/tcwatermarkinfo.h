#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QString>

// The editors' description of a text or picture watermark. In text mode the editors render the
// text into a temporary PNG that this description owns; the source item that holds it removes
// that file when it goes.
class TcWatermarkInfo
{
public:
    TcWatermarkInfo();

    bool enabled = false;
    bool textMode = true; // true: the rendered text; false: a picture file
    QString text;
    QFont font;
    QColor color;          // invalid until set
    QString tempImagePath; // PNG holding the rendered text
    QString imagePath;     // the picture of picture mode
    QByteArray pathBytes;  // UTF-8 of the path last put into the mark block
    double x = 0;          // fractions of the frame's width (x, w) and height (y, h)
    double y = 0;
    double w = 1;
    double h = 1;

    // Deletes the temporary picture file; the path is kept.
    void removeTempImage();
    // Makes a new temporary picture file in the temporary folder when there is none yet or
    // renew is set; the previous file is deleted.
    void ensureTempImagePath(bool renew);
    // Gives this description its own copy of the other's rendered picture. Nothing happens when
    // the other has none or both already name the same file.
    void copyTempImageFrom(const TcWatermarkInfo& other);
};
