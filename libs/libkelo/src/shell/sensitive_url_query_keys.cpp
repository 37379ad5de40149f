/*
 * Holds the list of query keys to hide and applies it to URLs through utils::sanitizeUrl(). The
 * text overload parses first and then shares the QUrl path.
 */
#include "shell/sensitive_url_query_keys.h"

#include "utils.h"

QStringList sensitiveUrlQueryKeys()
{
    return { QStringLiteral("token"), QStringLiteral("username"), QStringLiteral("password"), QStringLiteral("exitUrl"),
        QStringLiteral("refreshedToken"), QStringLiteral("magicToken"), QStringLiteral("access_token"),
        QStringLiteral("refresh_token"), QStringLiteral("passwd"), QStringLiteral("pwd"), QStringLiteral("secret"),
        QStringLiteral("key"), QStringLiteral("apikey"), QStringLiteral("api_key"), QStringLiteral("sig"),
        QStringLiteral("signature"), QStringLiteral("auth"), QStringLiteral("authorization"),
        QStringLiteral("credential"), QStringLiteral("session"), QStringLiteral("sessionid") };
}

QUrl maskedUrlForLog(const QUrl& url)
{
    // An empty QUrl counts as invalid in Qt, so it is let through here by its own test.
    if (url.isValid() || url.isEmpty())
        return utils::sanitizeUrl(url, sensitiveUrlQueryKeys());
    QUrl shown;
    shown.setScheme(url.scheme());
    shown.setHost(url.host());
    return shown;
}

QString maskedUrlForLog(const QString& text)
{
    // RemovePassword leaves any password out of the final text as well.
    return maskedUrlForLog(QUrl(text, QUrl::TolerantMode)).toString(QUrl::RemovePassword);
}
