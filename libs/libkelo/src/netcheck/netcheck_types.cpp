/*
 * Registers the port checker and proxy types through the qml helpers, under the names given as
 * strings. PortChecker is registered as creatable, its channel and the proxy manager as
 * uncreatable, and the pointer, enum and result types as meta types.
 */
#include "netcheck/netcheck_types.h"

#include "core/qml_registration.h"
#include "netcheck/port_checker.h"
#include "netcheck/port_checker_channel.h"
#include "netcheck/proxy_manager.h"
#include "netcheck/proxy_tester.h"

namespace libkelo {

void registerNetcheckTypes()
{
    qml::creatable<PortChecker>("PortChecker");
    qml::uncreatable<PortCheckerChannel>("PortCheckerChannel");
    qml::uncreatable<ProxyManager>("ProxyManager");

    qml::metaType<IPortChecker*>("IPortChecker*");
    qml::metaType<PortCheckerChannel::State>("PortCheckerChannel::State");
    qml::metaType<ProxyManager::Mode>("ProxyManager::Mode");
    qml::metaType<ProxyManager::StatusCode>("ProxyManager::StatusCode");
    qml::metaType<ProxyManager::State>("ProxyManager::State");
    qml::metaType<ProxyTester::Result>("ProxyTester::Result");
}

} // namespace libkelo
