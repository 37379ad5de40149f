// The upstream handler with a real server list handler and a loopback media
// server: when streams are made, replaced and ended, and what it reports.
#include "core/shutdown_handler.h"
#include "log_capture.h"
#include "media_server_test_peer.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"
#include "transport/media_server_list_handler.h"
#include "transport/network_stream.h"
#include "transport/upstream_handler.h"
#include "video/video_encoder.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
using testsupport::MediaServerTestPeer;

namespace {

MediaServerListSettings longLivedLists()
{
    MediaServerListSettings settings;
    settings.maxListAge = 600s;
    return settings;
}

class UpstreamHandlerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        LogCapture::instance();
        testsupport::trustOnlyInQtDefaults(testsupport::programAuthority());
    }

    UpstreamHandlerTest()
        : lists(longLivedLists())
    {
        NetworkStreamTiming timing;
        timing.connectDelayMin = 10ms;
        timing.connectDelayMax = 30ms;
        timing.ping = 500ms;
        timing.deleteDelayMin = 100ms;
        timing.deleteDelayMax = 200ms;
        NetworkStream::setTiming(timing);
        NetworkStream::setConnectionMode(NetworkStream::Dynamic);
        lists.setEnabled(true);
        peer = std::make_unique<MediaServerTestPeer>(testsupport::programAuthority().issue());
        testsupport::pinPublicKeyOf(peer->certificate());
        handler = std::make_unique<UpstreamHandler>(*shutdown.registry(), StreamContent::Audio, &lists,
            [this](NetworkStream* stream) { streams.push_back(stream); });
    }

    ~UpstreamHandlerTest() override
    {
        handler.reset();
        for (const auto& stream : streams)
            delete stream.data();
        peer.reset();
        testsupport::clearTestPins();
        NetworkStream::setTiming(NetworkStreamTiming());
    }

    void serveFrom(const QUrl& url)
    {
        const QList<MediaServerInfo> servers { MediaServerInfo { url.toString(), 1, 1.0 } };
        lists.setLists(servers, servers);
    }

    void configure(bool enabled = true)
    {
        handler->setJoinToken("join-token");
        handler->setRoomId("room-1");
        handler->setSubroomId("lobby");
        handler->setEnabled(enabled);
    }

    bool waitState(StreamState::Type state, std::chrono::milliseconds timeout = 10s)
    {
        return QTest::qWaitFor([&] { return handler->state() == state; }, static_cast<int>(timeout.count()));
    }

    bool waitGone(const QPointer<NetworkStream>& stream)
    {
        return QTest::qWaitFor([&] { return stream.isNull(); }, 10000);
    }

    std::vector<mediaService::ControlMsgFromClient> upstreamRequests() const
    {
        std::vector<mediaService::ControlMsgFromClient> result;
        for (const auto& received : peer->received([](const auto& msg) { return msg.has_upstreamrequest(); }))
            result.push_back(received.msg);
        return result;
    }

    ShutdownHandler shutdown;
    MediaServerListHandler lists;
    std::unique_ptr<MediaServerTestPeer> peer;
    std::unique_ptr<UpstreamHandler> handler;
    std::vector<QPointer<NetworkStream>> streams;
};

} // namespace

TEST(UpstreamHandlerConstructionTest, ThrowsWithoutHandoffOrContent)
{
    ShutdownHandler shutdown;
    MediaServerListHandler lists;
    const auto message = [&](StreamContent::Type content, UpstreamHandler::Handoff handoff) {
        try {
            UpstreamHandler handler(*shutdown.registry(), content, &lists, std::move(handoff));
        } catch (const flog::exception& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    const auto handoff = [](NetworkStream*) {};
    EXPECT_EQ(message(StreamContent::Audio, {}), "handoff function cannot be empty");
    EXPECT_EQ(message(StreamContent::Unknown, handoff), "invalid content type");
    EXPECT_EQ(message(StreamContent::Unknown, {}), "handoff function cannot be empty");
    EXPECT_EQ(message(StreamContent::VideoScreen, handoff), "");
}

TEST_F(UpstreamHandlerTest, OneStreamOnceEveryConditionHoldsAndTheListsArrived)
{
    QSignalSpy states(handler.get(), &UpstreamHandler::stateChanged);
    EXPECT_EQ(handler->statistics(), nullptr);
    handler->setJoinToken("join-token");
    handler->setRoomId("room-1");
    handler->setEnabled(true);
    serveFrom(peer->url());
    EXPECT_TRUE(streams.empty()); // no subroom id yet

    lists.refreshLists(); // a request is pending: no server is handed out
    handler->setSubroomId("lobby");
    EXPECT_TRUE(streams.empty());
    EXPECT_EQ(handler->state(), StreamState::NoStream);
    EXPECT_EQ(states.count(), 0);

    serveFrom(peer->url());
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(handler->state(), StreamState::Starting);
    ASSERT_TRUE(waitState(StreamState::Live));
    EXPECT_EQ(handler->transportType(), NetworkStream::QUIC);
    serveFrom(peer->url()); // more lists while live: still one stream
    EXPECT_EQ(streams.size(), 1u);
    const auto requests = upstreamRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].upstreamrequest().streamcontenttype(), common::AUDIO);
    EXPECT_EQ(requests[0].upstreamrequest().roomid(), "room-1");
    EXPECT_EQ(requests[0].upstreamrequest().subroomid(), "lobby");
    EXPECT_EQ(requests[0].upstreamrequest().accesstoken(), "join-token");
    EXPECT_FALSE(requests[0].upstreamrequest().allowduplicatedownstreams());
}

TEST_F(UpstreamHandlerTest, AStreamDroppedByTheServerIsReplacedAtOnce)
{
    serveFrom(peer->url());
    configure();
    ASSERT_TRUE(waitState(StreamState::Live));
    QPointer<NetworkStream> first = streams.at(0);
    QSignalSpy types(handler.get(), &UpstreamHandler::transportTypeChanged);
    QSignalSpy states(handler.get(), &UpstreamHandler::stateChanged);
    peer->closeAll();
    ASSERT_TRUE(waitGone(first));
    ASSERT_EQ(types.count(), 1);
    EXPECT_EQ(types[0][0].value<NetworkStream::TransportType>(), NetworkStream::Unknown);
    ASSERT_GE(states.count(), 2);
    EXPECT_EQ(states[0][0].value<StreamState::Type>(), StreamState::NoStream);
    EXPECT_EQ(states[1][0].value<StreamState::Type>(), StreamState::Starting);
    ASSERT_EQ(streams.size(), 2u);
    ASSERT_TRUE(waitState(StreamState::Live));
    EXPECT_EQ(handler->transportType(), NetworkStream::QUIC);
}

TEST_F(UpstreamHandlerTest, DisablingWhileStartingEndsTheStreamAndNoneFollows)
{
    serveFrom(peer->url());
    configure();
    ASSERT_EQ(handler->state(), StreamState::Starting);
    QPointer<NetworkStream> first = streams.at(0);
    QSignalSpy destruction(handler.get(), &UpstreamHandler::requestDestruction);
    handler->setEnabled(false);
    EXPECT_EQ(destruction.count(), 1);
    EXPECT_EQ(handler->state(), StreamState::Starting); // until the stream is gone
    ASSERT_TRUE(waitGone(first));
    EXPECT_EQ(handler->state(), StreamState::NoStream);
    QTest::qWait(300);
    EXPECT_EQ(streams.size(), 1u);
    EXPECT_EQ(destruction.count(), 1);
}

TEST_F(UpstreamHandlerTest, TokenChangeKeepsTheStreamRoomChangeReplacesIt)
{
    serveFrom(peer->url());
    configure();
    ASSERT_TRUE(waitState(StreamState::Live));
    QPointer<NetworkStream> first = streams.at(0);
    handler->setJoinToken("join-token"); // unchanged
    handler->setJoinToken("new-token");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !peer->received([](const auto& msg) { return msg.has_updateaccesstoken(); }).empty(); }, 5000));
    EXPECT_EQ(peer->received([](const auto& msg) { return msg.has_updateaccesstoken(); })
                  .at(0)
                  .msg.updateaccesstoken()
                  .accesstoken(),
        "new-token");
    EXPECT_EQ(streams.size(), 1u);
    EXPECT_FALSE(first.isNull());

    handler->setRoomId("room-2");
    ASSERT_TRUE(waitGone(first));
    ASSERT_EQ(streams.size(), 2u);
    ASSERT_TRUE(waitState(StreamState::Live));
    const auto requests = upstreamRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].upstreamrequest().roomid(), "room-2");
    EXPECT_EQ(requests[1].upstreamrequest().accesstoken(), "new-token");
}

// Leaving the room empties its token: the live stream ends, and the emptied
// token is no update it sends or warns about.
TEST_F(UpstreamHandlerTest, AnEmptiedTokenEndsTheStreamWithoutAnUpdate)
{
    serveFrom(peer->url());
    configure();
    ASSERT_TRUE(waitState(StreamState::Live));
    QPointer<NetworkStream> first = streams.at(0);
    LogCapture::instance().clear();
    handler->setJoinToken(QByteArray());
    ASSERT_TRUE(waitGone(first));
    EXPECT_TRUE(waitState(StreamState::NoStream));
    EXPECT_EQ(streams.size(), 1u);
    EXPECT_EQ(LogCapture::instance().count("aborting token update due to empty token"), 0u);
    EXPECT_TRUE(peer->received([](const auto& msg) { return msg.has_updateaccesstoken(); }).empty());
}

TEST_F(UpstreamHandlerTest, AnotherVideoEncoderReplacesTheStream)
{
    handler = std::make_unique<UpstreamHandler>(*shutdown.registry(), StreamContent::VideoFace, &lists,
        [this](NetworkStream* stream) { streams.push_back(stream); });
    VideoEncoder first;
    VideoEncoder second;
    handler->setVideoEncoder(&first);
    serveFrom(peer->url());
    configure();
    ASSERT_TRUE(waitState(StreamState::Live));
    QSignalSpy destruction(handler.get(), &UpstreamHandler::requestDestruction);
    QSignalSpy firstKeyframes(&first, &VideoEncoder::keyframeRequested);

    handler->setVideoEncoder(&first); // the same: nothing
    EXPECT_EQ(destruction.count(), 0);
    emit handler->keyframeRequested();
    EXPECT_EQ(firstKeyframes.count(), 1);

    // The encoder's frames reach the peer through the stream.
    emit first.outVideoFrameData(VideoFrameData(VideoCodec::VP8, 5, true, QByteArray("frame"), 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->payloadsReceived() == 1; }, 5000));

    QPointer<NetworkStream> stream = streams.at(0);
    handler->setVideoEncoder(&second);
    EXPECT_EQ(destruction.count(), 1);
    ASSERT_TRUE(waitGone(stream));
    emit handler->keyframeRequested();
    EXPECT_EQ(firstKeyframes.count(), 1); // no longer wired to the first encoder
    ASSERT_EQ(streams.size(), 2u);
    ASSERT_TRUE(waitState(StreamState::Live));

    stream = streams.at(1);
    handler->setVideoEncoder(nullptr);
    EXPECT_EQ(destruction.count(), 2);
    ASSERT_TRUE(waitGone(stream));
    ASSERT_EQ(streams.size(), 3u);
}

TEST_F(UpstreamHandlerTest, AnObjectThatEncodesNoFramesIsRefused)
{
    VideoEncoder encoder;
    handler->setVideoEncoder(&encoder);
    QSignalSpy destruction(handler.get(), &UpstreamHandler::requestDestruction);
    QSignalSpy keyframes(&encoder, &VideoEncoder::keyframeRequested);
    LogCapture::instance().clear();

    QObject notAnEncoder;
    handler->setVideoEncoder(&notAnEncoder);
    EXPECT_EQ(destruction.count(), 0);
    EXPECT_EQ(LogCapture::instance().count("refusing an upstream video source that encodes no frames"), 1u);
    emit handler->keyframeRequested();
    EXPECT_EQ(keyframes.count(), 1); // the encoder stays wired
}

TEST_F(UpstreamHandlerTest, ConnectionErrorFlag)
{
    // A server that refuses every connection: the stream reports a failure.
    QUrl dead = peer->url();
    {
        MediaServerTestPeer other(testsupport::programAuthority().issue());
        dead = other.url();
    }
    serveFrom(dead);
    QSignalSpy flags(handler.get(), &UpstreamHandler::hasConnectionErrorChanged);
    configure();
    ASSERT_TRUE(flags.wait(10000));
    EXPECT_TRUE(handler->hasConnectionError());
    ASSERT_EQ(flags.count(), 1);

    // The next stream reaches a working server: the flag is cleared when it goes live.
    serveFrom(peer->url());
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler->state() == StreamState::Live; }, 15000));
    EXPECT_FALSE(handler->hasConnectionError());
    ASSERT_EQ(flags.count(), 2);
    EXPECT_FALSE(flags[1][0].toBool());

    // Set while enabled, cleared by disabling; a failure while disabled does not set it.
    NetworkStream* live = streams.back();
    emit live->serviceError(ErrorInfo {});
    EXPECT_TRUE(handler->hasConnectionError());
    handler->setEnabled(false);
    EXPECT_FALSE(handler->hasConnectionError());
    ASSERT_EQ(flags.count(), 4);
    if (!streams.back().isNull())
        emit streams.back()->serviceError(ErrorInfo {});
    EXPECT_FALSE(handler->hasConnectionError());
    EXPECT_EQ(flags.count(), 4);
}

TEST_F(UpstreamHandlerTest, ShutdownEndsTheStreamAndCompletes)
{
    serveFrom(peer->url());
    configure();
    ASSERT_TRUE(waitState(StreamState::Live));
    QSignalSpy completed(&shutdown, &ShutdownHandler::shutdownCompleted);
    shutdown.shutdown();
    ASSERT_TRUE(completed.count() > 0 || completed.wait(10000));
    EXPECT_EQ(handler->state(), StreamState::NoStream);
    EXPECT_EQ(streams.size(), 1u);
    EXPECT_TRUE(streams[0].isNull());
}
