#include "network_information_bridge.h"

#include <QNetworkInformation>

NetworkInformationBridge::NetworkInformationBridge(QObject* parent)
    : QObject(parent)
    , m_information(QNetworkInformation::instance())
{
    if (!m_information)
        return;
    connect(m_information, &QNetworkInformation::reachabilityChanged, this, &NetworkInformationBridge::reachabilityChanged);
    connect(m_information, &QNetworkInformation::transportMediumChanged, this,
        &NetworkInformationBridge::transportMediumChanged);
    connect(m_information, &QNetworkInformation::isBehindCaptivePortalChanged, this,
        &NetworkInformationBridge::isBehindCaptivePortalChanged);
    connect(m_information, &QNetworkInformation::isMeteredChanged, this, &NetworkInformationBridge::isMeteredChanged);
}

int NetworkInformationBridge::reachability() const
{
    return m_information ? int(m_information->reachability()) : int(QNetworkInformation::Reachability::Unknown);
}

int NetworkInformationBridge::transportMedium() const
{
    return m_information ? int(m_information->transportMedium()) : int(QNetworkInformation::TransportMedium::Unknown);
}

bool NetworkInformationBridge::isBehindCaptivePortal() const
{
    return m_information && m_information->isBehindCaptivePortal();
}

bool NetworkInformationBridge::isMetered() const { return m_information && m_information->isMetered(); }
