// What the screen-capture service devices capture: the portal stream they
// pick for a screen, the output size and crop they set, the screen and local
// rectangle a region maps to, and the pure pieces (portal handles and stream
// lists, crops, copies) they are built from. No portal is reached: the
// devices are made and asked without running their event loop.
#include "capture/region_capture_sckit.h"
#include "capture/screen_capture_sckit.h"
#include "capture/screen_cast_portal.h"
#include "log_capture.h"
#include "qt_test_printers.h"

#include <QDBusArgument>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The using declarations make the two configure steps public and keep the base constructors, so a
// test can call the steps by hand, in order, without starting a share.
template <class Device> class Exposed : public Device {
public:
    using Device::Device;
    using Device::configureFilter;
    using Device::configureStreamConfig;
};

ScreenCastStreamInfo streamAt(quint32 node, QRect geometry)
{
    ScreenCastStreamInfo stream;
    stream.nodeId = node;
    stream.position = geometry.topLeft();
    stream.size = geometry.size();
    return stream;
}

// The screens touch: column 1511 is the last of screen 0 and column 1512 the first of screen 1.
const ScreenLayout twoScreens { makeScreenArea(QRect(0, 0, 1512, 982)), makeScreenArea(QRect(1512, 0, 1920, 1080)) };

TEST(ScreenCaptureSCKitGeometry, PicksTheStreamOfItsScreenAndCutsTheFrame)
{
    Exposed<ScreenCaptureSCKit> device(1, false, false, 2);
    device.setScreenLayout(twoScreens);
    SCContentFilter filter;
    const ScreenCastContent content { streamAt(40, QRect(0, 0, 1512, 982)), streamAt(41, QRect(1512, 0, 1920, 1080)) };
    ASSERT_TRUE(device.configureFilter(filter, content));
    // Screen 1 lies at (1512, 0), which is where node 41 says its monitor is; the frame is kept in
    // global coordinates, not moved to the origin.
    EXPECT_EQ(filter.nodeId, 41u);
    EXPECT_EQ(filter.frame, QRect(1512, 0, 1920, 1080));

    Exposed<ScreenCaptureSCKit> first(0, false, false, 2);
    first.setScreenLayout(twoScreens);
    ASSERT_TRUE(first.configureFilter(filter, content));
    SCStreamConfiguration config;
    ASSERT_TRUE(first.configureStreamConfig(config));
    // The border of 2 comes off both sides: 1512 − 2·2 = 1508 and 982 − 2·2 = 978, with the source
    // starting at (2, 2).
    EXPECT_EQ(QSize(config.width, config.height), QSize(1508, 978));
    EXPECT_EQ(config.sourceRect, QRectF(2, 2, 1508, 978));
}

TEST(ScreenCaptureSCKitGeometry, AScreenWithoutItsStreamIsNotFound)
{
    LogCapture::instance().clear();
    SCContentFilter filter;
    const ScreenCastContent other { streamAt(40, QRect(0, 0, 800, 600)) };
    // Screen 1 is in the layout but has no stream of its geometry; screen 5 is not in the layout
    // at all. Both must fail the same way.
    for (int screen : { 1, 5 }) {
        Exposed<ScreenCaptureSCKit> device(screen, false, false, 0);
        device.setScreenLayout(twoScreens);
        EXPECT_FALSE(device.configureFilter(filter, other)) << screen;
        SCStreamConfiguration config;
        // This step works from the frame a successful configureFilter() leaves behind, so after a
        // failed one it has to refuse rather than describe an empty picture.
        EXPECT_FALSE(device.configureStreamConfig(config));
    }
    EXPECT_TRUE(LogCapture::instance().contains(flog::ERRO, "failed to find display by id"));
    EXPECT_TRUE(LogCapture::instance().contains(flog::ERRO, "_displayFrame not set. Did configureFilter() fail?"));

    // A portal that does not say where its one monitor lies gives the user's choice.
    ScreenCastStreamInfo unplaced;
    // Only the node is set, so the frame checked below can come only from the layout's entry for
    // screen 1.
    unplaced.nodeId = 9;
    Exposed<ScreenCaptureSCKit> device(1, false, false, 0);
    device.setScreenLayout(twoScreens);
    ASSERT_TRUE(device.configureFilter(filter, { unplaced }));
    EXPECT_EQ(filter.nodeId, 9u);
    EXPECT_EQ(filter.frame, QRect(1512, 0, 1920, 1080));
}

TEST(ScreenCaptureSCKitGeometry, RefusesBadConstruction)
{
    EXPECT_THROW(ScreenCaptureSCKit(-1, false, false, 0), flog::exception);
    // The right edge (10) lies left of the left edge (50), which makes the width 10 − 50 + 1 = −39
    // and the rectangle invalid.
    EXPECT_THROW(RegionCaptureSCKit(false, false, QRect(QPoint(50, 0), QPoint(10, 10))), flog::exception);
}

TEST(ScreenCaptureSCKitGeometry, ARegionMapsToTheScreenHoldingMostOfIt)
{
    Exposed<RegionCaptureSCKit> device(false, false, QRect(10, 10, 100, 100));
    // Both spies are connected before the layout is set, so the counts of one below cover the
    // layout and the region change together.
    QSignalSpy screens(&device, &RegionCaptureSCKit::screenIdChanged);
    QSignalSpy locals(&device, &RegionCaptureSCKit::localCaptureRegionChanged);
    device.setScreenLayout(twoScreens);
    // Mostly on the second screen: cut to it, relative to its corner.
    device.setGlobalCaptureRegion(QRect(1400, 100, 400, 300));
    // Of the columns 1400 to 1799, 112 fall on screen 0 and 288 on screen 1, so screen 1 wins and
    // the local rectangle starts at 1512 − 1512 = 0 with a width of 288.
    EXPECT_EQ(device.screenId(), 1);
    EXPECT_EQ(device.localCaptureRegion(), QRect(0, 100, 288, 300));
    ASSERT_EQ(screens.size(), 1);
    ASSERT_EQ(locals.size(), 1);

    SCContentFilter filter;
    ASSERT_TRUE(device.configureFilter(filter, { streamAt(41, QRect(1512, 0, 1920, 1080)) }));
    SCStreamConfiguration config;
    ASSERT_TRUE(device.configureStreamConfig(config));
    EXPECT_EQ(config.sourceRect, QRectF(0, 100, 288, 300));
    EXPECT_EQ(config.displaySize, QSizeF(1920, 1080));

    // Odd sizes lose their last pixel.
    device.setGlobalCaptureRegion(QRect(1600, 10, 301, 201));
    // The region is still on screen 1, so the frame from the earlier configureFilter() holds and
    // only this step is repeated: 301×201 becomes 300×200.
    ASSERT_TRUE(device.configureStreamConfig(config));
    EXPECT_EQ(QSize(config.width, config.height), QSize(300, 200));

    // Off every screen: the device stops with an error.
    QSignalSpy errors(&device, &CaptureDeviceBase::error);
    device.setGlobalCaptureRegion(QRect(5000, 5000, 10, 10));
    EXPECT_EQ(errors.size(), 1);
}

TEST(ScreenCastPortal, NamesRequestsAndReadsStreams)
{
    // The bus name loses its colon and its dot turns into an underscore, because neither may
    // appear in a D-Bus object path.
    EXPECT_EQ(ScreenCastPortal::handlePath("request", ":1.42", "t1"),
        QStringLiteral("/org/freedesktop/portal/desktop/request/1_42/t1"));
    // The second argument is a bit mask of what the portal offers. A wanted pointer takes embedded
    // (2) before metadata (4), an unwanted one takes hidden (1), and 0 means that no suitable mode
    // is on offer.
    EXPECT_EQ(ScreenCastPortal::cursorModeFor(true, 1 | 2 | 4), 2u);
    EXPECT_EQ(ScreenCastPortal::cursorModeFor(true, 1 | 4), 4u);
    EXPECT_EQ(ScreenCastPortal::cursorModeFor(false, 1 | 2), 1u);
    EXPECT_EQ(ScreenCastPortal::cursorModeFor(false, 2), 0u);

    EXPECT_FALSE(ScreenCastPortal::parseStreams(QVariant()));
    EXPECT_FALSE(ScreenCastPortal::parseStreams(QStringLiteral("monitor")));
}

TEST(ScreenCastPictures, CopiesOnlyWhatTheBufferHolds)
{
    // Sixteen by eight pixels of four bytes make 512 bytes. The fill wraps at 256, so rows four
    // apart look alike, but the neighbouring rows compared below differ.
    std::vector<uint8_t> bytes(16 * 4 * 8);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i);
    screencast::PictureView view;
    view.data = bytes.data();
    view.bytes = qint64(bytes.size());
    view.stride = 16 * 4;
    view.size = QSize(16, 8);
    QString error;

    // The 9×5 crop is cut down to the even size 8×4, while its corner stays at the odd position
    // (3, 2).
    QVideoFrame frame = screencast::copyPicture(view, QRect(3, 2, 9, 5), &error);
    ASSERT_TRUE(frame.isValid()) << error.toStdString();
    EXPECT_EQ(frame.size(), QSize(8, 4));
    ASSERT_TRUE(frame.map(QVideoFrame::ReadOnly));
    EXPECT_EQ(frame.bits(0)[0], bytes[2 * 64 + 3 * 4]);
    // This is pixel (1, 1) of the copy, which is pixel (4, 3) of the source. The copy's own
    // bytesPerLine is used because its rows may be padded differently from the source's.
    EXPECT_EQ(frame.bits(0)[frame.bytesPerLine(0) + 4], bytes[3 * 64 + 4 * 4]);
    frame.unmap();

    struct Row {
        const char* name;
        qint64 bytes;
        int stride;
        QRect crop;
    };
    // The picture needs 64 · 8 = 512 bytes; the first row announces 448. The second has a stride
    // of 60 under rows of 64 bytes, and the third asks for pixels beyond 16×8.
    for (const Row& row : { Row { "short by one row", 16 * 4 * 7, 64, QRect(0, 0, 16, 8) },
             Row { "stride shorter than a row", 16 * 4 * 8, 60, QRect(0, 0, 16, 8) },
             Row { "crop outside", 16 * 4 * 8, 64, QRect(20, 20, 4, 4) } }) {
        screencast::PictureView bad = view;
        bad.bytes = row.bytes;
        bad.stride = row.stride;
        error.clear();
        EXPECT_FALSE(screencast::copyPicture(bad, row.crop, &error).isValid()) << row.name;
        EXPECT_FALSE(error.isEmpty()) << row.name;
    }

    // The picture has twice the pixels of the 800×600 display in both directions, so the position
    // and size of the crop double. An empty crop stands for the whole picture.
    EXPECT_EQ(screencast::pixelCrop(QRectF(10, 20, 100, 50), QSizeF(800, 600), QSize(1600, 1200)),
        QRect(20, 40, 200, 100));
    EXPECT_EQ(screencast::pixelCrop(QRectF(), QSizeF(800, 600), QSize(1600, 1200)), QRect(0, 0, 1600, 1200));
    EXPECT_EQ(screencast::largestOverlap(QRect(0, 0, 10, 10), { QRect(20, 20, 5, 5) }), -1);
    // Ten columns lie on either screen, and the tie goes to the first in the list.
    EXPECT_EQ(screencast::largestOverlap(QRect(90, 0, 20, 10), { QRect(0, 0, 100, 100), QRect(100, 0, 100, 100) }), 0);
}

} // namespace
