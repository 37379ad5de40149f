/*
 * Appends the parts of signalling envelopes that are fit for the log to a record the caller has
 * already begun. The functions return the same record, so callers can append further fields after
 * them. Tokens enter only as a length.
 */
#include "session/signalling_log_fields.h"

#include "clientService/clientService.pb.h"
#include "common/accessInfo.pb.h"
#include "common/replyInfo.pb.h"

namespace signalling {

// The request id is written even when it is empty.
flog::record& appendAccessFields(flog::record& record, const common::AccessInfo& accessInfo)
{
    record << flog::makeField("reqID", accessInfo.requestid());
    if (!accessInfo.accesstoken().empty())
        record << flog::makeField("tokenSize", accessInfo.accesstoken().size());
    return record;
}

const char* bandwidthModeName(int mode)
{
    switch (mode) {
    case clientService::NORMAL:
        return "NORMAL";
    case clientService::REDUCED:
        return "REDUCED";
    case clientService::MINIMUM:
        return "MINIMUM";
    default:
        return "invalid";
    }
}

// The first matching branch names the kind. An envelope of another kind, such as a stage capture
// update or a reaction, gets no msgType and shows its access fields only.
flog::record& appendClientEventFields(flog::record& record, const clientService::TCPClientEvent& event)
{
    if (event.has_pingrequest()) {
        record << flog::makeField("msgType", "pingRequest");
    } else if (event.has_subroomjoin()) {
        record << flog::makeField("msgType", "subroomJoin")
               << flog::makeField("subroomID", event.subroomjoin().subroomid());
    } else if (event.has_userstateupdate()) {
        record << flog::makeField("msgType", "userStateUpdate")
               << flog::makeField("state", static_cast<int>(event.userstateupdate().state()))
               << flog::makeField("bandwidthMode", bandwidthModeName(event.userstateupdate().bandwidthmode()));
    } else if (event.has_userstreamclose()) {
        record << flog::makeField("msgType", "userStreamClose")
               << flog::makeField("reason", static_cast<int>(event.userstreamclose().reason()));
    } else if (event.has_userstreamrequest()) {
        record << flog::makeField("msgType", "userStreamRequest")
               << flog::makeField("roomID", event.userstreamrequest().roomid())
               << flog::makeField("subroomID", event.userstreamrequest().subroomid());
    } else if (event.has_hello()) {
        record << flog::makeField("msgType", "clientHello");
    }
    return appendAccessFields(record, event.accessinfo());
}

// The number follows the name, so a code this build has no name for can still be read: the name is
// then empty and 1234 gives "(1234)".
std::string statusCodeText(int statusCode)
{
    std::string text = common::ReplyStatusCode_Name(statusCode);
    text += '(';
    text += std::to_string(statusCode);
    text += ')';
    return text;
}

flog::record& appendServerEventFields(flog::record& record, const clientService::TCPServerEvent& event)
{
    // Without a reply block this is protobuf's default instance, so reading it needs no presence
    // check; the code is then 0 and the message empty.
    const common::ReplyInfo& reply = event.replyinfo();
    record << flog::makeField("statusCode", statusCodeText(reply.statuscode()));
    if (!reply.statusmessage().empty())
        record << flog::makeField("statusMessage", reply.statusmessage());
    return record;
}

} // namespace signalling
