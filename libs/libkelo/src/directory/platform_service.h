// The directory poller. Lives on "PlatformServiceThread"; while enabled and
// given a channel and a login token it polls the room list, the rooms'
// occupants and missing or old user details, merges them into its caches and
// emits only what changed. Five failed polls in a row make the data stale.
#pragma once

#include "backend/grpc_shared_channel.h"
#include "backend/room_helpers.h"
#include "backend/service_error.h"
#include "directory/platform_user_info.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <functional>
#include <map>
#include <string>

namespace common {
class Room;
class User;
} // namespace common
namespace roomStateService {
class RoomInfo;
}

class PlatformService : public QObject {
    Q_OBJECT

public:
    using RoomMap = std::map<std::string, common::Room>;
    using RoomStatusMap = std::map<std::string, roomStateService::RoomInfo>;
    using UserMap = std::map<std::string, common::User>;

    struct Config {
        std::function<RoomMap(const GrpcSharedChannel&, const QByteArray&)> roomListCall;
        std::function<RoomStatusMap(const GrpcSharedChannel&, const QByteArray&, const QSet<QString>&)> roomStatusCall;
        std::function<UserMap(const GrpcSharedChannel&, const QByteArray&, const QList<QString>&)> userListCall;
        std::chrono::milliseconds refreshInterval { 10000 };
        std::chrono::seconds userDetailsMaxAge { 300 };
        bool verboseLogging = false;
    };

    // The calls over the platform channel, 10 s, 300 s, quiet.
    static Config defaultConfig();

    explicit PlatformService(QObject* parent = nullptr);
    // Throws flog::exception ("invalid config") for a missing call or a
    // refresh interval or details age outside 0..10000 ms, 0..300 s.
    explicit PlatformService(Config config, QObject* parent = nullptr);
    ~PlatformService() override;

    void setEnabled(bool enabled);
    void setToken(const QByteArray& token);
    void setChannel(const GrpcSharedChannel& channel);
    void setSelfUserId(const QString& userId);
    // Forgets everything (the company changed) and polls again soon.
    void clearCache();

    bool enabled() const { return m_enabled; }
    bool initialFetchCompleted() const { return m_initialFetchCompleted; }
    bool hasStaleData() const { return m_failureCount >= staleAfterFailures; }
    bool refreshTimerActive() const { return m_refreshTimer.isActive(); }

    static constexpr int staleAfterFailures = 5;

signals:
    void enabledChanged(bool enabled);
    void tokenChanged(QByteArray token);
    void roomsUpdated(QList<RoomInfo> rooms);
    void roomsRemoved(QStringList roomIds);
    void usersUpdated(QList<PlatformUserInfo> users);
    void usersRemoved(QStringList users);
    void grpcChannelChanged();
    void selfUserIdChanged(QString userId);
    void hasStaleDataChanged(bool hasStaleData);
    void initialFetchCompletedChanged(bool completed);
    void authenticationError(ServiceError::Code code);

public slots:
    void updateRefreshTimer(bool forceImmediateRefresh = false);
    // One poll.
    void update();

private:
    void requestImmediateRefresh() { updateRefreshTimer(true); }
    void recordPollResult(ServiceError::Code code);
    QSet<QString> mergeRooms(const RoomMap& rooms);
    void pollUsers(const QSet<QString>& visibleRoomIds);
    void emitUserChanges();
    static QString userDisplayName(const common::User& user);
    QString channelState() const;

    bool m_enabled = false;
    bool m_initialFetchCompleted = false;
    int m_failureCount = 0;
    GrpcSharedChannel m_channel;
    QByteArray m_token;
    QMap<QString, RoomInfo> m_roomCache;
    QTimer m_refreshTimer;
    QString m_selfUserId;
    QDeadlineTimer m_nextRefresh { 0, Qt::CoarseTimer };
    QMap<QString, PlatformUserInfo> m_userCache;
    Config m_config;
    // Users changed or removed since the last emission: a poll that fails in
    // its user phase leaves them here for the next one to report.
    QSet<QString> m_pendingChanged;
    QSet<QString> m_pendingRemoved;
    // Users whose name comes from their profile, not from the room status.
    QSet<QString> m_profileNamed;
};
