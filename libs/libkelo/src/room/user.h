// A participant of the joined room, the self user included: the item that
// holds the participant's current record, the streams the participant
// announced (their parent), the newest announced stream of each kind with the
// downstream media made for them, and the states derived from all that
// (muted, talking, spectator, interpreter, screen sharing, face video).
// Permission and hand-state writes are requests: the item changes only when a
// later record carries the new value.
#pragma once

#include "backend/user_hand_state.h"
#include "backend/user_permission_type.h"
#include "room/user_capabilities.h"
#include "room/user_info.h"
#include "room/user_observer.h"
#include "room/user_reaction.h"
#include "transport/media_statistics.h"
#include "transport/media_stream.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <ostream>
#include <string>

class AudioEncoder;
class UserMedia;

class User : public QObject, public MediaStreamOwner {
    Q_OBJECT
    Q_INTERFACES(MediaStreamOwner)
    Q_MOC_INCLUDE("room/user_media.h")
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString city READ city NOTIFY cityChanged)
    Q_PROPERTY(QString initials READ initials NOTIFY initialsChanged)
    Q_PROPERTY(QString subroomId READ subroomId NOTIFY subroomIdChanged)
    Q_PROPERTY(bool inSameSubroom READ inSameSubroom NOTIFY inSameSubroomChanged)
    Q_PROPERTY(bool self READ isSelf CONSTANT)
    Q_PROPERTY(bool fake READ isFake CONSTANT)
    Q_PROPERTY(bool vip READ vip WRITE setVip NOTIFY vipChanged)
    Q_PROPERTY(bool canPromote READ canPromote NOTIFY canPromoteChanged)
    Q_PROPERTY(bool admin READ admin NOTIFY adminChanged)
    Q_PROPERTY(bool canScreenshare READ canScreenshare WRITE setCanScreenshare NOTIFY canScreenshareChanged)
    Q_PROPERTY(bool audioAllowed READ audioAllowed WRITE setAudioAllowed NOTIFY audioAllowedChanged)
    Q_PROPERTY(bool videoAllowed READ videoAllowed WRITE setVideoAllowed NOTIFY videoAllowedChanged)
    Q_PROPERTY(bool chatAllowed READ chatAllowed WRITE setChatAllowed NOTIFY chatAllowedChanged)
    Q_PROPERTY(bool fileUploadAllowed READ fileUploadAllowed WRITE setFileUploadAllowed NOTIFY fileUploadAllowedChanged)
    Q_PROPERTY(bool joinAllowed READ joinAllowed WRITE setJoinAllowed NOTIFY joinAllowedChanged)
    Q_PROPERTY(bool inWaitingRoom READ inWaitingRoom NOTIFY inWaitingRoomChanged)
    Q_PROPERTY(UserSource::Type userSource READ userSource NOTIFY userSourceChanged)
    Q_PROPERTY(bool downgradedToSpectator READ downgradedToSpectator NOTIFY downgradedToSpectatorChanged)
    Q_PROPERTY(UserBandwidthMode::Mode bandwidthMode READ bandwidthMode NOTIFY bandwidthModeChanged)
    Q_PROPERTY(UserState::Enum state READ state NOTIFY stateChanged)
    Q_PROPERTY(UserHandState::State handState READ handState WRITE setHandState NOTIFY handStateChanged)
    Q_PROPERTY(UserReaction activeReaction READ activeReaction NOTIFY activeReactionChanged)
    Q_PROPERTY(bool hasActiveReaction READ hasActiveReaction NOTIFY activeReactionChanged)
    Q_PROPERTY(UserCapabilities* capabilities READ capabilities CONSTANT)
    Q_PROPERTY(UserMedia* videoFace READ videoFace NOTIFY videoFaceChanged)
    Q_PROPERTY(UserMedia* videoScreen READ videoScreen NOTIFY videoScreenChanged)
    Q_PROPERTY(UserMedia* audioMedia READ audioMedia NOTIFY audioMediaChanged)
    Q_PROPERTY(bool screensharing READ screensharing NOTIFY screensharingChanged)
    Q_PROPERTY(MediaStream* videoMediaUpstream READ videoMediaUpstream NOTIFY videoMediaUpstreamChanged)
    Q_PROPERTY(MediaStream* screenMediaUpstream READ screenMediaUpstream NOTIFY screenMediaUpstreamChanged)
    Q_PROPERTY(MediaStream* audioMediaUpstream READ audioMediaUpstream NOTIFY audioMediaUpstreamChanged)
    Q_PROPERTY(MediaStatistics* audioDownstreamStatistics READ audioDownstreamStatistics CONSTANT)
    Q_PROPERTY(MediaStatistics* videoFaceDownstreamStatistics READ videoFaceDownstreamStatistics CONSTANT)
    Q_PROPERTY(MediaStatistics* videoScreenDownstreamStatistics READ videoScreenDownstreamStatistics CONSTANT)
    Q_PROPERTY(bool talking READ talking NOTIFY talkingChanged)
    Q_PROPERTY(bool muted READ muted NOTIFY mutedChanged)
    Q_PROPERTY(bool locallyMuted READ locallyMuted WRITE setLocallyMuted NOTIFY locallyMutedChanged)
    Q_PROPERTY(bool spectator READ spectator NOTIFY spectatorChanged)
    Q_PROPERTY(bool interpreter READ interpreter NOTIFY interpreterChanged)
    Q_PROPERTY(
        bool faceVideoPoppedOut READ faceVideoPoppedOut WRITE setFaceVideoPoppedOut NOTIFY faceVideoPoppedOutChanged)
    Q_PROPERTY(bool mediaVideoPoppedOut READ mediaVideoPoppedOut WRITE setMediaVideoPoppedOut NOTIFY
            mediaVideoPoppedOutChanged)
    Q_PROPERTY(bool debugOverlay READ debugOverlay WRITE setDebugOverlay NOTIFY debugOverlayChanged)
    Q_PROPERTY(bool canRecordLocally READ canRecordLocally NOTIFY canRecordLocallyChanged)
    Q_PROPERTY(bool canStreamLive READ canStreamLive NOTIFY canStreamLiveChanged)
    Q_PROPERTY(
        UserStageCaptureState::State localRecordingState READ localRecordingState NOTIFY localRecordingStateChanged)
    Q_PROPERTY(UserStageCaptureState::State liveStreamingState READ liveStreamingState NOTIFY liveStreamingStateChanged)

public:
    enum AudioDownstreamState : int {
        AudioDownstreamNone = 0,
        AudioDownstreamConnected = 1,
        AudioDownstreamError = 2,
    };
    Q_ENUM(AudioDownstreamState)

    // How long a hand-state request may stay unanswered before the hand can be
    // used again; 10 s unless a test sets another time. Read by new items.
    static std::chrono::milliseconds handStateRequestTimeout();
    static void setHandStateRequestTimeout(std::chrono::milliseconds timeout);

    // Builds the item from a participant's first record and that update's announced streams.
    explicit User(const UserInfo& info, const QList<MediaStreamInfo>& streams = {}, QObject* parent = nullptr);
    ~User() override;

    // The stream's "owner=" item: this participant's log form.
    void writeOwnerText(std::ostream& os) const override;

    // Lets a QVariant holding a User* convert to the participant's name, as
    // views expect of the display role. Registered once, whoever calls first.
    static void registerTextConversion();

    // The record as last applied; id, self, fakeUser and clone as at construction.
    const UserInfo& userInfo() const { return m_info; }
    const QString& id() const { return m_info.id; }
    const QString& name() const { return m_info.name; }
    const QString& city() const { return m_info.city; }
    const QString& initials() const { return m_info.initials; }
    const QString& subroomId() const { return m_info.subroomId; }
    bool inSameSubroom() const { return m_inSameSubroom; }
    bool isSelf() const { return m_info.self; }
    bool isFake() const { return m_info.fakeUser; }
    bool vip() const { return m_info.vip; }
    bool canPromote() const { return m_info.promote; }
    bool admin() const { return m_info.admin; }
    bool canScreenshare() const { return m_info.screen; }
    bool audioAllowed() const { return m_info.audio; }
    bool videoAllowed() const { return m_info.video; }
    bool chatAllowed() const { return m_info.chat; }
    bool fileUploadAllowed() const { return m_info.uploadFiles; }
    bool joinAllowed() const { return m_info.join; }
    bool inWaitingRoom() const { return m_info.inWaitingRoom; }
    UserSource::Type userSource() const { return m_info.source; }
    bool downgradedToSpectator() const { return m_downgradedToSpectator; }
    UserBandwidthMode::Mode bandwidthMode() const { return m_info.bandwidthMode; }
    UserState::Enum state() const { return m_info.state; }
    UserHandState::State handState() const { return m_info.handState; }
    bool handStateRequestPending() const { return m_handStateRequestPending; }
    UserReaction activeReaction() const { return m_activeReaction; }
    bool hasActiveReaction() const { return m_activeReaction.type() != UserReactionType::None; }
    // Made when first asked for: most participants are never shown with their capabilities.
    UserCapabilities* capabilities() const;
    UserMedia* videoFace() const;
    UserMedia* videoScreen() const;
    UserMedia* audioMedia() const;
    bool screensharing() const { return m_screensharing; }
    bool hasFaceVideo() const { return m_hasFaceVideo; }
    MediaStream* videoMediaUpstream() const { return m_videoMediaUpstream; }
    MediaStream* screenMediaUpstream() const { return m_screenMediaUpstream; }
    MediaStream* audioMediaUpstream() const { return m_audioMediaUpstream; }
    // Never assigned: a statistics object is bound only where one is given.
    MediaStatistics* audioDownstreamStatistics() const { return nullptr; }
    MediaStatistics* videoFaceDownstreamStatistics() const { return nullptr; }
    MediaStatistics* videoScreenDownstreamStatistics() const { return nullptr; }
    bool talking() const { return m_talking; }
    bool muted() const { return m_muted; }
    bool locallyMuted() const { return m_locallyMuted; }
    bool spectator() const { return !m_info.audio && !m_info.video; }
    // A participant whose city reads exactly "INTERPRETER".
    bool interpreter() const;
    bool faceVideoPoppedOut() const { return m_faceVideoPoppedOut; }
    bool mediaVideoPoppedOut() const { return m_mediaVideoPoppedOut; }
    bool debugOverlay() const { return m_debugOverlay; }
    bool canRecordLocally() const { return m_info.localRecording; }
    bool canStreamLive() const { return m_info.localLiveStreaming; }
    UserStageCaptureState::State localRecordingState() const { return m_info.localRecordingState; }
    UserStageCaptureState::State liveStreamingState() const { return m_info.liveStreamingState; }
    float outputVolume() const { return m_outputVolume; }
    AudioDownstreamState audioDownstreamState() const { return m_audioDownstreamState; }
    // The announced stream of that id, or null.
    MediaStream* stream(const QString& id) const { return m_streams.value(id); }

    // The holder told of the item's changes ahead of the later listeners of
    // its signals (see UserObserver); null for none.
    void setObserver(UserObserver* observer) { m_observer = observer; }

    // Takes the participant's newer record (of the same id), field by field.
    void setUserInfo(const UserInfo& info);
    // Takes the stream list of a later update: new ids become streams, vanished ones go.
    void updateStreams(const QList<MediaStreamInfo>& streams);
    void setTalking(bool talking);
    void setInSameSubroom(bool inSameSubroom);
    // The room's participant limit made the self user a spectator.
    void setDowngradedToSpectator(bool downgraded);
    // The playback volume of this participant; 0 mutes it.
    void setOutputVolume(float volume);

    // Requests: each emits permissionChangeDesired for a value other than the current one.
    void setVip(bool vip);
    void setCanScreenshare(bool canScreenshare);
    void setAudioAllowed(bool allowed);
    void setVideoAllowed(bool allowed);
    void setChatAllowed(bool allowed);
    void setFileUploadAllowed(bool allowed);
    void setJoinAllowed(bool allowed);
    // A request to the backend (applied at once for a locally cloned participant);
    // ignored while an earlier one is unanswered.
    void setHandState(UserHandState::State handState);

    void setLocallyMuted(bool locallyMuted);
    void setFaceVideoPoppedOut(bool poppedOut);
    void setMediaVideoPoppedOut(bool poppedOut);
    void setDebugOverlay(bool debugOverlay);

public slots:
    // Picks the newest announced stream of each kind and applies it.
    void updateMediaStreams();
    void updateMuted();
    void updateInterpreter();
    void updateScreensharing();
    void updateHasVideoFace();
    // The self user's connection state: a lost connection lowers the hand.
    void handleStateChange();
    // The self user's audio encoder (or none) tells whether the self user talks.
    void onAudioEncoderChanged(AudioEncoder* audioEncoder);
    void setAudioDownstreamState(AudioDownstreamState state);

signals:
    void nameChanged();
    void cityChanged();
    void initialsChanged();
    void subroomIdChanged(QString subroomId);
    void inSameSubroomChanged();
    void vipChanged();
    void canPromoteChanged(bool canPromote);
    void adminChanged();
    void canScreenshareChanged(bool canScreenshare);
    void audioAllowedChanged();
    void videoAllowedChanged();
    void chatAllowedChanged();
    void fileUploadAllowedChanged();
    void joinAllowedChanged();
    void inWaitingRoomChanged();
    void userSourceChanged();
    void bandwidthModeChanged(UserBandwidthMode::Mode mode);
    void stateChanged();
    void handStateChanged(
        UserHandState::State handState, bool loweredByModerator, bool becameVisible, bool wasRaisedBefore);
    void handStateChangeTimeChanged();
    void activeReactionChanged();
    void spectatorChanged();
    void interpreterChanged();
    void stageAppearanceTimeChanged();
    void downgradedToSpectatorChanged();
    void videoFaceChanged(UserMedia* videoFace);
    void videoScreenChanged(UserMedia* videoScreen);
    void audioMediaChanged(UserMedia* audioMedia);
    void screensharingChanged(bool screensharing);
    void hasFaceVideoChanged(bool hasFaceVideo);
    void videoMediaUpstreamChanged(MediaStream* mediaStream);
    void screenMediaUpstreamChanged(MediaStream* mediaStream);
    void audioMediaUpstreamChanged(MediaStream* mediaStream);
    void talkingChanged();
    void mutedChanged(bool muted);
    void locallyMutedChanged();
    void faceVideoPoppedOutChanged();
    void mediaVideoPoppedOutChanged();
    void debugOverlayChanged();
    void permissionChangeDesired(UserPermissionType permType, bool permValue);
    void requestHandStateChange(UserHandState::State handState);
    void outputVolumeChanged(float volume);
    void audioDownstreamStateChanged(AudioDownstreamState audioDownstreamState);
    void canRecordLocallyChanged();
    void canStreamLiveChanged();
    void localRecordingStateChanged();
    void liveStreamingStateChanged();

private slots:
    // Tells the observer of a change announced by a signal that the item
    // handles itself first (connected after the item's own handler).
    void passChangeToObserver();

private:
    // Calls |tell| with the observer where a connection made right after the
    // item was built would be called: at once in the item's thread, later
    // through its event queue from another thread, not at all while the
    // item's signals are blocked.
    template <class Tell> void tellObserver(const Tell& tell);
    // Tells the observer that a field views show or sort by changed.
    void tellObserverOfChange();
    // Whether every enumeration value of |info| has a key.
    static bool hasOnlyKnownValues(const UserInfo& info);
    // Replaces in |info| every enumeration value that has no key by the one of |current|.
    void keepKnownValues(UserInfo& info, const UserInfo& current) const;
    void applyHandState(UserHandState::State handState);
    void applyReaction(const QString& reactionId, int64_t reactionUpdatedAt);
    void requestPermission(bool current, bool wanted, UserPermissionType type);
    void setVideoMediaDownstream(MediaStream* stream);
    void setScreenMediaDownstream(MediaStream* stream);
    void setAudioMediaDownstream(MediaStream* stream);
    void handStateRequestTimedOut();

    UserInfo m_info;
    UserObserver* m_observer = nullptr;
    mutable UserCapabilities* m_capabilities = nullptr;
    bool m_inSameSubroom = false;
    bool m_downgradedToSpectator = false;
    bool m_talking = false;
    bool m_muted = true;
    bool m_locallyMuted = false;
    bool m_faceVideoPoppedOut = false;
    bool m_mediaVideoPoppedOut = false;
    bool m_debugOverlay = false;
    bool m_screensharing = false;
    bool m_hasFaceVideo = false;
    bool m_interpreter = false;
    bool m_handStateRequestPending = false;
    float m_outputVolume = 1.0f;
    AudioDownstreamState m_audioDownstreamState = AudioDownstreamNone;
    UserReaction m_activeReaction;
    // The time-out as read at construction; the timer is made by the first request.
    std::chrono::milliseconds m_handStateRequestTimeout;
    QTimer* m_handStateRequestTimer = nullptr;
    QMap<QString, MediaStream*> m_streams;
    QPointer<MediaStream> m_videoMediaUpstream;
    QPointer<MediaStream> m_screenMediaUpstream;
    QPointer<MediaStream> m_audioMediaUpstream;
    QPointer<UserMedia> m_videoFace;
    QPointer<UserMedia> m_videoScreen;
    QPointer<UserMedia> m_audioMedia;
    QMetaObject::Connection m_encoderActivity;
};

// "User[<record>]", "User[nullptr]" for no participant.
std::ostream& operator<<(std::ostream& os, const User* user);
std::string toText(const User* user);

// The participant |stream| belongs to: its parent when that is a participant,
// else null (no stream, no parent, another parent).
User* streamOwner(const MediaStream* stream);
