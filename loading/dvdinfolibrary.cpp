#include "loading/dvdinfolibrary.h"

#include "app/kxsrcmgr.h"

#include <QDebug>
#include <QMutex>

#include <map>
#include <memory>

DvdInfoLibrary::DvdInfoLibrary()
{
    // One library object per file for the whole process, never unloaded.
    static QMutex lock;
    static std::map<QString, std::unique_ptr<QLibrary>> loaded;
    const QString file = fileName();
    QMutexLocker guard(&lock);
    std::unique_ptr<QLibrary>& library = loaded[file];
    if (!library) {
        library = std::make_unique<QLibrary>(file);
        library->setLoadHints(QLibrary::PreventUnloadHint);
    }
    m_library = library.get();
    // A library that cannot be loaded is not reported here: every lookup then fails.
    if (!m_library->isLoaded())
        m_library->load();
}

DvdInfoLibrary::~DvdInfoLibrary() = default;

QString DvdInfoLibrary::fileName()
{
    return kxSrcMgr::applicationDir() + QStringLiteral("/libkxdvdinfo.so");
}

QFunctionPointer DvdInfoLibrary::resolve(const char* name)
{
    QFunctionPointer function = m_library->isLoaded() ? m_library->resolve(name) : nullptr;
    if (!function)
        qDebug().noquote() << QStringLiteral("not found function ") + QLatin1String(name);
    return function;
}
