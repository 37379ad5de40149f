#include "room/user.h"

#include "audio/audio_encoder.h"
#include "flog.h"
#include "room/user_media.h"
#include "transport/stream_manager.h"

#include <QSet>

namespace {

// The newer of two streams by creation time (as unsigned values); on a tie the one met first.
MediaStream* newestStream(const User* user, MediaStream* current, MediaStream* candidate)
{
    if (!current)
        return candidate;
    if (candidate->createdAt() <= current->createdAt())
        return current;
    FLOG_DEBUG << "found a newer media stream" << flog::makeField("obj", toText(user))
               << flog::makeField("oldMediaStream", toText(current))
               << flog::makeField("newMediaStream", toText(candidate));
    return candidate;
}

} // namespace

void User::registerTextConversion()
{
    static const bool registered = QMetaType::registerConverter<User*, QString>(
        [](User* user) { return user ? user->userInfo().name : QString(); });
    Q_UNUSED(registered);
}

User::User(const UserInfo& info, const QList<MediaStreamInfo>& streams, QObject* parent)
    : QObject(parent)
    , m_info(info)
    , m_self(info.self)
{
    FLOG_DEBUG << "created user" << flog::makeField("obj", toText(this));
    if (StreamManager* manager = StreamManager::instance(); manager && m_self) {
        connect(manager, &StreamManager::selfUserAudioEncoderChanged, this, &User::onAudioEncoderChanged);
        connect(this, &User::audioMediaUpstreamChanged, manager, &StreamManager::setAudioUpstreamMedia);
    }
    updateStreams(streams);
}

UserMedia* User::audioMedia() const { return m_audioMedia; }

User::~User() { FLOG_DEBUG << "destroying user" << flog::makeField("obj", toText(this)); }

void User::setUserInfo(const UserInfo& info)
{
    const QString previousName = m_info.name;
    const QString previousSubroomId = m_info.subroomId;
    m_info = info;
    if (m_info.name != previousName)
        emit nameChanged();
    if (m_info.subroomId != previousSubroomId)
        emit subroomIdChanged(m_info.subroomId);
}

void User::updateStreams(const QList<MediaStreamInfo>& streams)
{
    bool changed = false;
    QSet<QString> seen;
    for (const MediaStreamInfo& info : streams) {
        seen.insert(info.id);
        if (MediaStream* stream = m_streams.value(info.id)) {
            stream->setStreamAccessKey(info.streamAccessKey);
            if (stream->url() != info.url) {
                FLOG_ERROR << "stream has changed URI from last time" << flog::makeField("obj", toText(this))
                           << flog::makeField("stream", toText(stream)) << flog::makeField("newUri", info.url);
            }
            continue;
        }
        m_streams.insert(info.id, new MediaStream(MediaStreamInfo(info), this));
        changed = true;
    }
    for (auto it = m_streams.begin(); it != m_streams.end();) {
        if (seen.contains(it.key())) {
            ++it;
            continue;
        }
        it.value()->deleteLater();
        it = m_streams.erase(it);
        changed = true;
    }
    if (changed)
        updateMediaStreams();
}

void User::updateMediaStreams()
{
    MediaStream* videoUpstream = nullptr;
    MediaStream* screenUpstream = nullptr;
    MediaStream* audioUpstream = nullptr;
    MediaStream* audioDownstream = nullptr;
    for (MediaStream* stream : std::as_const(m_streams)) {
        const bool down = stream->dir() == StreamDir::Downstream;
        switch (stream->contentType()) {
        case StreamContent::VideoFace:
            if (!down)
                videoUpstream = newestStream(this, videoUpstream, stream);
            break;
        case StreamContent::VideoScreen:
            if (!down)
                screenUpstream = newestStream(this, screenUpstream, stream);
            break;
        case StreamContent::Audio:
            if (down)
                audioDownstream = newestStream(this, audioDownstream, stream);
            else
                audioUpstream = newestStream(this, audioUpstream, stream);
            break;
        default:
            break;
        }
    }
    if (videoUpstream != m_videoMediaUpstream) {
        m_videoMediaUpstream = videoUpstream;
        emit videoMediaUpstreamChanged(videoUpstream);
    }
    if (screenUpstream != m_screenMediaUpstream) {
        m_screenMediaUpstream = screenUpstream;
        emit screenMediaUpstreamChanged(screenUpstream);
    }
    if (audioUpstream != m_audioMediaUpstream) {
        m_audioMediaUpstream = audioUpstream;
        emit audioMediaUpstreamChanged(audioUpstream);
    }
    setAudioMediaDownstream(audioDownstream);
}

void User::setAudioMediaDownstream(MediaStream* stream)
{
    if (m_audioMedia) {
        if (m_audioMedia->mediaStream() == stream)
            return;
        FLOG_DEBUG << "destroying audio user media" << flog::makeField("obj", toText(this))
                   << flog::makeField("audioMedia", toText(m_audioMedia.data()));
        disconnect(m_audioMedia, nullptr, this, nullptr);
        disconnect(this, nullptr, m_audioMedia, nullptr);
        m_audioMedia->deleteLater();
        m_audioMedia = nullptr;
        setTalking(false);
        if (!stream) {
            emit audioMediaChanged(nullptr);
            return;
        }
    } else if (!stream) {
        return;
    }
    auto* media = new UserMedia(stream, nullptr);
    if (!m_self)
        connect(media, &UserMedia::audioActivityChanged, this, &User::setTalking);
    m_audioMedia = media;
    FLOG_DEBUG << "created audio user media" << flog::makeField("obj", toText(this))
               << flog::makeField("audioMedia", toText(media));
    emit audioMediaChanged(media);
}

void User::setTalking(bool talking)
{
    if (talking == m_talking)
        return;
    m_talking = talking;
    emit talkingChanged();
}

void User::onAudioEncoderChanged(AudioEncoder* audioEncoder)
{
    disconnect(m_encoderActivity);
    setTalking(false);
    if (audioEncoder)
        m_encoderActivity = connect(audioEncoder, &AudioEncoder::audioActivityChanged, this, &User::setTalking);
}

void User::setDowngradedToSpectator(bool downgraded)
{
    if (downgraded == m_downgradedToSpectator)
        return;
    m_downgradedToSpectator = downgraded;
    emit downgradedToSpectatorChanged(downgraded);
}

std::ostream& operator<<(std::ostream& os, const User* user)
{
    if (!user)
        return os << "User[nullptr]";
    return os << "User[" << user->userInfo() << ']';
}

std::string toText(const User* user)
{
    auto os = flog::makeStream();
    os << user;
    return std::move(os).str();
}
