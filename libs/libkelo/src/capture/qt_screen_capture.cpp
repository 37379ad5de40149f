/*
 * Runs a capture device that turns each tick into one picture of the X root window. The
 * constructor picks the screen, wires sound, layout and status signals, then starts the capture.
 * Each tick asks the virtual captureGeometry() for a desktop rectangle, grabs it through the
 * lazily opened grabber, trims it to even sizes, draws the pointer if asked and converts the
 * result for the caller. The screen layout is shared by the geometry, the grab and the pointer
 * mapping, and is replaced whole when the screens change.
 */
#include "capture/qt_screen_capture.h"

#include "capture/mouse_cursor_manager.h"
#include "capture/screen_audio_capture.h"
#include "capture/screen_layout_watcher.h"
#include "flog.h"
#include "utils.h"

#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <cmath>

QtScreenCapture::QtScreenCapture(int screenIndex, bool drawCursor, int screenFrameWidth, bool captureAudio)
    : m_cursorManager(new MouseCursorManager(this))
    , m_sound(new ScreenAudioCapture(captureAudio, this))
    , m_drawCursor(drawCursor)
    , m_screen(nullptr)
    , m_screenFrameWidth(screenFrameWidth)
    , m_layoutWatcher(nullptr)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // The index is checked before at(), which must not be called out of range. A throw here leaves
    // the watcher uncreated, and the sound and cursor objects go with their parent.
    if (screenIndex < 0 || screenIndex >= screens.size())
        throw FLOG_EXCEPTION("invalid screen index")
            << flog::makeField("obj", this) << flog::makeField("screenIndex", screenIndex);
    m_screen = screens.at(screenIndex);
    connect(m_sound, &ScreenAudioCapture::audioDataOut, this, &QtScreenCapture::audioDataOut);
    // A stopped device sends no more sound.
    connect(this, &CaptureDeviceBase::statusChanged, m_sound, [this] {
        if (status() == Stopped)
            m_sound->finish();
    });
    m_layout = currentScreenLayout();
    // The watcher stays on the interface thread and reports by value.
    m_layoutWatcher = new ScreenLayoutWatcher();
    connect(m_layoutWatcher, &ScreenLayoutWatcher::layoutChanged, this, &QtScreenCapture::setScreenLayout);

    connect(this, &CaptureDeviceBase::statusChanged, this, &QtScreenCapture::onStatusChanged);
    // Any screen removal stops the device; the interface thread waits until
    // the capture thread has done so. The device never lives on that thread.
    connect(qApp, &QGuiApplication::screenRemoved, this, &CaptureDeviceBase::stopCapture, Qt::BlockingQueuedConnection);
    // This comes last, so that the handlers connected above see any status change it causes.
    startCapture();
}

QtScreenCapture::~QtScreenCapture()
{
    m_sound->finish();
    // The watcher was given no parent, so it has to be deleted by hand, and a QObject may be
    // deleted directly only on the thread it lives in.
    if (m_layoutWatcher->thread() == QThread::currentThread())
        delete m_layoutWatcher;
    else // cut off first: the watcher may go on its thread while this device goes on its own
        utils::deleteInItsThread(m_layoutWatcher, { this });
}

const ScreenArea* QtScreenCapture::screenArea() const
{
    for (const ScreenArea& area : m_layout) {
        if (area.screen == m_screen)
            return &area;
    }
    return nullptr;
}

QRect QtScreenCapture::captureGeometry() const
{
    const ScreenArea* area = screenArea();
    if (!area)
        return {};
    const QRect geometry = area->geometry;
    // Sizes are made even before the border is taken off on both sides, which keeps them even: a
    // 1367×768 screen with a frame of 4 gives 1358×760, starting 4 pixels in from the screen's
    // corner.
    return QRect(geometry.x() + m_screenFrameWidth, geometry.y() + m_screenFrameWidth,
        (geometry.width() & ~1) - 2 * m_screenFrameWidth, (geometry.height() & ~1) - 2 * m_screenFrameWidth);
}

X11ScreenGrabber* QtScreenCapture::openGrabber()
{
    // A failed opening is remembered, so it is tried once per device and not again at each tick.
    if (!m_grabber && !m_grabberFailed) {
        m_grabber = X11ScreenGrabber::openFor(*this);
        m_grabberFailed = !m_grabber;
    }
    return m_grabber.get();
}

ScreenPicture QtScreenCapture::captureFrameX11(QRect rect)
{
    X11ScreenGrabber* grabber = openGrabber();
    // captureGeometry() gives a null rectangle once the screen has left the layout, and a border
    // too wide for the screen gives a negative size; both end here as a null picture.
    if (!grabber || !rect.isValid())
        return {};
    return composeScreenPicture(rect, m_layout, [grabber](QRect native) { return grabber->grabRoot(native); });
}

bool QtScreenCapture::captureFrame(VideoDataConverter& capturedData)
{
    const QRect geometry = captureGeometry();
    ScreenPicture picture = captureFrameX11(geometry);
    if (m_grabberFailed)
        return false;
    // Sound is started only once a grabber exists, but before the picture is checked, so a null
    // picture does not hold it back.
    m_sound->start(SystemSoundSource::Target::wholeSystem());
    if (picture.image.isNull()) {
        // No frame: a vanished screen or region lets the element's time-out run.
        FLOG_ERROR << "captured image is null" << flog::makeField("obj", this) << flog::makeField("geometry", geometry);
        return false;
    }
    const int width = picture.image.width() & ~1;
    const int height = picture.image.height() & ~1;
    // A 1×1 picture (or less once even) is what a failed grab can leave.
    if (width == 0 || height == 0)
        return false;
    if (width != picture.image.width() || height != picture.image.height())
        picture.image = picture.image.copy(0, 0, width, height);
    if (m_drawCursor)
        drawPointer(picture);
    try {
        capturedData.convertFrom(picture.image);
    } catch (flog::exception& e) {
        FLOG_ERROR << flog::makeField("obj", this) << e;
        return false;
    }
    return true;
}

void QtScreenCapture::drawPointer(ScreenPicture& picture)
{
    // The grabber is not checked here: captureFrame() gets this far only with a picture, which
    // needs an open grabber.
    const std::optional<X11ScreenGrabber::Cursor> cursor = m_grabber->cursor();
    if (!cursor)
        return;
    const ScreenArea* under = nullptr;
    for (const ScreenArea& area : m_layout) {
        if (area.nativeGeometry.contains(cursor->position))
            under = &area;
    }
    if (!under)
        return;
    const QPoint desktop = under->fromNative(cursor->position);
    if (!picture.rect.contains(desktop))
        return;
    // Whole desktop pixels at the picture's scale, plus where in its desktop
    // pixel the pointer lies on a scaled screen.
    const QPoint offset = desktop - picture.rect.topLeft();
    // Take a scale of 2, the picture's corner at desktop (10,5) and the pointer at native
    // (101,51). If that maps to desktop (50,25) and back to (100,50), the offset (40,20) becomes
    // (80,40), and the lost remainder (1,1) puts the pointer at (81,41).
    const QPoint position
        = QPoint(int(std::lround(offset.x() * picture.scale)), int(std::lround(offset.y() * picture.scale)))
        + (cursor->position - under->toNative(desktop));
    m_cursorManager->drawCursorOnImage(picture.image, position, *cursor, 1.0);
}

void QtScreenCapture::setDrawCursor(bool draw)
{
    if (draw == m_drawCursor)
        return;
    m_drawCursor = draw;
    // The signal carries false only when the pointer is to be drawn while the device is capturing;
    // in every other case it carries true.
    emit enableUserInputCapture(!(draw && status() == Capturing));
}

void QtScreenCapture::onStatusChanged(CaptureDeviceBase::Status)
{
    // The current status is read from the device and the argument ignored. An empty answer means
    // that this status sends no signal.
    if (const std::optional<bool> enable = userInputCaptureOnStatus(status(), m_drawCursor))
        emit enableUserInputCapture(*enable);
}

void QtScreenCapture::setAudioCaptureEnabled(bool enabled) { m_sound->setEnabled(enabled); }

void QtScreenCapture::setAudioCapturePaused(bool paused) { m_sound->setPaused(paused); }

// Pointers from screenArea() lead into the old list and must not be kept across this call.
void QtScreenCapture::setScreenLayout(ScreenLayout layout) { m_layout = std::move(layout); }
