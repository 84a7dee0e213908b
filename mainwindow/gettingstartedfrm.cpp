/*
 * Builds the getting-started frame: it styles itself with a border image whose slice widths a
 * product parameter may override. It then shows or hides the recipe rows by product switches,
 * which are read once at construction. Drags that carry URLs are accepted as copies, and a drop is
 * handed on as local file paths through fileDropped. A language change retranslates the form.
 */
#include "mainwindow/gettingstartedfrm.h"

#include "app/kxproductinfo.h"
#include "app/kxsrcmgr.h"
#include "ui_gettingstartedfrm.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>

namespace {
// A switch is on only when its parameter reads as the integer 1; an empty or non-numeric value
// reads as 0.
bool isSwitchSet(const char* name)
{
    return kxProductInfo::instance()->extendParam(QLatin1String(name)).toInt() == 1;
}
} // namespace

GettingStartedFrm::GettingStartedFrm(QWidget* parent)
    : QFrame(parent), ui(std::make_unique<Ui::GettingStartedFrm>())
{
    // The name the main page's form gives this frame, and the background its name selects, are
    // in place before anything is polished: set later, they would restyle the whole page again.
    setObjectName(QStringLiteral("frmGettingStarted"));
    applyBackground();
    ui->setupUi(this);
    // The frame emits customContextMenuRequested instead of showing a default menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    setAcceptDrops(true);
    applyProductRules();
}

GettingStartedFrm::~GettingStartedFrm() = default;

void GettingStartedFrm::applyBackground()
{
    // Top, right, bottom and left slice of the background picture; a product may name its own
    // four (and only exactly four) numbers.
    int border[4] = {3, 220, 130, 3};
    const QString given =
        kxProductInfo::instance()->extendParam(QStringLiteral("gettingStartedBorder"));
    // For example, "5 200 120 5" replaces all four. The text is split on single spaces, so a
    // doubled space gives five parts and the defaults stay. A part that is not a number becomes 0.
    if (!given.isEmpty()) {
        const QStringList parts = given.split(QLatin1Char(' '));
        if (parts.size() == 4) {
            for (int i = 0; i < 4; ++i)
                border[i] = parts.at(i).toInt();
        }
    }
    // The same four numbers give the border widths and a negative padding, so the form's content
    // is not pushed inward by the border slices.
    setStyleSheet(
        QStringLiteral("QFrame#frmGettingStarted {border-image: url(%1/getting_start_bg.png) %2 %3 "
                       "%4 %5; border-width: %2px %3px %4px %5px; padding: -%2px -%3px -%4px "
                       "-%5px;}")
            .arg(kxSrcMgr::instance()->resourceRoot(), QString::number(border[0]),
                 QString::number(border[1]), QString::number(border[2]),
                 QString::number(border[3])));
}

void GettingStartedFrm::applyProductRules()
{
    const bool video = isSwitchSet("enableVideoInput");
    const bool dvd = isSwitchSet("enableDVDInput");
    const bool bd = isSwitchSet("enableBDInput");
    const bool audioOnly = isSwitchSet("isOnlyAudioOutput");
    const bool noEdit = isSwitchSet("notEnableEdit");
    const bool tabbedEditor = isSwitchSet("varelleProduct");
    // The count of input kinds on offer, from 0 to 3.
    const int sources = int(video) + int(dvd) + int(bd);

    ui->lblCUDALogo->hide();
    ui->lblATILogo->hide();
    if (!isSwitchSet("enableShow3DSettings")) {
        ui->label_4->hide();
        ui->lblBtn3D->hide();
    }
    ui->frmHaveEdit3->setVisible(!noEdit);
    ui->frmHaveEdit4->setVisible(!noEdit);
    ui->frmNoEdit2->setVisible(noEdit);
    ui->frmNoEdit3->setVisible(noEdit);

    // A single source shows only its own note. DVD plus BD share the DVD note. Any other two or
    // three sources use the general media note, with the add-file button for video and the load
    // button for either disc. With no source the note frames stay as the form made them.
    if (sources == 1) {
        ui->frmVideoNote1->setVisible(video);
        ui->frmDVDNote1->setVisible(dvd);
        ui->frmBDNote1->setVisible(bd);
        ui->frmMediaNote1->hide();
    } else if (sources == 2 && dvd && bd) {
        ui->frmDVDNote1->show();
        ui->frmVideoNote1->hide();
        ui->frmBDNote1->hide();
        ui->frmMediaNote1->hide();
    } else if (sources >= 2) {
        ui->frmVideoNote1->hide();
        ui->frmDVDNote1->hide();
        ui->frmBDNote1->hide();
        ui->frmMediaNote1->show();
        ui->lblBtnAddFile_2->setVisible(video);
        ui->lblBtnLoadDVD_2->setVisible(dvd || bd);
    }

    // The audio recipe applies only to a single source with audio-only output.
    const bool audioRecipe = sources == 1 && audioOnly;
    // Products with the tabbed editor use the first two edit notes, the others use notes 2 to 4,
    // and notEnableEdit hides every edit note. For example, one video source that is not audio
    // only, with editing allowed and no tabbed editor, shows only frmEditNote2.
    if (tabbedEditor) {
        ui->frmEditNote2->hide();
        ui->frmEditNote3->hide();
        ui->frmEditNote4->hide();
        ui->frmEditNote->setVisible(!audioRecipe && !noEdit);
        ui->frmEditNote1->setVisible(audioRecipe && !noEdit);
    } else {
        ui->frmEditNote->hide();
        ui->frmEditNote1->hide();
        ui->frmEditNote2->setVisible(sources == 1 && !audioOnly && !noEdit);
        ui->frmEditNote3->setVisible(audioRecipe && !noEdit);
        ui->frmEditNote4->setVisible(sources != 1 && !noEdit);
    }
}

void GettingStartedFrm::dragEnterEvent(QDragEnterEvent* event)
{
    // Drags without URLs are left unaccepted, so the page gives no drop feedback for them.
    if (event->mimeData() && event->mimeData()->hasUrls()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void GettingStartedFrm::dragMoveEvent(QDragMoveEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasUrls()) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
}

void GettingStartedFrm::dragLeaveEvent(QDragLeaveEvent*) {}

void GettingStartedFrm::dropEvent(QDropEvent* event)
{
    // A URL that is not a local file yields an empty string in the list.
    const QList<QUrl> urls = event->mimeData() ? event->mimeData()->urls() : QList<QUrl>();
    if (urls.isEmpty())
        return;
    event->setDropAction(Qt::CopyAction);
    event->accept();
    QStringList files;
    for (const QUrl& url : urls)
        files << url.toLocalFile();
    emit fileDropped(files);
}

void GettingStartedFrm::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    // The base class runs first; only a language change retranslates the form.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
