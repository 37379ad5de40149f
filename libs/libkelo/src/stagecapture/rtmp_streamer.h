// Streams the rendered stage and the application's sound live over RTMP or
// RTMPS (FLV) to a provider's ingest address. A stream follows `active` and
// the two sources; the provider, key and URLs apply at the next start. The
// stream key stays in memory: it is never stored, logged or part of rtmpUrl.
#pragma once

#include "audio/audio_source.h"
#include "stagecapture/encoding_thread.h"
#include "video/video_frame_sink.h"

#include <QElapsedTimer>
#include <QList>
#include <QMediaRecorder>
#include <QNetworkReply>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <cstdint>
#include <string>

class QNetworkAccessManager;

class RTMPStreamer : public VideoFrameSink {
    Q_OBJECT
    Q_PROPERTY(bool supported READ supported CONSTANT)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(AudioSource* audioSource READ audioSource WRITE setAudioSource NOTIFY audioSourceChanged)
    Q_PROPERTY(int videoFrameRate READ videoFrameRate WRITE setVideoFrameRate NOTIFY videoFrameRateChanged)
    Q_PROPERTY(QSize videoFrameSize READ videoFrameSize WRITE setVideoFrameSize NOTIFY videoFrameSizeChanged)
    Q_PROPERTY(StreamingProvider provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(QString rtmpUrl READ rtmpUrl NOTIFY rtmpUrlChanged)
    Q_PROPERTY(QString streamKey READ streamKey WRITE setStreamKey NOTIFY streamKeyChanged)
    Q_PROPERTY(QString customUrl READ customUrl WRITE setCustomUrl NOTIFY customUrlChanged)
    Q_PROPERTY(QMediaRecorder::RecorderState streamingState READ streamingState NOTIFY streamingStateChanged)
    Q_PROPERTY(int frameJitter READ frameJitter NOTIFY frameJitterChanged)
    Q_PROPERTY(int frameDropCount READ frameDropCount NOTIFY frameDropCountChanged)

public:
    enum StreamingProvider { YouTube = 0, Twitch = 1, Facebook = 2, Localhost = 3, Custom = 4 };
    Q_ENUM(StreamingProvider)

    explicit RTMPStreamer(QObject* parent = nullptr);
    ~RTMPStreamer() override;

    bool supported() const { return true; }
    bool active() const { return m_active; }
    void setActive(bool active);
    AudioSource* audioSource() const { return m_audioSource; }
    void setAudioSource(AudioSource* source);
    int videoFrameRate() const { return m_frameRate; }
    void setVideoFrameRate(int rate);
    QSize videoFrameSize() const { return m_frameSize; }
    void setVideoFrameSize(QSize size);
    StreamingProvider provider() const { return m_provider; }
    void setProvider(StreamingProvider provider);
    QString rtmpUrl() const { return m_rtmpUrl; }
    QString streamKey() const { return m_streamKey; }
    void setStreamKey(const QString& key);
    QString customUrl() const { return m_customUrl; }
    void setCustomUrl(const QString& url);
    QMediaRecorder::RecorderState streamingState() const
    {
        return m_streaming ? QMediaRecorder::RecordingState : QMediaRecorder::StoppedState;
    }
    int frameJitter() const { return m_frameJitter; }
    int frameDropCount() const { return m_frameDropCount; }

    // The address a start would stream to now: the ingest address with the key.
    QString streamingUrl() const;
    // Whether the ingest list of the provider is being fetched.
    bool ingestRequestRunning() const { return m_ingestReply != nullptr; }

    void onVideoFrameReceived(QVideoFrame frame) override;

    // The configured ingest addresses (build settings).
    static QString youTubePrimaryUrl();
    static QString youTubeBackupUrl();
    static QString twitchFallbackUrl();
    static QString facebookUrl();
    static QString localhostUrl();

    // ---- for tests ----
    // The Twitch ingest service (its origin; "/ingests" is appended) and the
    // time its answer may take; an empty URL or a zero time restores the build's.
    static void setTwitchIngestServiceForTesting(const QUrl& service);
    static void setIngestTimeoutForTesting(std::chrono::milliseconds timeout);
    // Starts YouTube's endpoint alternation again at the primary.
    static void resetEndpointIndexForTesting();
    // Population standard deviation, cut to whole milliseconds (0 for fewer
    // than two intervals).
    static int jitterOf(const QList<int>& intervals);
    EncodingThread& encodingThreadForTesting() { return *m_thread; }

signals:
    void activeChanged();
    void audioSourceChanged();
    void error(QString message);
    void statusMessage(QString message);
    void networkStats(int bitrate, double fps);
    void frameStats(double sourceFrameRate, int jitterMs, int queuedFrames, int droppedFrames);
    void videoFrameRateChanged();
    void videoFrameSizeChanged();
    void rtmpUrlChanged();
    void streamKeyChanged();
    void providerChanged();
    void customUrlChanged();
    void streamingStateChanged(QMediaRecorder::RecorderState state);
    void frameJitterChanged();
    void frameDropCountChanged();
    void showInitializationErrorMessage();
    void showFrameProcessErrorMessage();
    void showUnexpectedStopMessage();

public slots:
    void handleFrameProcessed(bool success);
    void handleStreamingError(QString message);
    void handleStreamingStopped();

private:
    void scheduleEvaluation();
    void evaluate();
    void startStreaming();
    bool initializeStreamingThread();
    void stopStreaming();
    void setRtmpUrl(const QString& url);
    QString fetchYouTubeIngestUrl();
    void startTwitchIngestRequest();
    void finishTwitchIngestRequest(const QString& url);
    QString parseTwitchIngests(const QByteArray& body) const;
    void onAudioData(const AudioData& block);
    void processFrameInterval(int64_t timestamp);
    void updateNetworkStats();
    void updateFrameStabilityStats();
    void withdrawKey();

    EncodingThread* m_thread;
    AudioSource* m_audioSource = nullptr;
    QString m_rtmpUrl;
    QString m_streamKey;
    QString m_customUrl;
    StreamingProvider m_provider = Custom;
    QSize m_frameSize { 640, 480 };
    int m_frameRate = 30;
    bool m_active = false;
    bool m_streaming = false;
    bool m_evaluationPending = false;
    // The change being announced is a source that went away: it stops nothing.
    bool m_ignoreSourceChange = false;
    // A start that waits for the ingest list.
    bool m_startPending = false;
    QElapsedTimer m_streamClock;
    QElapsedTimer m_statsClock;
    int m_failedFrames = 0;
    int m_lastStatsTime = 0;
    int m_lastFrameCount = 0;
    int64_t m_lastByteCount = 0;
    QList<int64_t> m_frameTimestamps;
    QList<int> m_frameIntervals;
    int m_framesReceived = 0;
    int m_frameDropCount = 0;
    int m_frameJitter = 0;
    int64_t m_lastFrameTimestamp = 0;
    int64_t m_expectedFrameIntervalMs = 0;
    // The key registered with the log's secret list while a stream runs.
    std::string m_registeredKey;
    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_ingestReply;
    QTimer m_ingestTimer;
};
