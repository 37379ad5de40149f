#include "backend/room_events_service.h"

#include "backend/access_info_helpers.h"
#include "flog.h"
#include "liveService/event.grpc.pb.h"
#include "utils.h"

RoomEventsService::RoomEventsService(std::shared_ptr<grpc::Channel> channel, QByteArray token, QString roomId)
    : m_channel(std::move(channel))
    , m_context(std::make_unique<grpc::ClientContext>())
    , m_token(std::move(token))
    , m_roomId(std::move(roomId))
{
    connect(this, &RoomEventsService::startRPC, this, &RoomEventsService::handleRPC);
    connect(this, &RoomEventsService::roomEventReplyReceived, this, &RoomEventsService::processRoomEventReply);
}

RoomEventsService::~RoomEventsService() = default;

void RoomEventsService::start()
{
    utils::moveToNewThread(this, QStringLiteral("RoomEventsThread"), QThread::InheritPriority);
    emit startRPC();
}

void RoomEventsService::stop()
{
    RoomEventsServiceBase::stop();
    m_context->TryCancel();
}

void RoomEventsService::handleRPC()
{
    liveService::RoomEventRequest request;
    request.mutable_accessinfo()->set_requestid(utils::nextRequestId());
    request.mutable_accessinfo()->set_accesstoken(m_token.toStdString());
    request.set_roomid(m_roomId.toStdString());

    const auto stub = liveService::event::NewStub(m_channel);
    const auto reader = stub->Room(m_context.get(), request);
    liveService::RoomEventReply reply;
    while (reader->Read(&reply))
        emit roomEventReplyReceived(reply);
    const grpc::Status status = reader->Finish();
    const std::string peer = m_context->peer();

    const bool success = status.error_code() == grpc::OK || status.error_code() == grpc::CANCELLED;
    appendAccessInfoLogFields(FLOG_AT(success ? flog::INFO : flog::WARN)
            << "RoomEventRPCHandler finished" << flog::makeField("obj", this)
            << flog::makeField("status", static_cast<int>(status.error_code()))
            << flog::makeField("error", status.error_message()) << flog::makeField("peer", peer),
        request.accessinfo());
    emit finished(success, m_cancelled.load(), QString::fromStdString(peer));
}

void RoomEventsService::processRoomEventReply(liveService::RoomEventReply reply)
{
    const int type = reply.eventtype();
    FLOG_DEBUG << "RoomEventsService event received" << flog::makeField("obj", this)
               << flog::makeField("event",
                      liveService::RoomEventType_IsValid(type)
                          ? liveService::RoomEventType_Name(static_cast<liveService::RoomEventType>(type))
                          : std::string());
    switch (type) {
    case liveService::ROOM_INVALID_EVENT:
        FLOG_WARNING << "invalid event received from liveService" << flog::makeField("obj", this);
        break;
    case liveService::ROOM_CHANGE:
        emit toolboxChangeEvent();
        emit fileShareChangeEvent();
        break;
    case liveService::ROOM_TRANSCRIPTION_CHANGE:
        emit transcriptionChangeEvent();
        break;
    case liveService::ROOM_TOOLBOX_CHANGE:
        emit toolboxChangeEvent();
        break;
    case liveService::ROOM_STREAM_WELCOME:
        FLOG_DEBUG << "received welcome from room stream" << flog::makeField("obj", this);
        emit started();
        break;
    case liveService::ROOM_FILES_CHANGE:
        emit fileShareChangeEvent();
        break;
    default:
        FLOG_WARNING << "unknown eventtype value received from liveService" << flog::makeField("obj", this)
                     << flog::makeField("eventType", type);
        break;
    }
}

RoomEventsServiceBase* createRoomEventsService(std::shared_ptr<grpc::Channel> channel, QByteArray token, QString roomId)
{
    return new RoomEventsService(std::move(channel), std::move(token), std::move(roomId));
}
