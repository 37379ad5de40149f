import QtQuick
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The title bar of a directory room's details (an optional back button, the
// room's name, the favourite and close buttons) above the tabs. A tab click
// only asks for its content type; the owner writes contentType back.
Column {
    id: root

    readonly property alias backButton: backButtonItem
    readonly property alias closeButton: closeButtonItem
    property int contentType: ContentRoomDetail.Subrooms
    property var room: null
    readonly property alias tabMenu: tabBar
    readonly property alias titleText: titleTextItem
    readonly property alias titlebar: titlebarItem

    signal contentTypeRequested(int value)

    clip: true

    onContentTypeChanged: internal.selectTab()
    Component.onCompleted: internal.selectTab()

    QtObject {
        id: internal

        readonly property bool canReadUserNames: !!App.clientService && !!App.clientService.backendPermissions
                                                 && App.clientService.backendPermissions.canReadUserNames
        readonly property bool canEdit: !!app.helpers && app.helpers.userCanEditRoom(root.room)
        readonly property bool dense: app.denseLayout === true
        readonly property bool isFavorite: !!root.room && root.room.favorite

        function selectTab() {
            const tabs = [groupsTab, participantsTab, manageTab];
            tabBar.selectedButton = tabs[root.contentType] || groupsTab;
        }
    }

    Item {
        id: titlebarItem

        anchors.left: parent.left
        anchors.leftMargin: internal.dense ? DesignTokens.sizeSpacingSmall : DesignTokens.sizeSpacingMedium
        anchors.right: parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingMedium
        height: internal.dense ? DesignTokens.sizeHeightListItemSmall : DesignTokens.sizeHeightListItemMedium

        ButtonRoundBack {
            id: backButtonItem

            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            flat: true
            objectName: "HeaderRoomDetail back"
            visible: false
            width: visible ? implicitWidth : 0
        }
        TextH4 {
            id: titleTextItem

            anchors.left: backButtonItem.right
            anchors.leftMargin: backButtonItem.visible ? DesignTokens.sizeSpacingSmall + DesignTokens.sizeSpacingXSmall : 0
            anchors.right: controls.left
            anchors.rightMargin: DesignTokens.sizeSpacingSmall
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            objectName: "HeaderRoomDetail title"
            text: root.room ? Zentra.Utils.shownName(root.room.name) : ""
            textFormat: Text.PlainText
        }
        Row {
            id: controls

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: internal.dense ? DesignTokens.sizeSpacingXSmall : DesignTokens.sizeSpacingSmall

            ButtonRound {
                id: favoriteButton

                anchors.verticalCenter: parent.verticalCenter
                flat: true
                icon.color: internal.isFavorite ? DesignTokens.colorFeedbackDangerBase : DesignTokens.colorIconSecondary
                icon.name: internal.isFavorite ? Icons.iconFavorite : Icons.iconFavoriteBorder
                objectName: "HeaderRoomDetail favorite"
                text: internal.isFavorite ? I18n.dTr("control", "tr_remove_from_favorites")
                                          : I18n.dTr("control", "tr_add_to_favorites")
                visible: !!root.room && root.room.isStaticRoom

                onClicked: {
                    const marking = !root.room.favorite;
                    root.room.favorite = marking;
                    if (marking && root.room.favorite)
                        heartbeat.restart();
                }

                Icon {
                    id: heart

                    anchors.centerIn: parent
                    color: DesignTokens.colorFeedbackDangerDark2
                    name: Icons.iconFavorite
                    objectName: "HeaderRoomDetail heartbeat"
                    opacity: 0
                    scale: 0
                    size: favoriteButton.iconSize * 1.7

                    Accessible.ignored: true
                }
                ParallelAnimation {
                    id: heartbeat

                    objectName: "HeaderRoomDetail heartbeat animation"

                    NumberAnimation {
                        duration: 550
                        easing.type: Easing.InOutExpo
                        from: 0.5
                        property: "scale"
                        target: heart
                        to: 1
                    }
                    NumberAnimation {
                        duration: 550
                        easing.type: Easing.OutExpo
                        from: 1
                        property: "opacity"
                        target: heart
                        to: 0
                    }
                    onFinished: heart.scale = 0
                }
            }
            DividerVertical {
                anchors.verticalCenter: parent.verticalCenter
                visible: favoriteButton.visible && closeButtonItem.visible
            }
            ButtonRound {
                id: closeButtonItem

                anchors.verticalCenter: parent.verticalCenter
                flat: true
                icon.name: Icons.iconClose
                objectName: "HeaderRoomDetail close"
                text: I18n.dTr("control", "tr_close")
            }
        }
    }
    TabBarClassic {
        id: tabBar

        leftMargin: internal.dense ? DesignTokens.sizeSpacingSmall : DesignTokens.sizeSpacingMedium
        rightMargin: DesignTokens.sizeSpacingMedium
        spacing: internal.dense ? DesignTokens.sizeSpacingSmall : 0

        TabBarClassicItem {
            id: groupsTab

            leftPadding: internal.dense ? DesignTokens.sizeSpacingXxSmall : DesignTokens.sizeSpacingXSmall
            objectName: "HeaderRoomDetail groups"
            preferredWidth: internal.dense ? 0 : DesignTokens.sizeWidthButtonMinWidthMedium
            rightPadding: leftPadding
            selected: tabBar.selectedButton === this
            text: I18n.dTr("control", "tr_groups")

            onClicked: root.contentTypeRequested(ContentRoomDetail.Subrooms)
        }
        TabBarClassicItem {
            id: participantsTab

            leftPadding: groupsTab.leftPadding
            objectName: "HeaderRoomDetail participants"
            preferredWidth: groupsTab.preferredWidth
            rightPadding: leftPadding
            selected: tabBar.selectedButton === this
            text: I18n.dTr("control", "tr_participants")
            visible: internal.canReadUserNames

            onClicked: root.contentTypeRequested(ContentRoomDetail.Userlist)
        }
        TabBarClassicItem {
            id: manageTab

            leftPadding: groupsTab.leftPadding
            objectName: "HeaderRoomDetail manage"
            preferredWidth: groupsTab.preferredWidth
            rightPadding: leftPadding
            selected: tabBar.selectedButton === this
            text: I18n.dTr("control", "tr_manage_room")
            visible: internal.canEdit

            onClicked: root.contentTypeRequested(ContentRoomDetail.ManageRoom)
        }
    }
}
