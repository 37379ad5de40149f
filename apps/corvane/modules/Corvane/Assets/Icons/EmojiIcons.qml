pragma Singleton
import QtQml

// The addresses of the emoji pictures (module Corvane.Assets.Emojis) used for
// reactions, seasonal effects and the raised hand.
QtObject {
    readonly property string __baseUrl: "qrc:/qt/qml/Corvane/Assets/Emojis/"
    readonly property string assetApplause: __baseUrl + "applause.png"
    readonly property string assetAstonished: __baseUrl + "astonished.png"
    readonly property string assetCandyCane: __baseUrl + "candy_cane.png"
    readonly property string assetCandyPeppermint: __baseUrl + "candy_peppermint.png"
    readonly property string assetChristmasOrnament: __baseUrl + "christmas_ornament.png"
    readonly property string assetChristmasTree: __baseUrl + "christmas_tree.png"
    readonly property string assetConfetti: __baseUrl + "confetti.png"
    readonly property string assetGift: __baseUrl + "gift.png"
    readonly property string assetGraduation: __baseUrl + "graduation.png"
    readonly property string assetJoy: __baseUrl + "joy.png"
    readonly property string assetLeafBrown: __baseUrl + "leaf_brown.png"
    readonly property string assetLike: __baseUrl + "like.png"
    readonly property string assetLove: __baseUrl + "love.png"
    readonly property string assetRaiseHand: __baseUrl + "raised_hand.png"
    readonly property string assetSnowflake: __baseUrl + "snowflake.png"
    readonly property string assetStarGlowing: __baseUrl + "star_glowing.png"
    readonly property string assetTrophy: __baseUrl + "trophy.png"
    // The raised-hand indicators' name for the same picture.
    readonly property string raiseHand: assetRaiseHand
}
