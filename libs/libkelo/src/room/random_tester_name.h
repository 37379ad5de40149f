// A tester name of the form first_last, asked once of a random-user service
// while enabled. A random 16-character placeholder stands in from the first
// request on and stays when the service gives no name.
#pragma once

#include "room/metric_service_request.h"

#include <QFutureWatcher>
#include <QList>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPair>
#include <QSslError>
#include <QString>

namespace metrics {

// First and last name of the first user of a random-user reply; two empty
// texts (and logged) when the reply holds no user.
QPair<QString, QString> getTesterNameFromJson(const QByteArray& bytes);

class RandomTesterName : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)

public:
    // Asks the random-user service named by the build.
    explicit RandomTesterName(QObject* parent = nullptr);
    RandomTesterName(const MetricServiceSettings& settings, QObject* parent = nullptr);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    QString name() const { return m_name; }

    bool requestInFlight() const { return m_inFlight; }
    QUrl endpoint() const { return m_request.endpoint(); }

signals:
    void enabledChanged();
    void nameChanged();

public slots:
    void logName(const QString& name);
    void onRequestTesterName();
    void onReplyParsed();
    void onFinished();
    void onSSLErrors(const QList<QSslError>& errors);

private:
    bool m_enabled = false;
    QString m_name;
    bool m_inFlight = false;
    MetricServiceRequest m_request;
    QNetworkAccessManager* m_network;
    QFutureWatcher<QPair<QString, QString>>* m_watcher;
};

} // namespace metrics
