/*
 * Keeps one process-wide client that asks the update service whether a newer version exists.
 * requestVersion builds the form body, moves a kxClientNet worker into a new thread and starts it
 * through the sglVersionStart signal. The worker's finished signal carries the answer back to
 * onFinishedCheckVersion, which may report an update and then tears the thread down through
 * stopWorker.
 */
#include "app/kxclient.h"

#include "app/kxclientnet.h"
#include "app/kxproductinfo.h"
#include "app/kxwebrequest.h"

#include <QThread>

namespace {
kxClient* g_client = nullptr;
} // namespace

kxClient* kxClient::instance()
{
    if (!g_client)
        g_client = new kxClient;
    return g_client;
}

void kxClient::shutdown()
{
    if (g_client)
        g_client->stopWorker();
}

void kxClient::resetInstanceForTest()
{
    delete g_client;
    g_client = nullptr;
}

kxClient::kxClient()
{
    kxProductInfo* product = kxProductInfo::instance();
    m_productId = product->productId();
    m_productVersion = product->productVersion();
    // The address is the update URL, then "/", then the company title in lower case, then
    // "/version.php".
    m_versionUrl = product->updateUrl() + QLatin1Char('/') + product->companyTitle().toLower() +
                   QStringLiteral("/version.php");
}

kxClient::~kxClient()
{
    stopWorker();
}

void kxClient::requestVersion()
{
    // A product without an update address asks nothing.
    if (m_thread || kxWebUrl(m_versionUrl).isEmpty())
        return;
    const QString body = kxFormBody({{QStringLiteral("action"), QStringLiteral("version")},
                                     {QStringLiteral("product_id"), m_productId},
                                     {QStringLiteral("product_version"), m_productVersion}});
    m_worker = new kxClientNet(m_versionUrl, body);
    m_thread = new QThread(this);
    m_worker->moveToThread(m_thread);
    // The worker, its manager and its reply end in the worker's thread once its loop has ended.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(this, &kxClient::sglVersionStart, m_worker, &kxClientNet::onPostData);
    connect(m_worker, &kxClientNet::finished, this, &kxClient::onFinishedCheckVersion);
    m_thread->start(QThread::InheritPriority);
    // The worker lives in another thread, so this signal reaches onPostData there as a queued
    // call.
    emit sglVersionStart();
}

void kxClient::onFinishedCheckVersion(QString str)
{
    // The expected answer is "true&&link". For example, "true&&a&&b" splits into three parts and
    // is reported with an empty link. An answer that does not start with "true" reports nothing.
    if (str.startsWith(QLatin1String("true"))) {
        const QStringList parts = str.split(QStringLiteral("&&"));
        QString link;
        // Only a web address is handed on to be opened.
        if (parts.size() == 2 && parts.at(1).startsWith(QLatin1String("http")) &&
            !kxWebUrl(parts.at(1)).isEmpty())
            link = parts.at(1);
        emit versionNeedUpdate(link);
    }
    if (m_worker && sender() == m_worker)
        stopWorker();
}

void kxClient::stopWorker()
{
    // Does nothing when no worker is running, so it may be called repeatedly.
    if (!m_thread)
        return;
    disconnect(this, &kxClient::sglVersionStart, m_worker, &kxClientNet::onPostData);
    disconnect(m_worker, &kxClientNet::finished, this, &kxClient::onFinishedCheckVersion);
    m_thread->quit();
    // wait() blocks the caller until the worker thread's event loop has ended.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_worker = nullptr;
}
