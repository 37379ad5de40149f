/*
 * Checks screen capture on X11 by showing a window whose pixel colours encode their root window
 * position, then comparing grabbed pixels with the colours expected there. capture() goes through
 * the capture device, grabRoot() reads the root window directly, and both hand their picture to
 * summary(). A test shows the pattern before it grabs; the compositor is started and stopped
 * separately.
 */
#include "region_capture_fixtures.h"

#include "capture/qt_region_capture.h"
#include "capture/screen_layout.h"
#include "capture/x11_screen_grabber.h"
#include "video/video_data_converter.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlEngine>
#include <QRasterWindow>
#include <QTest>
#include <X11/Xlib.h>
#include <cstdlib>
#include <memory>

namespace {

// Red and green hold the low eight bits of x and y, blue the next four bits of each. At (1300,
// 700) that is red 20, green 188 and blue 0x52. Colours repeat after 4096 pixels along either
// axis, so a shift by less than that shows as mismatches.
QRgb coordinateColour(int x, int y)
{
    return qRgb(x & 0xff, y & 0xff, ((x >> 8) & 0x0f) << 4 | ((y >> 8) & 0x0f));
}

class CoordinatePatternWindow : public QRasterWindow {
public:
    // Without a frame, position() is also the corner of the painted contents, which paintEvent()
    // relies on.
    CoordinatePatternWindow() { setFlags(Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus); }
    bool painted = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The pattern is made in device pixels: at ratio 2 a window at (100, 50) starts with the
        // colour of (200, 100). Giving the picture the same ratio below lets it be drawn without
        // scaling, which would mix neighbouring colours.
        const qreal ratio = devicePixelRatio();
        // Where the window's first pixel lies on the root window.
        const QPoint origin = (QPointF(position()) * ratio).toPoint();
        QImage picture(size() * ratio, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                line[x] = coordinateColour(origin.x() + x, origin.y() + y);
        }
        picture.setDevicePixelRatio(ratio);
        QPainter painter(this);
        painter.drawImage(QPoint(0, 0), picture);
        painted = true;
    }
};

// Allows 40 steps per channel: for pure red, (220, 30, 40) is near and (210, 0, 0) is not.
bool near(QRgb pixel, QColor colour)
{
    return std::abs(qRed(pixel) - colour.red()) <= 40 && std::abs(qGreen(pixel) - colour.green()) <= 40
        && std::abs(qBlue(pixel) - colour.blue()) <= 40;
}

// |origin| is the root window pixel of the grab's first pixel. Both tests run on each pixel, so
// one pixel can count as a mismatch and as frame. The pattern's own colour at (250, 10) is also
// near pure red.
QVariantMap summary(const QImage& grab, QPoint origin, QColor frame)
{
    QVariantMap result;
    int mismatches = 0, framePixels = 0;
    bool edges[4] = { false, false, false, false };
    for (int y = 0; y < grab.height(); ++y) {
        for (int x = 0; x < grab.width(); ++x) {
            const QRgb pixel = grab.pixel(x, y);
            if ((pixel & 0xffffff) != (coordinateColour(origin.x() + x, origin.y() + y) & 0xffffff))
                ++mismatches;
            if (near(pixel, frame)) {
                ++framePixels;
                // A corner pixel marks two edges, so the sum runs from 0 to 4 and tells how many
                // sides the frame touches, not how completely.
                edges[0] |= x == 0;
                edges[1] |= y == 0;
                edges[2] |= x == grab.width() - 1;
                edges[3] |= y == grab.height() - 1;
            }
        }
    }
    result.insert(QStringLiteral("mismatches"), mismatches);
    result.insert(QStringLiteral("framePixels"), framePixels);
    result.insert(QStringLiteral("edgesWithFrame"), int(edges[0]) + int(edges[1]) + int(edges[2]) + int(edges[3]));
    return result;
}

Display* x11Display()
{
    // Null when the application does not run on X11.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

} // namespace

RegionCaptureFixtures::RegionCaptureFixtures(QObject* parent)
    : QObject(parent)
{
}

RegionCaptureFixtures::~RegionCaptureFixtures()
{
    stopCompositor();
    delete m_pattern.data();
}

RegionCaptureFixtures* RegionCaptureFixtures::create(QQmlEngine* engine, QJSEngine*)
{
    return new RegionCaptureFixtures(engine);
}

bool RegionCaptureFixtures::startCompositor()
{
    Display* display = x11Display();
    if (!display)
        return false;
    // A compositing manager owns the selection named after its screen, _NET_WM_CM_S0 for screen 0.
    const QByteArray selection = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(display));
    const Atom atom = XInternAtom(display, selection.constData(), False);
    if (m_compositor.state() == QProcess::NotRunning) {
        m_compositor.setProcessChannelMode(QProcess::ForwardedChannels);
        // Plain compositing: no shadows or fades that would tint the picture.
        m_compositor.start(QStringLiteral("xcompmgr"), { QStringLiteral("-n") });
        if (!m_compositor.waitForStarted(5000))
            return false;
    }
    const QDeadlineTimer deadline(5000);
    // A started process is not yet compositing, so this waits for the selection to get an owner,
    // and gives up early if the process ends.
    while (XGetSelectionOwner(display, atom) == None) {
        if (deadline.hasExpired() || m_compositor.state() == QProcess::NotRunning)
            return false;
        QTest::qWait(20);
    }
    return true;
}

void RegionCaptureFixtures::stopCompositor()
{
    if (m_compositor.state() == QProcess::NotRunning)
        return;
    m_compositor.terminate();
    // Forces the end only after five seconds without a reaction to the polite request.
    if (!m_compositor.waitForFinished(5000)) {
        m_compositor.kill();
        m_compositor.waitForFinished(5000);
    }
}

bool RegionCaptureFixtures::showCoordinatePattern(QRect rect)
{
    hidePattern();
    auto* window = new CoordinatePatternWindow;
    m_pattern = window;
    window->setGeometry(rect);
    window->show();
    if (!QTest::qWaitForWindowExposed(window, 5000))
        return false;
    // Exposed does not yet mean painted; a grab before the first paintEvent() would miss the
    // pattern. On failure the window stays until hidePattern() or the next call.
    const QDeadlineTimer deadline(5000);
    while (!window->painted && !deadline.hasExpired())
        QTest::qWait(10);
    return window->painted;
}

// Nothing here resets m_pattern, so it has to turn null by itself when its window goes; otherwise
// a second call would delete twice.
void RegionCaptureFixtures::hidePattern() { delete m_pattern.data(); }

QVariantMap RegionCaptureFixtures::capture(QRect region, int screen, QColor frame)
{
    QVariantMap result;
    try {
        QtRegionCapture device(screen, false, region);
        VideoDataConverter converter;
        if (!device.captureFrame(converter)) {
            result.insert(QStringLiteral("error"), QStringLiteral("no frame"));
            return result;
        }
        const QImage frameImage = converter.toImage();
        // The device's own picture of its rectangle, before the conversion to
        // I420 blurs its colours: root window pixels from the screen's corner on.
        const QRect geometry = device.captureGeometry();
        const ScreenPicture picture = device.captureFrameX11(geometry);
        const ScreenArea* area = nullptr;
        for (const ScreenArea& candidate : device.screenLayout()) {
            if (candidate.geometry.contains(geometry.topLeft()))
                area = &candidate;
        }
        if (picture.image.isNull() || !area) {
            result.insert(QStringLiteral("error"), QStringLiteral("no picture"));
            return result;
        }
        // The pattern encodes root window pixels, so the corner is converted from layout
        // coordinates first. The size comes from the picture, which is already in those pixels.
        const QRect native(area->toNative(geometry.topLeft()), picture.image.size());
        // Replaces the whole map, so the other entries have to be inserted afterwards.
        result = summary(picture.image.convertToFormat(QImage::Format_RGB32), native.topLeft(), frame);
        result.insert(QStringLiteral("geometry"), geometry);
        result.insert(QStringLiteral("native"), native);
        result.insert(QStringLiteral("frameWidth"), frameImage.width());
        result.insert(QStringLiteral("frameHeight"), frameImage.height());
    } catch (const std::exception& error) {
        result.insert(QStringLiteral("error"), QString::fromUtf8(error.what()));
    }
    return result;
}

QVariantMap RegionCaptureFixtures::grabRoot(QRect rect, QColor frame)
{
    QString error;
    const std::unique_ptr<X11ScreenGrabber> grabber = X11ScreenGrabber::open(&error);
    if (!grabber)
        return { { QStringLiteral("error"), error } };
    // Converting a null image gives a null image, so the check below still catches a failed grab.
    const QImage grab = grabber->grabRoot(rect).convertToFormat(QImage::Format_RGB32);
    if (grab.isNull())
        return { { QStringLiteral("error"), QStringLiteral("no picture") } };
    // |rect| is already in root window pixels and needs no conversion, unlike the region in
    // capture().
    return summary(grab, rect.topLeft(), frame);
}

bool RegionCaptureFixtures::saveRoot(QRect rect, const QString& path)
{
    QString error;
    const std::unique_ptr<X11ScreenGrabber> grabber = X11ScreenGrabber::open(&error);
    if (!grabber)
        return false;
    const QImage grab = grabber->grabRoot(rect);
    // The suffix of |path| selects the image format; a failed write returns false, as a missing
    // grabber or picture does.
    return !grab.isNull() && grab.convertToFormat(QImage::Format_RGB32).save(path);
}
