import QtQuick
import Zentra
import Corvane.Style.Tokens
import Corvane.UIKit

// One keyboard shortcut: the action on the left, its keys on the right, as
// the platform and the language name them (Ctrl and + reads "Ctrl and +";
// ⌘ on macOS; Strg in German). Read out as one static text.
ListItem {
    id: root

    // The shortcut's label, built from `shortcut`.
    readonly property string label: {
        const sequences = root.shortcut || [];
        const language = app.settings && app.settings.language ? app.settings.language.value : "";
        const andText = I18n.dTr("shortcut", "tr_and");
        const orText = I18n.dTr("shortcut", "tr_or");
        // Each sequence is named on its own before it joins the label, so that
        // "Ctrl+P; Ctrl++" reads "Ctrl+P or Ctrl and +".
        let text = "";
        for (let i = 0; i < sequences.length; ++i) {
            let part = String(sequences[i]);
            if (part.indexOf("++") !== -1 || part.indexOf("+-") !== -1)
                part = part.replace("+", " " + andText + " ");
            if (Platform.osMacOS)
                part = part.replace("Ctrl", "\u2318").replace("Meta", "Ctrl").replace("Alt", "Option");
            if (language === "de")
                part = part.replace("Ctrl", "Strg");
            text += part;
            if (i < sequences.length - 1)
                text += " " + orText + " ";
        }
        return text;
    }
    // The key sequences in Qt's portable text form, as UserShortcuts lists them.
    property var shortcut: []
    property string text: ""

    Accessible.name: root.text + ": " + root.label
    Accessible.role: Accessible.StaticText
    highlight: true
    contentHeight: Math.max(actionText.implicitHeight, labelText.implicitHeight)
    interactive: false
    keyboardInteractionEnabled: false
    leftPadding: DesignTokens.sizeSpacingMedium
    preferredHeight: DesignTokens.sizeHeightListItemXSmall
    rightPadding: DesignTokens.sizeSpacingMedium
    width: parent ? parent.width : implicitWidth

    content.children: Item {
        anchors.fill: parent

        Text {
            id: actionText

            anchors.left: parent.left
            anchors.right: labelText.left
            anchors.rightMargin: DesignTokens.sizeSpacingSmall
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            objectName: "ListItemKeyboardShortcut text"
            text: root.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        Text {
            id: labelText

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            objectName: "ListItemKeyboardShortcut label"
            text: root.label
            textFormat: Text.PlainText
            weight: DesignTokens.weightFontMedium
        }
    }
}
