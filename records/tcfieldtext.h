#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>

// The records handed to the player library and the converter carry their texts in fixed-width,
// zero-terminated fields. Plain text is cut at a UTF-8 character boundary so that no half
// character reaches the other side; a path or URI is never cut, because a cut path names
// another file: it is refused and the field is left empty.
class TcFieldText
{
public:
    // Copies the text, cut so that it and the terminating zero fit, never inside a character.
    static void copyCut(char* field, std::size_t size, const QByteArray& utf8);
    static void copyCut(char* field, std::size_t size, const QString& text);

    // Copies the whole text or nothing: false (field emptied) when it does not fit with its
    // terminating zero.
    static bool copyWhole(char* field, std::size_t size, const QByteArray& bytes);
    static bool copyWhole(char* field, std::size_t size, const QString& text);

    // Whether the UTF-8 form of text fits a field of that size with its terminating zero.
    static bool fits(std::size_t size, const QString& text);

    // Reads a field without running past its end, should the zero be missing.
    static QByteArray bytes(const char* field, std::size_t size);
    static QString text(const char* field, std::size_t size);

    // The number of leading bytes of utf8 that end on a character boundary and are at most max.
    static int utf8CutLength(const QByteArray& utf8, int max);
};

template <std::size_t N> inline QString tcFieldText(const char (&field)[N])
{
    return TcFieldText::text(field, N);
}
