// Who is on the other end of a local socket.
#pragma once

#include <QtGlobal>
#include <optional>
#include <sys/types.h>

// The user id of the process at the other end of the connected local socket
// |socketDescriptor|, as the kernel recorded it; none when it cannot be read.
std::optional<uid_t> socketPeerUid(qintptr socketDescriptor);

// Only a peer known to run as |ownUid| is let in; root is no exception.
bool isPeerAllowed(std::optional<uid_t> peerUid, uid_t ownUid);
