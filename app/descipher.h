#pragma once

#include <QByteArray>
#include <QString>

// Single DES in ECB mode (FIPS 46-3), used only to read the enciphered product configuration.
class DesCipher
{
public:
    // Deciphers blockCount 8-byte blocks of data in place with the key formed by the first eight
    // bytes of keyText. False, and nothing changed, for a null pointer or a count below 1.
    static bool decryptBlocks(const QByteArray& keyText, unsigned char* data, int blockCount);

    // Reads an enciphered configuration file: at most 64 KiB deciphered, cut at the first zero
    // byte, and ended by closingTag (text after the tag is dropped). Empty when the file cannot
    // be opened or is empty.
    static QString readEnciphered(const QString& path, const QString& closingTag);

    // The key text the build was configured with.
    static QByteArray productKey();
};
