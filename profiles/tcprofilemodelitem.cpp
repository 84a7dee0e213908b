#include "profiles/tcprofilemodelitem.h"

#include "app/kxsrcmgr.h"
#include "profiles/tcprofileitem.h"
#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofileusergroup.h"

#include <QCoreApplication>
#include <QtMath>

TcProfileModelItem::TcProfileModelItem(QObject* parent) : QObject(parent) {}

TcProfileModelItem::~TcProfileModelItem() = default;

QString TcProfileModelItem::displayName() const
{
    if (m_model) {
        const TcProfileUserGroup* user = m_model->userGroup();
        auto* self = qobject_cast<const TcProfileItem*>(this);
        if (user && self && user->indexOfItem(self) != -1)
            return m_name;
    }
    return QCoreApplication::translate("TcProfile_Profile", m_name.toLatin1().constData());
}

QString TcProfileModelItem::displayDescription() const
{
    return QCoreApplication::translate("TcProfile_Profile", m_description.toLatin1().constData());
}

QPixmap TcProfileModelItem::loadScaledIcon(const QString& path)
{
    QPixmap pixmap;
    if (!pixmap.load(path))
        return QPixmap();
    const double scale = kxSrcMgr::dpiScale();
    const int width = qRound(pixmap.width() * scale);
    const int height = qRound(pixmap.height() * scale);
    if (width == pixmap.width() && height == pixmap.height())
        return pixmap;
    return pixmap.scaled(width, height, Qt::KeepAspectRatio, Qt::FastTransformation);
}

void TcProfileModelItem::setIconFile(const QString& path)
{
    m_smallIcon = loadScaledIcon(path);
}

void TcProfileModelItem::setLargeIconFile(const QString& path)
{
    m_largeIcon = loadScaledIcon(path);
}
