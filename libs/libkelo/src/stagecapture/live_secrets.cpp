#include "stagecapture/live_secrets.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace stagecapture {

namespace {

struct SecretList {
    std::mutex mutex;
    std::vector<std::string> secrets;
};

SecretList& secretList()
{
    static SecretList* list = new SecretList;
    return *list;
}

bool isStreamScheme(const QString& url)
{
    return url.startsWith(QLatin1String("rtmp://"), Qt::CaseInsensitive)
        || url.startsWith(QLatin1String("rtmps://"), Qt::CaseInsensitive);
}

// Where the path starts (after "scheme://authority"), or -1.
qsizetype pathStart(const QString& url)
{
    const qsizetype authority = url.indexOf(QLatin1String("://")) + 3;
    return url.indexOf(QLatin1Char('/'), authority);
}

} // namespace

void registerLiveSecret(const std::string& secret)
{
    if (secret.empty())
        return;
    SecretList& list = secretList();
    std::lock_guard lock(list.mutex);
    list.secrets.push_back(secret);
}

void withdrawLiveSecret(const std::string& secret)
{
    SecretList& list = secretList();
    std::lock_guard lock(list.mutex);
    const auto found = std::find(list.secrets.begin(), list.secrets.end(), secret);
    if (found != list.secrets.end())
        list.secrets.erase(found);
}

std::string maskLiveSecrets(std::string text)
{
    SecretList& list = secretList();
    std::lock_guard lock(list.mutex);
    for (const std::string& secret : list.secrets) {
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
            text.replace(at, secret.size(), "...");
    }
    return text;
}

QString streamKeyOf(const QString& url)
{
    if (!isStreamScheme(url))
        return {};
    const qsizetype path = pathStart(url);
    if (path < 0)
        return {};
    const qsizetype lastSlash = url.lastIndexOf(QLatin1Char('/'));
    if (lastSlash < path)
        return {};
    return url.mid(lastSlash + 1);
}

QString maskedStreamUrl(const QString& url)
{
    if (!isStreamScheme(url))
        return url;
    QString masked = url;
    const QString key = streamKeyOf(url);
    if (!key.isEmpty())
        masked = masked.left(masked.size() - key.size()) + QLatin1String("...");
    // A password in the authority ("rtmp://user:password@host/...").
    const qsizetype authority = masked.indexOf(QLatin1String("://")) + 3;
    qsizetype authorityEnd = masked.indexOf(QLatin1Char('/'), authority);
    if (authorityEnd < 0)
        authorityEnd = masked.size();
    const qsizetype at = masked.lastIndexOf(QLatin1Char('@'), authorityEnd - 1);
    if (at >= authority) {
        const qsizetype colon = masked.indexOf(QLatin1Char(':'), authority);
        if (colon >= 0 && colon < at)
            masked.replace(colon + 1, at - colon - 1, QLatin1String("..."));
    }
    return masked;
}

} // namespace stagecapture
