/*
 * Moves text between Qt strings and fixed-size, zero-terminated char fields. copyCut truncates at
 * a UTF-8 character boundary, copyWhole stores the whole text or nothing, and the readers stop at
 * the first zero or at the end of the field.
 */
#include "records/tcfieldtext.h"

#include <cstring>

int TcFieldText::utf8CutLength(const QByteArray& utf8, int max)
{
    if (max <= 0) {
        return 0;
    }
    if (utf8.size() <= max) {
        return int(utf8.size());
    }
    int cut = max;
    // Step back over continuation bytes (10xxxxxx) to the lead byte of the character that the
    // limit falls into; that character is left out whole.
    while (cut > 0 && (uchar(utf8.at(cut)) & 0xC0) == 0x80) {
        --cut;
    }
    return cut;
}

void TcFieldText::copyCut(char* field, std::size_t size, const QByteArray& utf8)
{
    if (size == 0) {
        return;
    }
    // One byte is kept for the terminator, so a 4-byte field holds at most 3 bytes, and the rest
    // is zero-filled.
    const int n = utf8CutLength(utf8, int(size) - 1);
    std::memcpy(field, utf8.constData(), std::size_t(n));
    std::memset(field + n, 0, size - std::size_t(n));
}

void TcFieldText::copyCut(char* field, std::size_t size, const QString& text)
{
    copyCut(field, size, text.toUtf8());
}

bool TcFieldText::copyWhole(char* field, std::size_t size, const QByteArray& bytes)
{
    if (size == 0) {
        return false;
    }
    // The field is cleared first, so a refused value leaves it empty. An embedded zero is refused
    // because readers would stop there.
    std::memset(field, 0, size);
    if (std::size_t(bytes.size()) + 1 > size || bytes.contains('\0')) {
        return false;
    }
    std::memcpy(field, bytes.constData(), std::size_t(bytes.size()));
    return true;
}

bool TcFieldText::copyWhole(char* field, std::size_t size, const QString& text)
{
    return copyWhole(field, size, text.toUtf8());
}

bool TcFieldText::fits(std::size_t size, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::size_t(utf8.size()) + 1 <= size && !utf8.contains('\0');
}

QByteArray TcFieldText::bytes(const char* field, std::size_t size)
{
    // strnlen stops at size, so an unterminated field is read only up to its end.
    return QByteArray(field, int(::strnlen(field, size)));
}

QString TcFieldText::text(const char* field, std::size_t size)
{
    return QString::fromUtf8(bytes(field, size));
}
