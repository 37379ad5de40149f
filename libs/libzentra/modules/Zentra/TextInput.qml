import QtQuick
import QtQuick as QtQuick
import Zentra
import Zentra.Accessibility

// Single-line input of the library, sized, scaled and rendered as the library's
// Text. An interaction key (Return, Enter, Select) is announced before the
// input's own handling, which still takes place. Users set the accessible name.
QtQuick.TextInput {
    id: root

    readonly property int _effectivePixelSize: supportsGlobalFontScaling ? (size * SystemFont.fontScaleFactor) | 0 : size
    readonly property real _windowDevicePixelRatio: (Window.window as ZentraWindow)?.devicePixelRatio ?? 1.0
    // Focus that came by keyboard, for focus indicators.
    readonly property bool hasKeyboardFocus: enabled && activeFocus && FocusTool.isKeyboardLastFocusReason
    property int size: 15
    property bool supportsGlobalFontScaling: true
    property string textSelectionColor: "blue"
    property int weight: 400

    signal keyInteractPressed(var event)

    Accessible.ignored: !enabled || DialogCheck.isBehindDialog
    Accessible.role: Accessible.EditableText
    font.family: SystemFont.fontFamily
    font.hintingPreference: SystemFont.resolveHintingForSize(_effectivePixelSize, _windowDevicePixelRatio)
    // (Never below 1: a font of no pixels lays nothing out and warns.)
    font.pixelSize: Math.max(1, _effectivePixelSize)
    font.weight: weight
    renderType: SystemFont.resolveRenderTypeForSize(_effectivePixelSize, _windowDevicePixelRatio)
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
