/*
 * Runs one Blu-ray load modally and places what the loader thread delivers into the list model.
 * load removes a detached item of the requested mode, shows the dialog in its Blu-ray look, starts
 * a TcLoadBDThread and runs the dialog's event loop until the thread finishes. A session object on
 * load's stack receives the thread's deliveries over blocking queued connections, so the thread
 * waits while the GUI thread changes the model. After the thread has been waited for and deleted,
 * the outcome becomes true, the help dialog, or the thread's text.
 */
#include "loading/tcbdloadsession.h"

#include "app/kxfilesystem.h"
#include "loading/qtcbdinfowrapper.h"
#include "loading/tcadddvdprocessingdlg.h"
#include "loading/tcloadbdthread.h"
#include "loading/vrellmessagebox.h"
#include "model/tcbditem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"

#include <QCoreApplication>

void TcBDLoadSession::install()
{
    loadBDInfoLibrary();
    TcVideoModel::DiscLoaders loaders = TcVideoModel::installedDiscLoaders();
    // Only the Blu-ray entry is replaced; the other loaders already installed stay as they were.
    loaders.bd = &TcBDLoadSession::load;
    TcVideoModel::setDiscLoaders(loaders);
    TcVideoModel::setBdCacheReset(&resetBDCache);
}

TcBDLoadSession::TcBDLoadSession(TcVideoModel* model, TcLoadBDThread* thread)
    : m_pModel(model), m_pThread(thread)
{
}

bool TcBDLoadSession::load(TcVideoModel* model, const QString& folder, const QModelIndex& profile,
                           QWidget* parent, int mode, QString* resultText)
{
    if (!model)
        return false;
    // A reload of one mode starts that mode's item afresh; the other mode's item waits.
    TcBDItem* playlists = model->bdPlaylistItem();
    TcBDItem* files = model->bdFileItem();
    // This is a reference to one of the two locals, so setting it to null below also changes what
    // is passed to setBdItems.
    TcBDItem*& stale = mode == 1 ? playlists : files;
    // Only an item the root no longer holds is deleted here; an item still in the list is left to
    // the model.
    if (stale && model->rootItem()->indexOfChild(stale) < 0) {
        delete stale;
        stale = nullptr;
        model->setBdItems(playlists, files, model->bdMode(), model->bdPath());
    }

    TcAddDVDProcessingDlg dialog(parent);
    dialog.setWindowTitle(TcVideoModel::tr("Loading Blu-ray..."));
    dialog.setAddDVDProcessingInfo(TcVideoModel::tr("Analyzing Blu-ray..."));
    dialog.ensurePolished();
    dialog.setBDMode();
    dialog.adjustSize();
    dialog.setModal(true);
    dialog.show();
    // Lets the dialog paint before the thread starts and exec begins.
    QCoreApplication::processEvents();

    auto* thread = new TcLoadBDThread;
    thread->setLoadRequest(udfVolumeLabel(folder), folder, mode, model, profile);
    TcBDLoadSession session(model, thread);
    // Blocking: the thread waits until the slot has run on the GUI thread, so the items and the
    // list it passes stay valid during the call.
    connect(thread, &TcLoadBDThread::LoadedBDItems, &session, &TcBDLoadSession::onLoadedBDItems,
            Qt::BlockingQueuedConnection);
    connect(thread, &TcLoadBDThread::BDLost, &session, &TcBDLoadSession::onBDLost,
            Qt::BlockingQueuedConnection);
    // Queued: a thread that ends before the dialog runs still closes it once it runs.
    connect(thread, &QThread::finished, &dialog, &QDialog::accept, Qt::QueuedConnection);
    connect(thread, &TcLoadBDThread::BDParserInfo, &dialog,
            &TcAddDVDProcessingDlg::setAddDVDProcessingInfo);
    // Direct: the thread's cancel slot runs at once on the GUI thread instead of waiting in the
    // event queue.
    connect(&dialog, &TcAddDVDProcessingDlg::userCanceled, thread, &TcLoadBDThread::userCanceled,
            Qt::DirectConnection);
    thread->start(QThread::InheritPriority);
    dialog.exec();
    // exec returns on the finished signal, so this wait only makes sure the thread has stopped
    // before its results are read and it is deleted.
    thread->wait();

    const bool succeeded = thread->isSucceeded();
    const bool help = thread->needsHelpDialog();
    const QString text = thread->resultText();
    delete thread;
    if (succeeded)
        return true;
    // When the help dialog is shown, the caller gets an empty text, so the help dialog takes the
    // place of the model's message box.
    if (help) {
        vrellMessageBox::showHelp(parent);
        if (resultText)
            resultText->clear();
    } else if (resultText) {
        *resultText = text;
    }
    return false;
}

void TcBDLoadSession::onLoadedBDItems(int nLoadMode, TcBDItem* pBDItem,
                                      QList<TcVideoModelItem*>* items, QString strBDPath,
                                      bool first)
{
    if (!pBDItem || !items || !m_pModel)
        return;
    TcVideoModel* model = m_pModel;
    TcVideoModelItemContainer* root = model->rootItem();
    // The disc left its drive: nothing more of it is placed.
    if (isOnOpticalDrive(strBDPath) && !hasBdmvFolder(strBDPath)) {
        // The path is on an optical drive that no longer has its BDMV folder. The delivered rows
        // were handed over to this slot, so they are deleted here and the thread is told to stop.
        qDeleteAll(*items);
        items->clear();
        m_pThread->stopLoading();
        return;
    }
    // A position of -1 appends. If the other mode's item was in the list, the new item takes its
    // row.
    int position = -1;
    if (first) {
        TcBDItem* other = nLoadMode == 1 ? model->bdFileItem() : model->bdPlaylistItem();
        // The new item becomes the model's item for its mode. The other mode's item stays in the
        // model's record even though it leaves the list.
        model->setBdItems(nLoadMode == 1 ? pBDItem : model->bdPlaylistItem(),
                          nLoadMode == 1 ? model->bdFileItem() : pBDItem, nLoadMode, strBDPath);
        if (other) {
            position = root->indexOfChild(other);
            if (position >= 0)
                root->removeChildNotify(other);
        }
        pBDItem->setParent(root);
        pBDItem->setParentItem(root);
        pBDItem->setImage(TcVideoModel::thumbBDImage());
        pBDItem->setThumbnail(TcVideoModel::thumbBDImageSmall());
    }
    const QList<TcVideoModelItem*> rows = *items;
    // The caller's list is emptied so that it holds nothing once the rows belong to the Blu-ray
    // item.
    items->clear();
    for (TcVideoModelItem* row : rows)
        row->setParent(pBDItem);
    if (first) {
        pBDItem->appendChildren(rows);
        root->insertChildAt(pBDItem, position);
    } else if (nLoadMode == 1) {
        // In mode 1, a batch whose first row is 3D goes to the front; any other batch is appended.
        pBDItem->insertChildrenAt(rows, !rows.isEmpty() && rows.first()->isInput3D() ? 0 : -1);
    } else {
        for (TcVideoModelItem* row : rows)
            pBDItem->insertChildAt(row, pBDItem->rowForStreamFile(row));
    }
}

void TcBDLoadSession::onBDLost(TcBDItem* pBDItem)
{
    if (!pBDItem || !m_pModel)
        return;
    TcVideoModel* model = m_pModel;
    // This is the item the model lists for its current mode; a mode other than 0 or 1 lists none.
    const TcBDItem* listed = model->bdMode() == 1   ? model->bdPlaylistItem()
                             : model->bdMode() == 0 ? model->bdFileItem()
                                                    : nullptr;
    if (pBDItem != listed) {
        // A lost item that is not listed is removed from the model's record before it is deleted,
        // so the model keeps no pointer to freed memory.
        if (pBDItem == model->bdPlaylistItem() || pBDItem == model->bdFileItem())
            model->setBdItems(pBDItem == model->bdPlaylistItem() ? nullptr
                                                                 : model->bdPlaylistItem(),
                              pBDItem == model->bdFileItem() ? nullptr : model->bdFileItem(),
                              model->bdMode(), model->bdPath());
        delete pBDItem;
    }
    // This runs in every case, whether or not the lost item was the listed one.
    model->removeBdItems(nullptr);
}
