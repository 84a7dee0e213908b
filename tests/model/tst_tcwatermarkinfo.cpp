/*
 * Checks how a watermark description manages its picture file. After checking the defaults, the
 * test makes a PNG path in the settings' temporary folder and checks that a plain request reuses
 * it while a renewing request replaces and deletes it. It then checks that copyTempImageFrom
 * copies the file's bytes, and gives a description without its own file a separate one. The last
 * two tests cover a source whose file is gone and a copy that names the same file; in both, the
 * receiving file must survive.
 */
#include "tests/support/kxtestharness.h"

#include "app/kxsettings.h"
#include "model/tcwatermarkinfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The watermark description's picture file: made in the settings' temporary folder, renewed on
// request, copied between descriptions without losing its own.
class TestTcWatermarkInfo : public QObject
{
    Q_OBJECT

private slots:
    void watermarkTempImage();
    void copyTempImageFromMissingFileKeepsOurs();
    void copyTempImageFromSameFileKeepsIt();
};

void TestTcWatermarkInfo::watermarkTempImage()
{
    TcWatermarkInfo mark;
    QVERIFY(!mark.enabled);
    QVERIFY(mark.textMode);
    QVERIFY(!mark.color.isValid());
    QCOMPARE(mark.w, 1.0);
    // The first call creates the file on disk, not just a name: the exists check below depends on
    // that.
    mark.ensureTempImagePath(false);
    const QString first = mark.tempImagePath;
    QVERIFY(first.endsWith(QStringLiteral(".png")));
    // Both sides are cleaned so that separators in the settings path do not affect the comparison
    // of folders.
    QCOMPARE(QFileInfo(first).path(), QDir::cleanPath(kxSettings::instance()->tempFolder()));
    QVERIFY(QFile::exists(first));
    mark.ensureTempImagePath(false);
    QCOMPARE(mark.tempImagePath, first);
    // Passing true renews: a new name, and the old file is deleted.
    mark.ensureTempImagePath(true);
    QVERIFY(mark.tempImagePath != first);
    QVERIFY(!QFile::exists(first));

    TcWatermarkInfo other;
    other.ensureTempImagePath(false);
    {
        QFile f(other.tempImagePath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("PNGDATA");
    }
    mark.copyTempImageFrom(other);
    QFile copied(mark.tempImagePath);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), QByteArray("PNGDATA"));

    // A description without its own file gets a fresh one.
    TcWatermarkInfo fresh;
    // fresh has no path yet, so the copy must make its own file rather than share the source's
    // name.
    fresh.copyTempImageFrom(other);
    QVERIFY(!fresh.tempImagePath.isEmpty());
    QVERIFY(fresh.tempImagePath != other.tempImagePath);
    QVERIFY(QFile::exists(fresh.tempImagePath));

    // removeTempImage deletes the file but keeps the path string, as the last two checks show.
    mark.removeTempImage();
    other.removeTempImage();
    fresh.removeTempImage();
    QVERIFY(!QFile::exists(mark.tempImagePath));
    QVERIFY(!mark.tempImagePath.isEmpty());
}

void TestTcWatermarkInfo::copyTempImageFromMissingFileKeepsOurs()
{
    TcWatermarkInfo mark;
    mark.ensureTempImagePath(false);
    TcWatermarkInfo gone;
    gone.ensureTempImagePath(false);
    gone.removeTempImage();
    // The source file was deleted, so there is nothing to copy, and mark's existing file must
    // still be there afterwards.
    mark.copyTempImageFrom(gone);
    QVERIFY(QFile::exists(mark.tempImagePath));
    mark.removeTempImage();
}

void TestTcWatermarkInfo::copyTempImageFromSameFileKeepsIt()
{
    TcWatermarkInfo mark;
    mark.ensureTempImagePath(false);
    // Copying with = shares tempImagePath, so source and target of the copy are the same file.
    TcWatermarkInfo twin = mark; // an editor's copy names the same file
    mark.copyTempImageFrom(twin);
    QVERIFY(QFile::exists(mark.tempImagePath));
    mark.removeTempImage();
}

KX_TEST_MAIN(TestTcWatermarkInfo)
#include "tst_tcwatermarkinfo.moc"
