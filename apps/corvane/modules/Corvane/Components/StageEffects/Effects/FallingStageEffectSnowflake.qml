import QtQuick
import QtQuick.Particles
import Corvane.Assets.Icons
import Corvane.Components.StageEffects
import Corvane.Components.StageEffects.Behaviors

// Snowflakes drifting down from above the stage.
AbstractParticleEffect {
    id: root

    assetSource: EmojiIcons.assetSnowflake
    emitRate: 100
    maximumEmitted: 250
    particleLifeSpan: 5000
    particleSize: 60
    triggerString: "\u2744\uFE0F"

    sourceComponent: EffectParticleSystem {
        id: system

        effect: root

        onFired: emitter.pulse(root.pulseDuration)

        FallingBehavior {
            id: emitter

            emitRate: root.emitRate
            group: "snowflake"
            lifeSpan: root.particleLifeSpan
            maximumEmitted: root.maximumEmitted
            objectName: "emitter snowflake"
            size: root.particleSize
            sizeVariation: 40

            velocity: AngleDirection {
                angle: 90
                angleVariation: 12
                magnitude: 400
                magnitudeVariation: 150
            }
        }
        ImageParticle {
            entryEffect: ImageParticle.Fade
            groups: ["snowflake"]
            objectName: "painter snowflake"
            rotationVariation: 180
            rotationVelocity: 25
            rotationVelocityVariation: 35
            source: root.assetSource
        }
    }
}
