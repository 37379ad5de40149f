// Meeting records, wire meetings and a fixed local time for the meeting tests.
#pragma once

#include "backend/error_info.h"
#include "backend/grpc_shared_channel.h"
#include "meetingService/meeting.pb.h"
#include "meetings/meeting.h"
#include "meetings/meeting_info.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace meetingFixtures {

// The methods of the meeting service.
constexpr char kList[] = "/meetingService.meeting/List";
constexpr char kCanCreate[] = "/meetingService.meeting/CanCreate";
constexpr char kCreateLink[] = "/meetingService.meeting/GetCreateLink";
constexpr char kEditLink[] = "/meetingService.meeting/GetEditLink";
constexpr char kCancel[] = "/meetingService.meeting/Cancel";

// What the meeting service and manager send through queued connections.
inline void registerMeetingMetaTypes()
{
    qRegisterMetaType<MeetingInfo>("MeetingInfo");
    qRegisterMetaType<QList<MeetingInfo>>("QList<MeetingInfo>");
    qRegisterMetaType<ErrorInfo>("ErrorInfo");
    qRegisterMetaType<GrpcSharedChannel>("GrpcSharedChannel");
}

// Local time is Berlin's for every test that asks for it.
inline void useBerlinTime()
{
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
}

inline QDateTime local(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

inline MeetingInfo meetingInfo(const QString& id, const QDateTime& start = QDateTime(),
    MeetingState::State state = MeetingState::Scheduled, const QString& name = QString(), bool joinable = false)
{
    MeetingInfo info;
    info.id = id;
    info.name = name.isNull() ? id : name;
    info.startTime = start;
    info.endTime = start.isValid() ? start.addSecs(3600) : QDateTime();
    info.state = state;
    info.joinable = joinable;
    return info;
}

inline meetingService::Meeting wireMeeting(const std::string& id, const std::string& title, qint64 start, qint64 end,
    int state = meetingService::SCHEDULED, bool canJoin = false)
{
    meetingService::Meeting meeting;
    meeting.set_id(id);
    meeting.set_title(title);
    meeting.mutable_start()->set_seconds(start);
    meeting.mutable_start()->set_nanos(999);
    meeting.mutable_end()->set_seconds(end);
    meeting.set_state(static_cast<meetingService::State>(state));
    meeting.set_callercanjoinnow(canJoin);
    return meeting;
}

// The keys of a log record's own fields (the logger's "func" left out).
template <class Record> std::vector<std::string> fieldKeys(const Record& record)
{
    std::vector<std::string> keys;
    for (const auto& f : record.fields) {
        if (f.key != "func")
            keys.push_back(f.key);
    }
    return keys;
}

inline QStringList idsOf(const QList<MeetingInfo>& infos)
{
    QStringList ids;
    for (const MeetingInfo& info : infos)
        ids << info.id;
    return ids;
}

// Sets the meetings' clock for the life of the object.
class FixedClock {
public:
    explicit FixedClock(const QDateTime& now)
        : m_now(now)
    {
        Meeting::setClock([this] { return m_now; });
    }
    ~FixedClock() { Meeting::setClock({}); }
    void set(const QDateTime& now) { m_now = now; }

private:
    QDateTime m_now;
};

} // namespace meetingFixtures
