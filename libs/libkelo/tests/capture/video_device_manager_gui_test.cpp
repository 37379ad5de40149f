// The video device list: cameras fed as records, the offscreen screen, the
// region row, windows from a scripted lister on the pool, stable rows across
// refreshes, the switches, and a listing that outlives the list.
#include "capture/frame_inject_capture_device.h"
#include "capture/rgb_flag_generator.h"
#include "capture/video_device_manager.h"
#include "log_capture.h"

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>

namespace {

// Hands the manager whatever records a test puts in. Only set() emits camerasChanged; writing to
// list directly is silent, which lets SetUp fill it beforehand and lets a test emit the signal
// itself.
class FakeCameras : public CameraListReader {
public:
    QList<CameraRecord> cameras() const override { return list; }
    void set(const QList<CameraRecord>& cameras)
    {
        list = cameras;
        emit camerasChanged();
    }
    QList<CameraRecord> list;
};

// Position is passed as a plain number: the tests expect 2 to show up as FrontFace, 1 as BackFace
// and 0 as Unspecified.
CameraRecord camera(const char* id, const QString& name, int position, QList<QVideoFrameFormat::PixelFormat> formats)
{
    return { id, name, position, 0, formats };
}

// The window number serves as index and, as text, as unique name: 77 gives "77". The title is only
// the name, so a window still matches its row after its title changes.
VideoDeviceInfo::Data window(VideoDeviceInfo::IndexT number, const QString& name)
{
    VideoDeviceInfo::Data d;
    d.index = number;
    d.type = VideoDeviceInfo::Application;
    d.name = name;
    d.uniqueName = QString::number(number);
    return d;
}

// The windows the next listings report; a listing can be held until released.
struct Windows {
    // Guards the plain fields below, which the lister uses on a pool thread while tests change
    // them on their own.
    std::mutex mutex;
    QList<VideoDeviceInfo::Data> devices;
    bool hold = false;
    // Gets one permit per listing, after the lister has copied its settings. A test that acquires
    // it knows that later changes no longer affect that listing.
    QSemaphore started;
    QSemaphore release;
    // The listing run at start-up counts too, so the first one a test triggers is number 2.
    int listings = 0;
    // Holds what the manager passed in, copied before the lister overwrites it.
    ApplicationList lastPrevious;

    // The lambda holds a shared pointer to this object, so a listing still running on the pool
    // keeps its script alive even after the manager and the fixture have gone.
    VideoDeviceManager::ApplicationLister lister(std::shared_ptr<Windows> self)
    {
        return [self](ApplicationList& previous) {
            bool wait;
            QList<VideoDeviceInfo::Data> result;
            {
                // Everything is copied under the lock, which is dropped before the wait below.
                // Holding it there would block a test that wants to change the settings during a
                // held listing.
                std::lock_guard lock(self->mutex);
                ++self->listings;
                self->lastPrevious = previous;
                wait = self->hold;
                result = self->devices;
            }
            self->started.release();
            if (wait)
                self->release.acquire();
            // Leaves the numbers and titles just listed in the caller's list, so that the next
            // listing can be handed them as its previous state.
            previous.clear();
            for (const auto& d : result)
                previous.append({ d.index, d.name });
            return result;
        };
    }
    void setDevices(QList<VideoDeviceInfo::Data> d)
    {
        std::lock_guard lock(mutex);
        devices = std::move(d);
    }
};

QStringList uniqueNames(const VideoDeviceManager& manager)
{
    QStringList names;
    for (auto* d : manager.devices())
        names << d->uniqueName();
    return names;
}

// SetUp builds a manager on fake cameras and scripted windows and lets its first listing finish,
// so each test starts from the same five rows. While application capture is off, a refresh starts
// no listing and its result can be checked at once; once it is on, tests must call
// waitForListing() first.
class VideoDeviceManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto fake = std::make_unique<FakeCameras>();
        // The second camera offers only Jpeg and gets no row, while the first also offers NV12 and
        // does. The gap shows how indexes are counted.
        fake->list
            = { camera("cam0", "Front Cam", 2, { QVideoFrameFormat::Format_Jpeg, QVideoFrameFormat::Format_NV12 }),
                  camera("cam1", "Jpeg Only", 1, { QVideoFrameFormat::Format_Jpeg }),
                  camera("cam2", "Back Cam", 1, { QVideoFrameFormat::Format_YUYV }) };
        // Ownership moves to the manager below, so this pointer may be used only while the manager
        // lives.
        cameras = fake.get();
        // Must be set before the manager is constructed, as construction already starts a listing.
        windows->setDevices({ window(77, "Editor - notes") });
        manager = std::make_unique<VideoDeviceManager>(std::move(fake), windows->lister(windows), nullptr);
        tester = std::make_unique<QAbstractItemModelTester>(
            manager.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        waitForListing();
        // Takes away the permit left by the start-up listing. Otherwise a later wait on started
        // would succeed before the test's own listing had begun.
        windows->started.tryAcquire(windows->started.available());
    }
    // Waits for the pool so that no lister runs on into the next test. A held listing must have
    // been released by then, because this wait has no time limit.
    void TearDown() override
    {
        manager.reset();
        QThreadPool::globalInstance()->waitForDone();
    }

    // Processes events while waiting, so a result sent to this thread can arrive. It returns at
    // once when nothing is running. A failed assertion here leaves only this helper, not the
    // calling test.
    void waitForListing()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !manager->listingRunning(); }, 10000));
    }

    // The unique name puts the screen's number before its name, so a first screen called
    // "offscreen" gives "#0 - offscreen".
    QString screenId() const { return QStringLiteral("#0 - ") + QGuiApplication::screens().at(0)->name(); }

    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
    FakeCameras* cameras = nullptr;
    std::unique_ptr<VideoDeviceManager> manager;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

} // namespace

TEST_F(VideoDeviceManagerTest, StartUpListsCamerasScreensRegionAndTheOpenWindows)
{
    // The expected rows hold exactly one screen and would not match a setup with more.
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    EXPECT_FALSE(manager->enableApplicationCaptureDevices());
    // "77" is listed although application capture is off, because the start-up listing runs
    // regardless of the switch.
    EXPECT_EQ(uniqueNames(*manager), QStringList({ "cam0", "cam2", screenId(), "region", "77" }));
    EXPECT_EQ(manager->size(), 5);
    EXPECT_FALSE(manager->empty());

    const auto& rows = manager->devices();
    // The camera with only unsupported formats still counts for the index.
    EXPECT_EQ(rows[0]->index(), 0u);
    EXPECT_EQ(rows[0]->type(), VideoDeviceInfo::Camera);
    EXPECT_EQ(rows[0]->name(), "Front Cam");
    EXPECT_EQ(rows[0]->position(), CameraPosition::FrontFace);
    EXPECT_EQ(rows[0]->orientation(), 0);
    EXPECT_EQ(rows[1]->index(), 2u);
    EXPECT_EQ(rows[1]->position(), CameraPosition::BackFace);
    EXPECT_EQ(rows[2]->type(), VideoDeviceInfo::Screen);
    EXPECT_EQ(rows[2]->name(), QGuiApplication::screens().at(0)->name());
    EXPECT_EQ(rows[3]->type(), VideoDeviceInfo::Region);
    EXPECT_EQ(rows[3]->name(), "Region");
    EXPECT_EQ(rows[3]->index(), 0u);
    EXPECT_EQ(rows[4]->type(), VideoDeviceInfo::Application);
    EXPECT_EQ(rows[4]->index(), 77u);

    // A custom role yields the device just as the display role does, while an invalid index yields
    // an invalid variant.
    EXPECT_EQ(manager->data(manager->index(1, 0), Qt::UserRole + 3).value<VideoDeviceInfo*>(), rows[1]);
    EXPECT_FALSE(manager->data(QModelIndex(), Qt::DisplayRole).isValid());
    EXPECT_EQ(manager->get(4).value<VideoDeviceInfo*>(), rows[4]);
    EXPECT_EQ(manager->roleNames().value(Qt::DisplayRole), "device");
    EXPECT_TRUE(manager->applicationCaptureSupported());
    EXPECT_TRUE(manager->isMediaShareSupported());
}

TEST_F(VideoDeviceManagerTest, RefreshesKeepRowsAndOnlySignalChangedIndexes)
{
    // Keeps the start-up pointers, so the comparisons below check that the very same objects stay,
    // not merely equal ones.
    const QList<VideoDeviceInfo*> before = manager->devices();
    QSignalSpy inserted(manager.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(manager.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy index0(before[0], &VideoDeviceInfo::indexChanged);
    QSignalSpy index1(before[1], &VideoDeviceInfo::indexChanged);
    manager->updateDeviceList();
    manager->updateDeviceList();
    EXPECT_EQ(manager->devices(), before);

    // The back camera moves up the system's list.
    cameras->set({ cameras->list[0], cameras->list[2] });
    manager->updateDeviceList();
    // Without "cam1", "cam2" moves from index 2 to 1. It is matched by unique name, so its object
    // and row stay and only its index signals.
    EXPECT_EQ(manager->devices(), before);
    EXPECT_EQ(before[1]->index(), 1u);
    EXPECT_EQ(index0.count(), 0);
    EXPECT_EQ(index1.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(removed.count(), 0);

    // The objects made for the refresh and not kept go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deferred deletions run only when their events are delivered, so they are flushed before
    // counting the manager's children.
    EXPECT_EQ(manager->findChildren<VideoDeviceInfo*>().size(), before.size());

    // An unplugged camera goes; a new one comes at the end.
    QSignalSpy removedDevice(manager.get(), &VideoDeviceManager::deviceRemoved);
    QSignalSpy addedDevice(manager.get(), &VideoDeviceManager::deviceAdded);
    QPointer<VideoDeviceInfo> back = before[1];
    cameras->set({ cameras->list[0], camera("cam9", "USB Cam", 0, { QVideoFrameFormat::Format_UYVY }) });
    manager->updateDeviceList();
    // The new camera lands after the window instead of beside the other camera: kept rows hold
    // their order and new ones are appended.
    EXPECT_EQ(uniqueNames(*manager), QStringList({ "cam0", screenId(), "region", "77", "cam9" }));
    ASSERT_EQ(removedDevice.count(), 1);
    // The guard still returns the pointer here, so the device is alive when its removal is
    // signalled; it dies only with the deferred deletion below.
    EXPECT_EQ(removedDevice[0][0].value<VideoDeviceInfo*>(), back.data());
    ASSERT_EQ(addedDevice.count(), 1);
    EXPECT_EQ(manager->devices().last()->position(), CameraPosition::Unspecified);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(back.isNull());
}

TEST_F(VideoDeviceManagerTest, SwitchesChangeTheRows)
{
    QSignalSpy screensChanged(manager.get(), &VideoDeviceManager::enableScreenCaptureDevicesChanged);
    QSignalSpy removed(manager.get(), &VideoDeviceManager::deviceRemoved);
    QPointer<VideoDeviceInfo> region = manager->getDeviceById("region");
    ASSERT_TRUE(region);
    LogCapture log;
    manager->setEnableScreenCaptureDevices(false);
    manager->setEnableScreenCaptureDevices(false);
    EXPECT_EQ(screensChanged.count(), 1);
    // One switch governs both the screen and the region, so two rows go. The repeated call changes
    // nothing and adds neither a signal nor a log record.
    EXPECT_EQ(removed.count(), 2);
    EXPECT_EQ(uniqueNames(*manager), QStringList({ "cam0", "cam2", "77" }));
    EXPECT_EQ(manager->getDeviceById("region"), nullptr);
    const auto records = log.withMessage("enable screen video devices changed");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, flog::DEBU);
    EXPECT_EQ(records[0].field("enable"), "no");

    manager->setEnableScreenCaptureDevices(true);
    // The returning rows are appended after "77" rather than put back in their old places.
    EXPECT_EQ(uniqueNames(*manager), QStringList({ "cam0", "cam2", "77", screenId(), "region" }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The region that came back is a new object; the old one is deleted, so pointers to a device
    // must not be kept across a switch.
    EXPECT_TRUE(region.isNull());
    EXPECT_NE(manager->getDeviceById("region"), nullptr);

    // The debug switch adds no row.
    QSignalSpy inserted(manager.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy debugChanged(manager.get(), &VideoDeviceManager::enableDebugCaptureDevicesChanged);
    manager->setEnableDebugCaptureDevices(true);
    EXPECT_EQ(debugChanged.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(manager->size(), 5);

    // Cameras off.
    manager->setEnableSystemVideoDevices(false);
    EXPECT_EQ(uniqueNames(*manager), QStringList({ "77", screenId(), "region" }));

    // Legacy mode only refreshes and says so.
    QSignalSpy legacy(manager.get(), &VideoDeviceManager::enableLegacyModeChanged);
    manager->setEnableLegacyMode(true);
    ASSERT_EQ(legacy.count(), 1);
    EXPECT_TRUE(legacy[0][0].toBool());
    EXPECT_TRUE(log.contains(flog::INFO, "legacy video device access api changed (legacy mode)"));
}

TEST_F(VideoDeviceManagerTest, EmptyChangesOnFirstAndLastRow)
{
    windows->setDevices({});
    // With the switch off, the window from the last listing would keep its row. Only a new
    // listing, now reporting no windows, removes it.
    manager->setEnableApplicationCaptureDevices(true);
    waitForListing();
    manager->setEnableSystemVideoDevices(false);
    // Changes made during a listing are not applied to the rows, so each switch has to wait for
    // the previous listing to end.
    waitForListing();
    QSignalSpy empty(manager.get(), &VideoDeviceManager::emptyChanged);
    manager->setEnableScreenCaptureDevices(false);
    waitForListing();
    EXPECT_TRUE(manager->empty());
    // Two rows went, screen and region, but emptiness changed only once. Bringing both back adds
    // one more signal, making two.
    EXPECT_EQ(empty.count(), 1);
    manager->setEnableScreenCaptureDevices(true);
    waitForListing();
    EXPECT_FALSE(manager->empty());
    EXPECT_EQ(empty.count(), 2);
}

TEST_F(VideoDeviceManagerTest, WindowsKeepTheirRowsAndFollowTheirTitles)
{
    VideoDeviceInfo* editor = manager->getDeviceById("77");
    ASSERT_TRUE(editor);
    QSignalSpy nameChanged(editor, &VideoDeviceInfo::nameChanged);

    // Switched off, the windows of the last listing stay.
    windows->setDevices({ window(77, "Editor - todo"), window(80, "Terminal") });
    manager->updateDeviceList();
    EXPECT_EQ(manager->getDeviceById("77"), editor);
    EXPECT_EQ(editor->name(), "Editor - notes");
    // The lister was not called again, so neither the new title nor the second window could be
    // noticed.
    EXPECT_EQ(windows->listings, 1);

    manager->setEnableApplicationCaptureDevices(true);
    EXPECT_TRUE(manager->listingRunning());
    waitForListing();
    EXPECT_EQ(windows->listings, 2);
    // The second listing receives what the first one left behind, still with the old title.
    EXPECT_EQ(windows->lastPrevious, ApplicationList({ { 77, "Editor - notes" } }));
    EXPECT_EQ(manager->getDeviceById("77"), editor);
    // The window keeps its object and takes over the new title in place.
    EXPECT_EQ(editor->name(), "Editor - todo");
    EXPECT_EQ(nameChanged.count(), 1);
    ASSERT_NE(manager->getDeviceById("80"), nullptr);
    EXPECT_EQ(manager->getDeviceById("80")->name(), "Terminal");

    // A camera's name is not taken over; ids are exact.
    EXPECT_EQ(manager->getDeviceById(""), nullptr);
    EXPECT_EQ(manager->getDeviceById("CAM0"), nullptr);
    ASSERT_NE(manager->getDeviceById("cam0"), nullptr);
    EXPECT_EQ(manager->getDeviceById("cam0")->name(), "Front Cam");
}

TEST_F(VideoDeviceManagerTest, NoRefreshWhileAListingRuns)
{
    {
        std::lock_guard lock(windows->mutex);
        windows->hold = true;
    }
    manager->setEnableApplicationCaptureDevices(true);
    // Ensures that the lister has read hold and is about to block, so the changes below really
    // fall into a running listing.
    ASSERT_TRUE(windows->started.tryAcquire(1, 10000));
    EXPECT_TRUE(manager->listingRunning());

    cameras->set({ cameras->list[0] });
    manager->updateDeviceList();
    manager->setEnableScreenCaptureDevices(false);
    EXPECT_EQ(uniqueNames(*manager), QStringList({ "cam0", "cam2", screenId(), "region", "77" }));
    // Neither the refresh nor the switch started a third listing or touched the rows.
    EXPECT_EQ(windows->listings, 2);

    // Once the listing is in, the rows are rebuilt from the records collected
    // before it started; the next refresh catches up.
    windows->release.release();
    waitForListing();
    EXPECT_EQ(uniqueNames(*manager), QStringList({ "cam0", "cam2", screenId(), "region", "77" }));
    {
        // Without clearing this, the next listing would wait for a second permit and
        // waitForListing() would time out.
        std::lock_guard lock(windows->mutex);
        windows->hold = false;
    }
    manager->updateDeviceList();
    waitForListing();
    // This refresh applies both delayed changes: "cam2" is gone from the records and the screen
    // switch is off.
    EXPECT_EQ(uniqueNames(*manager), QStringList({ "cam0", "77" }));
}

TEST_F(VideoDeviceManagerTest, AListingOutlivingTheListIsDropped)
{
    {
        std::lock_guard lock(windows->mutex);
        windows->hold = true;
    }
    manager->setEnableApplicationCaptureDevices(true);
    ASSERT_TRUE(windows->started.tryAcquire(1, 10000));
    // The lister is still blocked and is released only on the next line, so the destructor must
    // not wait for it or the test would hang.
    manager.reset();
    windows->release.release();
    QThreadPool::globalInstance()->waitForDone();
    // Delivers anything the finished listing posted to this thread, which must cope with the
    // manager being gone.
    QCoreApplication::processEvents();
    EXPECT_EQ(windows->listings, 2);
}

TEST_F(VideoDeviceManagerTest, CustomListsMergeLikeARefresh)
{
    VideoDeviceInfo* cam0 = manager->getDeviceById("cam0");
    // Only the index differs from the existing row, so the unique name matches and the row takes
    // over index 5.
    VideoDeviceInfo::Data moved = cam0->data();
    moved.index = 5;
    VideoDeviceInfo::Data file;
    file.type = VideoDeviceInfo::FileSource;
    file.name = "Pictures";
    file.uniqueName = "/tmp/pictures";
    VideoDeviceInfo::Data unnamed;
    unnamed.type = VideoDeviceInfo::BrokenDummy;
    // The devices are created without parent because the manager takes them over: new ones become
    // its children, while one that matches a row only passes on its values and is deleted later.
    auto* matching = new VideoDeviceInfo(moved, nullptr);
    QPointer<VideoDeviceInfo> matchingGuard = matching;
    auto* fresh = new VideoDeviceInfo(file, nullptr);
    auto* noName = new VideoDeviceInfo(unnamed, nullptr);
    // The list is the complete new state: "cam2", the screen, the region and the window are
    // missing from it and lose their rows. The null entry is skipped.
    manager->updateDeviceList(QList<VideoDeviceInfo*> { matching, fresh, noName, nullptr });
    EXPECT_EQ(uniqueNames(*manager), QStringList({ "cam0", "/tmp/pictures", "" }));
    EXPECT_EQ(manager->getDeviceById("cam0"), cam0);
    EXPECT_EQ(cam0->index(), 5u);
    EXPECT_EQ(fresh->parent(), manager.get());
    EXPECT_EQ(noName->parent(), manager.get());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(matchingGuard.isNull());

    // A device without unique name never matches: a second one is added.
    LogCapture log;
    manager->updateDeviceList(QList<VideoDeviceInfo*> { new VideoDeviceInfo(unnamed, nullptr) });
    EXPECT_EQ(uniqueNames(*manager), QStringList({ "" }));
    // Removed are "cam0", the pictures source and the earlier unnamed device, so the one remaining
    // row holds a new object although its unique name looks the same.
    EXPECT_EQ(log.count("device removed"), 3u);
    EXPECT_EQ(log.count("device added"), 1u);
}

TEST_F(VideoDeviceManagerTest, TestDevicesStayAcrossRefreshesUntilReplaced)
{
    VideoDeviceInfo::Data flag;
    flag.type = VideoDeviceInfo::RGBFlagGenerator;
    flag.name = "Test camera";
    flag.uniqueName = "test-camera";
    QSignalSpy added(manager.get(), &VideoDeviceManager::deviceAdded);
    manager->setTestDevices({ flag });
    ASSERT_EQ(added.count(), 1);
    VideoDeviceInfo* device = manager->getDeviceById("test-camera");
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->type(), VideoDeviceInfo::RGBFlagGenerator);

    // A refresh (and a camera change) keeps the row and its object.
    cameras->list.removeLast();
    // The list was edited directly, which does not signal, so the signal is emitted by hand.
    emit cameras->camerasChanged();
    manager->updateDeviceList();
    waitForListing();
    EXPECT_EQ(manager->getDeviceById("test-camera"), device);
    EXPECT_EQ(manager->getDeviceById("cam2"), nullptr);

    QSignalSpy removed(manager.get(), &VideoDeviceManager::deviceRemoved);
    // Each call replaces the whole set of test devices, so an empty list removes the row that
    // survived the refreshes.
    manager->setTestDevices({});
    waitForListing();
    EXPECT_EQ(manager->getDeviceById("test-camera"), nullptr);
    EXPECT_EQ(removed.count(), 1);
}

TEST_F(VideoDeviceManagerTest, DebugDevicesAreReachedThroughTheList)
{
    QSignalSpy format(manager.get(), &VideoDeviceManager::debugRGBFlagGeneratorImageFormatChanged);
    manager->setDebugRGBFlagGeneratorImageFormat("Image_RGB32");
    manager->setDebugRGBFlagGeneratorImageFormat("Image_Bogus");
    // The first format is already current and the second is unknown, so neither call signals.
    EXPECT_EQ(format.count(), 0);
    manager->setDebugRGBFlagGeneratorImageFormat("VideoFrame_NV12");
    EXPECT_EQ(format.count(), 1);
    EXPECT_EQ(manager->debugRGBFlagGeneratorImageFormat(), "VideoFrame_NV12");
    // Puts the starting format back after the change.
    manager->setDebugRGBFlagGeneratorImageFormat("Image_RGB32");

    QVideoFrame frame(QVideoFrameFormat(QSize(16, 16), QVideoFrameFormat::Format_NV12));
    manager->injectCaptureDeviceFrame(frame);
    EXPECT_EQ(FrameInjectCaptureDevice::injectedFrame(), frame);
    // The injected frame is read through a static function and so is not tied to this manager; an
    // empty frame clears it for later tests.
    manager->injectCaptureDeviceFrame(QVideoFrame());
}

TEST(VideoDeviceInfo, LogForm)
{
    VideoDeviceInfo::Data cam { 3, VideoDeviceInfo::Camera, "Front Cam", "cam0", 90, CameraPosition::FrontFace, 0 };
    // A window's log text leaves out its name, so the title must not appear below, whereas cameras
    // and regions do log theirs.
    VideoDeviceInfo::Data app { 77, VideoDeviceInfo::Application, "Secret Title", "77", 0, CameraPosition::Unspecified,
        0 };
    VideoDeviceInfo::Data region { 0, VideoDeviceInfo::Region, "Region", "region", 0, CameraPosition::Unspecified, 0 };
    VideoDeviceInfo camera(cam, nullptr);
    VideoDeviceInfo window(app, nullptr);
    VideoDeviceInfo area(region, nullptr);
    // Only the camera's text contains an api entry; its orientation of 90 and its position are not
    // logged.
    EXPECT_EQ(
        flog::valueText(&camera), "VideoDeviceInfo[data={id=3,type=1,name=Front Cam,api=Default,uniqueName=cam0}]");
    EXPECT_EQ(flog::valueText(&window), "VideoDeviceInfo[data={id=77,type=4,uniqueName=77}]");
    EXPECT_EQ(flog::valueText(&area), "VideoDeviceInfo[data={id=0,type=3,name=Region,uniqueName=region}]");
    // A typed null pointer must give a readable text instead of being dereferenced.
    EXPECT_EQ(flog::valueText(static_cast<VideoDeviceInfo*>(nullptr)), "VideoDeviceInfo[nullptr]");

    QSignalSpy index(&camera, &VideoDeviceInfo::indexChanged);
    QSignalSpy name(&camera, &VideoDeviceInfo::nameChanged);
    camera.setIndex(3);
    camera.setName("Front Cam");
    // Setting the current value again is silent; only the real changes below signal, once each.
    EXPECT_EQ(index.count() + name.count(), 0);
    camera.setIndex(4);
    camera.setName("Renamed");
    EXPECT_EQ(index.count(), 1);
    EXPECT_EQ(name.count(), 1);
}
