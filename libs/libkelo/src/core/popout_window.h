// A frameless, transparent top-level window that draws its own frame: its
// QML content moves it by dragging and resizes it from its borders. It can
// keep an aspect ratio, round its size down to multiples given by a bit mask,
// and cut a rectangular hole into itself through which mouse input reaches
// whatever lies behind the window. It shows on every virtual desktop.
#pragma once

#include <QPoint>
#include <QQuickWindow>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QTimer>

class PopoutWindow : public QQuickWindow {
    Q_OBJECT
    Q_PROPERTY(bool dragging READ dragging NOTIFY draggingChanged)
    Q_PROPERTY(bool resizing READ resizing NOTIFY resizingChanged)
    Q_PROPERTY(int mouseBorder READ mouseBorder NOTIFY mouseBorderChanged)
    Q_PROPERTY(int resizeBorderSize READ resizeBorderSize WRITE setResizeBorderSize NOTIFY resizeBorderSizeChanged)
    Q_PROPERTY(float forceAspectRatio READ forceAspectRatio WRITE setForceAspectRatio NOTIFY forceAspectRatioChanged)
    Q_PROPERTY(QSize sizeMask READ sizeMask WRITE setSizeMask NOTIFY sizeMaskChanged)
    Q_PROPERTY(QRect inputCutout READ inputCutout WRITE setInputCutout NOTIFY inputCutoutChanged)
    Q_PROPERTY(
        bool inputCutoutEnabled READ inputCutoutEnabled WRITE setInputCutoutEnabled NOTIFY inputCutoutEnabledChanged)
    Q_PROPERTY(bool transparentToInput READ transparentToInput NOTIFY transparentToInputChanged)

public:
    enum Borders {
        BorderOutside = 0,
        BorderTop = 1,
        BorderBottom = 2,
        BorderLeft = 4,
        BorderRight = 8,
        BorderTopLeft = BorderTop | BorderLeft,
        BorderTopRight = BorderTop | BorderRight,
        BorderBottomLeft = BorderBottom | BorderLeft,
        BorderBottomRight = BorderBottom | BorderRight,
    };
    Q_ENUM(Borders)

    // Cursor polling interval while the cut-out is active.
    static constexpr int cutoutPollInterval = 33;

    // Always a top-level window.
    PopoutWindow();

    bool dragging() const { return m_dragging; }
    bool resizing() const { return m_resizing; }
    int mouseBorder() const { return m_mouseBorder; }
    int resizeBorderSize() const { return m_resizeBorderSize; }
    void setResizeBorderSize(int size);
    float forceAspectRatio() const { return m_forceAspectRatio; }
    void setForceAspectRatio(float ratio);
    QSize sizeMask() const { return m_sizeMask; }
    void setSizeMask(const QSize& mask);
    QRect inputCutout() const { return m_inputCutout; }
    void setInputCutout(const QRect& cutout);
    bool inputCutoutEnabled() const { return m_inputCutoutEnabled; }
    void setInputCutoutEnabled(bool enabled);
    bool transparentToInput() const { return m_transparentToInput; }
    bool isCutoutPolling() const { return m_pollTimer.isActive(); }

    // The window rectangle minus the cut-out, in window coordinates.
    QRegion inputRegion() const;

    Q_INVOKABLE void startDrag(QPoint localMousePos);
    Q_INVOKABLE void startResize(QPoint localMousePos, PopoutWindow::Borders borderInfo);
    Q_INVOKABLE void stopDrag();

public slots:
    void close();
    void updateCutoutMask();
    void reapplyWindowSizeRestrictions();
    void testMouseInCutoutMask();

signals:
    void closing();
    void draggingChanged();
    void resizingChanged();
    void mouseBorderChanged();
    void resizeBorderSizeChanged();
    void forceAspectRatioChanged();
    void sizeMaskChanged();
    void inputCutoutChanged();
    void inputCutoutEnabledChanged();
    void transparentToInputChanged();

protected:
    bool event(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Minimum size, aspect ratio and size mask, keeping the top-left corner.
    void applyGeometry(const QRect& requested);
    void updateMouseBorder(const QPoint& globalPos);
    void setTransparentToInput(bool transparent);

    bool m_dragging = false;
    bool m_resizing = false;
    int m_resizeBorderSize = 8;
    float m_forceAspectRatio = -1.0f;
    QSize m_sizeMask { 0, 0 };
    bool m_transparentToInput = false;
    bool m_inputCutoutEnabled = false;
    QPoint m_pressPoint;
    int m_mouseBorder = BorderOutside;
    QRect m_startGeometry;
    QRect m_inputCutout;
    QTimer m_pollTimer;
};
