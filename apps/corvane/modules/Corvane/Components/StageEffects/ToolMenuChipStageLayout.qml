import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Zentra.Controls as ZentraControls
import Corvane
import Corvane.Assets.Icons
import Corvane.Components.Stage
import Corvane.Style.Tokens
import Corvane.UIKit
import Corvane.Util

// The stage-layout chip: its menu switches between the gallery and the
// speaker layout and, for the gallery, sets how many participants one page
// shows (the sizes the room does not allow are disabled).
Loader {
    id: root

    active: true
    objectName: "ToolMenuChipStageLayout"
    visible: active && !!item && (item as ToolMenuChip).show

    sourceComponent: ToolMenuChip {
        id: chip

        readonly property alias menu: menuLoader

        Accessible.name: text
        QQC.ToolTip.text: text
        QQC.ToolTip.visible: hovered
        display: QQC.AbstractButton.IconOnly
        icon.name: Icons.iconGalleryViewVariant
        objectName: "ToolMenu stage layout"
        shortcut: UserShortcuts.stageLayoutToggle
        show: !!app.uiFeatureAccessManager && app.uiFeatureAccessManager.featureStageLayoutSelectionAvailable === true
        state: app.activeStageLayout === StageLayout.SpeakerView ? "speaker_view" : ""
        text: I18n.dTr("control", "tr_stage_layout")

        states: State {
            name: "speaker_view"

            PropertyChanges {
                chip.icon.name: Icons.iconSpeakerViewVariant
            }
        }

        onClicked: menuLoader.toggle()

        DialogLoader {
            id: menuLoader

            objectName: "ToolMenuChipStageLayout menu"

            sourceComponent: SelectMenu {
                Accessible.name: chip.text
                behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.Center
                behavior.attached.target: chip
                behavior.attached.verticalMargin: chip.height + DesignTokens.sizeSpacingXSmall
                behavior.attached.verticalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
                behavior.preferredStylePhone: ZentraControls.DialogBehavior.Attached
                behavior.preferredStyleTablet: ZentraControls.DialogBehavior.Attached
                closeOnSelect: false
                objectName: "ToolMenuChipStageLayout select menu"
                preferredWidth: DesignTokens.sizeWidthContextMenuXSmall

                Column {
                    width: parent ? parent.width : 0

                    Column {
                        objectName: "ToolMenuChipStageLayout grid sizes"
                        spacing: 1
                        visible: !!app.settings && app.settings.stageLayout.value === StageLayout.GalleryView
                        width: parent.width

                        ListCategory {
                            text: I18n.dTr("control", "tr_participants_per_view")
                            width: parent.width
                        }
                        GalleryViewVideoLimitRadioButton {
                            option: GridSizeOptions.Small
                        }
                        GalleryViewVideoLimitRadioButton {
                            option: GridSizeOptions.Medium
                        }
                        GalleryViewVideoLimitRadioButton {
                            option: GridSizeOptions.Large
                        }
                        GalleryViewVideoLimitRadioButton {
                            option: GridSizeOptions.VeryLarge
                        }
                        GalleryViewVideoLimitRadioButton {
                            option: GridSizeOptions.ExtraLarge
                        }
                        ListDivider {
                            width: parent.width
                        }
                    }
                    ListItemSelectLayout {
                        icon: Icons.iconGalleryViewVariant
                        objectName: "ToolMenuChipStageLayout gallery"
                        text: I18n.dTr("control", "tr_stage_layout_gallery")
                        type: StageLayout.GalleryView
                    }
                    ListItemSelectLayout {
                        icon: Icons.iconSpeakerViewVariant
                        objectName: "ToolMenuChipStageLayout speaker"
                        text: I18n.dTr("control", "tr_stage_layout_speaker")
                        type: StageLayout.SpeakerView
                    }
                }
            }
        }
    }

    // A grid size to pick; disabled when the room does not allow it.
    component GalleryViewVideoLimitRadioButton: ListItemSelectMenuRadioButton {
        property int option: GridSizeOptions.Small
        readonly property var setting: app.settings ? app.settings.gridSizeOption : null

        checked: !!setting && option === GridSizeOptions.clampToMaxAllowedGridSizeOption(setting.value)
        enabled: GridSizeOptions.allowedGridSizeOptions.indexOf(option) >= 0
        objectName: "ToolMenuChipStageLayout grid size " + option
        text: I18n.dTr("control", "tr_num_participants").arg(GridSizeOptions.getGridSizeOptionTileCount(option))
        visible: GridSizeOptions.visibleGridSizeOptions.indexOf(option) >= 0
        width: parent ? parent.width : 0

        onClicked: {
            if (setting && GridSizeOptions.allowedGridSizeOptions.indexOf(option) >= 0)
                setting.value = option;
        }
    }
    // A stage layout to pick, with a check while it is the stored one.
    component ListItemSelectLayout: ListItemSelectMenuSingleLine {
        id: layoutItem

        property string icon: Icons.iconGalleryViewVariant
        property int type: -1

        checked: !!app.settings && app.settings.stageLayout.value === type
        width: parent ? parent.width : 0

        primary.children: IconListItem {
            anchors.centerIn: parent
            name: layoutItem.icon
        }
        secondary.children: IconListItem {
            name: Icons.iconCheck
            visible: layoutItem.checked
        }

        onClicked: {
            if (app.settings)
                app.settings.stageLayout.value = type;
        }
    }
}
