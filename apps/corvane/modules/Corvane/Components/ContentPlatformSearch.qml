import QtQuick
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The search across the company directory: a field over the users, the rooms
// and (in developer mode) the groups of the current room that match every
// word of the query at a word start. Shorter than two characters the query
// searches nothing; blanks count.
Zentra.BaseContentStructure {
    id: root

    readonly property bool hasSearchResults: usersGroup.visible || roomsGroup.visible || groupsGroup.visible
    property real minContentHeight: 0
    readonly property alias searchInput: field
    readonly property string searchString: {
        const input = field.input;
        const text = field.text;
        const preedit = input.preeditText;
        const position = Math.max(0, Math.min(input.cursorPosition, text.length));
        const composed = preedit !== "" ? text.slice(0, position) + preedit + text.slice(position) : text;
        return composed.length < 2 ? "" : composed;
    }

    signal openRoomDetailsDialog(Room room, int contentType)

    autoSizeHeight: true

    header: Column {
        enabled: internal.loggedIn
        objectName: "ContentPlatformSearch header"
        width: root.width

        SpacingSmall {}
        TextField {
            id: field

            Accessible.name: placeholder.text
            anchors.left: parent.left
            anchors.leftMargin: internal.margin
            anchors.right: parent.right
            anchors.rightMargin: internal.margin
            background.radius: DesignTokens.sizeRadiusInputRound
            colorBorder.focused: DesignTokens.colorBorderInputBase
            colorBorder.hover: DesignTokens.colorBorderInputBase
            defocusOnEscape: false
            leadingIcon.source: Icons.iconSearch
            objectName: "ContentPlatformSearch field"
            placeholder.text: internal.groupProxyExists ? I18n.dTr("search", "tr_placeholder_with_groups")
                                                        : I18n.dTr("search", "tr_placeholder")
            targetHeight: DesignTokens.sizeHeightInputMedium

            Button {
                id: clearButton

                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                enabled: opacity > 0
                flat: true
                implicitHeight: DesignTokens.sizeHeightButtonSmall
                objectName: "ContentPlatformSearch clear"
                opacity: root.searchString !== "" ? 1 : 0
                parent: field.trailing
                preferredWidth: 0
                text: I18n.dTr("control", "tr_clear")
                visible: opacity > 0

                Behavior on opacity {
                    NumberAnimation {
                        duration: DesignTokens.timeDurationXxFast
                    }
                }

                onClicked: {
                    field.clear();
                    field.input.forceActiveFocus();
                }
            }
        }
        SpacingSmall {}
    }

    QtObject {
        id: internal

        readonly property bool dense: typeof app !== "undefined" && !!app && app.denseLayout === true
        readonly property real dividerPadding: dense ? DesignTokens.sizeSpacingSmall : DesignTokens.sizeSpacingMedium
        // (Untyped: the loader hands its model over as a plain object.)
        readonly property var groupProxy: groupProxyLoader.item
        readonly property bool groupProxyExists: groupProxyLoader.item !== null
        readonly property bool loggedIn: !!App.clientService && App.clientService.loggedIn
        readonly property real margin: dense ? DesignTokens.sizeSpacingSmall : DesignTokens.sizeSpacingMedium
        readonly property bool noResult: !root.hasSearchResults
        readonly property string selfUserId: {
            const model = App.platformManager ? App.platformManager.userModel : null;
            return model && model.selfUser ? model.selfUser.id : "";
        }
    }

    FlatPlatformUserProxyModel {
        id: userProxy

        excludedUserIds: internal.selfUserId !== "" ? [internal.selfUserId] : []
        filterString: root.searchString
        showResultsOnEmptyFilterString: false
        sourceModel: App.platformManager ? App.platformManager.flatUserModel : null
    }
    RoomProxyModel {
        id: roomProxy

        departmentFilter: RoomProxyModel.ShowOnlyStaticRooms
        filterRoomName: root.searchString
        showResultsOnEmptyFilterName: false
        sourceModel: App.platformManager ? App.platformManager.roomModel : null
    }
    // The groups of the room the user is in, for developers only.
    Loader {
        id: groupProxyLoader

        active: App.devMode && !!app.currentPlatformRoom && app.currentPlatformRoom.subrooms.size > 0

        sourceComponent: PlatformSubroomProxyModel {
            filterName: root.searchString
            showResultsOnEmptyFilterName: false
            sourceModel: app.currentPlatformRoom ? app.currentPlatformRoom.subrooms : null
        }
    }

    Column {
        id: results

        bottomPadding: DesignTokens.sizeSpacingXSmall
        objectName: "ContentPlatformSearch results"
        width: root.width

        // Nothing searched yet, nothing found, or no sign-in.
        Column {
            id: emptyState

            objectName: "ContentPlatformSearch empty state"
            visible: internal.noResult
            width: parent.width

            SpacingMedium {}
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                height: DesignTokens.sizeIconXxxLarge
                opacity: 0.3
                width: height

                Icon {
                    anchors.centerIn: parent
                    color: DesignTokens.colorIconHint
                    name: Icons.iconSearch
                    objectName: "ContentPlatformSearch empty icon"
                    size: parent.height
                    visible: !emptyState.showPicture
                }
                Zentra.SVG {
                    anchors.fill: parent
                    color: DesignTokens.colorIconHint
                    colorize: true
                    objectName: "ContentPlatformSearch empty picture"
                    source: "qrc:/qt/qml/Corvane/Assets/Decoration/EmptyState/dc_search_empty.svg"
                    visible: emptyState.showPicture
                }
            }
            SpacingXSmall {}
            Text {
                id: emptyText

                anchors.left: parent.left
                anchors.leftMargin: DesignTokens.sizeSpacingMedium
                anchors.right: parent.right
                anchors.rightMargin: DesignTokens.sizeSpacingMedium
                color: DesignTokens.colorFontHint
                horizontalAlignment: Text.AlignHCenter
                objectName: "ContentPlatformSearch empty text"
                text: {
                    if (!internal.loggedIn)
                        return I18n.dTr("search", "tr_not_logged_in");
                    if (root.searchString === "")
                        return internal.groupProxyExists ? I18n.dTr("search", "tr_placeholder_with_groups")
                                                         : I18n.dTr("search", "tr_placeholder");
                    // (Styled text: the query is shown as typed, blanks and markup included.)
                    return I18n.dTr("search", "tr_no_results_found").arg(Zentra.Utils.escapeHtml(root.searchString.split(" ").join("\u00a0")));
                }
                textFormat: internal.loggedIn && root.searchString !== "" ? Text.StyledText : Text.PlainText
                wrapMode: Text.Wrap
            }
            SpacingMedium {}

            readonly property bool showPicture: !internal.loggedIn || root.searchString !== ""
        }
        PlatformSearchCategoryResults {
            id: usersGroup

            categoryText.leftPadding: internal.dense ? DesignTokens.sizeSpacingSmall : DesignTokens.sizeSpacingMedium
            categoryText.text: I18n.dTr("app", "tr_users")
            categoryText.visible: root.searchString !== ""
            model: userProxy
            objectName: "ContentPlatformSearch users"
            visible: internal.loggedIn && root.searchString !== "" && userProxy.size > 0
            width: parent.width

            delegate: PlatformFlickableItemLoader {
                id: userLoader

                // The loader's own index: its viewport check reads it.
                required index
                required property var userWithRoom

                height: DesignTokens.sizeHeightListItemMedium
                width: usersGroup.width

                sourceComponent: ListItemPlatformUser {
                    denseLayout: app.denseLayout
                    platformUserWithRoom: userLoader.userWithRoom
                }
            }
        }
        Item {
            height: DesignTokens.sizeHeightDividerBase + 2 * internal.dividerPadding
            visible: usersGroup.visible && roomsGroup.visible
            width: parent.width

            Divider {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        PlatformSearchCategoryResults {
            id: roomsGroup

            categoryText.leftPadding: usersGroup.categoryText.leftPadding
            categoryText.text: I18n.dTr("app", "tr_rooms")
            categoryText.visible: root.searchString !== ""
            model: roomProxy
            objectName: "ContentPlatformSearch rooms"
            visible: internal.loggedIn && root.searchString !== "" && roomProxy.size > 0
            width: parent.width

            delegate: PlatformFlickableItemLoader {
                id: roomLoader

                // The loader's own index: its viewport check reads it.
                required index
                required property var room

                height: DesignTokens.sizeHeightListItemMedium
                width: roomsGroup.width

                sourceComponent: ListItemPlatformRoom {
                    id: roomRow

                    denseLayout: app.denseLayout
                    moreOptionsButton.enabled: true
                    moreOptionsOpensRoomContext: false
                    room: roomLoader.room

                    // Here the details open inside the search, not in a menu.
                    Connections {
                        function onClicked() {
                            root.openRoomDetailsDialog(roomRow.room, ContentRoomDetail.Subrooms);
                        }

                        target: roomRow.moreOptionsButton
                    }
                }
            }
        }
        Item {
            height: DesignTokens.sizeHeightDividerBase + 2 * internal.dividerPadding
            visible: (usersGroup.visible || roomsGroup.visible) && groupsGroup.visible
            width: parent.width

            Divider {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        PlatformSearchCategoryResults {
            id: groupsGroup

            categoryText.leftPadding: usersGroup.categoryText.leftPadding
            categoryText.text: I18n.dTr("search", "tr_groups_in_your_room")
            categoryText.visible: root.searchString !== ""
            model: groupProxyLoader.item
            objectName: "ContentPlatformSearch groups"
            visible: internal.loggedIn && root.searchString !== "" && !!internal.groupProxy && internal.groupProxy.size > 0
            width: parent.width

            delegate: PlatformFlickableItemLoader {
                id: groupLoader

                // The loader's own index: its viewport check reads it.
                required index
                required property var subroom

                height: DesignTokens.sizeHeightListItemMedium
                width: groupsGroup.width

                sourceComponent: ListItemPlatformSubroom {
                    denseLayout: app.denseLayout
                    room: app.currentPlatformRoom
                    subroom: groupLoader.subroom
                }
            }
        }
    }
}
