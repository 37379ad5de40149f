/*
 * Publishes a plain blue picture on each tick of a timer that the constructor starts. The level
 * comes from the system clock time since construction, so a late tick does not slow the ramp.
 * Speed and size are read at the next tick, while a new fps restarts the timer.
 */
#include "capture/blue_video_frame_generator.h"

#include "flog.h"
#include "utils.h"
#include "video/video_data_converter.h"

#include <QDateTime>
#include <QImage>
#include <cmath>

BlueVideoFrameGenerator::BlueVideoFrameGenerator(QObject* parent)
    : VideoFrameSource(parent)
    , m_frameTimer(this)
    , m_startTime(QDateTime::currentMSecsSinceEpoch())
{
    connect(&m_frameTimer, &QTimer::timeout, this, &BlueVideoFrameGenerator::publishFrame);
    startTimer();
}

void BlueVideoFrameGenerator::setFps(int fps)
{
    if (fps == m_fps)
        return;
    m_fps = fps;
    startTimer();
    emit fpsChanged();
}

void BlueVideoFrameGenerator::setSpeed(double speed)
{
    if (speed == m_speed)
        return;
    m_speed = speed;
    emit speedChanged();
}

// 30 fps gives 33 ms; zero or less counts as 1 fps, and above 1000 the interval is 0.
void BlueVideoFrameGenerator::startTimer() { m_frameTimer.start(1000 / std::max(1, m_fps)); }

// Stays within 0 to 254: at speed 50, 2000 ms gives 100 and 6000 ms gives 300, which wraps to 45.
// A clock set back before the start gives 0.
int BlueVideoFrameGenerator::blueLevel(qint64 elapsedMs, double speed)
{
    const double steps = std::trunc(double(elapsedMs) / 1000.0 * speed);
    if (!std::isfinite(steps) || steps <= 0)
        return 0;
    return int(std::fmod(steps, 255.0));
}

void BlueVideoFrameGenerator::publishFrame()
{
    // The converter holds even sizes only: an odd side loses its last row or column.
    const QSize size = utils::roundDownToEven(QSize(m_width, m_height));
    if (size.width() <= 0 || size.height() <= 0)
        return;
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return;
    const int level = blueLevel(QDateTime::currentMSecsSinceEpoch() - m_startTime, m_speed);
    image.fill(QColor(0, 0, level));
    try {
        VideoDataConverter converter;
        converter.convertFrom(image);
        setVideoFrame(converter.toVideoFrame());
    } catch (flog::exception& e) {
        FLOG_ERROR << flog::makeField("obj", this) << e;
    }
}
