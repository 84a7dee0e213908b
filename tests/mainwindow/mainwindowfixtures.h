#pragma once

// What the main window's tests share: the product they run as, named parts of a window and the
// entries of a menu.

#include "app/kxmounttable.h"
#include "app/kxproductinfo.h"
#include "tests/support/kxtestharness.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtTest>

// The shipped catalogue's MP4 profile, the product's default, and its group.
constexpr int kxMainGroup = 10;
constexpr int kxMainDefaultProfile = 101;

// The product: the shipped catalogue's ids, the given switches ("name name ...", each set to 1)
// and further parameters as given.
inline void kxUseMainProduct(const QString& switches,
                             const QList<QPair<QString, QString>>& more = {})
{
    QString xml = QStringLiteral("<E><Param name=\"profile_group_id\" value=\"%1\"/>"
                                 "<Param name=\"profile_item_id\" value=\"%2\"/>"
                                 "<Param name=\"input_set_id\" value=\"1\"/>"
                                 "<Param name=\"profile_set_id\" value=\"1\"/>")
                      .arg(kxMainGroup)
                      .arg(kxMainDefaultProfile);
    for (const QString& name : switches.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        xml += QStringLiteral("<Param name=\"%1\" value=\"1\"/>").arg(name);
    for (const auto& parameter : more)
        xml += QStringLiteral("<Param name=\"%1\" value=\"%2\"/>")
                   .arg(parameter.first, parameter.second.toHtmlEscaped());
    xml += QStringLiteral("</E>");
    QVERIFY(kxProductInfo::instance()->loadProductExtendXml(xml));
}

// A named part of a window's form.
template <class T> T* kxPart(QObject& window, const char* name)
{
    return window.findChild<T*>(QLatin1String(name));
}

// What a menu holds: action object names, "|" for separators, "menu:<name>" for sub-menus.
inline QStringList kxMenuEntries(const QList<QAction*>& actions)
{
    QStringList names;
    for (QAction* action : actions) {
        if (action->isSeparator())
            names << QStringLiteral("|");
        else if (action->menu())
            names << QStringLiteral("menu:") + action->menu()->objectName();
        else
            names << action->objectName();
    }
    return names;
}

// A file system of fixtures: one optical drive (/dev/sr0) whose disc is mounted at
// <root>/media/disc, and the rest of the machine on ext4.
struct KxOpticalDrive
{
    QString root;
    QString disc;

    explicit KxOpticalDrive(const QString& name)
    {
        root = KxTestEnvironment::root() + QStringLiteral("/fs-") + name;
        QDir(root).removeRecursively();
        disc = root + QStringLiteral("/media/disc");
        QDir().mkpath(disc);
        QDir().mkpath(root + QStringLiteral("/sys/sr0"));
        kxTestWriteFile(root + QStringLiteral("/dev/sr0"), QByteArray());
        kxMountTable::setSourcesForTest(
            {root + QStringLiteral("/mountinfo"), root + QStringLiteral("/sys"),
             root + QStringLiteral("/dev"), root + QStringLiteral("/by-label"),
             root + QStringLiteral("/udev")});
        setDiscPresent(true);
    }
    void setDiscPresent(bool present) const
    {
        QByteArray table = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
        if (present)
            table += "30 22 11:0 / " + QFile::encodeName(disc) + " ro - udf /dev/sr0 ro\n";
        kxTestWriteFile(root + QStringLiteral("/mountinfo"), table);
    }
};
// Picks the folder in the next folder dialog (an empty folder cancels it); the dialog's title
// goes to *title when given.
inline void kxChooseFolder(const QString& folder, QString* title = nullptr)
{
    kxTestOnNextModal<QFileDialog>([folder, title](QFileDialog* dialog) {
        if (title)
            *title = dialog->windowTitle();
        if (folder.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(folder);
        dialog->selectFile(folder);
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog checks the choice
    });
}
