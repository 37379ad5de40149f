// The event sender against a loopback HTTPS collector: the documents it posts,
// the referrers they carry, the merged properties and their limit, the
// switches that keep it quiet, its User-Agent text, and every way a request
// can fail, the object going away while one is in flight included.
#include "analytics.h"
#include "event_waits.h"
#include "https_test_server.h"
#include "log_capture.h"
#include "refusing_port.h"
#include "test_certificate_authority.h"
#include "user_agent.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslKey>
#include <QSysInfo>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace std::chrono_literals;
using testsupport::HttpsTestServer;

namespace {

// One constant feeds the collector's replies, the sender's endpoint and the request counts, so the
// three can't drift apart.
const QString eventPath = QStringLiteral("/api/event");

// Each call builds a new collector with a certificate issued for it alone, and the caller owns it.
// The authority behind the certificates is shared by the whole program, so a collector created
// halfway through a test is accepted like the first one.
std::unique_ptr<HttpsTestServer> trustedCollector()
{
    // The initialiser of a function-local static runs once per process, so Qt's defaults are set
    // before the first collector exists and are left alone by later calls. The cast below only
    // silences the unused-variable warning.
    static const bool trusted = [] {
        testsupport::trustOnlyInQtDefaults(testsupport::programAuthority());
        return true;
    }();
    (void)trusted;
    // The certificate and key arrive as PEM text in std::string and are parsed into Qt's types.
    // The algorithm passed to QSslKey has to match the issued key, otherwise the key would be null
    // and no handshake could succeed.
    const testsupport::IssuedCertificate issued = testsupport::programAuthority().issue();
    auto server = std::make_unique<HttpsTestServer>(QSslCertificate(QByteArray::fromStdString(issued.certificatePem), QSsl::Pem),
        QSslKey(QByteArray::fromStdString(issued.privateKeyPem), QSsl::Ec, QSsl::Pem));
    // A 2xx status makes a reply end in requestCompleted. Tests that need another outcome replace
    // it with setPostReply or setNoAnswer.
    server->setPostStatus(eventPath, 202);
    return server;
}

// A body that is not JSON marks the test as failed and prints the raw text, but still yields an
// empty object. Callers can go on reading values from it and get empty results instead of a crash.
QJsonObject bodyOf(const HttpsTestServer::Request& request)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << request.body.toStdString();
    return document.object();
}

// Member order matters here: the collector is built first, then the sender, then the spies that
// connect to it, and destruction runs in reverse. In-class initialisers finish before the
// constructor body, so the body can already ask the server for its address.
class AnalyticsTest : public ::testing::Test {
protected:
    AnalyticsTest()
    {
        // The log capture is one instance for the whole process, so records of earlier tests have
        // to go before a test counts its own.
        LogCapture::instance().clear();
        analytics->setEnabled(true);
        // Both the endpoint and the domain must be set before anything is sent. Being enabled
        // alone is not enough, as the test of the defaults shows.
        analytics->setApiEndpoint(server->url(eventPath).toString());
        analytics->setDomain(QStringLiteral("corvane.test"));
    }

    // Waits for |count| posts and for their replies; the bodies in the order sent.
    QList<QJsonObject> posted(int count)
    {
        // A post reaching the collector does not mean that its reply has reached the sender, so
        // both sides are awaited, and the spies can be read straight afterwards. The count covers
        // the whole life of the server and the spies: posted(2) after posted(1) waits for one more
        // post. Additional posts do not fail here, which is why callers compare sizes themselves.
        EXPECT_TRUE(testsupport::waitUntil([&] {
            return server->requestCount("POST", eventPath) >= count && completed.size() + failed.size() >= count;
        })) << server->requestCount("POST", eventPath) << " posts";
        // The list holds every request the server has received, whatever its path, and not just
        // those that arrived since the last call.
        QList<QJsonObject> bodies;
        for (const HttpsTestServer::Request& request : server->requests())
            bodies << bodyOf(request);
        // Each post has a connection of its own: order them by what they say.
        return bodies;
    }

    // A marker event after calls that must send nothing: once it arrives, they would have too.
    void expectOnlyTheMarker()
    {
        // Absence can't be awaited, so a post that must arrive stands in for it. Had one of the
        // earlier calls sent something, the server would hold two requests instead of one.
        analytics->trackPageEvent(QStringLiteral("Marker"), QStringLiteral("/Marker"));
        const QList<QJsonObject> bodies = posted(1);
        drain();
        // A fatal assertion needs a function returning void and leaves only this helper, so the
        // calling test carries on after a failure here.
        ASSERT_EQ(server->requests().size(), 1);
        EXPECT_EQ(bodies.value(0).value("name").toString(), "Marker");
    }

    // Keeps the event loop turning a little longer, for checks that something did not happen and
    // that therefore have no event to wait for.
    void drain() { testsupport::drainEvents(20); }

    std::unique_ptr<HttpsTestServer> server = trustedCollector();
    std::unique_ptr<Analytics> analytics = std::make_unique<Analytics>();
    // The spies are bound to this one sender object. For requestCompleted, argument 0 is the reply
    // body; for requestError, argument 0 is the message and argument 1 a map with the details.
    QSignalSpy completed { analytics.get(), &Analytics::requestCompleted };
    QSignalSpy failed { analytics.get(), &Analytics::requestError };
};

} // namespace

// Works on a sender of its own, because the fixture's has already been enabled and configured.
TEST_F(AnalyticsTest, StartsDisabledWithTheDefaultsAndItsOwnAgent)
{
    Analytics fresh;
    EXPECT_FALSE(fresh.enabled());
    EXPECT_FALSE(fresh.appUsageEventsEnabled());
    EXPECT_FALSE(fresh.debug());
    EXPECT_FALSE(fresh.dryRun());
    EXPECT_TRUE(fresh.apiEndpoint().isEmpty());
    EXPECT_TRUE(fresh.domain().isEmpty());
    EXPECT_TRUE(fresh.defaultProperties().isEmpty());
    ASSERT_NE(fresh.userAgent(), nullptr);
    // The agent is a QObject child of the sender, so it is destroyed together with it and must not
    // be deleted by callers.
    EXPECT_EQ(fresh.userAgent()->parent(), &fresh);
    EXPECT_EQ(fresh.userAgent()->appName(), "corvane");
    EXPECT_EQ(fresh.userAgent()->version(), UserAgent::sanitizeUserAgentPart(QCoreApplication::applicationVersion()));
    // Without a setup it sends nothing, and says so only when debugging.
    fresh.setEnabled(true);
    // Enabled, but without endpoint and domain, and with debugging off: the event is dropped
    // without a log record.
    fresh.trackAppEvent(QStringLiteral("Nothing"));
    EXPECT_EQ(LogCapture::instance().records().size(), 0u);
    fresh.setDebug(true);
    // The four calls that follow produce the four warnings in order. The first lacks the setup.
    // After endpoint and domain are set, the others lack the view name, the event name and the
    // page in turn.
    fresh.trackAppEvent(QStringLiteral("Nothing"));
    fresh.setApiEndpoint(QStringLiteral("https://127.0.0.1:1/api/event"));
    fresh.setDomain(QStringLiteral("d"));
    fresh.trackPageView(QString());
    fresh.trackPageEvent(QString(), QStringLiteral("/x"));
    fresh.trackPageEvent(QStringLiteral("x"), QString());
    const auto warnings = LogCapture::instance().records();
    ASSERT_EQ(warnings.size(), 4u) << describe(warnings);
    EXPECT_EQ(warnings[0].message, "[Diagnostics] apiEndpoint and domain must be set to track events");
    EXPECT_EQ(warnings[1].message, "[Diagnostics] no view name provided");
    EXPECT_EQ(warnings[2].message, "[Diagnostics] missing required parameters for tracking event");
    EXPECT_EQ(warnings[3].message, "[Diagnostics] missing required parameters for tracking event");
    for (const auto& record : warnings) {
        EXPECT_EQ(record.level, flog::WARN);
        EXPECT_NE(record.file.find("analytics"), std::string::npos) << record.file;
        EXPECT_FALSE(record.field("obj").empty());
    }
}

// The fixture has already enabled the sender, so the first setEnabled(true) changes nothing and
// only the switch to false is counted.
TEST_F(AnalyticsTest, SettersNotifyOnlyOnChangeWithTheNewValue)
{
    QSignalSpy enabled(analytics.get(), &Analytics::enabledChanged);
    QSignalSpy endpoint(analytics.get(), &Analytics::apiEndpointChanged);
    QSignalSpy defaults(analytics.get(), &Analytics::defaultPropertiesChanged);
    analytics->setEnabled(true);
    analytics->setEnabled(false);
    analytics->setApiEndpoint(analytics->apiEndpoint());
    analytics->setApiEndpoint(QStringLiteral("https://x/api/event"));
    // The second map is a different object with equal content. One signal in total shows that the
    // setter compares by value.
    analytics->setDefaultProperties({ { "a", 1 } });
    analytics->setDefaultProperties({ { "a", 1 } });
    ASSERT_EQ(enabled.size(), 1);
    EXPECT_EQ(enabled.at(0).at(0).toBool(), false);
    ASSERT_EQ(endpoint.size(), 1);
    EXPECT_EQ(endpoint.at(0).at(0).toString(), "https://x/api/event");
    EXPECT_EQ(defaults.size(), 1);
}

// Home is tracked while the sender is disabled. If that call had moved the referrer, Settings
// would report "/Home" instead of the initial "/". A dry run behaves differently and does move it.
TEST_F(AnalyticsTest, DisabledSendsNothingAndKeepsTheFirstReferrer)
{
    analytics->setEnabled(false);
    analytics->trackPageView(QStringLiteral("Home"));
    analytics->trackAppEvent(QStringLiteral("Ping"));
    analytics->trackUsageEvent(QStringLiteral("Used"));
    analytics->setEnabled(true);
    analytics->trackPageView(QStringLiteral("Settings"));
    const QList<QJsonObject> bodies = posted(1);
    drain();
    ASSERT_EQ(server->requests().size(), 1);
    EXPECT_EQ(bodies.at(0).value("url").toString(), "/Settings");
    EXPECT_EQ(bodies.at(0).value("referrer").toString(), "/");
}

// Each step waits for its post before the next call. Posts travel on separate connections, so
// without the waits the indexes into the bodies would not reliably match the order of the calls.
TEST_F(AnalyticsTest, PageViewsBecomeTheReferrersOfWhatFollows)
{
    analytics->trackPageView(QStringLiteral("Home"));
    ASSERT_EQ(posted(1).size(), 1);
    // The third argument is appended to the view name with no separator, so "Settings" and
    // "General" give "/SettingsGeneral". That joined path is also what the next event carries as
    // its referrer.
    analytics->trackPageView(QStringLiteral("Settings"), {}, QStringLiteral("General"));
    ASSERT_EQ(posted(2).size(), 2);
    analytics->trackAppEvent(QStringLiteral("Ping"));
    const QList<QJsonObject> bodies = posted(3);
    ASSERT_EQ(bodies.size(), 3);
    EXPECT_EQ(bodies[0].value("name").toString(), "pageview");
    EXPECT_EQ(bodies[0].value("url").toString(), "/Home");
    EXPECT_EQ(bodies[0].value("referrer").toString(), "/");
    EXPECT_EQ(bodies[1].value("url").toString(), "/SettingsGeneral");
    EXPECT_EQ(bodies[1].value("referrer").toString(), "/Home");
    EXPECT_EQ(bodies[2].value("name").toString(), "Ping");
    // App events share the fixed url "/Event" and are told apart by their name, whereas page views
    // share the name "pageview" and differ in their url.
    EXPECT_EQ(bodies[2].value("url").toString(), "/Event");
    EXPECT_EQ(bodies[2].value("referrer").toString(), "/SettingsGeneral");
    EXPECT_EQ(bodies[2].value("domain").toString(), "corvane.test");
    EXPECT_EQ(completed.size(), 3);
    EXPECT_EQ(failed.size(), 0);
    // An app event changes no referrer.
    analytics->trackUsageEvent(QStringLiteral("Used"));
    // The first usage event was tracked with the switch off and is lost, not queued. Only the
    // second one becomes the fourth post.
    analytics->setAppUsageEventsEnabled(true);
    analytics->trackUsageEvent(QStringLiteral("Used"));
    const QList<QJsonObject> after = posted(4);
    drain();
    ASSERT_EQ(after.size(), 4) << "the usage event only once usage events are on";
    EXPECT_EQ(after[3].value("name").toString(), "Used");
    EXPECT_EQ(after[3].value("referrer").toString(), "/SettingsGeneral");
}

// Pins the exact bytes of the body, so a change in key order, indentation or the final newline
// fails here even if the JSON still means the same.
TEST_F(AnalyticsTest, RequestHeadersAndTheIndentedBodyByteForByte)
{
    analytics->trackPageView(QStringLiteral("Home"));
    posted(1);
    // The defaults are given as b, a and the call adds c, yet the body lists a, b, c, because Qt's
    // maps and JSON objects keep their keys sorted.
    analytics->setDefaultProperties({ { "b", true }, { "a", 1 } });
    analytics->trackAppEvent(QStringLiteral("Ping"), { { "c", "x" } });
    posted(2);
    const QList<HttpsTestServer::Request> requests = server->requests();
    ASSERT_EQ(requests.size(), 2);
    for (const auto& request : requests) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, eventPath);
        EXPECT_EQ(request.header("Content-Type"), "application/json");
        EXPECT_EQ(request.header("User-Agent"), analytics->userAgent()->userAgentString().toUtf8());
    }
    // With no properties the "props" object is still sent, and Qt's indented format spreads its
    // empty braces over two lines.
    const QByteArray empty = "{\n"
                             "    \"domain\": \"corvane.test\",\n"
                             "    \"name\": \"pageview\",\n"
                             "    \"props\": {\n"
                             "    },\n"
                             "    \"referrer\": \"/\",\n"
                             "    \"url\": \"/Home\"\n"
                             "}\n";
    const QByteArray filled = "{\n"
                              "    \"domain\": \"corvane.test\",\n"
                              "    \"name\": \"Ping\",\n"
                              "    \"props\": {\n"
                              "        \"a\": 1,\n"
                              "        \"b\": true,\n"
                              "        \"c\": \"x\"\n"
                              "    },\n"
                              "    \"referrer\": \"/Home\",\n"
                              "    \"url\": \"/Event\"\n"
                              "}\n";
    // (The posts travel on connections of their own.)
    QList<QByteArray> bodies { requests[0].body, requests[1].body };
    // Arrival order is not fixed, so both lists are sorted bytewise before comparing. The texts
    // first differ in the name, where "Ping" sorts before "pageview" because capitals come first.
    std::sort(bodies.begin(), bodies.end());
    QList<QByteArray> expected { empty, filled };
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(bodies, expected);
}

// Three defaults and two call properties share the key "Web", so the merged object has 3 + 2 - 1 =
// 4 entries, and "Web" takes the call's true over the default's false.
TEST_F(AnalyticsTest, CallPropertiesWinOverDefaultsOfTheSameKey)
{
    analytics->setDefaultProperties({ { "AppVersion", "1.0" }, { "Web", false }, { "Mobile", false } });
    analytics->trackAppEvent(QStringLiteral("E"), { { "Web", true }, { "Extra", 3 } });
    const QJsonObject props = posted(1).value(0).value("props").toObject();
    EXPECT_EQ(props.value("AppVersion").toString(), "1.0");
    EXPECT_EQ(props.value("Web").toBool(), true);
    EXPECT_EQ(props.value("Mobile").toBool(), false);
    EXPECT_EQ(props.value("Extra").toInt(), 3);
    EXPECT_EQ(props.size(), 4);
}

// The limit applies to the merged set and is inclusive: 30 + 0 passes silently, while 20 + 11 = 31
// is logged although neither part exceeds 30 alone. It is only reported: even 10000 properties are
// sent in full.
TEST_F(AnalyticsTest, MoreThanThirtyPropertiesAreLoggedOnceAndSentAnyway)
{
    struct Row {
        int defaults;
        int own;
        bool logged;
    };
    for (const Row& row : { Row { 30, 0, false }, Row { 20, 11, true }, Row { 0, 31, true }, Row { 0, 10000, true } }) {
        SCOPED_TRACE(testing::Message() << row.defaults << " + " << row.own);
        // A new collector per row lets posted(1) start from zero requests. It has an address of
        // its own, so the endpoint must be set again, and the spies must be cleared, or replies of
        // earlier rows would already satisfy the wait.
        server = trustedCollector();
        analytics->setApiEndpoint(server->url(eventPath).toString());
        completed.clear();
        failed.clear();
        LogCapture::instance().clear();
        QVariantMap defaults;
        // The prefixes d and p keep the two key sets apart, so the merged size is the plain sum of
        // both counts.
        for (int i = 0; i < row.defaults; ++i)
            defaults.insert(QStringLiteral("d%1").arg(i), i);
        QVariantMap own;
        for (int i = 0; i < row.own; ++i)
            own.insert(QStringLiteral("p%1").arg(i), QStringLiteral("wert-ä-%1").arg(i));
        analytics->setDefaultProperties(defaults);
        analytics->trackAppEvent(QStringLiteral("Big"), own);
        EXPECT_EQ(posted(1).value(0).value("props").toObject().size(), row.defaults + row.own);
        const auto records = LogCapture::instance().withMessage("[Diagnostics] event exceeds custom properties limit");
        ASSERT_EQ(records.size(), row.logged ? 1u : 0u);
        if (row.logged) {
            EXPECT_EQ(records[0].level, flog::ERRO);
            EXPECT_EQ(records[0].field("event"), "Big");
            EXPECT_EQ(records[0].field("count"), std::to_string(row.defaults + row.own));
            EXPECT_EQ(records[0].field("limit"), "30");
            EXPECT_FALSE(records[0].field("obj").empty());
        }
    }
}

// The expected map takes the same trip through QJsonObject as the sent one, so both sides hold the
// value types that JSON leaves behind and can be compared directly.
TEST_F(AnalyticsTest, NestedAndNonAsciiValuesTravelAsJson)
{
    const QVariantMap props {
        { "Straße", "Grüße 😀" },
        { "list", QVariantList { 1, "zwei", QVariantList { true }, QVariantMap { { "k", "v" } } } },
        { "map", QVariantMap { { "inner", QVariantMap { { "deep", 2.5 } } } } },
    };
    analytics->trackAppEvent(QStringLiteral("Nested"), props);
    const QJsonObject sent = posted(1).value(0).value("props").toObject();
    EXPECT_EQ(sent.toVariantMap(), QJsonObject::fromVariantMap(props).toVariantMap());
    EXPECT_EQ(sent.value("Straße").toString(), "Grüße 😀");
}

// The first event runs with debugging off and leaves no record, so the single record found
// afterwards belongs to the page view.
TEST_F(AnalyticsTest, DryRunSendsNothingAndDebugSaysWhatWouldGo)
{
    analytics->setDryRun(true);
    analytics->trackAppEvent(QStringLiteral("Quiet"));
    analytics->setDebug(true);
    analytics->trackPageView(QStringLiteral("Home"), { { "k", 1 } });
    const auto records = LogCapture::instance().records();
    ASSERT_EQ(records.size(), 1u) << describe(records);
    EXPECT_EQ(records[0].level, flog::DEBU);
    EXPECT_EQ(records[0].message, "[Diagnostics] would send [dryRun] event:");
    // The logged JSON is the compact form on one line, unlike the indented body that is really
    // posted.
    const QJsonObject compact = QJsonDocument::fromJson(QByteArray::fromStdString(records[0].field("jsonString"))).object();
    EXPECT_EQ(compact.value("url").toString(), "/Home");
    EXPECT_EQ(records[0].field("jsonString").find('\n'), std::string::npos);
    EXPECT_EQ(records[0].field("userAgentString"), analytics->userAgent()->userAgentString().toStdString());
    analytics->setDryRun(false);
    LogCapture::instance().clear();
    // The dry run's two events must not turn up once sending is allowed again. The log is cleared
    // first so that the marker accounts for the one "sending event" record.
    expectOnlyTheMarker();
    EXPECT_EQ(LogCapture::instance().count("[Diagnostics] sending event:"), 1u);
    // The dry run's page view still set the referrer.
    EXPECT_EQ(bodyOf(server->requests().value(0)).value("referrer").toString(), "/Home");
    EXPECT_TRUE(LogCapture::instance().contains(flog::DEBU, "[Diagnostics] request completed:"));
}

// Without the agent the request carries none of the client's text: only what
// Qt's HTTP client sends of itself when a request names no agent.
TEST_F(AnalyticsTest, DisabledUserAgentSendsNoAgentText)
{
    // The custom text gives the check a second thing to look for besides the application name, as
    // both are parts of the agent text.
    analytics->userAgent()->setCustomString(QStringLiteral("INSTALL123"));
    analytics->userAgent()->setEnabled(false);
    analytics->setDebug(true);
    analytics->trackAppEvent(QStringLiteral("NoAgent"));
    posted(1);
    const QByteArray sent = server->requests().value(0).header("User-Agent");
    // Disabling the agent leaves userAgentString() unchanged, so it still returns the text that
    // would have been sent and can serve as the value to differ from.
    EXPECT_NE(sent, analytics->userAgent()->userAgentString().toUtf8());
    EXPECT_FALSE(sent.contains("corvane")) << sent.toStdString();
    EXPECT_FALSE(sent.contains("INSTALL123")) << sent.toStdString();
    const auto records = LogCapture::instance().withMessage("[Diagnostics] sending event:");
    ASSERT_EQ(records.size(), 1u);
    // The field stays in the record when the agent is off. Its presence is checked first, then
    // that it is empty.
    ASSERT_TRUE(fieldOf(records[0], "userAgentString").has_value());
    EXPECT_EQ(records[0].field("userAgentString"), "");
}

// Usage events have a switch of their own, off by default, so enabling the sender as the fixture
// does is not enough for them.
TEST_F(AnalyticsTest, UsageEventsOnlyWhenEnabled)
{
    analytics->trackUsageEvent(QStringLiteral("Used"));
    expectOnlyTheMarker();
}

TEST_F(AnalyticsTest, ALargeReplyBodyArrivesWhole)
{
    // Six MiB is far more than one network read delivers, so the body has to be collected until
    // the reply finishes and then handed over in a single signal.
    const QByteArray large(6 * 1024 * 1024, 'x');
    server->setPostReply(eventPath, 202, large);
    analytics->trackAppEvent(QStringLiteral("E"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return completed.size() == 1; }));
    EXPECT_EQ(completed.at(0).at(0).toByteArray(), large);
}

// No HTTP response exists here, so the status is 0 and the status text empty. The cause is found
// in errorCode and errorString, and the message repeats the latter in brackets.
TEST_F(AnalyticsTest, ARefusedConnectionIsAnErrorWithoutStatus)
{
    testsupport::RefusingPort refusing;
    analytics->setApiEndpoint(QStringLiteral("https://127.0.0.1:%1/api/event").arg(refusing.port()));
    analytics->trackAppEvent(QStringLiteral("E"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return failed.size() == 1; }));
    const QVariantMap details = failed.at(0).at(1).toMap();
    EXPECT_EQ(details.value("status"), QVariant(0));
    EXPECT_EQ(details.value("statusText"), QVariant(QString()));
    EXPECT_EQ(details.value("errorCode").toInt(), QNetworkReply::ConnectionRefusedError);
    EXPECT_EQ(failed.at(0).at(0).toString(),
        QStringLiteral("request failed with status: 0 (%1)").arg(details.value("errorString").toString()));
    EXPECT_EQ(completed.size(), 0);
}

TEST_F(AnalyticsTest, AServerErrorCarriesItsStatusAndBody)
{
    server->setPostReply(eventPath, 500, "broken");
    analytics->setDebug(true);
    analytics->trackAppEvent(QStringLiteral("E"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return failed.size() == 1; }));
    const QVariantMap details = failed.at(0).at(1).toMap();
    EXPECT_EQ(details.value("status"), QVariant(500));
    EXPECT_EQ(details.value("statusText"), QVariant(QStringLiteral("Internal Server Error")));
    EXPECT_EQ(details.value("response"), QVariant(QStringLiteral("broken")));
    EXPECT_EQ(details.value("errorCode").toInt(), QNetworkReply::InternalServerError);
    EXPECT_FALSE(details.value("errorString").toString().isEmpty());
    // The five entries are status, statusText, response, errorCode and errorString, so adding a
    // detail means changing this number.
    EXPECT_EQ(details.size(), 5);
    EXPECT_EQ(failed.at(0).at(0).toString(),
        QStringLiteral("request failed with status: 500 (%1)").arg(details.value("errorString").toString()));
    const auto records = LogCapture::instance().records();
    EXPECT_EQ(LogCapture::instance().count(
                  "[Diagnostics] network error:" + details.value("errorString").toString().toStdString()),
        1u) << describe(records);
    bool detailsLogged = false;
    // Only the start of the message is compared, by searching backwards from position 0, since the
    // details follow the prefix in the same text.
    for (const auto& record : records)
        detailsLogged = detailsLogged || record.message.rfind("[Diagnostics] error details:", 0) == 0;
    EXPECT_TRUE(detailsLogged) << describe(records);
}

TEST_F(AnalyticsTest, ASilentCollectorEndsInAnErrorAtTheTimeOut)
{
    EXPECT_EQ(Analytics::defaultTransferTimeout, 30s);
    server->setNoAnswer(eventPath);
    // Replaces the 30 second default to keep the test short. The lower bound checked below is 300
    // ms less 5 %, which is 285 ms.
    analytics->setTransferTimeout(300ms);
    const auto started = std::chrono::steady_clock::now();
    analytics->trackAppEvent(QStringLiteral("E"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return failed.size() == 1; }, 10s));
    // Qt's transfer timer is a coarse timer, which may fire up to 5 % early.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 285ms);
    EXPECT_EQ(failed.at(0).at(1).toMap().value("status"), QVariant(0));
    EXPECT_EQ(server->requestCount("POST", eventPath), 1) << "no retry";
}

// What an application's end waits on: nothing without a post in flight (a dry
// run posts nothing), else an object that goes with the last reply.
TEST_F(AnalyticsTest, AHoldLastsUntilThePostsInFlightAreAnswered)
{
    // Records each change of the in-flight count. The dry run must add no entry, which the exact
    // list further down verifies.
    QSignalSpy pending(analytics.get(), &Analytics::pendingRequestsChanged);
    EXPECT_EQ(analytics->holdWhileSending(10000), nullptr);
    analytics->setDryRun(true);
    analytics->trackAppEvent(QStringLiteral("Dry"));
    EXPECT_EQ(analytics->holdWhileSending(10000), nullptr);
    analytics->setDryRun(false);

    // The count rises inside the calls, before the event loop runs, so it is 2 at once. Two posts
    // and then two replies give the sequence 1, 2, 1, 0.
    analytics->trackAppEvent(QStringLiteral("First"));
    analytics->trackPageView(QStringLiteral("AppExitUser"));
    EXPECT_EQ(analytics->pendingRequests(), 2);
    // The QPointer turns null when the hold is destroyed, which is the only sign that waiting is
    // over. The hold is a child of the sender, so it can't outlive it.
    QPointer<QObject> hold = analytics->holdWhileSending(10000);
    ASSERT_TRUE(hold);
    EXPECT_EQ(hold->parent(), analytics.get());
    ASSERT_TRUE(testsupport::waitUntil([&] { return hold.isNull(); }, 10s));
    EXPECT_EQ(completed.size(), 2) << "both replies came before the hold went";
    EXPECT_EQ(analytics->pendingRequests(), 0);
    QList<int> counts;
    for (const QList<QVariant>& arguments : pending)
        counts << arguments.at(0).toInt();
    EXPECT_EQ(counts, (QList<int> { 1, 2, 1, 0 }));
    EXPECT_TRUE(LogCapture::instance().withMessage("[Diagnostics] requests still without a reply are given up").empty());

    // A failed post ends the hold too.
    testsupport::RefusingPort refusing;
    // The next post goes to a port that refuses, so the count falls back through the error path
    // instead of a reply.
    analytics->setApiEndpoint(QStringLiteral("https://127.0.0.1:%1/api/event").arg(refusing.port()));
    analytics->trackAppEvent(QStringLiteral("Refused"));
    hold = analytics->holdWhileSending(10000);
    ASSERT_TRUE(hold);
    ASSERT_TRUE(testsupport::waitUntil([&] { return hold.isNull(); }, 10s));
    EXPECT_EQ(failed.size(), 1);
}

// A collector that never answers holds the end for the bound alone; the post
// itself stays until its transfer time-out.
TEST_F(AnalyticsTest, AHoldEndsAtItsBoundWhenTheCollectorNeverAnswers)
{
    server->setNoAnswer(eventPath);
    analytics->trackPageView(QStringLiteral("AppExitUser"));
    // The clock starts only once the collector has the post, so the measured time is spent waiting
    // for the answer and not on connecting.
    ASSERT_TRUE(testsupport::waitUntil([&] { return server->requestCount("POST", eventPath) == 1; }));
    const auto started = std::chrono::steady_clock::now();
    // The argument is in milliseconds: this hold ends after 300 at the latest, with a warning that
    // gives the number of posts left.
    QPointer<QObject> hold = analytics->holdWhileSending(300);
    ASSERT_TRUE(hold);
    ASSERT_TRUE(testsupport::waitUntil([&] { return hold.isNull(); }, 10s));
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
    // The end of the hold does not abort the post. It still counts as pending, and no error has
    // been reported.
    EXPECT_EQ(analytics->pendingRequests(), 1);
    EXPECT_EQ(failed.size(), 0);
    const auto records = LogCapture::instance().withMessage("[Diagnostics] requests still without a reply are given up");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, flog::WARN);
    EXPECT_EQ(records[0].field("pending"), "1");
}

// Posts made while the process's root certificates load wait for them: a
// connection made before would keep trusting what it found then.
TEST_F(AnalyticsTest, PostsWaitForTheRootCertificates)
{
    // The state has three values: empty while loading, true when the certificates are in place,
    // false when loading failed. The callback captures the variable by reference, so assigning to
    // it below is all that is needed to change the answer.
    std::optional<bool> roots;
    analytics->setRootCertificatesState([&roots] { return roots; });
    analytics->trackAppEvent(QStringLiteral("First"));
    analytics->trackPageView(QStringLiteral("Second"));
    EXPECT_EQ(analytics->pendingRequests(), 2);
    QPointer<QObject> hold = analytics->holdWhileSending(10000);
    ASSERT_TRUE(hold) << "waiting posts are in flight";
    // (The poll runs meanwhile; nothing connects.)
    EXPECT_FALSE(testsupport::waitUntil([&] { return server->connectionCount() > 0; }, 300ms));

    // No signal announces the change. The sender's poll notices it and releases both waiting
    // posts, in an order the test does not rely on, hence the sorted names.
    roots = true;
    const QList<QJsonObject> bodies = posted(2);
    QStringList names;
    for (const QJsonObject& body : bodies)
        names << body.value("name").toString();
    names.sort();
    EXPECT_EQ(names, (QStringList { "First", "pageview" }));
    EXPECT_EQ(completed.size(), 2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return hold.isNull(); }, 10s));

    // Once they are in place, a post goes at once.
    analytics->trackAppEvent(QStringLiteral("Third"));
    EXPECT_EQ(posted(3).size(), 3);
}

// Roots that could not be loaded: nothing is posted, and each post fails
// after the call, as a failed reply would.
TEST_F(AnalyticsTest, PostsFailWhenTheRootCertificatesCouldNotBeLoaded)
{
    // With the state false from the start, the error is still delivered from the event loop and
    // not inside trackAppEvent, so callers see the same order of events as with a network failure.
    analytics->setRootCertificatesState([] { return std::optional<bool>(false); });
    analytics->trackAppEvent(QStringLiteral("E"));
    EXPECT_EQ(failed.size(), 0) << "not inside the call";
    ASSERT_TRUE(testsupport::waitUntil([&] { return failed.size() == 1; }, 10s));
    EXPECT_EQ(failed.at(0).at(0).toString(), "request failed with status: 0 (the root certificates could not be loaded)");
    EXPECT_EQ(failed.at(0).at(1).toMap().value("status"), QVariant(0));
    EXPECT_EQ(analytics->pendingRequests(), 0);
    EXPECT_EQ(server->connectionCount(), 0);
}

// The rows cover a text without a scheme, addresses without a host, a string of colons, and a
// scheme that can't take the post. Each must end in exactly one error.
TEST_F(AnalyticsTest, AddressesThatAreNoAddressesFailWithoutACrash)
{
    for (const QString& endpoint : { QStringLiteral("not a url at all"), QStringLiteral("https:///api/event"),
             QStringLiteral("https://"), QStringLiteral("::::"), QStringLiteral("ftp://127.0.0.1:1/api/event") }) {
        SCOPED_TRACE(endpoint.toStdString());
        // The wait looks for exactly one error, so the one from the previous row has to be removed
        // first.
        failed.clear();
        analytics->setApiEndpoint(endpoint);
        analytics->trackAppEvent(QStringLiteral("E"));
        ASSERT_TRUE(testsupport::waitUntil([&] { return failed.size() == 1; }, 10s));
        EXPECT_EQ(completed.size(), 0);
    }
}

TEST_F(AnalyticsTest, RepliesAfterTheObjectIsGoneReachNobody)
{
    // One request waits for ever, one gets its answer after the object is gone.
    server->setNoAnswer(QStringLiteral("/silent"));
    // The endpoint is taken when an event is tracked, so the first post stays with the silent path
    // although the endpoint changes right after it.
    analytics->setApiEndpoint(server->url(QStringLiteral("/silent")).toString());
    analytics->trackAppEvent(QStringLiteral("Held"));
    analytics->setApiEndpoint(server->url(eventPath).toString());
    analytics->trackAppEvent(QStringLiteral("Answered"));
    // posted() can't be used here, as it would wait for a reply that never comes. Only the arrival
    // of both requests is awaited before the sender is destroyed.
    ASSERT_TRUE(testsupport::waitUntil([&] { return server->requests().size() == 2; }));
    analytics.reset();
    drain();
    // Nothing was delivered to the spies' object after its end, and nothing crashed.
    EXPECT_LE(completed.size(), 1);
    // Destroying the sender with a post in flight must not report that post as failed. A completed
    // reply is tolerated above, because the answered one may come in before the reset.
    EXPECT_EQ(failed.size(), 0);
}

TEST(UserAgentTest, DefaultsAndTheFormattedText)
{
    UserAgent agent;
    EXPECT_TRUE(agent.enabled());
    EXPECT_FALSE(agent.includeInstanceHash());
    EXPECT_EQ(agent.appName(), "MyApp");
    EXPECT_EQ(agent.version(), "1.0.0");
    EXPECT_EQ(agent.platform(), "Desktop");
    EXPECT_EQ(agent.customOs(), QSysInfo::prettyProductName());
    EXPECT_EQ(agent.customLanguage(), QLocale().name());
    EXPECT_TRUE(agent.customString().isEmpty());
    EXPECT_EQ(agent.userAgentString(),
        QStringLiteral("MyApp/1.0.0 (Desktop; %1; %2)").arg(QSysInfo::prettyProductName(), QLocale().name()));
    // Each character that is not allowed becomes one dash: the space and the opening bracket
    // before "bookworm" give two, and the closing bracket gives the last.
    agent.setCustomOs(QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    agent.setCustomLanguage(QStringLiteral("de_DE"));
    agent.setCustomString(QStringLiteral("ABC123XYZ0"));
    EXPECT_EQ(agent.userAgentString(), "MyApp/1.0.0 (Desktop; Debian-GNU-Linux-12--bookworm-; de_DE) [ABC123XYZ0]");
    // The instance hash is off by default. When it is on, it follows the custom text, after a
    // space and a number sign.
    agent.setIncludeInstanceHash(true);
    EXPECT_EQ(agent.userAgentString(),
        "MyApp/1.0.0 (Desktop; Debian-GNU-Linux-12--bookworm-; de_DE) [ABC123XYZ0] #" + agent.instanceHash());
}

TEST(UserAgentTest, PartsAreCleanedAndAnUnchangedCleanTextEmitsNothing)
{
    UserAgent agent;
    QSignalSpy name(&agent, &UserAgent::appNameChanged);
    QSignalSpy text(&agent, &UserAgent::userAgentStringChanged);
    agent.setAppName(QStringLiteral("My App!"));
    EXPECT_EQ(agent.appName(), "My-App-");
    EXPECT_EQ(name.size(), 1);
    EXPECT_EQ(text.size(), 1);
    // "My App?" and "My App!" both become "My-App-". The setter compares the replaced text with
    // the stored one, so neither signal fires a second time.
    agent.setAppName(QStringLiteral("My App?"));
    EXPECT_EQ(name.size(), 1);
    EXPECT_EQ(text.size(), 1);

    struct Row {
        QString input;
        QString cleaned;
    };
    // ASCII letters, digits, underscore, dot and dash are kept. Replacement works per character:
    // CR and LF give two dashes, while the emoji gives one although it takes two UTF-16 units.
    const Row rows[] = {
        { "line\r\nbreak", "line--break" },
        { "tab\tand\x01", "tab-and-" },
        { "a/b c", "a-b-c" },
        { "Grüße", "Gr--e" },
        { "ok_1.2-3", "ok_1.2-3" },
        { "😀", "-" },
    };
    for (const Row& row : rows) {
        agent.setPlatform(row.input);
        agent.setVersion(row.input);
        agent.setCustomString(row.input);
        EXPECT_EQ(agent.platform(), row.cleaned) << row.input.toStdString();
        EXPECT_EQ(agent.version(), row.cleaned);
        EXPECT_EQ(agent.customString(), row.cleaned);
        EXPECT_FALSE(agent.userAgentString().contains(QRegularExpression("[\\r\\n\\x00-\\x1f]")));
    }
}

TEST(UserAgentTest, AnOverrideTakesTheTagsAndNoLineBreak)
{
    UserAgent agent;
    agent.setUserAgentOverride(QStringLiteral("X"));
    agent.setCustomString(QStringLiteral("abc"));
    EXPECT_EQ(agent.userAgentString(), "X [abc]");
    agent.setIncludeInstanceHash(true);
    EXPECT_EQ(agent.userAgentString(), "X [abc] #" + agent.instanceHash());
    // The override is stored as given and changed only when the text is built. There just the line
    // breaks turn into dashes, and spaces and the colon stay, unlike in the single parts.
    agent.setUserAgentOverride(QStringLiteral("Evil\r\nX-Injected: 1"));
    EXPECT_EQ(agent.userAgentOverride(), "Evil\r\nX-Injected: 1");
    EXPECT_TRUE(agent.userAgentString().startsWith("Evil--X-Injected: 1 [abc]")) << agent.userAgentString().toStdString();
    // Back to the formatted text once the override is empty.
    agent.setUserAgentOverride(QString());
    EXPECT_TRUE(agent.userAgentString().startsWith("MyApp/1.0.0 (Desktop; "));
}

// The flag is only stored here. Whoever sends the text has to ask enabled() as well, which is why
// the sender's own test covers the disabled case.
TEST(UserAgentTest, TheEnabledFlagNeitherNotifiesNorChangesTheText)
{
    UserAgent agent;
    QSignalSpy enabled(&agent, &UserAgent::enabledChanged);
    QSignalSpy text(&agent, &UserAgent::userAgentStringChanged);
    const QString before = agent.userAgentString();
    agent.setEnabled(false);
    EXPECT_FALSE(agent.enabled());
    EXPECT_EQ(agent.userAgentString(), before);
    EXPECT_EQ(enabled.size(), 0);
    EXPECT_EQ(text.size(), 0);
}

// The hash is eight lowercase hex digits and differs between two agents in the same process. It
// stays out of the text until includeInstanceHash is set.
TEST(UserAgentTest, EveryInstanceHasAHashOfItsOwn)
{
    UserAgent first;
    UserAgent second;
    const QRegularExpression hex("^[0-9a-f]{8}$");
    EXPECT_TRUE(hex.match(first.instanceHash()).hasMatch()) << first.instanceHash().toStdString();
    EXPECT_TRUE(hex.match(second.instanceHash()).hasMatch());
    EXPECT_NE(first.instanceHash(), second.instanceHash());
    EXPECT_FALSE(first.userAgentString().contains(first.instanceHash()));
}
