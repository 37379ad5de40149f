/*
 * Checks how a MediaServerListHandler stores the audio and video server lists, hands out a URL
 * from them and asks for new ones. Lists arrive through setLists(); getBestServer() picks from
 * them until they are too old, then clears them and emits requestLists. Until an answer comes, no
 * URL is given out. The tests move a fake clock for the age of the lists, but the refresh timer
 * runs in real time and needs the event loop.
 */
#include "log_capture.h"
#include "transport/media_server_list_handler.h"

#include <QSignalSpy>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// With a single entry the pick is predictable, whatever the other two values say.
QList<MediaServerInfo> list(const QString& url) { return { MediaServerInfo { url, 1, 1.0 } }; }

// A handler with short settings and a clock the test moves.
struct Fixture {
    // The settings are a refresh interval of 100 ms and a maximum list age of 50 ms. The spies are
    // built from the handler, so the handler has to be declared before them.
    Fixture()
        : handler(MediaServerListHandler::Settings { 100ms, 50ms })
        , requests(&handler, &MediaServerListHandler::requestLists)
        , received(&handler, &MediaServerListHandler::listsReceived)
    {
        // The clock captures this, so a Fixture must stay where it was built and not be copied.
        handler.setClock([this] { return now; });
    }
    // Moves only the time the handler reads. It does not make the refresh timer fire.
    void advance(qint64 ms) { now = now.addMSecs(ms); }

    QDateTime now = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
    MediaServerListHandler handler;
    QSignalSpy requests;
    QSignalSpy received;
};

} // namespace

TEST(MediaServerListHandler, DefaultSettings)
{
    const MediaServerListHandler::Settings settings;
    EXPECT_EQ(settings.refreshInterval, 30000ms);
    EXPECT_EQ(settings.maxListAge, 5000ms);
}

TEST(MediaServerListHandler, PicksUntilMaximumAgeThenRefreshes)
{
    Fixture f;
    f.handler.setEnabled(true);
    f.handler.setLists(list("audio.example:443"), list("video.example:443"));
    EXPECT_EQ(f.received.count(), 1);
    EXPECT_FALSE(f.handler.isRefreshTimerActive()) << "both lists filled";

    f.advance(50);
    EXPECT_EQ(f.handler.getBestServer(Media::Type::Audio), QUrl("media://audio.example:443"));
    EXPECT_EQ(f.handler.getBestServer(Media::Type::Video), QUrl("media://video.example:443"));
    EXPECT_EQ(f.handler.getBestServer(Media::Type::Unknown), QUrl("media://video.example:443"));
    EXPECT_EQ(f.requests.count(), 0);

    LogCapture log;
    f.advance(1);
    // At 51 ms the lists are too old. This one call drops both, sends one request and starts the
    // timer again.
    EXPECT_TRUE(f.handler.getBestServer(Media::Type::Audio).isEmpty());
    EXPECT_EQ(log.count("invalidating server list cache because it is too old"), 1u);
    EXPECT_EQ(f.requests.count(), 1);
    EXPECT_TRUE(f.handler.audioServers().isEmpty());
    EXPECT_TRUE(f.handler.isRefreshTimerActive());

    // Pending: nothing is handed out and nothing more is asked.
    f.advance(7);
    EXPECT_TRUE(f.handler.getBestServer(Media::Type::Video).isEmpty());
    const auto pending = log.withMessage("the server list request is pending.. will not hand out any server url");
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].field("type"), "Video");
    // Counted from the request at 51 ms to the current fake time of 58 ms.
    EXPECT_EQ(pending[0].field("since"), "7");
    EXPECT_EQ(f.requests.count(), 1);

    // The answer ends the pending state.
    f.handler.setLists(list("audio2.example:443"), list("video2.example:443"));
    EXPECT_EQ(f.handler.getBestServer(Media::Type::Audio), QUrl("media://audio2.example:443"));
}

TEST(MediaServerListHandler, RetriesWhileAListIsMissing)
{
    Fixture f;
    LogCapture log;
    // Enabled with empty lists: the timer runs, but nothing is asked at once.
    f.handler.setEnabled(true);
    EXPECT_TRUE(f.handler.isRefreshTimerActive());
    EXPECT_EQ(f.requests.count(), 0);
    EXPECT_TRUE(f.handler.getBestServer(Media::Type::Audio).isEmpty());
    EXPECT_EQ(log.count("the server list is not populated yet"), 1u);
    EXPECT_EQ(f.requests.count(), 0);

    // The refresh interval asks; without an answer it asks again and says how long it waited.
    ASSERT_TRUE(f.requests.wait(2000));
    // The fake clock stood still during the wait, so this step alone produces the timePassed of
    // 100 in the second request's record.
    f.advance(100);
    ASSERT_TRUE(f.requests.wait(2000));
    const auto late = log.withMessage("no response received for the server list request yet");
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0].field("timePassed"), "100");

    // One empty list: kept, logged, and the timer keeps running for a retry.
    f.handler.setLists(list("audio.example:443"), {});
    EXPECT_EQ(f.received.count(), 1);
    EXPECT_EQ(log.count("received an empty server list from remote"), 1u);
    EXPECT_TRUE(f.handler.isRefreshTimerActive());
    // An empty video list does not block audio: each type is answered from its own list.
    EXPECT_EQ(f.handler.getBestServer(Media::Type::Audio), QUrl("media://audio.example:443"));
    EXPECT_TRUE(f.handler.getBestServer(Media::Type::Video).isEmpty());

    // Disabling stops the timer and keeps the lists; a refresh is refused.
    f.handler.setEnabled(false);
    EXPECT_FALSE(f.handler.isRefreshTimerActive());
    f.handler.refreshLists();
    EXPECT_EQ(log.count("ignoring refresh request because the handler is not enabled"), 1u);
    EXPECT_EQ(f.handler.audioServers().size(), 1);
}

TEST(MediaServerListHandler, EmptyUrlInListIsNotHandedOut)
{
    Fixture f;
    LogCapture log;
    // The handler is not enabled here, yet lists can be set and picked from. The two entries fail
    // in different ways: one is empty, the other has text that cannot be turned into a usable URL.
    // Both give an empty result, each with its own log message.
    f.handler.setLists({ MediaServerInfo { "", 1, 1.0 } }, { MediaServerInfo { "://", 1, 1.0 } });
    EXPECT_TRUE(f.handler.getBestServer(Media::Type::Audio).isEmpty());
    EXPECT_EQ(log.count("picked an empty media server url in our internal list"), 1u);
    EXPECT_TRUE(f.handler.getBestServer(Media::Type::Video).isEmpty());
    EXPECT_EQ(log.count("could not fix the media server url in any way"), 1u);
}
