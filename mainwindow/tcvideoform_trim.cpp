#include "mainwindow/tcvideoform.h"

#include "editing/tctrimeditdialog.h"
#include "editing/tcvideoeditor.h"
#include "loading/tcvideoplayer.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcrowguard.h"
#include "model/tctrimitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitem.h"

// --- Trim: the "Clip" dialog on the selected row
// --------------------------------------------------

void TcVideoForm::onActTrim()
{
    // The older editor generation trims in its single-page editor.
    if (!m_bVarelleEditor) {
        openEditDlg(TcVideoEditor::TabTrim);
        return;
    }
    if (!m_pModel)
        return;
    bool soundOn = true;
    int volume = 100;
    if (m_pPlayer) {
        stopPreview();
        soundOn = m_pPlayer->previewVolume(&volume);
    }
    TcVideoView* view = this->view();
    const QModelIndex index = view->singleSelectedRow();
    if (!m_pModel->canTrim(index))
        return;

    // Rows stay listed while the dialog runs: a disc taken out meanwhile is removed after it.
    TcRowGuard guard(m_pModel, index);
    TcTrimEditDialog dialog(this);
    dialog.setPreviewVolume(soundOn, volume);
    dialog.ensurePolished();
    dialog.showWaitAnimation();
    if (!dialog.setItem(index))
        return;
    dialog.showCentered(m_pMainWindow ? m_pMainWindow->window() : window());
    if (dialog.exec() != QDialog::Accepted)
        return;

    soundOn = dialog.previewVolume(&volume);
    if (m_pPlayer)
        m_pPlayer->setPreviewAudio(soundOn, volume);

    TcTrimItem* built = nullptr;
    bool replaces = false;
    if (dialog.hasChanges(false) &&
        dialog.buildTrimItem(&built, &replaces, currentProfileIndex())) {
        TcTrimItem* edited = dialog.editedTrimItem();
        // A trim row that left the list while the dialog ran is not there to be replaced: the
        // new one goes to the end instead of being lost.
        const bool replaced = replaces && edited && m_pModel->replaceWithTrimItem(edited, built);
        if (replaced) {
            // The model hands the earlier trim row back; the dialog and the pane hold it only by
            // guarded pointers.
            edited->deleteLater();
        } else if (!m_pModel->appendTrimItem(built)) {
            delete built;
            built = nullptr;
        }
    }

    const int piece = dialog.currentPieceIndex();
    TcVideoModelItem* parent = built ? built : dialog.editedTrimItem();
    TcVideoModelItem* target =
        parent && piece >= 0 && piece < parent->childCount() ? parent->child(piece) : nullptr;
    const QModelIndex targetIndex = target ? m_pModel->indexFromItem(target, 0) : QModelIndex();
    if (targetIndex.isValid()) {
        view->expand(targetIndex.parent());
        view->scrollToAndSelect(targetIndex);
    }
}
