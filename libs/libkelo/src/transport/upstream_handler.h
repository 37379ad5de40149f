// Keeps the self user's media-service upstream of one content kind (audio,
// face video or screen video) alive: while enabled and given a join token,
// room id and subroom id, exactly one NetworkStream upstream exists. The
// handler picks a media server, creates the stream, wires it to itself and to
// the video frame source and hands it to its owner; when the stream is gone it
// builds the next one at once, and when the conditions go or the room changes
// it asks the stream to end. It holds no pointer to its stream: it reaches it
// only through the connections made at creation and ends it by emitting
// requestDestruction.
#pragma once

#include "core/shutdown_handler.h"
#include "transport/encoded_frame_source.h"
#include "transport/media_statistics.h"
#include "transport/media_stream.h"
#include "transport/network_stream.h"

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class MediaServerListHandler;

class UpstreamHandler : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool hasConnectionError READ hasConnectionError NOTIFY hasConnectionErrorChanged)
    Q_PROPERTY(StreamState::Type state READ state NOTIFY stateChanged)
    Q_PROPERTY(MediaStatistics* statistics READ statistics CONSTANT)
    Q_PROPERTY(NetworkStream::TransportType transportType READ transportType NOTIFY transportTypeChanged)

public:
    using Handoff = std::function<void(NetworkStream*)>;

    // Throws flog::exception "handoff function cannot be empty" or "invalid content type" (Unknown).
    UpstreamHandler(ShutdownRegistry& registry, StreamContent::Type contentType,
        MediaServerListHandler* serverListHandler, Handoff handoff, QObject* parent = nullptr);
    ~UpstreamHandler() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool hasConnectionError() const { return m_hasConnectionError; }
    StreamState::Type state() const { return m_state; }
    // No statistics record is attached to an upstream handler: always null.
    MediaStatistics* statistics() const { return m_statistics; }
    NetworkStream::TransportType transportType() const { return m_transportType; }
    StreamContent::Type contentType() const { return m_contentType; }

    void setJoinToken(const QByteArray& token);
    void setRoomId(const QString& roomId);
    void setSubroomId(const QString& subroomId);
    // The upstream id the signalling stream confirmed; the live stream receives it.
    void setVerifiedUpstreamId(const QString& streamId);

    // The source whose frames the stream sends: an object that implements
    // EncodedFrameSource (the encoder element), or null; another source (or
    // none) replaces the running stream. Any other object is refused with a
    // warning and changes nothing.
    Q_INVOKABLE void setVideoEncoder(QObject* videoEncoder);

signals:
    void enabledChanged();
    void hasConnectionErrorChanged(bool hasError);
    void stateChanged(StreamState::Type state);
    void transportTypeChanged(NetworkStream::TransportType transportType);
    void requestAccessKeyChange(QByteArray opaqueData);
    void joinTokenChanged(QByteArray token);
    void roomIdChanged();
    void subroomIdChanged();
    void upstreamIdVerified(QString streamId);
    void fallbackAttempted(QString reason, int errorCode, QString errorString);
    void keyframeRequested();
    void requestDestruction();

private:
    void updateUpstream();
    void setState(StreamState::Type state);
    void setTransportType(NetworkStream::TransportType transportType);
    void onStreamDestroyed();
    void onStreamError();
    void requestDestructionIfStreaming();

    ShutdownMonitor m_shutdownMonitor;
    StreamContent::Type m_contentType;
    MediaServerListHandler* m_serverListHandler;
    bool m_enabled = false;
    bool m_hasConnectionError = false;
    Handoff m_handoff;
    QByteArray m_joinToken;
    QString m_roomId;
    QString m_subroomId;
    MediaStatistics* m_statistics = nullptr;
    StreamState::Type m_state = StreamState::NoStream;
    NetworkStream::TransportType m_transportType = NetworkStream::Unknown;
    // The source object, and the interface behind it while it lives.
    QPointer<QObject> m_videoEncoder;
    EncodedFrameSource* m_frameSource = nullptr;
    QMetaObject::Connection m_keyframeConnection;
};
