/*
 * Reads and writes the XML files of user profiles and recently used profiles. Each profile is a
 * Profile element whose fields are child elements that carry their text in a value attribute.
 * readProfileFields and writeProfileFields list the same tags in the same order, so a field added
 * to one must be added to the other. Reading user profiles adds each one to the model and to the
 * group, then renumbers ids that cannot be used. Writing builds a new document and hands it to
 * saveDocument, which first moves an unparsable existing file aside.
 */
#include "profiles/tcprofilefile.h"

#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofilerecentgroup.h"
#include "profiles/tcprofileusergroup.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
QDomElement firstChild(const QDomElement& element, const char* name)
{
    return element.firstChildElement(QString::fromLatin1(name));
}

// A missing element or attribute gives an empty string.
QString textValue(const QDomElement& element, const char* name)
{
    return firstChild(element, name).attribute(QStringLiteral("value"));
}

// Parsed as decimal: "12" gives 12, while "0x10", "" or a missing element gives 0.
int numberValue(const QDomElement& element, const char* name)
{
    return textValue(element, name).toInt(nullptr, 10);
}

void appendValue(QDomDocument& document, QDomElement& parent, const char* name,
                 const QString& value)
{
    QDomElement child = document.createElement(QString::fromLatin1(name));
    child.setAttribute(QStringLiteral("value"), value);
    parent.appendChild(child);
}

void appendValue(QDomDocument& document, QDomElement& parent, const char* name, int value)
{
    appendValue(document, parent, name, QString::number(value));
}

// An id counts only when it lies in the user range and the model's lookup by that id answers this
// same object. When another profile holds the id, the lookup answers a different object and the
// check fails.
bool isUsableUserId(const TcProfileModel* model, const TcProfileItem* profile)
{
    const int id = profile->id();
    return id >= TcProfileUserGroup::FirstId && id <= TcProfileUserGroup::LastId &&
           model->profileById(id) == profile;
}
} // namespace

bool TcProfileFile::parseFile(const QString& path, QDomDocument& document)
{
    QFile file(path);
    // A missing or unreadable file answers false and leaves the document untouched.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    // Namespace processing is off; a parse error answers false.
    return bool(document.setContent(&file, false));
}

QString TcProfileFile::asidePath(const QString& path)
{
    // The first free name is used: with f.bad and f.bad1 present, the file goes to f.bad2.
    QString aside = path + QStringLiteral(".bad");
    for (int n = 1; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".bad") + QString::number(n);
    return aside;
}

void TcProfileFile::saveDocument(QDomDocument& document, const QString& path)
{
    // A file that is there but does not parse may hold what the user still needs: it is moved
    // aside rather than replaced.
    if (QFileInfo::exists(path)) {
        QDomDocument existing;
        // Only a regular file that fails to parse is moved aside; a file that parses is simply
        // replaced. A failed rename is not reported.
        if (!parseFile(path, existing) && QFileInfo(path).isFile())
            QFile::rename(path, asidePath(path));
    }
    // Puts the XML declaration in front of the root. Each writer here builds a new document, so it
    // gets the declaration once.
    document.insertBefore(
        document.createProcessingInstruction(QStringLiteral("xml"),
                                             QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")),
        document.firstChild());
    QSaveFile file(path);
    // If the file cannot be opened, the save is dropped without a report. QSaveFile writes to a
    // temporary file, and commit replaces the target only when every step succeeded, so a failed
    // write leaves the old file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // Child elements are indented by four spaces.
    file.write(document.toByteArray(4));
    file.commit();
}

bool TcProfileFile::readUserProfiles(TcProfileUserGroup* group, const QString& path,
                                     const QString& iconRoot)
{
    QDomDocument document;
    // Needs a group that is attached to a model. A missing or unparsable file answers false and
    // adds nothing.
    if (!group || !group->model() || !parseFile(path, document))
        return false;
    // Profile elements are collected at any depth below the root, in document order.
    const QDomNodeList profiles =
        document.documentElement().elementsByTagName(QStringLiteral("Profile"));
    // Members added by this call start at this position, so the renumbering below checks only
    // them.
    const int firstMember = group->memberCount();
    for (int n = 0; n < profiles.size(); ++n)
        readUserProfile(group, profiles.at(n).toElement(), iconRoot, n);

    // Ids outside the user range, or already held by a catalogue profile or an earlier user
    // profile, get fresh ids: the model packs ids into 16 bits and finds profiles by id.
    TcProfileModel* model = group->model();
    QList<TcProfileItem*> renumber;
    for (int i = firstMember; i < group->memberCount(); ++i) {
        TcProfileItem* profile = group->itemAt(i);
        if (!isUsableUserId(model, profile))
            renumber.append(profile);
    }
    for (TcProfileItem* profile : std::as_const(renumber))
        profile->setId(-1);
    for (TcProfileItem* profile : std::as_const(renumber)) {
        // When takeNextId answers a negative value, no user id is left. The profile is then
        // removed from the group and deleted from the model, rather than kept with an id that
        // cannot be used.
        const int id = group->takeNextId();
        if (id >= 0) {
            profile->setId(id);
        } else {
            group->removeMember(profile);
            model->deleteProfile(profile);
        }
    }
    return true;
}

bool TcProfileFile::readUserProfile(TcProfileUserGroup* group, const QDomElement& element,
                                    const QString& iconRoot, int sequence)
{
    TcProfileModel* model = group->model();
    auto* profile = new TcProfileItem(model);
    // A missing or non-numeric Id reads as 0 and is left for readUserProfiles to check.
    profile->setId(numberValue(element, "Id"));
    profile->setModel(model);
    readProfileFields(element, iconRoot, profile);
    // The profile must be in the model before readUserProfiles checks it, because the check
    // compares the model's lookup by id with this object.
    model->addProfile(profile);
    // The id noted here is the one read from the file, before any renumbering.
    group->noteId(profile->id());
    group->addMember(profile, sequence);
    return true;
}

bool TcProfileFile::readProfileFields(const QDomElement& element, const QString& iconRoot,
                                      TcProfileItem* profile)
{
    profile->setName(textValue(element, "ProfileName"));
    profile->icon = textValue(element, "ProfileIcon");
    // The bare names stay in icon and icon_large so they can be written back; the pictures are
    // named by their full path. With iconRoot "/r" and icon "a.png", the file is "/r/a.png". An
    // empty name still yields "/r/".
    profile->setIconFile(iconRoot + QLatin1Char('/') + profile->icon);
    profile->icon_large = textValue(element, "ProfileIconLarge");
    profile->setLargeIconFile(iconRoot + QLatin1Char('/') + profile->icon_large);
    profile->setDescription(textValue(element, "Description"));
    profile->setFlags(numberValue(element, "Flags"));
    profile->format_ext = textValue(element, "FormatExt");
    profile->format_name = textValue(element, "FormatName");
    profile->audio_format = numberValue(element, "AudioFormat");
    profile->a3d_output = numberValue(element, "A3DOutput");
    profile->a3d_depth = numberValue(element, "A3DDepth");
    // Only the value 1 turns the switch on; 2, 0 or a missing element leaves it off.
    profile->a3d_switch_LR = numberValue(element, "A3DSwitchLR") == 1;
    profile->video_codec_name = textValue(element, "VideoCodecName");
    profile->width = numberValue(element, "Width");
    profile->height = numberValue(element, "Height");
    profile->keep_ori_frame_rate = numberValue(element, "KeepOriFrameRate");
    profile->frame_rate = numberValue(element, "FrameRate");
    profile->video_bitrate = numberValue(element, "VideoBitRate");
    profile->display_ratio_width = numberValue(element, "DisplayRatioWidth");
    profile->display_ratio_height = numberValue(element, "DisplayRatioHeight");
    profile->audio_codec_name = textValue(element, "AudioCodecName");
    profile->sample_rate = numberValue(element, "SampleRate");
    profile->audio_bitrate = numberValue(element, "AudioBitRate");
    profile->channel = numberValue(element, "Channel");
    profile->extra_param = textValue(element, "ExtraParam");
    profile->resolutions = textValue(element, "Resolutions");
    profile->frame_rates = textValue(element, "FrameRates");
    profile->video_codecs = textValue(element, "VideoCodecs");
    profile->video_bitrates = textValue(element, "VideoBitRates");
    profile->sample_rates = textValue(element, "SampleRates");
    profile->channels = textValue(element, "Channels");
    profile->audio_codecs = textValue(element, "AudioCodecs");
    profile->audio_bitrates = textValue(element, "AudioBitRates");
    return true;
}

void TcProfileFile::writeUserProfiles(const TcProfileGroup* group, const QString& path)
{
    if (!group)
        return;
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("UserProfileSet"));
    document.appendChild(root);
    const int count = group->itemCount();
    for (int i = 0; i < count; ++i) {
        const TcProfileItem* profile = group->itemAt(i);
        // A position with no item is skipped, so the file holds only the profiles the group
        // returns.
        if (!profile)
            continue;
        QDomElement element = document.createElement(QStringLiteral("Profile"));
        writeUserProfile(profile, element, document);
        root.appendChild(element);
    }
    saveDocument(document, path);
}

bool TcProfileFile::writeUserProfile(const TcProfileItem* profile, QDomElement& element,
                                     QDomDocument& document)
{
    // Id comes first and outside the shared fields, because readUserProfile reads it separately
    // from readProfileFields.
    appendValue(document, element, "Id", profile->id());
    return writeProfileFields(profile, element, document);
}

bool TcProfileFile::writeProfileFields(const TcProfileItem* profile, QDomElement& element,
                                       QDomDocument& document)
{
    appendValue(document, element, "ProfileName", profile->name());
    appendValue(document, element, "ProfileIcon", profile->icon);
    appendValue(document, element, "ProfileIconLarge", profile->icon_large);
    appendValue(document, element, "Description", profile->description());
    appendValue(document, element, "Flags", profile->flags());
    appendValue(document, element, "FormatExt", profile->format_ext);
    appendValue(document, element, "FormatName", profile->format_name);
    appendValue(document, element, "AudioFormat", profile->audio_format);
    appendValue(document, element, "A3DOutput", profile->a3d_output);
    appendValue(document, element, "A3DDepth", profile->a3d_depth);
    // Written as 1 or 0, to match the read, which treats only 1 as on.
    appendValue(document, element, "A3DSwitchLR", profile->a3d_switch_LR ? 1 : 0);
    appendValue(document, element, "VideoCodecName", profile->video_codec_name);
    appendValue(document, element, "Width", profile->width);
    appendValue(document, element, "Height", profile->height);
    appendValue(document, element, "KeepOriFrameRate", profile->keep_ori_frame_rate);
    appendValue(document, element, "FrameRate", profile->frame_rate);
    appendValue(document, element, "VideoBitRate", profile->video_bitrate);
    appendValue(document, element, "DisplayRatioWidth", profile->display_ratio_width);
    appendValue(document, element, "DisplayRatioHeight", profile->display_ratio_height);
    appendValue(document, element, "AudioCodecName", profile->audio_codec_name);
    appendValue(document, element, "SampleRate", profile->sample_rate);
    appendValue(document, element, "AudioBitRate", profile->audio_bitrate);
    appendValue(document, element, "Channel", profile->channel);
    appendValue(document, element, "ExtraParam", profile->extra_param);
    appendValue(document, element, "Resolutions", profile->resolutions);
    appendValue(document, element, "FrameRates", profile->frame_rates);
    appendValue(document, element, "VideoCodecs", profile->video_codecs);
    appendValue(document, element, "VideoBitRates", profile->video_bitrates);
    appendValue(document, element, "SampleRates", profile->sample_rates);
    appendValue(document, element, "Channels", profile->channels);
    appendValue(document, element, "AudioCodecs", profile->audio_codecs);
    appendValue(document, element, "AudioBitRates", profile->audio_bitrates);
    return true;
}

bool TcProfileFile::readRecentProfiles(TcProfileRecentGroup* group, const QString& path)
{
    QDomDocument document;
    // Without a group or a readable file, the answer is false and the group is left untouched.
    if (!group || !parseFile(path, document))
        return false;
    const QDomNodeList entries =
        document.documentElement().elementsByTagName(QStringLiteral("Profile"));
    // Oldest first, so that every add puts a newer entry in front.
    for (int n = entries.size() - 1; n >= 0; --n)
        readRecentEntry(group, entries.at(n).toElement());
    return true;
}

bool TcProfileFile::readRecentEntry(TcProfileRecentGroup* group, const QDomElement& element)
{
    // Missing or non-numeric ids reach add as 0. An entry with group id 0 would not be written
    // back by writeRecentEntry.
    group->add(numberValue(element, "GroupID"), numberValue(element, "ProfileID"));
    return true;
}

void TcProfileFile::writeRecentProfiles(const TcProfileRecentGroup* group, const QString& path)
{
    if (!group)
        return;
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("RecentUsedProfileSet"));
    document.appendChild(root);
    // Entries are written in the group's order, front first, which readRecentProfiles reverses
    // when it adds them.
    for (int i = 0; i < group->entryCount(); ++i) {
        const QPair<int, int> entry = group->entryAt(i);
        QDomElement element = document.createElement(QStringLiteral("Profile"));
        // An entry that writeRecentEntry rejects leaves its element unattached, so it is left out
        // of the file.
        if (writeRecentEntry(entry.first, entry.second, element, document))
            root.appendChild(element);
    }
    saveDocument(document, path);
}

bool TcProfileFile::writeRecentEntry(int groupId, int profileId, QDomElement& element,
                                     QDomDocument& document)
{
    // Group ids below 1, such as 0 or -3, are not written. The profile id is written without any
    // check.
    if (groupId < 1)
        return false;
    appendValue(document, element, "GroupID", groupId);
    appendValue(document, element, "ProfileID", profileId);
    return true;
}
