/*
 * Passes the application's proxy on to gRPC channels and child processes, and reads proxies out of
 * environment variables. proxyUrl() builds the text that exportProxyEnvironment() and
 * grpcProxyChannelArguments() hand on. A snapshot of the environment is taken before an export can
 * change http_proxy, and childProcessEnvironment() puts the value from that snapshot back.
 */
#include "proxy_environment.h"

#include "utils.h"

namespace {

// An empty lower-case variable counts as unset, so the upper-case name is tried next.
QString firstSet(const QProcessEnvironment& environment, const QString& name)
{
    const QString lower = environment.value(name.toLower());
    return lower.isEmpty() ? environment.value(name.toUpper()) : lower;
}

bool noProxyCovers(const QString& host, const QString& noProxy)
{
    const QStringList entries = noProxy.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString entry : entries) {
        entry = entry.trimmed();
        if (entry == QLatin1String("*"))
            return true;
        if (entry.startsWith(QLatin1Char('.')))
            entry.remove(0, 1);
        if (entry.isEmpty())
            continue;
        // The suffix has to begin at a dot: the entries "corp" and ".corp" both cover the hosts
        // "corp" and "git.corp", but not "mycorp".
        if (host.compare(entry, Qt::CaseInsensitive) == 0
            || host.endsWith(QLatin1Char('.') + entry, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

std::optional<QNetworkProxy> httpProxyFromValue(QString value)
{
    value = value.trimmed();
    if (value.isEmpty())
        return std::nullopt;
    // Without this, "proxy:3128" would be parsed with "proxy" as its scheme and then be rejected
    // below.
    if (!value.contains(QLatin1String("://")))
        value.prepend(QLatin1String("http://"));
    const QUrl url(value, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        return std::nullopt;
    return QNetworkProxy(
        QNetworkProxy::HttpProxy, url.host(), static_cast<quint16>(url.port(8080)), url.userName(), url.password());
}

} // namespace

QString proxyUrl(const QNetworkProxy& proxy, bool withCredentials)
{
    if (proxy.type() != QNetworkProxy::HttpProxy)
        return {};
    QString url = QStringLiteral("http://");
    // One of the two is enough: with the user "u1" and no password the part reads "u1:@".
    if (withCredentials && (!proxy.user().isEmpty() || !proxy.password().isEmpty())) {
        url += QString::fromLatin1(QUrl::toPercentEncoding(proxy.user())) + QLatin1Char(':')
            + QString::fromLatin1(QUrl::toPercentEncoding(proxy.password())) + QLatin1Char('@');
    }
    const QString host = proxy.hostName();
    url += host.contains(QLatin1Char(':')) ? QLatin1Char('[') + host + QLatin1Char(']') : host;
    return url + QLatin1Char(':') + QString::number(proxy.port());
}

void exportProxyEnvironment(const QNetworkProxy& proxy)
{
    utils::setEnvironmentVariable(QString::fromLatin1(kProxyEnvironmentVariable), proxyUrl(proxy, false));
}

std::vector<std::pair<std::string, std::string>> grpcProxyChannelArguments()
{
    const QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    const bool headerCredentials
        = proxy.user().contains(QLatin1Char('@')) || proxy.password().contains(QLatin1Char('@'));
    if (!headerCredentials)
        return { { kGrpcHttpProxyArgument, proxyUrl(proxy, true).toStdString() } };
    const QByteArray credentials = (proxy.user() + QLatin1Char(':') + proxy.password()).toUtf8().toBase64();
    return { { kGrpcHttpProxyArgument, proxyUrl(proxy, false).toStdString() },
        { kGrpcHttpConnectHeadersArgument, "Proxy-Authorization:Basic " + credentials.toStdString() } };
}

const QProcessEnvironment& startupEnvironment()
{
    // Filled by the first call and unchanged afterwards; startupEnvironmentTaken below makes that
    // call during static initialisation.
    static const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    return environment;
}

namespace {
// Taken when the program is loaded, before the client can export anything.
[[maybe_unused]] const bool startupEnvironmentTaken = (startupEnvironment(), true);
}

QProcessEnvironment childProcessEnvironment()
{
    const QString name = QString::fromLatin1(kProxyEnvironmentVariable);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // contains() tells a variable that was set but empty from one that was absent: the first is
    // put back as empty, the second is removed.
    if (startupEnvironment().contains(name))
        environment.insert(name, startupEnvironment().value(name));
    else
        environment.remove(name);
    return environment;
}

QList<QNetworkProxy> environmentProxies(const QUrl& url, const QProcessEnvironment& environment)
{
    QList<QNetworkProxy> proxies;
    if (noProxyCovers(url.host(), firstSet(environment, QStringLiteral("no_proxy"))))
        return proxies;
    const QString scheme = url.scheme().toLower();
    // For an https URL this reads https_proxy and then all_proxy. When both hold a usable value,
    // both proxies are returned in that order.
    for (const QString& name : { scheme + QLatin1String("_proxy"), QStringLiteral("all_proxy") }) {
        if (const auto proxy = httpProxyFromValue(firstSet(environment, name)))
            proxies << *proxy;
    }
    return proxies;
}
