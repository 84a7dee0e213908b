#include "model/tccompactpicture.h"

#include <QColorSpace>
#include <QRandomGenerator>
#include <QtTest>

// A row's picture comes back exactly as it was set, whether it was packed or kept as it is.
class TestTcCompactPicture : public QObject
{
    Q_OBJECT

private:
    // Noise over a gradient: every byte of every line differs from the line above somewhere.
    static QImage framePicture(int width, int height, QImage::Format format, quint32 seed)
    {
        QImage picture(width, height, format);
        QRandomGenerator random(seed);
        const qsizetype lineBytes = qsizetype(width) * picture.depth() / 8;
        for (int y = 0; y < height; ++y) {
            uchar* line = picture.scanLine(y);
            for (qsizetype x = 0; x < lineBytes; ++x)
                line[x] = uchar((x + y) / 3 + random.bounded(8));
        }
        return picture;
    }

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<bool>("packed");
        // The loader's frame: RGB888, lines without padding.
        QTest::newRow("loader frame") << framePicture(160, 120, QImage::Format_RGB888, 1) << true;
        // Odd widths leave padding at the end of each line, which must not be read as pixels.
        QTest::newRow("odd width, padded lines")
            << framePicture(161, 37, QImage::Format_RGB888, 2) << true;
        QTest::newRow("premultiplied alpha")
            << framePicture(64, 48, QImage::Format_ARGB32_Premultiplied, 3) << true;
        QTest::newRow("16-bit pixels") << framePicture(97, 40, QImage::Format_RGB16, 4) << true;
        QTest::newRow("64-bit pixels") << framePicture(50, 30, QImage::Format_RGBA64, 5) << true;
        QImage flat(160, 120, QImage::Format_RGB32);
        flat.fill(QColor(10, 200, 30));
        flat.setDotsPerMeterX(5000);
        flat.setDotsPerMeterY(6000);
        flat.setOffset(QPoint(7, -3));
        QTest::newRow("flat, with resolution and offset") << flat << true;
        // Kept as they are: too small to be worth it, or carrying what packing would lose.
        QTest::newRow("small") << framePicture(20, 20, QImage::Format_RGB888, 6) << false;
        QImage indexed = framePicture(160, 120, QImage::Format_Indexed8, 7);
        indexed.setColorCount(256);
        for (int i = 0; i < 256; ++i)
            indexed.setColor(i, qRgb(i, 255 - i, i / 2));
        QTest::newRow("colour table") << indexed << false;
        QImage described = framePicture(160, 120, QImage::Format_RGB32, 8);
        described.setText(QStringLiteral("Title"), QStringLiteral("frame"));
        QTest::newRow("text") << described << false;
        QImage coloured = framePicture(160, 120, QImage::Format_RGB32, 9);
        coloured.setColorSpace(QColorSpace::SRgb);
        QTest::newRow("colour space") << coloured << false;
        QImage scaled = framePicture(160, 120, QImage::Format_RGB32, 10);
        scaled.setDevicePixelRatio(2);
        QTest::newRow("device pixel ratio") << scaled << false;
        QTest::newRow("null") << QImage() << false;
    }

    void roundTrip()
    {
        QFETCH(QImage, picture);
        QFETCH(bool, packed);
        // The loader's picture: nobody else holds its pixels (the table holds the fetched one).
        picture = picture.copy();
        const QImage original = picture.copy();
        TcCompactPicture compact;
        compact.set(picture);
        picture = QImage();
        QCOMPARE(compact.isPacked(), packed);
        QCOMPARE(compact.isNull(), original.isNull());
        const QImage back = compact.picture();
        QCOMPARE(back, original);
        QCOMPARE(back.format(), original.format());
        QCOMPARE(back.dotsPerMeterX(), original.dotsPerMeterX());
        QCOMPARE(back.dotsPerMeterY(), original.dotsPerMeterY());
        QCOMPARE(back.offset(), original.offset());
        QCOMPARE(back.devicePixelRatio(), original.devicePixelRatio());
        QCOMPARE(back.colorSpace(), original.colorSpace());
        QCOMPARE(back.text(), original.text());
        // Asked again (now from the cache of unpacked pictures), the same.
        QCOMPARE(compact.picture(), original);
    }

    void sharedPictureIsKeptAsItIs()
    {
        // The skin's default picture, held by the skin and by every row without its own.
        const QImage skinPicture = framePicture(160, 120, QImage::Format_RGB888, 11);
        const QImage heldBySkin = skinPicture;
        TcCompactPicture compact;
        compact.set(skinPicture);
        QVERIFY(!compact.isPacked());
        QCOMPARE(compact.picture().cacheKey(), skinPicture.cacheKey());
    }

    void manyPicturesOutliveTheCache()
    {
        // More rows than the cache of unpacked pictures holds, each asked for twice in turn: a
        // picture pushed out of the cache is unpacked again, never mixed up with another.
        const int count = TcCompactPicture::kCachedPictures * 2 + 5;
        std::vector<TcCompactPicture> rows(count);
        QList<QImage> originals;
        for (int i = 0; i < count; ++i) {
            QImage picture = framePicture(160, 120, QImage::Format_RGB888, quint32(100 + i));
            originals << picture.copy();
            rows[size_t(i)].set(picture);
            QVERIFY(rows[size_t(i)].isPacked());
        }
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < count; ++i)
                QCOMPARE(rows[size_t(i)].picture(), originals.at(i));
        }
        // A new picture set on a row replaces the old one, in the cache too.
        QImage replacement = framePicture(160, 120, QImage::Format_RGB888, 999);
        const QImage expected = replacement.copy();
        rows[0].set(replacement);
        QCOMPARE(rows[0].picture(), expected);
        rows[0].set(QImage());
        QVERIFY(rows[0].isNull());
        QVERIFY(rows[0].picture().isNull());
    }
};

QTEST_GUILESS_MAIN(TestTcCompactPicture)
#include "tst_tccompactpicture.moc"
