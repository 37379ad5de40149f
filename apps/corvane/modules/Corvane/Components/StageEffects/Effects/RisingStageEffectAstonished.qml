import QtQuick
import Corvane.Assets.Icons

// Astonished faces rising from the bottom edge.
RisingStageEffect {
    assetSource: EmojiIcons.assetAstonished
    particleGroup: "astonished"
    triggerString: "\uD83D\uDE32"
}
