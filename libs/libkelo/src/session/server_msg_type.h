// Kinds of the server events of the user stream, and how their status codes
// are taken.
//
// An event's status code is the statusCode of its replyInfo (OK when absent).
// The first member present, in a fixed order, decides the kind; an event
// without one of those members is classified by its status alone.
#pragma once

#include <QObject>

namespace clientService {
class TCPServerEvent;
}

namespace ServerMsgType {
Q_NAMESPACE

enum Type {
    Welcome = 0,
    Pong = 1,
    Chat = 2,
    SubroomUpdate = 3,
    UserUpdate = 4,
    RoomUpdate = 5,
    Accepted = 6,
    MediaServerListUpdate = 7,
    UpstreamAccessKeyChange = 8,
    WaitingRoomOptionsUpdate = 9,
    Downgraded = 10,
    Unknown = 11,
};
Q_ENUM_NS(Type)

// The kind of |event|. Does not look at whether the status is an error: an
// event with an error status must not be read at all (see statusSeverity).
Type classify(const clientService::TCPServerEvent& event);

// The name under which a kind is logged; "Forgotten" for a value outside the
// enumeration.
const char* name(int type);

} // namespace ServerMsgType

// Reading of a common.ReplyStatusCode: 1000 and above are errors, 500 to 999
// warnings, everything below success.
enum class StatusSeverity { Success, Warning, Error };

StatusSeverity statusSeverity(int statusCode);

// The status code of a server event; 0 (OK) when it carries no replyInfo.
int serverEventStatusCode(const clientService::TCPServerEvent& event);
