// Hands frames to a slow consumer without a backlog: at most one frame waits,
// and it is processed later from the event loop of the eliminator's thread.
// A newer frame replaces the waiting one.
#pragma once

#include <QObject>
#include <QVideoFrame>
#include <functional>

class VideoFrameQueueEliminator : public QObject {
    Q_OBJECT

public:
    using ProcessCallback = std::function<void(const QVideoFrame&)>;

    explicit VideoFrameQueueEliminator(QObject* parent = nullptr);

    void setProcessCallback(ProcessCallback callback);
    bool hasPendingFrame() const { return m_pending.isValid(); }

public slots:
    // Replaces the waiting frame; a valid frame schedules a processing step,
    // an invalid one only clears what waited.
    void enqueueFrame(const QVideoFrame& frame);

signals:
    void readyToProcess();

private:
    void processPending();

    ProcessCallback m_callback;
    QVideoFrame m_pending;
};
