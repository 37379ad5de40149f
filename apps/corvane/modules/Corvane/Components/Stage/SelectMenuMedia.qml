import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit

// The menu of the participants who share content: picking one shows their
// share on the stage.
SelectMenu {
    id: root

    behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
    behavior.attached.target: parent
    behavior.attached.verticalMargin: (parent ? parent.height : 0) + DesignTokens.sizeSpacingXSmall
    behavior.preferredStyleDesktop: ZentraControls.DialogBehavior.Attached
    behavior.preferredStylePhone: ZentraControls.DialogBehavior.Attached
    behavior.preferredStyleTablet: ZentraControls.DialogBehavior.Attached
    model: app.userMediaSelector.model
    objectName: "SelectMenuMedia"
    popup.modal: Platform.deviceMobile
    preferredWidth: DesignTokens.sizeWidthContextMenuLarge

    delegate: ListItemMediaShare {
        required property int index
        required user

        rowIndex: index
        videoThumbRadiusOverlayColor: root.panel.background.color

        onItemSelected: root.close()
    }

    onVisibleChanged: {
        if (!visible)
            root.close();
    }
}
