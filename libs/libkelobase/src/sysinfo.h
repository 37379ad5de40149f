// Start-up records that describe the machine: operating system, graphics
// driver of each screen and the proxy the system would use.
#pragma once

#include <QNetworkProxy>
#include <QString>

class QUrl;

// One INFO record "operating system info".
void operatingSystemInfo();
// One INFO record "video card" per screen, or an ERRO record for a screen on
// which no OpenGL context can be made. Runs on the main thread: offscreen
// surfaces may only be made there.
void videoCardInfo();
// One INFO record "system proxy info" per proxy the system proposes for |url|.
void logSystemProxyInfo(const QUrl& url);
// Both probe addresses (https, then http) as one task on the global thread pool.
void logSystemProxyInfoAsync();

QString proxyTypeName(QNetworkProxy::ProxyType type);
// The names of the set capability flags, joined with ",".
QString proxyCapabilityNames(QNetworkProxy::Capabilities capabilities);
