import QtQuick
import QtQuick as QtQuick
import Zentra

// Multi-line editable text of the library, sized, scaled and rendered as the
// library's Text; the selection colour goes through SystemFont.
QtQuick.TextEdit {
    id: root

    readonly property int _effectivePixelSize: supportsGlobalFontScaling ? (size * SystemFont.fontScaleFactor) | 0 : size
    readonly property real _windowDevicePixelRatio: (Window.window as ZentraWindow)?.devicePixelRatio ?? 1.0
    // A plain text is read as it is shown; any other format as HTML.
    readonly property string rawText: textFormat === QtQuick.TextEdit.PlainText ? text
                                      : text !== "" ? ZentraUtils.htmlToRawText(text) : ""
    property int size: 15
    property bool supportsGlobalFontScaling: true
    property string textSelectionColor: "blue"
    property int weight: 400

    Accessible.multiLine: lineCount > 1
    Accessible.name: rawText
    Accessible.role: Accessible.EditableText
    font.family: SystemFont.fontFamily
    font.hintingPreference: SystemFont.resolveHintingForSize(_effectivePixelSize, _windowDevicePixelRatio)
    // (Never below 1: a font of no pixels lays nothing out and warns.)
    font.pixelSize: Math.max(1, _effectivePixelSize)
    font.weight: weight
    renderType: SystemFont.resolveRenderTypeForSize(_effectivePixelSize, _windowDevicePixelRatio)
    selectionColor: SystemFont.getSystemTextAnchorOrSelectionColor(textSelectionColor)
    textFormat: QtQuick.TextEdit.PlainText
    textMargin: 0
}
