import QtQuick
import Zentra
import Corvane
import Corvane.Analytics
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The view outside a room: the company's logo and name with the company
// switch, the menu (search, settings, help, own profile) and below it the
// meetings and rooms. While it exists the directory and the meetings are
// polled.
SafeArea {
    id: root

    // How long the first directory fetch may take before the view says that
    // the room list is still loading (it keeps waiting).
    property int initialFetchTimeout: 20000
    property bool keepLoaded: false

    anchors.fill: parent

    Component.onCompleted: {
        if (App.platformManager && App.platformManager.initialFetchCompleted)
            keepLoaded = true;
    }

    PlatformServiceEnabler {}
    MeetingServiceEnabler {}
    AppStateBusyIndicatorEnabler {
        active: !root.keepLoaded && !internal.stillLoadingShown
    }
    Timer {
        id: fetchTimeout

        interval: root.initialFetchTimeout
        running: !contentLoader.active

        onTriggered: internal.timedOut = true
    }
    QtObject {
        id: internal

        readonly property bool stillLoadingShown: !contentLoader.active
                                                  && (timedOut || (!!App.platformManager && App.platformManager.hasStaleData))
        property bool timedOut: false
    }

    // The directory has not answered for a long time: say so, keep waiting.
    Column {
        anchors.centerIn: parent
        objectName: "HomeView still loading"
        spacing: DesignTokens.sizeSpacingSmall
        visible: internal.stillLoadingShown
        width: Math.min(400, parent.width - 2 * DesignTokens.sizeSpacingMedium)

        InfoEmptyState {
            icon.name: Icons.iconWarning
            text: I18n.dTr("app", "tr_room_list_still_loading")
            width: parent.width
        }
        TextLink {
            anchors.horizontalCenter: parent.horizontalCenter
            linkText: I18n.dTr("app", "tr_room_list_still_loading_help")
            objectName: "HomeView support link"

            onClicked: ExternalLink.supportCenter()
        }
    }

    // Once made, the content stays, even when a company switch clears the directory.
    Connections {
        function onInitialFetchCompletedChanged() {
            if (App.platformManager.initialFetchCompleted)
                root.keepLoaded = true;
        }

        target: App.platformManager
    }
    Loader {
        id: contentLoader

        active: root.keepLoaded
        anchors.fill: parent
        focus: true

        sourceComponent: HomeViewContent {}
    }

    component HomeViewContent: FocusScope {
        id: content

        readonly property bool hasSeveralCompanies: accountSwitchDialog.companyProxyModel.size > 1

        Accessible.name: I18n.dTr("accessible", "tr_home_view")
        Accessible.role: Accessible.Pane
        objectName: "HomeView content"

        Component.onCompleted: {
            const suppressed = App.devMode && !!app.settingsDev && app.settingsDev.hideAccountSelectOnStartup.value === true;
            if (!suppressed && hasSeveralCompanies && app.autoShowCompanySwitchDialog) {
                app.autoShowCompanySwitchDialog = false;
                accountSwitchDialog.open();
            }
        }

        PlatformSelfUserInfo {
            id: selfUserInfo
        }
        DialogPlatformAccountSwitch {
            id: accountSwitchDialog

            objectName: "HomeView company choice"
        }
        DialogPlatformLogoutAlert {
            id: logoutDialog

            objectName: "HomeView logout"
        }
        DialogPlatformSelfUserProfile {
            id: profileDialog

            objectName: "HomeView profile"
            platformSelfUserInfo: selfUserInfo
            showCompanySwitchButton: content.hasSeveralCompanies

            onWantsToLogout: {
                profileDialog.close();
                logoutDialog.open();
            }
            onWantsToSwitchCompany: {
                profileDialog.close();
                accountSwitchDialog.open();
            }
        }

        Item {
            id: header

            readonly property bool narrow: !!app.screenBreakpointHelper && app.screenBreakpointHelper.widthBelowMD

            anchors.left: parent.left
            anchors.margins: DesignTokens.sizeSpacingSmall
            anchors.right: parent.right
            anchors.top: parent.top
            height: Math.max(logo.visible ? logo.height : 0, menu.height)
            objectName: "HomeView header"

            Logo {
                id: logo

                anchors.left: parent.left
                anchors.top: parent.top
                canShowEnvBadge: true
                height: DesignTokens.sizeHeightButtonLarge
                objectName: "HomeView logo"
                visible: !header.narrow

                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    enabled: content.hasSeveralCompanies && logo.visible
                    objectName: "HomeView logo area"

                    onClicked: accountSwitchDialog.open()
                }
            }
            Item {
                id: companyNameBox

                anchors.bottom: logo.visible && !logo.isCustomLogo ? logo.bottom : (logo.visible ? undefined : menu.bottom)
                anchors.left: logo.visible ? logo.right : parent.left
                anchors.leftMargin: logo.visible ? (logo.isCustomLogo ? DesignTokens.sizeSpacingSmall : DesignTokens.sizeSpacingXSmall) : 0
                anchors.right: menu.left
                anchors.rightMargin: DesignTokens.sizeSpacingXSmall
                anchors.verticalCenter: logo.visible && logo.isCustomLogo ? logo.verticalCenter : undefined
                height: DesignTokens.sizeHeightInputMedium

                Text {
                    id: companyName

                    anchors.left: parent.left
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.verticalCenterOffset: logo.visible && !logo.isCustomLogo ? 11 : 0
                    color: DesignTokens.colorFontPrimary
                    elide: Text.ElideRight
                    objectName: "HomeView company name"
                    size: DesignTokens.sizeFontLarge
                    text: App.clientService.company ? Utils.shownName(App.clientService.company.displayName) : ""
                    width: Math.min(implicitWidth, parent.width)
                }
                MouseArea {
                    anchors.fill: companyName
                    cursorShape: Qt.PointingHandCursor
                    enabled: content.hasSeveralCompanies
                    objectName: "HomeView company name area"

                    onClicked: accountSwitchDialog.open()
                }
            }
            Row {
                id: menu

                anchors.right: parent.right
                anchors.top: parent.top
                height: DesignTokens.sizeHeightInputMedium
                objectName: "HomeView menu"
                spacing: DesignTokens.sizeSpacingXSmall

                ButtonRound {
                    anchors.verticalCenter: parent.verticalCenter
                    // The directory search comes with its own dialog.
                    enabled: !!app.dialogPlatformSearch
                    flat: true
                    icon.name: Icons.iconSearch
                    objectName: "HomeView search"
                    shortcut: UserShortcuts.searchToggle
                    text: I18n.dTr("control", "tr_search")

                    onClicked: app.dialogPlatformSearch.toggle()
                }
                ButtonRound {
                    anchors.verticalCenter: parent.verticalCenter
                    flat: true
                    icon.name: Icons.iconSettings
                    iconSize: DesignTokens.sizeIconSmall
                    objectName: "HomeView settings"
                    text: I18n.dTr("control", "tr_settings")

                    onClicked: app.toggleAppStateSettingsSidebar()
                }
                ButtonRound {
                    anchors.verticalCenter: parent.verticalCenter
                    flat: true
                    icon.name: Icons.iconHelp
                    iconSize: DesignTokens.sizeIconSmall
                    objectName: "HomeView help"
                    text: I18n.dTr("control", "tr_help")

                    onClicked: ExternalLink.supportCenter()
                }
                ButtonRound {
                    anchors.verticalCenter: parent.verticalCenter
                    icon.name: Icons.iconAccountSwitch
                    objectName: "HomeView switch company icon"
                    text: I18n.dTr("app", "tr_switch_company")
                    visible: content.hasSeveralCompanies && app.denseLayout === true

                    onClicked: accountSwitchDialog.open()
                }
                Button {
                    anchors.verticalCenter: parent.verticalCenter
                    objectName: "HomeView switch company"
                    text: I18n.dTr("app", "tr_switch_company")
                    visible: content.hasSeveralCompanies && app.denseLayout !== true

                    onClicked: accountSwitchDialog.open()
                }
                SpacingSmall {}
                DividerVertical {
                    anchors.verticalCenter: parent.verticalCenter
                }
                SpacingXSmall {}
                Button {
                    id: nameButton

                    readonly property bool loading: selfUserInfo.name === ""

                    Accessible.name: loading ? I18n.dTr("accessible", "tr_loading_content") : text
                    anchors.verticalCenter: parent.verticalCenter
                    busy: loading
                    flat: true
                    maximumWidth: Math.min(DesignTokens.sizeWidthButtonMinWidthXLarge, 0.3 * content.width)
                    objectName: "HomeView name"
                    text: Utils.shownName(selfUserInfo.name)
                    // While busy the button has no label: its tooltip says what it waits for.
                    Tooltip.text: loading ? I18n.dTr("accessible", "tr_loading_content") : text
                    visible: app.denseLayout !== true

                    onClicked: profileDialog.open()
                }
                Avatar {
                    Accessible.name: selfUserInfo.name !== "" ? Utils.shownName(selfUserInfo.name) : I18n.dTr("accessible", "tr_loading_content")
                    Accessible.role: Accessible.Button
                    anchors.verticalCenter: parent.verticalCenter
                    cursorShape: Qt.PointingHandCursor
                    initials: selfUserInfo.initials
                    objectName: "HomeView avatar"

                    onClicked: profileDialog.open()
                }
            }
        }

        Loader {
            id: roomListLoader

            active: !!App.meetingManager && App.meetingManager.initialFetchCompleted && App.platformManager.initialFetchCompleted
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: header.bottom
            focus: true
            objectName: "HomeView room list"

            sourceComponent: HomeViewRoomList {
                show: roomListLoader.status === Loader.Ready
            }
        }
        AppStateBusyIndicatorEnabler {
            active: !roomListLoader.active
        }
    }

    // Each time the view shows, it counts as a page view.
    AnalyticsTrackerAppState {
        view: root
    }
}
