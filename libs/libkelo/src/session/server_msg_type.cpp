/*
 * Sorts server events into kinds for logging and reads their status codes. classify() looks at the
 * members first and falls back to the status code only when it finds none of them.
 */
#include "session/server_msg_type.h"

#include "clientService/clientService.pb.h"

namespace ServerMsgType {

// The order matches UserStreamService::dispatch, which logs the kind found here; keep the two in
// step. An event with both a chat message and the status PONG is Chat.
Type classify(const clientService::TCPServerEvent& event)
{
    if (event.has_userstreamreply())
        return UserUpdate;
    if (event.has_chatmessage())
        return Chat;
    if (event.has_subroomupdate())
        return SubroomUpdate;
    if (event.has_roomupdate())
        return RoomUpdate;
    if (event.has_mediaserverlist())
        return MediaServerListUpdate;
    if (event.has_upstreamaccesskeychangeevent())
        return UpstreamAccessKeyChange;
    if (event.has_waitingroomoptionsupdate())
        return WaitingRoomOptionsUpdate;

    switch (serverEventStatusCode(event)) {
    case common::PONG:
        return Pong;
    case common::ACCEPTED:
        return Accepted;
    case common::WELCOME:
        return Welcome;
    case common::DOWNGRADED:
        return Downgraded;
    default:
        return Unknown;
    }
}

// Takes an int, so a number such as 12 can be passed; it leaves the switch and prints "Forgotten".
const char* name(int type)
{
    switch (type) {
    case Welcome:
        return "Welcome";
    case Pong:
        return "Pong";
    case Chat:
        return "Chat";
    case SubroomUpdate:
        return "SubroomUpdate";
    case UserUpdate:
        return "UserUpdate";
    case RoomUpdate:
        return "RoomUpdate";
    case Accepted:
        return "Accepted";
    case MediaServerListUpdate:
        return "MediaServerListUpdate";
    case UpstreamAccessKeyChange:
        return "UpstreamAccessKeyChange";
    case WaitingRoomOptionsUpdate:
        return "WaitingRoomOptionsUpdate";
    case Downgraded:
        return "Downgraded";
    case Unknown:
        return "Unknown";
    }
    return "Forgotten";
}

} // namespace ServerMsgType

StatusSeverity statusSeverity(int statusCode)
{
    // The higher bound is tested first: 1000 is an error, 999 a warning, 499 a success.
    if (statusCode >= 1000)
        return StatusSeverity::Error;
    if (statusCode >= 500)
        return StatusSeverity::Warning;
    return StatusSeverity::Success;
}

// Protobuf returns the default reply block when none is set, hence 0.
int serverEventStatusCode(const clientService::TCPServerEvent& event) { return event.replyinfo().statuscode(); }
