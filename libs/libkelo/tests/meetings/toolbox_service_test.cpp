// The toolbox service on "ToolboxServiceThread" against the fake toolbox
// service on a loopback TLS server, and its internal actions against loopback
// HTTPS peers. Each step runs on the service's thread; the refresh timer is
// read there and stopped, so no refresh of its own runs between two steps.
#include "backend/call_fixture.h"
#include "event_waits.h"
#include "fake_toolbox_service.h"
#include "https_test_server.h"
#include "log_capture.h"
#include "meetings/toolbox_service.h"
#include "refusing_port.h"
#include "service_thread_step.h"
#include "tls_test_server.h"
#include "toolbox_fixtures.h"
#include "utils.h"

#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTest>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

using namespace testsupport;
using namespace toolboxFixtures;
using namespace std::chrono_literals;

namespace {

constexpr char kListTools[] = "/toolboxService.internal/ListTools";
const QByteArray kJoinToken = "join-token";
const QString kRoom = QStringLiteral("room-1");

struct Identity {
    QSslCertificate certificate;
    QSslKey key;
};

Identity identity(const IssuedCertificate& issued)
{
    return { QSslCertificate(QByteArray::fromStdString(issued.certificatePem), QSsl::Pem),
        QSslKey(QByteArray::fromStdString(issued.privateKeyPem), QSsl::Ec, QSsl::Pem) };
}

class ToolboxServiceTest : public CallFixture {
protected:
    void SetUp() override
    {
        qRegisterMetaType<QList<ToolboxCardInfo>>("QList<ToolboxCardInfo>");
        qRegisterMetaType<QList<ToolboxOptionInfo>>("QList<ToolboxOptionInfo>");
        qRegisterMetaType<QSet<QString>>("QSet<QString>");
        start({ &fake });
        // Internal actions use the default TLS configuration: it trusts the test authority.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificate(
            QSslCertificate(QByteArray::fromStdString(server.certificateAuthority().certificatePem()), QSsl::Pem));
        QSslConfiguration::setDefaultConfiguration(configuration);

        service = new ToolboxService;
        finished = std::make_unique<QSignalSpy>(
            service->findChild<QNetworkAccessManager*>(), &QNetworkAccessManager::finished);
        utils::moveToNewThread(service, QStringLiteral("ToolboxServiceThread"));
    }

    void TearDown() override { EXPECT_TRUE(testsupport::deleteWithItsThread(service)); }

    int onService(const std::function<void()>& f, bool stopTimer = true)
    {
        return runOnServiceThread(service, f, stopTimer);
    }

    int makeReady()
    {
        return onService([this] {
            service->setChannel(channel);
            service->setToken(kJoinToken);
            service->setRoomId(kRoom);
            service->setLocale("de-DE");
            service->setEnabled(true);
        });
    }

    void reply(
        std::initializer_list<toolboxService::Card> cards, std::initializer_list<toolboxService::Option> controls = {})
    {
        toolboxService::ListToolsReply message;
        for (const auto& c : cards)
            *message.add_cards() = c;
        for (const auto& c : controls)
            *message.add_controls() = c;
        fake.setReply("ListTools", message);
    }

    int refresh()
    {
        return onService([this] { service->refresh(); });
    }

    // Waits until |count| internal actions have finished on the service's
    // thread; the refresh timer keeps running.
    bool actionsFinished(int count)
    {
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            int done = 0;
            onService([&] { done = finished->count(); }, false);
            if (done >= count)
                return true;
            QTest::qWait(20);
        }
        return false;
    }

    LogCapture log;
    FakeToolboxService fake;
    ToolboxService* service = nullptr;
    std::unique_ptr<QSignalSpy> finished;
};

} // namespace

TEST_F(ToolboxServiceTest, RefreshesOnceReadyAndAtItsIntervals)
{
    EXPECT_EQ(onService({}), -1) << "armed at construction, but not ready";
    EXPECT_EQ(onService([this] {
        service->setChannel(channel);
        service->setToken(kJoinToken);
        service->setEnabled(true);
    }),
        -1)
        << "no room yet";
    EXPECT_EQ(refresh(), -1);
    EXPECT_EQ(log.count("aborting request tools call because room id is empty"), 1u);
    EXPECT_TRUE(server.calls().empty());

    // The first refresh 1000 ms after the last input.
    EXPECT_EQ(onService([this] { service->setRoomId(kRoom); }), 1000);
    EXPECT_EQ(onService([this] { service->setLocale("de-DE"); }), 1000);
    EXPECT_EQ(refresh(), 10000);
    const auto call = server.lastCall(kListTools);
    ASSERT_TRUE(call);
    EXPECT_EQ(token(*call), kJoinToken);
    const auto request = call->request<toolboxService::ListToolsRequest>();
    EXPECT_EQ(request.roomid(), "room-1");
    EXPECT_EQ(request.locale(), "de-DE");
    EXPECT_FALSE(request.GetReflection()->HasField(request, request.GetDescriptor()->FindFieldByName("accessInfo")));
    const auto deadline
        = std::chrono::duration_cast<std::chrono::milliseconds>(call->deadline - std::chrono::system_clock::now());
    EXPECT_GT(deadline.count(), 500);
    EXPECT_LE(deadline.count(), 2500);

    // The live stream: 60000 ms and a refresh at once; down again: 10000 ms.
    EXPECT_EQ(onService([this] { service->setLiveServiceConnected(true); }), 0);
    EXPECT_EQ(service->refreshInterval(), 60000ms);
    EXPECT_EQ(refresh(), 60000);
    EXPECT_EQ(onService([this] { service->setLiveServiceConnected(false); }), 10000);
    EXPECT_EQ(refresh(), 10000);

    // Switched off: no more refreshes.
    EXPECT_EQ(onService([this] { service->setEnabled(false); }), -1);
    EXPECT_FALSE(service->isEnabled());
    EXPECT_EQ(refresh(), -1);
    EXPECT_EQ(log.count("aborting request tools because service is not enabled"), 1u);
    EXPECT_EQ(server.calls(kListTools).size(), 3u);
}

TEST_F(ToolboxServiceTest, RepliesAreReconciledWithWhatWasAnnounced)
{
    makeReady();
    QSignalSpy cardsUpdated(service, &ToolboxService::cardsUpdated);
    QSignalSpy cardsRemoved(service, &ToolboxService::cardsRemoved);
    QSignalSpy controlsUpdated(service, &ToolboxService::controlsUpdated);
    QSignalSpy controlsRemoved(service, &ToolboxService::controlsRemoved);
    const auto c1 = wireOption("c1");
    const auto c2 = wireOption("c2");
    const auto c3 = wireOption("c3");
    reply({ wireCard("poll", 2, { "vote", "close" }), wireCard("notes", 1), wireCard("poll", 5, { "vote" }) },
        { c1, c2, c3 });
    refresh();
    ASSERT_EQ(cardsUpdated.count(), 1);
    const auto cards = cardsUpdated.at(0).at(0).value<QList<ToolboxCardInfo>>();
    EXPECT_EQ(idsOf(cards), (QStringList { "notes", "poll" })) << "one card per id, the later one";
    EXPECT_EQ(cards.at(1).sort, 5);
    EXPECT_EQ(cards.at(1).options.keys(), QStringList { "vote" });
    ASSERT_EQ(controlsUpdated.count(), 1);
    const auto controls = controlsUpdated.at(0).at(0).value<QList<ToolboxOptionInfo>>();
    EXPECT_EQ(idsOf(controls), (QStringList { "c1", "c2", "c3" }));
    EXPECT_EQ(controls.at(2).sort, 2);

    // The same reply again: nothing.
    refresh();
    EXPECT_EQ(cardsUpdated.count() + controlsUpdated.count() + cardsRemoved.count() + controlsRemoved.count(), 2);

    // The last control moved to the front: every position changed.
    reply({ wireCard("notes", 1), wireCard("poll", 5, { "vote" }) }, { c3, c1, c2 });
    refresh();
    ASSERT_EQ(controlsUpdated.count(), 2);
    EXPECT_EQ(idsOf(controlsUpdated.at(1).at(0).value<QList<ToolboxOptionInfo>>()), (QStringList { "c1", "c2", "c3" }));
    EXPECT_EQ(cardsUpdated.count(), 1);

    // A partial reply without "notes" and "c2": updates pass, removals wait.
    reply({ wireCard("poll", 6, { "vote" }) }, { c3, c1 });
    CallScript partial;
    partial.trailingMetadata = { { "corvane.status", "5" } };
    server.setScript(kListTools, partial);
    refresh();
    ASSERT_EQ(cardsUpdated.count(), 2);
    EXPECT_EQ(idsOf(cardsUpdated.at(1).at(0).value<QList<ToolboxCardInfo>>()), QStringList { "poll" });
    EXPECT_EQ(cardsRemoved.count(), 0);
    EXPECT_EQ(controlsRemoved.count(), 0);
    EXPECT_EQ(log.count("partial RPC error"), 1u);

    // The next full reply without them announces their removal.
    server.clearScripts();
    refresh();
    ASSERT_EQ(cardsRemoved.count(), 1);
    EXPECT_EQ(cardsRemoved.at(0).at(0).value<QSet<QString>>(), QSet<QString> { "notes" });
    ASSERT_EQ(controlsRemoved.count(), 1);
    EXPECT_EQ(controlsRemoved.at(0).at(0).value<QSet<QString>>(), QSet<QString> { "c2" });
    EXPECT_EQ(cardsUpdated.count(), 2);

    // A room change announces everything as removed, then refreshes a second later.
    EXPECT_EQ(onService([this] { service->setRoomId("room-2"); }), 1000);
    ASSERT_EQ(cardsRemoved.count(), 2);
    EXPECT_EQ(cardsRemoved.at(1).at(0).value<QSet<QString>>(), QSet<QString> { "poll" });
    ASSERT_EQ(controlsRemoved.count(), 2);
    EXPECT_EQ(sorted(controlsRemoved.at(1).at(0).value<QSet<QString>>()), (QStringList { "c1", "c3" }));
    refresh();
    EXPECT_EQ(server.lastCall(kListTools)->request<toolboxService::ListToolsRequest>().roomid(), "room-2");
    EXPECT_EQ(cardsUpdated.count(), 3) << "the new room's cards are new again";
}

TEST_F(ToolboxServiceTest, UnknownStylesAndTypesFallBack)
{
    makeReady();
    QSignalSpy controlsUpdated(service, &ToolboxService::controlsUpdated);
    reply({},
        { wireOption("style", toolboxService::BUTTON, 7), wireOption("type", 9),
            wireOption("disabled", toolboxService::CHECKBOX, toolboxService::DANGER, 1),
            wireOption("odd", toolboxService::CONTEXT, toolboxService::INFO, 5) });
    refresh();
    ASSERT_EQ(controlsUpdated.count(), 1);
    const auto controls = controlsUpdated.at(0).at(0).value<QList<ToolboxOptionInfo>>();
    ASSERT_EQ(idsOf(controls), (QStringList { "disabled", "odd", "style", "type" }));
    EXPECT_EQ(controls.at(2).style, ToolboxOptionStyle::Default);
    EXPECT_EQ(controls.at(3).type, ToolboxOptionType::Button);
    EXPECT_FALSE(controls.at(0).enabled);
    EXPECT_EQ(controls.at(0).type, ToolboxOptionType::Checkbox);
    EXPECT_EQ(controls.at(0).style, ToolboxOptionStyle::Danger);
    EXPECT_FALSE(controls.at(1).enabled) << "any state but 0 disables";
    EXPECT_EQ(controls.at(1).type, ToolboxOptionType::Context);
    EXPECT_TRUE(controls.at(2).enabled);
    const auto style = log.withMessage("encountered an unexpected toolbox style");
    ASSERT_EQ(style.size(), 1u);
    EXPECT_EQ(style[0].field("style"), "7");
    const auto type = log.withMessage("encountered an unexpected toolbox type");
    ASSERT_EQ(type.size(), 1u);
    EXPECT_EQ(type[0].field("type"), "9");
}

TEST_F(ToolboxServiceTest, FailedCallsKeepTheLastGoodState)
{
    makeReady();
    reply({ wireCard("poll", 1) }, { wireOption("c1") });
    refresh();
    QSignalSpy cardsRemoved(service, &ToolboxService::cardsRemoved);
    QSignalSpy controlsRemoved(service, &ToolboxService::controlsRemoved);
    QSignalSpy cardsUpdated(service, &ToolboxService::cardsUpdated);
    reply({});

    struct Case {
        const char* name;
        CallScript script;
    };
    CallScript unavailable;
    unavailable.status = grpc::Status(grpc::StatusCode::UNAVAILABLE, "down");
    CallScript withStatus = unavailable;
    withStatus.trailingMetadata = { { "corvane.status", "1025" } };
    CallScript backendStatus;
    backendStatus.trailingMetadata = { { "corvane.status", "1000" } };
    CallScript held;
    held.replyDelay = 5s;
    const Case cases[] = {
        { "unavailable", unavailable },
        { "unavailable with a reply status", withStatus },
        { "reply status of 1000 or more", backendStatus },
        { "past the 2 s deadline", held },
    };
    for (const Case& c : cases) {
        server.setScript(kListTools, c.script);
        log.clear();
        EXPECT_EQ(refresh(), 10000) << c.name << ": polling goes on";
        const auto warning = log.withMessage("exception on tool list");
        ASSERT_EQ(warning.size(), 1u) << c.name;
        EXPECT_EQ(warning[0].level, flog::WARN);
        EXPECT_EQ(warning[0].field("callName"), "ListTools") << c.name;
    }
    EXPECT_EQ(cardsRemoved.count() + controlsRemoved.count() + cardsUpdated.count(), 0);

    server.clearScripts();
    refresh();
    EXPECT_EQ(cardsRemoved.count(), 1) << "the next good reply counts";
}

TEST_F(ToolboxServiceTest, InternalActionsPostAnEmptyFormWithoutToken)
{
    makeReady();
    const Identity trusted = identity(server.certificateAuthority().issue());
    HttpsTestServer web(trusted.certificate, trusted.key);
    web.setPostStatus("/poll/close", 200);
    web.setPostStatus("/poll/open", 204);

    // Live stream up: the action is posted, but no refresh follows.
    onService([this] { service->setLiveServiceConnected(true); });
    onService([&] { service->processInternalAction("close", web.url("/poll/close?card=1").toString(), "tr_close"); });
    ASSERT_TRUE(actionsFinished(1));
    EXPECT_EQ(onService({}), -1);
    EXPECT_TRUE(server.calls(kListTools).empty());

    // Live stream down: a refresh at once.
    onService([this] { service->setLiveServiceConnected(false); });
    onService([&] { service->processInternalAction("open", web.url("/poll/open").toString(), "tr_open"); });
    ASSERT_TRUE(actionsFinished(2));
    ASSERT_TRUE(server.waitForCalls(1, 10s));
    EXPECT_EQ(server.calls(kListTools).size(), 1u);

    const auto requests = web.requests();
    ASSERT_EQ(requests.size(), 2);
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.body, QByteArray());
        EXPECT_EQ(request.header("Content-Length"), "0");
        EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_TRUE(request.header("Authorization").isNull());
        EXPECT_TRUE(request.header("corvane.token").isNull());
        for (const auto& [name, value] : request.headers)
            EXPECT_FALSE(value.contains(kJoinToken)) << name.toStdString();
    }
    EXPECT_EQ(requests.at(0).path, "/poll/close");
    EXPECT_EQ(requests.at(0).query, "card=1");
    EXPECT_EQ(log.count("network error"), 0u);
}

TEST_F(ToolboxServiceTest, FailedActionsEndInTheWarning)
{
    makeReady();
    service->setActionTimeout(500ms);
    TestCertificateAuthority stranger("Stranger CA");
    const Identity untrusted = identity(stranger.issue());
    HttpsTestServer impostor(untrusted.certificate, untrusted.key);
    impostor.setPostStatus("/act", 200);
    const Identity trusted = identity(server.certificateAuthority().issue());
    HttpsTestServer web(trusted.certificate, trusted.key);
    web.setPostStatus("/act", 200);
    TlsTestServer stalled(server.certificateAuthority().issue(), TlsTestServer::Mode::Stall);
    RefusingPort refusing;

    struct Case {
        const char* id;
        QString url;
        const char* error;
    };
    const Case cases[] = {
        { "untrusted", impostor.url("/act").toString(), "SslHandshakeFailedError" },
        { "refused", QString("https://127.0.0.1:%1/act").arg(refusing.port()), "ConnectionRefusedError" },
        { "stalled", QString("https://127.0.0.1:%1/act").arg(stalled.port()), nullptr },
        { "plain http", QString("http://127.0.0.1:%1/act").arg(web.port()), "ProtocolUnknownError" },
        { "own scheme", "corvane:join?room=r", "ProtocolUnknownError" },
        { "no scheme", QString("127.0.0.1:%1/act").arg(web.port()), "ProtocolUnknownError" },
        { "no host", "https:///act", "ProtocolUnknownError" },
    };
    int posted = 0;
    for (const Case& c : cases) {
        log.clear();
        const bool sent = QString(c.error) != "ProtocolUnknownError";
        onService([&] { service->processInternalAction(c.id, c.url, QString("text-") + c.id); });
        if (sent) {
            ASSERT_TRUE(actionsFinished(++posted)) << c.id;
        }
        const auto warning = log.withMessage("network error");
        ASSERT_EQ(warning.size(), 1u) << c.id;
        EXPECT_EQ(warning[0].level, flog::WARN);
        EXPECT_EQ(warning[0].field("id"), c.id);
        EXPECT_EQ(warning[0].field("text"), std::string("text-") + c.id);
        if (c.error) {
            EXPECT_EQ(warning[0].field("error"), c.error) << c.id;
        }
        if (QString(c.id) == "untrusted") {
            const auto ssl = log.withMessage("SSL network error");
            ASSERT_EQ(ssl.size(), 1u);
            EXPECT_EQ(ssl[0].level, flog::ERRO);
            EXPECT_EQ(ssl[0].field("host"), "127.0.0.1");
            EXPECT_EQ(ssl[0].field("id"), "untrusted");
            EXPECT_EQ(ssl[0].field("errors").front(), '[');
            // The TLS errors first, then the failure of the request.
            std::vector<std::string> order;
            for (const auto& record : log.records()) {
                if (record.message == "SSL network error" || record.message == "network error")
                    order.push_back(record.message);
            }
            EXPECT_EQ(order, (std::vector<std::string> { "SSL network error", "network error" }));
        }
    }
    EXPECT_EQ(impostor.requests().size(), 0);
    EXPECT_EQ(web.requests().size(), 0) << "nothing but https is posted to";
    EXPECT_EQ(onService({}), -1) << "no refresh after failures";

    // The next poll is not affected.
    reply({ wireCard("poll", 1) });
    QSignalSpy cardsUpdated(service, &ToolboxService::cardsUpdated);
    EXPECT_EQ(refresh(), 10000);
    EXPECT_EQ(cardsUpdated.count(), 1);
}
