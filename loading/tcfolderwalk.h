#pragma once

#include <QFileInfoList>
#include <QStringList>

// The walk of a folder tree that the add-files road makes twice (the list model counts, the
// loader loads): the entries of a folder in walk order, and a guard so that a link back to a
// folder being walked is not followed into a loop.
class TcFolderWalk
{
public:
    // Files and folders by name, folders after files; hidden entries, "." and ".." left out.
    static QFileInfoList entries(const QString& folder);

    // Enters a folder: false when it is one of the folders being walked (or cannot be resolved),
    // and then it must not be walked. Every true is followed by one leave().
    bool enter(const QString& folder);
    void leave();

private:
    QStringList m_chain; // canonical paths of the folders being walked, outermost first
};
