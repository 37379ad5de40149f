import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The company's rooms one level at a time: the static rooms and departments
// of the top level or of one department. A department's row slides its level
// in from the right; the breadcrumb bar above a department's level leads back
// to the top level or to any department of its path, sliding in from the left.
// Until the user first navigates, the level follows the department of the room
// the session is in.
BasePushView {
    id: root

    property bool allowMoreOptionsContextMenu: false
    readonly property bool atRoot: !parentRoom
    readonly property alias breadcrumbDivider: divider
    readonly property alias column: rowsColumn
    property bool denseLayout: false
    property bool includeTopMargin: true
    readonly property alias parentRoom: internal.parentRoom
    property bool preferToShowControlsOnHover: false
    readonly property alias roomProxyModel: proxy

    // Shows the level of the department |room| (null: the top level); any
    // other room leaves everything as it is.
    function show(room, push = true) {
        if (room && !room.isDepartment)
            return;
        internal.parentRoom = room;
        FocusTool.autoFocusFirst(rowsColumn);
        animate(push);
    }
    // One level up; nothing at the top level.
    function goBack() {
        if (root.parentRoom)
            show(root.parentRoom.parentRoom, false);
    }

    implicitHeight: content.implicitHeight
    implicitWidth: parent ? parent.width : 0

    onKeyBackPressed: event => {
        if (root.atRoot)
            return;
        root.goBack();
        event.accepted = true;
    }

    QtObject {
        id: internal

        readonly property Room currentRoom: App.platformManager ? App.platformManager.roomModel.currentRoom : null
        // Follows the current room's department until show() assigns it.
        property Room parentRoom: currentRoom ? currentRoom.parentRoom : null
        readonly property string parentRoomId: parentRoom ? parentRoom.id
                                                          : (App.platformManager ? App.platformManager.roomModel.topLevelParentId : "")
    }
    RoomProxyModel {
        id: proxy

        departmentFilter: RoomProxyModel.ShowDepartmentsWithStaticRooms
        filterParentId: internal.parentRoomId
        sortType: RoomProxyModel.SortIndex
        sourceModel: App.platformManager ? App.platformManager.roomModel : null
    }
    // A department with nothing left to list gives way to the top level.
    Timer {
        id: emptyLevelFallback

        interval: 10
        running: !root.atRoot && proxy.size === 0

        onTriggered: root.show(null, false)
    }

    Column {
        id: content

        bottomPadding: DesignTokens.sizeSpacingXSmall
        spacing: DesignTokens.sizeSpacingSmall
        topPadding: !breadcrumbBar.visible && root.includeTopMargin ? DesignTokens.sizeSpacingXSmall : 0
        width: root.width

        Item {
            id: breadcrumbBar

            height: visible ? (root.denseLayout ? DesignTokens.sizeHeightListItemMedium : DesignTokens.sizeHeightListItemLarge) : 0
            objectName: "PushViewRoomListStructured breadcrumbs"
            visible: !root.atRoot
            width: content.width

            Item {
                id: homeArea

                anchors.left: parent.left
                anchors.leftMargin: DesignTokens.sizeSpacingSmall
                height: parent.height
                width: DesignTokens.sizeWidthListItemPrimarySmall

                ButtonRound {
                    anchors.centerIn: parent
                    flat: true
                    icon.name: Icons.iconFolder
                    iconColor: DesignTokens.colorIconSecondary
                    objectName: "PushViewRoomListStructured home"
                    text: I18n.dTr("control", "tr_go_back_to_root")

                    onClicked: {
                        if (!root.atRoot)
                            root.show(null, false);
                    }
                }
            }
            Icon {
                id: homeArrow

                anchors.left: homeArea.right
                anchors.verticalCenter: parent.verticalCenter
                color: DesignTokens.colorIconHint
                name: Icons.iconArrowDropRight
                size: DesignTokens.sizeIconMedium
            }
            Flickable {
                id: trail

                // The shown department's crumb stays in view after every
                // change; a narrower trail starts at the left edge.
                function scrollToEnd() {
                    contentX = Math.max(-leftMargin, contentWidth - width + leftMargin + rightMargin);
                }

                anchors.bottom: parent.bottom
                anchors.left: homeArrow.right
                anchors.right: parent.right
                anchors.top: parent.top
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                contentHeight: height
                contentWidth: crumbs.width
                flickableDirection: Flickable.HorizontalFlick
                objectName: "PushViewRoomListStructured trail"
                rightMargin: DesignTokens.sizeSpacingSmall

                onContentWidthChanged: scrollToEnd()
                onWidthChanged: scrollToEnd()

                Row {
                    id: crumbs

                    height: trail.height

                    Repeater {
                        model: RoomParentChainModel {
                            id: chain

                            room: root.parentRoom
                        }

                        Row {
                            id: crumb

                            required property int index
                            required property Room room
                            readonly property bool isLast: index === chain.size - 1

                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined

                            Button {
                                anchors.verticalCenter: parent.verticalCenter
                                colorContentDisabled: colorContentFlat
                                enabled: !crumb.isLast
                                flat: true
                                leftPadding: DesignTokens.sizeSpacingXSmall
                                // A very long name is elided to the strip's width.
                                maximumWidth: Math.max(trail.width, DesignTokens.sizeWidthButtonMinWidthMedium)
                                objectName: "PushViewRoomListStructured crumb " + crumb.index
                                preferredWidth: 0
                                rightPadding: DesignTokens.sizeSpacingXSmall
                                text: crumb.room ? Utils.shownName(crumb.room.name) : ""
                                weightFont: crumb.isLast ? DesignTokens.weightFontMedium : DesignTokens.weightFontNormal

                                onClicked: root.show(crumb.room, false)
                            }
                            Icon {
                                anchors.verticalCenter: parent.verticalCenter
                                color: DesignTokens.colorIconHint
                                name: Icons.iconArrowDropRight
                                size: DesignTokens.sizeIconMedium
                                visible: !crumb.isLast
                            }
                        }
                    }
                }
            }
            Rectangle {
                anchors.left: trail.left
                height: trail.height
                objectName: "PushViewRoomListStructured fade left"
                opacity: trail.atXBeginning ? 0 : 1
                width: DesignTokens.sizeSpacingLarge

                gradient: Gradient {
                    orientation: Gradient.Horizontal

                    GradientStop {
                        color: DesignTokens.colorBackgroundPanelBase
                        position: 0
                    }
                    GradientStop {
                        color: DesignTokens.colorBaseTransparent
                        position: 0.7
                    }
                }
                Behavior on opacity {
                    NumberAnimation {
                        duration: DesignTokens.timeDurationXFast
                    }
                }
            }
            Rectangle {
                anchors.right: trail.right
                height: trail.height
                objectName: "PushViewRoomListStructured fade right"
                opacity: trail.atXEnd ? 0 : 1
                width: DesignTokens.sizeSpacingLarge

                gradient: Gradient {
                    orientation: Gradient.Horizontal

                    GradientStop {
                        color: DesignTokens.colorBaseTransparent
                        position: 0
                    }
                    GradientStop {
                        color: DesignTokens.colorBackgroundPanelBase
                        position: 0.7
                    }
                }
                Behavior on opacity {
                    NumberAnimation {
                        duration: DesignTokens.timeDurationXFast
                    }
                }
            }
            DividerFullBleed {
                id: divider

                anchors.bottom: parent.bottom
                anchors.left: parent.left
                anchors.right: parent.right
                height: DesignTokens.sizeHeightDividerBase
            }
        }
        Column {
            id: rowsColumn

            objectName: "PushViewRoomListStructured rows"
            width: content.width

            Repeater {
                model: proxy

                PlatformFlickableItemLoader {
                    id: rowLoader

                    // The loader's own index: its viewport check reads it.
                    required index
                    required property Room room

                    height: DesignTokens.sizeHeightListItemSmall
                    width: rowsColumn.width

                    sourceComponent: ListItemPlatformRoom {
                        id: row

                        // The list's own more-options rule (below) answers the button.
                        moreOptionsOpensRoomContext: false
                        denseLayout: root.denseLayout
                        interactive: root.isAnimationFinished
                        moreOptionsButton.enabled: true
                        preferToShowControlsOnHover: root.preferToShowControlsOnHover
                        room: rowLoader.room

                        onClicked: {
                            if (row.room && row.room.isDepartment)
                                root.show(row.room);
                        }

                        RoomRowMoreOptions {
                            allowContextMenu: root.allowMoreOptionsContextMenu
                            roomRow: row
                        }
                    }
                }
            }
        }
    }
}
