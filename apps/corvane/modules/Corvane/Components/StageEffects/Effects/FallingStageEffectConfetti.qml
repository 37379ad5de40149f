import QtQuick
import QtQuick.Particles
import Corvane.Components.StageEffects

// Confetti in four tinted layers falling from above the stage, with a pop
// and applause. Each layer pours for its own random time.
AbstractParticleEffect {
    id: root

    assetSource: "qrc:/qt/qml/Corvane/Assets/Particles/particle_confetti.png"
    pulseDuration: 840
    soundEffects: AbstractParticleEffect.ConfettiPop | AbstractParticleEffect.Applause
    triggerString: "\uD83C\uDF89"

    sourceComponent: EffectParticleSystem {
        id: system

        readonly property var layers: [layer1, layer2, layer3, layer4]
        // The pulse of each layer at the last trigger, in milliseconds.
        property var lastPulseDurations: []

        effect: root

        onFired: {
            const durations = [];
            for (const layer of layers) {
                const duration = Math.round(root.pulseDuration * root.clock.uniform(0.8, 1.4));
                durations.push(duration);
                layer.emitter.pulse(duration);
            }
            lastPulseDurations = durations;
        }

        // The base layer; the others are scaled down from it.
        ConfettiLayer {
            id: layer1

            angleVariation: 20
            group: "layer_1"
            magnitude: 1100
            particleSystem: system
            rate: 65
            rotationVariation: 180
            rotationVelocity: -40
            size: 24
            sizeVariation: 18
            tint: "#FF1744"
        }
        ConfettiLayer {
            id: layer2

            angleVariation: 20
            group: "layer_2"
            magnitude: 880
            particleSystem: system
            rate: 52
            rotationVariation: 20
            rotationVelocity: 120
            size: 24
            sizeVariation: 16.2
            tint: "#00E5FF"
        }
        ConfettiLayer {
            id: layer3

            angleVariation: 6
            group: "layer_3"
            magnitude: 770
            particleSystem: system
            rate: 26
            rotationVariation: 180
            rotationVelocity: 40
            size: 16.8
            sizeVariation: 9
            tint: "#00FF88"
        }
        ConfettiLayer {
            id: layer4

            angleVariation: 6
            group: "layer_4"
            magnitude: 770
            particleSystem: system
            rate: 39
            rotationVariation: 180
            rotationVelocity: -180
            size: 16.8
            sizeVariation: 9
            tint: "#FF6D00"
        }
    }

    // One tinted layer: a line as wide as the stage, out of sight above it,
    // and its painter, which squashes each piece with a small random skew.
    component ConfettiLayer: Item {
        id: layer

        property real angleVariation: 20
        readonly property alias emitter: layerEmitter
        property string group
        property real magnitude: 1100
        required property ParticleSystem particleSystem
        property real rate: 65
        property real rotationVariation: 180
        property real rotationVelocity: 0
        property real size: 24
        property real sizeVariation: 18
        property color tint

        anchors.fill: parent

        Emitter {
            id: layerEmitter

            anchors.bottom: parent.top
            anchors.bottomMargin: size + sizeVariation + 250
            anchors.left: parent.left
            anchors.right: parent.right
            emitRate: layer.rate
            enabled: false
            group: layer.group
            height: 1
            lifeSpan: 2200
            maximumEmitted: 780
            objectName: "emitter " + layer.group
            size: layer.size
            sizeVariation: layer.sizeVariation
            system: layer.particleSystem

            velocity: AngleDirection {
                angle: 90
                angleVariation: layer.angleVariation
                magnitude: layer.magnitude
                magnitudeVariation: 400
            }
        }
        ImageParticle {
            color: layer.tint
            colorVariation: 0.15
            entryEffect: ImageParticle.Fade
            groups: [layer.group]
            objectName: "painter " + layer.group
            rotationVariation: layer.rotationVariation
            rotationVelocity: layer.rotationVelocity
            source: root.assetSource
            system: layer.particleSystem

            yVector: PointDirection {
                xVariation: 0.1
                y: 0.5
                yVariation: 0.1
            }
        }
    }
}
