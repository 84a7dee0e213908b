/*
 * Tests how DesCipher reads enciphered files: deciphering a fixture back to the shipped XML,
 * cutting text at a closing tag, appending the tag when it is absent, telling an empty file from a
 * missing one, which key bytes matter, refusing null or zero-block input, and reading no more than
 * 64 KiB. The first tests use ready-made fixtures under the test source folder. The last one
 * enciphers its own file with OpenSSL's DES in ECB mode under the product key, so its plain text
 * is known exactly.
 */
#include "app/descipher.h"
#include "tests/support/kxtestharness.h"

#include <QFile>

#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

class TestDesCipher : public QObject
{
    Q_OBJECT
private:
    // Reads a fixture whole. An unreadable file gives an empty array, which callers check with
    // QVERIFY before using it.
    static QByteArray fixture(const char* name)
    {
        QFile file(QStringLiteral(KX_TEST_SOURCE_DIR "/fixtures/") + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void decipheredFixtureEqualsShippedXml()
    {
        QFile xml(QStringLiteral(KX_SOURCE_ROOT "/data/product/product.xml"));
        QVERIFY(xml.open(QIODevice::ReadOnly));
        QString expected = QString::fromUtf8(xml.readAll());
        // The line end after the closing tag is dropped by the closing-tag rule.
        QVERIFY(expected.endsWith(QStringLiteral("</Config>\n")));
        // Drops the final "\n", so the expected text ends exactly at "</Config>", as
        // readEnciphered returns it.
        expected.chop(1);
        const QString text =
            DesCipher::readEnciphered(QStringLiteral(KX_TEST_SOURCE_DIR "/fixtures/product.info"),
                                      QStringLiteral("</Config>"));
        // The enciphering side zero-filled the last block; the zeros end the text.
        QCOMPARE(text, expected);
    }

    void textAfterClosingTagIsCut()
    {
        const QString text =
            DesCipher::readEnciphered(QStringLiteral(KX_TEST_SOURCE_DIR "/fixtures/trailing.info"),
                                      QStringLiteral("</Config>"));
        // The fixture holds more after "</Config>"; the result stops at the end of the tag.
        QCOMPARE(text, QStringLiteral("<Config><Company><Title>Trail</Title></Company></Config>"));
    }

    void missingTagIsAppended()
    {
        // Deciphering with the Extend tag finds no "</Extend>" in the text at all.
        const QString text =
            DesCipher::readEnciphered(QStringLiteral(KX_TEST_SOURCE_DIR "/fixtures/trailing.info"),
                                      QStringLiteral("</Extend>"));
        QVERIFY(text.startsWith(QStringLiteral("<Config>")));
        // With no "</Extend>" in the text, nothing is cut: the whole deciphered text, which ends
        // in "xxxx", is kept and the tag is appended to it.
        QVERIFY(text.endsWith(QStringLiteral("xxxx</Extend>")));
    }

    void emptyOrMissingFile()
    {
        const QString empty = KxTestEnvironment::root() + QStringLiteral("/empty.info");
        QFile file(empty);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // An empty file deciphers to nothing, so only the appended tag comes back; a missing file
        // gives an empty QString instead, which keeps the two cases apart.
        QCOMPARE(DesCipher::readEnciphered(empty, QStringLiteral("</Config>")),
                 QStringLiteral("</Config>"));
        QCOMPARE(DesCipher::readEnciphered(KxTestEnvironment::root() + QStringLiteral("/none.info"),
                                           QStringLiteral("</Config>")),
                 QString());
    }

    void keysEqualInFirstEightBytesAndParityDecipherAlike()
    {
        const QByteArray cipher = fixture("trailing.info");
        QVERIFY(!cipher.isEmpty());
        QByteArray a = cipher, b = cipher, c = cipher;
        // The count is in whole 8-byte blocks, and the data is deciphered in place.
        QVERIFY(DesCipher::decryptBlocks("Rq8%Nx3&Pk6!Tz1^Vm4*Hb7?",
                                         reinterpret_cast<uchar*>(a.data()), a.size() / 8));
        QVERIFY(DesCipher::decryptBlocks("Rq8%Nx3&something else",
                                         reinterpret_cast<uchar*>(b.data()), b.size() / 8));
        // Each byte with its lowest (parity) bit flipped.
        QVERIFY(
            DesCipher::decryptBlocks("Sp9$Oy2'", reinterpret_cast<uchar*>(c.data()), c.size() / 8));
        QVERIFY(a.startsWith("<Config>"));
        // Key b matches key a only in its first eight bytes and key c differs only in parity bits,
        // so equal output shows that just those eight bytes, without parity, make the key.
        QCOMPARE(b, a);
        QCOMPARE(c, a);
    }

    void refusesNullAndEmpty()
    {
        QByteArray data("12345678");
        QVERIFY(!DesCipher::decryptBlocks(DesCipher::productKey(), nullptr, 1));
        QVERIFY(!DesCipher::decryptBlocks(DesCipher::productKey(),
                                          reinterpret_cast<uchar*>(data.data()), 0));
        // The buffer is unchanged, so the zero-block call touched nothing.
        QCOMPARE(data, QByteArray("12345678"));
    }

    void onlyFirst64KiBAreRead()
    {
        // A text of exactly 64 KiB ending in the tag, then a second document: only the first
        // may be read.
        QByteArray first = "<Config>";
        // 65536 - 8 ("<Config>") - 9 ("</Config>") gives 65519 filler bytes, so the first document
        // is exactly 65536 bytes.
        first += QByteArray(65536 - first.size() - 9, 'a');
        first += "</Config>";
        QCOMPARE(first.size(), 65536);
        // The second document is 21 bytes and "xxx" adds 3, so the total is 65560, a whole number
        // of 8-byte blocks.
        QByteArray plain = first + QByteArray("<Config>MORE</Config>xxx");
        QCOMPARE(plain.size() % 8, 0);
        const QByteArray key = DesCipher::productKey();
        DES_cblock keyBlock;
        // Only the first eight key bytes go into the DES key block. DES_set_key_unchecked skips
        // the parity and weak-key checks.
        memcpy(keyBlock, key.constData(), 8);
        DES_key_schedule schedule;
        DES_set_key_unchecked(&keyBlock, &schedule);
        QByteArray cipher(plain.size(), 0);
        // ECB enciphers each 8-byte block on its own, the form decryptBlocks deciphers.
        for (int i = 0; i < plain.size(); i += 8)
            DES_ecb_encrypt(reinterpret_cast<DES_cblock*>(plain.data() + i),
                            reinterpret_cast<DES_cblock*>(cipher.data() + i), &schedule,
                            DES_ENCRYPT);
        const QString path = KxTestEnvironment::root() + QStringLiteral("/big.info");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(cipher);
        file.close();
        // Only the first 64 KiB document comes back; nothing of the second document appears.
        QCOMPARE(DesCipher::readEnciphered(path, QStringLiteral("</Config>")),
                 QString::fromLatin1(first));
    }
};

// The test class is declared in this .cpp with Q_OBJECT, so its moc output is included after it.
KX_TEST_MAIN(TestDesCipher)
#include "tst_descipher.moc"
