// Fake of the live room-events service. Every Room stream first sends the
// welcome notice (ROOM_STREAM_WELCOME), then the scripted notices in order,
// and then ends with the scripted status. A stream told to stay open instead
// passes on every pushed notice until the client cancels it or the fake
// releases it; release or cancel held streams before the server shuts down.
// Company is not served (UNIMPLEMENTED).
#pragma once

#include "liveService/event.grpc.pb.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <grpcpp/grpcpp.h>
#include <mutex>
#include <vector>

namespace testsupport {

class FakeLiveEventService final : public liveService::event::Service {
public:
    struct Script {
        bool sendWelcome = true;
        std::vector<liveService::RoomEventReply> notices;
        bool holdOpen = false;
        grpc::Status end = grpc::Status::OK;
    };

    ~FakeLiveEventService() override;

    // Applies to the streams opened from now on.
    void setScript(Script script);
    // Sends |notice| on every stream held open now or later.
    void push(const liveService::RoomEventReply& notice);
    // Ends every stream held open now with its scripted status.
    void releaseStreams();

    int streamsOpened() const;
    int openStreams() const;
    // Waits until exactly |count| streams are open.
    bool waitForOpenStreams(int count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    grpc::Status Room(grpc::ServerContext* context, const liveService::RoomEventRequest* request,
        grpc::ServerWriter<liveService::RoomEventReply>* writer) override;

    // A notice of the given kind; the kind may be a number the enumeration lacks.
    static liveService::RoomEventReply notice(int eventType);

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    Script m_script;
    std::vector<liveService::RoomEventReply> m_pushed;
    uint64_t m_releaseGeneration = 0;
    int m_opened = 0;
    int m_open = 0;
};

} // namespace testsupport
