import QtQuick
import Corvane.Style.Tokens
import Corvane.UIKit

// One option of a stage menu: an icon and two lines; while checked it is
// filled in the accent colours, or the danger colours for a Danger option,
// with white texts and icon.
ListItemSelectMenuTwoLine {
    id: root

    enum FeedbackType {
        Info,
        Danger
    }

    property int feedbackType: ListItemPrimaryMenuOption.FeedbackType.Info
    readonly property alias icon: iconItem

    QtObject {
        id: internal

        readonly property bool danger: root.feedbackType === ListItemPrimaryMenuOption.FeedbackType.Danger
    }

    background.anchors.leftMargin: DesignTokens.sizeSpacingXSmall
    background.anchors.rightMargin: DesignTokens.sizeSpacingXSmall
    background.radius: DesignTokens.sizeRadiusMedium
    checkable: true
    colorBackground.hover: !root.checked ? DesignTokens.colorBackgroundPanelListItemHover
                                         : internal.danger ? DesignTokens.colorBackgroundButtonDangerHover
                                                           : DesignTokens.colorBackgroundButtonAccentHover
    colorBackground.pressed: !root.checked ? DesignTokens.colorBackgroundPanelListItemPressed
                                           : internal.danger ? DesignTokens.colorBackgroundButtonDangerPressed
                                                             : DesignTokens.colorBackgroundButtonAccentPressed
    colorBackground.up: !root.checked ? DesignTokens.colorBackgroundPanelListItemUp
                                      : internal.danger ? DesignTokens.colorBackgroundButtonDangerBase
                                                        : DesignTokens.colorBackgroundButtonAccentBase
    contentRightMargin: DesignTokens.sizeSpacingXxSmall
    highlightWhenChecked: false
    preferredHeight: DesignTokens.sizeHeightListItemXSmall
    primaryText.color: root.checked ? DesignTokens.colorBaseWhite
                                    : root.enabled ? DesignTokens.colorFontPrimary : DesignTokens.colorFontHint
    primaryText.weight: root.checked ? DesignTokens.weightFontMedium : DesignTokens.weightFontNormal
    secondaryText.color: root.checked ? DesignTokens.colorBaseWhite : DesignTokens.colorFontSecondary
    secondaryText.weight: root.checked ? DesignTokens.weightFontMedium : DesignTokens.weightFontNormal

    primary.children: IconListItem {
        id: iconItem

        anchors.centerIn: parent
        color: root.checked ? DesignTokens.colorBaseWhite : DesignTokens.colorIconSecondary
    }
}
