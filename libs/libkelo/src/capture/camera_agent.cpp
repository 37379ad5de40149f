/*
 * registerCapture() creates the camera handler when there is none and wires capture, agent and
 * handler together with signals. The agent reduces the captures' wishes to one size, one blur
 * setting and one count of filter requests, and signals the handler when a result changes. Frames
 * go from the handler straight to the captures, while stream descriptions pass through the agent.
 * The preferred resolutions double as the usage count: when the last one is removed, the handler
 * is given up.
 */
#include "capture/camera_agent.h"

#include "capture/camera_capture.h"
#include "capture/camera_handler_qt.h"
#include "core/shutdown_handler.h"
#include "flog.h"
#include "utils.h"

namespace {

CameraAgent::HandlerFactory& handlerFactory()
{
    static CameraAgent::HandlerFactory factory;
    return factory;
}

CameraHandlerBase* makeHandler(const VideoDeviceInfo::Data& device)
{
    if (handlerFactory())
        return handlerFactory()(device);
    return new CameraHandlerQt(device);
}

flog::field objField(const CameraAgent* agent) { return flog::makeField("obj", CameraAgentText { agent }); }

} // namespace

std::ostream& operator<<(std::ostream& os, const CameraAgentText& text)
{
    if (!text.agent)
        return os << "CameraAgent{nullptr}";
    return os << "CameraAgent{" << static_cast<const void*>(text.agent)
              << ",device=" << VideoDeviceInfo::logText(text.agent->device()).toStdString()
              << ",cameraHandler=" << static_cast<const void*>(text.agent->cameraHandler()) << "}";
}

void CameraAgent::setHandlerFactoryForTesting(HandlerFactory factory) { handlerFactory() = std::move(factory); }

CameraAgent::CameraAgent(const VideoDeviceInfo::Data& device, QObject* parent)
    : QObject(parent)
    , m_device(device)
{
    if (device.uniqueName.isEmpty())
        throw FLOG_EXCEPTION("invalid uniqueName given to CameraAgent") << objField(this);
}

CameraAgent::~CameraAgent() { FLOG_DEBUG << "destroying CameraAgent" << objField(this); }

void CameraAgent::registerCapture(ShutdownMonitor& monitor, CameraCapture* capture)
{
    const QSize preferred = capture->preferredResolution();
    if (preferred.width() <= 0 || preferred.height() <= 0)
        throw FLOG_EXCEPTION("preferred resolution is empty") << objField(this) << flog::makeField("device", m_device)
                                                              << flog::makeField("preferredResolution", preferred);

    if (!m_cameraHandler) {
        FLOG_DEBUG << "creating CameraHandler" << objField(this) << flog::makeField("device", m_device)
                   << flog::makeField("preferredResolution", preferred);
        CameraHandlerBase* handler = makeHandler(m_device);
        m_cameraHandler = handler;
        // This is a direct call, so it must happen before the handler moves to another thread. It
        // gives a handler made later the blur already in force.
        handler->setBackgroundBlurSettingsInfo(m_bestBlurSettings);
        // With the handler as context object the lambda runs in the handler's thread and is
        // disconnected when the handler is destroyed.
        connect(this, &CameraAgent::mlBlurRequestsChanged, handler,
            [handler](int count) { handler->setMlBackgroundFilterRequired(count > 0); });
        connect(handler, &CameraHandlerBase::cameraStreamChanged, this, &CameraAgent::setCameraStreamInfo);
        connect(this, &CameraAgent::bestBackgroundBlurSettingsInfoChanged, handler,
            &CameraHandlerBase::setBackgroundBlurSettingsInfo);
        connect(
            this, &CameraAgent::preferredResolutionChanged, handler, &CameraHandlerBase::onPreferredResolutionChanged);
        monitor.addObject(handler);
        if (handler->needsOwnThread())
            utils::moveToNewThread(handler, QStringLiteral("CameraHandlerThread"));
    }

    // QObject's destructor emits destroyed when the CameraCapture part is already gone, so the
    // lambdas keep only the address and use it as a key.
    const void* key = capture;
    connect(capture, &CameraCapture::backgroundBlurSettingsInfoChanged, this,
        [this, key](const BackgroundBlurSettingsInfo& settings) { updateBlurSetting(key, settings); });
    connect(capture, &QObject::destroyed, this, [this, key] { updateBlurSetting(key, BackgroundBlurSettingsInfo()); });
    connect(capture, &CameraCapture::mlBackgroundFilterRequiredChanged, this,
        [this, key](bool required) { updateMlBlurRequest(key, required); });
    connect(capture, &QObject::destroyed, this, [this, key] { updateMlBlurRequest(key, false); });
    connect(capture, &CameraCapture::preferredResolutionChanged, this,
        &CameraAgent::handleCapturePreferredResolutionChange);
    connect(m_cameraHandler, &CameraHandlerBase::videoFrameOut, capture, &CameraCapture::receiveVideoFrame);
    connect(this, &CameraAgent::cameraStreamChanged, capture, &CameraCapture::cameraStreamChanged);

    // cameraStreamChanged is sent on changes alone, so a capture that joins a running camera gets
    // the current description here.
    capture->setCameraStreamInfo(m_cameraStreamInfo);
    // Comes last because the first size raises preferredResolutionChanged, on which the handler
    // sets up its camera; the handler must be connected by then.
    addPreferredResolution(preferred);
}

void CameraAgent::updateMlBlurRequest(const void* capture, bool required)
{
    const size_t before = m_mlBlurRequests.size();
    if (required)
        m_mlBlurRequests.insert(capture);
    else
        m_mlBlurRequests.erase(capture);
    // The set holds each capture once, so a repeated request leaves the size as it was and sends
    // nothing.
    if (m_mlBlurRequests.size() != before)
        emit mlBlurRequestsChanged(int(m_mlBlurRequests.size()));
}

QSize CameraAgent::currentPreferredResolution() const
{
    if (m_preferredResolutions.empty())
        return { -1, -1 };
    // The map is ordered by pixel count, so its last entry is the largest: 1280 × 720 (921600)
    // wins over 640 × 480 (307200).
    return m_preferredResolutions.rbegin()->second.first;
}

void CameraAgent::addPreferredResolution(QSize resolution)
{
    const QSize before = currentPreferredResolution();
    FLOG_DEBUG << "addPreferredResolution" << objField(this) << flog::makeField("resolution", resolution);
    const qint64 pixels = qint64(resolution.width()) * resolution.height();
    // A size whose pixel count is already known only raises the counter: 960 × 960 after 1280 ×
    // 720 (both 921600) leaves 1280 × 720 stored and sends no signal.
    auto [entry, inserted] = m_preferredResolutions.try_emplace(pixels, resolution, 0);
    ++entry->second.second;
    const QSize now = currentPreferredResolution();
    if (now != before)
        emit preferredResolutionChanged(now);
}

void CameraAgent::removePreferredResolution(QSize resolution)
{
    if (resolution.width() <= 0 || resolution.height() <= 0)
        return;
    const QSize before = currentPreferredResolution();
    const auto entry = m_preferredResolutions.find(qint64(resolution.width()) * resolution.height());
    if (entry != m_preferredResolutions.end() && --entry->second.second <= 0)
        m_preferredResolutions.erase(entry);
    const QSize now = currentPreferredResolution();
    if (now != before)
        emit preferredResolutionChanged(now);
    // The handler may already be gone through releaseCameraHandler() while captures still withdraw
    // their sizes.
    if (m_cameraHandler && m_preferredResolutions.empty()) {
        FLOG_DEBUG << "preferred resolutions reached zero; scheduling destruction of CameraHandler" << objField(this)
                   << flog::makeField("device", m_device);
        // The pointer is cleared at once, so the next registration makes a new handler instead of
        // using one that is to be deleted.
        utils::deleteInItsThread(std::exchange(m_cameraHandler, nullptr), { this });
    }
}

void CameraAgent::handleCapturePreferredResolutionChange(QSize oldPreferred, QSize newPreferred)
{
    // The new size is added before the old one is removed; otherwise a sole capture changing from
    // 640 × 480 to 1280 × 720 would empty the map and lose its handler. A size of (-1, -1) is
    // skipped, so a capture being destroyed only removes.
    if (newPreferred.width() >= 0 && newPreferred.height() >= 0)
        addPreferredResolution(newPreferred);
    if (oldPreferred.width() >= 0 && oldPreferred.height() >= 0)
        removePreferredResolution(oldPreferred);
}

void CameraAgent::updateBlurSetting(const void* capture, const BackgroundBlurSettingsInfo& settings)
{
    FLOG_INFO << "updateBlurSetting" << objField(this) << flog::makeField("ptr", capture)
              << flog::makeField("settings", settings);
    if (settings.enabled) {
        m_blurSettings[capture] = settings;
    } else if (m_blurSettings.erase(capture) == 0) {
        return;
    }
    BackgroundBlurSettingsInfo best;
    bool first = true;
    // The largest radius wins: of 5 and 12 it is 12, and once that wish is dropped, 5. The flag
    // lets the first entry in whatever its radius; with no entries the default settings remain.
    for (const auto& [key, entry] : m_blurSettings) {
        if (first || entry.radius > best.radius)
            best = entry;
        first = false;
    }
    if (best == m_bestBlurSettings)
        return;
    m_bestBlurSettings = best;
    emit bestBackgroundBlurSettingsInfoChanged(best);
}

void CameraAgent::setCameraStreamInfo(const CameraStreamInfo& info)
{
    if (info == m_cameraStreamInfo)
        return;
    m_cameraStreamInfo = info;
    emit cameraStreamChanged(info);
}

void CameraAgent::releaseCameraHandler()
{
    if (!m_cameraHandler)
        return;
    utils::deleteInItsThread(std::exchange(m_cameraHandler, nullptr), { this });
}
