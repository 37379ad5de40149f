import QtQuick
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Components.StageCapture
import Corvane.Style.Tokens
import Corvane.UIKit

// The capture settings page of the layout: gallery, speaker or following the
// stage, the way into the speaker settings and the layout animations.
ListSubView {
    id: root

    property bool displayEnterSpeakerViewSettingsItem: true
    property var stageCapture: typeof app !== "undefined" && app ? app.stageCapture : null
    readonly property var settings: stageCapture ? stageCapture.settings : null

    signal enterSpeakerSettings

    autoSizeHeight: true
    preferredHeaderHeight: DesignTokens.sizeHeightListItemSmall
    title: I18n.dTr("control", "tr_layout")

    Column {
        spacing: 1
        topPadding: DesignTokens.sizeSpacingXSmall
        width: parent ? parent.width : 0

        LayoutItem {
            mode: StageCaptureLayout.Gallery
            objectName: "galleryLayoutItem"
            symbol: Icons.iconGalleryViewVariant
            text: I18n.dTr("recording", "tr_gallery")
        }
        LayoutItem {
            mode: StageCaptureLayout.Speaker
            objectName: "speakerLayoutItem"
            symbol: Icons.iconSpeakerViewVariant
            text: I18n.dTr("recording", "tr_speaker")
        }
        LayoutItem {
            mode: StageCaptureLayout.Auto
            objectName: "autoLayoutItem"
            symbol: Icons.iconHdrAuto
            text: I18n.dTr("control", "tr_auto")
        }
        ListDivider {
        }
        ListItemEnterSubView {
            contentLeftMargin: 0
            icon.name: Icons.iconSpeakerViewVariant
            objectName: "speakerSettingsItem"
            opacity: root.displayEnterSpeakerViewSettingsItem ? 1 : 0
            preferredHeight: DesignTokens.sizeHeightListItemXxSmall
            scale: opacity === 0 ? 0.95 : 1
            text: I18n.dTr("recording", "tr_speaker_settings")
            visible: root.displayEnterSpeakerViewSettingsItem

            onClicked: root.enterSpeakerSettings()
        }
        ListDivider {
        }
        ListItemSelectMenuSwitch {
            checked: !!root.settings && root.settings.enableLayoutAnimations.value === true
            icon.name: Icons.iconAnimation
            objectName: "layoutAnimationsSwitch"
            text: I18n.dTr("recording", "tr_enable_layout_animations")

            onClicked: root.settings.enableLayoutAnimations.value = !root.settings.enableLayoutAnimations.value
        }
    }

    component LayoutItem: ListItemSelectMenuRadioButton {
        id: layoutItem

        property int mode
        property string symbol

        checked: !!root.settings && root.settings.layout.value === mode

        onClicked: root.settings.layout.value = mode

        secondary.children: IconListItem {
            name: layoutItem.symbol
        }
    }
}
