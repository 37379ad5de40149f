// Fuzz target of the directory poller's replies: the room list, the rooms'
// occupants and the user details as a hostile backend answers them, over a
// real TLS channel to a loopback gRPC server, read by the poller's own calls
// and merged into its caches. Each reply may instead be a gRPC error or carry
// the backend's reply status in its trailing metadata. Up to three polls run
// on one poller, so that later replies change and remove what earlier ones
// gave. Besides "no crash": within one poll nothing is both updated and
// removed.
//
// Input: a flag byte (bit 0: the poller knows its own user id; bits 1-2: the
// number of polls less one), then per poll and per call (room list, room
// status, user details): a mode byte, a 16-bit length and that many reply
// bytes, which the server parses into the call's reply message.
#include "directory/platform_service.h"
#include "fake_room_service.h"
#include "fake_room_state_service.h"
#include "fake_user_service.h"
#include "fuzz_support.h"
#include "grpc_test_server.h"
#include "protocol_fuzz_support.h"

#include <QSet>
#include <array>
#include <mutex>
#include <string>

namespace {

// What the server answers to one call.
struct Answer {
    std::uint8_t mode = 0;
    std::uint8_t detail = 0;
    std::string reply;
};

// A legal value of a text metadata entry: the bytes mapped onto printable ASCII.
std::string printable(const std::string& bytes)
{
    std::string out = bytes;
    for (char& c : out)
        c = char(0x20 + static_cast<unsigned char>(c) % 0x5f);
    return out;
}

// Answers the calls of one service from the current poll's script.
class Script {
public:
    void set(const Answer& answer)
    {
        std::lock_guard lock(m_mutex);
        m_answer = answer;
    }

    grpc::Status answer(grpc::ServerContext* context, google::protobuf::Message* reply)
    {
        Answer answer;
        {
            std::lock_guard lock(m_mutex);
            answer = m_answer;
        }
        switch (answer.mode % 4) {
        case 2: {
            // A failed call; the bytes are its message.
            const auto code = static_cast<grpc::StatusCode>(1 + answer.detail % 16);
            return grpc::Status(code, answer.reply.substr(0, 64));
        }
        case 3:
            // The backend's own status: a number (0-7 or 1000-1119, defined or
            // not) or no number at all.
            context->AddTrailingMetadata("corvane.status",
                answer.detail & 0x80 ? printable(answer.reply.substr(0, 8))
                                     : std::to_string(answer.detail < 8 ? answer.detail : 992 + answer.detail));
            context->AddTrailingMetadata("corvane.status_message", printable(answer.reply.substr(0, 32)));
            [[fallthrough]];
        default:
            // What parses of a message that does not is sent as it stands.
            reply->ParsePartialFromString(answer.reply);
            return grpc::Status::OK;
        }
    }

private:
    std::mutex m_mutex;
    Answer m_answer;
};

struct Backend {
    Backend()
    {
        rooms.setHandler("List", [this](grpc::ServerContext* context, const auto&, auto* reply) {
            return roomList.answer(context, reply);
        });
        roomStates.setHandler("Status", [this](grpc::ServerContext* context, const auto&, auto* reply) {
            return roomStatus.answer(context, reply);
        });
        users.setHandler("userList", [this](grpc::ServerContext* context, const auto&, auto* reply) {
            return userDetails.answer(context, reply);
        });
        server.addService(&rooms);
        server.addService(&roomStates);
        server.addService(&users);
        server.start();
        channel = server.createConnectedChannel();
    }

    Script roomList;
    Script roomStatus;
    Script userDetails;
    testsupport::FakeRoomService rooms;
    testsupport::FakeRoomStateService roomStates;
    testsupport::FakeUserService users;
    testsupport::GrpcTestServer server;
    std::shared_ptr<grpc::Channel> channel;
};

Backend* backend = nullptr;

Answer takeAnswer(fuzz::Input& in)
{
    Answer answer;
    answer.mode = in.byte();
    answer.detail = in.byte();
    const std::size_t length = std::min<std::size_t>(in.u16(), in.remaining());
    for (std::size_t i = 0; i < length; ++i)
        answer.reply.push_back(char(in.byte()));
    return answer;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::initialize();
    // Made once and kept: a server and a connected channel per input would
    // measure the TLS handshake, not the poller.
    backend = new Backend;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    const std::uint8_t flags = in.byte();
    const int polls = 1 + (flags >> 1) % 3;

    PlatformService::Config config = PlatformService::defaultConfig();
    config.verboseLogging = true;
    PlatformService service(config);
    service.setChannel(backend->channel);
    service.setToken("login-token");
    if (flags & 1)
        service.setSelfUserId(QStringLiteral("self-user"));

    QSet<QString> roomsUpdated, roomsRemoved, usersUpdated, usersRemoved;
    QObject::connect(&service, &PlatformService::roomsUpdated, [&](const QList<RoomInfo>& rooms) {
        for (const RoomInfo& room : rooms)
            roomsUpdated.insert(room.id);
    });
    QObject::connect(&service, &PlatformService::roomsRemoved,
        [&](const QStringList& ids) { roomsRemoved.unite(QSet<QString>(ids.cbegin(), ids.cend())); });
    QObject::connect(&service, &PlatformService::usersUpdated, [&](const QList<PlatformUserInfo>& users) {
        for (const PlatformUserInfo& user : users)
            usersUpdated.insert(user.id);
    });
    QObject::connect(&service, &PlatformService::usersRemoved,
        [&](const QStringList& ids) { usersRemoved.unite(QSet<QString>(ids.cbegin(), ids.cend())); });

    for (int poll = 0; poll < polls; ++poll) {
        backend->roomList.set(takeAnswer(in));
        backend->roomStatus.set(takeAnswer(in));
        backend->userDetails.set(takeAnswer(in));
        roomsUpdated.clear();
        roomsRemoved.clear();
        usersUpdated.clear();
        usersRemoved.clear();
        service.update();
        fuzz::check(!roomsUpdated.intersects(roomsRemoved), "a room was both updated and removed in one poll");
        fuzz::check(!usersUpdated.intersects(usersRemoved), "a user was both updated and removed in one poll");
    }
    // The server keeps a record of every call: dropped, so that one input
    // leaves nothing behind.
    backend->server.clearCalls();
    fuzzsupport::settle();
    return 0;
}
