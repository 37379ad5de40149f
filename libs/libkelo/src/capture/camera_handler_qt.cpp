/*
 * Opens one Qt camera, keeps it on the best format for the preferred resolution and closes it
 * again. setupCamera creates the camera, joins it to the capture session that feeds the base's
 * sink, and lets pickBestSettings apply a format; while the camera stays open, further calls only
 * pick again. The camera's activeChanged signal leads back into pickBestSettings, and
 * m_currentFormat, the format last applied, ends that loop. stopCamera deletes the camera and
 * clears that format, while the session and the device found in the constructor stay for the next
 * one.
 */
#include "capture/camera_handler_qt.h"

#include "flog.h"

#include <QDebug>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <mutex>

namespace {

// Held while a camera is created or deleted: no two at the same time.
std::mutex cameraLock;

// The handler as its records name it.
struct HandlerText {
    const CameraHandlerQt* handler;
};

std::ostream& operator<<(std::ostream& os, const HandlerText& text)
{
    // A null handler needs a text of its own because the full one calls device() through the
    // pointer.
    if (!text.handler)
        return os << "CameraHandler{nullptr}";
    return os << "CameraHandler{" << static_cast<const void*>(text.handler)
              << ",device=" << VideoDeviceInfo::logText(text.handler->device()).toStdString() << "}";
}

flog::field objField(const CameraHandlerQt* handler) { return flog::makeField("obj", HandlerText { handler }); }

flog::field formatField(const char* key, const QCameraFormat& format)
{
    return flog::makeField(key, CameraHandlerQt::formatText(format));
}

} // namespace

CameraHandlerQt::CameraHandlerQt(const VideoDeviceInfo::Data& device, QObject* parent)
    : CameraHandlerBase(device, parent)
{
    // Camera ids are bytes, so the stored name is turned into UTF-8 before the comparison.
    const QByteArray id = device.uniqueName.toUtf8();
    for (const QCameraDevice& camera : QMediaDevices::videoInputs()) {
        if (camera.id() == id) {
            m_cameraDevice = camera;
            break;
        }
    }
    // A default QCameraDevice is null, so this means that no id matched. The base is already
    // built, so objField can read device().
    if (m_cameraDevice.isNull())
        throw FLOG_EXCEPTION("invalid cameraInfo given to CameraHandler") << objField(this);
    m_session = new QMediaCaptureSession(this);
    m_session->setVideoSink(videoSink());
}

// The camera has no parent and must be deleted by hand. The session is a child and goes later, in
// QObject's destructor, so stopCamera can still use it here.
CameraHandlerQt::~CameraHandlerQt()
{
    stopCamera();
    FLOG_DEBUG << "destroying CameraHandler" << objField(this);
}

CameraFormatRecord CameraHandlerQt::recordOf(const QCameraFormat& format)
{
    return { format.resolution(), format.pixelFormat(), format.minFrameRate(), format.maxFrameRate() };
}

QCameraFormat CameraHandlerQt::findBestFormat(const QList<QCameraFormat>& formats, QSize preferred)
{
    QList<CameraFormatRecord> records;
    records.reserve(formats.size());
    for (const QCameraFormat& format : formats)
        records.append(recordOf(format));
    // The records keep the order of |formats|, so an index into one list is valid in the other. A
    // negative index means that none fits.
    const int best = ::findBestFormat(records, preferred);
    return best < 0 ? QCameraFormat() : formats[best];
}

QString CameraHandlerQt::formatText(const QCameraFormat& format)
{
    if (format.isNull())
        return QStringLiteral("CameraFormat{null}");
    QString pixelFormat;
    QDebug(&pixelFormat).nospace().noquote() << format.pixelFormat();
    const QSize size = format.resolution();
    return QStringLiteral("CameraFormat{maxFPS=%1,minFPS=%2,pf=%3,resolution=QSize[%4x%5]}")
        .arg(format.maxFrameRate())
        .arg(format.minFrameRate())
        .arg(pixelFormat)
        .arg(size.width())
        .arg(size.height());
}

void CameraHandlerQt::setupCamera()
{
    // One side of zero or less is enough: 1280x0 closes an open camera.
    if (preferredResolution().width() <= 0 || preferredResolution().height() <= 0) {
        FLOG_DEBUG << "empty preferred resolution during camera setup" << objField(this);
        stopCamera();
        return;
    }
    if (m_camera) {
        pickBestSettings();
        return;
    }
    {
        // The lock covers only the creation. stopCamera takes the same non-recursive mutex, so
        // nothing that can reach it may be called in this block.
        std::lock_guard lock(cameraLock);
        m_camera = new QCamera(m_cameraDevice);
    }
    m_session->setCamera(m_camera);
    connect(m_camera, &QCamera::activeChanged, this, &CameraHandlerQt::onCameraActiveChanged);
    connect(m_camera, &QCamera::errorOccurred, this, &CameraHandlerQt::onCameraErrorOccured);
    // The lambda reads the camera that sent the signal, not m_camera. The pointer holds because
    // the connection ends with its sender.
    QCamera* camera = m_camera;
    connect(m_camera, &QCamera::cameraFormatChanged, this, [camera] {
        QString device;
        QDebug(&device).nospace() << camera->cameraDevice();
        FLOG_INFO << "camera format changed" << flog::makeField("obj", static_cast<const QObject*>(camera))
                  << formatField("format", camera->cameraFormat()) << flog::makeField("device", device);
    });
    FLOG_INFO << "camera about to start" << objField(this);
    pickBestSettings();
    // Needed when pickBestSettings returned early: if no format fits, the null result equals the
    // cleared m_currentFormat, and nothing has started the camera yet.
    m_camera->start();
    startTimeoutTimer();
}

void CameraHandlerQt::pickBestSettings()
{
    // A camera in error is left as it is; restartCamera replaces the object instead.
    if (!m_camera || m_camera->error() != QCamera::NoError)
        return;
    const QCameraFormat best = findBestFormat(m_cameraDevice.videoFormats(), preferredResolution());
    FLOG_DEBUG << "found preferred camera format" << objField(this) << formatField("format", best);
    if (best == m_currentFormat) {
        FLOG_DEBUG << "current camera format is already the preferred one" << objField(this);
        return;
    }
    if (m_camera->isActive()) {
        FLOG_DEBUG << "stopping camera due to choosing a new format" << objField(this) << formatField("new", best)
                   << formatField("current", m_camera->cameraFormat());
        m_camera->stop();
    }
    m_camera->setCameraFormat(best);
    // Set before start(): the activeChanged that follows calls this method again, which must then
    // find |best| equal to m_currentFormat and return. Otherwise each start would lead to another
    // stop and start.
    m_currentFormat = best;
    if (!best.isNull())
        emit cameraStreamChanged(CameraStreamInfo::ofFormat(recordOf(best)));
    m_camera->start();
}

void CameraHandlerQt::onCameraActiveChanged(bool active)
{
    FLOG_DEBUG << "camera active changed" << objField(this) << flog::makeField("active", active)
               << formatField("format", m_camera ? m_camera->cameraFormat() : QCameraFormat());
    if (active)
        pickBestSettings();
}

void CameraHandlerQt::onCameraErrorOccured(QCamera::Error error, const QString& errorString)
{
    FLOG_DEBUG << "camera error occured" << objField(this) << flog::makeField("error", error)
               << flog::makeField("errorString", errorString);
}

void CameraHandlerQt::stopCamera()
{
    if (m_camera) {
        // The session lets go of the camera while the object still exists.
        m_session->setCamera(nullptr);
        std::lock_guard lock(cameraLock);
        delete m_camera;
        m_camera = nullptr;
        // Without this reset, a new camera with the same best format would look already set up and
        // never be given it.
        m_currentFormat = QCameraFormat();
    }
    stopTimeoutTimer();
}

// Gives a new camera object even for an unchanged resolution, where setupCamera alone would keep
// the open one.
void CameraHandlerQt::restartCamera()
{
    stopCamera();
    setupCamera();
}
