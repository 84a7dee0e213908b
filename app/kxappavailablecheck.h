#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// Asks an OEM product's availability service, at start and then whenever the stored interval
// has passed, whether the product may still be used. The answer's code and interval are kept
// in the settings, so the last answer also holds while the service cannot be reached; every
// answer (and a start without a question) reports the stored code through appAvailableCheck.
class kxAppAvailableCheck : public QObject
{
    Q_OBJECT
public:
    explicit kxAppAvailableCheck(QObject* parent = nullptr);
    ~kxAppAvailableCheck() override;

    // The object start-up made for an OEM product, or null.
    static kxAppAvailableCheck* globalInstance();

    void setNetworkManager(QNetworkAccessManager* manager);
    // False when it has started before; otherwise starts the timer and the first check.
    bool start();
    bool isStarted() const { return m_started; }
    int lastCode() const;
    int timerInterval() const;

    // Whether the next question is due at now, after a last answer at lastCheck with the
    // given interval in days (30 meaning one calendar month).
    static bool isCheckDue(const QDateTime& lastCheck, int intervalDays, const QDateTime& now);
    bool isCheckDue() const;

signals:
    void appAvailableCheck(int state);

public slots:
    void processTimingCheck();

private slots:
    void onReplyFinished();

private:
    bool sendRequest();
    void emitStoredCodeLater();

    QNetworkAccessManager* m_networkManager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer* m_timer = nullptr;
    bool m_started = false;
};
