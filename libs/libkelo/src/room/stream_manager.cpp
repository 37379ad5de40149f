#include "room/stream_manager.h"

#include "audio/audio_decoder.h"
#include "audio/audio_encoder.h"
#include "audio/bass_audio_backend.h"
#include "flog.h"
#include "room/user.h"
#include "room/user_media.h"
#include "room/user_model.h"
#include "transport/media_server_utils.h"
#include "utils.h"

#include <QMetaObject>
#include <QThread>

namespace {

StreamManager* s_instance = nullptr;
bool s_selfVideoDownstreamEnabled = false;
bool s_selfAudioDownstreamEnabled = false;

flog::field objField() { return flog::makeField("obj", "StreamManager"); }

std::string skarnText(const SkarnStream* stream)
{
    auto os = flog::makeStream();
    os << stream;
    return std::move(os).str();
}

QString streamIdOf(const MediaStream* media) { return media ? streamIdFromUrl(media->url()) : QString(); }

// Starts the WAV capture of one participant's received audio, when it has a decoder.
void startAudioCapture(const User* user)
{
    const UserMedia* media = user->audioMedia();
    if (!media)
        return;
    const QString streamId = user->id();
    const QString userName = user->name();
    AudioDecoder* decoder = media->audioDecoder();
    if (!decoder) {
        FLOG_WARNING << "cannot start audio capture: user has no audio decoder" << objField()
                     << flog::makeField("streamId", streamId) << flog::makeField("userName", userName);
        return;
    }
    // The decoder lives on the audio thread: the capture starts there.
    const QString outputDir = utils::dataPath(QString::fromLatin1(StreamManager::audioDumpFolder));
    QMetaObject::invokeMethod(decoder,
        [decoder, outputDir, streamId, userName] { decoder->startAudioCapture(outputDir, streamId, userName); });
    FLOG_INFO << "started audio stream capture" << objField() << flog::makeField("streamId", streamId)
              << flog::makeField("userName", userName);
}

} // namespace

StreamManager::StreamManager(ShutdownRegistry& registry, QObject* parent)
    : QObject(parent)
    , m_shutdownMonitor(&registry, this)
    , m_serverListHandler(MediaServerListSettings {})
    , m_audioUpstreamHandler(
          registry, StreamContent::Audio, &m_serverListHandler, [this](NetworkStream* stream) { audioHandoff(stream); },
          this)
    , m_videoFaceUpstreamHandler(
          registry, StreamContent::VideoFace, &m_serverListHandler, [](NetworkStream*) {}, this)
    , m_videoScreenUpstreamHandler(
          registry, StreamContent::VideoScreen, &m_serverListHandler, [](NetworkStream*) {}, this)
    , m_audioThread(&registry, QStringLiteral("AudioStreamThread"), this)
{
    NetworkStream::setAllowDuplicateDownstreams(m_allowDuplicateDownstreams);

    // A room or subroom change ends every stream before the handlers learn the new id:
    // these connections come before the handlers' own.
    for (auto signal : { &StreamManager::videoUpstreamMediaChanged, &StreamManager::videoUpstreamEnabledChanged,
             &StreamManager::videoSkarnUpstreamChanged })
        connect(this, signal, this, &StreamManager::updateFaceUpstream);
    connect(&m_shutdownMonitor, &ShutdownMonitor::shutdownRequested, this, &StreamManager::updateFaceUpstream);
    for (auto signal : { &StreamManager::screenUpstreamMediaChanged, &StreamManager::screenUpstreamEnabledChanged,
             &StreamManager::screenSkarnUpstreamChanged })
        connect(this, signal, this, &StreamManager::updateScreenUpstream);
    connect(&m_shutdownMonitor, &ShutdownMonitor::shutdownRequested, this, &StreamManager::updateScreenUpstream);
    connect(this, &StreamManager::roomIdChanged, this, &StreamManager::destroyAllStreams);
    connect(this, &StreamManager::subroomIdChanged, this, &StreamManager::destroyAllStreams);
    connect(&m_audioUpstreamHandler, &UpstreamHandler::requestDestruction, this,
        [this] { emit selfUserAudioEncoderChanged(nullptr); });

    for (UpstreamHandler* handler :
        { &m_audioUpstreamHandler, &m_videoFaceUpstreamHandler, &m_videoScreenUpstreamHandler }) {
        connect(this, &StreamManager::destroyAllStreams, handler, &UpstreamHandler::requestDestruction);
        connect(this, &StreamManager::destroyAllUpstreams, handler, &UpstreamHandler::requestDestruction);
        connect(this, &StreamManager::joinTokenChanged, handler, &UpstreamHandler::setJoinToken);
        connect(this, &StreamManager::roomIdChanged, handler, &UpstreamHandler::setRoomId);
        connect(this, &StreamManager::subroomIdChanged, handler, &UpstreamHandler::setSubroomId);
    }

    // Unprivileged threads cannot raise their priority under Linux's default scheduler; asked all the same.
    m_audioThread.setThreadPriority(QThread::HighPriority);
    s_instance = this;
}

StreamManager::~StreamManager()
{
    if (s_instance == this)
        s_instance = nullptr;
}

StreamManager* StreamManager::instance() { return s_instance; }

void StreamManager::setVideoUpstreamEnabled(bool enabled)
{
    if (enabled == m_videoUpstreamEnabled)
        return;
    m_videoUpstreamEnabled = enabled;
    emit videoUpstreamEnabledChanged();
}

void StreamManager::setScreenUpstreamEnabled(bool enabled)
{
    if (enabled == m_screenUpstreamEnabled)
        return;
    m_screenUpstreamEnabled = enabled;
    emit screenUpstreamEnabledChanged();
}

bool StreamManager::selfVideoDownstreamEnabled() { return s_selfVideoDownstreamEnabled; }

void StreamManager::setSelfVideoDownstreamEnabled(bool enabled)
{
    if (enabled == s_selfVideoDownstreamEnabled)
        return;
    s_selfVideoDownstreamEnabled = enabled;
    FLOG_DEBUG << "self video downstream changed" << objField()
               << flog::makeField("selfVideoDownstreamEnabled", enabled);
    emit selfVideoDownstreamEnabledChanged();
}

bool StreamManager::selfAudioDownstreamEnabled() { return s_selfAudioDownstreamEnabled; }

void StreamManager::setSelfAudioDownstreamEnabled(bool enabled)
{
    if (enabled == s_selfAudioDownstreamEnabled)
        return;
    s_selfAudioDownstreamEnabled = enabled;
    FLOG_DEBUG << "self audio downstream changed" << objField()
               << flog::makeField("selfAudioDownstreamEnabled", enabled);
    emit selfAudioDownstreamEnabledChanged();
}

void StreamManager::setEnableVideoDownstreams(bool enable)
{
    if (enable == m_enableVideoDownstreams)
        return;
    m_enableVideoDownstreams = enable;
    FLOG_INFO << "enable video downstreams changed" << objField() << flog::makeField("enableVideoDownstreams", enable);
    emit enableVideoDownstreamsChanged();
}

void StreamManager::setAllowDuplicateDownstreams(bool allow)
{
    if (allow == m_allowDuplicateDownstreams)
        return;
    m_allowDuplicateDownstreams = allow;
    NetworkStream::setAllowDuplicateDownstreams(allow);
    FLOG_INFO << "allow duplicate downstreams changed" << objField()
              << flog::makeField("allowDuplicateDownstreams", allow);
    emit allowDuplicateDownstreamsChanged();
    // The upstreams are rebuilt so that their requests carry the new value.
    emit destroyAllUpstreams();
}

void StreamManager::setMuteAudioUpstream(bool muted)
{
    if (muted == m_muteAudioUpstream)
        return;
    m_muteAudioUpstream = muted;
    emit muteAudioUpstreamChanged(muted);
}

void StreamManager::setEnableTranscription(bool enable)
{
    if (enable == m_enableTranscription)
        return;
    m_enableTranscription = enable;
    emit enableTranscriptionChanged(enable);
}

NetworkStream::ConnectionMode StreamManager::audioConnectionMode() const { return NetworkStream::connectionMode(); }

void StreamManager::setAudioConnectionMode(NetworkStream::ConnectionMode mode)
{
    if (mode == NetworkStream::connectionMode())
        return;
    NetworkStream::setConnectionMode(mode);
    emit audioConnectionModeChanged();
}

void StreamManager::setSelfUser(const User* selfUser)
{
    if (selfUser == m_selfUser)
        return;
    if (m_selfUser)
        m_selfUser->disconnect(this);
    m_selfUser = selfUser;
    if (selfUser) {
        connect(selfUser, &User::videoMediaUpstreamChanged, this, &StreamManager::setVideoUpstreamMedia);
        connect(selfUser, &User::screenMediaUpstreamChanged, this, &StreamManager::setScreenUpstreamMedia);
    }
    setVideoUpstreamMedia(selfUser ? selfUser->videoMediaUpstream() : nullptr);
    setScreenUpstreamMedia(selfUser ? selfUser->screenMediaUpstream() : nullptr);
}

void StreamManager::setVideoUpstreamMedia(MediaStream* media)
{
    if (media == m_videoUpstreamMedia)
        return;
    FLOG_INFO << "videoUpstreamMedia changed" << objField()
              << flog::makeField("previous", toText(m_videoUpstreamMedia.data()))
              << flog::makeField("new", toText(media));
    m_videoUpstreamMedia = media;
    emit videoUpstreamMediaChanged();
    m_videoFaceUpstreamHandler.setVerifiedUpstreamId(streamIdOf(media));
}

void StreamManager::setScreenUpstreamMedia(MediaStream* media)
{
    if (media == m_screenUpstreamMedia)
        return;
    FLOG_INFO << "screenUpstreamMedia changed" << objField()
              << flog::makeField("previous", toText(m_screenUpstreamMedia.data()))
              << flog::makeField("new", toText(media));
    m_screenUpstreamMedia = media;
    emit screenUpstreamMediaChanged();
    m_videoScreenUpstreamHandler.setVerifiedUpstreamId(streamIdOf(media));
}

void StreamManager::setAudioUpstreamMedia(const MediaStream* media)
{
    const QString streamId = streamIdOf(media);
    FLOG_INFO << "audio upstream id changed" << objField() << flog::makeField("streamId", streamId);
    m_audioUpstreamHandler.setVerifiedUpstreamId(streamId);
}

void StreamManager::setJoinToken(QByteArray joinToken)
{
    if (joinToken == m_joinToken)
        return;
    m_joinToken = joinToken;
    emit joinTokenChanged(joinToken);
}

void StreamManager::requestUpstreamAccessKeyChange(QList<StreamContent::Type> contentTypes, QByteArray opaqueData)
{
    for (StreamContent::Type type : contentTypes) {
        switch (type) {
        case StreamContent::Audio:
            emit m_audioUpstreamHandler.requestAccessKeyChange(opaqueData);
            break;
        case StreamContent::VideoScreen:
            emit m_videoScreenUpstreamHandler.requestAccessKeyChange(opaqueData);
            break;
        case StreamContent::VideoFace:
            emit m_videoFaceUpstreamHandler.requestAccessKeyChange(opaqueData);
            break;
        default:
            break;
        }
    }
}

void StreamManager::updateFaceUpstream()
{
    updateRelayUpstream(
        { m_videoUpstreamEnabled, m_videoUpstreamMedia, m_videoSkarnUpstream, &StreamManager::videoSkarnUpstreamChanged,
            "destroying video upstream", "creating video upstream", "videoSkarnUpstream" });
}

void StreamManager::updateScreenUpstream()
{
    updateRelayUpstream({ m_screenUpstreamEnabled, m_screenUpstreamMedia, m_screenSkarnUpstream,
        &StreamManager::screenSkarnUpstreamChanged, "destroying screen upstream", "creating screen upstream",
        "screenSkarnUpstream" });
}

void StreamManager::updateRelayUpstream(const RelaySlot& slot)
{
    const bool shutdown = m_shutdownMonitor.isShutdownRequested();
    const MediaStream* media = slot.media;
    bool removed = false;
    if (SkarnStream* current = slot.stream) {
        const bool mustGo
            = shutdown || !media || !slot.enabled || !media->url().isValid() || current->streamUrl() != media->url();
        if (mustGo) {
            FLOG_DEBUG << slot.destroyingMessage << objField() << flog::makeField(slot.field, skarnText(current));
            // Removed on purpose: its later destruction is no news.
            disconnect(current, &QObject::destroyed, this, nullptr);
            current->deleteLater();
            slot.stream = nullptr;
            removed = true;
        }
    }
    if (media && !shutdown && slot.enabled && !slot.stream && media->url().isValid() && media->isSkarnStream()) {
        auto* stream = new SkarnStream(media->url(), false, this);
        connect(stream, &QObject::destroyed, this, slot.changed);
        connect(this, &StreamManager::destroyAllStreams, stream, &QObject::deleteLater);
        slot.stream = stream;
        FLOG_DEBUG << slot.creatingMessage << objField() << flog::makeField(slot.field, skarnText(stream));
        emit(this->*slot.changed)();
        return;
    }
    if (removed)
        emit(this->*slot.changed)();
}

SkarnStream* StreamManager::createSkarnDownstream(const QUrl& streamUrl)
{
    if (!streamUrl.isValid()) {
        FLOG_ERROR << "video downstream requested with an invalid streamUrl" << objField()
                   << flog::makeField("streamUrl", streamUrl);
        return nullptr;
    }
    auto* stream = new SkarnStream(streamUrl, true, this);
    connect(this, &StreamManager::destroyAllStreams, stream, &QObject::deleteLater);
    FLOG_DEBUG << "added new video downstream" << objField() << flog::makeField("stream", skarnText(stream));
    return stream;
}

void StreamManager::registerObject(QObject* object) { m_audioThread.registerObject(object); }

void StreamManager::audioHandoff(NetworkStream* stream)
{
    stream->requestMuteChange(m_muteAudioUpstream);
    stream->setEnableTranscription(m_enableTranscription);
    connect(this, &StreamManager::muteAudioUpstreamChanged, stream, &NetworkStream::requestMuteChange);
    connect(this, &StreamManager::enableTranscriptionChanged, stream, &NetworkStream::setEnableTranscription);
    connect(stream, &NetworkStream::serviceError, this, &StreamManager::serviceError);

    auto* encoder = new AudioEncoder(BassAudioBackend::numChannels());
    connect(stream, &QObject::destroyed, encoder, &QObject::deleteLater);
    if (BassAudioBackend* backend = BassAudioBackend::instance())
        connect(backend, &BassAudioBackend::audioDataOut, encoder, &AudioEncoder::audioDataIn);
    connect(encoder, &AudioEncoder::audioDataOut, stream, &NetworkStream::audioDataIn);
    connect(encoder, &AudioEncoder::audioActivityChanged, stream, &NetworkStream::setTalkingStatus);
    // Runs on the encoder's thread once both have moved.
    connect(&m_audioUpstreamHandler, &UpstreamHandler::stateChanged, encoder,
        [encoder](StreamState::Type state) { encoder->setEnabled(state == StreamState::Live); });

    emit selfUserAudioEncoderChanged(encoder);
    m_audioThread.registerObject(stream);
    m_audioThread.registerObject(encoder);
}

void StreamManager::enableAudioStreamDumping(UserModel* userModel)
{
    if (!userModel) {
        FLOG_WARNING << "cannot enable audio stream dumping: user model is null" << objField();
        return;
    }
    FLOG_INFO << "enabling audio stream dumping" << objField()
              << flog::makeField("outputDir", utils::dataPath(QString::fromLatin1(StreamManager::audioDumpFolder)));
    connect(userModel, &UserModel::userAdded, userModel, [](User* user) {
        if (!user)
            return;
        startAudioCapture(user);
        connect(user, &User::audioMediaChanged, user, [user](UserMedia* media) {
            if (media)
                startAudioCapture(user);
        });
    });
}
