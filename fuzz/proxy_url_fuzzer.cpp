// Proxy and port-check addresses built from outside text: the proxy URL (with
// and without credentials) read back as the same proxy, the gRPC channel's
// proxy arguments, proxies named by the *_proxy variables, and the group name
// of a port check ("host:port").
//
// Input: host, user, password, URL, four variable values (NUL-separated),
// then a port.
#include "fuzz_support.h"
#include "netcheck/port_checker_task.h"
#include "proxy_environment.h"

#include <QNetworkProxy>
#include <QUrl>
#include <string>

namespace {

QString describe(const QNetworkProxy& proxy)
{
    return QStringLiteral("host=%1 port=%2 user=%3 password=%4")
        .arg(proxy.hostName(), QString::number(proxy.port()), proxy.user(), proxy.password());
}

// The host as a URL holds it; empty when a URL cannot hold it as it is
// written (only letter case may differ): "%40x", "a@b", "\r1" are no hosts.
QString urlHost(const QString& host)
{
    QUrl url;
    url.setHost(host, QUrl::StrictMode);
    return url.isValid() && url.host().compare(host, Qt::CaseInsensitive) == 0 ? url.host() : QString();
}

// Percent-decoding as the gRPC library does it: valid escapes only ("%t0"
// stays as it is, where Qt's decoder would make a byte of it).
QByteArray decodedAsGrpc(const std::string& text)
{
    const auto hex = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    QByteArray out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) && hex(text[i + 2])) {
            out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

void checkProxyUrl(const QNetworkProxy& proxy)
{
    const QString normalHost = urlHost(proxy.hostName());
    if (normalHost.isEmpty() || proxy.port() == 0)
        return;
    for (const bool withCredentials : { false, true }) {
        const QString text = proxyUrl(proxy, withCredentials);
        const QUrl url(text, QUrl::StrictMode);
        fuzz::check(url.isValid() && url.scheme() == QLatin1String("http"), "the proxy url is no http url", text);
        fuzz::check(url.host() == normalHost && url.port() == proxy.port(), "the proxy url names another proxy",
            text + QLatin1Char('\n') + describe(proxy));
        // Compared as bytes, as a proxy client decodes them (Qt keeps some
        // characters, noncharacters among them, encoded in its decoded form).
        const bool credentials = withCredentials && (!proxy.user().isEmpty() || !proxy.password().isEmpty());
        const QByteArray userInfo = url.userInfo(QUrl::FullyEncoded).toLatin1();
        const qsizetype colon = userInfo.indexOf(':');
        const QByteArray user = decodedAsGrpc(userInfo.left(colon < 0 ? userInfo.size() : colon).toStdString());
        const QByteArray password = colon < 0 ? QByteArray() : decodedAsGrpc(userInfo.mid(colon + 1).toStdString());
        fuzz::check(user == (credentials ? proxy.user().toUtf8() : QByteArray())
                && password == (credentials ? proxy.password().toUtf8() : QByteArray()),
            "the proxy url carries other credentials", text + QLatin1Char('\n') + describe(proxy));
    }
}

// The gRPC library decodes the proxy URL and takes the credentials up to the
// first "@": there may be at most one, and only before the host.
void checkGrpcArguments(const QNetworkProxy& proxy)
{
    // A host no URL can hold makes no proxy address either way.
    if (urlHost(proxy.hostName()).isEmpty())
        return;
    QNetworkProxy::setApplicationProxy(proxy);
    for (const auto& [name, value] : grpcProxyChannelArguments()) {
        if (name != kGrpcHttpProxyArgument)
            continue;
        const QByteArray decoded = decodedAsGrpc(value);
        fuzz::check(decoded.count('@') <= 1, "the gRPC proxy url splits at a credential's @",
            QString::fromStdString(value));
    }
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void checkEnvironment(const QUrl& url, const QStringList& values)
{
    QProcessEnvironment environment;
    const char* const names[] = { "http_proxy", "HTTPS_PROXY", "all_proxy", "no_proxy" };
    for (int i = 0; i < 4; ++i)
        environment.insert(QLatin1String(names[i]), values.value(i));
    for (const QNetworkProxy& proxy : environmentProxies(url, environment))
        fuzz::check(proxy.type() == QNetworkProxy::HttpProxy && !proxy.hostName().isEmpty(),
            "a proxy of the environment without host", describe(proxy));
    environment.insert(QStringLiteral("no_proxy"), QStringLiteral("*"));
    fuzz::check(environmentProxies(url, environment).isEmpty(), "no_proxy=* left a proxy");
}

} // namespace

FUZZ_INITIALIZE_QT()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const QString host = input.text();
    const QString user = input.text();
    const QString password = input.text();
    const QUrl url(input.text(), QUrl::TolerantMode);
    QStringList values;
    for (int i = 0; i < 4; ++i)
        values << input.text();
    const quint16 port = input.u16();

    const QNetworkProxy proxy(QNetworkProxy::HttpProxy, host, port, user, password);
    checkProxyUrl(proxy);
    checkGrpcArguments(proxy);
    checkEnvironment(url, values);

    const QString group = portCheckerGroupName(host, port);
    fuzz::check(group == host + QLatin1Char(':') + QString::number(port), "the port check group names another host",
        group + QStringLiteral(" for ") + host);
    return 0;
}
