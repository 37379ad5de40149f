// One downstream medium of a participant: the audio, face video or screen
// stream that the participant's User chose among the announced streams. It decides when the
// stream is received, opens the receiving network stream, attaches the
// decoder and carries volume, mute and the requested quality to them. The
// audio network stream and its decoder live on the stream manager's audio
// thread; the medium itself lives on the main thread.
#pragma once

#include "core/ref_counter.h"
#include "room/stream_quality_selector.h"
#include "transport/media_statistics.h"
#include "transport/media_stream.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <ostream>
#include <string>

class AudioDecoder;
class NetworkStream;
class SkarnStream;
class VideoDecoder;

class UserMedia : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("video/video_decoder.h")
    Q_MOC_INCLUDE("transport/skarn_stream.h")
    Q_PROPERTY(StreamState::Type streamState READ streamState NOTIFY streamStateChanged)
    Q_PROPERTY(MediaStream* mediaStream READ mediaStream CONSTANT)
    Q_PROPERTY(MediaStatistics* statistics READ statistics CONSTANT)
    Q_PROPERTY(SkarnStream* videoDownstream READ videoDownstream NOTIFY videoDownstreamChanged)
    Q_PROPERTY(VideoDecoder* videoDecoder READ videoDecoder NOTIFY videoDecoderChanged)
    Q_PROPERTY(RefCounter* fetchDownstream READ fetchDownstream CONSTANT)
    Q_PROPERTY(StreamQualitySelector* streamQualitySelector READ streamQualitySelector CONSTANT)
    Q_PROPERTY(int jitterBufferDepth READ jitterBufferDepth NOTIFY jitterBufferDepthChanged)

public:
    // The medium is a child of |mediaStream|. Throws flog::exception without a stream
    // or when the stream's parent is no participant.
    UserMedia(MediaStream* mediaStream, MediaStatistics* statistics);
    ~UserMedia() override;

    // "<content>:<stream id>", such as "Audio:" followed by the id.
    const QString& id() const { return m_id; }
    StreamState::Type streamState() const { return m_streamState; }
    MediaStream* mediaStream() const { return m_mediaStream; }
    MediaStatistics* statistics() const { return m_statistics; }
    StreamQualitySelector* streamQualitySelector() { return &m_qualitySelector; }
    // Views that show this video hold a count on it; the video is received while one does
    // (and for the cut-off delay after the last one let go).
    RefCounter* fetchDownstream() { return &m_fetchDownstream; }
    // The relay video downstream of a medium on a relay stream; null otherwise.
    SkarnStream* videoDownstream() const { return m_videoDownstream; }
    // The decoder of a video medium while its video is received; null otherwise.
    VideoDecoder* videoDecoder() const;
    // The audio network stream, null while none runs; it lives on the audio thread.
    NetworkStream* audioDownstream() const;
    // Made with the first audio network stream and kept; null before.
    AudioDecoder* audioDecoder() const;
    float volume() const { return m_volume; }
    bool muted() const { return m_muted; }
    // The depth last handed to onJitterBufferTick; 0 until then.
    int jitterBufferDepth() const { return m_jitterBufferDepth; }
    // The cut-off timer of a video medium: runs from the moment the last view let go.
    const QTimer& cutOffTimer() const { return m_cutOffTimer; }

signals:
    void videoDownstreamChanged();
    void audioDownstreamChanged();
    void videoDecoderChanged();
    void audioActivityChanged(bool active);
    void mutedChanged(bool muted);
    void volumeChanged(float volume);
    void streamAccessKeyChanged(QByteArray sak);
    void destroyNetworkStream();
    void audioDownstreamHasErrorChanged(bool hasError);
    void streamStateChanged();
    void jitterBufferDepthChanged(int jitterBufferDepth);
    void jitterBufferDepthWarning(int jitterBufferDepth);

public slots:
    void setVolume(float volume);
    void setMuted(bool muted);
    void onJitterBufferTick(bool lost, int jitterBufferDepth);
    void audioDownstreamDestroyed(QObject* destroyed);
    void videoDownstreamDestroyed(QObject* destroyed);

private:
    bool isSelfMedia() const;
    bool hasUsableUrl() const;
    void updateAudioDownstream();
    void setAudioDownstream(NetworkStream* stream);
    void setStreamState(StreamState::Type state);
    bool shouldHaveVideoDownstream() const;
    void updateVideoDownstream();
    void createVideoNetworkStream();
    void createVideoSkarnStream();
    void setVideoDownstream(SkarnStream* stream);
    void dropVideoDownstream();
    void recreateVideoDecoder();
    void destroyVideoDecoder();

    QString m_id;
    StreamState::Type m_streamState = StreamState::NoStream;
    MediaStream* m_mediaStream;
    MediaStatistics* m_statistics;
    RefCounter m_fetchDownstream;
    StreamQualitySelector m_qualitySelector;
    QTimer m_cutOffTimer;
    QPointer<VideoDecoder> m_videoDecoder;
    // Same thread; cleared when it is destroyed.
    SkarnStream* m_videoDownstream = nullptr;
    QPointer<NetworkStream> m_audioDownstream;
    QPointer<AudioDecoder> m_audioDecoder;
    float m_volume = 1.0f;
    bool m_muted = false;
    int m_jitterBufferDepth = 0;
};

// "UserMedia{id=<id>,streamState=<state>}", "UserMedia{nullptr}" for none.
std::ostream& operator<<(std::ostream& os, const UserMedia* media);
std::string toText(const UserMedia* media);
