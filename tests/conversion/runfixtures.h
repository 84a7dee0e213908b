#pragma once

// What the tests of a conversion run share: an application folder whose converter is the
// scripted child, per-output scripts for it, and the event log it keeps.

#include "app/kxsrcmgr.h"
#include "tests/support/kxtestharness.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

// An application folder whose "KelvaneConvertor" is the scripted child in script mode: each
// converter it starts runs the words of "<output path>.fake", else the given default words.
inline QString kxcFakeConverterAppDir(const QString& defaultWords = QStringLiteral("conv"))
{
    const QString dir = KxTestEnvironment::root() + QStringLiteral("/apps/fakeconv");
    QDir().mkpath(dir);
    const QString program = dir + QStringLiteral("/KelvaneConvertor");
    if (!QFile::exists(program))
        QFile::link(QStringLiteral(KX_FAKE_CHILD), program);
    kxSrcMgr::setApplicationDirForTest(dir);
    qputenv("KX_FAKE_MODE", (QStringLiteral("script ") + defaultWords).toUtf8());
    return dir;
}

// The script of the converter that writes the output path.
inline bool kxcScript(const QString& outputPath, const QString& words)
{
    return kxTestWriteFile(outputPath + QStringLiteral(".fake"), words.toUtf8());
}

// The lines of a scripted converter's event log ("<output path> <event>").
inline QStringList kxcFakeLog(const QString& logPath)
{
    QFile log(logPath);
    if (!log.open(QIODevice::ReadOnly))
        return QStringList();
    return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The events of one output in the log, in order.
inline QStringList kxcFakeEvents(const QString& logPath, const QString& outputPath)
{
    QStringList events;
    const QString prefix = outputPath + QLatin1Char(' ');
    for (const QString& line : kxcFakeLog(logPath)) {
        if (line.startsWith(prefix))
            events << line.mid(prefix.size());
    }
    return events;
}
