// The query keys of service and launch URLs whose values never reach the log,
// and the form in which such URLs are logged.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// "token", "username", "password", "exitUrl", "refreshedToken", "magicToken".
QStringList sensitiveUrlQueryKeys();

// The URL as it may appear in the log: no user-information password, the
// values of the sensitive query items (in the query and in a fragment written
// as one, keys in any case) replaced by "...". An invalid URL shows only its
// scheme and host, since its query cannot be read reliably.
QUrl maskedUrlForLog(const QUrl& url);
// The same for URL text from outside (a server's reply, say).
QString maskedUrlForLog(const QString& text);
