// The user interface's entry to the company's scheduled meetings. Owns the
// meeting model on the main thread and the meeting service on
// "MeetingServiceThread"; polls only while a view holds refCounter above
// zero, mirrors the service's flags and passes link requests and their
// answers through. Links other than https and http are answered as empty.
#pragma once

#include "backend/error_info.h"
#include "backend/grpc_shared_channel.h"
#include "backend/manager_base.h"
#include "meetings/meeting_model.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class MeetingService;
class RoomModel;

class MeetingManager : public ManagerBase {
    Q_OBJECT
    Q_PROPERTY(MeetingModel* meetingModel READ meetingModel CONSTANT)
    Q_PROPERTY(bool canCreateMeeting READ canCreateMeeting NOTIFY canCreateMeetingChanged)
    Q_PROPERTY(int refCounter READ refCounter WRITE setRefCounter NOTIFY refCounterChanged)
    Q_PROPERTY(bool initialFetchCompleted READ initialFetchCompleted NOTIFY initialFetchCompletedChanged)
    Q_PROPERTY(bool hasStaleData READ hasStaleData NOTIFY hasStaleDataChanged)

public:
    MeetingManager(ShutdownRegistry* registry, RoomModel* roomModel, QObject* parent = nullptr);
    ~MeetingManager() override;

    MeetingModel* meetingModel() { return &m_meetingModel; }
    bool canCreateMeeting() const { return m_canCreateMeeting; }
    int refCounter() const { return m_refCounter; }
    void setRefCounter(int refCounter);
    bool initialFetchCompleted() const { return m_initialFetchCompleted; }
    bool hasStaleData() const { return m_hasStaleData; }
    // The service on its worker thread, for tests; null once shutdown began.
    MeetingService* service() const { return m_service; }

signals:
    void channelChanged(GrpcSharedChannel channel);
    void tokenChanged(QByteArray token);
    void companyIdChanged();
    void refCounterChanged(int refCounter);
    void initialFetchCompletedChanged();
    void hasStaleDataChanged();
    void canCreateMeetingChanged(bool canCreateMeeting);
    void requestCreateMeetingUrl();
    void requestCancel(QString meetingId);
    void createMeetingUrlReceived(QString url);
    void requestEditMeetingUrl(QString meetingId);
    void editMeetingUrlReceived(QString url);
    void serviceError(ErrorInfo info);

public slots:
    void setCanCreateMeeting(bool canCreate);
    void setInitialFetchCompleted(bool completed);
    void setHasStaleData(bool hasStaleData);

private:
    // |url| when it is a web link; otherwise logged and empty.
    QString checkedLink(const QString& url) const;

    MeetingModel m_meetingModel;
    MeetingService* m_service;
    int m_refCounter = 0;
    bool m_initialFetchCompleted = false;
    bool m_canCreateMeeting = false;
    bool m_hasStaleData = false;
};
