import QtQuick
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The signed-in user's round picture: the picture once it has loaded, else
// the initials, else a person icon. Only https addresses are ever fetched.
ZentraControls.BaseControl {
    id: root

    property url avatarImageUrl: ""
    property string initials: ""
    readonly property bool pictureShown: picture.status === Image.Ready
    property real size: DesignTokens.sizeHeightButtonMedium

    activeFocusOnKeyboardNav: false
    height: size
    implicitHeight: size
    implicitWidth: size
    width: size

    QtObject {
        id: internal

        readonly property bool pictureAllowed: String(root.avatarImageUrl).toLowerCase().startsWith("https://")
        readonly property real offsetX: Platform.osIOS ? 0 : root.size * 0.01
        readonly property real offsetY: Platform.osIOS ? 0 : -root.size * 0.01
    }

    Rectangle {
        id: background

        anchors.fill: parent
        color: DesignTokens.colorBackgroundControlBase
        radius: height / 2
    }
    // Never fetched unless https; the mask and outline exist only once it has loaded.
    Image {
        id: picture

        anchors.fill: parent
        cache: true
        mipmap: true
        objectName: "Avatar picture"
        source: internal.pictureAllowed ? root.avatarImageUrl : ""
        sourceSize.height: height
        sourceSize.width: width
        visible: false
    }
    Rectangle {
        id: circle

        anchors.fill: parent
        radius: height / 2
        visible: false
    }
    Loader {
        active: root.pictureShown
        anchors.fill: parent

        sourceComponent: Item {
            Mask {
                id: maskedPicture

                anchors.fill: parent
                mask: circle
                opacity: 0
                source: picture

                Component.onCompleted: opacity = 1

                Behavior on opacity {
                    NumberAnimation {
                        duration: DesignTokens.timeDurationSlow
                    }
                }
            }
            Rectangle {
                anchors.fill: parent
                border.color: DesignTokens.colorBackgroundDividerBase
                border.width: 1
                color: "transparent"
                opacity: 0.3
                radius: height / 2
            }
        }
    }
    Loader {
        id: initialsLoader

        active: root.initials !== "" && !root.pictureShown
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: Platform.osIOS ? Math.round((root.size - 32) / 368) : internal.offsetX
        anchors.verticalCenterOffset: Platform.osIOS ? Math.round(1 + (root.size - 32) / 368 * 12) : internal.offsetY
        objectName: "Avatar initials"

        sourceComponent: Text {
            color: DesignTokens.colorFontHint
            font.capitalization: Font.AllUppercase
            lineHeight: 1
            size: Math.round(root.size * 0.45)
            supportsGlobalFontScaling: false
            text: root.initials.substring(0, 2)
        }
    }
    Loader {
        id: iconLoader

        active: root.initials === "" && !root.pictureShown
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: Platform.osIOS ? 0 : internal.offsetX
        anchors.verticalCenterOffset: Platform.osIOS ? 0 : internal.offsetY
        objectName: "Avatar icon"

        sourceComponent: Icon {
            color: DesignTokens.colorFontHint
            name: Icons.iconPerson
            size: Math.round(root.size * 0.7)
        }
    }
}
