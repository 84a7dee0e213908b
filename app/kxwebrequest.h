#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// What every web request of the framework shares: the form encoding, the address check, the
// transfer timeout, the reply size cap and the clock the services compare stored times with.

// No service answer takes longer than this to arrive whole, nor is it larger than this.
constexpr int kxWebTransferTimeoutMs = 30000;
constexpr qint64 kxWebReplySizeCap = 64 * 1024;

// The value's UTF-8 bytes, every byte but letters, digits, "-", ".", "_" and "~" written as
// "%" and two upper-case hexadecimal digits.
QByteArray kxPercentEncode(const QString& value);

// "name=value" pairs joined with "&"; the values are percent-encoded, the names are not.
QString kxFormBody(const QList<QPair<QString, QString>>& fields);

// The address parsed tolerantly, or an empty QUrl unless it is an http or https address with a
// host. Nothing is requested from, or opened at, an address that fails this test.
QUrl kxWebUrl(const QString& text);
bool kxIsWebUrl(const QUrl& url);

// A form post (application/x-www-form-urlencoded) of the ASCII body, or a GET, with the
// transfer timeout and the size cap: a reply that grows past the cap is aborted, so it ends
// with an error. Null when there is no manager or the address is not a web address.
QNetworkReply* kxPostForm(QNetworkAccessManager* manager, const QUrl& url, const QString& body);
QNetworkReply* kxGetUrl(QNetworkAccessManager* manager, const QUrl& url);

// The body of a finished reply; *ok is false when the reply failed or its body is over the cap.
QByteArray kxReadReplyBody(QNetworkReply* reply, bool* ok);

// The current local time; tests pin it (an invalid time returns to the real clock).
QDateTime kxNow();
void kxSetNowForTest(const QDateTime& now);
