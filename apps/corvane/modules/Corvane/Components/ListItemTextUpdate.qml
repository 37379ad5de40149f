import QtQuick
import Zentra as Zentra
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// A stored text (such as the waiting room's welcome note) shown in a field
// that turns into its editor when it takes the focus: a count of the
// characters left, Cancel and Save. The count is taken on the trimmed text,
// and the trimmed text is what is saved. When the stored text changes while
// the user edits, the user's text stays and a conflict message says so;
// Cancel, or showing the row again, brings the stored text back.
ListItem {
    id: root

    property bool allowBreaklines: false
    readonly property alias cancelButton: cancelButtonItem
    readonly property int charactersCount: inputText.trim().length
    readonly property alias field: fieldItem
    readonly property string inputText: fieldItem.text
    // Pasted text beyond this many characters is cut off.
    property int maximumInputLength: 10000
    property int maxCharactersCount: -1
    readonly property alias placeholder: fieldItem.placeholder
    readonly property bool previewMode: internal.previewMode
    property string remoteText: ""
    readonly property alias saveButton: saveButtonItem
    readonly property alias updateConflictErrorMessage: conflictMessage

    signal save(var text)

    Accessible.name: fieldItem.placeholder.text
    activeFocusOnTab: false
    contentLeftMargin: DesignTokens.sizeSpacingXSmall
    contentRightMargin: DesignTokens.sizeSpacingXSmall
    contentVerticalPadding: DesignTokens.sizeSpacingXSmall
    focus: true
    implicitHeight: content.implicitHeight + 2 * DesignTokens.sizeSpacingXSmall
    interactive: false
    leftPadding: 0
    objectName: "ListItemTextUpdate"
    preferredHeight: implicitHeight
    rightPadding: 0
    width: parent ? parent.width : implicitWidth

    onRemoteTextChanged: {
        if (internal.previewMode)
            internal.restore();
        else
            internal.conflict = true;
    }
    onVisibleChanged: {
        if (visible)
            internal.cancel();
    }
    Component.onCompleted: internal.restore()

    QtObject {
        id: internal

        property bool conflict: false
        readonly property int count: root.maxCharactersCount - root.charactersCount
        readonly property bool exceedsMaxCount: root.maxCharactersCount >= 0 && count < 0
        property bool hasBreaklines: false
        readonly property bool invalidText: hasBreaklines || exceedsMaxCount
        property bool previewMode: true
        property bool restoring: false
        readonly property bool softCountLimit: root.maxCharactersCount > 0 && count < Math.floor(root.maxCharactersCount * (1 / 15))
        // The first matching rule gives the field's error and colours.
        readonly property int state: hasBreaklines && !root.allowBreaklines ? 1 : exceedsMaxCount ? 2 : softCountLimit ? 3 : 0

        function cancel() {
            saveDelay.stop();
            previewMode = true;
            restore();
        }
        function restore() {
            conflict = false;
            restoring = true;
            fieldItem.text = root.remoteText;
            restoring = false;
            hasBreaklines = false;
        }
        function saveClicked() {
            if (saveDelay.running)
                return;
            const text = root.inputText;
            if (!root.allowBreaklines && /[\n\r\u2028\u2029]/.test(text)) {
                hasBreaklines = true;
                return;
            }
            if (invalidText)
                return;
            saveDelay.text = text.trim();
            saveDelay.start();
        }
    }

    Timer {
        id: saveDelay

        property string text: ""

        interval: 200

        onTriggered: {
            internal.previewMode = true;
            internal.conflict = false;
            root.forceActiveFocus();
            root.save(text);
        }
    }

    Column {
        id: content

        anchors.left: parent.left
        anchors.leftMargin: DesignTokens.sizeSpacingXSmall
        anchors.right: parent.right
        anchors.rightMargin: DesignTokens.sizeSpacingXSmall
        anchors.top: parent.top
        anchors.topMargin: DesignTokens.sizeSpacingXSmall
        spacing: DesignTokens.sizeSpacingXSmall

        Item {
            clip: true
            height: internal.conflict && !internal.previewMode ? conflictMessage.implicitHeight : 0
            opacity: internal.conflict && !internal.previewMode ? 1 : 0
            visible: height > 0
            width: parent.width

            Behavior on height {
                NumberAnimation {
                    duration: DesignTokens.timeDurationXFast
                }
            }
            Behavior on opacity {
                NumberAnimation {
                    duration: DesignTokens.timeDurationXFast
                }
            }

            ErrorMessage {
                id: conflictMessage

                objectName: "ListItemTextUpdate conflict message"
                text: internal.conflict && !internal.previewMode ? I18n.dTr("error", "tr_text_update_conflict") : ""
                width: parent.width
            }
        }
        TextFieldMultiline {
            id: fieldItem

            allowErrorIcon: false
            colorError: internal.state === 3 ? DesignTokens.colorFeedbackWarningBase : DesignTokens.colorFeedbackDangerBase
            displayError: internal.state !== 0
            error.text: {
                switch (internal.state) {
                case 1:
                    return I18n.dTr("error", "tr_breaklines_not_allowed");
                case 2:
                    return I18n.dTr("chat", "tr_message_invalid");
                case 3:
                    return internal.count === 0 ? I18n.dTr("chat", "tr_no_characters_left") : I18n.dTr("chat", "tr_characters_count_reach_limit");
                default:
                    return "";
                }
            }
            footerBar.visible: !internal.previewMode
            // Line breaks stay in the text (pasted, or by Shift+Enter) so that
            // saving can refuse them with its message.
            inputAllowLineBreaks: true
            input.bottomPadding: DesignTokens.sizeSpacingXxSmall
            input.topPadding: DesignTokens.sizeSpacingXxSmall
            objectName: "ListItemTextUpdate field"
            targetHeight: Math.min(Math.max(DesignTokens.sizeHeightListItemMedium, input.contentHeight + DesignTokens.sizeSpacingSmall)
                                   + (footerBar.visible ? footerBar.height : 0),
                                   root.parent ? Math.max(DesignTokens.sizeHeightListItemMedium, root.parent.height / 2) : 1e9)
            width: parent.width

            input.onActiveFocusChanged: {
                if (input.activeFocus && internal.previewMode) {
                    internal.previewMode = false;
                    input.cursorPosition = input.length;
                }
            }
            onAccepted: event => {
                if (event)
                    event.accepted = true;
                if (saveButtonItem.enabled) {
                    saveButtonItem.clicked();
                    root.forceActiveFocus();
                }
            }
            onTextChanged: {
                if (fieldItem.text.length > root.maximumInputLength)
                    fieldItem.input.remove(root.maximumInputLength, fieldItem.text.length);
                if (!internal.restoring)
                    internal.hasBreaklines = false;
            }

            Rectangle {
                id: countPill

                anchors.left: parent.left
                anchors.leftMargin: DesignTokens.sizeSpacingSmall
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: 2
                border.color: DesignTokens.colorBorderListItemBase
                border.width: internal.state >= 2 ? 0 : 1
                color: internal.state === 2 ? DesignTokens.colorFeedbackDangerBase : internal.state === 3 ? DesignTokens.colorFeedbackWarningBase : "transparent"
                height: countText.implicitHeight + DesignTokens.sizeSpacingXxSmall
                objectName: "ListItemTextUpdate count"
                parent: fieldItem.footerBar
                radius: Math.round(height / 6)
                visible: root.maxCharactersCount >= 0
                width: Math.max(40, countText.implicitWidth + DesignTokens.sizeSpacingSmall)

                TextHint {
                    id: countText

                    anchors.centerIn: parent
                    color: internal.state >= 2 ? "white" : DesignTokens.colorFontHint
                    objectName: "ListItemTextUpdate count text"
                    size: DesignTokens.sizeFontSmall
                    text: String(internal.count)
                }
            }
        }
        Row {
            spacing: DesignTokens.sizeSpacingSmall
            visible: !internal.previewMode
            width: parent.width

            Button {
                id: cancelButtonItem

                objectName: "ListItemTextUpdate cancel"
                preferredWidth: (parent.width - parent.spacing) / 2
                text: I18n.dTr("control", "tr_cancel")

                onClicked: {
                    internal.cancel();
                    root.forceActiveFocus();
                }
            }
            ButtonAccent {
                id: saveButtonItem

                busy: saveDelay.running
                enabled: saveDelay.running || !internal.invalidText
                objectName: "ListItemTextUpdate save"
                preferredWidth: (parent.width - parent.spacing) / 2
                text: I18n.dTr("control", "tr_save")

                onClicked: internal.saveClicked()
            }
        }
    }
}
