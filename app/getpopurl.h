#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkReply;

// Asks the product's web service for the current preview page, keeps the answer in the settings
// for starts without network, and falls back to the product configuration when neither gives
// one. ReplyFinished() tells the owner that the preview URL is final for this run.
class GetPopUrl : public QObject
{
    Q_OBJECT
public:
    explicit GetPopUrl(QObject* parent = nullptr);
    ~GetPopUrl() override;

    void query();
    QString previewUrl();

signals:
    void ReplyFinished();

private slots:
    void onReplyFinished();

private:
    void readUrls(const QString& received);
    void loadCachedUrls();

    QString m_previewUrl;
    QPointer<QNetworkReply> m_reply;
};
