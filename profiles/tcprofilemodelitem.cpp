/*
 * Gives every catalogue node its shown name and description. Both go through translation under one
 * context, except the name of a node that the user group lists, which is shown as typed. Also
 * loads and shares the node's two screen-scaled icons.
 */
#include "profiles/tcprofilemodelitem.h"

#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofileusergroup.h"

#include <QCoreApplication>

TcProfileModelItem::TcProfileModelItem(QObject* parent) : QObject(parent) {}

TcProfileModelItem::~TcProfileModelItem() = default;

QString TcProfileModelItem::displayName() const
{
    // Only a node attached to a model, that is a profile, and that the user group finds gets its
    // raw name.
    if (m_model) {
        const TcProfileUserGroup* user = m_model->userGroup();
        auto* self = qobject_cast<const TcProfileItem*>(this);
        if (user && self && user->indexOfItem(self) != -1)
            return m_name;
    }
    // The Latin-1 bytes of the name are the translation key, so a name with no translation comes
    // back unchanged.
    return QCoreApplication::translate("TcProfile_Profile", m_name.toLatin1().constData());
}

QString TcProfileModelItem::displayDescription() const
{
    return QCoreApplication::translate("TcProfile_Profile", m_description.toLatin1().constData());
}

void TcProfileModelItem::setIconFile(const QString& path)
{
    m_smallIcon.setFile(path, TcDeferredPicture::ScreenScaled);
}

void TcProfileModelItem::setLargeIconFile(const QString& path)
{
    m_largeIcon.setFile(path, TcDeferredPicture::ScreenScaled);
}

void TcProfileModelItem::copyIcons(const TcProfileModelItem& other)
{
    m_smallIcon = other.m_smallIcon;
    m_largeIcon = other.m_largeIcon;
}
