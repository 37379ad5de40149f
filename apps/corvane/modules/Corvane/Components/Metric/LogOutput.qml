import QtQuick
import Zentra
import Corvane.Components
import Corvane.Components.Metric as Metric
import Corvane.Style.Tokens

// A console of diagnostic lines: plain, wrapping, selectable text in the
// system's fixed-pitch font that follows its end as lines come in. Items placed
// inside go into a layer above the text. With fancy on, the text is shown as on
// a cathode-ray tube.
Rectangle {
    id: root

    property color colorText: DesignTokens.colorBaseGray100
    readonly property string consoleFontFamily: Metric.ConsoleFont.family
    property bool fancy: false
    property bool prefixWithTime: true
    readonly property alias text: textArea.text
    default property alias topLayer: topLayerItem.data

    // Empties the console and goes back to its start.
    function clear() {
        textArea.text = "";
        flickable.contentY = 0;
    }
    function copyToClipboard() {
        console.info("copying log output to clipboard. content:", text);
        ZentraUtils.copyToClipboard(text);
    }
    function insertLogs(list) {
        for (let i = 0; i < list.length; ++i)
            log(list[i]);
    }
    // Appends one line: the UTC time of day when prefixWithTime, then a blank
    // and the arguments joined by blanks.
    function log(...args) {
        let line = "";
        if (prefixWithTime)
            line = "[" + new Date().toISOString().substring(11, 23) + " UTC] ";
        if (args.length > 0)
            line += " " + args.join(" ");
        textArea.text += line + "\n";
    }

    color: DesignTokens.colorBaseGray975
    implicitHeight: 400
    implicitWidth: parent ? parent.width : 0
    radius: DesignTokens.sizeRadiusMedium

    Rectangle {
        anchors.fill: flickable
        color: "#222"
        visible: root.fancy
    }
    Flickable {
        id: flickable

        anchors.fill: parent
        anchors.margins: 4
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        contentHeight: textArea.height
        contentWidth: width
        objectName: "LogOutput flickable"

        TextEdit {
            id: textArea

            color: root.colorText
            font.family: root.consoleFontFamily
            font.pixelSize: 9
            objectName: "LogOutput text"
            padding: 10
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.PlainText
            width: flickable.width
            wrapMode: TextEdit.Wrap

            onTextChanged: internal.scrollToEnd()

            TextClipboardActions {
                objectName: "LogOutput clipboard actions"
            }
        }
    }
    ShaderEffectSource {
        id: capture

        hideSource: root.fancy
        live: true
        mipmap: true
        sourceItem: root.fancy ? flickable : null
        visible: false
    }
    CRTShaderEffect {
        anchors.fill: parent
        anchors.margins: root.radius
        objectName: "LogOutput crt"
        source: capture
        visible: root.fancy

        onStatusChanged: {
            if (status === ShaderEffect.Error)
                console.info("the console's tube effect failed:", log);
        }
    }
    Item {
        id: topLayerItem

        anchors.fill: parent
    }
    QtObject {
        id: internal

        function scrollToEnd() {
            if (flickable.contentHeight > flickable.height)
                flickable.contentY = flickable.contentHeight - flickable.height;
        }
    }
    Connections {
        function onContentHeightChanged() {
            internal.scrollToEnd();
        }

        target: flickable
    }
}
