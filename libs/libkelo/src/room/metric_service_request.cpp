/*
 * Builds, sends and checks a size-limited GET request. The constructor derives the endpoint once,
 * and send refuses to work without it. While a reply arrives, two handlers watch its size and mark
 * it before aborting; checkedBody later reads that mark, then the error and status, and at last
 * the body.
 */
#include "room/metric_service_request.h"

#include "flog.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace metrics {

namespace {

    const char* const tooLargeProperty = "metricReplyTooLarge";

    // Aborts |reply| once it announces or delivers more than the cap.
    void capReplySize(QNetworkReply* reply)
    {
        auto refuse = [reply] {
            if (reply->property(tooLargeProperty).toBool())
                return;
            // Marked before abort(), which emits finished: a handler that checks the reply at that
            // point must already find the mark.
            reply->setProperty(tooLargeProperty, true);
            reply->abort();
        };
        // An announced length allows refusal before the body arrives; the progress handler below
        // covers bodies whose length was not announced.
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, refuse] {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            if (length.isValid() && length.toLongLong() > MetricServiceRequest::maxReplySize)
                refuse();
        });
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [refuse](qint64 received, qint64) {
            if (received > MetricServiceRequest::maxReplySize)
                refuse();
        });
    }

} // namespace

MetricServiceRequest::MetricServiceRequest(
    const MetricServiceSettings& settings, const QString& path, const QString& query)
    : m_serviceUrl(settings.serviceUrl)
    , m_timeout(settings.transferTimeout)
{
    const QUrl& base = settings.serviceUrl;
    // If a condition fails, m_endpoint stays a default, invalid QUrl, which send takes as the
    // refusal. The base may carry no path of its own because setPath replaces it.
    if (base.isValid() && base.scheme() == QLatin1String("https") && !base.host().isEmpty()
        && (base.path().isEmpty() || base.path() == QLatin1String("/")) && !base.hasQuery()
        && base.userInfo().isEmpty()) {
        m_endpoint = base;
        m_endpoint.setPath(path);
        if (!query.isEmpty())
            m_endpoint.setQuery(query);
    }
}

QNetworkReply* MetricServiceRequest::send(QNetworkAccessManager* manager, const QObject* source)
{
    if (!m_endpoint.isValid()) {
        if (!m_refusalLogged) {
            m_refusalLogged = true;
            // An empty URL counts as switched off and is logged as information; a refused one is
            // an error.
            if (m_serviceUrl.isEmpty())
                FLOG_INFO << "metric service not set, no request sent" << flog::makeField("obj", source);
            else
                FLOG_ERROR << "metric service refused, only https://host[:port] is accepted"
                           << flog::makeField("obj", source) << flog::makeField("url", m_serviceUrl);
        }
        return nullptr;
    }
    QNetworkRequest request(m_endpoint);
    request.setTransferTimeout(int(m_timeout.count()));
    QNetworkReply* reply = manager->get(request);
    capReplySize(reply);
    return reply;
}

QByteArray MetricServiceRequest::checkedBody(QNetworkReply* reply) const
{
    // Comes first because the abort also sets an error on the reply, which would otherwise be
    // reported as a network error.
    if (reply->property(tooLargeProperty).toBool())
        throw FLOG_EXCEPTION("reply too large")
            << flog::makeField("limit", maxReplySize) << flog::makeField("endpoint", m_endpoint);
    // A server that answered with an error status is reported by its status.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt sets an error for a status such as 404 as well. With this flag true the network check is
    // passed over and the status check below throws with the code.
    const bool answeredWithError = status.isValid() && status.toInt() != 200;
    if (reply->error() != QNetworkReply::NoError && !answeredWithError)
        throw FLOG_EXCEPTION("network error") << flog::makeField("netError", reply->errorString());
    if (status.typeId() != QMetaType::Int || status.toInt() != 200)
        throw FLOG_EXCEPTION("http endpoint returned unexpected code")
            << flog::makeField("httpCode", status) << flog::makeField("endpoint", m_endpoint);
    // One byte beyond the cap is requested, so 65537 bytes read proves the body longer than 65536.
    const QByteArray body = reply->read(maxReplySize + 1);
    if (body.size() > maxReplySize)
        throw FLOG_EXCEPTION("reply too large")
            << flog::makeField("limit", maxReplySize) << flog::makeField("endpoint", m_endpoint);
    return body;
}

} // namespace metrics
