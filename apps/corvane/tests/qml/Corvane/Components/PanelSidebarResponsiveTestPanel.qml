import QtQuick
import Corvane
import Corvane.Components
import Corvane.UIKit

// A two-part panel built as the members of the responsive base are: the
// room's participants (primary) and the waiting room (secondary) side by
// side in a row, each a PanelSidebarBase bound to the base's values, and a
// tab bar with one tab per content type.
PanelSidebarResponsiveBase {
    id: root

    // The two sub-panels once the content is built.
    readonly property Item primaryPanel: contentItem ? contentItem.children[0] : null
    readonly property Item secondaryPanel: contentItem ? contentItem.children[1] : null

    contentPanelManagerTypePrimaryContent: ContentPanelManager.RoomSubrooms
    contentPanelManagerTypeSecondaryContent: ContentPanelManager.WaitingRoomControl
    enableDropShadow: false
    title: "Responsive test panel"

    content: Row {
        spacing: root.rowSpacing
        width: root.width

        PanelSidebarBase {
            background.visible: root.backgroundVisible
            enableDropShadow: root.enableDropShadowContent
            height: parent.height
            load: root.subviewPrimaryContentAvailable
            radius: root.radius
            show: root.showPrimaryContent
            title: "Primary"
            width: root.contentWidth

            content: Text {
                objectName: "primary content"
                padding: 16
                text: "Room"
            }
        }
        PanelSidebarBase {
            background.visible: root.backgroundVisible
            enableDropShadow: root.enableDropShadowContent
            height: parent.height
            load: root.subviewSecondaryContentAvailable
            radius: root.radius
            show: root.showSecondaryContent
            title: "Secondary"
            width: root.contentWidth

            content: Text {
                objectName: "secondary content"
                padding: 16
                text: "Waiting room"
            }
        }
    }
    header: Row {
        height: 40

        Button {
            text: "Room"

            onClicked: root.contentPanelManager.showContentType(ContentPanelManager.RoomSubrooms)
        }
        Button {
            text: "Waiting room"

            onClicked: root.contentPanelManager.showContentType(ContentPanelManager.WaitingRoomControl)
        }
    }
}
