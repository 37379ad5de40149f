// One encoder level: codec, bitrate, frame rate and frame size, which the
// user interface binds to a video encoder and its capture device.
#pragma once

#include "video/video_frame_data.h"

#include <QObject>
#include <QSize>

class EncoderSettings : public QObject {
    Q_OBJECT
    Q_PROPERTY(int index READ index CONSTANT)
    Q_PROPERTY(VideoCodec::Type codec READ codec CONSTANT)
    Q_PROPERTY(int bitrate READ bitrate WRITE setBitrate NOTIFY bitrateChanged)
    Q_PROPERTY(int fps READ fps WRITE setFps NOTIFY fpsChanged)
    Q_PROPERTY(QSize frameSize READ frameSize WRITE setFrameSize NOTIFY frameSizeChanged)
    Q_PROPERTY(bool bitrateDirty READ bitrateDirty NOTIFY bitrateDirtyChanged)
    Q_PROPERTY(bool fpsDirty READ fpsDirty NOTIFY fpsDirtyChanged)
    Q_PROPERTY(bool frameSizeDirty READ frameSizeDirty NOTIFY frameSizeDirtyChanged)
    Q_PROPERTY(bool isDefault READ isDefault CONSTANT)

public:
    static constexpr int minBitrate = 500;
    static constexpr int maxBitrate = 100000000;
    static constexpr int minFps = 1;
    static constexpr int maxFps = 60;

    // Bitrate and frame rate are clamped to their ranges; a frame size is kept
    // only when both dimensions are above 0 (else 0x0, no size).
    EncoderSettings(int index, VideoCodec::Type codec, int bitrate, int fps, const QSize& frameSize, bool isDefault,
        QObject* parent);

    int index() const { return m_index; }
    VideoCodec::Type codec() const { return m_codec; }
    int bitrate() const { return m_bitrate; }
    int fps() const { return m_fps; }
    QSize frameSize() const { return m_frameSize; }
    bool bitrateDirty() const { return m_bitrateDirty; }
    bool fpsDirty() const { return m_fpsDirty; }
    bool frameSizeDirty() const { return m_frameSizeDirty; }
    bool isDefault() const { return m_isDefault; }
    int initialBitrate() const { return m_initialBitrate; }
    int initialFps() const { return m_initialFps; }
    QSize initialFrameSize() const { return m_initialFrameSize; }

    // Out-of-range values are clamped with an error record; the shared
    // fallback instance refuses every change.
    void setBitrate(int bitrate);
    void setFps(int fps);
    void setFrameSize(const QSize& frameSize);

public slots:
    // The dirty flags compare the values with the initial ones only here.
    void updateDirtyFlags();

signals:
    void bitrateChanged(int bitrate);
    void bitrateDirtyChanged();
    void fpsChanged();
    void fpsDirtyChanged();
    void frameSizeChanged();
    void frameSizeDirtyChanged();

private:
    bool refuseDefault() const;

    const int m_index;
    const VideoCodec::Type m_codec;
    int m_bitrate;
    const int m_initialBitrate;
    int m_fps;
    const int m_initialFps;
    QSize m_frameSize;
    const QSize m_initialFrameSize;
    bool m_bitrateDirty = false;
    bool m_fpsDirty = false;
    bool m_frameSizeDirty = false;
    const bool m_isDefault;
};
