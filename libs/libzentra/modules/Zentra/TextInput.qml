import QtQuick
import QtQuick as QtQuick
import Zentra
import Zentra.Accessibility

// Single-line input of the library, sized, scaled and rendered as the library's
// Text. An interaction key (Return, Enter, Select) is announced before the
// input's own handling, which still takes place. Users set the accessible name.
QtQuick.TextInput {
    id: root

    // (An int property cuts the product toward zero, turns a product that is not
    // finite into 0 and wraps one beyond 32 bits.)
    readonly property int _effectivePixelSize: supportsGlobalFontScaling ? size * SystemFont.fontScaleFactor : size
    // Focus that came by keyboard, for focus indicators.
    readonly property bool hasKeyboardFocus: enabled && activeFocus && FocusTool.isKeyboardLastFocusReason
    property int size: 15
    property bool supportsGlobalFontScaling: true
    property string textSelectionColor: "blue"
    property int weight: 400

    signal keyInteractPressed(var event)

    // The pixel ratio of the library window showing the item; 1.0 in no window.
    // (Read only where the rules of SystemFont depend on it.)
    function _windowDevicePixelRatio() {
        const window = Window.window as ZentraWindow;
        return window ? window.devicePixelRatio : 1.0;
    }

    Accessible.ignored: !enabled || DialogCheck.isBehindDialog
    Accessible.role: Accessible.EditableText
    font.family: SystemFont.fontFamily
    font.hintingPreference: SystemFont._hintingForAnySize >= 0 ? SystemFont._hintingForAnySize
                            : SystemFont.resolveHintingForSize(_effectivePixelSize, _windowDevicePixelRatio())
    // (Never below 1: a font of no pixels lays nothing out and warns.)
    font.pixelSize: Math.max(1, _effectivePixelSize)
    font.weight: weight
    renderType: SystemFont._renderTypeForAnySize >= 0 ? SystemFont._renderTypeForAnySize
                : SystemFont.resolveRenderTypeForSize(_effectivePixelSize, _windowDevicePixelRatio())
    selectionColor: SystemFont.getSystemTextAnchorOrSelectionColor(textSelectionColor)

    Keys.onPressed: event => {
        // Left unaccepted, so that the input handles the key too unless a
        // receiver accepts it.
        event.accepted = false;
        if (event.key !== Qt.Key_Space && ZentraAccessibility.keyInteract.indexOf(event.key) !== -1)
            root.keyInteractPressed(event);
    }
    // An input without focus shows its beginning.
    onFocusChanged: ensureVisible(focus ? cursorPosition : 0)
}
