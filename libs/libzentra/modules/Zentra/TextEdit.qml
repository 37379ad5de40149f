import QtQuick
import QtQuick as QtQuick
import Zentra

// Multi-line editable text of the library, sized, scaled and rendered as the
// library's Text; the selection colour goes through SystemFont.
QtQuick.TextEdit {
    id: root

    // (An int property cuts the product toward zero, turns a product that is not
    // finite into 0 and wraps one beyond 32 bits.)
    readonly property int _effectivePixelSize: supportsGlobalFontScaling ? size * SystemFont.fontScaleFactor : size
    // A plain text is read as it is shown; any other format as HTML.
    readonly property string rawText: textFormat === QtQuick.TextEdit.PlainText ? text
                                      : text !== "" ? ZentraUtils.htmlToRawText(text) : ""
    property int size: 15
    property bool supportsGlobalFontScaling: true
    property string textSelectionColor: "blue"
    property int weight: 400

    // The pixel ratio of the library window showing the item; 1.0 in no window.
    // (Read only where the rules of SystemFont depend on it.)
    function _windowDevicePixelRatio() {
        const window = Window.window as ZentraWindow;
        return window ? window.devicePixelRatio : 1.0;
    }

    Accessible.multiLine: lineCount > 1
    Accessible.name: rawText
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
    textFormat: QtQuick.TextEdit.PlainText
    textMargin: 0
}
