/*
 * Drives the running main window's list through its commands and takes a screenshot of each step.
 * It first makes four short test clips with ffmpeg in a temporary folder, one of them carrying two
 * sound tracks, and loads them into the list model. Then it renames a row from the context menu,
 * tries Merge with one row and then with two, moves rows with their own Up and Down buttons,
 * exports a row's Properties, picks a sound track and shows the font-cache notice. Each dialog or
 * popup gets a KxShots::whenShown handler before the action that opens it, so the handler is ready
 * when it appears. Later steps find rows by positions that earlier steps set, so the steps must
 * run in this order; every failed check goes to KxShots::fail, and the total is returned.
 */
#include "tools/mainwindowshots/kxlistcommandshots.h"

#include "mainwindow/ccombobox.h"
#include "mainwindow/creatfontconfdlg.h"
#include "mainwindow/itemwidgetoperatecell.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowbase.h"
#include "mainwindow/tcvideoform.h"
#include "mainwindow/tcvideoitempropertydlg.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcmediaitem.h"
#include "model/tcmediaoutputitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "model/tcvideomodelitemcontainer.h"
#include "tools/shotsupport/kxshotsupport.h"
#include "widgets/kxmessagebox.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {
// Uses the file name of the row's first output when the row is a TcMediaItem that has one, and the
// row's own name otherwise; the rename check reads the row's name through this.
QString rowName(TcVideoModelItem* row)
{
    auto* media = dynamic_cast<TcMediaItem*>(row);
    return media && media->firstOutput() ? media->firstOutput()->fileName() : row->name();
}

// Only top-level rows, in model order, so the clips inside a merged row are not listed; used to
// print the order after Up and Down.
QStringList rowNames(TcVideoModel* model)
{
    QStringList names;
    for (int i = 0; i < model->rowCount(); ++i)
        names << model->rootItem()->child(i)->name();
    return names;
}

// Opens the list's context menu over the row and picks the entry, after shooting the menu (when
// a shot name is given); returns once the entry was picked (or the menu did not come).
void pickFromContextMenu(MainWindowBase& frame, TcVideoView* view, const QModelIndex& row,
                         const QString& entry, const QString& shot)
{
    view->scrollTo(row);
    KxShots::settle(200);
    const QPoint at = view->visualRect(row).center() + QPoint(-120, 0);
    const QPoint global = view->viewport()->mapToGlobal(at);
    // Shared rather than a local bool, because the handler and the wait below both read it, and
    // the handler may still run after this function has returned.
    auto picked = std::make_shared<bool>(false);
    // The watcher is registered before the click that opens the menu, and gives up after 10000 ms.
    KxShots::whenShown(
        QStringLiteral("context menu"),
        [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
        [&frame, entry, shot, picked](QWidget* widget) {
            auto* menu = static_cast<QMenu*>(widget);
            KxShots::settle(300);
            // The Properties step passes an empty shot name, so no shot is taken for that menu.
            if (!shot.isEmpty())
                KxShots::shootArea(
                    frame.frameGeometry().united(menu->geometry()).adjusted(-20, -20, 20, 20),
                    shot);
            *picked = true;
            for (QAction* action : menu->actions()) {
                // Mnemonic ampersands are stripped first, so an entry shown as "&Rename" still
                // matches "Rename".
                if (action->text().remove(QLatin1Char('&')) == entry) {
                    // Picked with the keyboard: a menu near the screen's edge may still be
                    // moving under a pointer.
                    menu->setActiveAction(action);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
            KxShots::fail(QStringLiteral("the context menu has no %1").arg(entry));
            menu->close();
        },
        10000);
    // A click selects the row; the right button then asks for the menu where the pointer is.
    QCursor::setPos(global);
    KxShots::click(view->viewport(), at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, global);
    QApplication::sendEvent(view->viewport(), &request);
    // Waits 12000 ms, longer than the watcher's 10000 ms. It returns whether or not anything was
    // picked; the watcher records the failures.
    KxShots::waitFor([picked] { return *picked; }, 12000);
}
} // namespace

int runListCommandShots(MainWindowBase& frame)
{
    // Line-buffered stdout makes each progress line appear as soon as it is printed, even when the
    // output is piped.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // The folder and every clip made in it are removed when the function returns.
    QTemporaryDir work;
    const struct
    {
        const char* name;
        const char* video;
        const char* audio;
    } clips[] = {
        {"Beach day.mp4", "testsrc=size=640x360:rate=25", "sine=f=440"},
        {"Garden tour.mkv", "testsrc2=size=640x360:rate=25", "sine=f=330"},
        {"School concert.mov", "smptebars=size=640x360:rate=25", "sine=f=523"},
    };
    QStringList paths;
    for (const auto& clip : clips) {
        const QString path = work.path() + QLatin1Char('/') + QLatin1String(clip.name);
        // Each clip lasts 4 seconds. If any clip cannot be made, the run stops here and returns
        // the failures counted so far.
        if (!KxShots::makeClip(path, QLatin1String(clip.video), QLatin1String(clip.audio), 4)) {
            KxShots::fail(QStringLiteral("ffmpeg could not make %1").arg(path));
            return KxShots::failures();
        }
        paths << path;
    }
    // A film with an English and a German sound track.
    const QString twoSounds = work.path() + QStringLiteral("/Film with two sounds.mkv");
    QProcess ffmpeg;
    // There are three lavfi inputs: the video, a 440 Hz tone at 48000 Hz and an 880 Hz tone at
    // 22050 Hz. The -map options keep the video and both tones as two audio streams, tagged eng
    // and ger.
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-nostdin",
                                            "-v",
                                            "error",
                                            "-y",
                                            "-f",
                                            "lavfi",
                                            "-i",
                                            "testsrc=size=640x360:rate=25:duration=4",
                                            "-f",
                                            "lavfi",
                                            "-i",
                                            "sine=f=440:sample_rate=48000:duration=4",
                                            "-f",
                                            "lavfi",
                                            "-i",
                                            "sine=f=880:sample_rate=22050:duration=4",
                                            "-map",
                                            "0:v",
                                            "-map",
                                            "1:a",
                                            "-map",
                                            "2:a",
                                            "-c:v",
                                            "mpeg4",
                                            "-c:a",
                                            "mp2",
                                            "-metadata:s:a:0",
                                            "language=eng",
                                            "-metadata:s:a:1",
                                            "language=ger",
                                            twoSounds});
    // A timeout, or a start that never happened, also makes waitForFinished false and counts as a
    // failure.
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        KxShots::fail(QStringLiteral("ffmpeg could not make the film with two sounds"));
        return KxShots::failures();
    }
    paths << twoSounds;

    MainWindow* window = frame.mainWindow();
    TcVideoForm* page = window->listPage();
    TcVideoModel* model = window->listModel();
    TcVideoView* view = window->listView();
    // A fixed frame position and size give the shots the same frame from run to run.
    frame.setGeometry(40, 30, 1180, 720);
    frame.show();
    KxShots::settle(600);
    // Files load in the background, so the wait ends only when all four rows exist and loading has
    // finished, within 120 s.
    model->appendFilesAt(paths, window->currentProfileIndex(), window);
    if (!KxShots::waitFor(
            [&] { return model->rowCount() == paths.size() && !model->isLoadingFiles(); },
            120000)) {
        KxShots::fail(QStringLiteral("the clips did not load"));
        return KxShots::failures();
    }
    KxShots::settle(500);

    std::printf("loaded %d rows\n", model->rowCount());
    // 1-2. The context menu over the second row, and Rename from it: the row's name opens for
    // editing; a new name is typed.
    pickFromContextMenu(frame, view, model->index(1, 0), QStringLiteral("Rename"),
                        QStringLiteral("list_01_context_menu"));
    KxShots::settle(400);
    // The row widget may not exist, and the name editor is found by its object name inside it;
    // either one missing fails the step.
    QWidget* renamedRow = view->rowWidget(model->index(1, 0));
    auto* edit =
        renamedRow ? renamedRow->findChild<QLineEdit*>(QStringLiteral("listNameEdit")) : nullptr;
    if (!edit || !edit->isVisible()) {
        KxShots::fail(QStringLiteral("Rename opened no name editor"));
    } else {
        // Selecting all makes the typed text replace the old name instead of being added to it.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("Garden tour, renamed"));
        KxShots::shoot(&frame, QStringLiteral("list_02_rename_typing"));
        QTest::keyClick(edit, Qt::Key_Return);
        KxShots::settle(300);
        const QString renamed = rowName(model->rootItem()->child(1));
        std::printf("renamed output: %s\n", qPrintable(renamed));
        // Only the start is compared, so text that follows the typed name does not fail the check.
        if (!renamed.startsWith(QStringLiteral("Garden tour, renamed")))
            KxShots::fail(QStringLiteral("the row's output is named %1").arg(renamed));
    }

    std::printf("renamed\n");
    // 3. Merge with one row selected: the list explains what Merge needs.
    view->scrollToAndSelect(model->index(0, 0));
    // The message box is dismissed with its first button once it has been shot.
    KxShots::whenShown(QStringLiteral("merge message"), KxShots::modalOf<kxMessageBox>(),
                       [](QWidget* box) {
                           KxShots::shoot(box, QStringLiteral("list_03_merge_message"));
                           static_cast<kxMessageBox*>(box)->buttonBox()->buttons().first()->click();
                       });
    page->onActMerge();

    // 4. Two rows merged: the merged row comes last, open.
    view->selectRow(QModelIndex());
    for (int row : {0, 2})
        view->selectionModel()->select(model->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    page->onActMerge();
    KxShots::settle(500);
    KxShots::shoot(&frame, QStringLiteral("list_04_merged"));

    // 5-6. The rows' own Up and Down buttons (this product keeps the Move entries out of its
    // menus); the open merged row stays open meanwhile.
    const auto pressRowButton = [&](int row, ItemWidgetOperateCell::Button which,
                                    const char* name) -> bool {
        const QModelIndex index = model->index(row, 0);
        view->scrollTo(index);
        view->ensureRowWidget(index);
        KxShots::settle(300);
        QWidget* cells = view->rowWidget(index);
        auto* buttons = cells ? cells->findChild<ItemWidgetOperateCell*>() : nullptr;
        if (!buttons || !buttons->isButtonShown(which)) {
            KxShots::fail(QStringLiteral("row %1 has no %2").arg(row).arg(QLatin1String(name)));
            return false;
        }
        // The buttons show under the pointer.
        const QPoint centre = buttons->buttonRect(which).center();
        QCursor::setPos(buttons->mapToGlobal(centre));
        KxShots::settle(200);
        KxShots::click(buttons, centre);
        return true;
    };
    // The merged row has no cells of its own (no buttons either); the row above it moves up.
    TcVideoModelItem* merged = model->rootItem()->child(model->rowCount() - 1);
    TcVideoModelItem* above = model->rootItem()->child(model->rowCount() - 2);
    const int aboveRow = above->row();
    if (pressRowButton(aboveRow, ItemWidgetOperateCell::UpButton, "Up")) {
        // The wait's result is not used; the check below decides the outcome.
        KxShots::waitFor([&] { return above->row() == aboveRow - 1; }, 5000);
        KxShots::settle(400);
        std::printf("after Up: %s\n", qPrintable(rowNames(model).join(QStringLiteral(" | "))));
        if (above->row() != aboveRow - 1)
            KxShots::fail(QStringLiteral("Up did not move its row up one place"));
        KxShots::shoot(&frame, QStringLiteral("list_05_row_up"));
    }
    // The item first in the list must end at row 1 after Down. The merged row must also still be
    // expanded, which the check below tests through merged's index.
    TcVideoModelItem* first = model->rootItem()->child(0);
    if (pressRowButton(0, ItemWidgetOperateCell::DownButton, "Down")) {
        KxShots::waitFor([&] { return first->row() == 1; }, 5000);
        KxShots::settle(400);
        std::printf("after Down: %s\n", qPrintable(rowNames(model).join(QStringLiteral(" | "))));
        if (first->row() != 1 || !view->isExpanded(model->indexFromItem(merged)))
            KxShots::fail(QStringLiteral("Down did not move the first row, or the merged row "
                                         "closed"));
        view->scrollToTop();
        KxShots::settle(300);
        KxShots::shoot(&frame, QStringLiteral("list_06_row_down"));
    }
    std::printf("moved\n");
    // 7. Properties of the film with two sounds, from the context menu, and its export.
    int film = -1;
    // The last row whose name equals the film's file name is used; film stays -1 if none does, and
    // then the sound step below is skipped.
    for (int i = 0; i < model->rowCount(); ++i) {
        if (model->rootItem()->child(i)->name() == QFileInfo(twoSounds).fileName())
            film = i;
    }
    const QString exported = work.path() + QStringLiteral("/property.txt");
    // Inside the Properties handler, a second watcher for the export file dialog is registered
    // before Export is clicked. That watcher selects the target path and accepts the dialog; OK
    // then closes Properties.
    KxShots::whenShown(
        QStringLiteral("Properties"), KxShots::modalOf<TcVideoItemPropertyDlg>(),
        [exported](QWidget* dialog) {
            KxShots::settle(300);
            KxShots::shoot(dialog, QStringLiteral("list_07_properties"));
            KxShots::whenShown(QStringLiteral("export file dialog"),
                               KxShots::modalOf<QFileDialog>(), [exported](QWidget* files) {
                                   static_cast<QFileDialog*>(files)->selectFile(exported);
                                   static_cast<QDialog*>(files)->accept();
                               });
            KxShots::click(dialog->findChild<QPushButton*>(QStringLiteral("btnExport")));
            KxShots::click(dialog->findChild<QPushButton*>(QStringLiteral("btnOK")));
        });
    pickFromContextMenu(frame, view, model->index(film, 0), QStringLiteral("Properties"),
                        QString());
    // The export file is read only after every modal has closed, or after 30 s.
    KxShots::waitFor([] { return !QApplication::activeModalWidget(); }, 30000);
    QFile file(exported);
    if (!file.open(QIODevice::ReadOnly))
        KxShots::fail(QStringLiteral("the properties were not exported"));
    else
        std::printf("exported properties:\n%s\n", file.readAll().constData());

    // 7b. The film's sound list, opened from its row and a track chosen with the keyboard.
    if (film >= 0) {
        const QModelIndex index = model->index(film, 0);
        view->scrollTo(index);
        KxShots::settle(300);
        QWidget* cells = view->rowWidget(index);
        CComboBox* sounds = nullptr;
        if (cells) {
            // The row makes its boxes as the pointer comes to it.
            QTest::mouseMove(cells, QPoint(cells->width() / 2, 4));
            KxShots::settle(300);
        }
        // The last combo box whose object name starts with listAudioCombox is the one used.
        if (cells)
            for (CComboBox* box : cells->findChildren<CComboBox*>())
                if (box->objectName().startsWith(QStringLiteral("listAudioCombox")))
                    sounds = box;
        // Two entries are needed, one for each sound track of the film.
        if (!sounds || sounds->count() < 2) {
            KxShots::fail(QStringLiteral("the film's row has no list of two sounds"));
        } else {
            auto opened = std::make_shared<bool>(false);
            KxShots::whenShown(
                QStringLiteral("sound list"),
                [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                [&frame, opened](QWidget* widget) {
                    KxShots::settle(300);
                    KxShots::shootArea(
                        frame.frameGeometry().united(widget->geometry()).adjusted(-20, -20, 20, 20),
                        QStringLiteral("list_07b_sound_list"));
                    // Down followed by Return picks the entry after the current one; from the
                    // first track, that gives index 1, which the check below expects.
                    QTest::keyClick(widget, Qt::Key_Down);
                    QTest::keyClick(widget, Qt::Key_Return);
                    *opened = true;
                },
                10000);
            // The click opens the list's popup, which the watcher above takes to be a QMenu.
            KxShots::click(sounds, sounds->rect().center());
            KxShots::waitFor([opened] { return *opened; }, 12000);
            KxShots::settle(300);
            if (sounds->currentIndex() != 1)
                KxShots::fail(QStringLiteral("the second sound was not chosen"));
            std::printf("sound chosen: %s\n", qPrintable(sounds->currentText()));
        }
    }

    // 8-9. The font-cache notice while fontconfig builds the cache, and when it is done.
    KxShots::whenShown(QStringLiteral("font-cache notice"), KxShots::modalOf<CreatFontConfDlg>(),
                       [](QWidget* dialog) {
                           KxShots::shootNow(dialog, QStringLiteral("list_08_font_cache_building"));
                           auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("btnOK"));
                           KxShots::waitFor([ok] { return ok->isEnabled(); }, 300000);
                           KxShots::settle(300);
                           KxShots::shoot(dialog, QStringLiteral("list_09_font_cache_done"));
                           std::printf(
                               "font cache: %s\n",
                               qPrintable(static_cast<CreatFontConfDlg*>(dialog)->infoText()));
                           KxShots::click(ok);
                       });
    KxShots::settle(500);
    // The notice's watcher is already registered, so it catches the dialog this call shows.
    window->buildFontCache();
    // The count covers every step, since a failed step records its failure and lets the run go on.
    return KxShots::failures();
}
