import QtQuick
import Corvane
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// On the stage, once per arrival of users in the waiting room: how many wait,
// and a click opens the waiting-room control.
SnackbarMessageLoader {
    id: root

    readonly property int count: app.waitingNonAdminProxyModel ? app.waitingNonAdminProxyModel.size : 0
    readonly property bool situation: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureWaitingUserNotificationsAvailable === true
                                      && App.appState.viewState === AppState.Stage && count > 0
    property int timeout: 20000
    property bool wasShown: false

    load: situation && !wasShown
    objectName: "SnackbarWaitingUserJoin"

    onSituationChanged: {
        if (!situation)
            wasShown = false;
    }

    snackbar: Snackbar {
        icon.color: DesignTokens.colorIconSecondary
        icon.source: Icons.iconWaitingRoom
        interactive: true
        show: root.load
        title.text: I18n.dTr("infomessage", "tr_x_users_want_to_join", "", root.count)

        Component.onCompleted: {
            if (app.stageNotificationManager)
                app.stageNotificationManager.onFirstWaitingUserJoined();
        }
        onClicked: {
            root.wasShown = true;
            app.contentPanelManager.showContentType(ContentPanelManager.WaitingRoomControl);
        }

        Timer {
            interval: root.timeout
            objectName: "waitingUserMessageTimeout"
            running: true

            onTriggered: root.wasShown = root.count > 0
        }
    }
}
