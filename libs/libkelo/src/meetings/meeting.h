// The row item of one scheduled meeting: its record, the directory room of
// the same id, and the countdown to its start (minutes to go, whether it
// starts soon or today), kept current by a timer while the meeting is
// scheduled and the timer switch is on.
#pragma once

#include "directory/room.h"
#include "meetings/meeting_info.h"

#include <QDateTime>
#include <QDebug>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class Meeting : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QDateTime startTime READ startTime NOTIFY startTimeChanged)
    Q_PROPERTY(QDateTime endTime READ endTime NOTIFY endTimeChanged)
    Q_PROPERTY(Room* room READ room NOTIFY roomChanged)
    Q_PROPERTY(MeetingState::State state READ state NOTIFY stateChanged)
    Q_PROPERTY(int startsIn READ startsIn NOTIFY startsInChanged)
    Q_PROPERTY(bool startsSoon READ startsSoon NOTIFY startsSoonChanged)
    Q_PROPERTY(bool startsToday READ startsToday NOTIFY startsTodayChanged)

public:
    using Clock = std::function<QDateTime()>;

    // Throws flog::exception for a record without id.
    Meeting(const MeetingInfo& info, QObject* parent);
    ~Meeting() override;

    // Applies a newer record of the same meeting.
    void update(const MeetingInfo& info);
    // Binds the meeting room of the same id (null unbinds); other room types are refused.
    void setRoom(Room* room);
    void setTimerEnabled(bool enabled);

    const MeetingInfo& info() const { return m_info; }
    QString id() const { return m_info.id; }
    QString name() const { return m_info.name; }
    QDateTime startTime() const { return m_info.startTime; }
    QDateTime endTime() const { return m_info.endTime; }
    MeetingState::State state() const { return m_info.state; }
    bool joinable() const { return m_info.joinable; }
    Room* room() const { return m_room; }
    int startsIn() const;
    bool startsSoon() const { return m_startsSoon; }
    bool startsToday() const { return m_startsToday; }
    bool timerEnabled() const { return m_timerEnabled; }
    const QTimer* countdownTimer() const { return m_timer; }

    // The local time the countdown reads; the system clock unless a test sets
    // one (an empty function restores the system clock).
    static void setClock(Clock clock);

signals:
    void nameChanged();
    void startTimeChanged();
    void endTimeChanged();
    void stateChanged();
    void roomChanged();
    void startsInChanged();
    void startsSoonChanged();
    void startsTodayChanged();
    void timerEnabledChanged();

private:
    void updateCountdown();
    void setStartsIn(qint64 minutes);
    void setStartsSoon(bool soon);
    void setStartsToday(bool today);

    MeetingInfo m_info;
    QPointer<Room> m_room;
    QTimer* m_timer = nullptr;
    bool m_timerEnabled = true;
    qint64 m_startsIn = 0;
    bool m_startsSoon = false;
    bool m_startsToday = false;
};

// Meeting{info=MeetingInfo{id=...}}, or Meeting{nullptr}.
QDebug operator<<(QDebug debug, const Meeting* meeting);
