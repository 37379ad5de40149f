// Keeps one live room-event reader open for the current room while enabled and
// given a channel, a join token and a room id, and turns its notices into
// refresh signals. A reader that ended cleanly is replaced at once, one that
// failed after a random pause. Re-creations are counted per window: beyond the
// limit each one is reported as a service error and waits a short back-off, so
// that a backend closing streams in a loop cannot make the client spin.
#pragma once

#include "backend/error_info.h"
#include "backend/grpc_shared_channel.h"
#include "backend/rate_monitor.h"
#include "backend/room_events_service_base.h"
#include "core/shutdown_handler.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <functional>

class LiveEventsManager : public QObject {
    Q_OBJECT

public:
    using Factory = std::function<RoomEventsServiceBase*(
        std::shared_ptr<grpc::Channel> channel, QByteArray token, QString roomId)>;

    // How long the manager waits before it (re)creates a reader.
    struct Delays {
        // After the last input change.
        std::chrono::milliseconds inputChange { 100 };
        // After a failed stream: drawn from [retryFrom, retryTo).
        std::chrono::milliseconds retryFrom { 1000 };
        std::chrono::milliseconds retryTo { 3000 };
        // After a clean end beyond the re-creation limit.
        std::chrono::milliseconds overLimit { 1000 };
    };

    // An empty |factory| makes RoomEventsService readers.
    LiveEventsManager(ShutdownRegistry* registry, Factory factory, int limit, QObject* parent);
    LiveEventsManager(ShutdownRegistry* registry, QObject* parent);
    ~LiveEventsManager() override;

    void setDelays(const Delays& delays) { m_delays = delays; }
    bool isEnabled() const { return m_enabled; }
    const liveEventsManagerHelpers::RateMonitor& rateMonitor() const { return m_rateMonitor; }

public slots:
    void setEnabled(bool enabled);
    void setChannel(GrpcSharedChannel channel);
    void setToken(QByteArray token);
    void setRoomId(QString roomId);
    // Updates 100 ms after the last call.
    void delayUpdateService();
    // Updates on the next turn of the event loop.
    void forceUpdateService();
    // Cancels the running reader, or creates one when every input is there.
    void updateService();

signals:
    void enabledChanged();
    void channelChanged();
    void tokenChanged();
    void roomIdChanged();
    void refreshService();
    void serviceConnectedChanged(bool connected);
    void transcriptionSettingsChanged();
    void fileShareChanged();
    void toolboxChanged();
    void serviceError(ErrorInfo info);

private:
    void onServiceFinished(RoomEventsServiceBase* service, bool success, bool cancelled, const QString& peer);
    void onShutdownRequested();

    ShutdownMonitor m_monitor;
    Factory m_factory;
    liveEventsManagerHelpers::RateMonitor m_rateMonitor;
    QTimer m_updateTimer;
    GrpcSharedChannel m_channel;
    QByteArray m_token;
    QString m_roomId;
    RoomEventsServiceBase* m_service = nullptr;
    bool m_enabled = false;
    Delays m_delays;
};
