#include "launch_url_handler.h"

#include "buildinfo.h"
#include "shell/command_line_options.h"
#include "flog.h"
#include "launch_url_server.h"
#include "shell/sensitive_url_query_keys.h"
#include "utils.h"

#include <QDesktopServices>

LaunchUrlHandler::LaunchUrlHandler(const CommandLineOptions& options, QObject* parent)
    : QObject(parent)
    , m_server(new LaunchUrlServer(this))
{
    for (const QString& scheme : buildinfo::urlSchemes())
        QDesktopServices::setUrlHandler(scheme, this, "urlChanged");

    const QString& text = options.url;
    const QUrl url(text, QUrl::TolerantMode);
    if (url.isValid()) {
        m_url = url;
        FLOG_INFO << "got url string from command line" << flog::makeField("obj", this)
                  << flog::makeField("url", utils::sanitizeUrl(m_url, sensitiveUrlQueryKeys()));
    } else if (!text.isEmpty()) {
        FLOG_WARNING << "invalid url given on command line" << flog::makeField("obj", this)
                     << flog::makeField(
                            "urlString", utils::maskSensitiveArguments({ text }, sensitiveUrlQueryKeys()).value(0));
    }

    // A URL handed over by a later start arrives as if the desktop had opened it
    // (not through QDesktopServices::openUrl, which could hand it to the desktop
    // and so to yet another start of the client).
    connect(m_server, &LaunchUrlServer::urlReceived, this, &LaunchUrlHandler::urlChanged);
    m_server->listen(LaunchUrlServer::defaultPath());
}

LaunchUrlHandler::~LaunchUrlHandler()
{
    // Qt warns about handlers destroyed while still registered.
    for (const QString& scheme : buildinfo::urlSchemes())
        QDesktopServices::unsetUrlHandler(scheme);
}
