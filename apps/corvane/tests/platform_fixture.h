// The assembled core against the local test platform, in one test process:
// this is how the C++ tests start "the assembled core" against the loopback
// peers. The fixture
//   1. makes a testsupport::TestPlatform from a scenario (startPlatform);
//   2. trusts its authority alone in Qt's default TLS configuration, before
//      anything loads roots, and pins its servers' keys;
//   3. builds the real App with a given main document (startApp: a test
//      document, or the product's Main once it exists);
//   4. hands App::Options a channel factory that sends every gRPC channel to
//      the platform's address, and keeps the host and port each was asked for.
// The test then drives the session with the platform's scripting calls
// (platform().chat(), closeRoom(), ...) and reads what the client sent in
// platform().records().
//
// Each case runs in a process of its own (an App registers process-wide QML
// names): start a case with IN_OWN_PROCESS(), then startPlatform() and
// startApp(). Every case runs with the Null audio backend
// (CORVANE_AUDIO_BACKEND=null, what it plays kept for takePlayback()) and with
// the proxy variables emptied, so the network check goes direct. Tests that
// need the real interface as well run as end-to-end tests under the harness
// instead.
#pragma once

#include "app_fixture.h"
#include "test_platform.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform_test {

// The example scenario of the platform: "Daily standup" and its three participants.
QString standupScenario();

class PlatformFixture : public app_test::AppFixture {
protected:
    void SetUp() override;
    // Runs the App's orderly shutdown to its end, destroys it, then stops the platform.
    void TearDown() override;

    // Makes the platform from |scenarioFile| and trusts it and nothing else.
    void startPlatform(const QString& scenarioFile = standupScenario(), testsupport::TestPlatform::Options options = {});
    // Builds the App with |document|; every channel it asks for goes to the platform.
    App& startApp(const QUrl& document = app_test::testDocumentUrl(),
        CommandLineOptions commandLine = app_test::commandLine());

    App& app() const { return *m_app; }
    testsupport::TestPlatform& platform() const { return *m_platform; }
    QJsonObject records() const { return m_platform->records(); }
    // "host:port" of every channel the session asked for, in order.
    std::vector<QString> channelsAsked() const;

    // What the Null output device played since the last call (interleaved stereo at 48 kHz).
    static std::vector<float> takePlayback();
    // The loaded main document's window.
    QObject* window() const { return app_test::root(*m_app); }

private:
    std::unique_ptr<testsupport::TestPlatform> m_platform;
    std::unique_ptr<App> m_app;
    mutable std::mutex m_channelsMutex;
    std::vector<QString> m_channelsAsked;
};

} // namespace platform_test
