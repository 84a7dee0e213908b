/*
 * Parses and formats the comma-separated integer and margin texts that skins put in style-sheet
 * properties.
 */
#include "widgets/kxskinvalues.h"

#include <QStringList>

QVector<int> kxSkinIntegers(const QString& text, int count)
{
    QVector<int> values;
    if (text.isEmpty())
        return values;
    // KeepEmptyParts makes "1,,2,3" four parts, and the empty one reads as 0.
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (parts.size() != count)
        return values;
    values.reserve(count);
    for (const QString& part : parts)
        values.append(part.trimmed().toInt()); // 0 when it is not a number
    return values;
}

bool kxParseSkinMargins(const QString& text, QMargins* margins)
{
    // The text's order is top, right, bottom, left, while QMargins takes left, top, right, bottom.
    // So "1,2,3,4" becomes left 4, top 1, right 2, bottom 3.
    const QVector<int> values = kxSkinIntegers(text, 4);
    if (values.isEmpty())
        return false;
    *margins = QMargins(values[3], values[0], values[1], values[2]);
    return true;
}

QString kxSkinMarginsText(const QMargins& margins)
{
    return QStringLiteral("%1,%2,%3,%4")
        .arg(margins.top())
        .arg(margins.right())
        .arg(margins.bottom())
        .arg(margins.left());
}
