// The file-list page's edit commands: the edit dialog opened on one of its pages.

#include "editing/tcvideoeditdialog.h"
#include "editing/tcvideoeditorex.h"
#include "loading/tcvideoplayer.h"
#include "mainwindow/tcvideoform.h"
#include "mainwindow/tcvideoview.h"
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

// The older single-page editor is not part of this generation; with it switched off only the
// pages this dialog holds open here.
void TcVideoForm::onAct3D()
{
    openEditDialog(TcVideoEditorEx::Page3D);
}

void TcVideoForm::onActCrop()
{
    if (m_bVarelleEditor)
        openEditDialog(TcVideoEditorEx::PageCrop);
}

void TcVideoForm::onActEffect()
{
    if (m_bVarelleEditor)
        openEditDialog(TcVideoEditorEx::PageEffect);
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
    if (!m_bVarelleEditor)
        return;
    const int page = openEditDialog(m_nLastEditPage);
    if (page > 0)
        m_nLastEditPage = page;
}
