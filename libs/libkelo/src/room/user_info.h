// The record of one participant of the joined room, as the signalling
// connection reports it, and the enumerations of its fields.
#pragma once

#include "backend/user_hand_state.h"
#include "directory/user_source.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <cstdint>
#include <ostream>

// The class only gives the enumeration a meta-object, so that Q_ENUM can supply readable keys for
// its values without a QObject.
class UserState {
    Q_GADGET

public:
    enum Enum : int {
        Connected = 0,
        TimedOut = 1,
        LeftRoom = 2,
        Quit = 3,
        Kicked = 4,
        UserError = 5,
        Updating = 6,
        SystemError = 7,
        OnBreak = 8,
        Unknown = 9,
    };
    Q_ENUM(Enum)
};

class UserBandwidthMode {
    Q_GADGET

public:
    enum Mode : int { Normal = 0, Reduced = 1, Minimum = 2, Unknown = 3 };
    Q_ENUM(Mode)
};

// Has no Unknown value, unlike the two enumerations above, so the capture fields of a fresh record
// start as Inactive.
class UserStageCaptureState {
    Q_GADGET

public:
    enum State : int { Active = 0, Inactive = 1, Paused = 2 };
    Q_ENUM(State)
};

// A default record grants nothing: every flag is off, the hand is hidden, and source, bandwidth
// mode and state are Unknown until they are filled in.
struct UserInfo {
    QString id;
    bool self = false;
    bool fakeUser = false;
    bool clone = false;
    bool vip = false;
    bool admin = false;
    bool promote = false;
    bool screen = false;
    bool audio = false;
    bool video = false;
    bool chat = false;
    bool join = false;
    bool uploadFiles = false;
    bool inWaitingRoom = false;
    bool localRecording = false;
    bool localLiveStreaming = false;
    // Milliseconds since the epoch, as the log operator's conversion expects.
    int64_t stageAppearanceTime = 0;
    UserHandState::State handState = UserHandState::Hidden;
    int64_t handStateChangeTime = 0;
    UserSource::Type source = UserSource::Unknown;
    UserStageCaptureState::State localRecordingState = UserStageCaptureState::Inactive;
    UserStageCaptureState::State liveStreamingState = UserStageCaptureState::Inactive;
    QString name;
    QString city;
    QString initials;
    QString subroomId;
    UserBandwidthMode::Mode bandwidthMode = UserBandwidthMode::Unknown;
    UserState::Enum state = UserState::Unknown;
    QString reactionId;
    int64_t reactionUpdatedAt = 0;

    // Compares every field, times and reaction included; a field added later joins the comparison
    // by itself.
    bool operator==(const UserInfo&) const = default;
};
// Lets a whole record be stored in a QVariant.
Q_DECLARE_METATYPE(UserInfo)

// "UserInfo{id=..,source=..,flags={self+admin..},stageAppearanceTime=QDateTime[..],handState=..}"
std::ostream& operator<<(std::ostream& os, const UserInfo& info);
