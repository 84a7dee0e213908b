/*
 * Runs one DVD load modally. load creates a structure reader and a TcLoadDVDThread, hands the
 * reader to the model, shows the loading dialog and runs its event loop until the thread finishes.
 * A TcDvdLoader on load's stack receives each title over a blocking queued connection and places
 * it under its DVD item in the list. When no title was loaded, the model drops the reader again.
 */
#include "loading/tcdvdloader.h"

#include "app/kxfilesystem.h"
#include "loading/qtcdvdinfowrapper.h"
#include "loading/tcadddvdprocessingdlg.h"
#include "loading/tcloaddvdthread.h"
#include "model/tcdvditem.h"
#include "model/tcdvdtitleitem.h"
#include "model/tcvideomodel.h"
#include "model/tcvideomodelitemcontainer.h"

TcDvdLoader::TcDvdLoader(TcVideoModel* model, int mode) : m_model(model), m_mode(mode) {}

bool TcDvdLoader::load(TcVideoModel* model, const QString& dvdFolder, const QStringList& ifoPaths,
                       const QModelIndex& profile, QWidget* parent, int mode, QString* resultText)
{
    if (!model)
        return false;
    TcDvdLoader road(model, mode);
    auto* dvdInfo = new QTCDVDInfoWrapper();
    auto* thread = new TcLoadDVDThread(model);
    road.m_thread = thread;
    // The model owns the reader from now on; it lets go of it only after this thread ended.
    model->setDvdReader(dvdInfo, thread);

    TcAddDVDProcessingDlg dialog(parent);
    dialog.adjustSize();
    dialog.setModal(true);
    dialog.show();

    thread->setLoadRequest(dvdFolder, mode, ifoPaths, dvdInfo, model, profile);
    // Blocking: the thread waits while the title is placed on the GUI thread, so both items stay
    // valid during the call.
    connect(thread, &TcLoadDVDThread::loadDVDItem, &road, &TcDvdLoader::onLoadDVDFinished,
            Qt::BlockingQueuedConnection);
    connect(thread, &TcLoadDVDThread::DVDLost, &road, &TcDvdLoader::onDVDLost);
    connect(thread, &QThread::finished, &dialog, &QDialog::accept);
    connect(thread, &TcLoadDVDThread::dvdParserInfo, &dialog,
            &TcAddDVDProcessingDlg::setAddDVDProcessingInfo);
    connect(&dialog, &TcAddDVDProcessingDlg::userCanceled, thread, &TcLoadDVDThread::userCanceled);
    thread->start(QThread::InheritPriority);
    dialog.exec();
    // The dialog closes on the thread's end; waiting only lets the thread object go.
    thread->wait();

    const bool succeeded = thread->isSucceeded();
    if (!succeeded && resultText)
        *resultText = thread->resultText();
    // The reader is dropped only if no title was placed and the model still holds this load's
    // reader; otherwise the listed items keep using it.
    if (!thread->hasLoadedItems() && model->dvdReader() == dvdInfo)
        model->setDvdReader(nullptr, nullptr);
    road.m_thread = nullptr;
    thread->deleteLater();
    return succeeded;
}

void TcDvdLoader::onLoadDVDFinished(TcDVDItem* pDVDItem, TcDVDTitleItem* pTitleItem,
                                    QString strDVDPath, bool bFirst)
{
    if (!pDVDItem || !pTitleItem || !m_model)
        return;
    // The disc left its drive while it was read: nothing more is placed.
    if (isOnOpticalDrive(strDVDPath) && !hasVideoTsFolder(strDVDPath)) {
        // The title passed in will not be placed, so it is deleted here and the thread is told to
        // stop.
        delete pTitleItem;
        if (m_thread)
            m_thread->stopLoading();
        return;
    }
    TcVideoModelItemContainer* root = m_model->rootItem();
    if (bFirst) {
        pDVDItem->setImage(TcVideoModel::thumbDVDImage());
        pDVDItem->setThumbnail(TcVideoModel::thumbDVDImageSmall());
    }
    int row = -1;
    // Mode 2 orders titles by number, and modes 1 and 3 by duration. Any other mode keeps -1,
    // which appends.
    if (m_mode == 2)
        row = pDVDItem->rowForTitleNumber(pTitleItem);
    else if (m_mode == 1 || m_mode == 3)
        row = pDVDItem->rowForTitleDuration(pTitleItem);
    pTitleItem->setParent(pDVDItem);
    // The first title arrives with its DVD item, which goes to the end of the list already holding
    // that title.
    if (bFirst) {
        pDVDItem->setParentItem(root);
        pDVDItem->setParent(root);
        pDVDItem->appendChild(pTitleItem);
        root->insertChildrenAt(QList<TcVideoModelItem*>{pDVDItem}, -1);
    } else {
        pDVDItem->insertChildAt(pTitleItem, row);
    }
}

void TcDvdLoader::onDVDLost(TcDVDItem* pDVDItem)
{
    if (!pDVDItem || !m_model)
        return;
    // An item that was never placed in the list is only deleted; a listed item is left to the
    // model's removal.
    if (m_model->rootItem()->indexOfChild(pDVDItem) < 0) {
        delete pDVDItem;
        return;
    }
    m_model->removeDvdItems(nullptr);
}
