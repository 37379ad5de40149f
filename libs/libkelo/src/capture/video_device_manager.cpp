/*
 * Gathers capturable devices as plain records and merges them into the model's rows. A refresh
 * rebuilds the system records on the calling thread, then either rebuilds the rows at once or
 * first lists windows on the thread pool and rebuilds when that ends. m_busy marks a running
 * listing and holds off other refreshes and rebuilds meanwhile. The merge matches devices by
 * unique name, so existing row objects survive and surplus new ones are deleted.
 */
#include "capture/video_device_manager.h"

#include "capture/frame_inject_capture_device.h"
#include "capture/rgb_flag_generator.h"
#include "capture/v4l2_camera_list_reader.h"
#include "flog.h"
#include "shell/feature_manager.h"
#include "video/video_data_converter.h"

#include <QFutureWatcher>
#include <QGuiApplication>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

namespace {

// What a window listing hands back: the devices and the entries the next
// listing starts from.
struct ListingResult {
    QList<VideoDeviceInfo::Data> devices;
    ApplicationList entries;
};

CameraPosition::Position positionOf(int position)
{
    // Other values, 0 included, count as unspecified.
    switch (position) {
    case 1:
        return CameraPosition::BackFace;
    case 2:
        return CameraPosition::FrontFace;
    default:
        return CameraPosition::Unspecified;
    }
}

bool hasConvertibleFormat(const CameraRecord& camera)
{
    // One convertible format is enough; a camera that reports no formats is left out of the list.
    return std::any_of(camera.pixelFormats.begin(), camera.pixelFormats.end(),
        [](QVideoFrameFormat::PixelFormat format) { return VideoDataConverter::inputFormatIndex(format).has_value(); });
}

bool sameDevice(const VideoDeviceInfo* a, const VideoDeviceInfo* b)
{
    // An empty unique name matches nothing, not even another empty one, so a record without a name
    // gets a new row object at every rebuild.
    return !a->uniqueName().isEmpty() && a->uniqueName() == b->uniqueName();
}

} // namespace

VideoDeviceManager::VideoDeviceManager(QObject* parent)
    : VideoDeviceManager(std::make_unique<V4L2CameraListReader>(), listApplicationDevices, parent)
{
}

VideoDeviceManager::VideoDeviceManager(
    std::unique_ptr<CameraListReader> cameras, ApplicationLister applications, QObject* parent)
    : ItemModelBase(QStringLiteral("device"), parent)
    , m_refreshTimer(this)
    , m_cameraReader(std::move(cameras))
    , m_applicationLister(std::move(applications))
{
    // The first updateDeviceList below reads the cached m_cameras, not the reader, so the cache
    // must be filled before it.
    readCameras();
    connect(m_cameraReader.get(), &CameraListReader::camerasChanged, this, &VideoDeviceManager::readCameras);
    connect(&m_refreshTimer, &QTimer::timeout, this, qOverload<>(&VideoDeviceManager::updateDeviceList));
    // Under a plain QCoreApplication there are no screens to watch, and the cast gives null.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::screenAdded, this, qOverload<>(&VideoDeviceManager::updateDeviceList));
        connect(app, &QGuiApplication::screenRemoved, this, qOverload<>(&VideoDeviceManager::updateDeviceList));
    }
    m_refreshTimer.start(refreshIntervalMs);
    // The window switch is off at this point, so this builds the system rows before returning;
    // windows join once the listing started below has finished.
    updateDeviceList();
    // The windows open at start-up are listed once, whatever the switch says.
    startApplicationListing();
}

// A listing still running keeps only copies of what it needs; its result is
// dropped with the watcher, so nothing here waits for the pool.
VideoDeviceManager::~VideoDeviceManager() = default;

int VideoDeviceManager::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_devices.size());
}

QVariant VideoDeviceManager::data(const QModelIndex& index, int role) const
{
    // Every role of ours answers the device; Qt's own typed roles (size hints,
    // fonts, colours) get nothing, as views expect.
    const bool qtTypedRole = role < Qt::UserRole && role != Qt::DisplayRole && role != Qt::EditRole;
    if (qtTypedRole || !index.isValid() || index.parent().isValid() || index.row() < 0
        || index.row() >= m_devices.size())
        return QVariant();
    return QVariant::fromValue(m_devices[index.row()]);
}

VideoDeviceInfo* VideoDeviceManager::getDeviceById(const QString& id) const
{
    if (id.isEmpty())
        return nullptr;
    for (VideoDeviceInfo* device : m_devices) {
        if (device->uniqueName() == id)
            return device;
    }
    return nullptr;
}

// Shared by the boolean switches. The refresh comes before the signal, so a receiver sees the
// updated rows if no window listing is involved; with one running or started here, the rows follow
// later.
void VideoDeviceManager::setSwitch(bool& member, bool value, const char* message, void (VideoDeviceManager::*notify)())
{
    if (member == value)
        return;
    FLOG_DEBUG << message << flog::makeField("obj", this) << flog::makeField("enable", value);
    member = value;
    updateDeviceList();
    emit(this->*notify)();
}

void VideoDeviceManager::setEnableSystemVideoDevices(bool enable)
{
    setSwitch(m_enableSystemVideoDevices, enable, "enable system video devices changed",
        &VideoDeviceManager::enableSystemVideoDevicesChanged);
}

void VideoDeviceManager::setEnableScreenCaptureDevices(bool enable)
{
    setSwitch(m_enableScreenCaptureDevices, enable, "enable screen video devices changed",
        &VideoDeviceManager::enableScreenCaptureDevicesChanged);
}

void VideoDeviceManager::setEnableDebugCaptureDevices(bool enable)
{
    setSwitch(m_enableDebugCaptureDevices, enable, "enable debug capture devices changed",
        &VideoDeviceManager::enableDebugCaptureDevicesChanged);
}

void VideoDeviceManager::setEnableApplicationCaptureDevices(bool enable)
{
    setSwitch(m_enableApplicationCaptureDevices, enable, "enable application video devices changed",
        &VideoDeviceManager::enableApplicationCaptureDevicesChanged);
}

void VideoDeviceManager::setEnableLegacyMode(bool enableLegacyMode)
{
    if (enableLegacyMode == m_enableLegacyMode)
        return;
    FLOG_INFO << "legacy video device access api changed (legacy mode)" << flog::makeField("obj", this)
              << flog::makeField("enableLegacyMode", enableLegacyMode);
    m_enableLegacyMode = enableLegacyMode;
    updateDeviceList();
    // This signal carries the new value, so it does not fit setSwitch, which takes a signal
    // without arguments.
    emit enableLegacyModeChanged(enableLegacyMode);
}

bool VideoDeviceManager::applicationCaptureSupported() const { return ::applicationCaptureSupported(); }

QString VideoDeviceManager::debugRGBFlagGeneratorImageFormat() const { return RGBFlagGenerator::imageFormatString(); }

void VideoDeviceManager::setDebugRGBFlagGeneratorImageFormat(const QString& format)
{
    // The format lives behind RGBFlagGenerator's static functions, not in this object; the signal
    // follows only if the setter there returns true.
    if (RGBFlagGenerator::setImageFormatString(format))
        emit debugRGBFlagGeneratorImageFormatChanged();
}

void VideoDeviceManager::injectCaptureDeviceFrame(QVideoFrame videoFrame)
{
    FrameInjectCaptureDevice::injectFrame(videoFrame);
}

// Refreshes the cache alone. A camera that was plugged in or pulled out reaches the rows with a
// later updateDeviceList.
void VideoDeviceManager::readCameras() { m_cameras = m_cameraReader->cameras(); }

void VideoDeviceManager::updateDeviceList()
{
    // This must come before the clear: the running listing ends in rebuild(), which still needs
    // the current system records. A switch changed meanwhile takes effect on the rows at a later
    // refresh.
    if (m_busy)
        return;
    m_systemRecords.clear();

    if (m_enableSystemVideoDevices) {
        for (qsizetype i = 0; i < m_cameras.size(); ++i) {
            const CameraRecord& camera = m_cameras[i];
            if (!hasConvertibleFormat(camera))
                continue;
            VideoDeviceInfo::Data record;
            // The index is the place in the full camera list, skipped cameras included: if the
            // second of three has no convertible format, the rows carry 0 and 2.
            record.index = VideoDeviceInfo::IndexT(i);
            record.type = VideoDeviceInfo::Camera;
            record.name = camera.description;
            record.uniqueName = QString::fromUtf8(camera.id);
            record.orientation = camera.orientation;
            record.position = positionOf(camera.position);
            m_systemRecords.append(record);
        }
    }

    if (m_enableScreenCaptureDevices) {
        // Without a GUI application the screen list is empty, but the region is still added below.
        const QList<QScreen*> screens = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
            ? QGuiApplication::screens()
            : QList<QScreen*>();
        for (qsizetype i = 0; i < screens.size(); ++i) {
            VideoDeviceInfo::Data record;
            record.index = VideoDeviceInfo::IndexT(i);
            record.type = VideoDeviceInfo::Screen;
            record.name = screens[i]->name();
            // The position is part of the identity. A screen "HDMI-1" in second place is "#1 -
            // HDMI-1"; if the first screen goes, it becomes "#0 - HDMI-1" and gets a new row
            // object.
            record.uniqueName = QStringLiteral("#%1 - %2").arg(i).arg(screens[i]->name());
            m_systemRecords.append(record);
        }
        VideoDeviceInfo::Data region;
        region.type = VideoDeviceInfo::Region;
        region.name = QStringLiteral("Region");
        region.uniqueName = QStringLiteral("region");
        m_systemRecords.append(region);
    }

    // The debug devices add no rows: the capture element builds them from
    // records made elsewhere.

    m_systemRecords.append(m_testRecords);

    // Both branches lead to rebuild(), the first one after the listing has finished.
    if (m_enableApplicationCaptureDevices)
        startApplicationListing();
    else
        rebuild();
}

void VideoDeviceManager::setTestDevices(QList<VideoDeviceInfo::Data> devices)
{
    m_testRecords = std::move(devices);
    updateDeviceList();
}

void VideoDeviceManager::startApplicationListing()
{
    // Built without a window lister (tests): no windows, and no pool thread.
    if (!m_applicationLister) {
        rebuild();
        return;
    }
    // The listing reads the switches from a pool thread: they must exist first.
    FeatureManager::instance();

    auto* watcher = new QFutureWatcher<ListingResult>(this);
    m_busy = true;
    // Connected before setFuture so that a listing which ends quickly cannot finish unnoticed.
    // With this object as context, the handler runs on its thread and may touch the members
    // without a lock.
    connect(watcher, &QFutureWatcher<ListingResult>::finished, this, [this, watcher] {
        // Cleared first, because rebuild() returns at once while the flag is set.
        m_busy = false;
        // A listing that ended without a result, for instance through an exception, leaves the
        // previous windows and entries in place.
        if (watcher->future().resultCount() > 0) {
            ListingResult result = watcher->result();
            m_previousApplications = std::move(result.entries);
            m_applicationRecords = std::move(result.devices);
        }
        rebuild();
        watcher->deleteLater();
    });
    // The task works on its own copies and never touches this object. The lambda is mutable
    // because the lister rewrites the entries, which then travel back in the result to seed the
    // next listing.
    watcher->setFuture(QtConcurrent::run([lister = m_applicationLister, previous = m_previousApplications]() mutable {
        ListingResult result;
        result.devices = lister(previous);
        result.entries = std::move(previous);
        return result;
    }));
}

// Makes a new object for every record, system records first, and leaves it to merge() to keep or
// delete them. The window records are those of the last listing that gave a result.
void VideoDeviceManager::rebuild()
{
    if (m_busy)
        return;
    QList<VideoDeviceInfo*> fresh;
    fresh.reserve(m_systemRecords.size() + m_applicationRecords.size());
    for (const auto& record : std::as_const(m_systemRecords))
        fresh.append(new VideoDeviceInfo(record, this));
    for (const auto& record : std::as_const(m_applicationRecords))
        fresh.append(new VideoDeviceInfo(record, this));
    merge(std::move(fresh));
}

void VideoDeviceManager::updateDeviceList(QList<VideoDeviceInfo*> customDeviceList)
{
    // merge() dereferences every entry. It also takes over the objects: those that become rows are
    // reparented, the others deleted. The stored records stay unchanged, so the next rebuild drops
    // custom rows whose unique names are not among them.
    customDeviceList.removeAll(nullptr);
    merge(std::move(customDeviceList));
}

// Turns the rows into the given devices while keeping the objects of those already listed. With
// rows A and B and new devices A and C, the old A stays and takes the new index, B is removed, C
// is appended, and the new A is deleted.
void VideoDeviceManager::merge(QList<VideoDeviceInfo*> newDevices)
{
    // Collected first and removed later, since removeDevice changes m_devices, which this loop
    // walks.
    QList<VideoDeviceInfo*> gone;
    for (VideoDeviceInfo* row : std::as_const(m_devices)) {
        const bool stays = std::any_of(
            newDevices.begin(), newDevices.end(), [row](const VideoDeviceInfo* d) { return sameDevice(row, d); });
        if (!stays)
            gone.append(row);
    }

    QList<VideoDeviceInfo*> added;
    for (VideoDeviceInfo* device : std::as_const(newDevices)) {
        const auto row = std::find_if(
            m_devices.begin(), m_devices.end(), [device](const VideoDeviceInfo* r) { return sameDevice(r, device); });
        if (row == m_devices.end()) {
            added.append(device);
            continue;
        }
        (*row)->setIndex(device->index());
        // Window titles change while the window lives; the other types keep the name their row was
        // created with.
        if ((*row)->type() == VideoDeviceInfo::Application)
            (*row)->setName(device->name());
    }

    for (VideoDeviceInfo* device : std::as_const(gone))
        removeDevice(device);
    for (VideoDeviceInfo* device : std::as_const(added)) {
        insertDevice(device);
        // What remains in newDevices after this loop are the devices that matched an existing row.
        newDevices.removeOne(device);
    }
    for (VideoDeviceInfo* device : std::as_const(newDevices)) {
        // A custom list may contain the row objects themselves; those are in use and must not be
        // deleted.
        if (!m_devices.contains(device))
            device->deleteLater();
    }
}

void VideoDeviceManager::insertDevice(VideoDeviceInfo* device)
{
    // New rows go to the end; any other order is left to a proxy.
    const int row = int(m_devices.size());
    FLOG_DEBUG << "device added" << flog::makeField("obj", this) << flog::makeField("index", row)
               << flog::makeField("device", device);
    device->setParent(this);
    beginChangeRows(false, row, row);
    m_devices.append(device);
    endChangeRows(false);
    emit sizeChanged();
    emit deviceAdded(device);
    // A size of 1 right after an append means the list was empty before.
    if (m_devices.size() == 1)
        emit emptyChanged();
}

void VideoDeviceManager::removeDevice(VideoDeviceInfo* device)
{
    const int row = int(m_devices.indexOf(device));
    if (row < 0) {
        FLOG_DEBUG << "removed device not found in our device list" << flog::makeField("obj", this)
                   << flog::makeField("device", device);
        // An object that is not a row is left alone, not deleted.
        return;
    }
    beginChangeRows(true, row, row);
    m_devices.removeAt(row);
    endChangeRows(true);
    FLOG_DEBUG << "device removed" << flog::makeField("obj", this) << flog::makeField("device", device)
               << flog::makeField("index", row);
    emit sizeChanged();
    emit deviceRemoved(device);
    if (m_devices.isEmpty())
        emit emptyChanged();
    // Deletion is deferred and comes after the signals, so receivers of deviceRemoved can still
    // read the device and drop their pointers to it.
    device->deleteLater();
}
