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

    // (An int property cuts the product toward zero, turns a product that is not
    // finite into 0 and wraps one beyond 32 bits.)
    readonly property int _effectivePixelSize: supportsGlobalFontScaling ? size * SystemFont.fontScaleFactor : size
    property bool accessible: true
    property bool heading: false
    // A plain text is read as it is shown; any other format as HTML.
    readonly property string rawText: textFormat === QtQuick.Text.PlainText ? text
                                      : text !== "" ? ZentraUtils.htmlToRawText(text) : ""
    property int size: 15
    property bool supportsGlobalFontScaling: true
    property int weight: 400

    // The pixel ratio of the library window showing the item; 1.0 in no window.
    // (Read only where the rules of SystemFont depend on it.)
    function _windowDevicePixelRatio() {
        const window = Window.window as ZentraWindow;
        return window ? window.devicePixelRatio : 1.0;
    }

    Accessible.ignored: rawText === "" || !visible || !accessible || DialogCheck.isBehindDialog
    Accessible.multiLine: lineCount > 1
    Accessible.name: rawText
    Accessible.role: heading ? Accessible.Heading : Accessible.StaticText
    anchors.verticalCenterOffset: SystemFont._hasVerticalOffsets ? SystemFont.getSystemTextVerticalCenterOffset(_effectivePixelSize) : 0
    font.family: SystemFont.fontFamily
    font.hintingPreference: SystemFont._hintingForAnySize >= 0 ? SystemFont._hintingForAnySize
                            : SystemFont.resolveHintingForSize(_effectivePixelSize, _windowDevicePixelRatio())
    // (Never below 1: a font of no pixels lays nothing out and warns.)
    font.pixelSize: Math.max(1, _effectivePixelSize)
    font.weight: weight
    renderType: SystemFont._renderTypeForAnySize >= 0 ? SystemFont._renderTypeForAnySize
                : SystemFont.resolveRenderTypeForSize(_effectivePixelSize, _windowDevicePixelRatio())
    renderTypeQuality: SystemFont.renderTypeQuality
    textFormat: QtQuick.Text.PlainText
}
