import QtQuick
import Corvane.Assets.Icons
import Corvane.Components
import Corvane.Style.Tokens
import Corvane.UIKit

// The capture settings page of the participants: name labels, VIPs only and
// leaving oneself out.
ListSubView {
    id: root

    property var stageCapture: typeof app !== "undefined" && app ? app.stageCapture : null
    readonly property var settings: stageCapture ? stageCapture.settings : null

    autoSizeHeight: true
    preferredHeaderHeight: DesignTokens.sizeHeightListItemSmall
    title: I18n.dTr("recording", "tr_participants")

    Column {
        spacing: 1
        topPadding: DesignTokens.sizeSpacingXSmall
        width: parent ? parent.width : 0

        SettingCheckBox {
            objectName: "vipNameLabelsItem"
            settingName: "showVIPNameLabels"
            symbol: Icons.iconAccountTag
            text: I18n.dTr("recording", "tr_vip_name_labels")
        }
        SettingCheckBox {
            objectName: "participantNameLabelsItem"
            settingName: "showParticipantNameLabels"
            symbol: Icons.iconAccountTag
            text: I18n.dTr("recording", "tr_participant_name_labels")
        }
        ListDivider {
        }
        SettingCheckBox {
            objectName: "vipOnlyItem"
            settingName: "captureVipOnly"
            symbol: Icons.iconAccountStar
            text: I18n.dTr("recording", "tr_vip_videos_only")
        }
        SettingCheckBox {
            objectName: "hideMyselfItem"
            settingName: "excludeSelfVideo"
            symbol: Icons.iconPersonRemove
            text: I18n.dTr("recording", "tr_hide_myself")
        }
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
}
