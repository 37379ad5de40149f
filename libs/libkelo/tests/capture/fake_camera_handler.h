// A camera handler without a camera: the test hands frames to its video sink
// as a camera would, and it counts how often the camera was set up and
// restarted. Opening starts the watchdog like the Qt handler does.
#pragma once

#include "capture/camera_access_manager.h"
#include "capture/camera_agent.h"
#include "capture/camera_handler_base.h"
#include "core/shutdown_handler.h"
#include "video/filter/ml_background_filter_settings_manager.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVideoSink>
#include <vector>

class FakeCameraHandler : public CameraHandlerBase {
public:
    explicit FakeCameraHandler(const VideoDeviceInfo::Data& device)
        : CameraHandlerBase(device)
    {
    }

    void setupCamera() override
    {
        ++setups;
        startTimeoutTimer();
    }
    void restartCamera() override
    {
        ++restarts;
        setupCamera();
    }

    // What the camera delivers, through the same sink path.
    void deliver(const QVideoFrame& frame) { videoSink()->setVideoFrame(frame); }

    int setups = 0;
    int restarts = 0;
};

// The camera registry with fake handlers, as the application core sets it up;
// the handlers made are kept (as weak pointers) in order.
struct FakeCameraRegistry {
    FakeCameraRegistry()
    {
        CameraAgent::setHandlerFactoryForTesting([this](const VideoDeviceInfo::Data& device) {
            auto* handler = new FakeCameraHandler(device);
            handlers.push_back(handler);
            return handler;
        });
    }
    ~FakeCameraRegistry()
    {
        CameraAgent::setHandlerFactoryForTesting({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    MLBackgroundFilterSettingsManager settingsManager;
    ShutdownHandler shutdown;
    CameraAccessManager manager { shutdown.registry(), nullptr };
    std::vector<QPointer<FakeCameraHandler>> handlers;
};
