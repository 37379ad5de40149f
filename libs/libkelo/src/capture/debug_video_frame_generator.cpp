/*
 * Keeps a finished picture in m_lastFrame and publishes it on the timer tick, so that a tick does
 * not wait for drawing. A tick that publishes also asks for the next picture, which a pool thread
 * makes from copies of the pattern and size; the watcher's handler then stores the result. The
 * setters change a value and emit, and rate and active changes reach the timer through
 * updateTimer.
 */
#include "capture/debug_video_frame_generator.h"

#include "flog.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QtConcurrent/QtConcurrentRun>
#include <cmath>
#include <cstring>

namespace {

// A frame of the picture's own 32-bit layout holding a copy of its rows.
QVideoFrame frameFromImage(const QImage& image)
{
    if (image.isNull())
        return {};
    const auto pixelFormat = QVideoFrameFormat::pixelFormatFromImageFormat(image.format());
    QVideoFrame frame(QVideoFrameFormat(image.size(), pixelFormat));
    if (!frame.isValid() || !frame.map(QVideoFrame::WriteOnly))
        return {};
    // Four bytes a pixel holds because the pictures made here are Format_RGB32: 640 pixels give
    // 2560 bytes.
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    // The frame may pad its lines differently from the picture, so each row is copied on its own,
    // using each side's own stride.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0), image.constScanLine(y), size_t(rowBytes));
    frame.unmap();
    return frame;
}

QImage whiteNoise(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    auto* random = QRandomGenerator::global();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The top 8 of 32 random bits give a grey level from 0 to 255.
            const int level = int(random->generate() >> 24);
            line[x] = qRgb(level, level, level);
        }
    }
    return image;
}

QImage pulsingBlue(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // Position within a ten-second cycle, from 0 up to but not including 1.
    const double t = double(QDateTime::currentMSecsSinceEpoch() % 10000) / 10000.0;
    // Falls from 255 at t = 0 to 50 at t = 0.5 and rises again. The exponent 0.4 keeps it bright
    // for longer: t = 0.25 gives 205, not the 152 of a straight line.
    const int level = int(std::pow(std::abs(1.0 - 2.0 * t), 0.4) * 205.0) + 50;
    image.fill(QColor(0, 0, level));
    return image;
}

QImage stripes(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    QPainter painter;
    if (!painter.begin(&image))
        return {};
    const QColor colors[] = { Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta, Qt::yellow, Qt::black };
    const int stripe = size.width() / 7;
    for (int i = 0; i < 7; ++i) {
        const int x = i * stripe;
        // The last stripe takes what the division leaves over: at 640 pixels six stripes are 91
        // wide and the seventh 94.
        const int width = i == 6 ? size.width() - x : stripe;
        painter.fillRect(QRect(x, 0, width, size.height()), colors[i]);
    }
    painter.end();
    return image;
}

} // namespace

DebugVideoFrameGenerator::DebugVideoFrameGenerator(QObject* parent)
    : VideoFrameSource(parent)
    , m_outputTimer(this)
    , m_generation(this)
{
    m_outputTimer.setTimerType(Qt::PreciseTimer);
    connect(this, &DebugVideoFrameGenerator::frameRateChanged, this, &DebugVideoFrameGenerator::updateTimer);
    connect(this, &DebugVideoFrameGenerator::activeChanged, this, &DebugVideoFrameGenerator::updateTimer);
    connect(&m_outputTimer, &QTimer::timeout, this, &DebugVideoFrameGenerator::outputLastFrame);
    // The handler runs on this object's thread, so m_lastFrame is replaced there and not on the
    // pool thread.
    connect(
        &m_generation, &QFutureWatcher<QVideoFrame>::finished, this, [this] { m_lastFrame = m_generation.result(); });
    // A tick without a valid frame returns before asking for one, so the first picture has to be
    // started here.
    generateNextFrame();
    updateTimer();
}

void DebugVideoFrameGenerator::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
}

void DebugVideoFrameGenerator::setPattern(PatternType pattern)
{
    if (pattern == m_pattern)
        return;
    m_pattern = pattern;
    emit patternChanged();
}

void DebugVideoFrameGenerator::setFrameRate(int frameRate)
{
    if (frameRate == m_frameRate)
        return;
    // The lower bound also keeps the division in updateTimer away from zero.
    if (frameRate < 1 || frameRate > 120) {
        FLOG_ERROR << "invalid frame rate given" << flog::makeField("obj", this) << flog::makeField("fps", frameRate);
        return;
    }
    m_frameRate = frameRate;
    emit frameRateChanged();
}

void DebugVideoFrameGenerator::setFrameSize(QSize frameSize)
{
    if (frameSize == m_frameSize || frameSize.width() < 0 || frameSize.height() < 0)
        return;
    m_frameSize = frameSize;
    emit frameSizeChanged();
}

void DebugVideoFrameGenerator::updateTimer()
{
    // Whole milliseconds, rounded down: 30 frames a second give 33 ms, 120 give 8 ms.
    m_outputTimer.setInterval(1000 / m_frameRate);
    if (m_active) {
        if (!m_outputTimer.isActive())
            m_outputTimer.start();
    } else if (m_outputTimer.isActive()) {
        m_outputTimer.stop();
    }
}

void DebugVideoFrameGenerator::outputLastFrame()
{
    if (!m_lastFrame.isValid())
        return;
    // Stamped when published, not when made: if the next picture is not ready, the same one goes
    // out again with a new time.
    m_lastFrame.setStartTime(QDateTime::currentMSecsSinceEpoch());
    setVideoFrame(m_lastFrame);
    generateNextFrame();
}

void DebugVideoFrameGenerator::generateNextFrame()
{
    // Limits the work to one picture at a time; a request during a running one is dropped, and a
    // later tick asks again.
    if (m_generation.isRunning())
        return;
    // Pattern and size are copied into the call, so changing them affects the next picture and not
    // one under way.
    m_generation.setFuture(QtConcurrent::run(&DebugVideoFrameGenerator::makePatternFrame, m_pattern, m_frameSize));
}

QVideoFrame DebugVideoFrameGenerator::makePatternFrame(PatternType pattern, QSize size)
{
    switch (pattern) {
    case WhiteNoise:
        return frameFromImage(whiteNoise(size));
    case BlueFrame:
        return frameFromImage(pulsingBlue(size));
    case StripedFrame:
        return frameFromImage(stripes(size));
    }
    return {};
}
