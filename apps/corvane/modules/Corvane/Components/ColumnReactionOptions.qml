import QtQuick
import Corvane.Assets.Icons
import Corvane.Models
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The reaction menu: raise or lower the hand, then one button per reaction.
// A reaction goes to the room at once (without a connection the core sends
// nothing and keeps nothing for later); the menu closes after every choice.
Column {
    id: root

    signal itemSelected

    Accessible.name: I18n.dTr("accessible", "tr_reactions")
    Accessible.role: Accessible.List
    width: parent ? parent.width : 0

    ListItemSelectMenuSingleLine {
        readonly property bool handRaised: !!app.selfUser && app.selfUser.handState === UserHandState.Raised

        boldLabel: true
        displayPrimaryPreferred: true
        objectName: "ColumnReactionOptions hand"
        text: handRaised ? I18n.dTr("control", "tr_lower_hand") : I18n.dTr("control", "tr_raise_hand")
        width: parent.width

        onClicked: {
            if (app.selfUser)
                app.helpers.toggleUserHandState(app.selfUser);
            root.itemSelected();
        }

        primary.children: EmojiIcon {
            anchors.centerIn: parent
            emojiIcon: EmojiIcons.assetRaiseHand
            size: DesignTokens.sizeIconMedium
        }
    }
    ListDivider {}
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: DesignTokens.sizeSpacingXSmall

        Repeater {
            model: AvailableReactionsModel

            ButtonRound {
                id: reactionButton

                required property var model

                Accessible.name: text
                flat: true
                objectName: "ColumnReactionOptions reaction " + model.type
                size: DesignTokens.sizeIconLarge
                text: model.translationKey()

                onClicked: {
                    App.clientService.sendReaction(ReactionRegistry.toReactionId(model.type));
                    app.analytics.trackUsageEvent("MeetingReaction", { "ReactionType": model.type });
                    root.itemSelected();
                }

                EmojiIcon {
                    anchors.centerIn: parent
                    emojiIcon: reactionButton.model.iconAsset()
                    size: DesignTokens.sizeIconMedium
                }
            }
        }
    }
    SpacingXSmall {}
}
