// The application core's inputs of the session controller: a link opened
// while the client runs (also one handed over by a later start) is applied as
// the session's service or command URL, and a newly applied proxy makes the
// session drop and rebuild its connections, so that both gRPC channels are
// made again with the proxy's channel arguments.
#pragma once

class ClientService;
class LaunchUrlHandler;
class ProxyManager;

void connectSessionInputs(LaunchUrlHandler* launchUrlHandler, ProxyManager* proxyManager, ClientService* clientService);
