// The user interface's front for sharing the sound of the system or of one
// application with a screen or window. This platform captures nothing here:
// shared sound comes from the screen-capture element instead. The front
// remembers the requested kind of capture and keeps its error flag clear.
#pragma once

#include <QObject>

class SystemAudioCapture : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY hasErrorChanged)
    Q_PROPERTY(bool paused READ paused WRITE setPaused NOTIFY pausedChanged)
    Q_PROPERTY(bool isFeatureAvailable READ isFeatureAvailable CONSTANT)

public:
    // The window identifier of the video device list.
    using WindowId = quint64;

    enum Type {
        NoApplication = 0,
        SingleApplication = 1,
        AllApplications = 2,
    };
    Q_ENUM(Type)

    explicit SystemAudioCapture(QObject* parent = nullptr);
    ~SystemAudioCapture() override;

    bool running() const { return false; }
    bool hasError() const { return m_hasError; }
    bool paused() const { return m_paused; }
    void setPaused(bool paused);
    bool isFeatureAvailable() const { return false; }
    Type captureType() const { return m_type; }
    WindowId windowId() const { return m_windowId; }

    Q_INVOKABLE bool processHasMultipleTopLevelWindows(SystemAudioCapture::WindowId windowId) const;
    Q_INVOKABLE bool processMayIncludeSoundFromOtherProcesses(SystemAudioCapture::WindowId windowId) const;
    Q_INVOKABLE bool processIsAllowedToShareAudio(SystemAudioCapture::WindowId windowId) const;

public slots:
    void startApplicationCapture(SystemAudioCapture::WindowId windowId);
    void startSystemCapture();
    void stopCapture();

signals:
    void runningChanged(bool running);
    void hasErrorChanged(bool hasError);
    void pausedChanged(bool paused);

private:
    void clearError();

    WindowId m_windowId = 0;
    Type m_type = NoApplication;
    bool m_hasError = false;
    bool m_paused = false;
};
