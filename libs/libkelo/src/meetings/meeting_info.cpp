#include "meetings/meeting_info.h"

#include "flog.h"
#include "meetingService/meeting.pb.h"

namespace {

template <class T> bool assign(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

QDateTime localTime(const google::protobuf::Timestamp& timestamp)
{
    return QDateTime::fromSecsSinceEpoch(timestamp.seconds());
}

} // namespace

std::ostream& operator<<(std::ostream& os, const MeetingInfo& info)
{
    return os << "MeetingInfo{id=" << info.id.toStdString() << "}";
}

bool updateCachedItem(MeetingInfo& info, const meetingService::Meeting& meeting)
{
    bool changed = assign(info.id, QString::fromStdString(meeting.id()));
    changed |= assign(info.name, QString::fromStdString(meeting.title()));

    const QDateTime start = localTime(meeting.start());
    const QDateTime end = localTime(meeting.end());
    if (end < start) {
        FLOG_ERROR << "the end of the meeting is before the actual start (backend bug)"
                   << flog::makeField("startTime", start) << flog::makeField("endTime", end);
    }
    changed |= assign(info.startTime, start);
    changed |= assign(info.endTime, end);

    const int wireState = meeting.state();
    MeetingState::State state = MeetingState::Unknown;
    if (wireState >= MeetingState::Scheduled && wireState <= MeetingState::Canceled) {
        state = static_cast<MeetingState::State>(wireState);
    } else {
        FLOG_ERROR << "Meeting state is unknown" << flog::makeField("id", info.id) << flog::makeField("name", info.name)
                   << flog::makeField("meetingService::State", wireState);
    }
    changed |= assign(info.state, state);
    changed |= assign(info.joinable, meeting.callercanjoinnow());
    return changed;
}
