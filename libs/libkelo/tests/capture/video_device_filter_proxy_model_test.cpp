// The device filter: allowed types and positions, the fixed order of types
// and positions with names or indexes after it, and picking and finding
// devices.
#include "capture/video_device_filter_proxy_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Type = VideoDeviceInfo::Type;

// Tests append devices to the source through add(), set the filter on the proxy and read the
// outcome back through shown(). The source is attached before it has rows, so each row reaches the
// proxy as an insertion, and the model tester checks the proxy's signals along the way.
class VideoDeviceFilterProxyModelTest : public ::testing::Test {
protected:
    VideoDeviceFilterProxyModelTest() { proxy.setSourceModel(&source); }

    // The device belongs to owner, while the row holds only a pointer to it. The unique name joins
    // name and index, so "Zeta" with index 3 becomes "Zeta3" and devices sharing a name stay
    // distinct.
    VideoDeviceInfo* add(Type type, const QString& name, VideoDeviceInfo::IndexT index,
        CameraPosition::Position position = CameraPosition::Unspecified)
    {
        VideoDeviceInfo::Data d;
        d.type = type;
        d.name = name;
        d.index = index;
        d.position = position;
        d.uniqueName = name + QString::number(index);
        auto* device = new VideoDeviceInfo(d, &owner);
        auto* item = new QStandardItem;
        // The pointer is set before the row is appended, so the proxy never has to filter a row
        // without a device.
        item->setData(QVariant::fromValue(device), Qt::DisplayRole);
        source.appendRow(item);
        return device;
    }

    // Reads the names in proxy order, so one comparison checks both which rows pass and how they
    // are sorted.
    QStringList shown() const
    {
        QStringList names;
        for (int row = 0; row < proxy.rowCount(); ++row)
            names << proxy.get(row).value<VideoDeviceInfo*>()->name();
        return names;
    }

    // Members are destroyed in reverse order: the tester before the proxy it watches, the proxy
    // before its source, and the devices last, after the rows that point to them.
    QObject owner;
    QStandardItemModel source;
    VideoDeviceFilterProxyModel proxy;
    QAbstractItemModelTester tester { &proxy, QAbstractItemModelTester::FailureReportingMode::Fatal };
};

// The order in this list does not sort anything: the flag generator stands before the inject
// device here, yet the expected rows show "Inject" before "Flag".
const QList<int> cameraKinds { VideoDeviceInfo::Camera, VideoDeviceInfo::FileSource, VideoDeviceInfo::BrokenDummy,
    VideoDeviceInfo::RGBFlagGenerator, VideoDeviceInfo::FrameInjectCaptureDevice };

} // namespace

TEST_F(VideoDeviceFilterProxyModelTest, OrdersAndFilters)
{
    // The rows go in shuffled, so insertion order cannot pass for sorting. The camera indexes also
    // run against the positions: "Beta" has index 0 but must come after the front and back
    // cameras.
    add(VideoDeviceInfo::RGBFlagGenerator, "Flag", 0);
    add(VideoDeviceInfo::Camera, "Zeta", 3, CameraPosition::FrontFace);
    add(VideoDeviceInfo::Screen, "Screen", 0);
    add(VideoDeviceInfo::Camera, "Beta", 0);
    add(VideoDeviceInfo::FileSource, "Files", 0);
    add(VideoDeviceInfo::Camera, "Alpha", 1, CameraPosition::BackFace);
    add(VideoDeviceInfo::FrameInjectCaptureDevice, "Inject", 0);
    add(VideoDeviceInfo::Camera, "Gamma", 2, CameraPosition::FrontFace);
    add(VideoDeviceInfo::BrokenDummy, "Broken", 0);
    add(VideoDeviceInfo::Region, "Region", 0);
    // Index 9 sorts before 12 only when compared as numbers; by name the two windows swap places.
    add(VideoDeviceInfo::Application, "Editor", 9);
    add(VideoDeviceInfo::Application, "Browser", 12);

    struct Row {
        const char* name;
        QList<int> types;
        QList<int> positions;
        VideoDeviceFilterProxyModel::SortingMode mode;
        QStringList expected;
    };
    const QList<int> allPositions { 0, 1, 2 };
    // Cameras sort by position first: front "Gamma" (2) and "Zeta" (3), then back "Alpha" (1),
    // then unspecified "Beta" (0). Allowing only the front also drops "Files" and the other kinds,
    // since add() left their position unspecified.
    const Row rows[] = {
        { "nothing allowed", {}, allPositions, VideoDeviceFilterProxyModel::Index, {} },
        { "cameras by index", cameraKinds, allPositions, VideoDeviceFilterProxyModel::Index,
            { "Gamma", "Zeta", "Alpha", "Beta", "Files", "Broken", "Inject", "Flag" } },
        { "cameras by name", cameraKinds, allPositions, VideoDeviceFilterProxyModel::Name,
            { "Gamma", "Zeta", "Alpha", "Beta", "Files", "Broken", "Inject", "Flag" } },
        { "front cameras only", cameraKinds, { CameraPosition::FrontFace }, VideoDeviceFilterProxyModel::Index,
            { "Gamma", "Zeta" } },
        { "screens and windows have no position", { VideoDeviceInfo::Screen, VideoDeviceInfo::Application },
            { CameraPosition::FrontFace }, VideoDeviceFilterProxyModel::Index, {} },
        { "windows by name", { VideoDeviceInfo::Application }, allPositions, VideoDeviceFilterProxyModel::Name,
            { "Browser", "Editor" } },
        { "windows by index", { VideoDeviceInfo::Application }, allPositions, VideoDeviceFilterProxyModel::Index,
            { "Editor", "Browser" } },
        { "everything", { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }, allPositions, VideoDeviceFilterProxyModel::Name,
            { "Region", "Gamma", "Zeta", "Alpha", "Beta", "Screen", "Browser", "Editor", "Files", "Broken", "Inject",
                "Flag" } },
    };
    // One proxy goes through all cases, so each starts from the settings of the one before. All
    // three properties are set every time, to keep a case from depending on its predecessor.
    for (const Row& row : rows) {
        proxy.setAllowedTypes(row.types);
        proxy.setAllowedPositions(row.positions);
        proxy.setSortingMode(row.mode);
        EXPECT_EQ(shown(), row.expected) << row.name;
        EXPECT_EQ(proxy.size(), row.expected.size()) << row.name;
    }
}

// Equal names leave the index to decide: 7, 2, 4 must come out as 2, 4, 7. The object names tell
// the rows apart, as shown() would give "Cam" three times.
TEST_F(VideoDeviceFilterProxyModelTest, SameNamesKeepTheirIndexOrder)
{
    add(VideoDeviceInfo::Camera, "Cam", 7, CameraPosition::FrontFace)->setObjectName("seven");
    add(VideoDeviceInfo::Camera, "Cam", 2, CameraPosition::FrontFace)->setObjectName("two");
    add(VideoDeviceInfo::Camera, "Cam", 4, CameraPosition::FrontFace)->setObjectName("four");
    proxy.setSortingMode(VideoDeviceFilterProxyModel::Name);
    proxy.setAllowedTypes(cameraKinds);
    QStringList order;
    for (int row = 0; row < proxy.rowCount(); ++row)
        order << proxy.get(row).value<VideoDeviceInfo*>()->objectName();
    EXPECT_EQ(order, QStringList({ "two", "four", "seven" }));
}

TEST_F(VideoDeviceFilterProxyModelTest, PropertiesSignalOnlyChanges)
{
    QSignalSpy types(&proxy, &VideoDeviceFilterProxyModel::allowedTypesChanged);
    QSignalSpy positions(&proxy, &VideoDeviceFilterProxyModel::allowedPositionsChanged);
    QSignalSpy mode(&proxy, &VideoDeviceFilterProxyModel::sortingModeChanged);
    // By default no type is allowed but every position is, so the camera added below stays hidden
    // until its type is allowed.
    EXPECT_TRUE(proxy.allowedTypes().isEmpty());
    EXPECT_EQ(proxy.allowedPositions(), QList<int>({ 0, 1, 2 }));
    EXPECT_EQ(proxy.sortingMode(), VideoDeviceFilterProxyModel::Index);

    add(VideoDeviceInfo::Camera, "Cam", 0);
    EXPECT_EQ(proxy.rowCount(), 0);
    proxy.setAllowedTypes(cameraKinds);
    // The repeated call passes an equal list and must not signal again.
    proxy.setAllowedTypes(cameraKinds);
    EXPECT_EQ(types.count(), 1);
    EXPECT_EQ(types[0][0].value<QList<int>>(), cameraKinds);
    proxy.setAllowedPositions({ 0, 1, 2 });
    EXPECT_EQ(positions.count(), 0);
    // The camera has an unspecified position, so allowing only position 2 hides it although its
    // type is still allowed.
    proxy.setAllowedPositions({ 2 });
    EXPECT_EQ(positions.count(), 1);
    EXPECT_EQ(proxy.rowCount(), 0);
    proxy.setSortingMode(VideoDeviceFilterProxyModel::Name);
    proxy.setSortingMode(VideoDeviceFilterProxyModel::Name);
    EXPECT_EQ(mode.count(), 1);
}

TEST_F(VideoDeviceFilterProxyModelTest, PicksAndFindsDevices)
{
    // This device is never put into the source, so it can have no row, whatever the filter allows.
    VideoDeviceInfo outsider(
        VideoDeviceInfo::Data { 0, VideoDeviceInfo::Camera, "Away", "away", 0, CameraPosition::FrontFace, 0 }, nullptr);
    proxy.setAllowedTypes(cameraKinds);
    EXPECT_EQ(proxy.getFirstAvailable(), nullptr);
    EXPECT_EQ(proxy.getFirstAvailable(&outsider), nullptr);
    EXPECT_EQ(proxy.indexOf(&outsider), -1);
    EXPECT_EQ(proxy.indexOf(nullptr), -1);

    VideoDeviceInfo* only = add(VideoDeviceInfo::Camera, "Only", 0);
    EXPECT_EQ(proxy.getFirstAvailable(), only);
    // The argument is the device to pass over, but when it is the only row it is returned all the
    // same.
    EXPECT_EQ(proxy.getFirstAvailable(only), only);
    // Added second, the front camera still sorts to row 0 and so becomes the first available
    // device.
    VideoDeviceInfo* front = add(VideoDeviceInfo::Camera, "Front", 1, CameraPosition::FrontFace);
    VideoDeviceInfo* screen = add(VideoDeviceInfo::Screen, "Screen", 0);
    EXPECT_EQ(proxy.getFirstAvailable(), front);
    EXPECT_EQ(proxy.getFirstAvailable(front), only);
    EXPECT_EQ(proxy.getFirstAvailable(only), front);
    EXPECT_EQ(proxy.indexOf(front), 0);
    EXPECT_EQ(proxy.indexOf(only), 1);
    // The screen is in the source, but its type is filtered out, so it has no proxy row to report.
    EXPECT_EQ(proxy.indexOf(screen), -1);

    // Validity says nothing about being a row.
    EXPECT_TRUE(proxy.isValidDevice(&outsider));
    // The check compares type and position with the allowed lists: the outsider passes as a front
    // camera, the screen fails on its type, and null is never valid.
    EXPECT_FALSE(proxy.isValidDevice(screen));
    EXPECT_FALSE(proxy.isValidDevice(nullptr));
    // With only back cameras allowed, the same outsider now fails on its position.
    proxy.setAllowedPositions({ CameraPosition::BackFace });
    EXPECT_FALSE(proxy.isValidDevice(&outsider));
}
