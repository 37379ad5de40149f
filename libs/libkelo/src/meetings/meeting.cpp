#include "meetings/meeting.h"

#include "flog.h"

#include <limits>
#include <sstream>

namespace {

Meeting::Clock& clockFunction()
{
    static Meeting::Clock clock;
    return clock;
}

QDateTime now()
{
    const Meeting::Clock& clock = clockFunction();
    return clock ? clock() : QDateTime::currentDateTime();
}

constexpr int soonInterval = 30000;
constexpr int dayInterval = 300000;
constexpr int farInterval = 3600000;
// One day less 59 seconds: below it, the start is less than 1440 minutes away.
constexpr qint64 daySeconds = 86341;

} // namespace

Meeting::Meeting(const MeetingInfo& info, QObject* parent)
    : QObject(parent)
    , m_info(info)
{
    if (m_info.id.isEmpty())
        throw FLOG_EXCEPTION("cannot create Meeting without id") << flog::makeField("info", m_info);
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &Meeting::updateCountdown);
    connect(this, &Meeting::startTimeChanged, this, &Meeting::updateCountdown);
    connect(this, &Meeting::endTimeChanged, this, &Meeting::updateCountdown);
    connect(this, &Meeting::stateChanged, this, &Meeting::updateCountdown);
    connect(this, &Meeting::timerEnabledChanged, this, &Meeting::updateCountdown);
    updateCountdown();
}

Meeting::~Meeting() = default;

void Meeting::setClock(Clock clock) { clockFunction() = std::move(clock); }

int Meeting::startsIn() const
{
    return static_cast<int>(std::clamp<qint64>(m_startsIn, 0, std::numeric_limits<int>::max()));
}

void Meeting::update(const MeetingInfo& info)
{
    if (info.id != m_info.id) {
        FLOG_ERROR << "ids don't match" << flog::makeField("obj", this) << flog::makeField("new", info)
                   << flog::makeField("old", m_info);
        return;
    }
    if (m_info.name != info.name) {
        m_info.name = info.name;
        emit nameChanged();
    }
    if (m_info.startTime != info.startTime) {
        m_info.startTime = info.startTime;
        emit startTimeChanged();
    }
    if (m_info.endTime != info.endTime) {
        m_info.endTime = info.endTime;
        emit endTimeChanged();
    }
    if (m_info.state != info.state) {
        m_info.state = info.state;
        emit stateChanged();
    }
    if (m_info.joinable != info.joinable) {
        m_info.joinable = info.joinable;
        if (m_room)
            m_room->setJoinable(m_info.joinable);
    }
}

void Meeting::setRoom(Room* room)
{
    if (room && room->type() != RoomInfo::Meeting) {
        FLOG_ERROR << "the current room type is not allowed" << flog::makeField("obj", this)
                   << flog::makeField("type", room->type());
        return;
    }
    if (room == m_room)
        return;
    m_room = room;
    if (m_room)
        m_room->setJoinable(m_info.joinable);
    emit roomChanged();
}

void Meeting::setTimerEnabled(bool enabled)
{
    if (m_timerEnabled == enabled)
        return;
    m_timerEnabled = enabled;
    emit timerEnabledChanged();
}

void Meeting::updateCountdown()
{
    const bool scheduled = m_info.state == MeetingState::Scheduled;
    if (!scheduled) {
        setStartsIn(0);
        setStartsSoon(false);
        setStartsToday(false);
    }
    if (!scheduled || !m_timerEnabled) {
        m_timer->stop();
        return;
    }

    const QDateTime current = now();
    const qint64 secs = current.isValid() && m_info.startTime.isValid() ? current.secsTo(m_info.startTime) : 0;
    const qint64 minutes = (secs + 59) / 60;
    setStartsIn(minutes < 1 ? 0 : minutes);
    setStartsToday(m_info.startTime.isValid() && m_info.startTime.toLocalTime().date() == current.toLocalTime().date());
    setStartsSoon(m_startsIn < 16);

    if (m_startsSoon)
        m_timer->start(soonInterval);
    else
        m_timer->start(secs < daySeconds ? dayInterval : farInterval);
}

void Meeting::setStartsIn(qint64 minutes)
{
    if (m_startsIn == minutes)
        return;
    m_startsIn = minutes;
    emit startsInChanged();
}

void Meeting::setStartsSoon(bool soon)
{
    if (m_startsSoon == soon)
        return;
    m_startsSoon = soon;
    emit startsSoonChanged();
}

void Meeting::setStartsToday(bool today)
{
    if (m_startsToday == today)
        return;
    m_startsToday = today;
    emit startsTodayChanged();
}

QDebug operator<<(QDebug debug, const Meeting* meeting)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Meeting{";
    if (meeting) {
        std::ostringstream info;
        info << meeting->info();
        debug << "info=" << QString::fromStdString(info.str());
    } else {
        debug << "nullptr";
    }
    debug << "}";
    return debug;
}
