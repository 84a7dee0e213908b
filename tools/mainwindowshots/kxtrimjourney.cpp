/*
 * Drives the running main window through trimming a 12 s clip into two segments and converting
 * only the trim row, saving a screenshot per step and counting failures through KxShots. The
 * output folder is set in kxSettings and in the destination field before the clip loads. The Clip
 * dialog and the conversion dialog are each handled by a whenShown handler armed before the click
 * that opens them, because both run modally and block that click until the handler closes them.
 * After the run, each file in the output folder is measured with ffprobe against the expected 3 s
 * per segment.
 */
#include "tools/mainwindowshots/kxtrimjourney.h"

#include "app/kxsettings.h"
#include "conversion/clipwrightmultidlg.h"
#include "editing/tctrimeditdialog.h"
#include "editing/tctrimpiecelistview.h"
#include "editing/tctrimpiecewidget.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowbase.h"
#include "mainwindow/tcvideoview.h"
#include "model/tctrimitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"
#include "model/tcvideomodelitemcontainer.h"
#include "tools/shotsupport/kxshotsupport.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

namespace {
// Asks ffprobe for the format section only and reads its duration string in seconds. A probe that
// times out after 60 s or exits with an error gives -1, while output without a duration gives 0.
double lengthOf(const QString& path)
{
    QProcess ffprobe;
    ffprobe.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_format"),
                   QStringLiteral("-of"), QStringLiteral("json"), path});
    if (!ffprobe.waitForFinished(60000) || ffprobe.exitCode() != 0)
        return -1;
    return QJsonDocument::fromJson(ffprobe.readAllStandardOutput())
        .object()
        .value(QStringLiteral("format"))
        .toObject()
        .value(QStringLiteral("duration"))
        .toString()
        .toDouble();
}

// Types a time into a field of the current segment row, as a person does.
void typeTime(TcTrimPieceWidget* row, const char* field, int seconds)
{
    // The field is found by object name inside the row. Focus is set with a mouse reason, as a
    // click into it would, before the time is set. The time is an offset from midnight, e.g. 11
    // becomes 00:00:11.
    auto* edit = row->findChild<QTimeEdit*>(QLatin1String(field));
    edit->setFocus(Qt::MouseFocusReason);
    edit->setTime(QTime(0, 0).addSecs(seconds));
    KxShots::settle(150);
}
} // namespace

int runTrimJourney(MainWindowBase& frame)
{
    QTemporaryDir work;
    // The source sits in a subfolder whose name contains a space. The subfolder is created below
    // before ffmpeg writes into it.
    const QString clip = work.path() + QStringLiteral("/My clips/Holiday.mp4");
    const QString destination = work.path() + QStringLiteral("/Converted");
    QDir().mkpath(QFileInfo(clip).path());
    QDir().mkpath(destination);
    if (!KxShots::makeClip(clip, QStringLiteral("testsrc=size=640x360:rate=25"),
                           QStringLiteral("sine=f=440"), 12)) {
        KxShots::fail(QStringLiteral("ffmpeg could not make the clip"));
        return KxShots::failures();
    }
    MainWindow* window = frame.mainWindow();
    TcVideoModel* model = window->listModel();
    auto* view = window->findChild<TcVideoView*>(QStringLiteral("tcVideoView"));
    auto* clipButton = window->findChild<QToolButton*>(QStringLiteral("btnTrim"));
    auto* convert = window->findChild<QPushButton*>(QStringLiteral("btnConvert"));
    auto* destinationLine = window->findChild<QLineEdit*>(QStringLiteral("editDestination"));
    if (!view || !clipButton || !convert || !destinationLine) {
        KxShots::fail(QStringLiteral("the main window lacks one of its controls"));
        return KxShots::failures();
    }
    // Settings and the visible field are set together, so the window both shows and converts into
    // the temporary folder.
    kxSettings::instance()->setOutputFolder(destination);
    destinationLine->setText(QDir::toNativeSeparators(destination));

    // 1. The clip in the list, selected.
    model->appendFilesAt({clip}, window->currentProfileIndex(), window);
    // Loading is asynchronous, so the single row and a finished load are awaited together, for up
    // to 60 s.
    if (!KxShots::waitFor([&] { return window->listRowCount() == 1 && !model->isLoadingFiles(); },
                          60000)) {
        KxShots::fail(QStringLiteral("the clip did not load"));
        return KxShots::failures();
    }
    // The row is selected before the Clip button's enabled state is checked, and a disabled button
    // only counts as a failure while the run carries on.
    view->scrollToAndSelect(model->index(0, 0));
    KxShots::settle(600);
    if (!clipButton->isEnabled())
        KxShots::fail(QStringLiteral("the Clip button is disabled for the clip"));
    KxShots::shoot(&frame, QStringLiteral("trim_01_list"));

    // 2-3. The Clip dialog: first as it opens, then with the seconds 2 to 5 and 8 to 11 marked.
    KxShots::whenShown(
        QStringLiteral("Clip dialog"), KxShots::modalOf<TcTrimEditDialog>(), [&](QWidget* widget) {
            auto* dialog = static_cast<TcTrimEditDialog*>(widget);
            // If the preview does not open within 60 s, the dialog is rejected so the Clip click
            // can return; the trim-row check after it then fails.
            if (!KxShots::waitFor([dialog] { return dialog->isPreviewOpened(); }, 60000)) {
                KxShots::fail(QStringLiteral("the preview did not open"));
                dialog->done(QDialog::Rejected);
                return;
            }
            KxShots::settle(800);
            KxShots::shoot(dialog, QStringLiteral("trim_02_dialog"));
            auto* list =
                dialog->findChild<TcTrimPieceListView*>(QStringLiteral("frmTrimPieceList"));
            // Typing end then start gives the first segment 2 to 5 s. The new segment gets start
            // then end, 8 to 11 s, so each lasts 3 s.
            typeTime(list->currentPiece(), "tmTrimEnd", 5);
            typeTime(list->currentPiece(), "tmTrimStart", 2);
            // The next two fields go to list->currentPiece(), which is expected to be the segment
            // this button adds.
            KxShots::click(dialog->findChild<QToolButton*>(QStringLiteral("btnPieceNew2")));
            typeTime(list->currentPiece(), "tmTrimStart", 8);
            typeTime(list->currentPiece(), "tmTrimEnd", 11);
            KxShots::settle(600);
            KxShots::shoot(dialog, QStringLiteral("trim_03_two_segments"));
            KxShots::click(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
        });
    KxShots::click(clipButton);

    // 4. The trim row below the clip, its second segment selected; only the trim row converts.
    auto* trim = qobject_cast<TcTrimItem*>(model->rootItem()->child(1));
    if (!trim || trim->childCount() != 2) {
        KxShots::fail(QStringLiteral("no trim row of two segments was added"));
        return KxShots::failures();
    }
    // Unchecking the source row leaves only the trim row to convert, so exactly two outputs should
    // appear.
    model->rootItem()->child(0)->setCheckState(0);
    KxShots::settle(800);
    KxShots::shoot(&frame, QStringLiteral("trim_04_trim_row"));

    // 5. Convert; the finished run.
    KxShots::whenShown(
        QStringLiteral("conversion dialog"), KxShots::modalOf<ClipwrightMultiDlg>(),
        [&](QWidget* widget) {
            auto* complete = widget->findChild<QPushButton*>(QStringLiteral("btnComplete"));
            // A two-segment run is given up to 600 s to reach the Complete button.
            if (!KxShots::waitFor([&] { return complete && complete->isVisible(); }, 600000)) {
                KxShots::fail(QStringLiteral("the run did not finish"));
                return;
            }
            KxShots::settle(600);
            KxShots::shoot(widget, QStringLiteral("trim_05_finished"));
            KxShots::click(complete);
        },
        120000);
    KxShots::click(convert);
    KxShots::waitFor([&] { return frame.isVisible(); }, 5000);

    // Outputs are sorted by name and paired in that order with 3 s each, within 0.3 s. A failed
    // probe gives -1, which is 4 s off and fails. At most two files are measured even when the
    // count is wrong.
    const QStringList outputs = QDir(destination).entryList(QDir::Files, QDir::Name);
    const double expected[] = {3, 3};
    if (outputs.size() != 2)
        KxShots::fail(QStringLiteral("%1 outputs instead of 2").arg(outputs.size()));
    for (int i = 0; i < outputs.size() && i < 2; ++i) {
        const double length = lengthOf(destination + QLatin1Char('/') + outputs.at(i));
        std::printf("%s: %.2f s\n", qPrintable(outputs.at(i)), length);
        if (qAbs(length - expected[i]) > 0.3)
            KxShots::fail(
                QStringLiteral("%1 lasts %2 s").arg(outputs.at(i), QString::number(length)));
    }
    KxShots::settle(600);
    KxShots::shoot(&frame, QStringLiteral("trim_06_back"));
    // Failures also include any recorded by the handlers while their dialogs ran.
    return KxShots::failures();
}
