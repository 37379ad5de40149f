import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util

// The square badge of a participant or a directory user: the initials (or a
// person icon) in the user's own colour, or plain while colour codes are off.
Rectangle {
    id: root

    readonly property bool customUserColorCodeEnabled: !!app.settings && app.settings.userColorCodes.value === true
    property var platformUser: null
    property var user: null

    border.color: internal.colorCodes ? (DesignTokens.darkTheme ? Qt.darker(color, 2.5) : Qt.darker(color, 1.15))
                                      : "transparent"
    border.width: internal.colorCodes ? 1 : 0
    color: internal.colorCodes ? internal.colorPair.bg : DesignTokens.colorBackgroundControlBase
    implicitHeight: DesignTokens.sizeHeightButtonMedium
    implicitWidth: DesignTokens.sizeHeightButtonMedium
    radius: DesignTokens.sizeRadiusMedium

    QtObject {
        id: internal

        readonly property var colorPair: MathHelper.getUserColorPair(seed)
        readonly property bool colorCodes: root.customUserColorCodeEnabled
        readonly property color contentColor: colorCodes ? colorPair.fg : DesignTokens.colorIconPrimary
        readonly property string id: root.user ? root.user.id : (root.platformUser ? root.platformUser.id : "")
        readonly property string initials: {
            const initials = root.user ? root.user.initials : (root.platformUser ? root.platformUser.initials : "");
            return initials ? String(initials).substring(0, 2) : "";
        }
        // Without an id the badge still gets a colour, picked once.
        readonly property string randomSeed: String(MathHelper.getRndInteger(0, 1000))
        readonly property string seed: id !== "" ? id : randomSeed
    }

    Text {
        anchors.centerIn: parent
        color: internal.contentColor
        objectName: "BadgeUser initials"
        size: DesignTokens.sizeFontSmall
        text: internal.initials
        visible: internal.initials !== ""
        weight: DesignTokens.weightFontMedium
    }
    Icon {
        anchors.centerIn: parent
        color: internal.contentColor
        name: Icons.iconPerson
        objectName: "BadgeUser icon"
        size: DesignTokens.sizeIconSmall
        visible: internal.initials === ""
    }
}
