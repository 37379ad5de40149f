// The sink that puts frames on screen: declared inside a Qt Quick
// VideoOutput item, it hands every frame of its source to the item's video
// sink at once, and keeps that sink without a graphics context.
#pragma once

#include "video/video_frame_sink.h"

#include <QPointer>
#include <QTimer>
#include <QVideoFrame>

class QVideoSink;

class VideoOutputAdapter : public VideoFrameSink {
    Q_OBJECT
    Q_PROPERTY(QObject* videoOutput READ videoOutput WRITE setVideoOutput NOTIFY videoOutputChanged)
    // Accepted from QML for the web build's frame-rate cap; has no effect here
    // and always reads 0.
    Q_PROPERTY(int wasmMaxFPS READ wasmMaxFPS WRITE setWasmMaxFPS NOTIFY wasmMaxFPSChanged)

public:
    explicit VideoOutputAdapter(QObject* parent = nullptr);

    QObject* videoOutput() const { return m_videoOutput; }
    // Reads the item's "videoSink" property; the stored frame is dropped, so
    // the new item shows the next frame that arrives.
    void setVideoOutput(QObject* videoOutput);
    QVideoSink* videoSink() const { return m_videoSink; }

    int wasmMaxFPS() const { return 0; }
    void setWasmMaxFPS(int) { }

signals:
    void videoOutputChanged();
    void wasmMaxFPSChanged();

public slots:
    void update();
    void wasmUpdateTimerDueToMaxFPSChange();
    void onVideoFrameReceived(QVideoFrame videoFrame) override;
    void onVideoOutputDestroyed(QObject* obj);

private:
    // Takes the window's graphics context back from the item's sink (which then
    // holds no backend context of its own): the frames handed to it are in memory.
    void releaseSinkContext();

    QObject* m_videoOutput = nullptr;
    QVideoSink* m_videoSink = nullptr;
    int m_wasmMaxFPS = 0;
    QTimer m_timer;
    QVideoFrame m_lastFrame;
    bool m_frameShown = false; // since the output was set
};
