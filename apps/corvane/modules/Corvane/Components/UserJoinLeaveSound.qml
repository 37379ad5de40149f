import QtQuick
import ruzazu

// A short sound when participants join or leave the local user's part of the
// room, judged from the size of the participant list 200 ms after its last
// change. The count changes of the local user's own move to another subroom
// play nothing; counting starts afresh 200 ms after the move.
Loader {
    id: root

    active: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureJoinAndLeaveNotificationsAvailable === true
    objectName: "UserJoinLeaveSound"

    sourceComponent: QtObject {
        id: content

        property bool ignoreUserChanges: true
        readonly property SoundEffect joinSound: SoundEffect {
            filename: "qrc:/qt/qml/Corvane/Assets/Sounds/user_joined.wav"
        }
        property int lastUserCount: 0
        readonly property SoundEffect leaveSound: SoundEffect {
            filename: "qrc:/qt/qml/Corvane/Assets/Sounds/user_left.wav"
        }
        property int nextUserCount: 0
        readonly property var targetProxyModel: !!app.settings && app.settings.hideOnBreakUsers.value === true
                                                ? app.userProxyModelStageVideo : app.userProxyModel
        readonly property int currentCount: targetProxyModel ? Math.max(0, targetProxyModel.size) : 0

        readonly property Timer settleTimer: Timer {
            interval: 200
            running: content.ignoreUserChanges

            onTriggered: {
                content.ignoreUserChanges = false;
                content.lastUserCount = content.currentCount;
                content.nextUserCount = content.currentCount;
            }
        }
        readonly property Timer decisionTimer: Timer {
            interval: 200

            onTriggered: {
                if (!content.ignoreUserChanges) {
                    if (content.lastUserCount > content.nextUserCount)
                        content.leaveSound.play();
                    else
                        content.joinSound.play();
                }
                content.lastUserCount = content.currentCount;
            }
        }
        readonly property Connections subroomWatch: Connections {
            function onSubroomIdChanged() {
                content.ignoreUserChanges = true;
                content.settleTimer.restart();
            }

            target: App.clientService
        }

        onCurrentCountChanged: {
            if (ignoreUserChanges)
                return;
            nextUserCount = currentCount;
            decisionTimer.restart();
        }
    }
}
