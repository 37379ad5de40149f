// The one registry that maps a camera's unique name to its agent, so that
// every physical camera is opened once however many captures use it. The
// application core makes it at start-up; at shutdown every agent lets its
// camera handler go, and later registrations do nothing.
#pragma once

#include "capture/video_device_info.h"
#include "core/shutdown_handler.h"

#include <QObject>
#include <QString>
#include <map>

class CameraAgent;
class CameraCapture;

class CameraAccessManager : public QObject {
    Q_OBJECT

public:
    // Throws flog::exception when a manager exists already.
    CameraAccessManager(ShutdownRegistry* registry, QObject* parent);
    ~CameraAccessManager() override;

    static CameraAccessManager* instance();

    // Called by every camera capture as it is built: adds it to its camera's
    // agent. Throws when no manager exists; nothing after the shutdown request.
    static void registerCapture(const VideoDeviceInfo::Data& device, CameraCapture* capture);

    // The agent of the camera named by |device|, made on first use.
    CameraAgent* getCameraAgent(const VideoDeviceInfo::Data& device);
    int agentCount() const { return int(m_agents.size()); }
    ShutdownMonitor* shutdownMonitor() { return &m_shutdownMonitor; }

private:
    void onShutdownRequested();

    ShutdownMonitor m_shutdownMonitor;
    std::map<QString, CameraAgent*> m_agents;
};
