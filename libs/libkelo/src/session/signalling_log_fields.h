// Log fields that describe the envelopes of the signalling connection. No
// field ever shows an access token: only its length is logged.
#pragma once

#include "flog.h"

#include <string>

namespace clientService {
class TCPClientEvent;
class TCPServerEvent;
} // namespace clientService

namespace common {
class AccessInfo;
}

namespace signalling {

// The fields of a client envelope: the kind of its first member with that
// member's own fields, then reqID and, for a non-empty token, tokenSize.
flog::record& appendClientEventFields(flog::record& record, const clientService::TCPClientEvent& event);

// reqID, and tokenSize only when the access token is not empty.
flog::record& appendAccessFields(flog::record& record, const common::AccessInfo& accessInfo);

// The fields of a server envelope: statusCode as "NAME(number)" (the default
// reply block when absent) and statusMessage when it is not empty.
flog::record& appendServerEventFields(flog::record& record, const clientService::TCPServerEvent& event);

// "USER_UPDATE(12)"; a number without a name prints as "(1234)".
std::string statusCodeText(int statusCode);

// "NORMAL", "REDUCED", "MINIMUM", or "invalid".
const char* bandwidthModeName(int mode);

} // namespace signalling
