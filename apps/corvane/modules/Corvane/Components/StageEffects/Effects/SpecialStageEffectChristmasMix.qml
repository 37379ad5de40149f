import QtQuick
import QtQuick.Particles
import Corvane.Assets.Icons
import Corvane.Components.StageEffects

// Gifts, stars, ornaments, trees, sweets, snowflakes and leaves thrown up
// from the stage's bottom edge, each kind with its share of the rate.
AbstractParticleEffect {
    id: root

    assetSource: EmojiIcons.assetChristmasTree
    emitRate: 180
    maximumEmitted: 540
    particleLifeSpan: 5000
    triggerString: "\uD83C\uDF84"

    sourceComponent: EffectParticleSystem {
        id: system

        // In the order they are pulsed.
        readonly property var elements: [giftElement, starElement, ornamentElement, treeElement, candycaneElement, peppermintElement, snowflakeElement, leafElement]

        effect: root

        // All in the same trigger.
        onFired: {
            for (const element of elements)
                element.emitter.pulse(root.pulseDuration);
        }

        EffectEmissionZone {
            ChristmasElement {
                id: giftElement

                group: "gift"
                particleSystem: system
                picture: EmojiIcons.assetGift
                rotationVariation: 10
                rotationVelocity: 30
                rotationVelocityVariation: 80
                share: 0.28
                size: 90
                sizeVariation: 35
            }
            ChristmasElement {
                id: starElement

                group: "star"
                particleSystem: system
                picture: EmojiIcons.assetStarGlowing
                rotationVariation: 180
                rotationVelocity: 100
                rotationVelocityVariation: 120
                share: 0.22
                size: 80
                sizeVariation: 30
            }
            ChristmasElement {
                id: ornamentElement

                group: "ornament"
                particleSystem: system
                picture: EmojiIcons.assetChristmasOrnament
                rotationVariation: 180
                rotationVelocity: -60
                rotationVelocityVariation: 100
                share: 0.18
                size: 65
                sizeVariation: 25
            }
            ChristmasElement {
                id: treeElement

                group: "tree"
                particleSystem: system
                picture: EmojiIcons.assetChristmasTree
                rotationVariation: 15
                rotationVelocity: 40
                rotationVelocityVariation: 60
                share: 0.1
                size: 60
                sizeVariation: 22
            }
            ChristmasElement {
                id: candycaneElement

                group: "candycane"
                particleSystem: system
                picture: EmojiIcons.assetCandyCane
                rotationVariation: 180
                rotationVelocity: 70
                rotationVelocityVariation: 90
                share: 0.08
                size: 55
                sizeVariation: 20
            }
            ChristmasElement {
                id: peppermintElement

                group: "peppermint"
                particleSystem: system
                picture: EmojiIcons.assetCandyPeppermint
                rotationVariation: 180
                rotationVelocity: -80
                rotationVelocityVariation: 100
                share: 0.08
                size: 50
                sizeVariation: 18
            }
            ChristmasElement {
                id: snowflakeElement

                group: "snowflake"
                particleSystem: system
                picture: EmojiIcons.assetSnowflake
                rotationVariation: 180
                rotationVelocity: 30
                rotationVelocityVariation: 50
                share: 0.04
                size: 35
                sizeVariation: 15
            }
            ChristmasElement {
                id: leafElement

                group: "leaf"
                particleSystem: system
                picture: EmojiIcons.assetLeafBrown
                rotationVariation: 180
                rotationVelocity: 50
                rotationVelocityVariation: 80
                share: 0.02
                size: 30
                sizeVariation: 12
            }
        }
    }

    // One kind: its share of the rate and the cap, thrown up under gravity.
    component ChristmasElement: Item {
        id: element

        readonly property alias emitter: elementEmitter
        property string group
        required property ParticleSystem particleSystem
        property url picture
        property real rotationVariation: 0
        property real rotationVelocity: 0
        property real rotationVelocityVariation: 0
        property real share: 0
        property real size: 0
        property real sizeVariation: 0

        anchors.fill: parent

        Emitter {
            id: elementEmitter

            anchors.fill: parent
            emitRate: root.emitRate * element.share
            enabled: false
            group: element.group
            lifeSpan: root.particleLifeSpan
            maximumEmitted: Math.floor(root.maximumEmitted * element.share)
            objectName: "emitter " + element.group
            size: element.size
            sizeVariation: element.sizeVariation
            system: element.particleSystem

            acceleration: AngleDirection {
                angle: 90
                magnitude: 1000
            }
            velocity: AngleDirection {
                angle: -90
                angleVariation: 10
                magnitude: 1230
                magnitudeVariation: 200
            }
        }
        ImageParticle {
            entryEffect: ImageParticle.Fade
            groups: [element.group]
            objectName: "painter " + element.group
            rotationVariation: element.rotationVariation
            rotationVelocity: element.rotationVelocity
            rotationVelocityVariation: element.rotationVelocityVariation
            source: element.picture
            system: element.particleSystem
        }
    }
}
