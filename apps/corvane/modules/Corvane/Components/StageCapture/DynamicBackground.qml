import QtQuick
import QtQuick.Particles
import Corvane.Style.Tokens

// The slowly moving backdrop of the capture's intermission picture: a
// two-colour gradient with a few very large, faint, drifting light blobs. The
// particle systems run only while the background is enabled and visible, so
// hiding it halts them, and showing it again starts them without particles.
Item {
    id: root

    enum ColorMode {
        Blue,
        DarkAurora
    }

    property int colorMode: DynamicBackground.Blue
    readonly property bool aurora: colorMode === DynamicBackground.DarkAurora
    readonly property real dustOpacity: aurora ? 0.1 : 1
    readonly property color endColor: aurora ? "#343A6F" : DesignTokens.colorBrandDark3
    readonly property real microOpacity: aurora ? 0.15 : 1
    readonly property int particleEmitRate: aurora ? 2 : 1
    readonly property int particleLifeSpan: aurora ? 20000 : 15000
    readonly property int particleMaxCount: aurora ? 6 : 8
    readonly property real particleOpacity: aurora ? 0.2 : 0.12
    // The particle systems may run: enabled, shown and (each) in its mode.
    readonly property bool simulating: enabled && visible
    readonly property color startColor: aurora ? "#010E19" : DesignTokens.colorBrandDark1

    opacity: enabled ? 1 : 0
    visible: opacity > 0

    Behavior on opacity {
        NumberAnimation {
            duration: 250
        }
    }

    Rectangle {
        anchors.fill: parent
        color: root.startColor
        gradient: root.enabled ? (root.aurora ? verticalGradient : horizontalGradient) : null

        Behavior on color {
            ColorAnimation {
                duration: 250
            }
        }
    }
    Gradient {
        id: horizontalGradient

        orientation: Gradient.Horizontal

        GradientStop {
            color: root.startColor
            position: 0
        }
        GradientStop {
            color: root.endColor
            position: 1
        }
    }
    Gradient {
        id: verticalGradient

        orientation: Gradient.Vertical

        GradientStop {
            color: root.startColor
            position: 0
        }
        GradientStop {
            color: root.endColor
            position: 1
        }
    }

    // Blue: the few large blobs.
    ParticleLayer {
        objectName: "blobLayer"
        dotColor: "white"
        alphaVariation: 0.8
        colorVariation: 0.15
        emitRate: root.particleEmitRate
        layerOpacity: root.particleOpacity
        lifeSpan: root.particleLifeSpan
        lifeSpanVariation: root.particleLifeSpan / 2
        maximumEmitted: root.particleMaxCount
        mode: DynamicBackground.Blue
        particleSize: root.height * 0.8
        sizeVariation: root.height * 0.8 * 0.9
        speed: 15
        wanderPace: 80
    }
    // Dark aurora: dust, micro dust and two aurora layers.
    ParticleLayer {
        objectName: "dustLayer"
        dotColor: "#4A5C8A"
        alphaVariation: 0.2
        emitRate: 80
        layerOpacity: root.dustOpacity
        lifeSpan: 30000
        lifeSpanVariation: 30000 * 0.7
        maximumEmitted: 15
        mode: DynamicBackground.DarkAurora
        particleSize: root.height * 0.03
        sizeVariation: root.height * 0.03 * 0.6
        speed: 3
    }
    ParticleLayer {
        objectName: "microLayer"
        dotColor: "#2A3E5F"
        alphaVariation: 0.9
        emitRate: 200
        layerOpacity: root.microOpacity
        lifeSpan: 50000
        lifeSpanVariation: 50000 * 0.8
        maximumEmitted: 35
        mode: DynamicBackground.DarkAurora
        particleSize: root.height * 0.01
        sizeVariation: root.height * 0.01 * 0.4
        speed: 0.8
    }
    ParticleLayer {
        objectName: "auroraLayerA"
        dotColor: "#1F73C3"
        alphaVariation: 0.2
        emitRate: root.particleEmitRate / 2
        layerOpacity: root.particleOpacity
        lifeSpan: root.particleLifeSpan
        lifeSpanVariation: root.particleLifeSpan * 0.5
        maximumEmitted: root.particleMaxCount / 2
        mode: DynamicBackground.DarkAurora
        particleSize: root.height * 1.8
        sizeVariation: root.height * 1.8 * 0.6
        speed: 8
        wanderPace: 40
    }
    ParticleLayer {
        objectName: "auroraLayerB"
        dotColor: "#343A6F"
        alphaVariation: 0.2
        emitRate: 1
        layerOpacity: root.particleOpacity
        lifeSpan: 20000
        lifeSpanVariation: 20000 * 0.5
        maximumEmitted: 3
        mode: DynamicBackground.DarkAurora
        particleSize: root.height * 1.8
        sizeVariation: root.height * 1.8 * 0.6
        speed: 8
        wanderPace: 40
    }

    // One particle system with one emitter over the whole item, whose soft dots
    // move in straight lines in any direction. The wander pace is kept without
    // a range, so the paths stay straight.
    component ParticleLayer: ParticleSystem {
        id: layer

        property real alphaVariation: 0
        property real colorVariation: 0
        property color dotColor: "white"
        property real emitRate: 1
        property real layerOpacity: 1
        property int lifeSpan: 1000
        property real lifeSpanVariation: 0
        property int maximumEmitted: -1
        required property int mode
        property real particleSize: 16
        property real sizeVariation: 0
        property real speed: 0
        property real wanderPace: 0

        anchors.fill: parent
        opacity: layerOpacity
        running: root.simulating && root.colorMode === mode
        visible: root.colorMode === mode

        // Stopping a system keeps its particles; a new start begins empty.
        onRunningChanged: {
            if (running)
                reset();
        }

        ImageParticle {
            alpha: 1
            alphaVariation: layer.alphaVariation
            color: layer.dotColor
            colorVariation: layer.colorVariation
            source: "qrc:///particleresources/fuzzydot.png"
        }
        Emitter {
            anchors.fill: parent
            emitRate: layer.emitRate
            lifeSpan: layer.lifeSpan
            lifeSpanVariation: layer.lifeSpanVariation
            maximumEmitted: layer.maximumEmitted
            size: layer.particleSize
            sizeVariation: layer.sizeVariation

            velocity: AngleDirection {
                angleVariation: 360
                magnitude: layer.speed
            }
        }
        Wander {
            pace: layer.wanderPace
            xVariance: 0
            yVariance: 0
        }
    }
}
