import QtQuick
import Corvane.Components.StageEffects

// The product logo thrown up into the air, with a cheer.
GravityStageEffect {
    assetSource: "qrc:/qt/qml/Corvane/Assets/Particles/particle_corvane.png"
    particleEndSize: particleSize
    particleGroup: "corvane"
    particleLifeSpan: 5000
    soundEffects: AbstractParticleEffect.Yay
    triggerString: "corvane"
}
