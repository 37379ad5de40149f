// The operating system's network facts for QML, as Qt's network information
// reports them (QNetworkInformation::instance(), whose backend the application
// core loads at its construction). Without a backend every value is unknown
// or false. The singleton NetworkInformationBridge of Corvane.Util.
#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QNetworkInformation;

class NetworkInformationBridge : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // QNetworkInformation::Reachability and ::TransportMedium as numbers.
    Q_PROPERTY(int reachability READ reachability NOTIFY reachabilityChanged)
    Q_PROPERTY(int transportMedium READ transportMedium NOTIFY transportMediumChanged)
    Q_PROPERTY(bool isBehindCaptivePortal READ isBehindCaptivePortal NOTIFY isBehindCaptivePortalChanged)
    Q_PROPERTY(bool isMetered READ isMetered NOTIFY isMeteredChanged)

public:
    explicit NetworkInformationBridge(QObject* parent = nullptr);

    int reachability() const;
    int transportMedium() const;
    bool isBehindCaptivePortal() const;
    bool isMetered() const;

signals:
    void reachabilityChanged();
    void transportMediumChanged();
    void isBehindCaptivePortalChanged();
    void isMeteredChanged();

private:
    QPointer<QNetworkInformation> m_information;
};
