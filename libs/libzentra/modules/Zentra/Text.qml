import QtQuick
import QtQuick as QtQuick
import Zentra

// Static text of the library: a nominal size that the global font scale
// multiplies, the family of SystemFont, and the hinting and render type that
// suit the drawn pixel size and the pixel ratio of the text's window. The raw
// text is the accessible name. Text that comes from users or peers and is shown
// in a rich-text format must pass through Utils.escapeHtml first.
QtQuick.Text {
    id: root

    readonly property int _effectivePixelSize: supportsGlobalFontScaling ? (size * SystemFont.fontScaleFactor) | 0 : size
    readonly property real _windowDevicePixelRatio: (Window.window as ZentraWindow)?.devicePixelRatio ?? 1.0
    property bool accessible: true
    property bool heading: false
    // A plain text is read as it is shown; any other format as HTML.
    readonly property string rawText: textFormat === QtQuick.Text.PlainText ? text
                                      : text !== "" ? ZentraUtils.htmlToRawText(text) : ""
    property int size: 15
    property bool supportsGlobalFontScaling: true
    property int weight: 400

    Accessible.ignored: rawText === "" || !visible || !accessible || DialogCheck.isBehindDialog
    Accessible.multiLine: lineCount > 1
    Accessible.name: rawText
    Accessible.role: heading ? Accessible.Heading : Accessible.StaticText
    anchors.verticalCenterOffset: SystemFont.getSystemTextVerticalCenterOffset(_effectivePixelSize)
    font.family: SystemFont.fontFamily
    font.hintingPreference: SystemFont.resolveHintingForSize(_effectivePixelSize, _windowDevicePixelRatio)
    // (Never below 1: a font of no pixels lays nothing out and warns.)
    font.pixelSize: Math.max(1, _effectivePixelSize)
    font.weight: weight
    renderType: SystemFont.resolveRenderTypeForSize(_effectivePixelSize, _windowDevicePixelRatio)
    renderTypeQuality: SystemFont.renderTypeQuality
    textFormat: QtQuick.Text.PlainText
}
