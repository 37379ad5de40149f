import QtQuick
import Zentra.Controls as ZentraControls
import Corvane.Style.Tokens
import Corvane.UIKit

// The menu of a SingleInstanceContextDialogLoader: it takes its whole place
// from the loader (target, point, side and margins).
SelectMenu {
    id: root

    property SingleInstanceContextDialogLoader dialogLoader: parent instanceof SingleInstanceContextDialogLoader ? parent : null

    behavior.attached.horizontalMargin: dialogLoader ? dialogLoader.dialogMargins.x : 0
    behavior.attached.horizontalPreference: dialogLoader && dialogLoader.preferLeftPlacement
                                            ? ZentraControls.DialogStyleAttached.LeftOrTop
                                            : ZentraControls.DialogStyleAttached.RightOrBottom
    behavior.attached.pointMode: dialogLoader ? dialogLoader.pointMode : false
    behavior.attached.target: dialogLoader && dialogLoader.targetItem ? dialogLoader.targetItem : root
    behavior.attached.targetOffset: dialogLoader ? dialogLoader.offset : Qt.point(0, 0)
    behavior.attached.verticalMargin: dialogLoader ? dialogLoader.dialogMargins.y : 0
    behavior.preferredStylePhone: ZentraControls.DialogBehavior.BottomSheet
    menuFlickable.boundsBehavior: Flickable.StopAtBounds
    preferredWidth: DesignTokens.sizeWidthContextMenuBase
}
