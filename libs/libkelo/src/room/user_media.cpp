/*
 * Turns one announced media stream into running downstream media: it creates the stream that
 * fetches the data and the decoder that consumes it, and wires the two together. The content type
 * picks the path once, in the constructor: audio goes through updateAudioDownstream and
 * setAudioDownstream, everything else through updateVideoDownstream, which builds either a relay
 * stream or a network stream. Both update methods compare what is wanted with what exists, so a
 * settings change, a destroyed stream or an expired timer simply calls them again. The stream
 * state follows the network stream's life and, for video, also prevents a second one.
 */
#include "room/user_media.h"

#include "audio/audio_decoder.h"
#include "flog.h"
#include "room/stream_manager.h"
#include "room/user.h"
#include "room/user_media_factory.h"
#include "shell/feature_manager.h"
#include "transport/media_server_utils.h"
#include "transport/network_stream.h"
#include "transport/skarn_stream.h"
#include "utils.h"
#include "video/video_decoder.h"

#include <QMetaEnum>
#include <cmath>

namespace {

// Accepts null because the constructor's initialiser list calls it before the null check. A
// content type without a key gets the prefix "invalid", so stream 42 of such a type becomes
// invalid:42.
QString makeId(const MediaStream* stream)
{
    const char* key = QMetaEnum::fromType<StreamContent::Type>().valueToKey(stream ? stream->contentType() : 0);
    return QString::fromLatin1(key ? key : "invalid") + QLatin1Char(':') + (stream ? stream->id() : QString());
}

// Equal when the difference is below a hundred-thousandth, measured around 1.
bool sameVolume(float a, float b)
{
    // The shift by 1 keeps the test usable at zero, where a purely relative comparison would
    // demand exact equality. For 0 and 0.000005 the scaled difference is about 0.5, below the
    // smaller shifted value 1, so they are equal; 0 and 0.001 give about 100 and differ.
    const float x = a + 1.0f;
    const float y = b + 1.0f;
    return std::fabs(x - y) * 100000.0f <= std::min(std::fabs(x), std::fabs(y));
}

// The room's token renewed on |stream|. An emptied token ends the room
// session, whose end ends the stream too: it is no new token to send.
auto renewTokenOf(NetworkStream* stream)
{
    // The raw pointer is captured, so the lambda must be connected with the stream itself as
    // context, as both callers do: the connection then ends with the stream and the call runs in
    // the stream's thread.
    return [stream](const QByteArray& token) {
        if (!token.isEmpty())
            stream->setToken(token);
    };
}

// The stream lives on the audio thread, where its fields change: only its address is printed here.
std::string addressText(const NetworkStream* stream)
{
    auto os = flog::makeStream();
    os << "NetworkStream{" << static_cast<const void*>(stream) << '}';
    return std::move(os).str();
}

std::string decoderText(const VideoDecoder* decoder)
{
    auto os = flog::makeStream();
    os << decoder;
    return std::move(os).str();
}

} // namespace

// The media stream becomes the parent and so deletes this medium along with itself. It must
// already belong to a User, since isSelfMedia finds the owner through it.
UserMedia::UserMedia(MediaStream* mediaStream, MediaStatistics* statistics)
    : QObject(mediaStream)
    , m_id(makeId(mediaStream))
    , m_mediaStream(mediaStream)
    , m_statistics(statistics)
    , m_fetchDownstream(this)
    , m_qualitySelector(this)
    , m_cutOffTimer(this)
{
    if (!mediaStream)
        throw FLOG_EXCEPTION("no mediaStream on UserMedia construction") << flog::makeField("obj", toText(this));
    if (!streamOwner(mediaStream)) {
        throw FLOG_EXCEPTION("mediaStream has no user as parent during UserMedia construction")
            << flog::makeField("obj", toText(this)) << flog::makeField("mediaStream", toText(mediaStream));
    }
    connect(mediaStream, &MediaStream::streamAccessKeyChanged, this, &UserMedia::streamAccessKeyChanged);
    if (mediaTypeOf(mediaStream->contentType()) == Media::Type::Audio) {
        if (StreamManager* manager = StreamManager::instance(); manager && isSelfMedia()) {
            connect(
                manager, &StreamManager::selfAudioDownstreamEnabledChanged, this, &UserMedia::updateAudioDownstream);
        }
        updateAudioDownstream();
    } else {
        FeatureManager* features = FeatureManager::instance();
        connect(features, &FeatureManager::allowDownstreamCutOffChanged, this, &UserMedia::updateVideoDownstream);
        // This connection replaces a lost video network stream: its destruction sets NoStream, the
        // signal leads back to updateVideoDownstream, and a new stream is created if the video is
        // still wanted.
        connect(this, &UserMedia::streamStateChanged, this, &UserMedia::updateVideoDownstream);
        connect(features, &FeatureManager::downstreamCutoffDelayChanged, this,
            [this](std::chrono::milliseconds delay) { m_cutOffTimer.setInterval(delay); });
        m_cutOffTimer.setSingleShot(true);
        m_cutOffTimer.setInterval(features->downstreamCutoffDelay());
        connect(&m_cutOffTimer, &QTimer::timeout, this, &UserMedia::updateVideoDownstream);
        // The timer is started before the re-evaluation because shouldHaveVideoDownstream takes a
        // running timer as a reason to keep the stream. In the other order the video would be cut
        // off as soon as the last fetcher left. A fetcher that returns within the delay stops the
        // timer and finds the stream still running.
        connect(&m_fetchDownstream, &RefCounter::isZeroChanged, this, [this](bool isZero) {
            if (isZero)
                m_cutOffTimer.start();
            else
                m_cutOffTimer.stop();
            updateVideoDownstream();
        });
        if (StreamManager* manager = StreamManager::instance()) {
            connect(manager, &StreamManager::enableVideoDownstreamsChanged, this, &UserMedia::updateVideoDownstream);
            if (isSelfMedia()) {
                connect(manager, &StreamManager::selfVideoDownstreamEnabledChanged, this,
                    &UserMedia::updateVideoDownstream);
            }
        }
        // While cut-off is allowed and nobody fetches, this first call creates nothing, because
        // the timer has not been started yet.
        updateVideoDownstream();
    }
    FLOG_DEBUG << "user media created" << flog::makeField("obj", toText(this)) << flog::makeField("id", m_id)
               << flog::makeField("user", toText(streamOwner(mediaStream)))
               << flog::makeField("mediaStream", toText(mediaStream));
}

UserMedia::~UserMedia()
{
    // The audio decoder lives in a thread of the stream manager's; the
    // statistics it reports to may go on this thread while it is deleted there.
    // Its playback ends there first: the sound engine's thread emits the
    // decoder's signals while it plays, and posting the deletion marks the object.
    if (AudioDecoder* decoder = std::exchange(m_audioDecoder, nullptr)) {
        QMetaObject::invokeMethod(decoder, &AudioDecoder::stopPlayback, Qt::QueuedConnection);
        utils::deleteInItsThread(decoder, { this, m_audioDownstream.data(), m_statistics });
    }
    // Network streams need no call here: QObject's destructor emits destroyed, which is connected
    // to their shutdownAndDestroy.
    m_audioDownstream = nullptr;
    if (m_videoDownstream) {
        disconnect(m_videoDownstream, nullptr, this, nullptr);
        m_videoDownstream->deleteLater();
        m_videoDownstream = nullptr;
    }
    FLOG_DEBUG << "user media destroyed" << flog::makeField("obj", toText(this)) << flog::makeField("id", m_id);
}

NetworkStream* UserMedia::audioDownstream() const { return m_audioDownstream; }

AudioDecoder* UserMedia::audioDecoder() const { return m_audioDecoder; }

VideoDecoder* UserMedia::videoDecoder() const { return m_videoDecoder; }

// The owner is looked up at each call; a stream without a User as parent counts as not the self
// user's.
bool UserMedia::isSelfMedia() const
{
    const User* owner = streamOwner(m_mediaStream);
    return owner && owner->isSelf();
}

void UserMedia::setVolume(float volume)
{
    // Compared with the last accepted volume, so a run of tiny steps in one direction still gets
    // through once their sum exceeds the tolerance.
    if (sameVolume(volume, m_volume))
        return;
    m_volume = volume;
    emit volumeChanged(volume);
}

void UserMedia::setMuted(bool muted)
{
    if (muted == m_muted)
        return;
    m_muted = muted;
    // The network stream learns of the change through the decoder: this signal calls
    // AudioDecoder::setMuted, and the decoder's own mutedChanged is connected to the stream's
    // requestMuteChange.
    emit mutedChanged(muted);
}

void UserMedia::onJitterBufferTick(bool lost, int jitterBufferDepth)
{
    Q_UNUSED(lost);
    // Repeated ticks of one depth stay silent: after a depth of 3, the ticks 3, 3, 4 emit once,
    // with 4.
    if (jitterBufferDepth == m_jitterBufferDepth)
        return;
    m_jitterBufferDepth = jitterBufferDepth;
    emit jitterBufferDepthChanged(jitterBufferDepth);
}

void UserMedia::setStreamState(StreamState::Type state)
{
    if (state == m_streamState)
        return;
    // Stored before the signal, because for video media the signal re-enters
    // updateVideoDownstream, which reads the new state. Callers must likewise have their own
    // fields in order before they change the state.
    m_streamState = state;
    emit streamStateChanged();
}

// A media-service stream needs a host to connect to; a relay URL is checked by the stream manager.
bool UserMedia::hasUsableUrl() const
{
    const QUrl& url = m_mediaStream->url();
    if (url.isValid() && !url.host().isEmpty())
        return true;
    FLOG_ERROR << "downstream requested with an invalid streamUrl" << flog::makeField("obj", toText(this))
               << flog::makeField("mediaStream", toText(m_mediaStream));
    return false;
}

void UserMedia::updateAudioDownstream()
{
    // The setting for the self user's audio counts only for the self user; for other participants
    // the direction and content type decide alone.
    const bool wanted = m_mediaStream->dir() == StreamDir::Downstream
        && mediaTypeOf(m_mediaStream->contentType()) == Media::Type::Audio
        && (!isSelfMedia() || StreamManager::selfAudioDownstreamEnabled());
    StreamManager* manager = StreamManager::instance();
    // Creation needs the manager for the join token and the shutdown signal. Without one nothing
    // is built, and only a later call tries again.
    if (wanted && !m_audioDownstream && manager) {
        if (!hasUsableUrl())
            return;
        FLOG_DEBUG << "creating new audio downstream" << flog::makeField("obj", toText(this))
                   << flog::makeField("mediaStream", toText(m_mediaStream));
        NetworkStream* stream
            = UserMediaFactory::instance()->createNetworkStream(m_mediaStream->info(), manager->joinToken());
        setAudioDownstream(stream);
        if (m_statistics)
            m_statistics->setNetworkStream(stream);
        connect(manager, &StreamManager::destroyAllStreams, stream, &NetworkStream::shutdownAndDestroy);
        connect(manager, &StreamManager::joinTokenChanged, stream, renewTokenOf(stream));
        manager->registerObject(stream);
    } else if (!wanted && m_audioDownstream) {
        FLOG_DEBUG << "destroying audio downstream" << flog::makeField("obj", toText(this))
                   << flog::makeField("audioDownstream", addressText(m_audioDownstream.data()))
                   << flog::makeField("mediaStream", toText(m_mediaStream));
        // Ends the stream but keeps the decoder, which a later downstream uses again.
        setAudioDownstream(nullptr);
    }
}

void UserMedia::setAudioDownstream(NetworkStream* stream)
{
    if (stream == m_audioDownstream)
        return;
    if (NetworkStream* previous = m_audioDownstream) {
        // Cut off first, so that the old stream's later destroyed signal cannot reach
        // audioDownstreamDestroyed and clear the pointer to its successor.
        disconnect(previous, nullptr, this, nullptr);
        if (m_audioDecoder)
            disconnect(previous, nullptr, m_audioDecoder, nullptr);
        // The queued request reaches the old stream only: it is cut off from this medium right after.
        emit destroyNetworkStream();
        disconnect(this, nullptr, previous, nullptr);
        m_audioDownstream = nullptr;
        setStreamState(StreamState::NoStream);
    }
    // The decoder outlives a single stream, so it is asked to reset before data of the next one
    // arrives.
    if (m_audioDecoder)
        emit m_audioDecoder->requestReset();
    m_audioDownstream = stream;
    if (!stream)
        return;

    connect(stream, &QObject::destroyed, this, &UserMedia::audioDownstreamDestroyed);
    connect(this, &UserMedia::streamAccessKeyChanged, stream, &NetworkStream::updateStreamAccessKey);
    connect(this, &QObject::destroyed, stream, &NetworkStream::shutdownAndDestroy);
    connect(this, &UserMedia::destroyNetworkStream, stream, &NetworkStream::shutdownAndDestroy);
    // Passed directly because the decoder's mutedChanged, connected further down, reports only
    // later changes.
    stream->requestMuteChange(m_muted);
    connect(stream, &NetworkStream::streamConnected, this, [this] { emit audioDownstreamHasErrorChanged(false); });
    connect(stream, &NetworkStream::serviceError, this, [this] { emit audioDownstreamHasErrorChanged(true); });
    // Only Live is taken over from the stream. Other statuses leave the state as it is; the return
    // to NoStream comes from the stream's replacement or destruction.
    connect(stream, &NetworkStream::statusChanged, this, [this](NetworkStream::StreamStatus status) {
        if (status == NetworkStream::Live)
            setStreamState(StreamState::Live);
    });
    setStreamState(StreamState::Starting);

    if (!m_audioDecoder) {
        // Starts muted; the medium's state follows at once.
        AudioDecoder* decoder = UserMediaFactory::instance()->createAudioDecoder();
        connect(this, &UserMedia::volumeChanged, decoder, &AudioDecoder::setVolume);
        connect(this, &UserMedia::mutedChanged, decoder, &AudioDecoder::setMuted);
        connect(decoder, &AudioDecoder::audioActivityChanged, this, &UserMedia::audioActivityChanged);
        connect(decoder, &AudioDecoder::jitterBufferDepthWarning, this, [this](int depth) {
            FLOG_WARNING << "jitter buffer has large depth" << flog::makeField("obj", toText(this))
                         << flog::makeField("depth", depth);
            emit jitterBufferDepthWarning(depth);
        });
        // The connections above carry changes only, so the volume and mute state already held here
        // are handed over once by hand.
        decoder->setVolume(m_volume);
        decoder->setMuted(m_muted);
        m_audioDecoder = decoder;
        if (m_statistics)
            m_statistics->setAudioDecoder(decoder);
        if (StreamManager* manager = StreamManager::instance())
            manager->registerObject(decoder);
    }
    // Made for each new stream, outside the block above, because the decoder may already have
    // served an earlier one.
    connect(stream, &NetworkStream::audioDataOut, m_audioDecoder, &AudioDecoder::audioDataIn);
    connect(m_audioDecoder, &AudioDecoder::mutedChanged, stream, &NetworkStream::requestMuteChange);
}

void UserMedia::audioDownstreamDestroyed(QObject* destroyed)
{
    Q_UNUSED(destroyed);
    // Cleared before the update, so that updateAudioDownstream sees the gap and builds a
    // replacement if the audio is still wanted. The signal below is emitted only when none was
    // built.
    m_audioDownstream = nullptr;
    setStreamState(StreamState::NoStream);
    updateAudioDownstream();
    if (!m_audioDownstream)
        emit audioDownstreamChanged();
}

bool UserMedia::shouldHaveVideoDownstream() const
{
    const FeatureManager* features = FeatureManager::instance();
    // Three things must hold before the video is cut off: the feature allows it, nobody fetches,
    // and the delay has run out. With a delay of 5 s, the video is still wanted 3 s after the last
    // fetcher left and no longer once the timer has fired.
    if (features->allowDownstreamCutOff() && m_fetchDownstream.isZero() && !m_cutOffTimer.isActive())
        return false;
    if (isSelfMedia() && !StreamManager::selfVideoDownstreamEnabled())
        return false;
    if (m_mediaStream->dir() != StreamDir::Downstream) {
        FLOG_ERROR << "shouldHaveVideoDownstream called on a non-downstream mediaStream"
                   << flog::makeField("obj", toText(this)) << flog::makeField("mediaStream", toText(m_mediaStream));
        return false;
    }
    if (mediaTypeOf(m_mediaStream->contentType()) != Media::Type::Video) {
        FLOG_ERROR << "shouldHaveVideoDownstream called on a non-video mediaStream"
                   << flog::makeField("obj", toText(this)) << flog::makeField("mediaStream", toText(m_mediaStream));
        return false;
    }
    const StreamManager* manager = StreamManager::instance();
    // Without a manager the answer is yes, but both create methods then return without building
    // anything.
    return !manager || manager->enableVideoDownstreams();
}

void UserMedia::updateVideoDownstream()
{
    // Repeated calls are harmless while the video is wanted: each create method returns early when
    // its stream already exists.
    if (shouldHaveVideoDownstream()) {
        if (m_mediaStream->isSkarnStream())
            createVideoSkarnStream();
        else
            createVideoNetworkStream();
        return;
    }
    if (m_videoDownstream) {
        dropVideoDownstream();
        emit videoDownstreamChanged();
    }
    // The network stream is only asked to end here. The state leaves NoStream alone until the
    // stream is really destroyed, so a wish renewed in the meantime creates no second stream at
    // once; the change to NoStream then triggers the new one.
    if (m_streamState != StreamState::NoStream)
        emit destroyNetworkStream();
    destroyVideoDecoder();
}

void UserMedia::createVideoSkarnStream()
{
    StreamManager* manager = StreamManager::instance();
    // The relay path does not touch m_streamState, so the pointer itself guards against a second
    // relay stream.
    if (m_videoDownstream || !m_mediaStream->isSkarnStream() || !manager)
        return;
    const User* owner = streamOwner(m_mediaStream);
    FLOG_DEBUG << "creating new skarn downstream" << flog::makeField("obj", toText(this))
               << flog::makeField("mediaStream", toText(m_mediaStream))
               << flog::makeField("user", owner ? owner->name() : QString());
    setVideoDownstream(UserMediaFactory::instance()->createSkarnDownstream(manager, m_mediaStream->url()));
}

// Cuts the current relay downstream off this medium and ends it with its decoder.
void UserMedia::dropVideoDownstream()
{
    // Disconnected before the deletion, so that the destroyed signal does not reach
    // videoDownstreamDestroyed and start a replacement. No change signal is emitted here; both
    // callers emit videoDownstreamChanged afterwards.
    disconnect(m_videoDownstream, nullptr, this, nullptr);
    m_videoDownstream->deleteLater();
    destroyVideoDecoder();
    m_videoDownstream = nullptr;
}

void UserMedia::setVideoDownstream(SkarnStream* stream)
{
    if (stream == m_videoDownstream)
        return;
    if (m_videoDownstream)
        dropVideoDownstream();
    m_videoDownstream = stream;
    if (stream) {
        connect(stream, &QObject::destroyed, this, &UserMedia::videoDownstreamDestroyed);
        // The decoder must exist before the data connection can be made; for content that is not
        // video there is none, and the stream stays unconnected.
        recreateVideoDecoder();
        if (m_videoDecoder)
            connect(stream, &SkarnStream::videoDataOut, m_videoDecoder, &VideoDecoder::videoDataIn);
    }
    emit videoDownstreamChanged();
}

void UserMedia::videoDownstreamDestroyed(QObject* destroyed)
{
    Q_UNUSED(destroyed);
    if (!m_videoDownstream)
        return;
    m_videoDownstream = nullptr;
    updateVideoDownstream();
    if (!m_videoDownstream)
        emit videoDownstreamChanged();
}

void UserMedia::createVideoNetworkStream()
{
    StreamManager* manager = StreamManager::instance();
    // No pointer to the video network stream is kept, so the state alone tells whether one exists.
    if (m_streamState != StreamState::NoStream || !manager || !hasUsableUrl())
        return;
    FLOG_DEBUG << "creating new video network stream" << flog::makeField("obj", toText(this))
               << flog::makeField("mediaStream", toText(m_mediaStream));
    NetworkStream* stream
        = UserMediaFactory::instance()->createNetworkStream(m_mediaStream->info(), manager->joinToken());
    // The selector's signal reports later changes only, so the quality chosen so far is set first.
    stream->setRequestedQuality(m_qualitySelector.streamQuality());
    connect(
        &m_qualitySelector, &StreamQualitySelector::streamQualityChanged, stream, &NetworkStream::setRequestedQuality);
    if (m_statistics)
        m_statistics->setNetworkStream(stream);
    connect(manager, &StreamManager::destroyAllStreams, stream, &NetworkStream::shutdownAndDestroy);
    connect(manager, &StreamManager::joinTokenChanged, stream, renewTokenOf(stream));
    connect(this, &QObject::destroyed, stream, &NetworkStream::shutdownAndDestroy);
    connect(this, &UserMedia::destroyNetworkStream, stream, &NetworkStream::shutdownAndDestroy);
    connect(stream, &QObject::destroyed, this, [this] {
        // The decoder goes before the state changes. NoStream re-enters updateVideoDownstream,
        // which may create the next stream and its decoder at once; in the reverse order this call
        // would destroy that new decoder.
        destroyVideoDecoder();
        setStreamState(StreamState::NoStream);
    });
    connect(this, &UserMedia::streamAccessKeyChanged, stream, &NetworkStream::updateStreamAccessKey);
    connect(stream, &NetworkStream::statusChanged, this, [this](NetworkStream::StreamStatus status) {
        if (status == NetworkStream::Live)
            setStreamState(StreamState::Live);
    });
    recreateVideoDecoder();
    // Emitting this change re-enters updateVideoDownstream, where the state, no longer NoStream,
    // stops a second creation.
    setStreamState(StreamState::Starting);
    // Tested after the state change, since the nested update destroys the decoder if the video is
    // no longer wanted.
    if (m_videoDecoder)
        connect(stream, &NetworkStream::videoDataOut, m_videoDecoder, &VideoDecoder::videoDataIn);
}

void UserMedia::recreateVideoDecoder()
{
    // Replacing an existing decoder therefore emits videoDecoderChanged twice: first with none,
    // then with the new one.
    destroyVideoDecoder();
    if (mediaTypeOf(m_mediaStream->contentType()) != Media::Type::Video)
        return;
    m_videoDecoder = UserMediaFactory::instance()->createVideoDecoder(m_mediaStream->id(), this);
    FLOG_DEBUG << "created videoDecoder" << flog::makeField("obj", toText(this))
               << flog::makeField("mediaStream", toText(m_mediaStream))
               << flog::makeField("videoDecoder", decoderText(m_videoDecoder.data()));
    emit videoDecoderChanged();
}

void UserMedia::destroyVideoDecoder()
{
    if (!m_videoDecoder)
        return;
    FLOG_DEBUG << "destroying video decoder" << flog::makeField("obj", toText(this))
               << flog::makeField("videoDecoder", decoderText(m_videoDecoder.data()));
    m_videoDecoder->deleteLater();
    // Cleared before the signal, so that listeners who ask for videoDecoder() get null and not an
    // object about to be deleted.
    m_videoDecoder = nullptr;
    emit videoDecoderChanged();
}

std::ostream& operator<<(std::ostream& os, const UserMedia* media)
{
    if (!media)
        return os << "UserMedia{nullptr}";
    // Reads only the id and the state, not the media stream, so the constructor can print this
    // object even when it reports a missing stream.
    os << "UserMedia{id=";
    flog::formatValue(os, media->id());
    os << ",streamState=";
    flog::formatValue(os, media->streamState());
    return os << '}';
}

std::string toText(const UserMedia* media)
{
    auto os = flog::makeStream();
    os << media;
    return std::move(os).str();
}
