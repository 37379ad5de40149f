#include "shell/sensitive_url_query_keys.h"

#include "utils.h"

QStringList sensitiveUrlQueryKeys()
{
    return { QStringLiteral("token"), QStringLiteral("username"), QStringLiteral("password"), QStringLiteral("exitUrl"),
        QStringLiteral("refreshedToken"), QStringLiteral("magicToken") };
}

QUrl maskedUrlForLog(const QUrl& url)
{
    if (url.isValid() || url.isEmpty())
        return utils::sanitizeUrl(url, sensitiveUrlQueryKeys());
    QUrl shown;
    shown.setScheme(url.scheme());
    shown.setHost(url.host());
    return shown;
}

QString maskedUrlForLog(const QString& text)
{
    return maskedUrlForLog(QUrl(text, QUrl::TolerantMode)).toString(QUrl::RemovePassword);
}
