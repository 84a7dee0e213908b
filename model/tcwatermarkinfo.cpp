#include "model/tcwatermarkinfo.h"

#include "app/kxsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

TcWatermarkInfo::TcWatermarkInfo() = default;

void TcWatermarkInfo::removeTempImage()
{
    if (!tempImagePath.isEmpty()) {
        QFile::remove(tempImagePath);
    }
}

void TcWatermarkInfo::ensureTempImagePath(bool renew)
{
    if (!tempImagePath.isEmpty() && !renew) {
        return;
    }
    const QString folder = QDir::cleanPath(kxSettings::instance()->tempFolder());
    QDir().mkpath(folder);
    QTemporaryFile file(folder + QStringLiteral("/XXXXXX.png"));
    file.setAutoRemove(false);
    file.open();
    removeTempImage();
    tempImagePath = file.fileName();
}

namespace {

bool sameFile(const QString& a, const QString& b)
{
    if (a == b) {
        return true;
    }
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

} // namespace

void TcWatermarkInfo::copyTempImageFrom(const TcWatermarkInfo& other)
{
    if (other.tempImagePath.isEmpty() || !QFileInfo::exists(other.tempImagePath)) {
        return;
    }
    // Deleting our file first would delete the only copy when both name the same file.
    if (!tempImagePath.isEmpty() && sameFile(tempImagePath, other.tempImagePath)) {
        return;
    }
    if (tempImagePath.isEmpty()) {
        ensureTempImagePath(false);
    }
    if (tempImagePath.isEmpty()) {
        return;
    }
    QFile::remove(tempImagePath);
    QFile::copy(other.tempImagePath, tempImagePath);
}
