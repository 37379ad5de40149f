import QtQuick
import QtQuick.Templates as T
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The first page of a transcription panel: the row naming the language of
// the view, the messages newest first, and the controls bar. An empty list,
// or a breakout group (which has no transcription), shows the empty state;
// when the service stopped while messages are listed, a "stopped" row heads
// them. The view follows the newest message until the user scrolls away from
// it, and follows again once back at the top.
ListSubView {
    id: root

    // Where the controls bar posts its copy confirmation: the panel's context.
    property var notificationContext: null
    // A TranscriptionViewType value.
    property int viewType: TranscriptionViewType.Transcription

    signal goToAvailableDILanguagesList
    signal goToAvailableTranslationLanguagesList
    signal goToRoomTranscriptionLanguagesOptions

    autoSizeHeight: false
    objectName: "ListSubViewTranscriptionContent"
    showHeader: false

    Item {
        id: page

        readonly property var manager: App.transcriptionManager
        readonly property bool isServiceActive: !!manager && manager.active === true
        readonly property bool inLobby: !!App.subroomModel && App.subroomModel.isInLobby
        readonly property var model: {
            switch (root.viewType) {
            case TranscriptionViewType.Translation:
                return app.translationProxyModel || null;
            case TranscriptionViewType.DigitalInterpreter:
                return app.digitalInterpreterProxyModel || null;
            default:
                return app.transcriptionProxyModel || null;
            }
        }
        readonly property bool isMessagesListEmpty: {
            const size = model ? model.size : 0;
            if (size === 0)
                return true;
            if (root.viewType === TranscriptionViewType.Translation)
                return !manager || manager.translationLanguage === "-";
            if (root.viewType === TranscriptionViewType.DigitalInterpreter)
                return !manager || !manager.translationLanguageModel.contains(manager.userSpokenLanguage);
            return false;
        }

        height: parent ? parent.height : 0
        objectName: "ListSubViewTranscriptionContent page"
        width: parent ? parent.width : 0

        states: [
            State {
                name: "non_empty_inactive"
                when: !page.isMessagesListEmpty && !page.isServiceActive

                PropertyChanges {
                    shown: true
                    target: inactiveServiceWarning
                }
                PropertyChanges {
                    shown: true
                    target: listContainer
                }
                PropertyChanges {
                    radius: 0
                    target: topFadeout
                }
            },
            State {
                name: "in_breakout_group"
                when: !page.inLobby

                PropertyChanges {
                    show: false
                    target: controls
                }
                PropertyChanges {
                    shown: false
                    target: listContainer
                }
            },
            State {
                name: "empty_list"
                when: page.isMessagesListEmpty

                PropertyChanges {
                    shown: false
                    target: listContainer
                }
            }
        ]

        Loader {
            id: headerLoader

            objectName: "ListSubViewTranscriptionContent header"
            sourceComponent: root.viewType === TranscriptionViewType.Transcription ? transcriptionHeader
                             : root.viewType === TranscriptionViewType.DigitalInterpreter ? interpreterHeader
                             : root.viewType === TranscriptionViewType.Translation ? translationHeader : null
        }
        Item {
            id: body

            anchors.bottom: parent.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            // (The header rows show in the lobby only.)
            anchors.top: page.inLobby && headerLoader.item ? headerLoader.bottom : parent.top

            Item {
                anchors.bottom: controls.top
                anchors.left: parent.left
                anchors.leftMargin: DesignTokens.sizeSpacingSmall
                anchors.right: parent.right
                anchors.rightMargin: DesignTokens.sizeSpacingSmall
                anchors.top: parent.top

                EmptyStateTranscription {
                    anchors.verticalCenter: parent.verticalCenter
                    objectName: "ListSubViewTranscriptionContent empty state"
                    viewType: root.viewType
                    visible: page.isMessagesListEmpty || !page.inLobby
                }
            }
            Item {
                id: inactiveServiceWarning

                // Set by the page's states (not visible itself: a state would
                // restore the visibility the item had through its parents).
                property bool shown: false

                height: DesignTokens.sizeHeightInputMedium
                objectName: "ListSubViewTranscriptionContent stopped"
                opacity: shown ? 1 : 0
                visible: shown
                width: parent.width

                Behavior on opacity {
                    NumberAnimation {}
                }

                DividerFullBleed {
                    anchors.left: parent.left
                    anchors.leftMargin: DesignTokens.sizeSpacingXSmall
                    anchors.right: stoppedText.left
                    anchors.rightMargin: DesignTokens.sizeSpacingSmall
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    id: stoppedText

                    anchors.centerIn: parent
                    color: DesignTokens.colorFontPrimary
                    objectName: "ListSubViewTranscriptionContent stopped text"
                    text: root.viewType === TranscriptionViewType.Translation
                          ? I18n.dTr("transcription", "tr_translation stopped")
                          : I18n.dTr("transcription", "tr_transcription_stopped")
                    weight: DesignTokens.weightFontMedium
                }
                DividerFullBleed {
                    anchors.left: stoppedText.right
                    anchors.leftMargin: DesignTokens.sizeSpacingSmall
                    anchors.right: parent.right
                    anchors.rightMargin: DesignTokens.sizeSpacingXSmall
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            Item {
                id: listContainer

                anchors.bottom: controls.top
                anchors.left: parent.left
                anchors.right: parent.right
                // Set by the page's states, as the stopped row's.
                property bool shown: true

                anchors.top: inactiveServiceWarning.shown ? inactiveServiceWarning.bottom : parent.top
                clip: true
                objectName: "ListSubViewTranscriptionContent list container"
                opacity: shown ? 1 : 0
                visible: shown

                Behavior on opacity {
                    NumberAnimation {}
                }

                ListView {
                    id: messageList

                    property bool isPositionViewAtStartingPoint: true
                    readonly property var scrollBar: T.ScrollBar.vertical

                    function followNewest() {
                        if (isPositionViewAtStartingPoint && !dragging && !flicking && !moving)
                            toBeginning();
                    }
                    // The newest row at the top, above it the list's top inset
                    // (which positioning at the first row leaves out).
                    function toBeginning() {
                        positionViewAtBeginning();
                        if (!atYBeginning)
                            contentY = originY - topMargin;
                    }
                    function settle() {
                        isPositionViewAtStartingPoint = atYBeginning;
                    }

                    anchors.fill: parent
                    boundsBehavior: Flickable.StopAtBounds
                    bottomMargin: DesignTokens.sizeSpacingSmall
                    model: page.model
                    objectName: "ListSubViewTranscriptionContent messages"
                    // Thousands of messages: only the rows in view are made.
                    reuseItems: true
                    spacing: DesignTokens.sizeSpacingXSmall
                    topMargin: DesignTokens.sizeSpacingXSmall

                    delegate: ListItemTranscriptionMessage {
                        id: row

                        required property var model
                        readonly property bool hidden: controls.hideSelfUserText && !!app.selfUser && !!row.chat
                                                       && row.chat.fromUserId === app.selfUser.id

                        chat: model.chat
                        height: hidden ? -messageList.spacing : implicitHeight
                        objectName: "ListSubViewTranscriptionContent message"
                        visible: !hidden
                        width: messageList.width - 2 * DesignTokens.sizeSpacingXSmall
                        x: DesignTokens.sizeSpacingXSmall
                    }

                    onContentHeightChanged: followNewest()
                    // (A row above the view that grows moves the origin instead.)
                    onOriginYChanged: followNewest()
                    onMovementEnded: settle()

                    Connections {
                        function onPressedChanged() {
                            if (!messageList.scrollBar.pressed)
                                messageList.settle();
                        }

                        target: messageList.scrollBar
                    }
                }
                PanelFadeout {
                    id: topFadeout

                    anchors.top: parent.top
                    objectName: "ListSubViewTranscriptionContent top fadeout"
                    show: !messageList.atYBeginning
                }
                PanelFadeout {
                    anchors.bottom: parent.bottom
                    invert: true
                    objectName: "ListSubViewTranscriptionContent bottom fadeout"
                    show: !messageList.atYEnd
                }
            }
            MenuTranscriptionControls {
                id: controls

                anchors.bottom: parent.bottom
                anchors.bottomMargin: DesignTokens.sizeSpacingXSmall
                notificationContext: root.notificationContext
                viewType: root.viewType

                onGoToAvailableDILanguagesList: root.goToAvailableDILanguagesList()
                onGoToAvailableTranslationLanguagesList: root.goToAvailableTranslationLanguagesList()
                onGoToRoomTranscriptionLanguagesOptions: root.goToRoomTranscriptionLanguagesOptions()
            }
        }

        onVisibleChanged: {
            if (visible)
                messageList.toBeginning();
        }

        Component {
            id: transcriptionHeader

            Item {
                height: meetingLanguage.height
                visible: page.inLobby
                width: page.width

                ListItemTranscriptionHeader {
                    id: meetingLanguage
                }
            }
        }
        Component {
            id: interpreterHeader

            ListItemDigInterpreterHeader {
                parentHeight: page.height
                width: page.width
            }
        }
        Component {
            id: translationHeader

            ListItemTranslationHeader {
                parentHeight: page.height
                width: page.width
            }
        }
    }
}
