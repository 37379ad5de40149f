import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Analytics
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util

// The frame of a full-window view: the back button and the logo at top left,
// help and settings at top right, the legal footer at the bottom, and the
// view's content filling the rest. The back key clicks the back button while
// going back is allowed. Each time the view shows, it counts as a page view.
SafeArea {
    id: root

    property bool allowGoBackAction: false
    readonly property alias analyticsPulse: analyticsPulseObject
    readonly property alias backButton: backButtonItem
    readonly property alias backgroundItems: backgroundItemsItem
    default property alias content: contentArea.data
    readonly property alias contentItem: contentArea
    readonly property alias footerLegal: footerLegalItem
    readonly property alias headerOptionsLeft: headerLeft
    readonly property alias headerOptionsRight: headerRight
    readonly property int headerHeight: Math.max(headerLeft.height, headerRight.height)
    readonly property alias helpButton: helpButtonItem
    readonly property alias keyboardControl: keyboardControlItem
    readonly property alias logo: logoItem
    readonly property alias settingsButton: settingsButtonItem
    property bool showBackgroundItems: true

    signal goBack

    ZentraControls.KeyboardControl {
        id: keyboardControlItem

        anchors.fill: parent
        anchors.margins: DesignTokens.sizeSpacingSmall
        objectName: "BaseAppStateView KeyboardControl"

        onKeyBackPressed: event => {
            if (!root.allowGoBackAction)
                return;
            backButtonItem.clicked();
            event.accepted = true;
        }

        Item {
            id: contentArea

            anchors.fill: parent
        }

        Item {
            id: backgroundItemsItem

            anchors.fill: parent
            visible: root.showBackgroundItems

            Row {
                id: headerLeft

                anchors.left: parent.left
                anchors.top: parent.top
                spacing: DesignTokens.sizeSpacingXSmall

                ButtonRoundBack {
                    id: backButtonItem

                    anchors.verticalCenter: parent.verticalCenter
                    enabled: root.allowGoBackAction
                    size: DesignTokens.sizeHeightButtonSmall
                    visible: root.allowGoBackAction

                    onClicked: root.goBack()
                }
                DividerVertical {
                    anchors.verticalCenter: parent.verticalCenter
                    height: DesignTokens.sizeHeightButtonSmall / 2
                    visible: backButtonItem.visible && logoItem.visible
                }
                Logo {
                    id: logoItem

                    anchors.verticalCenter: parent.verticalCenter
                    canShowEnvBadge: true
                    height: DesignTokens.sizeFontXLarge
                }
            }

            Row {
                id: headerRight

                anchors.right: parent.right
                anchors.top: parent.top
                spacing: DesignTokens.sizeSpacingXSmall

                ButtonRound {
                    id: helpButtonItem

                    colorContentFlat: DesignTokens.colorIconPrimary
                    flat: true
                    icon.name: Icons.iconHelp
                    iconSize: DesignTokens.sizeIconSmall
                    text: I18n.dTr("control", "tr_help")

                    onClicked: ExternalLink.supportCenter("")
                }
                ButtonRound {
                    id: settingsButtonItem

                    colorContentFlat: DesignTokens.colorIconPrimary
                    flat: true
                    icon.name: Icons.iconSettings
                    iconSize: DesignTokens.sizeIconSmall
                    text: I18n.dTr("control", "tr_settings")

                    onClicked: app.toggleAppStateSettingsSidebar()
                }
            }

            FooterLegal {
                id: footerLegalItem

                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
            }
        }
    }

    AnalyticsTrackerAppState {
        id: analyticsPulseObject

        view: root
    }
}
