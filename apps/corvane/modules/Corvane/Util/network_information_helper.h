// The operating system's network reachability facts as text, and as the map
// that analytics events attach: the singleton NetworkInformationHelper of
// Corvane.Util, over NetworkInformationBridge. One instance per QML engine.
#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class NetworkInformationBridge;
class QQmlEngine;
class QJSEngine;

class NetworkInformationHelper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isBehindCaptivePortal READ isBehindCaptivePortal NOTIFY isBehindCaptivePortalChanged)
    Q_PROPERTY(bool isMetered READ isMetered NOTIFY isMeteredChanged)
    Q_PROPERTY(QVariantMap netInfo READ netInfo NOTIFY netInfoChanged)
    Q_PROPERTY(QString reachabilityString READ reachabilityString NOTIFY reachabilityStringChanged)
    Q_PROPERTY(QString transportMediumString READ transportMediumString NOTIFY transportMediumStringChanged)

public:
    explicit NetworkInformationHelper(NetworkInformationBridge* bridge, QObject* parent = nullptr);
    static NetworkInformationHelper* create(QQmlEngine* engine, QJSEngine*);

    bool isBehindCaptivePortal() const;
    bool isMetered() const;
    QVariantMap netInfo() const;
    QString reachabilityString() const;
    QString transportMediumString() const;

    // Qt's Reachability values in order; anything else (no whole number among them) is "Unknown".
    Q_INVOKABLE QString __reachabilityName(const QJSValue& value) const;
    // Qt's TransportMedium values in order; anything else is "Unknown".
    Q_INVOKABLE QString __transportMediumName(const QJSValue& value) const;

signals:
    void isBehindCaptivePortalChanged();
    void isMeteredChanged();
    void netInfoChanged();
    void reachabilityStringChanged();
    void transportMediumStringChanged();

private:
    QPointer<NetworkInformationBridge> m_bridge;
};
