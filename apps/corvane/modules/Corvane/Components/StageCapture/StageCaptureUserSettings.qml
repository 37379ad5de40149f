import QtQuick
import Corvane.Assets.Icons
import Corvane.Style.Tokens
import Corvane.UIKit

// The first page of the capture settings: the ways into the layout,
// participant and quality pages, and the two switches of this session (shared
// media in the capture, pause), which are not stored.
Column {
    id: root

    // The controller whose settings and switches the menu shows.
    property var stageCapture: typeof app !== "undefined" && app ? app.stageCapture : null

    signal enterLayoutSettings
    signal enterParticipantSettings
    signal enterQualitySettings
    signal enterSpeakerSettings

    spacing: 1
    topPadding: DesignTokens.sizeSpacingXSmall
    width: parent ? parent.width : 0

    SettingsNavItem {
        icon.name: Icons.iconTune
        objectName: "layoutSettingsItem"
        text: I18n.dTr("control", "tr_layout")

        onClicked: root.enterLayoutSettings()
    }
    SettingsNavItem {
        icon.name: Icons.iconGroup
        objectName: "participantSettingsItem"
        text: I18n.dTr("recording", "tr_participants")

        onClicked: root.enterParticipantSettings()
    }
    SettingsNavItem {
        icon.name: Icons.iconHighQuality
        objectName: "qualitySettingsItem"
        text: I18n.dTr("recording", "tr_capture_quality")
        visible: !!root.stageCapture && !root.stageCapture.isCasting

        onClicked: root.enterQualitySettings()
    }
    ListDivider {
    }
    ListItemSelectMenuSwitch {
        checked: !!root.stageCapture && root.stageCapture.sessionShowSharedMedia
        icon.name: Icons.iconMediaShare
        objectName: "showSharedMediaSwitch"
        text: I18n.dTr("recording", "tr_show_shared_media")

        onClicked: root.stageCapture.sessionShowSharedMedia = !root.stageCapture.sessionShowSharedMedia
    }
    ListItemSelectMenuSwitch {
        checked: !!root.stageCapture && root.stageCapture.sessionProgramPause
        icon.name: Icons.iconPausePresentation
        objectName: "programPauseSwitch"
        text: I18n.dTr("recording", "tr_pause_mode")

        onClicked: root.stageCapture.sessionProgramPause = !root.stageCapture.sessionProgramPause
    }

    component SettingsNavItem: ListItemEnterSubView {
        contentLeftMargin: 0
        icon.anchors.verticalCenter: icon.parent ? icon.parent.verticalCenter : undefined
        preferredHeight: DesignTokens.sizeHeightListItemXxSmall
    }
}
