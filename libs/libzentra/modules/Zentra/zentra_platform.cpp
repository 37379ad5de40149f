/*
 * Turns the build's operating system, the primary screen's size and two forced overrides into one
 * set of platform flags and one device class, and tells QML what changed. Changes to these inputs
 * end in update(), which recomputes the whole State through compute(), stores it and then emits
 * the signals whose values differ. On a phone or tablet class, the inactive flag comes from a
 * helper object made from a QML document on demand; watchMobileAppInactive() ties its signal back
 * into update(). The screen size has to be stored before compute() runs, because compute() reads
 * the stored numbers and not the screen.
 */
#include "zentra_platform.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScreen>
#include <QUrl>

#include <algorithm>

namespace {

// The category of the QML console, where the library's documents write.
Q_LOGGING_CATEGORY(lcQml, "qml")

} // namespace

// Android has to be tested before Linux, because Qt defines Q_OS_LINUX for Android builds too; in
// the other order an Android build would be named "linux" and classed as a desktop. The strings
// must stay the ones the constructor compares with.
QString ZentraPlatform::buildPlatformName()
{
#if defined(Q_OS_ANDROID)
    return QStringLiteral("android");
#elif defined(Q_OS_IOS)
    return QStringLiteral("ios");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("osx");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#elif defined(Q_OS_WASM)
    return QStringLiteral("wasm");
#elif defined(Q_OS_LINUX)
    return QStringLiteral("linux");
#else
    // Matches none of the names in the constructor, so the actual flags all stay false and, with
    // nothing forced, the screen size decides the device class.
    return QStringLiteral("unix");
#endif
}

ZentraPlatform::ZentraPlatform(QQmlEngine* engine, const QString& os, QObject* parent)
    : QObject(parent)
    , m_engine(engine)
{
    m_actual.android = os == QLatin1String("android");
    m_actual.iOS = os == QLatin1String("ios");
    m_actual.linux = os == QLatin1String("linux");
    m_actual.macOS = os == QLatin1String("osx");
    m_actual.wasm = os == QLatin1String("wasm");
    m_actual.windows = os == QLatin1String("windows");
    m_actual.deviceDesktop = m_actual.windows || m_actual.macOS || m_actual.linux || m_actual.wasm;

    // The primary screen in device-independent pixels, as a QML object outside
    // any window sees it.
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        followScreen(QGuiApplication::primaryScreen());
        connect(application, &QGuiApplication::primaryScreenChanged, this, &ZentraPlatform::followScreen);
        connect(application, &QGuiApplication::applicationStateChanged, this, &ZentraPlatform::update);
    }
    // Needed when there is no QGuiApplication: followScreen() has not run then, and this is the
    // first computation, with a screen size of 0 by 0.
    m_state = compute();
    watchMobileAppInactive();
}

ZentraPlatform* ZentraPlatform::create(QQmlEngine* engine, QJSEngine*)
{
    return new ZentraPlatform(engine, buildPlatformName());
}

// Makes |screen| the one whose size counts; null is allowed. Connections from the previous screen
// to this object are dropped first, so a resize of a screen that is no longer primary does not
// lead to update().
void ZentraPlatform::followScreen(QScreen* screen)
{
    if (m_screen)
        disconnect(m_screen, nullptr, this, nullptr);
    m_screen = screen;
    // Looks at m_screen when it runs, so the same lambda serves the first read and later geometry
    // changes. Without a screen the size is an invalid QSize, -1 by -1, which is below both tablet
    // breakpoints.
    const auto read = [this] {
        const QSize size = m_screen ? m_screen->size() : QSize();
        m_screenWidth = size.width();
        m_screenHeight = size.height();
    };
    read();
    if (m_screen) {
        connect(m_screen, &QScreen::geometryChanged, this, [this, read] {
            read();
            update();
        });
    }
    update();
}

// Takes a plain int; a value outside the enum acts like ForcedPlatformOff, because compute()
// leaves the actual flags alone for it. forcedPlatformChanged goes out before update(), so its
// handlers still read the previous effective flags.
void ZentraPlatform::setForcedPlatform(int forcedPlatform)
{
    if (m_forcedPlatform == forcedPlatform)
        return;
    const QString oldName = platformStateName(m_forcedPlatform);
    m_forcedPlatform = forcedPlatform;
    emit forcedPlatformChanged();
    update();
    const QString name = platformStateName(forcedPlatform);
    // Names are compared, not numbers. Going from Windows to Off logs the bare prefix, as the new
    // name is empty; going from Off to an unknown number logs nothing, as both names are empty.
    if (name != oldName)
        qCInfo(lcQml).noquote() << QStringLiteral("[FORCED UI PLATFORM] ") + name;
}

// Same order as setForcedPlatform(): own signal, update(), log. The mode overrides the device
// class and leaves the system flags as they are.
void ZentraPlatform::setForcedUIMode(int forcedUIMode)
{
    if (m_forcedUIMode == forcedUIMode)
        return;
    const QString oldName = uiModeStateName(m_forcedUIMode);
    m_forcedUIMode = forcedUIMode;
    emit forcedUIModeChanged();
    update();
    const QString name = uiModeStateName(forcedUIMode);
    if (name != oldName)
        qCInfo(lcQml).noquote() << QStringLiteral("[FORCED UI MODE] ") + name;
}

QString ZentraPlatform::uiModeStateName(int mode)
{
    switch (UIMode(mode)) {
    case UIMode::UIModeDesktop:
        return QStringLiteral("desktop");
    case UIMode::UIModeTablet:
        return QStringLiteral("tablet");
    case UIMode::UIModePhone:
        return QStringLiteral("phone");
    default:
        return QString();
    }
}

// Names for the log line. They differ from those of buildPlatformName(), "macOS" and "iOS" against
// "osx" and "ios", so the two sets cannot be exchanged.
QString ZentraPlatform::platformStateName(int platform)
{
    switch (ForcedPlatform(platform)) {
    case ForcedPlatform::ForcedPlatformWindows:
        return QStringLiteral("windows");
    case ForcedPlatform::ForcedPlatformMacOS:
        return QStringLiteral("macOS");
    case ForcedPlatform::ForcedPlatformLinux:
        return QStringLiteral("linux");
    case ForcedPlatform::ForcedPlatformIOS:
        return QStringLiteral("iOS");
    case ForcedPlatform::ForcedPlatformAndroid:
        return QStringLiteral("android");
    case ForcedPlatform::ForcedPlatformWasm:
        return QStringLiteral("wasm");
    default:
        return QString();
    }
}

// Builds a fresh State from the members and the application state without changing or emitting
// anything. The system flags come first because the automatic device class is derived from them
// after forcing: Android forced on a Linux machine with a 1920 by 1080 screen gives a tablet, not
// a desktop.
ZentraPlatform::State ZentraPlatform::compute() const
{
    State s;
    s.osAndroid = m_actual.android;
    s.osIOS = m_actual.iOS;
    s.osLinux = m_actual.linux;
    s.osMacOS = m_actual.macOS;
    s.osWasm = m_actual.wasm;
    s.osWindows = m_actual.windows;
    // A forced platform sets the five system flags; only the web build's also
    // sets osWasm, the others leave it at its actual value.
    const auto force = [&s](bool android, bool iOS, bool linux, bool macOS, bool windows) {
        s.osAndroid = android;
        s.osIOS = iOS;
        s.osLinux = linux;
        s.osMacOS = macOS;
        s.osWindows = windows;
    };
    switch (ForcedPlatform(m_forcedPlatform)) {
    case ForcedPlatform::ForcedPlatformWindows:
        force(false, false, false, false, true);
        break;
    case ForcedPlatform::ForcedPlatformMacOS:
        force(false, false, false, true, false);
        break;
    case ForcedPlatform::ForcedPlatformLinux:
        force(false, false, true, false, false);
        break;
    case ForcedPlatform::ForcedPlatformIOS:
        force(false, true, false, false, false);
        break;
    case ForcedPlatform::ForcedPlatformAndroid:
        force(true, false, false, false, false);
        break;
    case ForcedPlatform::ForcedPlatformWasm:
        force(false, false, false, false, false);
        s.osWasm = true;
        break;
    default:
        break;
    }

    // Writes all four flags together, which keeps the rule that exactly one of desktop, phone and
    // tablet is set and that mobile means phone or tablet.
    const auto setDevice = [&s](bool desktop, bool mobile, bool phone, bool tablet) {
        s.deviceDesktop = desktop;
        s.deviceMobile = mobile;
        s.devicePhone = phone;
        s.deviceTablet = tablet;
    };
    switch (UIMode(m_forcedUIMode)) {
    case UIMode::UIModeDesktop:
        setDevice(true, false, false, false);
        break;
    case UIMode::UIModeTablet:
        setDevice(false, true, false, true);
        break;
    case UIMode::UIModePhone:
        setDevice(false, true, true, false);
        break;
    default: {
        // Once a desktop system is ruled out, the screen decides: 1024 by 768 is a tablet in both
        // orientations, while 844 by 390 is a phone because 390 is below 600.
        const bool desktop = s.osWindows || s.osMacOS || s.osLinux || s.osWasm;
        // The orientation of the screen does not matter.
        const bool tablet = !desktop
            && std::max(m_screenWidth, m_screenHeight) >= screenWidthBreakpointTablet
            && std::min(m_screenWidth, m_screenHeight) >= screenHeightBreakpointTablet;
        const bool phone = !desktop && !tablet;
        setDevice(desktop, tablet || phone, phone, tablet);
        break;
    }
    }

    // A missing helper yields an invalid QVariant, which reads as false, so the application counts
    // as active until the helper exists. On a desktop class, states other than
    // Qt::ApplicationActive count as inactive.
    if (s.deviceMobile) {
        const QVariant inactive = m_mobileDeviceUtils ? m_mobileDeviceUtils->property("mobileAppInactive") : QVariant();
        s.appInactive = inactive.toBool();
    } else {
        s.appInactive = QGuiApplication::applicationState() != Qt::ApplicationActive;
    }
    return s;
}

// The values derived from m_state are read before it is replaced, since their getters have no
// access to the old copy afterwards.
void ZentraPlatform::update()
{
    const State old = m_state;
    const bool oldNativeDesktop = deviceNativeDesktop();
    const bool oldExternalCameras = osSupportsExternalCameras();
    const bool oldKeyboardNavigation = osSupportsKeyboardNavigation();
    const bool oldMultiWindow = osSupportsMultiWindow();
    const bool oldParallelCameraAccess = osSupportsParallelCameraAccess();
    const bool oldScreenReader = osSupportsScreenReader();
    const int oldBlurRadius = maxDropShadowBlurRadius();
    m_state = compute();
    // May recompute m_state a second time, so it has to come before the comparisons below.
    watchMobileAppInactive();

    // Everything is in place before the first signal, so any reader sees the new state.
    if (old.osAndroid != m_state.osAndroid)
        emit osAndroidChanged();
    if (old.osIOS != m_state.osIOS)
        emit osIOSChanged();
    if (old.osLinux != m_state.osLinux)
        emit osLinuxChanged();
    if (old.osMacOS != m_state.osMacOS)
        emit osMacOSChanged();
    if (old.osWasm != m_state.osWasm)
        emit osWasmChanged();
    if (old.osWindows != m_state.osWindows)
        emit osWindowsChanged();
    // Both input device properties are derived from deviceDesktop alone and so change exactly when
    // it does.
    if (old.deviceDesktop != m_state.deviceDesktop) {
        emit deviceDesktopChanged();
        emit primaryInputDeviceMouseChanged();
        emit primaryInputDeviceTouchChanged();
    }
    if (old.deviceTablet != m_state.deviceTablet)
        emit deviceTabletChanged();
    if (old.devicePhone != m_state.devicePhone)
        emit devicePhoneChanged();
    if (old.deviceMobile != m_state.deviceMobile)
        emit deviceMobileChanged();
    if (oldNativeDesktop != deviceNativeDesktop())
        emit deviceNativeDesktopChanged();
    if (oldExternalCameras != osSupportsExternalCameras())
        emit osSupportsExternalCamerasChanged();
    if (oldKeyboardNavigation != osSupportsKeyboardNavigation())
        emit osSupportsKeyboardNavigationChanged();
    if (oldMultiWindow != osSupportsMultiWindow())
        emit osSupportsMultiWindowChanged();
    if (oldParallelCameraAccess != osSupportsParallelCameraAccess())
        emit osSupportsParallelCameraAccessChanged();
    if (oldScreenReader != osSupportsScreenReader())
        emit osSupportsScreenReaderChanged();
    if (old.appInactive != m_state.appInactive)
        emit appInactiveChanged();
    if (oldBlurRadius != maxDropShadowBlurRadius())
        emit maxDropShadowBlurRadiusChanged();
}

void ZentraPlatform::watchMobileAppInactive()
{
    // On a mobile device class the delayed flag of MobileDeviceUtils stands for
    // the application state; the object is made once that is needed.
    if (!m_state.deviceMobile || m_watchingMobileAppInactive)
        return;
    // When creation fails, the watching flag stays false and the next update() on a mobile class
    // tries again.
    QObject* utils = mobileDeviceUtils();
    if (!utils)
        return;
    m_watchingMobileAppInactive = true;
    // The signal is declared in a QML document, so there is no C++ member pointer for it and the
    // connection goes by name.
    connect(utils, SIGNAL(mobileAppInactiveChanged()), this, SLOT(update()));
    // The State that led here was computed without the helper; this one picks up its flag.
    m_state = compute();
}

// Creates the helper at the first call and returns the same object later. While the document is
// being created, a call that leads back here gets null instead of starting a second creation.
QObject* ZentraPlatform::mobileDeviceUtils()
{
    if (m_mobileDeviceUtils || m_makingMobileDeviceUtils || !m_engine)
        return m_mobileDeviceUtils;
    m_makingMobileDeviceUtils = true;
    QQmlComponent component(m_engine, QUrl(QStringLiteral("qrc:/qt/qml/Zentra/MobileDeviceUtils.qml")));
    QObject* utils = component.create();
    if (!utils) {
        qCWarning(lcQml).noquote() << component.errorString();
    } else {
        // The parent deletes the helper together with this object, and C++ ownership keeps the
        // JavaScript garbage collector from deleting it earlier.
        utils->setParent(this);
        QQmlEngine::setObjectOwnership(utils, QQmlEngine::CppOwnership);
        m_mobileDeviceUtils = utils;
    }
    m_makingMobileDeviceUtils = false;
    return m_mobileDeviceUtils;
}

// QML sees null, not undefined, when the helper could not be made.
QJSValue ZentraPlatform::mobileDeviceUtilsValue()
{
    QObject* utils = mobileDeviceUtils();
    return utils && m_engine ? m_engine->toScriptValue(utils) : QJSValue(QJSValue::NullValue);
}

bool ZentraPlatform::windowSystemX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
