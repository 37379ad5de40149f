import QtQuick
import QtQuick.Particles
import Corvane.Assets.Icons
import Corvane.Components.StageEffects

// Graduation caps thrown up into the air, with applause.
GravityStageEffect {
    assetSource: EmojiIcons.assetGraduation
    entryEffect: ImageParticle.None
    particleEndSize: particleSize
    particleGroup: "graduationcap"
    particleLifeSpan: 5000
    particleSize: 92
    rotationVariation: 10
    rotationVelocity: 20
    rotationVelocityVariation: 100
    soundEffects: AbstractParticleEffect.Applause
    triggerString: "\uD83C\uDF93"
}
