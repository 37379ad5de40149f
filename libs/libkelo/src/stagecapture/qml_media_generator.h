// Renders a QML component offscreen at a fixed size and frame rate and
// publishes each picture as a raw video frame (RGBA, rows top to bottom,
// stamped with the capture time in milliseconds). Renders through OpenGL
// where the platform has it and into a software picture where it does not.
// Everything runs on the user-interface thread: a precise timer publishes the
// picture rendered after the previous tick and queues the next render. When
// a render or its read-back fails, the last good picture (or the white one)
// keeps going out at the frame rate, and errorOccurred says so once per run
// of failures.
#pragma once

#include "video/video_frame_source.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSize>
#include <QTimer>
#include <QVideoFrame>
#include <cstdint>
#include <functional>
#include <memory>

class QmlMediaGenerator : public VideoFrameSource {
    Q_OBJECT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QQmlComponent* sourceComponent READ sourceComponent WRITE setSourceComponent NOTIFY
            sourceComponentChanged)
    Q_PROPERTY(QQuickItem* item READ item NOTIFY itemChanged)
    Q_PROPERTY(QSize frameSize READ frameSize WRITE setFrameSize NOTIFY frameSizeChanged)
    Q_PROPERTY(int frameCount READ frameCount NOTIFY frameCountChanged)
    Q_PROPERTY(int frameRate READ frameRate WRITE setFrameRate NOTIFY frameRateChanged)
    Q_PROPERTY(bool autoGenerate READ autoGenerate WRITE setAutoGenerate NOTIFY autoGenerateChanged)
    Q_PROPERTY(qint64 sessionDuration READ sessionDuration NOTIFY sessionDurationChanged)

public:
    explicit QmlMediaGenerator(QObject* parent = nullptr);
    ~QmlMediaGenerator() override;

    bool active() const { return m_active; }
    void setActive(bool active);
    QQmlComponent* sourceComponent() const { return m_component; }
    void setSourceComponent(QQmlComponent* component);
    QQuickItem* item() const { return m_item; }
    QSize frameSize() const { return m_frameSize; }
    void setFrameSize(QSize size);
    int frameCount() const { return m_frameCount; }
    int frameRate() const { return m_frameRate; }
    void setFrameRate(int rate);
    // Whole milliseconds between frames (1000 / rate).
    int frameIntervalMs() const { return m_frameIntervalMs; }
    bool autoGenerate() const { return m_autoGenerate; }
    void setAutoGenerate(bool autoGenerate);
    qint64 sessionDuration() const;

    // The backend the last set-up rendered with: "OpenGL" or "Software"; empty
    // before a set-up.
    QString backendName() const;

    // For tests: the clock frames and sessions are stamped with (the capture
    // time otherwise); an empty function restores it.
    void setClockForTesting(std::function<int64_t()> clock);
    // For tests: every read-back of a rendered picture fails while set.
    void setReadBackFailureForTesting(bool fail) { m_failReadBackForTesting = fail; }

signals:
    void activeChanged();
    void sourceComponentChanged();
    void itemChanged();
    void frameSizeChanged();
    void frameRateChanged();
    void frameCountChanged();
    void errorOccurred(QString error);
    void videoFrameReady(QVideoFrame frame);
    void autoGenerateChanged();
    void sessionDurationChanged(qint64 duration);

public slots:
    void nextVideoFrame();
    void startSession();
    void stopSession();
    void handleComponentStatusChange(QQmlComponent::Status status);

private slots:
    void renderAndFetchOffscreenFrame();

private:
    struct Rendering;

    int64_t now() const;
    bool initializeOffscreenRendering();
    bool setupRendering();
    void cleanupOffscreenRendering();
    bool createSourceItem();
    bool validateRenderingSetup() const;
    bool prepareSourceItem();
    // Finishes whatever the engine still makes asynchronously.
    void finishIncubation();
    // The rendered picture as a frame; invalid on failure.
    QVideoFrame readFrame();
    void initializeFallbackFrame();
    // Reports the first render of a run of failed ones (errorOccurred) and
    // logs the first good one after it.
    void noteRenderResult(bool rendered);
    void setupAutoGeneration(bool start);
    void stopAutoGeneration();
    void deleteItem();
    void applyPendingComponentLater();

    QPointer<QQmlComponent> m_component;
    QPointer<QQuickItem> m_item;
    std::unique_ptr<Rendering> m_rendering;
    QQmlContext* m_itemContext = nullptr;
    QSize m_frameSize { 1920, 1080 };
    int m_frameRate = 30;
    int m_frameIntervalMs = 33;
    bool m_active = false;
    bool m_autoGenerate = true;
    int m_frameCount = 0;
    bool m_renderingInitialized = false;
    bool m_renderBusy = false;
    bool m_readbackActive = false;
    bool m_creatingItem = false;
    bool m_renderFailing = false;
    bool m_failReadBackForTesting = false;
    // A component set while a render ran, applied once it is done.
    bool m_componentPending = false;
    QPointer<QQmlComponent> m_pendingComponent;
    QTimer m_timer;
    QVideoFrame m_currentFrame;
    // Whether m_currentFrame has gone out already (its next showing is a copy).
    bool m_currentFramePublished = false;
    int64_t m_lastTimestamp = 0;
    int64_t m_sessionStart = 0;
    int64_t m_lastAnnouncedDuration = 0;
    std::function<int64_t()> m_clock;
};
