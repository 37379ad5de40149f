// The start-up records about the machine: operating system, graphics, proxy.
#include "log_capture.h"
#include "sysinfo.h"

#include <QGuiApplication>
#include <QSysInfo>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

namespace {

// Mesa unloads its driver when the display closes at exit, after which the leak
// checker can neither follow the driver's own references nor name it. Keeping
// the loaded drivers resident leaves their memory reachable.
void keepGraphicsDriversLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "/dri/"))
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

std::string text(const QString& s) { return s.toStdString(); }

TEST(SysInfo, StartupRecordsAreWrittenOnceWithTheirFields)
{
    qputenv("https_proxy", "http://alice:s3cret@proxy.local:3128");
    qputenv("http_proxy", "http://proxy.example:8080");
    qunsetenv("no_proxy");
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    qputenv("XDG_SESSION_TYPE", "x11");
    LogCapture::instance().clear();

    // The start-up order of the application core: system facts and graphics on
    // the main thread, the proxy look-up on the pool.
    operatingSystemInfo();
    videoCardInfo();
    keepGraphicsDriversLoaded();
    logSystemProxyInfoAsync();
    ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(30000));

    const auto os = LogCapture::instance().withMessage("operating system info");
    ASSERT_EQ(os.size(), 1u);
    EXPECT_EQ(os[0].level, flog::INFO);
    EXPECT_EQ(keysOf(os[0]),
        (std::vector<std::string> { "func", "kernelType", "kernelVersion", "buildCpuArchitecture",
            "currentCpuArchitecture", "productName", "productType", "productVersion", "desktop", "sessionType" }));
    EXPECT_EQ(fieldOf(os[0], "kernelType"), "linux");
    EXPECT_EQ(fieldOf(os[0], "kernelVersion"), text(QSysInfo::kernelVersion()));
    EXPECT_EQ(fieldOf(os[0], "productName"), text(QSysInfo::prettyProductName()));
    EXPECT_EQ(fieldOf(os[0], "productType"), text(QSysInfo::productType()));
    EXPECT_EQ(fieldOf(os[0], "productVersion"), text(QSysInfo::productVersion()));
    EXPECT_EQ(fieldOf(os[0], "desktop"), "GNOME");
    EXPECT_EQ(fieldOf(os[0], "sessionType"), "x11");

    const auto cards = LogCapture::instance().withMessage("video card");
    ASSERT_EQ(cards.size(), size_t(QGuiApplication::screens().size()));
    ASSERT_FALSE(cards.empty());
    for (const auto& card : cards) {
        EXPECT_EQ(keysOf(card), (std::vector<std::string> { "func", "manufacturer", "cardName", "driverVersion" }));
        EXPECT_FALSE(fieldOf(card, "manufacturer")->empty());
        EXPECT_FALSE(fieldOf(card, "cardName")->empty());
        EXPECT_FALSE(fieldOf(card, "driverVersion")->empty());
    }

    // Each probe logs what the system proposes, in its order (a proxy, possibly
    // followed by the direct fallback); the https probe comes first.
    const auto proxies = LogCapture::instance().withMessage("system proxy info");
    ASSERT_GE(proxies.size(), 2u) << describe(proxies);
    std::vector<CapturedRecord> https, http;
    for (const auto& p : proxies) {
        ASSERT_TRUE(http.empty() || fieldOf(p, "scheme") == "http") << describe(proxies);
        (fieldOf(p, "scheme") == "https" ? https : http).push_back(p);
    }
    ASSERT_FALSE(https.empty());
    ASSERT_FALSE(http.empty());
    const std::vector<std::string> proxyKeys { "func", "scheme", "proxyType", "host", "port", "caps", "hasUsername",
        "hasPassword" };
    EXPECT_EQ(keysOf(https[0]), proxyKeys);
    EXPECT_EQ(fieldOf(https[0], "proxyType"), "HttpProxy");
    EXPECT_EQ(fieldOf(https[0], "host"), "proxy******");
    EXPECT_EQ(fieldOf(https[0], "port"), "3128");
    EXPECT_EQ(fieldOf(https[0], "hasUsername"), "yes");
    EXPECT_EQ(fieldOf(https[0], "hasPassword"), "yes");
    EXPECT_EQ(fieldOf(http[0], "proxyType"), "HttpProxy");
    EXPECT_EQ(fieldOf(http[0], "host"), "proxy.*******");
    EXPECT_EQ(fieldOf(http[0], "port"), "8080");
    EXPECT_EQ(fieldOf(http[0], "hasUsername"), "no");
    EXPECT_EQ(fieldOf(http[0], "hasPassword"), "no");
    for (const auto& record : LogCapture::instance().all()) {
        for (const auto& f : record.fields) {
            EXPECT_EQ(f.value.find("alice"), std::string::npos);
            EXPECT_EQ(f.value.find("s3cret"), std::string::npos);
        }
    }
}

TEST(SysInfo, DirectConnectionIsOneNoProxyRecord)
{
    qunsetenv("https_proxy");
    qunsetenv("http_proxy");
    qunsetenv("all_proxy");
    LogCapture::instance().clear();
    logSystemProxyInfo(QUrl("https://www.example.org"));
    const auto proxies = LogCapture::instance().withMessage("system proxy info");
    ASSERT_EQ(proxies.size(), 1u);
    EXPECT_EQ(fieldOf(proxies[0], "proxyType"), "NoProxy");
    EXPECT_EQ(fieldOf(proxies[0], "host"), "");
    EXPECT_EQ(fieldOf(proxies[0], "hasPassword"), "no");
}

TEST(SysInfo, GraphicsProbeRefusesWorkerThreads)
{
    LogCapture::instance().clear();
    QThread* worker = QThread::create([] { videoCardInfo(); });
    worker->start();
    ASSERT_TRUE(worker->wait(10000));
    delete worker;
    EXPECT_TRUE(LogCapture::instance().withMessage("video card").empty());
    const auto errors
        = LogCapture::instance().withMessage("video card info needs the main thread of a gui application");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].level, flog::ERRO);
}

TEST(SysInfo, ProxyNames)
{
    EXPECT_EQ(proxyTypeName(QNetworkProxy::DefaultProxy), "DefaultProxy");
    EXPECT_EQ(proxyTypeName(QNetworkProxy::Socks5Proxy), "Socks5Proxy");
    EXPECT_EQ(proxyTypeName(QNetworkProxy::NoProxy), "NoProxy");
    EXPECT_EQ(proxyTypeName(QNetworkProxy::HttpProxy), "HttpProxy");
    EXPECT_EQ(proxyTypeName(QNetworkProxy::HttpCachingProxy), "HttpCachingProxy");
    EXPECT_EQ(proxyTypeName(QNetworkProxy::FtpCachingProxy), "FtpCachingProxy");
    EXPECT_EQ(proxyTypeName(static_cast<QNetworkProxy::ProxyType>(6)), "Unknown Type");
    EXPECT_EQ(proxyTypeName(static_cast<QNetworkProxy::ProxyType>(-1)), "Unknown Type");

    EXPECT_EQ(proxyCapabilityNames({}), "");
    EXPECT_EQ(proxyCapabilityNames(QNetworkProxy::HostNameLookupCapability | QNetworkProxy::TunnelingCapability),
        "TunnelingCapability,HostNameLookupCapability");
    EXPECT_EQ(proxyCapabilityNames(QNetworkProxy::Capabilities(0xff)),
        "TunnelingCapability,ListeningCapability,UdpTunnelingCapability,CachingCapability,HostNameLookupCapability");
}

} // namespace
