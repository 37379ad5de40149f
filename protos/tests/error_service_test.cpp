// The error-report service: messages on the wire and the stub against the
// fake service on the loopback test server.
#include "errorService/errorService.grpc.pb.h"
#include "fake_error_service.h"
#include "grpc_test_server.h"
#include "schema_checks.h"

#include <gtest/gtest.h>

using namespace errorService;
using schemachecks::bytes;
using schemachecks::golden;
using schemachecks::hex;
using schemachecks::rpc;

TEST(ErrorServiceSchema, GoldenBytes)
{
    // Each row holds a name, a setter and the expected bytes. A tag byte is the field number times
    // eight plus the wire type, so 08 01 is field 1 as the varint 1 and 12 03 61 62 63 is field 2
    // with the three bytes of "abc".
    schemachecks::checkGolden({
        golden<Report>(
            "default report", [](auto&) {}, ""),
        golden<Report>(
            "timestamp and service",
            [](auto& m) {
                m.set_timestamp(1);
                m.set_service("abc");
            },
            "08 01 12 03 61 62 63"),
        golden<ReportRequest>(
            "one default report", [](auto& m) { m.add_reports(); }, "12 00"),
        golden<ReportRequest>(
            "reports before the client version",
            [](auto& m) {
                // The version is set first on purpose: output follows field numbers, not the order
                // of the setters, so the report (field 2, 12 00) still comes before the version
                // (field 3, 18 05).
                m.set_clientversion(5);
                m.add_reports();
            },
            "12 00 18 05"),
        golden<ReportRequest>(
            "negative client version takes ten bytes", [](auto& m) { m.set_clientversion(-1); },
            "18 ff ff ff ff ff ff ff ff ff 01"),
        golden<ReportRequest>(
            "build environment alone", [](auto& m) { m.set_clientbuildenv("Dev"); }, "2a 03 44 65 76"),
    });

    // A reply with a status block parses; the client reads nothing of it.
    ReportReply reply;
    EXPECT_TRUE(reply.ParseFromString(bytes("0a 02 10 01")));

    // An undeclared field is kept and written after the known ones.
    ReportRequest request;
    // The tag f8 01 decodes to 248, which is field 31 as a varint. It comes first in the input and
    // last in the output, because unknown fields are written after the known ones.
    ASSERT_TRUE(request.ParseFromString(bytes("f8 01 01 2a 03 44 65 76")));
    EXPECT_EQ(hex(request.SerializeAsString()), "2a 03 44 65 76 f8 01 01");
}

TEST(ErrorServiceSchema, EveryMessageHandlesPresenceUnknownFieldsAndUtf8)
{
    schemachecks::checkAllMessages({ Report::descriptor()->file() });
}

class ErrorServiceStub : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service is handed over before the server starts, as gRPC takes its services while
        // the server is being built.
        server.addService(&fake);
        server.start();
    }

    // Declared before the server so that it is destroyed after it; the server is given a pointer
    // to this object.
    testsupport::FakeErrorService fake;
    testsupport::GrpcTestServer server;
};

TEST_F(ErrorServiceStub, ReportReachesItsMethodPath)
{
    // Ties the full gRPC path, the HTTP route and the stub's member function together, so that
    // both checks below work from one description of the method.
    const auto report = rpc<ErrorService>("/errorService.ErrorService/Report", "/report", &ErrorService::Stub::Report);
    schemachecks::checkStubs("errorService.ErrorService", { report }, server);
    schemachecks::checkTrailersAndDeadline(report, server);
}

TEST_F(ErrorServiceStub, ReportRequestArrivesWhole)
{
    ReportRequest request;
    request.set_clientversion(1234);
    request.set_clientsemanticversion("1.2.3");
    request.set_clientbuildenv("Production");
    auto* report = request.add_reports();
    report->set_timestamp(1700000000);
    report->set_service("clientService.clientService");
    report->set_method("roomInfo");
    report->set_endpointip("ipv4:127.0.0.1:443");
    report->set_status("UNAVAILABLE");
    report->set_requestid("abc-000001");
    report->set_error("connection refused");

    ReportReply reply;
    auto context = schemachecks::clientContext();
    // The call is synchronous, so the temporary stub lives until the reply is in.
    ASSERT_TRUE(ErrorService::NewStub(server.createChannel())->Report(context.get(), request, &reply).ok());
    const auto call = server.lastCall("/errorService.ErrorService/Report");
    ASSERT_TRUE(call);
    // Comparing the serialized form covers every field set above at once, including the nested
    // report, without naming them again.
    EXPECT_EQ(call->requests.at(0), request.SerializeAsString());
}
