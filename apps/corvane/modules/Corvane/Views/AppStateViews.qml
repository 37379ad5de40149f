import QtQuick
import Zentra
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// Shows one full-window view for the application's view state and
// cross-fades between them. Above the views: the central busy indicator
// that any view may hold, the dimming overlay and the settings sidebar, the
// snackbar area outside the stage and, in developer mode, a dot in the
// platform environment's colour.
FocusScope {
    id: root

    function registerBusyIndicator() {
        internal.busyCount += 1;
    }

    function unregisterBusyIndicator() {
        if (internal.busyCount <= 0) {
            console.warn("unregisterBusyIndicator without a matching registerBusyIndicator");
            return;
        }
        internal.busyCount -= 1;
    }

    QtObject {
        id: internal

        property int busyCount: 0
        readonly property bool busyShown: busyCount > 0 || busyHysteresisTimer.running
        readonly property bool minimalStage: App.devMode && !!app.settingsDev && app.settingsDev.minimalStage.value === true
        readonly property int viewState: App.appState.viewState

        function viewUrl(name) {
            return "qrc:/qt/qml/Corvane/Views/" + name + ".qml";
        }

        onBusyCountChanged: {
            if (busyCount < 1)
                busyHysteresisTimer.restart();
        }
    }

    // Keeps the indicator up when one view releases it just before the next takes it.
    Timer {
        id: busyHysteresisTimer

        interval: 50
        repeat: false
    }

    Item {
        id: viewsLayer

        anchors.fill: parent
        objectName: "AppStateViews views"
        visible: !app.isShuttingDown && fullscreenBackground.opacity <= 0

        ViewLoader {
            anchors.fill: parent
            load: internal.viewState === AppState.CrashReport
            source: internal.viewUrl("CrashReportView")
        }
        ViewLoader {
            anchors.fill: parent
            load: internal.viewState === AppState.Busy

            sourceComponent: AppStateBusyIndicatorEnabler {}
        }
        ViewLoader {
            anchors.fill: parent
            load: internal.viewState === AppState.Welcome
            source: internal.viewUrl("WelcomeView")
        }
        ViewLoader {
            anchors.fill: parent
            load: internal.viewState === AppState.VersionCheck
            source: internal.viewUrl("VersionCheckView")
        }
        ViewLoader {
            anchors.fill: parent
            load: internal.viewState === AppState.VersionOutdated
            source: internal.viewUrl("VersionOutdatedView")
        }
        ViewLoader {
            anchors.fill: parent
            load: internal.viewState === AppState.UpdateAvailable
            source: internal.viewUrl("UpdateAvailableView")
        }
        ViewLoader {
            anchors.fill: parent
            load: internal.viewState === AppState.NetworkCheck
            source: internal.viewUrl("NetworkCheckView")
        }
        ViewLoader {
            anchors.fill: parent
            load: internal.viewState === AppState.NetworkError
            source: internal.viewUrl("NetworkErrorView")
        }
        ViewLoader {
            anchors.fill: parent
            load: internal.viewState === AppState.Login
            source: internal.viewUrl("LoginView")
        }
        ViewLoader {
            anchors.fill: parent
            load: internal.viewState === AppState.MagicLoginToken
            source: internal.viewUrl("MagicLoginTokenView")
        }
        ViewLoader {
            anchors.fill: parent
            load: internal.viewState === AppState.Home
            source: internal.viewUrl("HomeView")
        }
        ViewLoader {
            anchors.fill: parent
            load: internal.viewState === AppState.QuickSetup
            source: internal.viewUrl("QuickSetupView")
        }
        ViewLoader {
            anchors.fill: parent
            load: internal.viewState === AppState.RoomPasscode
            source: internal.viewUrl("RoomPasscodeView")
        }
        ViewLoader {
            anchors.fill: parent
            load: internal.viewState === AppState.Connecting
            source: internal.viewUrl("ConnectingView")
        }
        // The participant models settle before the stage comes.
        ViewLoader {
            anchors.fill: parent
            load: internal.viewState === AppState.Stage && !internal.minimalStage
            loadDelay: 1000
            source: internal.viewUrl("StageView")
        }
        ViewLoader {
            anchors.fill: parent
            load: internal.viewState === AppState.RoomError
            source: internal.viewUrl("RoomErrorView")
        }
        // The developer's minimal stage, never shipped.
        ViewLoader {
            anchors.fill: parent
            load: internal.viewState === AppState.Stage && internal.minimalStage
            loadDelay: 1000
            source: "qrc:/qt/qml/Dev/DevMinimalStage.qml"
        }
    }

    Column {
        id: busyIndicatorColumn

        anchors.centerIn: parent
        anchors.verticalCenterOffset: -busyLogo.height
        objectName: "AppStateViews busy indicator"
        opacity: internal.busyShown ? 1 : 0
        scale: internal.busyShown ? 1 : 0.95
        spacing: DesignTokens.sizeSpacingSmall + DesignTokens.sizeSpacingXxSmall
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {}
        }
        Behavior on scale {
            NumberAnimation {}
        }

        LogoStock {
            id: busyLogo

            anchors.horizontalCenter: parent.horizontalCenter
            height: DesignTokens.sizeFontXLarge
        }
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            objectName: "AppStateViews BusyIndicator"

            Accessible.name: I18n.dTr("accessible", "tr_connecting")
        }
    }

    Rectangle {
        anchors.fill: parent
        color: DesignTokens.colorBackgroundModalOverlayBase
        objectName: "AppStateViews modal overlay"
        opacity: sidebarSettings.showModalOverlay ? 1 : 0
        visible: opacity > 0

        Behavior on opacity {
            NumberAnimation {
                duration: DesignTokens.timeDurationXFast
            }
        }
    }

    SafeArea {
        id: overlaySafeArea

        Rectangle {
            id: fullscreenBackground

            anchors.fill: parent
            color: DesignTokens.colorBackgroundPanelBase
            opacity: sidebarSettings.isSmallScreenLayout && sidebarSettings.isOpen ? 1 : 0
            visible: opacity > 0
        }

        OverlaySidebarSettings {
            id: sidebarSettings

            anchors.fill: parent
        }

        Loader {
            id: snackbarLoader

            readonly property bool hasContent: item !== null && (item as Item).implicitHeight > 0

            active: internal.viewState !== AppState.Stage
            anchors.bottom: parent.bottom
            anchors.bottomMargin: hasContent ? DesignTokens.sizeSpacingSmall : -DesignTokens.sizeSpacingLarge
            anchors.left: parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingSmall
            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingSmall
            objectName: "AppStateViews snackbar area"

            sourceComponent: SnackbarMessages {}

            Behavior on anchors.bottomMargin {
                NumberAnimation {
                    duration: DesignTokens.timeDurationNormal
                }
            }
        }

        // The web build's promotional dialog; it never opens elsewhere.
        Loader {
            active: Platform.osWasm
            anchors.fill: parent
            source: "qrc:/qt/qml/Corvane/Components/DialogMarketingWebToAppConversion.qml"
        }
    }

    Rectangle {
        readonly property int environment: App.clientService.platformEnv ? App.clientService.platformEnv.environment : -1

        anchors.bottom: parent.bottom
        anchors.bottomMargin: 5
        anchors.left: parent.left
        anchors.leftMargin: 5
        color: environment === 0 ? DesignTokens.colorBrandBase : environment === 1 ? DesignTokens.colorBaseOrange600
                                                                                     : DesignTokens.colorIconHint
        height: width
        objectName: "AppStateViews environment dot"
        radius: width / 2
        visible: App.devMode
        width: 5
    }
}
