// The singleton MediaFixtures of the test-only module CorvaneTest: real
// participants of App.userModel, fed as the room reports them, and generated
// pictures on real frame sources, for the tests of the media components.
#pragma once

#include "room/user.h"
#include "room/user_media.h"
#include "video/video_decoder.h"

#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace testsupport {
class RelayTestPeer;
}
class QJSEngine;
class QQmlEngine;
class StreamManager;
class ShutdownHandler;
class UserModel;

class MediaFixtures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit MediaFixtures(QQmlEngine* engine);
    ~MediaFixtures() override;
    static MediaFixtures* create(QQmlEngine* engine, QJSEngine*);

    // Adds or updates the participant of |record| through UserModel::userUpdate
    // and returns it. Keys: "id", "name", "subroomId", "state" (a UserState
    // value, Connected when absent), "hand" (a UserHandState value, Hidden when
    // absent) and the flags "self", "vip", "promote" (may promote others, the
    // moderator right), "spectator" (neither audio nor video), "interpreter",
    // "videoAllowed" (true when absent) and "camera" (a camera downstream
    // announced on a loopback port where nothing answers). For the tiles also
    // "initials", "source" (a UserSource value, Unknown when absent), "bandwidth" (a UserBandwidthMode value,
    // Unknown when absent), "recording" and "live" (UserStageCaptureState
    // values, Inactive when absent), "reaction" (a reaction id such as
    // "std:heart", with "reactionAt" its time), "cameraUrl" (where the
    // camera downstream is announced; its id is appended) and "screenUrl"
    // (a screen downstream at that address).
    Q_INVOKABLE User* updateUser(const QVariantMap& record);
    // Removes the participant as the room reports a departure.
    Q_INVOKABLE void userLeft(const QString& id);
    // Removes every participant.
    Q_INVOKABLE void clearUsers();
    Q_INVOKABLE void setTalking(User* user, bool talking);
    // The counts held on the medium's fetchDownstream; -1 without a medium.
    Q_INVOKABLE int fetchCount(UserMedia* media) const;
    // The counts held on |counter|; -1 without one.
    Q_INVOKABLE int refCount(RefCounter* counter) const;

    // A decoder of no stream, owned by the fixture, for frames of the test's own.
    Q_INVOKABLE VideoDecoder* createDecoder();
    // Publishes the reference picture (gradient, box moved by |frameNumber|,
    // red-and-green mark in the top-left corner) of |width| x |height| on
    // |source|; a negative size publishes a null frame, a zero width or
    // height a frame of that size without a picture.
    Q_INVOKABLE void publishFrame(VideoFrameSource* source, int width, int height, int frameNumber = 0);
    // Publishes a picture of |width| x |height| whose left half is red and
    // right half blue, with a green mark (an eighth of the size) at the top
    // of the left half, a quarter of the width in from the left edge.
    Q_INVOKABLE void publishSplitFrame(VideoFrameSource* source, int width, int height);
    // A media-service address on loopback where connections are taken but
    // never answered, so that streams there stay starting.
    Q_INVOKABLE QString silentStreamUrl();
    // How many connections reached that address since the last call (they are closed).
    Q_INVOKABLE int takeSilentConnections();

    // A relay on loopback (plain TCP) that holds back its answer to stream
    // requests; the address of |streamId| there.
    Q_INVOKABLE QString relayUrl(const QString& streamId);
    // The messages clients sent the relay so far.
    Q_INVOKABLE int relayMessageCount() const;
    // The relay's answer "created" for |streamId|, which makes the stream live.
    Q_INVOKABLE void releaseRelayStream(const QString& streamId);
    Q_INVOKABLE void stopRelay();

    // Creates the process's stream manager, which media need for their
    // decoders, until stopStreamManager() (true once its threads ended).
    Q_INVOKABLE void startStreamManager();
    Q_INVOKABLE bool stopStreamManager();

private:
    UserModel* userModel() const;

    QPointer<QQmlEngine> m_engine;
    std::unique_ptr<ShutdownHandler> m_shutdown;
    std::unique_ptr<StreamManager> m_streamManager;
    std::unique_ptr<QTcpServer> m_silentServer;
    std::unique_ptr<testsupport::RelayTestPeer> m_relay;
};
