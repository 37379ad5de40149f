/*
 * Runs the life cycle of one upstream as a loop around updateUpstream. The setters store a changed
 * value and emit its signal, and the signals for the enabled flag, token and ids, fresh server
 * lists and a shutdown request all lead there; it then asks the stream to end, leaves it alone or
 * builds one. m_state stands for the stream's existence: anything but NoStream means one has been
 * made and not yet destroyed. Destruction of the stream returns the state to NoStream and calls
 * updateUpstream again, which is how a replacement with new ids or a new video source comes about.
 */
#include "transport/upstream_handler.h"

#include "flog.h"
#include "transport/media_server_list_handler.h"
#include "transport/media_server_utils.h"

namespace {

flog::field objField(const UpstreamHandler* handler)
{
    return flog::makeField("obj", static_cast<const QObject*>(handler));
}

} // namespace

UpstreamHandler::UpstreamHandler(ShutdownRegistry& registry, StreamContent::Type contentType,
    MediaServerListHandler* serverListHandler, Handoff handoff, QObject* parent)
    : QObject(parent)
    , m_shutdownMonitor(&registry, this)
    , m_contentType(contentType)
    , m_serverListHandler(serverListHandler)
    , m_handoff(std::move(handoff))
{
    if (!m_handoff)
        throw FLOG_EXCEPTION("handoff function cannot be empty");
    if (m_contentType == StreamContent::Unknown)
        throw FLOG_EXCEPTION("invalid content type");

    connect(&m_shutdownMonitor, &ShutdownMonitor::shutdownRequested, this, &UpstreamHandler::updateUpstream);
    // These two go before the updateUpstream connections below, because Qt calls direct slots in
    // connection order. With no stream yet, a new room id finds nothing to end and then builds
    // one; the other way round, the stream just built would be ended at once.
    connect(this, &UpstreamHandler::roomIdChanged, this, &UpstreamHandler::requestDestructionIfStreaming);
    connect(this, &UpstreamHandler::subroomIdChanged, this, &UpstreamHandler::requestDestructionIfStreaming);
    if (m_serverListHandler)
        connect(m_serverListHandler, &MediaServerListHandler::listsReceived, this, &UpstreamHandler::updateUpstream);
    connect(this, &UpstreamHandler::enabledChanged, this, &UpstreamHandler::updateUpstream);
    connect(this, &UpstreamHandler::joinTokenChanged, this, &UpstreamHandler::updateUpstream);
    connect(this, &UpstreamHandler::roomIdChanged, this, &UpstreamHandler::updateUpstream);
    connect(this, &UpstreamHandler::subroomIdChanged, this, &UpstreamHandler::updateUpstream);
}

UpstreamHandler::~UpstreamHandler() = default;

void UpstreamHandler::requestDestructionIfStreaming()
{
    if (m_state != StreamState::NoStream)
        emit requestDestruction();
}

void UpstreamHandler::updateUpstream()
{
    if (m_shutdownMonitor.isShutdownRequested() || !m_enabled || m_joinToken.isEmpty() || m_subroomId.isEmpty()
        || m_roomId.isEmpty()) {
        requestDestructionIfStreaming();
        return;
    }
    // A running stream is not replaced here; onStreamDestroyed calls again once it is gone.
    if (m_state != StreamState::NoStream)
        return;
    if (!m_serverListHandler)
        return;
    // An empty pick was logged by the list handler; its next lists try again.
    const QUrl url = m_serverListHandler->getBestServer(mediaTypeOf(m_contentType));
    if (url.isEmpty())
        return;

    MediaStreamInfo info;
    info.url = url;
    info.content = m_contentType;
    info.dir = StreamDir::Upstream;
    auto* stream = new NetworkStream(std::move(info), m_joinToken, m_roomId, m_subroomId);
    if (m_statistics) {
        m_statistics->reset();
        m_statistics->setNetworkStream(stream);
    }

    connect(this, &UpstreamHandler::requestDestruction, stream, &NetworkStream::shutdownAndDestroy);
    connect(stream, &QObject::destroyed, this, &UpstreamHandler::onStreamDestroyed);
    // An emptied token ends the room session, and with it the stream (see
    // updateUpstream): it is no new token for the stream to send.
    connect(this, &UpstreamHandler::joinTokenChanged, stream, [stream](const QByteArray& token) {
        if (!token.isEmpty())
            stream->setToken(token);
    });
    connect(this, &UpstreamHandler::requestAccessKeyChange, stream, &NetworkStream::requestStreamAccessKeyChange);
    connect(this, &UpstreamHandler::upstreamIdVerified, stream, &NetworkStream::setVerifiedUpstreamId);
    // Other statuses leave m_state alone, so it falls back to NoStream only when the stream is
    // destroyed.
    connect(stream, &NetworkStream::statusChanged, this, [this](NetworkStream::StreamStatus status) {
        if (status == NetworkStream::Live)
            setState(StreamState::Live);
    });
    connect(stream, &NetworkStream::keyframeRequested, this, &UpstreamHandler::keyframeRequested);
    connect(stream, &NetworkStream::serviceError, this, &UpstreamHandler::onStreamError);
    connect(stream, &NetworkStream::transportTypeChanged, this, &UpstreamHandler::setTransportType);
    connect(stream, &NetworkStream::fallbackAttempted, this, &UpstreamHandler::fallbackAttempted);
    // m_videoEncoder turns null when the source is destroyed while m_frameSource keeps its old
    // address, so the first test guards the second.
    if (m_videoEncoder && m_frameSource)
        m_frameSource->connectEncodedFrames(
            stream, [stream](const VideoFrameData& data) { stream->videoDataIn(data); });

    // The state changes before the handoff, so a call back into updateUpstream from a listener or
    // from the new owner finds it taken and builds no second stream.
    setState(StreamState::Starting);
    m_shutdownMonitor.addObject(stream);
    m_handoff(stream);
}

void UpstreamHandler::onStreamDestroyed()
{
    if (m_transportType != NetworkStream::Unknown) {
        m_transportType = NetworkStream::Unknown;
        emit transportTypeChanged(NetworkStream::Unknown);
    }
    setState(StreamState::NoStream);
    // Must follow the change to NoStream above, or the state check in updateUpstream would stop
    // the rebuild.
    updateUpstream();
}

void UpstreamHandler::onStreamError()
{
    // Errors from a stream still winding down after a disable are ignored, so the flag that
    // setEnabled cleared stays cleared. Once set, it outlasts a rebuild and ends when a stream
    // goes Live or the handler is disabled.
    if (!m_hasConnectionError && m_enabled) {
        m_hasConnectionError = true;
        emit hasConnectionErrorChanged(true);
    }
}

void UpstreamHandler::setState(StreamState::Type state)
{
    if (state == m_state)
        return;
    FLOG_DEBUG << "upstream state changed" << objField(this) << flog::makeField("previous", m_state)
               << flog::makeField("new", state) << flog::makeField("contentType", m_contentType);
    m_state = state;
    emit stateChanged(state);
    if (state == StreamState::Live && m_hasConnectionError) {
        m_hasConnectionError = false;
        emit hasConnectionErrorChanged(false);
    }
}

void UpstreamHandler::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    FLOG_INFO << "enable upstream changed" << objField(this) << flog::makeField("enabled", enabled)
              << flog::makeField("contentType", m_contentType);
    emit enabledChanged();
    if (!m_enabled && m_hasConnectionError) {
        m_hasConnectionError = false;
        emit hasConnectionErrorChanged(false);
    }
}

void UpstreamHandler::setTransportType(NetworkStream::TransportType transportType)
{
    if (transportType == m_transportType)
        return;
    m_transportType = transportType;
    emit transportTypeChanged(transportType);
}

void UpstreamHandler::setJoinToken(const QByteArray& token)
{
    if (token == m_joinToken)
        return;
    m_joinToken = token;
    emit joinTokenChanged(token);
}

void UpstreamHandler::setRoomId(const QString& roomId)
{
    if (roomId == m_roomId)
        return;
    m_roomId = roomId;
    emit roomIdChanged();
}

void UpstreamHandler::setSubroomId(const QString& subroomId)
{
    if (subroomId == m_subroomId)
        return;
    m_subroomId = subroomId;
    emit subroomIdChanged();
}

void UpstreamHandler::setVerifiedUpstreamId(const QString& streamId) { emit upstreamIdVerified(streamId); }

void UpstreamHandler::setVideoEncoder(QObject* videoEncoder)
{
    if (videoEncoder == m_videoEncoder)
        return;
    // An empty result means refused; a result holding a null pointer means no source, which is
    // accepted.
    const auto accepted
        = acceptedFrameSource(videoEncoder, "refusing an upstream video source that encodes no frames", objField(this));
    if (!accepted)
        return;
    EncodedFrameSource* frames = *accepted;
    // Without this the previous source would go on receiving keyframe requests.
    disconnect(m_keyframeConnection);
    m_videoEncoder = videoEncoder;
    m_frameSource = frames;
    if (frames) {
        m_keyframeConnection
            = connect(this, &UpstreamHandler::keyframeRequested, videoEncoder, [frames] { frames->requestKeyframe(); });
    }
    // Frames are connected only when a stream is built, so a running one has to end for the new
    // source to take effect.
    emit requestDestruction();
}
