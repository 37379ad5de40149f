// The singleton AppFixtures of the test-only module CorvaneTest: puts the test
// App's real core objects into the states a test needs, where QML cannot.
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

class AppFixtures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit AppFixtures(QQmlEngine* engine);
    static AppFixtures* create(QQmlEngine* engine, QJSEngine*);

    // Fills the audio device models of App.audioDeviceManager as an
    // enumeration would: each entry a map with "id", "name" and the flags
    // "isSystemDefault", "isDefault", "isHeadset", "isLikelyHeadset".
    Q_INVOKABLE void setAudioDevices(const QVariantList& inputs, const QVariantList& outputs);
    // What App.audioDeviceManager.getCPU() answers.
    Q_INVOKABLE void setAudioCpuLoad(double load);
    // Replaces the participants of App.userModel (fed through userUpdate as
    // the room reports them): each entry a map with "id", "name", "subroomId"
    // and the flags "self", "vip", "admin", "audio", "video", "inWaitingRoom",
    // "handRaised" and "onBreak".
    Q_INVOKABLE void setUsers(const QVariantList& users);
    // Watches |model| for the rest of its life with Qt's model tester, which
    // ends the test program at the first broken rule of the item models.
    Q_INVOKABLE bool testModel(QAbstractItemModel* model);
    // The signed-in user's entry of App.platformManager.userModel: a map with
    // "id", "name", "email", "initials", "city"; null or {} removes it.
    Q_INVOKABLE void setPlatformSelfUser(const QVariantMap& user);

    // Makes |room| the current room of App.clientService.roomModel: a map with
    // "id", "name" and the flags "sixteenByNineVideos", "allowWebviewer",
    // "useMediaServerVideo", "allowSpectators", "hideCameraOffOption" and
    // "disableMiniWindow"; {} leaves the room (no current room).
    Q_INVOKABLE void setCurrentRoom(const QVariantMap& room);
    // Whether the participant |id| of App.userModel is talking.
    Q_INVOKABLE void setUserTalking(const QString& id, bool talking);
    // The test devices of App.videoDeviceManager: each a map with "type" (a
    // VideoDeviceInfo type), "name", "uniqueName", "index" and "position".
    Q_INVOKABLE void setVideoDevices(const QVariantList& devices);
    // Gives App.streamManager a new relay upstream (an unstarted stream of
    // |url|) for "face" or "screen"; an empty url removes it. Returns it.
    Q_INVOKABLE QObject* setRelayUpstream(const QString& kind, const QString& url);

private:
    QObject* appMember(const char* name) const;

    QPointer<QQmlEngine> m_engine;
};
