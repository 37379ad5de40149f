import QtQuick
import Zentra as Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The strip at a tile's lower edge: the participant's status icons and name,
// sized in five steps from the tile's height. A coloured overlay marks a
// participant on a break, talking or muted locally. The name is shown as plain
// text, so markup in a participant's name reads literally.
Item {
    id: root

    property color backgroundColor: DesignTokens.colorBackgroundVideoNameLabelBase
    property real backgroundOpacity: 1
    property int backgroundRadius: 0
    property bool isTalking: false
    readonly property alias labelBackground: background
    property bool limitToFirstName: false
    property string name: {
        if (!user)
            return "";
        const fullName = user.name || "";
        if (!limitToFirstName)
            return fullName;
        const blank = fullName.indexOf(" ");
        return blank < 0 ? fullName : fullName.substring(0, blank);
    }
    property real referenceHeight: 300
    property bool showLabelBackground: true
    property bool showStatusIcons: true
    property User user: null
    readonly property bool userIsOnBreak: !!user && user.state === UserState.OnBreak

    QtObject {
        id: internal

        readonly property bool highlightOnBreak: !!app.settings && app.settings.highlightOnBreakUsers.value === true
        readonly property int iconPixelSize: labelPixelSize + 2
        readonly property int labelPixelSize: Math.floor(Math.max(DesignTokens.sizeFontSmall, internal.stripHeight / 2))
        property int margin: 6
        property int stripHeight: 30
        readonly property real textGap: root.showStatusIcons ? margin / 2 : margin
    }

    implicitHeight: internal.stripHeight
    states: [
        State {
            name: "xx_small_layout"
            when: root.referenceHeight < 75

            PropertyChanges {
                internal.margin: 2
                internal.stripHeight: 13
            }
        },
        State {
            name: "x_small_layout"
            when: root.referenceHeight < 100

            PropertyChanges {
                internal.margin: 2
                internal.stripHeight: 18
            }
        },
        State {
            name: "small_layout"
            when: root.referenceHeight < 170

            PropertyChanges {
                internal.margin: 4
                internal.stripHeight: 20
            }
        },
        State {
            name: "medium_layout"
            when: root.referenceHeight < 350

            PropertyChanges {
                internal.margin: 4
                internal.stripHeight: 28
            }
        }
    ]

    Behavior on opacity {
        NumberAnimation {
            duration: DesignTokens.timeDurationXFast
        }
    }

    Rectangle {
        id: background

        color: root.backgroundColor
        height: root.height
        opacity: root.backgroundOpacity
        radius: root.backgroundRadius
        width: Math.max(0, Math.min(internal.margin + iconSlot.width + internal.textGap + nameText.contentWidth
                                    + 2 * internal.margin, root.width))
    }

    Rectangle {
        id: stateOverlay

        color: DesignTokens.colorBaseTransparent
        height: background.height
        opacity: 0
        radius: background.radius
        visible: root.showLabelBackground
        width: background.width

        states: [
            State {
                name: "on_break"
                when: root.userIsOnBreak && internal.highlightOnBreak

                PropertyChanges {
                    stateOverlay.color: DesignTokens.colorFeedbackWarningBase
                    stateOverlay.opacity: 1
                }
            },
            State {
                name: "talking"
                when: root.isTalking

                PropertyChanges {
                    stateOverlay.color: DesignTokens.colorBackgroundVideoNameLabelTalking
                    stateOverlay.opacity: 1
                }
            },
            State {
                name: "locally_muted"
                when: !!root.user && root.user.locallyMuted

                PropertyChanges {
                    stateOverlay.color: DesignTokens.colorFeedbackDangerBase
                    stateOverlay.opacity: 1
                }
            }
        ]

        Behavior on opacity {
            NumberAnimation {
                duration: DesignTokens.timeDurationTalkIndicator
            }
        }
    }

    Loader {
        id: iconSlot

        active: root.showStatusIcons
        anchors.left: parent.left
        anchors.leftMargin: internal.margin
        anchors.verticalCenter: parent.verticalCenter
        width: active && item ? (item as Item).implicitWidth : 0

        sourceComponent: Row {
            spacing: internal.margin / 2

            Icon {
                color: DesignTokens.colorBaseWhite
                name: Icons.iconFreeBreakfast
                size: internal.iconPixelSize
                visible: root.userIsOnBreak
            }
            Icon {
                color: DesignTokens.colorBaseWhite
                name: Icons.iconGrade
                size: internal.iconPixelSize
                visible: !!root.user && root.user.vip
            }
            Icon {
                color: DesignTokens.colorBaseWhite
                name: Icons.iconVolumeOff
                size: internal.iconPixelSize
                visible: !!root.user && root.user.locallyMuted
            }
            Icon {
                objectName: "interpreterIcon"
                color: DesignTokens.colorBaseWhite
                name: Icons.iconVolumeOff
                size: internal.iconPixelSize
                visible: !!root.user && root.user.interpreter && !root.user.self
                         && App.interpreterManager.activeInterpreter !== root.user.id
            }
        }
    }

    Text {
        id: nameText

        Accessible.ignored: true
        accessible: false
        anchors.left: iconSlot.right
        anchors.leftMargin: internal.textGap
        anchors.right: parent.right
        anchors.rightMargin: internal.margin
        anchors.verticalCenter: parent.verticalCenter
        color: DesignTokens.colorBaseWhite
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignLeft
        LayoutMirroring.enabled: false
        maximumLineCount: 1
        objectName: "nameText"
        size: internal.labelPixelSize
        text: Zentra.Utils.shownName(root.name)
        textFormat: Text.PlainText
        wrapMode: Text.NoWrap
    }
}
