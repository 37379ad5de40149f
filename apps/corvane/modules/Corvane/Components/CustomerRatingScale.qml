import QtQuick
import QtQuick.Controls as QQC
import Corvane.Style.Tokens
import Corvane.UIKit

// Five rating buttons, 1 to 5. A hovered or chosen button shows its face
// instead of its number, in the colours of how good the rating is.
Flow {
    id: root

    property int _selectedRating: -1
    property int buttonSize: DesignTokens.sizeHeightButtonMedium
    property int contentWidth: getContentWidthForCount(count)
    readonly property int count: 5

    signal userSelection(int rating)

    function getContentWidthForCount(count) {
        return count * (buttonSize + spacing) - spacing;
    }

    spacing: DesignTokens.sizeSpacingXxxSmall

    Repeater {
        model: root.count

        ButtonRound {
            id: ratingButton

            readonly property var faces: ["\u{1F61E}", "\u{1F615}", "\u{1F610}", "\u{1F642}", "\u{1F603}"]
            required property int index
            readonly property bool lit: isHovered || root._selectedRating === rating
            readonly property int rating: index + 1
            readonly property var tooltips: [I18n.dTr("feedback", "tr_very_bad"), I18n.dTr("feedback", "tr_bad"),
                I18n.dTr("feedback", "tr_fair"), I18n.dTr("feedback", "tr_good"), I18n.dTr("feedback", "tr_excellent")]

            Accessible.description: tooltips[index]
            Accessible.name: String(rating)
            QQC.ToolTip.text: tooltips[index]
            QQC.ToolTip.visible: isHovered
            boldLabel: true
            display: QQC.AbstractButton.TextOnly
            focusScale: 1.12
            objectName: "CustomerRatingScale " + rating
            radius: DesignTokens.sizeRadiusSmall
            shape: ComponentStyle.ButtonShape.Custom
            size: root.buttonSize
            text: lit ? faces[index] : String(rating)
            type: !lit ? ComponentStyle.ButtonType.Base
                       : rating <= 2 ? ComponentStyle.ButtonType.Danger
                                     : rating === 3 ? ComponentStyle.ButtonType.Warning : ComponentStyle.ButtonType.Accent
            z: lit ? 1 : 0

            onClicked: {
                root._selectedRating = rating;
                root.userSelection(rating);
            }
        }
    }
}
