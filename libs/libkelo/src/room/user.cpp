/*
 * Holds the state of one room participant and turns new records and stream lists into change
 * signals. Records enter through setUserInfo(), which stores and announces one field at a time;
 * stream lists enter through updateStreams(), which leads to the newest stream per kind and
 * direction and wraps downstream ones in UserMedia. Muted, screensharing and face video are
 * derived from several sources and recomputed by slots wired in the constructor. Permission and
 * hand setters only ask for a change; the stored value moves when a record brings it. An optional
 * observer hears of some changes besides the signals.
 */
#include "room/user.h"

#include "audio/audio_encoder.h"
#include "flog.h"
#include "room/reaction_registry.h"
#include "room/stream_manager.h"
#include "room/user_media.h"
#include "transport/skarn_stream.h"
#include "transport/upstream_handler.h"

#include <QDateTime>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QSet>
#include <QThread>
#include <cmath>
#include <utility>

namespace {

// Shared by the whole process. Each User copies it on construction, so a new value reaches only
// the users created afterwards.
std::chrono::milliseconds requestTimeout { 10000 };

// The newer of two streams by creation time (as unsigned values); on a tie the one met first.
MediaStream* newestStream(const User* user, MediaStream* current, MediaStream* candidate)
{
    // Lets a caller start from null and pass its streams through one by one. The candidate itself
    // must not be null, as it is read below.
    if (!current)
        return candidate;
    if (candidate->createdAt() <= current->createdAt())
        return current;
    FLOG_DEBUG << "found a newer media stream" << flog::makeField("obj", toText(user))
               << flog::makeField("oldMediaStream", toText(current))
               << flog::makeField("newMediaStream", toText(candidate));
    return candidate;
}

// Equal when the difference is below a hundred-thousandth, measured around 1.
bool sameVolume(float a, float b)
{
    // Adding 1 keeps the relative comparison usable at zero. For 0 and 0.000001 the scaled
    // difference is about 0.1 against a limit of 1, so they are equal; for 0.5 and 0.51 it is
    // about 1000 against 1.5, so they differ.
    const float x = a + 1.0f;
    const float y = b + 1.0f;
    return std::fabs(x - y) * 100000.0f <= std::min(std::fabs(x), std::fabs(y));
}

// Tells whether the number is one the enum has a name for; valueToKey() returns null for all
// others. Each enum type gets its own instance of the function and so its own static. The enum
// must be known to Qt's meta-object system.
template <class E> bool hasKey(E value)
{
    // Found by name once, not for every record.
    static const QMetaEnum enumeration = QMetaEnum::fromType<E>();
    return enumeration.valueToKey(static_cast<int>(value)) != nullptr;
}

// The method indices of the item's connections to itself, looked up once. A
// connection by index needs no slot object of its own, which makes creating
// and deleting a participant cheaper.
struct OwnConnections {
    int locallyMutedChanged;
    int audioMediaUpstreamChanged;
    int audioMediaChanged;
    int cityChanged;
    int stateChanged;
    int videoScreenChanged;
    int videoFaceChanged;
    int updateMuted;
    int updateInterpreter;
    int updateScreensharing;
    int updateHasVideoFace;
    int handleStateChange;
    int passChangeToObserver;
};

const OwnConnections& ownConnections()
{
    static const OwnConnections indices = [] {
        // The signatures are strings the compiler can't check, so renaming one of these slots
        // means changing its text here as well. indexOfSlot() gives -1 for an unknown one, which
        // the assert reports in builds that have asserts enabled.
        const auto slot = [](const char* signature) {
            const int index = User::staticMetaObject.indexOfSlot(signature);
            Q_ASSERT(index >= 0);
            return index;
        };
        // The values are matched to the fields by position and all are int. They must stay in the
        // order of OwnConnections, because a swap would still compile and then connect the wrong
        // methods.
        return OwnConnections {
            QMetaMethod::fromSignal(&User::locallyMutedChanged).methodIndex(),
            QMetaMethod::fromSignal(&User::audioMediaUpstreamChanged).methodIndex(),
            QMetaMethod::fromSignal(&User::audioMediaChanged).methodIndex(),
            QMetaMethod::fromSignal(&User::cityChanged).methodIndex(),
            QMetaMethod::fromSignal(&User::stateChanged).methodIndex(),
            QMetaMethod::fromSignal(&User::videoScreenChanged).methodIndex(),
            QMetaMethod::fromSignal(&User::videoFaceChanged).methodIndex(),
            slot("updateMuted()"),
            slot("updateInterpreter()"),
            slot("updateScreensharing()"),
            slot("updateHasVideoFace()"),
            slot("handleStateChange()"),
            slot("passChangeToObserver()"),
        };
    }();
    return indices;
}

} // namespace

std::chrono::milliseconds User::handStateRequestTimeout() { return requestTimeout; }

void User::setHandStateRequestTimeout(std::chrono::milliseconds timeout) { requestTimeout = timeout; }

void User::registerTextConversion()
{
    // The static runs the registration on the first call only, since Qt accepts one converter per
    // pair of types. A QVariant holding a User* then converts to the user's name, or to an empty
    // string for a null pointer.
    static const bool registered = QMetaType::registerConverter<User*, QString>(
        [](User* user) { return user ? user->userInfo().name : QString(); });
    Q_UNUSED(registered);
}

User::User(const UserInfo& info, const QList<MediaStreamInfo>& streams, QObject* parent)
    : QObject(parent)
    , m_info(info)
    , m_handStateRequestTimeout(requestTimeout)
{
    // There is no earlier record to fall back on yet, so an enum value without a name is replaced
    // by the default of a fresh UserInfo.
    if (!hasOnlyKnownValues(m_info))
        keepKnownValues(m_info, UserInfo());
    FLOG_DEBUG << "created user" << flog::makeField("obj", toText(this));

    const OwnConnections& own = ownConnections();
    QMetaObject::connect(this, own.locallyMutedChanged, this, own.updateMuted);
    // updateMuted() looks at the upstream for the own user and at the received media for others,
    // so each needs a different trigger. The choice is made once: setUserInfo() only logs a self
    // flag that differs later on.
    if (isSelf())
        QMetaObject::connect(this, own.audioMediaUpstreamChanged, this, own.updateMuted);
    else
        QMetaObject::connect(this, own.audioMediaChanged, this, own.updateMuted);
    QMetaObject::connect(this, own.cityChanged, this, own.updateInterpreter);
    if (isSelf())
        QMetaObject::connect(this, own.stateChanged, this, own.handleStateChange);

    // These connections are made only if the manager exists by now, so it has to be created before
    // the users that are meant to follow it.
    if (StreamManager* manager = StreamManager::instance()) {
        connect(manager, &StreamManager::videoSkarnUpstreamChanged, this, &User::updateHasVideoFace);
        connect(manager, &StreamManager::screenSkarnUpstreamChanged, this, &User::updateScreensharing);
        connect(
            manager->videoScreenUpstreamHandler(), &UpstreamHandler::stateChanged, this, &User::updateScreensharing);
        connect(manager->videoFaceUpstreamHandler(), &UpstreamHandler::stateChanged, this, &User::updateHasVideoFace);
        if (isSelf()) {
            connect(manager, &StreamManager::selfUserAudioEncoderChanged, this, &User::onAudioEncoderChanged);
            // Has to be in place before updateStreams() runs at the end of the constructor, or the
            // manager would miss an audio upstream that is already in the first list.
            connect(this, &User::audioMediaUpstreamChanged, manager, &StreamManager::setAudioUpstreamMedia);
        }
    }
    QMetaObject::connect(this, own.videoScreenChanged, this, own.updateScreensharing);
    QMetaObject::connect(this, own.videoFaceChanged, this, own.updateHasVideoFace);
    // The observer hears of a new city or state after the item's own handlers
    // above, through connections made after theirs; of its other changes it
    // hears just before the signal, where no handler of the item comes first.
    QMetaObject::connect(this, own.cityChanged, this, own.passChangeToObserver);
    QMetaObject::connect(this, own.stateChanged, this, own.passChangeToObserver);

    // Sets the starting point for updateInterpreter() without a signal. The streams come last
    // because the signals they raise need the connections above to work out muted, screensharing
    // and face video.
    m_interpreter = interpreter();
    updateStreams(streams);
}

// Calls the observer directly on the item's own thread and posts the call from any other. Blocked
// signals silence the observer too. A posted call runs after the caller has returned, so the
// callables passed in must capture by value, as a captured reference to a local would dangle.
template <class Tell> void User::tellObserver(const Tell& tell)
{
    if (!m_observer || signalsBlocked())
        return;
    if (QThread::currentThread() == thread()) {
        tell(m_observer);
        return;
    }
    // The observer as it is now, as a queued call goes to the receiver it
    // had when posted; dropped if the item goes first.
    QMetaObject::invokeMethod(
        this, [tell, observer = m_observer] { tell(observer); }, Qt::QueuedConnection);
}

void User::tellObserverOfChange()
{
    tellObserver([this](UserObserver* observer) { observer->userChanged(this); });
}

// Runs as a slot of cityChanged and stateChanged, so it needs neither check of tellObserver():
// blocked signals never reach it, and the automatic connection queues it when the signal comes
// from another thread.
void User::passChangeToObserver()
{
    if (m_observer)
        m_observer->userChanged(this);
}

User::~User() { FLOG_DEBUG << "destroying user" << flog::makeField("obj", toText(this)); }

UserMedia* User::videoFace() const { return m_videoFace; }

UserMedia* User::videoScreen() const { return m_videoScreen; }

UserMedia* User::audioMedia() const { return m_audioMedia; }

// The comparison is exact and case-sensitive, so a city of "Interpreter" does not count.
bool User::interpreter() const { return m_info.city == QLatin1String("INTERPRETER"); }

// Created on first use, from the record as it is then. From that point setUserInfo() keeps it up
// to date; until then there is nothing to update.
UserCapabilities* User::capabilities() const
{
    if (!m_capabilities)
        m_capabilities = new UserCapabilities(m_info, const_cast<User*>(this));
    return m_capabilities;
}

// A quick test that lets the usual record skip keepKnownValues(). Both must cover the same fields:
// an enum added only there would not be repaired unless one of these six is also unnamed.
bool User::hasOnlyKnownValues(const UserInfo& info)
{
    return hasKey(info.handState) && hasKey(info.source) && hasKey(info.localRecordingState)
        && hasKey(info.liveStreamingState) && hasKey(info.bandwidthMode) && hasKey(info.state);
}

void User::keepKnownValues(UserInfo& info, const UserInfo& current) const
{
    // Replaces one field if its value has no name. If a record brings 99 as handState while the
    // current one is Raised, the field becomes Raised again, and setUserInfo() then sees no change
    // in it.
    const auto keep = [&](auto& field, auto currentValue, const char* key) {
        if (hasKey(field))
            return;
        FLOG_WARNING << "user record holds a value without a name" << flog::makeField("obj", toText(this))
                     << flog::makeField("id", info.id) << flog::makeField(key, field);
        field = currentValue;
    };
    keep(info.handState, current.handState, "handState");
    keep(info.source, current.source, "source");
    keep(info.localRecordingState, current.localRecordingState, "localRecordingState");
    keep(info.liveStreamingState, current.liveStreamingState, "liveStreamingState");
    keep(info.bandwidthMode, current.bandwidthMode, "bandwidthMode");
    keep(info.state, current.state, "state");
}

// Compares the record with the stored one field by field, and stores each new value before
// announcing it. A handler therefore reads the new value of its own field, while fields further
// down still hold their old values; a nameChanged handler, for instance, still sees the previous
// city. The order of the blocks is part of the behaviour. An equal record raises no change
// signals.
void User::setUserInfo(const UserInfo& record)
{
    // A copy: the handlers of the signals below may change the record handed in.
    UserInfo info = record;
    if (!hasOnlyKnownValues(info))
        keepKnownValues(info, m_info);
    const bool wasSpectator = spectator();
    const auto obj = [this] { return flog::makeField("obj", toText(this)); };

    if (info.vip != m_info.vip) {
        m_info.vip = info.vip;
        FLOG_DEBUG << "user vip flag changed" << obj() << flog::makeField("vip", info.vip);
        tellObserverOfChange();
        emit vipChanged();
    }
    if (info.admin != m_info.admin) {
        m_info.admin = info.admin;
        FLOG_DEBUG << "user admin flag changed" << obj() << flog::makeField("admin", info.admin);
        tellObserverOfChange();
        emit adminChanged();
    }
    // The observer is not called for this flag or for the permission flags that follow; a listener
    // has to use their signals.
    if (info.promote != m_info.promote) {
        m_info.promote = info.promote;
        FLOG_DEBUG << "user canPromote flag changed" << obj() << flog::makeField("canPromote", info.promote);
        emit canPromoteChanged(info.promote);
    }
    if (info.screen != m_info.screen) {
        m_info.screen = info.screen;
        FLOG_DEBUG << "user canScreenshare flag changed" << obj() << flog::makeField("canScreenshare", info.screen);
        emit canScreenshareChanged(info.screen);
    }
    if (info.audio != m_info.audio) {
        m_info.audio = info.audio;
        FLOG_DEBUG << "user canVoice flag changed" << obj() << flog::makeField("canVoice", info.audio);
        emit audioAllowedChanged();
    }
    if (info.video != m_info.video) {
        m_info.video = info.video;
        FLOG_DEBUG << "user canVideo flag changed" << obj() << flog::makeField("canVideo", info.video);
        emit videoAllowedChanged();
    }
    if (info.chat != m_info.chat) {
        m_info.chat = info.chat;
        FLOG_DEBUG << "user canChat flag changed" << obj() << flog::makeField("canChat", info.chat);
        emit chatAllowedChanged();
    }
    if (info.uploadFiles != m_info.uploadFiles) {
        m_info.uploadFiles = info.uploadFiles;
        FLOG_DEBUG << "user canUploadFiles flag changed" << obj()
                   << flog::makeField("canUploadFiles", info.uploadFiles);
        emit fileUploadAllowedChanged();
    }
    if (info.join != m_info.join) {
        m_info.join = info.join;
        FLOG_DEBUG << "user canJoin flag changed" << obj() << flog::makeField("canJoin", info.join);
        emit joinAllowedChanged();
    }
    if (info.inWaitingRoom != m_info.inWaitingRoom) {
        m_info.inWaitingRoom = info.inWaitingRoom;
        FLOG_DEBUG << "user inWaitingRoom flag changed" << obj()
                   << flog::makeField("inWaitingRoom", info.inWaitingRoom);
        emit inWaitingRoomChanged();
    }
    if (info.source != m_info.source) {
        m_info.source = info.source;
        FLOG_DEBUG << "user userSource flag changed" << obj() << flog::makeField("userSource", info.source);
        emit userSourceChanged();
    }
    if (info.bandwidthMode != m_info.bandwidthMode) {
        m_info.bandwidthMode = info.bandwidthMode;
        FLOG_DEBUG << "user bandwidthMode changed" << obj() << flog::makeField("bandwidthMode", info.bandwidthMode);
        emit bandwidthModeChanged(info.bandwidthMode);
    }
    // Compares the answer of spectator() from before the fields above were stored with the answer
    // now. Several changed flags thus give at most one signal, and flags that cancel each other
    // out give none.
    if (spectator() != wasSpectator) {
        FLOG_DEBUG << "user spectator flag changed" << obj() << flog::makeField("isSpectator", spectator());
        tellObserverOfChange();
        emit spectatorChanged();
    }
    if (info.name != m_info.name) {
        m_info.name = info.name;
        tellObserverOfChange();
        emit nameChanged();
    }
    // No call to tellObserverOfChange() here or for the state below: the constructor connects both
    // signals to passChangeToObserver(), and a call here would tell the observer twice and ahead
    // of the item's own handlers.
    if (info.city != m_info.city) {
        m_info.city = info.city;
        emit cityChanged();
    }
    if (info.initials != m_info.initials) {
        m_info.initials = info.initials;
        emit initialsChanged();
    }
    // The observer gets a call of its own for a subroom change instead of the general
    // userChanged().
    if (info.subroomId != m_info.subroomId) {
        m_info.subroomId = info.subroomId;
        FLOG_DEBUG << "user changing subroom" << obj() << flog::makeField("newSubroomId", info.subroomId);
        tellObserver([this](UserObserver* observer) { observer->userSubroomChanged(this); });
        emit subroomIdChanged(info.subroomId);
    }
    // Must come before the hand state. Say the own user has a raised hand and a record brings
    // Kicked together with Lowered: handleStateChange() first requests the lowering, so
    // applyHandState() finds a request pending and does not report that a moderator lowered the
    // hand.
    if (info.state != m_info.state) {
        m_info.state = info.state;
        FLOG_DEBUG << "user state changed" << obj() << flog::makeField("state", info.state);
        emit stateChanged();
    }
    if (info.stageAppearanceTime != m_info.stageAppearanceTime) {
        m_info.stageAppearanceTime = info.stageAppearanceTime;
        FLOG_DEBUG << "user stageAppearanceTime changed" << obj()
                   << flog::makeField("stageAppearanceTime", info.stageAppearanceTime);
        tellObserverOfChange();
        emit stageAppearanceTimeChanged();
    }
    // Stored ahead of the hand state, so handlers of handStateChanged can already read the
    // matching time.
    if (info.handStateChangeTime != m_info.handStateChangeTime) {
        m_info.handStateChangeTime = info.handStateChangeTime;
        FLOG_DEBUG << "user handStateChangeTime changed" << obj()
                   << flog::makeField("handStateChangeTime", info.handStateChangeTime);
        tellObserverOfChange();
        emit handStateChangeTimeChanged();
    }
    if (info.handState != m_info.handState)
        applyHandState(info.handState);
    if (info.localRecording != m_info.localRecording) {
        m_info.localRecording = info.localRecording;
        FLOG_DEBUG << "user canRecordLocally flag changed" << obj()
                   << flog::makeField("canRecordLocally", info.localRecording);
        emit canRecordLocallyChanged();
    }
    if (info.localLiveStreaming != m_info.localLiveStreaming) {
        m_info.localLiveStreaming = info.localLiveStreaming;
        FLOG_DEBUG << "user canStreamLive flag changed" << obj()
                   << flog::makeField("canStreamLive", info.localLiveStreaming);
        emit canStreamLiveChanged();
    }
    if (info.localRecordingState != m_info.localRecordingState) {
        m_info.localRecordingState = info.localRecordingState;
        FLOG_DEBUG << "user localRecordingState flag changed" << obj()
                   << flog::makeField("localRecordingState", info.localRecordingState);
        emit localRecordingStateChanged();
    }
    if (info.liveStreamingState != m_info.liveStreamingState) {
        m_info.liveStreamingState = info.liveStreamingState;
        FLOG_DEBUG << "user liveStreamingState flag changed" << obj()
                   << flog::makeField("liveStreamingState", info.liveStreamingState);
        emit liveStreamingStateChanged();
    }
    // A new time alone is enough, so the same reaction sent a second time is applied and announced
    // again.
    if (info.reactionId != m_info.reactionId || info.reactionUpdatedAt != m_info.reactionUpdatedAt)
        applyReaction(info.reactionId, info.reactionUpdatedAt);
    // This flag and the self flag below are only logged, not taken over. The stored values stay
    // those given to the constructor, and the warning comes back with each record that differs.
    if (info.fakeUser != m_info.fakeUser) {
        FLOG_WARNING << "existing user received updated fake flag" << obj() << flog::makeField("newFake", info.fakeUser)
                     << flog::makeField("fake", m_info.fakeUser);
    }
    if (info.self != m_info.self) {
        FLOG_WARNING << "existing user received updated self flag" << obj() << flog::makeField("newSelf", info.self)
                     << flog::makeField("self", m_info.self);
    }
    // Done last, so the capabilities are worked out from the complete new record and not from a
    // half-updated one.
    if (m_capabilities)
        m_capabilities->update(m_info);
}

// Stores a new hand state and settles an open request. Whatever the new state is, it ends the
// waiting: the pending flag is cleared and the timer stopped before anyone is told, so a handler
// may call setHandState() again at once.
void User::applyHandState(UserHandState::State handState)
{
    const UserHandState::State old = m_info.handState;
    const bool wasPending = std::exchange(m_handStateRequestPending, false);
    if (m_handStateRequestTimer)
        m_handStateRequestTimer->stop();
    m_info.handState = handState;
    // Going from Raised to Lowered with no request open means somebody else did it; the signal
    // then carries Lowered, true, false, true. With a request open the second value is false.
    const bool loweredByModerator = !wasPending && old == UserHandState::Raised && handState == UserHandState::Lowered;
    FLOG_DEBUG << "user handState changed" << flog::makeField("obj", toText(this))
               << flog::makeField("handState", handState) << flog::makeField("loweredByModerator", loweredByModerator);
    tellObserverOfChange();
    emit handStateChanged(handState, loweredByModerator, old == UserHandState::Hidden, old == UserHandState::Raised);
}

// Id and time are stored even when the registry doesn't know the id, so the same record arriving
// again neither warns nor signals a second time. An empty or unknown id leaves an empty reaction,
// and the signal is sent in every case.
void User::applyReaction(const QString& reactionId, int64_t reactionUpdatedAt)
{
    m_info.reactionId = reactionId;
    m_info.reactionUpdatedAt = reactionUpdatedAt;
    if (reactionId.isEmpty()) {
        m_activeReaction = UserReaction();
        FLOG_DEBUG << "user reaction cleared" << flog::makeField("obj", toText(this));
    } else if (const auto type = ReactionRegistry::instance()->toReactionType(reactionId)) {
        m_activeReaction = UserReaction(*type, reactionUpdatedAt);
        FLOG_DEBUG << "user reaction set" << flog::makeField("obj", toText(this))
                   << flog::makeField("reactionId", reactionId);
    } else {
        m_activeReaction = UserReaction();
        FLOG_WARNING << "unknown reaction type" << flog::makeField("obj", toText(this))
                     << flog::makeField("reactionId", reactionId);
    }
    emit activeReactionChanged();
}

// Takes the complete list of the user's streams: ids not yet known are created, known ones get the
// new access key, and those absent from the list are removed. An empty list removes them all.
void User::updateStreams(const QList<MediaStreamInfo>& streams)
{
    bool changed = false;
    QSet<QString> seen;
    for (const MediaStreamInfo& info : streams) {
        seen.insert(info.id);
        // An id that appears twice in the list lands here the second time, as the first pass has
        // already inserted it, so no second object is made.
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
        // Deleted later rather than now, because the user media still refer to this stream until
        // updateMediaStreams() below has replaced them, and handlers called from there may still
        // use it.
        it.value()->deleteLater();
        it = m_streams.erase(it);
        changed = true;
    }
    // A new access key alone does not count as a change, so the choice of streams is left as it
    // is.
    if (changed)
        updateMediaStreams();
}

// Picks the newest stream for each kind and direction, and only after the full pass hands the six
// results on. A result of null means there is no such stream and clears the matching member. Each
// step signals only if its stream differs from the one in use.
void User::updateMediaStreams()
{
    MediaStream* faceDownstream = nullptr;
    MediaStream* faceUpstream = nullptr;
    MediaStream* screenDownstream = nullptr;
    MediaStream* screenUpstream = nullptr;
    MediaStream* audioDownstream = nullptr;
    MediaStream* audioUpstream = nullptr;
    for (MediaStream* stream : std::as_const(m_streams)) {
        const bool down = stream->dir() == StreamDir::Downstream;
        switch (stream->contentType()) {
        case StreamContent::VideoFace:
            (down ? faceDownstream : faceUpstream) = newestStream(this, down ? faceDownstream : faceUpstream, stream);
            break;
        case StreamContent::VideoScreen:
            (down ? screenDownstream : screenUpstream)
                = newestStream(this, down ? screenDownstream : screenUpstream, stream);
            break;
        // Audio checks for Upstream explicitly, so an audio stream with any other direction is
        // ignored, while the video cases above treat whatever is not Downstream as upstream.
        case StreamContent::Audio:
            if (down)
                audioDownstream = newestStream(this, audioDownstream, stream);
            else if (stream->dir() == StreamDir::Upstream)
                audioUpstream = newestStream(this, audioUpstream, stream);
            break;
        default:
            break;
        }
    }
    // The results are passed on one after another, so a handler of an early signal can still see
    // the previous screen or audio media.
    setVideoMediaDownstream(faceDownstream);
    if (faceUpstream != m_videoMediaUpstream) {
        m_videoMediaUpstream = faceUpstream;
        emit videoMediaUpstreamChanged(faceUpstream);
    }
    if (screenUpstream != m_screenMediaUpstream) {
        m_screenMediaUpstream = screenUpstream;
        emit screenMediaUpstreamChanged(screenUpstream);
    }
    setScreenMediaDownstream(screenDownstream);
    if (audioUpstream != m_audioMediaUpstream) {
        m_audioMediaUpstream = audioUpstream;
        emit audioMediaUpstreamChanged(audioUpstream);
    }
    setAudioMediaDownstream(audioDownstream);
}

// Keeps the media if it already wraps this stream, otherwise replaces it. A swap gives one signal
// with the new media and none with null in between; null when there is no media does nothing. The
// signal makes updateHasVideoFace() run.
void User::setVideoMediaDownstream(MediaStream* stream)
{
    if (m_videoFace) {
        if (m_videoFace->mediaStream() == stream)
            return;
        FLOG_DEBUG << "destroying video face user media" << flog::makeField("obj", toText(this))
                   << flog::makeField("videoFace", toText(m_videoFace.data()));
        // The object lives on until control returns to the event loop, so code further up the call
        // stack that still uses it is not left with a dangling pointer.
        m_videoFace->deleteLater();
        m_videoFace = nullptr;
    } else if (!stream) {
        return;
    }
    if (stream) {
        m_videoFace = new UserMedia(stream, videoFaceDownstreamStatistics());
        FLOG_DEBUG << "created video face user media" << flog::makeField("obj", toText(this))
                   << flog::makeField("videoFace", toText(m_videoFace.data()));
    }
    emit videoFaceChanged(m_videoFace);
}

// Works like setVideoMediaDownstream(), with videoScreenChanged leading to updateScreensharing().
void User::setScreenMediaDownstream(MediaStream* stream)
{
    if (m_videoScreen) {
        if (m_videoScreen->mediaStream() == stream)
            return;
        FLOG_DEBUG << "destroying video screen user media" << flog::makeField("obj", toText(this))
                   << flog::makeField("videoScreen", toText(m_videoScreen.data()));
        m_videoScreen->deleteLater();
        m_videoScreen = nullptr;
    } else if (!stream) {
        return;
    }
    if (stream) {
        m_videoScreen = new UserMedia(stream, videoScreenDownstreamStatistics());
        FLOG_DEBUG << "created video screen user media" << flog::makeField("obj", toText(this))
                   << flog::makeField("videoScreen", toText(m_videoScreen.data()));
    }
    emit videoScreenChanged(m_videoScreen);
}

// Besides swapping the media as the video setters do, this ties it to the user's volume, mute,
// talking and error state. The observer hears of the new media, or of null, just before the
// signal.
void User::setAudioMediaDownstream(MediaStream* stream)
{
    if (m_audioMedia) {
        if (m_audioMedia->mediaStream() == stream)
            return;
        FLOG_DEBUG << "destroying audio user media" << flog::makeField("obj", toText(this))
                   << flog::makeField("audioMedia", toText(m_audioMedia.data()));
        // The old media outlives this call because of deleteLater(). Without cutting both
        // directions it could still report talking or errors to the user and receive volume
        // changes meant for its successor.
        disconnect(m_audioMedia, nullptr, this, nullptr);
        disconnect(this, nullptr, m_audioMedia, nullptr);
        m_audioMedia->deleteLater();
        m_audioMedia = nullptr;
        // The old media can no longer report silence, so talking would otherwise stay on after it
        // is gone.
        setTalking(false);
        if (!stream) {
            setAudioDownstreamState(AudioDownstreamNone);
            tellObserver([this](UserObserver* observer) { observer->userAudioMediaChanged(this, nullptr); });
            emit audioMediaChanged(nullptr);
            return;
        }
    } else if (!stream) {
        return;
    }
    auto* media = new UserMedia(stream, audioDownstreamStatistics());
    // The signals connected below carry later changes only, so the current values are handed over
    // first. Media that arrives while the user is muted for lack of audio starts muted;
    // audioMediaChanged at the end makes updateMuted() run, and mutedChanged then releases it. The
    // connections must therefore exist before that signal.
    media->setVolume(m_outputVolume);
    media->setMuted(m_muted);
    connect(this, &User::outputVolumeChanged, media, &UserMedia::setVolume);
    connect(this, &User::mutedChanged, media, &UserMedia::setMuted);
    // The own user's talking comes from the audio encoder instead, see onAudioEncoderChanged();
    // two sources would overwrite each other.
    if (!isSelf())
        connect(media, &UserMedia::audioActivityChanged, this, &User::setTalking);
    m_audioMedia = media;
    FLOG_DEBUG << "created audio user media" << flog::makeField("obj", toText(this))
               << flog::makeField("audioMedia", toText(media));
    connect(media, &UserMedia::audioDownstreamHasErrorChanged, this,
        [this](bool hasError) { setAudioDownstreamState(hasError ? AudioDownstreamError : AudioDownstreamConnected); });
    tellObserver([this, media](UserObserver* observer) { observer->userAudioMediaChanged(this, media); });
    emit audioMediaChanged(media);
}

void User::setAudioDownstreamState(AudioDownstreamState state)
{
    if (state == m_audioDownstreamState)
        return;
    m_audioDownstreamState = state;
    emit audioDownstreamStateChanged(state);
}

void User::setTalking(bool talking)
{
    if (talking == m_talking)
        return;
    m_talking = talking;
    emit talkingChanged();
}

void User::setInSameSubroom(bool inSameSubroom)
{
    if (inSameSubroom == m_inSameSubroom)
        return;
    m_inSameSubroom = inSameSubroom;
    emit inSameSubroomChanged();
}

void User::setDowngradedToSpectator(bool downgraded)
{
    if (downgraded == m_downgradedToSpectator)
        return;
    m_downgradedToSpectator = downgraded;
    emit downgradedToSpectatorChanged();
}

// A user is muted if there is no audio, if muted locally, or if the volume is exactly 0. With
// media present and no local mute, a volume of 0.5 gives false and 0 gives true. Must run after
// each change to one of these inputs, since m_muted only holds the last result.
void User::updateMuted()
{
    const bool noAudio = isSelf() ? !m_audioMediaUpstream : !m_audioMedia;
    const bool muted = noAudio || m_locallyMuted || m_outputVolume == 0.0f;
    if (muted == m_muted)
        return;
    m_muted = muted;
    emit mutedChanged(muted);
}

void User::setOutputVolume(float volume)
{
    if (sameVolume(m_outputVolume, volume))
        return;
    m_outputVolume = volume;
    // Needs the volume stored above, and comes before the signal so that its handlers find the
    // mute state already matching. Going from 0 to 0.5 thus unmutes the media first and then sets
    // its volume.
    updateMuted();
    emit outputVolumeChanged(volume);
}

// m_interpreter remembers the last answer, so a move from one ordinary city to another raises
// cityChanged but not interpreterChanged.
void User::updateInterpreter()
{
    const bool isInterpreter = interpreter();
    if (isInterpreter == m_interpreter)
        return;
    m_interpreter = isInterpreter;
    emit interpreterChanged();
}

void User::updateScreensharing()
{
    bool sharing = !m_videoScreen.isNull();
    StreamManager* manager = StreamManager::instance();
    // With the own video not coming back as a downstream, there is no screen media to go by, so an
    // upstream that is active in either form counts as sharing. If the downstream is enabled, or
    // for other users, only the received screen counts.
    if (isSelf() && manager && !manager->selfVideoDownstreamEnabled()) {
        sharing = sharing || manager->videoScreenUpstreamHandler()->state() != StreamState::NoStream
            || manager->screenSkarnUpstream() != nullptr;
    }
    if (sharing == m_screensharing)
        return;
    m_screensharing = sharing;
    tellObserverOfChange();
    emit screensharingChanged(sharing);
}

// For the own user an active upstream counts as well as received video. Unlike
// updateScreensharing(), this does not depend on whether the own downstream is enabled. Without a
// manager only the received video is considered.
void User::updateHasVideoFace()
{
    bool hasVideo = !m_videoFace.isNull();
    if (StreamManager* manager = StreamManager::instance(); isSelf() && manager) {
        hasVideo = hasVideo || manager->videoFaceUpstreamHandler()->state() != StreamState::NoStream
            || manager->videoSkarnUpstream() != nullptr;
    }
    if (hasVideo == m_hasFaceVideo)
        return;
    m_hasFaceVideo = hasVideo;
    tellObserverOfChange();
    emit hasFaceVideoChanged(hasVideo);
}

// Connected for the own user only. In these states the hand is asked to go down; setHandState()
// ignores that if it is down already or a request is still open.
void User::handleStateChange()
{
    switch (m_info.state) {
    case UserState::TimedOut:
    case UserState::Kicked:
    case UserState::UserError:
    case UserState::Updating:
    case UserState::SystemError:
        setHandState(UserHandState::Lowered);
        break;
    default:
        break;
    }
}

// Moves the source of the own user's talking to another encoder. The old connection is cut first,
// and talking is reset because the old encoder can no longer report that it ended. Null leaves the
// user without a source until the next change.
void User::onAudioEncoderChanged(AudioEncoder* audioEncoder)
{
    disconnect(m_encoderActivity);
    setTalking(false);
    if (audioEncoder)
        m_encoderActivity = connect(audioEncoder, &AudioEncoder::audioActivityChanged, this, &User::setTalking);
}

// Passes on the wish and leaves m_info alone. Calling setAudioAllowed(true) while audio is false
// emits the request with true, yet the flag stays false until setUserInfo() gets a record that
// says otherwise. Asking for the current value does nothing.
void User::requestPermission(bool current, bool wanted, UserPermissionType type)
{
    if (current == wanted)
        return;
    tellObserver(
        [this, type, wanted](UserObserver* observer) { observer->userPermissionChangeDesired(this, type, wanted); });
    emit permissionChangeDesired(type, wanted);
}

void User::setVip(bool vip) { requestPermission(m_info.vip, vip, UserPermissionType::Vip); }

void User::setCanScreenshare(bool canScreenshare)
{
    requestPermission(m_info.screen, canScreenshare, UserPermissionType::Screenshare);
}

void User::setAudioAllowed(bool allowed) { requestPermission(m_info.audio, allowed, UserPermissionType::Audio); }

void User::setVideoAllowed(bool allowed) { requestPermission(m_info.video, allowed, UserPermissionType::Video); }

void User::setChatAllowed(bool allowed) { requestPermission(m_info.chat, allowed, UserPermissionType::Chat); }

void User::setFileUploadAllowed(bool allowed)
{
    requestPermission(m_info.uploadFiles, allowed, UserPermissionType::FileUpload);
}

void User::setJoinAllowed(bool allowed) { requestPermission(m_info.join, allowed, UserPermissionType::Join); }

// Only one request can be open at a time: until it is settled or times out, further calls are
// dropped, even for another state. The new state is not stored here but in applyHandState().
void User::setHandState(UserHandState::State handState)
{
    if (handState == m_info.handState || m_handStateRequestPending)
        return;
    m_handStateRequestPending = true;
    // A clone answers its own request by feeding a changed copy of its record to setUserInfo().
    // The pending flag is already set, so applyHandState() treats the change as the user's own and
    // clears the flag before this returns; no timer is needed.
    if (m_info.clone) {
        UserInfo info = m_info;
        info.handState = handState;
        info.handStateChangeTime = QDateTime::currentMSecsSinceEpoch();
        setUserInfo(info);
        return;
    }
    // Made on the first request, as many users may never send one. The interval is the one copied
    // at construction, so handStateRequestTimeout() may by now return something else.
    if (!m_handStateRequestTimer) {
        m_handStateRequestTimer = new QTimer(this);
        m_handStateRequestTimer->setSingleShot(true);
        m_handStateRequestTimer->setInterval(m_handStateRequestTimeout);
        connect(m_handStateRequestTimer, &QTimer::timeout, this, &User::handStateRequestTimedOut);
    }
    // Started before anyone is told, because a listener may answer right away: applyHandState()
    // then stops the timer, which would otherwise be started after the request is already settled.
    m_handStateRequestTimer->start();
    tellObserver(
        [this, handState](UserObserver* observer) { observer->userHandStateChangeRequested(this, handState); });
    emit requestHandStateChange(handState);
}

// Ends the waiting when no new hand state came in time. Without it the pending flag would block
// setHandState() until some record changed the hand. The stored state is left as it was, so with
// the default a new request is possible after 10 seconds.
void User::handStateRequestTimedOut()
{
    if (!m_handStateRequestPending)
        return;
    m_handStateRequestPending = false;
    FLOG_WARNING << "hand state request got no answer" << flog::makeField("obj", toText(this))
                 << flog::makeField("handState", m_info.handState)
                 << flog::makeField("timeout", m_handStateRequestTimeout);
}

// Changes one input of the mute state only; the constructor connects locallyMutedChanged to
// updateMuted(), which decides whether muted itself changes.
void User::setLocallyMuted(bool locallyMuted)
{
    if (locallyMuted == m_locallyMuted)
        return;
    m_locallyMuted = locallyMuted;
    emit locallyMutedChanged();
}

void User::setFaceVideoPoppedOut(bool poppedOut)
{
    if (poppedOut == m_faceVideoPoppedOut)
        return;
    m_faceVideoPoppedOut = poppedOut;
    emit faceVideoPoppedOutChanged();
}

void User::setMediaVideoPoppedOut(bool poppedOut)
{
    if (poppedOut == m_mediaVideoPoppedOut)
        return;
    m_mediaVideoPoppedOut = poppedOut;
    emit mediaVideoPoppedOutChanged();
}

void User::setDebugOverlay(bool debugOverlay)
{
    if (debugOverlay == m_debugOverlay)
        return;
    m_debugOverlay = debugOverlay;
    emit debugOverlayChanged();
}

std::ostream& operator<<(std::ostream& os, const User* user)
{
    // Lets log lines print a missing user, through toText() as well, without a check at each
    // caller.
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

// In a const method this is a const User*, so the operator above is picked and the record is
// written rather than an address.
void User::writeOwnerText(std::ostream& os) const { os << this; }

// Relies on updateStreams() passing the user as the second argument when it creates a stream. The
// result is null for a null stream and for one whose parent is missing or is not a User.
User* streamOwner(const MediaStream* stream) { return stream ? qobject_cast<User*>(stream->parent()) : nullptr; }
