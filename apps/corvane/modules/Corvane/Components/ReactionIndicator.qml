import QtQuick
import Corvane.Models
import Corvane.UIKit

// A participant's current reaction. While it fades out after the reaction has
// ended it keeps the last picture; a new reaction during the fade brings it
// back with the new picture.
AnimatedEmojiIcon {
    id: root

    property string _cachedIcon: ""
    // A UserReaction, or null.
    required property var reaction

    function __iconOf(reaction) {
        return reaction && reaction.type ? AvailableReactionsModel.getIconForType(reaction.type) : "";
    }

    Accessible.name: I18n.dTr("accessible", "tr_reactions")
    Accessible.role: Accessible.Graphic
    emojiIcon: !__exiting && reaction && reaction.type ? __iconOf(reaction) : _cachedIcon

    Component.onCompleted: _cachedIcon = __iconOf(reaction)
    onReactionChanged: {
        if (!reaction || !reaction.type)
            return;
        _cachedIcon = __iconOf(reaction);
        if (__exiting)
            restartEntranceAnimation();
    }
}
