/*
 * Captures reach the manager through a process-wide atomic pointer that the constructor sets and
 * the destructor clears. registerCapture() finds or makes the agent for the device's unique name
 * and passes the capture on to it. The shutdown signal makes the agents release their handlers and
 * empties the map.
 */
#include "capture/camera_access_manager.h"

#include "capture/camera_agent.h"
#include "flog.h"

#include <atomic>

namespace {

std::atomic<CameraAccessManager*> theInstance { nullptr };

} // namespace

CameraAccessManager::CameraAccessManager(ShutdownRegistry* registry, QObject* parent)
    : QObject(parent)
    , m_shutdownMonitor(registry, this)
{
    CameraAccessManager* expected = nullptr;
    // The exchange succeeds only while the pointer is null. A throw here skips this object's
    // destructor, so the first manager stays registered.
    if (!theInstance.compare_exchange_strong(expected, this))
        throw FLOG_EXCEPTION("there's already an instance of CameraAccessManager");
    connect(&m_shutdownMonitor, &ShutdownMonitor::shutdownRequested, this, &CameraAccessManager::onShutdownRequested);
}

CameraAccessManager::~CameraAccessManager()
{
    CameraAccessManager* expected = this;
    theInstance.compare_exchange_strong(expected, nullptr);
}

CameraAccessManager* CameraAccessManager::instance() { return theInstance.load(); }

void CameraAccessManager::registerCapture(const VideoDeviceInfo::Data& device, CameraCapture* capture)
{
    CameraAccessManager* manager = instance();
    if (!manager)
        throw FLOG_EXCEPTION("no CameraAccessManager singleton instance found");
    if (manager->m_shutdownMonitor.isShutdownRequested())
        return;
    manager->getCameraAgent(device)->registerCapture(manager->m_shutdownMonitor, capture);
}

CameraAgent* CameraAccessManager::getCameraAgent(const VideoDeviceInfo::Data& device)
{
    if (device.uniqueName.isEmpty())
        throw FLOG_EXCEPTION("invalid uniqueName given to CameraAccessManager")
            << flog::makeField("obj", static_cast<const QObject*>(this)) << flog::makeField("device", device);
    const auto found = m_agents.find(device.uniqueName);
    if (found != m_agents.end())
        return found->second;
    // The manager is the agent's QObject parent and deletes it; the map only looks agents up, so
    // clearing it at shutdown destroys none.
    auto* agent = new CameraAgent(device, this);
    m_agents.emplace(device.uniqueName, agent);
    return agent;
}

void CameraAccessManager::onShutdownRequested()
{
    for (const auto& [name, agent] : m_agents)
        agent->releaseCameraHandler();
    m_agents.clear();
}
