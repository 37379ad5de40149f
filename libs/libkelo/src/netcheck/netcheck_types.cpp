#include "netcheck/netcheck_types.h"

#include "core/qml_registration.h"
#include "netcheck/port_checker.h"
#include "netcheck/port_checker_channel.h"
#include "netcheck/proxy_manager.h"
#include "netcheck/proxy_tester.h"

#include <QMetaType>

namespace libkelo {

void registerNetcheckTypes()
{
    qml::creatable<PortChecker>("PortChecker");
    qml::uncreatable<PortCheckerChannel>("PortCheckerChannel");
    qml::uncreatable<ProxyManager>("ProxyManager");

    qRegisterMetaType<PortCheckerChannel::State>("PortCheckerChannel::State");
    qRegisterMetaType<ProxyManager::Mode>("ProxyManager::Mode");
    qRegisterMetaType<ProxyManager::StatusCode>("ProxyManager::StatusCode");
    qRegisterMetaType<ProxyManager::State>("ProxyManager::State");
    qRegisterMetaType<ProxyTester::Result>("ProxyTester::Result");
}

} // namespace libkelo
