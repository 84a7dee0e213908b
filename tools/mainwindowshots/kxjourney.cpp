/*
 * Drives the running main window through three screenshot journeys: plain clips converted with a
 * picked profile, a Blu-ray folder's playlists, and a DVD folder with its titles and chapters.
 * Each journey builds its inputs inside a QTemporaryDir, finds the window's controls by object
 * name and clicks them as a person would. A KxShots::whenShown watch is registered before each
 * click that brings up a menu or modal dialog, so the watch is already in place when that widget
 * appears. Screens are saved under numbered shot names, and every mismatch goes through
 * KxShots::fail. Each journey returns KxShots::failures(), after checking the converted files with
 * what KxShots::probe reads of them.
 */
#include "tools/mainwindowshots/kxjourney.h"

#include "conversion/clipwrightmultidlg.h"
#include "conversion/convertviewitemdelegate.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowbase.h"
#include "mainwindow/tcvideoform.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcbditem.h"
#include "model/tcdvdchapteritemcontainer.h"
#include "model/tcdvditem.h"
#include "model/tcdvdtitleitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "model/tcvideomodelitemcontainer.h"
#include "profiles/tcprofilebox.h"
#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofileview.h"
#include "tests/support/kxbdfixtures.h"
#include "tests/support/kxdvdfixture.h"
#include "tools/shotsupport/kxshotsupport.h"
#include "widgets/wvautoscrolllistview.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdio>

namespace {
// The clips a person brings: long enough that the conversion's progress shows mid-run.
struct Clip
{
    // showOutputs finds each output from this name's complete base name plus the profile's suffix,
    // e.g. "Beach day.mp4" gives "Beach day.mkv", so names must stay distinct once the extension
    // is dropped.
    const char* name;
    // Handed as text to KxShots::makeClip for the clip's picture.
    const char* video;
    // Handed as text to KxShots::makeClip for the clip's sound.
    const char* audio;
    // Length in seconds; showOutputs accepts a probed duration within 0.6 s of it, so for 20
    // anything from 19.4 to 20.6 passes.
    int seconds;
};

// The count of entries, three, sets how many rows of the conversion dialog are read and how many
// files the output folder must hold.
const Clip kClips[] = {
    {"Beach day.mp4", "testsrc=size=640x360:rate=25", "sine=f=440", 20},
    {"Garden tour.mkv", "testsrc2=size=640x360:rate=25", "sine=f=330", 25},
    {"School concert.mov", "smptebars=size=640x360:rate=25", "sine=f=523", 30},
};

// The profile the person picks, in the picker's group, and what its outputs must be.
const char kGroupName[] = "General Video";
// Must equal a row's display text in the picker exactly, and the box's current item after the
// click.
const char kProfileName[] = "MKV Video (H.264/AAC)";
// Joined to each clip's base name with a dot to name the output showOutputs looks for.
const char kOutputSuffix[] = "mkv";
// Compared with codec_name of each output's video stream.
const char kVideoCodec[] = "h264";
// Compared with codec_name of each output's audio stream.
const char kAudioCodec[] = "aac";
// Each output must have this width and the height below, whatever its source size.
const int kOutputWidth = 1280;
const int kOutputHeight = 720;

// Stands for the file manager: records the folders Open Folder asks the desktop to show.
class FolderOpener : public QObject
{
    Q_OBJECT
public:
    // Every URL handed to open, in order; runJourney expects exactly one, naming the destination.
    QList<QUrl> urls;
public slots:
    // Declared as a slot because QDesktopServices::setUrlHandler calls it by the name "open"; the
    // Q_OBJECT class in an anonymous namespace is why the file includes its own moc output at the
    // end.
    void open(const QUrl& url) { urls << url; }
};

// The row of a list whose text is the given one, or an invalid index.
QModelIndex rowNamed(const QAbstractItemView* view, const QString& text)
{
    // A view with no model finds no rows, so the result is an invalid index.
    const QAbstractItemModel* model = view->model();
    // Only rows directly under the view's root index, column 0, are searched; when two rows share
    // the text, the first one wins.
    for (int row = 0; model && row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        if (index.data(Qt::DisplayRole).toString() == text)
            return index;
    }
    return QModelIndex();
}

// Clicks the row of the list whose text is the given one.
bool clickRow(QAbstractItemView* view, const QString& text,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // No matching row means no click and a false result.
    const QModelIndex index = rowNamed(view, text);
    if (!index.isValid())
        return false;
    // Scrolling first keeps the row's visual rectangle inside the viewport, so the click at its
    // centre lands on the row.
    view->scrollTo(index);
    // A short pause lets the scroll repaint before the rectangle is read.
    KxShots::settle(100);
    // List views take mouse input on their viewport, so the click goes there at the row's centre
    // with the given modifiers.
    KxShots::click(view->viewport(), view->visualRect(index).center(), modifiers);
    return true;
}

// Goes to the folder in the file dialog and picks the entries there, as a person browsing to
// it would; then the dialog is shot.
bool pickInFileDialog(QFileDialog* dialog, const QString& folder, const QStringList& names,
                      const QString& shot)
{
    // A fixed size gives the dialog's shot the same frame on every run.
    dialog->resize(860, 520);
    // The view's root and rows change only after the model has read the folder, hence the wait
    // below.
    dialog->setDirectory(folder);
    // The dialog shows its folder as a list or as details, whichever it was left in.
    QAbstractItemView* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
    if (!view || !view->isVisible())
        view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    // Without a QFileSystemModel behind the view there is nothing to wait on, so the pick reports
    // false.
    auto* model = view ? qobject_cast<QFileSystemModel*>(view->model()) : nullptr;
    if (!model)
        return false;
    // The dialog's model reads the folder in a thread of its own.
    const bool listed = KxShots::waitFor(
        [&] {
            // Comparing QDir objects instead of strings lets equal paths written differently
            // match; the wait ends once the view's root is the folder and every wanted name is a
            // row, or after 20 s.
            if (QDir(model->filePath(view->rootIndex())) != QDir(folder))
                return false;
            for (const QString& name : names) {
                if (!rowNamed(view, name).isValid())
                    return false;
            }
            return true;
        },
        20000);
    // A folder that never lists all names gives false, and nothing is selected.
    if (!listed)
        return false;
    // Lets the listing finish drawing before the first click.
    KxShots::settle(300);
    // The first name is a plain click, which replaces the selection; each later one is
    // Ctrl-clicked to add to it, e.g. three clips give click, Ctrl+click, Ctrl+click.
    for (int i = 0; i < names.size(); ++i) {
        if (!clickRow(view, names.at(i), i == 0 ? Qt::NoModifier : Qt::ControlModifier))
            return false;
    }
    // Shot after the selection so the picked rows show, and before the caller accepts the dialog.
    KxShots::shoot(dialog, shot);
    return true;
}

// Presses the dialog's own Open button, as a person would; with no such button the dialog is left
// open and a failure is recorded.
void acceptFileDialog(QFileDialog* dialog)
{
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QPushButton* open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
    if (open)
        KxShots::click(open);
    else
        KxShots::fail(QStringLiteral("the file dialog has no Open button"));
}

using KxShots::probe;
using KxShots::streamOf;

// The outputs the folder holds, listed the way a file manager would with what ffprobe reads of
// each; each output is checked against its source (length) and the profile (codecs, size).
void showOutputs(const QString& folder, const QWidget* over)
{
    // A frameless top-level window standing in for a file manager's listing; Qt::WA_DeleteOnClose
    // frees it when it is closed at the end.
    auto* window = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("kxShotFolderListing"));
    window->setStyleSheet(QStringLiteral("QWidget#kxShotFolderListing { background: white; "
                                         "border: 1px solid #7a8794; }"));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(14, 12, 14, 14);
    // The folder is HTML-escaped because the label renders rich text, so a path holding "&" or "<"
    // shows as typed.
    auto* title = new QLabel(
        QStringLiteral("<b>%1</b><br>opened by Open Folder; the columns after Size are what "
                       "ffprobe reads of each file")
            .arg(QDir::toNativeSeparators(folder).toHtmlEscaped()),
        window);
    layout->addWidget(title);
    auto* list = new QTreeWidget(window);
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Length"),
                           QStringLiteral("Video"), QStringLiteral("Audio")});
    layout->addWidget(list);

    // Only plain files count, sorted by name; a count other than three is a failure, yet each
    // clip's expected output is still probed below.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    if (files.size() != int(std::size(kClips)))
        KxShots::fail(QStringLiteral("%1 files in the output folder, not %2")
                          .arg(files.size())
                          .arg(std::size(kClips)));
    for (const Clip& clip : kClips) {
        // e.g. "Garden tour.mkv" has the complete base name "Garden tour", so the output looked
        // for is "Garden tour.mkv".
        const QString name = QFileInfo(QLatin1String(clip.name)).completeBaseName() +
                             QLatin1Char('.') + QLatin1String(kOutputSuffix);
        const QString path = folder + QLatin1Char('/') + name;
        // An empty object means the file could not be read, which the check below reports on its
        // own.
        const QJsonObject info = probe(path);
        const QJsonObject video = streamOf(info, QStringLiteral("video"));
        const QJsonObject audio = streamOf(info, QStringLiteral("audio"));
        const double length = info.value(QStringLiteral("format"))
                                  .toObject()
                                  .value(QStringLiteral("duration"))
                                  .toString()
                                  .toDouble();
        const QString videoText =
            QStringLiteral("%1 %2x%3")
                .arg(video.value(QStringLiteral("codec_name")).toString(),
                     QString::number(video.value(QStringLiteral("width")).toInt()),
                     QString::number(video.value(QStringLiteral("height")).toInt()));
        const QString audioText = QStringLiteral("%1 %2 Hz")
                                      .arg(audio.value(QStringLiteral("codec_name")).toString(),
                                           audio.value(QStringLiteral("sample_rate")).toString());
        // Shown in KB by integer division, so 1536 bytes reads "1 KB".
        const qint64 size = QFileInfo(path).size();
        new QTreeWidgetItem(list,
                            {name, QStringLiteral("%1 KB").arg(size / 1024),
                             QStringLiteral("%1 s").arg(length, 0, 'f', 2), videoText, audioText});
        // The same facts go to stdout, so the run's log holds them beside the shot.
        std::printf("output %s: %lld bytes, %.2f s, %s, %s\n", qPrintable(name),
                    static_cast<long long>(size), length, qPrintable(videoText),
                    qPrintable(audioText));
        // An unreadable output gets its own message; otherwise length, both codecs and the picture
        // size are checked together, and any miss gives one failure naming the clip's length.
        if (info.isEmpty())
            KxShots::fail(QStringLiteral("no readable output %1").arg(path));
        else if (qAbs(length - clip.seconds) > 0.6 ||
                 video.value(QStringLiteral("codec_name")).toString() !=
                     QLatin1String(kVideoCodec) ||
                 video.value(QStringLiteral("width")).toInt() != kOutputWidth ||
                 video.value(QStringLiteral("height")).toInt() != kOutputHeight ||
                 audio.value(QStringLiteral("codec_name")).toString() != QLatin1String(kAudioCodec))
            KxShots::fail(QStringLiteral("output %1 is not what the profile makes of a %2 s clip")
                              .arg(name, QString::number(clip.seconds)));
    }
    // Columns are sized only after every row is in.
    for (int column = 0; column < list->columnCount(); ++column)
        list->resizeColumnToContents(column);
    list->header()->setStretchLastSection(true);
    // A 900 by 260 area centred on the main window's frame, e.g. a frame centred at (800, 450)
    // puts its top-left at (351, 321).
    QRect area(0, 0, 900, 260);
    area.moveCenter(over->frameGeometry().center());
    window->setGeometry(area);
    window->show();
    KxShots::settle(400);
    KxShots::shoot(window, QStringLiteral("13_outputs"));
    // Closing deletes the window, through Qt::WA_DeleteOnClose.
    window->close();
}
} // namespace

// Runs the clip journey from an empty list to the probed outputs; each early return follows a
// failure that leaves the later steps nothing to work on.
int runJourney(MainWindowBase& frame)
{
    // The temporary folder, with the clips and the outputs made in it, is removed when the
    // function returns, so the outputs are checked before then.
    QTemporaryDir work;
    const QString clipsFolder = work.path() + QStringLiteral("/My clips");
    const QString destination = work.path() + QStringLiteral("/Converted");
    // mkpath also makes the temporary folder's missing parents, if any.
    QDir().mkpath(clipsFolder);
    QDir().mkpath(destination);
    QStringList names;
    for (const Clip& clip : kClips) {
        const QString path = clipsFolder + QLatin1Char('/') + QLatin1String(clip.name);
        // The first clip that cannot be made ends the journey before the window is touched.
        if (!KxShots::makeClip(path, QLatin1String(clip.video), QLatin1String(clip.audio),
                               clip.seconds)) {
            KxShots::fail(QStringLiteral("ffmpeg could not make %1").arg(path));
            return KxShots::failures();
        }
        // Names are collected in kClips order for the file dialog to pick.
        names << QLatin1String(clip.name);
    }

    MainWindow* window = frame.mainWindow();
    TcVideoModel* model = window->listModel();
    // Controls are found by object name; a single missing one ends the run before any click.
    auto* addFile = window->findChild<QToolButton*>(QStringLiteral("btnAddVideo"));
    auto* addVideo = window->findChild<QAction*>(QStringLiteral("actionAddVideo"));
    auto* profileBox = window->findChild<TcProfileBox*>(QStringLiteral("cmbProfile"));
    auto* applyToAll = window->findChild<QPushButton*>(QStringLiteral("btnProfileApplyToAll"));
    auto* browse = window->findChild<QPushButton*>(QStringLiteral("btnDestinationBrowse"));
    auto* openFolder = window->findChild<QPushButton*>(QStringLiteral("btnDestinationFolderOpen"));
    auto* convert = window->findChild<QPushButton*>(QStringLiteral("btnConvert"));
    auto* destinationLine = window->findChild<QLineEdit*>(QStringLiteral("editDestination"));
    if (!addFile || !addVideo || !profileBox || !applyToAll || !browse || !openFolder || !convert ||
        !destinationLine) {
        KxShots::fail(QStringLiteral("the main window lacks one of its controls"));
        return KxShots::failures();
    }

    // 1. The window as it opens.
    KxShots::settle(600);
    KxShots::shoot(&frame, QStringLiteral("01_start"));

    // 2-3. Add File, Add Video in its menu, the three clips picked in the file dialog.
    KxShots::whenShown(
        QStringLiteral("Add File menu"),
        [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
        [&](QWidget* widget) {
            // The watch's finder only yields a QMenu, so the cast holds.
            auto* menu = static_cast<QMenu*>(widget);
            KxShots::settle(300);
            // The shot takes the window joined with the menu, widened by 28 pixels on each side,
            // so a menu hanging past the window's edge is in the picture.
            KxShots::shootArea(
                frame.frameGeometry().united(menu->geometry()).adjusted(-28, -28, 28, 28),
                QStringLiteral("02_add_file_menu"));
            // Registered inside the menu's handler, so it exists only once the menu is up and
            // before Add Video is clicked below.
            KxShots::whenShown(QStringLiteral("file dialog"), KxShots::modalOf<QFileDialog>(),
                               [&](QWidget* dialog) {
                                   auto* files = static_cast<QFileDialog*>(dialog);
                                   if (!pickInFileDialog(files, clipsFolder, names,
                                                         QStringLiteral("03_add_file_dialog")))
                                       KxShots::fail(QStringLiteral("the clips were not listed "
                                                                    "in the file dialog"));
                                   // Accepted whether or not the pick succeeded; a failed pick is
                                   // already recorded.
                                   acceptFileDialog(files);
                               });
            // While the rows load, the loading dialog shows, for a moment only: it is shot as
            // soon as it reads a clip (past its scanning page, naming the clip). The watch waits
            // without holding up the code that fills the dialog.
            KxShots::whenShown(
                QStringLiteral("loading dialog"),
                []() -> QWidget* {
                    // The loading dialog is matched by its class name as text.
                    QWidget* modal = QApplication::activeModalWidget();
                    if (!modal ||
                        modal->metaObject()->className() != QByteArray("TcAddFileProcessingDlg"))
                        return nullptr;
                    auto* pages =
                        modal->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
                    auto* path = modal->findChild<QLabel*>(QStringLiteral("lblProcessFilePath"));
                    // Page 0 with a non-empty path label is the moment the dialog names a clip;
                    // any other state keeps the watch waiting.
                    return pages && pages->currentIndex() == 0 && path && !path->text().isEmpty()
                               ? modal
                               : nullptr;
                },
                [](QWidget* dialog) { KxShots::shootNow(dialog, QStringLiteral("04_loading")); },
                30000, true);
            // Add Video is clicked at its place in the menu, once both dialog watches above are
            // waiting.
            KxShots::click(menu, menu->actionGeometry(addVideo).center());
        });
    // Opens the Add File menu that the first watch above handles.
    KxShots::click(addFile);
    // The row count alone could be reached while loading still runs, so both are waited for, up to
    // 120 s.
    if (!KxShots::waitFor(
            [&] { return model->rowCount() == names.size() && !model->isLoadingFiles(); },
            120000)) {
        KxShots::fail(
            QStringLiteral("the clips did not become rows (%1 rows)").arg(model->rowCount()));
        return KxShots::failures();
    }
    KxShots::settle(800);
    KxShots::shoot(&frame, QStringLiteral("05_list"));

    // 6. The profile box: the group, then the profile.
    KxShots::click(profileBox);
    // The picker must exist and become visible within 5 s, or the journey ends.
    TcProfileView* picker = profileBox->popupView();
    if (!picker || !KxShots::waitFor([&] { return picker->isVisible(); }, 5000)) {
        KxShots::fail(QStringLiteral("the profile picker did not open"));
        return KxShots::failures();
    }
    KxShots::settle(300);
    // The profile is looked for only after its group is clicked, so the item list is read after
    // that click.
    if (!clickRow(picker->groupList(), QLatin1String(kGroupName))) {
        KxShots::fail(QStringLiteral("no group \"%1\" in the picker").arg(kGroupName));
        return KxShots::failures();
    }
    KxShots::settle(300);
    // The index is taken before the shot so the pointer can be placed on it.
    const QModelIndex profileRow = rowNamed(picker->itemList(), QLatin1String(kProfileName));
    if (!profileRow.isValid()) {
        KxShots::fail(QStringLiteral("no profile \"%1\" in the picker").arg(kProfileName));
        return KxShots::failures();
    }
    // The pointer rests on the profile before the click, as a person's would.
    QTest::mouseMove(picker->itemList()->viewport(),
                     picker->itemList()->visualRect(profileRow).center());
    KxShots::settle(300);
    // The shot joins the main window with the picker's own top-level window, widened by 28 pixels
    // each side.
    KxShots::shootArea(
        frame.frameGeometry().united(picker->window()->frameGeometry()).adjusted(-28, -28, 28, 28),
        QStringLiteral("06_profile_picker"));
    // The row was found a moment ago, so the result is not checked again; the box's current item
    // is checked instead.
    clickRow(picker->itemList(), QLatin1String(kProfileName));
    KxShots::settle(300);
    const QModelIndex picked = profileBox->currentItemIndex();
    if (picked.data(Qt::DisplayRole).toString() != QLatin1String(kProfileName))
        KxShots::fail(QStringLiteral("the box shows \"%1\" after the pick")
                          .arg(picked.data(Qt::DisplayRole).toString()));

    // 7. Apply to All gives every row the profile.
    KxShots::click(applyToAll);
    KxShots::settle(600);
    // Each top-level row must hold the very index picked, i.e. the same row of the same profile
    // model.
    for (int row = 0; row < model->rootItem()->childCount(); ++row) {
        if (model->rootItem()->child(row)->profileIndex() != picked)
            KxShots::fail(QStringLiteral("row %1 did not take the profile").arg(row + 1));
    }
    KxShots::shoot(&frame, QStringLiteral("07_profile_applied"));

    // 8. Browse: the destination folder picked in the folder dialog.
    KxShots::whenShown(
        QStringLiteral("folder dialog"), KxShots::modalOf<QFileDialog>(), [&](QWidget* dialog) {
            auto* folders = static_cast<QFileDialog*>(dialog);
            // The destination is picked as the single entry of its parent, the temporary folder.
            if (!pickInFileDialog(folders, work.path(), {QFileInfo(destination).fileName()},
                                  QStringLiteral("08_destination_dialog")))
                KxShots::fail(QStringLiteral("the destination was not listed"));
            acceptFileDialog(folders);
        });
    KxShots::click(browse);
    KxShots::settle(400);
    // QDir comparison lets an equal path written differently pass; the message quotes the line as
    // the window shows it.
    if (QDir(window->destinationFolder()) != QDir(destination))
        KxShots::fail(QStringLiteral("the destination reads \"%1\"").arg(destinationLine->text()));
    KxShots::shoot(&frame, QStringLiteral("09_ready"));

    // 10-11. Convert: the run's dialog mid-run, then finished; Completed closes it.
    bool windowHidden = false;
    // The run is handled entirely inside this watch; it gives up if no conversion dialog appears
    // within 120 s.
    KxShots::whenShown(
        QStringLiteral("conversion dialog"), KxShots::modalOf<ClipwrightMultiDlg>(),
        [&](QWidget* widget) {
            auto* dialog = static_cast<ClipwrightMultiDlg*>(widget);
            // Recorded as soon as the dialog is found and checked once the Convert click returns.
            windowHidden = !frame.isVisible();
            auto* total = dialog->findChild<QProgressBar*>(QStringLiteral("progressTotal"));
            auto* complete = dialog->findChild<QPushButton*>(QStringLiteral("btnComplete"));
            // Column 2 of the dialog's table holds each row's progress under ValueRole; -1 when
            // there is no table or cell, which fails both the mid-run and the final checks.
            auto percent = [dialog](int row) {
                QStandardItem* cell =
                    dialog->tableModel() ? dialog->tableModel()->item(row, 2) : nullptr;
                return cell ? cell->data(ConvertViewItemDelegate::ValueRole).toInt() : -1;
            };
            // Mid-run: the total well under way and a row part done.
            const bool midRun = KxShots::waitFor(
                [&] {
                    // Mid-run means the total between 15 and 85 and some row between 5 and 95,
                    // e.g. a total of 40 with rows at 100, 20 and 0 qualifies through the second
                    // row; polled up to 300 s.
                    if (!total || total->value() < 15 || total->value() > 85)
                        return false;
                    for (int row = 0; row < int(std::size(kClips)); ++row) {
                        if (percent(row) >= 5 && percent(row) <= 95)
                            return true;
                    }
                    return false;
                },
                300000);
            if (midRun) {
                KxShots::shoot(dialog, QStringLiteral("10_converting"));
                std::printf("mid-run: total %d %%, rows %d %%, %d %%, %d %%\n", total->value(),
                            percent(0), percent(1), percent(2));
            } else {
                KxShots::fail(QStringLiteral("no moment with the run part done was seen"));
            }
            // The Completed button becoming visible marks the end; up to 600 s are allowed.
            if (!KxShots::waitFor([&] { return complete && complete->isVisible(); }, 600000)) {
                KxShots::fail(QStringLiteral("the run did not finish"));
                return;
            }
            KxShots::settle(600);
            KxShots::shoot(dialog, QStringLiteral("11_finished"));
            // Every row and the total must read exactly 100 once the run is over.
            for (int row = 0; row < int(std::size(kClips)); ++row) {
                if (percent(row) != 100)
                    KxShots::fail(
                        QStringLiteral("row %1 ended at %2 %%").arg(row + 1).arg(percent(row)));
            }
            if (total->value() != 100)
                KxShots::fail(QStringLiteral("the total ended at %1 %%").arg(total->value()));
            KxShots::click(complete);
        },
        120000);
    // The watch above handles the dialog this click opens; the window's visibility is checked
    // after it.
    KxShots::click(convert);
    if (!windowHidden)
        KxShots::fail(QStringLiteral("the main window stayed visible during the run"));
    // The window must reappear within 5 s of the dialog closing.
    if (!KxShots::waitFor([&] { return frame.isVisible(); }, 5000))
        KxShots::fail(QStringLiteral("the main window did not come back"));

    // 12. The window back, then Open Folder shows the outputs.
    KxShots::settle(800);
    KxShots::shoot(&frame, QStringLiteral("12_back"));
    // The opener lives on the stack, and the handler is removed right after the click so no later
    // file URL reaches it.
    FolderOpener opener;
    // Routes each "file" URL passed to QDesktopServices::openUrl to opener.open, so Open Folder is
    // recorded instead of starting a file manager.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    KxShots::click(openFolder);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Exactly one request is allowed, and it must name the destination.
    if (opener.urls.size() != 1 || QDir(opener.urls.value(0).toLocalFile()) != QDir(destination)) {
        KxShots::fail(QStringLiteral("Open Folder did not ask for the destination"));
        return KxShots::failures();
    }
    // The listing uses the folder the button asked for, not the one the journey made.
    showOutputs(opener.urls.first().toLocalFile(), &frame);
    return KxShots::failures();
}

// Runs the Blu-ray journey: load a made-up disc folder, preview a playlist, switch to stream files
// and back, convert, and check two 12 s outputs.
int runBlurayJourney(MainWindowBase& frame)
{
    QTemporaryDir work;
    const QString disc = work.path() + QStringLiteral("/HOLIDAY_MOVIE");
    const QString destination = work.path() + QStringLiteral("/Converted");
    QDir().mkpath(destination);
    // An empty result means the folder was written; any other text is the error shown in the
    // failure.
    const QString made = KxBdFixtures::writeStandardFolder(disc);
    if (!made.isEmpty()) {
        KxShots::fail(QStringLiteral("the Blu-ray folder was not made: %1").arg(made));
        return KxShots::failures();
    }
    MainWindow* window = frame.mainWindow();
    TcVideoModel* model = window->listModel();
    // The BD folder is loaded by triggering this action directly, not through a menu.
    auto* loadFolder = window->findChild<QAction*>(QStringLiteral("actionLoadBDFolder"));
    auto* browse = window->findChild<QPushButton*>(QStringLiteral("btnDestinationBrowse"));
    auto* convert = window->findChild<QPushButton*>(QStringLiteral("btnConvert"));
    if (!loadFolder || !browse || !convert) {
        KxShots::fail(QStringLiteral("the main window lacks one of its controls"));
        return KxShots::failures();
    }
    KxShots::settle(600);

    // 1-2. Load BD Folder: the folder picked in the folder dialog, the Blu-ray loading dialog.
    KxShots::whenShown(
        QStringLiteral("Blu-ray folder dialog"), KxShots::modalOf<QFileDialog>(),
        [&](QWidget* dialog) {
            auto* folders = static_cast<QFileDialog*>(dialog);
            if (!pickInFileDialog(folders, work.path(), {QFileInfo(disc).fileName()},
                                  QStringLiteral("b01_bluray_folder_dialog")))
                KxShots::fail(QStringLiteral("the Blu-ray folder was not listed"));
            // Registered inside the folder dialog's handler, before it is accepted, so it is
            // already waiting when the loading dialog follows.
            KxShots::whenShown(
                QStringLiteral("Blu-ray loading dialog"),
                []() -> QWidget* {
                    QWidget* modal = QApplication::activeModalWidget();
                    return modal && modal->metaObject()->className() ==
                                        QByteArray("TcAddDVDProcessingDlg")
                               ? modal
                               : nullptr;
                },
                [](QWidget* loading) { KxShots::shootNow(loading, QStringLiteral("b02_loading")); },
                30000, true);
            acceptFileDialog(folders);
        });
    loadFolder->trigger();
    TcBDItem* playlists = nullptr;
    if (!KxShots::waitFor(
            [&] {
                // The playlist item is read again on each poll, since it appears only after
                // loading; two rows and no modal dialog mean loading is over.
                playlists = model->bdPlaylistItem();
                return playlists && playlists->childCount() == 2 &&
                       QApplication::activeModalWidget() == nullptr;
            },
            120000)) {
        KxShots::fail(QStringLiteral("the playlists did not become rows"));
        return KxShots::failures();
    }
    KxShots::settle(800);
    KxShots::shoot(&frame, QStringLiteral("b03_playlists"));

    // 3. The selected playlist plays in the preview pane.
    auto* play = window->findChild<QToolButton*>(QStringLiteral("btnPlay"));
    auto* now = window->findChild<QLabel*>(QStringLiteral("labelCurrentTime"));
    // A missing or disabled play control records a failure but lets the journey go on to the
    // stream files.
    if (!play || !now || !play->isEnabled()) {
        KxShots::fail(QStringLiteral("the preview cannot play the playlist"));
    } else {
        KxShots::click(play);
        // Polls up to 30 s until the clock label's text sorts at or after "00:00:03".
        if (!KxShots::waitFor([&] { return now->text() >= QStringLiteral("00:00:03"); }, 30000))
            KxShots::fail(QStringLiteral("the preview did not play (%1)").arg(now->text()));
        KxShots::shoot(&frame, QStringLiteral("b04_preview"));
        KxShots::click(play);
    }

    // The stream-file mode (the page's mode switch; no row control offers it yet): the stream
    // files take the playlists' place, then the playlists come back.
    TcVideoForm* page = window->listPage();
    // The page's slot is called directly, as the mode switch would.
    page->onBtnBDFileModeClicked();
    TcBDItem* streamFiles = nullptr;
    if (!KxShots::waitFor(
            [&] {
                streamFiles = model->bdFileItem();
                // Waits for two stream-file rows, the model's mode value and no modal dialog, up
                // to 120 s.
                return streamFiles && streamFiles->childCount() == 2 && model->bdMode() == 0 &&
                       QApplication::activeModalWidget() == nullptr;
            },
            120000)) {
        KxShots::fail(QStringLiteral("the stream files did not become rows"));
    } else {
        KxShots::settle(800);
        KxShots::shoot(&frame, QStringLiteral("b04b_stream_files"));
    }
    page->onBtnBDPlaylistModeClicked();
    // The playlists must come back as the same item object at the first row, not as a rebuilt one.
    if (model->bdMode() != 1 || model->rootItem()->child(0) != playlists)
        KxShots::fail(QStringLiteral("the playlists did not come back"));
    KxShots::settle(400);

    // 4. The destination.
    KxShots::whenShown(
        QStringLiteral("folder dialog"), KxShots::modalOf<QFileDialog>(), [&](QWidget* dialog) {
            auto* folders = static_cast<QFileDialog*>(dialog);
            if (!pickInFileDialog(folders, work.path(), {QFileInfo(destination).fileName()},
                                  QStringLiteral("b05_destination_dialog")))
                KxShots::fail(QStringLiteral("the destination was not listed"));
            acceptFileDialog(folders);
        });
    KxShots::click(browse);
    KxShots::settle(400);

    // 5. Convert: the run finished; Completed closes it.
    KxShots::whenShown(
        QStringLiteral("conversion dialog"), KxShots::modalOf<ClipwrightMultiDlg>(),
        [&](QWidget* widget) {
            auto* dialog = static_cast<ClipwrightMultiDlg*>(widget);
            auto* complete = dialog->findChild<QPushButton*>(QStringLiteral("btnComplete"));
            // As in the clip journey, the visible Completed button marks the end; up to 600 s.
            if (!KxShots::waitFor([&] { return complete && complete->isVisible(); }, 600000)) {
                KxShots::fail(QStringLiteral("the run did not finish"));
                return;
            }
            KxShots::settle(600);
            KxShots::shoot(dialog, QStringLiteral("b06_finished"));
            KxShots::click(complete);
        },
        120000);
    KxShots::click(convert);
    if (!KxShots::waitFor([&] { return frame.isVisible(); }, 5000))
        KxShots::fail(QStringLiteral("the main window did not come back"));
    KxShots::settle(800);
    KxShots::shoot(&frame, QStringLiteral("b07_back"));

    // The outputs: one per playlist, each as long as its playlist.
    const QFileInfoList files = QDir(destination).entryInfoList(QDir::Files, QDir::Name);
    // Two outputs are expected, one per playlist.
    if (files.size() != 2)
        KxShots::fail(QStringLiteral("%1 outputs, not 2").arg(files.size()));
    for (const QFileInfo& file : files) {
        const QJsonObject info = probe(file.filePath());
        const double length = info.value(QStringLiteral("format"))
                                  .toObject()
                                  .value(QStringLiteral("duration"))
                                  .toString()
                                  .toDouble();
        std::printf("output %s: %lld bytes, %.2f s\n", qPrintable(file.fileName()),
                    static_cast<long long>(file.size()), length);
        // Each output must last 12 s within 0.6 s and hold a video stream.
        if (qAbs(length - 12.0) > 0.6 || streamOf(info, QStringLiteral("video")).isEmpty())
            KxShots::fail(QStringLiteral("output %1 is not a 12 s video").arg(file.fileName()));
    }
    return KxShots::failures();
}

// Runs the DVD journey: load a made-up DVD folder through the Load Disc menu, preview a title,
// convert, and check each output against its authored length.
int runDvdJourney(MainWindowBase& frame)
{
    QTemporaryDir work;
    const QString discs = work.path() + QStringLiteral("/Discs");
    const QString destination = work.path() + QStringLiteral("/Converted");
    QDir().mkpath(destination);
    // An empty result means the folder could not be made; the check below covers this and a failed
    // copy alike.
    QString root = KxDvdFixture::make(discs);
    // The folder the user picks may carry another name (KX_SHOTS_DVD_FOLDER), for example one
    // with "%1" in it.
    const QString folderName = qEnvironmentVariableIsEmpty("KX_SHOTS_DVD_FOLDER")
                                   ? QStringLiteral("DVD")
                                   : qEnvironmentVariable("KX_SHOTS_DVD_FOLDER");
    // The folder is copied under the new name only when it differs from "DVD".
    if (!root.isEmpty() && folderName != QLatin1String("DVD"))
        root = KxDvdFixture::copy(root, discs + QLatin1Char('/') + folderName);
    if (root.isEmpty()) {
        KxShots::fail(QStringLiteral("ffmpeg and dvdauthor could not make the DVD folder"));
        return KxShots::failures();
    }
    MainWindow* window = frame.mainWindow();
    TcVideoModel* model = window->listModel();
    auto* loadDisc = window->findChild<QToolButton*>(QStringLiteral("btnLoadDisc"));
    auto* loadFolder = window->findChild<QAction*>(QStringLiteral("actionLoadDVDFolder"));
    auto* convert = window->findChild<QPushButton*>(QStringLiteral("btnConvert"));
    auto* destinationLine = window->findChild<QLineEdit*>(QStringLiteral("editDestination"));
    if (!loadDisc || !loadFolder || !convert || !destinationLine) {
        KxShots::fail(QStringLiteral("the main window lacks one of its controls"));
        return KxShots::failures();
    }
    KxShots::settle(600);

    // 1-4. Load Disc, DVD Folder, the folder picked, the loading mode, the loading dialog.
    KxShots::whenShown(
        QStringLiteral("Load Disc menu"),
        [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
        [&](QWidget* widget) {
            auto* menu = static_cast<QMenu*>(widget);
            KxShots::settle(300);
            KxShots::shootArea(
                frame.frameGeometry().united(menu->geometry()).adjusted(-28, -28, 28, 28),
                QStringLiteral("dvd_01_load_disc_menu"));
            // Nested in the menu's handler, so it is registered before Load DVD Folder is clicked
            // below.
            KxShots::whenShown(QStringLiteral("folder dialog"), KxShots::modalOf<QFileDialog>(),
                               [&](QWidget* dialog) {
                                   auto* files = static_cast<QFileDialog*>(dialog);
                                   if (!pickInFileDialog(files, discs, {folderName},
                                                         QStringLiteral("dvd_02_folder_dialog")))
                                       KxShots::fail(QStringLiteral("the DVD folder was not "
                                                                    "listed"));
                                   acceptFileDialog(files);
                               });
            // The loading mode question is shot and then answered with its OK button.
            KxShots::whenShown(
                QStringLiteral("loading mode question"),
                []() -> QWidget* {
                    QWidget* modal = QApplication::activeModalWidget();
                    return modal && modal->metaObject()->className() ==
                                        QByteArray("TcDVDParserModeDlg")
                               ? modal
                               : nullptr;
                },
                [](QWidget* dialog) {
                    KxShots::shoot(dialog, QStringLiteral("dvd_03_loading_mode"));
                    auto* buttons = dialog->findChild<QDialogButtonBox*>();
                    if (buttons && buttons->button(QDialogButtonBox::Ok))
                        KxShots::click(buttons->button(QDialogButtonBox::Ok));
                    else
                        KxShots::fail(QStringLiteral("the loading mode question has no OK"));
                },
                60000, true);
            KxShots::whenShown(
                QStringLiteral("disc loading dialog"),
                []() -> QWidget* {
                    QWidget* modal = QApplication::activeModalWidget();
                    auto* info =
                        modal ? modal->findChild<QLabel*>(QStringLiteral("labelInfo")) : nullptr;
                    // The loading dialog is shot only once its info label has text.
                    return modal &&
                                   modal->metaObject()->className() ==
                                       QByteArray("TcAddDVDProcessingDlg") &&
                                   info && !info->text().isEmpty()
                               ? modal
                               : nullptr;
                },
                [](QWidget* dialog) {
                    KxShots::shootNow(dialog, QStringLiteral("dvd_04_loading"));
                },
                60000, true);
            KxShots::click(menu, menu->actionGeometry(loadFolder).center());
        });
    // Opens the Load Disc menu handled by the watch above.
    KxShots::click(loadDisc);
    TcDVDItem* dvd = nullptr;
    // The wait's result is not kept: dvd is non-null only when a DVD row was found, so the check
    // below also covers a timeout.
    KxShots::waitFor(
        [&] {
            for (int i = 0; model && i < model->rootItem()->childCount(); ++i)
                if ((dvd = qobject_cast<TcDVDItem*>(model->rootItem()->child(i))))
                    return true;
            return false;
        },
        120000);
    // A DVD row without exactly two titles ends the journey.
    if (!dvd || dvd->childCount() != 2) {
        KxShots::fail(QStringLiteral("the DVD did not become a row with its two titles"));
        return KxShots::failures();
    }
    // 5. The list: the DVD, its titles, the first title's chapters opened.
    TcVideoView* view = window->listView();
    // Each title with chapters is expanded, then its chapter container, so both levels show in the
    // shot.
    for (int i = 0; i < dvd->childCount(); ++i) {
        auto* title = qobject_cast<TcDVDTitleItem*>(dvd->child(i));
        if (title && title->hasChapterContainer()) {
            view->expand(model->indexFromItem(title, 0));
            view->expand(model->indexFromItem(title->chapterContainer(), 0));
        }
    }
    KxShots::settle(800);
    KxShots::shoot(&frame, QStringLiteral("dvd_05_list"));

    // 5b. The 6 s title in the preview: selected, played for a moment, paused.
    TcVideoModelItem* mainTitle = nullptr;
    // The last title with a chapter container becomes the one previewed.
    for (int i = 0; i < dvd->childCount(); ++i) {
        auto* title = qobject_cast<TcDVDTitleItem*>(dvd->child(i));
        if (title && title->hasChapterContainer())
            mainTitle = title;
    }
    auto* play = window->findChild<QToolButton*>(QStringLiteral("btnPlay"));
    if (mainTitle && play) {
        // Selecting the title should enable play; up to 20 s are allowed.
        view->selectRow(model->indexFromItem(mainTitle, 0));
        if (!KxShots::waitFor([&] { return play->isEnabled(); }, 20000))
            KxShots::fail(QStringLiteral("the preview did not take the DVD title"));
        // Played for 2.5 s, clicked again, then shot after a short settle.
        KxShots::click(play);
        KxShots::settle(2500);
        KxShots::click(play);
        KxShots::settle(600);
        KxShots::shoot(&frame, QStringLiteral("dvd_05b_preview"));
    } else {
        KxShots::fail(QStringLiteral("no title with chapters or no play button"));
    }

    // 6-8. Convert into the destination: the titles-or-chapters question, the run.
    destinationLine->setText(QDir::toNativeSeparators(destination));
    // The titles-or-chapters question is shot and answered with OK when the button exists.
    KxShots::whenShown(
        QStringLiteral("titles or chapters question"),
        []() -> QWidget* {
            QWidget* modal = QApplication::activeModalWidget();
            return modal && modal->metaObject()->className() ==
                                QByteArray("TcDVDOnlyTitleConvertDlg")
                       ? modal
                       : nullptr;
        },
        [](QWidget* dialog) {
            KxShots::shoot(dialog, QStringLiteral("dvd_06_titles_or_chapters"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (buttons && buttons->button(QDialogButtonBox::Ok))
                KxShots::click(buttons->button(QDialogButtonBox::Ok));
        },
        60000, true);
    // The conversion dialog is waited for up to 120 s and left once Completed is visible, within
    // 600 s.
    KxShots::whenShown(
        QStringLiteral("conversion dialog"), KxShots::modalOf<ClipwrightMultiDlg>(),
        [&](QWidget* widget) {
            auto* complete = widget->findChild<QPushButton*>(QStringLiteral("btnComplete"));
            if (!KxShots::waitFor([&] { return complete && complete->isVisible(); }, 600000)) {
                KxShots::fail(QStringLiteral("the run did not finish"));
                return;
            }
            KxShots::settle(600);
            KxShots::shoot(widget, QStringLiteral("dvd_07_finished"));
            KxShots::click(complete);
        },
        120000);
    KxShots::click(convert);
    KxShots::waitFor([&] { return frame.isVisible(); }, 10000);
    KxShots::settle(800);
    KxShots::shoot(&frame, QStringLiteral("dvd_08_back"));

    // 9. The outputs and what ffprobe reads of them, each against its authored length.
    auto* listing = new QTreeWidget;
    listing->setAttribute(Qt::WA_DeleteOnClose);
    listing->setWindowTitle(QDir::toNativeSeparators(destination));
    listing->setRootIsDecorated(false);
    listing->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Length"),
                              QStringLiteral("Authored"), QStringLiteral("Video"),
                              QStringLiteral("Audio")});
    const QFileInfoList outputs = QDir(destination).entryInfoList(QDir::Files, QDir::Name);
    // An empty folder is a failure; the listing is still shown.
    if (outputs.isEmpty())
        KxShots::fail(QStringLiteral("the run wrote nothing"));
    for (const QFileInfo& file : outputs) {
        const QJsonObject info = probe(file.filePath());
        const double length =
            info.value(QStringLiteral("format")).toObject().value("duration").toString().toDouble();
        const QString name = file.completeBaseName();
        double authored = 0;
        // The authored length follows the output's name: ending in Title_1, ending in Title_3, or
        // containing Chapter_1_; any other name keeps 0 and so fails below.
        if (name.endsWith(QLatin1String("Title_1")))
            authored = KxDvdFixture::kTitleSeconds;
        else if (name.endsWith(QLatin1String("Title_3")))
            authored = KxDvdFixture::kSecondSetSeconds;
        else if (name.contains(QLatin1String("Chapter_1_")))
            authored = KxDvdFixture::kChapterSeconds;
        const QJsonObject video = streamOf(info, QStringLiteral("video"));
        const QJsonObject audio = streamOf(info, QStringLiteral("audio"));
        new QTreeWidgetItem(listing,
                            {file.fileName(), QStringLiteral("%1 s").arg(length, 0, 'f', 3),
                             QStringLiteral("%1 s").arg(authored, 0, 'f', 3),
                             video.value(QStringLiteral("codec_name")).toString(),
                             audio.value(QStringLiteral("codec_name")).toString()});
        std::printf("output %s: %.3f s (authored %.3f s)\n", qPrintable(file.fileName()), length,
                    authored);
        // A match must fall within one frame's length of the authored time, with 1e-6 added so a
        // difference of exactly one frame passes.
        if (authored <= 0 || qAbs(length - authored) > KxDvdFixture::kFrameSeconds + 1e-6)
            KxShots::fail(QStringLiteral("output %1 lasts %2 s")
                              .arg(file.fileName(), QString::number(length)));
    }
    for (int column = 0; column < listing->columnCount(); ++column)
        listing->resizeColumnToContents(column);
    // A 760 by 200 area centred on the main window's frame.
    QRect area(0, 0, 760, 200);
    area.moveCenter(frame.frameGeometry().center());
    listing->setGeometry(area);
    listing->show();
    KxShots::settle(400);
    KxShots::shoot(listing, QStringLiteral("dvd_09_outputs"));
    listing->close();
    TcVideoModel::setDiscLoaders({});
    return KxShots::failures();
}

#include "kxjourney.moc"
