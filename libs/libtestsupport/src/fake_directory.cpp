/*
 * Keeps one in-memory picture of rooms, occupants and profiles and serves it through three fake
 * services. The constructor installs one handler on each service; a handler asks scripted whether
 * this call is to fail, and otherwise fills the reply from the maps. Tests change the maps while
 * gRPC threads run the handlers, so both sides take m_mutex. The handlers capture this, so the
 * directory must stay in place while calls can reach them.
 */
#include "fake_directory.h"

#include "fake_room_service.h"
#include "fake_room_state_service.h"
#include "fake_user_service.h"

#include <chrono>
#include <thread>

namespace testsupport {

FakeDirectory::FakeDirectory(FakeRoomService& rooms, FakeRoomStateService& roomState, FakeUserService& users)
{
    rooms.setHandler(roomList,
        [this](grpc::ServerContext* context, const google::protobuf::Message&, google::protobuf::Message* reply) {
            grpc::Status status;
            // False means that status is already the final answer and the reply stays empty.
            // scripted locks m_mutex itself, so it runs before the lock below.
            if (!scripted(roomList, context, status))
                return status;
            auto* list = static_cast<roomService::RoomListReply*>(reply);
            std::lock_guard lock(m_mutex);
            for (const auto& [id, room] : m_rooms)
                (*list->mutable_rooms())[id] = room;
            return grpc::Status::OK;
        });
    roomState.setHandler(roomStatus,
        [this](
            grpc::ServerContext* context, const google::protobuf::Message& message, google::protobuf::Message* reply) {
            grpc::Status status;
            if (!scripted(roomStatus, context, status))
                return status;
            const auto& request = static_cast<const roomStateService::RoomStatusRequest&>(message);
            auto* answer = static_cast<roomStateService::RoomStatusReply*>(reply);
            std::lock_guard lock(m_mutex);
            for (const std::string& roomId : request.roomids()) {
                // operator[] puts a requested room into the answer even when nobody is in it, so
                // an unknown room comes back empty, not missing.
                auto& room = (*answer->mutable_rooms())[roomId];
                const auto occupants = m_occupants.find(roomId);
                if (occupants == m_occupants.end())
                    continue;
                for (const auto& [subroomId, users] : occupants->second) {
                    auto& subroom = (*room.mutable_subrooms())[subroomId];
                    for (const auto& [userId, occupant] : users) {
                        auto& info = (*subroom.mutable_users())[userId];
                        info.set_online(true);
                        info.set_displayname(occupant.displayName);
                        info.set_isguest(occupant.isGuest);
                        info.set_state(occupant.onBreak ? common::ON_BREAK : common::CONNECTED);
                        info.set_inwaitingroom(occupant.inWaitingRoom);
                        info.set_usersource(occupant.userSource);
                    }
                }
            }
            return grpc::Status::OK;
        });
    users.setHandler(userList,
        [this](
            grpc::ServerContext* context, const google::protobuf::Message& message, google::protobuf::Message* reply) {
            const auto& request = static_cast<const user::UserListRequest&>(message);
            {
                std::lock_guard lock(m_mutex);
                // Recorded before the script is consulted, so requests that then fail are in the
                // log too.
                m_userListRequests.emplace_back(request.useridlist().begin(), request.useridlist().end());
            }
            grpc::Status status;
            if (!scripted(userList, context, status))
                return status;
            auto* answer = static_cast<user::UserListReply*>(reply);
            std::lock_guard lock(m_mutex);
            for (const std::string& userId : request.useridlist()) {
                const auto profile = m_profiles.find(userId);
                // Unlike a room in roomStatus, an unknown user is left out of the reply.
                if (profile != m_profiles.end())
                    (*answer->mutable_users())[userId] = profile->second;
            }
            return grpc::Status::OK;
        });
}

FakeDirectory::~FakeDirectory()
{
    std::lock_guard lock(m_mutex);
    m_stopping = true;
}

bool FakeDirectory::scripted(const std::string& rpc, grpc::ServerContext* context, grpc::Status& status)
{
    Script script {};
    {
        std::lock_guard lock(m_mutex);
        // Calls are numbered from 1 for each RPC, whether they fail or not: with a failure set for
        // call 2 alone, calls 1 and 3 are answered normally.
        const int call = ++m_calls[rpc];
        const auto failures = m_failures.find(rpc);
        if (failures == m_failures.end())
            return true;
        const auto found = failures->second.find(call);
        if (found == failures->second.end())
            return true;
        // Copied so that the switch runs unlocked; keeping the lock through HoldPastDeadline would
        // block the other RPCs and the setters.
        script = found->second;
    }
    switch (script.failure) {
    case Failure::Status:
        status = grpc::Status(script.code, "scripted failure");
        return false;
    case Failure::TokenOutdated:
        // The RPC itself succeeds and the failure is only in the trailing metadata, so a client
        // that looks at the gRPC status alone sees OK with an empty reply.
        context->AddTrailingMetadata("corvane.status", std::to_string(common::TOKEN_OUTDATED));
        context->AddTrailingMetadata("corvane.status_message", "token outdated");
        status = grpc::Status::OK;
        return false;
    case Failure::HoldPastDeadline:
        // Until the client gives up (its deadline) or the fixture goes.
        for (int i = 0; i < 6000 && !context->IsCancelled(); ++i) {
            {
                std::lock_guard lock(m_mutex);
                if (m_stopping)
                    break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        status = grpc::Status(grpc::StatusCode::DEADLINE_EXCEEDED, "held back");
        return false;
    }
    return true;
}

void FakeDirectory::setRoom(const std::string& id, const common::Room& room)
{
    std::lock_guard lock(m_mutex);
    m_rooms[id] = room;
}

void FakeDirectory::removeRoom(const std::string& id)
{
    std::lock_guard lock(m_mutex);
    m_rooms.erase(id);
    // The occupants go along, so a room set again under the same id starts empty.
    m_occupants.erase(id);
}

void FakeDirectory::setOccupant(
    const std::string& roomId, const std::string& subroomId, const std::string& userId, const Occupant& occupant)
{
    std::lock_guard lock(m_mutex);
    // A user is in at most one subroom of a room: moving from A to B removes the user from A,
    // which stays listed without them. Other rooms are not touched.
    for (auto& [subroom, users] : m_occupants[roomId])
        users.erase(userId);
    m_occupants[roomId][subroomId][userId] = occupant;
}

void FakeDirectory::removeOccupant(const std::string& roomId, const std::string& userId)
{
    std::lock_guard lock(m_mutex);
    for (auto& [subroom, users] : m_occupants[roomId])
        users.erase(userId);
}

void FakeDirectory::setProfile(const std::string& userId, const common::User& user)
{
    std::lock_guard lock(m_mutex);
    m_profiles[userId] = user;
}

void FakeDirectory::removeProfile(const std::string& userId)
{
    std::lock_guard lock(m_mutex);
    m_profiles.erase(userId);
}

void FakeDirectory::failCall(const std::string& rpc, int callNumber, Failure failure, grpc::StatusCode code)
{
    std::lock_guard lock(m_mutex);
    // A second script for the same call replaces the first. Numbers run from the directory's
    // start, so the next call is callCount(rpc) + 1. The code matters only for Failure::Status.
    m_failures[rpc][callNumber] = { failure, code };
}

int FakeDirectory::callCount(const std::string& rpc) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_calls.find(rpc);
    // A failing or held call is included, as it is counted before its script is looked up.
    return found == m_calls.end() ? 0 : found->second;
}

std::vector<std::vector<std::string>> FakeDirectory::userListRequests() const
{
    std::lock_guard lock(m_mutex);
    return m_userListRequests;
}

} // namespace testsupport
