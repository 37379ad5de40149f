/*
 * Asks a web service for a country code and keeps the answer. Enabling fires
 * onRetrieveCountryCode, which sends a request; onFinished hands the reply to parseReply with
 * getCountryCodeFromJSON as the parser, and onParsed takes the text from the watcher, stores it
 * and signals. m_inFlight spans this whole path, so a second request cannot start meanwhile.
 */
#include "room/country_code.h"

#include "flog.h"
#include "room_config.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>

namespace metrics {

QString getCountryCodeFromJSON(const QByteArray& bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (document.isNull()) {
        FLOG_WARNING << "CountryCode invalid json" << flog::makeField("parserError", error.errorString());
        return {};
    }
    if (!document.isObject()) {
        FLOG_WARNING << "CountryCode JSON doc is not valid";
        return {};
    }
    const QJsonObject object = document.object();
    if (object.isEmpty()) {
        FLOG_WARNING << "CountryCode JSON object is empty";
        return {};
    }
    if (!object.contains(QLatin1String("country_code"))) {
        FLOG_WARNING << "CountryCode JSON object does not include Country Code";
        return {};
    }
    // A value that is not a string reads as empty here, and onParsed then stores the default.
    return object.value(QLatin1String("country_code")).toString();
}

CountryCode::CountryCode(QObject* parent)
    : CountryCode(MetricServiceSettings { QUrl(QStringLiteral(CORVANE_GEOIP_SERVICE_URL)) }, parent)
{
}

CountryCode::CountryCode(const MetricServiceSettings& settings, QObject* parent)
    : QObject(parent)
    , m_request(settings, QStringLiteral("/json/"), QString())
    , m_network(new QNetworkAccessManager(this))
    , m_watcher(new QFutureWatcher<QString>(this))
{
    connect(this, &CountryCode::enabledChanged, this, &CountryCode::onRetrieveCountryCode);
    connect(m_watcher, &QFutureWatcherBase::finished, this, &CountryCode::onParsed);
}

void CountryCode::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
}

void CountryCode::onRetrieveCountryCode()
{
    // Disabling lands here too, hence the first test. After a failed request the code is still the
    // default, so enabling again asks anew.
    if (!m_enabled || m_inFlight || m_countryCode != defaultCountryCode())
        return;
    QNetworkReply* reply = m_request.send(m_network, this);
    if (!reply)
        return;
    m_inFlight = true;
    connect(reply, &QNetworkReply::finished, this, &CountryCode::onFinished);
    connect(reply, &QNetworkReply::sslErrors, this, &CountryCode::onSSLErrors);
}

void CountryCode::onSSLErrors(const QList<QSslError>& error)
{
    // Only logged: without a call to ignoreSslErrors Qt lets the request fail, and onFinished
    // still follows.
    FLOG_ERROR << "SSL network error" << flog::makeField("obj", this) << flog::makeField("error", error);
}

void CountryCode::onFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    // On false the flag is cleared at once; otherwise it stays set until onParsed clears it.
    if (!m_request.parseReply(this, reply, m_watcher, getCountryCodeFromJSON))
        m_inFlight = false;
}

void CountryCode::onParsed()
{
    const QString code = m_watcher->result().toLower();
    m_countryCode = code.isEmpty() ? defaultCountryCode() : code;
    m_inFlight = false;
    emit countryCodeChanged();
}

} // namespace metrics
