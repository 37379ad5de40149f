import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util
import ruzazu

// The search across the company directory, near the top of the window. A
// room found can be looked at in place: the details replace the results, and
// going back restores the query. Every opening starts empty; a change of view
// or of the current group closes it.
DialogLoader {
    id: root

    sourceComponent: Dialog {
        id: dialog

        property int contentType: ContentRoomDetail.Subrooms
        property var detailRoom: null
        property string lastSearchQuery: ""
        property bool showRoomDetails: false
        readonly property int fadeDuration: Platform.deviceDesktop ? DesignTokens.timeDurationXxFast : 0

        function goBack() {
            if (showRoomDetails)
                showRoomDetails = false;
            else
                root.close();
        }

        behavior.preferredStyleDesktop: ZentraControls.DialogBehavior.PopupCenteredTop
        closeOnBackKey: false
        leftRightMargin: DesignTokens.sizeSpacingSmall
        panel.allowTabShielding: true
        panel.keyboardWrapAroundDesired: true
        preferredWidth: 576
        topBottomMargin: DesignTokens.sizeSpacingSmall

        Item {
            id: stack

            clip: true
            height: dialog.showRoomDetails ? detailsLoader.height : searchLoader.height
            width: parent ? parent.width : 0

            Loader {
                id: searchLoader

                active: opacity > 0
                objectName: "DialogPlatformSearch search"
                opacity: dialog.showRoomDetails ? 0 : 1
                width: parent.width

                Behavior on opacity {
                    NumberAnimation {
                        duration: dialog.fadeDuration
                    }
                }

                sourceComponent: ContentPlatformSearch {
                    width: searchLoader.width

                    Component.onCompleted: {
                        searchInput.text = dialog.lastSearchQuery;
                        searchInput.input.forceActiveFocus(FocusTool.lastFocusReason);
                    }
                    onOpenRoomDetailsDialog: (room, contentType) => {
                        if (!room || !room.isStaticRoom)
                            return;
                        dialog.detailRoom = room;
                        dialog.contentType = contentType;
                        dialog.showRoomDetails = true;
                    }

                    Connections {
                        function onTextChanged() {
                            dialog.lastSearchQuery = searchInput.text;
                        }

                        target: searchInput
                    }
                }
            }
            Loader {
                id: detailsLoader

                active: opacity > 0
                objectName: "DialogPlatformSearch details"
                opacity: dialog.showRoomDetails ? 1 : 0
                width: parent.width

                Behavior on opacity {
                    NumberAnimation {
                        duration: dialog.fadeDuration
                    }
                }

                sourceComponent: Column {
                    width: detailsLoader.width

                    HeaderRoomDetail {
                        backButton.visible: true
                        closeButton.visible: false
                        contentType: dialog.contentType
                        room: dialog.detailRoom
                        titlebar.height: DesignTokens.sizeHeightListItemLarge
                        width: parent.width

                        backButton.onClicked: dialog.showRoomDetails = false
                        onContentTypeRequested: value => dialog.contentType = value
                    }
                    ContentRoomDetail {
                        contentType: dialog.contentType
                        height: Math.min(dialog.panel.maximumContentHeight - DesignTokens.sizeHeightListItemLarge
                                         - DesignTokens.sizeHeightListItemXxSmall, contentHeight)
                        room: dialog.detailRoom
                        width: parent.width
                    }
                }
            }
        }

        onOpenCompleted: {
            const content = searchLoader.item;
            if (content)
                content["searchInput"].input.forceActiveFocus();
        }

        PlatformServiceEnabler {}

        Connections {
            function onKeyBackPressed(event) {
                event.accepted = true;
                dialog.goBack();
            }

            target: dialog.panel
        }
    }

    Connections {
        function onViewStateChanged() {
            root.close();
        }

        enabled: root.active
        target: App.appState
    }
    Connections {
        function onCurrentSubroomChanged() {
            root.close();
        }

        enabled: root.active
        target: App.subroomModel
    }
}
