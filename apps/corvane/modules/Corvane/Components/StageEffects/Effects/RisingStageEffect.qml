import QtQuick
import QtQuick.Particles
import Corvane.Components.StageEffects

// A picture that rises in a fan from the stage's bottom edge and fades.
AbstractParticleEffect {
    id: root

    property string particleGroup: "rising"
    property real rotationVariation: 5
    property real rotationVelocityVariation: 20

    sourceComponent: EffectParticleSystem {
        id: system

        effect: root

        onFired: emitter.pulse(root.pulseDuration)

        EffectEmissionZone {
            RisingBehavior {
                id: emitter

                anchors.fill: parent
                emitRate: root.emitRate
                endSize: root.particleEndSize
                group: root.particleGroup
                lifeSpan: root.particleLifeSpan
                maximumEmitted: root.maximumEmitted
                objectName: "emitter " + root.particleGroup
                size: root.particleSize
                system: system
            }
        }
        ImageParticle {
            entryEffect: ImageParticle.Fade
            groups: [root.particleGroup]
            objectName: "painter " + root.particleGroup
            rotationVariation: root.rotationVariation
            rotationVelocityVariation: root.rotationVelocityVariation
            source: root.assetSource
        }
    }
}
