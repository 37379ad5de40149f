// One in-memory company behind the fake room, room-state and user services:
// rooms, occupants by room and subroom, and user profiles. It answers the
// room list, the room status and the user list, and scripts failures per call
// number of each (a gRPC status, the reply status of an outdated token, or a
// reply held back until the client gives up).
#pragma once

#include "common/room.pb.h"
#include "common/user.pb.h"
#include "common/userSource.pb.h"

#include <grpcpp/grpcpp.h>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace testsupport {

class FakeRoomService;
class FakeRoomStateService;
class FakeUserService;

class FakeDirectory {
public:
    struct Occupant {
        std::string displayName;
        bool isGuest = false;
        bool onBreak = false;
        bool inWaitingRoom = false;
        common::UserSource userSource = common::CLIENT_APP;
    };
    enum class Failure { Status, TokenOutdated, HoldPastDeadline };
    // The RPC names as the fakes know them.
    static constexpr const char* roomList = "List";
    static constexpr const char* roomStatus = "Status";
    static constexpr const char* userList = "userList";

    FakeDirectory(FakeRoomService& rooms, FakeRoomStateService& roomState, FakeUserService& users);
    ~FakeDirectory();

    void setRoom(const std::string& id, const common::Room& room);
    void removeRoom(const std::string& id);
    void setOccupant(
        const std::string& roomId, const std::string& subroomId, const std::string& userId, const Occupant& occupant);
    void removeOccupant(const std::string& roomId, const std::string& userId);
    void setProfile(const std::string& userId, const common::User& user);
    void removeProfile(const std::string& userId);

    // Call |callNumber| (from 1) of |rpc| fails this way.
    void failCall(
        const std::string& rpc, int callNumber, Failure failure, grpc::StatusCode code = grpc::StatusCode::UNAVAILABLE);
    int callCount(const std::string& rpc) const;
    // Every user id asked for by the user list calls, one list per call.
    std::vector<std::vector<std::string>> userListRequests() const;

private:
    struct Script {
        Failure failure;
        grpc::StatusCode code;
    };
    // Runs the failure of this call, if any; false when the call must not answer.
    bool scripted(const std::string& rpc, grpc::ServerContext* context, grpc::Status& status);

    mutable std::mutex m_mutex;
    bool m_stopping = false;
    std::map<std::string, common::Room> m_rooms;
    // room id -> subroom id -> user id -> occupant
    std::map<std::string, std::map<std::string, std::map<std::string, Occupant>>> m_occupants;
    std::map<std::string, common::User> m_profiles;
    std::map<std::string, std::map<int, Script>> m_failures;
    std::map<std::string, int> m_calls;
    std::vector<std::vector<std::string>> m_userListRequests;
};

} // namespace testsupport
