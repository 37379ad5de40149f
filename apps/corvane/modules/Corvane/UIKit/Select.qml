import QtQuick
import Zentra as Zentra
import Zentra.Controls as ZentraControls
import Corvane.UIKit as UIKit

// A select field with a menu of its own, as wide as the field, opening below
// it (centred in narrow windows and on phones). Its children are the rows of
// the menu; the owner sets the current text and handles the rows' clicks or
// the menu's wantsSelect.
UIKit.BaseSelect {
    id: root

    default property alias menuData: menu.menuData

    displayFocus: (activeFocus && Zentra.FocusTool.isKeyboardLastFocusReason) || isOpen

    selectMenu: UIKit.SelectMenu {
        id: menu

        applyFontScaleFactorToPreferredWidth: false
        behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.Center
        behavior.attached.horizontalStrategy: ZentraControls.DialogStyleAttached.Push
        behavior.attached.target: root.background
        behavior.attached.verticalMargin: root.background.height
        behavior.attached.verticalPreference: ZentraControls.DialogStyleAttached.RightOrBottom
        behavior.attached.verticalStrategy: ZentraControls.DialogStyleAttached.Strict
        behavior.attached.visuallyAttach: false
        behavior.preferredStyleDesktop: root.screenBreakpointHelper.widthBelowSM
                                        ? ZentraControls.DialogBehavior.PopupCentered : ZentraControls.DialogBehavior.Attached
        behavior.preferredStylePhone: ZentraControls.DialogBehavior.PopupCentered
        behavior.preferredStyleTablet: behavior.preferredStyleDesktop
        parent: root
        preferredWidth: root.width
    }
}
