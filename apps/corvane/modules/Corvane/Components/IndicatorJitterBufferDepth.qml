import QtQuick
import QtQuick.Controls as QQC
import Corvane.Style.Tokens
import ruzazu

// For developers: a participant's audio jitter-buffer depth as a thin bar,
// green when empty, yellow at 50, red from 100 on; hovering shows the number.
Loader {
    id: root

    property var user: null

    active: App.devMode && !!app.settingsDev && app.settingsDev.enableJitterBufferDebugging.value === true
            && !!user && !user.self && internal.sameGroup
    height: parent ? parent.height * 0.8 : 0
    visible: active
    width: 5

    sourceComponent: Item {
        readonly property int depth: internal.depth
        readonly property alias hovered: hover.hovered

        Rectangle {
            anchors.fill: parent
            color: DesignTokens.colorBackgroundBase
            radius: width / 2
        }
        Rectangle {
            anchors.bottom: parent.bottom
            color: Qt.rgba(Math.min(1, internal.depth / 100), Math.max(0, 1 - internal.depth / 100), 0, 1)
            height: Math.max(0, Math.min(internal.depth / 100 * parent.height, parent.height))
            objectName: "IndicatorJitterBufferDepth level"
            radius: width / 2
            width: parent.width
        }
        Item {
            anchors.fill: parent
            anchors.margins: -4

            QQC.ToolTip.text: String(internal.depth)
            QQC.ToolTip.visible: hover.hovered

            HoverHandler {
                id: hover
            }
        }
    }

    QtObject {
        id: internal

        readonly property int depth: root.user && root.user.audioMedia ? root.user.audioMedia.jitterBufferDepth : -1
        readonly property bool sameGroup: {
            const self = app.selfUser;
            return !!root.user && (!self || self.subroomId === root.user.subroomId);
        }
    }
}
