import QtQuick
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit

// The hand and the reactions in a pop-up window; a choice closes it.
WindowMenuPopup {
    id: root

    name: I18n.dTr("window", "tr_name_reaction_options")
    objectName: "WindowMenuPopupSelectReaction"
    preferredHeight: Math.ceil(panel.implicitHeight)
    preferredWidth: 280

    PanelWindowMenuPopup {
        id: panel

        maximumAutoHeight: root.maxHeight

        Column {
            bottomPadding: DesignTokens.sizeSpacingXSmall
            topPadding: DesignTokens.sizeSpacingXSmall
            width: parent ? parent.width : 0

            ColumnReactionOptions {
                objectName: "WindowMenuPopupSelectReaction options"
                width: parent.width

                onItemSelected: root.close()
            }
        }
    }
}
