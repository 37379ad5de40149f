// The call machinery against the loopback TLS test server: request metadata,
// reading the backend's status from the trailing metadata, deadlines, and the
// shared error types.
#include "log_capture.h"
#include "backend/call_fixture.h"
#include "backend/error_info.h"
#include "fake_error_service.h"
#include "backend/grpc_helpers.h"
#include "grpc_test_server.h"
#include "backend/service_error.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// This is the full method path under which the server scripts and records calls. It differs from
// the name "Probe" that ProbeRPC hands to its base class, so lookups on the server use this path
// while checks on an exception's callName expect "Probe".
constexpr char kReport[] = "/errorService.ErrorService/Report";

// The probe's usual deadline: far beyond what a loaded machine needs for a
// loopback call, so that only the calls meant to run out do.
constexpr unsigned kProbeTimeout = 60;

// A call with a chosen deadline on the error-report method.
class ProbeRPC : public RPCBase<errorService::ReportRequest, errorService::ReportReply> {
public:
    // The call runs inside the constructor. Creating a probe therefore either returns with
    // requestId and replyStatusCode ready to read, or throws GRPCException and leaves no object
    // behind.
    ProbeRPC(const std::shared_ptr<grpc::Channel>& channel, const QByteArray& token, unsigned timeout = kProbeTimeout)
        : RPCBase("errorService.ErrorService", "Probe", token)
    {
        // The lambda borrows channel by reference, so it must have run by the time the constructor
        // returns. The timeout is in seconds: a probe made with 1 is logged as "1000 ms".
        perform(
            [&](grpc::ClientContext* context, Request& request, Reply* reply) {
                return grpc_helpers::stubFor<errorService::ErrorService>(channel).Report(context, request, reply);
            },
            timeout);
    }
};

// addRequestMetadata() accepts this in place of a grpc::ClientContext because it has an
// AddMetadata(key, value). A vector keeps insertion order and duplicates, both of which a map
// could hide from the order checks.
struct MetadataRecorder {
    std::vector<std::pair<std::string, std::string>> entries;
    void AddMetadata(const std::string& key, const std::string& value) { entries.emplace_back(key, value); }
};

// Members are destroyed in reverse order, so errors outlives the server that was given its
// address. The log capture exists before SetUp() runs, so records from starting the server are in
// it too; tests that count records clear it first or select by message.
class CallMachinery : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.addService(&errors);
        server.start();
        channel = server.createConnectedChannel();
    }

    // Scripts how the next Report calls end. Without a status the script's own stays unset and the
    // call ends with gRPC OK, so that just the trailing entries can make it fail. The table test
    // calls this once per row and relies on the new script replacing the previous one.
    void scriptTrailing(Metadata trailing, std::optional<grpc::Status> status = std::nullopt)
    {
        CallScript script;
        script.trailingMetadata = std::move(trailing);
        script.status = std::move(status);
        server.setScript(kReport, script);
    }

    FakeErrorService errors;
    GrpcTestServer server;
    std::shared_ptr<grpc::Channel> channel;
    LogCapture log;
};

} // namespace

TEST(CallMetadata, TraceHeaderFirstThenTheTokenInBase64)
{
    MetadataRecorder plain;
    // An empty token must leave the entry out altogether, not send it with an empty value; the
    // size check below tells the two apart.
    grpc_helpers::addRequestMetadata(plain, QByteArray());
    ASSERT_EQ(plain.entries.size(), 1u);
    EXPECT_EQ(plain.entries[0].first, "traceparent");

    MetadataRecorder withToken;
    // The explicit length is needed because the first byte is zero and a plain C string would end
    // there. The five bytes 00 ff 74 6f 6b encode as "AP90" for the first three and "b2s=" for the
    // last two, which shows that the token passes through as raw bytes.
    grpc_helpers::addRequestMetadata(withToken, QByteArray("\x00\xfftok", 5));
    ASSERT_EQ(withToken.entries.size(), 2u);
    EXPECT_EQ(withToken.entries[0].first, "traceparent");
    EXPECT_EQ(withToken.entries[1], std::make_pair(std::string("corvane.token"), std::string("AP90b2s=")));
}

TEST_F(CallMachinery, SendsOnlyTheTraceHeaderWithoutAToken)
{
    ProbeRPC call(channel, {});
    const auto recorded = server.lastCall(kReport);
    ASSERT_TRUE(recorded);
    const Metadata metadata = recorded->applicationMetadata();
    // The exact size is what shows that no token entry was sent, and it also makes begin() valid
    // to read on the next line.
    ASSERT_EQ(metadata.size(), 1u);
    EXPECT_EQ(metadata.begin()->first, "traceparent");
}

TEST_F(CallMachinery, SendsTheTokenAndSharesTheTraceIdAcrossCalls)
{
    ProbeRPC first(channel, "login-token");
    ProbeRPC second(channel, "login-token");
    const auto calls = server.calls(kReport);
    ASSERT_EQ(calls.size(), 2u);

    // The header has four parts joined by dashes: version, 32 digits of trace id, 16 digits of
    // parent id and flags. That makes 2+1+32+1+16+1+2 = 55 characters, the length checked in the
    // loop.
    const QRegularExpression form("^00-[0-9a-f]{32}-[0-9a-f]{16}-00$");
    std::vector<std::string> headers;
    for (const auto& call : calls) {
        const Metadata metadata = call.applicationMetadata();
        ASSERT_EQ(metadata.size(), 2u);
        EXPECT_EQ(metadata.find("corvane.token")->second, QByteArray("login-token").toBase64().toStdString());
        const std::string header = metadata.find("traceparent")->second;
        EXPECT_EQ(header.size(), 55u);
        EXPECT_TRUE(form.match(QString::fromStdString(header)).hasMatch()) << header;
        // The trace id starts at offset 3. Its first 16 digits come from utils::traceId() and are
        // the same in both calls, which lets calls of one process be matched up.
        EXPECT_EQ(header.substr(3, 16), utils::traceId());
        headers.push_back(header);
    }
    // Offsets 19 to 34 hold the other half of the trace id and 36 to 51 the parent id; both must
    // differ between calls. Indexing is valid here because the size assertion above ends the test
    // unless there are two calls.
    EXPECT_NE(headers[0].substr(19, 16), headers[1].substr(19, 16)) << "second half of the trace id";
    EXPECT_NE(headers[0].substr(36, 16), headers[1].substr(36, 16)) << "parent id";
    EXPECT_NE(first.requestId, second.requestId);
}

TEST_F(CallMachinery, ReadsTheReplyStatusFromTheTrailingMetadata)
{
    // One scripted ending and what the client must make of it. The field code is compared whether
    // or not the call throws, serviceError just when it does, and records lists the expected log
    // records of level WARN and above, in order.
    struct Row {
        const char* status; // nullptr: no status entry
        std::optional<grpc::StatusCode> grpcError;
        bool throws;
        std::optional<common::ReplyStatusCode> code;
        ServiceError::Code serviceError;
        std::vector<std::pair<flog::level, std::string>> records;
    };
    // Text that is no number and 2147483648, one more than a 32-bit int can hold, are logged as
    // invalid and the call still succeeds. 9999 parses but names no known code, so it is dropped
    // without a record. 5 and 501 warn without failing the call, while 1025, 1045 and 1049 throw
    // even though gRPC itself reports OK. With 5 and UNAVAILABLE together, the gRPC status causes
    // the throw and the reply status is still kept.
    const std::vector<Row> rows {
        { nullptr, {}, false, {}, ServiceError::NoError, {} },
        { "0", {}, false, common::OK, ServiceError::NoError, {} },
        { "abc", {}, false, {}, ServiceError::NoError, { { flog::ERRO, "invalid number in corvane.status" } } },
        { "2147483648", {}, false, {}, ServiceError::NoError, { { flog::ERRO, "invalid number in corvane.status" } } },
        { "9999", {}, false, {}, ServiceError::NoError, {} },
        { "5", {}, false, common::PARTIAL_ERROR, ServiceError::NoError, { { flog::WARN, "partial RPC error" } } },
        { "5", grpc::StatusCode::UNAVAILABLE, true, common::PARTIAL_ERROR, ServiceError::UnknownError,
            { { flog::WARN, "partial RPC error" } } },
        { "501", {}, false, common::NOT_IMPLEMENTED, ServiceError::NoError,
            { { flog::WARN, "received a warning status code from gRPC backend" } } },
        { "1049", {}, true, common::TOKEN_OUTDATED, ServiceError::TokenOutdated, {} },
        { "1045", {}, true, common::NOT_FOUND, ServiceError::UnknownError, {} },
        { "1025", {}, true, common::ROOM_NOT_FOUND, ServiceError::InvalidRoom, {} },
        { nullptr, grpc::StatusCode::PERMISSION_DENIED, true, {}, ServiceError::UnknownError, {} },
    };
    for (const Row& row : rows) {
        // Names the row in a failure message. The first row has a null status, which must not be
        // turned into a string, hence the substitute text.
        SCOPED_TRACE(row.status ? row.status : "no status");
        // The message entry is sent in all rows, including those without a status, so the check on
        // replyStatusMessage holds for the last row as well.
        Metadata trailing { { "corvane.status_message", "told you so" } };
        if (row.status)
            trailing.emplace("corvane.status", row.status);
        std::optional<grpc::Status> status;
        if (row.grpcError)
            status = grpc::Status(*row.grpcError, "scripted failure");
        scriptTrailing(trailing, status);
        // Each row compares the complete list of warnings, so records of the row before have to go
        // before the call is made.
        log.clear();

        // Declared outside the try block because the id comes from two places: from the call when
        // it returns, and from the exception when the constructor throws and there is no call
        // object to ask.
        std::string requestId;
        try {
            ProbeRPC call(channel, {});
            requestId = call.requestId;
            // Reaching this line means that nothing was thrown, so a row that expects an exception
            // fails here. The check at the top of the handler covers the opposite case.
            EXPECT_FALSE(row.throws);
            EXPECT_EQ(call.replyStatusCode, row.code);
        } catch (const GRPCException& e) {
            EXPECT_TRUE(row.throws);
            EXPECT_STREQ(e.what(), "grpc call exception");
            EXPECT_STREQ(e.serviceName, "errorService.ErrorService");
            EXPECT_EQ(e.callName, "Probe");
            EXPECT_EQ(e.replyStatusCode, row.code);
            EXPECT_EQ(e.serviceErrorCode(), row.serviceError);
            // Rows without a gRPC error expect OK, which is 0, inside the exception: for 1049 the
            // transport succeeded and the reply status alone caused the throw.
            EXPECT_EQ(e.grpcStatusCode, static_cast<int>(row.grpcError.value_or(grpc::StatusCode::OK)));
            EXPECT_EQ(e.timeout, kProbeTimeout);
            EXPECT_EQ(e.replyStatusMessage, "told you so");
            EXPECT_FALSE(e.peer.empty());
            requestId = e.requestID;
        }

        std::vector<std::pair<flog::level, std::string>> warnings;
        for (const auto& record : log.records()) {
            // Records below WARN are skipped, but the rest are collected whether or not a branch
            // below knows them, so an unexpected warning makes the comparison after the loop fail.
            if (record.level < flog::WARN)
                continue;
            warnings.emplace_back(record.level, record.message);
            if (record.message == "invalid number in corvane.status") {
                EXPECT_EQ(record.field("stringNumber"), row.status);
                EXPECT_EQ(record.field("serviceName"), "errorService.ErrorService");
                EXPECT_EQ(record.field("reqId"), requestId);
            } else if (record.message == "partial RPC error") {
                EXPECT_EQ(record.field("code"), "PARTIAL_ERROR");
                EXPECT_EQ(record.field("statusMsg"), "told you so");
            } else if (record.message == "received a warning status code from gRPC backend") {
                // This warning logs the code as a number in its optional wrapper, whereas the
                // partial error above logs the name of its code.
                EXPECT_EQ(record.field("replyStatusCode"), "std::optional(501)");
                EXPECT_EQ(record.field("callName"), "Probe");
            }
        }
        EXPECT_EQ(warnings, row.records);
    }
}

TEST_F(CallMachinery, OneStubPerChannelThatDoesNotKeepTheChannel)
{
    using Service = errorService::ErrorService;
    auto& first = grpc_helpers::stubFor<Service>(channel);
    // Comparing addresses shows that the second request returned the very same stub, not an equal
    // one.
    EXPECT_EQ(&grpc_helpers::stubFor<Service>(channel), &first);

    // A weak pointer watches the channel without keeping it alive. After the inner block the test
    // holds no reference, so the pointer expires just if neither the stub cache nor the finished
    // call kept one.
    std::weak_ptr<grpc::Channel> watched;
    {
        auto other = server.createConnectedChannel();
        watched = other;
        EXPECT_NE(&grpc_helpers::stubFor<Service>(other), &first);
        ProbeRPC call(other, "t");
    }
    EXPECT_TRUE(watched.expired()) << "the stub kept its channel alive";

    // Calls on a channel made after another one went away, and on the first one again.
    for (int i = 0; i < 3; ++i) {
        // A new channel may be allocated at the address of one already destroyed. If the cache
        // went by address alone, it could return a stub that belongs to the dead channel, and
        // these calls would run into it.
        auto fresh = server.createConnectedChannel();
        ProbeRPC call(fresh, "t");
    }
    // Four probes on other channels have been recorded by now. Clearing them makes the final count
    // of 1 stand for the last call alone.
    server.clearCalls();
    ProbeRPC again(channel, "t");
    EXPECT_EQ(server.calls(kReport).size(), 1u);
}

TEST_F(CallMachinery, ADeadlinePastIsLoggedInMilliseconds)
{
    // The reply is held until the client gives up, however late its deadline
    // is noticed on a loaded machine.
    CallScript slow;
    slow.replyDelay = std::chrono::hours(1);
    server.setScript(kReport, slow);
    try {
        ProbeRPC call(channel, "t", 1);
        FAIL() << "the call returned";
    } catch (const GRPCException& e) {
        EXPECT_EQ(e.grpcStatusCode, grpc::StatusCode::DEADLINE_EXCEEDED);
        EXPECT_EQ(e.timeout, 1u);
        EXPECT_EQ(e.serviceErrorCode(), ServiceError::UnknownError);
        // Drops what the failed call logged itself, so that the record examined next is the one
        // written from the exception.
        log.clear();
        e.appendLogFields(FLOG_WARNING << "exception on probe");
        const auto records = log.withMessage("exception on probe");
        ASSERT_EQ(records.size(), 1u);
        std::vector<std::string> keys;
        for (const auto& f : records[0].fields) {
            // The key func is left out of the comparison, which checks both the set of keys and
            // their order.
            if (f.key != "func")
                keys.push_back(f.key);
        }
        // No reply status keys are expected, because the call ended without trailing metadata to
        // read. The next test builds an exception that has them, and there they come last.
        EXPECT_EQ(keys,
            (std::vector<std::string> {
                "exceptionType", "callName", "peer", "grpcStatusCode", "grpcError", "requestID", "timeout" }));
        EXPECT_EQ(records[0].field("exceptionType"), "GRPCException");
        EXPECT_EQ(records[0].field("grpcStatusCode"), "4");
        EXPECT_EQ(records[0].field("timeout"), "1000 ms");
    }
}

TEST(GrpcException, LogFieldsAndErrorRecord)
{
    LogCapture log;
    // Built by hand, without a server. Code 14 is UNAVAILABLE and the timeout of 10 is in seconds,
    // logged as "10000 ms". The reply status differs from the gRPC status on purpose, so a mix-up
    // of the two would show.
    const GRPCException e("roomService.roomService", "RoomList", "req-1", 14, "unreachable", 10, "ipv4:127.0.0.1:1",
        common::TOKEN_OUTDATED, "expired");
    e.appendLogFields(FLOG_ERROR << "failed");
    const auto record = log.withMessage("failed").at(0);
    EXPECT_EQ(record.field("timeout"), "10000 ms");
    EXPECT_EQ(record.field("replyStatusCode"), "TOKEN_OUTDATED");
    EXPECT_EQ(record.field("replyStatusMessage"), "expired");
    EXPECT_EQ(record.fields.back().key, "replyStatusMessage");

    const ErrorInfo info = toErrorInfo(e);
    // The record takes its own timestamp before the test reads the clock, so the two may differ
    // slightly; a difference of up to 2 is accepted.
    EXPECT_NEAR(static_cast<double>(info.timestamp), static_cast<double>(ErrorInfo::now()), 2.0);
    EXPECT_EQ(info.service, "roomService.roomService");
    EXPECT_EQ(info.method, "RoomList");
    // The exception carries just the peer address, which goes to endpointIP, so endpoint stays
    // empty.
    EXPECT_EQ(info.endpoint, "");
    EXPECT_EQ(info.endpointIP, "ipv4:127.0.0.1:1");
    // The status is the name of the gRPC code, not the reply status TOKEN_OUTDATED that the same
    // exception carries.
    EXPECT_EQ(info.status, "UNAVAILABLE");
    EXPECT_EQ(info.requestId, "req-1");
    EXPECT_EQ(info.error, "unreachable");

    std::ostringstream text;
    text << ErrorInfo { 7, "s", "m", "e", "ip", "st", "r", "err" };
    EXPECT_EQ(text.str(),
        "ErrorInfo{timestamp=7,service=s,method=m,endpoint=e,endpointIP=ip,status=st,requestId=r,error=err}");
}

TEST(GrpcHelpers, StatusNamesAndChannelStates)
{
    EXPECT_EQ(grpcStatusCodeName(0), "OK");
    EXPECT_EQ(grpcStatusCodeName(4), "DEADLINE_EXCEEDED");
    EXPECT_EQ(grpcStatusCodeName(16), "UNAUTHENTICATED");
    // The gRPC codes run from 0 to 16, so 17 and -1 test the first value beyond either end.
    EXPECT_EQ(grpcStatusCodeName(17), "???");
    EXPECT_EQ(grpcStatusCodeName(-1), "???");

    std::ostringstream os;
    os << GRPC_CHANNEL_IDLE << '|' << GRPC_CHANNEL_TRANSIENT_FAILURE << '|' << GRPC_CHANNEL_SHUTDOWN << '|'
       << static_cast<grpc_connectivity_state>(9);
    EXPECT_EQ(os.str(), "Idle|Transient Failure|Shutdown|Unknown");

    EXPECT_EQ(replyStatusCodeField("c", std::nullopt).value, "nullopt");
    EXPECT_EQ(replyStatusCodeField("c", common::DOWNGRADED).value, "std::optional(503)");
}

TEST(ServiceErrors, ReplyStatusMappingAndClassification)
{
    // Several room statuses share InvalidRoom. A status without a counterpart, OK among them,
    // becomes UnknownError, so this function is meant for calls already known to have failed.
    const std::vector<std::pair<common::ReplyStatusCode, ServiceError::Code>> mapping {
        { common::INTERNAL_ERROR, ServiceError::InternalError },
        { common::AUTHENTICATION_ERROR, ServiceError::AuthenticationFailed },
        { common::ACTION_INVALID, ServiceError::InvalidAction },
        { common::INSUFFICIENT_PERMISSIONS, ServiceError::InsufficientPermissions },
        { common::OTHER_CLIENT_CONNECTED, ServiceError::OtherClientConnected },
        { common::ROOM_ID_INVALID, ServiceError::InvalidRoom },
        { common::ROOM_INVALID, ServiceError::InvalidRoom },
        { common::ROOM_PASSCODE_INVALID, ServiceError::RoomPasscodeInvalid },
        { common::ROOM_NOT_FOUND, ServiceError::InvalidRoom },
        { common::ROOM_DELETED, ServiceError::RoomDeleted },
        { common::MEETING_ENDED, ServiceError::MeetingEnded },
        { common::VERSION_OUTDATED, ServiceError::VersionOutdated },
        { common::TOKEN_OUTDATED, ServiceError::TokenOutdated },
        { common::QUOTA_EXCEEDED, ServiceError::QuotaExceeded },
        { common::OK, ServiceError::UnknownError },
        { common::NOT_FOUND, ServiceError::UnknownError },
        { common::UNAUTHENTICATED, ServiceError::UnknownError },
    };
    for (const auto& [status, code] : mapping)
        EXPECT_EQ(serviceErrorFromReplyStatus(status), code) << status;

    // The numbers are the enum's values, so renumbering ServiceError::Code means changing this set
    // and the token check below. The loop also visits values outside the set, such as -1, 0, 4 and
    // 13, which must not count as fatal. Both token errors, 2 and 8, are fatal as well.
    const std::set<int> fatal { 1, 2, 3, 6, 7, 8, 9, 10, 11, 12 };
    for (int value = -1; value <= 16; ++value) {
        const auto code = static_cast<ServiceError::Code>(value);
        EXPECT_EQ(isFatalServiceError(code), fatal.count(value) == 1) << value;
        EXPECT_EQ(isTokenServiceError(code), value == 2 || value == 8) << value;
    }
    EXPECT_EQ(flog::makeField("c", ServiceError::TokenOutdated).value, "TokenOutdated");
}
