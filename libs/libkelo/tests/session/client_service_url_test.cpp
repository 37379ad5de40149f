// Service and command URLs of the session controller, its room requests and
// its error code, with the sign-in service on the loopback gRPC server.
#include "backend/grpc_service.h"
#include "client_service_fixture.h"
#include "session/error_service.h"

#include <QSignalSpy>
#include <QThread>

using namespace client_service_test;

namespace {

// Fixture for these tests, where each test gets its own instance and a service prepared by make().
// The emitted list holds signals as text such as "roomId:room-1", in the order they came. Tests
// clear it just before the step they examine, so an exact comparison also proves that nothing else
// was signalled.
class ClientServiceUrlTest : public ClientServiceFixture {
protected:
    void SetUp() override { make(); }

    // Joined with the login token: signed in, then joinRoom().
    void joinWithLoginToken(const QString& roomId = "room-1", const QString& subroomId = {})
    {
        // Signing in has to come first, because joinRoom() takes the login token as join token and
        // refuses to do anything without one.
        signIn();
        service->joinRoom(roomId, subroomId);
        // ASSERT_EQ ends only this helper when it fails, and the calling test runs on with
        // whatever room state there is.
        ASSERT_EQ(service->roomId(), roomId);
        // Drops the signals of signing in and joining, so that callers can compare the whole list
        // with what their own next step causes.
        emitted.clear();
    }
};

const QByteArray kToken = "join-token-1";
// Planted in URLs as a token, user name or password and then searched for in the captured log, so
// it has to be a text that does not occur there for another reason.
const QString kSecret = QStringLiteral("Zq8Secret77");

// Applying a URL equal to the current one is a no-op. This matters because a repeated URL would
// otherwise signal a room change and disturb a running session.
TEST_F(ClientServiceUrlTest, TheSameUrlTwiceChangesNothing)
{
    const QUrl url = roomUrl("room-1", kToken, "sub-1");
    service->setServiceUrl(url);
    EXPECT_TRUE(wasEmitted("roomId:room-1")) << emittedText();
    emitted.clear();
    service->setServiceUrl(url);
    EXPECT_TRUE(emitted.empty()) << emittedText();

    // A fatal code leaves the room and stays: the empty URL applied again
    // changes nothing, not even the code.
    service->onVersionCheckError(ServiceError::VersionOutdated);
    EXPECT_EQ(service->roomId(), QString());
    emitted.clear();
    service->setServiceUrl(QUrl());
    EXPECT_TRUE(emitted.empty()) << emittedText();
    EXPECT_EQ(service->errorCode(), ServiceError::VersionOutdated);
}

// The items are handed out decoded: "r%201" becomes the room id "r 1", and the base64 text of the
// token becomes its raw bytes. The stored URL stays equal to the one given, and it is signalled
// exactly once.
TEST_F(ClientServiceUrlTest, ReadsTheItemsOfAServiceUrl)
{
    const QUrl url(QStringLiteral("corvane://rooms.test:8443/?roomId=r%201&subroomId=s-1&token=") + base64(kToken));
    service->setServiceUrl(url);
    EXPECT_EQ(service->roomId(), "r 1");
    EXPECT_EQ(service->subroomId(), "s-1");
    EXPECT_EQ(service->joinToken(), kToken);
    EXPECT_EQ(service->serviceUrl(), url);
    EXPECT_EQ(recorded("serviceUrl:"), std::vector<std::string> { "serviceUrl:" + url.toString().toStdString() });
    // Not enabled: no channel, whatever the URL holds.
    EXPECT_TRUE(channelRequests.empty());
    EXPECT_FALSE(service->grpcChannel());
}

// In a query '+' can be mistaken for a space and '=' for a separator, so a token whose base64 text
// has such characters shows whether joinRoom() builds its URL and reads it back without loss.
TEST_F(ClientServiceUrlTest, TokensWithEveryBase64CharacterSurviveTheQuery)
{
    // Seven bytes make two full groups of three with one byte left over, which is why the encoding
    // ends in padding. The zero byte inside also shows that the token is carried by length and not
    // cut off as a C string.
    const QByteArray token = QByteArray::fromHex("fbff3e3f00ff7e");
    ASSERT_TRUE(base64(token).contains('+'));
    ASSERT_TRUE(base64(token).contains('/'));
    ASSERT_TRUE(base64(token).contains('='));
    signIn();
    emit service->requestLogout();
    // The login token itself is the join token of joinRoom().
    replyToPassword(token.toStdString());
    // Sign-out and sign-in are answered from the worker thread, so each has to be waited for.
    // Signing in again before the sign-out is through could leave the earlier token in place.
    ASSERT_TRUE(waitFor([&] { return !service->loggedIn(); }));
    emit service->requestAuthentication("alice", "secret");
    ASSERT_TRUE(waitFor([&] { return service->loggedIn(); }));
    service->joinRoom("room-1");
    // The token went from bytes to base64 in the service URL and back to bytes, so equality here
    // covers the whole round trip.
    EXPECT_EQ(service->joinToken(), token);
    EXPECT_EQ(service->joinToken(), service->loginToken());
}

// Characters that are not base64 are skipped and do not make the URL fail. A text made only of
// such characters, like "!!!!", therefore gives an empty token, the same as an empty item.
TEST_F(ClientServiceUrlTest, TokensAreDecodedLeniently)
{
    const struct {
        const char* text;
        QByteArray token;
    } rows[] = {
        { "am9pbi10b2tlbi0x", "join-token-1" }, // without padding
        { "am9p!!bi10b2tlbi0x", "join-token-1" }, // characters outside the alphabet skipped
        { "!!!!", "" },
        { "", "" },
    };
    for (const auto& row : rows) {
        service->setServiceUrl(QUrl(QStringLiteral("corvane://rooms.test/?roomId=room-9&token=") + row.text));
        EXPECT_EQ(service->joinToken(), row.token) << row.text;
        // Each row has to join afresh. Neighbouring rows expect equal tokens, so a value left from
        // the row before could otherwise pass for a correct result.
        service->leaveRoom();
    }
}

// The exact list proves that neither roomId nor joinToken is signalled when just the subroom
// differs. The subroom is announced before the URL.
TEST_F(ClientServiceUrlTest, SubroomOnlyChangeEmitsOnlyTheSubroomAndTheUrl)
{
    service->setServiceUrl(roomUrl("room-1", kToken, "sub-1"));
    emitted.clear();
    service->setServiceUrl(roomUrl("room-1", kToken, "sub-2"));
    EXPECT_EQ(emitted,
        (std::vector<std::string> {
            "subroomId:sub-2", "serviceUrl:" + roomUrl("room-1", kToken, "sub-2").toString().toStdString() }))
        << emittedText();
}

// The refreshedToken item marks a token that was renewed for the same room. It is an instruction
// for this one call, so it is stripped before the URL is stored and signalled.
TEST_F(ClientServiceUrlTest, RefreshedTokenIsNotKeptInTheStoredUrl)
{
    service->setServiceUrl(roomUrl("room-1", kToken));
    emitted.clear();
    // Same room, new token and the marker: the expected signals are the new token and the URL as
    // it would read without the marker, with no room change among them.
    service->setServiceUrl(roomUrl("room-1", "join-token-2", {}, "rooms.test", 443, { { "refreshedToken", "1" } }));
    EXPECT_EQ(service->joinToken(), "join-token-2");
    EXPECT_FALSE(QUrlQuery(service->serviceUrl()).hasQueryItem("refreshedToken"));
    EXPECT_EQ(emitted,
        (std::vector<std::string> {
            "joinToken:join-token-2", "serviceUrl:" + roomUrl("room-1", "join-token-2").toString().toStdString() }))
        << emittedText();
    // Without it the token change restarts the stream: the reason is
    // recorded (here it still stands from the room change, since no stream
    // has taken it yet).
    LogCapture::instance().clear();
    // A token change without the marker is treated like a change of room. The record is the
    // visible sign of it: the reason ChangingRoom is offered again while the one from the first
    // setServiceUrl() still stands, so the older is kept and the newer is reported as ignored.
    service->setServiceUrl(roomUrl("room-1", "join-token-3"));
    const auto reasons = LogCapture::instance().withMessage("already has a shutdown reason, ignoring new reason");
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_EQ(reasons[0].field("oldReason"), "ChangingRoom");
    EXPECT_EQ(reasons[0].field("newReason"), "ChangingRoom");
}

// setSubroomId() works by rewriting the subroomId item of the stored URL, so it needs a valid URL
// to start from. An empty id and the id already set are ignored without a signal.
TEST_F(ClientServiceUrlTest, SubroomWriteRewritesTheUrl)
{
    service->setSubroomId("sub-1"); // no valid URL yet: nothing
    EXPECT_EQ(service->subroomId(), QString());
    service->setServiceUrl(roomUrl("room-1", kToken, "sub-1"));
    emitted.clear();
    service->setSubroomId(QString());
    service->setSubroomId("sub-1");
    EXPECT_TRUE(emitted.empty()) << emittedText();
    service->setSubroomId("sub-2");
    EXPECT_EQ(service->subroomId(), "sub-2");
    // allQueryItemValues() returns every occurrence of the item, so a list with just "sub-2"
    // proves that the old value was replaced and the new one not merely appended.
    EXPECT_EQ(QUrlQuery(service->serviceUrl()).allQueryItemValues("subroomId"), QStringList { "sub-2" });
    EXPECT_EQ(QUrlQuery(service->serviceUrl()).queryItemValue("roomId"), "room-1");
}

// joinRoom() builds a service URL of its own from the platform host, port 443 and the login token.
// Without a login token it logs one warning and leaves the room empty.
TEST_F(ClientServiceUrlTest, JoinRoomNeedsTheLoginToken)
{
    service->joinRoom("room-1");
    EXPECT_EQ(service->roomId(), QString());
    EXPECT_EQ(LogCapture::instance().count("joinRoom called with no loginToken"), 1u);

    joinWithLoginToken("room-1", "sub-1");
    const QUrl url = service->serviceUrl();
    EXPECT_EQ(url.scheme(), "corvane");
    EXPECT_EQ(url.host(), PlatformEnv().hostname());
    EXPECT_EQ(url.port(), 443);
    const QUrlQuery query(url);
    // Three items and no more: roomId in front, the subroomId, and the token that joinToken() is
    // read from.
    EXPECT_EQ(query.queryItems().size(), 3);
    EXPECT_EQ(query.queryItems().at(0).first, "roomId");
    EXPECT_EQ(query.queryItemValue("subroomId"), "sub-1");
    // "access-1" is the login token obtained by signing in, here reused as the join token.
    EXPECT_EQ(service->joinToken(), "access-1");
}

// The exit URL is handed on when the room is left, and only if its scheme is http or https.
// Script, file and application URLs are dropped, since the text comes from a link and would be
// opened outside the application.
TEST_F(ClientServiceUrlTest, ExitUrlIsVisitedOnceAndOnlyForTheWeb)
{
    const struct {
        QString exitUrl;
        bool visited;
    } rows[] = {
        { "https://example.org/bye?x=1&y=2", true },
        { "http://example.org/bye", true },
        { "javascript:alert(1)", false },
        { "file:///etc/passwd", false },
        { "corvane://cmd/login?username=x", false },
        { "", false },
    };
    for (const auto& row : rows) {
        // The exit URL is percent-encoded because it is a value inside another query. Unencoded,
        // the "&y=2" of the first row would end the exitUrl item and become an item of the service
        // URL.
        service->setServiceUrl(roomUrl("room-1", kToken, {}, "rooms.test", 443,
            { { "exitUrl", QString::fromLatin1(QUrl::toPercentEncoding(row.exitUrl)) } }));
        emitted.clear();
        // Left twice on purpose: the second call finds no room, and the exact list below would
        // show a second visit.
        service->leaveRoom();
        service->leaveRoom();
        const auto visits = recorded("visitExitUrl:");
        if (row.visited)
            EXPECT_EQ(visits, std::vector<std::string> { "visitExitUrl:" + row.exitUrl.toStdString() });
        else
            EXPECT_TRUE(visits.empty()) << row.exitUrl.toStdString();
    }
}

// Lower-case letters, digits and the hyphen of "acme-42" are accepted. Upper case, a dot, a space,
// a line break and letters outside ASCII are refused, not converted. The trailing line break has
// its own row because the '$' of a regular expression can match just before it.
TEST_F(ClientServiceUrlTest, VanitySubdomains)
{
    const struct {
        QString text;
        QString stored;
    } rows[] = {
        { "acme-42", "acme-42" },
        { "Acme", "" },
        { "acme.evil", "" },
        { "ac me", "" },
        { "acme\n", "" },
        { QString::fromUtf8("äcme"), "" },
        { "", "" },
    };
    for (const auto& row : rows) {
        // Set to a known value first, so that an empty result shows that a refused text clears the
        // subdomain and does not just leave the earlier one standing.
        service->setVanitySubdomain("before");
        service->setVanitySubdomain(row.text);
        EXPECT_EQ(service->vanitySubdomain(), row.stored) << row.text.toStdString();
    }
    LogCapture::instance().clear();
    service->setVanitySubdomain("before");
    emitted.clear();
    service->setVanitySubdomain("before");
    EXPECT_TRUE(emitted.empty());
}

// A joinRoom link passes through three stages. It is held and a confirmation is requested;
// confirming leaves the current room, marks the join as pending and asks for the company switch;
// once the switch has arrived, the room is joined with the new login token.
TEST_F(ClientServiceUrlTest, JoinLinkIsHeldUntilConfirmed)
{
    joinWithLoginToken("room-1");
    // The link names no subroom, so the confirmation request below carries the lobby id in its
    // place.
    const QUrl link("corvane://cmd/joinRoom?companyId=company-2&roomId=room-7");
    service->setServiceUrl(link);
    // Nothing changes: no leaving, no company switch.
    EXPECT_EQ(service->roomId(), "room-1");
    EXPECT_FALSE(service->hasPendingDirectLinkJoin());
    EXPECT_EQ(emitted,
        (std::vector<std::string> {
            "command:joinRoom", "joinLinkConfirmationRequested:company-2/room-7/" + Subroom::lobbyId().toStdString() }))
        << emittedText();
    EXPECT_FALSE(wasEmitted("requestSwitchCompany:company-2"));

    // The backend's answer to the company switch that the confirmation asks for.
    auth.setReply("SwitchCompany", [] {
        // The reply has to be set before the link is confirmed, as confirming sends the request to
        // the server. It brings a new token for company-2 with the same user.
        authService::v2::SwitchCompanyReply reply;
        reply.set_accesstoken("access-2");
        reply.mutable_accesstokenattributes()->set_companyid("company-2");
        reply.mutable_accesstokenattributes()->set_userid("user-1");
        return reply;
    }());
    // A newer link replaces the held one.
    service->setServiceUrl(QUrl("corvane://cmd/joinRoom?companyId=company-2&roomId=room-8"));
    emitted.clear();
    service->confirmDirectLinkJoin();
    // The old room is left right away, while the new one has to wait: until the switch is
    // answered, the login token still belongs to company-1.
    EXPECT_EQ(service->roomId(), QString());
    EXPECT_TRUE(service->hasPendingDirectLinkJoin());
    // The switch is requested last, when the room has been left and the join is already marked as
    // pending, so an answer finds something to complete.
    EXPECT_TRUE(inOrder({ "roomId:", "pendingDirectLinkJoin:yes", "requestSwitchCompany:company-2" })) << emittedText();

    // The switch arrives: the lobby of the link's room is joined.
    ASSERT_TRUE(waitFor([&] { return service->roomId() == "room-8"; })) << emittedText();
    // room-8 is joined and not room-7, which shows that the later link took the place of the
    // earlier one. Its missing subroom again means the lobby.
    EXPECT_EQ(service->subroomId(), Subroom::lobbyId());
    EXPECT_EQ(service->companyId(), "company-2");
    EXPECT_FALSE(service->hasPendingDirectLinkJoin());
    // The join uses the login token as it is after the switch, so room and token belong to the
    // same company.
    EXPECT_EQ(service->joinToken(), service->loginToken());
    EXPECT_TRUE(inOrder({ "roomId:room-8", "pendingDirectLinkJoin:no" })) << emittedText();
}

// No company switch is needed here, and the join waits on the joinAllowed flag alone. Confirming
// leaves room-1 and keeps the join pending while the flag is still set from that room.
TEST_F(ClientServiceUrlTest, JoinLinkOfTheCurrentCompanyJoinsOnceJoiningIsNotAllowed)
{
    joinWithLoginToken("room-1");
    service->setJoinAllowed(true);
    service->setServiceUrl(QUrl("corvane://cmd/joinRoom?companyId=company-1&roomId=room-2&subroomId=s-2"));
    service->confirmDirectLinkJoin();
    // The previous room's permission to join must be withdrawn first.
    EXPECT_TRUE(service->hasPendingDirectLinkJoin());
    EXPECT_EQ(service->roomId(), QString());
    // Withdrawing the permission is what triggers the pending join, and it happens within this
    // call, so the checks follow without waiting. The subroom named in the link is used, not the
    // lobby.
    service->setJoinAllowed(false);
    EXPECT_EQ(service->roomId(), "room-2");
    EXPECT_EQ(service->subroomId(), "s-2");
    EXPECT_FALSE(wasEmitted("requestSwitchCompany:company-1"));
}

// Cancelling drops the held link, so a later confirmation finds nothing, logs that and leaves
// room-1 alone. A failed switch ends the pending join after the room has already been left, and
// the old room is not joined again.
TEST_F(ClientServiceUrlTest, JoinLinkCancelledOrFailedSwitchChangesNothingMore)
{
    joinWithLoginToken("room-1");
    service->setServiceUrl(QUrl("corvane://cmd/joinRoom?companyId=company-2&roomId=room-7"));
    service->cancelDirectLinkJoin();
    service->confirmDirectLinkJoin();
    EXPECT_EQ(service->roomId(), "room-1");
    EXPECT_EQ(LogCapture::instance().count("no join link awaits confirmation"), 1u);

    // The item x is unknown to the join link and does not keep the link from being held and
    // confirmed.
    service->setServiceUrl(QUrl("corvane://cmd/joinRoom?companyId=company-2&roomId=room-7&x=1"));
    service->confirmDirectLinkJoin();
    ASSERT_TRUE(service->hasPendingDirectLinkJoin());
    // Emitted directly to play the failure of the backend. The pending flag has to be cleared by
    // it, or the join would go on waiting for a switch that will not come.
    emit service->switchCompanyFailed("company-2");
    EXPECT_FALSE(service->hasPendingDirectLinkJoin());
    EXPECT_EQ(service->roomId(), QString());
}

// None of these links asks for a confirmation, but the command itself is announced for each of
// them. A missing item and an empty one are treated alike.
TEST_F(ClientServiceUrlTest, JoinLinkToWhereTheUserIsOrWithMissingItems)
{
    // Joined in the lobby because a link without a subroom means the lobby. That makes the first
    // row point exactly at the present place: company-1, room-1 and lobby.
    joinWithLoginToken("room-1", Subroom::lobbyId());
    const struct {
        QString url;
        const char* error;
    } rows[] = {
        { "corvane://cmd/joinRoom?companyId=company-1&roomId=room-1", nullptr }, // already there
        { "corvane://cmd/joinRoom?roomId=room-1", "required url parameter 'companyId' is empty" },
        { "corvane://cmd/joinRoom?companyId=&roomId=room-1", "required url parameter 'companyId' is empty" },
        { "corvane://cmd/joinRoom?companyId=company-1", "required url parameter 'roomId' is empty" },
    };
    for (const auto& row : rows) {
        LogCapture::instance().clear();
        emitted.clear();
        service->setServiceUrl(QUrl(row.url));
        EXPECT_EQ(emitted, (std::vector<std::string> { "command:joinRoom" })) << row.url.toStdString();
        EXPECT_FALSE(service->hasUnconfirmedDirectLinkJoin());
        // The first row has no error text: a link to the present place is not a mistake and simply
        // has no further effect.
        if (row.error) {
            EXPECT_EQ(LogCapture::instance().count(row.error), 1u) << row.url.toStdString();
        }
    }
    EXPECT_EQ(service->roomId(), "room-1");
}

// A login link may fill in the user name but does not start a sign-in, even with a password in it.
// The password is ignored with a warning, so opening a link cannot sign the user in to an account
// of the link's choosing.
TEST_F(ClientServiceUrlTest, LoginLinkSignsNothingIn)
{
    const QString password = QString::fromLatin1(kSecret.toUtf8().toBase64());
    service->setServiceUrl(QUrl("corvane://cmd/login?username=bob&password=" + password));
    EXPECT_EQ(service->urlUsername(), "bob");
    EXPECT_EQ(emitted, (std::vector<std::string> { "urlUsername:bob", "command:login" })) << emittedText();
    // A call that must not happen cannot be waited for by a condition, so the worker thread is
    // given some time before the server's calls are checked.
    QTest::qWait(100);
    EXPECT_TRUE(server.calls(kPassword).empty());
    const auto warnings = LogCapture::instance().withMessage("ignoring the password of a login link");
    ASSERT_EQ(warnings.size(), 1u);
    // The password is searched for in both forms, decoded here and as the base64 text of the link
    // below.
    EXPECT_EQ(logText().find(kSecret.toStdString()), std::string::npos);
    EXPECT_EQ(logText().find(password.toStdString()), std::string::npos);

    // Signed in, the link is refused with its own warning.
    signIn();
    service->setServiceUrl(QUrl("corvane://cmd/login?username=carol"));
    // The user name is taken from the link even when the login command itself is refused.
    EXPECT_EQ(service->urlUsername(), "carol");
    EXPECT_EQ(
        LogCapture::instance().count("the login command is only supported when not logged in, please log out first"),
        1u);
    EXPECT_FALSE(wasEmitted("requestAuthentication:bob"));
    EXPECT_FALSE(wasEmitted("requestAuthentication:carol"));
}

// The host "cmd" makes a URL a command, and then its roomId and token items do not touch the
// current room or the stored service URL. A command that is not known is still announced by its
// name.
TEST_F(ClientServiceUrlTest, CommandUrlsOnlyAnnounceUnknownCommands)
{
    service->setServiceUrl(roomUrl("room-1", kToken));
    emitted.clear();
    const QUrl command("corvane://cmd/frobnicate?roomId=room-5&token=abc");
    service->setServiceUrl(command);
    service->setServiceUrl(command); // a command URL can be applied again
    // Two signals for two equal URLs: a command is an action and not a state, so the rule that an
    // unchanged service URL does nothing does not hold for it.
    EXPECT_EQ(emitted, (std::vector<std::string> { "command:frobnicate", "command:frobnicate" })) << emittedText();
    EXPECT_EQ(service->roomId(), "room-1");
    EXPECT_EQ(service->serviceUrl(), roomUrl("room-1", kToken));
}

// With nobody signed in there is no session to lose, so the magic token is passed on without
// asking. The service is enabled beforehand because without that it gets no channel to reach the
// server.
TEST_F(ClientServiceUrlTest, MagicTokenWhileSignedOutGoesOnAtOnce)
{
    service->setEnabled(true);
    service->setServiceUrl(
        roomUrl({}, {}, {}, "rooms.test", 443, { { "magicToken", "magic-1" }, { "vanitySubdomain", "acme" } }));
    // The token is signalled last, so whoever reacts to it already finds the vanity subdomain and
    // the magic flag in place.
    EXPECT_TRUE(inOrder({ "vanity:acme", "isMagicLoginToken:yes", "newMagicToken:magic-1" })) << emittedText();
    EXPECT_TRUE(service->isMagicLoginToken());
    // The sign-in service receives it.
    EXPECT_TRUE(waitFor([&] { return !server.calls(kMagic).empty(); }));
}

// Going on with a magic token would replace the signed-in user, so the token and its vanity
// subdomain are held together until confirmed. The room part of the same URL takes effect right
// away.
TEST_F(ClientServiceUrlTest, MagicTokenWhileSignedInIsHeldUntilConfirmed)
{
    signIn();
    const QUrl url = roomUrl("room-1", "join-token-9", {}, "rooms.test", 443,
        { { "magicToken", "magic-2" }, { "vanitySubdomain", "acme" } });
    service->setServiceUrl(url);
    EXPECT_TRUE(wasEmitted("magicTokenConfirmationRequested"));
    EXPECT_FALSE(wasEmitted("newMagicToken:magic-2"));
    EXPECT_FALSE(service->isMagicLoginToken());
    EXPECT_EQ(service->vanitySubdomain(), QString());
    // The rest of the URL is applied.
    EXPECT_EQ(service->roomId(), "room-1");
    EXPECT_TRUE(service->hasUnconfirmedMagicToken());

    // Cancelling forgets the token for good: the confirmation right after it has nothing to pass
    // on.
    service->cancelMagicTokenLogin();
    service->confirmMagicTokenLogin();
    EXPECT_FALSE(wasEmitted("newMagicToken:magic-2"));

    // Leaving first makes applying the same URL a real change again, with room-1 to be joined and
    // the magic token to be held once more.
    service->leaveRoom();
    service->setServiceUrl(url);
    emitted.clear();
    service->confirmMagicTokenLogin();
    // Confirming gives the same three signals in the same order as the signed-out case, and
    // nothing besides them.
    EXPECT_EQ(emitted, (std::vector<std::string> { "vanity:acme", "isMagicLoginToken:yes", "newMagicToken:magic-2" }))
        << emittedText();
}

// The form of the link depends on how the room was joined. With a room token it is the service URL
// itself, token included. With the login token it is a joinRoom command with the company and room
// ids, which keeps the personal login token out of a link meant to be passed on.
TEST_F(ClientServiceUrlTest, JoinRoomCommandUrlBothWays)
{
    service->setServiceUrl(roomUrl("room-1", kToken));
    EXPECT_EQ(service->joinRoomCommandUrl(), roomUrl("room-1", kToken));

    service->leaveRoom();
    joinWithLoginToken("room-1", "sub-1");
    EXPECT_EQ(service->joinRoomCommandUrl(),
        QUrl("corvane://cmd/joinRoom?companyId=company-1&roomId=room-1&subroomId=sub-1"));
    // Without a subroom the item is left out altogether and not written with an empty value.
    service->joinRoom("room-2");
    EXPECT_EQ(service->joinRoomCommandUrl(), QUrl("corvane://cmd/joinRoom?companyId=company-1&roomId=room-2"));
}

// The rows are URLs that QUrl cannot parse: a port above 65535, a negative port, a space in the
// host, an unclosed IPv6 bracket and a port that is no number. Each must leave the session as it
// was and be logged without its secret.
TEST_F(ClientServiceUrlTest, BadInputChangesNothingMoreThanItShould)
{
    service->setServiceUrl(roomUrl("room-1", kToken, "sub-1"));
    const QUrl before = service->serviceUrl();
    const struct {
        QString url;
        bool invalid;
    } rows[] = {
        { "corvane://rooms.test:70000/?roomId=x&token=" + kSecret, true },
        { "corvane://rooms.test:-1/?roomId=x&token=" + kSecret, true },
        { "corvane://ro oms.test/?roomId=x&token=" + kSecret, true },
        { "corvane://[::1/?roomId=x&token=" + kSecret, true },
        { "corvane://rooms.test:abc/?token=" + kSecret, true },
    };
    for (const auto& row : rows) {
        LogCapture::instance().clear();
        emitted.clear();
        service->setServiceUrl(QUrl(row.url));
        EXPECT_EQ(
            LogCapture::instance().count("service url is not valid - will not change anything"), row.invalid ? 1u : 0u)
            << row.url.toStdString();
        // Resetting the error code is the one signal tolerated here. Any signal about room, token
        // or URL would mean that part of a broken URL was applied.
        EXPECT_TRUE(emitted.empty() || emitted == std::vector<std::string> { "errorCode:NoError" })
            << row.url.toStdString() << emittedText();
        EXPECT_EQ(service->serviceUrl(), before);
        EXPECT_EQ(logText().find(kSecret.toStdString()), std::string::npos) << logText();
    }

    // Port 0 names no endpoint: the room is known, but it is no valid service.
    service->setEnabled(true);
    // QUrl accepts port 0, so the items are read and the room changes. The service was enabled
    // just before, which leaves the port as the only reason why no channel exists.
    service->setServiceUrl(QUrl("corvane://rooms.test:0/?roomId=room-3&token=" + base64(kToken)));
    EXPECT_EQ(service->roomId(), "room-3");
    EXPECT_FALSE(service->validService());
    EXPECT_FALSE(service->grpcChannel());

    // A very long URL is taken like any other, and logged masked.
    LogCapture::instance().clear();
    // 100000 characters, to show that the room id is not cut and that masking still works on a URL
    // of that length.
    const QString longRoom(100000, 'r');
    service->setServiceUrl(QUrl("corvane://rooms.test/?roomId=" + longRoom + "&token=" + kSecret));
    EXPECT_EQ(service->roomId(), longRoom);
    EXPECT_EQ(logText().find(kSecret.toStdString()), std::string::npos);

    // A host with odd characters is taken decoded, as the URL library reads it.
    service->setServiceUrl(QUrl("corvane://xn--rms-sna.test/?roomId=room-4&token=" + base64(kToken)));
    EXPECT_EQ(service->roomId(), "room-4");
}

// The secret is placed in each item that may carry one: token, exitUrl, refreshedToken,
// magicToken, username and password. Valid room URLs, commands and an unparsable URL are all
// covered, as each could be logged in a different way.
TEST_F(ClientServiceUrlTest, EveryLoggedUrlIsMasked)
{
    const QString password = QString::fromLatin1(kSecret.toUtf8().toBase64());
    const QString urls[] = {
        "corvane://rooms.test/?roomId=room-1&token=" + kSecret + "&exitUrl=https://x.test/" + kSecret,
        "corvane://rooms.test/?roomId=room-1&token=" + kSecret + "&refreshedToken=" + kSecret,
        "corvane://rooms.test/?magicToken=" + kSecret,
        "corvane://cmd/login?username=" + kSecret + "&password=" + password,
        "corvane://cmd/joinRoom?username=" + kSecret + "&companyId=c&roomId=r",
        "corvane://rooms.test:99999/?token=" + kSecret,
    };
    for (const QString& url : urls)
        service->setServiceUrl(QUrl(url));
    // Guards against an empty success: if the URLs were not logged at all, the searches below
    // would find no secret either.
    ASSERT_GE(LogCapture::instance().count("parsing url"), 5u);
    const std::string log = logText();
    EXPECT_EQ(log.find(kSecret.toStdString()), std::string::npos) << log;
    EXPECT_EQ(log.find(password.toStdString()), std::string::npos) << log;
    // The item name stays readable and only its value is replaced, so a log still tells which
    // items a URL had.
    EXPECT_NE(log.find("token=..."), std::string::npos) << log;
}

// ---- error code and sign-in outcomes ----------------------------------------------

TEST_F(ClientServiceUrlTest, TokenErrorWhileJoinedWithTheLoginTokenLeavesTheRoom)
{
    // The room-information read is refused with an outdated token.
    testsupport::CallScript script;
    // The script is set before joining, because joining starts the room list read that receives
    // it. Status 1049 in the trailing metadata arrives as TokenOutdated.
    script.trailingMetadata = { { "corvane.status", "1049" } };
    server.setScript(kRoomList, script);
    joinWithLoginToken("room-1");
    ASSERT_TRUE(waitFor([&] { return wasEmitted("errorCode:TokenOutdated"); })) << emittedText();
    // The error code is set before the room is left, and tokenError comes in between, so listeners
    // learn the cause before they see the room go.
    EXPECT_TRUE(inOrder({ "errorCode:TokenOutdated", "tokenError:TokenOutdated", "roomIdAboutToChange", "roomId:" }))
        << emittedText();
    EXPECT_EQ(service->roomId(), QString());
    EXPECT_EQ(service->errorCode(), ServiceError::TokenOutdated);
    // Leaving the room afterwards neither sets the code a second time nor clears it.
    EXPECT_EQ(LogCapture::instance().count("ClientService setting error code"), 1u);
}

// Here the refused token came with the room URL and is not the login token. The error therefore
// says nothing about the sign-in: no tokenError is signalled and the user stays signed in,
// although the room is left.
TEST_F(ClientServiceUrlTest, TokenErrorWithARoomTokenIsOnlyShown)
{
    testsupport::CallScript script;
    script.trailingMetadata = { { "corvane.status", "1002" } };
    server.setScript(kRoomList, script);
    signIn();
    service->setServiceUrl(roomUrl("room-1", kToken));
    ASSERT_TRUE(waitFor([&] { return wasEmitted("errorCode:AuthenticationFailed"); })) << emittedText();
    EXPECT_TRUE(recorded("tokenError:").empty());
    // Still fatal: the room is left.
    EXPECT_EQ(service->roomId(), QString());
    EXPECT_TRUE(service->loggedIn());
}

// Of the version check's outcomes, InternalError is ignored, so a check that merely failed does
// not end a session, while VersionOutdated is fatal and leaves the room.
TEST_F(ClientServiceUrlTest, VersionCheckAndSignInOutcomes)
{
    joinWithLoginToken("room-1");
    service->onVersionCheckError(ServiceError::InternalError);
    EXPECT_EQ(service->errorCode(), ServiceError::NoError);
    EXPECT_EQ(service->roomId(), "room-1");

    // A sign-in that starts leaves the room.
    LogCapture::instance().clear();
    service->setAuthenticationCode(AuthenticationService::Busy);
    EXPECT_EQ(service->roomId(), QString());
    // The same code again is no change. The single log record shows that leaving the room is tied
    // to the change and not to each report.
    service->setAuthenticationCode(AuthenticationService::Busy);
    EXPECT_EQ(LogCapture::instance().count("authentication code changed"), 1u);

    service->joinRoom("room-1");
    service->onVersionCheckError(ServiceError::VersionOutdated);
    EXPECT_EQ(service->errorCode(), ServiceError::VersionOutdated);
    EXPECT_EQ(service->roomId(), QString());
    service->clearErrorCode();
    EXPECT_EQ(service->errorCode(), ServiceError::NoError);
}

// A stale login token matters only to a room that was joined with it. The room URL brings its own
// token, so room-1 stays, whereas room-2 comes from joinRoom() and is left.
TEST_F(ClientServiceUrlTest, StaleLoginTokenLeavesOnlyARoomJoinedWithIt)
{
    signIn();
    service->setServiceUrl(roomUrl("room-1", kToken));
    emit service->authenticationService()->loginTokenStale();
    // The signal belongs to an object on a worker thread, so a queued connection may be involved.
    // Processing events delivers it before the room is checked, which counts most where nothing is
    // expected to change.
    QCoreApplication::processEvents();
    EXPECT_EQ(service->roomId(), "room-1");
    service->joinRoom("room-2");
    emit service->authenticationService()->loginTokenStale();
    QCoreApplication::processEvents();
    EXPECT_EQ(service->roomId(), QString());
}

// ---- room requests -----------------------------------------------------------------

TEST_F(ClientServiceUrlTest, ChatTextsUpToTheirLimit)
{
    QSignalSpy sent(service.get(), &ClientService::sendChatMessageRequested);
    EXPECT_FALSE(service->sendChat("hi", "user-1", "sub-1"));
    EXPECT_EQ(LogCapture::instance().count("cannot send chat msg because client is not in a room"), 1u);
    service->setServiceUrl(roomUrl("room-1", kToken));

    // The limit is 5000 bytes of UTF-8, not characters. This text has only 2000 characters but
    // takes 6000 bytes, so it is refused. In the rows, 4999 letters and a two-byte character make
    // 5001, while 1666 * 3 + 2 is exactly 5000.
    const QString threeByte(2000, QChar(0x20AC)); // each 3 bytes in UTF-8
    const struct {
        QString text;
        bool accepted;
    } rows[] = {
        { QString(5000, 'a'), true },
        { QString(5001, 'a'), false },
        { QString(4999, 'a') + QChar(0xE9), false }, // 5001 bytes
        { threeByte, false },
        { QString(1666, QChar(0x20AC)) + "ab", true }, // 5000 bytes
        { QString(), true },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(service->canSendChat(row.text), row.accepted) << row.text.size();
        EXPECT_EQ(service->sendChat(row.text, "user-1", "sub-1"), row.accepted) << row.text.size();
    }
    const auto tooLarge = LogCapture::instance().withMessage("cannot send chat message because it is too large");
    // Three rows are refused and each was put to both canSendChat() and sendChat(). Three records
    // and not six show that the mere question is not logged.
    ASSERT_EQ(tooLarge.size(), 3u);
    // The logged size counts characters, so the 6000-byte text appears as 2000.
    EXPECT_EQ(tooLarge[2].field("msgSize"), "2000");
    ASSERT_EQ(sent.size(), 3);
    // The caller gives text, user and subroom, and the service adds the id of the current room.
    EXPECT_EQ(sent[0], (QList<QVariant> { "user-1", "sub-1", "room-1", QString(5000, 'a') }));
}

// Sender, receiver and room are checked in that order, and the first failure ends the call. Each
// row passes the checks before its own: the first has everything missing and still reports the
// sender alone.
TEST_F(ClientServiceUrlTest, DirectMessageChecksInTheirOrder)
{
    QSignalSpy toUser(service.get(), &ClientService::sendDirectMsgToUserRequested);
    QSignalSpy toSubroom(service.get(), &ClientService::sendDirectMsgToSubroomRequested);
    QSignalSpy toRoom(service.get(), &ClientService::sendDirectMsgToRoomRequested);
    const struct {
        std::function<bool()> send;
        const char* warning;
    } rows[] = {
        { [&] { return service->sendDirectMsgToUser("t", "", ""); },
            "cannot send direct msg because senderId is empty" },
        { [&] { return service->sendDirectMsgToUser("t", "me", ""); },
            "cannot send direct msg because receiverId is empty" },
        { [&] { return service->sendDirectMsgToUser("t", "me", "you"); },
            "cannot send direct msg because _roomId is empty" },
        { [&] { return service->sendDirectMsgToSubroom("t", "", ""); },
            "cannot send direct msg because senderId is empty" },
        { [&] { return service->sendDirectMsgToSubroom("t", "me", ""); },
            "cannot send direct msg because receiverSubroomId is empty" },
        { [&] { return service->sendDirectMsgToSubroom("t", "me", "s"); },
            "cannot send direct msg because _roomId is empty" },
        { [&] { return service->sendDirectMsgToCurrentRoom("t", ""); },
            "cannot send direct msg because senderId is empty" },
        { [&] { return service->sendDirectMsgToCurrentRoom("t", "me"); },
            "cannot send direct msg because _roomId is empty" },
    };
    for (const auto& row : rows) {
        LogCapture::instance().clear();
        EXPECT_FALSE(row.send());
        std::vector<CapturedRecord> warnings;
        for (const auto& record : LogCapture::instance().records()) {
            // Other objects write to the same log, so only records of ClientService are counted.
            // Exactly one per call proves that checking stops at the first failure.
            if (record.field("obj") == "ClientService")
                warnings.push_back(record);
        }
        ASSERT_EQ(warnings.size(), 1u) << row.warning << describe(warnings);
        EXPECT_EQ(warnings[0].message, row.warning);
        EXPECT_EQ(warnings[0].level, flog::WARN);
    }
    service->setServiceUrl(roomUrl("room-1", kToken, "sub-1"));
    EXPECT_TRUE(service->sendDirectMsgToUser(QString(9000, 'x'), "me", "you")); // no size limit
    EXPECT_TRUE(service->sendDirectMsgToSubroom("t", "me", "sub-2"));
    EXPECT_TRUE(service->sendDirectMsgToCurrentRoom("t", "me"));
    ASSERT_EQ(toUser.size(), 1);
    // The room id appears twice, once with the sender's subroom and once with the receiver. The
    // long text is the argument after these five and is not compared.
    EXPECT_EQ(toUser[0].mid(0, 5), (QList<QVariant> { "me", "room-1", "sub-1", "you", "room-1" }));
    ASSERT_EQ(toSubroom.size(), 1);
    EXPECT_EQ(toSubroom[0], (QList<QVariant> { "me", "room-1", "sub-1", "sub-2", "room-1", "t" }));
    ASSERT_EQ(toRoom.size(), 1);
    EXPECT_EQ(toRoom[0], (QList<QVariant> { "me", "room-1", "sub-1", "room-1", "t" }));
}

// These requests are passed on as signals and do not change the service's own state. Most of them
// need a current room, whose id is added to the signal.
TEST_F(ClientServiceUrlTest, PermissionHandRoleLobbyAndWaitingRoomRequests)
{
    QSignalSpy permissions(service.get(), &ClientService::setUserPermissionFlag);
    QSignalSpy hands(service.get(), &ClientService::requestHandStateChange);
    QSignalSpy roles(service.get(), &ClientService::requestUserRoleChange);
    QSignalSpy lobby(service.get(), &ClientService::requestMoveUsersToLobby);
    QSignalSpy waitingRoom(service.get(), &ClientService::requestWaitingRoomEnabledChanged);
    QSignalSpy welcomeNote(service.get(), &ClientService::requestWaitingRoomWelcomeNoteChanged);
    QSignalSpy enabledChanged(service.get(), &ClientService::waitingRoomEnabledChanged);

    service->modifyUserPermissionFlag("u", UserPermissionType::Chat, true);
    service->changeHandState("u", UserHandState::Raised);
    EXPECT_EQ(permissions.size() + hands.size(), 0);
    service->setServiceUrl(roomUrl("room-1", kToken));
    service->modifyUserPermissionFlag("u", UserPermissionType::Chat, true);
    service->changeHandState("", UserHandState::Raised); // refused even in a room
    service->changeHandState("u", UserHandState::Lowered);
    // This request takes the room id from the caller, so a role can be set in room-9 while the
    // user is in room-1.
    service->setUserRole("room-9", "u", "moderators");
    service->moveUsersToLobby({ "a", "b" });
    ASSERT_EQ(permissions.size(), 1);
    EXPECT_EQ(permissions[0].at(0), "room-1");
    ASSERT_EQ(hands.size(), 1);
    EXPECT_EQ(hands[0].mid(0, 2), (QList<QVariant> { "u", "room-1" }));
    ASSERT_EQ(roles.size(), 1);
    EXPECT_EQ(roles[0], (QList<QVariant> { "room-9", "u", "moderators" }));
    ASSERT_EQ(lobby.size(), 1);
    EXPECT_EQ(lobby[0], (QList<QVariant> { "room-1", QStringList { "a", "b" } }));
    // Two refusals for different reasons: the call made outside a room and the one with an empty
    // user id.
    EXPECT_EQ(LogCapture::instance().count("cannot change hand state"), 2u);
    EXPECT_EQ(LogCapture::instance().count("cannot modify permissions because room is invalid"), 1u);

    // Writes of the waiting-room properties only request.
    EXPECT_TRUE(service->setProperty("waitingRoomEnabled", true));
    // setProperty() returns true because the property is writable, not because the value was
    // taken. The getters keep their old values until updateWaitingRoomState() brings the room's
    // report.
    EXPECT_TRUE(service->setProperty("waitingRoomWelcomeNote", "hello"));
    EXPECT_FALSE(service->waitingRoomEnabled());
    EXPECT_EQ(service->waitingRoomWelcomeNote(), QString());
    ASSERT_EQ(waitingRoom.size(), 1);
    EXPECT_EQ(waitingRoom[0], (QList<QVariant> { "room-1", true }));
    ASSERT_EQ(welcomeNote.size(), 1);
    EXPECT_EQ(welcomeNote[0], (QList<QVariant> { "room-1", "hello" }));
    // The room's report changes them.
    service->updateWaitingRoomState(true, "hello");
    service->updateWaitingRoomState(true, "hello");
    EXPECT_TRUE(service->waitingRoomEnabled());
    EXPECT_EQ(service->waitingRoomWelcomeNote(), "hello");
    // The equal second report is not signalled again.
    EXPECT_EQ(enabledChanged.size(), 1);
}

TEST_F(ClientServiceUrlTest, ValuesReportedToTheRoomChangeOnlyOnChange)
{
    QSignalSpy coffee(service.get(), &ClientService::coffeeBreakChanged);
    QSignalSpy recording(service.get(), &ClientService::localRecordingStateChanged);
    QSignalSpy bandwidth(service.get(), &ClientService::bandwidthModeChanged);
    QSignalSpy channel(service.get(), &ClientService::deployChannelChanged);
    // Every setter is called twice with the same value. The first call changes the value and the
    // second must stay silent, so each spy ends at one.
    for (int i = 0; i < 2; ++i) {
        service->setCoffeeBreak(true);
        service->setLocalRecordingState(QMediaRecorder::RecordingState);
        service->setBandwidthMode(BandwidthManager::Minimum);
        service->setDeployChannel(DeployChannel::Beta);
    }
    EXPECT_EQ(coffee.size(), 1);
    EXPECT_EQ(recording.size(), 1);
    EXPECT_EQ(bandwidth.size(), 1);
    EXPECT_EQ(channel.size(), 1);
    const auto records = LogCapture::instance().withMessage("setting local recording state");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].field("state"), "RecordingState");
}

// switchCompany() does nothing while no company is known, and nothing when the given company is
// already the current one. Of the three calls only the last becomes a request.
TEST_F(ClientServiceUrlTest, CompanyFollowsTheCompanyModel)
{
    QSignalSpy switches(service.get(), &ClientService::requestSwitchCompany);
    service->switchCompany("company-2"); // no company known yet
    EXPECT_EQ(switches.size(), 0);
    signIn();
    // The company arrives some time after the sign-in itself, so it has to be waited for before a
    // switch can be tried.
    ASSERT_TRUE(waitFor([&] { return service->company() != nullptr; }));
    EXPECT_EQ(service->company()->id(), "company-1");
    service->switchCompany("company-1");
    service->switchCompany("company-2");
    ASSERT_EQ(switches.size(), 1);
    EXPECT_EQ(switches[0].at(0), "company-2");
}

TEST_F(ClientServiceUrlTest, SignedInUserChangeForgetsPasscodes)
{
    service->setServiceUrl(roomUrl("room-1", kToken));
    // Created after the room URL has been applied, so that signals from joining do not count.
    QSignalSpy active(service.get(), &ClientService::passcodeBackoffActiveChanged);
    service->setLoggedInSelfUserId("user-1");
    service->setLoggedInSelfUserId("user-1");
    // The user id is set twice but changes once, and the passcode state is reset only on that
    // change.
    EXPECT_EQ(active.size(), 1);
    // Room id and passcode are joined without a separator and hashed with SHA-256. As the room id
    // is part of it, the same passcode gives a different hash in another room.
    EXPECT_EQ(ClientService::passcodeHash("room-1", "pass"),
        QCryptographicHash::hash("room-1pass", QCryptographicHash::Sha256));
}

// Counts 0 to 2 cost no delay. From 3 on it doubles, 2000, 4000, 8000, and stays at 8000.
TEST_F(ClientServiceUrlTest, BackoffDelays)
{
    const int expected[] = { 0, 0, 0, 2000, 4000, 8000, 8000, 8000 };
    for (int n = 0; n < 8; ++n)
        EXPECT_EQ(ClientService::passcodeBackoffDelay(n).count(), expected[n]) << n;
    // Doubling for such a count would overflow any integer, so the cap has to be applied without
    // computing the doubled value.
    EXPECT_EQ(ClientService::passcodeBackoffDelay(1000000).count(), 8000);
}

// ---- worker services ---------------------------------------------------------------

TEST_F(ClientServiceUrlTest, WorkerServicesRunOnTheirNamedThreadsUntilShutdown)
{
    // Each worker lives on a thread of its own, named after it. Calls between them and the service
    // cross threads, which is why so many tests here wait for results.
    const std::pair<QObject*, QString> services[] = {
        { service->grpcService(), "GrpcServiceThread" },
        { service->authenticationService(), "AuthenticationServiceThread" },
        { service->errorService(), "ErrorServiceThread" },
    };
    for (const auto& [object, name] : services) {
        ASSERT_NE(object, nullptr) << name.toStdString();
        EXPECT_EQ(object->thread()->objectName(), name);
        EXPECT_NE(object->thread(), QThread::currentThread());
    }
    EXPECT_EQ(service->credentialsManager()->thread(), QThread::currentThread());

    // The auto-login without a store answers at once.
    QSignalSpy autoLoginFailed(service.get(), &ClientService::autoLoginFailed);
    emit service->requestAutoLogin();
    // Checked without waiting: with no credentials store the failure is signalled from within the
    // request.
    EXPECT_EQ(autoLoginFailed.size(), 1);

    service->setEnabled(true);
    // After shutdown the accessors return null, so code that may run late has to check them before
    // use.
    requestShutdown();
    EXPECT_EQ(service->grpcService(), nullptr);
    EXPECT_EQ(service->authenticationService(), nullptr);
    EXPECT_EQ(service->errorService(), nullptr);

    // Requests go nowhere now, and nothing is made again.
    server.clearCalls();
    // The channel count is taken after shutdown, so a channel made by one of the calls below would
    // show as a difference.
    const size_t channelsBefore = channelRequests.size();
    emit service->requestAuthentication("alice", "secret");
    emit service->onServiceError(ErrorInfo {});
    service->setServiceUrl(roomUrl("room-1", kToken));
    service->setJoinAllowed(true);
    service->forceRefreshConnection();
    // Gives late work a chance to surface, since the checks below are for things that must not
    // happen.
    QTest::qWait(200);
    EXPECT_TRUE(server.calls().empty());
    EXPECT_EQ(channelRequests.size(), channelsBefore);
    EXPECT_FALSE(service->userServiceHandler().hasService());
}

// Channels are given the CA certificates of Qt's default SSL configuration as one PEM text, in the
// same order as the list. The certificates come from Qt, so gRPC trusts the same roots as the rest
// of the application.
TEST_F(ClientServiceUrlTest, RootCertificatesOfTheDefaultConfigurationReachTheChannels)
{
    QByteArray expected;
    for (const auto& certificate : QSslConfiguration::defaultConfiguration().caCertificates())
        expected += certificate.toPem();
    EXPECT_EQ(service->rootCertificatesPem(), expected);
    service->setEnabled(true);
    ASSERT_FALSE(channelRequests.empty());
    // No service URL was set, so the first channel goes to the platform host on port 443.
    EXPECT_EQ(channelRequests[0], (std::pair<QString, int>(PlatformEnv().hostname(), 443)));
    EXPECT_EQ(lastPem, expected);
}

// Every value is refused here, Production included: no signal is sent and the environment stays
// the default one.
TEST_F(ClientServiceUrlTest, PlatformEnvironmentIsNotSwitchedInThisBuild)
{
    for (auto env : { PlatformEnv::Staging, PlatformEnv::Dev, PlatformEnv::Custom, PlatformEnv::Production }) {
        QSignalSpy changed(service.get(), &ClientService::platformEnvChanged);
        service->setPlatformEnvironment(env);
        EXPECT_EQ(changed.size(), 0);
        EXPECT_EQ(service->platformEnv(), PlatformEnv());
    }
}

TEST_F(ClientServiceUrlTest, LogoutClearsTheVanityDomainAndTheMagicFlag)
{
    service->setEnabled(true);
    service->setServiceUrl(
        roomUrl({}, {}, {}, "rooms.test", 443, { { "magicToken", "magic-1" }, { "vanitySubdomain", "acme" } }));
    ASSERT_TRUE(service->isMagicLoginToken());
    emit service->requestLogout();
    // The logout is handled asynchronously, so the flag is polled. The subdomain is then read
    // without a further wait, which requires it to be cleared no later than the flag.
    ASSERT_TRUE(waitFor([&] { return !service->isMagicLoginToken(); }));
    EXPECT_EQ(service->vanitySubdomain(), QString());
}

} // namespace
