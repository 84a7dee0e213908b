#pragma once

// What the benchmarks that run the list with the shipped product share: the framework started
// on the built application folder with its default skin, and the shipped profile catalogue.

#include "app/kxframework.h"
#include "app/kxproductinfo.h"
#include "app/kxsettings.h"
#include "app/kxsrcmgr.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcvideomodel.h"
#include "profiles/tcprofilemodel.h"

#include <QApplication>

inline void kxBenchStartFramework(const char* programName)
{
    kxSrcMgr::setApplicationDirForTest(QStringLiteral(KX_APP_DIR));
    QByteArray name(programName);
    char* frameworkArgv[] = {name.data(), nullptr};
    initFramework(1, frameworkArgv);
    kxSrcMgr::instance()->setCurrentSkin(
        kxSettings::instance()->skin(kxProductInfo::instance()->defaultSkin()));
}

// Loads the shipped catalogue; the product's default profile, invalid when it is missing.
inline QModelIndex kxBenchLoadProfiles(TcProfileModel& profiles)
{
    kxSrcMgr* resources = kxSrcMgr::instance();
    kxProductInfo* product = kxProductInfo::instance();
    profiles.load(resources->profileDatabasePath(),
                  product->extendParam(QStringLiteral("profile_set_id")).toInt(),
                  resources->profileIconsDir(), resources->userProfilePath(),
                  resources->recentProfilePath());
    return profiles.indexOf(product->extendParam(QStringLiteral("profile_group_id")).toInt(),
                            product->extendParam(QStringLiteral("profile_item_id")).toInt());
}

// The list shown as the main window shows it, at the size of a first start.
inline void kxBenchShowList(TcVideoModel& model, TcVideoView& view, TcProfileModel& profiles)
{
    view.setModel(&model);
    model.setView(&view);
    model.setProfileModel(&profiles);
    view.resize(760, 560);
    view.show();
    QApplication::processEvents();
}
