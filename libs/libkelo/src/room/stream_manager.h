// The self user's outgoing media and the process-wide media switches.
//
// One manager exists per process. It keeps one upstream handler per content
// kind (audio, face video, screen video) over a shared media server list
// handler and a relay upstream for face or screen video announced with a
// relay URL, creates the participants' relay video downstreams, hosts the "AudioStreamThread" on which the audio
// upstream with its encoder and the participants' audio downstreams with their decoders run, fans the session's join
// token, room id and subroom id out to the handlers, and can write every participant's received audio into WAV files.
// The participant code reaches it through instance().
#pragma once

#include "backend/error_info.h"
#include "core/shutdown_handler.h"
#include "core/thread_delegator.h"
#include "transport/media_server_list_handler.h"
#include "transport/media_stream.h"
#include "transport/network_stream.h"
#include "transport/skarn_stream.h"
#include "transport/upstream_handler.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class AudioEncoder;
class User;
class UserModel;

class StreamManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool videoUpstreamEnabled READ videoUpstreamEnabled WRITE setVideoUpstreamEnabled NOTIFY
            videoUpstreamEnabledChanged)
    Q_PROPERTY(MediaStream* videoUpstreamMedia READ videoUpstreamMedia NOTIFY videoUpstreamMediaChanged)
    Q_PROPERTY(SkarnStream* videoSkarnUpstream READ videoSkarnUpstream NOTIFY videoSkarnUpstreamChanged)
    Q_PROPERTY(bool screenUpstreamEnabled READ screenUpstreamEnabled WRITE setScreenUpstreamEnabled NOTIFY
            screenUpstreamEnabledChanged)
    Q_PROPERTY(MediaStream* screenUpstreamMedia READ screenUpstreamMedia NOTIFY screenUpstreamMediaChanged)
    Q_PROPERTY(SkarnStream* screenSkarnUpstream READ screenSkarnUpstream NOTIFY screenSkarnUpstreamChanged)
    Q_PROPERTY(bool selfVideoDownstreamEnabled READ selfVideoDownstreamEnabled WRITE setSelfVideoDownstreamEnabled
            NOTIFY selfVideoDownstreamEnabledChanged)
    Q_PROPERTY(bool enableVideoDownstreams READ enableVideoDownstreams WRITE setEnableVideoDownstreams NOTIFY
            enableVideoDownstreamsChanged)
    Q_PROPERTY(bool allowDuplicateDownstreams READ allowDuplicateDownstreams WRITE setAllowDuplicateDownstreams NOTIFY
            allowDuplicateDownstreamsChanged)
    Q_PROPERTY(UpstreamHandler* audioUpstreamHandler READ audioUpstreamHandler CONSTANT)
    Q_PROPERTY(bool selfAudioDownstreamEnabled READ selfAudioDownstreamEnabled WRITE setSelfAudioDownstreamEnabled
            NOTIFY selfAudioDownstreamEnabledChanged)
    Q_PROPERTY(bool muteAudioUpstream READ muteAudioUpstream WRITE setMuteAudioUpstream NOTIFY muteAudioUpstreamChanged)
    Q_PROPERTY(UpstreamHandler* videoFaceUpstreamHandler READ videoFaceUpstreamHandler CONSTANT)
    Q_PROPERTY(UpstreamHandler* videoScreenUpstreamHandler READ videoScreenUpstreamHandler CONSTANT)
    Q_PROPERTY(bool enableTranscription READ enableTranscription WRITE setEnableTranscription NOTIFY
            enableTranscriptionChanged)
    Q_PROPERTY(NetworkStream::ConnectionMode audioConnectionMode READ audioConnectionMode WRITE setAudioConnectionMode
            NOTIFY audioConnectionModeChanged)

public:
    // The folder below the data directory that audio dumps are written to.
    static constexpr const char* audioDumpFolder = "wave_dumps/room";

    StreamManager(ShutdownRegistry& registry, QObject* parent = nullptr);
    ~StreamManager() override;

    // The process-wide manager; null before one is constructed and once its destruction started.
    static StreamManager* instance();

    bool videoUpstreamEnabled() const { return m_videoUpstreamEnabled; }
    void setVideoUpstreamEnabled(bool enabled);
    MediaStream* videoUpstreamMedia() const { return m_videoUpstreamMedia; }
    bool screenUpstreamEnabled() const { return m_screenUpstreamEnabled; }
    void setScreenUpstreamEnabled(bool enabled);
    MediaStream* screenUpstreamMedia() const { return m_screenUpstreamMedia; }
    // The relay upstreams of face and screen video; null when there is none.
    SkarnStream* videoSkarnUpstream() const { return m_videoSkarnUpstream; }
    SkarnStream* screenSkarnUpstream() const { return m_screenSkarnUpstream; }

    static bool selfVideoDownstreamEnabled();
    void setSelfVideoDownstreamEnabled(bool enabled);
    static bool selfAudioDownstreamEnabled();
    void setSelfAudioDownstreamEnabled(bool enabled);
    bool enableVideoDownstreams() const { return m_enableVideoDownstreams; }
    void setEnableVideoDownstreams(bool enable);
    bool allowDuplicateDownstreams() const { return m_allowDuplicateDownstreams; }
    void setAllowDuplicateDownstreams(bool allow);
    bool muteAudioUpstream() const { return m_muteAudioUpstream; }
    bool enableTranscription() const { return m_enableTranscription; }
    NetworkStream::ConnectionMode audioConnectionMode() const;
    void setAudioConnectionMode(NetworkStream::ConnectionMode mode);

    UpstreamHandler* audioUpstreamHandler() { return &m_audioUpstreamHandler; }
    UpstreamHandler* videoFaceUpstreamHandler() { return &m_videoFaceUpstreamHandler; }
    UpstreamHandler* videoScreenUpstreamHandler() { return &m_videoScreenUpstreamHandler; }
    // The server lists all three handlers pick from; the owner wires it to the session controller.
    MediaServerListHandler* mediaServerListHandler() { return &m_serverListHandler; }
    // The thread that hosts the audio streams, their encoder and decoders.
    const ThreadDelegator* audioThread() const { return &m_audioThread; }

    // The current join token; participants' audio downstreams are built with it.
    QByteArray joinToken() const { return m_joinToken; }

    // The self user's announced audio upstream: its stream id reaches the audio handler, every time.
    void setAudioUpstreamMedia(const MediaStream* media);

    // A relay video downstream for a participant's medium, child of the manager and
    // ended on destroyAllStreams; null (and an ERRO line) for an invalid URL.
    SkarnStream* createSkarnDownstream(const QUrl& streamUrl);

    // Moves an object without parent onto "AudioStreamThread" (refused after the shutdown request).
    void registerObject(QObject* object);

signals:
    void videoUpstreamEnabledChanged();
    void videoUpstreamMediaChanged();
    void videoSkarnUpstreamChanged();
    void screenUpstreamEnabledChanged();
    void screenUpstreamMediaChanged();
    void screenSkarnUpstreamChanged();
    void selfVideoDownstreamEnabledChanged();
    void enableVideoDownstreamsChanged();
    void allowDuplicateDownstreamsChanged();
    void selfAudioDownstreamEnabledChanged();
    void muteAudioUpstreamChanged(bool muted);
    void enableTranscriptionChanged(bool enabled);
    void audioConnectionModeChanged();

    // A new audio encoder for the self user, or null when the audio upstream goes away.
    void selfUserAudioEncoderChanged(AudioEncoder* encoder);
    // Ends every stream that hangs on the manager.
    void destroyAllStreams();
    // Ends the three handlers' upstreams, which they then build anew.
    void destroyAllUpstreams();
    void joinTokenChanged(QByteArray token);
    // Driven by the owner: the session's room and the self user's subroom.
    void roomIdChanged(QString roomId);
    void subroomIdChanged(QString subroomId);
    // Failures of the audio upstream.
    void serviceError(ErrorInfo info);

public slots:
    void setSelfUser(const User* selfUser);
    void setJoinToken(QByteArray joinToken);
    void requestUpstreamAccessKeyChange(QList<StreamContent::Type> contentTypes, QByteArray opaqueData);
    void setMuteAudioUpstream(bool muted);
    void setEnableTranscription(bool enable);
    // Participants added from now on get their received audio written to WAV files.
    void enableAudioStreamDumping(UserModel* userModel);

private:
    // One relay upstream slot: face or screen video.
    struct RelaySlot {
        const bool& enabled;
        QPointer<MediaStream>& media;
        QPointer<SkarnStream>& stream;
        void (StreamManager::*changed)();
        const char* destroyingMessage;
        const char* creatingMessage;
        const char* field;
    };

    void updateFaceUpstream();
    void updateScreenUpstream();
    void updateRelayUpstream(const RelaySlot& slot);
    void setVideoUpstreamMedia(MediaStream* media);
    void setScreenUpstreamMedia(MediaStream* media);
    void audioHandoff(NetworkStream* stream);

    ShutdownMonitor m_shutdownMonitor;
    QPointer<const User> m_selfUser;
    bool m_screenUpstreamEnabled = false;
    QPointer<MediaStream> m_screenUpstreamMedia;
    QPointer<SkarnStream> m_screenSkarnUpstream;
    bool m_videoUpstreamEnabled = false;
    QPointer<MediaStream> m_videoUpstreamMedia;
    QPointer<SkarnStream> m_videoSkarnUpstream;
    MediaServerListHandler m_serverListHandler;
    UpstreamHandler m_audioUpstreamHandler;
    UpstreamHandler m_videoFaceUpstreamHandler;
    UpstreamHandler m_videoScreenUpstreamHandler;
    QByteArray m_joinToken;
    bool m_enableTranscription = false;
    bool m_muteAudioUpstream = false;
    ThreadDelegator m_audioThread;
    bool m_enableVideoDownstreams = true;
    bool m_allowDuplicateDownstreams = false;
};
