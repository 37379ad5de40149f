// The library's window with a native frame, base of every window class of the
// library: window hints as properties, a three-valued window type, the
// current screen and its device pixel ratio, visibility queries, a
// screen-aware geometry setter, a short "recently activated" test, and the
// open dialogs of the window (their DialogRefCounter objects) with the
// content item of the topmost one.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <QScreen>
#include <QtQml/qqmlregistration.h>

class DialogRefCounter;

class ZentraWindow : public QQuickWindow {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool windowFlagEnableTitle READ windowFlagEnableTitle WRITE setWindowFlagEnableTitle NOTIFY
            windowFlagEnableTitleChanged)
    Q_PROPERTY(bool windowFlagEnableFullscreenButton READ windowFlagEnableFullscreenButton WRITE
            setWindowFlagEnableFullscreenButton NOTIFY windowFlagEnableFullscreenButtonChanged)
    Q_PROPERTY(bool windowFlagEnableSystemMenu READ windowFlagEnableSystemMenu WRITE setWindowFlagEnableSystemMenu
            NOTIFY windowFlagEnableSystemMenuChanged)
    Q_PROPERTY(bool windowFlagEnableMinMaxButtons READ windowFlagEnableMinMaxButtons WRITE
            setWindowFlagEnableMinMaxButtons NOTIFY windowFlagEnableMinMaxButtonsChanged)
    Q_PROPERTY(bool windowFlagEnableCloseButton READ windowFlagEnableCloseButton WRITE setWindowFlagEnableCloseButton
            NOTIFY windowFlagEnableCloseButtonChanged)
    Q_PROPERTY(bool windowFlagFramelessWindow READ windowFlagFramelessWindow WRITE setWindowFlagFramelessWindow NOTIFY
            windowFlagFramelessWindowChanged)
    Q_PROPERTY(bool windowFlagNoDropShadow READ windowFlagNoDropShadow WRITE setWindowFlagNoDropShadow NOTIFY
            windowFlagNoDropShadowChanged)
    Q_PROPERTY(bool windowFlagStaysOnTop READ windowFlagStaysOnTop WRITE setWindowFlagStaysOnTop NOTIFY
            windowFlagStaysOnTopChanged)
    Q_PROPERTY(bool windowFlagAcceptsFocus READ windowFlagAcceptsFocus WRITE setWindowFlagAcceptsFocus NOTIFY
            windowFlagAcceptsFocusChanged)
    Q_PROPERTY(ZentraWindowType windowType READ windowType WRITE setWindowType NOTIFY windowTypeChanged)
    Q_PROPERTY(double devicePixelRatio READ devicePixelRatio NOTIFY devicePixelRatioChanged)
    Q_PROPERTY(QScreen* screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(int dialogCount READ dialogCount NOTIFY dialogCountChanged)
    Q_PROPERTY(QQuickItem* topmostPopupContentItem READ topmostPopupContentItem NOTIFY topmostPopupContentItemChanged)

public:
    enum ZentraWindowType { Window = 0, ToolTip = 1, Popout = 2 };
    Q_ENUM(ZentraWindowType)

    // How long after becoming active a window counts as recently activated.
    static constexpr qint64 recentActivationMs = 10;

    explicit ZentraWindow(QWindow* parent = nullptr);
    ~ZentraWindow() override;

    bool windowFlagEnableTitle() const { return hasHint(Qt::WindowTitleHint); }
    void setWindowFlagEnableTitle(bool enable);
    bool windowFlagEnableFullscreenButton() const { return hasHint(Qt::WindowFullscreenButtonHint); }
    void setWindowFlagEnableFullscreenButton(bool enable);
    bool windowFlagEnableSystemMenu() const { return hasHint(Qt::WindowSystemMenuHint); }
    void setWindowFlagEnableSystemMenu(bool enable);
    bool windowFlagEnableMinMaxButtons() const;
    void setWindowFlagEnableMinMaxButtons(bool enable);
    bool windowFlagEnableCloseButton() const { return hasHint(Qt::WindowCloseButtonHint); }
    void setWindowFlagEnableCloseButton(bool enable);
    bool windowFlagFramelessWindow() const { return hasHint(Qt::FramelessWindowHint); }
    void setWindowFlagFramelessWindow(bool frameless);
    bool windowFlagNoDropShadow() const { return hasHint(Qt::NoDropShadowWindowHint); }
    void setWindowFlagNoDropShadow(bool noShadow);
    bool windowFlagStaysOnTop() const { return hasHint(Qt::WindowStaysOnTopHint); }
    void setWindowFlagStaysOnTop(bool onTop);
    bool windowFlagAcceptsFocus() const { return !hasHint(Qt::WindowDoesNotAcceptFocus); }
    void setWindowFlagAcceptsFocus(bool accepts);

    ZentraWindowType windowType() const;
    void setWindowType(ZentraWindowType type);

    // The ratio of the tracked screen; hides QWindow's, which asks the platform.
    double devicePixelRatio() const { return m_devicePixelRatio; }
    int dialogCount() const { return int(m_dialogCounters.size()); }
    QQuickItem* topmostPopupContentItem() const { return m_topmostPopupContentItem; }

    Q_INVOKABLE bool isMaximized() const { return visibility() == QWindow::Maximized; }
    Q_INVOKABLE bool isMinimized() const { return visibility() == QWindow::Minimized; }
    Q_INVOKABLE bool isFullscreen() const { return visibility() == QWindow::FullScreen; }
    Q_INVOKABLE bool isWindowed() const { return visibility() == QWindow::Windowed; }
    Q_INVOKABLE bool isHidden() const { return visibility() == QWindow::Hidden; }
    Q_INVOKABLE void raiseAndActivateWindow();
    // Places |geometry| (global, without the native frame) so that the window
    // can be grabbed on a screen, and puts the window on the screen it
    // matches best; returns the geometry applied.
    Q_INVOKABLE QRect setGeometryAndScreen(const QRect& geometry);
    // True within a few milliseconds of the window becoming active; false
    // before it has ever been active. |sinceMs| widens the span by the time
    // that has passed since the event asked about (a check that runs later
    // asks whether the activation was close to that event, not to now).
    Q_INVOKABLE bool wasRecentlyActivated(double sinceMs = 0) const;

    // Where setGeometryAndScreen puts |geometry| against the screens' available
    // areas |screens| (in the application's order) and the native frame's
    // |margins|: the geometry and the index of the target screen (-1 for none).
    struct Placement {
        QRect geometry;
        int screen = -1;
    };
    static Placement placeOnScreens(const QRect& geometry, const QList<QRect>& screens, const QMargins& margins);

protected:
    static void disconnectAll(QList<QMetaObject::Connection>& connections);
    bool event(QEvent* event) override;

public slots:
    void registerDialogRefCounter(DialogRefCounter* dialogRefCounter);
    void unregisterDialogRefCounter(DialogRefCounter* dialogRefCounter);
    void updateScreen();
    void updateDevicePixelRatio();

signals:
    void windowFlagEnableTitleChanged(bool enableTitle);
    void windowFlagEnableFullscreenButtonChanged(bool enableFullscreenButton);
    void windowFlagEnableSystemMenuChanged(bool enableSystemMenu);
    void windowFlagEnableMinMaxButtonsChanged(bool enableMinMaxButtonsChanged);
    void windowFlagEnableCloseButtonChanged(bool windowFlagEnableCloseButton);
    void windowFlagFramelessWindowChanged(bool windowFlagFramelessWindow);
    void windowFlagNoDropShadowChanged(bool windowFlagNoDropShadow);
    void windowFlagStaysOnTopChanged(bool windowFlagStaysOnTop);
    void windowFlagAcceptsFocusChanged(bool windowFlagAcceptsFocus);
    void windowTypeChanged();
    void devicePixelRatioChanged(double devicePixelRatio);
    // Hides QWindow's signal of the same name for QML; emitted by updateScreen().
    void screenChanged(QScreen* screen);
    void dialogCountChanged();
    void topmostPopupContentItemChanged();
    void zentraWindowClosing();

private:
    bool hasHint(Qt::WindowType hint) const { return flags().testFlag(hint); }
    // Sets or clears |hints| when |on| differs from |current|; true on a change.
    bool changeHints(Qt::WindowFlags hints, bool on, bool current);
    void updateTopmostPopupContentItem();
    void trackActivation();

    // Connections of the window's own signals to this class, dropped before the
    // base classes' destructors emit them.
    QList<QMetaObject::Connection> m_selfConnections;
    QPointer<QScreen> m_trackedScreen;
    double m_devicePixelRatio = 1.0;
    bool m_popout = false;
    // Compared, never dereferenced here: a destroyed dialog item is dropped by
    // its counter, which notifies while the item goes.
    QQuickItem* m_topmostPopupContentItem = nullptr;
    QList<DialogRefCounter*> m_dialogCounters;
    bool m_lastActive = false;
    QElapsedTimer m_activationStamp;
};
