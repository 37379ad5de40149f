/*
 * Turns a stream's signals and a decoder's ticks into display figures, with change signals for
 * whoever shows them. Byte signals only add to 64-bit totals; the timer slot later compares each
 * total with its mark and smooths the difference into a bitrate. Round trips, stream id, server
 * version and later transport changes are announced only when they differ, while bitrates, totals
 * and window figures are announced at every timer or decoder tick. Rates stay at zero until
 * setNetworkStream has started the timer.
 */
#include "transport/media_statistics.h"

#include "backend/error_info.h"

#include <QTime>

// The timer is both a member and a child: as a child it follows this object through moveToThread,
// and as a member it is destroyed before the QObject base deletes its children, so it is not
// deleted twice.
MediaStatistics::MediaStatistics(QObject* parent)
    : QObject(parent)
    , m_updateTimer(this)
{
    m_updateTimer.setInterval(1000);
    connect(&m_updateTimer, &QTimer::timeout, this, &MediaStatistics::onUpdateStatistics);
}

MediaStatistics::~MediaStatistics() = default;

void MediaStatistics::setNetworkStream(NetworkStream* stream)
{
    if (!stream)
        return;

    connect(stream, &NetworkStream::bytesSent, this, &MediaStatistics::onBytesSent);
    connect(stream, &NetworkStream::bytesReceived, this, &MediaStatistics::onBytesReceived);
    connect(stream, &NetworkStream::pongReceived, this, &MediaStatistics::onPongReceived);
    connect(stream, &NetworkStream::streamIdChanged, this, &MediaStatistics::setStreamId);
    connect(stream, &NetworkStream::serverVersionReceived, this, &MediaStatistics::setServerVersion);
    connect(stream, &NetworkStream::transportTypeChanged, this, &MediaStatistics::setTransportType);
    connect(stream, &NetworkStream::serviceError, this, &MediaStatistics::onServiceError);

    const MediaStreamInfo& info = stream->info();
    m_streamUrl = info.url.toString();
    m_isUpstream = info.dir == StreamDir::Upstream;
    m_transportType = stream->transportType();
    // These three are emitted without a comparison, so binding a second stream with the same URL
    // still notifies.
    emit streamUrlChanged(m_streamUrl);
    emit isUpstreamChanged(m_isUpstream);
    emit transportTypeChanged(m_transportType);

    setStreamId(info.id);

    // Starting a running timer would restart its countdown; a later stream joins the current
    // second instead.
    if (!m_updateTimer.isActive())
        m_updateTimer.start();
}

void MediaStatistics::reset()
{
    m_bitrateSent = 0;
    m_bitrateReceived = 0;
    m_roundTripTime = 0;
    m_serverRoundTripTime = 0;
    m_upstreamRoundTripTime = 0;
    m_packetLoss = 0;
    m_jitterBufferDepth = 0;
    m_bytesSent = 0;
    m_bytesReceived = 0;
    // Marks must be cleared together with their totals: a mark left above its total would make the
    // unsigned difference in onUpdateStatistics wrap to a huge rate.
    m_bytesSentMark = 0;
    m_bytesReceivedMark = 0;
    m_totalLostFrames = 0;
    m_window.fill(Tick {});
    m_windowPos = 0;
}

void MediaStatistics::onBytesSent(int bytesSent)
{
    m_bytesSent += static_cast<std::uint64_t>(static_cast<std::int64_t>(bytesSent));
}

void MediaStatistics::onBytesReceived(int bytesReceived)
{
    m_bytesReceived += static_cast<std::uint64_t>(static_cast<std::int64_t>(bytesReceived));
}

void MediaStatistics::onPongReceived(int roundTripTime, int serverRoundTripTime, int upstreamRoundTripTime)
{
    if (roundTripTime != m_roundTripTime) {
        m_roundTripTime = roundTripTime;
        emit roundTripTimeChanged(roundTripTime);
    }
    if (serverRoundTripTime != m_serverRoundTripTime) {
        m_serverRoundTripTime = serverRoundTripTime;
        emit serverRoundTripTimeChanged(serverRoundTripTime);
    }
    if (upstreamRoundTripTime != m_upstreamRoundTripTime) {
        m_upstreamRoundTripTime = upstreamRoundTripTime;
        emit upstreamRoundTripTimeChanged(upstreamRoundTripTime);
    }
}

// Recomputes both figures from the whole ring at each tick. Slots not yet written count as depth 0
// and not lost, so the mean starts low: ten ticks of depth 40 in a fresh window give 400 / 100 =
// 4.
void MediaStatistics::onJitterBufferTick(bool lost, int jitterBufferDepth)
{
    m_window[static_cast<size_t>(m_windowPos)] = Tick { jitterBufferDepth, lost };
    m_windowPos = (m_windowPos + 1) % windowSize;

    int depthSum = 0;
    int lostCount = 0;
    for (const Tick& tick : m_window) {
        depthSum += tick.depth;
        if (tick.lost)
            ++lostCount;
    }

    // The divisor is the window's length written out; a different windowSize needs a different
    // number here.
    m_jitterBufferDepth = static_cast<float>(depthSum) / 100.0f;
    emit jitterBufferDepthChanged(m_jitterBufferDepth);
    m_packetLoss = static_cast<float>(lostCount) * 100.0f / static_cast<float>(windowSize);
    emit packetLossChanged(m_packetLoss);

    // One per lost frame: the window's count would add each loss once per tick
    // it stays in the window.
    if (lost)
        ++m_totalLostFrames;
    emit totalLostFramesChanged(m_totalLostFrames);
}

void MediaStatistics::setServerVersion(int version)
{
    if (version == m_serverVersion)
        return;
    m_serverVersion = version;
    emit serverVersionChanged(version);
}

void MediaStatistics::setStreamId(QString streamId)
{
    if (streamId == m_streamId)
        return;
    m_streamId = std::move(streamId);
    emit streamIdChanged(m_streamId);
}

void MediaStatistics::onUpdateStatistics()
{
    const auto sentDelta = static_cast<float>(m_bytesSent - m_bytesSentMark);
    const auto receivedDelta = static_cast<float>(m_bytesReceived - m_bytesReceivedMark);
    // The newest second weighs 0.9 and the previous rate 0.1. A steady 125000 bytes per second is
    // 1000000 bits: from zero the rate reads 900000, then 990000. The formula takes the interval
    // as one second.
    m_bitrateSent = 0.9f * (sentDelta * 8.0f) + 0.1f * m_bitrateSent;
    m_bitrateReceived = 0.9f * (receivedDelta * 8.0f) + 0.1f * m_bitrateReceived;

    emit bitrateSentChanged(m_bitrateSent);
    emit bitrateReceivedChanged(m_bitrateReceived);
    emit totalBytesSentChanged(totalBytesSent());
    emit totalBytesReceivedChanged(totalBytesReceived());

    m_bytesSentMark = m_bytesSent;
    m_bytesReceivedMark = m_bytesReceived;
}

void MediaStatistics::setTransportType(NetworkStream::TransportType type)
{
    if (type == m_transportType)
        return;
    m_transportType = type;
    emit transportTypeChanged(type);
}

void MediaStatistics::onServiceError(const ErrorInfo& info)
{
    // Reads like "14:03:07: <status> ip:<address> url:<endpoint>", in local time. Only the latest
    // error is kept.
    m_lastError = QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(": ")
        + QString::fromStdString(info.status) + QStringLiteral(" ip:") + QString::fromStdString(info.endpointIP)
        + QStringLiteral(" url:") + QString::fromStdString(info.endpoint);
    emit lastErrorChanged(m_lastError);
}
