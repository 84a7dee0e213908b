#pragma once

#include <QString>

class QDomDocument;
class QDomElement;
class TcProfileGroup;
class TcProfileItem;
class TcProfileRecentGroup;
class TcProfileUserGroup;

// Reads and writes the two per-user XML files: user_profile.data (root "UserProfileSet", one
// "Profile" element per user profile) and recent_profile.data (root "RecentUsedProfileSet",
// "Profile" elements with "GroupID" and "ProfileID", newest first). Every value is the "value"
// attribute of an empty element. Files are replaced atomically; a file that does not parse is
// renamed aside (".bad") before it would be replaced.
class TcProfileFile
{
public:
    bool readUserProfiles(TcProfileUserGroup* group, const QString& path, const QString& iconRoot);
    bool readUserProfile(TcProfileUserGroup* group, const QDomElement& element,
                         const QString& iconRoot, int sequence);
    bool readProfileFields(const QDomElement& element, const QString& iconRoot,
                           TcProfileItem* profile);
    void writeUserProfiles(const TcProfileGroup* group, const QString& path);
    bool writeUserProfile(const TcProfileItem* profile, QDomElement& element,
                          QDomDocument& document);
    bool writeProfileFields(const TcProfileItem* profile, QDomElement& element,
                            QDomDocument& document);

    bool readRecentProfiles(TcProfileRecentGroup* group, const QString& path);
    bool readRecentEntry(TcProfileRecentGroup* group, const QDomElement& element);
    void writeRecentProfiles(const TcProfileRecentGroup* group, const QString& path);
    bool writeRecentEntry(int groupId, int profileId, QDomElement& element, QDomDocument& document);

    // The path a malformed file is moved to: path + ".bad", numbered when that is taken.
    static QString asidePath(const QString& path);

private:
    static bool parseFile(const QString& path, QDomDocument& document);
    static void saveDocument(QDomDocument& document, const QString& path);
};
