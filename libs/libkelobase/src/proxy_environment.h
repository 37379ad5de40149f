// How the applied proxy reaches what does not ask Qt for it: the gRPC
// library (a per-channel argument, and the http_proxy variable it falls back
// to), child processes, and proxies named by the *_proxy variables.
//
// Credentials never go into the process environment: the variable carries
// host and port only, and child processes get the variable as it was when
// the client started.
#pragma once

#include <QList>
#include <QNetworkProxy>
#include <QProcessEnvironment>
#include <QString>
#include <QUrl>
#include <string>

inline constexpr char kProxyEnvironmentVariable[] = "http_proxy";
// The gRPC channel argument naming the channel's HTTP proxy; an empty value
// means no proxy, whatever the environment says.
inline constexpr char kGrpcHttpProxyArgument[] = "grpc.http_proxy";

// "http://" [user ":" password "@"] host ":" port for an HTTP proxy, user and
// password percent-encoded, an IPv6 host in brackets; the credentials part
// only when asked for and when either is set. Empty for any other proxy type.
QString proxyUrl(const QNetworkProxy& proxy, bool withCredentials);

// Sets http_proxy to the proxy's URL without credentials, or to an empty value
// when |proxy| is not an HTTP proxy.
void exportProxyEnvironment(const QNetworkProxy& proxy);

// The value for kGrpcHttpProxyArgument: the application proxy's URL with its
// credentials when it is an HTTP proxy, else an empty value.
std::string grpcHttpProxyArgument();

// The process environment as it was when this was first called; the proxy
// manager calls it before it exports anything.
const QProcessEnvironment& startupEnvironment();

// The environment for a child process: the current one with http_proxy as it
// was at start-up (absent when it was not set then).
QProcessEnvironment childProcessEnvironment();

// The HTTP proxies that the *_proxy variables of |environment| name for |url|:
// the variable of the URL's scheme (lower-case name first), then all_proxy;
// none when no_proxy covers the URL's host. Values without a scheme are taken
// as http; other schemes are skipped; a missing port is 8080.
QList<QNetworkProxy> environmentProxies(const QUrl& url, const QProcessEnvironment& environment);
