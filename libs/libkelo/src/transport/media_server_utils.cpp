/*
 * Prepares received media servers for a weighted random choice and repairs their addresses.
 * convertToMediaServerList() turns priorities into running sums from 0 to 1, and pickMediaServer()
 * relies on that rising order when it looks for the first weight above a random number. The
 * remaining functions read single facts from URLs and stream contents.
 */
#include "transport/media_server_utils.h"

#include "clientService/clientService.pb.h"
#include "flog.h"
#include "shell/sensitive_url_query_keys.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cstdint>

QList<MediaServerInfo> convertToMediaServerList(
    const google::protobuf::RepeatedPtrField<clientService::MediaServer>& servers)
{
    QList<MediaServerInfo> result;
    if (servers.empty())
        return result;
    result.reserve(servers.size());
    std::uint64_t total = 0;
    for (const auto& server : servers) {
        MediaServerInfo info;
        info.url = QString::fromStdString(server.uri());
        if (info.url.isEmpty()) {
            FLOG_ERROR << "media server url is empty in received media server list"
                       << flog::makeField("priority", server.priority());
            continue;
        }
        info.priority = server.priority();
        // Only servers that are kept count towards the total, otherwise the last weight would fall
        // short of 1.
        total += info.priority;
        result.append(info);
    }
    if (total == 0) {
        FLOG_WARNING << "all media servers have zero priority" << flog::makeField("servers", result);
        return result;
    }
    double sum = 0.0;
    for (auto& info : result) {
        // Priorities 1, 3 and 0 have a total of 4 and get the weights 0.25, 1.0 and 1.0.
        sum += static_cast<double>(info.priority) / static_cast<double>(total);
        info.weight = sum;
    }
    return result;
}

MediaServerInfo pickMediaServer(const QList<MediaServerInfo>& servers, std::optional<double> random)
{
    if (servers.isEmpty()) {
        FLOG_ERROR << "given server list is empty";
        return {};
    }
    // Takes the upper 53 bits, as many as a double holds exactly, and scales them to [0, 1); 1.0
    // itself cannot occur.
    const double x = random ? *random : static_cast<double>(QRandomGenerator::global()->generate64() >> 11) * 0x1.0p-53;
    for (const auto& server : servers) {
        // With weights 0.25 and 1.0, an x of 0.1 picks the first server and 0.25 the second. An
        // entry of priority 0 repeats the weight before it, so the loop passes it over.
        if (server.weight > x)
            return server;
    }
    // Reached when no weight exceeds x, as when all priorities are 0; each server then gets an
    // equal share. Four servers and an x of 0.6 give 2.4, hence index 2.
    const qsizetype n = servers.size();
    // x outside [0, 1) is caller error; clamp so that the index stays in the list.
    const double scaled = std::clamp(x, 0.0, 1.0) * static_cast<double>(n);
    const qsizetype index = std::min<qsizetype>(n - 1, static_cast<qsizetype>(scaled));
    return servers.at(index);
}

QUrl fixMediaServerUrl(const QString& mediaServerUrl)
{
    const QUrl url(mediaServerUrl, QUrl::TolerantMode);
    if (!url.host(QUrl::FullyDecoded).isEmpty())
        return url;
    const QUrl withScheme(QStringLiteral("media://") + mediaServerUrl, QUrl::TolerantMode);
    if (!withScheme.host(QUrl::FullyDecoded).isEmpty())
        return withScheme;
    // Logged as read with the scheme in front: read on its own, the text's user
    // information would pass for a scheme and a path, which are not masked.
    FLOG_ERROR << "could not fix the media server url in any way"
               << flog::makeField("mediaServerUrl", maskedUrlForLog(withScheme).toString(QUrl::RemovePassword));
    return {};
}

QString streamIdFromUrl(const QUrl& url)
{
    if (!url.isValid() || url.host(QUrl::FullyDecoded).isEmpty())
        return {};
    QString path = url.path(QUrl::FullyDecoded);
    // Only one slash is removed, so "/a/b" becomes "a/b".
    if (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return path;
}

Media::Type mediaTypeOf(StreamContent::Type content)
{
    switch (content) {
    case StreamContent::VideoFace:
    case StreamContent::VideoScreen:
        return Media::Type::Video;
    case StreamContent::Audio:
        return Media::Type::Audio;
    default:
        return Media::Type::Unknown;
    }
}
