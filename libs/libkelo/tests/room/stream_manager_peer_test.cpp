// The stream manager's audio upstream against a loopback media server: the
// handoff to "AudioStreamThread", the encoder switched by the upstream's
// state, and the audio path from the backend through the encoder, the
// server and a participant's audio downstream.
#include "../room/participant_streams.h"
#include "audio/audio_decoder.h"
#include "audio/audio_encoder.h"
#include "audio/bass_audio_backend.h"
#include "audio/engine/null_device_script.h"
#include "audio/rnnoise.h"
#include "core/shutdown_handler.h"
#include "log_capture.h"
#include "media_server_test_peer.h"
#include "room/stream_manager.h"
#include "room/user.h"
#include "room/user_media.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"
#include "thread_handoff.h"
#include "transport/network_stream.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>

using namespace std::chrono_literals;
using namespace audio_engine::testing;
using testsupport::MediaServerTestPeer;

namespace {

// Byte arrays emitted on another thread, collected under a lock.
class Collector {
public:
    void add(const QByteArray& data)
    {
        std::lock_guard lock(m_mutex);
        m_items.push_back(data);
    }
    std::vector<QByteArray> items() const
    {
        std::lock_guard lock(m_mutex);
        return m_items;
    }
    size_t size() const { return items().size(); }

private:
    mutable std::mutex m_mutex;
    std::vector<QByteArray> m_items;
};

// Reads a value of an object on its own thread.
template <class T, class F> T readOn(QObject* object, F read)
{
    T value {};
    testsupport::runOn(object, [&] { value = read(); });
    return value;
}

class StreamManagerPeerTest : public ::testing::Test, protected participants::ManagerWithUsers {
protected:
    static void SetUpTestSuite()
    {
        LogCapture::instance();
        testsupport::trustOnlyInQtDefaults(testsupport::programAuthority());
    }

    void SetUp() override
    {
        NetworkStreamTiming timing;
        timing.connectDelayMin = 10ms;
        timing.connectDelayMax = 30ms;
        timing.ping = 500ms;
        timing.deleteDelayMin = 100ms;
        timing.deleteDelayMax = 200ms;
        NetworkStream::setTiming(timing);
        NetworkStream::setConnectionMode(NetworkStream::Dynamic);

        resetEngine(Backend::Null);
        setManualClock(true);
        backend = std::make_unique<BassAudioBackend>();
        // The chain without its adaptive parts and gates: every block is sent as fed.
        backend->processor()->setDebugConfig({ { "echo_canceller_enabled", false },
            { "noise_suppression_enabled", false }, { "gain_controller2_enabled", false } });
        backend->enableNoiseReduction(false);
        backend->setVadModes({});
        backend->setInputSendEnabled(true);
        rnnoise_testing::scriptProbabilities({ 1.0f });

        QObject::connect(manager.get(), &StreamManager::selfUserAudioEncoderChanged, [this](AudioEncoder* encoder) {
            // Still on the main thread here: the handoff moves it right after.
            if (!encoder) {
                ++encodersTakenAway;
                return;
            }
            encoders.push_back(encoder);
            {
                QObject::connect(
                    encoder, &AudioEncoder::audioDataOut, encoder,
                    [this](const QByteArray& payload) { encoded.add(payload); }, Qt::DirectConnection);
            }
        });
    }

    void TearDown() override
    {
        EXPECT_TRUE(finish());
        manager.reset();
        backend.reset();
        peer.reset();
        rnnoise_testing::scriptProbabilities({});
        resetEngine(Backend::Null);
        testsupport::clearTestPins();
        NetworkStream::setTiming(NetworkStreamTiming());
    }

    void startPeer(MediaServerTestPeer::Options options)
    {
        peer = std::make_unique<MediaServerTestPeer>(testsupport::programAuthority().issue(), options);
        testsupport::pinPublicKeyOf(peer->certificate());
        const QList<MediaServerInfo> servers { MediaServerInfo { peer->url().toString(), 1, 1.0 } };
        manager->mediaServerListHandler()->setEnabled(true);
        manager->mediaServerListHandler()->setLists(servers, servers);
    }

    void joinRoom()
    {
        manager->setJoinToken("join-token");
        emit manager->roomIdChanged("room-1");
        emit manager->subroomIdChanged("lobby");
        manager->audioUpstreamHandler()->setEnabled(true);
    }

    bool waitAudioState(StreamState::Type state)
    {
        return QTest::qWaitFor([&] { return manager->audioUpstreamHandler()->state() == state; }, 10000);
    }

    void feed(int blocks)
    {
        std::vector<float> samples(BassAudioBackend::blockSize);
        for (int b = 0; b < blocks; ++b) {
            for (size_t i = 0; i < samples.size(); ++i)
                samples[i] = 0.2f * float(std::sin(2 * M_PI * 440.0 * double(m_fed + i) / 48000.0));
            m_fed += samples.size();
            BassAudioBackend::recordProc(0, samples.data(), DWORD(samples.size() * sizeof(float)), backend.get());
        }
    }

    std::unique_ptr<BassAudioBackend> backend;
    std::unique_ptr<MediaServerTestPeer> peer;
    std::vector<QPointer<AudioEncoder>> encoders;
    int encodersTakenAway = 0;
    Collector encoded;
    size_t m_fed = 0;
};

} // namespace

TEST_F(StreamManagerPeerTest, TheEncoderStaysOffWhileTheUpstreamIsNotLive)
{
    MediaServerTestPeer::Options options;
    options.sendWelcome = false;
    startPeer(options);
    joinRoom();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !encoders.empty(); }, 10000));
    QPointer<AudioEncoder> encoder = encoders.front();
    ASSERT_TRUE(QTest::qWaitFor([&] { return encoder && encoder->thread() != QThread::currentThread(); }, 5000));
    EXPECT_EQ(encoder->thread()->objectName(), "AudioStreamThread");

    feed(10);
    // Every block has reached the encoder once a call queued after them returns.
    EXPECT_FALSE(readOn<bool>(encoder, [&] { return encoder->enabled(); }));
    EXPECT_EQ(encoded.size(), 0u);
    EXPECT_EQ(manager->audioUpstreamHandler()->state(), StreamState::Starting);
}

TEST_F(StreamManagerPeerTest, EncodedAudioComesOutOfAParticipantsDownstreamByteExact)
{
    MediaServerTestPeer::Options options;
    // Payloads on the reliable stream: none is lost, so both sides can be compared whole.
    options.datagrams = false;
    startPeer(options);
    joinRoom();
    ASSERT_TRUE(waitAudioState(StreamState::Live));
    ASSERT_EQ(encoders.size(), 1u);
    QPointer<AudioEncoder> encoder = encoders.front();
    ASSERT_TRUE(encoder);
    EXPECT_EQ(encoder->thread()->objectName(), "AudioStreamThread");
    ASSERT_TRUE(QTest::qWaitFor([&] { return readOn<bool>(encoder, [&] { return encoder->enabled(); }); }, 5000));

    // The peer numbers upstreams from 1: a participant receiving the self user's audio.
    MediaStreamInfo down;
    down.id = "stream-1";
    down.url = peer->url("stream-1");
    down.content = StreamContent::Audio;
    down.dir = StreamDir::Downstream;
    UserInfo listener;
    listener.id = "listener";
    User* user = addUser(listener, { down });
    UserMedia* media = user->audioMedia();
    ASSERT_NE(media, nullptr);
    ASSERT_NE(media->audioDownstream(), nullptr);
    ASSERT_NE(media->audioDecoder(), nullptr);
    EXPECT_EQ(media->audioDownstream()->thread(), encoder->thread());
    EXPECT_EQ(media->audioDecoder()->thread(), encoder->thread());
    Collector received;
    QObject::connect(
        media->audioDownstream(), &NetworkStream::audioDataOut, media->audioDownstream(),
        [&](const QByteArray& body) { received.add(body); }, Qt::DirectConnection);
    ASSERT_TRUE(QTest::qWaitFor([&] { return media->streamState() == StreamState::Live; }, 10000));

    feed(50);
    // A call queued after the blocks returns once the encoder has taken all of them.
    readOn<bool>(encoder, [&] { return encoder->enabled(); });
    ASSERT_GE(encoded.size(), 40u);
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() == encoded.size(); }, 10000))
        << encoded.size() << " encoded, " << received.size() << " received";
    EXPECT_EQ(received.items(), encoded.items());
    EXPECT_EQ(peer->payloadsRouted(), int(encoded.size()));

    // Ending the upstream takes the encoder away with its stream.
    const int takenAway = encodersTakenAway;
    emit manager->destroyAllUpstreams();
    EXPECT_EQ(encodersTakenAway, takenAway + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return encoder.isNull(); }, 10000));
}

TEST_F(StreamManagerPeerTest, MuteTranscriptionAndFailuresOfTheAudioUpstream)
{
    startPeer({});
    manager->setMuteAudioUpstream(true);
    manager->setEnableTranscription(true);
    joinRoom();
    ASSERT_TRUE(waitAudioState(StreamState::Live));
    QPointer<AudioEncoder> encoder = encoders.front();
    ASSERT_TRUE(QTest::qWaitFor([&] { return readOn<bool>(encoder, [&] { return encoder->enabled(); }); }, 5000));
    QSignalSpy errors(manager.get(), &StreamManager::serviceError);
    const auto transcription = [&](uint32_t bitset) {
        return peer
            ->received([bitset](const auto& msg) {
                return msg.has_updatetranscriptionsettings()
                    && msg.updatetranscriptionsettings().substreambitset() == bitset;
            })
            .size();
    };

    // Both switches were handed over before the stream went live.
    ASSERT_TRUE(QTest::qWaitFor([&] { return transcription(1) == 1; }, 5000));
    feed(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return encoded.size() >= 5; }, 5000));
    EXPECT_EQ(peer->payloadsReceived(), 0);

    // Later changes follow across the threads.
    manager->setMuteAudioUpstream(false);
    manager->setEnableTranscription(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return transcription(0) == 1; }, 5000));
    feed(10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->payloadsReceived() >= 5; }, 5000));

    // A failure that the media server reports on the audio upstream is reported through the manager.
    peer->sendToAll(MediaServerTestPeer::status(1101));
    ASSERT_TRUE(errors.count() > 0 || errors.wait(10000));
    EXPECT_EQ(errors[0][0].value<ErrorInfo>().service, "media");
}
