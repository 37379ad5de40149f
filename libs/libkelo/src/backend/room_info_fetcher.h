// Reads the joined room's record over the room channel with the join token:
// once shortly after any input changes, then again one interval after each
// finished read, for as long as it is enabled and has all its inputs. Reads run
// one at a time on the global thread pool. From a room id change until the
// next read has finished the fetcher is pending.
#pragma once

#include "backend/grpc_shared_channel.h"
#include "backend/room_helpers.h"
#include "backend/service_error.h"

#include <QByteArray>
#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>
#include <utility>

class RoomInfoFetcher : public QObject {
    Q_OBJECT

public:
    using Result = std::pair<ServiceError::Code, RoomInfo>;
    using FetchFunction = std::function<Result(
        const QByteArray& token, const std::shared_ptr<grpc::Channel>& channel, const QString& roomId)>;

    static constexpr std::chrono::milliseconds defaultInterval { 10000 };

    // An empty |fetch| reads through getRoomInfo.
    RoomInfoFetcher(FetchFunction fetch, std::chrono::milliseconds firstFetchDelay);
    ~RoomInfoFetcher() override;

    void setRoomId(const QString& id);
    void setToken(const QByteArray& token);
    void setChannel(const GrpcSharedChannel& channel);
    // Applies from the next finished read.
    void setInterval(std::chrono::milliseconds interval);
    void setEnabled(bool enabled);

    bool pending() const { return m_pending; }
    std::chrono::milliseconds interval() const { return m_interval; }

    // Schedules the next read after |interval| when all inputs are present,
    // otherwise stops the timer.
    void updateFetchTimer(std::chrono::milliseconds interval);
    void updateFetchTimer();

signals:
    void roomIdChanged();
    void tokenChanged();
    void channelChanged();
    void intervalChanged();
    void enabledChanged();
    void pendingChanged();
    void roomInfoError(ServiceError::Code code);
    void roomInfoFetched(RoomInfo info);

public slots:
    void finished();

private:
    void requestRoomInfo();
    bool hasAllInputs() const;

    bool m_pending = false;
    bool m_enabled = true;
    QFutureWatcher<Result> m_watcher;
    QTimer m_fetchTimer;
    std::chrono::milliseconds m_interval = defaultInterval;
    QString m_roomId;
    QByteArray m_token;
    GrpcSharedChannel m_channel;
    FetchFunction m_fetch;
};

// The default read: the single-room list call for |roomId|. Missing inputs and
// failed calls give UnknownError or the call's service error; a room that the
// list does not return gives InsufficientPermissions.
RoomInfoFetcher::Result getRoomInfo(
    const QByteArray& token, const std::shared_ptr<grpc::Channel>& channel, const QString& roomId);
