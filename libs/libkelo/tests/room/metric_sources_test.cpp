// The country-code and tester-name sources against a loopback HTTPS server:
// replies turned into values, every failure ending with the value kept, the
// transfer time-out, the reply size cap, and no request without a service.
#include "event_waits.h"
#include "https_test_server.h"
#include "log_capture.h"
#include "netcheck/network_test_support.h"
#include "room/country_code.h"
#include "room/random_tester_name.h"
#include "room_config.h"
#include "test_certificate_authority.h"

#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslKey>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
using metrics::CountryCode;
using metrics::MetricServiceSettings;
using metrics::RandomTesterName;
using testsupport::HttpsTestServer;

namespace {

std::unique_ptr<HttpsTestServer> serverSignedBy(const testsupport::TestCertificateAuthority& authority)
{
    const testsupport::IssuedCertificate issued = authority.issue();
    return std::make_unique<HttpsTestServer>(
        QSslCertificate(QByteArray::fromStdString(issued.certificatePem), QSsl::Pem),
        QSslKey(QByteArray::fromStdString(issued.privateKeyPem), QSsl::Ec, QSsl::Pem));
}

const QString geoPath = QStringLiteral("/json/");
const QString userPath = QStringLiteral("/api/");

class MetricSourcesTest : public ::testing::Test {
protected:
    MetricSourcesTest() { LogCapture::instance().clear(); }

    MetricServiceSettings settings(std::chrono::milliseconds timeout = 10s) const
    {
        return { server->url(QString()), timeout };
    }

    static void waitIdle(const CountryCode& source)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return !source.requestInFlight(); }));
    }
    static void waitIdle(const RandomTesterName& source)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return !source.requestInFlight(); }));
    }

    std::unique_ptr<HttpsTestServer> server = serverSignedBy(trustedAuthority());
};

TEST_F(MetricSourcesTest, CountryCodeReplies)
{
    struct Case {
        QByteArray body;
        QString code;
        std::string warning;
    };
    const Case cases[] = {
        { R"({"country_code":"DE","country":"Germany"})", "de", "" },
        { R"({"country_code":""})", "xx", "" },
        { R"({"country_code":49})", "xx", "" },
        { "<html>not json</html>", "xx", "CountryCode invalid json" },
        { R"(["DE"])", "xx", "CountryCode JSON doc is not valid" },
        { "{}", "xx", "CountryCode JSON object is empty" },
        { R"({"country":"Germany"})", "xx", "CountryCode JSON object does not include Country Code" },
    };
    for (const Case& c : cases) {
        LogCapture::instance().clear();
        server->setResource(geoPath, c.body);
        CountryCode source(settings());
        QSignalSpy changed(&source, &CountryCode::countryCodeChanged);
        source.setEnabled(true);
        ASSERT_TRUE(testsupport::waitUntil([&] { return changed.count() == 1; })) << c.body.toStdString();
        EXPECT_EQ(source.countryCode(), c.code) << c.body.toStdString();
        EXPECT_FALSE(source.requestInFlight());
        if (!c.warning.empty()) {
            const auto warnings = LogCapture::instance().withMessage(c.warning);
            ASSERT_EQ(warnings.size(), 1u) << c.warning;
            EXPECT_EQ(warnings[0].level, flog::WARN);
        }
    }
    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), qsizetype(std::size(cases)));
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, geoPath);
    EXPECT_EQ(requests[0].query, QString());
}

TEST_F(MetricSourcesTest, AFetchedCountryCodeIsNeverFetchedAgain)
{
    server->setResource(geoPath, R"({"country_code":"DE"})");
    CountryCode source(settings());
    EXPECT_EQ(source.countryCode(), "xx");
    EXPECT_EQ(source.defaultCountryCode(), "xx");
    QSignalSpy changed(&source, &CountryCode::countryCodeChanged);
    source.setEnabled(true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return changed.count() == 1; }));
    source.setEnabled(false);
    source.setEnabled(true);
    testsupport::drainEvents(5);
    EXPECT_FALSE(source.requestInFlight());
    EXPECT_EQ(server->requestCount("GET", geoPath), 1);
    EXPECT_EQ(source.countryCode(), "de");
}

TEST_F(MetricSourcesTest, AFailedCountryCodeIsAskedAgainAtTheNextEnable)
{
    server->setStatus(geoPath, 500);
    CountryCode source(settings());
    source.setEnabled(true);
    waitIdle(source);
    source.setEnabled(false);
    EXPECT_EQ(server->requestCount("GET", geoPath), 1);
    server->setResource(geoPath, R"({"country_code":"CA"})");
    QSignalSpy changed(&source, &CountryCode::countryCodeChanged);
    source.setEnabled(true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return changed.count() == 1; }));
    EXPECT_EQ(source.countryCode(), "ca");
    EXPECT_EQ(server->requestCount("GET", geoPath), 2);
}

// Each failure ends on the error path: logged, not in flight, nothing published.
TEST_F(MetricSourcesTest, CountryCodeFailuresKeepThePlaceholder)
{
    auto untrusted = serverSignedBy(testsupport::TestCertificateAuthority("Untrusted Test CA"));
    untrusted->setResource(geoPath, R"({"country_code":"DE"})");
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QUrl base;
        std::string error;
        std::string field;
        std::string value;
        // Only the silent server waits for the time-out; the others answer and
        // must not race a short one on a loaded machine.
        std::chrono::milliseconds timeout = 10s;
    };
    const Case cases[] = {
        { "status 404", [&] { server->setStatus(geoPath, 404); }, server->url(QString()),
            "http endpoint returned unexpected code", "httpCode", "404" },
        { "too large",
            [&] { server->setResource(geoPath, "{\"country_code\":\"" + QByteArray(70 * 1024, 'a') + "\"}"); },
            server->url(QString()), "reply too large", "limit", "65536" },
        { "never answers", [&] { server->setNoAnswer(geoPath); }, server->url(QString()), "network error", "", "",
            300ms },
        { "untrusted certificate", [] {}, untrusted->url(QString()), "network error", "", "" },
    };
    for (const Case& c : cases) {
        LogCapture::instance().clear();
        c.arrange();
        CountryCode source(MetricServiceSettings { c.base, c.timeout });
        QSignalSpy changed(&source, &CountryCode::countryCodeChanged);
        source.setEnabled(true);
        EXPECT_TRUE(source.requestInFlight()) << c.name;
        waitIdle(source);
        testsupport::drainEvents(5);
        EXPECT_EQ(changed.count(), 0) << c.name;
        EXPECT_EQ(source.countryCode(), "xx") << c.name;
        const auto errors = LogCapture::instance().withMessage(c.error);
        ASSERT_EQ(errors.size(), 1u) << c.name << describe(LogCapture::instance().records());
        EXPECT_EQ(errors[0].level, flog::ERRO);
        EXPECT_FALSE(errors[0].field("obj").empty());
        if (!c.field.empty()) {
            EXPECT_EQ(errors[0].field(c.field), c.value) << c.name;
        }
        // Nothing reached the parser.
        for (const auto& record : LogCapture::instance().records())
            EXPECT_NE(record.level, flog::WARN) << c.name << " " << record.message;
    }
    // The last case's TLS failure was logged before it ended as a network error.
    const auto tls = LogCapture::instance().withMessage("SSL network error");
    ASSERT_EQ(tls.size(), 1u);
    EXPECT_FALSE(tls[0].field("obj").empty());
    EXPECT_EQ(tls[0].field("error").front(), '[');
}

TEST_F(MetricSourcesTest, StatusErrorsNameTheCodeAndTheEndpoint)
{
    server->setStatus(geoPath, 404);
    CountryCode source(settings());
    source.setEnabled(true);
    waitIdle(source);
    const auto errors = LogCapture::instance().withMessage("http endpoint returned unexpected code");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].field("httpCode"), "404");
    EXPECT_EQ(errors[0].field("endpoint"), server->url(geoPath).toString().toStdString());
    EXPECT_EQ(LogCapture::instance().count("network error"), 0u);
}

TEST_F(MetricSourcesTest, RequestsCarryTheTenSecondTimeOut)
{
    server->setNoAnswer(geoPath);
    CountryCode source(MetricServiceSettings { server->url(QString()) });
    source.setEnabled(true);
    const auto replies = source.findChildren<QNetworkReply*>();
    ASSERT_EQ(replies.size(), 1);
    EXPECT_EQ(replies[0]->request().transferTimeout(), 10000);
    EXPECT_EQ(replies[0]->request().url(), server->url(geoPath));
}

TEST_F(MetricSourcesTest, TesterNameFromTheFirstResult)
{
    struct Case {
        QByteArray body;
        QString name;
        std::string warning;
    };
    const Case cases[] = {
        { R"({"results":[{"name":{"title":"Ms","first":"Jane","last":"Doe"}},{"name":{"first":"A","last":"B"}}]})",
            "jane_doe", "" },
        { R"({"results":[{"name":{"first":"Jane"}}]})", "", "" },
        { R"({"results":[{"name":{"first":"Jane","last":7}}]})", "", "" },
        { R"({"results":[]})", "", "Random user name JSON array does not contain any user information" },
        { R"({"results":{}})", "", "Random user name JSON array does not contain any user information" },
        { R"({"info":{}})", "", "Random user name JSON object does not contain any results" },
        { "{}", "", "Random user name JSON object is empty" },
        { "[]", "", "Random user name JSON doc is not valid" },
        { "{\"results\":", "", "Random user name invalid json" },
    };
    static const QRegularExpression placeholder("^[a-z0-9]{16}$");
    for (const Case& c : cases) {
        LogCapture::instance().clear();
        server->setResource(userPath, c.body);
        RandomTesterName source(settings());
        QSignalSpy changed(&source, &RandomTesterName::nameChanged);
        source.setEnabled(true);
        ASSERT_EQ(changed.count(), 1);
        const QString first = source.name();
        EXPECT_TRUE(placeholder.match(first).hasMatch()) << first.toStdString();
        waitIdle(source);
        testsupport::drainEvents(3);
        if (c.name.isEmpty()) {
            EXPECT_EQ(source.name(), first) << c.body.toStdString();
            EXPECT_EQ(changed.count(), 1);
        } else {
            EXPECT_EQ(source.name(), c.name);
            EXPECT_EQ(changed.count(), 2);
        }
        if (!c.warning.empty()) {
            EXPECT_EQ(LogCapture::instance().count(c.warning), 1u) << c.warning;
        }
    }
    const auto requests = server->requests();
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests[0].path, userPath);
    EXPECT_EQ(requests[0].query, "nat=gb,us,ca,es&inc=name");
}

TEST_F(MetricSourcesTest, TesterNameIsFetchedAtMostOnce)
{
    server->setResource(userPath, R"({"results":[{"name":{"first":"Jane","last":"Doe"}}]})");
    RandomTesterName source(settings());
    source.setEnabled(true);
    waitIdle(source);
    ASSERT_TRUE(testsupport::waitUntil([&] { return source.name() == "jane_doe"; }));
    source.setEnabled(false);
    source.setEnabled(true);
    EXPECT_EQ(LogCapture::instance().count("A generated name already exists. Aborting name request."), 1u);
    EXPECT_EQ(server->requestCount("GET", userPath), 1);
}

TEST_F(MetricSourcesTest, SwitchingOffDuringARequestWarnsAndTheTimeOutEndsIt)
{
    server->setNoAnswer(userPath);
    RandomTesterName source(settings(300ms));
    source.setEnabled(true);
    const QString placeholder = source.name();
    ASSERT_TRUE(source.requestInFlight());
    source.setEnabled(false);
    EXPECT_EQ(LogCapture::instance().count("There is an on-going request. Aborting name request."), 1u);
    waitIdle(source);
    EXPECT_EQ(LogCapture::instance().count("network error"), 1u);
    EXPECT_EQ(source.name(), placeholder);
    EXPECT_EQ(server->requestCount("GET", userPath), 1);
}

TEST_F(MetricSourcesTest, TesterNameFailuresKeepThePlaceholder)
{
    auto untrusted = serverSignedBy(testsupport::TestCertificateAuthority("Untrusted Test CA"));
    server->setStatus(userPath, 404);
    for (const QUrl& base : { server->url(QString()), untrusted->url(QString()) }) {
        LogCapture::instance().clear();
        RandomTesterName source(MetricServiceSettings { base, 2s });
        source.setEnabled(true);
        const QString placeholder = source.name();
        waitIdle(source);
        testsupport::drainEvents(3);
        EXPECT_EQ(source.name(), placeholder);
        EXPECT_EQ(LogCapture::instance().count("http endpoint returned unexpected code")
                + LogCapture::instance().count("network error"),
            1u);
    }
    EXPECT_EQ(LogCapture::instance().count("ssl network error"), 1u);
}

TEST_F(MetricSourcesTest, WithoutAServiceNothingIsSent)
{
    if (!QString(CORVANE_GEOIP_SERVICE_URL).isEmpty() || !QString(CORVANE_RANDOM_USER_SERVICE_URL).isEmpty())
        GTEST_SKIP() << "this build names metric services";
    CountryCode country;
    RandomTesterName tester;
    EXPECT_FALSE(country.endpoint().isValid());
    for (int i = 0; i < 2; ++i) {
        country.setEnabled(true);
        tester.setEnabled(true);
        country.setEnabled(false);
        tester.setEnabled(false);
    }
    EXPECT_TRUE(country.findChildren<QNetworkReply*>().isEmpty());
    EXPECT_TRUE(tester.findChildren<QNetworkReply*>().isEmpty());
    EXPECT_FALSE(country.requestInFlight());
    EXPECT_FALSE(tester.requestInFlight());
    EXPECT_EQ(country.countryCode(), "xx");
    // The tester name falls back to its placeholder.
    EXPECT_EQ(tester.name().size(), 16);
    EXPECT_EQ(LogCapture::instance().count("metric service not set, no request sent"), 2u);
}

TEST_F(MetricSourcesTest, OnlyHttpsServicesAreAsked)
{
    const QUrl plain = QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server->port()));
    const QUrl withPath = server->url("/elsewhere/");
    for (const QUrl& base : { plain, withPath }) {
        LogCapture::instance().clear();
        CountryCode source(MetricServiceSettings { base });
        source.setEnabled(true);
        EXPECT_FALSE(source.requestInFlight());
        const auto errors
            = LogCapture::instance().withMessage("metric service refused, only https://host[:port] is accepted");
        ASSERT_EQ(errors.size(), 1u) << base.toString().toStdString();
        EXPECT_FALSE(errors[0].field("obj").empty());
    }
    testsupport::drainEvents(5);
    EXPECT_EQ(server->connectionCount(), 0);
}

} // namespace
