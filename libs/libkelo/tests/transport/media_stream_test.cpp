#include "transport/media_stream.h"

#include "log_capture.h"
#include "room/user.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

MediaStreamInfo info(const QString& url, StreamDir::Type dir = StreamDir::Downstream)
{
    MediaStreamInfo i;
    i.id = "s1";
    i.url = QUrl(url, QUrl::TolerantMode);
    i.streamAccessKey = "key";
    i.content = StreamContent::VideoFace;
    i.dir = dir;
    i.createdAt = 18446744073709551615ull;
    return i;
}

std::string text(const MediaServerInfo& server)
{
    auto os = flog::makeStream();
    os << server;
    return std::move(os).str();
}

} // namespace

TEST(MediaStream, AccessKeyChangesEmitOnce)
{
    MediaStream stream(info("media://host:443/s1"), nullptr);
    QSignalSpy changed(&stream, &MediaStream::streamAccessKeyChanged);
    LogCapture log;

    stream.setStreamAccessKey("key");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(log.records().empty()) << describe(log.records());

    // Different, then empty, then non-empty again: each one change.
    const QByteArray keys[] = { "other", "", "again" };
    int expected = 0;
    for (const QByteArray& key : keys) {
        stream.setStreamAccessKey(key);
        ASSERT_EQ(changed.count(), ++expected);
        EXPECT_EQ(changed.last().at(0).toByteArray(), key);
        EXPECT_EQ(stream.streamAccessKey(), key);
    }
    const auto records = log.withMessage("media stream access key changed");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].level, flog::DEBU);
    for (const auto& record : records)
        EXPECT_EQ(record.text.find("other"), std::string::npos) << "the key is never logged";
}

TEST(MediaStream, RelaySchemeAndDirection)
{
    struct Row {
        const char* url;
        bool skarn;
    };
    const Row rows[] = {
        { "skarn://relay.example:8888/s1", true },
        { "media://host/s1", false },
        { "https://host/s1", false },
        { "", false },
        { "skarnx://host/s1", false },
    };
    for (const Row& row : rows) {
        MediaStream stream(info(row.url), nullptr);
        EXPECT_EQ(stream.isSkarnStream(), row.skarn) << row.url;
    }
    EXPECT_TRUE(MediaStream(info("media://h/s", StreamDir::Upstream), nullptr).isUpstream());
    EXPECT_FALSE(MediaStream(info("media://h/s", StreamDir::Downstream), nullptr).isUpstream());
}

TEST(MediaStream, LogForms)
{
    UserInfo record;
    record.id = "u1";
    record.source = UserSource::App;
    User owner(record);
    auto* stream = new MediaStream(info("media://host:443/s1"), &owner);
    EXPECT_EQ(stream->owner(), &owner);
    EXPECT_EQ(toText(stream),
        "MediaStream{id=s1,createdAt=18446744073709551615,url=media://host:443/s1,content=VideoFace,dir=Downstream,"
        "owner="
            + toText(&owner) + "}");
    EXPECT_EQ(toText(&owner).rfind("User[UserInfo{id=u1,source=App,flags={},", 0), 0u) << toText(&owner);

    // No participant as parent, an invalid URL, a content outside the enumeration.
    QObject notAUser;
    MediaStreamInfo odd = info("");
    odd.content = static_cast<StreamContent::Type>(9);
    MediaStream orphan(std::move(odd), &notAUser);
    EXPECT_EQ(orphan.owner(), nullptr);
    EXPECT_EQ(toText(&orphan),
        "MediaStream{id=s1,createdAt=18446744073709551615,url=invalid_url,content=invalid,dir=Downstream,"
        "owner=User[nullptr]}");
    EXPECT_EQ(toText(static_cast<MediaStream*>(nullptr)), "MediaStream{nullptr}");
    EXPECT_EQ(toText(static_cast<User*>(nullptr)), "User[nullptr]");

    EXPECT_EQ(text(MediaServerInfo { "media.example:443", 4294967295u, 0.25 }),
        "MediaServerInfo{url=media.example:443,priority=4294967295,weight=0.25}");
    EXPECT_EQ(text(MediaServerInfo {}), "MediaServerInfo{url=,priority=0,weight=0}");
    EXPECT_EQ(flog::valueText(QList<MediaServerInfo> { { "a", 1, 0.5 }, { "b", 1, 1 } }),
        "[MediaServerInfo{url=a,priority=1,weight=0.5},MediaServerInfo{url=b,priority=1,weight=1}]");

    // The credentials a server's URLs carry never reach the log.
    MediaStream withCredentials(info("media://bob:hunter2@host:443/s1?Token=t0k3n&x=1#frag"), nullptr);
    EXPECT_EQ(toText(&withCredentials),
        "MediaStream{id=s1,createdAt=18446744073709551615,url=media://...@host:443/s1?x=1&Token=...#...,"
        "content=VideoFace,dir=Downstream,owner=User[nullptr]}");
    EXPECT_EQ(text(MediaServerInfo { "media://bob:hunter2@media.example:443?token=t0k3n", 1, 1 }),
        "MediaServerInfo{url=media://...@media.example:443?token=...,priority=1,weight=1}");
}

TEST(MediaStream, CreationAndDestructionAreLogged)
{
    LogCapture log;
    {
        MediaStream stream(info("media://host/s1"), nullptr);
    }
    EXPECT_EQ(log.count("media stream created"), 1u);
    const auto destroyed = log.withMessage("media stream destroyed");
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].field("obj").rfind("MediaStream{id=s1,", 0), 0u);
}
