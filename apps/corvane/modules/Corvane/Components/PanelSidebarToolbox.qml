import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The room's toolbox: the tools moderators shared, one card each, or an empty
// state while there are none; below them, for those who have them, the
// room-wide controls behind "Tool manager". Every action goes back to the
// toolbox manager; the panel itself keeps nothing.
PanelSidebarBase {
    id: root

    objectName: "PanelSidebarToolbox"
    title: I18n.dTr("panel", "tr_toolbox")

    content: Item {
        id: body

        readonly property var cards: typeof app !== "undefined" && !!app ? app.toolboxCardProxyModel : null
        readonly property bool hasCards: !!cards && cards.size > 0
        // The toolbox service sends these keys as card titles and option
        // texts; naming them here keeps them in the catalogues.
        readonly property var translationAnchors: [I18n.dTr("toolbox", "tr_open"), I18n.dTr("toolbox", "tr_edit"),
            I18n.dTr("toolbox", "tr_delete"), I18n.dTr("toolbox", "tr_external_tool"),
            I18n.dTr("toolbox", "tr_whiteboard"), I18n.dTr("toolbox", "tr_poll")]

        anchors.fill: parent
        objectName: "PanelSidebarToolbox content"

        ToolboxOptionProxyModel {
            id: controls

            filterType: ToolboxOptionType.Button
            sourceModel: App.toolboxManager ? App.toolboxManager.controlModel : null
        }

        Loader {
            id: listLoader

            active: body.hasCards
            anchors.bottom: footer.visible ? footer.top : parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            objectName: "PanelSidebarToolbox list loader"
            opacity: status === Loader.Ready ? 1 : 0

            Behavior on opacity {
                NumberAnimation {
                    duration: DesignTokens.timeDurationFast
                }
            }

            sourceComponent: Item {
                ListView {
                    id: list

                    anchors.fill: parent
                    boundsBehavior: Flickable.StopAtBounds
                    bottomMargin: DesignTokens.sizeSpacingXSmall
                    clip: true
                    model: body.cards
                    objectName: "PanelSidebarToolbox cards"
                    spacing: DesignTokens.sizeSpacingXSmall
                    topMargin: DesignTokens.sizeSpacingXSmall

                    delegate: ListItemToolboxCard {
                        required property var model

                        anchors.left: parent ? parent.left : undefined
                        anchors.leftMargin: DesignTokens.sizeSpacingXSmall
                        anchors.right: parent ? parent.right : undefined
                        anchors.rightMargin: DesignTokens.sizeSpacingXSmall
                        card: model.card
                    }
                }
                PanelFadeout {
                    anchors.top: list.top
                    objectName: "PanelSidebarToolbox top fade"
                    show: !list.atYBeginning
                }
                PanelFadeout {
                    anchors.bottom: list.bottom
                    invert: true
                    objectName: "PanelSidebarToolbox bottom fade"
                    show: !list.atYEnd
                }
            }
        }
        InfoEmptyState {
            anchors.left: parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingSmall
            anchors.right: parent.right
            anchors.rightMargin: DesignTokens.sizeSpacingSmall
            anchors.verticalCenter: parent.verticalCenter
            description: I18n.dTr("toolbox", "tr_toolbox_empty_state_description")
            icon.name: Icons.iconToolbox
            objectName: "PanelSidebarToolbox empty state"
            show: !body.hasCards
            text: I18n.dTr("toolbox", "tr_toolbox")
        }
        Item {
            id: footer

            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            height: DesignTokens.sizeHeightListItemLarge
            objectName: "PanelSidebarToolbox footer"
            visible: controls.size > 0

            onVisibleChanged: {
                if (!visible)
                    toolManagerMenu.close();
            }

            ButtonAccent {
                id: toolManagerButton

                anchors.centerIn: parent
                height: DesignTokens.sizeHeightButtonXLarge
                objectName: "PanelSidebarToolbox tool manager"
                preferredWidth: DesignTokens.sizeWidthButtonMinWidthXxxLarge
                text: I18n.dTr("control", "tr_tool_manager")

                onClicked: toolManagerMenu.toggle()

                DialogToolboxContext {
                    id: toolManagerMenu

                    behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.Center
                    behavior.attached.verticalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
                    objectName: "PanelSidebarToolbox tool manager menu"
                    options: controls
                }
            }
        }
    }
}
