// Starts of the client program itself: a later start handing its launch URL
// to the running client, and the switches that answer and end before any
// window.
#include "client_process.h"
#include "launch_url_handler.h"
#include "shell/command_line_options.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace clientprocess;

// The desktop starts the client again with the link; that start hands it to
// the running client and ends.
TEST(ClientStart, LaterStartHandsItsLaunchUrlToTheRunningClient)
{
    LaunchUrlHandler running(CommandLineOptions({ "corvane" }), nullptr);
    QSignalSpy spy(&running, &LaunchUrlHandler::urlChanged);
    const QString url = "corvane://cmd/joinRoom?companyId=2&roomId=1&token=" + kSecret;

    QProcess later;
    later.setProcessEnvironment(clientEnvironment({}));
    later.start(CORVANE_BINARY, { "--color=never", url });
    ASSERT_TRUE(spy.wait(60000));
    const ClientRun run = finish(later);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toUrl(), QUrl(url));
    EXPECT_TRUE(run.out.contains("handed launch url to the running client")) << run.out.toStdString();
    EXPECT_TRUE(hidesSecret(run.out)) << run.out.toStdString();
    // It ended before building anything of its own.
    EXPECT_FALSE(run.out.contains("starting main loop"));
}

// --version and --help answer on standard output and end with 0 before any window.
TEST(ClientStart, VersionAndHelpEndBeforeAnyWindow)
{
    const struct {
        const char* argument;
        const char* answer;
    } rows[] = {
        { "--version", "corvane " },
        { "--help", "Usage: " },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.argument);
        const ClientRun run = clientprocess::run(CORVANE_BINARY, { "--color=never", row.argument });
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.contains(row.answer)) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("program arguments")) << "the launch records come first";
        // The parser ended the process: nothing of the run after it.
        EXPECT_FALSE(run.out.contains("about to leave main()")) << run.out.toStdString();
        EXPECT_FALSE(run.err.contains("corrupted")) << run.err.toStdString();
    }
}
