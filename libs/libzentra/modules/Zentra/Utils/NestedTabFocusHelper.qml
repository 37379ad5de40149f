import QtQuick
import Zentra
import Zentra.Accessibility
import Zentra.Utils

// Decides whether a control takes focus by Tab: an ancestor that shields its
// content (allowTabShielding) keeps Tab out unless full tab navigation is on.
Item {
    id: root

    readonly property bool focusOnTabAllowed: ZentraAccessibility.fullTabNavigation || !parentWithNestedTabExclusion
                                              || !parentWithNestedTabExclusion.allowTabShielding
    readonly property var parentWithNestedTabExclusion: parent ? TraversalTools.getParentWithProperty(root, "allowTabShielding") : null

    // A control that holds active focus keeps it; any other must be visible,
    // enabled, not fully transparent, and allowed Tab focus here.
    function controlCanHaveActiveFocusOnTab(targetControl) {
        if (!targetControl)
            return false;
        return targetControl.activeFocus || (targetControl.visible && targetControl.enabled && targetControl.opacity > 0 && focusOnTabAllowed);
    }

    implicitWidth: parent ? parent.width : 0
    implicitHeight: parent ? parent.height : 0

    DebugRectangle {
        index: 0
        show: ZentraDebug.highlightTabExclusions && !root.focusOnTabAllowed
    }
}
