pragma Singleton
import QtQml.Models
import Corvane.Assets.Icons
import Corvane.UIKit

// The reactions offered to the user, in this order.
ListModel {
    id: root

    // Unknown types already warned about: one warning per type.
    property var __warnedTypes: ({})

    // The picture of |reactionType|; the heart for a type outside the list.
    function getIconForType(reactionType) {
        for (let i = 0; i < count; ++i) {
            const element = get(i);
            if (element.type === reactionType)
                return element.iconAsset();
        }
        const key = String(reactionType);
        if (!__warnedTypes[key]) {
            __warnedTypes[key] = true;
            console.warn("AvailableReactionsModel: unknown reaction type:", reactionType);
        }
        return EmojiIcons.assetLove;
    }

    ListElement {
        iconAsset: function () {
            return EmojiIcons.assetApplause;
        }
        translationKey: function () {
            return I18n.dTr("reaction", "tr_reaction_clap");
        }
        type: 1 // UserReactionType.Clap
    }
    ListElement {
        iconAsset: function () {
            return EmojiIcons.assetLike;
        }
        translationKey: function () {
            return I18n.dTr("reaction", "tr_reaction_thumbs_up");
        }
        type: 2 // UserReactionType.ThumbsUp
    }
    ListElement {
        iconAsset: function () {
            return EmojiIcons.assetLove;
        }
        translationKey: function () {
            return I18n.dTr("reaction", "tr_reaction_heart");
        }
        type: 3 // UserReactionType.Heart
    }
    ListElement {
        iconAsset: function () {
            return EmojiIcons.assetJoy;
        }
        translationKey: function () {
            return I18n.dTr("reaction", "tr_reaction_laugh");
        }
        type: 4 // UserReactionType.Laugh
    }
    ListElement {
        iconAsset: function () {
            return EmojiIcons.assetAstonished;
        }
        translationKey: function () {
            return I18n.dTr("reaction", "tr_reaction_wow");
        }
        type: 5 // UserReactionType.Wow
    }
    ListElement {
        iconAsset: function () {
            return EmojiIcons.assetConfetti;
        }
        translationKey: function () {
            return I18n.dTr("reaction", "tr_reaction_party_standard");
        }
        type: 6 // UserReactionType.Party
    }
}
