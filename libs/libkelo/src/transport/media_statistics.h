// The live figures of one media stream for the debug overlay: its URL, id,
// last error, direction, server build, transport, bitrates and byte totals,
// round trips, and for an audio downstream the packet loss, the mean jitter
// buffer depth and the count of lost frames. Fed by a network stream's signals
// and an audio decoder's ticks; a one-second timer turns bytes into bitrates.
// Owners hold it by pointer and bind it only when they hold one.
#pragma once

#include "transport/network_stream.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <cstddef>
#include <cstdint>

struct ErrorInfo;

class MediaStatistics : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString streamUrl READ streamUrl NOTIFY streamUrlChanged)
    Q_PROPERTY(QString streamId READ streamId NOTIFY streamIdChanged)
    Q_PROPERTY(QString lastError READ lastError NOTIFY lastErrorChanged)
    Q_PROPERTY(bool isUpstream READ isUpstream NOTIFY isUpstreamChanged)
    Q_PROPERTY(int serverVersion READ serverVersion NOTIFY serverVersionChanged)
    Q_PROPERTY(double bitrateSent READ bitrateSent NOTIFY bitrateSentChanged)
    Q_PROPERTY(double bitrateReceived READ bitrateReceived NOTIFY bitrateReceivedChanged)
    Q_PROPERTY(int totalBytesSent READ totalBytesSent NOTIFY totalBytesSentChanged)
    Q_PROPERTY(int totalBytesReceived READ totalBytesReceived NOTIFY totalBytesReceivedChanged)
    Q_PROPERTY(int roundTripTime READ roundTripTime NOTIFY roundTripTimeChanged)
    Q_PROPERTY(int serverRoundTripTime READ serverRoundTripTime NOTIFY serverRoundTripTimeChanged)
    Q_PROPERTY(int upstreamRoundTripTime READ upstreamRoundTripTime NOTIFY upstreamRoundTripTimeChanged)
    Q_PROPERTY(double packetLoss READ packetLoss NOTIFY packetLossChanged)
    Q_PROPERTY(double jitterBufferDepth READ jitterBufferDepth NOTIFY jitterBufferDepthChanged)
    Q_PROPERTY(qulonglong totalLostFrames READ totalLostFrames NOTIFY totalLostFramesChanged)
    Q_PROPERTY(NetworkStream::TransportType transportType READ transportType NOTIFY transportTypeChanged)

public:
    static constexpr int windowSize = 100;

    explicit MediaStatistics(QObject* parent = nullptr);
    ~MediaStatistics() override;

    QString streamUrl() const { return m_streamUrl; }
    QString streamId() const { return m_streamId; }
    QString lastError() const { return m_lastError; }
    bool isUpstream() const { return m_isUpstream; }
    int serverVersion() const { return m_serverVersion; }
    double bitrateSent() const { return m_bitrateSent; }
    double bitrateReceived() const { return m_bitrateReceived; }
    // The low 32 bits of the 64-bit counters: wrap into negative values past 2^31 - 1.
    int totalBytesSent() const { return static_cast<int>(static_cast<std::uint32_t>(m_bytesSent)); }
    int totalBytesReceived() const { return static_cast<int>(static_cast<std::uint32_t>(m_bytesReceived)); }
    int roundTripTime() const { return m_roundTripTime; }
    int serverRoundTripTime() const { return m_serverRoundTripTime; }
    int upstreamRoundTripTime() const { return m_upstreamRoundTripTime; }
    double packetLoss() const { return m_packetLoss; }
    double jitterBufferDepth() const { return m_jitterBufferDepth; }
    qulonglong totalLostFrames() const { return m_totalLostFrames; }
    NetworkStream::TransportType transportType() const { return m_transportType; }

    // Follows the stream's figures from now on (earlier streams keep feeding
    // until they are destroyed) and starts the one-second update. Null: nothing.
    void setNetworkStream(NetworkStream* stream);
    // Follows the decoder's playback ticks (its jitterBufferTick(bool lost, int depth)
    // signal). Null: nothing. The caller names the decoder's type, so that a
    // stream's record needs no audio header.
    template <class Decoder> void setAudioDecoder(Decoder* decoder)
    {
        if (decoder)
            connect(decoder, &Decoder::jitterBufferTick, this, &MediaStatistics::onJitterBufferTick);
    }
    void setAudioDecoder(std::nullptr_t) { }
    // Zeroes every counter, rate, round trip and the tick window, without signals.
    // The texts, the server version, the direction and the transport stay.
    void reset();

    const QTimer& updateTimer() const { return m_updateTimer; }

signals:
    void streamUrlChanged(QString streamUrl);
    void streamIdChanged(QString streamId);
    void serverVersionChanged(int version);
    void isUpstreamChanged(bool isUpstream);
    void bitrateSentChanged(float bitrateSent);
    void bitrateReceivedChanged(float bitrateReceived);
    void totalBytesSentChanged(int totalBytesSent);
    void totalBytesReceivedChanged(int totalBytesReceived);
    void roundTripTimeChanged(int roundTripTime);
    void serverRoundTripTimeChanged(int serverRoundTripTime);
    void upstreamRoundTripTimeChanged(int upstreamRoundTripTime);
    void packetLossChanged(float packetLoss);
    void jitterBufferDepthChanged(float jitterBufferDepth);
    void lastErrorChanged(QString lastError);
    void totalLostFramesChanged(qulonglong totalLostFrames);
    void transportTypeChanged(NetworkStream::TransportType transportType);

public slots:
    void onBytesSent(int bytesSent);
    void onBytesReceived(int bytesReceived);
    void onPongReceived(int roundTripTime, int serverRoundTripTime, int upstreamRoundTripTime);
    void onJitterBufferTick(bool lost, int jitterBufferDepth);
    void setServerVersion(int version);
    void setStreamId(QString streamId);
    void onUpdateStatistics();

private:
    struct Tick {
        int depth = 0;
        bool lost = false;
    };

    void setTransportType(NetworkStream::TransportType type);
    void onServiceError(const ErrorInfo& info);

    QString m_streamUrl;
    QString m_streamId;
    QString m_lastError;
    bool m_isUpstream = false;
    int m_serverVersion = 0;
    NetworkStream::TransportType m_transportType = NetworkStream::Unknown;

    float m_bitrateSent = 0;
    float m_bitrateReceived = 0;
    int m_roundTripTime = 0;
    int m_serverRoundTripTime = 0;
    int m_upstreamRoundTripTime = 0;
    float m_packetLoss = 0;
    float m_jitterBufferDepth = 0;
    std::uint64_t m_bytesSent = 0;
    std::uint64_t m_bytesReceived = 0;
    std::uint64_t m_bytesSentMark = 0;
    std::uint64_t m_bytesReceivedMark = 0;
    std::uint64_t m_totalLostFrames = 0;
    std::array<Tick, windowSize> m_window {};
    int m_windowPos = 0;

    QTimer m_updateTimer;
};
