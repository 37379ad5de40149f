import QtQuick
import Corvane
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The first start: a greeting, the accessibility, general and device
// settings to adjust before anything else, and "Continue". The settings pages
// change the application settings directly, so what is set here stays. While
// a page is open it has the whole panel.
PanelAppStateView {
    id: root

    // What the platform offers to choose; the device entry reads and shows by them.
    property bool audioDeviceSelection: PlatformUIFeatures.audioDeviceSelectionSupport
    property bool cameraDeviceSelection: PlatformUIFeatures.faceCameraDeviceSelectionSupport
    readonly property alias continueButton: continueButtonItem
    readonly property bool pageOpen: !stack.atRoot
    readonly property alias stackView: stack

    // The pages are sized to their content up to the panel's room, except on a small screen.
    readonly property bool pagesAutoSize: !screenBreakpointIsSmallScreen

    function accept() {
        App.welcomeAccepted = true;
    }
    function pageHeight(page) {
        return page.autoSizeHeight ? (page.active ? page.implicitHeight : 0) : maxContentHeight;
    }

    footer: Item {
        implicitHeight: footerColumn.implicitHeight
        visible: !root.pageOpen
        width: parent ? parent.width : 0

        Column {
            id: footerColumn

            anchors.left: parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingSmall
            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingSmall

            SpacingXSmall {}
            ButtonAccent {
                id: continueButtonItem

                anchors.horizontalCenter: parent.horizontalCenter
                implicitHeight: DesignTokens.sizeHeightButtonXxLarge
                maximumWidth: footerColumn.width
                objectName: "WelcomeView continue button"
                preferredWidth: DesignTokens.sizeWidthButtonMinWidthXxxLarge
                text: I18n.dTr("control", "tr_continue")

                onClicked: root.accept()
            }
            SpacingMedium {}
        }
    }
    objectName: "WelcomeView"
    preferredWidth: 432
    showSmallScreenTitle: !pageOpen
    title: I18n.dTr("onboarding", "tr_welcome_title")
    viewSupportsXSSmallScreenHeightBreakpoint: true

    // An interact key on the panel (not taken by a control in it) continues.
    Connections {
        function onClicked() {
            if (!root.pageOpen)
                root.accept();
        }

        target: root.panel
    }

    Column {
        id: content

        width: parent ? parent.width : 0

        Column {
            id: welcomeHeader

            objectName: "WelcomeView header"
            visible: !root.pageOpen
            width: parent.width

            SpacingMedium {}
            Icon {
                anchors.horizontalCenter: parent.horizontalCenter
                color: DesignTokens.colorIconBrandAlt
                name: Icons.iconCorvaneIcon
                objectName: "WelcomeView product icon"
                size: DesignTokens.sizeIconXxLarge
                visible: root.height >= Style.appMinimumHeight
            }
            ListItemTitle {
                centeredTitle: true
                column.spacing: DesignTokens.sizeSpacingXxSmall
                objectName: "WelcomeView title"
                preferredHeight: DesignTokens.sizeHeightListItemMedium
                primaryText.size: DesignTokens.sizeFontXLarge
                secondaryText.horizontalAlignment: Text.AlignHCenter
                showDivider: false
                text: I18n.dTr("onboarding", "tr_welcome_title")
                description: I18n.dTr("onboarding", "tr_welcome_description")
                width: parent.width

                Component.onCompleted: primaryText.forceActiveFocus()
            }
        }
        StackView {
            id: stack

            readonly property real maxHeight: Math.max(0, root.maxContentHeight - (welcomeHeader.visible ? welcomeHeader.height : 0))

            objectName: "WelcomeView stack"
            rootView: entries
            width: parent.width

            Column {
                id: entries

                objectName: "WelcomeView entries"
                topPadding: DesignTokens.sizeSpacingXSmall
                bottomPadding: DesignTokens.sizeSpacingXSmall
                width: parent ? parent.width : 0

                ListItemEnterSubviewAccessibility {
                    objectName: "WelcomeView accessibility entry"
                    text: I18n.dTr("setting", "tr_accessibility_settings")
                    width: parent.width

                    onClicked: stack.push(accessibilityPage)
                }
                ListItemEnterSubView {
                    boldLabel: true
                    icon.name: Icons.iconSettings
                    objectName: "WelcomeView general entry"
                    text: I18n.dTr("setting", "tr_general_settings")
                    width: parent.width

                    onClicked: stack.push(generalPage)
                }
                ListItemEnterSubView {
                    icon.name: Icons.iconVideocam
                    objectName: "WelcomeView device entry"
                    text: root.audioDeviceSelection ? I18n.dTr("setting", "tr_device_settings")
                                                    : I18n.dTr("setting", "tr_camera_device_settings")
                    visible: root.cameraDeviceSelection || root.audioDeviceSelection
                    width: parent.width

                    onClicked: stack.push(devicePage)
                }
            }
            // The settings stack's own pages, each sized as the welcome panel wants.
            ListSubViewAccessibilitySettings {
                id: accessibilityPage

                autoSizeHeight: root.pagesAutoSize
                height: root.pageHeight(accessibilityPage)
                maxAutoHeight: root.maxContentHeight
                objectName: "WelcomeView accessibility page"
                title: I18n.dTr("setting", "tr_accessibility_settings")

                onGoBack: stack.pop()
                onGoToKeyboardShortcuts: stack.push(shortcutsPage)
            }
            ListSubViewKeyboardShortcuts {
                id: shortcutsPage

                autoSizeHeight: root.pagesAutoSize
                height: root.pageHeight(shortcutsPage)
                maxAutoHeight: root.maxContentHeight
                objectName: "WelcomeView keyboard shortcuts page"

                onGoBack: stack.pop()
            }
            ListSubViewGeneralSettings {
                id: generalPage

                autoSizeHeight: root.pagesAutoSize
                height: root.pageHeight(generalPage)
                maxAutoHeight: root.maxContentHeight
                objectName: "WelcomeView general page"

                onGoBack: stack.pop()
                onGoToBenchmark: stack.push(benchmarkPage)
                onGoToGeneralFeatureSettings: stack.push(featurePage)
            }
            ListSubViewGeneralFeatureSettings {
                id: featurePage

                autoSizeHeight: root.pagesAutoSize
                height: root.pageHeight(featurePage)
                maxAutoHeight: root.maxContentHeight
                objectName: "WelcomeView feature settings page"

                onGoBack: stack.pop()
            }
            ListSubViewBenchmark {
                id: benchmarkPage

                autoSizeHeight: root.pagesAutoSize
                height: root.pageHeight(benchmarkPage)
                maxAutoHeight: root.maxContentHeight
                objectName: "WelcomeView benchmark page"

                onGoBack: stack.pop()
            }
            ListSubViewInputDevices {
                id: devicePage

                audioDeviceSelectionSupported: root.audioDeviceSelection
                autoSizeHeight: root.pagesAutoSize
                height: root.pageHeight(devicePage)
                maxAutoHeight: root.maxContentHeight
                objectName: "WelcomeView device page"

                onGoBack: stack.pop()
            }
        }
    }
}
