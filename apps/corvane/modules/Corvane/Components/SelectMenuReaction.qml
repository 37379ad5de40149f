import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit

// The hand raise and the reactions, centred under its parent; a choice closes
// the menu.
SelectMenu {
    id: root

    Accessible.name: I18n.dTr("accessible", "tr_reactions")
    behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.Center
    behavior.attached.target: parent
    behavior.attached.verticalMargin: (parent ? parent.height : 0) + DesignTokens.sizeSpacingXSmall
    behavior.preferredStylePhone: ZentraControls.DialogBehavior.Attached
    behavior.preferredStyleTablet: ZentraControls.DialogBehavior.Attached
    objectName: "SelectMenuReaction"
    preferredWidth: DesignTokens.sizeWidthContextMenuMedium

    ColumnReactionOptions {
        width: parent ? parent.width : 0

        onItemSelected: root.close()
    }
}
