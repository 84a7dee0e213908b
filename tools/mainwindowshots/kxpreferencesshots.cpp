/*
 * Drives the running main window through the Preferences dialog and then a conversion, saving a
 * screenshot at each step and counting failed checks through KxShots. Each dialog is reached
 * through a KxShots::whenShown handler that is armed before the click or trigger that opens it.
 * The dialog then runs modally and blocks that call, so the handler must already be polling when
 * it appears. Handlers nested inside a dialog's handler follow the same order. The folder picked
 * with Browse is checked three ways: in the dialog's field, in the window's destination, and by
 * the files a conversion writes there. A batch of files that hold no media then brings up the
 * load-failure list.
 */
#include "tools/mainwindowshots/kxpreferencesshots.h"

#include "conversion/clipwrightmultidlg.h"
#include "loading/tcaddfileresultdlg.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowbase.h"
#include "mainwindow/optiondialog.h"
#include "model/tcvideomodel.h"
#include "tools/shotsupport/kxshotsupport.h"
#include "widgets/kxmessagebox.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// The length ffprobe reads of a file, in seconds; 0 when it cannot read one.
double probedSeconds(const QString& path)
{
    return KxShots::probe(path)
        .value(QStringLiteral("format"))
        .toObject()
        .value(QStringLiteral("duration"))
        .toString()
        .toDouble();
}
} // namespace

int runPreferencesShots(MainWindowBase& frame)
{
    // Every clip, chosen folder and output lives under this folder, which is removed when the
    // function returns.
    QTemporaryDir work;
    const QString clip = work.path() + QStringLiteral("/Garden.mp4");
    // Its header says 6 s, but the file was cut short: the run ends before the total it was told.
    const QString shortClip = work.path() + QStringLiteral("/Garden cut short.mkv");
    // The folder Browse is expected to pick. It is created below so the file dialog can select it.
    const QString chosen = work.path() + QStringLiteral("/From preferences");
    // A real folder whose name holds a newline, so the refusal path sees a folder that exists.
    const QString broken = work.path() + QStringLiteral("/Line\nbreak");
    QDir().mkpath(chosen);
    QDir().mkpath(broken);
    // Both clips must exist before anything is loaded. The second one is made 6 s long so that its
    // container reports 6 s before the file is cut.
    if (!KxShots::makeClip(clip, QStringLiteral("testsrc2=size=640x360:rate=25"),
                           QStringLiteral("sine=f=440"), 3) ||
        !KxShots::makeClip(shortClip, QStringLiteral("testsrc2=size=640x360:rate=25"),
                           QStringLiteral("sine=f=440"), 6)) {
        KxShots::fail(QStringLiteral("ffmpeg could not make %1").arg(clip));
        return KxShots::failures();
    }
    {
        // The file is closed at the end of this block, before the model opens it. Integer math
        // keeps two fifths of its bytes, e.g. 1,000,000 become 400,000, while the length written
        // in the container stays 6 s.
        QFile cut(shortClip);
        cut.resize(cut.size() * 2 / 5);
    }
    // Controls are looked up by object name. If any one is missing, the run stops with a single
    // failure, since later steps click or read them.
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
        // The active modal widget alone is not enough, because the dialog is visible while it
        // places itself, before its loop starts. Requiring openModalCount above zero means the
        // handler's clicks reach a dialog whose loop is already running.
        auto* dialog = qobject_cast<OptionDialog*>(QApplication::activeModalWidget());
        return dialog && kxDialogBase::openModalCount() > 0 ? dialog : nullptr;
    };
    // Registered before options->trigger below. The handler polls until the dialog runs, and
    // trigger does not return until the handler has closed it with OK.
    KxShots::whenShown(QStringLiteral("Preferences"), preferencesRunning, [&](QWidget* widget) {
        auto* dialog = static_cast<OptionDialog*>(widget);
        KxShots::shoot(dialog, QStringLiteral("pref_02_preferences"));
        auto* browse = dialog->findChild<QPushButton*>(QStringLiteral("btnOutputFolderBrowse"));
        auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("editOutputFolder"));
        // Armed before Browse is clicked, for the same reason as the outer handler.
        KxShots::whenShown(QStringLiteral("folder dialog"), KxShots::modalOf<QFileDialog>(),
                           [&](QWidget* folders) {
                               auto* files = static_cast<QFileDialog*>(folders);
                               // Opening in the temporary folder and selecting only the chosen
                               // folder's name makes the dialog answer that folder when accepted.
                               files->setDirectory(work.path());
                               files->selectFile(QFileInfo(chosen).fileName());
                               KxShots::shoot(files, QStringLiteral("pref_03_folder_dialog"), 600);
                               static_cast<QDialog*>(files)->accept();
                           });
        KxShots::click(browse);
        KxShots::settle(300);
        // Separators are turned back from native form and QDir objects are compared, so a spelling
        // difference in the same path does not count as a mismatch.
        if (QDir(QDir::fromNativeSeparators(field->text())) != QDir(chosen))
            KxShots::fail(QStringLiteral("the field reads \"%1\"").arg(field->text()));
        KxShots::shoot(dialog, QStringLiteral("pref_04_folder_chosen"));
        // A folder whose name holds a line break is refused; the field keeps its folder.
        KxShots::whenShown(QStringLiteral("folder dialog"), KxShots::modalOf<QFileDialog>(),
                           [&](QWidget* folders) {
                               auto* files = static_cast<QFileDialog*>(folders);
                               // Opened inside it, the dialog answers the folder it shows.
                               files->setDirectory(broken);
                               static_cast<QDialog*>(files)->accept();
                           });
        // Armed together with the folder-dialog handler, since accepting the newline folder is
        // expected to raise this box. It must be shot and closed with OK before Browse's click can
        // return.
        KxShots::whenShown(QStringLiteral("line-break message"), KxShots::modalOf<kxMessageBox>(),
                           [&](QWidget* box) {
                               KxShots::shoot(box, QStringLiteral("pref_04a_line_break_refused"));
                               KxShots::click(static_cast<kxMessageBox*>(box)->buttonBox()->button(
                                   QDialogButtonBox::Ok));
                           });
        KxShots::click(browse);
        KxShots::settle(300);
        // After the refusal the field must still hold the folder picked the first time.
        if (QDir(QDir::fromNativeSeparators(field->text())) != QDir(chosen))
            KxShots::fail(
                QStringLiteral("the field reads \"%1\" after the refusal").arg(field->text()));
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        // OK on the dialog's own button box saves the choice and ends the modal dialog, so the
        // flow resumes after options->trigger.
        KxShots::click(buttons->button(QDialogButtonBox::Ok));
    });
    options->trigger();
    KxShots::settle(400);
    // The window's value is compared, while the message shows the destination field as a person
    // sees it.
    if (QDir(window->destinationFolder()) != QDir(chosen))
        KxShots::fail(QStringLiteral("the destination reads \"%1\"").arg(destinationLine->text()));
    KxShots::shoot(&frame, QStringLiteral("pref_05_destination"));

    // The next conversion writes into the folder chosen in Preferences.
    TcVideoModel* model = window->listModel();
    // Both clips are appended in one call. Loading finishes asynchronously, so the wait checks the
    // row count and the loading flag together, for up to two minutes.
    model->appendFilesAt({clip, shortClip}, window->currentProfileIndex(), window);
    if (!KxShots::waitFor([&] { return model->rowCount() == 2 && !model->isLoadingFiles(); },
                          120000)) {
        KxShots::fail(QStringLiteral("the clips did not become rows"));
        return KxShots::failures();
    }
    // The dialog must appear within 120 s of Convert being clicked. Inside it the run itself may
    // take up to 300 s, and its end is marked by the Complete button becoming visible.
    KxShots::whenShown(
        QStringLiteral("conversion dialog"), KxShots::modalOf<ClipwrightMultiDlg>(),
        [&](QWidget* dialog) {
            auto* complete = dialog->findChild<QPushButton*>(QStringLiteral("btnComplete"));
            if (!KxShots::waitFor([&] { return complete && complete->isVisible(); }, 300000)) {
                KxShots::fail(QStringLiteral("the run did not finish"));
                return;
            }
            KxShots::settle(400);
            // Nothing remains once no row is active, though the short clip fell short.
            auto* time = dialog->findChild<QLabel*>(QStringLiteral("lblConvertTime"));
            // The label must end at zero even though the cut clip stopped before the 6 s its
            // header claims. Any other text, or no label at all, counts as one failure.
            if (!time || !time->text().endsWith(QLatin1String("Remaining time: 00:00:00")))
                KxShots::fail(QStringLiteral("the ended run reads \"%1\"")
                                  .arg(time ? time->text() : QString()));
            KxShots::shoot(dialog, QStringLiteral("pref_06_converted"));
            // Complete closes the conversion dialog so the Convert click below returns.
            KxShots::click(complete);
        },
        120000);
    KxShots::click(convert);
    KxShots::waitFor([&] { return frame.isVisible(); }, 5000);
    // The pattern matches the 3 s clip's output but no name starting "Garden cut short", because a
    // literal dot must follow "Garden". So one match plus two files in all means one output per
    // clip, both in the chosen folder.
    const QStringList outputs = QDir(chosen).entryList({QStringLiteral("Garden.*")}, QDir::Files);
    if (outputs.size() != 1 || QDir(chosen).entryList(QDir::Files).size() != 2) {
        KxShots::fail(QStringLiteral("the chosen folder holds %1 files")
                          .arg(QDir(chosen).entryList(QDir::Files).join(QStringLiteral(", "))));
        return KxShots::failures();
    }
    const QString output = chosen + QLatin1Char('/') + outputs.first();
    // A probe that fails gives 0, which falls outside the 2.5 to 3.5 s window below and is
    // reported.
    const double seconds = probedSeconds(output);
    std::printf("output %s: %.2f s\n", qPrintable(output), seconds);
    if (seconds < 2.5 || seconds > 3.5)
        KxShots::fail(QStringLiteral("the output lasts %1 s").arg(seconds));
    KxShots::settle(400);
    KxShots::shoot(&frame, QStringLiteral("pref_07_back"));

    // Three files of one long-named folder that are no media: the failure list keeps each
    // file's own name in sight.
    const QString folder =
        work.path() + QStringLiteral("/Holiday videos copied from the old camera in 2026");
    // Each file holds one line of text, so loading each one fails. Every path is collected even if
    // writing it failed.
    QDir().mkpath(folder);
    QStringList unreadable;
    for (const char* name : {"beach-morning.mp4", "harbour-evening.mp4", "market-square.mp4"}) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("no pictures in here\n");
        unreadable << path;
    }
    // Armed before appending, since the failure list opens while the model loads.
    KxShots::whenShown(QStringLiteral("load failures"), KxShots::modalOf<TcAddFileResultDlg>(),
                       [&](QWidget* dialog) {
                           KxShots::shoot(dialog, QStringLiteral("pref_08_load_failures"), 400);
                           static_cast<QDialog*>(dialog)->accept();
                       });
    model->appendFilesAt(unreadable, window->currentProfileIndex(), window);
    // The wait ends once loading stops. The list itself is shot and accepted by the handler above.
    KxShots::waitFor([&] { return !model->isLoadingFiles(); }, 120000);
    KxShots::settle(400);
    return KxShots::failures();
}
