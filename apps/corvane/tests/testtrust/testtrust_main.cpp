// corvane-testtrust: the client run against the local test platform, for
// tests and for trying the client without the real platform. Never installed,
// and built only in test trees that are not release builds.
//
// At start it reads the trust file that corvane-testplatform wrote, named by
// CORVANE_TEST_TRUST_FILE. Then the client runs as the product does, except:
// - before the root certificates load, the platform's authority is added to
//   them and its servers' keys are pinned: that is all the trust added;
// - every gRPC channel the session asks for goes to the platform's address
//   (the host and port asked for are logged);
// - analytics events go to the platform's collector, where the file names one
//   (as the site "corvane.test");
// - the proxy tester proves a proxy by reaching the platform's address (its
//   key pinned as above) instead of the platform's test host;
// - CORVANE_TEST_MAIN_DOCUMENT, where set, names the main document (harness
//   tests load one of their own);
// - CORVANE_TEST_CAMERA=rgbflag offers one test camera, "Test camera" (the
//   moving colour flag of the capture layer), since test machines have none;
//   CORVANE_TEST_CAMERA=handler offers "Test camera (handler)" instead, whose
//   flag goes through the camera handler as a real camera's pictures do, so
//   that the background blur and filter act on it (test_camera_handler.h);
//   with CORVANE_TEST_CAMERA_AFTER_MS as well, the camera is plugged in that
//   many milliseconds after the main window's start has ended (its
//   controllers are made, main_window_start.h) instead of being there from
//   the first, as a camera connected while the client runs;
// - CORVANE_TEST_FRAME_ITEMS names items (object names, separated by commas)
//   whose first frames on the screen are logged (frame_item_watch.h).
// A trust file that is refused ends the program with one ERRO line saying
// why and exit code -1, before the Qt application object and any window.
#include "app/app.h"
#include "capture/video_device_info.h"
#include "capture/video_device_manager.h"
#include "entry/run_client.h"
#include "flog.h"
#include "frame_item_watch.h"
#include "main_window_start.h"
#include "netcheck/proxy_test_endpoint.h"
#include "session/client_service.h"
#include "test_camera_handler.h"
#include "trust_file.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QTimer>
#include <QUrl>

namespace {

// A URL as it stands ("qrc:", "file:"); anything else is a path, taken from the
// folder the program was started in (the client changes its folder later).
QUrl documentUrl(const QString& value)
{
    const QUrl url(value);
    if (url.scheme() == QLatin1String("qrc") || url.scheme() == QLatin1String("file"))
        return url;
    return QUrl::fromLocalFile(QFileInfo(value).absoluteFilePath());
}

int refuse(const QString& reason)
{
    createAndAddStdoutOutputHook(flog::globalLogger);
    FLOG_ERROR << "refused the test platform's trust file" << flog::makeField("reason", reason);
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    const QString path = qEnvironmentVariable("CORVANE_TEST_TRUST_FILE");
    if (path.isEmpty())
        return refuse(QStringLiteral("CORVANE_TEST_TRUST_FILE names no trust file"));
    const testtrust::TrustFileResult read = testtrust::readTrustFile(path);
    if (!read.trust)
        return refuse(read.refusal);
    const testtrust::PlatformTrust trust = *read.trust;
    testtrust::clearProxyVariables();

    RunOptions options;
    const QString document = qEnvironmentVariable("CORVANE_TEST_MAIN_DOCUMENT");
    if (!document.isEmpty())
        options.mainDocument = documentUrl(document);
    const QString cameraVariable = qEnvironmentVariable("CORVANE_TEST_CAMERA");
    const bool testCamera = cameraVariable == QLatin1String("rgbflag");
    const bool handlerCamera = cameraVariable == QLatin1String("handler");
    if (handlerCamera)
        testtrust::TestCameraHandler::install();
    bool delayRead = false;
    const int cameraDelayMs = qEnvironmentVariableIntValue("CORVANE_TEST_CAMERA_AFTER_MS", &delayRead);
    const int cameraDelay = delayRead && cameraDelayMs > 0 ? cameraDelayMs : 0;
    options.afterAppBuilt = [testCamera, handlerCamera, cameraDelay](App& app) {
        VideoDeviceInfo::Data camera;
        if (handlerCamera)
            camera = testtrust::TestCameraHandler::device();
        if (testCamera) {
            camera.type = VideoDeviceInfo::RGBFlagGenerator;
            camera.name = QStringLiteral("Test camera");
            camera.uniqueName = QStringLiteral("test-camera-rgbflag");
        }
        if (handlerCamera || testCamera) {
            VideoDeviceManager* devices = app.videoDeviceManager();
            const auto offer = [devices, camera] {
                devices->setTestDevices({ camera });
                FLOG_INFO << "offering the test camera" << flog::makeField("name", camera.name);
            };
            if (cameraDelay > 0) {
                // Precise: never before the time, which the test counts on.
                testtrust::MainWindowStart::whenDone(app.engine(), [devices, cameraDelay, offer] {
                    QTimer::singleShot(cameraDelay, Qt::PreciseTimer, devices, offer);
                });
            } else {
                offer();
            }
        }
        testtrust::frameItemWatchFromEnvironment(&app);
    };
    if (trust.analyticsPort != 0) {
        QUrl collector;
        collector.setScheme(QStringLiteral("https"));
        collector.setHost(trust.analyticsHost);
        collector.setPort(trust.analyticsPort);
        collector.setPath(QStringLiteral("/api/event"));
        options.analyticsEndpoint = collector.toString();
        options.analyticsSiteId = QStringLiteral("corvane.test");
    }
    setProxyTestEndpoint(trust.host, trust.port);
    options.beforeCertificates = [trust] {
        testtrust::trustPlatform(trust);
        FLOG_INFO << "trusting the test platform" << flog::makeField("authority", testtrust::authority(trust).subjectDisplayName())
                  << flog::makeField("pins", static_cast<int>(trust.pins.size()));
    };
    options.channelFactory = [trust](const QString& host, int port, const QByteArray& rootCertificatesPem) {
        FLOG_INFO << "test platform channel" << flog::makeField("asked_host", host)
                  << flog::makeField("asked_port", port) << flog::makeField("host", trust.host)
                  << flog::makeField("port", static_cast<int>(trust.port));
        return ClientService::createGrpcChannel(trust.host, trust.port, rootCertificatesPem);
    };
    return runClient(argc, argv, std::move(options));
}
