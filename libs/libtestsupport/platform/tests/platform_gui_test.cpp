// The local test platform alone, against test clients written from the wire
// formats: sign-in over TLS, the room directory, signalling joins, synthetic
// media through the media server and the relay, upstream decoding, scripting
// and the control socket, and clients that misbehave.
#include "cert_pinning.h"
#include "clientService/clientService.grpc.pb.h"
#include "companyService/companyService.grpc.pb.h"
#include "meetingService/meeting.grpc.pb.h"
#include "file/v1/file.grpc.pb.h"
#include "liveService/event.grpc.pb.h"
#include "control_server.h"
#include "platform_clients.h"
#include "roomService/roomService.grpc.pb.h"
#include "roomStateService/roomStateService.grpc.pb.h"
#include "toolboxService/internal.grpc.pb.h"
#include "transcriptionService/transcriptionService.grpc.pb.h"
#include "scenario.h"
#include "synthetic_media.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"
#include "test_platform.h"
#include "trust_file.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <opus/opus.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform_test;
using testsupport::Scenario;
using testsupport::TestPlatform;

namespace {

// Key of the trailing metadata entry that carries the platform's own status. A call can end with
// gRPC OK and still have been refused through this entry, so the tests look at the two separately.
constexpr char kStatusHeader[] = "corvane.status";

// Call this only once the RPC has finished, since trailing metadata does not exist before then. A
// missing entry gives 0, which the tests read as "not refused". An entry that does not begin with
// a number would make std::stoi throw.
int replyStatusOf(const grpc::ClientContext& context)
{
    const auto& trailing = context.GetServerTrailingMetadata();
    // The metadata value is a string_ref without a terminating NUL, so the string is built from
    // pointer and length.
    const auto it = trailing.find(kStatusHeader);
    return it == trailing.end() ? 0 : std::stoi(std::string(it->second.data(), it->second.size()));
}

// Reads the file anew on each call and returns the scenario by value, so a test may alter its copy
// before building a platform from it without touching another test's.
Scenario standup() { return Scenario::load(QStringLiteral(TESTPLATFORM_SCENARIOS "/standup.json")); }

// Checks only that the RPC went through. A wrong password also ends with gRPC OK, and the result
// returned is then empty, so a caller that needs a token has to check it for itself. EXPECT is
// used because the ASSERT macros return without a value and do not compile in a function that
// returns one.
authService::v2::AuthenticationResult signInOver(
    const std::shared_ptr<grpc::Channel>& channel, const std::string& email, const std::string& password)
{
    auto stub = authService::v2::AuthService::NewStub(channel);
    grpc::ClientContext context;
    authService::v2::AuthenticateUsernamePasswordRequest request;
    request.set_username(email);
    request.set_password(password);
    authService::v2::AuthenticateUsernamePasswordReply reply;
    EXPECT_TRUE(stub->AuthenticateUsernamePassword(&context, request, &reply).ok());
    return reply.authenticationresult();
}

// Room id and passcode are joined without a separator and hashed as UTF-8: "design" with "4711"
// hashes "design4711". The result is the raw 32 bytes, not hex, and the same passcode gives
// another hash in another room.
QByteArray passcodeHash(const QString& roomId, const QString& passcode)
{
    return QCryptographicHash::hash((roomId + passcode).toUtf8(), QCryptographicHash::Sha256);
}

// GoogleTest builds a new fixture object for each test, so each runs against a platform of its own
// with empty records, and counts such as "three joins" start from zero. Tests sign in over
// |channel|, join rooms on signalling ports, fetch media by the addresses found in the join's user
// updates, and read back what the platform saw through records(). Tests that need another scenario
// build their own TestPlatform instead.
class PlatformTest : public ::testing::Test {
protected:
    // The platform has to be up before the other two members: the channel needs its gRPC address
    // and the PEM of the authority that signed its certificate. Members are initialised in the
    // order they are declared, not in the order of this list.
    PlatformTest()
        : platform(standup())
        , authorityPem(platform.authority().certificatePem())
        , channel(channelTo(platform.grpcAddress(), authorityPem))
    {
    }

    authService::v2::AuthenticationResult signIn(const std::string& email, const std::string& password)
    {
        return signInOver(channel, email, password);
    }

    // The token travels Base64 encoded in the call's metadata, the same form the upload request
    // uses for its Authorization header. A ClientContext serves one RPC only, so each call makes a
    // new context and authorises it again.
    void authorise(grpc::ClientContext& context, const std::string& token)
    {
        context.AddMetadata("corvane.token", QByteArray::fromStdString(token).toBase64().toStdString());
    }

    // Joins "Daily standup" as the first account; the user updates of the join are in |client|.
    std::unique_ptr<SignallingClient> joinStandup()
    {
        // The signalling port belongs to the room: "standup" and "design" have one each, so the
        // port has to match the room named in the join below.
        auto client
            = std::make_unique<SignallingClient>(platform.signallingPort("standup"), platform.authorityCertificate());
        EXPECT_TRUE(client->waitEncrypted());
        client->join("standup", signIn("ada@acme.test", "standup-demo").accesstoken());
        // The media server list comes after the user updates of the join. Once it is here, |all|
        // can be searched for participants and their stream addresses; without this wait
        // streamUri() might look too early and find nothing.
        EXPECT_TRUE(client->waitFor([](const auto& e) { return e.has_mediaserverlist(); }));
        return client;
    }

    // Searches the events in the order they arrived and returns the first address that matches, so
    // a stream changed by a later update still gives its earlier address. When nothing matches the
    // result is an empty string; a QUrl made from it has port -1, and a comparison with a server's
    // port then fails.
    static QString streamUri(
        const std::vector<clientService::TCPServerEvent>& events, const std::string& userId, int type)
    {
        for (const auto& event : events) {
            if (!event.has_userstreamreply() || event.userstreamreply().userid() != userId)
                continue;
            for (const auto& [id, stream] : event.userstreamreply().mediastreams()) {
                if (stream.type() == type)
                    return QString::fromStdString(stream.uri());
            }
        }
        return {};
    }

    // Keep this order. It is the order of initialisation, and destruction runs backwards through
    // it, so the channel is released before the platform it is connected to goes away.
    TestPlatform platform;
    std::string authorityPem;
    std::shared_ptr<grpc::Channel> channel;
};

} // namespace

// Follows one account through password sign-in, the company and room lists, refresh, company
// switch and a wrong password. The refusals come back as gRPC OK with a status in the trailing
// metadata, which is why the calls are asserted ok() and replyStatusOf() is checked after them.
TEST_F(PlatformTest, SignInOverTlsGivesTokensCompaniesAndRooms)
{
    const auto result = signIn("ada@acme.test", "standup-demo");
    ASSERT_FALSE(result.accesstoken().empty());
    ASSERT_FALSE(result.refreshtoken().empty());
    EXPECT_EQ(result.accesstokenattributes().userid(), "user-ada");
    ASSERT_EQ(result.accessiblecompanyids_size(), 1);
    EXPECT_EQ(result.accessiblecompanyids(0), "acme");

    {
        auto stub = companyService::CompanyService::NewStub(channel);
        grpc::ClientContext context;
        authorise(context, result.accesstoken());
        companyService::CompanyListReply reply;
        ASSERT_TRUE(stub->companyList(&context, {}, &reply).ok());
        ASSERT_EQ(reply.companies().count("acme"), 1u);
        EXPECT_EQ(reply.companies().at("acme").displayname(), "Acme Testing Ltd");
    }
    {
        auto stub = roomService::roomService::NewStub(channel);
        grpc::ClientContext context;
        authorise(context, result.accesstoken());
        roomService::RoomListReply reply;
        ASSERT_TRUE(stub->List(&context, {}, &reply).ok());
        ASSERT_EQ(reply.rooms().count("standup"), 1u);
        EXPECT_EQ(reply.rooms().at("standup").displayname(), "Daily standup");
        EXPECT_EQ(reply.rooms().at("standup").parentid(), "engineering");
        EXPECT_EQ(reply.rooms().at("engineering").type(), common::ROOM_TYPE_DEPARTMENT);
        EXPECT_TRUE(reply.rooms().at("design").requirespasscode());
    }
    // Refresh and company switch stay with the account's companies.
    auto stub = authService::v2::AuthService::NewStub(channel);
    {
        grpc::ClientContext context;
        authService::v2::AuthenticateRefreshTokenRequest request;
        request.set_refreshtoken(result.refreshtoken());
        authService::v2::AuthenticateRefreshTokenReply reply;
        ASSERT_TRUE(stub->AuthenticateRefreshToken(&context, request, &reply).ok());
        EXPECT_EQ(replyStatusOf(context), 0);
        EXPECT_FALSE(reply.accesstoken().empty());
    }
    {
        grpc::ClientContext context;
        authService::v2::SwitchCompanyRequest request;
        request.set_refreshtoken(result.refreshtoken());
        // "elsewhere" is not among the account's companies, which the sign-in above gave as "acme"
        // alone. The refresh token itself is good, so the refusal is about the company.
        request.set_companyid("elsewhere");
        authService::v2::SwitchCompanyReply reply;
        ASSERT_TRUE(stub->SwitchCompany(&context, request, &reply).ok());
        EXPECT_EQ(replyStatusOf(context), common::INSUFFICIENT_PERMISSIONS);
    }
    {
        grpc::ClientContext context;
        authService::v2::AuthenticateUsernamePasswordRequest request;
        request.set_username("ada@acme.test");
        request.set_password("wrong");
        authService::v2::AuthenticateUsernamePasswordReply reply;
        ASSERT_TRUE(stub->AuthenticateUsernamePassword(&context, request, &reply).ok());
        EXPECT_EQ(replyStatusOf(context), common::AUTHENTICATION_ERROR);
        EXPECT_FALSE(reply.has_authenticationresult());
    }
    // Of the four authentication calls made above three appear in the records, the first of them
    // accepted and the last refused. The size is asserted before the entries are read by index.
    const QJsonArray signIns = platform.records().value("signIns").toArray();
    ASSERT_EQ(signIns.size(), 3);
    EXPECT_TRUE(signIns[0].toObject().value("accepted").toBool());
    EXPECT_FALSE(signIns[2].toObject().value("accepted").toBool());
}

// The meeting service lists the company's meetings by the clock; addRoom and
// removeRoom change the directory's next answer.
TEST(PlatformDirectory, MeetingsByTheClockAndRoomsAddedAndRemoved)
{
    Scenario scenario = standup();
    using testsupport::ScenarioMeeting;
    // Times are given in seconds from the platform's start, so the scenario does not depend on the
    // date it is run: -60 is a minute before the start and 3600 an hour after it.
    const auto relative = [](qint64 seconds) {
        testsupport::ScenarioTime time;
        time.secondsFromStart = seconds;
        return time;
    };
    // One meeting for each state: "Later" runs from one to two hours after the start, "Now" began
    // a minute before it, and "Past" ran from two hours to one hour before it. The last field is
    // the room, and "Now" has none.
    scenario.companies[0].meetings = {
        ScenarioMeeting { "m-later", "Later", relative(3600), relative(7200), "standup" },
        ScenarioMeeting { "m-now", "Now", relative(-60), relative(3600), "" },
        ScenarioMeeting { "m-past", "Past", relative(-7200), relative(-3600), "design" },
    };
    TestPlatform platform(scenario);
    const auto channel = channelTo(platform.grpcAddress(), platform.authority().certificatePem());
    const std::string token = signInOver(channel, "ada@acme.test", "standup-demo").accesstoken();
    ASSERT_FALSE(token.empty());
    const auto authorised = [&](grpc::ClientContext& context) {
        context.AddMetadata("corvane.token", QByteArray::fromStdString(token).toBase64().toStdString());
    };
    {
        auto stub = meetingService::meeting::NewStub(channel);
        grpc::ClientContext context;
        authorised(context);
        meetingService::ListReply reply;
        ASSERT_TRUE(stub->List(&context, {}, &reply).ok());
        ASSERT_EQ(reply.meetings_size(), 3);
        // Taken after the reply, while the meeting times count from the platform's start a little
        // earlier. The tolerance of 60 seconds below takes up that difference.
        const auto now = QDateTime::currentSecsSinceEpoch();
        const auto& later = reply.meetings(0);
        // A meeting that has a room is listed under the room's id, so "m-later" appears as
        // "standup" and "m-past" as "design". "m-now" has no room and keeps its own id.
        EXPECT_EQ(later.id(), "standup");
        EXPECT_EQ(later.title(), "Later");
        EXPECT_EQ(later.state(), meetingService::SCHEDULED);
        EXPECT_NEAR(static_cast<double>(later.start().seconds()), static_cast<double>(now + 3600), 60);
        // No tolerance is needed here, since both times count from the same start: 7200 - 3600 =
        // 3600.
        EXPECT_EQ(later.end().seconds() - later.start().seconds(), 3600);
        EXPECT_TRUE(later.callercanjoinnow());
        EXPECT_EQ(reply.meetings(1).id(), "m-now");
        EXPECT_EQ(reply.meetings(1).state(), meetingService::ONGOING);
        // Under way, but without a room there is nothing to join. The past meeting below is the
        // opposite case: it has a room, but it is over.
        EXPECT_FALSE(reply.meetings(1).callercanjoinnow());
        EXPECT_FALSE(reply.meetings(1).roomavailable());
        EXPECT_EQ(reply.meetings(2).id(), "design");
        EXPECT_EQ(reply.meetings(2).state(), meetingService::ENDED);
        EXPECT_FALSE(reply.meetings(2).callercanjoinnow());
    }
    {
        // Without a token: nothing.
        auto stub = meetingService::meeting::NewStub(channel);
        grpc::ClientContext context;
        meetingService::ListReply reply;
        ASSERT_TRUE(stub->List(&context, {}, &reply).ok());
        EXPECT_EQ(reply.meetings_size(), 0);
    }
    // Asks the directory again on each call, so the checks before and after a command see the list
    // as it stands at that moment.
    const auto listed = [&]() {
        auto stub = roomService::roomService::NewStub(channel);
        grpc::ClientContext context;
        authorised(context);
        roomService::RoomListReply reply;
        EXPECT_TRUE(stub->List(&context, {}, &reply).ok());
        return reply;
    };
    // The entries run from top to bottom and depend on one another. "lab" is refused the second
    // time because the first entry added it, and "design" can be removed only once. The id "x" can
    // be used again and again because the entries that name it are all refused. "orphan" shows
    // that a parent missing from the directory is accepted.
    const struct {
        const char* json;
        const char* error; // empty: accepted
    } commands[] {
        { R"({"command":"addRoom","id":"lab","company":"acme","parent":"engineering","name":"Lab","kind":"room"})", "" },
        { R"({"command":"addRoom","id":"orphan","company":"acme","parent":"gone","name":"Orphan","kind":"department"})", "" },
        { R"({"command":"addRoom","id":"lab","company":"acme","parent":"","name":"Again","kind":"room"})", "room lab is listed already" },
        { R"({"command":"addRoom","id":"standup","company":"acme","parent":"","name":"Again","kind":"room"})", "room standup is listed already" },
        { R"({"command":"addRoom","id":"x","company":"nowhere","parent":"","name":"X","kind":"room"})", "unknown company nowhere" },
        { R"({"command":"addRoom","id":"x","company":"acme","parent":"","name":"X","kind":"hall"})", "\"kind\" must be department, room or meeting" },
        { R"({"command":"addRoom","id":"x","company":"acme","parent":"x","name":"X","kind":"room"})", "a room cannot be its own parent" },
        { R"({"command":"addRoom","id":"x","company":"acme","parent":"","name":"","kind":"room"})", "\"name\" must be a name" },
        { R"({"command":"addRoom","id":"x","company":"acme","name":"X","kind":"room"})", "\"parent\" must be a string" },
        { R"({"command":"removeRoom","room":"design"})", "" },
        { R"({"command":"removeRoom","room":"design"})", "no room design in the directory" },
    };
    for (const auto& c : commands) {
        const QJsonObject answer = platform.command(QJsonDocument::fromJson(c.json).object());
        // One table entry gives both expectations: an empty error text means the command must
        // answer ok. An answer without an "error" key reads as an empty string, so the next check
        // also holds for accepted commands.
        EXPECT_EQ(answer.value("ok").toBool(), std::string(c.error).empty()) << c.json;
        EXPECT_EQ(answer.value("error").toString().toStdString(), c.error) << c.json;
    }
    const auto reply = listed();
    ASSERT_EQ(reply.rooms().count("lab"), 1u);
    EXPECT_EQ(reply.rooms().at("lab").displayname(), "Lab");
    EXPECT_EQ(reply.rooms().at("lab").parentid(), "engineering");
    EXPECT_EQ(reply.rooms().at("lab").type(), common::ROOM_TYPE_ROOM);
    EXPECT_EQ(reply.rooms().at("orphan").type(), common::ROOM_TYPE_DEPARTMENT);
    EXPECT_EQ(reply.rooms().count("design"), 0u);
    EXPECT_EQ(reply.rooms().count("standup"), 1u);
    // A room added by command can be removed like one of the scenario's, and the next listing no
    // longer has it.
    ASSERT_TRUE(platform.command(QJsonDocument::fromJson(R"({"command":"removeRoom","room":"lab"})").object()).value("ok").toBool());
    EXPECT_EQ(listed().rooms().count("lab"), 0u);
}

// The room status lists who is present under the subroom they are in: the
// scenario's participants, those joining later and those waiting all under
// the lobby's id, the null UUID, as the room's subroom list names the lobby.
TEST_F(PlatformTest, TheRoomStatusListsPresentParticipantsUnderTheLobby)
{
    const std::string token = signIn("ada@acme.test", "standup-demo").accesstoken();
    auto stub = roomStateService::roomStateService::NewStub(channel);
    // Asks for the status of "standup" and turns it into subroom id -> user names, with "
    // (waiting)" added for those in the waiting room. Sorted containers make the comparison
    // independent of the order of the reply. If the reply lacks the room, at() throws and the test
    // fails there.
    const auto occupants = [&] {
        grpc::ClientContext context;
        authorise(context, token);
        roomStateService::RoomStatusRequest request;
        request.set_groupbysubroom(true);
        request.add_roomids("standup");
        roomStateService::RoomStatusReply reply;
        EXPECT_TRUE(stub->Status(&context, request, &reply).ok());
        std::map<std::string, std::set<std::string>> bySubroom;
        for (const auto& [subroomId, subroom] : reply.rooms().at("standup").subrooms()) {
            for (const auto& [userId, user] : subroom.users())
                bySubroom[subroomId].insert(userId + (user.inwaitingroom() ? " (waiting)" : ""));
        }
        return bySubroom;
    };
    const std::string lobby = "00000000-0000-0000-0000-000000000000";
    using Listed = std::map<std::string, std::set<std::string>>;
    // The extra parentheses around the expected value are needed: the preprocessor would otherwise
    // split the macro's arguments at the commas inside the braces.
    EXPECT_EQ(occupants(), (Listed { { lobby, { "p-long", "p-relay", "p-zhang" } } }));

    platform.leave("standup", "p-long");
    platform.waitInWaitingRoom("standup", "u-guest", "Guest");
    EXPECT_EQ(occupants(), (Listed { { lobby, { "p-relay", "p-zhang", "u-guest (waiting)" } } }));
    platform.join("standup", "p-long");
    EXPECT_EQ(occupants(), (Listed { { lobby, { "p-long", "p-relay", "p-zhang", "u-guest (waiting)" } } }));

    // A client in the room is one of its occupants while one of its connections stays:
    // until it closes its user stream, or its connection goes.
    const Listed withAda { { lobby, { "p-long", "p-relay", "p-zhang", "u-guest (waiting)", "user-ada" } } };
    // Taken just before the first join, so it is what the list has to return to once the account's
    // last connection is gone.
    const Listed withoutAda = occupants();
    // Two connections of the same account. The list holds the user once for both, and the first
    // one to close must not remove the user.
    auto first = joinStandup();
    EXPECT_EQ(occupants(), withAda);
    auto second = joinStandup();
    clientService::TCPClientEvent close;
    close.mutable_accessinfo()->set_accesstoken(token);
    // Calling the mutable accessor is what sets the field. The message has no content of its own;
    // its presence is the request.
    close.mutable_userstreamclose();
    second->send(close);
    // Wait until the platform has recorded the leave before looking at the list. Without this the
    // next check could pass just because the close had not been handled yet.
    EXPECT_TRUE(QTest::qWaitFor([&] { return platform.records().value("leaves").toArray().size() == 1; }, 10000));
    EXPECT_EQ(occupants(), withAda);
    first->send(close);
    EXPECT_TRUE(QTest::qWaitFor([&] { return occupants() == withoutAda; }, 10000));

    auto dropped = joinStandup();
    EXPECT_EQ(occupants(), withAda);
    // The connection goes without a userStreamClose, as when a client crashes.
    dropped->socket.abort();
    // The platform notices the lost connection when it next tells the room something.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // Each round of the wait changes the hand again, so the platform writes to the room
            // each time and gets to notice the lost connection.
            platform.setHand("standup", "p-zhang", true);
            return occupants() == withoutAda;
        },
        10000));
    auto reconnected = joinStandup();
    EXPECT_EQ(occupants(), withAda);
    platform.dropSignalling("standup");
    // Checked without waiting, unlike the lost connection above: when the platform drops the
    // connections itself, the users are out of the list by the time the call returns.
    EXPECT_EQ(occupants(), withoutAda);
}

// The same servers are checked twice, before and after the trust read from the file is added, so
// the acceptance can only come from that trust and not from a check that accepts everything.
TEST_F(PlatformTest, TheTrustFileMakesTheClientsPinningCheckAcceptEveryServer)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("trust.json");
    platform.writeTrustFile(path);
    const auto read = testtrust::readTrustFile(path);
    ASSERT_TRUE(read.trust) << read.refusal.toStdString();
    EXPECT_EQ(
        QStringLiteral("%1:%2").arg(read.trust->host).arg(read.trust->port).toStdString(), platform.grpcAddress());
    // Opens a TLS connection that accepts only the authority named in the trust file and returns
    // the certificate the server shows. If the handshake does not finish within five seconds the
    // result is a null certificate.
    const auto certificateOf = [&](quint16 port) {
        QSslSocket socket;
        connectTls(socket, port, testtrust::authority(*read.trust));
        return socket.waitForEncrypted(5000) ? socket.peerCertificate() : QSslCertificate();
    };
    // All five TLS listeners: gRPC, the signalling port of each of the two rooms, the media server
    // and the relay. The gRPC port is taken from the trust file, which also proves that the file
    // names a port that answers.
    const std::vector<quint16> ports { static_cast<quint16>(read.trust->port), platform.signallingPort("standup"),
        platform.signallingPort("design"), platform.mediaPort(), platform.relayPort() };
    for (const quint16 port : ports)
        EXPECT_FALSE(checkCertificatePinning(certificateOf(port))) << "pinned before the trust was added";
    testtrust::trustPlatform(*read.trust);
    for (const quint16 port : ports)
        EXPECT_TRUE(checkCertificatePinning(certificateOf(port))) << port;
    // The pins and roots outlive this test within the process. Left in place they would break the
    // check above that nothing is pinned before the trust was added, for instance when the test is
    // repeated in one run.
    testsupport::clearTestPins();
    testsupport::clearTestRoots();
}

// For this account the password step gives a session token in place of the sign-in result. The
// second call hands that token back together with the code and then gets the result.
TEST_F(PlatformTest, SecondFactorAccountAsksForItsCodeAndAcceptsIt)
{
    auto stub = authService::v2::AuthService::NewStub(channel);
    grpc::ClientContext context;
    authService::v2::AuthenticateUsernamePasswordRequest request;
    request.set_username("grace@acme.test");
    request.set_password("second-factor-demo");
    authService::v2::AuthenticateUsernamePasswordReply reply;
    ASSERT_TRUE(stub->AuthenticateUsernamePassword(&context, request, &reply).ok());
    ASSERT_FALSE(reply.mfaloginsessiontoken().empty());
    EXPECT_FALSE(reply.has_authenticationresult());

    // Fills |answer| and returns the platform's status for the attempt. Both attempts use the
    // session token of the one password step, so the test also shows that a wrong code leaves that
    // session usable.
    const auto finish = [&](const std::string& code, authService::v2::FinishMultiFactorAuthenticationReply& answer) {
        grpc::ClientContext second;
        authService::v2::FinishMultiFactorAuthenticationRequest finishRequest;
        finishRequest.set_mfaloginsessiontoken(reply.mfaloginsessiontoken());
        finishRequest.set_totpcode(code);
        EXPECT_TRUE(stub->FinishMultiFactorAuthentication(&second, finishRequest, &answer).ok());
        return replyStatusOf(second);
    };
    authService::v2::FinishMultiFactorAuthenticationReply answer;
    EXPECT_EQ(finish("000000", answer), common::AUTHENTICATION_ERROR);
    EXPECT_FALSE(answer.has_authenticationresult());
    EXPECT_EQ(finish("246810", answer), 0);
    EXPECT_EQ(answer.authenticationresult().accesstokenattributes().userid(), "user-grace");
}

// Covers what a client needs before it joins: the signalling address of the room, its features,
// and the check of a passcode before any connection is opened.
TEST_F(PlatformTest, RoomInfoGivesTheSignallingAddressAndPasscodesAreChecked)
{
    const auto token = signIn("ada@acme.test", "standup-demo").accesstoken();
    auto client = clientService::clientService::NewStub(channel);
    grpc::ClientContext context;
    authorise(context, token);
    clientService::RoomInfoRequest request;
    request.set_roomid("standup");
    clientService::RoomInfoReply reply;
    ASSERT_TRUE(client->RoomInfo(&context, request, &reply).ok());
    EXPECT_EQ(reply.tcphost(), "127.0.0.1:" + std::to_string(platform.signallingPort("standup")));
    EXPECT_EQ(reply.room().displayname(), "Daily standup");
    // Its video goes through the relay; its participants may raise their hands.
    ASSERT_EQ(reply.room().features_size(), 1);
    EXPECT_EQ(reply.room().features(0).id(), common::RAISE_HANDS);
    EXPECT_EQ(reply.room().features(0).state(), common::ENABLED);

    auto rooms = roomService::roomService::NewStub(channel);
    // Both checks end with gRPC OK and differ only in the status of the trailing metadata: nothing
    // for the right passcode, 1024 for the wrong one.
    for (const auto& [passcode, status] : std::vector<std::pair<QString, int>> { { "4711", 0 }, { "1234", 1024 } }) {
        grpc::ClientContext check;
        roomService::CheckPasscodeRequest checkRequest;
        checkRequest.set_roomid("design");
        checkRequest.set_roompasscodehash(passcodeHash("design", passcode).toStdString());
        roomService::CheckPasscodeReply checkReply;
        ASSERT_TRUE(rooms->CheckPasscode(&check, checkRequest, &checkReply).ok());
        EXPECT_EQ(replyStatusOf(check), status) << passcode.toStdString();
    }
}

// Reads the join from the events it brought: the welcome, one update per participant, their rights
// and their stream addresses. Then it joins a room with a passcode, once with the wrong one and
// once with the right one.
TEST_F(PlatformTest, JoinGivesAUserUpdatePerParticipantAndAWrongPasscode1024)
{
    auto client = joinStandup();
    std::set<std::string> users;
    bool welcome = false, pong = false;
    for (const auto& event : client->all) {
        // Status and hello have to be in the same event. An unset protobuf submessage reads as its
        // default values, so replyinfo() can be read on events of other kinds without asking
        // has_replyinfo() first.
        welcome |= event.replyinfo().statuscode() == common::WELCOME && event.has_hello();
        if (event.has_userstreamreply() && !event.userstreamreply().self())
            users.insert(event.userstreamreply().userid());
    }
    EXPECT_TRUE(welcome);
    EXPECT_EQ(users, (std::set<std::string> { "p-zhang", "p-long", "p-relay" }));
    // Everyone may talk, show the camera and the screen, and chat: nobody is a
    // spectator. The moderator alone may promote.
    for (const auto& event : client->all) {
        if (!event.has_userstreamreply())
            continue;
        // This loop includes the account's own update, which the loop above left out. Ada is
        // therefore checked as well, and as an ordinary participant: "p-zhang" is the only
        // moderator here.
        const common::Permissions& rights = event.userstreamreply().permissions();
        const bool moderator = event.userstreamreply().userid() == "p-zhang";
        EXPECT_TRUE(rights.voice() && rights.video() && rights.screen() && rights.chat())
            << event.userstreamreply().userid();
        EXPECT_EQ(rights.role(), moderator ? common::ROLE_MODERATOR : common::ROLE_PARTICIPANT)
            << event.userstreamreply().userid();
        EXPECT_EQ(rights.promote(), moderator) << event.userstreamreply().userid();
    }
    EXPECT_TRUE(client->waitFor([&](const auto& e) { return e.replyinfo().statuscode() == common::PONG; }));
    (void)pong;
    // One room uses both ways: the video of "p-relay" has an address with the relay's scheme and
    // port, while the audio of "p-zhang" points to the media server. A client has to go by the
    // address of each stream, not by the room.
    const QUrl relayVideo(streamUri(client->all, "p-relay", common::VIDEO_FACE));
    EXPECT_EQ(relayVideo.scheme(), "skarn");
    EXPECT_EQ(relayVideo.port(), platform.relayPort());
    EXPECT_EQ(QUrl(streamUri(client->all, "p-zhang", common::AUDIO)).port(), platform.mediaPort());

    const std::string token = signIn("ada@acme.test", "standup-demo").accesstoken();
    for (const auto& [passcode, accepted] :
        std::vector<std::pair<QString, bool>> { { "0000", false }, { "4711", true } }) {
        // A new connection for each passcode, so the refused join cannot affect the accepted one.
        SignallingClient design(platform.signallingPort("design"), platform.authorityCertificate());
        ASSERT_TRUE(design.waitEncrypted());
        design.join("design", token, passcodeHash("design", passcode));
        const int expected = accepted ? common::WELCOME : common::ROOM_PASSCODE_INVALID;
        EXPECT_TRUE(design.waitFor([&](const auto& e) { return e.replyinfo().statuscode() == expected; }))
            << passcode.toStdString();
    }
    const QJsonArray joins = platform.records().value("joins").toArray();
    // One join of "standup" and two of "design", in the order they were made: index 0 is the
    // fixture's join, 1 the wrong passcode, 2 the right one. A refused join is recorded too.
    ASSERT_EQ(joins.size(), 3);
    EXPECT_FALSE(joins[1].toObject().value("accepted").toBool());
    EXPECT_TRUE(joins[2].toObject().value("accepted").toBool());
}

// The link's host and port are those of the gRPC server, and its query holds the room and a Base64
// encoded token. A client that joins with this token is recorded as a guest and needs no account.
TEST_F(PlatformTest, AJoinLinkCarriesATokenGoodForItsRoomAlone)
{
    const QUrl link = platform.joinLink("design");
    EXPECT_EQ(link.scheme(), "corvane");
    EXPECT_EQ(QStringLiteral("%1:%2").arg(link.host()).arg(link.port()).toStdString(), platform.grpcAddress());
    const QUrlQuery query(link);
    EXPECT_EQ(query.queryItemValue("roomId"), "design");
    // The query carries the token encoded, but the join takes it decoded. The same goes for the
    // other tokens taken from links below.
    const std::string token = QByteArray::fromBase64(query.queryItemValue("token").toLatin1()).toStdString();
    ASSERT_FALSE(token.empty());
    EXPECT_NE(token, QByteArray::fromBase64(QUrlQuery(platform.joinLink("design")).queryItemValue("token").toLatin1())
                         .toStdString())
        << "every link has a token of its own";
    const std::string otherRoomsToken
        = QByteArray::fromBase64(QUrlQuery(platform.joinLink("standup")).queryItemValue("token").toLatin1())
              .toStdString();

    // Through the control command too, with an error for an unknown room.
    const QJsonObject answer
        = platform.command(QJsonDocument::fromJson(R"({"command":"joinLink","room":"design"})").object());
    EXPECT_TRUE(answer.value("ok").toBool());
    EXPECT_EQ(QUrl(answer.value("link").toString()).host(), "127.0.0.1");
    EXPECT_FALSE(platform.command(QJsonDocument::fromJson(R"({"command":"joinLink","room":"nowhere"})").object())
                     .value("ok")
                     .toBool());

    // The passcode is still asked for; the token of another room or one never handed out is refused.
    struct Case {
        std::string token;
        QString passcode;
        int status;
    };
    // The order matters. The link's token is first used with a wrong passcode and then with the
    // right one, so the second case also shows that a failed attempt does not use the token up.
    // The last two cases send the right passcode, so their refusal can only come from the token.
    const std::vector<Case> cases { { token, "0000", common::ROOM_PASSCODE_INVALID },
        { token, "4711", common::WELCOME }, { otherRoomsToken, "4711", common::INSUFFICIENT_PERMISSIONS },
        { "cvt-join:design:999", "4711", common::INSUFFICIENT_PERMISSIONS } };
    for (const Case& c : cases) {
        SignallingClient design(platform.signallingPort("design"), platform.authorityCertificate());
        ASSERT_TRUE(design.waitEncrypted());
        design.join("design", c.token, passcodeHash("design", c.passcode));
        EXPECT_TRUE(design.waitFor([&](const auto& e) { return e.replyinfo().statuscode() == c.status; }))
            << c.token << " " << c.passcode.toStdString();
    }
    const QJsonArray joins = platform.records().value("joins").toArray();
    ASSERT_EQ(joins.size(), 4);
    // Only the second case, index 1, was let in. The refused joins are recorded as coming from a
    // link and get a guest name as well.
    for (int i = 0; i < 4; ++i) {
        const QJsonObject join = joins[i].toObject();
        EXPECT_TRUE(join.value("link").toBool()) << i;
        EXPECT_EQ(join.value("accepted").toBool(), i == 1) << i;
        EXPECT_TRUE(join.value("user").toString().startsWith("guest-")) << i;
    }
}

// Plays what a client would receive. The audio is decoded to find each participant's tone, the
// video is decoded to get its picture size, and a keyframe asked for has to arrive soon.
TEST_F(PlatformTest, MediaDownstreamsCarryTheToneAndVp8PicturesWithKeyframesOnRequest)
{
    auto signalling = joinStandup();
    for (const auto& [user, tone] :
        std::vector<std::pair<std::string, double>> { { "p-zhang", 440 }, { "p-long", 660 } }) {
        MediaClient audio(platform.mediaPort(), platform.authorityCertificate());
        ASSERT_TRUE(audio.start());
        audio.requestDownstream(streamUri(signalling->all, user, common::AUDIO));
        // 25 payloads of 20 ms each make half a second of sound, 24000 samples at 48 kHz, from
        // which the frequency is measured below.
        ASSERT_TRUE(audio.waitPayloads(25));
        int error = 0;
        // One decoder for the whole stream, since Opus carries state from one packet to the next.
        // It must be given the packets in the order they arrived.
        OpusDecoder* decoder = opus_decoder_create(48000, 1, &error);
        std::vector<float> samples;
        for (const auto& payload : audio.payloads) {
            const QByteArray packet = testsupport::opusPacketOf(payload.body);
            // 5760 samples are 120 ms at 48 kHz, the longest an Opus packet can be, so any valid
            // packet fits.
            float pcm[5760];
            const int n = opus_decode_float(decoder, reinterpret_cast<const unsigned char*>(packet.constData()),
                static_cast<opus_int32>(packet.size()), pcm, 5760, 0);
            // 48000 samples a second for 0.02 s are 960. A negative value would be an Opus error
            // code.
            ASSERT_EQ(n, 960) << "20 ms frames";
            samples.insert(samples.end(), pcm, pcm + n);
        }
        opus_decoder_destroy(decoder);
        EXPECT_NEAR(testsupport::dominantFrequency(samples, 48000), tone, 5) << user;
    }

    MediaClient video(platform.mediaPort(), platform.authorityCertificate());
    ASSERT_TRUE(video.start());
    video.requestDownstream(streamUri(signalling->all, "p-long", common::VIDEO_FACE));
    ASSERT_TRUE(video.waitPayloads(5));
    // A single decoder takes all frames in order. VP8 frames between keyframes build on those
    // before them, so the stream can be decoded only because it begins with the keyframe checked
    // below.
    testsupport::UpstreamVideo decoder;
    const auto first = testsupport::parseMediaVideoBody(video.payloads[0].body);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->keyframe);
    EXPECT_EQ(first->codec, 8);
    for (const auto& payload : video.payloads) {
        const auto body = testsupport::parseMediaVideoBody(payload.body);
        ASSERT_TRUE(body);
        EXPECT_TRUE(decoder.add(body->data));
    }
    EXPECT_EQ(decoder.size(), QSize(640, 360));
    // Each record becomes one string of participant, kind, way and number of requests. The list is
    // sorted so that the comparison does not depend on the order the platform keeps its records
    // in.
    QStringList requested;
    for (const QJsonValue& value : platform.records().value("downstreams").toArray())
        requested << value.toObject().value("participant").toString() + " " + value.toObject().value("kind").toString()
                + " " + value.toObject().value("via").toString() + " "
                + QString::number(value.toObject().value("requests").toInt());
    requested.sort();
    EXPECT_EQ(requested, QStringList({ "p-long audio media 1", "p-long video media 1", "p-zhang audio media 1" }));

    // Keyframes that arrived earlier, such as the first frame, must not count as the answer, so
    // the search starts at this index.
    const size_t before = video.payloads.size();
    const auto asked = std::chrono::steady_clock::now();
    video.requestKeyframe();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (size_t i = before; i < video.payloads.size(); ++i) {
                if (testsupport::parseMediaVideoBody(video.payloads[i].body)->keyframe)
                    return true;
            }
            return false;
        },
        2000));
    // The wait above only showed that a keyframe came. This second pass finds the first one after
    // the request and takes the time noted when it arrived, so the interval at which the wait
    // polls does not add to the 200 ms allowed.
    for (size_t i = before; i < video.payloads.size(); ++i) {
        if (testsupport::parseMediaVideoBody(video.payloads[i].body)->keyframe) {
            EXPECT_LE(std::chrono::duration_cast<std::chrono::milliseconds>(video.payloads[i].at - asked).count(), 200);
            break;
        }
    }
}

// The same picture stream as from the media server, but asked for and framed in the relay's own
// way. The stream's name is the path of the address that the room's user update gave.
TEST_F(PlatformTest, RelayParticipantsVideoArrivesThroughTheRelay)
{
    auto signalling = joinStandup();
    const QUrl url(streamUri(signalling->all, "p-relay", common::VIDEO_FACE));
    RelayClient relay(platform.relayPort(), platform.authorityCertificate());
    // mid(1) cuts the leading slash of the path, because the relay is asked for the bare stream
    // name.
    ASSERT_TRUE(relay.request(url.path().mid(1).toStdString()));
    // Picks the video frames from everything the relay has sent so far. The messages also contain
    // the reply to the request, so their number is not the number of frames.
    const auto frames = [&] {
        std::vector<skarn::VideoFrame> list;
        for (const auto& msg : relay.messages) {
            if (msg.has_videoframe())
                list.push_back(msg.videoframe());
        }
        return list;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return frames().size() >= 5; }, 10000));
    // The confirmation has to be the first message, ahead of any frame.
    EXPECT_EQ(relay.messages[0].replyinfo().statuscode(), common::SKARN_STREAM_CREATED);
    const auto list = frames();
    EXPECT_EQ(list[0].flags() & 1, 1u) << "a keyframe first";
    EXPECT_EQ(list[0].codec(), skarn::VP8);
    testsupport::UpstreamVideo decoder;
    // The frames are fed from the first one on, and the keyframe check above is what makes that
    // work: a decoder cannot start at a frame that builds on earlier ones.
    for (const auto& frame : list)
        EXPECT_TRUE(decoder.add(QByteArray::fromStdString(frame.videodata())));
    EXPECT_EQ(decoder.size(), QSize(640, 360));

    // The records name every stream asked for, once each here, with its way and participant.
    const QJsonArray downstreams = platform.records().value("downstreams").toArray();
    std::set<std::string> seen;
    for (const QJsonValue& value : downstreams) {
        const QJsonObject entry = value.toObject();
        EXPECT_EQ(entry.value("requests").toInt(), 1) << entry.value("stream").toString().toStdString();
        EXPECT_EQ(entry.value("room").toString(), "standup");
        seen.insert((entry.value("participant").toString() + " " + entry.value("kind").toString() + " "
            + entry.value("via").toString())
                        .toStdString());
    }
    // The room's join alone asks for no media. The one stream recorded is the one requested here,
    // and its way is "relay".
    EXPECT_EQ(seen, (std::set<std::string> { "p-relay video relay" }));
}

// Sends audio and video to the media server and video to the relay, each with a different number
// of payloads, and compares what the platform decoded with what was sent.
TEST_F(PlatformTest, UpstreamsAreDecodedIntoTheRecords)
{
    MediaClient audio(platform.mediaPort(), platform.authorityCertificate());
    ASSERT_TRUE(audio.start());
    audio.requestUpstream(common::AUDIO);
    MediaClient video(platform.mediaPort(), platform.authorityCertificate());
    ASSERT_TRUE(video.start());
    video.requestUpstream(common::VIDEO_FACE);
    // Media is sent only after each connection has received two control messages.
    ASSERT_TRUE(QTest::qWaitFor([&] { return audio.controls.size() >= 2 && video.controls.size() >= 2; }, 10000));
    // A muted microphone's frames first: decoded, but not audible.
    testsupport::ToneSource silence(0);
    for (int i = 0; i < 20; ++i)
        audio.sendPayload(silence.next());
    testsupport::ToneSource tone(1000);
    for (int i = 0; i < 50; ++i)
        audio.sendPayload(tone.next());
    testsupport::PictureSource picture(QStringLiteral("self"), QStringLiteral("bars"));
    RelayClient relay(platform.relayPort(), platform.authorityCertificate());
    ASSERT_TRUE(relay.request("self-screen"));
    for (int i = 0; i < 10; ++i) {
        // One encoded frame is sent both ways, but the relay gets only the first three of the ten.
        // The counts 10 and 3 below therefore tell the two records apart.
        const auto frame = picture.next();
        video.sendPayload(testsupport::mediaVideoBody(frame.keyframe, frame.timestamp, frame.vp8));
        if (i < 3)
            relay.sendFrame(testsupport::relayVideoFrame(frame.keyframe, frame.number, frame.vp8, QSize(640, 360)));
    }
    // Declared outside the wait so that the records found by its last round can be checked
    // afterwards. Each round overwrites them with the newest state.
    QJsonObject audioRecord, videoRecord, relayRecord;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (const QJsonValue& value : platform.records().value("upstreams").toArray()) {
                const QJsonObject upstream = value.toObject();
                if (upstream.value("kind") == QLatin1String("audio"))
                    audioRecord = upstream;
                // Kind alone would not be enough here, because the relay's stream may be video
                // too. The way has to match as well.
                if (upstream.value("kind") == QLatin1String("video") && upstream.value("via") == QLatin1String("media"))
                    videoRecord = upstream;
                if (upstream.value("via") == QLatin1String("relay"))
                    relayRecord = upstream;
            }
            // 20 silent frames and 50 with the tone make 70 audio payloads. The wait ends only
            // when all three records are complete, so the checks below do not look at
            // half-received streams.
            return audioRecord.value("payloads").toInt() == 70 && videoRecord.value("payloads").toInt() == 10
                && relayRecord.value("payloads").toInt() == 3;
        },
        10000));
    EXPECT_EQ(audioRecord.value("decodedFrames").toInt(), 70);
    // The 20 frames of silence decode like the others but do not count as audible, which leaves
    // 50.
    EXPECT_EQ(audioRecord.value("audibleFrames").toInt(), 50);
    EXPECT_NEAR(audioRecord.value("frequency").toDouble(), 1000, 5);
    EXPECT_EQ(videoRecord.value("decodedFrames").toInt(), 10);
    EXPECT_EQ(videoRecord.value("width").toInt(), 640);
    EXPECT_EQ(videoRecord.value("height").toInt(), 360);
    EXPECT_EQ(relayRecord.value("stream").toString(), "self-screen");
}

// Three steps: the sender's own user update names a new upstream with the id the media server gave
// it, later updates go on naming it, and once the upstream ends it is gone. An unknown token
// causes no such update.
TEST_F(PlatformTest, AnUpstreamIsConfirmedInItsSendersOwnUpdates)
{
    auto signalling = joinStandup();
    // Three kinds of answer: an empty string for an event that is not the user's own update,
    // "none" for an own update without an active audio upstream, and otherwise the id of that
    // upstream. "None" has to differ from the empty string, so that the end of an upstream can be
    // told from an unrelated event.
    const auto ownUpstream = [](const clientService::TCPServerEvent& event) -> std::string {
        if (!event.has_userstreamreply() || !event.userstreamreply().self())
            return {};
        for (const auto& [id, stream] : event.userstreamreply().mediastreams()) {
            if (stream.upstream() && stream.active() && stream.type() == common::AUDIO)
                return id;
        }
        return "none";
    };
    MediaClient audio(platform.mediaPort(), platform.authorityCertificate());
    ASSERT_TRUE(audio.start());
    // Own updates from the join must not be taken for the answer to the request below.
    signalling->events.clear();
    // Filled by hand so that it names the room and the sender's token. They tie the media
    // connection to a user in a room, which is the one whose updates must confirm the stream.
    mediaService::ControlMsgFromClient request;
    request.mutable_upstreamrequest()->set_streamcontenttype(common::AUDIO);
    request.mutable_upstreamrequest()->set_roomid("standup");
    request.mutable_upstreamrequest()->set_accesstoken(signIn("ada@acme.test", "standup-demo").accesstoken());
    audio.send(request);
    clientService::TCPServerEvent update;
    // The matching event is copied into |update|, because its content is compared with the media
    // server's reply further down.
    ASSERT_TRUE(signalling->waitFor(
        [&](const auto& event) { return !ownUpstream(event).empty() && ownUpstream(event) != "none"; }, &update));
    // Searches anew on each call and returns an iterator. Keeping one across the wait would be
    // wrong, since further control messages may make the container grow and invalidate it.
    const auto answered = [&] {
        return std::find_if(audio.controls.begin(), audio.controls.end(),
            [](const auto& control) { return control.has_streamrequestreply(); });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered() != audio.controls.end(); }, 10000));
    const auto reply = answered();
    // The path of the stream's address without its slash is the stream's id, and also the key
    // under which the user update lists it.
    const std::string id = QUrl(QString::fromStdString(reply->streamrequestreply().uri())).path().mid(1).toStdString();
    EXPECT_EQ(ownUpstream(update), id);
    EXPECT_EQ(QUrl(QString::fromStdString(update.userstreamreply().mediastreams().at(id).uri())).path(),
        QString::fromStdString("/" + id));

    // Later updates of the user keep naming it, until the upstream ends.
    clientService::TCPClientEvent state;
    // The new state is there to make the platform send another update of this user; the test is
    // about the streams in that update.
    state.mutable_userstateupdate()->set_state(common::CONNECTED);
    signalling->events.clear();
    signalling->send(state);
    ASSERT_TRUE(signalling->waitFor([&](const auto& event) { return ownUpstream(event) == id; }));
    mediaService::ControlMsgFromClient disconnect;
    disconnect.mutable_disconnect()->set_reason(mediaService::DONE);
    signalling->events.clear();
    audio.send(disconnect);
    // Requires an own update that no longer lists the stream. Mere absence of events would not
    // satisfy it.
    ASSERT_TRUE(signalling->waitFor([&](const auto& event) { return ownUpstream(event) == "none"; }));

    // A request whose token names nobody confirms nothing.
    MediaClient stranger(platform.mediaPort(), platform.authorityCertificate());
    ASSERT_TRUE(stranger.start());
    // The request is used again with only the token changed, so content type and room stay right
    // and the token is the one difference.
    request.mutable_upstreamrequest()->set_accesstoken("not-a-token");
    signalling->events.clear();
    stranger.send(request);
    // Two control messages show that the media server has dealt with the stranger's connection.
    // Only after that does it mean something that no update comes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stranger.controls.size() >= 2; }, 10000));
    // The wait is meant to run out: half a second without any update of the user's own. An update
    // without an upstream would fail it too.
    EXPECT_FALSE(signalling->waitFor([&](const auto& event) { return !ownUpstream(event).empty(); }, nullptr, 500));
}

// Sends the control commands as JSON and watches for each one's effect as a client in the room
// receives it. After them come the commands that act on gRPC methods and on the connections.
TEST_F(PlatformTest, EveryControlCommandHasItsEffect)
{
    auto client = joinStandup();
    using Event = clientService::TCPServerEvent;
    // Builds the check for the common case, an update of |user| that also satisfies |has|. Both
    // are captured by value, because the returned function outlives this call.
    const auto update = [](const char* user, std::function<bool(const clientService::UserStreamReply&)> has) {
        return [user, has](const Event& e) {
            return e.has_userstreamreply() && e.userstreamreply().userid() == user && has(e.userstreamreply());
        };
    };
    struct Case {
        const char* json;
        std::function<bool(const Event&)> seen;
    };
    // The entries form one story and cannot be reordered freely. The capture entries build on each
    // other's state, the participant has to leave before joining again, and ending the meeting and
    // closing the room come last. An invisible reaction is expected as a chat message whose text
    // starts with a BEL character.
    const std::vector<Case> cases {
        { R"({"command":"chat","room":"standup","participant":"p-zhang","text":"hello room"})",
            [](const Event& e) {
                // The scenario's participants are in the lobby: the null UUID.
                return e.chatmessage().text() == "hello room" && e.chatmessage().type() == common::ROOM_CHAT
                    && e.chatmessage().sender().userid() == "p-zhang"
                    && e.chatmessage().receiver().subroomid() == "00000000-0000-0000-0000-000000000000";
            } },
        { R"({"command":"direct","room":"standup","participant":"p-long","text":"just you"})",
            [](const Event& e) {
                return e.chatmessage().text() == "just you" && e.chatmessage().type() == common::DIRECT
                    && e.chatmessage().receiver().userid() == "user-ada";
            } },
        { R"({"command":"reaction","room":"standup","participant":"p-long","reaction":"👍"})",
            update("p-long", [](const auto& r) { return r.reaction().reaction() == "👍"; }) },
        { R"({"command":"reaction","room":"standup","participant":"p-zhang","reaction":"confetti","invisible":true})",
            [](const Event& e) { return e.chatmessage().text() == "\aconfetti"; } },
        { R"({"command":"hand","room":"standup","participant":"p-relay","raised":true})",
            update("p-relay", [](const auto& r) { return r.handstate() == clientService::RAISED; }) },
        { R"({"command":"hand","room":"standup","participant":"p-relay","raised":false})",
            update("p-relay", [](const auto& r) { return r.handstate() == clientService::LOWERED; }) },
        { R"({"command":"capture","room":"standup","participant":"p-long","recording":true})",
            update("p-long",
                [](const auto& r) {
                    return r.stagecapture().localrecordingstate() == clientService::ACTIVE
                        && r.stagecapture().locallivestreamingstate() == clientService::INACTIVE;
                }) },
        // A state left out stays as it was.
        { R"({"command":"capture","room":"standup","participant":"p-long","streaming":true})",
            update("p-long",
                [](const auto& r) {
                    // The command named only the streaming, so an active recording here is the
                    // state kept from the entry before.
                    return r.stagecapture().localrecordingstate() == clientService::ACTIVE
                        && r.stagecapture().locallivestreamingstate() == clientService::ACTIVE;
                }) },
        { R"({"command":"capture","room":"standup","participant":"p-long","recording":false})",
            update("p-long",
                [](const auto& r) {
                    return r.stagecapture().localrecordingstate() == clientService::INACTIVE
                        && r.stagecapture().locallivestreamingstate() == clientService::ACTIVE;
                }) },
        { R"({"command":"video","room":"standup","participant":"p-long","on":false})",
            update("p-long",
                [](const auto& r) {
                    // Camera off is shown by the stream missing from the update, not by a stream
                    // marked as stopped.
                    return std::none_of(r.mediastreams().begin(), r.mediastreams().end(),
                        [](const auto& s) { return s.second.type() == common::VIDEO_FACE; });
                }) },
        { R"({"command":"video","room":"standup","participant":"p-long","on":true})",
            update("p-long",
                [](const auto& r) {
                    return std::any_of(r.mediastreams().begin(), r.mediastreams().end(),
                        [](const auto& s) { return s.second.type() == common::VIDEO_FACE; });
                }) },
        { R"({"command":"leave","room":"standup","participant":"p-zhang"})",
            [](const Event& e) {
                // Status, user and state have to come in a single event, so that a client learns
                // who left from the same message that says somebody did.
                return e.replyinfo().statuscode() == common::USER_LEAVE && e.userstreamreply().userid() == "p-zhang"
                    && e.userstreamreply().state() == common::LEFT_ROOM;
            } },
        { R"({"command":"join","room":"standup","participant":"p-zhang"})",
            update("p-zhang", [](const auto& r) { return r.state() == common::CONNECTED; }) },
        { R"({"command":"waiting","room":"standup","user":"guest-7","name":"Guest Seven"})",
            update("guest-7", [](const auto& r) { return r.inwaitingroom() && r.displayname() == "Guest Seven"; }) },
        { R"({"command":"endMeeting","room":"standup"})",
            [](const Event& e) { return e.replyinfo().statuscode() == common::MEETING_ENDED; } },
        { R"({"command":"closeRoom","room":"standup"})",
            [](const Event& e) { return e.replyinfo().statuscode() == common::ROOM_DELETED; } },
    };
    for (const Case& c : cases) {
        const QJsonObject answer = platform.command(QJsonDocument::fromJson(c.json).object());
        EXPECT_TRUE(answer.value("ok").toBool()) << c.json << " " << answer.value("error").toString().toStdString();
        // Waiting for each effect before the next command keeps the effects in step with the
        // entries. Two captures sent at once could otherwise not be told apart.
        EXPECT_TRUE(client->waitFor(c.seen)) << c.json;
    }

    // The next call of a method fails once.
    ASSERT_TRUE(platform
                    .command(QJsonDocument::fromJson(
                        R"({"command":"failNext","method":"/clientService.clientService/CheckVersion","grpcCode":14})")
                                 .object())
                    .value("ok")
                    .toBool());
    auto stub = clientService::clientService::NewStub(channel);
    // The code 14 in the command is gRPC's UNAVAILABLE. The first call uses the failure up and the
    // second goes through.
    for (const auto expected : { grpc::StatusCode::UNAVAILABLE, grpc::StatusCode::OK }) {
        grpc::ClientContext context;
        clientService::CheckVersionReply reply;
        EXPECT_EQ(stub->CheckVersion(&context, {}, &reply).error_code(), expected);
    }
    // The other kind of failure: the RPC itself succeeds and the number arrives in the trailing
    // metadata, as with the platform's own refusals.
    ASSERT_TRUE(
        platform
            .command(QJsonDocument::fromJson(
                R"({"command":"failNext","method":"/clientService.clientService/CheckVersion","replyStatus":1042})")
                         .object())
            .value("ok")
            .toBool());
    {
        grpc::ClientContext context;
        clientService::CheckVersionReply reply;
        EXPECT_TRUE(stub->CheckVersion(&context, {}, &reply).ok());
        EXPECT_EQ(replyStatusOf(context), 1042);
    }

    // Silence: nothing more arrives, pings go unanswered; a drop closes the connection.
    ASSERT_TRUE(platform.command(QJsonDocument::fromJson(R"({"command":"silence","room":"standup"})").object())
                    .value("ok")
                    .toBool());
    // Whatever came before the silence is thrown away, so anything found after the wait must have
    // been sent in spite of it.
    client->events.clear();
    clientService::TCPClientEvent ping;
    ping.mutable_pingrequest();
    client->send(ping);
    // Called on the platform directly and not as a command, so it does not appear in the command
    // records counted below.
    platform.chat("standup", "p-zhang", "unheard");
    QTest::qWait(300);
    EXPECT_TRUE(client->events.empty());
    ASSERT_TRUE(platform.command(QJsonDocument::fromJson(R"({"command":"drop","room":"standup"})").object())
                    .value("ok")
                    .toBool());
    // The platform closes the connection; the client only notices. qWaitFor keeps the event loop
    // running, which the socket needs to change its state.
    EXPECT_TRUE(QTest::qWaitFor([&] { return client->socket.state() == QAbstractSocket::UnconnectedState; }, 5000));

    const QJsonArray commands = platform.records().value("commands").toArray();
    // The 16 table entries and four more: two failNext, one silence and one drop make 20.
    EXPECT_EQ(commands.size(), static_cast<qsizetype>(cases.size()) + 4);
    for (const QJsonValue& command : commands)
        EXPECT_TRUE(command.toObject().value("ok").toBool());
}

// The opposite direction to the control commands: the client sends chat, a hand, capture states
// and a reaction, and the platform has to echo them to the room or keep them in its records.
TEST_F(PlatformTest, WhatTheClientSendsIsRecordedAndEchoed)
{
    auto client = joinStandup();
    const std::string token = signIn("ada@acme.test", "standup-demo").accesstoken();
    auto stub = clientService::clientService::NewStub(channel);
    {
        grpc::ClientContext context;
        authorise(context, token);
        common::ChatSendRequest request;
        request.mutable_chatmessage()->set_text("morning all");
        request.mutable_chatmessage()->mutable_receiver()->set_subroomid("breakout");
        common::ChatSendReply reply;
        ASSERT_TRUE(stub->ChatSend(&context, request, &reply).ok());
        // Back to the room under the subroom it was sent to.
        EXPECT_TRUE(client->waitFor([](const auto& e) {
            return e.chatmessage().text() == "morning all" && e.chatmessage().sender().userid() == "user-ada"
                && e.chatmessage().receiver().subroomid() == "breakout";
        }));
    }
    {
        // A direct message goes to its receiver alone, never back to its sender.
        grpc::ClientContext context;
        authorise(context, token);
        common::ChatSendRequest request;
        request.mutable_chatmessage()->set_text("just for you");
        request.mutable_chatmessage()->set_type(common::DIRECT);
        request.mutable_chatmessage()->mutable_receiver()->set_userid("p-zhang");
        common::ChatSendReply reply;
        ASSERT_TRUE(stub->ChatSend(&context, request, &reply).ok());
        // No waiting is needed: the message is in the records by the time the RPC has returned.
        const QJsonArray sent = platform.records().value("directMessages").toArray();
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].toObject(),
            (QJsonObject { { "user", "user-ada" }, { "to", "p-zhang" }, { "text", "just for you" } }));
    }
    {
        grpc::ClientContext context;
        authorise(context, token);
        clientService::ChangeHandRequest request;
        request.set_roomid("standup");
        request.set_userid("user-ada");
        request.set_handstate(clientService::RAISED);
        clientService::ChangeHandReply reply;
        ASSERT_TRUE(stub->ChangeHand(&context, request, &reply).ok());
        EXPECT_TRUE(client->waitFor([](const auto& e) {
            return e.userstreamreply().userid() == "user-ada"
                && e.userstreamreply().handstate() == clientService::RAISED;
        }));
    }
    // (The hand's echo came after anything the direct message would have brought.)
    EXPECT_TRUE(std::none_of(client->events.begin(), client->events.end(),
        [](const auto& e) { return e.has_chatmessage() && e.chatmessage().text() == "just for you"; }));
    // The client's own capture states, as its stage capture announces them.
    for (const auto& [recording, streaming] : { std::pair { clientService::ACTIVE, clientService::INACTIVE },
             std::pair { clientService::INACTIVE, clientService::PAUSED } }) {
        // Both fields are set in each message, so the records must show the pair as sent and not a
        // mixture with the message before.
        clientService::TCPClientEvent capture;
        capture.mutable_stagecaptureupdate()->set_localrecordingstate(recording);
        capture.mutable_stagecaptureupdate()->set_locallivestreamingstate(streaming);
        client->send(capture);
    }
    clientService::TCPClientEvent reaction;
    reaction.mutable_reactionupdate()->set_reaction("🎉");
    client->send(reaction);
    // This also makes the checks of the capture records below reliable. Both captures went out on
    // the same connection before the reaction, so they have been handled once the reaction's echo
    // is here.
    EXPECT_TRUE(client->waitFor(
        [](const auto& e) { return e.userstreamreply().self() && e.userstreamreply().reaction().reaction() == "🎉"; }));
    // The media server lists, asked for again, come again.
    client->events.clear();
    clientService::TCPClientEvent listRequest;
    listRequest.mutable_mediaserverlistrequest();
    client->send(listRequest);
    // The cleared list makes sure this is a new answer and not the one from the join.
    EXPECT_TRUE(client->waitFor([&](const auto& e) {
        return e.has_mediaserverlist() && e.mediaserverlist().audioservers_size() == 1
            && QUrl(QString::fromStdString(e.mediaserverlist().audioservers(0).uri())).port() == platform.mediaPort();
    }));
    const QJsonObject records = platform.records();
    EXPECT_EQ(records.value("chats").toArray().at(0).toObject().value("text").toString(), "morning all");
    EXPECT_EQ(records.value("handRequests").toArray().size(), 1);
    EXPECT_EQ(records.value("reactions").toArray().at(0).toObject().value("reaction").toString(), "🎉");
    const QJsonArray captures = records.value("stageCaptures").toArray();
    ASSERT_EQ(captures.size(), 2);
    EXPECT_EQ(captures.at(0).toObject(),
        (QJsonObject { { "room", "standup" }, { "user", "user-ada" }, { "recording", "ACTIVE" },
            { "streaming", "INACTIVE" } }));
    EXPECT_EQ(captures.at(1).toObject().value("recording").toString(), "INACTIVE");
    EXPECT_EQ(captures.at(1).toObject().value("streaming").toString(), "PAUSED");
}

// Each bad line must get an error of its own, and the same connection has to go on working after
// it. As a last step, when run as root, a process of another user tries the socket and must get no
// answer.
TEST_F(PlatformTest, ControlSocketRefusesBadLinesAndCarriesOn)
{
    QTemporaryDir dir;
    testsupport::ControlServer control(platform, dir.filePath("control.sock"));
    QLocalSocket socket;
    socket.connectToServer(control.path());
    ASSERT_TRUE(socket.waitForConnected(5000));
    // Sends one line and reads one line back. If none comes within five seconds it returns an
    // object without "ok", which the checks below count as a failure.
    const auto ask = [&](const QByteArray& line) {
        socket.write(line + '\n');
        socket.flush();
        if (!QTest::qWaitFor([&] { return socket.canReadLine(); }, 5000))
            return QJsonObject { { "error", "no answer" } };
        return QJsonDocument::fromJson(socket.readLine()).object();
    };
    struct Case {
        QByteArray line;
        const char* error;
    };
    // The long line has 70 KiB against a limit of 64 KiB. It stands in the middle so that the
    // lines after it show the server finding the start of the next line again.
    const std::vector<Case> cases {
        { "this is not json", "not a JSON object" },
        { "[1,2]", "not a JSON object" },
        { QByteArray(70 * 1024, 'x'), "line longer than 64 KiB" },
        { R"({"command":"teleport"})", "unknown command teleport" },
        { R"({"room":"standup"})", "no \"command\"" },
        { R"({"command":"chat","room":"nowhere","participant":"p-zhang","text":"x"})", "unknown room nowhere" },
        { R"({"command":"chat","room":"standup","participant":"nobody","text":"x"})",
            "unknown participant nobody in room standup" },
        { R"({"command":"chat","room":"standup","participant":"p-zhang","text":5})", "\"text\" must be a string" },
        { R"({"command":"reaction","room":"standup","participant":"p-long","reaction":"x","invisible":true})",
            "only a moderator sends invisible reactions" },
        { R"({"command":"hand","room":"design","participant":"p-noor","raised":true})",
            "room design does not let participants raise their hands" },
        { R"({"command":"failNext","method":"CheckVersion","grpcCode":14})",
            "a method is named /package.Service/Method" },
    };
    for (const Case& c : cases) {
        const QJsonObject answer = ask(c.line);
        // The default is true on purpose: an answer that lacks "ok" then counts as accepted and
        // fails the check, where a plain toBool() would let it pass.
        EXPECT_FALSE(answer.value("ok").toBool(true)) << c.line.left(80).toStdString();
        EXPECT_EQ(answer.value("error").toString().toStdString(), c.error) << c.line.left(80).toStdString();
    }
    // A good command over the same socket, after all the refused ones.
    EXPECT_TRUE(ask(R"({"command":"records"})").value("ok").toBool());

    // A process of another user is refused, even where the socket file would let it in.
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to act as another user";
    // Others get the right to pass through the directory, and everybody may read and write the
    // socket file. File permissions then no longer keep the other user out, and only the server's
    // own check of the peer can.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther);
    QFile::setPermissions(control.path(), QFile::Permissions(0x7777));
    const pid_t child = fork();
    if (child == 0) {
        // The group has to change first, because after setuid the process may no longer be allowed
        // to change it. Exit code 3 stands for a failed switch, so that it is not mistaken for a
        // refusal.
        if (setgid(65534) != 0 || setuid(65534) != 0)
            _exit(3);
        QLocalSocket other;
        other.connectToServer(control.path());
        if (!other.waitForConnected(2000))
            _exit(0);
        other.write("{\"command\":\"records\"}\n");
        other.waitForBytesWritten(1000);
        // Exit code 1 means that data arrived, 0 that nothing did. The child leaves through _exit
        // so that it does not run the destructors and exit handlers it shares with the test
        // process.
        _exit(other.waitForReadyRead(2000) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "another user got an answer";
    // Proves that the connection was turned away by the check and did not fail for some other
    // reason. The count may come a little later than the child's end, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return control.refusedPeers() == 1; }, 2000));
}

// A taken port has to be refused with a message that names the setting to change: the key in the
// scenario when the port is given there, or the command line option when it comes from the base.
TEST(PlatformPorts, APortInUseRefusesTheScenario)
{
    QTcpServer occupied;
    // Port 0 lets the system choose a free port. The server then holds it for the whole test, so
    // the collision is certain.
    ASSERT_TRUE(occupied.listen(QHostAddress::LocalHost, 0));
    Scenario scenario = standup();
    scenario.rooms[1].port = occupied.serverPort();
    try {
        TestPlatform platform(scenario);
        FAIL() << "a taken port was accepted";
    } catch (const testsupport::ScenarioRefusal& refusal) {
        // The path names the room by its index in the scenario, and the port was set on index 1.
        EXPECT_EQ(refusal.keyPath.toStdString(), "rooms[1].port");
        EXPECT_EQ(refusal.reason.toStdString(), "port " + std::to_string(occupied.serverPort()) + " is already in use");
    }
    // The media server takes the port after the base.
    TestPlatform::Options options;
    // One below the taken port: were that 40000, the base would be 39999 and the media server
    // would get 40000.
    options.portBase = static_cast<quint16>(occupied.serverPort() - 1);
    try {
        TestPlatform platform(standup(), options);
        FAIL() << "a taken port was accepted";
    } catch (const testsupport::ScenarioRefusal& refusal) {
        EXPECT_EQ(refusal.keyPath.toStdString(), "--port-base");
        EXPECT_EQ(refusal.reason.toStdString(), "port " + std::to_string(occupied.serverPort()) + " is already in use");
    }
}

// After each kind of bad client the platform must go on serving. The proof is at the end, where a
// new client joins and receives audio while the one that reads nothing is still connected.
TEST_F(PlatformTest, MisbehavingClientsLeaveOthersServed)
{
    const quint16 port = platform.signallingPort("standup");
    const QSslCertificate authority = platform.authorityCertificate();
    // Garbage, an oversized length, and a frame cut off by a disconnect.
    for (const QByteArray& bytes : { QByteArray("\x00\x00\x00\x05garbage-garbage", 19),
             QByteArray("\xff\xff\xff\xff", 4), QByteArray("\x00\x00\x01\x00partial", 11) }) {
        // The byte strings are given with their lengths because they contain zero bytes, at which
        // a plain C string would end.
        QSslSocket socket;
        connectTls(socket, port, authority);
        ASSERT_TRUE(socket.waitForEncrypted(5000));
        socket.write(bytes);
        socket.flush();
        // Gives the bytes time to reach the server. abort() discards what has not been sent yet,
        // so without the pause the server might see no more than a disconnect.
        QTest::qWait(50);
        socket.abort();
    }
    // The same on the media server.
    for (const QByteArray& bytes :
        { QByteArray("\x01\xff\xff\xff\xff\x0f", 6), QByteArray("\x01\x81\x01partial", 10) }) {
        QSslSocket socket;
        connectTls(socket, platform.mediaPort(), authority);
        ASSERT_TRUE(socket.waitForEncrypted(5000));
        socket.write(bytes);
        socket.flush();
        QTest::qWait(50);
        socket.abort();
    }
    // A hundred reconnects in a row.
    const std::string token = signIn("ada@acme.test", "standup-demo").accesstoken();
    for (int i = 0; i < 100; ++i) {
        QSslSocket socket;
        connectTls(socket, port, authority);
        ASSERT_TRUE(socket.waitForEncrypted(5000)) << i;
        // Closed straight after the handshake, without a join or any other message.
        socket.abort();
    }
    // A client that joins and then reads nothing: what waits for it is bounded, the rest dropped.
    SignallingClient deaf(port, authority);
    ASSERT_TRUE(deaf.waitEncrypted());
    deaf.join("standup", token);
    // The join has to be complete first, since only a client in the room is sent the chat messages
    // that are to pile up.
    ASSERT_TRUE(deaf.waitFor([](const auto& e) { return e.has_mediaserverlist(); }));
    // The client stops taking data: its buffer holds a single byte, and the handler that would
    // read it is disconnected. What the platform sends then backs up on the connection until it
    // has to hold the data itself.
    deaf.socket.setReadBufferSize(1);
    QObject::disconnect(&deaf.socket, &QIODevice::readyRead, nullptr, nullptr);
    const QString big(60000, QLatin1Char('x'));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    // Sends messages of 60000 characters until the first dropped write is recorded, for at most
    // four seconds. How many are needed depends on the system's socket buffers, so no count is
    // fixed.
    while (std::chrono::steady_clock::now() < until && platform.records().value("droppedWrites").toInt() == 0)
        platform.chat("standup", "p-zhang", big);
    EXPECT_GT(platform.records().value("droppedWrites").toInt(), 0);

    // Others are still served.
    SignallingClient fresh(port, authority);
    ASSERT_TRUE(fresh.waitEncrypted());
    fresh.join("standup", token);
    EXPECT_TRUE(fresh.waitFor([](const auto& e) { return e.has_mediaserverlist(); }));
    MediaClient media(platform.mediaPort(), authority);
    ASSERT_TRUE(media.start());
    media.requestDownstream(streamUri(fresh.all, "p-zhang", common::AUDIO));
    EXPECT_TRUE(media.waitPayloads(5));
}

namespace {

// One request over TLS to a platform server that trusts exactly |authority|; the whole answer, read to the close.
QByteArray exchange(quint16 port, const QSslCertificate& authority, const QByteArray& request)
{
    // The waits below block this thread without running its event loop, so an answer can only come
    // from a server that works on another thread. If the handshake fails the result is empty, and
    // statusOf() makes 0 of it.
    QSslSocket socket;
    connectTls(socket, port, authority);
    if (!socket.waitForEncrypted(10000))
        return {};
    socket.write(request);
    QByteArray answer;
    QElapsedTimer timer;
    timer.start();
    // The end of the answer is the server closing the connection, so a request has to ask for that
    // with "Connection: close". Otherwise the loop runs for its full ten seconds.
    while (socket.state() == QAbstractSocket::ConnectedState && timer.elapsed() < 10000) {
        socket.waitForReadyRead(200);
        answer += socket.readAll();
    }
    // Data that came together with the close may still be in the buffer after the loop has ended.
    return answer + socket.readAll();
}

// The code stands behind the nine characters of "HTTP/1.1 ", so "HTTP/1.1 200 OK" gives 200. An
// empty answer gives 0, which no check takes for a success.
int statusOf(const QByteArray& answer) { return answer.mid(9, 3).toInt(); }
// Everything after the first blank line, exactly as sent. Transfer encodings are not undone, so
// the comparisons with file contents need a body that is sent plain.
QByteArray bodyOf(const QByteArray& answer) { return answer.mid(answer.indexOf("\r\n\r\n") + 4); }

// Path and query are passed on in their encoded form, so an address handed out by the platform is
// requested as it was given. The address must name its port, since QUrl::port() gives -1 without
// one.
QByteArray get(const QUrl& url, const QSslCertificate& authority)
{
    return exchange(static_cast<quint16>(url.port()), authority,
        "GET " + url.path(QUrl::FullyEncoded).toUtf8() + (url.hasQuery() ? "?" + url.query(QUrl::FullyEncoded).toUtf8() : "")
            + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
}

// A multipart upload as the client sends one: the form fields, then the file part.
QByteArray uploadRequest(const QUrl& url, const std::string& token, const QList<QPair<QByteArray, QByteArray>>& fields,
    const QByteArray& fileName, const QByteArray& content)
{
    // A fixed boundary, so that a test can find the closing one in the finished request and damage
    // it. It must not occur in the uploaded content.
    const QByteArray boundary = "platformtestboundary";
    QByteArray body;
    for (const auto& [name, value] : fields)
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    // The file comes after the fields, so the receiver knows the room, the name and the size
    // before the first byte of content.
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" + fileName
        + "\"\r\nContent-Type: application/octet-stream\r\n\r\n" + content + "\r\n--" + boundary + "--\r\n";
    // Put together last because Content-Length needs the size of the finished body. The
    // Authorization value is the Base64 encoded token alone, without a scheme in front.
    return "POST " + url.path().toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: "
        + QByteArray::fromStdString(token).toBase64() + "\r\nContent-Type: multipart/form-data; boundary=" + boundary
        + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// The bytes are the same in every run, and the i / 251 term keeps them from repeating every 256
// bytes: byte 0 is 0, while byte 256 is (1792 + 1) & 0xff = 1. Blocks that are lost or swapped
// therefore change the content.
QByteArray fileContentForTest(int size)
{
    QByteArray content(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        content[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    return content;
}

// The standup scenario with two files in one room and a logo for the company. The second file is
// empty, so that size 0 is covered, and the other rooms keep file sharing as the scenario file has
// it.
Scenario withFiles()
{
    Scenario scenario = standup();
    for (auto& room : scenario.rooms) {
        if (room.id == QLatin1String("standup")) {
            room.fileSharing = true;
            room.files = { { QStringLiteral("Agenda.pdf"), 5000, QStringLiteral("p-zhang") },
                { QStringLiteral("empty.txt"), 0, QStringLiteral("p-long") } };
        }
    }
    scenario.companies[0].logoPng = Scenario::checkersLogo();
    return scenario;
}

// The rooms of |roomsJson| with a company and two accounts, read as |file|.
Scenario adaAndBobIn(const char* roomsJson, const char* file)
{
    // |roomsJson| must be a complete JSON array: it is placed behind the "rooms" key, and the
    // brace added after it closes the document. The text goes through the normal scenario parser.
    const QByteArray json = QByteArrayLiteral(R"({
        "companies": [{"id": "acme", "name": "Acme"}],
        "accounts": [
            {"email": "ada@acme.test", "password": "pw-ada", "userId": "user-ada", "displayName": "Ada", "companies": ["acme"]},
            {"email": "bob@acme.test", "password": "pw-bob", "userId": "user-bob", "displayName": "Bob", "companies": ["acme"]}
        ],
        "rooms": )") + roomsJson + '}';
    return Scenario::parse(json, QString::fromLatin1(file));
}

// A room with the transcription service and two accounts, one of them its moderator.
Scenario transcriptionScenario()
{
    // The translation languages are written out of alphabetical order on purpose, as the service
    // is expected to list them sorted. "plain" has no transcription entry and stands for a room
    // without the service.
    return adaAndBobIn(R"([
            {"id": "talk", "company": "acme", "name": "Talk", "kind": "room", "moderators": ["user-ada"],
             "transcription": {"available": true, "spokenLanguage": "en-US", "translationLanguages": ["fr-FR", "de-DE"]},
             "participants": [{"id": "p-ben", "name": "Ben"}]},
            {"id": "plain", "company": "acme", "name": "Plain", "kind": "room", "participants": []}
        ])",
        "transcription.json");
}

// A room's event stream (30 s at most), read by the test.
struct RoomEvents {
    // Opens the stream at once. The tests read the welcome event before they change anything, so
    // they know that the stream is established and that later changes will arrive on it.
    RoomEvents(const std::shared_ptr<grpc::Channel>& channel, const std::string& roomId)
        : stub(liveService::event::NewStub(channel))
    {
        // The deadline covers the whole life of the stream, not a single read. A Read() that waits
        // for an event which never comes ends with false when it passes, so the test fails and
        // does not hang.
        context.set_deadline(std::chrono::system_clock::now() + std::chrono::seconds(30));
        liveService::RoomEventRequest request;
        request.set_roomid(roomId);
        stream = stub->Room(&context, request);
    }
    ~RoomEvents() { context.TryCancel(); }

    // The order matters for destruction, which runs backwards: the stream goes first, while the
    // context and the stub it was made from still exist.
    std::unique_ptr<liveService::event::Stub> stub;
    grpc::ClientContext context;
    std::unique_ptr<grpc::ClientReader<liveService::RoomEventReply>> stream;
};

Scenario waitingRoomScenario()
{
    // Ada moderates and Bob does not, which gives the tests one account for each side of a
    // permission check. Of the two tools "poll" has no address, so its button must come out
    // disabled.
    return adaAndBobIn(R"([
            {"id": "talk", "company": "acme", "name": "Talk", "kind": "room", "moderators": ["user-ada"], "waitingRoom": true,
             "participants": [{"id": "p-ben", "name": "Ben"}],
             "toolbox": [{"id": "board", "title": "tr_whiteboard", "description": "Sketches", "icon": "ic_draw", "url": "https://127.0.0.1/board"},
                         {"id": "poll", "title": "tr_poll"}]}
        ])",
        "waiting.json");
}

} // namespace

// The waiting room of a room that has one: the switch and the welcome note a
// client learns on joining, a moderator's note change told to every client
// and an outsider's refused, and the moderator letting waiting users in (who
// then show as members) while unknown ids and others' requests do nothing.
TEST(PlatformWaitingRoom, OptionsAndAdmissionAreTheModeratorsAndReachTheRoom)
{
    TestPlatform platform(waitingRoomScenario());
    const auto channel = channelTo(platform.grpcAddress(), platform.authority().certificatePem());
    const std::string ada = signInOver(channel, "ada@acme.test", "pw-ada").accesstoken();
    const std::string bob = signInOver(channel, "bob@acme.test", "pw-bob").accesstoken();
    const auto authorised = [](grpc::ClientContext& context, const std::string& token) {
        context.AddMetadata("corvane.token", QByteArray::fromStdString(token).toBase64().toStdString());
    };
    SignallingClient moderator(platform.signallingPort("talk"), platform.authorityCertificate());
    SignallingClient member(platform.signallingPort("talk"), platform.authorityCertificate());
    ASSERT_TRUE(moderator.waitEncrypted());
    ASSERT_TRUE(member.waitEncrypted());
    moderator.join("talk", ada);
    member.join("talk", bob);
    // Both clients are told the same at the join: the waiting room is on and there is no note yet.
    // The empty note is the starting point for the change below.
    for (SignallingClient* client : { &moderator, &member }) {
        EXPECT_TRUE(client->waitFor([](const auto& e) {
            return e.has_waitingroomoptionsupdate() && e.waitingroomoptionsupdate().enabled()
                && e.waitingroomoptionsupdate().welcomenote().empty();
        })) << "the join tells of the waiting room";
    }

    auto roomState = roomStateService::roomStateService::NewStub(channel);
    // Sets the note and leaves the rest of the options message alone, so the checks after it can
    // show that the waiting room stays switched on.
    const auto updateNote = [&](const std::string& token, const std::string& note) {
        grpc::ClientContext context;
        authorised(context, token);
        roomStateService::UpdateOptionRequest request;
        request.set_roomid("talk");
        request.mutable_waitingroomoptionsupdate()->set_welcomenote(note);
        roomStateService::UpdateOptionReply reply;
        return roomState->UpdateOption(&context, request, &reply).error_code();
    };
    // This refusal is a gRPC error, unlike those that end with OK and a status in the trailing
    // metadata.
    EXPECT_EQ(updateNote(bob, "Bob's note"), grpc::StatusCode::PERMISSION_DENIED);
    EXPECT_EQ(updateNote(ada, "Welcome, <b>wait</b> here"), grpc::StatusCode::OK);
    for (SignallingClient* client : { &moderator, &member }) {
        EXPECT_TRUE(client->waitFor([](const auto& e) {
            return e.has_waitingroomoptionsupdate() && e.waitingroomoptionsupdate().enabled()
                && e.waitingroomoptionsupdate().welcomenote() == "Welcome, <b>wait</b> here";
        })) << "every client learns the new note, the switch kept";
    }
    // Looks through everything the member has received. Ada's later note is already here, so a
    // broadcast of Bob's earlier one would have arrived before it.
    EXPECT_FALSE(std::any_of(member.all.begin(), member.all.end(), [](const auto& e) {
        return e.waitingroomoptionsupdate().welcomenote() == "Bob's note";
    })) << "the refused note reaches nobody";

    for (const char* json : { R"({"command":"waiting","room":"talk","user":"guest-1","name":"Guest One"})",
             R"({"command":"waiting","room":"talk","user":"guest-2","name":"Guest Two"})" })
        ASSERT_TRUE(platform.command(QJsonDocument::fromJson(json).object()).value("ok").toBool());
    auto client = clientService::clientService::NewStub(channel);
    // Takes several ids in one request, because one unknown id among good ones is part of what is
    // tested.
    const auto move = [&](const std::string& token, std::initializer_list<const char*> ids) {
        grpc::ClientContext context;
        authorised(context, token);
        clientService::MoveUserRequest request;
        request.set_roomid("talk");
        for (const char* id : ids)
            request.add_userids(id);
        clientService::MoveUserReply reply;
        return client->MoveUser(&context, request, &reply).error_code();
    };
    EXPECT_EQ(move(bob, { "guest-1" }), grpc::StatusCode::PERMISSION_DENIED);
    // "nobody" does not exist and "p-ben" is in the room already. Neither makes the request fail,
    // and "guest-1" is let in all the same.
    EXPECT_EQ(move(ada, { "guest-1", "nobody", "p-ben" }), grpc::StatusCode::OK);
    // Gives a check for an update that shows the user as a full member: no longer waiting,
    // connected, and with the role of a participant. The id is captured by value because the check
    // is used after the argument is gone.
    const auto admitted = [](const std::string& id) {
        return [id](const clientService::TCPServerEvent& e) {
            return e.has_userstreamreply() && e.userstreamreply().userid() == id
                && !e.userstreamreply().inwaitingroom() && e.userstreamreply().state() == common::CONNECTED
                && e.userstreamreply().permissions().role() == common::ROLE_PARTICIPANT;
        };
    };
    EXPECT_TRUE(moderator.waitFor(admitted("guest-1")));
    EXPECT_TRUE(member.waitFor(admitted("guest-1")));
    EXPECT_FALSE(std::any_of(member.all.begin(), member.all.end(), admitted("guest-2"))) << "guest-2 still waits";
    EXPECT_FALSE(std::any_of(member.all.begin(), member.all.end(),
        [](const auto& e) { return e.userstreamreply().userid() == "nobody"; }));
    // A later join lists only who still waits.
    SignallingClient late(platform.signallingPort("talk"), platform.authorityCertificate());
    ASSERT_TRUE(late.waitEncrypted());
    late.join("talk", bob);
    ASSERT_TRUE(late.waitFor([](const auto& e) { return e.has_mediaserverlist(); }));
    // True if any event of the late join showed the user as waiting. The join's updates are
    // complete by now, since the media server list has arrived.
    const auto waitingIn = [&](const std::string& id) {
        return std::any_of(late.all.begin(), late.all.end(), [&](const auto& e) {
            return e.userstreamreply().userid() == id && e.userstreamreply().inwaitingroom();
        });
    };
    EXPECT_FALSE(waitingIn("guest-1"));
    EXPECT_TRUE(waitingIn("guest-2"));
    EXPECT_TRUE(std::any_of(late.all.begin(), late.all.end(), [](const auto& e) {
        return e.waitingroomoptionsupdate().welcomenote() == "Welcome, <b>wait</b> here";
    })) << "and the note as it stands";

    const QJsonObject records = platform.records();
    const QJsonArray moves = records.value("moveRequests").toArray();
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves.at(0).toObject().value("accepted").toBool(), false);
    // The record keeps the ids as they were asked for, including those that had no effect.
    EXPECT_EQ(moves.at(1).toObject(),
        (QJsonObject { { "user", "user-ada" }, { "room", "talk" }, { "users", QJsonArray { "guest-1", "nobody", "p-ben" } },
            { "accepted", true } }));
    const QJsonArray options = records.value("optionRequests").toArray();
    ASSERT_EQ(options.size(), 2);
    // The refused change is recorded as well, with the text that was never sent to the room.
    EXPECT_EQ(options.at(0).toObject(),
        (QJsonObject { { "user", "user-bob" }, { "room", "talk" }, { "welcomeNote", "Bob's note" }, { "accepted", false } }));
    EXPECT_EQ(options.at(1).toObject().value("welcomeNote").toString(), "Welcome, <b>wait</b> here");
}

// The room's toolbox: the scenario's cards listed to the room's members (a
// card without address has its button disabled), addTool and removeTool
// changing the list with a live event each, and bad commands refused.
TEST(PlatformToolbox, ScenarioToolsAreListedAndCommandsChangeThem)
{
    TestPlatform platform(waitingRoomScenario());
    const auto channel = channelTo(platform.grpcAddress(), platform.authority().certificatePem());
    const std::string bob = signInOver(channel, "bob@acme.test", "pw-bob").accesstoken();
    const auto authorised = [](grpc::ClientContext& context, const std::string& token) {
        context.AddMetadata("corvane.token", QByteArray::fromStdString(token).toBase64().toStdString());
    };
    auto toolbox = toolboxService::internal::NewStub(channel);
    // Always asks as Bob, who has no moderator's rights, so the answers show what an ordinary
    // member sees.
    const auto list = [&]() {
        grpc::ClientContext context;
        authorised(context, bob);
        toolboxService::ListToolsRequest request;
        request.set_roomid("talk");
        toolboxService::ListToolsReply reply;
        EXPECT_TRUE(toolbox->ListTools(&context, request, &reply).ok());
        return reply;
    };
    // The account is signed in but has not joined yet. The call succeeds with an empty list
    // instead of an error.
    EXPECT_EQ(list().cards_size(), 0) << "nothing for somebody not in the room";
    SignallingClient member(platform.signallingPort("talk"), platform.authorityCertificate());
    ASSERT_TRUE(member.waitEncrypted());
    member.join("talk", bob);
    ASSERT_TRUE(member.waitFor([](const auto& e) { return e.has_mediaserverlist(); }));

    toolboxService::ListToolsReply reply = list();
    ASSERT_EQ(reply.cards_size(), 2);
    EXPECT_EQ(reply.cards(0).id(), "board");
    EXPECT_EQ(reply.cards(0).title(), "tr_whiteboard");
    EXPECT_EQ(reply.cards(0).description(), "Sketches");
    EXPECT_EQ(reply.cards(0).icon(), "ic_draw");
    ASSERT_EQ(reply.cards(0).options_size(), 1);
    EXPECT_EQ(reply.cards(0).options(0).url(), "https://127.0.0.1/board");
    EXPECT_EQ(reply.cards(0).options(0).type(), toolboxService::BUTTON);
    EXPECT_TRUE(reply.cards(0).options(0).external());
    EXPECT_EQ(reply.cards(0).options(0).state(), toolboxService::ENABLED);
    EXPECT_EQ(reply.cards(1).options(0).state(), toolboxService::DISABLED) << "no address";
    EXPECT_LT(reply.cards(0).sort(), reply.cards(1).sort());

    // Opened before the commands, because a change made earlier would not be seen on it. The
    // welcome is read first, so the next events are those of the commands.
    RoomEvents events(channel, "talk");
    liveService::RoomEventReply notice;
    ASSERT_TRUE(events.stream->Read(&notice));
    EXPECT_EQ(notice.eventtype(), liveService::ROOM_STREAM_WELCOME);

    // The order counts: the second removal of "board" fails because the first one worked. The last
    // two entries are refused and must leave the list as it is.
    const struct {
        const char* json;
        const char* error; // empty: accepted
    } commands[] {
        { R"({"command":"addTool","room":"talk","id":"notes","title":"<b>Notes</b>","url":"https://127.0.0.1/notes"})", "" },
        { R"({"command":"removeTool","room":"talk","id":"board"})", "" },
        { R"({"command":"removeTool","room":"talk","id":"board"})", "no tool board in the room" },
        { R"({"command":"addTool","room":"talk","title":"x"})", "\"id\" must be a string" },
        { R"({"command":"addTool","room":"nowhere","id":"x","title":"x"})", "unknown room nowhere" },
    };
    for (const auto& c : commands) {
        const QJsonObject answer = platform.command(QJsonDocument::fromJson(c.json).object());
        EXPECT_EQ(answer.value("ok").toBool(), std::string(c.error).empty()) << c.json;
        EXPECT_EQ(answer.value("error").toString().toStdString(), c.error) << c.json;
    }
    // One notice for each of the two accepted commands. Each Read() blocks until an event comes or
    // the stream's deadline passes.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(events.stream->Read(&notice));
        EXPECT_EQ(notice.eventtype(), liveService::ROOM_TOOLBOX_CHANGE);
    }
    reply = list();
    // Two cards at the start, one added and one removed. The new card stands behind the remaining
    // one, and the markup in its title comes back unchanged, so showing it as plain text is up to
    // the client.
    ASSERT_EQ(reply.cards_size(), 2);
    EXPECT_EQ(reply.cards(0).id(), "poll");
    EXPECT_EQ(reply.cards(1).id(), "notes");
    EXPECT_EQ(reply.cards(1).title(), "<b>Notes</b>");
}

// The file service of a room with files: its settings, the scenario's files,
// downloads whose bytes match the listed digest, a file shared by the control
// command with its live event, an upload that becomes a file and a record, and
// the service refusing what the user has no right to.
TEST(PlatformFiles, ListDownloadShareUploadAndRefusals)
{
    TestPlatform platform(withFiles());
    const QSslCertificate authority = platform.authorityCertificate();
    const auto channel = channelTo(platform.grpcAddress(), platform.authority().certificatePem());
    const std::string token = signInOver(channel, "ada@acme.test", "standup-demo").accesstoken();
    ASSERT_FALSE(token.empty());
    SignallingClient member(platform.signallingPort("standup"), authority);
    ASSERT_TRUE(member.waitEncrypted());
    member.join("standup", token);
    ASSERT_TRUE(member.waitFor([](const auto& e) { return e.has_mediaserverlist(); }));
    // Members of a room that shares files may upload.
    EXPECT_TRUE(std::any_of(member.all.begin(), member.all.end(), [](const auto& e) {
        return e.has_userstreamreply() && e.userstreamreply().self() && e.userstreamreply().permissions().upload();
    }));
    auto files = file::v1::FileService::NewStub(channel);
    // Calls any method of the stub, given as a pointer to member, and returns both outcomes: the
    // gRPC code and the platform's own status. Both are needed, since an unknown file gives
    // NOT_FOUND while missing rights give gRPC OK with a status in the trailing metadata.
    const auto call = [&](auto method, const auto& request, auto* reply) {
        grpc::ClientContext context;
        context.AddMetadata("corvane.token", QByteArray::fromStdString(token).toBase64().toStdString());
        const grpc::Status status = (files.get()->*method)(&context, request, reply);
        return std::pair { status.error_code(), replyStatusOf(context) };
    };
    const auto list = [&] {
        file::v1::ListRequest request;
        request.set_room_id("standup");
        file::v1::ListResponse reply;
        EXPECT_EQ(call(&file::v1::FileService::Stub::List, request, &reply).first, grpc::StatusCode::OK);
        return reply;
    };

    {
        file::v1::GetRoomInfoRequest request;
        request.set_room_id("standup");
        file::v1::GetRoomInfoResponse reply;
        call(&file::v1::FileService::Stub::GetRoomInfo, request, &reply);
        EXPECT_TRUE(reply.settings().enabled());
        EXPECT_TRUE(reply.settings().participants_can_upload());
        const QUrl upload(QString::fromStdString(reply.settings().http_upload_url()));
        EXPECT_EQ(upload.scheme().toStdString(), "https");
        EXPECT_EQ(upload.host().toStdString(), "127.0.0.1");
        // The scenario put two files in the room, and they count against the limit.
        EXPECT_EQ(reply.limits().remaining_files(), Scenario::maxFilesPerRoom - 2);
        // A room without the key shares nothing.
        request.set_room_id("design");
        file::v1::GetRoomInfoResponse off;
        call(&file::v1::FileService::Stub::GetRoomInfo, request, &off);
        EXPECT_FALSE(off.settings().enabled());
    }
    const file::v1::ListResponse first = list();
    ASSERT_EQ(first.files_size(), 2);
    const file::v1::File agenda = first.files(0);
    EXPECT_EQ(agenda.filename(), "Agenda.pdf");
    EXPECT_EQ(agenda.filesize_bytes(), 5000);
    EXPECT_EQ(agenda.created_by_user_displayname(), "张伟 (Zhang Wei)");
    EXPECT_EQ(agenda.mimetype(), "application/pdf");
    EXPECT_TRUE(agenda.file_permissions().allow_download());
    // Shared by "p-zhang", so Ada may download it but not delete it. Her own upload further down
    // is the opposite case.
    EXPECT_FALSE(agenda.file_permissions().allow_delete());
    EXPECT_EQ(first.files(1).filesize_bytes(), 0);

    // The download address gives bytes whose digest the list names.
    {
        file::v1::GenerateDownloadURLRequest request;
        request.set_room_id("standup");
        request.set_file_id(agenda.id());
        file::v1::GenerateDownloadURLResponse reply;
        ASSERT_EQ(call(&file::v1::FileService::Stub::GenerateDownloadURL, request, &reply).first, grpc::StatusCode::OK);
        const QByteArray answer = get(QUrl(QString::fromStdString(reply.http_download_url())), authority);
        EXPECT_EQ(statusOf(answer), 200);
        const QByteArray body = bodyOf(answer);
        EXPECT_EQ(body.size(), 5000);
        // The digest in the list is in lower case hex, as toHex() writes it, so the two can be
        // compared as text.
        EXPECT_EQ(QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex().toStdString(), agenda.sha256_checksum());

        // downloadDelay holds the answers of the addresses handed out after it, uploadRate limits how fast
        // later uploads are read; bad values are refused.
        const struct {
            const char* json;
            const char* error;
        } commands[] {
            { R"({"command":"downloadDelay","ms":-1})", "\"ms\" must be 0-60000" },
            { R"({"command":"downloadDelay","ms":60001})", "\"ms\" must be 0-60000" },
            { R"({"command":"downloadDelay","ms":0.5})", "\"ms\" must be a whole number" },
            { R"({"command":"downloadDelay"})", "\"ms\" must be a whole number" },
            { R"({"command":"downloadDelay","ms":800})", "" },
            { R"({"command":"uploadRate","bytesPerSecond":-1})", "\"bytesPerSecond\" must be 0-1000000000" },
            { R"({"command":"uploadRate"})", "\"bytesPerSecond\" must be a whole number" },
            { R"({"command":"uploadRate","bytesPerSecond":0})", "" },
        };
        for (const auto& c : commands) {
            const QJsonObject answer = platform.command(QJsonDocument::fromJson(c.json).object());
            EXPECT_EQ(answer.value("ok").toBool(), std::string(c.error).empty()) << c.json;
            EXPECT_EQ(answer.value("error").toString().toStdString(), c.error) << c.json;
        }
        // A new address is needed, since the delay applies to addresses handed out after the
        // command.
        ASSERT_EQ(call(&file::v1::FileService::Stub::GenerateDownloadURL, request, &reply).first, grpc::StatusCode::OK);
        QElapsedTimer held;
        held.start();
        const QByteArray slow = get(QUrl(QString::fromStdString(reply.http_download_url())), authority);
        // The time includes connecting and the handshake, so only a lower bound can be checked.
        // The body must still be the same as without the delay.
        EXPECT_GE(held.elapsed(), 800);
        EXPECT_EQ(bodyOf(slow), body);
        // Without this the download of the uploaded file further down would be held as well.
        platform.command(QJsonDocument::fromJson(R"({"command":"downloadDelay","ms":0})").object());

        request.set_file_id("file-none");
        EXPECT_EQ(call(&file::v1::FileService::Stub::GenerateDownloadURL, request, &reply).first, grpc::StatusCode::NOT_FOUND);
    }

    // The live events tell of every change.
    RoomEvents events(channel, "standup");
    liveService::RoomEventReply notice;
    ASSERT_TRUE(events.stream->Read(&notice));
    EXPECT_EQ(notice.eventtype(), liveService::ROOM_STREAM_WELCOME);

    // Only the first entry is accepted, so it alone adds a file. The upper limit in the message is
    // 64 * 1024 * 1024 = 67108864 bytes.
    const struct {
        const char* json;
        const char* error; // empty: accepted
    } commands[] {
        { R"({"command":"file","room":"standup","participant":"p-long","name":"Notes & <b>1.txt","size":300})", "" },
        { R"({"command":"file","room":"design","participant":"p-noor","name":"x.txt","size":1})", "room design shares no files" },
        { R"({"command":"file","room":"standup","participant":"p-none","name":"x.txt","size":1})", "unknown participant p-none in room standup" },
        { R"({"command":"file","room":"standup","participant":"p-long","name":"a/b.txt","size":1})", "\"name\" must be a file name" },
        { R"({"command":"file","room":"standup","participant":"p-long","name":"x.txt","size":-1})", "\"size\" must be 0-67108864" },
        { R"({"command":"file","room":"standup","participant":"p-long","name":"x.txt","size":1.5})", "\"size\" must be a whole number" },
        { R"({"command":"file","room":"standup","participant":"p-long","name":"x.txt"})", "\"size\" must be a whole number" },
    };
    for (const auto& c : commands) {
        const QJsonObject answer = platform.command(QJsonDocument::fromJson(c.json).object());
        EXPECT_EQ(answer.value("ok").toBool(), std::string(c.error).empty()) << c.json;
        EXPECT_EQ(answer.value("error").toString().toStdString(), c.error) << c.json;
    }
    ASSERT_TRUE(events.stream->Read(&notice));
    EXPECT_EQ(notice.eventtype(), liveService::ROOM_FILES_CHANGE);
    const file::v1::ListResponse second = list();
    // Two files from the scenario and the one shared by command. Its name contains an ampersand
    // and a tag and is listed exactly as given.
    ASSERT_EQ(second.files_size(), 3);
    EXPECT_EQ(second.files(2).filename(), "Notes & <b>1.txt");
    EXPECT_EQ(second.files(2).created_by_user_id(), "p-long");

    // An upload from the member becomes a file of the room, with its bytes.
    file::v1::GetRoomInfoRequest infoRequest;
    infoRequest.set_room_id("standup");
    file::v1::GetRoomInfoResponse info;
    call(&file::v1::FileService::Stub::GetRoomInfo, infoRequest, &info);
    // Where to upload is taken from the room's settings, as a client would do, and not put
    // together from the platform's ports.
    const QUrl receiver(QString::fromStdString(info.settings().http_upload_url()));
    const QByteArray content = fileContentForTest(70000);
    const QList<QPair<QByteArray, QByteArray>> fields { { "category", "CATEGORY_PARTICIPANT" }, { "roomId", "standup" },
        { "filename", "Report 2.pdf" }, { "fileSizeBytes", QByteArray::number(content.size()) } };
    // The name and size in the fields match the file part. 201 means that the file was created,
    // and the list below must then have it with the same bytes.
    EXPECT_EQ(statusOf(exchange(static_cast<quint16>(receiver.port()), authority,
                  uploadRequest(receiver, token, fields, "Report 2.pdf", content))),
        201);
    ASSERT_TRUE(events.stream->Read(&notice));
    EXPECT_EQ(notice.eventtype(), liveService::ROOM_FILES_CHANGE);
    const file::v1::ListResponse third = list();
    ASSERT_EQ(third.files_size(), 4);
    const file::v1::File report = third.files(3);
    EXPECT_EQ(report.filename(), "Report 2.pdf");
    EXPECT_EQ(report.created_by_user_id(), "user-ada");
    EXPECT_EQ(report.created_by_user_displayname(), "Ada Lindqvist");
    EXPECT_TRUE(report.file_permissions().allow_delete());
    const QByteArray digest = QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
    // The digest was computed from what was sent, so it proves that the 70000 bytes arrived whole.
    EXPECT_EQ(report.sha256_checksum(), digest.toStdString());
    {
        file::v1::GenerateDownloadURLRequest request;
        request.set_room_id("standup");
        request.set_file_id(report.id());
        file::v1::GenerateDownloadURLResponse reply;
        call(&file::v1::FileService::Stub::GenerateDownloadURL, request, &reply);
        EXPECT_EQ(bodyOf(get(QUrl(QString::fromStdString(reply.http_download_url())), authority)), content);
    }
    // A token of nobody in the room, and a broken body, are refused and change nothing.
    EXPECT_EQ(statusOf(exchange(static_cast<quint16>(receiver.port()), authority,
                  uploadRequest(receiver, "cvt-access:user-grace:acme", fields, "Report 2.pdf", content))),
        403);
    QByteArray truncated = uploadRequest(receiver, token, fields, "cut.pdf", content);
    // The replacement is as long as the original, so Content-Length still fits and the whole
    // request is read. What the body lacks is its closing boundary, and that is what has to be
    // refused with 400.
    truncated.replace("--platformtestboundary--", "--platformtestboundarX--");
    EXPECT_EQ(statusOf(exchange(static_cast<quint16>(receiver.port()), authority, truncated)), 400);
    EXPECT_EQ(list().files_size(), 4);
    const QJsonArray uploads = platform.records().value("uploads").toArray();
    // All three attempts are recorded in order: the accepted one, the one with another account's
    // token, and the broken body.
    ASSERT_EQ(uploads.size(), 3);
    EXPECT_EQ(uploads[0].toObject(),
        (QJsonObject { { "room", "standup" }, { "user", "user-ada" }, { "name", "Report 2.pdf" },
            { "size", content.size() }, { "sha256", QString::fromLatin1(digest) }, { "accepted", true } }));
    EXPECT_FALSE(uploads[1].toObject().value("accepted").toBool());
    EXPECT_EQ(uploads[1].toObject().value("user").toString().toStdString(), "user-grace");
    EXPECT_FALSE(uploads[2].toObject().value("accepted").toBool());

    // Rights are the service's: another's file is not deleted, nor are access levels changed; one's own file is.
    {
        file::v1::DeleteRequest request;
        request.set_room_id("standup");
        // One file of her own and one of somebody else in the same request. The whole request is
        // refused, so the count stays at 4 and even her own file remains.
        request.add_file_ids(report.id());
        request.add_file_ids(agenda.id());
        file::v1::DeleteResponse reply;
        EXPECT_EQ(call(&file::v1::FileService::Stub::Delete, request, &reply).second, common::INSUFFICIENT_PERMISSIONS);
        EXPECT_EQ(list().files_size(), 4);
        file::v1::UpdateRequest update;
        update.set_room_id("standup");
        update.add_update()->set_file_id(agenda.id());
        file::v1::UpdateResponse updated;
        EXPECT_EQ(call(&file::v1::FileService::Stub::Update, update, &updated).second, common::INSUFFICIENT_PERMISSIONS);
        // The same request with only her own file in it is accepted, leaving three files.
        request.clear_file_ids();
        request.add_file_ids(report.id());
        EXPECT_EQ(call(&file::v1::FileService::Stub::Delete, request, &reply).second, 0);
        ASSERT_TRUE(events.stream->Read(&notice));
        EXPECT_EQ(notice.eventtype(), liveService::ROOM_FILES_CHANGE);
        EXPECT_EQ(list().files_size(), 3);
    }
    events.context.TryCancel();
    // A synchronous reader has to be read until Read() returns false before Finish() is called.
    // Cancelling first makes that happen soon instead of at the deadline.
    while (events.stream->Read(&notice)) { }
    events.stream->Finish();
}

// A company's logo: the company record carries its address as the normal and
// high-density logo, the web server gives the PNG, and logoFails answers the
// next requests with 500.
TEST(PlatformLogos, TheRecordCarriesTheAddressAndLogoFailsCounts)
{
    TestPlatform platform(withFiles());
    const QSslCertificate authority = platform.authorityCertificate();
    const auto channel = channelTo(platform.grpcAddress(), platform.authority().certificatePem());
    const std::string token = signInOver(channel, "ada@acme.test", "standup-demo").accesstoken();
    auto companies = companyService::CompanyService::NewStub(channel);
    grpc::ClientContext context;
    context.AddMetadata("corvane.token", QByteArray::fromStdString(token).toBase64().toStdString());
    companyService::CompanyListReply reply;
    ASSERT_TRUE(companies->companyList(&context, {}, &reply).ok());
    const auto& branding = reply.companies().at("acme").branding();
    EXPECT_TRUE(branding.enabled());
    EXPECT_EQ(branding.logosquare48url(), platform.logoUrl("acme").toString().toStdString());
    // Both sizes have the same address, so a client that picks the high-density logo gets the same
    // picture.
    EXPECT_EQ(branding.logosquare96url(), branding.logosquare48url());
    const QUrl address(QString::fromStdString(branding.logosquare48url()));
    EXPECT_EQ(address.scheme().toStdString(), "https");

    const QImage logo = QImage::fromData(bodyOf(get(address, authority)), "PNG");
    // Asserted before a pixel is read: data that is not a PNG gives a null image of size 0 x 0.
    ASSERT_EQ(logo.size(), QSize(96, 96));
    EXPECT_EQ(logo.pixelColor(10, 10), Scenario::logoColours()[0]);

    // The refused entries come first and must not arm anything. The last entry sets the count of 2
    // that the requests below use up.
    const struct {
        const char* json;
        const char* error;
    } commands[] {
        { R"({"command":"logoFails","company":"nowhere","count":1})", "unknown company nowhere" },
        { R"({"command":"logoFails","company":"acme","count":-1})", "\"count\" must be 0-1000" },
        { R"({"command":"logoFails","company":"acme"})", "\"count\" must be a whole number" },
        { R"({"command":"logoFails","company":"acme","count":2})", "" },
    };
    for (const auto& c : commands) {
        const QJsonObject answer = platform.command(QJsonDocument::fromJson(c.json).object());
        EXPECT_EQ(answer.value("ok").toBool(), std::string(c.error).empty()) << c.json;
        EXPECT_EQ(answer.value("error").toString().toStdString(), c.error) << c.json;
    }
    // The two failures are used up by the first two requests, and the third gets the logo again.
    EXPECT_EQ(statusOf(get(address, authority)), 500);
    EXPECT_EQ(statusOf(get(address, authority)), 500);
    EXPECT_EQ(statusOf(get(address, authority)), 200);

    // A company without a logo has none to fail.
    Scenario plain = standup();
    // A second platform beside the first one, built from the plain scenario, to which withFiles()
    // has not added a logo.
    TestPlatform without(plain);
    EXPECT_EQ(without.command(QJsonDocument::fromJson(R"({"command":"logoFails","company":"acme","count":1})").object())
                  .value("error")
                  .toString()
                  .toStdString(),
        "company acme has no logo");
}

// Settings first: only the moderator may change them, each request changes the part it contains,
// and the refused ones are recorded too. Then transcripts sent by command are followed as chat
// messages to a client in the room.
TEST(PlatformTranscription, ModeratorsChangeTheSettingsAndTranscriptsReachTheRoom)
{
    TestPlatform platform(transcriptionScenario());
    const auto channel = channelTo(platform.grpcAddress(), platform.authority().certificatePem());
    auto stub = transcriptionService::TranscriptionService::NewStub(channel);
    const std::string ada = signInOver(channel, "ada@acme.test", "pw-ada").accesstoken();
    const std::string bob = signInOver(channel, "bob@acme.test", "pw-bob").accesstoken();
    const auto authorised = [](grpc::ClientContext& context, const std::string& token) {
        context.AddMetadata("corvane.token", QByteArray::fromStdString(token).toBase64().toStdString());
    };
    // Returns the gRPC code together with the reply, because a room without the service answers
    // with an error and not with empty settings.
    const auto settings = [&](const std::string& room) {
        grpc::ClientContext context;
        authorised(context, ada);
        transcriptionService::GetSettingsRequest request;
        request.set_roomid(room);
        transcriptionService::GetSettingsReply reply;
        const grpc::Status status = stub->GetSettings(&context, request, &reply);
        return std::pair { status.error_code(), reply };
    };
    const auto update = [&](const std::string& token, const transcriptionService::UpdateSettingsRequest& request) {
        grpc::ClientContext context;
        authorised(context, token);
        transcriptionService::UpdateSettingsReply reply;
        return stub->UpdateSettings(&context, request, &reply).error_code();
    };

    auto [code, reply] = settings("talk");
    ASSERT_EQ(code, grpc::StatusCode::OK);
    EXPECT_TRUE(reply.enabled());
    EXPECT_FALSE(reply.active());
    EXPECT_EQ(reply.spokenlanguage().default_(), "en-US");
    // Sorted, although the scenario lists French before German.
    EXPECT_EQ(std::vector<std::string>(reply.languages().begin(), reply.languages().end()),
        (std::vector<std::string> { "de-DE", "fr-FR" }));
    EXPECT_EQ(settings("plain").first, grpc::StatusCode::NOT_FOUND) << "a room without the service";

    // Somebody who does not moderate the room is refused, and nothing changes.
    transcriptionService::UpdateSettingsRequest start;
    start.set_roomid("talk");
    // Only the part that is set is meant to change. Here it is the active state, while the
    // requests further down set the languages or the spoken language alone.
    start.mutable_active()->set_active(true);
    EXPECT_EQ(update(bob, start), grpc::StatusCode::PERMISSION_DENIED);
    // The settings are read again after the refusal, to show that it had no effect on them.
    EXPECT_FALSE(settings("talk").second.active());
    EXPECT_EQ(update(ada, start), grpc::StatusCode::OK);
    EXPECT_TRUE(settings("talk").second.active());

    transcriptionService::UpdateSettingsRequest languages;
    languages.set_roomid("talk");
    // The list is sent as a whole and not as an addition. It is in no particular order and has to
    // come back sorted.
    for (const char* language : { "it-IT", "de-DE", "fr-FR" })
        languages.mutable_translations()->add_languages(language);
    EXPECT_EQ(update(ada, languages), grpc::StatusCode::OK);
    reply = settings("talk").second;
    EXPECT_EQ(std::vector<std::string>(reply.languages().begin(), reply.languages().end()),
        (std::vector<std::string> { "de-DE", "fr-FR", "it-IT" }));

    transcriptionService::UpdateSettingsRequest interpreter;
    interpreter.set_roomid("talk");
    interpreter.mutable_spokenlanguage()->set_default_("de-DE");
    interpreter.mutable_spokenlanguage()->set_allowuseroverride(true);
    EXPECT_EQ(update(bob, interpreter), grpc::StatusCode::PERMISSION_DENIED);
    EXPECT_EQ(update(ada, interpreter), grpc::StatusCode::OK);
    reply = settings("talk").second;
    EXPECT_EQ(reply.spokenlanguage().default_(), "de-DE");
    EXPECT_TRUE(reply.spokenlanguage().allowuseroverride());

    // The catalogue: every language is transcribed and translated into the others.
    {
        grpc::ClientContext context;
        authorised(context, bob);
        transcriptionService::LanguagesRequest request;
        request.set_roomid("talk");
        transcriptionService::LanguagesReply catalogue;
        ASSERT_TRUE(stub->Languages(&context, request, &catalogue).ok());
        EXPECT_EQ(catalogue.transcription_size(), 35);
        const auto& fromGerman = catalogue.translations().at("de-DE").languages();
        // 35 languages without German itself leave 34.
        EXPECT_EQ(fromGerman.size(), 34);
        EXPECT_EQ(std::count(fromGerman.begin(), fromGerman.end(), "de-DE"), 0);
    }

    const QJsonArray requests = platform.records().value("transcriptionRequests").toArray();
    // One entry for each UpdateSettings call: Bob and Ada on the active state, Ada on the
    // languages, then Bob and Ada on the spoken language. Reading the settings leaves no record.
    ASSERT_EQ(requests.size(), 5);
    EXPECT_EQ(requests.at(0).toObject(),
        (QJsonObject { { "room", "talk" }, { "user", "user-bob" }, { "active", true }, { "accepted", false } }));
    EXPECT_EQ(requests.at(1).toObject().value("accepted").toBool(), true);
    EXPECT_EQ(requests.at(2).toObject().value("translationLanguages").toArray(),
        (QJsonArray { "de-DE", "fr-FR", "it-IT" }));

    // The moderator's own user update names the right to promote.
    SignallingClient client(platform.signallingPort("talk"), platform.authorityCertificate());
    ASSERT_TRUE(client.waitEncrypted());
    client.join("talk", ada);
    EXPECT_TRUE(client.waitFor([](const auto& e) {
        return e.userstreamreply().self() && e.userstreamreply().permissions().promote()
            && e.userstreamreply().permissions().role() == common::ROLE_MODERATOR;
    }));
    EXPECT_TRUE(client.waitFor([](const auto& e) { return e.has_mediaserverlist(); }));

    // Transcripts: a refinement keeps the id of the newest one until one is final.
    const auto transcript = [&](const char* json) {
        const QJsonObject answer = platform.command(QJsonDocument::fromJson(json).object());
        EXPECT_TRUE(answer.value("ok").toBool()) << json << ": " << answer.value("error").toString().toStdString();
    };
    std::vector<common::ChatMessage> seen;
    // Waits for the message with this text and keeps it, so that |seen| has the transcripts in the
    // order they were asked for.
    const auto next = [&](const std::string& text) {
        EXPECT_TRUE(client.waitFor([&](const auto& e) {
            if (e.chatmessage().text() != text)
                return false;
            seen.push_back(e.chatmessage());
            return true;
        })) << text;
    };
    // The first transcript says that it is not final. The second leaves "final" out and counts as
    // final, so it closes the first one, and the third begins a new transcript.
    transcript(R"({"command":"transcript","room":"talk","participant":"p-ben","text":"Hello","final":false})");
    next("Hello");
    transcript(R"({"command":"transcript","room":"talk","participant":"p-ben","text":"Hello everyone"})");
    next("Hello everyone");
    transcript(R"({"command":"transcript","room":"talk","participant":"p-ben","text":"Bonjour","language":"fr-FR"})");
    next("Bonjour");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].type(), common::TRANSCRIPTION);
    EXPECT_EQ(seen[0].id(), seen[1].id()) << "the refinement replaces the newest";
    EXPECT_NE(seen[1].id(), seen[2].id()) << "after a final one, a new transcript";
    // No language was given with this transcript. It gets the spoken language that Ada set above,
    // not the "en-US" the scenario began with.
    EXPECT_EQ(seen[0].language(), "de-DE") << "the room's spoken language";
    EXPECT_EQ(seen[2].language(), "fr-FR");
    // A transcript in another language still names the room's spoken language as its source.
    EXPECT_EQ(seen[2].sourcelanguage(), "de-DE");
    EXPECT_EQ(seen[2].sender().userid(), "p-ben");
    const QJsonObject refused = platform.command(
        QJsonDocument::fromJson(R"({"command":"transcript","room":"plain","participant":"p-ben","text":"x"})").object());
    EXPECT_FALSE(refused.value("ok").toBool());
}

// The demo's scenario as a client meets it: in "Daily standup", which the
// first account moderates, a raised hand, a moderator, a microphone and a
// camera taken away and the chat history, at the join; no moderator's rights
// in a room the account does not moderate; the meeting starting soon in the
// meeting room with its waiting room on and a user waiting there, and the one
// under way.
TEST(PlatformDemo, HandsRolesPermissionsChatHistoryAndMeetingsReachTheClient)
{
    TestPlatform platform(Scenario::load(QStringLiteral(TESTPLATFORM_SCENARIOS "/demo.json")));
    const auto channel = channelTo(platform.grpcAddress(), platform.authority().certificatePem());
    const std::string ada = signInOver(channel, "ada@acme.test", "corvane-demo").accesstoken();
    ASSERT_FALSE(ada.empty());
    // Joins any room of the scenario as the first account and returns the client with the join's
    // events in it. Inside this lambda |passcodeHash| is the parameter and hides the function of
    // that name; an empty value is for rooms without a passcode.
    const auto joined = [&](const std::string& roomId, const QByteArray& passcodeHash = {}) {
        auto client = std::make_unique<SignallingClient>(
            platform.signallingPort(QString::fromStdString(roomId)), platform.authorityCertificate());
        EXPECT_TRUE(client->waitEncrypted());
        client->join(roomId, ada, passcodeHash);
        EXPECT_TRUE(client->waitFor([](const auto& e) { return e.has_mediaserverlist(); }));
        return client;
    };
    // Later updates replace earlier ones, so the map holds each user's newest state. It is
    // returned by value and does not change with further events.
    const auto updates = [](const SignallingClient& client) {
        std::map<std::string, clientService::UserStreamReply> byUser;
        for (const auto& event : client.all) {
            if (event.has_userstreamreply())
                byUser[event.userstreamreply().userid()] = event.userstreamreply();
        }
        return byUser;
    };

    // Taken before the join so that the chat history can be shown to lie in the past and not to be
    // stamped when it is sent.
    const qint64 beforeJoin = QDateTime::currentMSecsSinceEpoch();
    auto standup = joined("standup");
    auto users = updates(*standup);
    EXPECT_EQ(users["user-ada"].permissions().role(), common::ROLE_MODERATOR);
    EXPECT_TRUE(users["user-ada"].permissions().promote());
    EXPECT_EQ(users["p-long"].handstate(), clientService::RAISED);
    EXPECT_EQ(users["p-zhang"].permissions().role(), common::ROLE_MODERATOR);
    EXPECT_TRUE(users["p-zhang"].permissions().promote());
    EXPECT_EQ(users["p-zhang"].handstate(), clientService::HIDDEN);
    // Looking up a user who is not in the map gives an empty update, in which all rights are
    // false. The true check next to each false one shows that the user was really there.
    EXPECT_FALSE(users["p-noor"].permissions().voice());
    EXPECT_TRUE(users["p-noor"].permissions().video());
    EXPECT_TRUE(users["p-ines"].permissions().voice());
    EXPECT_FALSE(users["p-ines"].permissions().video());
    EXPECT_TRUE(users["p-zhang"].permissions().voice() && users["p-zhang"].permissions().video());

    // The history came with the join, before the media servers' lists, oldest first.
    std::vector<common::ChatMessage> history;
    // Stops at the media server list, so a message that came after it would be missing from the
    // count below.
    for (const auto& event : standup->all) {
        if (event.has_mediaserverlist())
            break;
        if (event.has_chatmessage())
            history.push_back(event.chatmessage());
    }
    ASSERT_EQ(history.size(), 3u);
    const std::vector<std::string> senders { "p-zhang", "p-long", "p-kofi" };
    for (size_t i = 0; i < history.size(); ++i) {
        EXPECT_EQ(history[i].sender().userid(), senders[i]);
        EXPECT_EQ(history[i].type(), common::ROOM_CHAT);
        EXPECT_EQ(history[i].receiver().subroomid(), "00000000-0000-0000-0000-000000000000");
        EXPECT_LE(history[i].time(), beforeJoin);
        if (i > 0) {
            // The times are in milliseconds, and each message is one minute after the one before
            // it.
            EXPECT_EQ(history[i].time() - history[i - 1].time(), 60 * 1000);
        }
    }
    EXPECT_EQ(history[0].senderdisplayname(), "张伟 (Zhang Wei)");
    EXPECT_EQ(history[0].text(), "Good morning! Yesterday's build is green again.");

    auto design = joined("design", passcodeHash("design", "4711"));
    users = updates(*design);
    // The same account moderates "standup" but not "design", so the role belongs to the room and
    // not to the account.
    EXPECT_EQ(users["user-ada"].permissions().role(), common::ROLE_PARTICIPANT);
    EXPECT_FALSE(users["user-ada"].permissions().promote());
    EXPECT_FALSE(users["user-ada"].permissions().admin());

    auto allHands = joined("all-hands");
    EXPECT_TRUE(allHands->waitFor(
        [](const auto& e) { return e.has_waitingroomoptionsupdate() && e.waitingroomoptionsupdate().enabled(); }));
    users = updates(*allHands);
    EXPECT_TRUE(users["u-jordan"].inwaitingroom());
    EXPECT_EQ(users["u-jordan"].displayname(), "Jordan Lee");
    // In contrast to "design", where the same right was checked to be missing.
    EXPECT_TRUE(users["user-ada"].permissions().admin());

    auto stub = meetingService::meeting::NewStub(channel);
    grpc::ClientContext context;
    context.AddMetadata("corvane.token", QByteArray::fromStdString(ada).toBase64().toStdString());
    meetingService::ListReply reply;
    ASSERT_TRUE(stub->List(&context, {}, &reply).ok());
    // The meeting under way comes first and the one still to start second, so the checks below can
    // go by index.
    ASSERT_EQ(reply.meetings_size(), 2);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const auto& underWay = reply.meetings(0);
    EXPECT_EQ(underWay.id(), "customer-call");
    EXPECT_EQ(underWay.state(), meetingService::ONGOING);
    EXPECT_TRUE(underWay.callercanjoinnow());
    const auto& soon = reply.meetings(1);
    EXPECT_EQ(soon.id(), "all-hands");
    EXPECT_EQ(soon.title(), "All hands");
    EXPECT_EQ(soon.state(), meetingService::SCHEDULED);
    EXPECT_TRUE(soon.callercanjoinnow());
    // It starts within the quarter of an hour from the platform's start, when the clients say it starts soon.
    EXPECT_GT(soon.start().seconds(), now);
    EXPECT_LT(soon.start().seconds(), now + 15 * 60);
}
