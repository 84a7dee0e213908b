/*
 * Gives the add-files walk its folder listing and a loop guard. The guard is a stack of canonical
 * folder paths that enter pushes and leave pops.
 */
#include "loading/tcfolderwalk.h"

#include <QDir>

#include <algorithm>

QFileInfoList TcFolderWalk::entries(const QString& folder)
{
    // Without NoDotAndDotDot the listing holds "." and "..", which the erase below takes out.
    QFileInfoList list =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::Files, QDir::Name | QDir::DirsLast);
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const QFileInfo& entry) {
                                  return entry.fileName() == QLatin1String(".") ||
                                         entry.fileName() == QLatin1String("..");
                              }),
               list.end());
    return list;
}

bool TcFolderWalk::enter(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // canonicalFilePath is empty for a folder that does not exist.
    if (canonical.isEmpty() || m_chain.contains(canonical))
        return false;
    m_chain.append(canonical);
    return true;
}

void TcFolderWalk::leave()
{
    if (!m_chain.isEmpty())
        m_chain.removeLast();
}
