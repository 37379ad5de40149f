import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit

// The camera share menu of the stage's camera button, centred under its
// parent. A choice, or switching to another application, closes it.
SelectMenu {
    id: root

    function toggle() {
        if (isOpen)
            popup.close();
        else
            popup.open();
    }

    behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.Center
    behavior.attached.target: parent
    behavior.attached.verticalMargin: (parent ? parent.height : 0) + DesignTokens.sizeSpacingXSmall
    behavior.preferredStylePhone: ZentraControls.DialogBehavior.Attached
    behavior.preferredStyleTablet: ZentraControls.DialogBehavior.Attached
    objectName: "SelectMenuFaceCameraShare"
    preferredWidth: DesignTokens.sizeWidthContextMenuLarge

    ColumnFaceCameraShareOptions {
        // (The checks follow the bandwidth mode: they hold while the menu fades out.)
        parentMenuIsOpen: !root.isAboutToHide
        width: parent ? parent.width : 0

        onItemSelected: root.popup.close()
    }
    Connections {
        function onAppInactiveChanged() {
            if (Platform.appInactive)
                root.popup.close();
        }

        target: Platform
    }
}
