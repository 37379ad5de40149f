import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// A row of the list of shared content: the sharer's name, their screen as a
// live thumbnail (or an icon), and a button that shows that share on the
// stage. A double click puts the share in a window of its own or back.
ListItemSelectMenuSingleLine {
    id: root

    property bool allowPopoutContextMenu: true
    // The row's place in the selector's model.
    property int rowIndex: -1
    property User user: null
    property UserSelector userMediaSelector: app.userMediaSelector
    property color videoThumbRadiusOverlayColor: DesignTokens.colorBackgroundBase

    signal itemSelected

    // Shows this row's share on the stage.
    function select() {
        console.assert(!!root.userMediaSelector, "user selector not defined!");
        if (!root.userMediaSelector)
            return;
        root.userMediaSelector.selectIndex(root.rowIndex);
        root.itemSelected();
    }

    acceptedButtons: Qt.LeftButton | Qt.RightButton
    checked: !!root.user && !!root.userMediaSelector && root.userMediaSelector.selectedUser === root.user
    contentLeftMargin: DesignTokens.sizeSpacingXSmall
    hoverEnabled: true
    objectName: "ListItemMediaShare"
    preferredHeight: Platform.deviceDesktop ? DesignTokens.sizeHeightListItemXSmall : DesignTokens.sizeHeightListItemSmall
    primarySize: DesignTokens.sizeSpacingMedium
    text: root.user ? Utils.shownName(root.user.name) : ""

    primary.children: Item {
        anchors.fill: parent

        Rectangle {
            id: iconCircle

            anchors.centerIn: parent
            color: root.checked ? DesignTokens.colorFeedbackInfoBase : DesignTokens.colorBaseTransparent
            height: width
            objectName: "ListItemMediaShare icon"
            radius: width / 2
            visible: root.state !== "videoThumbPrimary"
            width: parent.width

            Icon {
                anchors.centerIn: parent
                color: root.checked ? DesignTokens.colorBaseWhite : DesignTokens.colorIconSecondary
                name: Icons.iconDesktopWindows
                size: DesignTokens.sizeIconXSmall
            }
        }
        Loader {
            id: thumbLoader

            active: root.state === "videoThumbPrimary"
            anchors.fill: parent
            objectName: "ListItemMediaShare thumbnail"

            sourceComponent: UserVideoElement {
                displayIndicatorFrame: root.checked || root.isHovered
                radius: DesignTokens.sizeSpacingXSmall
                radiusOverlayColor: root.checked || root.isHovered ? root.background.color
                                                                   : root.videoThumbRadiusOverlayColor
                style: UserVideoElement.Style.StyleIcon
                type: UserVideoElement.Type.TypeScreen
                user: root.user
            }
        }
    }
    secondary.children: ButtonAccent {
        activeFocusOnKeyboardNav: false
        activeFocusOnTab: false
        anchors.verticalCenter: parent.verticalCenter
        enabled: Platform.primaryInputDeviceMouse && !root.checked
        implicitHeight: DesignTokens.sizeHeightButtonMedium
        objectName: "ListItemMediaShare button"
        preferredWidth: DesignTokens.sizeWidthButtonMinWidthSmall + DesignTokens.sizeSpacingSmall
        text: enabled ? I18n.dTr("control", "tr_select") : I18n.dTr("control", "tr_selected")
        visible: root.isHovered || (root.checked && root.width >= 320)

        onClicked: root.select()
    }
    states: State {
        name: "videoThumbPrimary"
        when: !!app.speakerViewSettings && app.speakerViewSettings.showMediaThumbnails

        PropertyChanges {
            contentLeftMargin: DesignTokens.sizeSpacingSmall
            preferredHeight: DesignTokens.sizeHeightListItemXSmall
            primarySize: DesignTokens.sizeWidthListItemPrimarySmall
            target: root
        }
    }

    onClicked: mouse => {
        if (!mouse || mouse.button === Qt.LeftButton) {
            root.select();
            return;
        }
        if (mouse.button === Qt.RightButton && root.allowPopoutContextMenu)
            popoutMenu.openAtPoint(root, Qt.point(mouse.x, mouse.y));
    }

    Connections {
        function onDoubleClicked(mouse) {
            if (mouse.button === Qt.LeftButton && Platform.osSupportsMultiWindow && root.user)
                root.user.mediaVideoPoppedOut = !root.user.mediaVideoPoppedOut;
        }

        target: root.mouseArea
    }
    SelectMenuPopoutContent {
        id: popoutMenu

        checked: !!root.user && root.user.mediaVideoPoppedOut
        enabled: Platform.osSupportsMultiWindow && root.allowPopoutContextMenu
        objectName: "ListItemMediaShare menu"

        onClicked: {
            if (root.user)
                root.user.mediaVideoPoppedOut = !root.user.mediaVideoPoppedOut;
        }
    }
}
