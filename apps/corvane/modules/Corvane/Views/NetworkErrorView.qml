import QtQuick
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The network check failed or was cancelled: what went wrong, the results of
// the last port check, a retry, the network settings and a way to connect
// without the check. The results are copied when a check ends, so they stay
// on screen while the next one runs.
PanelAppStateView {
    id: root

    readonly property bool finishedWithoutError: !App.proxyManager.inProgress
                                                 && App.proxyManager.statusCode === ProxyManager.NoError
    readonly property var portChecker: App.proxyManager.portChecker
    readonly property bool realtimeChecking: !!portChecker && portChecker.realtime.state === PortCheckerChannel.Checking
    property int realtimeState: PortCheckerChannel.NotStarted
    property bool showPortCheckResults: false
    property int textPreferredWidth: 339
    readonly property bool videoChecking: !!portChecker && portChecker.video.state === PortCheckerChannel.Checking
    property int videoState: PortCheckerChannel.NotStarted

    function copyPortCheckResults() {
        const checker = App.proxyManager.portChecker;
        if (checker) {
            realtimeState = checker.realtime.state;
            videoState = checker.video.state;
            showPortCheckResults = true;
        } else {
            showPortCheckResults = false;
        }
    }

    preferredWidth: 420

    Component.onCompleted: copyPortCheckResults()
    // A port checker that goes away takes its results with it.
    onPortCheckerChanged: {
        if (!portChecker)
            showPortCheckResults = false;
    }

    Connections {
        function onAskProxyCredentials() {
            root.showPortCheckResults = false;
        }
        function onInProgressChanged(inProgress) {
            if (!inProgress)
                root.copyPortCheckResults();
        }

        target: App.proxyManager
    }

    footer: FooterNetworkError {
        TextLink {
            anchors.horizontalCenter: parent.horizontalCenter
            color: DesignTokens.colorFontHint
            horizontalAlignment: Text.AlignHCenter
            linkText: I18n.dTr("networkerror", "tr_try_to_connect_anyway")
            objectName: "NetworkErrorView connect anyway link"

            onClicked: App.proxyManager.reapply(true)
        }
    }

    Column {
        id: column

        readonly property real textWidth: Math.min(width, root.textPreferredWidth * SystemFont.fontScaleFactor)
        // The first condition that holds picks the texts: 0 proxy credentials
        // asked for, 1 a check running, 2 proxy problems, 3 network problems.
        readonly property int textCase: {
            if (App.proxyManager.state === ProxyManager.ProxyAuth)
                return 0;
            if (App.proxyManager.inProgress)
                return 1;
            // After a cancel nobody knows whether a proxy was under test.
            if (App.proxyManager.statusCode === ProxyManager.Cancelled || root.portChecker)
                return 3;
            return 2;
        }

        anchors.left: parent ? parent.left : undefined
        anchors.leftMargin: DesignTokens.sizeSpacingSmall
        anchors.right: parent ? parent.right : undefined
        anchors.rightMargin: DesignTokens.sizeSpacingSmall

        SpacingMedium {}
        TextH3 {
            anchors.horizontalCenter: parent.horizontalCenter
            horizontalAlignment: Text.AlignHCenter
            objectName: "NetworkErrorView title"
            text: [I18n.dTr("networkerror", "tr_proxy_auth_required_title"),
                I18n.dTr("networkerror", "tr_checking_network_title"),
                I18n.dTr("networkerror", "tr_network_error_proxy_title"),
                I18n.dTr("networkerror", "tr_network_error_direct_title")][column.textCase]
            width: column.textWidth
            wrapMode: Text.Wrap

            Component.onCompleted: forceActiveFocus()
        }
        SpacingSmall {}
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            color: DesignTokens.colorFontSecondary
            horizontalAlignment: Text.AlignHCenter
            objectName: "NetworkErrorView description"
            text: [I18n.dTr("networkerror", "tr_proxy_auth_required_desc"),
                I18n.dTr("networkerror", "tr_checking_network_desc"),
                I18n.dTr("networkerror", "tr_network_error_proxy_desc"),
                I18n.dTr("networkerror", "tr_network_error_direct_desc")][column.textCase]
            width: column.textWidth
            wrapMode: Text.Wrap
        }
        SpacingMedium {}
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            objectName: "NetworkErrorView port check results"
            spacing: DesignTokens.sizeSpacingSmall
            visible: root.showPortCheckResults

            PortCheckerItem {
                anchors.horizontalCenter: parent.horizontalCenter
                busy: root.realtimeChecking
                objectName: "NetworkErrorView realtime channel"
                state: root.realtimeState
                text: I18n.dTr("networkerror", "tr_port_check_realtime_channel")
            }
            PortCheckerItem {
                anchors.horizontalCenter: parent.horizontalCenter
                busy: root.videoChecking
                objectName: "NetworkErrorView video channel"
                state: root.videoState
                text: I18n.dTr("networkerror", "tr_port_check_video_channel")
            }
            SpacingMedium {}
        }
        ButtonAccent {
            anchors.horizontalCenter: parent.horizontalCenter
            busy: App.proxyManager.inProgress
            implicitHeight: DesignTokens.sizeHeightButtonXxLarge
            leftPadding: DesignTokens.sizeSpacingMedium
            objectName: "NetworkErrorView retry button"
            preferredWidth: settingsButton.width
            rightPadding: DesignTokens.sizeSpacingMedium
            text: I18n.dTr("control", "tr_retry")

            // Nothing while a check runs.
            onClicked: {
                if (!App.proxyManager.inProgress)
                    App.proxyManager.reapply();
            }
        }
        SpacingXSmall {
            visible: settingsButton.visible
        }
        Button {
            id: settingsButton

            anchors.horizontalCenter: parent.horizontalCenter
            flat: true
            implicitHeight: DesignTokens.sizeHeightButtonXxLarge
            maximumWidth: column.width - 2 * DesignTokens.sizeSpacingXSmall
            objectName: "NetworkErrorView network settings button"
            preferredWidth: DesignTokens.sizeWidthButtonMinWidthXxLarge
            text: I18n.dTr("networkerror", "tr_open_network_settings")
            visible: Platform.deviceNativeDesktop

            // It is to open the advanced settings window on its network page;
            // until that window exists, a click does nothing.
        }
    }
}
