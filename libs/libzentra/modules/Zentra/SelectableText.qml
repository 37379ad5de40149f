import QtQuick
import QtQuick as QtQuick
import Zentra
import Zentra.Utils

// Read-only rich text that can be selected and copied (as plain text only), with
// the edit menu on a right click; activated web and mail links open with the
// system's handler. HTML is shown as given: text from users or peers must pass
// through Utils.escapeHtml before it goes into htmlText. Pictures of the markup
// come from qrc: (a relative source resolves there).
TextEdit {
    id: root

    property bool activeFocusOnKeyboardNav: true
    readonly property string css: "<style>a { color: " + SystemFont.getSystemTextAnchorOrSelectionColor(linkColor)
                                  + "; font-weight: " + SystemFont.textAnchorFontWeight + "; }</style>"
    property string htmlText: ""
    property color linkColor

    // Opens |link| when it is a web or mail link; any other scheme (files, other
    // programs, the client's own launch links, scripts) is refused with a warning.
    function _openLink(link) {
        const match = /^([A-Za-z][A-Za-z0-9+.\-]*):/.exec(link);
        const scheme = match ? match[1].toLowerCase() : "";
        if (scheme === "http" || scheme === "https" || scheme === "mailto") {
            Qt.openUrlExternally(link);
            return;
        }
        const shown = scheme.length > 32 ? scheme.substring(0, 32) + "…" : scheme;
        console.warn("not opening a link of scheme", shown === "" ? "(none)" : shown);
    }

    Accessible.role: Accessible.StaticText
    activeFocusOnPress: true
    activeFocusOnTab: nestedTabFocusHelper.controlCanHaveActiveFocusOnTab(root)
    baseUrl: "qrc:/"
    cursorVisible: false
    readOnly: true
    selectByMouse: true
    text: css + htmlText
    textFormat: QtQuick.TextEdit.RichText
    wrapMode: QtQuick.Text.Wrap

    onEditingFinished: deselect()
    onLinkActivated: link => root._openLink(link)

    NativeTextContextMenu {
        target: root
    }
    MouseArea {
        acceptedButtons: Qt.NoButton
        anchors.fill: parent
        cursorShape: root.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
        enabled: root.enabled
    }
    Connections {
        function onClipboardDataChanged() {
            ZentraUtils.convertClipboardHtmlToPlainText();
        }

        enabled: root.activeFocus
        target: ZentraUtils
    }
    NestedTabFocusHelper {
        id: nestedTabFocusHelper
    }
}
