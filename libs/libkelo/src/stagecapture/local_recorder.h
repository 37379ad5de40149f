// Records the rendered stage and the application's sound into an MP4 file in
// the user's movies folder. The recorder decides when a recording starts and
// ends, names the file, and hands every frame and sound block to its encoding
// thread, which encodes and writes them.
#pragma once

#include "audio/audio_source.h"
#include "stagecapture/encoding_thread.h"
#include "video/video_frame_sink.h"

#include <QDateTime>
#include <QMediaRecorder>
#include <QPointer>
#include <QSize>
#include <QString>
#include <functional>


class LocalRecorder : public VideoFrameSink {
    Q_OBJECT
    Q_PROPERTY(bool supported READ supported CONSTANT)
    Q_PROPERTY(int videoFrameRate READ videoFrameRate WRITE setVideoFrameRate NOTIFY videoFrameRateChanged)
    Q_PROPERTY(QSize videoFrameSize READ videoFrameSize WRITE setVideoFrameSize NOTIFY videoFrameSizeChanged)
    Q_PROPERTY(AudioSource* audioSource READ audioSource WRITE setAudioSource NOTIFY audioSourceChanged)
    Q_PROPERTY(QMediaRecorder::RecorderState recorderState READ recorderState NOTIFY recorderStateChanged)
    Q_PROPERTY(QString actualLocation READ actualLocation NOTIFY actualLocationChanged)
    Q_PROPERTY(QString recordingTitle READ recordingTitle WRITE setRecordingTitle NOTIFY recordingTitleChanged)

public:
    explicit LocalRecorder(QObject* parent = nullptr);
    ~LocalRecorder() override;

    bool supported() const { return true; }
    int videoFrameRate() const { return m_frameRate; }
    void setVideoFrameRate(int rate);
    QSize videoFrameSize() const { return m_frameSize; }
    void setVideoFrameSize(QSize size);
    AudioSource* audioSource() const { return m_audioSource; }
    void setAudioSource(AudioSource* source);
    QMediaRecorder::RecorderState recorderState() const
    {
        return m_recording ? QMediaRecorder::RecordingState : QMediaRecorder::StoppedState;
    }
    // The output as a local-file URL; empty before the first recording.
    QString actualLocation() const;
    QString recordingTitle() const { return m_title; }
    void setRecordingTitle(const QString& title);

    Q_INVOKABLE void printAvailableCodecs();
    // |path|: a folder below the movies folder; |baseFilename|: the name's
    // stem, already safe for file names.
    Q_INVOKABLE void startRecording(const QString& path, const QString& baseFilename);
    Q_INVOKABLE void stopRecording();

    void onVideoFrameReceived(QVideoFrame frame) override;

    // For tests: the local time file names are taken from (now otherwise), and
    // the encoding thread (its worker gate).
    void setClockForTesting(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    EncodingThread& encodingThreadForTesting() { return *m_thread; }

signals:
    void audioSourceChanged();
    void error(QString message);
    void statusMessage(QString message);
    void showInitializationErrorMessage();
    void showFrameProcessErrorMessage();
    void showUnexpectedStopMessage();
    void recorderStateChanged(QMediaRecorder::RecorderState state);
    void actualLocationChanged(QString filePath);
    void recordingTitleChanged(QString title);
    void videoFrameRateChanged();
    void videoFrameSizeChanged();

public slots:
    void handleFrameProcessed(bool success);
    void handleEncodingError(QString message);
    void handleEncodingStopped();

private:
    void onAudioData(const AudioData& block);
    QString generateVideoFilePath(const QString& path) const;

    EncodingThread* m_thread;
    QString m_actualLocation;
    QString m_title;
    AudioSource* m_audioSource = nullptr;
    QSize m_frameSize { 640, 480 };
    int m_frameRate = 30;
    bool m_recording = false;
    std::function<QDateTime()> m_clock;
};
