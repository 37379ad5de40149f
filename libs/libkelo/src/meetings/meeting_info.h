// One scheduled meeting as the meeting service lists it, and its state. The
// record travels by copy from the service's worker thread to the model.
#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <cstdint>
#include <ostream>

namespace meetingService {
class Meeting;
} // namespace meetingService

namespace MeetingState {
Q_NAMESPACE

enum State : std::int32_t {
    Scheduled = 0,
    Ongoing = 1,
    Ended = 2,
    Canceled = 3,
    Unknown = 4,
};
Q_ENUM_NS(State)

} // namespace MeetingState

struct MeetingInfo {
    // Also the id of the meeting's room in the directory.
    QString id;
    QString name;
    // Local time, whole seconds.
    QDateTime startTime;
    QDateTime endTime;
    MeetingState::State state = MeetingState::Unknown;
    // The signed-in user may join the meeting now.
    bool joinable = false;

    bool operator==(const MeetingInfo&) const = default;
};

Q_DECLARE_METATYPE(MeetingInfo)
Q_DECLARE_METATYPE(QList<MeetingInfo>)

// "MeetingInfo{id=...}"
std::ostream& operator<<(std::ostream& os, const MeetingInfo& info);

// Merges one meeting of a List reply into |info|; true when any field changed.
bool updateCachedItem(MeetingInfo& info, const meetingService::Meeting& meeting);
