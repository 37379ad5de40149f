// The query keys of service and launch URLs whose values never reach the log,
// and the form in which such URLs are logged.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// The launch URL's "token", "username", "password", "exitUrl", "refreshedToken"
// and "magicToken", and every key that names a credential: "access_token",
// "refresh_token", "passwd", "pwd", "secret", "key", "apikey", "api_key", "sig",
// "signature", "auth", "authorization", "credential", "session", "sessionid".
// The one table of the log's URLs: stream and service URLs and the program's
// arguments.
QStringList sensitiveUrlQueryKeys();

// The URL as it may appear in the log: its user information and its fragment
// replaced by "...", and the values of the sensitive query items (keys in any
// case) too. An invalid URL shows only its scheme and host, since its query
// cannot be read reliably.
QUrl maskedUrlForLog(const QUrl& url);
// The same for URL text from outside (a server's reply, say).
QString maskedUrlForLog(const QString& text);
