/*
 * Queries Qt for facts about the system, the OpenGL driver and the proxies, and writes them as log
 * records. videoCardInfo() is tied to the thread of the gui application, while
 * logSystemProxyInfoAsync() moves the proxy lookup to a pool thread. logSystemProxyInfo() turns
 * Qt's enum values into text with proxyTypeName() and proxyCapabilityNames(), which keep no state
 * and can be called from either.
 */
#include "sysinfo.h"

#include "flog.h"
#include "kelobase_config.h"
#include "utils.h"

#include <QGuiApplication>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>
#include <QSysInfo>
#include <QThread>
#include <QThreadPool>
#include <QUrl>
#include <memory>

namespace {

// There are two probes because the system may propose different proxies for the two schemes. The
// host macro has to expand to a string literal, as it is joined to the scheme at compile time.
const QUrl kHttpsProbeUrl(QStringLiteral("https://" CORVANE_PUBLIC_WEB_HOST));
const QUrl kHttpProbeUrl(QStringLiteral("http://" CORVANE_PUBLIC_WEB_HOST));

// Needs a current context on the calling thread, since glGetString() answers for that one. A null
// answer becomes an empty text.
QString glString(QOpenGLFunctions* functions, GLenum name)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(functions->glGetString(name)));
}

} // namespace

void operatingSystemInfo()
{
    FLOG_INFO << "operating system info" << flog::makeField("kernelType", QSysInfo::kernelType())
              << flog::makeField("kernelVersion", QSysInfo::kernelVersion())
              << flog::makeField("buildCpuArchitecture", QSysInfo::buildCpuArchitecture())
              << flog::makeField("currentCpuArchitecture", QSysInfo::currentCpuArchitecture())
              << flog::makeField("productName", QSysInfo::prettyProductName())
              << flog::makeField("productType", QSysInfo::productType())
              << flog::makeField("productVersion", QSysInfo::productVersion())
              << flog::makeField("desktop", utils::envValue("XDG_CURRENT_DESKTOP"))
              << flog::makeField("sessionType", utils::envValue("XDG_SESSION_TYPE"));
}

void videoCardInfo()
{
    // The instance is tested first because thread() is then called on it.
    if (!QGuiApplication::instance() || QThread::currentThread() != QGuiApplication::instance()->thread()) {
        FLOG_ERROR << "video card info needs the main thread of a gui application";
        return;
    }
    const auto screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        auto surface = std::make_unique<QOffscreenSurface>(screen);
        surface->create();
        auto context = std::make_unique<QOpenGLContext>();
        context->setScreen(screen);
        // The order matters: makeCurrent() is tried after the context was created and the surface
        // found valid. A failure of any of the three is logged for this screen, and the loop goes
        // on to the next.
        if (context->create() && surface->isValid() && context->makeCurrent(surface.get())) {
            QOpenGLFunctions* functions = context->functions();
            FLOG_INFO << "video card" << flog::makeField("manufacturer", glString(functions, GL_VENDOR))
                      << flog::makeField("cardName", glString(functions, GL_RENDERER))
                      << flog::makeField("driverVersion", glString(functions, GL_VERSION));
            context->doneCurrent();
        } else {
            FLOG_ERROR << "Failed to create OpenGL context, this is likely caused by issues with your graphics "
                          "driver. On some platforms a reboot might resolve this.";
        }
        // The context is destroyed before the surface it was drawing to.
        context.reset();
        surface->destroy();
    }
}

QString proxyTypeName(QNetworkProxy::ProxyType type)
{
    // There is no default label, so a compiler can warn when an enumerator is not handled; a value
    // outside the enum falls through to the text at the end.
    switch (type) {
    case QNetworkProxy::DefaultProxy:
        return QStringLiteral("DefaultProxy");
    case QNetworkProxy::Socks5Proxy:
        return QStringLiteral("Socks5Proxy");
    case QNetworkProxy::NoProxy:
        return QStringLiteral("NoProxy");
    case QNetworkProxy::HttpProxy:
        return QStringLiteral("HttpProxy");
    case QNetworkProxy::HttpCachingProxy:
        return QStringLiteral("HttpCachingProxy");
    case QNetworkProxy::FtpCachingProxy:
        return QStringLiteral("FtpCachingProxy");
    }
    return QStringLiteral("Unknown Type");
}

QString proxyCapabilityNames(QNetworkProxy::Capabilities capabilities)
{
    // The table's order fixes the order of the output: tunneling and host name lookup together
    // give "TunnelingCapability,HostNameLookupCapability", and no flag gives an empty text.
    static const std::pair<QNetworkProxy::Capability, const char*> names[] = {
        { QNetworkProxy::TunnelingCapability, "TunnelingCapability" },
        { QNetworkProxy::ListeningCapability, "ListeningCapability" },
        { QNetworkProxy::UdpTunnelingCapability, "UdpTunnelingCapability" },
        { QNetworkProxy::CachingCapability, "CachingCapability" },
        { QNetworkProxy::HostNameLookupCapability, "HostNameLookupCapability" },
    };
    QStringList set;
    for (const auto& [flag, name] : names) {
        if (capabilities.testFlag(flag))
            set << QString::fromLatin1(name);
    }
    return set.join(QLatin1Char(','));
}

void logSystemProxyInfo(const QUrl& url)
{
    const QList<QNetworkProxy> proxies
        = QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url, QNetworkProxyQuery::UrlRequest));
    for (const QNetworkProxy& proxy : proxies) {
        // The user name and password are reduced to whether they are set, and the host is masked,
        // so that the log does not carry them in full.
        FLOG_INFO << "system proxy info" << flog::makeField("scheme", url.scheme())
                  << flog::makeField("proxyType", proxyTypeName(proxy.type()))
                  << flog::makeField("host", utils::maskHost(proxy.hostName())) << flog::makeField("port", proxy.port())
                  << flog::makeField("caps", proxyCapabilityNames(proxy.capabilities()))
                  << flog::makeField("hasUsername", !proxy.user().isEmpty())
                  << flog::makeField("hasPassword", !proxy.password().isEmpty());
    }
}

void logSystemProxyInfoAsync()
{
    // The system lookup can block for a while, so it is kept off the calling thread. Using one
    // task for both probes keeps the https records ahead of the http ones.
    QThreadPool::globalInstance()->start([] {
        logSystemProxyInfo(kHttpsProbeUrl);
        logSystemProxyInfo(kHttpProbeUrl);
    });
}
