// A frameless window with a rectangular hole, shown on every desktop: the
// hole is cut out of the window's shape, so it is see-through, and while the
// pointer is inside it the window lets mouse input through to the windows
// below (the pointer is polled every 33 ms; on Wayland, where the pointer is
// unknown outside the client's windows, the shape alone does it).
#pragma once

#include "zentra_frameless_window.h"

#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QTimer>

class ZentraCutoutWindow : public ZentraFramelessWindow {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool inputCutoutEnabled READ inputCutoutEnabled WRITE setInputCutoutEnabled NOTIFY
            inputCutoutEnabledChanged)
    Q_PROPERTY(QRect inputCutout READ inputCutout WRITE setInputCutout NOTIFY inputCutoutChanged)

public:
    static constexpr int pollInterval = 33;

    explicit ZentraCutoutWindow(QWindow* parent = nullptr);
    ~ZentraCutoutWindow() override;

    bool inputCutoutEnabled() const { return m_inputCutoutEnabled; }
    void setInputCutoutEnabled(bool enabled);
    // In window coordinates.
    QRect inputCutout() const { return m_inputCutout; }
    void setInputCutout(const QRect& cutout);
    // Whether mouse input passes through the window at the moment.
    bool transparentToInput() const { return m_transparentToInput; }
    bool polling() const { return m_pollTimer.isActive(); }

public slots:
    void updateCutoutMask();

signals:
    void inputCutoutEnabledChanged();
    void inputCutoutChanged();
    void transparentToInputChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The window less the hole, in window coordinates.
    QRegion cutoutMask() const;
    void updateInputTransparency();
    void setTransparentToInput(bool transparent);

    QList<QMetaObject::Connection> m_selfConnections;
    bool m_inputCutoutEnabled = false;
    QRect m_inputCutout;
    QPointer<QScreen> m_trackedScreen;
    QTimer m_pollTimer;
    bool m_transparentToInput = false;
};
