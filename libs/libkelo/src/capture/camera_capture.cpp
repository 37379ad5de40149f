/*
 * Setters store a wish and emit a signal that the camera's agent listens to; frames come back
 * through receiveVideoFrame(), which overwrites the previous one. captureFrame() converts
 * whichever frame is stored, no matter when it arrived. Destruction withdraws the preferred size,
 * which is what lets the agent give up the camera handler.
 */
#include "capture/camera_capture.h"

#include "capture/camera_access_manager.h"
#include "flog.h"

CameraCapture::CameraCapture(const VideoDeviceInfo::Data& device, QSize preferredResolution)
    : m_device(device)
    , m_preferredResolution(preferredResolution)
{
    if (device.uniqueName.isEmpty() || device.type != VideoDeviceInfo::Camera)
        throw FLOG_EXCEPTION("invalid VideoDeviceInfo")
            << flog::makeField("obj", this) << flog::makeField("device", device);
    if (preferredResolution.width() <= 0 || preferredResolution.height() <= 0)
        throw FLOG_EXCEPTION("invalid preferredResolution given to CameraCapture")
            << flog::makeField("obj", this) << flog::makeField("device", device);
    // During registration the agent reads the preferred resolution and calls back into this
    // object, so the members must be set by now. If it throws, capturing has not been started.
    CameraAccessManager::registerCapture(device, this);
    startCapture();
    FLOG_DEBUG << "new camera capture created" << flog::makeField("obj", this) << flog::makeField("device", device)
               << flog::makeField("preferredResolution", preferredResolution);
}

CameraCapture::~CameraCapture()
{
    // (-1, -1) marks a size already withdrawn. The signal must go out here: by the time QObject
    // emits destroyed, the size can no longer be read.
    if (m_preferredResolution != QSize(-1, -1)) {
        const QSize previous = m_preferredResolution;
        m_preferredResolution = QSize(-1, -1);
        emit preferredResolutionChanged(previous, m_preferredResolution);
    }
    FLOG_DEBUG << "camera capture destroyed" << flog::makeField("obj", this);
}

void CameraCapture::setPreferredResolution(QSize resolution)
{
    if (resolution == m_preferredResolution)
        return;
    // The agent counts registrations by size, so it needs the old size to undo that one.
    const QSize previous = m_preferredResolution;
    m_preferredResolution = resolution;
    emit preferredResolutionChanged(previous, resolution);
}

void CameraCapture::setBackgroundBlurSettings(const BackgroundBlurSettingsInfo& blurSettings)
{
    if (blurSettings == m_blurSettings)
        return;
    m_blurSettings = blurSettings;
    emit backgroundBlurSettingsInfoChanged(blurSettings);
    FLOG_DEBUG << "blur settings changed" << flog::makeField("obj", this)
               << flog::makeField("blurSettings", blurSettings);
}

void CameraCapture::setMlBackgroundFilterRequired(bool required)
{
    if (required == m_mlBackgroundFilterRequired)
        return;
    m_mlBackgroundFilterRequired = required;
    emit mlBackgroundFilterRequiredChanged(required);
}

void CameraCapture::setCameraStreamInfo(const CameraStreamInfo& info)
{
    if (info == m_cameraStreamInfo)
        return;
    m_cameraStreamInfo = info;
    emit cameraStreamChanged(info);
}

void CameraCapture::receiveVideoFrame(QVideoFrame vf, VideoFrameTransforms frameTransforms)
{
    m_latestFrame = vf;
    m_frameTransforms = frameTransforms;
    emit capturedRawFrame(vf, frameTransforms);
}

bool CameraCapture::captureFrame(VideoDataConverter& converter)
{
    // Until the first frame arrives the member is a default-constructed, invalid QVideoFrame.
    if (!m_latestFrame.isValid())
        return false;
    try {
        converter.convertFrom(QVideoFrame(m_latestFrame), m_frameTransforms);
        return true;
    } catch (flog::exception& e) {
        // The stored frame stays, so the next call tries it again unless a newer one has arrived.
        FLOG_ERROR << flog::makeField("obj", this) << e;
        emit error(CapturingFailed);
        return false;
    }
}
