// Which operating system and device class the interface behaves as, as the
// singleton Platform of module Zentra. The actual values come from the
// system this library was built for; the effective ones follow them unless
// forcedPlatform or forcedUIMode simulates another platform or device class.
// One instance per QML engine (the engine makes it on first use and owns it).
#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QScreen;

// Two sets of flags sit side by side: m_actual is filled in the constructor and then left alone,
// while m_state is replaced as a whole. The getters just read them, so bindings depend on update()
// for their signals. A new property derived from m_state needs its old value saved and compared
// there, or bindings to it go stale.
class ZentraPlatform : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Platform)
    QML_SINGLETON
    Q_PROPERTY(bool actualDeviceDesktop READ actualDeviceDesktop CONSTANT)
    Q_PROPERTY(bool actualOsAndroid READ actualOsAndroid CONSTANT)
    Q_PROPERTY(bool actualOsIOS READ actualOsIOS CONSTANT)
    Q_PROPERTY(bool actualOsLinux READ actualOsLinux CONSTANT)
    Q_PROPERTY(bool actualOsMacOS READ actualOsMacOS CONSTANT)
    Q_PROPERTY(bool actualOsWasm READ actualOsWasm CONSTANT)
    Q_PROPERTY(bool actualOsWindows READ actualOsWindows CONSTANT)
    // Whether the windows are X11 ones (xcb, XWayland included): only there
    // does a client place its windows and read the pointer in global
    // coordinates.
    Q_PROPERTY(bool windowSystemX11 READ windowSystemX11 CONSTANT)
    Q_PROPERTY(bool appInactive READ appInactive NOTIFY appInactiveChanged)
    Q_PROPERTY(bool deviceDesktop READ deviceDesktop NOTIFY deviceDesktopChanged)
    Q_PROPERTY(bool deviceMobile READ deviceMobile NOTIFY deviceMobileChanged)
    Q_PROPERTY(bool deviceNativeDesktop READ deviceNativeDesktop NOTIFY deviceNativeDesktopChanged)
    Q_PROPERTY(bool devicePhone READ devicePhone NOTIFY devicePhoneChanged)
    Q_PROPERTY(bool deviceTablet READ deviceTablet NOTIFY deviceTabletChanged)
    Q_PROPERTY(int forcedPlatform READ forcedPlatform WRITE setForcedPlatform NOTIFY forcedPlatformChanged)
    Q_PROPERTY(int forcedUIMode READ forcedUIMode WRITE setForcedUIMode NOTIFY forcedUIModeChanged)
    Q_PROPERTY(int maxDropShadowBlurRadius READ maxDropShadowBlurRadius NOTIFY maxDropShadowBlurRadiusChanged)
    // (As a value: its type is a document of the module, which C++ cannot name.)
    Q_PROPERTY(QJSValue mobileDeviceUtils READ mobileDeviceUtilsValue CONSTANT)
    Q_PROPERTY(bool osAndroid READ osAndroid NOTIFY osAndroidChanged)
    Q_PROPERTY(bool osIOS READ osIOS NOTIFY osIOSChanged)
    Q_PROPERTY(bool osLinux READ osLinux NOTIFY osLinuxChanged)
    Q_PROPERTY(bool osMacOS READ osMacOS NOTIFY osMacOSChanged)
    Q_PROPERTY(bool osSupportsExternalCameras READ osSupportsExternalCameras NOTIFY osSupportsExternalCamerasChanged)
    Q_PROPERTY(bool osSupportsKeyboardNavigation READ osSupportsKeyboardNavigation NOTIFY
            osSupportsKeyboardNavigationChanged)
    Q_PROPERTY(bool osSupportsMultiWindow READ osSupportsMultiWindow NOTIFY osSupportsMultiWindowChanged)
    Q_PROPERTY(bool osSupportsParallelCameraAccess READ osSupportsParallelCameraAccess NOTIFY
            osSupportsParallelCameraAccessChanged)
    Q_PROPERTY(bool osSupportsScreenReader READ osSupportsScreenReader NOTIFY osSupportsScreenReaderChanged)
    Q_PROPERTY(bool osWasm READ osWasm NOTIFY osWasmChanged)
    Q_PROPERTY(bool osWindows READ osWindows NOTIFY osWindowsChanged)
    Q_PROPERTY(bool platformFullySupportsDropshadows READ platformFullySupportsDropshadows CONSTANT)
    Q_PROPERTY(bool primaryInputDeviceMouse READ primaryInputDeviceMouse NOTIFY primaryInputDeviceMouseChanged)
    Q_PROPERTY(bool primaryInputDeviceTouch READ primaryInputDeviceTouch NOTIFY primaryInputDeviceTouchChanged)
    Q_PROPERTY(bool wasmOsMacOS READ wasmOsMacOS CONSTANT)
    Q_PROPERTY(bool wasmOsWinOS READ wasmOsWinOS CONSTANT)

public:
    // The properties and setters carry these values as plain ints. ForcedPlatformOff has no case
    // of its own in compute() and falls to the default there, together with unknown numbers.
    enum class ForcedPlatform {
        ForcedPlatformOff,
        ForcedPlatformWindows,
        ForcedPlatformMacOS,
        ForcedPlatformLinux,
        ForcedPlatformIOS,
        ForcedPlatformAndroid,
        ForcedPlatformWasm
    };
    Q_ENUM(ForcedPlatform)
    enum class UIMode { UIModeAutomatic, UIModeDesktop, UIModeTablet, UIModePhone };
    Q_ENUM(UIMode)

    // A primary screen whose larger side reaches this, and whose smaller side
    // reaches the height below, makes a mobile system a tablet.
    static constexpr int screenWidthBreakpointTablet = 768;
    // Compared with the smaller side and inclusive: 1024 by 600 is a tablet, 1024 by 599 a phone.
    static constexpr int screenHeightBreakpointTablet = 600;

    // |os| is a platform name as Qt gives it ("linux", "osx", ...).
    explicit ZentraPlatform(QQmlEngine* engine, const QString& os, QObject* parent = nullptr);
    // QML calls a static create() with this signature to make the singleton; it is required here
    // because the class has no default constructor.
    static ZentraPlatform* create(QQmlEngine* engine, QJSEngine*);
    // The platform name Qt's QML gives this build (Qt.platform.os).
    static QString buildPlatformName();

    // True for the web build as well as for Windows, macOS and Linux. Forcing a platform or a mode
    // does not change it.
    bool actualDeviceDesktop() const { return m_actual.deviceDesktop; }
    bool actualOsAndroid() const { return m_actual.android; }
    bool actualOsIOS() const { return m_actual.iOS; }
    bool actualOsLinux() const { return m_actual.linux; }
    bool actualOsMacOS() const { return m_actual.macOS; }
    bool actualOsWasm() const { return m_actual.wasm; }
    bool actualOsWindows() const { return m_actual.windows; }
    static bool windowSystemX11();
    bool appInactive() const { return m_state.appInactive; }
    bool deviceDesktop() const { return m_state.deviceDesktop; }
    bool deviceMobile() const { return m_state.deviceMobile; }
    // Follows the effective class: desktop mode forced on Android makes it true. With Windows
    // forced in a web build it stays false, because osWasm keeps its actual value.
    bool deviceNativeDesktop() const { return m_state.deviceDesktop && !m_state.osWasm; }
    bool devicePhone() const { return m_state.devicePhone; }
    bool deviceTablet() const { return m_state.deviceTablet; }
    int forcedPlatform() const { return m_forcedPlatform; }
    void setForcedPlatform(int forcedPlatform);
    int forcedUIMode() const { return m_forcedUIMode; }
    void setForcedUIMode(int forcedUIMode);
    // Changes exactly when deviceMobile does: 40 on phones and tablets, 50 on desktops.
    int maxDropShadowBlurRadius() const { return m_state.deviceMobile ? 40 : 50; }
    // The library's one MobileDeviceUtils, made from its document when first read.
    QObject* mobileDeviceUtils();
    // The same object wrapped for QML; reading it also creates the helper if there is none yet.
    QJSValue mobileDeviceUtilsValue();
    bool osAndroid() const { return m_state.osAndroid; }
    bool osIOS() const { return m_state.osIOS; }
    bool osLinux() const { return m_state.osLinux; }
    bool osMacOS() const { return m_state.osMacOS; }
    // Depends on the device class and not on the system, so tablet mode forced on Windows turns it
    // off.
    bool osSupportsExternalCameras() const { return !m_state.deviceMobile; }
    // Leaves out phones alone.
    bool osSupportsKeyboardNavigation() const { return m_state.deviceDesktop || m_state.deviceTablet; }
    bool osSupportsMultiWindow() const { return m_state.deviceDesktop && !m_state.osWasm; }
    // Depends on the system and not on the device class: a web build with phone mode forced still
    // gives false.
    bool osSupportsParallelCameraAccess() const { return !m_state.osWasm; }
    bool osSupportsScreenReader() const { return !m_state.osWasm; }
    bool osWasm() const { return m_state.osWasm; }
    bool osWindows() const { return m_state.osWindows; }
    bool platformFullySupportsDropshadows() const { return true; }
    // This and primaryInputDeviceTouch are opposites, so exactly one is true. Both come from the
    // device class, not from the devices attached.
    bool primaryInputDeviceMouse() const { return m_state.deviceDesktop; }
    bool primaryInputDeviceTouch() const { return !m_state.deviceDesktop; }
    bool wasmOsMacOS() const { return false; }
    bool wasmOsWinOS() const { return false; }

signals:
    // Sent from update() after the whole State is in place, as are the other signals here except
    // the two for the forced values, so a handler can read related properties and find the new
    // values.
    void appInactiveChanged();
    void deviceDesktopChanged();
    void deviceMobileChanged();
    void deviceNativeDesktopChanged();
    void devicePhoneChanged();
    void deviceTabletChanged();
    // Comes before the effective flags are recomputed. Code that needs the new flags should listen
    // to their own signals.
    void forcedPlatformChanged();
    void forcedUIModeChanged();
    void maxDropShadowBlurRadiusChanged();
    void osAndroidChanged();
    void osIOSChanged();
    void osLinuxChanged();
    void osMacOSChanged();
    void osSupportsExternalCamerasChanged();
    void osSupportsKeyboardNavigationChanged();
    void osSupportsMultiWindowChanged();
    void osSupportsParallelCameraAccessChanged();
    void osSupportsScreenReaderChanged();
    void osWasmChanged();
    void osWindowsChanged();
    void primaryInputDeviceMouseChanged();
    void primaryInputDeviceTouchChanged();

private:
    // For a name the constructor knows, exactly one of the six system flags is set; for another
    // name none is.
    struct Actual {
        bool android = false;
        bool iOS = false;
        bool linux = false;
        bool macOS = false;
        bool wasm = false;
        bool windows = false;
        bool deviceDesktop = false;
    };
    // A snapshot that update() copies and compares field by field. A field added here needs its
    // own comparison and signal there.
    struct State {
        bool osAndroid = false;
        bool osIOS = false;
        bool osLinux = false;
        bool osMacOS = false;
        // Can be true next to another system flag, when a platform other than the web is forced in
        // a web build.
        bool osWasm = false;
        bool osWindows = false;
        bool deviceDesktop = false;
        bool deviceMobile = false;
        bool devicePhone = false;
        bool deviceTablet = false;
        bool appInactive = false;
    };

    // Leaves storing the result to the caller, so that the old State can still be compared.
    State compute() const;
    // Has to remain a slot with this name: watchMobileAppInactive() connects to it by string, and
    // a rename would compile but fail to connect at run time.
    Q_SLOT void update();
    void followScreen(QScreen* screen);
    void watchMobileAppInactive();
    static QString uiModeStateName(int mode);
    static QString platformStateName(int platform);

    // Not owned. Null is accepted: no MobileDeviceUtils is made then.
    QQmlEngine* m_engine = nullptr;
    Actual m_actual;
    State m_state;
    // Kept as the raw number that was set, even when it names no platform, so that the getter
    // returns what was written.
    int m_forcedPlatform = int(ForcedPlatform::ForcedPlatformOff);
    int m_forcedUIMode = int(UIMode::UIModeAutomatic);
    // Width and height as last read by followScreen(), in device-independent pixels: 0 before the
    // first read, -1 when there was no screen.
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    // Turns null when the screen is destroyed, so followScreen() does not disconnect from a
    // dangling pointer.
    QPointer<QScreen> m_screen;
    QPointer<QObject> m_mobileDeviceUtils;
    // True just while the document is being created; stops mobileDeviceUtils() from entering
    // itself.
    bool m_makingMobileDeviceUtils = false;
    // Set after the connection is made and not cleared again, so repeated updates do not connect
    // twice.
    bool m_watchingMobileAppInactive = false;
};
