/*
 * Fetches a first and last name from a web service and joins them into a lower-case tester name.
 * Enabling runs onRequestTesterName(), which sets a placeholder and sends the request;
 * onFinished() hands the reply to the parser, and onReplyParsed() takes the result from m_watcher.
 * m_inFlight covers this whole path, parsing included, and keeps a second request from starting.
 */
#include "room/random_tester_name.h"

#include "flog.h"
#include "room_config.h"
#include "utils.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>

namespace metrics {

QPair<QString, QString> getTesterNameFromJson(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (document.isNull()) {
        FLOG_WARNING << "Random user name invalid json" << flog::makeField("parserError", error.errorString());
        return {};
    }
    if (!document.isObject()) {
        FLOG_WARNING << "Random user name JSON doc is not valid";
        return {};
    }
    const QJsonObject object = document.object();
    if (object.isEmpty()) {
        FLOG_WARNING << "Random user name JSON object is empty";
        return {};
    }
    if (!object.contains(QLatin1String("results"))) {
        FLOG_WARNING << "Random user name JSON object does not contain any results";
        return {};
    }
    const QJsonArray results = object.value(QLatin1String("results")).toArray();
    if (results.isEmpty()) {
        FLOG_WARNING << "Random user name JSON array does not contain any user information";
        return {};
    }
    // Missing keys and values of another type turn into empty objects and texts here, so an
    // incomplete entry comes out with an empty part, which onReplyParsed() refuses.
    const QJsonObject name = results.first().toObject().value(QLatin1String("name")).toObject();
    return { name.value(QLatin1String("first")).toString(), name.value(QLatin1String("last")).toString() };
}

RandomTesterName::RandomTesterName(QObject* parent)
    : RandomTesterName(MetricServiceSettings { QUrl(QStringLiteral(CORVANE_RANDOM_USER_SERVICE_URL)) }, parent)
{
}

RandomTesterName::RandomTesterName(const MetricServiceSettings& settings, QObject* parent)
    : QObject(parent)
    , m_request(settings, QStringLiteral("/api/"), QStringLiteral("nat=gb,us,ca,es&inc=name"))
    , m_network(new QNetworkAccessManager(this))
    , m_watcher(new QFutureWatcher<QPair<QString, QString>>(this))
{
    // The signal comes for switching off too, so the slot checks the flag itself.
    connect(this, &RandomTesterName::enabledChanged, this, &RandomTesterName::onRequestTesterName);
    connect(m_watcher, &QFutureWatcherBase::finished, this, &RandomTesterName::onReplyParsed);
}

void RandomTesterName::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void RandomTesterName::logName(const QString& name) { FLOG_INFO << "Tester name" << flog::makeField("name", name); }

void RandomTesterName::onRequestTesterName()
{
    if (m_inFlight) {
        FLOG_WARNING << "There is an on-going request. Aborting name request." << flog::makeField("obj", this);
        return;
    }
    if (!m_enabled)
        return;
    if (!m_name.isEmpty()) {
        FLOG_WARNING << "A generated name already exists. Aborting name request." << flog::makeField("obj", this);
        return;
    }
    // Set before sending, so there is a name at once, and it stays when send() gives no reply.
    // From here on the name is not empty, which turns later requests away.
    m_name = QString::fromStdString(utils::randomString(16));
    emit nameChanged();
    QNetworkReply* reply = m_request.send(m_network, this);
    if (!reply)
        return;
    m_inFlight = true;
    connect(reply, &QNetworkReply::finished, this, &RandomTesterName::onFinished);
    connect(reply, &QNetworkReply::sslErrors, this, &RandomTesterName::onSSLErrors);
}

void RandomTesterName::onSSLErrors(const QList<QSslError>& errors)
{
    // Only logged: unless ignoreSslErrors() is called, Qt lets the reply fail, and it still ends
    // in onFinished().
    FLOG_ERROR << "ssl network error" << flog::makeField("obj", this) << flog::makeField("errors", errors);
}

void RandomTesterName::onFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    // On success the flag stays set until onReplyParsed() has run.
    if (!m_request.parseReply(this, reply, m_watcher, getTesterNameFromJson))
        m_inFlight = false;
}

void RandomTesterName::onReplyParsed()
{
    const QPair<QString, QString> parts = m_watcher->result();
    if (!parts.first.isEmpty() && !parts.second.isEmpty()) {
        // Ann and Lee become ann_lee. With either part empty the placeholder stays.
        m_name = parts.first.toLower() + QLatin1Char('_') + parts.second.toLower();
        emit nameChanged();
    }
    m_inFlight = false;
}

} // namespace metrics
