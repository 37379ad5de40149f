import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// What the home view lists below its header: the meetings, the favourite
// rooms and the company's rooms in one centred column, or an empty state
// when the user has access to nothing.
FocusScope {
    id: root

    readonly property real containerWidth: 792
    property bool show: false

    opacity: show ? 1 : 0
    scale: show ? 1 : 0.96
    visible: opacity > 0

    Behavior on opacity {
        NumberAnimation {
            duration: DesignTokens.timeDurationNormal
        }
    }
    Behavior on scale {
        NumberAnimation {
            duration: DesignTokens.timeDurationNormal
        }
    }

    Component.onCompleted: forceActiveFocus()

    QtObject {
        id: internal

        readonly property bool denseLayout: app.denseLayout === true
        readonly property bool hasMeetings: !!App.meetingManager
                                            && (App.meetingManager.canCreateMeeting || App.meetingManager.meetingModel.size > 0)
        readonly property real horizontalMargin: DesignTokens.sizeSpacingSmall
        readonly property bool isEmpty: !hasRooms && !hasMeetings
        readonly property bool hasRooms: !!App.platformManager && App.platformManager.roomModel.size >= 1
        readonly property real sectionSpacing: denseLayout ? DesignTokens.sizeSpacingSmall : DesignTokens.sizeSpacingMedium
    }

    component SectionTitle: Item {
        id: sectionTitle

        default property alias controls: controlsRow.data
        property alias text: label.text

        height: Math.max(label.height, controlsRow.height)
        width: parent ? parent.width : 0

        TextPanelTitle {
            id: label

            accessible: false
            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.leftMargin: DesignTokens.sizeSpacingXSmall
            anchors.right: controlsRow.left
            elide: Text.ElideRight
        }
        Row {
            id: controlsRow

            anchors.right: parent.right
            spacing: DesignTokens.sizeSpacingXSmall
        }
    }

    Item {
        id: mainArea

        anchors.fill: parent
        anchors.topMargin: DesignTokens.sizeSpacingLarge + DesignTokens.sizeSpacingXxSmall

        InfoEmptyState {
            anchors.centerIn: parent
            description: I18n.dTr("app", "tr_no_rooms_found_description")
            height: 256
            icon.name: Icons.iconWarning
            objectName: "HomeViewRoomList empty"
            show: internal.isEmpty
            text: I18n.dTr("app", "tr_no_rooms_found")
            width: 400
        }
        DividerFullBleed {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            opacity: flickable.contentY > 0 ? 1 : 0
            z: 1

            Behavior on opacity {
                NumberAnimation {}
            }
        }
        Flickable {
            id: flickable

            anchors.fill: parent
            contentHeight: sections.height
            contentWidth: width
            objectName: "HomeViewRoomList list"
            visible: !internal.isEmpty

            Column {
                id: sections

                objectName: "HomeViewRoomList column"
                width: Math.min(flickable.width - 2 * internal.horizontalMargin, root.containerWidth)
                x: (flickable.width - width) / 2

                SpacingMedium {
                    visible: !internal.denseLayout
                }
                SpacingSmall {}
                Loader {
                    id: meetingsLoader

                    active: internal.hasMeetings
                    objectName: "HomeViewRoomList meetings"
                    visible: active
                    width: parent.width

                    sourceComponent: Column {
                        ColumnSection {
                            name: meetingsTitle.text
                            width: parent.width

                            SectionTitle {
                                id: meetingsTitle

                                text: I18n.dTr("control", "tr_meetings")

                                Button {
                                    QQC.ToolTip.text: I18n.dTr("tooltip", "tr_create_new_meeting")
                                    icon.name: Icons.iconCalendarTodayFilled
                                    objectName: "HomeViewRoomList new meeting"
                                    preferredWidth: DesignTokens.sizeWidthButtonMinWidthLarge + DesignTokens.sizeSpacingXSmall
                                    text: I18n.dTr("control", "tr_new_meeting")
                                    visible: App.meetingManager.canCreateMeeting

                                    onClicked: App.meetingManager.requestCreateMeetingUrl()
                                }
                            }
                            SpacingXSmall {}
                            PanelMeetingList {
                                containingFlickable: flickable
                                denseLayout: internal.denseLayout
                                width: parent.width
                            }
                        }
                        Item {
                            height: internal.sectionSpacing
                            width: 1
                        }
                    }
                }
                Column {
                    objectName: "HomeViewRoomList favorites"
                    visible: favoriteList.roomProxyModel.size > 0
                    width: parent.width

                    ColumnSection {
                        name: favoritesTitle.text
                        width: parent.width

                        SectionTitle {
                            id: favoritesTitle

                            text: I18n.dTr("control", "tr_favorite_rooms")
                        }
                        SpacingXSmall {}
                        PanelFlatRoomList {
                            id: favoriteList

                            denseLayout: internal.denseLayout
                            roomProxyModel.filterFavorite: true
                        }
                    }
                    Item {
                        height: internal.sectionSpacing
                        width: 1
                    }
                }
                ColumnSection {
                    name: roomsTitle.text
                    objectName: "HomeViewRoomList rooms"
                    width: parent.width

                    SectionTitle {
                        id: roomsTitle

                        text: I18n.dTr("control", "tr_rooms")

                        ButtonRoundRoomListLayout {
                            setting: app.settings ? app.settings.layoutTypeHomeViewRoomList : null
                        }
                        Button {
                            QQC.ToolTip.text: I18n.dTr("tooltip", "tr_create_new_room")
                            icon.name: Icons.iconAddCircle
                            objectName: "HomeViewRoomList new room"
                            preferredWidth: DesignTokens.sizeWidthButtonMinWidthLarge + DesignTokens.sizeSpacingXSmall
                            text: I18n.dTr("control", "tr_new_room")
                            visible: !!App.clientService.backendPermissions
                                     && (App.clientService.backendPermissions.roomAdmin || App.clientService.backendPermissions.roomCreate)

                            onClicked: ExternalLink.roomManagement()
                        }
                    }
                    SpacingXSmall {}
                    PanelStructuredRoomList {
                        denseLayout: internal.denseLayout
                        focus: true
                    }
                }
                SpacingLarge {}
            }
        }
    }
}
