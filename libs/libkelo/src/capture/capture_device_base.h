// Base of every video capture device. A repeating timer asks the device for one
// picture per tick (captureFrame), fits it to the requested size and the size
// limit, turns it into a YUV420P frame stamped with the stream time and
// publishes it with capturedFrame. The base measures the rate reached once a
// second and corrects the timer interval for drift; it carries the status,
// frame rate, requested size, freeze and pause that the capture element sets.
//
// A device is built on the interface thread, starts itself in its constructor
// and is then moved to a thread of its own: from then on its slots and its
// timer run there.
#pragma once

#include "video/video_data_converter.h"
#include "video/video_frame_transforms.h"

#include <QObject>
#include <QSize>
#include <QTimer>
#include <QVideoFrame>
#include <cstdint>
#include <functional>
#include <optional>

class CaptureDeviceBase : public QObject {
    Q_OBJECT

public:
    enum Status : int32_t { Stopped = 0, Starting = 1, Capturing = 2, Error = 3 };
    Q_ENUM(Status)
    enum ErrorType { CapturingFailed = 0, Permission = 1 };
    Q_ENUM(ErrorType)

    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    // The rate the encoders take at most; higher requests are taken as this.
    static constexpr int maxFps = 60;
    // Pictures larger than this on a side are refused.
    static constexpr int maxPictureSide = 8192;

    explicit CaptureDeviceBase(QObject* parent = nullptr);
    ~CaptureDeviceBase() override;

    // Called by the capture element right before it schedules the deletion.
    virtual void prepareForDeletion();
    // Fills |capturedData| with one picture; true on success. May throw.
    virtual bool captureFrame(VideoDataConverter& capturedData) = 0;

    Status status() const { return m_status; }
    int captureId() const { return m_captureId; }
    int fps() const { return m_fps; }
    int actualFps() const { return m_actualFps; }
    bool freezeCapture() const { return m_freezeCapture; }
    bool pauseCapture() const { return m_pauseCapture; }
    QSize frameSize() const { return m_frameSize; }
    QSize maxFrameSize() const { return m_maxFrameSize; }
    QVideoFrame lastFrame() const { return m_lastFrame; }
    bool lastCaptureSucceeded() const { return m_lastCaptureSucceeded; }
    // The capture timer's current interval in milliseconds.
    int captureInterval() const { return m_captureTimer.interval(); }
    bool isCaptureTimerActive() const { return m_captureTimer.isActive(); }

    // True while the picture is frozen on a published frame.
    bool isFrozen() const;

    // The size a picture of |source| is published at, under the requested
    // |frameSize| and the limit |maxFrameSize| (not positive = none).
    static QSize fitTargetSize(QSize source, QSize frameSize, QSize maxFrameSize);

    // Replaces the clock behind the interval, rate and stream times (tests
    // step it by hand).
    void setClock(Clock clock);

signals:
    void capturedRawFrame(QVideoFrame frame, VideoFrameTransforms frameTransforms);
    void capturedFrame(QVideoFrame frame);
    void error(CaptureDeviceBase::ErrorType error);
    void fpsChanged(int fps);
    void actualFpsChanged(int actualFps);
    void statusChanged(CaptureDeviceBase::Status newStatus);
    void freezeCaptureChanged(bool freezeCapture);
    void pauseCaptureChanged(bool pauseCapture);
    void frameSizeChanged(QSize frameSize);

public slots:
    void setFrameSize(QSize frameSize);
    void setMaxFrameSize(QSize maxFrameSize);
    void setFreezeCapture(bool newFreeze);
    void setPauseCapture(bool pause);
    void startCapture();
    void stopCapture();
    virtual void setFps(int newFps);
    void performCapture();

protected:
    void processCapturedFrame(VideoDataConverter& capturedData);

private:
    void setStatus(Status status);
    qint64 now() const;
    static int targetInterval(int fps);

    Status m_status = Stopped;
    VideoDataConverter m_captureBuffer;
    int m_captureId;
    int m_fps = 30;
    int m_actualFps = 0;
    bool m_freezeCapture = false;
    bool m_pauseCapture = false;
    QTimer m_captureTimer;
    int m_framesSinceFpsUpdate = 0;
    std::optional<qint64> m_fpsClock;
    std::optional<qint64> m_intervalClock;
    QSize m_frameSize { -1, -1 };
    QSize m_maxFrameSize { -1, -1 };
    VideoDataConverter m_scaledBuffer;
    QVideoFrame m_lastFrame;
    // The buffer m_lastFrame was made from (kept unchanged while frozen).
    const VideoDataConverter* m_publishedBuffer = nullptr;
    bool m_lastCaptureSucceeded = false;
    std::optional<qint64> m_streamClock;
    Clock m_clock;
};

Q_DECLARE_METATYPE(CaptureDeviceBase::Status)
Q_DECLARE_METATYPE(CaptureDeviceBase::ErrorType)
