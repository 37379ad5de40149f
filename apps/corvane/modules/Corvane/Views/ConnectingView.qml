import QtQuick
import Corvane.UIKit
import Corvane.Util
import ruzazu

// While the room connection comes up: the busy indicator alone for five
// seconds, then a panel that offers the network check (where there is one)
// and the way back, while the attempt goes on.
PanelAppStateView {
    id: root

    readonly property bool networkCheckOffered: !!app.platformSupportsNetworkCheck
    readonly property string backText: App.clientService.loggedIn ? I18n.dTr("control", "tr_back_to_home")
                                                                  : I18n.dTr("control", "tr_back_to_login")
    readonly property bool timedOut: !busyIndicatorEnabler.active

    allowGoBackAction: timedOut && !networkCheckOffered
    footerLegal.visible: timedOut
    helpButton.visible: timedOut
    logo.visible: timedOut
    panel.visible: timedOut
    settingsButton.visible: timedOut

    onGoBack: App.clientService.leaveRoom()

    AppStateBusyIndicatorEnabler {
        id: busyIndicatorEnabler
    }

    Timer {
        id: connectionTimeout

        interval: 5000
        running: true

        onTriggered: busyIndicatorEnabler.active = false
    }

    footer: FooterNetworkError {}

    ConnectingViewConnectionTimeout {
        busy: true
        objectName: "ConnectingView timeout content"
        primaryText: root.networkCheckOffered ? I18n.dTr("control", "tr_run_network_check") : root.backText
        secondaryText: root.networkCheckOffered ? root.backText : ""

        onPrimaryButtonClicked: {
            if (root.networkCheckOffered)
                App.appState.gotoNetworkCheck();
            else
                App.clientService.leaveRoom();
        }
        onSecondaryButtonClicked: App.clientService.leaveRoom()
    }
}
