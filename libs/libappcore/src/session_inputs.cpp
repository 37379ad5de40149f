/*
 * Wires two optional signal sources to the session; a null source is skipped, and a null session
 * connects nothing.
 */
#include "session_inputs.h"

#include "launch_url_handler.h"
#include "netcheck/proxy_manager.h"
#include "session/client_service.h"

void connectSessionInputs(LaunchUrlHandler* launchUrlHandler, ProxyManager* proxyManager, ClientService* clientService)
{
    if (!clientService)
        return;
    // Qt drops these connections when either end is destroyed.
    if (launchUrlHandler)
        QObject::connect(launchUrlHandler, &LaunchUrlHandler::urlChanged, clientService, &ClientService::setServiceUrl);
    if (proxyManager) {
        QObject::connect(
            proxyManager, &ProxyManager::proxySettingsChanged, clientService, &ClientService::forceRefreshConnection);
    }
}
