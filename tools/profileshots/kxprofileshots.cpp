// Shows the profile picker and the profile settings dialog over the shipped catalogue and saves a
// screenshot of each: the picker open on a profile, the picker searching, the settings dialog
// for a row, and the dialog with its own picker open. Run it under Xvfb through
// tools/profile_screenshots.sh:
//
//   kx_profile_shots <output folder> [skin folder]

#include "app/kxsrcmgr.h"
#include "profiles/tcprofilebox.h"
#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofilesettingdlg.h"
#include "profiles/tcprofileview.h"
#include "records/tceditsettings.h"
#include "records/tcoutputsettings.h"
#include "tools/shotsupport/kxshotsupport.h"
#include "widgets/kxdialogbase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>

namespace {
const int kShippedSetId = 1;

// A few profiles the user saved and picked earlier, so "User Defined" and "Recent Used" are not
// empty in the shots.
const char kUserProfiles[] =
    "<UserProfileSet><Profile><Id value=\"10000\"/><ProfileName value=\"My Phone Clips\"/>"
    "<ProfileIcon value=\"video_mp4.png\"/><ProfileIconLarge value=\"video_mp4_large.png\"/>"
    "<Description value=\"MP4 for my phone, 960x540\"/><FormatExt value=\"mp4\"/>"
    "<FormatName value=\"mp4\"/><VideoCodecName value=\"libx264\"/><Width value=\"960\"/>"
    "<Height value=\"540\"/><AudioCodecName value=\"libfaac\"/></Profile></UserProfileSet>";
const char kRecentProfiles[] =
    "<RecentUsedProfileSet>"
    "<Profile><GroupID value=\"10\"/><ProfileID value=\"102\"/></Profile>"
    "<Profile><GroupID value=\"3\"/><ProfileID value=\"10000\"/></Profile>"
    "<Profile><GroupID value=\"10\"/><ProfileID value=\"101\"/></Profile>"
    "</RecentUsedProfileSet>";

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// The main window's profile row in a framework dialog of its own.
class PickerHost : public kxDialogBase
{
public:
    PickerHost(QWidget* parent, TcProfileModel* model, const QModelIndex& index)
        : kxDialogBase(parent, Qt::WindowFlags())
    {
        setWindowTitle(QStringLiteral("Clipwright"));
        QVBoxLayout* clientLayout = KxShots::addClientFrame(this);
        QWidget* client = clientLayout->parentWidget();
        auto* row = new QWidget(client);
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(16, 14, 16, 14);
        rowLayout->addWidget(new QLabel(QStringLiteral("Profile:"), row));
        box = new TcProfileBox(row);
        box->setObjectName(QStringLiteral("cmbProfile"));
        box->setMinimumWidth(420);
        rowLayout->addWidget(box, 1);
        clientLayout->addWidget(row);
        createFrame(true, false, nullptr);
        box->setProfileModel(model, index);
    }
    TcProfileBox* box = nullptr;
};

// The box's drop-down opened, shot together with the box's window.
void shootPicker(TcProfileBox* box, const QString& name, const QString& search = QString(),
                 int groupId = -1)
{
    box->showPopup();
    KxShots::settle();
    TcProfileView* view = box->popupView();
    if (!view) {
        std::fprintf(stderr, "no picker for %s\n", qPrintable(name));
        return;
    }
    if (groupId >= 0) {
        const TcProfileModel* model = box->profileModel();
        view->on_profileGroup_clicked(model->indexOfGroup(model->groupById(groupId)));
    }
    if (!search.isEmpty()) {
        auto* edit = view->findChild<QLineEdit*>(QStringLiteral("editSearch"));
        edit->setFocus(Qt::MouseFocusReason);
        KxShots::settle(100);
        edit->setText(search);
    }
    const int margin = 28;
    const QRect area = box->window()->frameGeometry().united(view->window()->frameGeometry());
    KxShots::shootArea(area.adjusted(-margin, -margin, margin, margin), name);
    box->hidePopup();
}
} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    // Nothing the shots do may reach the user's own settings or profiles.
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toLocal8Bit());
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: kx_profile_shots <output folder> [skin folder]\n");
        return 2;
    }
    KxShots::setOutputFolder(QString::fromLocal8Bit(argv[1]));
    const QString skinDir =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(KX_DEFAULT_SKIN_DIR);
    QTemporaryDir appDir;
    KxShots::applySkin(QDir(skinDir).absolutePath(), appDir.path());
    app.setWindowIcon(QIcon(skinDir + QStringLiteral("/Framework/appLarge.png")));

    const QString userPath = home.path() + QStringLiteral("/user_profile.data");
    const QString recentPath = home.path() + QStringLiteral("/recent_profile.data");
    if (!writeFile(userPath, kUserProfiles) || !writeFile(recentPath, kRecentProfiles))
        return 1;
    TcProfileModel model;
    const QString cfg = QStringLiteral(KX_APP_DIR "/cfg");
    if (!model.load(cfg + QStringLiteral("/profile.data"), kShippedSetId,
                    cfg + QStringLiteral("/profile/icons"), userPath, recentPath)) {
        std::fprintf(stderr, "cannot load the catalogue in %s\n", qPrintable(cfg));
        return 1;
    }
    // As on a machine whose graphics card can encode with CUDA; AMD APP is never offered here.
    model.setShowCudaFlags(true);
    model.setShowAtiFlags(false);

    KxShotBackdrop backdrop;
    backdrop.setGeometry(app.primaryScreen()->geometry());
    backdrop.show();

    {
        PickerHost host(&backdrop, &model, model.indexOf(10, 102));
        host.adjustSize();
        host.move(60, 40);
        host.show();
        KxShots::settle();
        shootPicker(host.box, QStringLiteral("profile_picker"));
        shootPicker(host.box, QStringLiteral("profile_picker_search"), QStringLiteral("mp4"));
        // A group marked as 3D shows the link under its profiles.
        shootPicker(host.box, QStringLiteral("profile_picker_3d"), QString(), 18);
    }
    {
        // A row of "MP4 Video (H.264/AAC)" whose frame size is not in the profile's list.
        TcOutputSettings output{};
        output.clear();
        output.setVideoCodec(QStringLiteral("libx264"));
        output.width = 1440;
        output.height = 1080;
        output.frameRate = 25000;
        output.videoBitRate = 2000000;
        output.setAudioCodec(QStringLiteral("libfaac"));
        output.sampleRate = 44100;
        output.channels = 2;
        output.audioBitRate = 128000;
        TcEditSettings edit;
        TcProfileSettingDlg dialog(&backdrop);
        dialog.setProfileModel(&model, model.indexOf(10, 101), &edit, &output);
        dialog.move(60, 40);
        dialog.show();
        KxShots::shoot(&dialog, QStringLiteral("profile_settings"));
        shootPicker(dialog.profileBox(), QStringLiteral("profile_settings_picker"));
    }
    return 0;
}
