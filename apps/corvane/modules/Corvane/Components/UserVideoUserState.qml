import QtQuick
import Zentra
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The middle of a tile without video: an icon and a short text for a
// participant who left, lost the connection, is on a break, is updating, is
// audio-only or sends reduced video; in the speaker view's main tile also the
// name in large type. The first matching state wins.
Loader {
    id: root

    property bool allowStateLabelDisplay: false
    property bool displayCenterNameLabel: false
    property int iconSize: DesignTokens.sizeIconXLarge
    // A glyph of Icons; empty when no state applies.
    property string iconSource: ""
    property string stateText: ""
    property User user: null

    readonly property int __bandwidthMode: user ? user.bandwidthMode : UserBandwidthMode.Unknown
    readonly property int __userState: user ? user.state : UserState.Unknown

    active: false
    states: [
        State {
            name: "on_reduced_bandwidth"
            when: root.__userState === UserState.Connected && root.__bandwidthMode === UserBandwidthMode.Reduced

            PropertyChanges {
                root.iconSource: Icons.iconVideocamVipVariant
                root.stateText: I18n.dTr("user", "tr_camera_to_vip")
            }
        },
        State {
            name: "on_minimum_bandwidth"
            when: root.__userState === UserState.Connected && root.__bandwidthMode === UserBandwidthMode.Minimum

            PropertyChanges {
                root.iconSource: Icons.iconVideocamOff
                root.stateText: I18n.dTr("user", "tr_camera_off")
            }
        },
        State {
            name: "user_left"
            when: root.__userState === UserState.LeftRoom || root.__userState === UserState.Quit
                  || root.__userState === UserState.Kicked || root.__userState === UserState.Unknown

            PropertyChanges {
                root.iconSource: Icons.iconExitRoom
                root.stateText: I18n.dTr("user", "tr_left_room")
            }
        },
        State {
            name: "audio_only_user"
            when: !!root.user && root.user.userSource === UserSource.DialIn

            PropertyChanges {
                root.iconSource: Icons.iconPhone
                root.stateText: I18n.dTr("user", "tr_audio_only")
            }
        },
        State {
            name: "updating"
            when: root.__userState === UserState.Updating

            PropertyChanges {
                root.iconSource: Icons.iconCached
                root.stateText: I18n.dTr("user", "tr_updating")
            }
        },
        State {
            name: "on_break"
            when: root.__userState === UserState.OnBreak

            PropertyChanges {
                root.iconSource: Icons.iconFreeBreakfast
                root.stateText: I18n.dTr("user", "tr_onbreak")
            }
        },
        State {
            name: "lost_connection"
            when: root.__userState !== UserState.Connected

            PropertyChanges {
                root.iconSource: Icons.iconWarning
                root.stateText: I18n.dTr("user", "tr_timed_out")
            }
        }
    ]

    sourceComponent: Column {
        spacing: DesignTokens.sizeSpacingXSmall
        width: root.width

        Icon {
            anchors.horizontalCenter: parent.horizontalCenter
            color: DesignTokens.colorFontSecondary
            name: root.iconSource
            size: root.iconSize
            visible: root.iconSource !== ""
        }
        Text {
            id: centerName

            Accessible.ignored: true
            accessible: false
            color: DesignTokens.colorFontSecondary
            elide: Text.ElideMiddle
            fontSizeMode: Text.HorizontalFit
            horizontalAlignment: Text.AlignHCenter
            leftPadding: 0.1 * width
            maximumLineCount: 1
            minimumPixelSize: supportsGlobalFontScaling ? DesignTokens.sizeFontSmall * SystemFont.fontScaleFactor
                                                        : font.pixelSize
            objectName: "centerName"
            rightPadding: 0.1 * width
            size: DesignTokens.sizeFontXLarge
            text: root.user ? Utils.shownName(root.user.name) : ""
            textFormat: Text.PlainText
            visible: root.displayCenterNameLabel
            width: parent.width
        }
        Text {
            Accessible.ignored: true
            accessible: false
            color: DesignTokens.colorFontSecondary
            elide: Text.ElideMiddle
            horizontalAlignment: Text.AlignHCenter
            objectName: "stateText"
            text: root.stateText
            textFormat: Text.PlainText
            visible: root.allowStateLabelDisplay && root.stateText !== ""
            width: parent.width
            wrapMode: Text.Wrap
        }
    }
}
