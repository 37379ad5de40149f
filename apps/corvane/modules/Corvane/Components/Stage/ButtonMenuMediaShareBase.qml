import QtQuick
import Corvane
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The content sharing button of the main menu, without its menu; in accent
// colours while something is shared, with a small speaker beside it while the
// share carries sound.
ButtonStagePrimaryMenu {
    id: root

    property bool menuOpen: false
    readonly property bool sharing: !!app.video && app.video.mediaShareInputEnabled === true

    accessibleName: I18n.dTr("control", "tr_media_share")
    actionAvailable: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureMediaShareAvailable === true
                     && !!app.selfUser && app.selfUser.canScreenshare === true
    buttonEnabled: !!app.video && app.video.screenInputPossible === true
    icon.name: Icons.iconMediaShare
    objectName: "ButtonMenuMediaShare"
    remoteChecked: menuOpen || sharing
    shortcut: UserShortcuts.mediaShareMenuToggle
    style: sharing ? ButtonMenu.Style.Accent : ButtonMenu.Style.Default
    text: tooltipText
    tooltipText: I18n.dTr("tooltip", "tr_share_screen")

    // The share's sound.
    Rectangle {
        border.color: DesignTokens.colorBackgroundBase
        border.width: 2
        color: DesignTokens.colorFeedbackInfoBase
        height: width
        objectName: "ButtonMenuMediaShare sound"
        radius: width / 2
        visible: !!app.audio && app.audio.isMediaSharingWithAudio === true
        width: DesignTokens.sizeIconSmall + 2 * border.width
        x: root.width + 3 - width
        y: root.height + 6 - height

        Icon {
            anchors.centerIn: parent
            color: DesignTokens.colorBaseWhite
            name: Icons.iconVolumeUp
            size: 16
        }
    }
}
