// Frames per second of the window an item sits in. The meter counts the
// window's presented frames over the last half second and smooths the rate,
// so "fps" climbs to the real rate over about the first second. With
// "forceRedraw" every paint asks for the next one and the window renders
// continuously. The item is 1 x 1 pixels and draws nothing.
#pragma once

#include <QList>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>
#include <functional>

class FPSMeter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int fps READ fps NOTIFY fpsChanged)
    Q_PROPERTY(bool forceRedraw READ forceRedraw WRITE setForceRedraw NOTIFY forceRedrawChanged)

public:
    // Milliseconds since the epoch.
    using Clock = std::function<qint64()>;

    explicit FPSMeter(QQuickItem* parent = nullptr);
    ~FPSMeter() override;

    int fps() const { return m_fps; }
    bool forceRedraw() const { return m_forceRedraw; }
    void setForceRedraw(bool forceRedraw);

    // For tests: the time of each frame; the wall clock by default.
    void setClock(Clock clock);

    void paint(QPainter* painter) override;

public slots:
    // One presented frame.
    void recalculateFPS();

signals:
    void fpsChanged();
    void forceRedrawChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void watch(QQuickWindow* window);

    Clock m_clock;
    QList<qint64> m_frameTimes;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_frameSwapped;
    float m_average = 0.0f;
    qint64 m_lastFrameTime = 0;
    int m_fps = 0;
    int m_lastCount = 0;
    bool m_firstFrame = true;
    bool m_forceRedraw = false;
};
