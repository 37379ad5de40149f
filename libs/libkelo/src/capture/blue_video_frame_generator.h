// A frame source for development: a picture of one blue that ramps up with
// time and wraps, published fps times a second.
#pragma once

#include "video/video_frame_source.h"

#include <QTimer>
#include <QtGlobal>

class BlueVideoFrameGenerator : public VideoFrameSource {
    Q_OBJECT
    Q_PROPERTY(int fps READ fps WRITE setFps NOTIFY fpsChanged)
    Q_PROPERTY(double speed READ speed WRITE setSpeed NOTIFY speedChanged)
    Q_PROPERTY(int width READ width WRITE setWidth)
    Q_PROPERTY(int height READ height WRITE setHeight)

public:
    explicit BlueVideoFrameGenerator(QObject* parent = nullptr);

    int fps() const { return m_fps; }
    double speed() const { return m_speed; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setFps(int fps);
    void setSpeed(double speed);
    void setWidth(int width) { m_width = width; }
    void setHeight(int height) { m_height = height; }

    int frameInterval() const { return m_frameTimer.interval(); }

    // The blue level at |elapsedMs| after construction for |speed| steps per second.
    static int blueLevel(qint64 elapsedMs, double speed);

signals:
    void fpsChanged();
    void speedChanged();

private:
    void startTimer();
    void publishFrame();

    QTimer m_frameTimer;
    int m_fps = 30;
    double m_speed = 50.0;
    int m_width = 640;
    int m_height = 480;
    qint64 m_startTime;
};
