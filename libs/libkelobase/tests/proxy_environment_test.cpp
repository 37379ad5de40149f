#include "proxy_environment.h"

#include <gtest/gtest.h>

namespace {

QNetworkProxy http(const QString& host, quint16 port, const QString& user = {}, const QString& password = {})
{
    return QNetworkProxy(QNetworkProxy::HttpProxy, host, port, user, password);
}

TEST(ProxyEnvironment, ProxyUrlsEncodeCredentialsAndLeaveThemOutOfTheEnvironment)
{
    struct Case {
        QNetworkProxy proxy;
        QString withCredentials;
        QString withoutCredentials;
    };
    const Case cases[] = {
        { http("proxy.example", 3128), "http://proxy.example:3128", "http://proxy.example:3128" },
        { http("proxy.example", 3128, "anna", "secret"), "http://anna:secret@proxy.example:3128",
            "http://proxy.example:3128" },
        // Characters that would change the URL's meaning are percent-encoded.
        { http("10.0.0.1", 8080, "dom\\anna@corp", "p@ss:w/rd%?#"),
            "http://dom%5Canna%40corp:p%40ss%3Aw%2Frd%25%3F%23@10.0.0.1:8080", "http://10.0.0.1:8080" },
        { http("proxy.example", 3128, "", "only-password"), "http://:only-password@proxy.example:3128",
            "http://proxy.example:3128" },
        { http("::1", 3128, "u", "p"), "http://u:p@[::1]:3128", "http://[::1]:3128" },
        { QNetworkProxy(QNetworkProxy::NoProxy), "", "" },
        { QNetworkProxy(QNetworkProxy::Socks5Proxy, "socks.example", 1080), "", "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(proxyUrl(c.proxy, true), c.withCredentials);
        EXPECT_EQ(proxyUrl(c.proxy, false), c.withoutCredentials);
        // What the gRPC library decodes must be the credentials themselves.
        const QUrl parsed(c.withCredentials);
        if (!c.proxy.user().isEmpty()) {
            EXPECT_EQ(parsed.userName(), c.proxy.user());
        }
        if (!c.proxy.password().isEmpty()) {
            EXPECT_EQ(parsed.password(), c.proxy.password());
        }
    }
}

TEST(ProxyEnvironment, ExportWritesNoCredentialsAndChildrenGetTheStartupValue)
{
    const QString startup = startupEnvironment().value(kProxyEnvironmentVariable);
    const bool wasSet = startupEnvironment().contains(kProxyEnvironmentVariable);

    exportProxyEnvironment(http("proxy.example", 3128, "anna", "secret"));
    EXPECT_EQ(qgetenv(kProxyEnvironmentVariable), "http://proxy.example:3128");
    EXPECT_EQ(childProcessEnvironment().contains(kProxyEnvironmentVariable), wasSet);
    EXPECT_EQ(childProcessEnvironment().value(kProxyEnvironmentVariable), startup);

    exportProxyEnvironment(QNetworkProxy(QNetworkProxy::NoProxy));
    EXPECT_TRUE(qEnvironmentVariableIsSet(kProxyEnvironmentVariable));
    EXPECT_EQ(qgetenv(kProxyEnvironmentVariable), "");
}

TEST(ProxyEnvironment, GrpcArgumentsFollowTheApplicationProxy)
{
    using Arguments = std::vector<std::pair<std::string, std::string>>;
    QNetworkProxy::setApplicationProxy(http("proxy.example", 3128, "anna", "p:ss/w%rd"));
    EXPECT_EQ(grpcProxyChannelArguments(),
        (Arguments { { "grpc.http_proxy", "http://anna:p%3Ass%2Fw%25rd@proxy.example:3128" } }));

    // The library would split "anna@corp" at its "@": the credentials go in a header.
    QNetworkProxy::setApplicationProxy(http("proxy.example", 3128, "anna@corp", "secret"));
    EXPECT_EQ(grpcProxyChannelArguments(),
        (Arguments { { "grpc.http_proxy", "http://proxy.example:3128" },
            { "grpc.http_connect_headers",
                "Proxy-Authorization:Basic " + QByteArray("anna@corp:secret").toBase64().toStdString() } }));

    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    EXPECT_EQ(grpcProxyChannelArguments(), (Arguments { { "grpc.http_proxy", "" } }));
}

TEST(ProxyEnvironment, EnvironmentProxiesForAUrl)
{
    struct Case {
        const char* name;
        std::vector<std::pair<QString, QString>> variables;
        QString url;
        QList<QNetworkProxy> expected;
    };
    const Case cases[] = {
        { "none", {}, "https://www.example.com", {} },
        { "scheme variable, then all_proxy",
            { { "https_proxy", "http://secure.example:3129" }, { "http_proxy", "http://plain.example:3128" },
                { "ALL_PROXY", "all.example:8000" } },
            "https://www.example.com", { http("secure.example", 3129), http("all.example", 8000) } },
        { "lower-case name wins",
            { { "http_proxy", "http://lower.example:1" }, { "HTTP_PROXY", "http://upper.example:2" } },
            "http://www.example.com", { http("lower.example", 1) } },
        { "upper-case name alone", { { "HTTP_PROXY", "upper.example" } }, "http://www.example.com",
            { http("upper.example", 8080) } },
        { "credentials decoded", { { "http_proxy", "http://anna:p%40ss@proxy.example:3128/" } },
            "http://www.example.com", { http("proxy.example", 3128, "anna", "p@ss") } },
        { "other schemes skipped", { { "http_proxy", "socks5://socks.example:1080" } }, "http://www.example.com", {} },
        { "no_proxy domain", { { "http_proxy", "proxy.example:3128" }, { "no_proxy", "localhost,.example.com" } },
            "http://www.example.com", {} },
        { "no_proxy exact host", { { "http_proxy", "proxy.example:3128" }, { "NO_PROXY", "www.example.com" } },
            "http://www.example.com", {} },
        { "no_proxy wildcard", { { "http_proxy", "proxy.example:3128" }, { "no_proxy", "*" } },
            "http://www.example.com", {} },
        { "no_proxy elsewhere", { { "http_proxy", "proxy.example:3128" }, { "no_proxy", "example.org,ample.com" } },
            "http://www.example.com", { http("proxy.example", 3128) } },
    };
    for (const Case& c : cases) {
        QProcessEnvironment environment;
        for (const auto& [name, value] : c.variables)
            environment.insert(name, value);
        EXPECT_EQ(environmentProxies(QUrl(c.url), environment), c.expected) << c.name;
    }
}

} // namespace
