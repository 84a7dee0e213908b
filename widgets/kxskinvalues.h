#pragma once

#include <QMargins>
#include <QString>
#include <QVector>

// Reading the small value texts that skins hand to widgets through style-sheet properties.

// The integers of a comma-separated text, when it is not empty and has exactly `count` parts
// (empty parts count); each part that is not a decimal number reads as 0. Any other text gives
// an empty list, so the caller keeps what it had.
QVector<int> kxSkinIntegers(const QString& text, int count);

// Margins written by a skin in the order top, right, bottom, left. Returns false, leaving
// *margins alone, when the text is not exactly four comma-separated parts.
bool kxParseSkinMargins(const QString& text, QMargins* margins);

// The same order back as text: "top,right,bottom,left".
QString kxSkinMarginsText(const QMargins& margins);
