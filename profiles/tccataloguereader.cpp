/*
 * Runs both catalogue reads in one std::async task, started by the constructor, which is the only
 * place the future is set. The first call to result() blocks until the task is done and moves its
 * Result into m_result. Later calls find the future invalid and return the stored copy, so
 * takeModel and takeInputFormats may be called in either order.
 */
#include "profiles/tccataloguereader.h"

#include "profiles/tcprofilemodel.h"
#include "profiles/tcprofilestore.h"

#include <QThread>

TcCatalogueReader::TcCatalogueReader(const Request& request)
{
    QThread* owner = QThread::currentThread();
    // Both reads use the store's one named connection, so they run one after the other here.
    m_pending = std::async(std::launch::async, [request, owner]() {
        Result result;
        result.inputFormatsRead = TcProfileStore().loadInputFilters(
            request.databasePath, request.inputSetId, &result.inputFormats);
        result.model = std::make_unique<TcProfileModel>();
        result.model->load(request.databasePath, request.profileSetId, request.iconRoot,
                           request.userProfilePath, request.recentProfilePath);
        // The model is a QObject created on the worker thread. Moving it to the thread that
        // started the reader lets that thread use it once the model is taken.
        result.model->moveToThread(owner);
        return result;
    });
}

TcCatalogueReader::~TcCatalogueReader()
{
    if (m_pending.valid())
        m_pending.wait();
}

TcCatalogueReader::Result& TcCatalogueReader::result()
{
    if (m_pending.valid())
        m_result = m_pending.get();
    return m_result;
}

std::unique_ptr<TcProfileModel> TcCatalogueReader::takeModel()
{
    return std::move(result().model);
}

bool TcCatalogueReader::takeInputFormats(TcInputFormatSet* formats)
{
    Result& read = result();
    if (!read.inputFormatsRead || !formats)
        return false;
    *formats = read.inputFormats;
    return true;
}
