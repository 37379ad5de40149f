#include "network_information_helper.h"

#include "network_information_bridge.h"

#include <QQmlEngine>

#include <cmath>
#include <iterator>

namespace {

// The name at a whole-number |value| of |names|, "Unknown" for anything else.
template <std::size_t N>
QString nameAt(const QJSValue& value, const char* const (&names)[N])
{
    if (!value.isNumber())
        return QStringLiteral("Unknown");
    const double number = value.toNumber();
    if (!std::isfinite(number) || std::trunc(number) != number || number < 0 || number >= double(N))
        return QStringLiteral("Unknown");
    return QString::fromLatin1(names[std::size_t(number)]);
}

constexpr const char* kReachabilityNames[] = { "Unknown", "Disconnected", "Local", "Site", "Online" };
constexpr const char* kTransportMediumNames[] = { "Unknown", "Ethernet", "Cellular", "WiFi", "Bluetooth" };

} // namespace

NetworkInformationHelper::NetworkInformationHelper(NetworkInformationBridge* bridge, QObject* parent)
    : QObject(parent)
    , m_bridge(bridge)
{
    if (!m_bridge)
        return;
    connect(m_bridge, &NetworkInformationBridge::isBehindCaptivePortalChanged, this, [this] {
        emit isBehindCaptivePortalChanged();
        emit netInfoChanged();
    });
    connect(m_bridge, &NetworkInformationBridge::isMeteredChanged, this, [this] {
        emit isMeteredChanged();
        emit netInfoChanged();
    });
    connect(m_bridge, &NetworkInformationBridge::reachabilityChanged, this, [this] {
        emit reachabilityStringChanged();
        emit netInfoChanged();
    });
    connect(m_bridge, &NetworkInformationBridge::transportMediumChanged, this, [this] {
        emit transportMediumStringChanged();
        emit netInfoChanged();
    });
}

NetworkInformationHelper* NetworkInformationHelper::create(QQmlEngine* engine, QJSEngine*)
{
    auto* bridge = engine->singletonInstance<NetworkInformationBridge*>(
        qmlTypeId("Corvane.Util", 254, 0, "NetworkInformationBridge"));
    return new NetworkInformationHelper(bridge);
}

bool NetworkInformationHelper::isBehindCaptivePortal() const { return m_bridge && m_bridge->isBehindCaptivePortal(); }

bool NetworkInformationHelper::isMetered() const { return m_bridge && m_bridge->isMetered(); }

QVariantMap NetworkInformationHelper::netInfo() const
{
    return {
        { QStringLiteral("NetworkInformation.Reachability"), reachabilityString() },
        { QStringLiteral("NetworkInformation.TransportMedium"), transportMediumString() },
        { QStringLiteral("NetworkInformation.isBehindCaptivePortal"), isBehindCaptivePortal() },
        { QStringLiteral("NetworkInformation.isMetered"), isMetered() },
    };
}

QString NetworkInformationHelper::reachabilityString() const
{
    return __reachabilityName(QJSValue(m_bridge ? m_bridge->reachability() : 0));
}

QString NetworkInformationHelper::transportMediumString() const
{
    return __transportMediumName(QJSValue(m_bridge ? m_bridge->transportMedium() : 0));
}

QString NetworkInformationHelper::__reachabilityName(const QJSValue& value) const
{
    return nameAt(value, kReachabilityNames);
}

QString NetworkInformationHelper::__transportMediumName(const QJSValue& value) const
{
    return nameAt(value, kTransportMediumNames);
}
