/*
 * Turns the outcome of a backend call into a normal return, a logged warning or a GRPCException.
 * RPCBase::perform() first calls extractReplyInfo() on the trailing metadata, which is available
 * only once the call has finished, then passes the result with the gRPC status to
 * evaluateGRPCStatusAndReplyInfo(). toErrorInfo() converts the exception into the record used for
 * error reports; the remaining public functions format values as text.
 */
#include "backend/grpc_helpers.h"

#include <array>
#include <limits>
#include <string_view>

namespace {

// A view without a copy; it is valid only as long as the metadata it points into.
std::string_view view(const grpc::string_ref& ref) { return { ref.data(), ref.size() }; }

// Keys are compared byte by byte; of several entries with the key, the first one wins. Returns
// nullptr if there is none.
const grpc::string_ref* findFirst(
    const std::multimap<grpc::string_ref, grpc::string_ref>& metadata, std::string_view key)
{
    for (const auto& [entryKey, value] : metadata) {
        if (view(entryKey) == key)
            return &value;
    }
    return nullptr;
}

// An optional sign and one or more decimal digits, within the 32-bit range.
std::optional<int> parseDecimal(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // One above the int maximum, 2147483648, because the smallest int has that magnitude:
    // "-2147483648" passes and the positive form is refused after the loop.
    constexpr std::int64_t limit = std::int64_t { std::numeric_limits<int>::max() } + 1;
    std::int64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Checked after each digit, so value never gets near the 64-bit limit however long the
        // text is.
        if (value > limit)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

ReplyStatusInfo extractReplyInfo(const std::multimap<grpc::string_ref, grpc::string_ref>& trailingMetadata,
    const char* serviceName, const std::string& requestId)
{
    ReplyStatusInfo info;
    if (const auto* status = findFirst(trailingMetadata, grpc_helpers::statusKey)) {
        const std::string text(view(*status));
        const std::optional<int> number = parseDecimal(text);
        // Text that is no number is logged; a number that is no defined status is dropped
        // silently. Both leave statusCode empty, which later counts as no reply status.
        if (!number) {
            FLOG_ERROR << "invalid number in corvane.status" << flog::makeField("stringNumber", text)
                       << flog::makeField("serviceName", serviceName) << flog::makeField("reqId", requestId);
        } else if (common::ReplyStatusCode_IsValid(*number)) {
            info.statusCode = static_cast<common::ReplyStatusCode>(*number);
        }
    }
    if (const auto* message = findFirst(trailingMetadata, grpc_helpers::statusMessageKey))
        info.statusMessage = std::string(view(*message));
    return info;
}

void evaluateGRPCStatusAndReplyInfo(const char* serviceName, const std::string& callName, const std::string& requestId,
    const grpc::Status& status, std::uint64_t timeout, const std::string& peer, const ReplyStatusInfo& replyInfo)
{
    const auto& code = replyInfo.statusCode;
    // An empty optional compares unequal, so *code is read only when present.
    if (code == common::PARTIAL_ERROR) {
        FLOG_WARNING << "partial RPC error" << flog::makeField("callName", callName)
                     << flog::makeField("code", common::ReplyStatusCode_Name(*code))
                     << flog::makeField("statusMsg", replyInfo.statusMessage);
    }
    const auto fail = [&] {
        throw GRPCException(serviceName, callName, requestId, static_cast<int>(status.error_code()),
            status.error_message(), timeout, peer, code, replyInfo.statusMessage);
    };
    // A gRPC error fails the call whatever the reply status says, so it is tested first.
    if (!status.ok())
        fail();
    if (!code)
        return;
    // With an OK gRPC status the number decides: below 500 the call returns, 500 to 999 also logs
    // a warning, 1000 and up throws.
    if (*code >= 1000)
        fail();
    if (*code >= 500) {
        FLOG_WARNING << "received a warning status code from gRPC backend"
                     << flog::makeField("serviceName", serviceName) << flog::makeField("callName", callName)
                     << flog::makeField("reqId", requestId) << flog::makeField("peer", peer)
                     << replyStatusCodeField("replyStatusCode", code)
                     << flog::makeField("statusMsg", replyInfo.statusMessage);
    }
}

std::string grpcStatusCodeName(int code)
{
    static constexpr std::array<const char*, 17> names { "OK", "CANCELLED", "UNKNOWN", "INVALID_ARGUMENT",
        "DEADLINE_EXCEEDED", "NOT_FOUND", "ALREADY_EXISTS", "PERMISSION_DENIED", "RESOURCE_EXHAUSTED",
        "FAILED_PRECONDITION", "ABORTED", "OUT_OF_RANGE", "UNIMPLEMENTED", "INTERNAL", "UNAVAILABLE", "DATA_LOSS",
        "UNAUTHENTICATED" };
    if (code < 0 || code >= static_cast<int>(names.size()))
        return "???";
    return names[static_cast<size_t>(code)];
}

// endpoint stays empty, as the exception holds only the peer, and the time is that of this
// conversion. A call failed by its reply status alone has status "OK" here.
ErrorInfo toErrorInfo(const GRPCException& exception)
{
    ErrorInfo info;
    info.timestamp = ErrorInfo::now();
    info.service = exception.serviceName ? exception.serviceName : "";
    info.method = exception.callName;
    info.endpointIP = exception.peer;
    info.status = grpcStatusCodeName(exception.grpcStatusCode);
    info.requestId = exception.requestID;
    info.error = exception.grpcError;
    return info;
}

flog::field replyStatusCodeField(const char* key, const std::optional<common::ReplyStatusCode>& code)
{
    return flog::field { key, code ? "std::optional(" + std::to_string(static_cast<int>(*code)) + ")" : "nullopt" };
}

std::ostream& operator<<(std::ostream& os, grpc_connectivity_state state)
{
    switch (state) {
    case GRPC_CHANNEL_IDLE:
        return os << "Idle";
    case GRPC_CHANNEL_CONNECTING:
        return os << "Connecting";
    case GRPC_CHANNEL_READY:
        return os << "Ready";
    case GRPC_CHANNEL_TRANSIENT_FAILURE:
        return os << "Transient Failure";
    case GRPC_CHANNEL_SHUTDOWN:
        return os << "Shutdown";
    }
    // Reached for a value outside the enumerators above.
    return os << "Unknown";
}
