// Reads the live room-event stream of one room on its own thread
// ("RoomEventsThread"), blocked in the stream's read loop until the stream ends
// or is cancelled. The join token travels only in the request; the stream has
// no deadline and no request metadata.
#pragma once

#include "liveService/event.pb.h"
#include "backend/room_events_service_base.h"

#include <QByteArray>
#include <grpcpp/grpcpp.h>
#include <memory>

class RoomEventsService : public RoomEventsServiceBase {
    Q_OBJECT

public:
    RoomEventsService(std::shared_ptr<grpc::Channel> channel, QByteArray token, QString roomId);
    ~RoomEventsService() override;

    // Moves the reader to its own thread and opens the stream there.
    void start() override;
    // Cancels the stream; safe from any thread.
    void stop() override;

signals:
    void roomEventReplyReceived(liveService::RoomEventReply reply);
    void startRPC();

public slots:
    void handleRPC();
    void processRoomEventReply(liveService::RoomEventReply reply);

private:
    std::shared_ptr<grpc::Channel> m_channel;
    std::unique_ptr<grpc::ClientContext> m_context;
    QByteArray m_token;
    QString m_roomId;
};

// The reader the live-events manager makes by default.
RoomEventsServiceBase* createRoomEventsService(
    std::shared_ptr<grpc::Channel> channel, QByteArray token, QString roomId);
