// Where the proxy testers made from now on connect instead of the platform's
// test host on port 443. For programs that run the client against a platform
// of their own, before the application object is built; the product never
// sets it. An empty host returns to the platform's test host.
#pragma once

#include <QString>
#include <QtGlobal>

void setProxyTestEndpoint(const QString& host, quint16 port);
