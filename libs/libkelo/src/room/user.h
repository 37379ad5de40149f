// A participant of the joined room: the item that holds the participant's
// current record, the streams the participant announced (their parent), the
// newest announced upstream of each kind and the medium of the newest audio
// downstream.
#pragma once

#include "room/user_info.h"
#include "transport/media_stream.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <ostream>
#include <string>

class AudioEncoder;
class UserMedia;

class User : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("room/user_media.h")
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString subroomId READ subroomId NOTIFY subroomIdChanged)
    Q_PROPERTY(bool downgradedToSpectator READ downgradedToSpectator NOTIFY downgradedToSpectatorChanged)
    Q_PROPERTY(UserMedia* audioMedia READ audioMedia NOTIFY audioMediaChanged)
    Q_PROPERTY(MediaStream* videoMediaUpstream READ videoMediaUpstream NOTIFY videoMediaUpstreamChanged)
    Q_PROPERTY(MediaStream* screenMediaUpstream READ screenMediaUpstream NOTIFY screenMediaUpstreamChanged)
    Q_PROPERTY(MediaStream* audioMediaUpstream READ audioMediaUpstream NOTIFY audioMediaUpstreamChanged)
    Q_PROPERTY(bool talking READ talking NOTIFY talkingChanged)

public:
    // Builds the item from a participant's first record and that update's announced streams.
    explicit User(const UserInfo& info, const QList<MediaStreamInfo>& streams = {}, QObject* parent = nullptr);
    ~User() override;

    // Lets a QVariant holding a User* convert to the participant's name, as
    // views expect of the display role. Registered once, whoever calls first.
    static void registerTextConversion();

    const UserInfo& userInfo() const { return m_info; }
    const QString& id() const { return m_info.id; }
    const QString& name() const { return m_info.name; }
    const QString& subroomId() const { return m_info.subroomId; }
    bool isSelf() const { return m_self; }
    bool downgradedToSpectator() const { return m_downgradedToSpectator; }
    UserMedia* audioMedia() const;
    MediaStream* videoMediaUpstream() const { return m_videoMediaUpstream; }
    MediaStream* screenMediaUpstream() const { return m_screenMediaUpstream; }
    MediaStream* audioMediaUpstream() const { return m_audioMediaUpstream; }
    bool talking() const { return m_talking; }
    // The announced stream of that id, or null.
    MediaStream* stream(const QString& id) const { return m_streams.value(id); }

    // Takes the participant's newer record (of the same id).
    void setUserInfo(const UserInfo& info);
    // Takes the stream list of a later update: new ids become streams, vanished ones go.
    void updateStreams(const QList<MediaStreamInfo>& streams);
    void setTalking(bool talking);
    // The room's participant limit made the self user a spectator.
    void setDowngradedToSpectator(bool downgraded);

public slots:
    // Picks the newest announced stream of each kind and applies it.
    void updateMediaStreams();
    // The self user's audio encoder (or none) tells whether the self user talks.
    void onAudioEncoderChanged(AudioEncoder* audioEncoder);

signals:
    void nameChanged();
    void subroomIdChanged(QString subroomId);
    void downgradedToSpectatorChanged(bool downgraded);
    void audioMediaChanged(UserMedia* audioMedia);
    void videoMediaUpstreamChanged(MediaStream* mediaStream);
    void screenMediaUpstreamChanged(MediaStream* mediaStream);
    void audioMediaUpstreamChanged(MediaStream* mediaStream);
    void talkingChanged();

private:
    void setAudioMediaDownstream(MediaStream* stream);

    UserInfo m_info;
    // Fixed at construction: a later record cannot make a participant the self user.
    bool m_self = false;
    bool m_downgradedToSpectator = false;
    bool m_talking = false;
    QMap<QString, MediaStream*> m_streams;
    QPointer<MediaStream> m_videoMediaUpstream;
    QPointer<MediaStream> m_screenMediaUpstream;
    QPointer<MediaStream> m_audioMediaUpstream;
    QPointer<UserMedia> m_audioMedia;
    QMetaObject::Connection m_encoderActivity;
};

// "User[<record>]", "User[nullptr]" for no participant.
std::ostream& operator<<(std::ostream& os, const User* user);
std::string toText(const User* user);
