/*
 * Deciphers a product configuration file with single DES in ECB mode, using a key text fixed by
 * the build. readEnciphered reads at most 64 KiB, rounds the byte count up to whole 8-byte blocks,
 * and passes them with productKey() to decryptBlocks. It then keeps the bytes up to the first zero
 * as UTF-8 text and makes that text end with the closing tag.
 */
#include "app/descipher.h"

#include <QFile>

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include <cstring>
#include <vector>

#ifndef KX_PRODUCT_CONFIG_KEY
#error "KX_PRODUCT_CONFIG_KEY must be defined by the build"
#endif

QByteArray DesCipher::productKey()
{
    return QByteArray(KX_PRODUCT_CONFIG_KEY);
}

bool DesCipher::decryptBlocks(const QByteArray& keyText, unsigned char* data, int blockCount)
{
    if (!data || blockCount <= 0)
        return false;
    DES_cblock key;
    std::memset(key, 0, sizeof key);
    // Only the first eight key bytes count. A shorter text is padded with zeros, so a 5-byte text
    // gives 5 key bytes followed by 3 zero bytes.
    std::memcpy(key, keyText.constData(), std::min<size_t>(8, size_t(keyText.size())));
    DES_key_schedule schedule;
    // The standard ignores the parity bits; so do we.
    DES_set_key_unchecked(&key, &schedule);
    for (int i = 0; i < blockCount; ++i) {
        DES_cblock block;
        std::memcpy(block, data + i * 8, 8);
        DES_ecb_encrypt(&block, reinterpret_cast<DES_cblock*>(data + i * 8), &schedule,
                        DES_DECRYPT);
    }
    // The key schedule and the key are wiped before returning.
    std::memset(&schedule, 0, sizeof schedule);
    std::memset(key, 0, sizeof key);
    return true;
}

QString DesCipher::readEnciphered(const QString& path, const QString& closingTag)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    constexpr int kBufferSize = 65536;
    std::vector<unsigned char> buffer(kBufferSize, 0);
    const qint64 n = file.read(reinterpret_cast<char*>(buffer.data()), kBufferSize);
    // A partial last block is rounded up. For example, 13 bytes read gives 2 blocks, and bytes 13
    // to 15 are the zeros the buffer was filled with.
    const int blockCount = n > 0 ? int((n + 7) / 8) : 0;
    QString text;
    if (decryptBlocks(productKey(), buffer.data(), blockCount)) {
        const char* bytes = reinterpret_cast<const char*>(buffer.data());
        const int limit = blockCount * 8;
        const int length = int(qstrnlen(bytes, uint(limit)));
        text = QString::fromUtf8(bytes, length);
    }
    // For example, with the tag "</c>", the text "a</c>b" is cut to "a" and becomes "a</c>". A
    // text with no tag simply gets the tag appended.
    if (!text.endsWith(closingTag)) {
        const int at = text.indexOf(closingTag);
        if (at >= 0)
            text.truncate(at);
        text += closingTag;
    }
    return text;
}
