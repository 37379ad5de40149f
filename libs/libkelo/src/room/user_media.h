// One downstream medium of a participant: the audio (or video) stream that the
// participant's User chose among the announced streams. It decides when the
// stream is received, opens the receiving network stream, attaches the
// decoder and carries volume, mute and the requested quality to them. The
// audio network stream and its decoder live on the stream manager's audio
// thread; the medium itself lives on the main thread.
#pragma once

#include "room/media_statistics.h"
#include "transport/media_stream.h"
#include "transport/stream_quality_selector.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <ostream>
#include <string>

class AudioDecoder;
class NetworkStream;

class UserMedia : public QObject {
    Q_OBJECT
    Q_PROPERTY(StreamState::Type streamState READ streamState NOTIFY streamStateChanged)
    Q_PROPERTY(MediaStream* mediaStream READ mediaStream CONSTANT)
    Q_PROPERTY(MediaStatistics* statistics READ statistics CONSTANT)
    Q_PROPERTY(StreamQualitySelector* streamQualitySelector READ streamQualitySelector CONSTANT)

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
    // The audio network stream, null while none runs; it lives on the audio thread.
    NetworkStream* audioDownstream() const;
    // Made with the first audio network stream and kept; null before.
    AudioDecoder* audioDecoder() const;
    float volume() const { return m_volume; }
    bool muted() const { return m_muted; }

signals:
    void audioDownstreamChanged();
    void audioActivityChanged(bool active);
    void mutedChanged(bool muted);
    void volumeChanged(float volume);
    void streamAccessKeyChanged(QByteArray sak);
    void destroyNetworkStream();
    void audioDownstreamHasErrorChanged(bool hasError);
    void streamStateChanged();
    void jitterBufferDepthWarning(int jitterBufferDepth);

public slots:
    void setVolume(float volume);
    void setMuted(bool muted);
    void audioDownstreamDestroyed(QObject* destroyed);

private:
    bool isSelfMedia() const;
    void updateAudioDownstream();
    void setAudioDownstream(NetworkStream* stream);
    void setStreamState(StreamState::Type state);

    QString m_id;
    StreamState::Type m_streamState = StreamState::NoStream;
    MediaStream* m_mediaStream;
    MediaStatistics* m_statistics;
    StreamQualitySelector m_qualitySelector;
    QPointer<NetworkStream> m_audioDownstream;
    QPointer<AudioDecoder> m_audioDecoder;
    float m_volume = 1.0f;
    bool m_muted = false;
};

// "UserMedia{id=<id>,streamState=<state>}", "UserMedia{nullptr}" for none.
std::ostream& operator<<(std::ostream& os, const UserMedia* media);
std::string toText(const UserMedia* media);
