// The country code of the machine's public address, asked once of a geo-IP
// service while enabled: "xx" until a reply names a code, then that code in
// lower case for good.
#pragma once

#include "room/metric_service_request.h"

#include <QFutureWatcher>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSslError>
#include <QString>

namespace metrics {

// The text under "country_code" of a geo-IP reply; empty (and logged) when
// the reply holds none.
QString getCountryCodeFromJSON(const QByteArray& bytes);

class CountryCode : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString defaultCountryCode READ defaultCountryCode CONSTANT)
    Q_PROPERTY(QString countryCode READ countryCode NOTIFY countryCodeChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)

public:
    // Asks the geo-IP service named by the build.
    explicit CountryCode(QObject* parent = nullptr);
    CountryCode(const MetricServiceSettings& settings, QObject* parent = nullptr);

    static QString defaultCountryCode() { return QStringLiteral("xx"); }
    QString countryCode() const { return m_countryCode; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    bool requestInFlight() const { return m_inFlight; }
    QUrl endpoint() const { return m_request.endpoint(); }

signals:
    void enabledChanged();
    void countryCodeChanged();

public slots:
    void onFinished();
    void onSSLErrors(const QList<QSslError>& error);
    void onRetrieveCountryCode();
    void onParsed();

private:
    QString m_countryCode = defaultCountryCode();
    bool m_enabled = false;
    bool m_inFlight = false;
    MetricServiceRequest m_request;
    QNetworkAccessManager* m_network;
    QFutureWatcher<QString>* m_watcher;
};

} // namespace metrics
