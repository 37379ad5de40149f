import QtQuick
import QtQuick.Particles
import Corvane.Assets.Icons
import Corvane.Components.StageEffects

// Fireworks: up to three explosions at once at random places, each in a
// random colour theme. Triggers closer than a second apart are throttled to
// one pending explosion.
AbstractParticleEffect {
    id: root

    property real explosionScale: 0.1

    assetSource: EmojiIcons.assetStarGlowing
    emitRate: 120
    maximumEmitted: 200
    particleLifeSpan: 3000
    particleSize: 34
    triggerString: "\uD83C\uDF86"

    sourceComponent: EffectParticleSystem {
        id: system

        property bool explosionPending: false
        // What the last explosion burst: {slot, stars, sparks, glows}.
        property var lastBurst: null
        // When the last explosion was asked for (ms since the epoch), -1 before the first.
        property real lastExplosionTime: -1
        // When each slot last exploded (ms since the epoch), -1 while it never did.
        property var slotTimes: [-1, -1, -1]
        readonly property var themes: [
            {
                "spark": "#FFF8E7",
                "glow": "#FFA500"
            },
            {
                "spark": "#FF6A00",
                "glow": "#FFD000"
            },
            {
                "spark": "#B0E8FF",
                "glow": "#FFFFFF"
            },
            {
                "spark": "#FFDD92",
                "glow": "#A7E9FF"
            }
        ]
        readonly property var slotItems: [slot0, slot1, slot2]
        readonly property alias throttleTimer: throttle

        function explode() {
            const now = root.clock.now();
            let slot = -1;
            for (let i = 0; i < slotTimes.length; ++i) {
                if (slotTimes[i] < 0 || now - slotTimes[i] >= root.particleLifeSpan) {
                    slot = i;
                    break;
                }
            }
            if (slot < 0) {
                console.log("[ExplosionSilvester] all explosion slots busy");
                return;
            }
            const theme = themes[Math.min(themes.length - 1, Math.floor(root.clock.random() * themes.length))];
            const item = slotItems[slot];
            item.x = root.clock.uniform(0.1, 0.9) * system.width;
            item.y = root.clock.uniform(0.1, 0.7) * system.height;
            const scale = root.clock.uniform(0.4, 1.6) * root.explosionScale;
            item.sparkColor = theme.spark;
            item.glowColor = theme.glow;
            const times = slotTimes.slice();
            times[slot] = now;
            slotTimes = times;
            const counts = {
                "slot": slot,
                "stars": Math.floor(60 + 60 * scale),
                "sparks": Math.floor(100 + 120 * scale),
                "glows": Math.floor(80 + 80 * scale)
            };
            item.stars.burst(counts.stars);
            item.sparks.burst(counts.sparks);
            item.glows.burst(counts.glows);
            lastBurst = counts;
        }
        function restartThrottle() {
            throttle.interval = Math.round(root.clock.uniform(1000, 3000));
            throttle.restart();
        }

        effect: root

        onFired: {
            const now = root.clock.now();
            if (lastExplosionTime < 0 || now - lastExplosionTime >= 1000) {
                explode();
                lastExplosionTime = now;
                restartThrottle();
            } else {
                explosionPending = true;
            }
        }

        Timer {
            id: throttle

            onTriggered: {
                if (!system.explosionPending)
                    return;
                system.explosionPending = false;
                system.explode();
                system.lastExplosionTime = root.clock.now();
                system.restartThrottle();
            }
        }
        ExplosionSlot {
            id: slot0

            index: 0
            particleSystem: system
        }
        ExplosionSlot {
            id: slot1

            index: 1
            particleSystem: system
        }
        ExplosionSlot {
            id: slot2

            index: 2
            particleSystem: system
        }
    }

    // An explosion's place: its three bursting emitters, the sparks' trail and the painters.
    component ExplosionSlot: Item {
        id: slotItem

        property color glowColor: "#FFA500"
        readonly property alias glows: glowEmitter
        required property int index
        required property ParticleSystem particleSystem
        property color sparkColor: "#FFF8E7"
        readonly property alias sparks: sparkEmitter
        readonly property alias stars: starEmitter

        height: 100
        objectName: "slot " + index
        width: 100

        Emitter {
            id: starEmitter

            anchors.centerIn: parent
            emitRate: 0
            enabled: false
            group: "stars_" + slotItem.index
            height: 5
            lifeSpan: root.particleLifeSpan
            maximumEmitted: root.maximumEmitted
            size: root.particleSize
            sizeVariation: 48
            system: slotItem.particleSystem
            width: 5

            acceleration: AngleDirection {
                angle: 90
                magnitude: 600
            }
            velocity: TargetDirection {
                magnitude: 840
                magnitudeVariation: 600
                targetVariation: 2.8 * root.width
                targetX: root.width / 2
                targetY: root.height / 2
            }
        }
        Emitter {
            id: sparkEmitter

            anchors.centerIn: parent
            emitRate: 0
            enabled: false
            group: "sparks_" + slotItem.index
            height: 5
            lifeSpan: root.particleLifeSpan * 0.8
            maximumEmitted: root.maximumEmitted
            size: 8
            sizeVariation: 4
            system: slotItem.particleSystem
            width: 5

            acceleration: AngleDirection {
                angle: 90
                magnitude: 700
            }
            velocity: TargetDirection {
                magnitude: 980
                magnitudeVariation: 700
                targetVariation: 2.5 * root.width
                targetX: root.width / 2
                targetY: root.height / 2
            }
        }
        Emitter {
            id: glowEmitter

            anchors.centerIn: parent
            emitRate: 0
            enabled: false
            group: "glow_" + slotItem.index
            height: 5
            lifeSpan: root.particleLifeSpan * 1.3
            maximumEmitted: root.maximumEmitted
            size: 12
            sizeVariation: 6
            system: slotItem.particleSystem
            width: 5

            acceleration: AngleDirection {
                angle: 90
                magnitude: 500
            }
            velocity: TargetDirection {
                magnitude: 630
                magnitudeVariation: 500
                targetVariation: 2.5 * root.width
                targetX: root.width / 2
                targetY: root.height / 2
            }
        }
        TrailEmitter {
            emitHeight: slotItem.index === 0 ? 0 : 200
            emitRatePerParticle: slotItem.index === 0 ? 100 : 50
            emitWidth: slotItem.index === 0 ? 0 : 200
            follow: "sparks_" + slotItem.index
            group: "trails_" + slotItem.index
            lifeSpan: 250
            size: 8
            sizeVariation: 4
            system: slotItem.particleSystem

            velocity: PointDirection {
                xVariation: 8
                yVariation: 8
            }
        }
        ImageParticle {
            alpha: 1.0
            alphaVariation: 0.2
            entryEffect: ImageParticle.Scale
            groups: ["stars_" + slotItem.index]
            rotationVariation: 180
            rotationVelocity: 200
            rotationVelocityVariation: 250
            source: root.assetSource
            system: slotItem.particleSystem
        }
        ImageParticle {
            alpha: 1.0
            alphaVariation: 0.3
            color: slotItem.sparkColor
            entryEffect: ImageParticle.Scale
            groups: ["sparks_" + slotItem.index]
            source: "qrc:///particleresources/fuzzydot.png"
            system: slotItem.particleSystem
        }
        ImageParticle {
            alpha: 0.85
            alphaVariation: 0.4
            color: slotItem.glowColor
            entryEffect: ImageParticle.Fade
            groups: ["glow_" + slotItem.index]
            source: "qrc:///particleresources/fuzzydot.png"
            system: slotItem.particleSystem
        }
        ImageParticle {
            alpha: 0.5
            alphaVariation: 0.3
            color: slotItem.sparkColor
            colorVariation: 0.3
            entryEffect: ImageParticle.Fade
            groups: ["trails_" + slotItem.index]
            source: "qrc:///particleresources/fuzzydot.png"
            system: slotItem.particleSystem
        }
    }
}
