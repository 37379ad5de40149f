// The message cards on the assembled core: the column of condition-driven
// messages in a main document of its own, over the real App joined to the
// local test platform's stand-up. A recording device that refuses its opening
// as access denied raises the microphone access card on the stage; a close
// postpones it, and the device opening later lifts the postponement.
// Notifications sent through the real notification manager come as queue
// cards in the order they were sent.
#include "platform_fixture.h"

#include "audio/audio_device_manager.h"
#include "audio/engine/null_device_script.h"
#include "room/notification_info.h"
#include "room/notification_manager.h"

#include <QVariant>

using namespace app_test;
using platform_test::PlatformFixture;

namespace {

// The window carries the main window's id, so the messages find what they
// read of it; what they read beyond the managers is absent here.
constexpr char kDocument[] = R"(
import QtQuick
import Corvane.Components
import ruzazu 1.0

Window {
    id: app
    width: 520
    height: 600
    visible: true
    readonly property var audio: null
    readonly property var video: null
    readonly property var settings: null
    readonly property var selfUser: null
    readonly property var uiFeatureAccessManager: null
    readonly property var contentPanelManager: null
    readonly property var stageNotificationManager: null
    readonly property var spectatorUtilities: null
    readonly property var raisedHandsProxyModelWithoutSelf: null
    readonly property var waitingNonAdminProxyModel: null
    readonly property bool platformSupportsNetworkCheck: false
    NotificationContext { id: context; name: "test" }
    SnackbarMessages { id: column; width: 500 }
    function message(name) {
        for (let i = 0; i < column.children.length; ++i) {
            if (column.children[i].objectName === name)
                return column.children[i];
        }
        return null;
    }
    function shown(name) {
        const loader = message(name);
        return !!loader && loader.active && !!loader.item && loader.item.shouldShow === true;
    }
    function postponed(name) { return message(name).__postponed === true }
    function close(name) { message(name).item.closeButton.clicked() }
    function notify(priority, title) { App.notificationManager.notify(context, priority, title, "", false) }
    function queued() {
        const titles = [];
        for (let i = 0; i < column.notificationManager.model.count; ++i)
            titles.push(column.notificationManager.model.get(i).title);
        return titles.join("|");
    }
    function signIn(user, password) { App.clientService.requestAuthentication(user, password) }
    function enterRoom() { App.appState.enterRoom() }
}
)";

constexpr char kAccessCard[] = "SnackbarMicrophoneAccessDenied";

class SnackbarMessagesTest : public PlatformFixture { };

QVariant call(QObject* document, const char* function, const QVariant& argument = QVariant())
{
    QVariant result;
    if (argument.isValid())
        QMetaObject::invokeMethod(document, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, argument));
    else
        QMetaObject::invokeMethod(document, function, Q_RETURN_ARG(QVariant, result));
    return result;
}

TEST_F(SnackbarMessagesTest, ADeniedMicrophoneRaisesItsCardOnTheStageAndNotificationsQueueInOrder)
{
    IN_OWN_PROCESS();
    startPlatform();
    // Every opening of a recording device is refused, as a desktop that denies the microphone does.
    audio_engine::testing::denyNullRecording("*", 1000);
    App& client = startApp(writeDocument(QStringLiteral("Messages.qml"), kDocument));
    QObject* document = window();
    ASSERT_TRUE(document);
    AppState* state = client.appState();
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Login; })) << joined(steps(log));
    QMetaObject::invokeMethod(document, "signIn", Q_ARG(QVariant, "ada@acme.test"), Q_ARG(QVariant, "standup-demo"));
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Home; })) << joined(steps(log));
    client.clientService()->joinRoom(QStringLiteral("standup"));
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::QuickSetup; })) << joined(steps(log));
    QMetaObject::invokeMethod(document, "enterRoom");
    ASSERT_TRUE(waitFor([&] { return state->viewState() == AppState::Stage; })) << joined(steps(log));

    // The room opens the microphone; the device refuses, and the access card comes.
    AudioDeviceManager* audio = client.audioDeviceManager();
    EXPECT_FALSE(call(document, "shown", kAccessCard).toBool());
    audio->setInputOpen(true);
    ASSERT_TRUE(waitFor([&] { return audio->microphoneAccessDenied(); })) << "input state " << audio->inputState();
    EXPECT_TRUE(waitFor([&] { return call(document, "shown", kAccessCard).toBool(); }));

    // Closed, it is postponed; the device opening once access is given lifts that.
    call(document, "close", kAccessCard);
    EXPECT_TRUE(call(document, "postponed", kAccessCard).toBool());
    EXPECT_TRUE(waitFor([&] { return !call(document, "shown", kAccessCard).toBool(); }));
    audio_engine::testing::denyNullRecording("*", 0);
    audio->setInputOpen(false);
    audio->setInputOpen(true);
    EXPECT_TRUE(waitFor([&] { return audio->inputState() == AudioDeviceManager::Open; }))
        << "input state " << audio->inputState();
    EXPECT_FALSE(call(document, "postponed", kAccessCard).toBool());
    EXPECT_TRUE(waitFor([&] { return !audio->microphoneAccessDenied(); }));
    // Access given, the card goes once the denial's debounce has passed.
    EXPECT_TRUE(waitFor([&] { return !call(document, "shown", kAccessCard).toBool(); }));

    // Three notifications through the real manager: three cards, in the order sent.
    for (const char* title : { "First notice", "Second notice", "Third notice" }) {
        QMetaObject::invokeMethod(document, "notify", Q_ARG(QVariant, int(NotificationInfo::Priority_Default)),
            Q_ARG(QVariant, QString::fromLatin1(title)));
    }
    EXPECT_TRUE(waitFor([&] {
        return call(document, "queued").toString() == QStringLiteral("First notice|Second notice|Third notice");
    })) << call(document, "queued").toString().toStdString();
}

} // namespace
