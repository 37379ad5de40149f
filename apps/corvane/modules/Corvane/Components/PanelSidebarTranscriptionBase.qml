import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// A transcription panel: the messages page at the bottom of a page stack,
// with the three language pages pushed on request. A page not on top is
// unloaded, so coming back from a language page builds the messages page
// anew; a hidden panel drops back to the messages page at once.
PanelSidebarBase {
    id: root

    // Where the controls bar posts its copy confirmation.
    property var notificationContext: null
    // The page stack once the content is built.
    readonly property StackView stack: internal.stack
    // A TranscriptionViewType value.
    property int viewType: TranscriptionViewType.Transcription

    enableDropShadow: false
    topPadding: DesignTokens.sizeSpacingXSmall

    content: Item {
        id: contentRoot

        height: parent ? parent.height : 0
        width: parent ? parent.width : 0

        Component.onCompleted: internal.stack = pages
        Component.onDestruction: {
            if (internal.stack === pages)
                internal.stack = null;
        }

        // The panel's visibility, not the content's: the content stays hidden
        // until its loader calls it whole, and a panel hidden before that
        // would leave the content's own visibility unchanged.
        Connections {
            function onVisibleChanged() {
                if (!root.visible)
                    pages.popToRoot(false);
            }

            target: root
        }

        StackView {
            id: pages

            anchors.fill: parent
            objectName: "PanelSidebarTranscriptionBase stack"
            rootView: contentPage

            ListSubViewTranscriptionContent {
                id: contentPage

                isRootView: true
                notificationContext: root.notificationContext
                viewType: root.viewType

                onGoToAvailableDILanguagesList: pages.push(interpreterLanguages)
                onGoToAvailableTranslationLanguagesList: pages.push(translationLanguages)
                onGoToRoomTranscriptionLanguagesOptions: pages.push(meetingLanguages)
            }
            ListSubViewTranscriptionLanguages {
                id: meetingLanguages

                onGoBack: pages.pop()
            }
            ListSubViewDigitalInterpreterLanguages {
                id: interpreterLanguages

                onGoBack: pages.pop()
            }
            ListSubViewTranslationLanguages {
                id: translationLanguages

                onGoBack: pages.pop()
            }
        }
    }

    QtObject {
        id: internal

        property StackView stack: null
    }
}
