// A window without a native frame that the user moves and resizes by dragging
// anywhere in it. QML covers the window with a mouse area that calls
// startMoveOrResize() on a left press and stopMoveOrResize() on release and
// shows suggestedCursor; the pointer movements reach the window itself.
#pragma once

#include "zentra_window.h"

#include <QPoint>
#include <QRect>

class ZentraFramelessWindow : public ZentraWindow {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool moving READ moving NOTIFY movingChanged)
    Q_PROPERTY(bool resizing READ resizing NOTIFY resizingChanged)
    Q_PROPERTY(bool resizable READ resizable WRITE setResizable NOTIFY resizableChanged)
    Q_PROPERTY(Qt::CursorShape suggestedCursor READ suggestedCursor NOTIFY suggestedCursorChanged)
    Q_PROPERTY(int resizeBorderSize READ resizeBorderSize WRITE setResizeBorderSize NOTIFY resizeBorderSizeChanged)
    Q_PROPERTY(int resizeTopBorderSize READ resizeTopBorderSize WRITE setResizeTopBorderSize NOTIFY
            resizeTopBorderSizeChanged)
    Q_PROPERTY(int screenIndex READ screenIndex NOTIFY screenIndexChanged)

public:
    enum Border {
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
    Q_DECLARE_FLAGS(Borders, Border)
    Q_FLAG(Borders)

    explicit ZentraFramelessWindow(QWindow* parent = nullptr);
    ~ZentraFramelessWindow() override;

    bool moving() const { return m_moving; }
    bool resizing() const { return m_resizing; }
    bool resizable() const { return m_resizable; }
    Qt::CursorShape suggestedCursor() const { return m_suggestedCursor; }
    int resizeBorderSize() const { return m_resizeBorderSize; }
    void setResizeBorderSize(int size);
    int resizeTopBorderSize() const { return m_resizeTopBorderSize; }
    void setResizeTopBorderSize(int size);
    int screenIndex() const { return m_screenIndex; }

    // The resize zones that the global point |p| lies in for a window at
    // |geometry|; the right and bottom zones are one pixel wider than the left.
    static Borders borderAt(const QRect& geometry, QPoint p, int borderSize, int topBorderSize);
    // The cursor that offers the resize of |border|; the open hand for none
    // and for opposite zones that meet in a very small window.
    static Qt::CursorShape cursorFor(Borders border);

public slots:
    void startMoveOrResize();
    void stopMoveOrResize();
    void setResizable(bool resizable);
    void onVisibilityChanged();
    void onScreenChanged(QScreen* newScreen);

signals:
    void movingChanged(bool moving);
    void resizingChanged(bool resizing);
    void resizableChanged(bool resizable);
    void suggestedCursorChanged();
    void resizeBorderSizeChanged(int resizeBorderSize);
    void resizeTopBorderSizeChanged(int resizeTopBorderSize);
    void screenIndexChanged(int screenIndex);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool resizeZonesActive(QPoint p) const;
    void updateCursor(QPoint p);
    // The highest a window's top may go at |p|: the top of the screen's
    // available area, below a top panel.
    int topLimit(QPoint p) const;
    void moveTo(QPoint p);
    void resizeTo(QPoint p);
    // On Wayland the compositor moves and resizes the window.
    static bool compositorPlacesWindows();

    QList<QMetaObject::Connection> m_selfConnections;
    QPoint m_lastPointerPosition;
    QPoint m_pressReference;
    bool m_moving = false;
    bool m_resizable = true;
    bool m_resizing = false;
    Borders m_resizeBorder;
    QRect m_startGeometry;
    int m_resizeBorderSize = 0;
    int m_resizeTopBorderSize = 0;
    int m_screenIndex = 0;
    Qt::CursorShape m_suggestedCursor = Qt::ArrowCursor;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ZentraFramelessWindow::Borders)
