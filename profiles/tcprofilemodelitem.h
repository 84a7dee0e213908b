#pragma once

#include "profiles/tcdeferredpicture.h"

#include <QModelIndex>
#include <QObject>
#include <QPixmap>
#include <QString>

class QPainter;
class QStyleOptionViewItem;
class TcProfileModel;

// One node of the profile catalogue: a group or a profile. Every node draws its own row in the
// profile lists; the delegate has already drawn background, selection and the decoration icon.
class TcProfileModelItem : public QObject
{
    Q_OBJECT
public:
    enum NodeType
    {
        GroupNode = 1,
        ProfileNode = 2
    };

    explicit TcProfileModelItem(QObject* parent = nullptr);
    ~TcProfileModelItem() override;

    virtual int nodeType() const = 0;
    virtual int rowHeight(const QStyleOptionViewItem& option, const QModelIndex& index) const = 0;
    virtual void paint(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const = 0;
    virtual QPixmap decoration() const = 0;

    TcProfileModel* model() const { return m_model; }
    void setModel(TcProfileModel* model) { m_model = model; }

    QString name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    // User profile names are shown as typed; catalogue and group names go through translation.
    QString displayName() const;

    QString description() const { return m_description; }
    void setDescription(const QString& text) { m_description = text; }
    QString displayDescription() const;

    int flags() const { return m_flags; }
    void setFlags(int flags) { m_flags = flags; }

    // The icons are read when first asked for (GUI thread only).
    QPixmap smallIcon() const { return m_smallIcon.picture(); }
    QPixmap largeIcon() const { return m_largeIcon.picture(); }
    void setSmallIcon(const QPixmap& pixmap) { m_smallIcon.setPicture(pixmap); }
    void setLargeIcon(const QPixmap& pixmap) { m_largeIcon.setPicture(pixmap); }
    // Names a picture scaled by the screen factor; a missing file gives a null picture.
    void setIconFile(const QString& path);
    void setLargeIconFile(const QString& path);
    // Takes the other node's icons as they are, read or still to be read.
    void copyIcons(const TcProfileModelItem& other);

private:
    TcProfileModel* m_model = nullptr;
    QString m_name;
    TcDeferredPicture m_smallIcon;
    TcDeferredPicture m_largeIcon;
    QString m_description;
    int m_flags = 0;
};
