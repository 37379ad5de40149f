import QtQuick
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// A sidebar panel holding one category's file list; once the list is made its
// model is handed out as fileModel. Hidden, its page stack returns to the list.
PanelSidebarBase {
    id: root

    required property int fileShareCategory
    property FileShareProxyModel fileModel: null
    readonly property FileShareContent fileShareContent: contentItem ? (contentItem as StackView).rootView as FileShareContent
                                                                     : null

    enableDropShadow: false
    topPadding: DesignTokens.sizeSpacingXSmall

    content: StackView {
        id: stack

        height: root.maximumContentHeight
        rootView: contentView
        width: root.width

        // The panel's visibility, not the content's: the content stays hidden
        // until its loader calls it whole, and a panel hidden before that
        // would leave the content's own visibility unchanged.
        Connections {
            function onVisibleChanged() {
                if (!root.visible)
                    stack.popToRoot(false);
            }

            target: root
        }

        FileShareContent {
            id: contentView

            fileShareCategory: root.fileShareCategory
            height: stack.height
            width: stack.width

            Component.onCompleted: root.fileModel = fileModel
        }
    }
}
