import QtQuick
import QtQuick.Controls as QQC
import Zentra
import Zentra.Controls as ZentraControls
import Corvane.Assets.Icons
import Corvane.Components.Stage
import Corvane.Style.Tokens
import Corvane.UIKit
import ruzazu

// The moderator's stage-effect chip: its menu sends an effect to everyone in
// the moderator's subroom as an invisible chat message, which every client
// (this one too, once the message comes back) plays. Shift picks an entry's
// alternative effect; the winter entries show from December to 7 January.
Loader {
    id: root

    enum Season {
        WinterSeason = 0,
        SpringSeason = 1,
        SummerSeason = 2,
        AutumnSeason = 3
    }

    property StageEffectClock clock: StageEffectClock {}
    readonly property bool hasSeasonalReactions: showSeasonalReactions(ToolMenuChipStageEffect.WinterSeason)

    function sendReaction(reaction) {
        const self = app.selfUser;
        if (!self || self.canPromote !== true)
            return;
        if (App.clientService && App.chatModel)
            App.clientService.sendChat(App.chatModel.invisibleMarker + reaction, self.id, self.subroomId);
        if (app.analytics)
            app.analytics.trackAppEvent("StageEffect", {
                "EffectType": reaction
            });
    }
    function showSeasonalReactions(season) {
        const date = clock.localDate();
        const month = date.getMonth() + 1;
        switch (season) {
        case ToolMenuChipStageEffect.WinterSeason:
            return month === 12 || (month === 1 && date.getDate() <= 7);
        case ToolMenuChipStageEffect.SpringSeason:
            return month >= 3 && month <= 5;
        case ToolMenuChipStageEffect.SummerSeason:
            return month >= 6 && month <= 8;
        case ToolMenuChipStageEffect.AutumnSeason:
            return month >= 9 && month <= 11;
        default:
            return false;
        }
    }

    active: false
    objectName: "ToolMenuChipStageEffect"
    visible: active

    sourceComponent: ToolMenuChip {
        id: chip

        readonly property alias menu: menuLoader

        Accessible.name: text
        QQC.ToolTip.text: text
        QQC.ToolTip.visible: hovered
        display: QQC.AbstractButton.IconOnly
        icon.name: Icons.iconPartyPopper
        objectName: "ToolMenu stage effect"
        text: I18n.dTr("reaction", "tr_stage_effect_button_label")

        onClicked: {
            menuLoader.toggle();
            if (app.analytics)
                app.analytics.trackAppEvent("StageEffectsMenu", {});
        }

        DialogLoader {
            id: menuLoader

            objectName: "ToolMenuChipStageEffect menu"

            sourceComponent: SelectMenu {
                Accessible.name: chip.text
                behavior.attached.horizontalPreference: ZentraControls.DialogStyleAttached.Center
                behavior.attached.target: chip
                behavior.attached.verticalMargin: chip.height + DesignTokens.sizeSpacingXSmall
                behavior.attached.verticalPreference: ZentraControls.DialogStyleAttached.LeftOrTop
                behavior.preferredStylePhone: ZentraControls.DialogBehavior.Attached
                behavior.preferredStyleTablet: ZentraControls.DialogBehavior.Attached
                closeOnSelect: false
                objectName: "ToolMenuChipStageEffect select menu"
                preferredWidth: DesignTokens.sizeWidthContextMenuXSmall

                Column {
                    spacing: 1
                    width: parent ? parent.width : 0

                    ListItemReaction {
                        icon: EmojiIcons.assetGift
                        objectName: "ToolMenuChipStageEffect christmas"
                        reaction: "\uD83C\uDF84"
                        text: I18n.dTr("reaction", "tr_stage_effect_christmas")
                        visible: root.hasSeasonalReactions
                    }
                    ListItemReaction {
                        icon: EmojiIcons.assetSnowflake
                        objectName: "ToolMenuChipStageEffect snowflake"
                        reaction: "\u2744\uFE0F"
                        text: I18n.dTr("reaction", "tr_stage_effect_snowflake")
                        visible: root.hasSeasonalReactions
                    }
                    ListDivider {
                        objectName: "ToolMenuChipStageEffect seasonal divider"
                        visible: root.hasSeasonalReactions
                        width: parent.width
                    }
                    ListItemReaction {
                        icon: EmojiIcons.assetConfetti
                        objectName: "ToolMenuChipStageEffect confetti"
                        reaction: "\uD83C\uDF89"
                        text: I18n.dTr("reaction", "tr_stage_effect_confetti")
                    }
                    ListItemReaction {
                        icon: EmojiIcons.assetStarGlowing
                        objectName: "ToolMenuChipStageEffect fireworks"
                        reaction: "\uD83C\uDF86"
                        text: I18n.dTr("reaction", "tr_stage_effect_fireworks")
                    }
                    ListItemReaction {
                        icon: EmojiIcons.assetGraduation
                        objectName: "ToolMenuChipStageEffect graduation"
                        reaction: "\uD83C\uDF93"
                        shiftReaction: "\uD83C\uDFC6"
                        text: I18n.dTr("reaction", "tr_stage_effect_graduation")
                    }
                    ListItemReaction {
                        icon: EmojiIcons.assetLove
                        objectName: "ToolMenuChipStageEffect heart"
                        reaction: "\u2764\uFE0F"
                        shiftReaction: "corvane"
                        text: I18n.dTr("reaction", "tr_stage_effect_heart")
                    }
                    ListItemReaction {
                        icon: EmojiIcons.assetLike
                        objectName: "ToolMenuChipStageEffect thumbs up"
                        reaction: "\uD83D\uDC4D"
                        shiftReaction: "\uD83D\uDE32"
                        text: I18n.dTr("reaction", "tr_stage_effect_thumbs_up")
                    }
                    ListItemReaction {
                        icon: EmojiIcons.assetApplause
                        objectName: "ToolMenuChipStageEffect applause"
                        reaction: "\uD83D\uDC4F"
                        shiftReaction: "\uD83D\uDE02"
                        text: I18n.dTr("reaction", "tr_stage_effect_clap")
                    }
                }
            }
        }
    }

    // An effect to send; with Shift held, a click sends its alternative.
    component ListItemReaction: ListItemSelectMenuSingleLine {
        id: reactionItem

        property url icon
        required property string reaction
        property string shiftReaction: ""

        primaryText.weight: DesignTokens.weightFontMedium
        width: parent ? parent.width : 0

        primary.children: Image {
            anchors.centerIn: parent
            height: width
            mipmap: true
            source: reactionItem.icon
            sourceSize.height: width
            sourceSize.width: width
            width: DesignTokens.sizeIconMedium
        }

        onClicked: mouse => {
            const shifted = !!mouse && (mouse.modifiers & Qt.ShiftModifier) && reactionItem.shiftReaction !== "";
            root.sendReaction(shifted ? reactionItem.shiftReaction : reactionItem.reaction);
        }
    }
}
