// The one GET a metric source sends to its public service: the endpoint under
// the service's base URL, a transfer time-out, a cap on the reply size and the
// check of the finished reply. Only https base URLs are accepted; without a
// usable base URL nothing is sent and the source says so once.
#pragma once

#include "flog.h"

#include <QByteArray>
#include <QFutureWatcher>
#include <QNetworkReply>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>
#include <chrono>

class QNetworkAccessManager;

namespace metrics {

struct MetricServiceSettings {
    // "https://host[:port]"; empty: the service is never asked.
    QUrl serviceUrl;
    std::chrono::milliseconds transferTimeout { 10000 };
};

class MetricServiceRequest {
public:
    // Longest reply body read; a longer reply is refused without parsing.
    static constexpr qint64 maxReplySize = 64 * 1024;

    MetricServiceRequest(const MetricServiceSettings& settings, const QString& path, const QString& query);

    // Invalid when the base URL is empty or refused.
    QUrl endpoint() const { return m_endpoint; }

    // Sends the GET through |manager|; null, logged on the first refusal only,
    // when there is no usable endpoint.
    QNetworkReply* send(QNetworkAccessManager* manager, const QObject* source);

    // The body of a finished reply. Throws flog::exception for a network
    // error, a status other than 200 and a reply over maxReplySize.
    QByteArray checkedBody(QNetworkReply* reply) const;

    // Takes the finished |reply| (scheduled for deletion) and hands its body
    // to |parse| on the global thread pool, watched by |watcher|. A failed
    // check is logged for |source| and answered with false.
    template <class T>
    bool parseReply(
        const QObject* source, QNetworkReply* reply, QFutureWatcher<T>* watcher, T (*parse)(const QByteArray&)) const
    {
        reply->deleteLater();
        try {
            watcher->setFuture(QtConcurrent::run(parse, checkedBody(reply)));
            return true;
        } catch (flog::exception& e) {
            FLOG_ERROR << flog::makeField("obj", source) << e;
            return false;
        }
    }

private:
    QUrl m_serviceUrl;
    QUrl m_endpoint;
    std::chrono::milliseconds m_timeout;
    bool m_refusalLogged = false;
};

} // namespace metrics
