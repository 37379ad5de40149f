#include "clientService/clientService.pb.h"
#include "log_capture.h"
#include "transport/media_server_utils.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

google::protobuf::RepeatedPtrField<clientService::MediaServer> servers(
    const std::vector<std::pair<std::string, std::uint32_t>>& entries)
{
    google::protobuf::RepeatedPtrField<clientService::MediaServer> out;
    for (const auto& [uri, priority] : entries) {
        auto* server = out.Add();
        server->set_uri(uri);
        server->set_priority(priority);
    }
    return out;
}

QList<double> weightsOf(const QList<MediaServerInfo>& list)
{
    QList<double> weights;
    for (const auto& server : list)
        weights << server.weight;
    return weights;
}

} // namespace

TEST(MediaServerList, ConversionAndWeightedPicks)
{
    struct Pick {
        double x;
        QString url;
    };
    struct Row {
        const char* name;
        std::vector<std::pair<std::string, std::uint32_t>> entries;
        QStringList urls;
        QList<double> weights;
        std::vector<Pick> picks;
        size_t warnings;
        size_t errors;
    };
    const Row rows[] = {
        { "weights 1,1,2", { { "a:1", 1 }, { "b:1", 1 }, { "c:1", 2 } }, { "a:1", "b:1", "c:1" }, { 0.25, 0.5, 1.0 },
            { { 0.1, "a:1" }, { 0.25, "b:1" }, { 0.75, "c:1" }, { 0.0, "a:1" }, { 0.999999, "c:1" } }, 0, 0 },
        { "zero priority never picked", { { "a:1", 0 }, { "b:1", 5 } }, { "a:1", "b:1" }, { 0.0, 1.0 },
            { { 0.0, "b:1" }, { 0.5, "b:1" } }, 0, 0 },
        { "all zero: uniform", { { "a:1", 0 }, { "b:1", 0 }, { "c:1", 0 } }, { "a:1", "b:1", "c:1" }, { 0, 0, 0 },
            { { 0.5, "b:1" }, { 0.0, "a:1" }, { 0.99, "c:1" } }, 1, 0 },
        { "empty uri dropped, its priority not counted", { { "", 7 }, { "a:1", 1 }, { "b:1", 3 } }, { "a:1", "b:1" },
            { 0.25, 1.0 }, { { 0.2, "a:1" }, { 0.3, "b:1" } }, 0, 1 },
        // The sum passes 32 bits: computed in 64, so the weights stay right.
        { "priorities beyond 32 bits", { { "a:1", 4000000000u }, { "b:1", 4000000000u } }, { "a:1", "b:1" },
            { 0.5, 1.0 }, { { 0.49, "a:1" }, { 0.5, "b:1" } }, 0, 0 },
        { "only empty uris", { { "", 1 } }, {}, {}, {}, 1, 1 },
        { "empty input", {}, {}, {}, {}, 0, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        LogCapture log;
        const QList<MediaServerInfo> list = convertToMediaServerList(servers(row.entries));
        QStringList urls;
        for (const auto& server : list)
            urls << server.url;
        EXPECT_EQ(urls, row.urls);
        EXPECT_EQ(weightsOf(list), row.weights);
        EXPECT_EQ(log.count("all media servers have zero priority"), row.warnings);
        EXPECT_EQ(log.count("media server url is empty in received media server list"), row.errors);
        for (const Pick& pick : row.picks)
            EXPECT_EQ(pickMediaServer(list, pick.x).url, pick.url) << "x=" << pick.x;
    }
}

TEST(MediaServerList, PickFromEmptyListAndRandomRange)
{
    LogCapture log;
    EXPECT_EQ(pickMediaServer({}, 0.5), MediaServerInfo());
    EXPECT_EQ(log.count("given server list is empty"), 1u);

    // Without a given number the pick follows the weights: the zero entry never comes up.
    google::protobuf::RepeatedPtrField<clientService::MediaServer> input = servers({ { "a:1", 0 }, { "b:1", 1 } });
    const auto list = convertToMediaServerList(input);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(pickMediaServer(list).url, "b:1");
    // A uniform list with the generator: every entry comes up.
    const auto uniform = convertToMediaServerList(servers({ { "a:1", 0 }, { "b:1", 0 } }));
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i)
        seen << pickMediaServer(uniform).url;
    EXPECT_EQ(seen, QSet<QString>({ "a:1", "b:1" }));
}

TEST(MediaServerList, AddressRepairAndStreamIds)
{
    struct Row {
        QString input;
        QString expected;
    };
    const Row rows[] = {
        { "media-1.example.net:7443", "media://media-1.example.net:7443" },
        { "10.0.0.5:443", "media://10.0.0.5:443" },
        { "[2001:db8::1]:443", "media://[2001:db8::1]:443" },
        { "https://media.example.net:8443/path", "https://media.example.net:8443/path" },
        { "media.example.net", "media://media.example.net" },
        { "", "" },
        { "/only/a/path", "" },
        { "://", "" },
    };
    for (const Row& row : rows) {
        LogCapture log;
        const QUrl url = fixMediaServerUrl(row.input);
        EXPECT_EQ(url.toString(), row.expected) << row.input.toStdString();
        EXPECT_EQ(log.count("could not fix the media server url in any way"), row.expected.isEmpty() ? 1u : 0u)
            << row.input.toStdString();
    }

    const std::pair<QString, QString> ids[] = {
        { "media://host:443/abc-123", "abc-123" },
        { "skarn://relay.example/stream%20one", "stream one" },
        { "media://host:443/", "" },
        { "media://host:443", "" },
        { "/abc-123", "" },
        { "", "" },
        { "file:///tmp/x", "" },
    };
    for (const auto& [url, id] : ids)
        EXPECT_EQ(streamIdFromUrl(QUrl(url)), id) << url.toStdString();
}

TEST(MediaServerList, MediaTypeOfContent)
{
    EXPECT_EQ(mediaTypeOf(StreamContent::VideoFace), Media::Type::Video);
    EXPECT_EQ(mediaTypeOf(StreamContent::VideoScreen), Media::Type::Video);
    EXPECT_EQ(mediaTypeOf(StreamContent::Audio), Media::Type::Audio);
    EXPECT_EQ(mediaTypeOf(StreamContent::Unknown), Media::Type::Unknown);
    EXPECT_EQ(mediaTypeOf(static_cast<StreamContent::Type>(42)), Media::Type::Unknown);
}
