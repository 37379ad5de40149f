/*
 * Asks the kernel for a socket peer's user id and compares it with an expected one; an unreadable
 * id stays empty and never matches.
 */
#include "peer_credentials.h"

#include <sys/socket.h>

std::optional<uid_t> socketPeerUid(qintptr socketDescriptor)
{
    if (socketDescriptor < 0)
        return std::nullopt;
    struct ucred credentials { };
    socklen_t length = sizeof(credentials);
    // A length that differs means the structure was not filled as expected.
    if (::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0
        || length != sizeof(credentials)) {
        return std::nullopt;
    }
    return credentials.uid;
}

bool isPeerAllowed(std::optional<uid_t> peerUid, uid_t ownUid) { return peerUid.has_value() && *peerUid == ownUid; }
