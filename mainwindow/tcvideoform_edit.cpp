// The file-list page's edit commands: the edit dialog opened on one of its pages.

#include "editing/tcvideoeditdialog.h"
#include "editing/tcvideoeditdlg.h"
#include "editing/tcvideoeditor.h"
#include "editing/tcvideoeditorex.h"
#include "loading/tcvideoplayer.h"
#include "mainwindow/tcvideoform.h"
#include "mainwindow/tcvideoview.h"
#include "model/tcrowguard.h"
#include "model/tcvideomodel.h"
#include "ui_tcvideoform.h"

int TcVideoForm::openEditDialog(int page)
{
    bool soundOn = true;
    int volume = 100;
    if (m_pPlayer) {
        m_pPlayer->stopPreview();
        soundOn = m_pPlayer->previewVolume(&volume);
    }
    const QModelIndex index = m_form->tcVideoView->singleSelectedRow();
    // Rows stay listed while the dialog runs: a disc taken out meanwhile is removed after it.
    TcRowGuard guard(m_pModel, index);
    TcVideoEditDialog dialog(this);
    dialog.setPreviewVolume(soundOn, volume);
    dialog.setEditItem(m_pModel, index, page);
    dialog.showCentered(window());
    dialog.exec();

    soundOn = dialog.previewVolume(volume);
    if (m_pPlayer)
        m_pPlayer->setPreviewAudio(soundOn, volume);
    const QModelIndex current = dialog.currentIndex();
    if (current != index && current.isValid())
        m_form->tcVideoView->scrollToAndSelect(current);
    emit itemeditchanged();
    return dialog.currentPage();
}

void TcVideoForm::openEditDlg(int tab)
{
    bool soundOn = true;
    int volume = 100;
    if (m_pPlayer) {
        m_pPlayer->stopPreview();
        soundOn = m_pPlayer->previewVolume(&volume);
    }
    // Held as a persistent index: the list may change while the dialog runs.
    const QPersistentModelIndex index(m_form->tcVideoView->singleSelectedRow());
    if (!index.isValid() || !m_pModel)
        return;
    TcRowGuard guard(m_pModel, index);
    TcVideoEditDlg dialog(this);
    dialog.setPreviewVolume(soundOn, volume);
    dialog.setEditItem(index, tab);
    dialog.adjustSize();
    const int result = dialog.exec();

    soundOn = dialog.previewVolume(volume);
    if (m_pPlayer)
        m_pPlayer->setPreviewAudio(soundOn, volume);
    if (result != QDialog::Accepted || !index.isValid() || !m_pModel->containsIndex(index))
        return;
    bool applyAll = false;
    dialog.applyToItem(index, applyAll);
    m_pModel->emitEditDataChanged(index);
    if (applyAll) {
        TcVideoModelItem* item = TcVideoModel::itemFromIndex(index);
        if (item && item->editSettings())
            m_pModel->applyEffectSettingsToAll(item->editSettings(), true);
    }
}

// The tabbed dialog holds the 3D, watermark and audio pages in both editor generations; the
// single-page editor takes crop, effect, trim and the Edit command when the product wants it.
void TcVideoForm::onAct3D()
{
    openEditDialog(TcVideoEditorEx::Page3D);
}

void TcVideoForm::onActCrop()
{
    if (m_bVarelleEditor)
        openEditDialog(TcVideoEditorEx::PageCrop);
    else
        openEditDlg(TcVideoEditor::TabCrop);
}

void TcVideoForm::onActEffect()
{
    if (m_bVarelleEditor)
        openEditDialog(TcVideoEditorEx::PageEffect);
    else
        openEditDlg(TcVideoEditor::TabEffect);
}

void TcVideoForm::onActWatermark()
{
    openEditDialog(TcVideoEditorEx::PageWatermark);
}

void TcVideoForm::onActAudio()
{
    openEditDialog(TcVideoEditorEx::PageAudio);
}

void TcVideoForm::onActEdit()
{
    if (!m_bVarelleEditor) {
        openEditDlg(TcVideoEditor::TabEffect);
        return;
    }
    const int page = openEditDialog(m_nLastEditPage);
    if (page > 0)
        m_nLastEditPage = page;
}
