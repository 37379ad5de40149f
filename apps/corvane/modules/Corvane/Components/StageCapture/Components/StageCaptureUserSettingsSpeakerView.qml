import QtQuick
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Components.StageCapture
import Corvane.Style.Tokens
import Corvane.UIKit

// The capture settings page of the speaker layout: the thumbnail bar and the
// speaker's corner picture over shared content, its size and its corner.
ListSubView {
    id: root

    property var stageCapture: typeof app !== "undefined" && app ? app.stageCapture : null
    readonly property var settings: stageCapture ? stageCapture.settings : null

    autoSizeHeight: true
    preferredHeaderHeight: DesignTokens.sizeHeightListItemSmall
    title: I18n.dTr("recording", "tr_speaker_settings")

    Column {
        spacing: 1
        topPadding: DesignTokens.sizeSpacingXSmall
        width: parent ? parent.width : 0

        SettingCheckBox {
            objectName: "thumbRowItem"
            settingName: "showThumbRow"
            symbol: Icons.iconVideoLabel
            text: I18n.dTr("recording", "tr_speaker_view_thumbnails")
        }
        ListDivider {
        }
        ListCategory {
            text: I18n.dTr("recording", "tr_shared_media")
        }
        SettingCheckBox {
            objectName: "mediaSharePipItem"
            settingName: "showMediaSharePip"
            symbol: Icons.iconPictureInPictureAlt
            text: I18n.dTr("recording", "tr_show_pip_on_share")
        }
        ListDivider {
        }
        ListCategory {
            text: I18n.dTr("control", "tr_size")
        }
        SizeItem {
            factor: 0.15
            objectName: "pipSizeSmallItem"
            text: I18n.dTr("control", "tr_small")
        }
        SizeItem {
            factor: 0.25
            objectName: "pipSizeMediumItem"
            text: I18n.dTr("control", "tr_medium")
        }
        SizeItem {
            factor: 0.35
            objectName: "pipSizeLargeItem"
            text: I18n.dTr("control", "tr_large")
        }
        ListDivider {
        }
        ListCategory {
            text: I18n.dTr("control", "tr_position")
        }
        PositionItem {
            objectName: "pipBottomRightItem"
            position: StageCaptureLayout.BottomRight
            text: I18n.dTr("control", "tr_bottom_right")
        }
        PositionItem {
            objectName: "pipBottomLeftItem"
            position: StageCaptureLayout.BottomLeft
            text: I18n.dTr("control", "tr_bottom_left")
        }
        PositionItem {
            objectName: "pipTopRightItem"
            position: StageCaptureLayout.TopRight
            text: I18n.dTr("control", "tr_top_right")
        }
        PositionItem {
            objectName: "pipTopLeftItem"
            position: StageCaptureLayout.TopLeft
            text: I18n.dTr("control", "tr_top_left")
        }
    }

    component PositionItem: ListItemSelectMenuRadioButton {
        required property int position

        checked: !!root.settings && Number(root.settings.mediaSharePipPosition.value) === position

        onClicked: root.settings.mediaSharePipPosition.value = position
    }
    // A check box that shows and flips one switch of the settings.
    component SettingCheckBox: ListItemSelectMenuCheckBox {
        id: checkBox

        required property string settingName
        property string symbol

        checked: !!root.settings && root.settings[settingName].value === true

        onClicked: root.settings[settingName].value = !root.settings[settingName].value

        secondary.children: IconListItem {
            name: checkBox.symbol
        }
    }
    // A size is shown as chosen when the stored factor is within 0.01 of it.
    component SizeItem: ListItemSelectMenuRadioButton {
        required property real factor

        checked: !!root.settings && Math.abs(Number(root.settings.mediaSharePipSizeFactor.value) - factor) < 0.01

        onClicked: root.settings.mediaSharePipSizeFactor.value = factor
    }
}
