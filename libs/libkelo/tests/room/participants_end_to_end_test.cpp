// The participants of a joined room from the signalling host to the
// speakers: the session controller against a loopback signalling peer feeds
// the participant model; the participants' announced audio is received from
// a loopback media server on the audio thread and played into the null
// output device; a view on a participant's face opens a video stream with
// its decoder; the participants leaving take all of it away.
#include "../session/client_service_fixture.h"
#include "audio/audio_decoder.h"
#include "audio/audio_device.h"
#include "audio/bass_audio_backend.h"
#include "audio/engine/null_device_script.h"
#include "core/ref_counter.h"
#include "media_server_test_peer.h"
#include "recording_media_factory.h"
#include "room/stream_manager.h"
#include "room/user_media.h"
#include "room/user_model.h"
#include "shell/feature_manager.h"
#include "transport/network_stream.h"
#include "transport/utils_protobuf.h"
#include "video/video_decoder.h"

#include <QPointer>
#include <QTimer>
#include <cmath>
#include <opus.h>

using namespace client_service_test;
using namespace audio_engine::testing;
using testsupport::MediaServerTestPeer;

namespace {

// 20 ms audio payloads of a tone: a timestamp varint and one Opus packet.
class PayloadMaker {
public:
    explicit PayloadMaker(double frequency)
        : m_frequency(frequency)
    {
        int error = 0;
        m_encoder = opus_encoder_create(48000, 1, OPUS_APPLICATION_VOIP, &error);
    }
    ~PayloadMaker() { opus_encoder_destroy(m_encoder); }

    QByteArray next()
    {
        constexpr int frames = 960;
        std::vector<float> pcm(frames);
        for (int i = 0; i < frames; ++i, ++m_position)
            pcm[size_t(i)] = float(0.3 * std::sin(2 * M_PI * m_frequency * double(m_position) / 48000.0));
        unsigned char packet[4000];
        const int size = opus_encode_float(m_encoder, pcm.data(), frames, packet, sizeof packet);
        char header[10];
        const int headerSize = internalSerializeVarint(header, sizeof header, uint64_t(m_timestamp));
        m_timestamp += 20;
        return QByteArray(header, headerSize) + QByteArray(reinterpret_cast<const char*>(packet), size);
    }

private:
    OpusEncoder* m_encoder = nullptr;
    double m_frequency;
    long m_position = 0;
    long m_timestamp = 0;
};

double energy(const std::vector<float>& samples)
{
    double sum = 0;
    for (float x : samples)
        sum += double(x) * x;
    return sum;
}

class ParticipantsEndToEndTest : public ClientServiceFixture {
protected:
    void SetUp() override
    {
        NetworkStreamTiming timing;
        timing.connectDelayMin = std::chrono::milliseconds(0);
        timing.connectDelayMax = std::chrono::milliseconds(20);
        timing.deleteDelayMin = std::chrono::milliseconds(10);
        timing.deleteDelayMax = std::chrono::milliseconds(20);
        // The test's own upstreams are never confirmed by a signalling host: they must not give up meanwhile.
        timing.upstreamVerification = std::chrono::minutes(10);
        NetworkStream::setTiming(timing);
        // The null device plays in real time into what the test takes from it.
        resetEngine(Backend::Null);
        setNullDevices(true, { { "Speakers", "spk", BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT } });
        setManualClock(false);
        backend = std::make_unique<BassAudioBackend>();
        AudioDevice speakers("spk", "Speakers", false, false, false, nullptr);
        backend->setOutputDevice(&speakers, true);
        ASSERT_TRUE(waitFor([&] { return backend->outputMixer() != 0; }, 5000));

        manager = std::make_unique<StreamManager>(*managerShutdown.registry());
        media = std::make_unique<MediaServerTestPeer>(authority()->issue());
        testsupport::pinPublicKeyOf(media->certificate());
        // What the application core connects for the participants, in its order.
        QObject::connect(&userModel, &UserModel::selfChanged, manager.get(), &StreamManager::setSelfUser);
        QObject::connect(&userModel, &UserModel::selfSubroomIdChanged, manager.get(), &StreamManager::subroomIdChanged);
    }

    void TearDown() override
    {
        sender.stop();
        for (const QPointer<NetworkStream>& stream : upstreams)
            delete stream.data();
        upstreams.clear();
        shutdown();
        manager->setSelfAudioDownstreamEnabled(false);
        managerShutdown.shutdown();
        EXPECT_TRUE(waitFor([&] { return manager->audioThread()->workerThread() == nullptr; }, 10000));
        manager.reset();
        backend.reset();
        media.reset();
        resetEngine(Backend::Null);
        NetworkStream::setTiming(NetworkStreamTiming());
    }

    // An upstream of the test's own that the media server numbers; its id once live.
    QString startUpstream()
    {
        MediaStreamInfo info;
        info.url = media->url();
        info.content = StreamContent::Audio;
        info.dir = StreamDir::Upstream;
        auto* stream = new NetworkStream(info, "join-token", "room-1", "lobby");
        upstreams.emplace_back(stream);
        if (!waitFor([&] { return stream->status() == NetworkStream::Live; }, 10000))
            return {};
        return stream->streamId();
    }

    static clientService::UserStreamReply participantWithMedia(
        const std::string& id, const QUrl& audio, const QUrl& face)
    {
        clientService::UserStreamReply reply = participant(id, false);
        auto& streams = *reply.mutable_mediastreams();
        streams["audio-of-" + id].set_type(common::AUDIO);
        streams["audio-of-" + id].set_uri(audio.toString().toStdString());
        streams["audio-of-" + id].set_createdat(1);
        streams["face-of-" + id].set_type(common::VIDEO_FACE);
        streams["face-of-" + id].set_uri(face.toString().toStdString());
        streams["face-of-" + id].set_createdat(1);
        return reply;
    }

    ShutdownHandler managerShutdown;
    std::unique_ptr<BassAudioBackend> backend;
    std::unique_ptr<StreamManager> manager;
    std::unique_ptr<MediaServerTestPeer> media;
    // A stream deletes itself once its connection is gone.
    std::vector<QPointer<NetworkStream>> upstreams;
    PayloadMaker low { 220 };
    PayloadMaker high { 660 };
    QTimer sender;
    RecordingMediaFactory factory;
};

} // namespace

TEST_F(ParticipantsEndToEndTest, AnnouncedParticipantsAreHeardAndSeenUntilTheyLeave)
{
    FeatureManager::instance()->setAllowDownstreamCutOff(true);
    // Two participants speak into the media server: each an upstream of its own.
    const QString first = startUpstream();
    const QString second = startUpstream();
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    QObject::connect(&sender, &QTimer::timeout, [&] {
        if (upstreams[0])
            upstreams[0]->audioDataIn(low.next());
        if (upstreams[1])
            upstreams[1]->audioDataIn(high.next());
    });
    sender.start(20);

    // The signalling host announces them with their audio and face video.
    startPeer({ { SignallingTestPeer::Action::send(SignallingTestPeer::welcome(true, true)),
        SignallingTestPeer::Action::send(SignallingTestPeer::userUpdate(participant("user-1", true))),
        SignallingTestPeer::Action::send(
            SignallingTestPeer::userUpdate(participantWithMedia("p1", media->url(first), media->url("face-1")))),
        SignallingTestPeer::Action::send(
            SignallingTestPeer::userUpdate(participantWithMedia("p2", media->url(second), media->url("face-2")))) } });
    make();
    QObject::connect(service.get(), &ClientService::joinTokenChanged, manager.get(), &StreamManager::setJoinToken);
    joinAndConnect();
    ASSERT_TRUE(waitFor([&] { return userModel.size() == 3; }));
    ASSERT_NE(userModel.self(), nullptr);
    EXPECT_EQ(userModel.self()->id(), "user-1");

    std::vector<QPointer<QObject>> objects;
    for (const char* id : { "p1", "p2" }) {
        SCOPED_TRACE(id);
        User* user = userModel.getUserById(id);
        ASSERT_NE(user, nullptr);
        UserMedia* audio = user->audioMedia();
        ASSERT_NE(audio, nullptr);
        ASSERT_NE(audio->audioDownstream(), nullptr);
        EXPECT_EQ(audio->audioDownstream()->thread()->objectName(), "AudioStreamThread");
        EXPECT_EQ(audio->audioDecoder()->thread()->objectName(), "AudioStreamThread");
        EXPECT_TRUE(waitFor([&] { return audio->streamState() == StreamState::Live; }));
        EXPECT_TRUE(waitFor([&] { return user->audioDownstreamState() == User::AudioDownstreamConnected; }));
        // Their voices make them talk.
        EXPECT_TRUE(waitFor([&] { return user->talking(); }));
        // No view yet: no video.
        ASSERT_NE(user->videoFace(), nullptr);
        EXPECT_EQ(user->videoFace()->streamState(), StreamState::NoStream);
        objects.emplace_back(user);
        for (QObject* child : user->findChildren<QObject*>())
            objects.emplace_back(child);
    }
    EXPECT_EQ(factory.made(RecordingMediaFactory::Network), 2);
    EXPECT_EQ(factory.made(RecordingMediaFactory::AudioDecoderKind), 2);
    // What the decoders play reaches the speakers.
    takeNullOutput("spk");
    ASSERT_TRUE(waitFor([&] { return energy(takeNullOutput("spk")) > 1.0; }, 5000));

    // A view on the first participant's face opens its video.
    UserMedia* face = userModel.getUserById("p1")->videoFace();
    auto view = std::make_unique<RefCounterScopedGuard>(face->fetchDownstream(), nullptr);
    EXPECT_NE(face->videoDecoder(), nullptr);
    EXPECT_TRUE(waitFor([&] { return face->streamState() == StreamState::Live; }));
    EXPECT_EQ(factory.alive(RecordingMediaFactory::Network), 3);
    EXPECT_EQ(factory.alive(RecordingMediaFactory::VideoDecoderKind), 1);
    const auto downstreamRequests
        = media->received([](const mediaService::ControlMsgFromClient& msg) { return msg.has_downstreamrequest(); });
    EXPECT_EQ(downstreamRequests.size(), 3u);
    view.reset();

    // Both leave.
    clientService::UserStreamReply leaving;
    for (const char* id : { "p1", "p2" }) {
        leaving.set_userid(id);
        peer->sendToClient(SignallingTestPeer::userUpdate(leaving, common::USER_LEAVE));
    }
    ASSERT_TRUE(waitFor([&] { return userModel.size() == 1; }));
    EXPECT_TRUE(waitFor([&] {
        return factory.alive() == 0
            && std::all_of(objects.begin(), objects.end(), [](const auto& object) { return object.isNull(); });
    }));
    // The server was told of the end of each of their streams.
    const auto disconnects = [&] {
        return media->received([](const mediaService::ControlMsgFromClient& msg) { return msg.has_disconnect(); });
    };
    EXPECT_TRUE(waitFor([&] { return disconnects().size() == 3u; })) << disconnects().size();
    sender.stop();
}
