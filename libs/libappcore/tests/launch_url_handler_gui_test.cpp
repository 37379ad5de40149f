/*
 * Feeds URLs to LaunchUrlHandler in three ways: through command line options, which it reads on
 * construction and returns from url(), through QDesktopServices, and through LaunchUrlServer from
 * a second thread. The last two arrive as urlChanged. Where the log is checked as well, the
 * delivered URL keeps its token while the logged text masks it. The tests share one LogCapture
 * instance, so the fixture clears it before each test; loggedField depends on that, since it
 * expects exactly one record of a message.
 */
#include "shell/command_line_options.h"
#include "launch_url_handler.h"
#include "launch_url_server.h"
#include "log_capture.h"

#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kSecret = QStringLiteral("Qx7Zv9Kp2Wm4");

// The program name goes first, as in argv, so optionsWith({}) is a start without arguments.
CommandLineOptions optionsWith(const QStringList& arguments)
{
    return CommandLineOptions(QStringList { QStringLiteral("corvane") } + arguments);
}

// A missing or repeated record comes back as a marker such as "<0 records>" or "<2 records>", so a
// failed comparison prints its own reason.
std::string loggedField(const std::string& message, const std::string& key)
{
    const auto records = LogCapture::instance().withMessage(message);
    return records.size() == 1 ? fieldOf(records.front(), key).value_or("<no field>")
                               : "<" + std::to_string(records.size()) + " records>";
}

class LaunchUrlHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { LogCapture::instance().clear(); }
};

} // namespace

TEST_F(LaunchUrlHandlerTest, NoUrlOnTheCommandLine)
{
    LaunchUrlHandler handler(optionsWith({ "--noupdate" }), nullptr);
    EXPECT_TRUE(handler.url().isEmpty());
    EXPECT_TRUE(LogCapture::instance().withMessage("got url string from command line").empty());
    EXPECT_TRUE(LogCapture::instance().withMessage("invalid url given on command line").empty());
}

TEST_F(LaunchUrlHandlerTest, CommandLineUrlIsKeptWholeAndLoggedMasked)
{
    const QString url = "corvane://cmd/joinRoom?token=" + kSecret + "&roomId=1";
    for (const QStringList& arguments : { QStringList { url }, QStringList { "--url", url } }) {
        // Both passes log the same message; without this the second would read "<2 records>".
        LogCapture::instance().clear();
        LaunchUrlHandler handler(optionsWith(arguments), nullptr);
        EXPECT_EQ(handler.url(), QUrl(url));
        // The URL has the token before roomId, the logged text has it after, with its value
        // replaced.
        EXPECT_EQ(loggedField("got url string from command line", "url"), "corvane://cmd/joinRoom?roomId=1&token=...");
    }
}

TEST_F(LaunchUrlHandlerTest, InvalidCommandLineUrlIsWarnedMasked)
{
    // The unclosed bracket makes the host unparsable, so the masking has to work on text that is
    // no valid URL.
    LaunchUrlHandler handler(optionsWith({ "--url=corvane://[bad/?token=" + kSecret }), nullptr);
    EXPECT_TRUE(handler.url().isEmpty());
    const auto records = LogCapture::instance().withMessage("invalid url given on command line");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records.front().level, flog::WARN);
    const std::string logged = fieldOf(records.front(), "urlString").value_or("");
    EXPECT_NE(logged.find("token=..."), std::string::npos) << logged;
    // Looking for the first four characters also catches a secret that was only cut short.
    EXPECT_EQ(logged.find(kSecret.left(4).toStdString()), std::string::npos) << logged;
}

TEST_F(LaunchUrlHandlerTest, LinksOfTheClientsSchemesOpenedByTheDesktop)
{
    // Held by pointer so that the test can destroy it below while its own message handler is
    // installed.
    auto handler = std::make_unique<LaunchUrlHandler>(optionsWith({}), nullptr);
    QSignalSpy spy(handler.get(), &LaunchUrlHandler::urlChanged);
    const QUrl corvane("corvane://cmd/joinRoom?companyId=1&roomId=2");
    const QUrl tessaro("tessaro://svc.example/room?token=t");
    EXPECT_TRUE(QDesktopServices::openUrl(corvane));
    EXPECT_TRUE(QDesktopServices::openUrl(tessaro));
    ASSERT_EQ(spy.size(), 2);
    EXPECT_EQ(spy.at(0).at(0).toUrl(), corvane);
    EXPECT_EQ(spy.at(1).at(0).toUrl(), tessaro);

    // Qt warns when a registered handler goes away without unregistering.
    static QStringList warnings;
    // Qt takes a plain function pointer here, so the lambda can capture nothing and the list has
    // to be static.
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings.append(text); });
    handler.reset();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

// A later start of the client, here on another thread, hands its URL over.
TEST_F(LaunchUrlHandlerTest, UrlOfALaterStartArrivesLikeALinkOfTheDesktop)
{
    LaunchUrlHandler handler(optionsWith({}), nullptr);
    QSignalSpy spy(&handler, &LaunchUrlHandler::urlChanged);
    const QString url = "tessaro://cmd/joinRoom?roomId=1&magicToken=" + kSecret;

    // The forwarding call waits for an answer that this thread's event loop has to produce, so it
    // must run on another thread.
    auto forwarded = std::async(std::launch::async, [url] {
        return LaunchUrlServer::forwardToRunningClient({ "corvane", "--noupdate", url });
    });
    // Polling with a zero wait keeps the event loop turning; a plain get() here would hold up the
    // side that answers.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return forwarded.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
    EXPECT_TRUE(forwarded.get());
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toUrl(), QUrl(url));
    // Both ends run in this process and write to the same capture: this record is the receiver's,
    // the next one the sender's.
    EXPECT_EQ(
        loggedField("got launch url from another start", "url"), "tessaro://cmd/joinRoom?roomId=1&magicToken=...");
    EXPECT_EQ(loggedField("handed launch url to the running client", "url"),
        "tessaro://cmd/joinRoom?roomId=1&magicToken=...");

    // Nothing to hand over: no URL, or one the desktop would not give the client.
    EXPECT_FALSE(LaunchUrlServer::forwardToRunningClient({ "corvane", "--noupdate" }));
    EXPECT_FALSE(LaunchUrlServer::forwardToRunningClient({ "corvane", "https://svc.example/room?roomId=1" }));
    EXPECT_EQ(spy.size(), 1);
}
