import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The signed-in user's card: who is signed in, editing the profile on the web,
// logging out and, where the company can be managed here, the company view
// with the company switch. Each opening starts at the profile view.
DialogLoader {
    id: root

    property var platformSelfUserInfo: null
    property bool showCompanySwitchButton: false

    signal wantsToLogout
    signal wantsToSwitchCompany

    sourceComponent: Dialog {
        id: dialog

        property bool companyViewShown: false
        readonly property bool companySettingsAvailable: !!App.clientService && !!App.clientService.backendPermissions
                                                         && App.clientService.backendPermissions.manageCompany && Platform.osIOS
        readonly property var info: root.platformSelfUserInfo

        preferredWidth: companyViewShown ? DesignTokens.sizeWidthDialogSmall : 456

        Column {
            id: profileView

            objectName: "DialogPlatformSelfUserProfile profile"
            visible: !dialog.companyViewShown
            width: parent ? parent.width : 0

            SpacingXSmall {}
            Item {
                height: closeButton.height
                width: parent.width

                ButtonRoundClose {
                    id: closeButton

                    anchors.right: parent.right
                    anchors.rightMargin: DesignTokens.sizeSpacingXSmall
                    flat: true

                    onClicked: root.close()
                }
            }
            Avatar {
                anchors.horizontalCenter: parent.horizontalCenter
                initials: dialog.info ? dialog.info.initials : ""
                objectName: "DialogPlatformSelfUserProfile avatar"
                size: editButton.width
                visible: !(app.screenBreakpointHelper && app.screenBreakpointHelper.heightBelowSM)
            }
            SpacingSmall {}
            TextH4 {
                elide: Text.ElideMiddle
                horizontalAlignment: Text.AlignHCenter
                objectName: "DialogPlatformSelfUserProfile name"
                text: dialog.info ? Utils.shownName(dialog.info.name) : ""
                width: parent.width
            }
            Column {
                id: detail

                readonly property string city: dialog.info ? dialog.info.city : ""
                readonly property string email: dialog.info ? dialog.info.email : ""

                objectName: "DialogPlatformSelfUserProfile detail"
                visible: detailText.text !== ""
                width: parent.width

                SpacingXxSmall {}
                Text {
                    id: detailText

                    color: DesignTokens.colorFontSecondary
                    horizontalAlignment: Text.AlignHCenter
                    text: detail.city + (detail.city !== "" && detail.email !== "" ? " \u2022 " : "") + detail.email
                    width: parent.width
                    wrapMode: Text.Wrap
                }
            }
            SpacingMedium {}
            Column {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: DesignTokens.sizeSpacingXSmall

                ButtonAccent {
                    id: editButton

                    implicitHeight: DesignTokens.sizeHeightButtonXxLarge
                    objectName: "DialogPlatformSelfUserProfile edit"
                    preferredWidth: DesignTokens.sizeWidthButtonMinWidthXxLarge
                    text: I18n.dTr("control", "tr_edit_profile")
                    visible: detail.email !== ""

                    onClicked: ExternalLink.profile()
                }
                Button {
                    flat: true
                    implicitHeight: DesignTokens.sizeHeightButtonXxLarge
                    objectName: "DialogPlatformSelfUserProfile company settings"
                    preferredWidth: DesignTokens.sizeWidthButtonMinWidthXxLarge
                    text: I18n.dTr("dialog", "tr_company_general_settings")
                    visible: dialog.companySettingsAvailable

                    onClicked: dialog.companyViewShown = true
                }
            }
            SpacingXSmall {
                visible: !dialog.companySettingsAvailable
            }
            SpacingSmall {}
            Divider {
                anchors.left: parent.left
                anchors.leftMargin: DesignTokens.sizeSpacingLarge
                anchors.right: parent.right
                anchors.rightMargin: DesignTokens.sizeSpacingLarge
            }
            SpacingSmall {}
            Button {
                id: logoutButton

                anchors.horizontalCenter: parent.horizontalCenter
                flat: !isHovered
                implicitHeight: DesignTokens.sizeHeightButtonXxLarge
                objectName: "DialogPlatformSelfUserProfile logout"
                preferredWidth: DesignTokens.sizeWidthButtonMinWidthXxLarge
                text: I18n.dTr("control", "tr_logout")
                type: isHovered ? ComponentStyle.ButtonType.Danger : ComponentStyle.ButtonType.Base

                onClicked: root.wantsToLogout()
            }
            SpacingMedium {}
            SpacingXSmall {}
        }
        Loader {
            active: dialog.companyViewShown
            objectName: "DialogPlatformSelfUserProfile company"
            visible: active
            width: parent ? parent.width : 0

            sourceComponent: Column {
                SpacingSmall {}
                Item {
                    height: DesignTokens.sizeHeightListItemXxSmall
                    width: parent.width

                    ButtonRoundBack {
                        id: backButton

                        anchors.left: parent.left
                        anchors.leftMargin: DesignTokens.sizeSpacingSmall
                        anchors.verticalCenter: parent.verticalCenter
                        flat: true
                        size: DesignTokens.sizeHeightButtonLarge

                        onClicked: dialog.companyViewShown = false
                    }
                    Text {
                        anchors.left: backButton.right
                        anchors.leftMargin: DesignTokens.sizeSpacingXSmall
                        anchors.right: parent.right
                        anchors.rightMargin: DesignTokens.sizeSpacingSmall
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        objectName: "DialogPlatformSelfUserProfile company title"
                        text: I18n.dTr("dialog", "tr_company_general_settings_title")
                              .arg(Utils.escapeHtml(App.clientService.company ? Utils.shownName(App.clientService.company.displayName) : ""))
                        textFormat: Text.StyledText
                        weight: DesignTokens.weightFontMedium
                    }
                }
                SpacingSmall {}
                Column {
                    spacing: DesignTokens.sizeSpacingXxSmall
                    width: parent.width

                    ListItemSingleLine {
                        interactive: true
                        objectName: "DialogPlatformSelfUserProfile company management"
                        preferredHeight: DesignTokens.sizeHeightListItemXxSmall
                        text: I18n.dTr("dialog", "tr_company_management")

                        primary.children: IconListItem {
                            anchors.centerIn: parent
                            name: Icons.iconSettings
                        }

                        onClicked: ExternalLink.companyGeneralSettings()
                    }
                    ListItemSingleLine {
                        interactive: true
                        objectName: "DialogPlatformSelfUserProfile switch company"
                        preferredHeight: DesignTokens.sizeHeightListItemXxSmall
                        text: I18n.dTr("app", "tr_switch_company")
                        visible: root.showCompanySwitchButton

                        primary.children: IconListItem {
                            anchors.centerIn: parent
                            name: Icons.iconAccountSwitch
                        }

                        onClicked: root.wantsToSwitchCompany()
                    }
                }
                SpacingSmall {}
            }
        }
    }
}
