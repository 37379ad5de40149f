// The client of the backend's meeting service. Lives on the meeting manager's
// worker thread and makes its blocking calls there: polls the meeting list
// while enabled, asks once per start whether the user may create meetings
// (retried with a doubling delay after failures), fetches the web links to
// create or edit a meeting and cancels meetings. Reports only what changed.
#pragma once

#include "backend/error_info.h"
#include "backend/grpc_shared_channel.h"
#include "meetings/meeting_info.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <functional>
#include <utility>

class GRPCException;

namespace meetingService {
class ListReply;
} // namespace meetingService

using MeetingCache = QMap<QString, MeetingInfo>;
// The changed records and the removed ids of one List reply.
using MeetingListChanges = std::pair<QList<MeetingInfo>, QStringList>;

// Merges the meetings of |reply| into |cache|: every new or changed record
// once, in reply order, and the ids the reply no longer names, in ascending order.
MeetingListChanges mergeMeetingList(const meetingService::ListReply& reply, MeetingCache& cache);

class MeetingService : public QObject {
    Q_OBJECT

public:
    struct Config {
        // Each function throws GRPCException for a failed call.
        std::function<bool(const GrpcSharedChannel&, const QByteArray&)> fetchCanCreate;
        std::function<QString(const GrpcSharedChannel&, const QByteArray&)> fetchCreateLink;
        std::function<MeetingListChanges(const GrpcSharedChannel&, const QByteArray&, MeetingCache&)> fetchMeetings;
        std::function<void(const GrpcSharedChannel&, const QByteArray&, const QString&)> cancelMeeting;
        std::function<QString(const GrpcSharedChannel&, const QByteArray&, const QString&)> fetchEditLink;
        std::chrono::milliseconds updateInterval { 10000 };
        std::chrono::milliseconds initialDelay { 10 };
        std::chrono::milliseconds canCreateRetryInterval { 5000 };
        std::chrono::milliseconds staleThreshold { 60000 };

        // The calls of the meeting service and the intervals above.
        Config();
    };

    explicit MeetingService(Config config = Config(), QObject* parent = nullptr);
    ~MeetingService() override;

    void setEnabled(bool enabled);
    void setToken(QByteArray token);
    void setChannel(GrpcSharedChannel channel);

    bool isReady() const;
    bool initialFetchCompleted() const { return m_initialFetchCompleted; }
    bool hasStaleData() const { return m_hasStaleData; }
    bool canCreateMeeting() const { return m_canCreateMeeting; }
    const MeetingCache& cache() const { return m_cache; }
    // The timers, for tests on the service's thread.
    QTimer* listTimer() const { return m_listTimer; }
    QTimer* canCreateTimer() const { return m_canCreateTimer; }

signals:
    void enabledChanged();
    void tokenChanged();
    void channelChanged();
    void meetingsUpdated(QList<MeetingInfo> meetingInfos);
    void meetingsRemoved(QStringList meetingIds);
    void canCreateMeetingChanged(bool canCreateMeeting);
    void createMeetingUrlReceived(QString url);
    void editMeetingUrlReceived(QString url);
    void initialFetchCompletedChanged(bool completed);
    void hasStaleDataChanged(bool hasStaleData);
    void serviceError(ErrorInfo info);

public slots:
    void requestCreateUrl();
    void requestEditUrl(QString meetingId);
    void requestCancel(QString meetingId);
    void onCompanyIdChanged();
    void update();
    void updateCanCreateMeeting();

private:
    void restart();
    void scheduleList(std::chrono::milliseconds delay);
    void logNotReady();
    // Logs |what| with the failure and reports it unless the backend answered with a status.
    void reportFailure(const char* what, const GRPCException& exception);

    Config m_config;
    bool m_enabled = false;
    QByteArray m_token;
    GrpcSharedChannel m_channel;
    bool m_initialFetchCompleted = false;
    bool m_hasStaleData = false;
    bool m_canCreateMeeting = false;
    QElapsedTimer m_sinceLastList;
    QTimer* m_listTimer;
    QTimer* m_canCreateTimer;
    std::chrono::milliseconds m_canCreateRetryDelay;
    MeetingCache m_cache;
};
