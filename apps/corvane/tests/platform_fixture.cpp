#include "platform_fixture.h"

#include "audio/engine/null_device_script.h"
#include "session/client_service.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"
#include "trust_file.h"

#include <QByteArray>
#include <QCoreApplication>

namespace platform_test {

namespace {
    const char* const kSpeakers = "speakers";
}

QString standupScenario() { return QStringLiteral(TESTPLATFORM_SCENARIOS "/standup.json"); }

void PlatformFixture::SetUp()
{
    AppFixture::SetUp();
    testtrust::clearProxyVariables();
}

void PlatformFixture::TearDown()
{
    if (m_app)
        app_test::shutdownAndDestroy(m_app);
    if (m_platform) {
        m_platform->stop();
        m_platform.reset();
    }
    log.clear();
}

void PlatformFixture::startPlatform(const QString& scenarioFile, testsupport::TestPlatform::Options options)
{
    // One Null output device, the default: what the client plays is kept there.
    audio_engine::testing::setNullDevices(
        true, { { "Speakers", kSpeakers, BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT } });
    m_platform = std::make_unique<testsupport::TestPlatform>(testsupport::Scenario::load(scenarioFile), options);
    testsupport::trustOnlyInQtDefaults(m_platform->authority());
    for (const QByteArray& pin : m_platform->leafPins())
        testsupport::pinPublicKeyDigest(pin);
}

App& PlatformFixture::startApp(const QUrl& document, CommandLineOptions commandLine)
{
    App::Options options = app_test::options(document, std::move(commandLine));
    const QString address = QString::fromStdString(m_platform->grpcAddress());
    const QString host = address.section(QLatin1Char(':'), 0, 0);
    const int port = address.section(QLatin1Char(':'), 1, 1).toInt();
    // Called on the session's threads.
    options.core.channelFactory = [this, host, port](const QString& askedHost, int askedPort,
                                      const QByteArray& rootCertificatesPem) {
        {
            std::lock_guard lock(m_channelsMutex);
            m_channelsAsked.push_back(askedHost + QLatin1Char(':') + QString::number(askedPort));
        }
        return ClientService::createGrpcChannel(host, port, rootCertificatesPem);
    };
    m_app = std::make_unique<App>(*qApp, std::move(options));
    return *m_app;
}

std::vector<QString> PlatformFixture::channelsAsked() const
{
    std::lock_guard lock(m_channelsMutex);
    return m_channelsAsked;
}

std::vector<float> PlatformFixture::takePlayback() { return audio_engine::testing::takeNullOutput(kSpeakers); }

} // namespace platform_test
