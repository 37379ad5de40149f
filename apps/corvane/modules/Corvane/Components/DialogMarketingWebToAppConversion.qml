import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The web build's invitation to the installed app. It opens two seconds
// after the sign-in or quick-setup view comes, until the user has answered it
// once; elsewhere it never opens.
DialogLoader {
    id: root

    readonly property int actionButtonBreakpoint: 520
    readonly property int contentColumnWeight: 3
    readonly property int dialogPreferredWidth: 900
    readonly property real featureBackgroundOpacity: 0.2
    readonly property int featureHeadingFontWeight: 800
    readonly property int featureVisibilityHeightMin: 640
    readonly property int featureVisibilityWidthMin: 400
    readonly property int marketingImageBreakpoint: 650
    readonly property int marketingImageWeight: 2
    readonly property int openDelayMs: 2000
    readonly property int titleFontWeight: 900
    readonly property bool dismissed: !!app.settingsMarketing && app.settingsMarketing.webToAppDialogDismissed.value === true

    // Either answer counts: the dialog never opens again.
    function setDismissed() {
        if (app.settingsMarketing)
            app.settingsMarketing.webToAppDialogDismissed.value = true;
    }

    anchors.fill: parent

    Connections {
        function onViewStateChanged(viewState) {
            if (!Platform.osWasm || root.dismissed)
                return;
            if (viewState === AppState.QuickSetup || viewState === AppState.Login)
                openDelay.restart();
        }

        target: App.appState
    }

    Timer {
        id: openDelay

        interval: root.openDelayMs

        onTriggered: {
            if (!root.dismissed)
                root.open();
        }
    }

    sourceComponent: Dialog {
        applyFontScaleFactorToPreferredWidth: false
        preferredWidth: root.dialogPreferredWidth

        Column {
            id: content

            padding: DesignTokens.sizeSpacingMedium
            spacing: DesignTokens.sizeSpacingMedium
            width: parent ? parent.width : 0

            Row {
                id: columns

                readonly property real innerWidth: content.width - 2 * content.padding
                readonly property bool showPicture: innerWidth > root.marketingImageBreakpoint

                objectName: "DialogMarketingWebToAppConversion columns"
                spacing: DesignTokens.sizeSpacingMedium
                width: innerWidth

                Column {
                    id: textColumn

                    spacing: DesignTokens.sizeSpacingSmall
                    width: columns.showPicture ? (columns.width - columns.spacing) * root.contentColumnWeight
                                                 / (root.contentColumnWeight + root.marketingImageWeight)
                                               : columns.width

                    TextH2 {
                        text: I18n.dTr("marketing", "tr_web_to_app_title")
                        weight: root.titleFontWeight
                        width: parent.width
                        wrapMode: Text.Wrap
                    }
                    Text {
                        text: I18n.dTr("marketing", "tr_web_to_app_subtitle_1")
                        width: parent.width
                        wrapMode: Text.Wrap
                    }
                    Text {
                        color: DesignTokens.colorFontPrimary
                        text: I18n.dTr("marketing", "tr_web_to_app_subtitle_2")
                        weight: DesignTokens.weightFontMedium
                        width: parent.width
                        wrapMode: Text.Wrap
                    }
                    Item {
                        height: featureColumn.implicitHeight + 2 * DesignTokens.sizeSpacingSmall
                        objectName: "DialogMarketingWebToAppConversion features"
                        visible: columns.width >= root.featureVisibilityWidthMin && root.height >= root.featureVisibilityHeightMin
                        width: parent.width

                        Rectangle {
                            anchors.fill: parent
                            color: DesignTokens.colorFeedbackInfoLight1
                            opacity: root.featureBackgroundOpacity
                            radius: DesignTokens.sizeRadiusPanelBase
                        }
                        Column {
                            id: featureColumn

                            anchors.left: parent.left
                            anchors.margins: DesignTokens.sizeSpacingSmall
                            anchors.right: parent.right
                            anchors.top: parent.top
                            spacing: DesignTokens.sizeSpacingSmall

                            Text {
                                text: I18n.dTr("marketing", "tr_web_to_app_upgrade_heading")
                                weight: root.featureHeadingFontWeight
                                width: parent.width
                                wrapMode: Text.Wrap
                            }
                            Repeater {
                                model: [
                                    { icon: Icons.iconSpeakerView, text: I18n.dTr("marketing", "tr_web_to_app_feature_quality") },
                                    { icon: Icons.iconMediaShare, text: I18n.dTr("marketing", "tr_web_to_app_feature_sharing") },
                                    { icon: Icons.iconRadioButtonChecked, text: I18n.dTr("marketing", "tr_web_to_app_feature_recording") }
                                ]

                                delegate: Row {
                                    required property var modelData

                                    spacing: DesignTokens.sizeSpacingSmall
                                    width: featureColumn.width

                                    Rectangle {
                                        color: DesignTokens.colorFeedbackInfoBase
                                        height: width
                                        radius: width / 2
                                        width: DesignTokens.sizeHeightButtonMedium

                                        Icon {
                                            anchors.centerIn: parent
                                            color: DesignTokens.colorBaseWhite
                                            size: DesignTokens.sizeIconSmall
                                            source: modelData.icon
                                        }
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: modelData.text
                                        weight: DesignTokens.weightFontMedium
                                        width: parent.width - DesignTokens.sizeHeightButtonMedium - parent.spacing
                                        wrapMode: Text.Wrap
                                    }
                                }
                            }
                        }
                    }
                }
                Image {
                    fillMode: Image.PreserveAspectCrop
                    height: textColumn.height
                    objectName: "DialogMarketingWebToAppConversion picture"
                    source: "qrc:/qt/qml/Corvane/Assets/Decoration/corvane-marketing-04.jpg"
                    visible: columns.showPicture
                    width: columns.width - textColumn.width - columns.spacing

                    RadiusOverlay {
                        anchors.fill: parent
                        color: DesignTokens.colorBackgroundPanelBase
                        radius: DesignTokens.sizeRadiusPanelBase
                    }
                }
            }
            Divider {
                width: columns.width
            }
            Grid {
                id: actions

                readonly property bool stacked: columns.width < root.actionButtonBreakpoint

                columnSpacing: DesignTokens.sizeSpacingSmall
                columns: stacked ? 1 : 2
                objectName: "DialogMarketingWebToAppConversion actions"
                rowSpacing: DesignTokens.sizeSpacingSmall
                width: columns.width

                Button {
                    boldLabel: true
                    icon.name: Icons.iconOpenInNew
                    implicitHeight: DesignTokens.sizeHeightButtonXLarge
                    objectName: "DialogMarketingWebToAppConversion download button"
                    preferredWidth: actions.stacked ? actions.width : 0
                    text: I18n.dTr("marketing", "tr_web_to_app_button_download")

                    onClicked: {
                        root.setDismissed();
                        ExternalLink.downloads();
                        root.close();
                    }
                }
                Item {
                    height: continueButton.height
                    width: actions.stacked ? actions.width : actions.width - actions.children[0].width - actions.columnSpacing

                    ButtonAccent {
                        id: continueButton

                        anchors.right: parent.right
                        boldLabel: true
                        icon.name: Icons.iconChevronRight
                        implicitHeight: DesignTokens.sizeHeightButtonXLarge
                        objectName: "DialogMarketingWebToAppConversion continue button"
                        preferredWidth: actions.stacked ? actions.width : DesignTokens.sizeWidthButtonMinWidthLarge
                        text: I18n.dTr("marketing", "tr_web_to_app_button_continue")

                        onClicked: {
                            root.setDismissed();
                            root.close();
                        }
                    }
                }
            }
        }
    }
}
