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
#include <utility>
#include <vector>

inline constexpr char kProxyEnvironmentVariable[] = "http_proxy";
// The gRPC channel argument naming the channel's HTTP proxy; an empty value
// means no proxy, whatever the environment says.
inline constexpr char kGrpcHttpProxyArgument[] = "grpc.http_proxy";
// The gRPC channel argument of extra CONNECT request headers ("Name:value" lines).
inline constexpr char kGrpcHttpConnectHeadersArgument[] = "grpc.http_connect_headers";

// "http://" [user ":" password "@"] host ":" port for an HTTP proxy, user and
// password percent-encoded, an IPv6 host in brackets; the credentials part
// only when asked for and when either is set. Empty for any other proxy type.
QString proxyUrl(const QNetworkProxy& proxy, bool withCredentials);

// Sets http_proxy to the proxy's URL without credentials, or to an empty value
// when |proxy| is not an HTTP proxy.
void exportProxyEnvironment(const QNetworkProxy& proxy);

// The gRPC channel arguments (name and value) for the application proxy:
// kGrpcHttpProxyArgument with the proxy's URL, credentials percent-encoded,
// or an empty value when it is not an HTTP proxy. The gRPC library splits the
// decoded URL at "@", so a user or password holding one travels instead as a
// Proxy-Authorization header in kGrpcHttpConnectHeadersArgument.
std::vector<std::pair<std::string, std::string>> grpcProxyChannelArguments();

// The process environment as it was when the program was loaded.
const QProcessEnvironment& startupEnvironment();

// The environment for a child process: the current one with http_proxy as it
// was at start-up (absent when it was not set then).
QProcessEnvironment childProcessEnvironment();

// The HTTP proxies that the *_proxy variables of |environment| name for |url|:
// the variable of the URL's scheme (lower-case name first), then all_proxy;
// none when no_proxy covers the URL's host. Values without a scheme are taken
// as http; other schemes are skipped; a missing port is 8080.
QList<QNetworkProxy> environmentProxies(const QUrl& url, const QProcessEnvironment& environment);
