import QtQuick
import QtQuick.Particles
import Corvane.Components.StageEffects

// Pictures shot up from the stage's bottom edge that fall back under gravity.
AbstractParticleEffect {
    id: root

    property int entryEffect: ImageParticle.Fade
    property string particleGroup: "gravity"
    property real particleSizeVariation: 32
    property real rotationVariation: 5
    property real rotationVelocity: 0
    property real rotationVelocityVariation: 20

    sourceComponent: EffectParticleSystem {
        id: system

        effect: root

        onFired: emitter.pulse(root.pulseDuration)

        EffectEmissionZone {
            Emitter {
                id: emitter

                anchors.fill: parent
                emitRate: root.emitRate
                enabled: false
                endSize: root.particleEndSize
                group: root.particleGroup
                lifeSpan: root.particleLifeSpan
                maximumEmitted: root.maximumEmitted
                objectName: "emitter " + root.particleGroup
                size: root.particleSize
                sizeVariation: root.particleSizeVariation
                system: system

                acceleration: AngleDirection {
                    angle: 90
                    magnitude: 1000
                }
                velocity: AngleDirection {
                    angle: -90
                    angleVariation: 10
                    magnitude: 1100
                    magnitudeVariation: 200
                }
            }
        }
        ImageParticle {
            entryEffect: root.entryEffect
            groups: [root.particleGroup]
            objectName: "painter " + root.particleGroup
            rotationVariation: root.rotationVariation
            rotationVelocity: root.rotationVelocity
            rotationVelocityVariation: root.rotationVelocityVariation
            source: root.assetSource
        }
    }
}
