#pragma once

#include <QObject>
#include <QString>

class kxClientNet;
class QThread;

// The web-service client: asks the product's update service once per start whether a newer
// version exists, from a worker thread of its own, and reports it through versionNeedUpdate.
class kxClient : public QObject
{
    Q_OBJECT
public:
    static kxClient* instance();
    // Stops and waits for the version worker of the client, when there is one; the client
    // itself stays.
    static void shutdown();
    // Only for tests: stops the worker and forgets the client.
    static void resetInstanceForTest();

    QString versionUrl() const { return m_versionUrl; }
    // Sends the version question, unless one is in flight or the update address is not a web
    // address.
    void requestVersion();
    bool isVersionCheckRunning() const { return m_thread != nullptr; }

signals:
    // A newer version exists; strlink is its download page, or empty when the answer named no
    // usable one.
    void versionNeedUpdate(QString strlink);
    void sglVersionStart();

private slots:
    void onFinishedCheckVersion(QString str);

private:
    kxClient();
    ~kxClient() override;
    void stopWorker();

    QString m_productId;
    QString m_productVersion;
    QString m_versionUrl;
    kxClientNet* m_worker = nullptr; // lives in m_thread; deleted there when it ends
    QThread* m_thread = nullptr;
};
