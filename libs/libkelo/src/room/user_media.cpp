#include "room/user_media.h"

#include "audio/audio_decoder.h"
#include "flog.h"
#include "room/user.h"
#include "transport/media_server_utils.h"
#include "transport/network_stream.h"
#include "transport/stream_manager.h"

#include <QMetaEnum>
#include <cmath>

namespace {

QString makeId(const MediaStream* stream)
{
    const char* key = QMetaEnum::fromType<StreamContent::Type>().valueToKey(stream ? stream->contentType() : 0);
    return QString::fromLatin1(key ? key : "invalid") + QLatin1Char(':') + (stream ? stream->id() : QString());
}

// Equal when the difference is below a hundred-thousandth, measured around 1.
bool sameVolume(float a, float b)
{
    const float x = a + 1.0f;
    const float y = b + 1.0f;
    return std::fabs(x - y) * 100000.0f <= std::min(std::fabs(x), std::fabs(y));
}

// The stream lives on the audio thread, where its fields change: only its address is printed here.
std::string addressText(const NetworkStream* stream)
{
    auto os = flog::makeStream();
    os << "NetworkStream{" << static_cast<const void*>(stream) << '}';
    return std::move(os).str();
}

} // namespace

UserMedia::UserMedia(MediaStream* mediaStream, MediaStatistics* statistics)
    : QObject(mediaStream)
    , m_id(makeId(mediaStream))
    , m_mediaStream(mediaStream)
    , m_statistics(statistics)
    , m_qualitySelector(this)
{
    if (!mediaStream)
        throw FLOG_EXCEPTION("no mediaStream on UserMedia construction") << flog::makeField("obj", toText(this));
    if (!mediaStream->owner()) {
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
    }
    FLOG_DEBUG << "user media created" << flog::makeField("id", m_id)
               << flog::makeField("user", toText(mediaStream->owner()))
               << flog::makeField("mediaStream", toText(mediaStream));
}

UserMedia::~UserMedia()
{
    m_audioDownstream = nullptr;
    FLOG_DEBUG << "user media destroyed" << flog::makeField("obj", toText(this)) << flog::makeField("id", m_id);
    if (m_audioDecoder)
        m_audioDecoder->deleteLater();
}

NetworkStream* UserMedia::audioDownstream() const { return m_audioDownstream; }

AudioDecoder* UserMedia::audioDecoder() const { return m_audioDecoder; }

bool UserMedia::isSelfMedia() const
{
    const User* owner = m_mediaStream->owner();
    return owner && owner->isSelf();
}

void UserMedia::setVolume(float volume)
{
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
    emit mutedChanged(muted);
}

void UserMedia::setStreamState(StreamState::Type state)
{
    if (state == m_streamState)
        return;
    m_streamState = state;
    emit streamStateChanged();
}

void UserMedia::updateAudioDownstream()
{
    const bool wanted = m_mediaStream->dir() == StreamDir::Downstream
        && mediaTypeOf(m_mediaStream->contentType()) == Media::Type::Audio
        && (!isSelfMedia() || StreamManager::selfAudioDownstreamEnabled());
    StreamManager* manager = StreamManager::instance();
    if (wanted && !m_audioDownstream && manager) {
        FLOG_DEBUG << "creating new audio downstream" << flog::makeField("obj", toText(this))
                   << flog::makeField("mediaStream", toText(m_mediaStream));
        auto* stream = new NetworkStream(m_mediaStream->info(), manager->joinToken(), QString(), QString());
        setAudioDownstream(stream);
        connect(manager, &StreamManager::destroyAllStreams, stream, &NetworkStream::shutdownAndDestroy);
        connect(manager, &StreamManager::joinTokenChanged, stream, &NetworkStream::setToken);
        manager->registerObject(stream);
    } else if (!wanted && m_audioDownstream) {
        FLOG_DEBUG << "destroying audio downstream" << flog::makeField("obj", toText(this))
                   << flog::makeField("audioDownstream", addressText(m_audioDownstream.data()))
                   << flog::makeField("mediaStream", toText(m_mediaStream));
        setAudioDownstream(nullptr);
    }
}

void UserMedia::setAudioDownstream(NetworkStream* stream)
{
    if (stream == m_audioDownstream)
        return;
    if (NetworkStream* previous = m_audioDownstream) {
        disconnect(previous, nullptr, this, nullptr);
        if (m_audioDecoder)
            disconnect(previous, nullptr, m_audioDecoder, nullptr);
        // The queued request reaches the old stream only: it is cut off from this medium right after.
        emit destroyNetworkStream();
        disconnect(this, nullptr, previous, nullptr);
        m_audioDownstream = nullptr;
        setStreamState(StreamState::NoStream);
    }
    if (m_audioDecoder)
        emit m_audioDecoder->requestReset();
    m_audioDownstream = stream;
    if (!stream)
        return;

    connect(stream, &QObject::destroyed, this, &UserMedia::audioDownstreamDestroyed);
    connect(this, &UserMedia::streamAccessKeyChanged, stream, &NetworkStream::updateStreamAccessKey);
    connect(this, &QObject::destroyed, stream, &NetworkStream::shutdownAndDestroy);
    connect(this, &UserMedia::destroyNetworkStream, stream, &NetworkStream::shutdownAndDestroy);
    stream->requestMuteChange(m_muted);
    connect(stream, &NetworkStream::streamConnected, this, [this] { emit audioDownstreamHasErrorChanged(false); });
    connect(stream, &NetworkStream::serviceError, this, [this] { emit audioDownstreamHasErrorChanged(true); });
    connect(stream, &NetworkStream::statusChanged, this, [this](NetworkStream::StreamStatus status) {
        if (status == NetworkStream::Live)
            setStreamState(StreamState::Live);
    });
    setStreamState(StreamState::Starting);

    if (!m_audioDecoder) {
        // Starts muted; the medium's state follows at once.
        auto* decoder = new AudioDecoder(false);
        connect(this, &UserMedia::volumeChanged, decoder, &AudioDecoder::setVolume);
        connect(this, &UserMedia::mutedChanged, decoder, &AudioDecoder::setMuted);
        connect(decoder, &AudioDecoder::audioActivityChanged, this, &UserMedia::audioActivityChanged);
        connect(decoder, &AudioDecoder::jitterBufferDepthWarning, this, [this](int depth) {
            FLOG_WARNING << "jitter buffer has large depth" << flog::makeField("obj", toText(this))
                         << flog::makeField("depth", depth);
            emit jitterBufferDepthWarning(depth);
        });
        decoder->setVolume(m_volume);
        decoder->setMuted(m_muted);
        m_audioDecoder = decoder;
        if (StreamManager* manager = StreamManager::instance())
            manager->registerObject(decoder);
    }
    connect(stream, &NetworkStream::audioDataOut, m_audioDecoder, &AudioDecoder::audioDataIn);
    connect(m_audioDecoder, &AudioDecoder::mutedChanged, stream, &NetworkStream::requestMuteChange);
}

void UserMedia::audioDownstreamDestroyed(QObject* destroyed)
{
    Q_UNUSED(destroyed);
    m_audioDownstream = nullptr;
    setStreamState(StreamState::NoStream);
    updateAudioDownstream();
    if (!m_audioDownstream)
        emit audioDownstreamChanged();
}

std::ostream& operator<<(std::ostream& os, const UserMedia* media)
{
    if (!media)
        return os << "UserMedia{nullptr}";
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
