// A frame source for development: publishes generated pictures (white noise,
// a pulsing blue, or seven colour stripes) at a set rate. Pictures are made on
// the global thread pool, one at a time; each tick publishes the newest one
// and starts the next.
#pragma once

#include "video/video_frame_source.h"

#include <QFutureWatcher>
#include <QSize>
#include <QTimer>
#include <QVideoFrame>

class DebugVideoFrameGenerator : public VideoFrameSource {
    Q_OBJECT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(PatternType pattern READ pattern WRITE setPattern NOTIFY patternChanged)
    Q_PROPERTY(int frameRate READ frameRate WRITE setFrameRate NOTIFY frameRateChanged)
    Q_PROPERTY(QSize frameSize READ frameSize WRITE setFrameSize NOTIFY frameSizeChanged)

public:
    enum PatternType { WhiteNoise = 0, BlueFrame = 1, StripedFrame = 2 };
    Q_ENUM(PatternType)

    explicit DebugVideoFrameGenerator(QObject* parent = nullptr);

    bool active() const { return m_active; }
    PatternType pattern() const { return m_pattern; }
    int frameRate() const { return m_frameRate; }
    QSize frameSize() const { return m_frameSize; }
    void setActive(bool active);
    void setPattern(PatternType pattern);
    // Refused (and logged) outside 1..120.
    void setFrameRate(int frameRate);
    // A negative side is ignored.
    void setFrameSize(QSize frameSize);

    // The output timer's interval and state.
    int outputInterval() const { return m_outputTimer.interval(); }
    bool isOutputTimerActive() const { return m_outputTimer.isActive(); }

    // One picture of |pattern| at |size| as a 32-bit RGB frame; an invalid
    // frame when no picture of that size can be made.
    static QVideoFrame makePatternFrame(PatternType pattern, QSize size);

signals:
    void activeChanged();
    void patternChanged();
    void frameRateChanged();
    void frameSizeChanged();

public slots:
    void updateTimer();
    void outputLastFrame();
    void generateNextFrame();

private:
    bool m_active = true;
    PatternType m_pattern = StripedFrame;
    int m_frameRate = 30;
    QSize m_frameSize { 640, 480 };
    QTimer m_outputTimer;
    QVideoFrame m_lastFrame;
    QFutureWatcher<QVideoFrame> m_generation;
};
