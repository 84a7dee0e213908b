#include "tools/mainwindowshots/kxpreferencesshots.h"

#include "conversion/clipwrightmultidlg.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowbase.h"
#include "mainwindow/optiondialog.h"
#include "model/tcvideomodel.h"
#include "tools/shotsupport/kxshotsupport.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// The length ffprobe reads of a file, in seconds; 0 when it cannot read one.
double probedSeconds(const QString& path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                 QStringLiteral("format=duration"), QStringLiteral("-of"),
                 QStringLiteral("default=noprint_wrappers=1:nokey=1"), path});
    if (!probe.waitForFinished(30000) || probe.exitCode() != 0)
        return 0;
    return probe.readAllStandardOutput().trimmed().toDouble();
}
} // namespace

int runPreferencesShots(MainWindowBase& frame)
{
    QTemporaryDir work;
    const QString clip = work.path() + QStringLiteral("/Garden.mp4");
    const QString chosen = work.path() + QStringLiteral("/From preferences");
    QDir().mkpath(chosen);
    if (!KxShots::makeClip(clip, QStringLiteral("testsrc2=size=640x360:rate=25"),
                           QStringLiteral("sine=f=440"), 3)) {
        KxShots::fail(QStringLiteral("ffmpeg could not make %1").arg(clip));
        return KxShots::failures();
    }
    MainWindow* window = frame.mainWindow();
    auto* options = window->findChild<QAction*>(QStringLiteral("actionOptions"));
    auto* convert = window->findChild<QPushButton*>(QStringLiteral("btnConvert"));
    auto* destinationLine = window->findChild<QLineEdit*>(QStringLiteral("editDestination"));
    if (!options || !convert || !destinationLine) {
        KxShots::fail(QStringLiteral("the main window lacks one of its controls"));
        return KxShots::failures();
    }
    KxShots::settle(600);
    KxShots::shoot(&frame, QStringLiteral("pref_01_window"));

    // Preferences from the Tools menu: Browse picks another output folder, then OK.
    // Taken once the dialog runs its own modal loop: it shows itself before, while it is placed.
    const auto preferencesRunning = []() -> QWidget* {
        auto* dialog = qobject_cast<OptionDialog*>(QApplication::activeModalWidget());
        return dialog && kxDialogBase::openModalCount() > 0 ? dialog : nullptr;
    };
    KxShots::whenShown(QStringLiteral("Preferences"), preferencesRunning, [&](QWidget* widget) {
        auto* dialog = static_cast<OptionDialog*>(widget);
        KxShots::shoot(dialog, QStringLiteral("pref_02_preferences"));
        auto* browse = dialog->findChild<QPushButton*>(QStringLiteral("btnOutputFolderBrowse"));
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("editOutputFolder"));
        KxShots::whenShown(QStringLiteral("folder dialog"), KxShots::modalOf<QFileDialog>(),
                           [&](QWidget* folders) {
                               auto* files = static_cast<QFileDialog*>(folders);
                               files->setDirectory(work.path());
                               files->selectFile(QFileInfo(chosen).fileName());
                               KxShots::shoot(files, QStringLiteral("pref_03_folder_dialog"), 600);
                               static_cast<QDialog*>(files)->accept();
                           });
        KxShots::click(browse);
        KxShots::settle(300);
        if (QDir(QDir::fromNativeSeparators(field->text())) != QDir(chosen))
            KxShots::fail(QStringLiteral("the field reads \"%1\"").arg(field->text()));
        KxShots::shoot(dialog, QStringLiteral("pref_04_folder_chosen"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        KxShots::click(buttons->button(QDialogButtonBox::Ok));
    });
    options->trigger();
    KxShots::settle(400);
    if (QDir(window->destinationFolder()) != QDir(chosen))
        KxShots::fail(QStringLiteral("the destination reads \"%1\"").arg(destinationLine->text()));
    KxShots::shoot(&frame, QStringLiteral("pref_05_destination"));

    // The next conversion writes into the folder chosen in Preferences.
    TcVideoModel* model = window->listModel();
    model->appendFilesAt({clip}, window->currentProfileIndex(), window);
    if (!KxShots::waitFor([&] { return model->rowCount() == 1 && !model->isLoadingFiles(); },
                          120000)) {
        KxShots::fail(QStringLiteral("the clip did not become a row"));
        return KxShots::failures();
    }
    KxShots::whenShown(
        QStringLiteral("conversion dialog"), KxShots::modalOf<ClipwrightMultiDlg>(),
        [&](QWidget* dialog) {
            auto* complete = dialog->findChild<QPushButton*>(QStringLiteral("btnComplete"));
            if (!KxShots::waitFor([&] { return complete && complete->isVisible(); }, 300000)) {
                KxShots::fail(QStringLiteral("the run did not finish"));
                return;
            }
            KxShots::settle(400);
            KxShots::shoot(dialog, QStringLiteral("pref_06_converted"));
            KxShots::click(complete);
        },
        120000);
    KxShots::click(convert);
    KxShots::waitFor([&] { return frame.isVisible(); }, 5000);
    const QStringList outputs = QDir(chosen).entryList(QDir::Files);
    if (outputs.size() != 1) {
        KxShots::fail(QStringLiteral("the chosen folder holds %1 files").arg(outputs.size()));
        return KxShots::failures();
    }
    const QString output = chosen + QLatin1Char('/') + outputs.first();
    const double seconds = probedSeconds(output);
    std::printf("output %s: %.2f s\n", qPrintable(output), seconds);
    if (seconds < 2.5 || seconds > 3.5)
        KxShots::fail(QStringLiteral("the output lasts %1 s").arg(seconds));
    KxShots::settle(400);
    KxShots::shoot(&frame, QStringLiteral("pref_07_back"));
    return KxShots::failures();
}
